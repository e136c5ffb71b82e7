// The line editor's stock and shipping-criteria decisions as tables, without a window or a database.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "order_lines/core/regras_estoque_item.h"

namespace ordax::order_lines {
namespace {

// Insertion, mode and the quota flag are crossed here. Being a new line or having mode "L" is
// enough to show a box, and the quota flag then decides which of the two it is. A changed line in
// mode "B" shows neither, whatever the quota flag says.
TEST(StockRules, WhichStockBoxShows) {
    struct Caso {
        bool insercao;
        const char* modo;
        bool cota, comercial, mostraCota;
    };
    const Caso casos[] = {
        {true, "B", false, true, false},   // a new line shows a box whatever its mode
        {true, "L", true, false, true},    // quotas: the quota box instead
        {false, "L", false, true, false},  // a reader line being changed keeps its box
        {false, "L", true, false, true},
        {false, "B", false, false, false},  // a manual one shows none
        {false, "B", true, false, false},
    };
    for (const Caso& c : casos) {
        const Estoques e = estoquesVisiveis({c.insercao, c.modo, c.cota});
        EXPECT_EQ(e.comercial, c.comercial) << c.insercao << c.modo << c.cota;
        EXPECT_EQ(e.cota, c.mostraCota) << c.insercao << c.modo << c.cota;
    }
    // The two dates lie at different distances from today, so picking the wrong one shows.
    // Shipping at today + 3 wins over delivery at today + 5, delivery is next, and today is the
    // last resort when both are null.
    const db::Value hoje(db::Date::today()), embarque(db::Date::today().addDays(3)), entrega(db::Date::today().addDays(5));
    EXPECT_EQ(dataEmbarqueEstoque(embarque, entrega, hoje), embarque);
    EXPECT_EQ(dataEmbarqueEstoque({}, entrega, hoje), entrega);
    EXPECT_EQ(dataEmbarqueEstoque({}, {}, hoje), hoje);
}

TEST(StockRules, SelectedPalletsCoverWhatTheLineMisses) {
    struct Caso {
        const char* nome;
        double quantidade, reservado;
        std::vector<PalletSelecao> pallets;
        // Indexed by attempt, not by pallet position: unselected pallets use up no entry. Attempts
        // past the end succeed, so an empty list means that no pallet is refused.
        std::vector<bool> obtidos;  // per reservation tried: whether the pallet could be had
        std::string esperado;       // "position:quantity" of each pallet reserved
    };
    const Caso casos[] = {
        {"the last pallet gives the rest", 10, 4, {{true, 5}, {true, 5}}, {}, "0:5 1:1"},
        {"unselected pallets are passed over", 10, 0, {{false, 5}, {true, 3}, {true, 9}}, {}, "1:3 2:7"},
        {"nothing missing reserves nothing", 10, 10, {{true, 5}}, {}, ""},
        {"over-reserved reserves nothing", 10, 12, {{true, 5}}, {}, ""},
        {"a pallet taken meanwhile covers nothing", 6, 0, {{true, 2}, {true, 5}, {true, 5}}, {false, true, true},
         "1:5 2:1"},
    };
    for (const Caso& c : casos) {
        std::string feito;
        size_t tentativa = 0;
        // The callback's answer drives the remainder, as only a pallet that was obtained lowers
        // what is still missing. With 6 missing and pallets of 2, 5 and 5, the refused 2 leaves 6,
        // the second gives 5 and the third gives the last 1.
        alocaPallets(c.quantidade, c.reservado, c.pallets, [&](int i, double q) {
            const bool obtido = tentativa < c.obtidos.size() ? c.obtidos[tentativa] : true;
            ++tentativa;
            if (obtido) feito += (feito.empty() ? "" : " ") + std::to_string(i) + ":" + std::to_string(int(q));
            return obtido;
        });
        EXPECT_EQ(feito, c.esperado) << c.nome;
    }
    // Quantities under ten are padded to two digits, so 10 - 4 reads "06", but nothing missing
    // reads a plain "0". An excess is floored the same way: 10 - 12 is shown as "0", not as a
    // negative number.
    EXPECT_EQ(rotulosReserva(10, 4).total, "10");
    EXPECT_EQ(rotulosReserva(10, 4).faltam, "06");
    EXPECT_EQ(rotulosReserva(10, 10).faltam, "0");
    EXPECT_EQ(rotulosReserva(10, 12).faltam, "0");
    EXPECT_EQ(rotulosReserva(5, 0).total, "05");
}

TEST(StockRules, CriteriaCeilingAndCompletion) {
    struct Caso {
        const char* nome;
        // The values are, in order, whether the ceiling applies, the total of the rules so far,
        // this rule's quantity, whether a rule is being changed, its former quantity and the
        // line's quantity. A changed rule first leaves the total: 10 - 6 + 7 = 11 breaks a ceiling
        // of 10, while 10 - 6 + 5 = 9 fits.
        EntradaLimiteCriterio e;
        std::string mensagem;
    };
    // Begins with the parenthesis that the message opens before the order's quantity, so the rows
    // can end on the bare number.
    const std::string obs = ")!!\n\nObs: Aqui é considerado a quantidade da composição do produto.";
    const Caso casos[] = {
        {"a third rule over the line", {true, 10, 1, false, 0, 10},
         "Quantidade do critério(11) deve ser menor ou igual a quantidade do Pedido(10" + obs},
        {"a rule changed from 6 to 7", {true, 10, 7, true, 6, 10},
         "Quantidade do critério(11) deve ser menor ou igual a quantidade do Pedido(10" + obs},
        {"a rule changed from 6 to 5", {true, 10, 5, true, 6, 10}, ""},
        {"up to a composed line's units", {true, 0, 6, false, 0, 6}, ""},
        {"a decimal total", {true, 2.5, 1, false, 0, 3}, "Quantidade do critério(3,5) deve ser menor ou igual a quantidade do Pedido(3" + obs},
        {"a kilo line has no ceiling", {false, 0, 500, false, 0, 0}, ""},
        {"a unit line's rule needs a quantity", {true, 0, std::nullopt, false, 0, 10}, "Quantidade Deve Ser Preenchida."},
        {"a kilo line's rule does not", {false, 0, std::nullopt, false, 0, 0}, ""},
    };
    for (const Caso& c : casos) EXPECT_EQ(limiteCriterio(c.e).mensagem, c.mensagem) << c.nome;
    // The flag tells a missing quantity from an exceeded ceiling, since both come back as a
    // message.
    EXPECT_TRUE(limiteCriterio({true, 0, std::nullopt, false, 0, 10}).semQuantidade);

    // The first argument gives "P", the second "V" and neither gives "L". P and V clear the lot
    // and keep the dates, while L keeps the lot and clears the dates.
    const CompletaCriterio p = completaCriterio(true, false), v = completaCriterio(false, true),
                           l = completaCriterio(false, false);
    EXPECT_EQ(p.criterio + v.criterio + l.criterio, "PVL");
    EXPECT_TRUE(p.limpaLote && v.limpaLote && !l.limpaLote);
    EXPECT_TRUE(!p.limpaDatas && !v.limpaDatas && l.limpaDatas);

    const db::Value hoje(db::Date::today()), ontem(db::Date::today().addDays(-1));
    // Equal dates are accepted and give an empty result. A failure carries a message and the field
    // at fault, which is 1 when the final date is missing.
    EXPECT_FALSE(validaDatasCriterio(hoje, hoje));
    EXPECT_EQ(validaDatasCriterio({}, hoje)->mensagem, "Data Inicial Deve Ser Preenchida.");
    EXPECT_EQ(validaDatasCriterio(hoje, {})->campo, 1);
    EXPECT_EQ(validaDatasCriterio(hoje, ontem)->mensagem, "Data Inicial Deve Ser Menor Que a Data Final");
}

TEST(StockRules, RadiosAndColumnsFollowTheRules) {
    const RadiosCriterio livre = radiosCriterio(false, "");
    EXPECT_TRUE(livre.habilitados);
    // Both members are dereferenced further down, so here the test is that they hold no value at
    // all, not that they hold false.
    EXPECT_FALSE(livre.producao || livre.validade);
    struct Caso {
        const char* criterio;
        bool producao, validade;
    };
    for (const Caso& c : {Caso{"P", true, false}, Caso{"V", false, true}, Caso{"L", false, false}}) {
        const RadiosCriterio r = radiosCriterio(true, c.criterio);
        EXPECT_FALSE(r.habilitados) << c.criterio;
        EXPECT_EQ(*r.producao, c.producao) << c.criterio;
        EXPECT_EQ(*r.validade, c.validade) << c.criterio;
    }
    EXPECT_TRUE(colunasCriterio(true, false).datas);
    EXPECT_FALSE(colunasCriterio(false, true).quantidade);
    EXPECT_TRUE(colunasCriterio(false, false).quantidade);
    EXPECT_FALSE(colunasCriterio(false, false).datas);
}

}  // namespace
}  // namespace ordax::order_lines
