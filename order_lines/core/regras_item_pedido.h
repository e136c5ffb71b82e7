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
