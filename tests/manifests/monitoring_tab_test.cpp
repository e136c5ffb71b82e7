// The manifest editor's monitoring tab as a clerk reaches it (the list's Alter, then the tab):
// which manifests show it and how each state sets its buttons; sending, marking as sent and
// cancelling against a fake monitoring service on 127.0.0.1; the protocol dialog; and the export of
// the stored copies to files.
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <atomic>
#include <functional>
#include <optional>

#include "fixture.h"
#include "framework/direitos.h"
#include "integrations/monitoring/ws_integracao_ravex.h"
#include "manifests/tf_romaneio_detalhe.h"
#include "manifests/tf_romaneio_detalhe_monitoramento.h"
#include "platform/db/messages.h"
#include "platform/net/testing/fake_http_server.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"

using namespace ordax;
using namespace ordax::test;
using manifests::TF_Romaneio_Detalhe;
using manifests::TF_RomaneioDetalheMonitoramento;
using net::testing::FakeHttpServer;
using net::testing::ScriptedReply;
using ordax::ui::DlgType;
using Kind = ordax::ui::ScriptedInteraction::Kind;

namespace {

// 7001 no orders; 7002 an order without invoice and an invoice not transmitted; 7003 two invoices
// not transmitted; 7005 an order with a live line and no invoice.
const char* const kFixture = R"SQL(
UPDATE ordax_ven.transportadora SET utiliza_sistema_monitoramento = 1 WHERE sequencial_transportadora = 10;
INSERT INTO ordax_ven.produto (sequencial_produto, codigo_produto) VALUES (7000, 7000);
INSERT INTO ordax_ven.romaneio (sequencial_romaneio, codigo_empresa, situacao, data, sequencial_transportadora,
    transbordo_carga) VALUES
  (7001, 1, 'A', localtimestamp(0), 10, 0), (7002, 1, 'A', localtimestamp(0), 10, 0),
  (7003, 1, 'A', localtimestamp(0), 10, 0), (7005, 1, 'A', localtimestamp(0), 10, 0);
INSERT INTO ordax_ven.pedido (sequencial_pedido, codigo_empresa, numero_pedido, sequencial_romaneio, situacao) VALUES
  (70021, 1, 'P-70021', 7002, 'A'), (70022, 1, 'P-70022', 7002, 'T'), (70031, 1, 'P-70031', 7003, 'T'),
  (70032, 1, 'P-70032', 7003, 'T'), (70051, 1, 'P-70051', 7005, 'A');
INSERT INTO ordax_mat.nota_saida (sequencial_nota_saida, sequencial_romaneio, sequencial_pedido, situacao, nota_saida)
  VALUES (70022, 7002, 70022, 'G', 81022), (70031, 7003, 70031, NULL, 81031), (70032, 7003, 70032, 'X', 81032);
INSERT INTO ordax_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade)
  VALUES (700511, 70051, 7000, 1);
)SQL";

// Builds the service's SOAP answer for one operation: "ImportarViagem" gives the elements
// ImportarViagemResponse and ImportarViagemResult. In these tests an id of 0 stands for a refusal
// and another value for the accepted trip. The message is inserted as it is, so it must not hold
// characters that XML reserves. The Identificador is fixed at 7001, the manifest the sending tests
// use.
std::string reply(const char* operation, int id, const std::string& mensagem) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
           "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
           "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"><soap:Body><" +
           std::string(operation) + "Response xmlns=\"http://ws.sivirafull.com.br/SiviraFullWebService\"><" +
           operation + "Result><Id>" + std::to_string(id) + "</Id><Mensagem>" + mensagem +
           "</Mensagem><Identificador>7001</Identificador></" + operation + "Result></" + operation +
           "Response></soap:Body></soap:Envelope>";
}

// Refusals also travel with status 200: the editor has to tell them from the Id in the body, not
// from the HTTP status.
ScriptedReply resposta(const char* operation, int id, const std::string& mensagem) {
    return ScriptedReply::text(200, reply(operation, id, mensagem), "text/xml; charset=utf-8");
}

// The log as lines of text, and the colour and weight of one line.
QStringList linhas(const QTextEdit* log) {
    // An empty log gives a list with one empty string, not an empty list, so "nothing logged" is
    // compared with `QStringList{""}`.
    return log->toPlainText().split('\n');
}
struct Aspecto {
    QColor cor;
    bool negrito;
};
Aspecto aspecto(const QTextEdit* log, int linha) {
    const QTextBlock b = log->document()->findBlockByNumber(linha);
    QTextCursor c(b);
    c.movePosition(QTextCursor::NextCharacter);
    const QTextCharFormat f = c.charFormat();
    // Any weight above normal counts as bold.
    return {f.foreground().color(), f.fontWeight() > QFont::Normal};
}

// Exact colours, compared with both the log lines and the state label: red for errors and a
// cancelled trip, green for success and a sent trip, navy for a pending one.
const QColor kVermelho(255, 0, 0);
const QColor kVerde(0, 128, 0);
const QColor kAzulMarinho(0, 0, 128);

// The enabled state of send, mark as sent, cancel, export of the request and export of the answer,
// in that order. A pending trip reads {true, true, false, true, false}: it can be sent or marked,
// there is nothing to cancel, and there is no answer to export yet.
struct Botoes {
    bool envia, marcar, cancelar, envio, retorno;
};

// Opens the monitoring tab through the list and checks it from three sides: the widgets, the
// requests that reached the fake service, and the row in the database. `SetUp` gives each test a
// new server and folder and clears the trip's columns; `aba` opens the editor and runs the test's
// lambda; `noBanco` reads the row afterwards. Errors that reach the user interface's error sink
// gather in `erros_`, so a test can require exactly one or none.
class MonitoringTab : public ManifestFixture {
  public:
    static void SetUpTestSuite() {
        ManifestFixture::SetUpTestSuite();
        exec(admin_, kFixture);
        // A call that gets no answer gives up after five seconds.
        integrations::OpcoesTransporteMonitoramento().totalTimeout = std::chrono::milliseconds(5000);
    }

