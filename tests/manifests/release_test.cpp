// Releasing the demo manifest with the integrations' real registration check against a fake
// e-document manager: a blocked customer or a check cut short refuses the release, and what the
// check recorded stays.
#include <QTest>

#include "../integrations/fixture.h"
#include "fixture.h"
#include "platform/net/testing/fake_http_server.h"
#include "platform/ui/guard.h"

using namespace ordax;
using namespace ordax::test;
using namespace ordax::net::testing;

namespace {

class ManifestRelease : public ManifestFixture {
  public:
    static void SetUpTestSuite() {
        ManifestFixture::SetUpTestSuite();
        loadIntegrationDemoRows();
        exec(admin_,
             "UPDATE ordax_ven.romaneio SET data = localtimestamp(0), situacao = 'A', liberado = 0, "
             "sequencial_transportadora = 10, codigo_modalidade_frete = 0 WHERE sequencial_romaneio = 500");
    }

    // Opens the list on manifest 500 and saves it released; the release is expected refused. The
    // check's window runs when it is activated, as the clerk sees it (over the list's window the
    // activation arrives through the event loop).
    void liberaRecusado() {
        abreLista();
        script_->answerForm([](ui::Form& f) {
            f.activateWindow();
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

    liberaRecusado();
    ASSERT_FALSE(script_->questions().empty());
    const std::string recusa = script_->last().text.toStdString();
    EXPECT_EQ(recusa.rfind("OPERAÇÃO NÃO PERMITIDA!", 0), 0u) << recusa;
    EXPECT_NE(recusa.find("5002"), std::string::npos) << recusa;
    EXPECT_EQ(script_->pendingAnswers(), 0);
    EXPECT_GT(server.requests().size(), 0u);

    // The release was rolled back; the check's records were committed before it and stay.
    lista_->Q_Romaneio.cancel();
    EXPECT_EQ(sql("SELECT liberado FROM ordax_ven.romaneio WHERE sequencial_romaneio = 500"), "0");
    EXPECT_EQ(rows(admin_,
                   "SELECT codigo_cliente, tipo_consulta, historico FROM ordax_fin.ocorrencia_cliente "
                   "WHERE usuario = 'ORDAX_HOST' AND codigo_cliente IN (5001, 5002) ORDER BY 1"),
              (std::vector<std::vector<std::string>>{{"5001", "Z", "Consulta Automática Sefaz"},
                                                     {"5002", "Z", "Consulta Automática Sefaz"}}));
    EXPECT_EQ(rows(admin_,
                   "SELECT codigo_cliente, tipo, motivo FROM ordax_fin.historico_bloqueio_cliente "
                   "WHERE usuario = 'ORDAX_HOST' AND data >= current_date"),
              (std::vector<std::vector<std::string>>{{"5002", "B", "NEGATIVADO - INATIVO NA SEFAZ"}}));
    EXPECT_EQ(rows(admin_,
                   "SELECT sequencial_pedido, coalesce(situacao_sefaz_expedicao, '-') FROM ordax_ven.pedido "
                   "WHERE sequencial_pedido IN (50001, 50002) ORDER BY 1"),
              (std::vector<std::vector<std::string>>{{"50001", "H"}, {"50002", "B"}}));
}

TEST_F(ManifestRelease, ACheckCutShortRefusesTheRelease) {
    FakeHttpServer server;
    server.setHandler([](const RecordedRequest&) { return ScriptedReply::text(200, answer111("1")); });
    setEdocSettings("http://127.0.0.1", std::to_string(server.port()));
    // The outcome of the individual customer's order cannot be written: the check stops there,
    // before the customers after it, and shows the error.
    admin(R"SQL(
CREATE FUNCTION ordax.falha_pedido_teste() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN RAISE EXCEPTION 'falha de gravacao'; END $$;
CREATE TRIGGER falha_pedido_teste BEFORE UPDATE ON ordax_ven.pedido FOR EACH ROW
  WHEN (NEW.sequencial_pedido = 50003) EXECUTE FUNCTION ordax.falha_pedido_teste();
)SQL");
    std::vector<std::string> erros;
    const ui::ErrorSink anterior = ui::setErrorSink([&erros](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            erros.push_back(ex.what());
        }
    });
    const int ocorrencias = std::stoi(sql("SELECT count(*) FROM ordax_fin.ocorrencia_cliente"));

    liberaRecusado();
    ui::setErrorSink(anterior);
    EXPECT_EQ(script_->last().text.toStdString(),
              "OPERAÇÃO NÃO PERMITIDA! A consulta dos clientes na Sefaz não foi concluída. Não é possível "
              "Liberar para o "
              "Faturamento.");
    EXPECT_EQ(script_->last().type, ui::DlgType::Error);
    ASSERT_EQ(erros.size(), 1u);
    EXPECT_NE(erros[0].find("falha de gravacao"), std::string::npos) << erros[0];
    EXPECT_EQ(script_->pendingAnswers(), 0);

    lista_->Q_Romaneio.cancel();
    EXPECT_EQ(sql("SELECT liberado FROM ordax_ven.romaneio WHERE sequencial_romaneio = 500"), "0");
    EXPECT_GT(std::stoi(sql("SELECT count(*) FROM ordax_fin.ocorrencia_cliente")), ocorrencias)
        << "the first customer's record stays";
    admin("DROP TRIGGER falha_pedido_teste ON ordax_ven.pedido; DROP FUNCTION ordax.falha_pedido_teste()");
}
