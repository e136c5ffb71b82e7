#pragma once
// The order header's client rules: the client field's lookup and exit (the client's links with the
// order's agent, its region, its address, its entity), and the defaults a chosen client brings into
// the order (category, price table, payment condition, charge species), then the next field to
// fill. They work on the header dataset and the editor's client datasets, and reach the editor
// through ContextoCabecalhoPedido: its state, what its fields show, focus and lock requests, the
// lookup dialog and the exit rules of the other header fields. No widget is reached from here, so
// the rules are tested without a window.
#include <QString>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "orders/core/regras_pedido.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/value.h"

namespace ordax::orders {

// The editor's state that the header rules share (fields of the order editor).
struct EstadoCabecalhoPedido {
    // The user is leaving the editor: the header fields' exit rules skip their checks.
    bool sair = false;
    // Completeness of a new order's header fields.
    bool Agente_OK = false, Cliente_OK = false, Secao_OK = false, Categoria_OK = false,
         TabelaPreco_OK = false, CondicaoPagamento_OK = false, EspeciePagamento_OK = false,
         NotaDevolucao_Ok = false, DataEntrega_OK = false, QuantidadePrevista_OK = false;
    // The client entity when the client field was entered and when it was left.
    double vcodClienteAntigo = 0, vcodClienteNovo = 0;
    // The client's state; "EX" is a foreign client.
    QString vUf_Cliente;
    // How orders are entered: "R" by sales region, anything else by sales team.
    QString vFiltro_digitacao_pedido;
    // Whose categories an order may take (0 agent, 1 client, 2 and 3 both).
    int vFiltroCategoriaVenda = 0;
    // The client wants its order number in the invoice.
    int vExigeInfPedidoCompraXML = 0;
    // The client's charge species allowed with the order's condition, and how many are defaults.
    int especie_pagamento_cliente = 0, especie_pagamento_cliente_padrao = 0;
    // The client's credit was refreshed for this order.
    bool vExecutouAtualizacaoLimiteCredCliente = false;
    // The price-table field is locked because the client sells by commercial sections (the section
    // gives the table); only that lock is lifted when a client without sections is read.
    bool tabelaPrecoDaSecao = false;
};

// The header fields the rules focus, lock or read as typed.
enum class CampoCabecalho {
    Representante,
    Cliente,
    Secao,
    Categoria,
    TabelaPreco,
    CondicaoPagamento,
    EspecieCobranca,
    NotaDevolucao,
    DataEntrega,
    QuantidadePrevista,
    ClienteRemessa,
};

// How a field is left: open (enabled, window colour, search button on), locked (disabled, menu
// colour, search button off) or read-only with its search button off.
enum class TravaCampo { Aberto, Travado, SomenteLeitura };

// What the header rules need of the order editor.
class ContextoCabecalhoPedido {
  public:
    virtual ~ContextoCabecalhoPedido() = default;

    virtual EstadoCabecalhoPedido& estado() = 0;
    // The header holds changes (a column other than read, or any value of a new row).
    virtual bool cabecalhoAlterado() const = 0;
    // How the list was reached ("CA", "BO", "CO").
    virtual std::string origem() const = 0;
    // A column of the order company's parameters (Null when unknown), and the list's company.
    virtual db::Value parametroEmpresa(const char* coluna) = 0;
    virtual db::Value empresaLista() const = 0;
    // The text a field shows.
    virtual QString textoDigitado(CampoCabecalho campo) const = 0;

    // A message with its OK button.
    virtual void mensagem(const QString& texto, TipoMensagem tipo) = 0;
    // Focus to a field when it can take it (failures ignored); whether it took it.
    virtual bool focaCampo(CampoCabecalho campo) = 0;
    virtual void travaCampo(CampoCabecalho campo, TravaCampo trava) = 0;

    // The lookup dialog over a statement: the value of column `resultado` (from 1) of the chosen
    // row, Null when cancelled; `coluna` and `operador` are preselected (from 1).
    virtual db::Value pesquisa(const db::Statement& sql, int resultado, int coluna, int operador,
                               const std::vector<std::pair<std::string, db::Value>>& parametros) = 0;
    // The session's IN-list under `chave` replaced by `numeros`.
    virtual void substituiClausulaIn(int chave, const std::vector<int64_t>& numeros) = 0;
    // Whether an entity is active (1).
    virtual int entidadeAtiva(double idEntidade) = 0;