  protected:
    void SetUp() override {
        ManifestFixture::SetUp();
        // Created before the company's row is written, because that row needs the server's
        // address. A new server per test also starts the list of requests at zero.
        server_ = std::make_unique<FakeHttpServer>();
        pasta_ = std::make_unique<QTemporaryDir>();
        admin(
            "UPDATE ordax_ven.parametros SET utiliza_monitoramento_viagem = 1, layout_integracao = 'R', "
            "web_service_url = '" +
            server_->baseUrl() +
            "/SiviraFullWebService.asmx', web_service_usuario = 'login.ravex', web_service_senha = "
            "'senha-ravex', caminho_exportacao_xml = '" +
            pasta_->path().toStdString() + "' WHERE codigo_empresa = 1");
        // The rows belong to the whole suite and the tests leave them sent, marked or cancelled.
        // Clearing them makes each test start from a pending trip, whatever ran before.
        admin(
            "UPDATE ordax_ven.romaneio SET status_monitoramento = NULL, data_envio_monitoramento = NULL, "
            "usuario_envio_monitoramento = NULL, protocolo_envio_moni = NULL, data_cancelamento_moni = NULL, "
            "usuario_cancelamento_moni = NULL, xml_envio_monitoramento = NULL, xml_retorno_monitoramento = "
            "NULL, observacoes = NULL, transbordo_carga = 0 WHERE sequencial_romaneio BETWEEN 7001 AND 7005");
        // Puts the update right back. The tests of a missing right pass 1 as the second argument.
        exec(session_, "SELECT ordax.pkg_ordax__set_direitos(0, 0, 0)");
        erros_.clear();
        // The sink keeps the text of each error instead of letting it reach the user. The earlier
        // sink is held for `TearDown`, because this one captures the fixture and must not outlive
        // it.
        sinkAnterior_ = ui::setErrorSink([this](std::exception_ptr e) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& x) {
                erros_.push_back(x.what());
            }
        });
    }
    void TearDown() override {
        ui::setErrorSink(sinkAnterior_);
        ManifestFixture::TearDown();
        // Stopped after the base class has torn down its part, so the service address stays
        // answered until then.
        server_.reset();
    }

    // Opens a fresh list (it reads the company and the rows as they are now), then the manifest
    // through its Alter; selects the monitoring tab and runs `acao`.
    void aba(double romaneio, const std::function<void(TF_Romaneio_Detalhe&)>& acao) {
        abreLista();
        ASSERT_TRUE(localiza(romaneio)) << romaneio;
        // Queued before the click that opens the editor. The handler discards what the lambda left
        // unsaved, so whatever `noBanco` finds later was written by the editor itself.
        script_->answerForm([&](ui::Form& f) {
            auto& e = dynamic_cast<TF_Romaneio_Detalhe&>(f);
            // A hidden tab is not clicked, but the lambda still runs, so that a test can check
            // that it is hidden.
            if (e.PageControl1->isTabVisible(e.PageControl1->indexOf(e.tabMonitoramento))) {
                QTabBar* abas = e.PageControl1->tabBar();
                QTest::mouseClick(abas, Qt::LeftButton, {},
                                  abas->tabRect(e.PageControl1->indexOf(e.tabMonitoramento)).center());
                EXPECT_EQ(e.PageControl1->currentWidget(), e.tabMonitoramento);
            }
            acao(e);
            if (lista_->Q_Romaneio.editing()) lista_->Q_Romaneio.cancel();
            e.Cancela();
            return ui::mrCancel;
        });
        lista_->B_Altera->click();
        // Each queued answer must have been used. One left over means that an expected question or
        // form did not appear.
        EXPECT_EQ(script_->pendingAnswers(), 0);
    }
    std::string noBanco(double romaneio, const std::string& coluna) {
        // NULL comes back as "<null>", which keeps it apart from an empty text. The number is
        // turned into an integer first, because `std::to_string` would write the double 7001 as
        // "7001.000000".
        return sql("SELECT COALESCE(CAST(" + coluna +
                   " AS text), '<null>') FROM ordax_ven.romaneio WHERE sequencial_romaneio = " +
                   std::to_string(int64_t(romaneio)));
    }
    static Botoes botoes(const TF_Romaneio_Detalhe& e) {
        return {e.btnEnvia->isEnabled(), e.btnMarcarEnviado->isEnabled(), e.btnCancelar->isEnabled(),
                e.btnExportarXMLEnvio->isEnabled(), e.btnExportarXMLRetorno->isEnabled()};
    }
    // Compares button by button, so a failure names the one that differs.
    static void esperaBotoes(const TF_Romaneio_Detalhe& e, Botoes b) {
        const Botoes t = botoes(e);
        EXPECT_EQ(t.envia, b.envia);
        EXPECT_EQ(t.marcar, b.marcar);
        EXPECT_EQ(t.cancelar, b.cancelar);
        EXPECT_EQ(t.envio, b.envio);
        EXPECT_EQ(t.retorno, b.retorno);
    }
    static void clica(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    std::string arquivo(const QString& nome) {
        QFile f(nome);
        // A missing file gives "<nenhum>" and an empty one gives "", so the two are not mixed up.
        if (!f.open(QIODevice::ReadOnly)) return "<nenhum>";
        return f.readAll().toStdString();
    }

    std::unique_ptr<FakeHttpServer> server_;
    std::unique_ptr<QTemporaryDir> pasta_;
    // The messages caught by the error sink, in order. Tests that provoke several errors clear it
    // before each step, so that a count of one belongs to that step.
    std::vector<std::string> erros_;
    ui::ErrorSink sinkAnterior_;
};

}  // namespace

