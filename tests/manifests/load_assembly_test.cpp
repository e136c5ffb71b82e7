// Load assembly as a clerk reaches it: manifest list, Alter, the load tab's "Montagem"; orders,
// re-deliveries, orders of other manifests and whole sectors added and taken off, the route
// planner's lock, the loading order closed up after a removal.
#include <QAction>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "fixture.h"
#include "framework/tf_login_confirmacao.h"
#include "manifests/criterios_montagem.h"
#include "manifests/tf_romaneio_detalhe.h"
#include "manifests/tf_romaneio_detalhe_itens_pedido.h"
#include "manifests/tf_romaneio_detalhe_ordem_carregamento.h"
#include "manifests/tf_romaneio_detalhe_pedido_romaneio.h"
#include "manifests/tf_romaneio_detalhe_pedido_romaneio_feriado.h"
#include "platform/db/messages.h"
#include "platform/ui/data_grid.h"

using namespace ordax;
using namespace ordax::test;
using manifests::TF_Romaneio_Detalhe;
using Montagem = manifests::TF_Romaneio_Detalhe_Pedido_Romaneio;

namespace {

// Two cities of one delivery sector, a third sector, clients (3102 owes an overdue receivable),
// one product of 10 kg a box.
const char* const kCadastros = R"SQL(
INSERT INTO ordax_fin.cidade (id_cidade, codigo, descricao, uf) VALUES
  (3101, 3101, 'Cidade Norte', 'SC'), (3102, 3102, 'Cidade Sul', 'SC'), (3103, 3103, 'Cidade Leste', 'PR')
  ON CONFLICT DO NOTHING;
INSERT INTO ordax_ven.setor_entrega (id_setor_entrega, codigo_setor_entrega, descricao, ativo) VALUES
  (31, 'S31', 'Setor Trinta e Um', 1), (32, 'S32', 'Setor Trinta e Dois', 1), (33, 'S33', 'Setor Trinta e Tres', 1);
INSERT INTO ordax_ven.setor_entrega_cidade (id_setor_entrega, id_cidade, ordem) VALUES
  (31, 3101, 1), (31, 3102, 2), (32, 3102, 1), (33, 3103, 1);
INSERT INTO ordax_fin.cliente (codigo_cliente, nome, nome_fantazia, cgc, id_cidade, id_setor_entrega) VALUES
  (3101, 'Cliente Um', 'UM', '11', 3101, 31), (3102, 'Cliente Devedor', 'DEVEDOR', '22', 3101, 31),
  (3103, 'Cliente Tres', 'TRES', '33', 3102, 32), (3104, 'Cliente Quatro', 'QUATRO', '44', 3102, 32),
  (3105, 'Cliente Cinco', 'CINCO', '55', 3103, 33), (3106, 'Cliente Seis Devedor', 'SEIS', '66', 3103, 33);
INSERT INTO ordax_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_unidade_medida, peso_liquido,
    peso_bruto, quantidade_embalagem, quantidade_caixa) VALUES (3101, 3101, 'CORTE', 'CX', 9, 10, 1, 1);
INSERT INTO ordax_fin.especie_cobranca (id_especie_cobranca, descricao, tipo) VALUES (3101, 'CARTEIRA', 'CA')
  ON CONFLICT (id_especie_cobranca) DO NOTHING;
INSERT INTO ordax_fin.titulo_receber (id_titulo_receber, codigo_cliente, codigo_empresa_local, id_especie_cobranca,
    numero_titulo, data_vencimento, valor) VALUES
  (3102, 3102, 1, 3101, 'D-3102', CAST(ordax.sysdate() AS date) - 10, 100),
  (3106, 3106, 1, 3101, 'D-3106', CAST(ordax.sysdate() AS date) - 10, 100);
UPDATE ordax_ven.parametros SET valida_cliente_dev_romaneio = 1, layout_exportacao_dados = 2 WHERE codigo_empresa = 1;
INSERT INTO ordax_ven.romaneio (sequencial_romaneio, codigo_empresa, situacao, data, data_saida, sequencial_transportadora)
  SELECT g, 1, 'A', localtimestamp(0), CAST(localtimestamp AS date), 10 FROM generate_series(3100, 3140) g;
)SQL";

// The rows written by the suite's set-up are shared by the tests, and what a test adds stays for
// the next ones. So each scenario works on manifests and order keys of its own, 3139 and 3140
// stand in as "another manifest", and a test that changes company parameters others depend on puts
// them back. A new test needs unused keys and expectations that tolerate foreign orders in the
// lists.
class LoadAssembly : public ManifestFixture {
  public:
    static void SetUpTestSuite() {
        ManifestFixture::SetUpTestSuite();
        // Runs after the base set-up, which provides the admin connection, and once for the suite:
        // manifests 3100 to 3140 have fixed keys and a second insert would collide.
        exec(admin_, kCadastros);
    }
    void SetUp() override {
        ManifestFixture::SetUp();
        abreLista();
    }

    // An order of company 1 with one line of `caixas` boxes, on manifest `romaneio` (0: none) at
    // loading position `ordem`; arrivals count down with the order key, so lists read upwards.
    void pedido(int seq, int cliente, int romaneio = 0, int ordem = 0, const char* situacao = "A") {
        // The line takes the order's key as its own key, which lets a test reach the line of order
        // 31142 as item 31142. Arrival is 2026-01-01 less key modulo 1000 in minutes: 31011
        // arrives at 23:49 and 31015 at 23:45 on the day before. Manifest 0 is written as NULL, so
        // the order counts as waiting, and no stamp user is set, so a fresh order reads "-|-".
        admin("INSERT INTO ordax_ven.pedido (sequencial_pedido, codigo_empresa, numero_pedido, codigo_cliente, situacao,"
              " fechado, data_emissao, data_chegada, sequencial_romaneio, ordem_carregamento, reentrega)"
              " VALUES (" +
              std::to_string(seq) + ", 1, 'N" + std::to_string(seq) + "', " + std::to_string(cliente) + ", '" +
              situacao + "', 1, localtimestamp(0), timestamp '2026-01-01' - interval '1 minute' * " +
              std::to_string(seq % 1000) + ", " + (romaneio ? std::to_string(romaneio) : "NULL") + ", " +
              std::to_string(ordem) +
              ", 0);"
              "INSERT INTO ordax_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto,"
              " tipo_unidade_medida, quantidade, quantidade_faturar, valor_unitario) VALUES (" +
              std::to_string(seq) + ", " + std::to_string(seq) + ", 3101, 'U', 2, 2, 50)");
    }

    // List, Alter on the manifest, the load tab's "Montagem"; `acao` runs in the dialog.
    void monta(double romaneio, const std::function<void(Montagem&)>& acao) {
        // The list shows today's manifests: a run across midnight keeps finding this one.
        admin("UPDATE ordax_ven.romaneio SET data = localtimestamp(0) WHERE sequencial_romaneio = " +
              std::to_string(int(romaneio)));
        // Searches again after the update above, since the row has to be in the list before it can
        // be located and altered.
        lista_->B_LocalizaClick();
        ASSERT_TRUE(localiza(romaneio)) << romaneio;
        // Answers are queued before the click that needs them. The editor's answer waits for
        // B_Altera at the end, and the dialog's answer is queued from inside it, just before
        // "Montagem" is pressed, so the two forms nest in the order the clerk sees them.
        script_->answerForm([&](ui::Form& f) {
            auto& e = dynamic_cast<TF_Romaneio_Detalhe&>(f);
            e.PageControl1->setCurrentWidget(e.TabSheet2);
            script_->answerForm([&](ui::Form& d) {
                acao(dynamic_cast<Montagem&>(d));
                // The dialog is left with Cancel, yet the tests find the added and removed orders
                // in the database afterwards: Add and Remove write at once and Cancel takes
                // nothing back.
                return ui::mrCancel;
            });
            // A click on a disabled button does nothing, so a locked "Montagem" would otherwise
            // show up only as an answer left over.
            EXPECT_TRUE(e.B_MontagemCarga->isEnabled());
            e.B_MontagemCarga->click();
            // Any edit still open on the list's row is dropped before the editor closes, so that a
            // run leaves the manifest row as it was and the next search starts from a list that is
            // not being edited.
            if (lista_->Q_Romaneio.editing()) lista_->Q_Romaneio.cancel();
            e.Cancela();
            return ui::mrCancel;
        });
        lista_->B_Altera->click();
        // An answer left in the queue means an expected form or message did not appear. This also
        // catches a dialog that never opened, in which case `acao` and the expectations inside it
        // would not have run.
        EXPECT_EQ(script_->pendingAnswers(), 0);
    }

