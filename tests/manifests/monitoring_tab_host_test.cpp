// The monitoring tab as the host program shows it over the demo rows: the host hands over its
// session, opens the manifest list, and the clerk alters a pending manifest (and sends its trip to
// a fake monitoring service on 127.0.0.1) and one marked as sent by hand. Screenshots are saved
// for a look (ORDAX_SCREENSHOT_DIR, else the working folder).
#include <gtest/gtest.h>

#include <QDir>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <fstream>
#include <sstream>

#include "host/exports.h"
#include "host/library.h"
#include "integrations/monitoring/ws_integracao_ravex.h"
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

// A database with the demo rows the manifests and the trips need.
std::string bancoDemo() {
    // Between them the scripts supply manifests 5101 and 5106, which the test opens.
    return cloneDemoDatabase({"200_manifests.sql", "220_manifest_editor.sql", "510_trip_monitoring.sql"});
}

void salva(QWidget& w, const QString& nome) {
    // The folder is not created here and must exist for the picture to be written. The assertion
    // stops on an empty grab, and leaves this helper alone, not the test.
    const QImage imagem = w.grab().toImage();
    ASSERT_FALSE(imagem.isNull());
    imagem.save(qEnvironmentVariable("ORDAX_SCREENSHOT_DIR", QDir::currentPath()) + "/" + nome + ".png");
}

void mostraAba(TF_Romaneio_Detalhe& e) {
    // The index is looked up from the page itself, so a change in the order of the tabs does no
    // harm. A hidden tab has no place to click, which is why its visibility is asserted before the
    // tab bar is used.
    const int indice = e.PageControl1->indexOf(e.tabMonitoramento);
    ASSERT_TRUE(e.PageControl1->isTabVisible(indice));
    QTest::mouseClick(e.PageControl1->tabBar(), Qt::LeftButton, {},
                      e.PageControl1->tabBar()->tabRect(indice).center());
    ASSERT_EQ(e.PageControl1->currentWidget(), e.tabMonitoramento);
}

}  // namespace

// The service address goes into the company's row before the host session starts, so the list and
// the editor read it from there. `DBSync` hands over the connection, `executa_romaneio` brings up
// the list, and each click on B_Altera opens an editor that is answered by the handler queued just
// before it.
TEST(MonitoringTabHost, PendingAndManuallySentDemoManifests) {
    qtApp();
    const std::string banco = bancoDemo();
    net::testing::FakeHttpServer servidor;
    // One reply is enough: the first manifest is sent once and the second not at all. Its Id,
    // 880123, is the number expected later as the protocol.
    servidor.enqueue(net::testing::ScriptedReply::text(
        200,
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
        "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><ImportarViagemResponse "
        "xmlns=\"http://ws.sivirafull.com.br/SiviraFullWebService\"><ImportarViagemResult><Id>880123</Id>"
        "<Mensagem>Viagem importada com sucesso</Mensagem><Identificador>5101</Identificador>"
        "</ImportarViagemResult></ImportarViagemResponse></soap:Body></soap:Envelope>",
        "text/xml; charset=utf-8"));
    {
        PgConn admin = connectAdmin(banco);
        exec(admin.get(), "UPDATE ordax_ven.parametros SET web_service_url = '" + servidor.baseUrl() +
                              "/SiviraFullWebService.asmx' WHERE codigo_empresa = 1");
    }
    // Five seconds at most for a call, so a reply that does not arrive fails the test instead of
    // hanging it.
    integrations::OpcoesTransporteMonitoramento().totalTimeout = std::chrono::milliseconds(5000);

    auto s = std::make_unique<ui::ScriptedInteraction>(
        [](const QString& why) { ADD_FAILURE() << why.toStdString(); });
    // The plain pointer is kept because ownership moves away on the next line. It stays usable
    // until the previous interaction is put back at the end.
    ui::ScriptedInteraction* script = s.get();
    auto anterior = ui::setInteraction(std::move(s));
    PgConn host = connectAs("ordax_host", PgSettings::passwordOf("ordax_host"), banco);
    // Rights are now checked as for ordax_user, while the login stays ordax_host.
    exec(host.get(), "SET ROLE ordax_user");
    DBSync(nullptr, host.get(), nullptr);
    executa_romaneio(nullptr, false);
    auto* lista = qobject_cast<manifests::TF_Romaneio*>(host::F_Romaneio);
    ASSERT_NE(lista, nullptr);

    // Counts the editors that really opened. Without it, a handler that was not called would skip
    // its checks unnoticed.
    int vistos = 0;
    // The invoiced trip, pending: shown, then sent.
    script->answerForm([&](ui::Form& f) {
        auto& e = dynamic_cast<TF_Romaneio_Detalhe&>(f);
        mostraAba(e);
        EXPECT_EQ(e.txtSituacao->text(), "Pendente");
        EXPECT_TRUE(e.btnEnvia->isEnabled());
        EXPECT_FALSE(e.btnExportarXMLRetorno->isEnabled());
        salva(e, "monitoramento_pendente");
        // The send has finished when the click returns, so the state, protocol and log can be read
        // at once.
        QTest::mouseClick(e.btnEnvia, Qt::LeftButton);
        EXPECT_EQ(e.txtSituacao->text(), "Integrado");
        EXPECT_EQ(e.edtProtocoloMonitoramento->text(), "880123");
        EXPECT_TRUE(e.richProgresso->toPlainText().endsWith("880123 - Viagem importada com sucesso"))
            << e.richProgresso->toPlainText().toStdString();
        EXPECT_TRUE(e.btnCancelar->isEnabled());
        salva(e, "monitoramento_enviado");
        ++vistos;
        // Leaves edit mode before the list is asked to move to the next manifest.
        if (lista->Q_Romaneio.editing()) lista->Q_Romaneio.cancel();
        return ui::mrCancel;
    });
    ASSERT_TRUE(lista->Q_Romaneio.locate("SEQUENCIAL_ROMANEIO", db::Value(5101)));
    lista->B_Altera->click();

    // Marked as sent by hand: the protocol is editable.
    script->answerForm([&](ui::Form& f) {
        auto& e = dynamic_cast<TF_Romaneio_Detalhe&>(f);
        mostraAba(e);
        EXPECT_EQ(e.txtSituacao->text(), "Enviado Manualmente");
        EXPECT_EQ(e.edtProtocoloMonitoramento->text(), "885106");
        EXPECT_FALSE(e.edtProtocoloMonitoramento->isReadOnly());
        EXPECT_FALSE(e.txtUsuarioEnvio->text().isEmpty());
        salva(e, "monitoramento_manual");
        ++vistos;
        if (lista->Q_Romaneio.editing()) lista->Q_Romaneio.cancel();
        return ui::mrCancel;
    });
    ASSERT_TRUE(lista->Q_Romaneio.locate("SEQUENCIAL_ROMANEIO", db::Value(5106)));
    lista->B_Altera->click();

    EXPECT_EQ(vistos, 2);
    EXPECT_EQ(servidor.requests().size(), 1u);
    // Read from the table and not from the form, to show that the state was saved and survived the
    // cancelled edit.
    EXPECT_EQ(scalar(host.get(),
                     "SELECT status_monitoramento FROM ordax_ven.romaneio WHERE sequencial_romaneio = 5101"),
              "A");
    EXPECT_TRUE(script->failures().isEmpty()) << script->failures().join("; ").toStdString();
    // Runs while the host connection and the scripted interaction are still alive. The list must
    // not be used after it.
    LibExit();
    ui::setInteraction(std::move(anterior));
}