// Walks through the conditions that hide the tab, then the states that shape it. The protocol can
// be edited in state M alone. A state outside the known ones keeps the text "Pendente" but takes
// the colour and the buttons of a sent trip, as the last case fixes.
TEST_F(MonitoringTab, VisibilityAndButtonsFollowTheCompanyTheManifestAndItsState) {
    struct Case {
        const char* nome;
        std::string preparo;  // SQL run before the list opens
        double romaneio;
        bool transbordo;  // the row is a transshipment child
        bool visivel;
        const char* status;
        Botoes botoes;
        QColor cor;
        bool protocoloEditavel;
    };
    // Fills the column for the cases with a hidden tab, where the buttons are not compared.
    const Botoes nenhum{false, false, false, false, false};
    for (const Case& c : std::vector<Case>{
             {"company off",
              "UPDATE ordax_ven.parametros SET utiliza_monitoramento_viagem = 0",
              7001,
              false,
              false,
              nullptr,
              nenhum,
              {},
              false},
             {"transshipment child", "", 7001, true, false, nullptr, nenhum, {}, false},
             {"order without invoice", "", 7005, false, false, nullptr, nenhum, {}, false},
             {"NULL",
              "",
              7001,
              false,
              true,
              "Pendente",
              {true, true, false, true, false},
              kAzulMarinho,
              false},
             {"P",
              "UPDATE ordax_ven.romaneio SET status_monitoramento = 'P' WHERE sequencial_romaneio = 7001",
              7001,
              false,
              true,
              "Pendente",
              {true, true, false, true, false},
              kAzulMarinho,
              false},
             {"A",
              "UPDATE ordax_ven.romaneio SET status_monitoramento = 'A' WHERE sequencial_romaneio = 7001",
              7001,
              false,
              true,
              "Enviado",
              {false, false, true, true, true},
              kVerde,
              false},
             {"M",
              "UPDATE ordax_ven.romaneio SET status_monitoramento = 'M' WHERE sequencial_romaneio = 7001",
              7001,
              false,
              true,
              "Enviado Manualmente",
              {false, false, true, true, true},
              kVerde,
              true},
             {"C",
              "UPDATE ordax_ven.romaneio SET status_monitoramento = 'C' WHERE sequencial_romaneio = 7001",
              7001,
              false,
              true,
              "Cancelado",
              {false, false, false, true, true},
              kVermelho,
              false},
             {"another value",
              "UPDATE ordax_ven.romaneio SET status_monitoramento = 'X' WHERE sequencial_romaneio = 7001",
              7001,
              false,
              true,
              "Pendente",
              {false, false, true, true, true},
              kVerde,
              false},
         }) {
        SCOPED_TRACE(c.nome);
        // Undoes what the previous case prepared, before this case's own SQL runs. Both must come
        // before `aba`, which opens a list that reads the new values.
        admin("UPDATE ordax_ven.parametros SET utiliza_monitoramento_viagem = 1 WHERE codigo_empresa = 1");
        admin("UPDATE ordax_ven.romaneio SET status_monitoramento = NULL WHERE sequencial_romaneio = 7001");
        if (!c.preparo.empty()) admin(c.preparo);
        aba(c.romaneio, [&](TF_Romaneio_Detalhe& e) {
            if (c.transbordo) {
                // Set on the list's open row and not in the table. The tab's visibility is then
                // worked out again by hand, and `aba` throws the edit away afterwards.
                e.lista().Q_Romaneio.fieldByName("TRANSBORDO_CARGA").setInt(1);
                e.ExibeAbaMonitoramento();
            }
            const bool visivel = e.PageControl1->isTabVisible(e.PageControl1->indexOf(e.tabMonitoramento));
            EXPECT_EQ(visivel, c.visivel);
            // The state, colour and buttons matter when the tab can be seen.
            if (!visivel) return;
            EXPECT_EQ(e.txtSituacao->text().toStdString(), c.status);
            esperaBotoes(e, c.botoes);
            EXPECT_EQ(e.txtSituacao->palette().color(QPalette::WindowText), c.cor);
            EXPECT_TRUE(e.txtSituacao->font().bold());
            EXPECT_EQ(e.edtProtocoloMonitoramento->isReadOnly(), !c.protocoloEditavel);
        });
    }
}

// Manifest 7002 lacks both an invoice for P-70021 and the transmission of invoice 81022, yet only
// the order is named, because the orders are checked first. In 7003 each order has its invoice, so
// the check goes on and names both, one with no situation and one with 'X'.
TEST_F(MonitoringTab, SendChecksTheOrdersThenTheInvoicesBeforeCallingTheService) {
    struct Case {
        double romaneio;
        std::vector<std::string> log;
    };
    for (const Case& c : std::vector<Case>{
             // Only the orders' message, although an invoice is pending too.
             {7002,
              {"", "Iniciando o envio do XML da Viagem...",
               "Erro! Antes de Enviar o Romaneio para o Monitoramento é necessário que todos os pedidos "
               "estejam "
               "faturados e as notas fiscais transmitidas.",
               "Pedidos pendentes: P-70021"}},
             {7003,
              {"", "Iniciando o envio do XML da Viagem...",
               "Erro! Antes de Enviar o Romaneio para o Monitoramento é necessário que todas as notas "
               "fiscais "
               "estejam transmitidas.",
               "Notas Fiscais pendentes: 81031 / 81032"}},
         }) {
        SCOPED_TRACE(c.romaneio);
        aba(c.romaneio, [&](TF_Romaneio_Detalhe& e) {
            clica(e.btnEnvia);
            QStringList esperado;
            for (const std::string& l : c.log) esperado << QString::fromStdString(l);
            EXPECT_EQ(linhas(e.richProgresso), esperado);
            EXPECT_EQ(aspecto(e.richProgresso, 2).cor, kVermelho);
            EXPECT_TRUE(aspecto(e.richProgresso, 2).negrito);
            EXPECT_FALSE(aspecto(e.richProgresso, 1).negrito);
            esperaBotoes(e, {true, true, false, true, false});
        });
        // The refusal comes before the call: the service saw nothing and the trip stays pending.
        EXPECT_TRUE(server_->requests().empty());
        EXPECT_EQ(noBanco(c.romaneio, "status_monitoramento"), "<null>");
    }
    EXPECT_TRUE(erros_.empty());
}