    // The other rules of the editor the client rules run.
    virtual void saidaRepresentante() = 0;
    virtual void saidaCategoria() = 0;
    virtual void saidaEspecieCobranca() = 0;
    virtual void saidaClienteRemessa() = 0;
    // The company's default charge species for a client, category and condition (Null: none).
    virtual db::Value especieCobrancaPadrao(const db::Value& empresa, double cliente, double categoria,
                                            const db::Value& condicao) = 0;
    virtual void visualizaDescontos() = 0;
    virtual void mostraLocalEntrega() = 0;
    virtual void modalidadeFretePadrao() = 0;
    virtual void exibeCreditoRede() = 0;
    virtual void atualizaCreditoCliente() = 0;
    // The order-limit caption from the client row.
    virtual void legendaLimite() = 0;
    virtual void atualizaGrupoMix() = 0;
    // Panels and pages the client decides.
    virtual void paginaExportacao(bool visivel) = 0;
    virtual void painelSecao(bool visivel) = 0;
    virtual void painelSituacaoPagamento(bool visivel) = 0;
    // The negotiated-mix switches of the list and the mix columns, from the order's price table.
    virtual void mixDaTabela(bool exibirMix, bool porItem, bool variacao) = 0;
    // The line button "&Adiciona" clicked, and the return-bulletin panel of a bulletin order.
    virtual void clicaAdiciona() = 0;
    virtual void mostraPainelBoletim() = 0;
};

// Whether the client's tax-status check applies to an order category: always to category 0, and to
// an existing category whose switch is 1 or empty.
bool consultaSefazDaCategoria(double categoria, bool existe, const db::Value& consulta);

class RegrasClientePedido {
  public:
    // `cliente` and `entidade` are the editor's client row and entity key datasets.
    RegrasClientePedido(db::Dataset& pedido, db::Query& cliente, db::Query& entidade,
                        ContextoCabecalhoPedido& tela, db::Connection& base)
        : q_(pedido), cliente_(cliente), entidade_(entidade), tela_(tela), base_(base) {}

    // --- the client field ---
    // Entering the field keeps the client it held.
    void entradaCliente();
    // The client lookup by the order's sales mode, agent and region.
    void pesquisaCliente();
    // The client's region, and its single agent in that region.
    void buscaRegiaoRepresentanteCliente();
    // Leaving the field.
    void saidaCliente();
    // After the client row opened: the section panel, the price table's lock, the order-number
    // demand.
    void aposAbrirCliente();
    // The remittance client lookup.
    void pesquisaClienteRemessa();

    // --- checks of the client exit; each refusal tells the user and aborts silently ---
    void vinculoComRepresentante();
    // The client's entity and the client itself have a postal code with a city with an IBGE code.
    void enderecoEntidadeCompleto();
    void enderecoClienteCompleto();
    void entidadeClienteAtiva();

    // --- defaults the client brings ---
    void categoriaPadrao();
    void tabelaPrecoPadrao();
    void condicaoPagamentoPadrao();
    void especieCobrancaDoCliente();
    void especiePermitidaComCondicao();
    void situacaoPagamento();
    void proximoCampo();

    // --- single rules other parts call ---
    // A client occurrence, written at once on its own.
    void registraOcorrenciaCliente(const QString& historico, double cliente);
    // Whether the client's tax-status check applies to the category (0: always, unread).
    bool ativaConsultaSEFAZ(double categoria);

  private:
    bool inserindo() const;
    bool editando() const;
    db::Field& campo(const char* nome) const { return q_.fieldByName(nome); }
    // A value into the order, in edit first when it is not.
    void grava(const char* coluna, const db::Value& valor);
    // A default runs while the user stays and its field is empty or the header changed.
    bool aplicaPadrao(const char* coluna) const;
    // The client row and entity key, reopened for the client entity and the order's company, and
    // the client's code, name and state taken into the order.
    void reabreCliente();
    // The client's region into the order; false (after telling) when it has none.
    bool regiaoDoCliente();
    // Tells the user and aborts the action silently.
    [[noreturn]] void recusa(const QString& mensagem, TipoMensagem tipo);
    void copiaEspecie(const db::Row& especie);
    void copiaTabela(const db::Row& tabela, bool travada);
    // The number a field shows; 0 when it shows no number.
    double numeroDigitado(CampoCabecalho campo) const;

    db::Dataset& q_;
    db::Query& cliente_;
    db::Query& entidade_;
    ContextoCabecalhoPedido& tela_;
    db::Connection& base_;
};

}  // namespace ordax::orders
