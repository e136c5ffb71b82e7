// The order lines' decisions without a window: the two roundings the line rules share, the
// negotiated mix's remainder, the quantity a minimum price is asked for, the totals' decimals, a
// new line's defaults and refusals; the line editor's locks by the order's state, its shipping-mode
// permission and its unit family.
#include <gtest/gtest.h>

#include "order_lines/core/regras_item_pedido.h"
#include "order_lines/core/regras_item_pedido_editor.h"
#include "orders/core/regras_pedido_detalhe.h"

namespace ordax::test {
namespace {

using namespace order_lines;

TEST(OrderLineRules, RoundingsTiesToEvenAndTruncation) {
    const struct {
        // Kept as int so that a failure prints a number; a uint8_t would be streamed as a
        // character.
        int casas;
        // The tie values are sums of powers of two, so they are exact in binary and really test
        // the tie. At two decimals 0.125 goes down to 0.12 and 0.375 up to 0.38, each to the even
        // digit, and negatives mirror them.
        double valor, arredondado;
    } arredonda[] = {{2, 0.125, 0.12},     {2, 0.375, 0.38},      {2, -0.125, -0.12},   {2, -0.375, -0.38},
                     {2, 2.5, 2.5},        {4, 0.03125, 0.0312},  {4, 0.09375, 0.0938}, {4, -0.03125, -0.0312},
                     {4, 12.34567, 12.3457}};
    for (const auto& c : arredonda)
        EXPECT_DOUBLE_EQ(orders::ArredondaCasas(uint8_t(c.casas), c.valor), c.arredondado)
            << c.casas << " " << c.valor;
    // Truncation cuts toward zero, so -1.23459 gives -1.2345. Values that already fit, such as
    // 19.99 and 0.1, must come back unchanged although binary cannot hold them exactly and a plain
    // scale and cut could lose the last digit.
    const struct {
        int casas;
        double valor, truncado;
    } trunca[] = {{4, 1.23459, 1.2345}, {4, 1.2345, 1.2345}, {4, -1.23459, -1.2345}, {2, 0.129, 0.12},
                  {4, 0.1, 0.1},        {2, 19.99, 19.99},   {4, 0, 0}};
    for (const auto& c : trunca)
        EXPECT_DOUBLE_EQ(orders::TruncaCasas(uint8_t(c.casas), c.valor), c.truncado) << c.casas << " " << c.valor;
}

TEST(OrderLineRules, MixRemainderAndMinimumPriceQuantity) {
    // Planned, lines' total: what is still missing, whole, ties to even, never negative.
    const double restantes[][3] = {{100, 80, 20}, {100, 120, 0}, {100, 97.5, 2}, {100, 96.5, 4}, {0, 0, 0}};
    // 100 - 97.5 leaves 2.5 and gives 2, while 100 - 96.5 leaves 3.5 and gives 4. Lines past the
    // plan, 120 against 100, give 0.
    for (const auto& r : restantes) EXPECT_EQ(restanteMix(r[0], r[1]), r[2]) << r[0] << " " << r[1];
    EXPECT_EQ(orders::arredondaInteiro(2.5), 2);
    EXPECT_EQ(orders::arredondaInteiro(3.5), 4);
    // A mix order asks for the plan unless the lines passed it; any other order for the line's count.
    EXPECT_EQ(quantidadePrecoMinimo(true, 100, 80, 7), 100);
    EXPECT_EQ(quantidadePrecoMinimo(true, 100, 120, 7), 120);
    EXPECT_EQ(quantidadePrecoMinimo(true, 100, 100, 7), 100);
    // Without a mix, the plan and the lines' total are ignored and the last argument comes back.
    EXPECT_EQ(quantidadePrecoMinimo(false, 100, 80, 7), 7);
}

TEST(OrderLineRules, TotalsDecimalsNewLineDefaultsAndRefusals) {
    // The first argument and the pair after it must both qualify: changing 5860 to 1058, or the
    // last 7 to 0, turns the answer to false.
    EXPECT_TRUE(totaisEmTresCasas(5860, 7, 7));
    EXPECT_FALSE(totaisEmTresCasas(5860, 7, 0));
    EXPECT_FALSE(totaisEmTresCasas(1058, 7, 7));
    // A missing value is not read as 0, so it does not match the 0 beside it.
    EXPECT_FALSE(totaisEmTresCasas(5860, std::nullopt, 0));
    EXPECT_FALSE(totaisEmTresCasas(std::nullopt, 7, 7));

    // Two independent defaults. Either flag turns the shipping mode from L to B, and METODO_J sets
    // producaoDia to 1 whatever the flags are.
    const struct {
        bool simplificado, notaDevolucao;
        const char* calculo;
        const char* modo;
        int producaoDia;
    } novos[] = {{false, false, "", "L", 0},
                 {true, false, "METODO_J", "B", 1},
                 {false, true, "METODO_O", "B", 0},
                 {false, false, "METODO_J", "L", 1}};
    for (const auto& n : novos) {
        const NovoItem i = novoItem(n.simplificado, n.notaDevolucao, n.calculo);
        EXPECT_EQ(i.modoEmbarque, n.modo) << n.simplificado << n.notaDevolucao << n.calculo;
        EXPECT_EQ(i.permiteCarregarProducaoDia, n.producaoDia) << n.calculo;
    }

    // Comparing the optional with the text also checks that it holds a value. Status B is refused
    // even without a mix.
    EXPECT_EQ(recusaNovoItem("B", false, 0),
              "Operação não permitida! O Cliente está com a Situação Bloqueado na Sefaz");
    EXPECT_EQ(recusaNovoItem("H", true, 0),
              "Operação não permitida, foi utilizado Tabela de Preço que possui Quantidade Negociada por Pedido "
              "(Mix de Produtos) e não foi informado a Quantidade Prevista!");
    // A planned quantity lifts the mix refusal, and an order without a mix needs none.
    EXPECT_FALSE(recusaNovoItem("H", true, 10).has_value());
    EXPECT_FALSE(recusaNovoItem("H", false, 0).has_value());
}

TEST(OrderLineRules, LineEditorLocksByTheOrdersState) {
    using O = std::optional<bool>;
    // The states are tried in order: closed, generated, re-invoicing, then open. The generated row
    // also has the re-invoicing and kilo flags set, and still gets the generated result.
    const struct {
        const char* caso;
        EntradaTravasItem e;
        bool produto, formaExpedicao;
        // An empty optional is a third outcome, distinct from false. The price is false on closed
        // and generated orders and left undecided elsewhere. The quantity follows the lock flag
        // only while re-invoicing: the open row sets that flag and stays editable.
        O quantidade, preco;
        // True for kilo lines being re-invoiced, and still true when the line is locked.
        bool refaturamento;
        // The shipped quantity is decided only where the re-invoicing panel is on, and the lock
        // turns it to false. The export buttons are undecided throughout re-invoicing.
        O expedida, exportacao;
    } casos[] = {
        {"closed", {true, false, false, false, false, false}, false, false, false, false, false, {}, false},
        {"generated, even re-invoicing", {false, true, true, true, false, false}, false, false, false, false, false, {},
         false},
        {"re-invoicing, unit line", {false, false, true, false, false, false}, false, false, true, {}, false, {}, {}},
        {"re-invoicing, kilo line", {false, false, true, true, false, false}, false, false, true, {}, true, true, {}},
        {"re-invoicing, kilo line locked", {false, false, true, true, true, false}, false, false, false, {}, true,
         false, {}},
        {"re-invoicing, unit line locked", {false, false, true, false, true, false}, false, false, false, {}, false, {},
         {}},
        {"open", {false, false, false, true, true, false}, true, true, true, {}, false, {}, true},
        {"open, simplified manual shipping", {false, false, false, false, false, true}, true, false, true, {}, false,
         {}, true},
    };
    for (const auto& c : casos) {
        // Adds the case name to every failure in this pass, as the checks below carry no message.
        SCOPED_TRACE(c.caso);
        const TravasItem t = travasItem(c.e);
        EXPECT_EQ(t.produto, c.produto);
        // The unit type has no column of its own because it must always match the product's lock.
        EXPECT_EQ(t.tipoUnidade, c.produto);
        EXPECT_EQ(t.formaExpedicao, c.formaExpedicao);
        EXPECT_EQ(t.quantidade, c.quantidade);
        EXPECT_EQ(t.precoUnitario, c.preco);
        EXPECT_EQ(t.painelRefaturamento, c.refaturamento);
        EXPECT_EQ(t.quantidadeExpedida, c.expedida);
        EXPECT_EQ(t.botoesExportacao, c.exportacao);
    }
}

TEST(OrderLineRules, LineEditorShippingModeEntryAndUnits) {
    // With the parameter at 1 the user's right decides and the order's value is ignored. With 0 or
    // 2 the order decides: 0 permits, and 1 forbids even a user who has the right.
    const struct {
        int parametro;
        bool usuario;
        int pedido;
        bool permite;
    } formas[] = {{1, true, 1, true}, {1, false, 0, false}, {0, false, 0, true}, {0, true, 1, false},
                  {2, false, 0, true}};
    for (const auto& c : formas)
        EXPECT_EQ(permiteAlterarFormaExpedicao(c.parametro, c.usuario, c.pedido), c.permite)
            << c.parametro << " " << c.usuario << " " << c.pedido;
    // Enabled when the first argument is false and the second true; either one alone can disable
    // it.
    EXPECT_TRUE(habilitaFormaExpedicao(false, true));
    EXPECT_FALSE(habilitaFormaExpedicao(true, true));
    EXPECT_FALSE(habilitaFormaExpedicao(false, false));

    // Both the BO type and the Pendente status are required.
    EXPECT_TRUE(edicaoDeBoletim("BO", "Pendente"));
    EXPECT_FALSE(edicaoDeBoletim("BO", "Faturado"));
    EXPECT_FALSE(edicaoDeBoletim("CA", "Pendente"));

    // The flag overrides the stored letter, so P still gives UN; without it, U gives UN and P
    // gives KG.
    EXPECT_EQ(unidadeMedidaItem(true, "P"), "UN");
    EXPECT_EQ(unidadeMedidaItem(false, "U"), "UN");
    EXPECT_EQ(unidadeMedidaItem(false, "P"), "KG");
    EXPECT_EQ(tipoUnidadeGravado("UN"), "U");
    EXPECT_EQ(tipoUnidadeGravado("KG"), "P");
    // A value already in its stored form passes through unchanged.
    EXPECT_EQ(tipoUnidadeGravado("P"), "P");
    // The billing total is not rounded.
    EXPECT_DOUBLE_EQ(valorTotalFaturamento(3, 1.2345), 3.7035);
    // A missing factor makes the total 0 instead of leaving it empty.
    EXPECT_DOUBLE_EQ(valorTotalFaturamento(std::nullopt, 2), 0);
}

}  // namespace
}  // namespace ordax::test