// Follows one send to its end: the edit in the general tab and the trip's state are saved
// together, the service's Id 4321 becomes the protocol, and both XML copies are kept on the row.
TEST_F(MonitoringTab, AnAcceptedSendSavesThePendingEditsAndMarksTheTripSent) {
    server_->enqueue(resposta("ImportarViagem", 4321, "Viagem importada"));
    aba(7001, [&](TF_Romaneio_Detalhe& e) {
        // An edit still pending in the general tab is saved with the trip's state.
        e.PageControl1->setCurrentWidget(e.TabSheet1);
        e.DBMemo1->setFocus();
        QTest::keyClicks(e.DBMemo1, "Enviar cedo");
        e.PageControl1->setCurrentWidget(e.tabMonitoramento);
        clica(e.btnEnvia);
        const QStringList log = linhas(e.richProgresso);
        ASSERT_EQ(log.size(), 4) << log.join('|').toStdString();
        EXPECT_EQ(log[2], "Envio do XML Concluído!");
        EXPECT_EQ(log[3], "4321 - Viagem importada");
        EXPECT_EQ(aspecto(e.richProgresso, 2).cor, kVerde);
        EXPECT_EQ(aspecto(e.richProgresso, 3).cor, kVerde);
        // The row can still be edited after the save. `aba` then cancels that edit, so the values
        // read below must have been stored before it.
        EXPECT_TRUE(e.lista().Q_Romaneio.editing());
        // Right after a send the label reads "Integrado"; the same state A read when the editor
        // opens shows "Enviado".
        EXPECT_EQ(e.txtSituacao->text(), "Integrado");
        esperaBotoes(e, {false, false, true, true, true});
        EXPECT_EQ(e.txtSituacao->palette().color(QPalette::WindowText), kVerde);
        EXPECT_TRUE(e.edtProtocoloMonitoramento->isReadOnly());
    });
    ASSERT_EQ(server_->requests().size(), 1u);
    EXPECT_EQ(noBanco(7001, "observacoes"), "Enviar cedo");
    EXPECT_EQ(noBanco(7001, "status_monitoramento"), "A");
    EXPECT_EQ(noBanco(7001, "protocolo_envio_moni"), "4321");
    EXPECT_EQ(noBanco(7001, "usuario_envio_monitoramento"), "ORDAX_HOST");
    // The time is compared with the database's own clock and may differ by less than 60 seconds,
    // so a slow run does not fail.
    EXPECT_EQ(sql("SELECT count(*) FROM ordax_ven.romaneio WHERE sequencial_romaneio = 7001 AND "
                  "abs(extract(epoch FROM data_envio_monitoramento - ordax.sysdate())) < 60"),
              "1");
    EXPECT_NE(noBanco(7001, "xml_envio_monitoramento").find("<ImportarViagem"), std::string::npos);
    EXPECT_NE(noBanco(7001, "xml_retorno_monitoramento").find("Viagem importada"), std::string::npos);
    EXPECT_TRUE(erros_.empty());
}

// Rejected means that the service answered with Id 0, failed that the connection closed without an
// answer. Both leave the trip pending, so the clerk can try again, and both keep the request that
// was sent.
TEST_F(MonitoringTab, ARejectedOrFailedSendKeepsTheTripPendingAndItsCopies) {
    struct Case {
        const char* nome;
        ScriptedReply resposta;
        std::string inicioDoLog;
        bool comRetorno;
    };
    ScriptedReply fora;
    fora.closeWithoutAnswer = true;
    for (const Case& c : std::vector<Case>{
             {"rejected", resposta("ImportarViagem", 0, "Placa inválida"), "Erro: 0 - Placa inválida", true},
             {"failed", fora, "Erro: Falha no envio do XML. Erro: ", false},
         }) {
        SCOPED_TRACE(c.nome);
        server_->enqueue(c.resposta);
        // The server serves both cases, so its list of requests grows and the check has to be
        // relative.
        const size_t antes = server_->requests().size();
        aba(7001, [&](TF_Romaneio_Detalhe& e) {
            clica(e.btnEnvia);
            const QStringList log = linhas(e.richProgresso);
            ASSERT_EQ(log.size(), 3) << log.join('|').toStdString();
            EXPECT_TRUE(log[2].startsWith(QString::fromStdString(c.inicioDoLog))) << log[2].toStdString();
            EXPECT_EQ(aspecto(e.richProgresso, 2).cor, kVermelho);
            esperaBotoes(e, {true, true, false, true, false});
        });
        EXPECT_EQ(server_->requests().size(), antes + 1);
        EXPECT_EQ(noBanco(7001, "status_monitoramento"), "<null>");
        EXPECT_NE(noBanco(7001, "xml_envio_monitoramento").find("<ImportarViagem"), std::string::npos);
        // The row is not cleared between the cases: the rejected send leaves an answer copy
        // behind. The failed send has to remove it, or the old answer would appear to belong to
        // the new request.
        EXPECT_EQ(noBanco(7001, "xml_retorno_monitoramento") != "<null>", c.comRetorno);
    }
    EXPECT_TRUE(erros_.empty());
}

