// Transshipment as the host program reaches it over the demo rows: the clerk alters a master
// manifest, opens a child on its "Transbordo Carga" tab and presses "Montagem". Without authorised
// invoices the child is assembled from orders; with them, authorised invoices move with their
// orders. Screenshots are saved for a look (ORDAX_SCREENSHOT_DIR, else the working folder).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <fstream>
#include <sstream>

#include "framework/tf_erro.h"
#include "host/exports.h"
#include "host/library.h"
#include "manifests/criterios_montagem.h"
#include "manifests/legenda_montagem.h"
#include "manifests/tf_romaneio.h"
#include "manifests/tf_romaneio_detalhe.h"
#include "manifests/tf_romaneio_detalhe_itens_pedido.h"
#include "manifests/tf_romaneio_detalhe_ordem_carregamento.h"
#include "manifests/tf_romaneio_detalhe_pedido_romaneio_feriado.h"
#include "manifests/tf_romaneio_detalhe_pedido_transbordo.h"
#include "manifests/tf_romaneio_detalhe_transbordo.h"
#include "platform/db/messages.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/scripted_interaction.h"
#include "support/pg_test.h"
#include "support/qt_test.h"

using namespace ordax;
using namespace ordax::test;
using manifests::TF_Romaneio_Detalhe;
using Filho = manifests::TF_Romaneio_Detalhe_Transbordo;
using Montagem = manifests::TF_Romaneio_Detalhe_Pedido_Transbordo;

namespace {

// SetUp calls this for each test and opens both sessions on the returned name. The tests change
// orders, invoices and parameters freely, and one even installs a trigger, so each needs its own
// copy of the demo rows built from these four scripts.
std::string bancoDemo() {
    return cloneDemoDatabase(
        {"200_manifests.sql", "220_manifest_editor.sql", "350_load_assembly.sql", "360_transshipment.sql"});
}

// Renders the widget through grab(), so what is saved is the widget itself and not the screen
// around it. An empty image fails the test, while the result of save() is not checked: the
// pictures are for a person to look at and decide nothing.
void salva(QWidget& w, const QString& nome) {
    const QImage imagem = w.grab().toImage();
    ASSERT_FALSE(imagem.isNull());
    imagem.save(qEnvironmentVariable("ORDAX_SCREENSHOT_DIR", QDir::currentPath()) + "/" + nome + ".png");
}

// Clicks the centre of the tab with the mouse instead of setting the current page, so the page
// change takes the path a clerk's click takes. The closing check catches a page that is not in the
// control or whose tab could not be hit; being an ASSERT in a helper, it ends the helper and not
// the calling test.
void clicaAba(QTabWidget* abas, QWidget* pagina) {
    const int i = abas->indexOf(pagina);
    QTest::mouseClick(abas->tabBar(), Qt::LeftButton, {}, abas->tabBar()->tabRect(i).center());
    ASSERT_EQ(abas->currentWidget(), pagina);
}

// Deliveries the sector list counts in a city.
int entregasNaCidade(const db::Dataset& setores, int cidade) {
    // Every matching row is added up, because a city can stand on more than one row of the list. A
    // city with no row gives 0, which is why the caller first asserts a positive count before
    // expecting it to fall by one.
    int total = 0;
    for (int i = 0; i < setores.rowCount(); ++i)
        if (setores.valueAt(i, setores.fieldByName("ID_CIDADE").index()).asInt() == cidade)
            total += int(setores.valueAt(i, setores.fieldByName("TOTAL_ENTREGAS").index()).asInt());
    return total;
}

// Finds the first row whose field holds the number, or -1 when there is none, so the tests read
// ">= 0" as listed and "< 0" as not listed. Null fields are skipped before the comparison. Rows
// shift after an add, a remove or a sort, so the result must be asked for again after each of
// them.
int linhaDo(const db::Dataset& d, const char* campo, int valor) {
    const int coluna = d.fieldByName(campo).index();
    for (int i = 0; i < d.rowCount(); ++i)
        if (!d.valueAt(i, coluna).isNull() && d.valueAt(i, coluna).asInt() == valor) return i;
    return -1;
}

// Ticks a row's mark the way a click on its check box does.
void marca(ui::DataGrid* g, int linha) {
    const QModelIndex i = g->model()->index(linha, 0);
    ASSERT_TRUE(g->model()->setData(i, Qt::Checked, Qt::CheckStateRole));
}

// Chooses an entry of a combo box with the arrow keys.
void escolhe(QComboBox* c, const QString& texto) {
    // The keys are sent to the combo box itself, one entry per press, so its change handling also
    // runs for the entries passed on the way. The target is asserted to exist first; without that,
    // an index of -1 would keep the loop pressing Up with nowhere to stop.
    c->setFocus();
    const int alvo = c->findText(texto);
    ASSERT_GE(alvo, 0) << texto.toStdString();
    while (c->currentIndex() != alvo)
        QTest::keyClick(c, c->currentIndex() < alvo ? Qt::Key_Down : Qt::Key_Up);
}

// Works with two database sessions: the library under test runs on host_, while admin_ prepares
// rows and reads the results from outside. Forms and questions are answered by a script instead of
// a person, so a test queues the answer first and then clicks the button that asks for it.
class TransshipmentHost : public ::testing::Test {
  protected:
    void SetUp() override {
        qtApp();
        banco_ = bancoDemo();
        admin_ = connectAdmin(banco_);
        // The script is owned by the interaction slot once it is installed, so a plain pointer is
        // taken before the move for the tests to queue answers with. The interaction that was
        // there before is kept in anterior_ for TearDown.
        auto s = std::make_unique<ui::ScriptedInteraction>(
            [](const QString& why) { ADD_FAILURE() << why.toStdString(); });
        script_ = s.get();
        anterior_ = ui::setInteraction(std::move(s));
        host_ = connectAs("ordax_host", PgSettings::passwordOf("ordax_host"), banco_);
        // SET ROLE changes the role whose rights apply, while the login of the session stays
        // ordax_host. The tests later expect ORDAX_HOST as the user stamped on orders that the
        // dialog moves.
        exec(host_.get(), "SET ROLE ordax_user");
    }
    void TearDown() override {
        if (!script_) return;  // the database was not reached
        // Failures are read while the script is still installed, since script_ does not own it.
        // LibExit comes before the old interaction returns, so whatever the library asks while
        // closing still reaches the script. The sessions are members and outlive this method, so
        // they are still open when the library exits.
        EXPECT_TRUE(script_->failures().isEmpty()) << script_->failures().join("; ").toStdString();
        LibExit();
        ui::setInteraction(std::move(anterior_));
    }
    // Reads through the administrator's session, so a change made by the dialog shows up here once
    // the host's session has committed it. A passing check therefore proves more than a check on
    // the dialog's own lists would.
    std::string sql(const std::string& s) { return scalar(admin_.get(), s); }

