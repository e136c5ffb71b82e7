#pragma once
// The order header's lookups and field exits beside the client's: agent, sales team, commercial
// section, category, price table, payment condition, charge species, return note, export port and
// remittance client, and the complete header that opens the line editor. Each search lists only
// what the order may use and runs the field's exit on the chosen value; each exit checks a typed
// value, fills the descriptions and what follows from it, and refuses with the message and a
// silent abort. They reach the editor through ContextoCabecalhoPedido and, for what only they
// need, ContextoPesquisasPedido; no widget is reached from here.
#include <QString>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "orders/core/regras_cliente_pedido.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/statement.h"
#include "platform/db/value.h"

namespace ordax::orders {

// What the lookups need of the editor and its list beyond the header context.
class ContextoPesquisasPedido {
  public:
    virtual ~ContextoPesquisasPedido() = default;
    // The list's right to see every region's orders (VISUALIZAR_PEDIDOS; 0 only the user's).
    virtual int visualizarPedidos() const = 0;
    // The user types the agent (the focus stays where it is after a refusal).
    virtual bool representanteDigitando() const = 0;
    // The user's sales team for an agent (the layout rules' choice).
    virtual QString equipeVendaDoUsuario(double agente) = 0;
    // The sales team exit, after the agent filled the team; the client exit, after an agent search.
    virtual void saidaEquipeVenda() = 0;
    virtual void saidaCliente() = 0;
    // The category's settings and its dataset reopened (its after-open rule), the reserved-number
    // panel and the panel heights; the tax-status group; the client situation panel.
    virtual void aplicaConfiguracaoCategoria() = 0;
    virtual void reabreCategoria() = 0;
    virtual void ajustaPaineisCategoria() = 0;
    virtual bool ativaConsultaSEFAZ(double categoria) = 0;
    virtual void grupoConsultaSefaz(bool visivel) = 0;
    virtual void ajustaPainelSituacao() = 0;
    // The return-note panel.
    virtual void painelNotaDevolucao(bool visivel) = 0;
    // The remittance client's tax status on the order and its warning panel (the list's routine),
    // or the panel hidden.
    virtual void consultaRemessaSefaz() = 0;
    virtual void painelAvisoRemessa(bool visivel) = 0;
    // The installation's country (configuration CODIGO_PAIS_EMPRESA) and the currency index of the
    // order's price table the module keeps (IndiceDolar).
    virtual double paisEmpresa() = 0;
    virtual void indiceDolar(double indice) = 0;
    // The delivery-date box takes the focus when it can.
    virtual void focaCaixaDataEntrega() = 0;
};

// The price-table list: the statement and what it binds (for the header lookup and the line editor).
struct ConsultaTabelaPreco {
    const db::Statement* sql = nullptr;
    std::vector<std::pair<std::string, db::Value>> parametros;
};

class RegrasPesquisasPedido {
  public:
    RegrasPesquisasPedido(db::Dataset& pedido, ContextoCabecalhoPedido& tela, ContextoPesquisasPedido& editor,
                          db::Connection& base)
        : q_(pedido), tela_(tela), editor_(editor), base_(base) {}

    // The header complete while a new order is entered: the line button is clicked; with the
    // bulletin part, an order of a return bulletin shows its bulletin panel.
    void regraA(bool comBoletim = true);

    void pesquisaRepresentante();
    void saidaRepresentante();
    void pesquisaEquipeVenda();
    void saidaEquipeVenda();
    void pesquisaSecao();
    void saidaSecao();
    void pesquisaCategoria();
    void saidaCategoria();
    ConsultaTabelaPreco consultaTabelaPreco(const std::string& tipo);
    void pesquisaTabelaPreco();
    void saidaTabelaPreco();
    void pesquisaCondicaoPagamento();
    void saidaCondicaoPagamento();
    // The order's saved lines.
    int quantidadeItensPedido(const db::Value& pedido);
    // The condition is fixed once the order has saved lines.
    void habilitaCondicaoPagamento();
    void pesquisaEspecieCobranca();
    void saidaEspecieCobranca();
    // The client's default species for the condition, else that of its last invoiced order of the
    // category and company, else the company's default.
    double especieCobrancaPadrao(double empresa, double cliente, double categoria, double condicao);
    void pesquisaNotaDevolucao();
    void saidaNotaDevolucao();
    void pesquisaPorto();
    void saidaPorto();
    void saidaClienteRemessa();

  private:
    db::Field& campo(const char* nome) const { return q_.fieldByName(nome); }
    bool editando() const;
    bool inserindo() const;
    void grava(const char* coluna, const db::Value& valor);
    [[noreturn]] void recusa(const QString& mensagem, TipoMensagem tipo, std::optional<CampoCabecalho> foco = {});
    // A field's text, trimmed.
    QString texto(CampoCabecalho c) const { return tela_.textoDigitado(c).trimmed(); }
    db::Value parametro(const char* coluna) const { return tela_.parametroEmpresa(coluna); }
    int descentralizada() const;

    db::Dataset& q_;
    ContextoCabecalhoPedido& tela_;
    ContextoPesquisasPedido& editor_;
    db::Connection& base_;
};

}  // namespace ordax::orders