    // Ctrl-clicks the rows of these orders, as a clerk picks several.
    static void seleciona(ui::DataGrid* grade, const std::vector<int>& pedidos) {
        // Works on the dataset behind the grid and takes a dataset row as the grid row of the same
        // number. Ctrl toggles a row in the selection, so naming an order twice, or one already
        // picked, would take it out again.
        db::Dataset* d = grade->dataSource()->dataset();
        const int coluna = d->fieldByName("SEQUENCIAL_PEDIDO").index();
        for (int p : pedidos) {
            bool achou = false;
            for (int i = 0; i < d->rowCount(); ++i) {
                if (d->valueAt(i, coluna).isNull() || d->valueAt(i, coluna).asInt() != p) continue;
                const QModelIndex m = grade->model()->index(i, 1);
                // Scrolled into view first: the rectangle of a row outside the viewport would put
                // the click where no row is drawn.
                grade->view()->scrollTo(m);
                QTest::mouseClick(grade->view()->viewport(), Qt::LeftButton, Qt::ControlModifier,
                                  grade->view()->visualRect(m).center());
                achou = true;
            }
            // Reported here because a missing row would otherwise surface later as a puzzling
            // "nothing selected" message.
            EXPECT_TRUE(achou) << "no row " << p;
        }
    }
    // One entry per row in the dataset's order, with 0 for an empty key rather than a skipped row.
    // Callers use a position in this vector as the row number of the grid or dataset, so the two
    // must stay aligned.
    static std::vector<int> linhas(const db::Dataset& d, const char* campo = "SEQUENCIAL_PEDIDO") {
        std::vector<int> r;
        const int coluna = d.fieldByName(campo).index();
        for (int i = 0; i < d.rowCount(); ++i) r.push_back(d.valueAt(i, coluna).isNull() ? 0 : int(d.valueAt(i, coluna).asInt()));
        return r;
    }
    static bool contem(const db::Dataset& d, int pedido) {
        const auto l = linhas(d);
        return std::find(l.begin(), l.end(), pedido) != l.end();
    }
    // Manifest and stamp user of an order.
    std::string onde(int p) {
        // Gives "manifest|user" with a dash for each empty value: "3101|ORDAX_HOST" for an order
        // the host's user added, "3115|-" for one placed by the test's own insert, "-|-" for one
        // that waits. One comparison thus checks both the place and who is on record for it.
        return sql("SELECT concat_ws('|', COALESCE(CAST(sequencial_romaneio AS text), '-'),"
                   " COALESCE(usuario_inclusao_romaneio, '-')) FROM ordax_ven.pedido WHERE sequencial_pedido = " +
                   std::to_string(p));
    }
    // Captions of the messages shown, forms left out.
    std::vector<std::string> mensagens() const {
        // The script records the editor and the dialog among its questions too, so they have to be
        // filtered out before messages can be counted.
        std::vector<std::string> r;
        for (const auto& q : script_->questions())
            if (q.kind != ui::ScriptedInteraction::Kind::Form) r.push_back(q.caption.toStdString());
        return r;
    }
    std::string ordens(int romaneio) {
        // Positions in rising order, as "1,2". They are cast to integer so that decimals do not
        // show up in the text compared.
        return sql("SELECT string_agg(CAST(CAST(ordem_carregamento AS integer) AS text), ',' ORDER BY ordem_carregamento)"
                   " FROM ordax_ven.pedido WHERE sequencial_romaneio = " +
                   std::to_string(romaneio));
    }
};

// Only customer 3102 has an overdue receivable, so of five picked orders just 31012 raises the
// question. No refuses that customer's order and lets the Add go on with the other four.
TEST_F(LoadAssembly, FiveOrdersPickedTheSecondCustomerRefused) {
    for (int p : {31011, 31012, 31013, 31014, 31015}) pedido(p, p == 31012 ? 3102 : 3101);
    monta(3101, [&](Montagem& m) {
        EXPECT_EQ(m.windowTitle().toStdString(), "Montagem do Romaneio 3101");
        seleciona(m.grdPedidosDisponiveis, {31011, 31012, 31013, 31014, 31015});
        script_->answer(ui::mrNo);  // the overdue customer: not on this manifest
        m.B_Adiciona->click();
        // The refused order leaves the list on screen as well, although the database still has it
        // waiting, as the check on 31012 after the dialog shows.
        for (int p : {31011, 31012, 31013, 31014, 31015}) EXPECT_FALSE(contem(m.Q_Pedido_Disponivel, p)) << p;
        // After the Add the load's cursor stands on 31015, one of the orders just attached; the
        // row count then confirms four orders and not five.
        EXPECT_EQ(m.Q_Carga.fieldByName("SEQUENCIAL_PEDIDO").value().asInt(), 31015);
        EXPECT_EQ(linhas(m.Q_Carga).size(), 4u);
    });
    // A single message for five orders: the customers without debts are not asked about.
    EXPECT_EQ(mensagens(), std::vector<std::string>{".:Aviso:."});
    for (int p : {31011, 31013, 31014, 31015}) EXPECT_EQ(onde(p), "3101|ORDAX_HOST") << p;
    EXPECT_EQ(onde(31012), "-|-");
}

TEST_F(LoadAssembly, NothingSelectedIsToldAndWritesNothing) {
    pedido(31021, 3101);
    monta(3102, [&](Montagem& m) {
        // Two warnings are expected, one for each button, and their answers are used up in the
        // order the buttons are pressed.
        script_->answer(ui::mrOk).answer(ui::mrOk);
        m.B_Adiciona->click();
        // Manifest 3102 has nothing loaded, and a disabled button ignores click(). Enabling it by
        // hand makes sure the press reaches the removal, whose own check for an empty selection is
        // what is tested.
        m.B_Remove->setEnabled(true);
        m.B_Remove->click();
    });
    const auto& q = script_->questions();
    // Fatal, because the entries at 2 and 3 are read right below and would lie outside a shorter
    // list.
    ASSERT_EQ(q.size(), 4u);  // the editor, the dialog, the two warnings
    EXPECT_TRUE(q[2].text.startsWith("Selecione pelo menos 1 Pedido Disponível para ser adicionado a carga!\rCaso"));
    EXPECT_EQ(q[2].caption.toStdString(), ".:: ATENÇÃO ::.");
    EXPECT_EQ(q[2].icon, ui::BoxIcon::Warning);
    EXPECT_TRUE(q[3].text.startsWith("Selecione pelo menos 1 pedido para ser removido da carga!\rCaso"));
    EXPECT_EQ(q[3].caption.toStdString(), ".:: Advertência ::.");
    EXPECT_EQ(onde(31021), "-|-");
}

TEST_F(LoadAssembly, RemovingClosesTheGapInTheLoadingOrder) {
    // `removidos` holds offsets from the first order, not loading positions: offset 0 on manifest
    // 3111 is order 31111, at position 1. `restam` is what ordens() gives afterwards.
    struct Caso {
        int romaneio;
        std::vector<int> removidos;
        int outro;  // loading position of an order another clerk puts on the manifest meanwhile (0: none)
        std::string restam;
    };
    // Removing every row the list showed closes no gap: the other clerk's order keeps its place.
    const Caso casos[] = {{3111, {0}, 0, "1,2"}, {3112, {1}, 0, "1,2"}, {3113, {0, 1, 2}, 7, "7"}};
    for (const Caso& c : casos) {
        // Each case gets orders of its own: manifest 3112 gives base 31120 and the orders 31121 to
        // 31123 at positions 1 to 3. Taking off 31122 leaves 1 and 3, which close up to "1,2".
        const int base = c.romaneio * 10;
        for (int i = 1; i <= 3; ++i) pedido(base + i, 3101, c.romaneio, i);
        std::vector<int> escolhidos;
        for (int i : c.removidos) escolhidos.push_back(base + 1 + i);
        monta(c.romaneio, [&](Montagem& m) {
            seleciona(m.grdCarga, escolhidos);
            // Inserted after the rows were picked, so the list on screen does not know this order.
            // On 3113 the three picked rows go and the late order stays at 7; renumbering it to 1
            // would change another clerk's work.
            if (c.outro) pedido(base + 4, 3101, c.romaneio, c.outro);
            m.B_Remove->click();
            for (int p : escolhidos) EXPECT_TRUE(contem(m.Q_Pedido_Disponivel, p)) << p;
            // The load is read again after the removal, so the late order appears in it: 3 less 3
            // plus 1 gives one row on manifest 3113.
            EXPECT_EQ(linhas(m.Q_Carga).size(), 3 - escolhidos.size() + (c.outro ? 1 : 0));
        });
        EXPECT_EQ(ordens(c.romaneio), c.restam) << c.romaneio;
        // Taking an order off clears the stamp user along with the manifest, so it is again like
        // an order never loaded.
        for (int p : escolhidos) EXPECT_EQ(onde(p), "-|-");
    }
}

// One order with picked lots is enough to hold up the whole removal. The question names only that
// order, and No keeps 31141 on the load too, though it has no lots.
TEST_F(LoadAssembly, NoToThePickedLotsQuestionChangesNothing) {
    pedido(31141, 3101, 3114, 1);
    pedido(31142, 3101, 3114, 2);
    // The lot hangs on item 31142, the line pedido() wrote under the same number as its order.
    admin("INSERT INTO ordax_ven.item_pedido_lote (sequencial_item_pedido_lote, sequencial_item_pedido) VALUES (31142, 31142)");
    monta(3114, [&](Montagem& m) {
        seleciona(m.grdCarga, {31141, 31142});
        script_->answer(ui::mrNo);
        m.B_Remove->click();
        EXPECT_EQ(linhas(m.Q_Carga).size(), 2u);
    });
    // The count and the list in the text cover just the order with lots: 1 and N31142, although
    // two rows were selected.
    EXPECT_EQ(script_->last().text.toStdString(),
              "Existem 1 pedidos selecionados com situação \"expedido/em expedição\".\rPedidos => N31142\rDeseja "
              "remover esses pedidoS desse romaneio?\r\rOBSERVAÇÃO: Retirar esses pedidos não anulará a expedição "
              "dos mesmos que já se encontra baixado no estoque.");
    EXPECT_EQ(script_->last().buttons, ui::mbYesNo);
    // Both positions are unchanged, so the answer is asked for before anything is written.
    EXPECT_EQ(ordens(3114), "1,2");
}

