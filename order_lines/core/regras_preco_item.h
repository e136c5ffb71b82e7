#pragma once
// The line editor's pricing and value decisions that need no window: which price of the pipeline
// a line is offered and what its label says, when a proposal is written to the line, the checks of
// a line's own price table, the user's commission rights, the average weight and units shown beside
// the values, the line total and the shipped-quantity guard.
#include <optional>
#include <string>

#include "platform/db/connection.h"
#include "platform/db/value.h"

namespace ordax::order_lines {

// The prices of the pipeline's first row.
struct PrecosPipeline {
    double minimo = 0, tabela = 0, liberado = 0, promocao = 0, acordo = 0;
};

enum class OrigemPreco { Tabela, Liberado, Promocional, Acordo };

struct PrecoProposto {
    double preco = 0;        // the unit price offered, 4 decimals
    double precoTabela = 0;  // the minimum when above 0, else the table price, 4 decimals
    OrigemPreco origem = OrigemPreco::Tabela;
};

// A released price wins; else a promotional one; else the table's. An agreement price replaces any
// but a released one.
PrecoProposto precoProposto(const PrecosPipeline& p);
// What the price label says of the offer ("" for a plain table price).
std::string rotuloPreco(const PrecoProposto& p);

// What decides whether a proposal is written to the line.
struct EntradaEscritaPreco {
    bool qtdeNegociadaPorItem = false;      // the order negotiates quantities per line
    bool insercao = false;                  // a new line
    bool alteraPreco = false;               // the table's type lets the price be changed
    bool condicaoDescontoAcrescer = false;  // the header's CONDICAO_DESCONTO_ACRESCER is 1
    bool precoNulo = false;                 // the line's VALOR_UNITARIO is empty
    bool produtoMudou = false;              // the line's product differs from its saved one
    bool exigeQtdeAuxiliar = false;         // the order editor asks for the auxiliary quantity
    bool comCampanha = false;               // the line takes a FIFO campaign
};
// On leaving the product box.
bool escrevePrecoNaSaidaProduto(const EntradaEscritaPreco& e);
// On a changed quantity.
bool escrevePrecoNaQuantidade(const EntradaEscritaPreco& e);

// The user's commission rights on a proposed `anterior`: the message that refuses `valor`, or
// nothing. Mode 0 only keeps or raises, mode 1 only keeps or lowers; a user who does not see the
// commission is not asked.
std::optional<std::string> recusaComissao(int permiteVisualizar, int modo, double anterior, double valor);

// What the average beside the values reads.
struct EntradaMedia {
    bool expedidoItem = false;  // the line's EXPEDIDO_ITEM is 1
    double pesoExpedido = 0, quantidadeExpedida = 0;
    bool unidade = false;        // a line in units ("U")
    bool produtoEmKg = false;    // the product's unit is "KG"
    bool estoqueReservado = false;
    std::optional<double> pesoMedio;  // the stock's average weight per unit, when it holds one
    std::optional<double> pesoLiquido;  // the product's net weight; none when there is no product
    double quantidade = 0;
};
struct Media {
    double xPeso = 0, mediaPeso = 0;
    int mediaQuantidade = 0;
    bool pesoMedio = true;  // the label says "Peso Médio :", else "Unidade Média :"
    std::string texto;      // the number the average shows
};
Media mediaPeso(const EntradaMedia& e);

// The line total: price by quantity (by the average weight too for a unit line of a kilo product),
// less the discount; rounded to cents unless the order is in the foreign currency.
double valorTotalItem(double valorUnitario, double quantidade, double desconto, bool unidadeEmKg, double xPeso,
                      bool semArredondar);

// A shipped line keeps at least its shipped amount (a return bulletin's order excepted): the
// message that refuses `quantidade`, or nothing.
std::optional<std::string> recusaQuantidadeExpedida(double expedido, const std::string& origem, double quantidade);

// The checks of a line's own price table (number `numeroTabela`) against the order: the payment
// condition fits the table, its newest occurrence is not a block, and it is the client's or the
// agent's (and the company's where tables are decentralised). The message of the first that fails.
struct EntradaTabelaItem {
    db::Value numeroTabela, condicao, representante, cliente, empresa;
    bool descentralizada = false;
};
std::optional<std::string> recusaTabelaPrecoItem(db::Connection& base, const EntradaTabelaItem& e);

}  // namespace ordax::order_lines
