// The order editor over the shared order rows: its situation beside the list's, its layout rules as
// order entry opens it through the hidden list, its locks, the client order number rules, and its
// two roundings and languages.
#include <QAction>
#include <QGroupBox>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "fixture.h"
#include "orders/core/pedido_detalhe_sql.h"
#include "orders/core/regras_pedido_detalhe.h"
#include "orders/editor/tf_digitacao_pedido_detalhe.h"
#include "pedidos.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/language.h"

namespace ordax::test {
namespace {

using orders::TF_DigitacaoPedidoDetalhe;

// Fixture for the editor's tests: the suite seeds the order rows once, and each test drives a real
// editor over the list's MainTable. The editor is shown from AlteraRegistro, so checks run inside
// a callback queued on script_ beforehand, while the form is still open. The rows are shared by
// the whole suite, so a test that changes them through admin has to put them back itself.
class OrderEditor : public OrdersFixture {
  protected:
    static void SetUpTestSuite() {
        // This static function hides the base class's one, and GoogleTest calls just the one it
        // finds on OrderEditor. Without this explicit call the base set-up would be skipped, and
        // it has to come first because the seeding below works through admin_.
        OrdersFixture::SetUpTestSuite();
        inserePedidosSituacao(admin_);
        completaCadastrosParaGravar(admin_);
    }

    // Opens the order as the list's change action does, from `origem`, lets `olha` see the editor
    // and leaves it without saving.
    void edita(int64_t pedido, const char* origem, const std::function<void(TF_DigitacaoPedidoDetalhe&)>& olha,
               int empresa = 1) {
        // A fresh list for each call, with its origin set before the order is opened and before
        // the editor is built on it, so that no origin or settings carry over from an earlier
        // case.
        criaLista();
        lista_->origem = origem;
        abrePedido(pedido, empresa);
        // ASSERT returns from edita alone, not from the calling test, so a loop over cases goes on
        // to its undo step. At this point the global editor pointer has not been set yet, so
        // nothing is left dangling.
        ASSERT_FALSE(lista_->MainTable.isEmpty()) << pedido;
        TF_DigitacaoPedidoDetalhe editor(*lista_);
        // The global points at an editor on this stack frame. It is set before the form is shown
        // and cleared after AlteraRegistro returns, because the object dies at the closing brace.
        orders::F_DigitacaoPedidoDetalhe = &editor;
        // The answer must be queued before AlteraRegistro, which shows the form and comes back
        // when it is left. An ASSERT that fails inside olha leaves just that callback, so Cancela
        // still runs and the order is left without saving.
        script_->answerForm([&](ui::Form&) {
            olha(editor);
            editor.Cancela();
            return ui::mrCancel;
        });
        editor.AlteraRegistro(lista_->MainTable);
        orders::F_DigitacaoPedidoDetalhe = nullptr;
    }

    // Asks the tab bar rather than the page: a page that is not the current one is also not
    // visible, so isVisible on the page could not tell a hidden tab from an unselected one. A page
    // that is not in the widget has index -1 and counts as hidden.
    static bool oculto(QTabWidget* abas, QWidget* aba) { return !abas->isTabVisible(abas->indexOf(aba)); }