// One order handed to the route planner locks the manifest it is on. Manifest 3116 is opened
// afterwards in the same test to show that neither the disabled buttons nor the addition to the
// title carry over.
TEST_F(LoadAssembly, TheRoutePlannerLocksTheManifestAndNotTheNextOne) {
    pedido(31151, 3101, 3115, 1);
    pedido(31161, 3101, 3116, 1);
    // A waiting order gives the list something to add, so a disabled Add comes from the lock and
    // not from an empty list.
    pedido(31152, 3101);
    admin("INSERT INTO ordax_ven.pedido_integracao (sequencial_pedido, situacao_integracao) VALUES (31151, 'E')");
    monta(3115, [&](Montagem& m) {
        EXPECT_FALSE(m.B_Adiciona->isEnabled());
        EXPECT_FALSE(m.acAdiciona->isEnabled());
        EXPECT_FALSE(m.B_Remove->isEnabled());
        EXPECT_FALSE(m.acRemove->isEnabled());
        EXPECT_EQ(m.windowTitle().toStdString(), "Montagem do Romaneio 3115- Integrado pelo Roteirizador Visilog");
        // The action is enabled by hand and triggered to get past the disabled button: the removal
        // must refuse by itself, with its own message, and not depend on the state of the
        // controls.
        seleciona(m.grdCarga, {31151});
        m.acRemove->setEnabled(true);
        script_->answer(ui::mrOk);
        m.acRemove->trigger();
    });
    EXPECT_EQ(script_->last().text.toStdString(),
              "Atenção! Usuário sem permissão para alterar a carga de um romaneio que já foi integrado no "
              "Roteirizador Visilog! Verifique!");
    // Still on its manifest, with the dash the insert left: the refused removal touched neither
    // the manifest nor the stamp.
    EXPECT_EQ(onde(31151), "3115|-");
    monta(3116, [&](Montagem& m) {
        EXPECT_TRUE(m.B_Adiciona->isEnabled());
        EXPECT_TRUE(m.B_Remove->isEnabled());
        EXPECT_EQ(m.windowTitle().toStdString(), "Montagem do Romaneio 3116");
    });
}

// An outgoing invoice on the manifest stops additions in one direction only. Adding is off for
// single orders and for sectors, while a removal goes through without a question.
TEST_F(LoadAssembly, AnInvoicedManifestTakesNoOrdersAndStillGivesThemBack) {
    pedido(31171, 3101, 3117, 1);
    // Waits in the list so that there is something to add, and the disabled Add can be put down to
    // the invoice.
    pedido(31172, 3101);
    admin("INSERT INTO ordax_mat.nota_saida (sequencial_nota_saida, sequencial_romaneio, sequencial_pedido) VALUES "
          "(3117, 3117, 31171)");
    monta(3117, [&](Montagem& m) {
        EXPECT_FALSE(m.permitiAdicionarPedido);
        EXPECT_FALSE(m.B_Adiciona->isEnabled());
        EXPECT_FALSE(m.acAdiciona->isEnabled());
        // The sector page has an add action of its own, which has to follow the same rule; it is
        // checked with that page in front.
        m.PageControl->setCurrentWidget(m.TabSetorEntrega);
        EXPECT_FALSE(m.acAdicionaSetor->isEnabled());
        seleciona(m.grdCarga, {31171});
        m.B_Remove->click();
    });
    EXPECT_EQ(onde(31171), "-|-");
}

// The host's session dies while the dialog is open: an Add of six is one message, the host's
// text, and writes nothing; after the host hands a session over again, the same Add goes through.
TEST_F(LoadAssembly, ALostSessionEndsTheAddWithOneMessageAndTheNextHandOverCarriesOn) {
    const std::vector<int> seis{31411, 31412, 31413, 31414, 31415, 31416};
    // The suite's manifests end at 3140, so this test brings 3141 itself.
    admin(
        "INSERT INTO ordax_ven.romaneio (sequencial_romaneio, codigo_empresa, situacao, data, data_saida,"
        " sequencial_transportadora) VALUES (3141, 1, 'A', localtimestamp(0), CAST(localtimestamp AS date), "
        "10)");
    for (int p : seis) pedido(p, 3101);
    monta(3141, [&](Montagem& m) {
        seleciona(m.grdPedidosDisponiveis, seis);
        // The session goes after the rows are picked and before Add, so the failure falls within
        // the Add itself and not in the filling of the lists.
        perdeSessao();
        // Forgets the editor and the dialog, which are recorded as questions too, so that the
        // count below covers the Add alone.
        script_->clearQuestions();
        script_->answer(ui::mrOk);
        m.B_Adiciona->click();
        // One message for six orders: the Add has to stop at the first failure. Going on order by
        // order would bring up five more and leave them without an answer.
        ASSERT_EQ(script_->questions().size(), 1u);
        EXPECT_EQ(script_->last().text.toStdString(), db::kHostConnectionLostMessage);
        for (int p : seis) EXPECT_EQ(onde(p), "-|-") << p;
        // Nothing left the list: the clerk's pick is still there for the next try.
        for (int p : seis) EXPECT_TRUE(contem(m.Q_Pedido_Disponivel, p)) << p;

        novaSessao();
        // The new session is in place before the second try, and the record is emptied again so
        // that any message from this Add shows up below.
        script_->clearQuestions();
        // Pressed without selecting again. It works only if the failed Add kept both the rows and
        // the selection, and if the open dialog takes up the session handed over meanwhile.
        m.B_Adiciona->click();
        EXPECT_TRUE(script_->questions().empty());
        EXPECT_EQ(linhas(m.Q_Carga).size(), 6u);
    });
    for (int p : seis) EXPECT_EQ(onde(p), "3141|ORDAX_HOST") << p;
}

// The list is as old as the moment it was read, so Add has to look at the order's present manifest
// before attaching it. An order already taken costs one message and is skipped; the rest of the
// selection is still attached.
TEST_F(LoadAssembly, AnOrderAnotherClerkTookMeanwhileIsLeftWhereItWent) {
    pedido(31181, 3101);
    pedido(31182, 3101);
    monta(3118, [&](Montagem& m) {
        seleciona(m.grdPedidosDisponiveis, {31181, 31182});
        // Written through the admin connection after the selection, as another clerk's save would
        // be, so the dialog still shows 31181 as waiting.
        admin("UPDATE ordax_ven.pedido SET sequencial_romaneio = 3140 WHERE sequencial_pedido = 31181");
        script_->answer(ui::mrOk);
        m.B_Adiciona->click();
    });
    EXPECT_EQ(script_->last().text.toStdString(), "Atenção! O Pedido N31181 já está no Romaneio 3140. Verifique!");
    // The other manifest and its empty stamp are untouched, while 31182 from the same click is
    // attached and stamped.
    EXPECT_EQ(onde(31181), "3140|-");
    EXPECT_EQ(onde(31182), "3118|ORDAX_HOST");
}

TEST_F(LoadAssembly, OrdersOfAnotherManifestMoveHere) {
    pedido(31191, 3101, 3139, 1);
    monta(3119, [&](Montagem& m) {
        // This page shows its rows in a grid of its own but reads them from the same dataset as
        // the waiting orders. The ROMANEIO field tells which manifest an order would leave.
        m.PageControlAvulso->setCurrentWidget(m.TabPedidosMontados);
        ASSERT_TRUE(m.Q_Pedido_Disponivel.locate("SEQUENCIAL_PEDIDO", db::Value(31191)));
        EXPECT_EQ(m.Q_Pedido_Disponivel.fieldByName("ROMANEIO").value().asInt(), 3139);
        seleciona(m.grdPedidosMontados, {31191});
        // No answer is queued: moving an order from another manifest is expected to ask nothing
        // here.
        m.B_Adiciona->click();
    });
    EXPECT_EQ(onde(31191), "3119|ORDAX_HOST");
}

