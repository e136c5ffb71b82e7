// The order editor's line grid without a window: which line controls respond as the user moves
// through the lines, the colours a line is drawn in, and when the hint over the item count shows.
#include <gtest/gtest.h>

#include <optional>

#include "orders/core/grade_itens.h"
#include "orders/core/regras_pedido_detalhe.h"

namespace ordax::test {
namespace {

using orders::EntradaHabilitacaoItens;
using orders::HabilitacaoItens;
using std::nullopt;

// An open order of order entry, invoiced by the default method, with one line without lots.
EntradaHabilitacaoItens aberto() {
    // Only the fields set here differ from the struct's own defaults, so the cases also rest on
    // those defaults. The R cases with an empty seal, for instance, never set lacreVazio, while
    // the sealed ones set it to false.
    EntradaHabilitacaoItens e;
    e.origem = "CA";
    e.situacaoPed = "Pendente";
    e.condicaoPedido = "PENDENTE";
    e.temItens = true;
    return e;
}

// Each case starts from the order of aberto, changes a few fields and compares all seven answers
// of habilitacaoItens. An answer has three states: true enables the control, false disables it,
// and nullopt leaves it as it was. The cases that combine two conditions pin down which one is
// decided first.
TEST(LineGridRules, EnablingByTheOrdersStateAndTheCurrentLine) {
    using O = std::optional<bool>;
    struct Caso {
        const char* caso;
        // A plain function pointer is enough because the lambdas capture nothing; their auto
        // parameter is deduced from this signature.
        void (*ajusta)(EntradaHabilitacaoItens&);
        // painel, grade, adiciona, altera, exclui, cortes, calcular
        O painel, grade, adiciona, altera, exclui, cortes, calcular;
    };
    const Caso casos[] = {
        {"closed: only change, the grid read-only", [](auto& e) { e.fechado = 1; },  //
         nullopt, false, false, true, false, false, nullopt},
        {"generated: as closed", [](auto& e) { e.gerado = true; },  //
         nullopt, false, false, true, false, false, nullopt},
        {"closed wins over method C",
         [](auto& e) {
             // Both conditions are set on purpose. Method C alone would give nullopt throughout,
             // so the expected false and true values prove that the closed state is decided first.
             e.fechado = 1;
             e.calculoFaturamento = "METODO_C";
         },  //
         nullopt, false, false, true, false, false, nullopt},
        {"method C: nothing changes",
         [](auto& e) {
             // The mix flag would normally give Calcular a value; with method C even that stays
             // nullopt.
             e.calculoFaturamento = "METODO_C";
             e.mix = true;
         },  //
         nullopt, nullopt, nullopt, nullopt, nullopt, nullopt, nullopt},
        {"invoiced condition", [](auto& e) { e.condicaoPedido = "FATURADO"; },  //
         nullopt, false, false, nullopt, false, false, nullopt},
        {"re-invoiced, not from the occurrence report", [](auto& e) { e.pedidoRefaturado = 1; },  //
         nullopt, false, false, nullopt, false, false, nullopt},
        {"re-invoiced from the occurrence report",
         [](auto& e) {
             // The same re-invoiced order opened from "CA" gets the grid and delete off and change
             // left alone. From "BO" all three are on, the same row as an occurrence report
             // without re-invoicing.
             e.pedidoRefaturado = 1;
             e.origem = "BO";
         },  //
         nullopt, true, false, true, true, false, nullopt},
        {"occurrence report", [](auto& e) { e.origem = "BO"; },  //
         nullopt, true, false, true, true, false, nullopt},
        {"a line without lots: panel and grid on", [](auto&) {},  //
         true, true, nullopt, nullopt, nullopt, nullopt, nullopt},
        {"a line with lots: changed, not deleted nor cut", [](auto& e) { e.lotesItem = 2; },  //
         nullopt, nullopt, nullopt, true, false, false, nullopt},
        {"R, seal empty from order entry", [](auto& e) { e.formaFaturamento = "R"; },  //
         true, true, true, nullopt, nullopt, nullopt, nullopt},
        {"R, seal empty, a line with lots",
         [](auto& e) {
             // Compared with the R case above, the lots turn the grid from true to false, leave
             // the panel alone and block delete and cuts, but adding stays on.
             e.formaFaturamento = "R";
             e.lotesItem = 1;
         },  //
         nullopt, false, true, true, false, false, nullopt},
        {"R, sealed, shipping mode, not invoiced",
         [](auto& e) {
             // With shipping mode on and the order not invoiced, a sealed order gets the same row
             // as one with an empty seal.
             e.formaFaturamento = "R";
             e.lacreVazio = false;
             e.modoEmbarque = 1;
         },  //
         true, true, true, nullopt, nullopt, nullopt, nullopt},
        {"R, sealed, shipping mode, invoiced",
         [](auto& e) {
             e.formaFaturamento = "R";
             e.lacreVazio = false;
             e.modoEmbarque = 1;
             // The invoiced state takes away what shipping mode gave: only change and cuts are
             // switched on, as for a sealed order outside shipping mode.
             e.situacaoPed = "Faturado";
         },
         nullopt, nullopt, nullopt, true, nullopt, true, nullopt},
        {"R, sealed, shipping mode, re-invoiced",
         [](auto& e) {
             e.formaFaturamento = "R";
             e.lacreVazio = false;
             e.modoEmbarque = 1;
             // The situation is still "Pendente" here, so the re-invoiced mark alone has the
             // effect that "Faturado" has in the case before.
             e.pedidoRefaturado = 1;
         },
         nullopt, nullopt, nullopt, true, nullopt, true, nullopt},
        {"R, occurrence report",
         [](auto& e) {
             e.formaFaturamento = "R";
             e.origem = "BO";
         },  //
         nullopt, true, false, true, true, false, nullopt},
        {"R, occurrence report of an invoiced order",
         [](auto& e) {
             // For R the invoiced state outranks the "BO" origin: the row is that of the invoiced
             // shipping case, not that of the occurrence report.
             e.formaFaturamento = "R";
             e.origem = "BO";
             e.situacaoPed = "Faturado";
         },
         nullopt, nullopt, nullopt, true, nullopt, true, nullopt},
        {"R, sealed otherwise: change and cuts",
         [](auto& e) {
             e.formaFaturamento = "R";
             e.lacreVazio = false;
         },  //
         nullopt, nullopt, nullopt, true, nullopt, true, nullopt},
        {"a mix order with lines: Calcular on", [](auto& e) { e.mix = true; },  //
         true, true, nullopt, nullopt, nullopt, nullopt, true},
        {"a mix order without lines: Calcular off",
         [](auto& e) {
             // Without lines Calcular must be false, not nullopt, or the button would keep the
             // state an earlier line gave it.
             e.mix = true;
             e.temItens = false;
         },  //
         true, true, nullopt, nullopt, nullopt, nullopt, false},
        {"R, a mix order",
         [](auto& e) {
             // Calcular is decided apart from the R rules: the other six answers equal those of
             // the sealed R order, and the mix flag adds the seventh.
             e.mix = true;
             e.formaFaturamento = "R";
             e.lacreVazio = false;
         },  //
         nullopt, nullopt, nullopt, true, nullopt, true, true},
        {"a closed mix order leaves Calcular",
         [](auto& e) {
             e.mix = true;
             e.fechado = 1;
         },  //
         nullopt, false, false, true, false, false, nullopt},
        {"an editor that only views changes nothing",
         [](auto& e) {
             // The order is also closed, which would otherwise switch the grid off and change on;
             // the "CO" origin is decided before that.
             e.origem = "CO";
             e.fechado = 1;
         },  //
         nullopt, nullopt, nullopt, nullopt, nullopt, nullopt, nullopt},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        // A fresh order per case keeps one case's changes out of the next.
        EntradaHabilitacaoItens e = aberto();
        c.ajusta(e);
        const HabilitacaoItens h = orders::habilitacaoItens(e);
        // Comparing optionals keeps nullopt and false apart, so a control that is wrongly left
        // alone fails just as one wrongly enabled does.
        EXPECT_EQ(h.painel, c.painel);
        EXPECT_EQ(h.grade, c.grade);
        EXPECT_EQ(h.adiciona, c.adiciona);
        EXPECT_EQ(h.altera, c.altera);
        EXPECT_EQ(h.exclui, c.exclui);
        EXPECT_EQ(h.cortes, c.cortes);
        EXPECT_EQ(h.calcular, c.calcular);
    }
}

// The table fixes the precedence of the colours. The font turns red below the minimum even on a
// selected line, which keeps its selection background; next comes white for the selection, then
// red for cancelled, then green for cut whole. Green needs both a zero quantity and a cut: 0 with
// 3 cut is green, while 2 with 3 cut and 0 with 0 stay black.
TEST(LineGridRules, LineColours) {
    using orders::EntradaCorItem;
    constexpr uint32_t preto = 0x000000, vermelho = 0xFF0000, verde = 0x008000, branco = 0xFFFFFF;
    const std::optional<uint32_t> azul = orders::kCorSelecao, nenhum;
    struct Caso {
        const char* caso;
        EntradaCorItem e;
        uint32_t fonte;
        std::optional<uint32_t> fundo;
        bool abaixo;
    };
    const auto linha = [](const char* rotulo, double quantidade, double corte, bool selecionada = false) {
        EntradaCorItem e;
        e.rotulo = rotulo;
        e.quantidade = quantidade;
        e.quantidadeCorte = corte;
        e.selecionada = selecionada;
        return e;
    };
    // Adds the price fields to a line made by linha; it works on its own copy. Prices go in as
    // text with a decimal comma and a thousands point, so "1.234,0000" counts as below
    // "1.300,0000", while an equal, blank or non-numeric minimum never counts as undercut.
    const auto precos = [](EntradaCorItem e, bool permite, const char* unitario, const char* minimo,
                           bool emEdicao = false) {
        e.permiteLiberarPreco = permite;
        e.textoValorUnitario = unitario;
        e.textoPrecoMinimo = minimo;
        e.itensEmEdicao = emEdicao;
        return e;
    };
    const Caso casos[] = {
        {"plain", linha("", 5, 0), preto, nenhum, false},
        {"cancelled", linha("CANCELADO", 5, 0), vermelho, nenhum, false},
        {"cut whole", linha("", 0, 3), verde, nenhum, false},
        {"cut in part", linha("", 2, 3), preto, nenhum, false},
        {"no quantity, nothing cut", linha("", 0, 0), preto, nenhum, false},
        {"cancelled and cut whole: cancelled", linha("CANCELADO", 0, 3), vermelho, nenhum, false},
        {"selected", linha("CANCELADO", 5, 0, true), branco, azul, false},
        {"below the minimum, may release", precos(linha("", 5, 0), true, "9,5000", "10,0000"), vermelho,
         nenhum, true},
        {"below the minimum, selected", precos(linha("", 5, 0, true), true, "9,5000", "10,0000"), vermelho,
         azul, true},
        {"thousands below the minimum", precos(linha("", 5, 0), true, "1.234,0000", "1.300,0000"), vermelho,
         nenhum, true},
        {"below the minimum, may not release", precos(linha("", 5, 0), false, "9,5000", "10,0000"), preto,
         nenhum, false},
        {"below the minimum while the lines are edited",
         precos(linha("", 5, 0), true, "9,5000", "10,0000", true), preto, nenhum, false},
        {"at the minimum", precos(linha("", 0, 3), true, "10,0000", "10,0000"), verde, nenhum, false},
        {"a minimum that is not a number", precos(linha("", 5, 0), true, "9,5000", "abc"), preto, nenhum,
         false},
        {"a blank minimum", precos(linha("", 5, 0), true, "9,5000", ""), preto, nenhum, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        const orders::CorItem cor = orders::corItem(c.e);
        EXPECT_EQ(cor.fonte, c.fonte);
        EXPECT_EQ(cor.fundo, c.fundo);
        EXPECT_EQ(cor.abaixoDoMinimo, c.abaixo);
    }
}

TEST(LineGridRules, TheItemCountHintShowsOncePerLine) {
    using A = orders::DicaItens::Acao;
    // One object serves all the steps, since each answer depends on the moves before it. Row 1
    // shows the hint, leaving the column hides it, and returning to row 1 shows it again, so
    // hiding also forgets the row.
    orders::DicaItens dica;
    const struct {
        bool naColuna;
        int linha;
        A acao;
    } passos[] = {{true, 0, A::Mostra},   {true, 0, A::Nada},   {true, 1, A::Mostra},
                  {false, 1, A::Esconde}, {true, 1, A::Mostra}, {false, 3, A::Esconde},
                  {false, 3, A::Esconde}, {true, 3, A::Mostra}};
    int i = 0;
    for (const auto& p : passos) EXPECT_EQ(dica.move(p.naColuna, p.linha), p.acao) << "step " << i++;
    // Leaving the grid forgets the line: coming back to it shows the hint again.
    EXPECT_EQ(dica.sai(), A::Esconde);
    // The last step already showed row 3, so without the sai in between this move would answer
    // Nada.
    EXPECT_EQ(dica.move(true, 3), A::Mostra);
}

}  // namespace
}  // namespace ordax::test