    // The clerk clicks the freight tab, which every order shows.
    static void trocaAba(TF_DigitacaoPedidoDetalhe& e) {
        // A real click on the middle of the tab, not setCurrentWidget, so the change takes the
        // same path as the clerk's. The ASSERT below proves the click landed; it ends this helper
        // alone, and the caller carries on with its own checks.
        QTabBar* barra = e.PageControl1->tabBar();
        QTest::mouseClick(barra, Qt::LeftButton, {},
                          barra->tabRect(e.PageControl1->indexOf(e.TabFretes)).center());
        ASSERT_EQ(e.PageControl1->currentWidget(), e.TabFretes);
    }
};

// Runs the editor's situation query and the list's own reading over the same orders. SITUACAO_PED
// has two expected values, situacaoPedEditor and situacaoPed, because the two readings may differ
// for one order: an approved open order can read "Incompleto" in the editor.
TEST_F(OrderEditor, SituationBesideTheListsVariant) {
    db::Query situacao;
    orders::preparaBuscaSituacao(situacao);
    criaLista();
    // The list is opened one company at a time and the cases of the other company are skipped,
    // since the locate below can find an order just among the rows the list has open.
    for (int empresa : {1, 2}) {
        abreEmpresa(empresa);
        for (const CasoSituacao& c : casosSituacao()) {
            if (c.empresa != empresa) continue;
            SCOPED_TRACE(c.caso);
            // The query is prepared once and reused, so it is closed before the parameter changes
            // and opened again to read the next order.
            situacao.close();
            situacao.paramByName("SEQUENCIAL_PEDIDO").setInt(c.pedido);
            situacao.open();
            ASSERT_EQ(situacao.rowCount(), 1);
            EXPECT_EQ(situacao.fieldByName("SITUACAO_PED").asString(), c.situacaoPedEditor);
            EXPECT_EQ(situacao.fieldByName("SITUACAO_PEDIDO").asString(), c.situacaoPedido);
            EXPECT_EQ(situacao.fieldByName("CONDICAO_PEDIDO").asString(), c.condicaoPedido);
            // Beside the list's reading of the same order.
            ASSERT_TRUE(lista_->MainTable.locate("SEQUENCIAL_PEDIDO", db::Value(c.pedido)));
            EXPECT_EQ(lista_->MainTable.fieldByName("SITUACAO_PED").asString(), c.situacaoPed);
        }
    }
    // No order, no row.
    situacao.close();
    // Zero stands for an order that does not exist. The query must come back empty here, not with
    // a row of blank situations.
    situacao.paramByName("SEQUENCIAL_PEDIDO").setInt(0);
    situacao.open();
    EXPECT_TRUE(situacao.isEmpty());
}

TEST_F(OrderEditor, SituationColours) {
    const std::pair<const char*, QColor> cores[] = {
        {"Pendente", QColor(30, 144, 255)},  {"Incompleto", QColor(255, 0, 0)},
        {"Em Expedição", QColor(60, 179, 113)}, {"Expedido", QColor(0, 128, 0)},
        {"Aprovado", QColor(0, 0, 255)},      {"Cancelado", QColor(140, 0, 140)},
        {"Faturado", QColor(128, 128, 128)},  {"Reprovado", QColor(255, 111, 40)}};
    for (const auto& [nome, cor] : cores) {
        const auto rgb = orders::corSituacaoPedido(nome);
        ASSERT_TRUE(rgb.has_value()) << nome;
        // The number is read with red in the high byte: "Pendente" has to be 0x1E90FF to give 30,
        // 144, 255, and swapped red and blue would fail. QColor::fromRgb ignores the alpha byte,
        // so a value without one still compares equal to the opaque colour.
        EXPECT_EQ(QColor::fromRgb(QRgb(*rgb)), cor) << nome;
    }
    EXPECT_FALSE(orders::corSituacaoPedido("").has_value());
    // After a reopen the editor's own reading shows: an approved open order reads "Incompleto".
    edita(1003, "CA", [](TF_DigitacaoPedidoDetalhe& e) {
        EXPECT_EQ(e.txtSituacaoPedido->text(), "Incompleto");
        // The field is overwritten with "Aprovado", yet atualizaSituacao brings back "Incompleto"
        // with its red box. The text therefore comes from a new reading of the order and not from
        // what the field held.
        e.campo("SITUACAO_PED").setValue(db::Value(std::string("Aprovado")));
        e.atualizaSituacao();
        EXPECT_EQ(e.txtSituacaoPedido->text(), "Incompleto");
        EXPECT_EQ(e.txtSituacaoPedido->palette().color(QPalette::Window), QColor(255, 0, 0));
        // A name without a colour leaves the box as it was.
        e.campo("SITUACAO_PED").setValue(db::Value(std::string("Desconhecida")));
        // This call paints from the field as it stands, without the new reading, so the unknown
        // name does reach the colour lookup. The lookup has no value for it and the red of
        // "Incompleto" stays.
        e.atualizaCorSituacaoPedido();
        EXPECT_EQ(e.txtSituacaoPedido->palette().color(QPalette::Window), QColor(255, 0, 0));
    });
}

// The layout a user notices, over order 1003 (open, approved, no manifest, client 7001 in SP) unless
// a case says otherwise.
TEST_F(OrderEditor, LayoutRules) {
    using E = TF_DigitacaoPedidoDetalhe;
    // One row for each rule: arranjo is SQL run before the editor opens, desfaz is SQL that puts
    // the shared rows back, and confere runs while the form is open. A new case that changes rows
    // needs a desfaz that undoes each change, or the cases after it start from other data.
    struct Caso {
        const char* caso;
        const char* arranjo;
        const char* desfaz;
        int64_t pedido;
        const char* origem;
        std::function<void(E&)> confere;
    } casos[] = {
        {"cut buttons off by default", "", "", 1003, "CA",
         [](E& e) {
             // isHidden tells whether the widget itself was hidden. isVisible would also be false
             // for a button that is merely on an unselected tab or in a hidden panel, so the
             // widget checks in this table mostly use isHidden.
             EXPECT_TRUE(e.btnListaCortesProdutos->isHidden());
             EXPECT_FALSE(e.itensMenu[4]->isVisible());
         }},
        {"automatic cut shows the cut buttons",
         "UPDATE ordax_ven.parametros SET corte_automatico_pedido = 1 WHERE codigo_empresa = 1",
         "UPDATE ordax_ven.parametros SET corte_automatico_pedido = 0 WHERE codigo_empresa = 1", 1003, "CA",
         [](E& e) {
             EXPECT_FALSE(e.btnListaCortesProdutos->isHidden());
             EXPECT_FALSE(e.btnCortarProdutoPedido->isHidden());
             // The two menu entries follow the same company setting as the two buttons, so the
             // menu offers no cut that the buttons hide. itensMenu is addressed by position:
             // inserting an entry shifts these indexes.
             EXPECT_TRUE(e.itensMenu[4]->isVisible());
             EXPECT_TRUE(e.itensMenu[5]->isVisible());
         }},
        {"two note boxes take half the panel each", "", "", 1003, "CA",
         [](E& e) {
             EXPECT_TRUE(e.gbObservacaoCorpoNota->isHidden());
             EXPECT_TRUE(e.gbObservacaoFaturamento->isHidden());
             // With two of the four boxes hidden the remaining two share the panel. The expected
             // width uses integer division, as in 801 / 2 = 400, so the layout must round down in
             // the same way.
             EXPECT_EQ(e.gbObservacaoPedido->minimumWidth(), e.pnObervacao->width() / 2);
         }},
        {"four note boxes take a quarter each",
         "UPDATE ordax_ven.parametros SET ped_exibir_obs_corpo = 1, ped_exibir_obs_faturamento = 1 WHERE "
         "codigo_empresa = 1",
         "UPDATE ordax_ven.parametros SET ped_exibir_obs_corpo = 0, ped_exibir_obs_faturamento = 0 WHERE "
         "codigo_empresa = 1",
         1003, "CA",
         [](E& e) {
             EXPECT_FALSE(e.gbObservacaoCorpoNota->isHidden());
             EXPECT_FALSE(e.gbObservacaoFaturamento->isHidden());
             EXPECT_EQ(e.gbObservacaoExpedicao->minimumWidth(), e.pnObervacao->width() / 4);
         }},
        {"orders by region: no team panel", "", "", 1003, "CA",
         [](E& e) { EXPECT_TRUE(e.Panel_EquipeVenda->isHidden()); }},
        {"orders by team: the team panel and field first",
         "UPDATE ordax_ven.parametros SET filtro_digitacao_pedido = 'E' WHERE codigo_empresa = 1",
         "UPDATE ordax_ven.parametros SET filtro_digitacao_pedido = NULL WHERE codigo_empresa = 1", 1003, "CA",
         [](E& e) {
             EXPECT_FALSE(e.Panel_EquipeVenda->isHidden());
             // Beyond showing the panel, this setting moves the starting focus to the team field.
             EXPECT_EQ(e.activeControl(), e.dbEquipeVenda);
         }},
        {"limit per order", "", "", 1003, "CA", [](E& e) { EXPECT_EQ(e.Label20->text(), "Limite p/ Pedido"); }},
        {"limit per day", "UPDATE ordax_fin.cliente SET tipo_limite_pedido = 'D' WHERE codigo_cliente = 7001",
         "UPDATE ordax_fin.cliente SET tipo_limite_pedido = NULL WHERE codigo_cliente = 7001", 1003, "CA",
         [](E& e) { EXPECT_EQ(e.Label20->text(), "Limite p/ Dia"); }},
        {"freight of the order but not for this user",
         "UPDATE ordax_ven.parametros SET utiliza_frete_pedido = 1 WHERE codigo_empresa = 1",
         "UPDATE ordax_ven.parametros SET utiliza_frete_pedido = 0 WHERE codigo_empresa = 1", 1003, "CA",
         [](E& e) { EXPECT_TRUE(e.chkCobrarFrete->isHidden()); }},
        {"freight of the order shown to its user",
         "UPDATE ordax_ven.parametros SET utiliza_frete_pedido = 1 WHERE codigo_empresa = 1;"
         "UPDATE ordax_rh.funcionario SET visualiza_frete_pedido = 1 WHERE username = 'ORDAX_HOST'",
         "UPDATE ordax_ven.parametros SET utiliza_frete_pedido = 0 WHERE codigo_empresa = 1;"
         "UPDATE ordax_rh.funcionario SET visualiza_frete_pedido = 0 WHERE username = 'ORDAX_HOST'",
         1003, "CA",
         [](E& e) {
             // Both switches are needed, the company's parameter and the user's own flag. The case
             // before this one sets the parameter alone and the freight box stays hidden.
             EXPECT_FALSE(e.chkCobrarFrete->isHidden());
             EXPECT_FALSE(e.edtValorFrete->isHidden());
         }},
        {"an invoiced order adds and deletes no line", "", "", 1013, "CA",
         [](E& e) {
             EXPECT_FALSE(e.B_Adiciona->isEnabled());
             EXPECT_FALSE(e.B_Exclui->isEnabled());
             // Change stays enabled on an invoiced order. The rule tested in
             // LineButtonsByInvoicingAndOrigin gives false for add and delete here but no value at
             // all for change.
             EXPECT_TRUE(e.B_Altera->isEnabled());
         }},
        {"the connected user is an agent", "", "", 1003, "CA",
         [](E& e) {
             EXPECT_TRUE(e.vRepresentanteDigitando);
             // The number comes from id_entidade on the connected user's employee row. The next
             // case sets that column to NULL and expects 0 and a false flag, and then writes 7003
             // back.
             EXPECT_EQ(e.vCodigoRepresentanteConectado, 7003);
             // An existing order keeps its agent and client.
             EXPECT_FALSE(e.DBEdit1->isEnabled());
             EXPECT_FALSE(e.DBEdit4->isEnabled());
         }},
        {"the connected user is no agent",
         "UPDATE ordax_rh.funcionario SET id_entidade = NULL WHERE username = 'ORDAX_HOST'",
         "UPDATE ordax_rh.funcionario SET id_entidade = 7003 WHERE username = 'ORDAX_HOST'", 1003, "CA",
         [](E& e) {
             EXPECT_FALSE(e.vRepresentanteDigitando);
             EXPECT_EQ(e.vCodigoRepresentanteConectado, 0);
         }},
        {"order entry: no return-bulletin panel", "", "", 1003, "CA",
         [](E& e) {
             EXPECT_TRUE(e.gbAdicionaItensBO->isHidden());
             EXPECT_FALSE(e.itensMenu[7]->isVisible());
             EXPECT_FALSE(e.cxGridItens->columnByName("cxGridItensDBTVQUANTIDADE_EXPEDIDO")->visible);
             EXPECT_TRUE(e.Novo1->isEnabled());
             EXPECT_TRUE(e.Grava1->isEnabled());
         }},
        {"re-invoicing: the return-bulletin panel", "", "", 1003, "BO",
         [](E& e) {
             EXPECT_FALSE(e.gbAdicionaItensBO->isHidden());
             EXPECT_TRUE(e.itensMenu[8]->isVisible());
             EXPECT_TRUE(e.cxGridItens->columnByName("cxGridItensDBTVQUANTIDADE_EXPEDIDO")->visible);
         }},
        {"viewing: no new, save, add or delete in the menus", "", "", 1003, "CO",
         [](E& e) {
             EXPECT_FALSE(e.Novo1->isEnabled());
             EXPECT_FALSE(e.Grava1->isEnabled());
             EXPECT_FALSE(e.itensMenu[0]->isEnabled());
             EXPECT_FALSE(e.itensMenu[2]->isEnabled());
             // Viewing takes away what would change the order, but the way out has to stay enabled
             // or the form could not be left by its button.
             EXPECT_TRUE(e.B_Sair->isEnabled());
         }},
        {"network distribution", "UPDATE ordax_ven.pedido SET distribuicao_rede = 1 WHERE sequencial_pedido = 1003",
         "UPDATE ordax_ven.pedido SET distribuicao_rede = NULL WHERE sequencial_pedido = 1003", 1003, "CA",
         [](E& e) {
             EXPECT_TRUE(e.ckbDistribuicaoRede->isChecked());
             EXPECT_FALSE(oculto(e.PageControl1, e.tabDistribuicaoRede));
             EXPECT_EQ(e.Q_ItemDistribuicaoRede.rowCount(), 1);
         }},
        {"a foreign client's order: the export tab shows, its page only when chosen",
         "UPDATE ordax_fin.cliente SET uf = 'EX' WHERE codigo_cliente = 7001",
         "UPDATE ordax_fin.cliente SET uf = NULL WHERE codigo_cliente = 7001", 1003, "CA",
         [](E& e) {
             EXPECT_EQ(e.vUf_Cliente, "EX");
             EXPECT_FALSE(oculto(e.PageControl1, e.Tab_Exp));
             EXPECT_NE(e.PageControl1->currentWidget(), e.Tab_Exp);
             // oculto looks at the tab, so it would miss a page widget that was made visible
             // directly. Such a page would be painted over the current one; isVisible on the page
             // itself catches that, and after the click below the same call must give true.
             EXPECT_FALSE(e.Tab_Exp->isVisible()) << "the export page drawn over the current one";
             QTabBar* barra = e.PageControl1->tabBar();
             QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(e.PageControl1->indexOf(e.Tab_Exp)).center());
             EXPECT_TRUE(e.Tab_Exp->isVisible());
         }},
        {"no distribution, no tab", "", "", 1003, "CA",
         [](E& e) {
             EXPECT_FALSE(e.ckbDistribuicaoRede->isChecked());
             EXPECT_TRUE(oculto(e.PageControl1, e.tabDistribuicaoRede));
         }},
        {"commission editing writes the commission with the line's other columns",
         // The line passes the line's save rules: its product's line is the agent's, and the product
         // is on the order's price table.
         "UPDATE ordax_ven.parametros SET altera_comissao_item_pedido = 1 WHERE codigo_empresa = 1;"
         "UPDATE ordax_ven.produto SET sequencial_linha = 7 WHERE sequencial_produto = 2;"
         "INSERT INTO ordax_ven.linha_representante VALUES (7, 7002);"
         "INSERT INTO ordax_ven.item_preco (sequencial_item_preco, sequencial_tabela_preco, sequencial_produto) "
         "VALUES (9001, 1, 2)",
         "UPDATE ordax_ven.parametros SET altera_comissao_item_pedido = 0 WHERE codigo_empresa = 1;"
         "UPDATE ordax_ven.item_pedido SET comissao = NULL, observacao = NULL WHERE sequencial_item_pedido = 10031;"
         "UPDATE ordax_ven.produto SET sequencial_linha = NULL WHERE sequencial_produto = 2;"
         "DELETE FROM ordax_ven.linha_representante; DELETE FROM ordax_ven.item_preco WHERE sequencial_item_preco = 9001",
         1003, "CA",
         [this](E& e) {
             db::Query& linhas = e.Q_Item_Pedido;
             ASSERT_EQ(linhas.rowCount(), 1);
             // The edit is posted to the row first, then applied, then committed in the query, and
             // the check that follows reads the table through sql rather than through linhas.
             // Reading linhas back would prove just what the query holds in memory.
             linhas.edit();
             linhas.fieldByName("COMISSAO").setDouble(2.5);
             linhas.fieldByName("OBSERVACAO").setText("sem osso");
             linhas.post();
             linhas.applyUpdates();
             linhas.commitUpdates();
             // In SQL a NULL joined with || makes the whole text NULL, hence the COALESCE on
             // quantidade_original. The "-" in the result shows that this column stayed NULL while
             // commission and note were both written; 2.5 reads back as 2.5000 from the column's
             // four decimals.
             EXPECT_EQ(sql("SELECT comissao || '/' || observacao || '/' || COALESCE(CAST(quantidade_original AS "
                           "text), '-') FROM ordax_ven.item_pedido WHERE sequencial_item_pedido = 10031"),
                       "2.5000/sem osso/-");
         }},
        {"credit request without a permission row",
         "UPDATE ordax_ven.parametros SET ativar_controle_anali_credito = 1 WHERE codigo_empresa = 1",
         "UPDATE ordax_ven.parametros SET ativar_controle_anali_credito = 0 WHERE codigo_empresa = 1", 1003, "CA",
         [](E& e) {
             // Having no permission row and having a row that refuses are different: without a row
             // the button is hidden, while a row with 0 shows it disabled with a tooltip that
             // gives the reason, as the next case checks.
             EXPECT_TRUE(e.B_SolicitaCredito->isHidden());
             EXPECT_FALSE(e.B_SolicitaCredito->isEnabled());
         }},
        {"credit request without the right",
         "UPDATE ordax_ven.parametros SET ativar_controle_anali_credito = 1 WHERE codigo_empresa = 1;"
         "INSERT INTO ordax_ven.permissao_analise_credito VALUES (1, 'ORDAX_HOST', 0)",
         "UPDATE ordax_ven.parametros SET ativar_controle_anali_credito = 0 WHERE codigo_empresa = 1;"
         "DELETE FROM ordax_ven.permissao_analise_credito",
         1003, "CA",
         [](E& e) {
             EXPECT_FALSE(e.B_SolicitaCredito->isHidden());
             EXPECT_FALSE(e.B_SolicitaCredito->isEnabled());
             EXPECT_EQ(e.B_SolicitaCredito->toolTip(), "Você não possui permissão para Solicitar Crédito!");
         }},
        {"re-delivery history",
         "UPDATE ordax_ven.pedido SET reentrega = 1 WHERE sequencial_pedido = 1003;"
         "INSERT INTO ordax_ven.motivo_devolucao_venda VALUES (9, 'CLIENTE AUSENTE');"
         "INSERT INTO ordax_ven.boletim_ocorrencia_dev (id_boletim_ocorrencia_dev, sequencial_pedido, "
         "codigo_empresa, operacao, codigo_motivo, observacao) VALUES (91, 1003, 1, 'R', 9, 'Fechado');"
         "INSERT INTO ordax_ven.controle_pedido_entregas (id_controle, sequencial_pedido, sequencial_romaneio, "
         "sequencial_romaneio_reentrega, id_boletim_ocorrencia_dev, situacao, usuario, data) VALUES "
         "(91, 1003, 7100, 7100, 91, 'P', 'ORDAX_CLERK', ordax.sysdate())",
         "UPDATE ordax_ven.pedido SET reentrega = 0 WHERE sequencial_pedido = 1003;"
         "DELETE FROM ordax_ven.controle_pedido_entregas WHERE id_controle = 91;"
         "DELETE FROM ordax_ven.boletim_ocorrencia_dev WHERE id_boletim_ocorrencia_dev = 91;"
         "DELETE FROM ordax_ven.motivo_devolucao_venda",
         1003, "CA",
         [](E& e) {
             EXPECT_FALSE(oculto(e.PgC_LocalEntrega, e.TbS_HistoricoReentrega));
             // The history tab appears but must not take over: the delivery place remains the page
             // the user sees first.
             EXPECT_EQ(e.PgC_LocalEntrega->currentWidget(), e.TbS_Local);
             ASSERT_EQ(e.Q_HistoricoReentrega.rowCount(), 1);
             // The reason is put together from the bulletin's code 9 and the description in
             // motivo_devolucao_venda, so both inserted rows are needed for this text.
             EXPECT_EQ(e.Q_HistoricoReentrega.fieldByName("MOTIVO").asString(), "9 - CLIENTE AUSENTE");
         }},
        {"no re-delivery, no history", "", "", 1003, "CA",
         [](E& e) { EXPECT_TRUE(oculto(e.PgC_LocalEntrega, e.TbS_HistoricoReentrega)); }},
        {"country 5860: reserved invoice number and the table's currency index",
         "UPDATE ordax.config_ordax SET codigo_pais_empresa = 5860;"
         "UPDATE ordax_ven.categoria_pedido SET utiliza_numeracao_nf_reservada = 1 WHERE "
         "sequencial_categoria_pedido = 1;"
         "INSERT INTO ordax_fin.indice (codigo_indice, descricao, cotacao) VALUES (5, 'DOLAR', 1);"
         "UPDATE ordax_ven.tabela_preco SET codigo_indice = 5, codigo_empresa = 1 WHERE sequencial_tabela_preco = 1",
         "UPDATE ordax.config_ordax SET codigo_pais_empresa = NULL;"
         "UPDATE ordax_ven.categoria_pedido SET utiliza_numeracao_nf_reservada = 0;"
         "UPDATE ordax_ven.tabela_preco SET codigo_indice = NULL, codigo_empresa = NULL;"
         "DELETE FROM ordax_fin.indice WHERE codigo_indice = 5",
         1003, "CA",
         [](E& e) {
             EXPECT_FALSE(e.pnlNumeroReservado->isHidden());
             // IndiceDolar is a global filled on opening: the order's price table points at index
             // 5, so 5 is expected. The last case turns the reserved numbering on without the
             // country and expects the panel hidden and the index at 0.
             EXPECT_EQ(orders::IndiceDolar, 5);
         }},
        {"other countries: no reserved number, no index",
         "UPDATE ordax_ven.categoria_pedido SET utiliza_numeracao_nf_reservada = 1",
         "UPDATE ordax_ven.categoria_pedido SET utiliza_numeracao_nf_reservada = 0", 1003, "CA",
         [](E& e) {
             EXPECT_TRUE(e.pnlNumeroReservado->isHidden());
             EXPECT_EQ(orders::IndiceDolar, 0);
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        // The arrangement must be in place before edita, because the editor works out its layout
        // as it opens.
        if (*c.arranjo) admin(c.arranjo);
        // Reset before each case, because the value outlives the editor. Otherwise the 5 left by
        // the country 5860 case would still be there when the next case expects 0.
        orders::IndiceDolar = 0;
        edita(c.pedido, c.origem, c.confere);
        // Reached even when a check in the case failed, since EXPECT goes on and an ASSERT leaves
        // just its own function. The next case therefore starts from the seeded rows.
        if (*c.desfaz) admin(c.desfaz);
    }
    // Problems noted by the script while the forms were open do not fail a check by themselves, so
    // they are gathered here and shown in the message.
    EXPECT_TRUE(script_->failures().isEmpty()) << script_->failures().join("; ").toStdString();
}

TEST_F(OrderEditor, EachShowTakesTheOrdersCompanysSettingsAsTheyStand) {
    // One list, on the session's company (no automatic cut), opens several orders in turn: a
    // setting changed after the list read its own shows at the next show, an order of another
    // company shows that company's (automatic cut), and the next order of the list's company its
    // own again.
    criaLista();
    lista_->origem = "CA";
    // Does the work of edita without building a new list, because a new list on each show would
    // hide whether the editor still relies on settings the list read earlier. The button is looked
    // at inside the callback, while the form is open, and the result is handed back after it
    // closes.
    const auto mostra = [&](int64_t pedido, int empresa) {
        abrePedido(pedido, empresa);
        bool corte = false;
        TF_DigitacaoPedidoDetalhe editor(*lista_);
        orders::F_DigitacaoPedidoDetalhe = &editor;
        script_->answerForm([&](ui::Form&) {
            corte = !editor.btnListaCortesProdutos->isHidden();
            editor.Cancela();
            return ui::mrCancel;
        });
        editor.AlteraRegistro(lista_->MainTable);
        orders::F_DigitacaoPedidoDetalhe = nullptr;
        return corte;
    };
    EXPECT_FALSE(mostra(1003, 1));
    admin("UPDATE ordax_ven.parametros SET corte_automatico_pedido = 1 WHERE codigo_empresa = 1");
    EXPECT_TRUE(mostra(1003, 1)) << "a parameter changed since the list read them";
    // Company 1 is switched back off before order 1002 opens. With the list's own company at 0, a
    // true result there can come just from company 2's setting.
    admin("UPDATE ordax_ven.parametros SET corte_automatico_pedido = 0 WHERE codigo_empresa = 1");
    EXPECT_TRUE(mostra(1002, 2)) << "the order's company's, not the list's";
    EXPECT_FALSE(mostra(1003, 1)) << "the list's company's again";
    EXPECT_TRUE(script_->failures().isEmpty()) << script_->failures().join("; ").toStdString();
}

TEST_F(OrderEditor, LineButtonsByInvoicingAndOrigin) {
    using B = orders::BotoesItens;
    // The inputs are given by position, so their order must match EntradaBotoesItens. Two
    // neighbouring rows show the weight of one value: by manifest, entry on EXPEDIDO gives true,
    // true, true, and turning the sixth input to true gives false, no value, false.
    struct Caso {
        const char* caso;
        orders::EntradaBotoesItens e;
        // An empty optional means the rule gives no verdict for that button, which differs from
        // false. EXPECT_EQ keeps the two apart, so a rule that answers false where nullopt is
        // expected fails the case.
        std::optional<bool> adiciona, altera, exclui;
    } casos[] = {
        {"entry", {"N", "CA", "ABERTO", "Incompleto", 0, false, 0, true}, true, true, true},
        {"entry, the line has lots", {"N", "CA", "ABERTO", "Incompleto", 0, false, 0, false}, true, true, false},
        {"invoiced", {"N", "CA", "FATURADO", "Faturado", 0, false, 0, true}, false, std::nullopt, false},
        {"re-invoiced outside the bulletin", {"N", "CA", "ABERTO", "Aprovado", 1, false, 0, true}, false,
         std::nullopt, false},
        {"bulletin", {"N", "BO", "ABERTO", "Aprovado", 1, false, 0, false}, false, true, true},
        {"viewing", {"N", "CO", "ABERTO", "Aprovado", 0, false, 0, true}, false, std::nullopt, false},
        {"by manifest, bulletin", {"R", "BO", "ABERTO", "Aprovado", 0, true, 0, true}, false, true, true},
        {"by manifest, entry without a seal", {"R", "CA", "EXPEDIDO", "Aprovado", 0, false, 0, true}, true, true,
         true},
        {"by manifest, entry on a sealed manifest", {"R", "CA", "EXPEDIDO", "Aprovado", 0, true, 0, true}, false,
         std::nullopt, false},
        {"by manifest, counted lines not invoiced", {"R", "CO", "EXPEDIDO", "Aprovado", 0, true, 2, false}, true,
         true, false},
        {"by manifest, invoiced", {"R", "CO", "FATURADO", "Faturado", 0, true, 2, true}, false, std::nullopt,
         false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        // The rule is a plain function of its inputs, so these cases need no list, form or rows.
        const B b = orders::regraBotoesItens(c.e);
        EXPECT_EQ(b.adiciona, c.adiciona);
        EXPECT_EQ(b.altera, c.altera);
        EXPECT_EQ(b.exclui, c.exclui);
    }
}

// The locks of an order opened in order entry: the close button, whether the order may change,
// and its data controls.
TEST_F(OrderEditor, SituationLocks) {
    using E = TF_DigitacaoPedidoDetalhe;
    struct Caso {
        const char* caso;
        const char* arranjo;
        const char* desfaz;
        int64_t pedido;
        const char* legenda;
        bool fecharHabilitado;
        bool alterar;
        bool dadosLigados;
        // Defaults to the value of dadosLigados, which has to be declared before it for this to
        // work. A case spells it out when the tab change alters the notes, as the invoicing date
        // does: editable on opening, locked after the click.
        bool notasAposTrocarAba = dadosLigados;
    } casos[] = {
        {"open", "", "", 1003, "&Fechar", true, true, true},
        {"closed", "", "", 1011, "&Reabrir", true, false, false},
        // Invoicing locks the order's notes once the clerk changes tabs.
        {"open with an invoicing date",
         "UPDATE ordax_ven.pedido SET data_faturamento = now() WHERE sequencial_pedido = 1003",
         "UPDATE ordax_ven.pedido SET data_faturamento = NULL WHERE sequencial_pedido = 1003", 1003, "&Fechar",
         true, true, true, false},
        // Not closed: its fields stay as they were.
        {"cancelled", "", "", 1012, "&Fechar", false, false, true},
        {"cancelled network distribution, closed",
         "UPDATE ordax_ven.pedido SET distribuicao_rede = 1, fechado = 1 WHERE sequencial_pedido = 1012",
         "UPDATE ordax_ven.pedido SET distribuicao_rede = NULL, fechado = 0 WHERE sequencial_pedido = 1012", 1012,
         "&Reabrir", true, false, false},
        {"invoiced", "", "", 1013, "&Fechar", false, false, true},
        {"generated from another order",
         "UPDATE ordax_ven.pedido SET sequencial_pedido_origem = 1011 WHERE sequencial_pedido = 1003",
         "UPDATE ordax_ven.pedido SET sequencial_pedido_origem = NULL WHERE sequencial_pedido = 1003", 1003,
         "&Fechar", false, false, true},
        {"on a sealed manifest",
         "UPDATE ordax_ven.romaneio SET numero_lacre = 'L-77' WHERE sequencial_romaneio = 7100;"
         "UPDATE ordax_ven.pedido SET sequencial_romaneio = 7100 WHERE sequencial_pedido = 1003",
         // Leaving an open order on a manifest closes it.
         "UPDATE ordax_ven.romaneio SET numero_lacre = NULL WHERE sequencial_romaneio = 7100;"
         "UPDATE ordax_ven.pedido SET sequencial_romaneio = NULL, fechado = 0 WHERE sequencial_pedido = 1003",
         1003, "&Fechar", true, false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        if (*c.arranjo) admin(c.arranjo);
        edita(c.pedido, "CA", [&](E& e) {
            EXPECT_EQ(e.B_FecharPedido->text(), c.legenda);
            EXPECT_EQ(e.B_FecharPedido->isEnabled(), c.fecharHabilitado);
            EXPECT_EQ(e.alterarPedido(), c.alterar);
            // DBEdit12 is locked by being read-only and DBMemo5 by being disabled, so the same
            // expected value is compared with two different properties.
            EXPECT_EQ(!e.DBEdit12->isReadOnly(), c.dadosLigados);
            EXPECT_EQ(e.DBMemo5->isEnabled(), c.dadosLigados);
            // In each situation, locked or not, the user can still leave and still move through
            // the item grid.
            EXPECT_TRUE(e.B_Sair->isEnabled());
            EXPECT_TRUE(e.cxGridItens->isEnabled());
            // The notes are checked on both sides of a tab change, because that change can apply
            // the lock again and give another result than the opening did.
            trocaAba(e);
            EXPECT_EQ(e.DBMemo5->isEnabled(), c.notasAposTrocarAba);
            EXPECT_EQ(e.memoCorpoNota->isEnabled(), c.notasAposTrocarAba);
        });
        // Undone after the editor has been left, not before, since leaving can itself write to the
        // order: the sealed manifest case resets fechado for that reason.
        if (*c.desfaz) admin(c.desfaz);
    }
    // Viewing from a manifest: every data control off but leaving and the payment history; the
    // order cannot change.
    edita(1003, "CO", [](E& e) {
        EXPECT_FALSE(e.alterarPedido());
        EXPECT_TRUE(e.DBEdit12->isReadOnly());
        EXPECT_FALSE(e.DBMemo5->isEnabled());
        EXPECT_FALSE(e.B_FecharPedido->isEnabled());
        EXPECT_FALSE(e.B_Grava->isEnabled());
        EXPECT_TRUE(e.btnSituacaoPagamento->isEnabled());
        EXPECT_TRUE(e.B_Sair->isEnabled());
        // Changing tabs must not hand the notes back to a user who is just viewing.
        trocaAba(e);
        EXPECT_FALSE(e.DBMemo5->isEnabled());
        EXPECT_FALSE(e.memoCorpoNota->isEnabled());
    });
    EXPECT_TRUE(script_->failures().isEmpty()) << script_->failures().join("; ").toStdString();
}

TEST_F(OrderEditor, TransferOrderIsOnlyShown) {
    // This row, which names order 1003, is what makes the editor treat the order as generated by a
    // transfer; the order's own row is unchanged.
    admin("INSERT INTO ordax_pcp.ordem_transferencia VALUES (1, 1003)");
    criaLista();
    lista_->origem = "CA";
    abrePedido(1003, 1);
    TF_DigitacaoPedidoDetalhe editor(*lista_);
    script_->answerForm([&](ui::Form&) {
        EXPECT_TRUE(editor.v_gerado_automatico_ordem_transferencia);
        // The order is open, yet its data stay locked.
        EXPECT_FALSE(editor.B_Grava->isEnabled());
        EXPECT_TRUE(editor.DBEdit12->isReadOnly());
        EXPECT_FALSE(editor.B_FecharPedido->isEnabled());
        EXPECT_TRUE(editor.B_Sair->isEnabled());
        editor.Cancela();
        return ui::mrCancel;
    });
    // The notice is a second dialog beside the form, so it needs an answer of its own, queued
    // before AlteraRegistro like the form's.
    script_->answer(ui::mrOk);
    editor.AlteraRegistro(lista_->MainTable);
    EXPECT_EQ(script_->last().text.toStdString(),
              "Pedido Gerado Automaticamente através do processo de Ordem de Transferência. Somente é permitido "
              "visualizar os dados");
    EXPECT_EQ(script_->last().type, ui::DlgType::Information);
    admin("DELETE FROM ordax_pcp.ordem_transferencia");
}

TEST_F(OrderEditor, ClientOrderNumber) {
    // A generated order without an authorised invoice takes its client order number, written at
    // once as typed, even from a manifest's viewer.
    admin("UPDATE ordax_ven.pedido SET sequencial_pedido_origem = 1011 WHERE sequencial_pedido = 1005");
    edita(1005, "CO", [&](TF_DigitacaoPedidoDetalhe& e) {
        // With this origin the same field is read-only on order 1003, as SituationLocks checks, so
        // it is the origin order set on 1005 that opens it here.
        EXPECT_FALSE(e.DBEdit12->isReadOnly());
        e.activateWindow();
        // Typed keys reach a field by way of the focus, which needs an active window and the
        // field's page in front. Without these steps the keys could be lost and the test would
        // fail for no fault of the rule.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&e));
        e.PageControl1->setCurrentWidget(e.Tab_LocalEntrega);
        e.DBEdit12->setFocus();
        // Selecting the old text makes the typing replace it instead of adding to it.
        e.DBEdit12->selectAll();
        QTest::keyClicks(e.DBEdit12, "007A");
        QTest::keyClick(e.DBEdit12, Qt::Key_Tab);
        // Read from the table while the form is still open and before Cancela, so the number was
        // stored on leaving the field and not by a save. The leading zeros show that it is kept as
        // text.
        EXPECT_EQ(sql("SELECT pedido_cliente FROM ordax_ven.pedido WHERE sequencial_pedido = 1005"), "007A");
    });
    // With an authorised invoice the field stays locked.
    admin("INSERT INTO ordax_mat.nota_saida (sequencial_nota_saida, sequencial_pedido) VALUES (91005, 1005);"
          "INSERT INTO ordax_nfe.nota_fiscal VALUES (91005, 1, 'A')");
    edita(1005, "CO", [](TF_DigitacaoPedidoDetalhe& e) {
        // With the 'A' row in place the method returns false, and that false goes with the locked
        // field. Go by this result, not by the method's name, when using it.
        EXPECT_FALSE(e.NotaOrigemAutorizada());
        EXPECT_TRUE(e.DBEdit12->isReadOnly());
    });
    // pedido_cliente has to be cleared here too: it was written at once, so leaving the editor
    // without saving did not take it back.
    admin("DELETE FROM ordax_nfe.nota_fiscal; DELETE FROM ordax_mat.nota_saida WHERE sequencial_nota_saida = 91005;"
          "UPDATE ordax_ven.pedido SET sequencial_pedido_origem = NULL, pedido_cliente = NULL WHERE "
          "sequencial_pedido = 1005");

    // A client that wants its order number in the invoice: saving without one is refused and the
    // order stays in edit. (Without a minimum for the order's species, which would save the header
    // first.)
    admin("DELETE FROM ordax_fin.especie_cobranca_repres WHERE codigo_representante = 7002");
    edita(1003, "CA", [&](TF_DigitacaoPedidoDetalhe& e) {
        // Set on the open editor and not in the client's row, so the demand lasts as long as this
        // form. It is put back to 0 at the end because edita still has to leave through Cancela.
        e.vExigeInfPedidoCompraXML = 1;
        // "S/N" counts as no number at all, so a filled field is refused here just as a missing
        // number would be.
        e.campo("PEDIDO_CLIENTE").setValue(db::Value(std::string("S/N")));
        script_->answer(ui::mrOk);
        QTest::mouseClick(e.B_Grava, Qt::LeftButton);
        EXPECT_EQ(script_->last().text.toStdString(),
                  "Atenção! É obrigatório informar o Pedido Cliente na aba entrega! Por Favor verifique!");
        EXPECT_EQ(script_->last().type, ui::DlgType::Error);
        // The refusal must leave the editor usable: the form may not close, the saving flag is
        // down again so that another attempt can start, and the table is still in edit with the
        // user's changes.
        EXPECT_FALSE(e.permiteFechar);
        EXPECT_FALSE(e.GravandoPedido);
        EXPECT_TRUE(lista_->MainTable.editing());
        EXPECT_TRUE(e.isVisible());
        // Any text but "S/N" passes.
        e.campo("PEDIDO_CLIENTE").setValue(db::Value(std::string("0")));
        // Even "0" is accepted, as the demand is for some text other than "S/N" and not for a
        // valid number. Passing the check also lifts the block on closing that the refusal set.
        EXPECT_TRUE(e.ExigePedidoCliente());
        EXPECT_TRUE(e.permiteFechar);
        // Leaving without saving would be held by the same demand: the client drops it here.
        e.vExigeInfPedidoCompraXML = 0;
    });
    admin("INSERT INTO ordax_fin.especie_cobranca_repres VALUES (7002, 1, 100)");
    EXPECT_TRUE(script_->failures().isEmpty()) << script_->failures().join("; ").toStdString();
}

// Truncar rounds to two places, whatever its name says: 0.125 gives 0.13. ArredondaCasas gives
// 0.12 for the same value, as rounding a tie to the even digit does. 0.135 does not tell them
// apart, since 4 is the even digit and both give 0.14, so 0.125 is the value to keep in this
// table.
TEST_F(OrderEditor, RoundingsAndLanguages) {
    const struct {
        double valor, truncar, duas, quatro;
    } casos[] = {{0.125, 0.13, 0.12, 0.125}, {2.674, 2.67, 2.67, 2.674}, {0.135, 0.14, 0.14, 0.135},
                 {1.2345, 1.23, 1.23, 1.2345}, {7, 7, 7, 7}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        // Compared with a small tolerance because fractions such as 0.13 have no exact binary
        // form.
        EXPECT_NEAR(orders::Truncar(c.valor), c.truncar, 1e-9);
        EXPECT_NEAR(orders::ArredondaCasas(2, c.valor), c.duas, 1e-9);
        EXPECT_NEAR(orders::ArredondaCasas(4, c.valor), c.quatro, 1e-9);
    }
    edita(1003, "CA", [](TF_DigitacaoPedidoDetalhe& e) {
        // The editor's own method must agree with the free function on the tie.
        EXPECT_NEAR(e.Truncar(0.125), 0.13, 1e-9);
        EXPECT_EQ(e.windowTitle(), "Detalhe Pedido");
        // The language changes while the form is open, so titles, tabs and boxes must be
        // translated in place, without opening the editor again.
        ui::setLanguage(ui::English);
        EXPECT_EQ(e.windowTitle(), "Order Detail");
        EXPECT_EQ(e.PageControl1->tabText(0), "&Products");
        // The space at the end is part of the caption and has to match.
        EXPECT_EQ(e.gbSituacaoCliente->title(), "Customer Status ");
        ui::setLanguage(ui::Spanish);
        EXPECT_EQ(e.PageControl1->tabText(1), "&Descuentos");
        // The language is set for the program and not for this form, so it goes back to Portuguese
        // before leaving. Otherwise later tests that compare Portuguese texts would fail.
        ui::setLanguage(ui::Portuguese);
        EXPECT_EQ(e.PageControl1->tabText(0), "&Produtos");
        EXPECT_EQ(e.B_SolicitaCredito->text(), "Solicitar &Crédito");
    });
}

}  // namespace
}  // namespace ordax::test