// A sector row takes the orders its list counts and no other; the orders already on the manifest
// keep who put them there. Here the company takes exchange orders on its manifests.
TEST_F(LoadAssembly, ASectorAddedStampsOnlyTheOrdersItAttached) {
    admin("INSERT INTO ordax_fis.empresa (codigo_empresa, razao_social) VALUES (2, 'Filial') ON CONFLICT DO NOTHING;"
          "INSERT INTO ordax_fin.cliente (codigo_cliente, nome, nome_fantazia, cgc, id_cidade, id_setor_entrega)"
          " VALUES (3108, 'Cliente Oito', 'OITO', '88', 3102, 31);"  // in the sector's city, served by another
          "INSERT INTO ordax_fin.local_entrega (sequencial_local_entrega, id_cidade, codigo_cliente)"
          " VALUES (3121, 3101, 3104);"
          "INSERT INTO ordax_ven.categoria_pedido (sequencial_categoria_pedido, descricao, operacao)"
          " VALUES (3121, 'TROCA 32', 'T');"
          "UPDATE ordax_ven.parametros SET pedido_troca_romaneio = 1 WHERE codigo_empresa = 1");
    // These are SQL expressions spliced into the updates, not values. The day comes from the
    // database's own clock, and it is turned into text because the billing preference is kept as
    // day/month/year text.
    const std::string hoje = "to_char(CAST(ordax.sysdate() AS date), 'DD/MM/YYYY')";
    const std::string amanha = "to_char(CAST(ordax.sysdate() AS date) + 1, 'DD/MM/YYYY')";
    const std::string levado = "3120|ORDAX_HOST", livre = "-|-";
    // `ajuste` is applied as an update after pedido() has written an ordinary order, so each case
    // differs from a plain waiting order by what its row names and nothing else.
    struct Caso {
        int pedido, cliente;
        const char* situacao;
        std::string ajuste;  // what sets the order apart (assignments on its row), or nothing
        std::string onde;    // manifest and stamp user afterwards
    };
    // Six of these orders are to be taken, all of sector 32. The others each miss one condition:
    // billing preference tomorrow, platform order, situation C, another company, another manifest,
    // or a customer whose own sector is 31. In sector 33 one customer in default holds back the
    // whole row, including the order of 3105, who owes nothing.
    const Caso casos[] = {
        {31201, 3103, "A", "", levado},
        {31202, 3104, "A", "", levado},
        {31220, 3104, "A", "sequencial_local_entrega = 3121", levado},  // delivered in another city
        {31221, 3103, "F", "", levado},
        {31222, 3103, "A", "preferencia_faturamento = " + hoje, levado},
        {31223, 3103, "A", "preferencia_faturamento = " + amanha, livre},
        {31224, 3104, "A", "sequencial_categoria_pedido = 3121", levado},  // exchange order, taken here
        {31225, 3103, "A", "pedido_plataforma = 1", livre},
        {31226, 3103, "C", "", livre},
        {31227, 3103, "A", "codigo_empresa = 2", livre},
        {31228, 3103, "A", "sequencial_romaneio = 3139", "3139|-"},
        {31229, 3108, "A", "", livre},
        {31203, 3105, "A", "", livre},  // sector 33: its customer 3106 is refused, the row stays
        {31204, 3106, "A", "", livre},
    };
    for (const Caso& c : casos) {
        pedido(c.pedido, c.cliente, 0, 0, c.situacao);
        if (!c.ajuste.empty())
            admin("UPDATE ordax_ven.pedido SET " + c.ajuste + " WHERE sequencial_pedido = " + std::to_string(c.pedido));
    }
    // Already on the manifest with another user's stamp and an old date, to show that the Add
    // writes to the orders it attaches and not to everything the manifest holds.
    pedido(31205, 3103, 3120, 1);
    admin("UPDATE ordax_ven.pedido SET usuario_inclusao_romaneio = 'OUTRO', data_inclusao_romaneio = "
          "timestamp '2025-05-05 10:00' WHERE sequencial_pedido = 31205");
    int contados = 0;
    monta(3120, [&](Montagem& m) {
        m.PageControl->setCurrentWidget(m.TabSetorEntrega);
        const auto setores = linhas(m.Q_Setor, "ID_SETOR_ENTREGA");
        // The position in `setores` doubles as the grid row to click. Sector 32 is counted with a
        // sum because a sector can fill more than one row, and Ctrl keeps the rows clicked before
        // selected.
        for (size_t i = 0; i < setores.size(); ++i) {
            if (setores[i] != 32 && setores[i] != 33) continue;
            if (setores[i] == 32) contados += m.Q_Setor.valueAt(int(i), m.Q_Setor.fieldByName("QUANTIDADE").index()).asInt();
            const QModelIndex idx = m.grdSetor->model()->index(int(i), 0);
            QTest::mouseClick(m.grdSetor->view()->viewport(), Qt::LeftButton, Qt::ControlModifier,
                              m.grdSetor->view()->visualRect(idx).center());
        }
        script_->answer(ui::mrNo);  // sector 33 has a customer in default
        m.B_Adiciona->click();
        EXPECT_TRUE(contem(m.Q_Carga, 31201));
    });
    // Checked after the dialog has closed, against the database and not the lists, so orders
    // wrongly taken and orders wrongly left both show.
    for (const Caso& c : casos) EXPECT_EQ(onde(c.pedido), c.onde) << c.pedido;
    // Exactly as many orders as the row counted went on the manifest.
    EXPECT_EQ(sql("SELECT count(*) FROM ordax_ven.pedido WHERE sequencial_romaneio = 3120 AND sequencial_pedido <> 31205"),
              std::to_string(contados));
    // User and date are compared together: rewriting either on an order that was already loaded
    // would lose the record of who put it there and when.
    EXPECT_EQ(sql("SELECT usuario_inclusao_romaneio || ' ' || CAST(data_inclusao_romaneio AS text) FROM "
                  "ordax_ven.pedido WHERE sequencial_pedido = 31205"),
              "OUTRO 2025-05-05 10:00:00");
    // The next test expects exchange orders to stay off manifests, so the company's setting goes
    // back.
    admin("UPDATE ordax_ven.parametros SET pedido_troca_romaneio = 0 WHERE codigo_empresa = 1");
}

// The sector row attaches exactly the orders it counts (by the client's city, billing preference
// due, no exchange orders the company keeps off manifests), and each customer's orders carry the
// stamp of that customer's own overdue check.
TEST_F(LoadAssembly, ASectorAttachesWhatItsRowCountsStampedPerCustomer) {
    // Sector 39 and its cities belong to this test alone, so the counts are not disturbed by other
    // orders. Of its two customers in the same city, 3191 is overdue and 3192 is not, which lets
    // one sector row lead to two different stamps.
    admin("INSERT INTO ordax_fin.cidade (id_cidade, codigo, descricao, uf) VALUES (3191, 3191, 'Cidade S', 'SC'),"
          " (3192, 3192, 'Cidade Entrega', 'SC');"
          "INSERT INTO ordax_ven.setor_entrega (id_setor_entrega, codigo_setor_entrega, descricao, ativo)"
          " VALUES (39, 'S39', 'Setor S', 1);"
          "INSERT INTO ordax_ven.setor_entrega_cidade (id_setor_entrega, id_cidade, ordem) VALUES (39, 3191, 1),"
          " (39, 3192, 2);"
          "INSERT INTO ordax_fin.cliente (codigo_cliente, nome, nome_fantazia, cgc, id_cidade, id_setor_entrega)"
          " VALUES (3191, 'Cli Devedor', 'DV', '91', 3191, 39), (3192, 'Cli Em Dia', 'ED', '92', 3191, 39);"
          "INSERT INTO ordax_fin.local_entrega (sequencial_local_entrega, id_cidade, codigo_cliente)"
          " VALUES (3191, 3192, 3191);"
          "INSERT INTO ordax_ven.categoria_pedido (sequencial_categoria_pedido, descricao, operacao)"
          " VALUES (3191, 'TROCA', 'T');"
          "INSERT INTO ordax_fin.titulo_receber (id_titulo_receber, codigo_cliente, codigo_empresa_local,"
          " id_especie_cobranca, numero_titulo, data_vencimento, valor) VALUES (3191, 3191, 1, 3101, 'D-3191',"
          " CAST(ordax.sysdate() AS date) - 10, 100)");
    pedido(31901, 3191);  // delivered in another city
    pedido(31902, 3192);  // billing preference in five days
    pedido(31903, 3192);  // exchange order
    pedido(31904, 3192);
    pedido(31905, 3192, 0, 0, "F");
    // Sets apart the first three orders: 31901 is delivered in city 3192 while its customer lives
    // in 3191, 31902 is not due yet, 31903 is an exchange order. The last two stay plain apart
    // from the situation F of 31905.
    admin("UPDATE ordax_ven.pedido SET sequencial_local_entrega = 3191 WHERE sequencial_pedido = 31901;"
          "UPDATE ordax_ven.pedido SET preferencia_faturamento = to_char(CAST(ordax.sysdate() AS date) + 5,"
          " 'DD/MM/YYYY') WHERE sequencial_pedido = 31902;"
          "UPDATE ordax_ven.pedido SET sequencial_categoria_pedido = 3191 WHERE sequencial_pedido = 31903");
    monta(3137, [&](Montagem& m) {
        // The criteria's lookups are open to the user from the start.
        EXPECT_TRUE(m.GB_Filtro->cbValor1->isEnabled());
        EXPECT_TRUE(m.GB_Filtro->cbValor2->isEnabled());
        m.PageControl->setCurrentWidget(m.TabSetorEntrega);
        const auto setores = linhas(m.Q_Setor, "ID_SETOR_ENTREGA");
        // The city's rows, one per delivery-place name, count the due orders of the client's city.
        int pedidos = 0;
        for (int i = 0; i < int(setores.size()); ++i) {
            // All rows of sector 39 are picked, since its orders are spread over one row per
            // delivery place; picking a single row would attach only part of them.
            if (setores[i] != 39) continue;
            pedidos += m.Q_Setor.valueAt(i, m.Q_Setor.fieldByName("QUANTIDADE").index()).asInt();
            QTest::mouseClick(m.grdSetor->view()->viewport(), Qt::LeftButton, Qt::ControlModifier,
                              m.grdSetor->view()->visualRect(m.grdSetor->model()->index(i, 0)).center());
        }
        // The three are 31901, 31904 and 31905. The order due in five days and the exchange order
        // are not counted, and below they are not attached either.
        EXPECT_EQ(pedidos, 3);
        script_->answer(ui::mrYes);  // customer 3191 is in default: a supervisor authorises it
        // The login form follows the Yes, so its answer is queued behind it and before Add is
        // pressed.
        script_->answerForm([](ui::Form& f) {
            // While the login waits, another clerk can still take the sector's orders.
            for (int p : {31901, 31904, 31905}) EXPECT_EQ(travaSemEsperar(p), "") << p;
            auto& l = static_cast<framework::TF_Login_Confirmacao&>(f);
            // Cleared first, because typed keys would be added to a name the form may already
            // hold.
            l.Usuario->clear();
            QTest::keyClicks(l.Usuario, "ordax_supervisor");
            QTest::keyClicks(l.Senha, QString::fromStdString(PgSettings::passwordOf("ordax_supervisor")));
            QTest::keyClick(l.Senha, Qt::Key_Return);
            // Hands back the result the form reached by itself on Return. A fixed mrOk would let
            // the Add continue even if the login had been turned down.
            return f.modalResult();
        });
        m.B_Adiciona->click();
    });
    // One click, two stamps: the order of the overdue customer carries the supervisor who
    // authorised it, and the orders of the customer without debts carry the clerk's own user.
    EXPECT_EQ(onde(31901), "3137|ORDAX_SUPERVISOR");
    EXPECT_EQ(onde(31902), "-|-");
    EXPECT_EQ(onde(31903), "-|-");
    EXPECT_EQ(onde(31904), "3137|ORDAX_HOST");
    EXPECT_EQ(onde(31905), "3137|ORDAX_HOST");
}

