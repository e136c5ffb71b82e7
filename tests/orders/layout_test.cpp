// The order editor's layout as a value: the rules its show applies, computed from an input alone,
// with no form and no database.
#include <gtest/gtest.h>

#include <functional>

#include "orders/core/layout_pedido.h"

namespace ordax::orders {
namespace {

// An order of the demo company in edit, opened from order entry: open, not invoiced, no lines.
EntradaLayoutPedido pedidoEmEdicao() {
    // Fields not set here keep the defaults of EntradaLayoutPedido. The cases count on that: none
    // of the view-only, connected-agent, generated or closed marks is set unless a case sets it.
    EntradaLayoutPedido e;
    e.emEdicao = true;
    e.origem = "CA";
    e.situacao = "A";
    e.condicaoPedido = "ABERTO";
    e.situacaoPed = "Pendente";
    e.categoriaEncontrada = true;
    e.subOperacao = "VEN";
    e.ufCliente = "SP";
    return e;
}

// One table drives the test. Each case starts from the order above, changes a few inputs and
// checks just the outputs its rule touches. The first case changes nothing, so its values are the
// reference the later ones are read against.
TEST(LayoutPedido, RulesOfTheShow) {
    using Entrada = EntradaLayoutPedido;
    using Layout = LayoutPedido;
    // arranja gets the input to change and confere the finished layout, read-only. The text in
    // caso names the case in a failure message.
    struct Caso {
        const char* caso;
        std::function<void(Entrada&)> arranja;
        std::function<void(const Layout&)> confere;
    } casos[] = {
        {"an order in edit from order entry", [](Entrada&) {},
         [](const Layout& v) {
             EXPECT_FALSE(v.colunasTabela);
             EXPECT_FALSE(v.botoesCorte);
             // Two note boxes share the width while obsCorpo and obsFaturamento are off. Switching
             // both on further down makes it four.
             EXPECT_EQ(v.partesObservacao, 2);
             EXPECT_FALSE(v.observacaoCorpo);
             EXPECT_FALSE(v.painelEquipeVenda);
             EXPECT_TRUE(v.painelOrdem);
             EXPECT_TRUE(v.categoriaLivre);
             // An optional here has three states: true, false and no decision. Comparing with
             // optional(false) demands a decided false; EXPECT_FALSE on the optional itself would
             // test only that it is empty.
             EXPECT_EQ(v.limitePorDia, std::optional<bool>(false));
             EXPECT_FALSE(v.frete);
             EXPECT_TRUE(v.travaAgenteCliente);
             EXPECT_FALSE(v.painelBoletim);
             EXPECT_FALSE(v.menusSoVisualizacao);
             EXPECT_EQ(v.paginaExportacao, std::optional<bool>(false));
             EXPECT_FALSE(v.abaExportacao);
             // The port is cleared because the order is in edit and has no export tab. The cases
             // below take away one reason at a time: view-only use, or a tab that is present.
             EXPECT_TRUE(v.limpaPorto);
             EXPECT_FALSE(v.abaRemessa);
             EXPECT_TRUE(v.limpaClienteRemessa);
             EXPECT_FALSE(v.escondeAbasDeNovo);
             EXPECT_TRUE(v.liberaPrecoHabilitado);
             EXPECT_FALSE(v.numeroReservado);
             // No connected agent: the agent stays free while the order may change.
             EXPECT_EQ(v.agenteLivre, std::optional<bool>(true));
             EXPECT_FALSE(v.limpaRepresentante);
         }},
        {"the price-table columns", [](Entrada& e) { e.multiTabela = true; },
         [](const Layout& v) { EXPECT_TRUE(v.colunasTabela); }},
        {"automatic cut shows the cut buttons", [](Entrada& e) { e.corteAutomatico = true; },
         [](const Layout& v) { EXPECT_TRUE(v.botoesCorte); }},
        {"four note boxes take a quarter each",
         [](Entrada& e) { e.obsCorpo = e.obsFaturamento = 1; },
         [](const Layout& v) {
             EXPECT_TRUE(v.observacaoCorpo);
             EXPECT_TRUE(v.observacaoFaturamento);
             EXPECT_EQ(v.partesObservacao, 4);
         }},
        {"orders by team: the team panel", [](Entrada& e) { e.filtroDigitacao = "E"; },
         [](const Layout& v) { EXPECT_TRUE(v.painelEquipeVenda); }},
        {"a manifest per order hides the loading order", [](Entrada& e) { e.gerarRomaneioPedido = 1; },
         [](const Layout& v) { EXPECT_FALSE(v.painelOrdem); }},
        {"export layout 3 asks for the delivery date", [](Entrada& e) { e.layoutExportacao = 3; },
         [](const Layout& v) { EXPECT_FALSE(v.dataEntregaOk); }},
        {"limit per day", [](Entrada& e) { e.limitePorDia = true; },
         [](const Layout& v) { EXPECT_EQ(v.limitePorDia, std::optional<bool>(true)); }},
        {"freight of the order but not for this user", [](Entrada& e) { e.utilizaFrete = 1; },
         [](const Layout& v) { EXPECT_FALSE(v.frete); }},
        {"freight of the order shown to its user",
         [](Entrada& e) {
             // Both inputs are needed. The case before sets utilizaFrete alone and the freight
             // stays hidden.
             e.utilizaFrete = 1;
             e.visualizaFrete = true;
         },
         [](const Layout& v) { EXPECT_TRUE(v.frete); }},
        {"an invoiced order adds and deletes no line",
         [](Entrada& e) {
             e.condicaoPedido = "FATURADO";
             e.situacaoPed = "Faturado";
         },
         [](const Layout& v) {
             // A decided false, not an empty value: the layout itself switches these two buttons
             // off. The change button is not checked here.
             EXPECT_EQ(v.botoesItens.adiciona, std::optional<bool>(false));
             EXPECT_EQ(v.botoesItens.exclui, std::optional<bool>(false));
             // Nor does anyone change its agent.
             EXPECT_FALSE(v.agenteLivre.has_value());
         }},
        {"invoicing by method C leaves the line buttons",
         [](Entrada& e) {
             // The order is invoiced by condicaoPedido as in the case before, yet all three
             // buttons have no value: under this method the layout makes no decision about them.
             e.calculoFaturamento = "METODO_C";
             e.condicaoPedido = "FATURADO";
         },
         [](const Layout& v) {
             EXPECT_FALSE(v.botoesItens.adiciona.has_value());
             EXPECT_FALSE(v.botoesItens.altera.has_value());
             EXPECT_FALSE(v.botoesItens.exclui.has_value());
         }},
        {"the connected agent with orders by team",
         [](Entrada& e) {
             // Type "V" and type "S" in the next case differ in nothing else, so the type alone
             // decides whether the agent is locked or free when orders go by team.
             e.representante = true;
             e.tipoRepresentante = "V";
             e.filtroDigitacao = "E";
         },
         [](const Layout& v) {
             EXPECT_EQ(v.agenteLivre, std::optional<bool>(false));
             EXPECT_FALSE(v.botaoRepresentante);
             // A connected agent is not enough to fill the field of an order in edit; the
             // new-order case below does fill it.
             EXPECT_FALSE(v.preencheRepresentante);
         }},
        {"a supervisor with orders by team chooses the agent",
         [](Entrada& e) {
             e.representante = true;
             e.tipoRepresentante = "S";
             e.filtroDigitacao = "E";
         },
         [](const Layout& v) {
             EXPECT_EQ(v.agenteLivre, std::optional<bool>(true));
             EXPECT_TRUE(v.botaoRepresentante);
         }},
        {"the connected agent by region: the agent field is left as it is",
         [](Entrada& e) { e.representante = true; },
         [](const Layout& v) {
             // Empty differs from both team cases: the field is neither locked nor freed.
             // filtroDigitacao keeps its default here.
             EXPECT_FALSE(v.agenteLivre.has_value());
             EXPECT_TRUE(v.botaoRepresentante);
         }},
        {"a new order takes the connected agent",
         [](Entrada& e) {
             // The starting order is in edit, so a new order needs both marks turned: emEdicao off
             // and inserindo on.
             e.emEdicao = false;
             e.inserindo = true;
             e.representante = true;
         },
         [](const Layout& v) {
             EXPECT_TRUE(v.preencheRepresentante);
             EXPECT_FALSE(v.travaAgenteCliente);
             EXPECT_TRUE(v.escondeAbasDeNovo);
             // The export page and the limit per day are decided for an order in edit, where the
             // first case finds false. For a new order they stay empty.
             EXPECT_FALSE(v.paginaExportacao.has_value());
             EXPECT_FALSE(v.limitePorDia.has_value());
         }},
        {"a new order without a connected agent clears the agent",
         [](Entrada& e) {
             e.emEdicao = false;
             e.inserindo = true;
         },
         [](const Layout& v) {
             // Clearing and filling exclude each other: the connected agent in the case before
             // gives the opposite pair.
             EXPECT_TRUE(v.limpaRepresentante);
             EXPECT_FALSE(v.preencheRepresentante);
         }},
        {"re-invoicing: the return-bulletin panel",
         [](Entrada& e) { e.origem = "BO"; },
         [](const Layout& v) {
             EXPECT_TRUE(v.painelBoletim);
             EXPECT_TRUE(v.habilitaBoletim);
             EXPECT_FALSE(v.menusSoVisualizacao);
         }},
        {"re-invoicing an invoiced order: the panel without its controls",
         [](Entrada& e) {
             e.origem = "BO";
             // condicaoPedido stays "ABERTO", so situacaoPed alone disables the controls. The
             // panel itself still follows the origin.
             e.situacaoPed = "Faturado";
         },
         [](const Layout& v) {
             EXPECT_TRUE(v.painelBoletim);
             EXPECT_FALSE(v.habilitaBoletim);
         }},
        {"viewing from the manifest: no new, save, add or delete in the menus",
         [](Entrada& e) { e.origem = "CO"; },
         [](const Layout& v) {
             // The origin alone gives the view-only menus; somenteVisualizacao is not set here.
             EXPECT_TRUE(v.menusSoVisualizacao);
             EXPECT_FALSE(v.painelBoletim);
         }},
        {"the list's view-only switch", [](Entrada& e) { e.somenteVisualizacao = true; },
         [](const Layout& v) {
             EXPECT_TRUE(v.menusSoVisualizacao);
             // The first case clears the port and the remittance client of the same order. Viewing
             // must not, since clearing would alter an order that is only being looked at.
             EXPECT_FALSE(v.limpaPorto);
             EXPECT_FALSE(v.limpaClienteRemessa);
             EXPECT_FALSE(v.limpaObservacaoRemessa);
         }},
        {"viewing from the manifest an order in edit whose category has no export nor remittance: "
         "nothing is cleared",
         [](Entrada& e) {
             e.origem = "CO";
             // A remittance client is set so that there is something to lose. Both tabs are
             // absent, which would otherwise lead to clearing, so only the view-only rule keeps
             // the data.
             e.clienteRemessa = true;
         },
         [](const Layout& v) {
             EXPECT_FALSE(v.abaExportacao);
             EXPECT_FALSE(v.abaRemessa);
             EXPECT_FALSE(v.limpaPorto);
             EXPECT_FALSE(v.limpaClienteRemessa);
             EXPECT_FALSE(v.limpaObservacaoRemessa);
         }},
        {"an export category: the export tab keeps the port",
         [](Entrada& e) { e.subOperacao = "EXP"; },
         [](const Layout& v) {
             // The category is enough: the client's state is still "SP". The next case reaches the
             // same tab the other way, with category "VEN" and state "EX".
             EXPECT_TRUE(v.abaExportacao);
             EXPECT_FALSE(v.limpaPorto);
         }},
        {"a foreign client: the export page and tab",
         [](Entrada& e) { e.ufCliente = "EX"; },
         [](const Layout& v) {
             EXPECT_EQ(v.paginaExportacao, std::optional<bool>(true));
             EXPECT_TRUE(v.abaExportacao);
         }},
        {"no category: no export tab",
         [](Entrada& e) {
             // State "EX" would open the tab by itself, as the case before shows. A category that
             // was not found overrides it, and the port is cleared again.
             e.categoriaEncontrada = false;
             e.ufCliente = "EX";
         },
         [](const Layout& v) {
             EXPECT_FALSE(v.abaExportacao);
             EXPECT_TRUE(v.limpaPorto);
         }},
        {"remittance with a blocked client",
         [](Entrada& e) {
             e.gerarNotaRemessa = true;
             e.clienteRemessa = true;
             e.clienteRemessaNegativado = true;
         },
         [](const Layout& v) {
             EXPECT_TRUE(v.abaRemessa);
             EXPECT_TRUE(v.avisoRemessaNegativada);
             // With the remittance tab present its client and remark are kept, even though the
             // client is blocked; the block only adds the warning.
             EXPECT_FALSE(v.limpaClienteRemessa);
             EXPECT_FALSE(v.limpaObservacaoRemessa);
         }},
        {"a closed order keeps its category and releases no price",
         [](Entrada& e) {
             e.situacao = "F";
             e.fechado = true;
             e.permiteLiberarPreco = true;
         },
         [](const Layout& v) {
             EXPECT_FALSE(v.categoriaLivre);
             // Visible and enabled are separate: permiteLiberarPreco shows the control, while the
             // closed order keeps it disabled.
             EXPECT_FALSE(v.liberaPrecoHabilitado);
             EXPECT_TRUE(v.liberaPrecoVisivel);
         }},
        {"a generated order: category locked, client order number free when its invoice waits",
         [](Entrada& e) {
             // situacao stays "A" and fechado is not set, so gerado alone locks the category and
             // the price release.
             e.gerado = true;
             e.notaOrigemAutorizada = true;
         },
         [](const Layout& v) {
             EXPECT_FALSE(v.categoriaLivre);
             EXPECT_FALSE(v.liberaPrecoHabilitado);
             EXPECT_TRUE(v.pedidoClienteLivre);
         }},
        {"distribution, mix, re-delivery and the card payment panel",
         [](Entrada& e) {
             // Unrelated rules checked together, each input with an output of its own. EXPECT does
             // not stop at a failure, so one broken rule does not hide the others.
             e.distribuicaoRede = true;
             e.mix = true;
             e.reentrega = true;
             e.tipoEspecieCobranca = "CT";
             e.notaDevolucao = true;
             e.situacaoSintegra = "N";
         },
         [](const Layout& v) {
             EXPECT_TRUE(v.distribuicaoRede);
             EXPECT_TRUE(v.colunasMix);
             EXPECT_TRUE(v.historicoReentrega);
             EXPECT_TRUE(v.painelSituacaoPagamento);
             EXPECT_TRUE(v.notaDevolucao);
             EXPECT_TRUE(v.habilitaPedidoSintegra);
         }},
        {"credit requests on, without the right",
         [](Entrada& e) { e.creditoControlado = true; },
         [](const Layout& v) {
             // creditoControlado only makes the control visible; enabling it takes the right,
             // which this input leaves at its default.
             EXPECT_TRUE(v.solicitaCreditoVisivel);
             EXPECT_FALSE(v.solicitaCreditoHabilitado);
         }},
        {"the charge species comes from the sale", [](Entrada& e) { e.buscaEspecieCobranca = 1; },
         [](const Layout& v) { EXPECT_TRUE(v.travaEspecieCobranca); }},
        {"country 5860: a reserved invoice number",
         [](Entrada& e) {
             // The number needs three things: this country, the reserved mark and an order that is
             // not new. The two cases after this one each take away one of them and expect false.
             e.codigoPaisEmpresa = 5860;
             e.numeracaoReservada = true;
         },
         [](const Layout& v) { EXPECT_TRUE(v.numeroReservado); }},
        {"country 5860, a new order: no reserved number yet",
         [](Entrada& e) {
             e.codigoPaisEmpresa = 5860;
             e.numeracaoReservada = true;
             e.emEdicao = false;
             e.inserindo = true;
         },
         [](const Layout& v) { EXPECT_FALSE(v.numeroReservado); }},
        {"other countries: no reserved number", [](Entrada& e) { e.numeracaoReservada = true; },
         [](const Layout& v) { EXPECT_FALSE(v.numeroReservado); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        // A fresh input for each case, so no change made by one arranja reaches the next and the
        // order of the table does not matter.
        EntradaLayoutPedido e = pedidoEmEdicao();
        c.arranja(e);
        c.confere(layoutPedido(e));
    }
}

}  // namespace
}  // namespace ordax::orders
