// Releasing the demo manifest with the integrations' real registration check against a fake
// e-document manager: a blocked customer refuses the release, and what the check recorded stays.
#include <QTest>

#include "../integrations/fixture.h"
#include "fixture.h"
#include "platform/net/testing/fake_http_server.h"

using namespace ordax;
using namespace ordax::test;
using namespace ordax::net::testing;

namespace {

class ManifestRelease : public ManifestFixture {
public:
    static void SetUpTestSuite() {
        ManifestFixture::SetUpTestSuite();
        loadIntegrationDemoRows();
        exec(admin_, "UPDATE ordax_ven.romaneio SET data = localtimestamp(0), situacao = 'A', liberado = 0, "
                     "sequencial_transportadora = 10, codigo_modalidade_frete = 0 WHERE sequencial_romaneio = 500");
    }
};

}  // namespace

TEST_F(ManifestRelease, ABlockedCustomerRefusesTheReleaseAndTheCheckRecordsStay) {
    FakeHttpServer server;
    server.setHandler([](const RecordedRequest& r) {
        const std::string doc = r.queryValue("CNPJConsCad").value_or("");
        return ScriptedReply::text(200, answer111(doc == "22.333.444/0001-90" ? "0" : "1"));
    });
    setEdocSettings("http://127.0.0.1", std::to_string(server.port()));

    abreLista();
    // The check's window runs when it is activated, as the clerk sees it.
    script_->answerForm([](ui::Form& f) {
        f.activateWindow();
        // Over the list's window the activation arrives through the event loop.
        EXPECT_TRUE(QTest::qWaitFor([&f] { return f.isActiveWindow(); }, 5000));
        return ui::mrOk;
    });
    script_->answer(ui::mrOk);
    ASSERT_TRUE(localiza(500));
    lista_->Q_Romaneio.edit();
    lista_->Q_Romaneio.fieldByName("LIBERADO").setInt(1);
    lista_->LiberadoOld = 0;
    lista_->LiberadoNew = 1;
    EXPECT_FALSE(grava());
    ASSERT_FALSE(script_->questions().empty());
    const std::string recusa = script_->last().text.toStdString();
    EXPECT_EQ(recusa.rfind("OPERAÇÃO NÃO PERMITIDA!", 0), 0u) << recusa;
    EXPECT_NE(recusa.find("5002"), std::string::npos) << recusa;
    EXPECT_EQ(script_->pendingAnswers(), 0);
    EXPECT_GT(server.requests().size(), 0u);

    // The release was rolled back; the check's records were committed before it and stay.
    lista_->Q_Romaneio.cancel();
    EXPECT_EQ(sql("SELECT liberado FROM ordax_ven.romaneio WHERE sequencial_romaneio = 500"), "0");
    EXPECT_EQ(rows(admin_, "SELECT codigo_cliente, tipo_consulta, historico FROM ordax_fin.ocorrencia_cliente "
                           "WHERE usuario = 'ORDAX_HOST' AND codigo_cliente IN (5001, 5002) ORDER BY 1"),
              (std::vector<std::vector<std::string>>{{"5001", "Z", "Consulta Automática Sefaz"},
                                                     {"5002", "Z", "Consulta Automática Sefaz"}}));
    EXPECT_EQ(rows(admin_, "SELECT codigo_cliente, tipo, motivo FROM ordax_fin.historico_bloqueio_cliente "
                           "WHERE usuario = 'ORDAX_HOST' AND data >= current_date"),
              (std::vector<std::vector<std::string>>{{"5002", "B", "NEGATIVADO - INATIVO NA SEFAZ"}}));
    EXPECT_EQ(rows(admin_, "SELECT sequencial_pedido, coalesce(situacao_sefaz_expedicao, '-') FROM ordax_ven.pedido "
                           "WHERE sequencial_pedido IN (50001, 50002) ORDER BY 1"),
              (std::vector<std::vector<std::string>>{{"50001", "H"}, {"50002", "B"}}));
}