// A re-delivery goes through three states: "3121|-" on its first manifest, "3122|ORDAX_HOST" once
// added here, and "3121|ORDAX_HOST" when taken off. Unlike an ordinary order it does not go back
// to waiting, but to the manifest it came from.
TEST_F(LoadAssembly, AReDeliveryAddedAndTakenOffAgain) {
    pedido(31211, 3101, 3121, 1, "F");
    // The bulletin with operation R makes the order a re-delivery. 31212 gets one as well, and the
    // control row further down, already naming a manifest for it, is what keeps it from being
    // offered.
    admin("INSERT INTO ordax_ven.boletim_ocorrencia_dev (id_boletim_ocorrencia_dev, sequencial_pedido, codigo_empresa,"
          " operacao) VALUES (31211, 31211, 1, 'R');"
          // An order whose bulletin is already controlled is not offered again.
          "INSERT INTO ordax_ven.boletim_ocorrencia_dev (id_boletim_ocorrencia_dev, sequencial_pedido, codigo_empresa,"
          " operacao) VALUES (31212, 31212, 1, 'R')");
    pedido(31212, 3101, 3121, 2, "F");
    // "&Adiciona" follows the "Avulso" order list whichever inner page shows: one order waits.
    pedido(31213, 3101);
    admin("INSERT INTO ordax_ven.controle_pedido_entregas (id_controle, sequencial_pedido, sequencial_romaneio,"
          " sequencial_romaneio_reentrega, id_boletim_ocorrencia_dev, situacao) VALUES (31212, 31212, 3121, 3138, 31212, 'P')");
    monta(3122, [&](Montagem& m) {
        m.PageControlAvulso->setCurrentWidget(m.TabReentregas);
        EXPECT_FALSE(contem(m.Q_Reentrega, 31212));
        seleciona(m.grdReentregas, {31211});
        // Checked before the click because a disabled button would ignore it, and the failure
        // would show only as an order missing from the load.
        ASSERT_TRUE(m.B_Adiciona->isEnabled());
        m.B_Adiciona->click();
        EXPECT_FALSE(contem(m.Q_Reentrega, 31211));
        // Attached as a re-delivery and not as a plain order: the load row says so and carries the
        // key of the bulletin it came from.
        ASSERT_TRUE(m.Q_Carga.locate("SEQUENCIAL_PEDIDO", db::Value(31211)));
        EXPECT_EQ(m.Q_Carga.fieldByName("DESCRICAO_REENTREGA").value().asString(), "Sim");
        EXPECT_EQ(m.Q_Carga.fieldByName("ID_BOLETIM_OCORRENCIA_DEV").value().asInt(), 31211);
    });
    EXPECT_EQ(onde(31211), "3122|ORDAX_HOST");
    // A second opening, so the removal works from what the database holds and not from what the
    // first dialog remembered.
    monta(3122, [&](Montagem& m) {
        m.PageControlAvulso->setCurrentWidget(m.TabReentregas);
        seleciona(m.grdCarga, {31211});
        m.B_Remove->click();
        EXPECT_TRUE(contem(m.Q_Reentrega, 31211));
    });
    EXPECT_EQ(onde(31211), "3121|ORDAX_HOST");
    // The control row written for the re-delivery goes with the removal. Were it left, the order
    // would count as controlled and would not be offered again, as with 31212.
    EXPECT_EQ(sql("SELECT count(*) FROM ordax_ven.controle_pedido_entregas WHERE sequencial_pedido = 31211"), "0");
}


// Chooses an entry of a combo box with the arrow keys, as a clerk does without the mouse.
void escolhe(QComboBox* c, const QString& texto) {
    c->setFocus();
    const int alvo = c->findText(texto);
    // Ends the helper when the text is not in the list: with -1 as the target the loop below would
    // press Up without ever arriving.
    ASSERT_GE(alvo, 0) << texto.toStdString();
    // Real key presses, so the box's change handlers run as they do for a user, also for the
    // entries passed on the way.
    while (c->currentIndex() != alvo)
        QTest::keyClick(c, c->currentIndex() < alvo ? Qt::Key_Down : Qt::Key_Up);
}

// Each case sets the two configuration values, opens the dialog afresh, chooses its criteria,
// filters, and looks at which of six orders remain. 31306 is the plain one; the others differ in
// region and agent, customer, a billing preference before or after today, or a delivery date.
TEST_F(LoadAssembly, CriteriaAndTheBillingPreferenceNarrowTheCandidates) {
    admin("INSERT INTO ordax_fin.setor_venda (sequencial_setor_venda, nome, codigo_representante) VALUES (3101, 'VAREJO', 3101);"
          "INSERT INTO ordax_fin.regiao_venda (sequencial_regiao_venda, nome, sequencial_setor_venda) VALUES (3101, 'REGIAO 31', 3101);"
          "UPDATE ordax_fin.cliente SET sequencial_regiao_venda = 3101 WHERE codigo_cliente = 3101;"
          "INSERT INTO ordax_fin.representante (codigo_representante, razao_social) VALUES (3101, 'AGENTE 31') ON CONFLICT DO NOTHING;");
    for (int p : {31301, 31302, 31303, 31304, 31305, 31306}) pedido(p, p == 31302 ? 3103 : 3101);
    admin("UPDATE ordax_ven.pedido SET sequencial_regiao_venda = 3101, codigo_representante = 3101 WHERE sequencial_pedido = 31301;"
          "UPDATE ordax_ven.pedido SET preferencia_faturamento = to_char(CAST(ordax.sysdate() AS date) + 1, 'DD/MM/YYYY')"
          " WHERE sequencial_pedido = 31303;"
          "UPDATE ordax_ven.pedido SET preferencia_faturamento = to_char(CAST(ordax.sysdate() AS date) - 1, 'DD/MM/YYYY')"
          " WHERE sequencial_pedido = 31304;"
          "UPDATE ordax_ven.pedido SET data_entrega = CAST(ordax.sysdate() AS date) + 1 WHERE sequencial_pedido = 31305;");
    const std::vector<int> meus{31301, 31302, 31303, 31304, 31305, 31306};
    // `digitacao` is the company's typing filter, which decides whether the criteria count at all;
    // `preferencia` turns the split into due and not yet due on or off. `ficam` follows the order
    // of `meus`.
    struct Caso {
        const char* nome;
        const char* digitacao;
        int preferencia;  // configuration of the billing-preference switch
        std::function<void(Montagem&)> escolha;
        std::vector<int> ficam;
    };
    // Start of the entry to look for in the list of dates; the entry's text may go on after the
    // date, so the case compares the beginning only.
    const QString amanha = QDate::currentDate().addDays(1).toString("dd/MM/yyyy");
    // In the two cases that split by date, an order without a billing preference or delivery date
    // counts as due, so 31301, 31302 and 31306 stand beside 31304, whose preference was yesterday.
    // 31303 and 31305 fall due tomorrow, the latter by its delivery date alone, and make up the
    // other half.
    const Caso casos[] = {
        {"sales region",
         "R",
         0,
         [](Montagem& m) {
             escolhe(m.GB_Filtro->cbCriterio1, "Região Venda");
             escolhe(m.GB_Filtro->cbValor1, "REGIAO 31");
         },
         {31301}},
        {"agent and order, 'E'",
         "E",
         0,
         [](Montagem& m) {
             escolhe(m.GB_Filtro->cbCriterio1, "Agente de Vendas");
             escolhe(m.GB_Filtro->cbValor1, "AGENTE 31 (3101)");
             escolhe(m.GB_Filtro->cbCriterio2, "Pedido");
             escolhe(m.GB_Filtro->cbValor2, "N31301");
         },
         {31301}},
        {"criterion 2 alone",
         "E",
         0,
         [](Montagem& m) {
             // The second criterion has to work with the first left alone, so a filter must not be
             // built on the assumption that criterion 1 is set.
             escolhe(m.GB_Filtro->cbCriterio2, "Cliente");
             escolhe(m.GB_Filtro->cbValor2, "Cliente Tres (33)");
         },
         {31302}},
        {"another typing filter ignores the criteria", "X", 0,
         [](Montagem& m) {
             escolhe(m.GB_Filtro->cbCriterio1, "Pedido");
             escolhe(m.GB_Filtro->cbValor1, "N31301");
         },
         meus},
        {"none", "R", 0, [](Montagem& m) { escolhe(m.GB_Filtro->cbCriterio1, "< Nenhum >"); }, meus},
        {"sales sector under 'R'",
         "R",
         0,
         [](Montagem& m) {
             // The order holds no sales sector of its own; 31301 is found through its region 3101,
             // which belongs to sector VAREJO.
             escolhe(m.GB_Filtro->cbCriterio1, "Setor de Venda");
             escolhe(m.GB_Filtro->cbValor1, "VAREJO");
         },
         {31301}},
        {"city",
         "R",
         0,
         [](Montagem& m) {
             escolhe(m.GB_Filtro->cbCriterio1, "Cidade");
             escolhe(m.GB_Filtro->cbValor1, "Cidade Sul (SC)");
         },
         {31302}},
        {"billing date, the delivery date standing in",
         "R",
         0,
         [&](Montagem& m) {
             // The exact text of the entry is not known beforehand, so it is looked up by
             // tomorrow's date and then chosen by its full text.
             escolhe(m.GB_Filtro->cbCriterio1, "Data Preferência Faturamento");
             m.GB_Filtro->cbValor1->setFocus();
             for (int i = 0; i < m.GB_Filtro->cbValor1->count(); ++i)
                 if (m.GB_Filtro->cbValor1->itemText(i).startsWith(amanha))
                     escolhe(m.GB_Filtro->cbValor1, m.GB_Filtro->cbValor1->itemText(i));
         },
         {31303, 31305}},
        {"due", "R", 1, [](Montagem&) {}, {31301, 31302, 31304, 31306}},
        {"not yet due",
         "R",
         1,
         [](Montagem& m) { m.GB_Filtro->rbAVencer->setChecked(true); },
         {31303, 31305}},
        {"filter off lists everything", "R", 1,
         [](Montagem& m) { QTest::mouseClick(m.GB_Filtro->ckFiltro, Qt::LeftButton); }, meus},
    };
    for (const Caso& c : casos) {
        // Written before the dialog opens, as the check on rbVencidas right after opening depends
        // on the switch being in place.
        admin(std::string("UPDATE ordax_ven.parametros SET filtro_digitacao_pedido = '") + c.digitacao +
              "' WHERE codigo_empresa = 1; UPDATE ordax.config_ordax SET filtro_preferencia_fat_carga = " +
              std::to_string(c.preferencia));
        monta(3130, [&](Montagem& m) {
            EXPECT_EQ(m.GB_Filtro->rbVencidas->isChecked(), c.preferencia == 1) << c.nome;
            c.escolha(m);
            m.GB_Filtro->B_Filtrar->click();
            // Only this test's six orders are looked at, since orders of other tests wait in the
            // same list. Walking `meus` also makes the result independent of the order in which
            // the list shows them.
            std::vector<int> ficam;
            for (int p : meus)
                if (contem(m.Q_Pedido_Disponivel, p)) ficam.push_back(p);
            EXPECT_EQ(ficam, c.ficam) << c.nome;
        });
    }
    admin("UPDATE ordax.config_ordax SET filtro_preferencia_fat_carga = 0");
}