    // The manifest list, as the host opens it.
    manifests::TF_Romaneio* abreLista() {
        // The library gets the raw connection and the fixture keeps owning it. The hand-over must
        // come before the list is opened, since the list reads through that session. A form of
        // another type gives null here, which the callers assert against.
        DBSync(nullptr, host_.get(), nullptr);
        executa_romaneio(nullptr, false);
        return qobject_cast<manifests::TF_Romaneio*>(host::F_Romaneio);
    }
    // The list, Alter of the master, its transshipment tab, Alter of the child and "Montagem".
    void montagem(int mestre, int filho, const std::function<void(Montagem&)>& acao) {
        auto* lista = abreLista();
        ASSERT_NE(lista, nullptr);
        montagem(lista, mestre, filho, acao);
    }
    // The same from a list already open.
    void montagem(manifests::TF_Romaneio* lista, int mestre, int filho, const std::function<void(Montagem&)>& acao) {
        // Becomes true once the innermost handler has run the test's action. Without it, a click
        // that opened no dialog would skip all the checks in acao and the test would pass without
        // having tested anything.
        bool visto = false;
        // Three forms open one inside another, and each handler queues the answer for the next
        // form just before the click that opens it. The handlers capture locals by reference,
        // which holds because each click returns after its form has been answered and closed.
        script_->answerForm([&](ui::Form& f) {
            auto& e = dynamic_cast<TF_Romaneio_Detalhe&>(f);
            clicaAba(e.PageControl1, e.Tab_Transbordo);
            // Alter works on the current row of the transshipment list, so the child has to be
            // located before the click. The same goes for the master in the list further down.
            EXPECT_TRUE(e.Q_RomaneioTransbordo.locate("SEQUENCIAL_ROMANEIO", db::Value(filho)));
            script_->answerForm([&](ui::Form& fc) {
                auto& c = dynamic_cast<Filho&>(fc);
                clicaAba(c.PageControl1, c.TabCarga);
                script_->answerForm([&](ui::Form& d) {
                    EXPECT_TRUE(d.isVisible());
                    // An ASSERT that fails inside acao ends acao alone: the flag is still set, the
                    // dialog is still cancelled and the outer forms close in order. The failure
                    // itself is recorded by the test framework.
                    acao(dynamic_cast<Montagem&>(d));
                    visto = true;
                    // Cancelling does not take back what acao did with the add and remove buttons;
                    // the tests read those moves from the other session while the dialog is still
                    // open.
                    return ui::mrCancel;
                });
                c.b_montagem->click();
                // Leaves no pending edit on the child when its form closes. The master's list is
                // treated the same way one level up, so that the list is out of edit mode before
                // another visit starts from it.
                if (c.MainTable->editing()) c.MainTable->cancel();
                return ui::mrCancel;
            });
            e.b_alteratransbordo->click();
            if (lista->Q_Romaneio.editing()) lista->Q_Romaneio.cancel();
            return ui::mrCancel;
        });
        ASSERT_TRUE(lista->Q_Romaneio.locate("SEQUENCIAL_ROMANEIO", db::Value(mestre)));
        lista->B_Altera->click();
        EXPECT_TRUE(visto);
    }

