#pragma once
// The order lines' decisions that need no window: the negotiated mix's remainder, the quantity and
// price table a line's minimum price is asked for, the decimals of the order totals, what a new
// line starts with and when a new line is refused.
#include <optional>
#include <string>

namespace ordax::order_lines {

// What the negotiated mix still lacks: the planned quantity less the lines' factor quantity,
// rounded to a whole number (ties to even), never below 0.
double restanteMix(double quantidadePrevista, double totalQuantidadeItem);

// The quantity a line's minimum price is asked for: for a mix order the planned quantity, unless
// the lines already exceed it (then their total); otherwise the line's own factor quantity.
double quantidadePrecoMinimo(bool mix, double quantidadePrevista, double totalQuantidadeItem,
                             double quantidadeItemFator);

// The order totals show three decimals only for a company of country 5860 whose first foreign
// currency is the order's currency index.
bool totaisEmTresCasas(std::optional<double> paisEmpresa, std::optional<double> moedaEstrangeira1,
                       double indiceDolar);

// What a new line starts with beside the fixed defaults.
struct NovoItem {
    std::string modoEmbarque;          // "B" manual, "L" reader
    int permiteCarregarProducaoDia;    // 1 under the "METODO_J" invoicing
};
NovoItem novoItem(bool processoSimplificadoExpedicaoManual, bool notaDevolucaoVisivel,
                  const std::string& calculoFaturamento);

// The message that refuses a new line, or nothing: a client blocked at the state tax authority, or
// a mix order without its planned quantity.
std::optional<std::string> recusaNovoItem(const std::string& situacaoSintegra, bool mix,
                                          double quantidadePrevista);

}  // namespace ordax::order_lines

// ---------------------------------------------------------------------------------------------
// The save of one order line: every check a line passes before it is written, in order, and the
// columns the save derives. The rules work on the line's row and read the order header, the order
// list and the editor through ContextoItemPedido, and the line editor through EditorItemPedido
// when one is open.

#include "platform/db/connection.h"
#include "platform/db/dataset.h"