// An agent without a legal name is still offered, by its code.
TEST_F(LoadAssembly, AnAgentWithoutALegalNameIsOfferedByItsCode) {
    // An entry is the name followed by the code in brackets, as in "AGENTE 31 (3101)". With no
    // name the text must still come out as " (3109)"; joining an empty name into it in SQL could
    // otherwise make the whole entry empty.
    admin("INSERT INTO ordax_fin.representante (codigo_representante, razao_social) VALUES (3109, NULL);");
    pedido(31390, 3101);
    admin("UPDATE ordax_ven.pedido SET codigo_representante = 3109 WHERE sequencial_pedido = 31390");
    monta(3130, [&](Montagem& m) {
        // Choosing the criterion is what fills the box of values, so the entry can be looked for
        // only after this.
        escolhe(m.GB_Filtro->cbCriterio1, "Agente de Vendas");
        EXPECT_GE(m.GB_Filtro->cbValor1->findText(" (3109)"), 0);
    });
    // Lines first, then the order, then the agent, so that no row is removed while another still
    // refers to it. The order and the nameless agent would otherwise show up in other tests.
    admin("DELETE FROM ordax_ven.item_pedido WHERE sequencial_pedido = 31390;"
          "DELETE FROM ordax_ven.pedido WHERE sequencial_pedido = 31390;"
          "DELETE FROM ordax_fin.representante WHERE codigo_representante = 3109");
}

TEST_F(LoadAssembly, RowColoursRedOverGreenOverBlue) {
    // The holiday is set two days from now, inside the five days allowed for delivery from a
    // manifest leaving today, in the city of customer 3105. It is stored by day and month only.
    admin("INSERT INTO ordax_ven.categoria_pedido (sequencial_categoria_pedido, descricao, faturamento_antecipado)"
          " VALUES (3101, 'ANTECIPADA', '1');"
          "UPDATE ordax_ven.parametros SET dias_maximo_entrega = 5 WHERE codigo_empresa = 1;"
          "INSERT INTO ordax_ven.feriado_cidade (id_feriado_cidade, id_cidade, dia, mes, descricao)"
          " SELECT 3103, 3103, extract(day FROM d), extract(month FROM d), 'FERIADO LESTE'"
          "   FROM (SELECT CAST(localtimestamp AS date) + 2 AS d) x");
    const std::string amanha = "to_char(CAST(localtimestamp AS date) + 1, 'DD/MM/YYYY')";
    // `romaneio` decides where the order is looked for: 0 on the waiting list, 3139 among the
    // orders of other manifests, 3131 on the load.
    struct Caso {
        int pedido, cliente, romaneio;
        bool preferenciaAmanha, antecipado;
        QColor cor;
    };
    // Each row carries the marks that compete for the colour, so the table shows which one wins.
    // The waiting orders come before 31405: the loop switches to "Pedidos Montados" for that one
    // and does not switch back.
    const Caso casos[] = {
        {31401, 3105, 0, true, true, Qt::red},          // holiday and later preference: red
        {31402, 3101, 0, true, true, QColor(0, 128, 0)},  // later preference over advance billing
        {31403, 3101, 0, false, true, Qt::blue},
        {31404, 3101, 0, false, false, Qt::black},
        {31405, 3101, 3139, false, true, Qt::blue},  // on another manifest, billing today
        // On the load: red and green as above, but advance billing is never blue.
        {31406, 3105, 3131, true, true, Qt::red},
        {31407, 3101, 3131, true, true, QColor(0, 128, 0)},
        {31408, 3101, 3131, false, true, Qt::black},
    };
    for (const Caso& c : casos) {
        pedido(c.pedido, c.cliente, c.romaneio, 1);
        if (c.preferenciaAmanha)
            admin("UPDATE ordax_ven.pedido SET preferencia_faturamento = " + amanha +
                  " WHERE sequencial_pedido = " + std::to_string(c.pedido));
        if (c.antecipado)
            admin("UPDATE ordax_ven.pedido SET sequencial_categoria_pedido = 3101 WHERE sequencial_pedido = " +
                  std::to_string(c.pedido));
    }
    monta(3131, [&](Montagem& m) {
        for (const Caso& c : casos) {
            const bool carga = c.romaneio == 3131;
            if (c.romaneio && !carga) m.PageControlAvulso->setCurrentWidget(m.TabPedidosMontados);
            // Three grids over two datasets: the waiting orders and those on other manifests share
            // Q_Pedido_Disponivel, so the right grid must go with the page that is in front.
            ui::DataGrid* g = carga ? m.grdCarga : c.romaneio ? m.grdPedidosMontados : m.grdPedidosDisponiveis;
            const auto l = linhas(carga ? m.Q_Carga : m.Q_Pedido_Disponivel);
            const auto i = std::find(l.begin(), l.end(), c.pedido) - l.begin();
            // An order that is not found gives the length of the list, which is no valid row, so
            // the callback ends here.
            ASSERT_LT(size_t(i), l.size()) << c.pedido;
            // Compared by name, such as "#ff0000" or "#008000", which makes a failure readable in
            // the test's output.
            EXPECT_EQ(g->model()->index(int(i), 2).data(Qt::ForegroundRole).value<QColor>().name().toStdString(),
                      c.cor.name().toStdString())
                << c.pedido;
        }
        EXPECT_EQ(m.Q_Pedido_Disponivel.sql().text().find("FILTRO"), std::string::npos);
    });
    // Back to 0 so that the holiday window does not affect the tests that follow.
    admin("UPDATE ordax_ven.parametros SET dias_maximo_entrega = 0 WHERE codigo_empresa = 1");
}

