// The traceability tab as the host program shows it over the demo rows: the host hands over its
// session, opens the manifest list, and the clerk alters a manifest with traceability customers
// (and sends its pending XML through the project's stand-in sender library to a fake service on
// 127.0.0.1) and one without. Screenshots are saved for a look (ORDAX_SCREENSHOT_DIR, else the
// working folder).
#include <gtest/gtest.h>

#include <QDir>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "host/exports.h"
#include "host/library.h"
#include "manifests/tf_romaneio.h"
#include "manifests/tf_romaneio_detalhe.h"
#include "platform/net/testing/fake_http_server.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/scripted_interaction.h"
#include "support/pg_test.h"
#include "support/qt_test.h"

using namespace ordax;
using namespace ordax::test;
using manifests::TF_Romaneio_Detalhe;

namespace {

// A database with the demo rows of the manifests and of traceability.
std::string bancoDemo() {
    // The returned name goes to both the administrator's and the host's connection, so the service
    // address set by the first is what the second works with.
    return cloneDemoDatabase({"200_manifests.sql", "220_manifest_editor.sql", "520_traceability.sql",
                              "521_traceability_send.sql"});
}

// The image is taken from the widget itself, so no window has to be in front. The assertion ends
// this helper and not the calling test.
void salva(QWidget& w, const QString& nome) {
    const QImage imagem = w.grab().toImage();
    ASSERT_FALSE(imagem.isNull());
    imagem.save(qEnvironmentVariable("ORDAX_SCREENSHOT_DIR", QDir::currentPath()) + "/" + nome + ".png");
}

}  // namespace

// Goes through the exported entry points in the order a host needs: DBSync hands over the session,
// executa_romaneio opens the list, LibExit closes down.
TEST(SafeTraceTabHost, DemoManifestsWithAndWithoutTraceabilityCustomers) {
    qtApp();
    const std::string banco = bancoDemo();
    net::testing::FakeHttpServer servidor;
    // One reply is enough because a single order is sent in the whole test; the request count at
    // the end confirms it.
    servidor.enqueue(net::testing::ScriptedReply::text(200, "Protocolo 7781 - XML recebido"));
    {
        // The address contains the port of the running fake server, so it is written after the
        // server starts and before the list opens. The block closes the administrator's session
        // once that is done.
        PgConn admin = connectAdmin(banco);
        exec(admin.get(), "UPDATE ordax_ven.parametros SET url_safe_trace = '" + servidor.baseUrl() +
                              "/ws/envio' WHERE codigo_empresa = 1");
    }
    // The sender library logs in with a session of its own and takes the login from the
    // environment, so these are set before anything is sent.
    setenv("ORDAX_USER_NAME", "ordax_clerk", 1);
    setenv("ORDAX_PASSWORD", PgSettings::passwordOf("ordax_clerk").c_str(), 1);
    setenv("ORDAX_SAFETRACE_LIBRARY", ORDAX_SAFETRACE_SENDER, 1);

    auto s = std::make_unique<ui::ScriptedInteraction>(
        [](const QString& why) { ADD_FAILURE() << why.toStdString(); });
    ui::ScriptedInteraction* script = s.get();
    auto anterior = ui::setInteraction(std::move(s));
    PgConn host = connectAs("ordax_host", PgSettings::passwordOf("ordax_host"), banco);
    // The role is set on the session before it is handed over, because the library works on this
    // same session.
    exec(host.get(), "SET ROLE ordax_user");
    DBSync(nullptr, host.get(), nullptr);
    executa_romaneio(nullptr, false);
    auto* lista = qobject_cast<manifests::TF_Romaneio*>(host::F_Romaneio);
    ASSERT_NE(lista, nullptr);

    // The checks on the tab sit inside form handlers, which would be skipped without a word if the
    // editor did not open. The counter shows that both ran.
    int vistos = 0;
    // 1003: pending after a failed send; sent now.
    script->answerForm([&](ui::Form& f) {
        // A cast to a reference throws when another form opens, so the handler cannot go on with
        // the wrong one.
        auto& e = dynamic_cast<TF_Romaneio_Detalhe&>(f);
        const int indice = e.PageControl1->indexOf(e.tabSafeTrace);
        EXPECT_TRUE(e.PageControl1->isTabVisible(indice));
        QTest::mouseClick(e.PageControl1->tabBar(), Qt::LeftButton, {},
                          e.PageControl1->tabBar()->tabRect(indice).center());
        EXPECT_EQ(e.PageControl1->currentWidget(), e.tabSafeTrace);
        EXPECT_EQ(e.txtSituacaoSafeTrace->text(), "Pendente");
        EXPECT_EQ(e.txtUsuarioGeracaoSafeTrace->text(), "ORDAX_HOST");
        // Queued before the click, because the confirmation is asked while the click is being
        // handled.
        script->answer(ui::mrYes);
        QTest::mouseClick(e.btnEnviarXMLSafeTrace, Qt::LeftButton);
        EXPECT_EQ(e.txtSituacaoSafeTrace->text(), "Enviado");
        EXPECT_TRUE(e.richPregressoSafeTrace->toPlainText().endsWith("XML de Integração SafeTrace enviado com sucesso!"))
            << e.richPregressoSafeTrace->toPlainText().toStdString();
        salva(e, "safetrace_enviado");
        ++vistos;
        // The manifest was opened for alteration, so the edit is dropped before the editor closes.
        // The list is then free to move to the next manifest.
        if (lista->Q_Romaneio.editing()) lista->Q_Romaneio.cancel();
        return ui::mrCancel;
    });
    ASSERT_TRUE(lista->Q_Romaneio.locate("SEQUENCIAL_ROMANEIO", db::Value(1003)));
    // The handler has to be queued by now: the click opens the editor and returns after it has
    // closed.
    lista->B_Altera->click();

    // 1001: no orders, no tab.
    script->answerForm([&](ui::Form& f) {
        auto& e = dynamic_cast<TF_Romaneio_Detalhe&>(f);
        EXPECT_FALSE(e.PageControl1->isTabVisible(e.PageControl1->indexOf(e.tabSafeTrace)));
        ++vistos;
        if (lista->Q_Romaneio.editing()) lista->Q_Romaneio.cancel();
        return ui::mrCancel;
    });
    ASSERT_TRUE(lista->Q_Romaneio.locate("SEQUENCIAL_ROMANEIO", db::Value(1001)));
    lista->B_Altera->click();

    EXPECT_EQ(vistos, 2);
    ASSERT_EQ(servidor.requests().size(), 1u);
    EXPECT_NE(servidor.requests()[0].body.find("<numeroPedido>52101</numeroPedido>"), std::string::npos);
    // Read through the host's session: the tab's Enviado is also what the table holds.
    EXPECT_EQ(scalar(host.get(), "SELECT situacao FROM ordax_ven.safetrace WHERE sequencial_romaneio = 1003"), "E");
    EXPECT_TRUE(script->failures().isEmpty()) << script->failures().join("; ").toStdString();
    // The library is shut down while the host's session is still open and the scripted interaction
    // still answers.
    LibExit();
    ui::setInteraction(std::move(anterior));
}
