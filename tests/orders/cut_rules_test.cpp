// The product cuts' decisions, without a window or a database: what a cut may take off a line,
// which selected cuts a rescue takes and how much of each the stock serves, and a quantity of one
// line's unit in another's.
#include <gtest/gtest.h>

#include "orders/core/regras_corte_pedido.h"

namespace ordax::orders {
namespace {

// Each row gives a line, the amount to cut, the justification and the expected outcome. The line's
// three numbers are its current quantity, its original quantity and what earlier cuts took. The
// ceiling comes from the last two: {15, 20, 5} allows 20 - 5 = 15, so 15 passes and 15.001 is
// refused. The new quantity comes from the first: 20 - 8 = 12. With {3, 20, 0} a cut of 5 is
// within the ceiling, and 3 - 5 is held at 0.
TEST(CutRules, TheCutsChecksAndTheNewQuantity) {
    struct Caso {
        const char* caso;
        LinhaCortada linha;
        double cortar;
        const char* justificativa;
        RecusaCorte recusa;
        double nova;
        bool expedido;
    } casos[] = {
        {"nothing to cut", {20, 20, 0}, 0, "falta", RecusaCorte::QuantidadeNaoPositiva, 0, false},
        {"a negative cut", {20, 20, 0}, -1, "falta", RecusaCorte::QuantidadeNaoPositiva, 0, false},
        {"no justification", {20, 20, 0}, 5, "", RecusaCorte::SemJustificativa, 0, false},
        {"blanks are no justification", {20, 20, 0}, 5, " \n ", RecusaCorte::SemJustificativa, 0, false},
        {"more than the original less the earlier cut", {15, 20, 5}, 15.001, "falta",
         RecusaCorte::AcimaDoOriginal, 0, false},
        {"the whole remainder", {15, 20, 5}, 15, "falta", RecusaCorte::Nenhuma, 0, true},
        {"part of the line", {20, 20, 0}, 8, "falta", RecusaCorte::Nenhuma, 12, false},
        {"a weight with three decimals", {10.5, 10.5, 0}, 0.25, "falta", RecusaCorte::Nenhuma, 10.25, false},
        {"a line already lowered never goes below zero", {3, 20, 0}, 5, "falta", RecusaCorte::Nenhuma, 0, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        const DecisaoCorte d = RegrasCortePedido::decideCorte(c.linha, c.cortar, c.justificativa);
        EXPECT_EQ(d.recusa, c.recusa);
        // A refused cut is judged by its reason alone, so the last two columns of those rows are
        // fillers.
        if (c.recusa != RecusaCorte::Nenhuma) continue;
        EXPECT_DOUBLE_EQ(d.novaQuantidade, c.nova);
        EXPECT_EQ(d.expedido, c.expedido);
    }
}

// The count and the rescue follow different rules: rows 1, 2, 3 and 5 are selected and counted,
// but rows 2 and 3 lack boxes or weight, so only 1 and 5 are taken. The pending value adds up just
// the rescued rows, 100 + 7.5.
TEST(CutRules, EverySelectedRowCountsAndOnlyThoseWithStockAreRescued) {
    const SelecaoResgate s = RegrasCortePedido::selecionaResgate({
        {1, true, 10, 5, 100},   // boxes and weight: rescued
        {2, true, 0, 5, 40},     // no boxes
        {3, true, 10, 0, 30},    // no weight
        {4, false, 10, 5, 20},   // not selected
        {5, true, 2, 1, 7.5},    // rescued
    });
    EXPECT_EQ(s.selecionados, 4);
    EXPECT_EQ(s.itens, (std::vector<int64_t>{1, 5}));
    EXPECT_DOUBLE_EQ(s.valorPendente, 107.5);
    // Having stock does not make an unselected row count.
    EXPECT_EQ(RegrasCortePedido::selecionaResgate({{1, false, 1, 1, 1}}).selecionados, 0);
}

// A cut holds its unit, average weight per box and pending quantity; the stock holds boxes and
// weight. Both stock figures drop, whichever unit the cut uses: 4 boxes at 0.5 take 2 of weight,
// leaving 8 of 10, and a weight of 20 at 2 per box takes 10 boxes, leaving 90 of 100.
TEST(CutRules, ARescueTakesWhatIsPendingAndNoMoreThanTheFreeStock) {
    struct Caso {
        const char* caso;
        CorteParaResgate corte;
        EstoqueLivre estoque;
        double resgate;
        EstoqueLivre depois;
    } casos[] = {
        {"units, stock enough", {"U", 0.5, 10}, {20, 10}, 10, {10, 5}},
        {"units, fewer boxes than cut", {"U", 0.5, 10}, {4, 10}, 4, {0, 8}},
        {"weight, less weight than cut", {"P", 2, 30}, {100, 20}, 20, {90, 0}},
        {"weight, stock enough", {"P", 2, 30}, {100, 200}, 30, {85, 170}},
        {"nothing pending", {"U", 0.5, 0}, {20, 10}, 0, {20, 10}},
        {"boxes but no weight", {"U", 0.5, 10}, {20, 0}, 0, {20, 0}},
        {"weight but no boxes", {"P", 2, 10}, {0, 20}, 0, {0, 20}},
        {"no average weight takes no weight", {"U", 0, 3}, {5, 5}, 3, {2, 5}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        // The call lowers the stock it is handed, so each row works on its own copy.
        EstoqueLivre e = c.estoque;
        EXPECT_DOUBLE_EQ(RegrasCortePedido::quantidadeResgatada(c.corte, e), c.resgate);
        EXPECT_DOUBLE_EQ(e.caixas, c.depois.caixas);
        EXPECT_DOUBLE_EQ(e.peso, c.depois.peso);
    }
    // Two cuts of one product share its stock: the second gets what the first left.
    EstoqueLivre e{12, 6};
    // The order of these calls matters: 10 of the 12 boxes go first, then the last 2, then none.
    EXPECT_DOUBLE_EQ(RegrasCortePedido::quantidadeResgatada({"U", 0.5, 10}, e), 10);
    EXPECT_DOUBLE_EQ(RegrasCortePedido::quantidadeResgatada({"U", 0.5, 10}, e), 2);
    EXPECT_DOUBLE_EQ(RegrasCortePedido::quantidadeResgatada({"U", 0.5, 10}, e), 0);
}

TEST(CutRules, AQuantityInTheUnitOfTheLineReceivingIt) {
    EXPECT_DOUBLE_EQ(RegrasCortePedido::naUnidade(10, "U", "U", 0.5), 10);
    EXPECT_DOUBLE_EQ(RegrasCortePedido::naUnidade(12.5, "P", "P", 2), 12.5);
    EXPECT_DOUBLE_EQ(RegrasCortePedido::naUnidade(10, "U", "P", 0.5), 5);
    // Boxes of a weight: a thousandth of a box more is one box more.
    EXPECT_DOUBLE_EQ(RegrasCortePedido::naUnidade(5, "P", "U", 2), 3);
    EXPECT_DOUBLE_EQ(RegrasCortePedido::naUnidade(4, "P", "U", 2), 2);
    // 4.002 / 2 is 2.001 boxes, which rounds up to 3, while 4.0009 / 2 is 2.00045, under the
    // tolerance, and stays at 2.
    EXPECT_DOUBLE_EQ(RegrasCortePedido::naUnidade(4.002, "P", "U", 2), 3);
    EXPECT_DOUBLE_EQ(RegrasCortePedido::naUnidade(4.0009, "P", "U", 2), 2);
    // With no average weight a weight can't be turned into boxes, so the result is 0 instead of a
    // division by zero.
    EXPECT_DOUBLE_EQ(RegrasCortePedido::qtdeCorte(4, "P", 0), 0);
    EXPECT_DOUBLE_EQ(RegrasCortePedido::pesoCorte(3, "U", 0.333), 0.999);
}

}  // namespace
}  // namespace ordax::orders
