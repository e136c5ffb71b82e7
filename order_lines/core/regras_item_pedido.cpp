#include "order_lines/core/regras_item_pedido.h"

#include "orders/core/regras_pedido_detalhe.h"

namespace ordax::order_lines {

double restanteMix(double quantidadePrevista, double totalQuantidadeItem) {
    const double r = orders::arredondaInteiro(quantidadePrevista - totalQuantidadeItem);
    return r < 0 ? 0 : r;
}

double quantidadePrecoMinimo(bool mix, double quantidadePrevista, double totalQuantidadeItem,
                             double quantidadeItemFator) {
    if (!mix) return quantidadeItemFator;
    return quantidadePrevista >= totalQuantidadeItem ? quantidadePrevista : totalQuantidadeItem;
}

bool totaisEmTresCasas(std::optional<double> paisEmpresa, std::optional<double> moedaEstrangeira1,
                       double indiceDolar) {
    return paisEmpresa && *paisEmpresa == 5860 && moedaEstrangeira1 && *moedaEstrangeira1 == indiceDolar;
}

NovoItem novoItem(bool processoSimplificadoExpedicaoManual, bool notaDevolucaoVisivel,
                  const std::string& calculoFaturamento) {
    return {processoSimplificadoExpedicaoManual || notaDevolucaoVisivel ? "B" : "L",
            calculoFaturamento == "METODO_J" ? 1 : 0};
}

std::optional<std::string> recusaNovoItem(const std::string& situacaoSintegra, bool mix,
                                          double quantidadePrevista) {
    if (situacaoSintegra == "B")
        return std::string("Operação não permitida! O Cliente está com a Situação Bloqueado na Sefaz");
    if (mix && quantidadePrevista <= 0)
        return std::string(
            "Operação não permitida, foi utilizado Tabela de Preço que possui Quantidade Negociada por Pedido "
            "(Mix de Produtos) e não foi informado a Quantidade Prevista!");
    return std::nullopt;
}

}  // namespace ordax::order_lines