TEST_F(LoadAssembly, HolidaysOfTheDeliveryWindow) {
    // Three cities of their own, each with the same holidays: the load's, a waiting order's and the
    // city of an order on another manifest.
    admin("UPDATE ordax_ven.parametros SET dias_maximo_entrega = 7 WHERE codigo_empresa = 1;"
          "INSERT INTO ordax_fin.cidade (id_cidade, codigo, descricao, uf) VALUES (3151, 3151, 'Cidade Carga', 'SC'),"
          " (3152, 3152, 'Cidade Avulsa', 'SC'), (3153, 3153, 'Cidade Montada', 'SC');"
          "INSERT INTO ordax_fin.cliente (codigo_cliente, nome, nome_fantazia, cgc, id_cidade) VALUES"
          " (3151, 'Cliente Carga', 'CARGA', '51', 3151), (3152, 'Cliente Avulso', 'AVULSO', '52', 3152),"
          " (3153, 'Cliente Montado', 'MONTADO', '53', 3153);"
          "INSERT INTO ordax_ven.feriado_cidade (id_feriado_cidade, id_cidade, dia, mes, descricao)"
          " SELECT c * 10 + f, c, dia, mes, descricao FROM (VALUES (3151), (3152), (3153)) cidades(c),"
          "  (VALUES (1, 15, 6, 'JUNINO'), (2, 29, 12, 'FIM DE ANO'), (3, 2, 1, 'ANO NOVO'), (4, 29, 2, 'BISSEXTO'),"
          "          (5, 20, 6, 'FORA DA JANELA')) feriados(f, dia, mes, descricao)");
    // One order for each place the holidays are read from, each in a city of its own, so a holiday
    // listed under the wrong heading shows by its city.
    pedido(31501, 3151, 3132, 1);
    pedido(31502, 3152);           // waiting; its billing preference is due
    pedido(31503, 3153, 3139, 1);  // on another manifest
    // Thirty days past, so the waiting order is still offered when the billing-preference switch
    // is on.
    admin("UPDATE ordax_ven.pedido SET preferencia_faturamento = to_char(CAST(localtimestamp AS date) - 30,"
          " 'DD/MM/YYYY') WHERE sequencial_pedido = 31502");
    // `feriados` is the expected list without the city, since the three cities have the same
    // holidays. The window is seven days from departure: leaving on 10/06 covers 15/06 but not
    // 20/06, and leaving on 27/12 covers 29/12 and, with the year moved on, 02/01/2027. In 2027
    // there is no 29/02, so nothing is listed; 2028 has it.
    struct Caso {
        const char* saida;
        int preferencia;  // the billing-preference switch's configuration
        bool montados;    // the candidates of "Pedidos Montados"
        std::vector<std::string> feriados;
    };
    // The candidates' list is read with every parameter of the list shown: departure, company, the
    // billing preference's day, the manifest on "Pedidos Montados".
    const Caso casos[] = {
        {"2026-06-10", 0, false, {"15/06/2026 JUNINO"}},
        {"2026-12-27", 0, false, {"29/12/2026 FIM DE ANO", "02/01/2027 ANO NOVO"}},
        {"2027-02-25", 0, false, {}},
        {"2028-02-25", 0, false, {"29/02/2028 BISSEXTO"}},
        {"2026-06-10", 1, false, {"15/06/2026 JUNINO"}},
        {"2026-06-10", 0, true, {"15/06/2026 JUNINO"}},
    };
    // A holiday list's rows in the three cities, as "date city holiday".
    auto feriados = [](const db::DataSource& fonte) {
        std::vector<std::string> r;
        const db::Dataset* d = fonte.dataset();
        for (int i = 0; i < d->rowCount(); ++i) {
            const std::string cidade = d->valueAt(i, d->fieldByName("CIDADE").index()).asString();
            // Holidays of cities from other tests can be in the list as well, such as the one
            // added for the colours, so only the three cities of this test are kept.
            if (cidade != "Cidade Carga" && cidade != "Cidade Avulsa" && cidade != "Cidade Montada") continue;
            // The first ten characters are the date; a time shown behind it would spoil the
            // comparison.
            r.push_back(d->displayTextAt(i, d->fieldByName("DATA").index()).substr(0, 10) + " " + cidade + " " +
                        d->valueAt(i, d->fieldByName("FERIADO").index()).asString());
        }
        return r;
    };
    // Puts the city behind the date: "15/06/2026 JUNINO" becomes "15/06/2026 Cidade Avulsa
    // JUNINO". The second part starts at character 10 and brings its own blank along.
    auto na = [](const std::vector<std::string>& lista, const std::string& cidade) {
        std::vector<std::string> r;
        for (const std::string& f : lista) r.push_back(f.substr(0, 10) + " " + cidade + f.substr(10));
        return r;
    };
    for (const Caso& c : casos) {
        const std::string nome = std::string(c.saida) + (c.preferencia ? " switch" : "") + (c.montados ? " montados" : "");
        // The same manifest serves all the cases, with its departure moved before each opening;
        // the window is counted from that date and not from today.
        admin(std::string("UPDATE ordax_ven.romaneio SET data_saida = DATE '") + c.saida +
              "' WHERE sequencial_romaneio = 3132; UPDATE ordax.config_ordax SET filtro_preferencia_fat_carga = " +
              std::to_string(c.preferencia));
        monta(3132, [&](Montagem& m) {
            ASSERT_TRUE(m.Q_Carga.locate("SEQUENCIAL_PEDIDO", db::Value(31501)));
            // The load row holds the number of holidays and not just a mark: 2 for the departure
            // in December, 0 for the one in February 2027.
            EXPECT_EQ(m.Q_Carga.fieldByName("FERIADO_CIDADE").value().asInt(), int64_t(c.feriados.size())) << nome;
            // The holiday form takes its candidates from the page in front, so the city expected
            // below changes from the waiting order's to the one of the order on another manifest.
            if (c.montados) m.PageControlAvulso->setCurrentWidget(m.TabPedidosMontados);
            ASSERT_TRUE(m.Q_Pedido_Disponivel.locate("SEQUENCIAL_PEDIDO", db::Value(c.montados ? 31503 : 31502)))
                << nome;
            // Queued before B_Feriados is pressed, because that press opens the form and the
            // answer is needed while it is open.
            script_->answerForm([&](ui::Form& f) {
                auto& h = dynamic_cast<manifests::TF_Romaneio_Detalhe_Pedido_Romaneio_Feriado&>(f);
                EXPECT_EQ(h.size(), QSize(484, 401));
                EXPECT_EQ(feriados(h.DS_Feriado_Pedidos),
                          na(c.feriados, c.montados ? "Cidade Montada" : "Cidade Avulsa"))
                    << nome;
                EXPECT_EQ(feriados(h.DS_Feriado_Carga), na(c.feriados, "Cidade Carga")) << nome;
                return ui::mrOk;
            });
            m.B_Feriados->click();
        });
    }
    // Both settings go back, as other tests open the dialog expecting no holiday window and no
    // split by billing preference.
    admin("UPDATE ordax_ven.parametros SET dias_maximo_entrega = 0 WHERE codigo_empresa = 1;"
          "UPDATE ordax.config_ordax SET filtro_preferencia_fat_carga = 0");
}

TEST_F(LoadAssembly, WhatTheListsOffer) {
    // City 3104 and sector 34 are used by this test alone, so the sector's count can be compared
    // with a fixed number.
    admin("INSERT INTO ordax_fin.cidade (id_cidade, codigo, descricao, uf) VALUES (3104, 3104, 'Cidade Oeste', 'SC');"
          "INSERT INTO ordax_ven.setor_entrega (id_setor_entrega, codigo_setor_entrega, descricao, ativo)"
          " VALUES (34, 'S34', 'Setor Trinta e Quatro', 1);"
          "INSERT INTO ordax_ven.setor_entrega_cidade (id_setor_entrega, id_cidade, ordem) VALUES (34, 3104, 1);"
          "INSERT INTO ordax_fin.cliente (codigo_cliente, nome, nome_fantazia, cgc, id_cidade, id_setor_entrega)"
          " VALUES (3107, 'Cliente Sete', 'SETE', '77', 3104, 34)");
    pedido(31601, 3101);                 // offered
    pedido(31602, 3101);                 // of the sales platform: never
    pedido(31603, 3101, 3133, 1);        // on its anticipated manifest: only in the wide list
    pedido(31604, 3101);                 // below the agent's minimum: pending, only in the wide list
    pedido(31605, 3101, 3133, 2);        // an order without lines on the manifest
    // Of the sales platform on every other page too, each beside an order of the same client that
    // is offered: on another manifest (31603 above), returned for re-delivery, waiting in a sector.
    pedido(31606, 3101, 3139, 1);
    pedido(31607, 3101, 3139, 2, "F");   // re-delivery: offered
    pedido(31608, 3101, 3139, 3, "F");   // re-delivery of the platform: never
    pedido(31609, 3107);                 // the sector's one order offered
    pedido(31610, 3107);                 // of the platform, same client, sector and city
    // Turns the plain orders above into the cases their notes name. 31604 has two units at 50,
    // which is 100 against the agent's minimum of 1000, and so counts as pending. 31605 loses its
    // only line, and the last setting brings the loading order into the load grid.
    admin("INSERT INTO ordax_ven.boletim_ocorrencia_dev (id_boletim_ocorrencia_dev, sequencial_pedido, codigo_empresa,"
          " operacao) VALUES (31607, 31607, 1, 'R'), (31608, 31608, 1, 'R');"
          "UPDATE ordax_ven.pedido SET pedido_plataforma = 1 WHERE sequencial_pedido IN (31602, 31606, 31608, 31610);"
          "UPDATE ordax_ven.pedido SET sequencial_romaneio_antecipado = 3133 WHERE sequencial_pedido = 31603;"
          "INSERT INTO ordax_fin.especie_cobranca_repres (codigo_representante, id_especie_cobranca, pedido_minimo)"
          " VALUES (3199, 3101, 1000);"
          "UPDATE ordax_ven.pedido SET codigo_representante = 3199, id_especie_cobranca = 3101 WHERE sequencial_pedido = 31604;"
          "DELETE FROM ordax_ven.item_pedido WHERE sequencial_pedido = 31605;"
          "UPDATE ordax.config_ordax SET calculo_faturamento = 'METODO_D', ordem_carregamento_romaneio = 1");
    // Goes through the pages in one opening, because moving to "Pedidos Montados" is what widens
    // the list: 31603 is missing before the change of page and present after it.
    monta(3134, [&](Montagem& m) {
        EXPECT_TRUE(contem(m.Q_Pedido_Disponivel, 31601));
        for (int p : {31602, 31603, 31604}) EXPECT_FALSE(contem(m.Q_Pedido_Disponivel, p)) << p;
        m.PageControlAvulso->setCurrentWidget(m.TabPedidosMontados);
        for (int p : {31602, 31606}) EXPECT_FALSE(contem(m.Q_Pedido_Disponivel, p)) << p;
        EXPECT_TRUE(contem(m.Q_Pedido_Disponivel, 31603));
        m.PageControlAvulso->setCurrentWidget(m.TabReentregas);
        EXPECT_TRUE(contem(m.Q_Reentrega, 31607));
        EXPECT_FALSE(contem(m.Q_Reentrega, 31608));
        m.PageControl->setCurrentWidget(m.TabSetorEntrega);
        const auto setores = linhas(m.Q_Setor, "ID_SETOR_ENTREGA");
        const auto i = std::find(setores.begin(), setores.end(), 34) - setores.begin();
        ASSERT_LT(size_t(i), setores.size());
        // Orders 31609 and 31610 share customer, city and sector, so a count of 2 would mean that
        // the platform order is counted too.
        EXPECT_EQ(m.Q_Setor.valueAt(int(i), m.Q_Setor.fieldByName("QUANTIDADE").index()).asInt(), 1);
    });
    // The same dialog shown again starts with the wide list.
    monta(3134, [&](Montagem& m) {
        for (int p : {31601, 31603, 31604}) EXPECT_TRUE(contem(m.Q_Pedido_Disponivel, p)) << p;
        EXPECT_FALSE(contem(m.Q_Pedido_Disponivel, 31602));
    });
    monta(3133, [&](Montagem& m) {
        // Highest loading position first; the order without lines once, at zero.
        EXPECT_EQ(linhas(m.Q_Carga), (std::vector<int>{31605, 31603}));
        ASSERT_TRUE(m.Q_Carga.locate("SEQUENCIAL_PEDIDO", db::Value(31605)));
        // Value and weight are sums over the order's lines, so with no lines they have to come out
        // as 0 for the row to be usable in the totals.
        EXPECT_EQ(m.Q_Carga.fieldByName("VALOR_TOTAL").value().asDouble(), 0);
        EXPECT_EQ(m.Q_Carga.fieldByName("PESO_BRUTO").value().asDouble(), 0);
        EXPECT_EQ(m.grdCarga->columns()[0].caption.toStdString(), "Ordem Carregamento");
    });
    admin("UPDATE ordax.config_ordax SET calculo_faturamento = NULL, ordem_carregamento_romaneio = 0");
}

