// Load assembly as the host program reaches it over the demo rows: the host hands over its
// session, opens the manifest list, and the clerk alters the manifest being assembled and presses
// "Montagem". Screenshots are saved for a look (ORDAX_SCREENSHOT_DIR, else the working folder).
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <fstream>
#include <sstream>

#include "host/exports.h"
#include "host/library.h"
#include "manifests/tf_romaneio.h"
#include "manifests/tf_romaneio_detalhe.h"
#include "manifests/tf_romaneio_detalhe_pedido_romaneio.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/scripted_interaction.h"
#include "support/pg_test.h"
#include "support/qt_test.h"

using namespace ordax;
using namespace ordax::test;
using manifests::TF_Romaneio_Detalhe;
using Montagem = manifests::TF_Romaneio_Detalhe_Pedido_Romaneio;

namespace {

// Names the three demo scripts whose rows the test counts on: manifest 3501 and the orders from
// 35001 to 35031 have to come out of them, as the test inserts nothing itself.
std::string bancoDemo() {
    return cloneDemoDatabase({"200_manifests.sql", "220_manifest_editor.sql", "350_load_assembly.sql"});
}

// The fatal assertion ends this helper alone, so the caller carries on after an empty grab. The
// picture is for a person to look at, and whether it reached the disk plays no part in the result.
void salva(QWidget& w, const QString& nome) {
    const QImage imagem = w.grab().toImage();
    ASSERT_FALSE(imagem.isNull());
    imagem.save(qEnvironmentVariable("ORDAX_SCREENSHOT_DIR", QDir::currentPath()) + "/" + nome + ".png");
}

void clicaAba(QTabWidget* abas, QWidget* pagina) {
    const int i = abas->indexOf(pagina);
    // tabRect answers in the tab bar's own coordinates, so the click goes to the bar and not to
    // the tab widget around it.
    QTest::mouseClick(abas->tabBar(), Qt::LeftButton, {}, abas->tabBar()->tabRect(i).center());
    ASSERT_EQ(abas->currentWidget(), pagina);
}

// Row of the order in the list, or -1 when it is not there; the expectations tell offered from
// left out by the sign. Empty keys are passed over before asInt reads them.
int linhaDo(const db::Dataset& d, int pedido) {
    const int coluna = d.fieldByName("SEQUENCIAL_PEDIDO").index();
    for (int i = 0; i < d.rowCount(); ++i)
        if (!d.valueAt(i, coluna).isNull() && d.valueAt(i, coluna).asInt() == pedido) return i;
    return -1;
}

}  // namespace

TEST(LoadAssemblyHost, TheDemoManifestFromTheList) {
    qtApp();
    const std::string banco = bancoDemo();
    auto s = std::make_unique<ui::ScriptedInteraction>(
        [](const QString& why) { ADD_FAILURE() << why.toStdString(); });
    // Ownership passes to setInteraction below, so a plain pointer is kept for queuing answers and
    // reading the failures.
    ui::ScriptedInteraction* script = s.get();
    auto anterior = ui::setInteraction(std::move(s));
    PgConn host = connectAs("ordax_host", PgSettings::passwordOf("ordax_host"), banco);
    exec(host.get(), "SET ROLE ordax_user");
    DBSync(nullptr, host.get(), nullptr);
    executa_romaneio(nullptr, false);
    auto* lista = qobject_cast<manifests::TF_Romaneio*>(host::F_Romaneio);
    ASSERT_NE(lista, nullptr);

    // Proof that the inner callback ran to its end: a dialog that never opened would otherwise
    // skip all the expectations in there unnoticed.
    bool visto = false;
    script->answerForm([&](ui::Form& f) {
        auto& e = dynamic_cast<TF_Romaneio_Detalhe&>(f);
        clicaAba(e.PageControl1, e.TabSheet2);
        script->answerForm([&](ui::Form& d) {
            auto& m = dynamic_cast<Montagem&>(d);
            EXPECT_EQ(m.windowTitle(), "Montagem do Romaneio 3501");
            // The same dataset feeds both inner pages, so after the tab changes this reference
            // shows the orders of other manifests, where 35031 is looked up.
            const db::Dataset& disponiveis = m.Q_Pedido_Disponivel;
            // The holiday in Campinas makes its order red; exchange and platform orders stay out.
            const int campinas = linhaDo(disponiveis, 35001);
            // A row of -1 would give an invalid model index and an empty colour, so the dialog is
            // left here with a clear message.
            if (campinas < 0) {
                ADD_FAILURE() << "order 35001 not offered";
                return ui::mrCancel;
            }
            EXPECT_EQ(m.grdPedidosDisponiveis->model()->index(campinas, 1).data(Qt::ForegroundRole).value<QColor>(),
                      QColor(Qt::red));
            EXPECT_GE(linhaDo(disponiveis, 35003), 0);
            EXPECT_LT(linhaDo(disponiveis, 35005), 0);
            EXPECT_LT(linhaDo(disponiveis, 35006), 0);
            EXPECT_EQ(m.Q_Carga.rowCount(), 2);
            EXPECT_FALSE(m.lblPesoBruto->text().isEmpty());
            EXPECT_TRUE(m.B_Adiciona->isEnabled());
            salva(m, "montagem_carga");
            clicaAba(m.PageControlAvulso, m.TabPedidosMontados);
            EXPECT_EQ(m.grdPedidosMontados->groupCaption(m.grdPedidosMontados->groupStarts().front()).left(9),
                      "Romaneio:");
            EXPECT_GE(linhaDo(disponiveis, 35031), 0);
            salva(m, "montagem_carga_montados");
            visto = true;
            return ui::mrCancel;
        });
        e.B_MontagemCarga->click();
        if (lista->Q_Romaneio.editing()) lista->Q_Romaneio.cancel();
        return ui::mrCancel;
    });
    ASSERT_TRUE(lista->Q_Romaneio.locate("SEQUENCIAL_ROMANEIO", db::Value(3501)));
    lista->B_Altera->click();
    EXPECT_TRUE(visto);
    EXPECT_TRUE(script->failures().isEmpty()) << script->failures().join("; ").toStdString();
    LibExit();
    // Comes after the failures have been read, because the plain pointer refers to the object
    // replaced here.
    ui::setInteraction(std::move(anterior));
}