TEST_F(MonitoringTab, AClickReachingTheButtonWhileASendRunsSendsNothingMore) {
    // The call to the service blocks without running events; they run at each line of the log. A
    // click queued while the answer is awaited reaches the button at the first line after the
    // answer, while the send still runs and the button is still enabled. (Input held back by the
    // log itself is not simulated: the offscreen platform delivers test input at once.)
    TF_Romaneio_Detalhe* editor = nullptr;
    // The handler serves requests while the editor's thread is blocked in the call. The exchange
    // lets the first request alone queue a click, so a second send could not set off a third.
    std::atomic<bool> clicou{false};
    bool chegouHabilitado = false;
    server_->setHandler([&](const net::testing::RecordedRequest&) {
        if (!clicou.exchange(true))
            QMetaObject::invokeMethod(
                qApp,
                [&] {
                    chegouHabilitado = editor->btnEnvia->isEnabled();
                    clica(editor->btnEnvia);
                },
                Qt::QueuedConnection);
        ScriptedReply r = resposta("ImportarViagem", 77, "Viagem importada");
        // Holds the answer back for 300 ms, so the click is already waiting when the send
        // continues.
        r.delay = std::chrono::milliseconds(300);
        return r;
    });
    aba(7001, [&](TF_Romaneio_Detalhe& e) {
        // Set before the click, because the queued lambda reaches the editor through it.
        editor = &e;
        clica(e.btnEnvia);
        // Runs a click that is still waiting. One that arrived this late would find the button off
        // and leave `chegouHabilitado` false, so the test would not pass without having tried the
        // overlap.
        QCoreApplication::processEvents();
    });
    // After the send the button is off: only a click during it finds it on.
    EXPECT_TRUE(chegouHabilitado);
    EXPECT_EQ(server_->requests().size(), 1u);
    EXPECT_EQ(noBanco(7001, "protocolo_envio_moni"), "77");
}

// Covers the ways out: No at the question, Cancel in the dialog, and a confirmed number. The
// question comes first and the dialog follows a Yes, so the answers are queued in that order.
TEST_F(MonitoringTab, MarkAsSentAsksThenTakesTheProtocolFromTheDialog) {
    // No, then Cancel in the dialog: nothing changes.
    aba(7001, [&](TF_Romaneio_Detalhe& e) {
        script_->answer(ui::mrNo);
        clica(e.btnMarcarEnviado);
        EXPECT_EQ(script_->last().text, "Deseja marcar como enviado o romaneio?");
        EXPECT_EQ(script_->last().type, DlgType::Confirmation);
        script_->answer(ui::mrYes);
        script_->answerForm([](ui::Form& f) {
            auto& d = dynamic_cast<TF_RomaneioDetalheMonitoramento&>(f);
            EXPECT_EQ(d.windowTitle(), "Informe o número do Protocolo Monitoramento ");
            EXPECT_EQ(d.B_Sair->text(), "C&ancelar");
            EXPECT_EQ(d.B_Confirmar->text(), "&Confirmar");
            clica(d.B_Sair);
            // Returns what the clicked button set, so the dialog ends as the button decided and
            // not as the script would choose.
            return d.modalResult();
        });
        clica(e.btnMarcarEnviado);
        // Giving up writes nothing to the log; the single empty string is an empty log.
        EXPECT_EQ(linhas(e.richProgresso), QStringList{""});
        esperaBotoes(e, {true, true, false, true, false});
    });
    EXPECT_EQ(noBanco(7001, "status_monitoramento"), "<null>");

    // OK with a number.
    aba(7001, [&](TF_Romaneio_Detalhe& e) {
        script_->answer(ui::mrYes);
        script_->answerForm([](ui::Form& f) {
            auto& d = dynamic_cast<TF_RomaneioDetalheMonitoramento&>(f);
            QTest::keyClicks(d.edtProtocolo, "98765");
            clica(d.B_Confirmar);
            return d.modalResult();
        });
        clica(e.btnMarcarEnviado);
        EXPECT_EQ(linhas(e.richProgresso), (QStringList{"", "Romaneio Integrado!"}));
        EXPECT_EQ(aspecto(e.richProgresso, 1).cor, kVerde);
        esperaBotoes(e, {false, false, true, true, true});
        // A protocol typed by hand can be corrected later, while one given by the service is
        // read-only.
        EXPECT_FALSE(e.edtProtocoloMonitoramento->isReadOnly());
        EXPECT_EQ(e.txtSituacao->text(), "Enviado Manualmente");
    });
    EXPECT_EQ(noBanco(7001, "status_monitoramento"), "M");
    EXPECT_EQ(noBanco(7001, "protocolo_envio_moni"), "98765");
    EXPECT_EQ(noBanco(7001, "usuario_envio_monitoramento"), "ORDAX_HOST");
    EXPECT_NE(noBanco(7001, "data_envio_monitoramento"), "<null>");
    // Marking is a local change, with no call to the service.
    EXPECT_TRUE(server_->requests().empty());
    EXPECT_TRUE(erros_.empty());
}

// The limit is the largest signed 32-bit number: 2147483647 is taken and 2147483648, one more, is
// refused. "-5" fails as non-numeric because of its sign, so negative numbers do not get as far as
// the range check.
TEST_F(MonitoringTab, TheProtocolDialogTakesOnlyA32BitNumber) {
    struct Case {
        const char* digitado;
        const char* mensagem;  // nullptr: accepted
        DlgType tipo;
    };
    for (const Case& c : std::vector<Case>{
             {"", "Atenção! É necessário informar o número do protocolo.", DlgType::Error},
             {"12a", "O número do protocolo deverá conter apenas caracteres numéricos.",
              DlgType::Information},
             {"-5", "O número do protocolo deverá conter apenas caracteres numéricos.", DlgType::Information},
             {"2147483648", "O número do protocolo não poderá ser maior que o valor 2147483647.",
              DlgType::Warning},
             {"2147483647", nullptr, DlgType::Information},
         }) {
        SCOPED_TRACE(c.digitado);
        TF_RomaneioDetalheMonitoramento dialogo(nullptr);
        script_->clearQuestions();
        script_->answerForm([&](ui::Form&) {
            QTest::keyClicks(dialogo.edtProtocolo, c.digitado);
            // Queued before the click, because the message comes up inside it.
            if (c.mensagem) script_->answer(ui::mrOk);
            clica(dialogo.B_Confirmar);
            if (c.mensagem) {
                EXPECT_EQ(script_->last().text, c.mensagem);
                EXPECT_EQ(script_->last().type, c.tipo);
                // A refused entry leaves the dialog open without a result, so the clerk can
                // correct it. The script then closes it with Cancel.
                EXPECT_EQ(dialogo.modalResult(), ui::mrNone);
                EXPECT_TRUE(dialogo.isRunningModal());
                return ui::mrCancel;
            }
            return dialogo.modalResult();
        });
        const ui::ModalResult r = dialogo.showModal();
        EXPECT_EQ(r, c.mensagem ? ui::mrCancel : ui::mrOk);
        if (!c.mensagem) EXPECT_EQ(dialogo.numeroProtocolo, 2147483647);
    }
}