TEST_F(LoadAssembly, ItemsOfTheDoubleClickedOrderAndTheLoadingOrderOfThisManifest) {
    pedido(31701, 3101);
    pedido(31702, 3101, 3135, 1);
    monta(3135, [&](Montagem& m) {
        ASSERT_TRUE(m.Q_Pedido_Disponivel.locate("SEQUENCIAL_PEDIDO", db::Value(31701)));
        // Taken from the cursor that locate has just placed, and used as the grid row to click.
        const int linha = m.Q_Pedido_Disponivel.currentRow();
        script_->answerForm([](ui::Form& f) {
            auto& i = dynamic_cast<manifests::TF_Romaneio_Detalhe_Itens_Pedido&>(f);
            // The key handed to the items form is what matters: it has to be the double-clicked
            // order, whose single line came from pedido().
            EXPECT_EQ(i.Q_Itens_Pedido.paramByName("SEQUENCIAL_PEDIDO").value().asInt(), 31701);
            EXPECT_EQ(i.Q_Itens_Pedido.rowCount(), 1);
            return ui::mrOk;
        });
        QAbstractItemView* v = m.grdPedidosDisponiveis->view();
        v->scrollTo(m.grdPedidosDisponiveis->model()->index(linha, 1));
        const QPoint ponto = v->visualRect(m.grdPedidosDisponiveis->model()->index(linha, 1)).center();
        // A plain click first makes the row current, as it would be for a clerk; the double click
        // at the same point then opens the items.
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, ponto);
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, ponto);
        // Queued after the double click has used up the first answer, so each form meets the
        // callback written for it.
        script_->answerForm([](ui::Form& f) {
            EXPECT_NE(dynamic_cast<manifests::TF_Romaneio_Detalhe_Ordem_Carregamento*>(&f), nullptr);
            return ui::mrOk;
        });
        m.B_OrdemCarregamento->click();
        // The dialog's parent is the editor, and the manifest number there is the one whose
        // loading order is to be arranged.
        EXPECT_EQ(dynamic_cast<TF_Romaneio_Detalhe*>(m.parentWidget())->numero_romaneio, 3135);
    });
}

// Does by hand what monta() does, because here the dialog must open from the key on the editor's
// load grid and not from the button.
TEST_F(LoadAssembly, EnterOnTheEditorsLoadGridAssemblesTheLoad) {
    pedido(31801, 3101, 3136, 1);
    admin("UPDATE ordax_ven.romaneio SET data = localtimestamp(0) WHERE sequencial_romaneio = 3136");
    lista_->B_LocalizaClick();
    ASSERT_TRUE(localiza(3136));
    // Set only when the form that opens is the load dialog; it stays false if Enter opens nothing
    // or something else.
    bool montagem = false;
    script_->answerForm([&](ui::Form& f) {
        auto& e = dynamic_cast<TF_Romaneio_Detalhe&>(f);
        e.PageControl1->setCurrentWidget(e.TabSheet2);
        script_->answerForm([&](ui::Form& d) {
            montagem = dynamic_cast<Montagem*>(&d) != nullptr;
            return ui::mrCancel;
        });
        // Keyboard focus goes to a widget only in the active window, so the test waits for the
        // activation before it sets the focus and presses Enter.
        e.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&e));
        e.grdCarga->view()->setFocus();
        QTest::keyClick(e.grdCarga->view(), Qt::Key_Return);
        // Leaves the editor the same way monta() does, with no edit left open on the list.
        if (lista_->Q_Romaneio.editing()) lista_->Q_Romaneio.cancel();
        e.Cancela();
        return ui::mrCancel;
    });
    lista_->B_Altera->click();
    EXPECT_TRUE(montagem);
}

// One order's value wherever it is shown: the manifest lists' order value and value to invoice,
// the card pre-authorisation (10% over the value) and the load list. A box of a kilogram product
// sold by the box is worth its weight (18.5 kg net a box until weighed), a line's discount comes
// off (the load list shows the value before it), a cancelled line is worth nothing.
TEST_F(LoadAssembly, OneOrderValueInEveryTotalAndInTheLoadList) {
    admin("INSERT INTO ordax_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_unidade_medida,"
          " codigo_unidade_peso, peso_liquido, peso_bruto, quantidade_embalagem, quantidade_caixa) VALUES"
          " (3201, 3201, 'COSTELA CX', 'CX', 'KG', 18.5, 19, 1, 1), (3202, 3202, 'LINGUICA', 'UN', NULL, 0.4, 0.5, 1, 1)"
          " ON CONFLICT DO NOTHING");
    // Line columns: product, shipped, quantity, shipped quantity, weighed kg, quantity to invoice,
    // unit price, discount %, label.
    const std::string caixasPesadas = "3201, 1, 6, 6, 111.3, 6, 39.90, 0, NULL";
    // 20 units at 12.50 make 250.00, and the 10% discount brings them to 225.00. The load list
    // shows the first figure, the order's value the second.
    const std::string unidadesComDesconto = "3202, 0, 20, 0, 0, 20, 12.50, 10, NULL";
    const std::string cancelada = "3201, 0, 4, 0, 0, 4, 39.90, 0, 'CANCELADO'";
    // `valor` goes by the quantity ordered and `faturar` by the quantity to invoice. The two
    // differ for the boxes not weighed yet: 2 boxes of 18.5 kg at 39.90 give 1476.30, and the one
    // box left to invoice gives 738.15. The pre-authorisation is 10% above the value to invoice,
    // here 1623.93. `carga` is the load list's value before discount.
    const struct {
        const char* nome;
        std::vector<std::string> linhas;
        const char *valor, *faturar, *preAutorizacao;
        double carga;
    } casos[] = {
        {"weighed boxes of a kilogram product", {caixasPesadas}, "4440.87", "4440.87", "4884.96", 4440.87},
        {"boxes not weighed yet, one of two cut", {"3201, 0, 2, 0, 0, 1, 39.90, 0, NULL"}, "1476.30", "738.15",
         "1623.93", 1476.30},
        {"units less their discount", {unidadesComDesconto}, "225.00", "225.00", "247.50", 250.00},
        {"a cancelled line", {cancelada}, "0.00", "0.00", "0.00", 0},
        {"weighed boxes, discounted units and a cancelled line", {caixasPesadas, unidadesComDesconto, cancelada},
         "4665.87", "4665.87", "5132.46", 4690.87},
    };
    int numero = 32000;
    for (const auto& c : casos) {
        // Orders run from 32001 in the order of the cases, which also gives the loading positions
        // from 1. The loop in the dialog counts the same way, so cases and orders stay paired.
        const int seq = ++numero;
        pedido(seq, 3101, 3125, seq - 32000);
        std::string linhas;
        int item = 0;
        // Line keys are the order's key times ten plus a running number, so the three lines of
        // order 32005 are 320051 to 320053. The case's text follows as the remaining columns, and
        // its order must match the column list of the insert below.
        for (const auto& l : c.linhas)
            linhas += std::string(linhas.empty() ? "" : ", ") + "(" + std::to_string(seq * 10 + ++item) + ", " +
                      std::to_string(seq) + ", 'U', " + l + ")";
        const std::string p = std::to_string(seq);
        // The line written by pedido() is removed first; its 2 units at 50 would otherwise be
        // added to each expected value.
        admin("DELETE FROM ordax_ven.item_pedido WHERE sequencial_pedido = " + p +
              "; UPDATE ordax_ven.pedido SET perc_pre_autorizacao = 10 WHERE sequencial_pedido = " + p +
              "; INSERT INTO ordax_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, tipo_unidade_medida,"
              " sequencial_produto, expedido, quantidade, quantidade_expedido, quantidade_peso, quantidade_faturar,"
              " valor_unitario, desconto, rotulo) VALUES " +
              linhas);
        // The three functions are read in one text, such as "4440.87|4440.87|4884.96", so rounding
        // to cents is compared as well. In the mixed case 4665.87 plus 10% is 5132.457, which has
        // to come out as 5132.46.
        EXPECT_EQ(sql("SELECT ordax_ven.valor_pedido(" + p + ") || '|' || ordax_ven.valor_pedido_faturar(" + p +
                      ") || '|' || ordax_ven.pkg_pedido__busca_valor_pre_autorizacao(" + p + ")"),
                  std::string(c.valor) + "|" + c.faturar + "|" + c.preAutorizacao)
            << c.nome;
    }
    monta(3125, [&](Montagem& m) {
        int seq = 32000;
        for (const auto& c : casos) {
            SCOPED_TRACE(c.nome);
            ASSERT_TRUE(m.Q_Carga.locate("SEQUENCIAL_PEDIDO", db::Value(++seq)));
            // For the mixed order the load shows 4440.87 plus 250.00, which is 4690.87, while its
            // value to invoice is 4665.87 with the discount taken off. Half a cent of tolerance
            // allows for the conversion to double without hiding a wrong cent.
            EXPECT_NEAR(m.Q_Carga.fieldByName("VALOR_TOTAL").value().asDouble(), c.carga, 0.005);
            EXPECT_NEAR(m.Q_Carga.fieldByName("VALOR_TOTAL_FATURAR").value().asDouble(), std::stod(c.faturar), 0.005);
        }
    });
}

}  // namespace