namespace ordax::order_lines {

// The line editor as the save reads it, while it is open. Its fields whose column is named below
// take the focus back after a refusal, when they can.
class EditorItemPedido {
  public:
    virtual ~EditorItemPedido() = default;
    // The average the editor shows: pieces for a weight line (what its average label reads).
    virtual double media() const = 0;
    virtual double mediaQuantidade() const = 0;
    virtual double mediaPeso() const = 0;
    virtual double xPeso() const = 0;
    // The line's quantity when the editor opened it for a change; 0 for a new line.
    virtual double quantidade() const = 0;
    // 1 when the invoicing criterion is shown, and the unit chosen on the general page ("KG", "UN").
    virtual int vVisualizaCriterioFat() const = 0;
    virtual std::string vUnidadeMedida() const = 0;
    virtual bool visivel() const = 0;
    // Checks the line's own price table (it speaks and aborts itself).
    virtual void validaTabelaPrecoItem() = 0;
    // The field that had the focus takes it back after a message.
    virtual void focaEditAposMensagem() = 0;
    // The edit of this column takes the focus when it can ("VALOR_UNITARIO", "CODIGO_PRODUTO",
    // "UNIDADE_MEDIDA_FATURAMENTO", "CODIGO_ITEM_PEDIDO_CLIENTE", "CODIGO_PRODUTO_CLIENTE",
    // "QUANTIDADE_AUXILIAR").
    virtual void foca(const std::string& coluna) = 0;
    // The editor's shipping checks (they speak and abort themselves).
    virtual void verificaExpedicao() = 0;
    // Whether the user may set this commission (it has spoken when not).
    virtual bool validaPermissaoUsuario(double comissao) = 0;
    // Stock available for sale: boxes for a unit line, else weight; nothing when none was read.
    virtual std::optional<double> estoqueDisponivel(bool unidade) const = 0;
};

// The line editor while it is open (it sets and clears this), else null.
extern EditorItemPedido* editorItemPedido;

enum class TipoMensagem { Aviso, Erro, Informacao };

// The order header, the order list and the editor as the save reads them.
class ContextoItemPedido {
  public:
    virtual ~ContextoItemPedido() = default;
    // The order header (the editor's and the list's current order).
    virtual db::Dataset& pedido() = 0;
    // The line editor while it is open, else null.
    virtual EditorItemPedido* editor() = 0;
    // The order list: negotiated mix, simplified manual shipping, origin, company and parameters.
    virtual bool mix() const = 0;
    virtual bool processoSimplificadoExpedicaoManual() const = 0;
    virtual std::string origem() const = 0;
    virtual db::Value codigoEmpresa() const = 0;
    virtual db::Value parametro(const char* coluna) = 0;
    virtual db::Value configuracao(const char* coluna) = 0;
    // The editor's settings read at its show.
    virtual int limiteItensPedido() const = 0;
    virtual double codigoPaisEmpresa() const = 0;
    virtual double totalItensNota() const = 0;
    virtual int exigeInfPedidoCompraXML() const = 0;
    virtual int exigeInfQtdeAuxiliar() const = 0;
    virtual double sequencialLinha() const = 0;
    virtual void marcaAtualizacaoLimiteCredito(bool executou) = 0;
    // The header side's services.
    virtual int quantidadeItensPedido(const db::Value& pedido) = 0;
    virtual bool validaTabelaPreco() = 0;
    // Opens the price pipeline for the line; the row it gives stays valid until the next call.
    virtual db::Dataset& abrePrecoTabelaPPL(const db::Value& tabela, const db::Value& produto,
                                            const db::Value& quantidade) = 0;
    virtual void verificaValorMaximoAprovacao(double digitado, double tabela, double liberado, double maximo) = 0;
    // Reads the client row again and gives its TIPO_LIMITE_PEDIDO.
    virtual std::string tipoLimitePedido() = 0;
    virtual bool ultrapassouLimiteCredito(double valor) = 0;
    virtual bool ultrapassouLimitePedido(double valor) = 0;
    virtual bool ultrapassouLimiteDia(double valor) = 0;
    // A dialog with one OK button, and the credit box captioned ".:: Advertência ::.".
    virtual void mensagem(TipoMensagem tipo, const std::string& texto) = 0;
    virtual void caixaAdvertencia(const std::string& texto) = 0;
};

class RegrasItemPedido {
  public:
    // `item` is the line being posted (in insert or edit).
    RegrasItemPedido(db::Dataset& item, ContextoItemPedido& tela, db::Connection& base)
        : item_(item), tela_(tela), base_(base) {}

    // Every check of the save in order; a refusal speaks and throws db::SilentAbort (a shipped
    // line's shipping mode raises an error instead). Returns the value the order's total gains,
    // which the caller adds once the line is written.
    double validaGravacao();

    // The steps, in their order.
    void tabelaPrecoDoItem();
    void limpaAtualizacaoCredito();
    void limiteItensPedido();
    void formaExpedicaoComLote();
    void quantidadeValida();
    void linhaLiberadaAgente();
    void contagemEPeso();
    void produtoComPeso();
    double quantidadePipeline();
    void vendaLiberada();
    void pisoCampanhaFifo();
    void pisosDePreco();
    void precoTabelaPorComissao();
    double valorDaAlteracao();
    void limitesCredito(double valor);
    void produtoNaTabela();
    void estadoExpedicao();
    void precoUnitarioFinal();
    void produtoFaturamento();
    void unidadeFaturamento();
    void unidadeCriterio();
    void verificacoesDoEditor();
    void pedidoAgrupado();
    void pedidoFaturado();
    void refaturamento();
    void itensPorNota();
    void dadosDoCliente();
    void ajustesFinais();

  private:
    bool insercao() const;
    bool mudou(const char* campo) const;
    double num(const char* campo) const;
    bool semCampanha() const;
    [[noreturn]] void recusa(TipoMensagem tipo, const std::string& texto, const char* foco = nullptr);
    void falhaPiso(double valor);
    db::Value tabelaDoItem() const;

    db::Dataset& item_;
    ContextoItemPedido& tela_;
    db::Connection& base_;
    db::Dataset* ppl_ = nullptr;
    double precoFifo_ = 0;
    double contagem_ = 0, peso_ = 0;
};

// 4-decimal rounding (ties to even) and truncation the price checks apply.
double p4(double valor);
double t4(double valor);

}  // namespace ordax::order_lines