TEST_F(MonitoringTab, CancelAsksThenCancelsAtTheServiceOrLogsItsRefusal) {
    // The trip was sent by another user, so the end of the test can tell that cancelling records
    // its own user and leaves the sender as it was.
    admin(
        "UPDATE ordax_ven.romaneio SET status_monitoramento = 'A', protocolo_envio_moni = 555, "
        "usuario_envio_monitoramento = 'OUTRO' WHERE sequencial_romaneio = 7001");
    // No: nothing is sent.
    aba(7001, [&](TF_Romaneio_Detalhe& e) {
        script_->answer(ui::mrNo);
        clica(e.btnCancelar);
        EXPECT_EQ(script_->last().text, "Deseja cancelar a Integração da Viagem?");
        EXPECT_TRUE(e.richProgresso->toPlainText().isEmpty());
    });
    EXPECT_TRUE(server_->requests().empty());

    // Refused by the service: its message in red, nothing changed.
    server_->enqueue(resposta("CancelarViagem", 0, "Viagem em andamento"));
    // Each step opens the editor anew, so it starts from the row as the previous step left it.
    aba(7001, [&](TF_Romaneio_Detalhe& e) {
        script_->answer(ui::mrYes);
        clica(e.btnCancelar);
        EXPECT_EQ(linhas(e.richProgresso),
                  (QStringList{"", "Iniciando o cancelamento da Integração da Viagem...",
                               "0 - Viagem em andamento"}));
        EXPECT_EQ(aspecto(e.richProgresso, 2).cor, kVermelho);
        // After a refusal the trip still counts as sent, and cancelling can be tried again.
        esperaBotoes(e, {false, false, true, true, true});
    });
    ASSERT_EQ(server_->requests().size(), 1u);
    // The service is told its own number for the trip, the stored protocol 555, together with the
    // manifest's number.
    EXPECT_NE(server_->requests()[0].body.find("<IdViagem>555</IdViagem>"), std::string::npos);
    EXPECT_NE(server_->requests()[0].body.find("<Identificador>7001</Identificador>"), std::string::npos);
    EXPECT_EQ(noBanco(7001, "status_monitoramento"), "A");

    // Accepted.
    server_->enqueue(resposta("CancelarViagem", 555, "Viagem cancelada"));
    aba(7001, [&](TF_Romaneio_Detalhe& e) {
        script_->answer(ui::mrYes);
        clica(e.btnCancelar);
        const QStringList log = linhas(e.richProgresso);
        ASSERT_EQ(log.size(), 3);
        EXPECT_EQ(log[2], "Integração Viagem Cancelada! 555 - Viagem cancelada");
        EXPECT_EQ(aspecto(e.richProgresso, 2).cor, kVerde);
        esperaBotoes(e, {false, false, false, true, true});
        EXPECT_EQ(e.txtSituacao->text(), "Cancelado");
    });
    EXPECT_EQ(noBanco(7001, "status_monitoramento"), "C");
    EXPECT_EQ(noBanco(7001, "usuario_cancelamento_moni"), "ORDAX_HOST");
    EXPECT_NE(noBanco(7001, "data_cancelamento_moni"), "<null>");
    // The sender's column is untouched: cancelling has columns of its own for user and time.
    EXPECT_EQ(noBanco(7001, "usuario_envio_monitoramento"), "OUTRO");
    EXPECT_TRUE(erros_.empty());
}

// The right is checked ahead of everything else. No answer is queued for the confirmation that
// marking and cancelling normally ask for, so the refusal has to come before the question as well.
TEST_F(MonitoringTab, AUserWithoutTheUpdateRightIsRefusedBeforeAnythingIsSent) {
    exec(session_, "SELECT ordax.pkg_ordax__set_direitos(0, 1, 0)");
    // Two states are needed to reach the three buttons, because no state enables them all.
    for (const char* status : {"NULL", "'A'"}) {
        SCOPED_TRACE(status);
        admin(std::string("UPDATE ordax_ven.romaneio SET status_monitoramento = ") + status +
              ", protocolo_envio_moni = 9 WHERE sequencial_romaneio = 7001");
        aba(7001, [&](TF_Romaneio_Detalhe& e) {
            int recusas = 0;
            for (QPushButton* b : {e.btnEnvia, e.btnMarcarEnviado, e.btnCancelar}) {
                if (!b->isEnabled()) continue;
                ++recusas;
                // Cleared for each button, so the single error counted below comes from this
                // click.
                erros_.clear();
                clica(b);
                ASSERT_EQ(erros_.size(), 1u) << b->objectName().toStdString();
                EXPECT_EQ(erros_[0], framework::kSemDireitoAlteracao);
            }
            // A pending trip offers send and mark, a sent one cancel.
            EXPECT_EQ(recusas, std::string(status) == "NULL" ? 2 : 1);
        });
    }
    EXPECT_TRUE(server_->requests().empty());
    EXPECT_EQ(noBanco(7001, "status_monitoramento"), "A");
}

