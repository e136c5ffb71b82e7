// The line editor's pricing and value decisions without a window: the price a pipeline row offers
// and its label, when a proposal is written to the line, the commission rights, the average weight
// and units, the line total and the shipped-quantity guard.
#include <gtest/gtest.h>

#include "order_lines/core/regras_preco_item.h"

namespace ordax::test {
namespace {

using namespace order_lines;

// The rows fix an order of precedence, not a search for the lowest price. A released 8.5 beats the
// agreement's 9, and an agreement of 9.5 replaces a promotion of 9.2 although it is dearer. The
// table value is used when none of the three is above 0.
TEST(LinePricingRules, PipelineRowGivesPriceAndLabel) {
    const struct {
        PrecosPipeline p;
        // The plain table price comes back at four decimals: 1234.56789 becomes 1234.5679.
        double preco;
        const char* rotulo;
    } casos[] = {
        // released with an agreement: the released price wins
        {{0, 10, 8.5, 0, 9}, 8.5, "(*Preço Liberado*) - Valor Tabela: 10,0000"},
        // promotion with an agreement: the agreement price
        {{0, 10, 0, 9.2, 9.5}, 9.5, "(*Acordo Comercial sobre Preço Tabela*) - Valor Tabela: 10,0000"},
        {{0, 10, 0, 9.2, 0}, 9.2, "(*Preço Promocional*) - Valor Tabela: 10,0000"},
        // a minimum above 0 is the table value
        {{9.75, 10, 0, 0, 0}, 9.75, ""},
        {{0, 1234.56789, 0, 0, 0}, 1234.5679, ""},
        {{9.75, 10, 0, 0, 9.9}, 9.9, "(*Acordo Comercial sobre Preço Tabela*) - Valor Tabela: 9,7500"},
        {{0, 0, 0, 0, 0}, 0, ""},
    };
    for (const auto& c : casos) {
        const PrecoProposto r = precoProposto(c.p);
        EXPECT_DOUBLE_EQ(r.preco, c.preco) << c.rotulo;
        // The label is built from the proposal alone, so the proposal must carry the table value
        // beside the chosen price: the 9.9 row still prints 9,7500. A plain table price has an
        // empty label.
        EXPECT_EQ(rotuloPreco(r), c.rotulo);
    }
}

TEST(LinePricingRules, WhenAProposalIsWritten) {
    // Builds a default entry and lets the lambda set the flags under test, so flags a case does
    // not name keep the struct's defaults.
    const auto e = [](auto&& ajusta) {
        EntradaEscritaPreco x;
        ajusta(x);
        return x;
    };
    // Product exit.
    EXPECT_TRUE(escrevePrecoNaSaidaProduto(e([](auto& x) { x.insercao = true; })));
    // alteraPreco holds back the write that an insertion alone would cause. The next two cases add
    // condicaoDescontoAcrescer or qtdeNegociadaPorItem, and either one brings the write back.
    EXPECT_FALSE(escrevePrecoNaSaidaProduto(e([](auto& x) { x.insercao = x.alteraPreco = true; })));
    EXPECT_TRUE(escrevePrecoNaSaidaProduto(
        e([](auto& x) { x.insercao = x.alteraPreco = x.condicaoDescontoAcrescer = true; })));
    EXPECT_TRUE(escrevePrecoNaSaidaProduto(e([](auto& x) { x.insercao = x.alteraPreco = x.qtdeNegociadaPorItem = true; })));
    // Outside an insertion, a null price is enough to write the proposal, but alteraPreco stops
    // this too.
    EXPECT_TRUE(escrevePrecoNaSaidaProduto(e([](auto& x) { x.precoNulo = true; })));
    EXPECT_FALSE(escrevePrecoNaSaidaProduto(e([](auto& x) { x.precoNulo = x.alteraPreco = true; })));
    EXPECT_FALSE(escrevePrecoNaSaidaProduto(e([](auto&) {})));
    // A changed product is written even with alteraPreco set, since the old price belonged to
    // another product.
    EXPECT_TRUE(escrevePrecoNaSaidaProduto(e([](auto& x) { x.produtoMudou = x.alteraPreco = true; })));
    // Quantity change.
    EXPECT_TRUE(escrevePrecoNaQuantidade(e([](auto& x) { x.qtdeNegociadaPorItem = x.alteraPreco = true; })));
    // Unlike the product exit, an insertion alone does not write here; it also needs
    // exigeQtdeAuxiliar, as in the next case.
    EXPECT_FALSE(escrevePrecoNaQuantidade(e([](auto& x) { x.insercao = true; })));
    EXPECT_TRUE(escrevePrecoNaQuantidade(e([](auto& x) { x.insercao = x.exigeQtdeAuxiliar = true; })));
    EXPECT_FALSE(escrevePrecoNaQuantidade(e([](auto&) {})));
    EXPECT_TRUE(escrevePrecoNaQuantidade(e([](auto& x) { x.precoNulo = true; })));
    EXPECT_FALSE(escrevePrecoNaQuantidade(e([](auto& x) { x.precoNulo = x.alteraPreco = true; })));
    // A campaign line is priced again whatever else holds.
    EXPECT_TRUE(escrevePrecoNaQuantidade(e([](auto& x) { x.comCampanha = x.alteraPreco = true; })));
}

// The current percentage is fixed at 3. Mode 0 refuses a lower value, mode 1 a higher one, and
// mode 2 accepts 9. With visualiza at 0, the same kinds of change pass in modes 0 and 1.
TEST(LinePricingRules, CommissionRights) {
    const char* reduzir = "Usuário não possui permissão para reduzir o percentual de comissão!";
    const char* aumentar = "Usuário não possui permissão para aumentar o percentual de comissão!";
    const struct {
        int visualiza, modo;
        double valor;
        const char* recusa;
    } casos[] = {{1, 0, 2, reduzir}, {1, 0, 3, nullptr}, {1, 0, 4, nullptr}, {1, 1, 4, aumentar},
                 {1, 1, 2, nullptr}, {1, 2, 9, nullptr}, {0, 0, 1, nullptr}, {0, 1, 9, nullptr}};
    for (const auto& c : casos) {
        const auto r = recusaComissao(c.visualiza, c.modo, 3, c.valor);
        // Null stands for no refusal and is turned into empty text first, because a string cannot
        // be compared with a null pointer.
        EXPECT_EQ(r.value_or(""), c.recusa ? c.recusa : "") << c.visualiza << c.modo << " " << c.valor;
    }
}

TEST(LinePricingRules, AverageWeightAndUnits) {
    const struct {
        const char* caso;
        // C++20 requires designators in declaration order, so reordering the fields of
        // EntradaMedia means reordering these rows as well.
        EntradaMedia e;
        // The two weights usually match but are separate results. Without a stock average, xPeso
        // stays 4 while mediaPeso is 4 * 10 = 40. A shipped unit line gives 50 / 20 = 2.5 against
        // the full 50.
        double xPeso, mediaPeso;
        // A partial unit counts as a whole one: 10 / 4 = 2.5 gives 3, and 1 / 4 gives 1. Unit
        // lines report 0 here, and a shipped kilo line takes its shipped count, 12.
        int unidades;
        bool pesoMedio;
        // Shows the unit count, or the average weight with three decimals when pesoMedio is set. A
        // unit product has no weight to show and prints 0,000.
        const char* texto;
    } casos[] = {
        {"10 kg at 4 kg", {.pesoLiquido = 4, .quantidade = 10}, 4, 4, 3, false, "3"},
        {"1 kg at 4 kg", {.pesoLiquido = 4, .quantidade = 1}, 4, 4, 1, false, "1"},
        {"no quantity", {.pesoLiquido = 4, .quantidade = 0}, 4, 4, 0, false, "0"},
        {"unit line of a kilo product", {.unidade = true, .produtoEmKg = true, .pesoLiquido = 1.25, .quantidade = 3},
         1.25, 1.25, 0, true, "1,250"},
        {"unit line of a unit product", {.unidade = true, .pesoLiquido = 1.25, .quantidade = 3}, 1.25, 1.25, 0, true,
         "0,000"},
        {"stock average", {.estoqueReservado = true, .pesoMedio = 5, .pesoLiquido = 4, .quantidade = 10}, 5, 5, 2,
         false, "2"},
        {"no stock average", {.estoqueReservado = true, .pesoLiquido = 4, .quantidade = 10}, 4, 40, 3, false, "3"},
        {"shipped unit line", {.expedidoItem = true, .pesoExpedido = 50, .quantidadeExpedida = 20, .unidade = true,
                               .produtoEmKg = true, .quantidade = 20},
         2.5, 50, 0, true, "2,500"},
        {"shipped kilo line", {.expedidoItem = true, .pesoExpedido = 50, .quantidadeExpedida = 12, .quantidade = 50},
         50, 50, 12, false, "12"},
    };
    for (const auto& c : casos) {
        const Media m = mediaPeso(c.e);
        EXPECT_DOUBLE_EQ(m.xPeso, c.xPeso) << c.caso;
        EXPECT_DOUBLE_EQ(m.mediaPeso, c.mediaPeso) << c.caso;
        EXPECT_EQ(m.mediaQuantidade, c.unidades) << c.caso;
        EXPECT_EQ(m.pesoMedio, c.pesoMedio) << c.caso;
        EXPECT_EQ(m.texto, c.texto) << c.caso;
    }
}

// 12.345 * 3 is 37.035, and the 10 percent discount leaves 33.3315, returned as 33.33 when the
// last argument is false.
TEST(LinePricingRules, LineTotalAndShippedGuard) {
    EXPECT_DOUBLE_EQ(valorTotalItem(12.345, 3, 10, false, 0, false), 33.33);
    // With the last argument true the extra decimals are kept, so the comparison needs a
    // tolerance.
    EXPECT_NEAR(valorTotalItem(12.345, 3, 10, false, 0, true), 33.3315, 1e-9);
    // A unit line of a kilo product is priced by its weight.
    EXPECT_DOUBLE_EQ(valorTotalItem(10, 3, 0, true, 2.5, false), 75);

    const std::string recusa = "Este Item está Expedido. Somente quantidades maiores do que a expedida (1.234,500) "
                               "serão aceitas.";
    // A quantity equal to the shipped one is accepted; 1000 against 1234.5 is refused, with the
    // shipped figure in the message.
    EXPECT_FALSE(recusaQuantidadeExpedida(1234.5, "CA", 1234.5));
    EXPECT_EQ(recusaQuantidadeExpedida(1234.5, "CA", 1000).value_or(""), recusa);
    // The same reduction passes when the type is BO.
    EXPECT_FALSE(recusaQuantidadeExpedida(1234.5, "BO", 1000));
    EXPECT_FALSE(recusaQuantidadeExpedida(0, "CA", 0));
}

}  // namespace
}  // namespace ordax::test