    std::string banco_;
    PgConn admin_;
    PgConn host_;
    // A session the host hands over after losing its first one (kept until the library exits).
    PgConn restaurada_;
    // Stays null until SetUp has got past the administrator's connection, and TearDown uses that
    // to tell whether there is anything to close.
    ui::ScriptedInteraction* script_ = nullptr;
    std::unique_ptr<ui::Interaction> anterior_;
};

// Walks through the whole order mode on manifests that have no authorised invoice: 35003 comes
// from the open orders and 35031 from the master, then 35003 is taken off again. The steps build
// on each other, so the order of the blocks matters.
TEST_F(TransshipmentHost, OrderModeFillsTheChildFromTheMasterAndTheOpenOrders) {
    // An order of the master that a picker may move to the child.
    exec(admin_.get(), "UPDATE ordax_ven.pedido SET sequencial_romaneio = 1006 WHERE sequencial_pedido = 35031");
    montagem(1006, 1007, [&](Montagem& m) {
        EXPECT_EQ(m.windowTitle(), "Pedidos");
        EXPECT_FALSE(m.PageControl->isTabVisible(m.PageControl->indexOf(m.TabNotas)));
        EXPECT_EQ(m.lblRomaneio->text(), "Romaneio: 1007");
        // Add with nothing marked takes the current row.
        const int sorocaba = entregasNaCidade(m.Q_Setor, 3503);
        ASSERT_GT(sorocaba, 0);
        const int atual = linhaDo(m.Q_Pedido_Disponivel, "SEQUENCIAL_PEDIDO", 35003);
        ASSERT_GE(atual, 0);
        m.Q_Pedido_Disponivel.moveTo(atual);
        m.B_Adiciona->click();
        EXPECT_EQ(sql("SELECT sequencial_romaneio FROM ordax_ven.pedido WHERE sequencial_pedido = 35003"), "1007");
        EXPECT_LT(linhaDo(m.Q_Pedido_Disponivel, "SEQUENCIAL_PEDIDO", 35003), 0);
        EXPECT_GE(linhaDo(m.Q_Carga, "SEQUENCIAL_PEDIDO", 35003), 0);
        // The sector page counts the order no more; every column it has shows a field of its list.
        clicaAba(m.PageControl, m.TabSetorEntrega);
        EXPECT_EQ(entregasNaCidade(m.Q_Setor, 3503), sorocaba - 1);
        for (const ui::GridColumn& c : m.grdSetor->columns())
            EXPECT_NE(m.Q_Setor.findField(c.fieldName.toStdString()), nullptr) << c.fieldName.toStdString();
        EXPECT_EQ(m.grdSetor->columnByField("QUANTIDADE")->caption, "Quantidade");
        clicaAba(m.PageControl, m.TabAvulso);
        salva(m, "transshipment_order_mode");
        // The items of the load's current order.
        m.Q_Carga.moveTo(linhaDo(m.Q_Carga, "SEQUENCIAL_PEDIDO", 35003));
        bool itensVistos = false;
        script_->answerForm([&](ui::Form& f) {
            auto& itens = dynamic_cast<manifests::TF_Romaneio_Detalhe_Itens_Pedido&>(f);
            EXPECT_EQ(itens.Q_Itens_Pedido.paramByName("SEQUENCIAL_PEDIDO").value().asInt(), 35003);
            itensVistos = true;
            return ui::mrCancel;
        });
        m.B_ItensPedido->click();
        EXPECT_TRUE(itensVistos);
        // The master's order, picked in "Pedidos Montados", moves to the child.
        clicaAba(m.PageControlAvulso, m.TabPedidosMontados);
        // Both pages of "Avulso" show the same dataset, which holds the orders of the page in
        // front. Clicking the tab has replaced the open orders with those of other manifests, so
        // 35031 can be found here and its row number fits grdPedidosMontados.
        const int doMestre = linhaDo(m.Q_Pedido_Disponivel, "SEQUENCIAL_PEDIDO", 35031);
        ASSERT_GE(doMestre, 0);
        m.grdPedidosMontados->view()->selectRow(doMestre);
        m.B_Adiciona->click();
        EXPECT_EQ(sql("SELECT sequencial_romaneio FROM ordax_ven.pedido WHERE sequencial_pedido = 35031"), "1007");
        // Title click sorts the list by that column (it came newest arrival first).
        auto emOrdem = [&m] {
            const int coluna = m.Q_Pedido_Disponivel.fieldByName("NUMERO_PEDIDO").index();
            std::vector<std::string> numeros;
            for (int i = 0; i < m.Q_Pedido_Disponivel.rowCount(); ++i)
                numeros.push_back(m.Q_Pedido_Disponivel.valueAt(i, coluna).asString());
            return std::is_sorted(numeros.begin(), numeros.end()) && numeros.size() > 1;
        };
        EXPECT_FALSE(emOrdem());
        m.grdPedidosMontados->onTitleClick(*m.grdPedidosMontados->columnByField("NUMERO_PEDIDO"));
        EXPECT_TRUE(emOrdem());
        // Remove takes the marked load rows off; the load list is not read again (an order another
        // clerk put on the child meanwhile is not shown).
        const int naCarga = linhaDo(m.Q_Carga, "SEQUENCIAL_PEDIDO", 35003);
        ASSERT_GE(naCarga, 0);
        // The count tells a removed row from a list read again. Taking 35003 off gives antes - 1,
        // whereas a new read would also bring in 35004, put on the child just before, and the
        // count would be back at antes.
        const int antes = m.Q_Carga.rowCount();
        exec(admin_.get(), "UPDATE ordax_ven.pedido SET sequencial_romaneio = 1007 WHERE sequencial_pedido = 35004");
        m.grdCarga->view()->selectRow(naCarga);
        m.B_Remove->click();
        // Null is turned into a text of its own, so an order that stands on no manifest can be
        // compared like any other value.
        EXPECT_EQ(sql("SELECT COALESCE(CAST(sequencial_romaneio AS text), '<null>') FROM ordax_ven.pedido "
                      "WHERE sequencial_pedido = 35003"),
                  "<null>");
        EXPECT_EQ(m.Q_Carga.rowCount(), antes - 1);
        EXPECT_LT(linhaDo(m.Q_Carga, "SEQUENCIAL_PEDIDO", 35004), 0);
        // The loading-order editor opens on the child.
        script_->answerForm([&](ui::Form& o) {
            auto& ordem = dynamic_cast<manifests::TF_Romaneio_Detalhe_Ordem_Carregamento&>(o);
            EXPECT_GE(linhaDo(ordem.Q_Pedido_Romaneio, "SEQUENCIAL_PEDIDO", 35031), 0);
            EXPECT_LT(linhaDo(ordem.Q_Pedido_Romaneio, "SEQUENCIAL_PEDIDO", 20005), 0);
            return ui::mrCancel;
        });
        m.B_OrdemCarregamento->click();
    });
}

// The order lists carry the load-assembly dialog's captions, and every caption and the manifest
// panel read whole.
TEST_F(TransshipmentHost, OrderModeCaptionsAreTheLoadAssemblysAndReadWhole) {
    montagem(1006, 1007, [&](Montagem& m) {
        const std::pair<const char*, const char*> titulos[] = {
            {"PREFERENCIA_FATURAMENTO", "Pref. Fat."}, {"VALOR_TOTAL", "Total"},  {"TOTAL_VOLUME", "Total Volumes"},
            {"PESO_BRUTO", "P. Bruto"},                {"ORDEM", "Cód. Ordem"}, {"REPRESENTANTE", "Gerente/Supervisor"},
            {"CODIGO_CLIENTE", "Cod. Cliente"}};
        for (const auto& [campo, titulo] : titulos) {
            // Asserted before the caption is read, because the next line goes through the returned
            // pointer. The field name is added to the message, since the loop would otherwise not
            // say which column is missing.
            ASSERT_TRUE(m.grdPedidosDisponiveis->columnByField(campo)) << campo;
            EXPECT_EQ(m.grdPedidosDisponiveis->columnByField(campo)->caption, QString::fromUtf8(titulo)) << campo;
        }
        EXPECT_EQ(m.PanelPeso->findChild<QLabel*>("lblPesoBrutoTitulo")->text(), "Bruto (Kg)");
        for (ui::DataGrid* g : {m.grdPedidosDisponiveis, m.grdPedidosMontados, m.grdCarga, m.grdSetor}) {
            // Measures each caption in the header's own font and asks for 8 pixels more than the
            // text. A caption 60 pixels wide thus needs a column of at least 68. Hidden columns
            // are skipped, as the view reports a width of 0 for them.
            const QFontMetrics fm(g->view()->horizontalHeader()->font());
            for (int c = 0; c < int(g->columns().size()); ++c) {
                if (!g->columns()[size_t(c)].visible) continue;
                const QString titulo = g->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
                EXPECT_GE(g->view()->columnWidth(c), fm.horizontalAdvance(titulo) + 8) << titulo.toStdString();
            }
        }
        // The size hint is the room the label's text needs, so a narrower label would cut the
        // manifest number.
        EXPECT_GE(m.lblRomaneio->width(), m.lblRomaneio->sizeHint().width()) << m.lblRomaneio->text().toStdString();
        salva(m, "transshipment_captions");
    });
}

TEST_F(TransshipmentHost, OrderModeLegendHolidaysAndSelectAll) {
    // One holiday, two days ahead, in the city of client 3501 (the others depend on the date).
    exec(admin_.get(), "DELETE FROM ordax_ven.feriado_cidade WHERE id_feriado_cidade <> 3501");
    montagem(1006, 1007, [&](Montagem& m) {
        EXPECT_TRUE(m.GB_Legenda->isVisibleTo(&m));
        EXPECT_EQ(m.GB_Legenda->title(), "Legenda");
        // The holidays of the "Avulso" list of the page shown and of the child's load.
        struct Feriados {
            std::vector<std::string> pedidos, carga;
        };
        // Opens the holiday form through its button, copies the texts of both lists and cancels.
        // The texts are copied because they are read while the form is open and compared after it
        // has closed. A source without a dataset counts as an empty list.
        auto feriados = [&] {
            Feriados lidos;
            script_->answerForm([&](ui::Form& f) {
                auto& h = dynamic_cast<manifests::TF_Romaneio_Detalhe_Pedido_Romaneio_Feriado&>(f);
                for (auto [fonte, destino] : {std::pair{&h.DS_Feriado_Pedidos, &lidos.pedidos},
                                              std::pair{&h.DS_Feriado_Carga, &lidos.carga}}) {
                    db::Dataset* d = fonte->dataset();
                    for (int i = 0; d && i < d->rowCount(); ++i)
                        destino->push_back(d->valueAt(i, d->fieldByName("FERIADO").index()).asString());
                }
                return ui::mrCancel;
            });
            m.B_Feriados->click();
            return lidos;
        };
        const std::vector<std::string> aniversario{"ANIVERSARIO DA CIDADE"}, nenhum;
        // At first 35001 is still an open order, so its city's holiday shows under the orders and
        // the load has none. After the add the two lists trade places, and the same helper is used
        // for both readings.
        Feriados f = feriados();
        EXPECT_EQ(f.pedidos, aniversario);
        EXPECT_EQ(f.carga, nenhum);
        // Once its order is on the child the holiday belongs to the load.
        m.Q_Pedido_Disponivel.moveTo(linhaDo(m.Q_Pedido_Disponivel, "SEQUENCIAL_PEDIDO", 35001));
        m.B_Adiciona->click();
        ASSERT_EQ(sql("SELECT sequencial_romaneio FROM ordax_ven.pedido WHERE sequencial_pedido = 35001"), "1007");
        f = feriados();
        EXPECT_EQ(f.pedidos, nenhum);
        EXPECT_EQ(f.carga, aniversario);
        // On "Pedidos Montados" the list of other manifests' orders gives the holidays (35012
        // waits on 3501 for the same city).
        clicaAba(m.PageControlAvulso, m.TabPedidosMontados);
        EXPECT_EQ(feriados().pedidos, aniversario);

        // "Seleciona Todos" (Ctrl+T) marks every row of the grid and ends on the first row.
        m.show();
        m.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
        struct Grade {
            const char* nome;
            QWidget* pagina;
            ui::DataGrid* grade;
        };
        for (const Grade& g : {Grade{"other manifests", m.TabAvulso, m.grdPedidosMontados},
                               Grade{"load", m.TabAvulso, m.grdCarga},
                               Grade{"sectors", m.TabSetorEntrega, m.grdSetor}}) {
            clicaAba(m.PageControl, g.pagina);
            db::Dataset* d = g.grade->dataSource()->dataset();
            ASSERT_GT(d->rowCount(), 1) << g.nome;
            // Starts from the last row so that ending on the first one means something. With 4
            // rows the cursor goes from 3 to 0; with a single row it would be at 0 already, which
            // is why more than one row is asserted.
            d->moveTo(d->rowCount() - 1);
            g.grade->view()->setFocus();
            QTest::keyClick(g.grade->view(), Qt::Key_T, Qt::ControlModifier);
            EXPECT_EQ(g.grade->selectedRows().size(), size_t(d->rowCount())) << g.nome;
            EXPECT_EQ(d->currentRow(), 0) << g.nome;
        }
        // The available list is checked apart from the loop because its inner page has to be
        // brought to the front first: it shares its dataset with "Pedidos Montados", and the row
        // count must be that of the open orders.
        clicaAba(m.PageControl, m.TabAvulso);
        clicaAba(m.PageControlAvulso, m.TabPedidosDisponiveis);
        m.grdPedidosDisponiveis->view()->setFocus();
        QTest::keyClick(m.grdPedidosDisponiveis->view(), Qt::Key_T, Qt::ControlModifier);
        EXPECT_EQ(m.grdPedidosDisponiveis->selectedRows().size(), size_t(m.Q_Pedido_Disponivel.rowCount()));
        salva(m, "transshipment_order_mode_all_selected");
        m.hide();
    });
}

TEST_F(TransshipmentHost, OrderModeRefusalsSectorsColoursAndShippedRemoval) {
    // Customer 3503 owes an overdue receivable; one holiday two days ahead, in Campinas.
    exec(admin_.get(), R"SQL(
DELETE FROM ordax_ven.feriado_cidade WHERE id_feriado_cidade <> 3501;
UPDATE ordax_ven.parametros SET valida_cliente_dev_romaneio = 1 WHERE codigo_empresa = 1;
INSERT INTO ordax_fin.especie_cobranca (id_especie_cobranca, descricao, tipo) VALUES (3691, 'CARTEIRA', 'CA');
INSERT INTO ordax_fin.titulo_receber (id_titulo_receber, codigo_cliente, codigo_empresa_local, id_especie_cobranca,
    numero_titulo, data_vencimento, valor) VALUES (3691, 3503, 1, 3691, 'D-3503', CAST(ordax.sysdate() AS date) - 10, 100);
)SQL");
    // Taken before the dialog opens and compared after it has closed, so it covers every add and
    // remove of the test. concat_ws leaves nulls out, so an order without a stamp gives an empty
    // text that can still be compared.
    const std::string carimbo20006 = sql(
        "SELECT concat_ws('|', usuario_inclusao_romaneio, data_inclusao_romaneio) FROM ordax_ven.pedido "
        "WHERE sequencial_pedido = 20006");
    // Reads the text colour the grid's model gives for column 1 of the order's row. The grid must
    // be one that shows the dataset passed, because the row number found in the dataset is used as
    // the row of the model.
    auto cor = [](ui::DataGrid* g, const db::Dataset& d, int pedido) {
        return g->model()->index(linhaDo(d, "SEQUENCIAL_PEDIDO", pedido), 1).data(Qt::ForegroundRole).value<QColor>();
    };
    montagem(1006, 1007, [&](Montagem& m) {
        // Colours: the available list knows blue (advance billing), the other manifests' list and
        // the load do not; green only for the candidates.
        EXPECT_EQ(cor(m.grdPedidosDisponiveis, m.Q_Pedido_Disponivel, 35001), QColor(Qt::red));
        EXPECT_EQ(cor(m.grdPedidosDisponiveis, m.Q_Pedido_Disponivel, 35002), QColor(0, 128, 0));
        EXPECT_EQ(cor(m.grdPedidosDisponiveis, m.Q_Pedido_Disponivel, 35003), QColor(Qt::blue));

        // Two rows marked, the overdue customer refused: its row stays in the list.
        for (int p : {35002, 35003})
            m.grdPedidosDisponiveis->view()->selectionModel()->select(
                m.grdPedidosDisponiveis->model()->index(linhaDo(m.Q_Pedido_Disponivel, "SEQUENCIAL_PEDIDO", p), 0),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // The No is queued ahead of the click, as the question comes up while the add is running.
        script_->answer(ui::mrNo);
        m.B_Adiciona->click();
        EXPECT_EQ(script_->last().caption.toStdString(), ".:Aviso:.");
        EXPECT_EQ(sql("SELECT concat_ws('|', sequencial_romaneio, usuario_inclusao_romaneio) FROM ordax_ven.pedido "
                      "WHERE sequencial_pedido = 35002"),
                  "1007|ORDAX_HOST");
        EXPECT_EQ(sql("SELECT COALESCE(CAST(sequencial_romaneio AS text), '-') FROM ordax_ven.pedido "
                      "WHERE sequencial_pedido = 35003"),
                  "-");
        EXPECT_GE(linhaDo(m.Q_Pedido_Disponivel, "SEQUENCIAL_PEDIDO", 35003), 0);
        EXPECT_LT(linhaDo(m.Q_Pedido_Disponivel, "SEQUENCIAL_PEDIDO", 35002), 0);
        EXPECT_EQ(cor(m.grdCarga, m.Q_Carga, 35002), QColor(Qt::black));  // later preference: black on the load

        // Campinas' sector row attaches 35001 alone; the orders already on the child keep their stamps.
        clicaAba(m.PageControl, m.TabSetorEntrega);
        // The row is looked up by city, not by position, and -1 would mean that Campinas is not
        // listed. The add on this page takes the current sector row, hence the moveTo that
        // follows.
        int campinas = -1;
        for (int i = 0; i < m.Q_Setor.rowCount(); ++i)
            if (m.Q_Setor.valueAt(i, m.Q_Setor.fieldByName("ID_CIDADE").index()).asInt() == 3501) campinas = i;
        ASSERT_GE(campinas, 0);
        m.Q_Setor.moveTo(campinas);
        // Joins order, user and time of all orders on the child into one text, sorted so that two
        // readings can be compared. After the sector add the same text is built without 35001;
        // equality shows that the add wrote nothing to the orders that were already there.
        const std::string antes = sql(
            "SELECT string_agg(concat_ws('|', sequencial_pedido, usuario_inclusao_romaneio, data_inclusao_romaneio), ',' "
            "ORDER BY sequencial_pedido) FROM ordax_ven.pedido WHERE sequencial_romaneio = 1007");
        m.B_Adiciona->click();
        EXPECT_EQ(sql("SELECT concat_ws('|', sequencial_romaneio, usuario_inclusao_romaneio) FROM ordax_ven.pedido "
                      "WHERE sequencial_pedido = 35001"),
                  "1007|ORDAX_HOST");
        EXPECT_EQ(sql("SELECT string_agg(concat_ws('|', sequencial_pedido, usuario_inclusao_romaneio, "
                      "data_inclusao_romaneio), ',' ORDER BY sequencial_pedido) FROM ordax_ven.pedido "
                      "WHERE sequencial_romaneio = 1007 AND sequencial_pedido <> 35001"),
                  antes);
        EXPECT_EQ(cor(m.grdCarga, m.Q_Carga, 35001), QColor(Qt::red));

        // A re-delivery with picked lots counts in the shipped question; nothing is renumbered.
        exec(admin_.get(),
             "UPDATE ordax_ven.pedido SET reentrega = 1 WHERE sequencial_pedido = 35002;"
             "INSERT INTO ordax_ven.item_pedido_lote (sequencial_item_pedido_lote, sequencial_item_pedido)"
             " VALUES (3691, 350021)");
        // Read without 35002 before the removal and without any exclusion afterwards, when 35002
        // must be gone. The two texts match if the remaining orders keep their loading numbers:
        // with 1, 2 and 3 and the second one removed, 1 and 3 stay as they are.
        const std::string ordens = sql(
            "SELECT string_agg(concat_ws('=', sequencial_pedido, ordem_carregamento), ',' ORDER BY sequencial_pedido) "
            "FROM ordax_ven.pedido WHERE sequencial_romaneio = 1007 AND sequencial_pedido <> 35002");
        m.grdCarga->view()->selectRow(linhaDo(m.Q_Carga, "SEQUENCIAL_PEDIDO", 35002));
        script_->answer(ui::mrYes);
        m.B_Remove->click();
        // The whole question is compared, including the count, the order's number and the carriage
        // returns between the lines, so a change of wording in the dialog has to be made here as
        // well.
        EXPECT_EQ(script_->last().text.toStdString(),
                  "Existem 1 pedidos selecionados com situação \"expedido/em expedição\".\rPedidos => P-35002\r"
                  "Deseja remover esses pedidoS desse romaneio?\r\rOBSERVAÇÃO: Retirar esses pedidos não anulará a "
                  "expedição dos mesmos que já se encontra baixado no estoque.");
        EXPECT_EQ(sql("SELECT COALESCE(CAST(sequencial_romaneio AS text), '-') FROM ordax_ven.pedido "
                      "WHERE sequencial_pedido = 35002"),
                  "-");
        EXPECT_EQ(sql("SELECT string_agg(concat_ws('=', sequencial_pedido, ordem_carregamento), ',' ORDER BY "
                      "sequencial_pedido) FROM ordax_ven.pedido WHERE sequencial_romaneio = 1007"),
                  ordens);
        // On the other manifests' page advance billing is not blue.
        clicaAba(m.PageControl, m.TabAvulso);
        clicaAba(m.PageControlAvulso, m.TabPedidosMontados);
        EXPECT_EQ(cor(m.grdPedidosMontados, m.Q_Pedido_Disponivel, 35032), QColor(Qt::black));
    });
    // Read after the dialog has closed, against the value from before it opened: none of the adds
    // and removals above may have stamped 20006 again.
    EXPECT_EQ(sql("SELECT concat_ws('|', usuario_inclusao_romaneio, data_inclusao_romaneio) FROM ordax_ven.pedido "
                  "WHERE sequencial_pedido = 20006"),
              carimbo20006);
}

TEST_F(TransshipmentHost, AnAuthorisedInvoiceOfTheMasterSwitchesToInvoiceMode) {
    // The first visit proves that the pair starts in order mode, so the change of title in the
    // second one comes from the invoice inserted in between. The mode is thus decided anew on each
    // opening.
    montagem(1006, 1007, [&](Montagem& m) { EXPECT_EQ(m.windowTitle(), "Pedidos"); });
    // Copies customer and order number from order 20005, so the invoice fits an existing order,
    // and places it on master 1006. The invoice has to stand on the master for the switch, and the
    // second visit finds it in the master's list.
    exec(admin_.get(),
         "INSERT INTO ordax_mat.nota_saida (sequencial_nota_saida, nota_saida, especie, data_emissao, valor_total,"
         " codigo_cliente, sequencial_pedido, sequencial_romaneio, situacao)"
         " SELECT 3692, 6920, 'NFE', ordax.sysdate(), 10, codigo_cliente, sequencial_pedido, 1006, 'I'"
         "   FROM ordax_ven.pedido WHERE sequencial_pedido = 20005");
    montagem(1006, 1007, [&](Montagem& m) {
        EXPECT_EQ(m.windowTitle(), "Transbordo de Notas Autorizadas");
        EXPECT_GE(linhaDo(m.Q_NotasMestre, "SEQUENCIAL_NOTA_SAIDA", 3692), 0);
    });
}

TEST_F(TransshipmentHost, ShownAgainAfterPedidosMontadosListsOpenOrdersOnly) {
    exec(admin_.get(), "UPDATE ordax_ven.pedido SET sequencial_romaneio = 1006 WHERE sequencial_pedido = 35031");
    // One list serves both visits, so the second one starts from the state the first one left
    // behind. The first ends on "Pedidos Montados"; the second must be back on the open orders,
    // without 35031, which is on 1006, and with 35003.
    auto* lista = abreLista();
    ASSERT_NE(lista, nullptr);
    montagem(lista, 1006, 1007, [&](Montagem& m) {
        clicaAba(m.PageControlAvulso, m.TabPedidosMontados);
        EXPECT_GE(linhaDo(m.Q_Pedido_Disponivel, "SEQUENCIAL_PEDIDO", 35031), 0);
    });
    montagem(lista, 1006, 1007, [&](Montagem& m) {
        EXPECT_EQ(m.PageControlAvulso->currentWidget(), m.TabPedidosDisponiveis);
        EXPECT_LT(linhaDo(m.Q_Pedido_Disponivel, "SEQUENCIAL_PEDIDO", 35031), 0);
        EXPECT_GE(linhaDo(m.Q_Pedido_Disponivel, "SEQUENCIAL_PEDIDO", 35003), 0);
    });
}

TEST_F(TransshipmentHost, AnInvoiceAuthorisedWhileOrderModeIsOpenKeepsItsOrder) {
    exec(admin_.get(), "UPDATE ordax_ven.pedido SET sequencial_romaneio = 1006 WHERE sequencial_pedido = 35031");
    montagem(1006, 1007, [&](Montagem& m) {
        clicaAba(m.PageControlAvulso, m.TabPedidosMontados);
        const int linha = linhaDo(m.Q_Pedido_Disponivel, "SEQUENCIAL_PEDIDO", 35031);
        ASSERT_GE(linha, 0);
        // Another clerk's invoice is authorised meanwhile.
        exec(admin_.get(),
             "INSERT INTO ordax_mat.nota_saida (sequencial_nota_saida, nota_saida, especie, sequencial_pedido, "
             "sequencial_romaneio, situacao) VALUES (3693, 6930, 'NFE', 35031, 1006, 'I')");
        m.grdPedidosMontados->view()->selectRow(linha);
        script_->answer(ui::mrOk);
        m.B_Adiciona->click();
        EXPECT_EQ(script_->last().text.toStdString(),
                  "Atenção! O Pedido P-35031 possui nota fiscal autorizada e só pode ir para o romaneio de "
                  "transbordo com suas notas fiscais. Verifique!");
        EXPECT_EQ(sql("SELECT sequencial_romaneio FROM ordax_ven.pedido WHERE sequencial_pedido = 35031"), "1006");
        EXPECT_GE(linhaDo(m.Q_Pedido_Disponivel, "SEQUENCIAL_PEDIDO", 35031), 0);
        // An open order whose authorised invoice stands on no manifest splits nothing: it goes.
        clicaAba(m.PageControlAvulso, m.TabPedidosDisponiveis);
        // The counterpart of the refusal: this invoice has the same status but no manifest, so
        // moving its order parts it from nothing. Earlier questions are cleared before the add, so
        // that the empty list checked afterwards speaks of this click alone.
        exec(admin_.get(),
             "INSERT INTO ordax_mat.nota_saida (sequencial_nota_saida, nota_saida, especie, sequencial_pedido, "
             "situacao) VALUES (3694, 6940, 'NFE', 35003, 'I')");
        m.Q_Pedido_Disponivel.moveTo(linhaDo(m.Q_Pedido_Disponivel, "SEQUENCIAL_PEDIDO", 35003));
        script_->clearQuestions();
        m.B_Adiciona->click();
        EXPECT_TRUE(script_->questions().empty());
        EXPECT_EQ(sql("SELECT sequencial_romaneio FROM ordax_ven.pedido WHERE sequencial_pedido = 35003"), "1007");
    });
}

TEST_F(TransshipmentHost, OrderModeCriteriaNarrowBothPages) {
    exec(admin_.get(),
         "UPDATE ordax_ven.pedido SET sequencial_romaneio = 1006 WHERE sequencial_pedido IN (35031, 35032)");
    // Chooses company 1 for the host's session, the company whose typing filter the loop below
    // changes.
    exec(host_.get(), "SELECT ordax.pkg_ordax__set_empresa(1)");
    const std::vector<int> abertos{35001, 35002, 35003}, doMestre{35031, 35032};
    struct Caso {
        const char* nome;
        const char* digitacao;
        int preferencia;  // configuration of the billing-preference switch
        bool montados;    // the "Pedidos Montados" page
        std::function<void(Montagem&)> escolha;
        std::vector<int> ficam;
    };
    // Each case sets the configuration, works the filter box and names the orders that must
    // remain. The expected numbers follow the order of the lists above, since the result is
    // gathered in that order and the vectors are compared element by element.
    const Caso casos[] = {
        {"order",
         "E",
         0,
         false,
         [](Montagem& m) {
             escolhe(m.GB_Filtro->cbCriterio1, "Pedido");
             escolhe(m.GB_Filtro->cbValor1, "P-35003");
         },
         {35003}},
        {"another typing filter ignores the criteria", "X", 0, false,
         [](Montagem& m) {
             escolhe(m.GB_Filtro->cbCriterio1, "Pedido");
             escolhe(m.GB_Filtro->cbValor1, "P-35003");
         },
         abertos},
        {"due, no criterion", "R", 1, false, [](Montagem&) {}, {35001, 35003}},
        {"not yet due",
         "R",
         1,
         false,
         [](Montagem& m) { m.GB_Filtro->rbAVencer->setChecked(true); },
         {35002}},
        {"filter off", "R", 1, false,
         [](Montagem& m) { QTest::mouseClick(m.GB_Filtro->ckFiltro, Qt::LeftButton); }, abertos},
        {"the master's orders by trade name",
         "R",
         0,
         true,
         [](Montagem& m) {
             escolhe(m.GB_Filtro->cbCriterio2, "Nome Fantasia");
             escolhe(m.GB_Filtro->cbValor2, "EMPORIO ITU");
         },
         {35031}},
    };
    for (const Caso& c : casos) {
        // The settings are written before the dialog opens, because it takes them up on opening:
        // the check right after it expects the "due" button to be set already when the preference
        // switch is 1.
        exec(admin_.get(),
             std::string("UPDATE ordax_ven.parametros SET filtro_digitacao_pedido = '") + c.digitacao +
                 "' WHERE codigo_empresa = 1; UPDATE ordax.config_ordax SET filtro_preferencia_fat_carga = " +
                 std::to_string(c.preferencia));
        montagem(1006, 1007, [&](Montagem& m) {
            EXPECT_EQ(m.GB_Filtro->rbVencidas->isChecked(), c.preferencia == 1) << c.nome;
            if (c.montados) clicaAba(m.PageControlAvulso, m.TabPedidosMontados);
            c.escolha(m);
            m.GB_Filtro->B_Filtrar->click();
            // Looks for the known orders alone, so other demo rows in the list do not disturb the
            // comparison. In the case "due, no criterion" 35001 and 35003 are found and 35002
            // gives -1, which leaves {35001, 35003}.
            std::vector<int> ficam;
            for (int p : c.montados ? doMestre : abertos)
                if (linhaDo(m.Q_Pedido_Disponivel, "SEQUENCIAL_PEDIDO", p) >= 0) ficam.push_back(p);
            EXPECT_EQ(ficam, c.ficam) << c.nome;
        });
    }
}

TEST_F(TransshipmentHost, InvoiceModeMovesMarkedInvoicesWithTheirOrders) {
    // Prepares two addresses with gaps: client 3501 loses its house number, and order 36002 gets a
    // delivery place that has an address and nothing else. The checks on ENDERECO, BAIRRO and
    // CIDADE below depend on these gaps.
    exec(admin_.get(), R"SQL(
UPDATE ordax_fin.cliente SET numero = NULL WHERE codigo_cliente = 3501;
INSERT INTO ordax_fin.local_entrega (sequencial_local_entrega, codigo_cliente, endereco)
  SELECT 3694, codigo_cliente, 'Estrada Municipal km 12' FROM ordax_ven.pedido WHERE sequencial_pedido = 36002;
UPDATE ordax_ven.pedido SET sequencial_local_entrega = 3694 WHERE sequencial_pedido = 36002;
)SQL");
    // The expected street and sector are read from the demo rows instead of being written out
    // here, so the checks follow the data.
    const std::string rua = sql("SELECT endereco FROM ordax_fin.cliente WHERE codigo_cliente = 3501");
    const std::string setor = sql("SELECT id_setor_entrega FROM ordax_fin.cliente WHERE codigo_cliente = 3501");
    montagem(3601, 3602, [&](Montagem& m) {
        EXPECT_EQ(m.windowTitle(), "Transbordo de Notas Autorizadas");
        EXPECT_TRUE(m.PageControl->isTabVisible(m.PageControl->indexOf(m.TabNotas)));
        EXPECT_FALSE(m.GB_Legenda->isVisibleTo(&m));
        EXPECT_EQ(m.GB_NotasMestre->title(), " Romaneio 3601 - Notas Fiscais Disponíveis ");
        // The re-delivery already controlled on the master is not listed.
        EXPECT_EQ(m.Q_NotasMestre.rowCount(), 3);
        EXPECT_LT(linhaDo(m.Q_NotasMestre, "SEQUENCIAL_NOTA_SAIDA", 36031), 0);
        // A client without a number still shows the street; the sector code is the client's sector.
        m.Q_NotasMestre.moveTo(linhaDo(m.Q_NotasMestre, "SEQUENCIAL_NOTA_SAIDA", 36011));
        // The separator is kept when the number is null, so the expected text ends in a comma and
        // a blank. A plain joining with null in SQL would have made the whole address null and
        // hidden the street too.
        EXPECT_EQ(m.Q_NotasMestre.fieldByName("ENDERECO").asString(), rua + ", ");
        EXPECT_EQ(m.Q_NotasMestre.fieldByName("CODIGO_SETOR_ENTREGA").displayText(), setor);
        // A delivery place gives the whole address, nothing of the client's mixed in.
        m.Q_NotasMestre.moveTo(linhaDo(m.Q_NotasMestre, "SEQUENCIAL_NOTA_SAIDA", 36021));
        EXPECT_EQ(m.Q_NotasMestre.fieldByName("ENDERECO").asString(), "Estrada Municipal km 12, ");
        EXPECT_EQ(m.Q_NotasMestre.fieldByName("BAIRRO").asString(), "");
        EXPECT_EQ(m.Q_NotasMestre.fieldByName("CIDADE").asString(), "");
        // Nothing marked: the warnings, nothing written.
        const std::string antes = sql("SELECT string_agg(sequencial_romaneio::text, ',' ORDER BY sequencial_nota_saida) "
                                      "FROM ordax_mat.nota_saida WHERE sequencial_nota_saida BETWEEN 36011 AND 36031");
        struct Aviso {
            QPushButton* botao;
            const char* texto;
        };
        for (const Aviso& a : {Aviso{m.B_AdicionaNota, "Atenção! É ncessário selecionar ao menos um pedido para "
                                                       "realizar o Transbordo."},
                               Aviso{m.B_RemoveNota, "Atenção! É ncessário selecionar ao menos um pedido para "
                                                     "Desfazer o Transbordo."}}) {
            script_->answer(ui::mrOk);
            a.botao->click();
            EXPECT_EQ(script_->last().text.toStdString(), a.texto);
            EXPECT_EQ(script_->last().type, ui::DlgType::Warning);
        }
        EXPECT_EQ(sql("SELECT string_agg(sequencial_romaneio::text, ',' ORDER BY sequencial_nota_saida) "
                      "FROM ordax_mat.nota_saida WHERE sequencial_nota_saida BETWEEN 36011 AND 36031"),
                  antes);
        // Of the order's two invoices only the marked one changes its manifest; the order moves and
        // the other invoice follows it in the lists.
        marca(m.grdNotasMestre, linhaDo(m.Q_NotasMestre, "SEQUENCIAL_NOTA_SAIDA", 36011));
        m.B_AdicionaNota->click();
        EXPECT_EQ(sql("SELECT sequencial_romaneio FROM ordax_ven.pedido WHERE sequencial_pedido = 36001"), "3602");
        EXPECT_EQ(sql("SELECT string_agg(sequencial_romaneio::text, ',' ORDER BY sequencial_nota_saida) "
                      "FROM ordax_mat.nota_saida WHERE sequencial_nota_saida IN (36011, 36012)"),
                  "3602,3601");
        EXPECT_GE(linhaDo(m.Q_NotasTransbordo, "SEQUENCIAL_NOTA_SAIDA", 36012), 0);
        EXPECT_EQ(m.Q_NotasMestre.rowCount(), 1);
        QTest::qWait(50);  // the page control takes the whole dialog once laid out
        salva(m, "transshipment_invoice_mode");
        // A failure in the invoice's update leaves the order and the invoice where they were.
        exec(admin_.get(), R"SQL(
CREATE FUNCTION public.falha_nota() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN IF NEW.sequencial_nota_saida = 36021 THEN RAISE EXCEPTION 'falha injetada'; END IF; RETURN NEW; END $$;
CREATE TRIGGER falha_nota BEFORE UPDATE ON ordax_mat.nota_saida FOR EACH ROW EXECUTE FUNCTION public.falha_nota();
)SQL");
        marca(m.grdNotasMestre, linhaDo(m.Q_NotasMestre, "SEQUENCIAL_NOTA_SAIDA", 36021));
        bool erro = false;
        // The error form is recognised by its object name, and the flag shows that the failure was
        // reported. Its answer has to be queued before the click like any other.
        script_->answerForm([&](ui::Form& f) {
            erro = f.objectName() == "F_Erro";
            return ui::mrOk;
        });
        m.B_AdicionaNota->click();
        EXPECT_TRUE(erro);
        EXPECT_EQ(sql("SELECT sequencial_romaneio FROM ordax_ven.pedido WHERE sequencial_pedido = 36002"), "3601");
        EXPECT_EQ(sql("SELECT sequencial_romaneio FROM ordax_mat.nota_saida WHERE sequencial_nota_saida = 36021"),
                  "3601");
        EXPECT_EQ(linhaDo(m.Q_NotasMestre, "SEQUENCIAL_NOTA_SAIDA", 36021) >= 0, true);
        // Dropped before going on, as the last step moves 36021 as well and would run into the
        // trigger.
        exec(admin_.get(), "DROP TRIGGER falha_nota ON ordax_mat.nota_saida");
        // Remove brings the invoice and its order back.
        marca(m.grdNotasTransbordo, linhaDo(m.Q_NotasTransbordo, "SEQUENCIAL_NOTA_SAIDA", 36011));
        m.B_RemoveNota->click();
        EXPECT_EQ(sql("SELECT sequencial_romaneio FROM ordax_ven.pedido WHERE sequencial_pedido = 36001"), "3601");
        EXPECT_EQ(sql("SELECT sequencial_romaneio FROM ordax_mat.nota_saida WHERE sequencial_nota_saida = 36011"),
                  "3601");
        // Every invoice marked, two of one order among them: all move, no warning.
        ASSERT_EQ(m.Q_NotasMestre.rowCount(), 3);
        // Marks every row in one click. 36011 and 36012 share an order, so the order has already
        // moved when its second invoice is dealt with, and this must raise no question.
        m.B_MarcaMestre[0]->click();
        script_->clearQuestions();
        m.B_AdicionaNota->click();
        EXPECT_TRUE(script_->questions().empty());
        EXPECT_EQ(sql("SELECT string_agg(sequencial_romaneio::text, ',' ORDER BY sequencial_nota_saida) "
                      "FROM ordax_mat.nota_saida WHERE sequencial_nota_saida IN (36011, 36012, 36021)"),
                  "3602,3602,3602");
        EXPECT_EQ(m.Q_NotasMestre.rowCount(), 0);
        EXPECT_EQ(m.Q_NotasTransbordo.rowCount(), 3);
    });
}

// The host's session dies with three invoices marked: the move is one message (the error form
// with the host's text), nothing moves and the lists are not read again; after the host hands a
// session over again, the same move goes through.
TEST_F(TransshipmentHost, ALostSessionEndsTheInvoiceMoveWithOneMessageAndTheNextHandOverCarriesOn) {
    // Both queries are kept as text because they are run twice, after the lost session and after
    // the successful move. Invoices and orders are read apart, so a move that changed one table
    // without the other would show.
    const std::string notas =
        "SELECT string_agg(sequencial_romaneio::text, ',' ORDER BY sequencial_nota_saida) "
        "FROM ordax_mat.nota_saida WHERE sequencial_nota_saida IN (36011, 36012, 36021)";
    const std::string pedidos =
        "SELECT string_agg(sequencial_romaneio::text, ',' ORDER BY sequencial_pedido) "
        "FROM ordax_ven.pedido WHERE sequencial_pedido IN (36001, 36002)";
    montagem(3601, 3602, [&](Montagem& m) {
        ASSERT_EQ(m.Q_NotasMestre.rowCount(), 3);
        m.B_MarcaMestre[0]->click();
        // Ends the server process behind the host's session from the administrator's side. The
        // library is not told and finds out when it next uses the connection, which is the add
        // below.
        exec(admin_.get(), "SELECT pg_terminate_backend(" + std::to_string(PQbackendPID(host_.get())) + ")");
        std::vector<QString> mensagens;
        script_->clearQuestions();
        // Collects the technical message of every error form this handler answers. The script's
        // own question count is checked as well, so a second message of another kind would also be
        // noticed.
        script_->answerForm([&](ui::Form& f) {
            if (auto* e = dynamic_cast<framework::TF_Erro*>(&f)) mensagens.push_back(e->sMensagemTecnica);
            return ui::mrOk;
        });
        m.B_AdicionaNota->click();
        EXPECT_EQ(script_->questions().size(), 1u);
        ASSERT_EQ(mensagens.size(), 1u);
        EXPECT_EQ(mensagens[0].toStdString(), db::kHostConnectionLostMessage);
        // The administrator's session is a separate one and still works, so it can confirm that
        // all three invoices and both orders are on 3601. The list keeps its 3 rows.
        EXPECT_EQ(sql(notas), "3601,3601,3601");
        EXPECT_EQ(sql(pedidos), "3601,3601");
        EXPECT_EQ(m.Q_NotasMestre.rowCount(), 3);

        // The host restores its session and hands it over: the marks are still there.
        restaurada_ = connectAs("ordax_host", PgSettings::passwordOf("ordax_host"), banco_);
        exec(restaurada_.get(), "SET ROLE ordax_user");
        DBSync(nullptr, restaurada_.get(), nullptr);
        script_->clearQuestions();
        // Nothing is marked again before this click. That all three invoices move shows both that
        // the marks outlived the failure and that the open dialog uses the session just handed
        // over.
        m.B_AdicionaNota->click();
        EXPECT_TRUE(script_->questions().empty());
        EXPECT_EQ(sql(notas), "3602,3602,3602");
        EXPECT_EQ(sql(pedidos), "3602,3602");
        EXPECT_EQ(m.Q_NotasTransbordo.rowCount(), 3);
    });
}

}  // namespace