// The editor reads the row, another clerk saves it, and then the button is pressed. The stale row
// has to be noticed before the call, because a trip sent or cancelled at the service could not be
// undone by failing to save afterwards.
TEST_F(MonitoringTab, ARowAnotherClerkChangedIsRefusedBeforeTheServiceIsCalled) {
    struct Case {
        const char* nome;
        const char* lido;    // the row as this clerk's editor reads it
        const char* outro;   // what another clerk saved meanwhile
        bool envia;          // "Enviar", else "Cancelar"
        bool editaMemo;      // this clerk has an edit pending in the general tab
        const char* status;  // the row afterwards: the other clerk's
    };
    for (const Case& c : std::vector<Case>{
             {"sent by another clerk", "status_monitoramento = NULL",
              "status_monitoramento = 'A', protocolo_envio_moni = 999, xml_retorno_monitoramento = 'DO "
              "OUTRO'",
              true, false, "A"},
             {"cancelled by another clerk", "status_monitoramento = 'A', protocolo_envio_moni = 555",
              "status_monitoramento = 'C', usuario_cancelamento_moni = 'OUTRO', xml_retorno_monitoramento = "
              "'DO OUTRO'",
              false, false, "C"},
             {"another field changed under a pending edit", "status_monitoramento = NULL",
              "observacoes = 'do outro', xml_retorno_monitoramento = 'DO OUTRO'", true, true, "<null>"},
         }) {
        SCOPED_TRACE(c.nome);
        // Runs before `aba`, so this is what the editor reads. The other clerk's change below runs
        // inside the lambda, when the editor already holds the old values.
        admin(std::string("UPDATE ordax_ven.romaneio SET ") + c.lido + " WHERE sequencial_romaneio = 7001");
        erros_.clear();
        const size_t antes = server_->requests().size();
        aba(7001, [&](TF_Romaneio_Detalhe& e) {
            if (c.editaMemo) {
                e.PageControl1->setCurrentWidget(e.TabSheet1);
                e.DBMemo1->setFocus();
                QTest::keyClicks(e.DBMemo1, "deste");
                e.PageControl1->setCurrentWidget(e.tabMonitoramento);
            }
            admin(std::string("UPDATE ordax_ven.romaneio SET ") + c.outro +
                  " WHERE sequencial_romaneio = 7001");
            // Cancelling asks for confirmation first, sending does not.
            if (!c.envia) script_->answer(ui::mrYes);
            clica(c.envia ? e.btnEnvia : e.btnCancelar);
            for (const QString& l : linhas(e.richProgresso))
                EXPECT_FALSE(l.contains("Conclu")) << l.toStdString();
        });
        ASSERT_EQ(erros_.size(), 1u);
        // `rfind` with position 0 tests for a beginning, so text after the fixed message is
        // allowed.
        EXPECT_EQ(erros_.front().rfind(db::kRowChangedMessage, 0), 0u) << erros_.front();
        EXPECT_EQ(server_->requests().size(), antes);
        EXPECT_EQ(noBanco(7001, "status_monitoramento"), c.status);
        // The other clerk's copy is intact, and so is the rest of that row: this clerk's pending
        // edit was not stored either.
        EXPECT_EQ(noBanco(7001, "xml_retorno_monitoramento"), "DO OUTRO");
        EXPECT_NE(noBanco(7001, "observacoes"), "deste");
    }
}

// A sent trip exports the stored copy without a question. A pending one with a copy asks whether
// to build it again, and one without a copy builds it at once. What is built becomes the stored
// copy if the user may update manifests; otherwise it goes to the file alone.
TEST_F(MonitoringTab, EnvioWritesTheStoredCopyOrBuildsANewOne) {
    const std::string copia = "<copia>guardada</copia>";
    struct Case {
        const char* nome;
        const char* status;  // SQL literal
        bool comCopia;
        // Empty when the question must not appear, as for a sent trip or a row without a copy.
        std::optional<ui::ModalResult> regerar;  // the answer to "regerar", when asked
        bool novaCopia;                          // the file holds a rebuilt request, kept as the copy
        bool direito = true;                     // the user may update manifests
    };
    for (const Case& c : std::vector<Case>{
             {"sent trip", "'A'", true, std::nullopt, false},
             {"pending, rebuilt", "'P'", true, ui::mrYes, true},
             {"pending, stored copy", "NULL", true, ui::mrNo, false},
             {"no copy", "NULL", false, std::nullopt, true},
             // The file is built; the row is not written.
             {"no copy, without the update right", "NULL", false, std::nullopt, true, false},
             {"pending, rebuilt, without the update right", "'P'", true, ui::mrYes, true, false},
         }) {
        SCOPED_TRACE(c.nome);
        exec(session_, c.direito ? "SELECT ordax.pkg_ordax__set_direitos(0, 0, 0)"
                                 : "SELECT ordax.pkg_ordax__set_direitos(0, 1, 0)");
        admin(std::string("UPDATE ordax_ven.romaneio SET status_monitoramento = ") + c.status +
              ", xml_envio_monitoramento = " + (c.comCopia ? "'" + copia + "'" : "NULL") +
              " WHERE sequencial_romaneio = 7001");
        // A file name per case, so one export cannot be taken for another: "pending, rebuilt"
        // becomes envio_pending_rebuilt. It has no extension, which lets the checks below see
        // ".xml" being added.
        const QString nome =
            pasta_->filePath(QString("envio_%1").arg(c.nome).replace(' ', '_').replace(',', ""));
        aba(7001, [&](TF_Romaneio_Detalhe& e) {
            script_->clearQuestions();
            // The file dialog comes before the question about building again, so the answers are
            // queued in that order.
            script_->answerFile(nome);
            if (c.regerar) script_->answer(*c.regerar);
            clica(e.btnExportarXMLEnvio);
            const auto& dialogo = script_->questions().at(0);
            EXPECT_EQ(dialogo.kind, Kind::SaveFile);
            EXPECT_EQ(dialogo.text, "XMLViagemRavex-Identificador(7001)");
            EXPECT_EQ(dialogo.folder, pasta_->path());
            // The third filter is the XML one.
            EXPECT_EQ(dialogo.filterIndex, 3);
            EXPECT_EQ(dialogo.value,
                      "Rich Text Files (*.RTF)|*.RTF|Text Files (*.TXT)|*.TXT|EXtensible Markup "
                      "Language(*.XML)|*.XML");
            if (c.regerar) EXPECT_EQ(script_->questions().at(1).text, "Deseja regerar o arquivo Viagem XML?");
            const QStringList log = linhas(e.richProgresso);
            EXPECT_EQ(log.first(), "");
            EXPECT_EQ(log[1], "Iniciando a geração XML da Viagem...");
            // Read from the end, since the number of lines before it is not fixed.
            EXPECT_EQ(log.last(), "Arquivo XML da Viagem gerado com sucesso! " + nome + ".xml");
            EXPECT_EQ(aspecto(e.richProgresso, log.size() - 1).cor, kVerde);
            // The timer must be stopped once the export is over, or dots would go on being
            // written.
            EXPECT_FALSE(e.Timer1->isActive());
        });
        const std::string guardada = noBanco(7001, "xml_envio_monitoramento");
        if (!c.direito) {
            EXPECT_EQ(guardada, c.comCopia ? copia : "<null>");
            EXPECT_NE(arquivo(nome + ".xml").find("<ImportarViagem"), std::string::npos);
        } else if (c.novaCopia) {
            EXPECT_NE(guardada, copia);
            EXPECT_NE(guardada.find("<ImportarViagem"), std::string::npos);
            // A rebuilt request is written to the file exactly as it is stored, while the stored
            // copy below gains a line break at its end.
            EXPECT_EQ(arquivo(nome + ".xml"), guardada);
        } else {
            EXPECT_EQ(guardada, copia);
            EXPECT_EQ(arquivo(nome + ".xml"), copia + "\n");
        }
    }
    EXPECT_TRUE(server_->requests().empty());
    EXPECT_TRUE(erros_.empty());
}

