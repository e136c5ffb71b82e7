#pragma once
// The client's credit under an order: the credit row the editor shows (read directly, or from the
// replicated history after refreshing it), and the checks the header and line saves ask of it:
// available credit, limit per order, limit per day and the unit-price ceiling that sends an order
// to approval. The rules work on the order header, the client row, the credit row and the category
// row, and read the rest of the editor through ContextoCreditoPedido; no widget is reached, so they
// are tested without a window.
#include <string>

#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"

namespace ordax::orders {

class ContextoCreditoPedido {
  public:
    virtual ~ContextoCreditoPedido() = default;

    // The company's credit is the replicated history (its parameter UTILIZA_LIMITE_CREDITO_RPL is 1).
    virtual bool utilizaLimiteCreditoRpl() const = 0;
    // Whether the history was refreshed since the last reset (show, client change, line save, new
    // order, refresh button), and marking it.
    virtual bool executouAtualizacaoLimiteCredito() const = 0;
    virtual void marcaAtualizacaoLimiteCredito(bool executou) = 0;
    // Lays the situation panel out again before the rows are read anew.
    virtual void ajustaPainelSituacao() = 0;
    // Waits between two attempts of the history refresh.
    virtual void aguarda(int milissegundos) = 0;
    // The order's lines, on the line being posted; null when there are none.
    virtual db::Dataset* itens() = 0;
    // The configuration's CALCULO_FATURAMENTO.
    virtual std::string calculoFaturamento() = 0;
    // A warning with an OK button.
    virtual void avisa(const std::string& texto) = 0;
};

class RegrasCreditoPedido {
  public:
    // `pedido` is the order header; `cliente` the client row (parameters CODIGO_ENTIDADE,
    // CODIGO_EMPRESA), `credito` the credit row, `categoria` the category row (parameter
    // SEQUENCIAL_CATEGORIA_PEDIDO), all of the editor.
    RegrasCreditoPedido(db::Dataset& pedido, db::Query& cliente, db::Query& credito, db::Query& categoria,
                        ContextoCreditoPedido& tela, db::Connection& base)
        : pedido_(pedido), cliente_(cliente), credito_(credito), categoria_(categoria), tela_(tela), base_(base) {}

    // Reads the client and credit rows of the order anew. With the replicated history, refreshes it
    // first once until the next reset: up to three attempts, each in a unit of work of its own (a
    // savepoint inside a surrounding transaction, which it never commits), a failed one waiting a
    // second. Without a client row the credit row stays closed.
    void atualizaCreditoCliente();
    // Refreshes the client's replicated history: true when an attempt answered that it did.
    bool atualizaHistoricoCredito(double codigoCliente);

    // Whether `valorPendente` (the change of the order's value about to be posted) goes over the
    // available credit, when both the category and the client block on it. A card order never does.
    // With `atualizaItem` the current line keeps the available credit in LIMITE_CREDITO_CLIENTE.
    bool ultrapassouLimiteCredito(double valorPendente, bool atualizaItem);
    // Whether the order's total with `valorPendente` goes over the client's limit per order. A card
    // order never does.
    bool ultrapassouLimitePedido(double valorPendente);
    // Whether the order's total with `valorPendente` goes over what the limit leaves of the day,
    // after the client's (or with a network limit, the network's) other orders of the order's
    // emission day. A day already at the limit leaves nothing: any order is over it.
    bool ultrapassouLimiteDia(double valorPendente);
    // The limit per order or per day: the client's own when above 0, none when negative, the
    // headquarters' when the client's is 0; 0 is none, also when the credit row cannot be read.
    double limitePedido();

    // Refuses a typed unit price above the ceiling (the released price when there is one, else the
    // maximum price), unless the line belongs to a FIFO campaign; a category that needs approval
    // under the "METODO_O" invoicing only warns and lets the order go to approval. Prices come
    // rounded to four decimals; the table price is not used.
    void verificaValorMaximoAprovacao(double precoDigitado, double precoTabela, double precoLiberado,
                                      double precoMaximo);

  private:
    // The credit row open for the order (read when it is closed).
    void garanteCredito();
    double creditoNumero(const char* coluna) const;

    db::Dataset& pedido_;
    db::Query& cliente_;
    db::Query& credito_;
    db::Query& categoria_;
    ContextoCreditoPedido& tela_;
    db::Connection& base_;
};

}  // namespace ordax::orders