// The steps share one editor and depend on their order: the last message names the path chosen in
// the step before it.
TEST_F(MonitoringTab, ExportsThatAreCancelledFailOrHaveNoCopy) {
    admin(
        "UPDATE ordax_ven.romaneio SET status_monitoramento = 'A', xml_envio_monitoramento = '<e/>' "
        "WHERE sequencial_romaneio = 7001");
    aba(7001, [&](TF_Romaneio_Detalhe& e) {
        // Cancelled dialog: nothing.
        script_->answerFile("");
        clica(e.btnExportarXMLEnvio);
        EXPECT_TRUE(e.richProgresso->toPlainText().isEmpty());

        // A file that cannot be written: a folder stands where it would go.
        const QString pastaNoCaminho = pasta_->filePath("ocupado.xml");
        // The name already ends in .xml, so nothing is added and the write meets the folder.
        ASSERT_TRUE(QDir().mkpath(pastaNoCaminho));
        script_->answerFile(pastaNoCaminho);
        clica(e.btnExportarXMLEnvio);
        const QStringList log = linhas(e.richProgresso);
        // The beginning alone is compared, because the cause follows it.
        EXPECT_TRUE(log.last().startsWith("Falha na geração do arquivo! ")) << log.last().toStdString();
        EXPECT_EQ(aspecto(e.richProgresso, log.size() - 1).cor, kVermelho);
        EXPECT_FALSE(e.Timer1->isActive());

        // No answer copy: its red line, and no dialog.
        script_->clearQuestions();
        // The failed export left its lines in the log, which would otherwise come before the
        // message checked next.
        e.richProgresso->clear();
        clica(e.btnExportarXMLRetorno);
        // The missing copy is noticed before the file dialog, so the path shown is the one left
        // from the failed export.
        EXPECT_EQ(linhas(e.richProgresso),
                  QStringList{"Não foi localizado o Arquivo de Retorno! " + pastaNoCaminho});
        EXPECT_EQ(aspecto(e.richProgresso, 0).cor, kVermelho);
        EXPECT_TRUE(script_->questions().empty());
    });
}

// The answer is exported as it was stored, with a line break at its end and without a question
// about building it again, so one file name is all the script has to supply.
TEST_F(MonitoringTab, RetornoWritesTheStoredAnswerCopy) {
    admin(
        "UPDATE ordax_ven.romaneio SET status_monitoramento = 'A', xml_retorno_monitoramento = "
        "'<resposta>ok</resposta>' WHERE sequencial_romaneio = 7001");
    const QString nome = pasta_->filePath("retorno");
    aba(7001, [&](TF_Romaneio_Detalhe& e) {
        script_->clearQuestions();
        script_->answerFile(nome);
        clica(e.btnExportarXMLRetorno);
        EXPECT_EQ(script_->questions().at(0).text, "XMLRetornoViagemRavex-Identificador(7001)");
        EXPECT_EQ(linhas(e.richProgresso),
                  (QStringList{"", "Iniciando a geração do XML de Retorno Viagem...",
                               "Arquivo Retorno XML da Viagem gerado com sucesso! " + nome + ".xml"}));
    });
    EXPECT_EQ(arquivo(nome + ".xml"), "<resposta>ok</resposta>\n");
}

// The handler is called directly, so the test does not wait for the one-second interval. The tag
// counts the dots: from 0, three calls write one, two and three of them, each on a line of its
// own.
TEST_F(MonitoringTab, TheTimerWritesAGrowingLineOfDotsWhileAnExportRuns) {
    aba(7001, [&](TF_Romaneio_Detalhe& e) {
        EXPECT_FALSE(e.Timer1->isActive());
        EXPECT_EQ(e.Timer1->interval(), 1000);
        e.Timer1Tag = 0;
        e.Timer1Timer();
        e.Timer1Timer();
        e.Timer1Timer();
        EXPECT_EQ(linhas(e.richProgresso), (QStringList{".", "..", "..."}));
        EXPECT_FALSE(aspecto(e.richProgresso, 2).negrito);
        // Selecting the tab again clears the log.
        e.PageControl1->setCurrentWidget(e.TabSheet1);
        // The log is cleared on the way back into the tab, so a clerk returning to it starts with
        // an empty one.
        e.PageControl1->setCurrentWidget(e.tabMonitoramento);
        EXPECT_TRUE(e.richProgresso->toPlainText().isEmpty());
    });
}
