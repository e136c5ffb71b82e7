// The manifest editor's traceability tab as a clerk reaches it (the list's Alter, then the tab):
// which manifests show it, and its four operations against the project's stand-in sender library
// and a fake traceability service on 127.0.0.1.
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <cstdlib>
#include <functional>

#include "fixture.h"
#include "manifests/tf_romaneio_detalhe.h"
#include "platform/db/messages.h"
#include "platform/net/testing/fake_http_server.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"

using namespace ordax;
using namespace ordax::test;
using manifests::TF_Romaneio_Detalhe;
using net::testing::FakeHttpServer;
using net::testing::ScriptedReply;

namespace {

// 8001: an order of an active client, one whose client's CNPJ is letters only (its box cannot be
// built), one of a client active through its head office. 8002: a client that takes no part.
// 8003: an active client and one through its head office.
const char* const kFixture = R"SQL(
UPDATE ordax_fis.empresa SET sif = '1234' WHERE codigo_empresa = 1;
INSERT INTO ordax_fin.cliente (codigo_cliente, nome, cgc, cgc_matriz, ativo_safe_trace) VALUES
  (830, 'Mercado Um', '11.111.111/0001-11', NULL, 1),
  (831, 'Filial Dois', '22.222.222/0002-22', '22.222.222/0001-22', 0),
  (832, 'Matriz Dois', '22.222.222/0001-22', NULL, 1),
  (833, 'Isento', 'ISENTO', NULL, 1),
  (834, 'Avulso', '33.333.333/0001-33', NULL, 0);
INSERT INTO ordax_ven.romaneio (sequencial_romaneio, codigo_empresa, situacao, data, sequencial_transportadora,
    transbordo_carga) VALUES
  (8001, 1, 'A', localtimestamp(0), 10, 0), (8002, 1, 'A', localtimestamp(0), 10, 0),
  (8003, 1, 'A', localtimestamp(0), 10, 0);
INSERT INTO ordax_ven.pedido (sequencial_pedido, codigo_empresa, numero_pedido, sequencial_romaneio, codigo_cliente)
VALUES (801, 1, 'P-801', 8001, 830), (802, 1, 'P-802', 8001, 833), (803, 1, 'P-803', 8001, 831),
       (804, 1, 'P-804', 8002, 834), (805, 1, 'P-805', 8003, 830), (806, 1, 'P-806', 8003, 831),
       (807, 1, 'P-807', NULL, 830);
INSERT INTO ordax_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_barra)
VALUES (8000, 8000, 'Contrafile', '7890000080001');
INSERT INTO ordax_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto) VALUES (8021, 802, 8000);
INSERT INTO ordax_pcp.lote_entrada (id_lote_entrada, codigo_produto, numero_caixa, codigo_sif)
VALUES (80021, 8000, 'CX80021', '1234');
INSERT INTO ordax_ven.item_pedido_lote (sequencial_item_pedido_lote, sequencial_item_pedido, id_lote_entrada, peso)
VALUES (8021, 8021, 80021, 10);
INSERT INTO ordax_mat.nota_saida (sequencial_nota_saida, sequencial_romaneio, sequencial_pedido, nota_saida, situacao)
VALUES (8021, 8001, 802, 98021, 'I');
)SQL";

// The two colours of log lines, red for failures and green for successes. They are compared by
// exact value, and this green is darker than Qt::green.
const QColor kVermelho(255, 0, 0);
const QColor kVerde(0, 128, 0);

// An empty log gives a list with one empty text, not an empty list. A log that was written to
// begins with an empty line, so its first message is at index 1.
QStringList linhas(const QTextEdit* log) {
    return log->toPlainText().split('\n');
}
// The line number counts from 0, like the index into linhas. charFormat reports on the character
// before the cursor, so the cursor steps over the first character of the line to read that line's
// own colour.
QColor cor(const QTextEdit* log, int linha) {
    QTextCursor c(log->document()->findBlockByNumber(linha));
    c.movePosition(QTextCursor::NextCharacter);
    return c.charFormat().foreground().color();
}

// The clients, orders and manifests of kFixture are loaded once for the suite, while the
// parameters and the traceability tables are reset before each test. A test that changes anything
// else has to put it back. Most of the work goes through aba, which opens the editor and runs the
// checks while it is open.
class SafeTraceTab : public ManifestFixture {
  public:
    static void SetUpTestSuite() {
        // The base class opens admin_, which the next line uses.
        ManifestFixture::SetUpTestSuite();
        exec(admin_, kFixture);
        // The sender's own session logs in with the module's login settings.
        setenv("ORDAX_USER_NAME", "ordax_clerk", 1);
        setenv("ORDAX_PASSWORD", PgSettings::passwordOf("ordax_clerk").c_str(), 1);
        setenv("ORDAX_SAFETRACE_LIBRARY", ORDAX_SAFETRACE_SENDER, 1);
    }

  protected:
    void SetUp() override {
        ManifestFixture::SetUp();
        // A new server for each test, so requests starts empty and counts can be compared exactly.
        // Its address and the export folder differ each time, which is why the parameters below
        // are written again here and not once for the suite.
        server_ = std::make_unique<FakeHttpServer>();
        pasta_ = std::make_unique<QTemporaryDir>();
        admin("UPDATE ordax_ven.parametros SET integra_safe_trace = 1, url_safe_trace = '" + server_->baseUrl() +
              "/envio', usuario_safe_trace = 'rastreio', senha_safe_trace = 'segredo-st', "
              "destinatario_safe_trace = 'qualidade@frigorifico.test', caminho_exportacao_xml = '" +
              pasta_->path().toStdString() + "' WHERE codigo_empresa = 1");
        // Rows stored by an earlier test would make a manifest look generated or sent already.
        admin("DELETE FROM ordax_ven.safetrace; DELETE FROM ordax_ven.safetrace_pedido; DELETE FROM ordax.notificacao");
        erros_.clear();
        // Exceptions that reach the interface's error sink are collected here instead of being
        // shown, so that a test can inspect them and TearDown can fail on any that nobody
        // expected.
        sinkAnterior_ = ui::setErrorSink([this](std::exception_ptr e) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& x) {
                erros_.push_back(x.what());
            }
        });
    }
    void TearDown() override {
        // The sink is put back first because the installed one points to this fixture. A test that
        // provokes an error on purpose must empty erros_ itself, or the next line fails it.
        ui::setErrorSink(sinkAnterior_);
        EXPECT_TRUE(erros_.empty()) << erros_.front();
        ManifestFixture::TearDown();
        server_.reset();
    }

    // A fresh list, the manifest through its Alter, its traceability tab selected when shown.
    void aba(double romaneio, const std::function<void(TF_Romaneio_Detalhe&)>& acao) {
        // Loads the list again for each visit, so what a previous visit or a direct update left in
        // the database is what the editor shows.
        abreLista();
        ASSERT_TRUE(localiza(romaneio)) << romaneio;
        // Queued before the click on Alter, since the editor is answered while it opens. The
        // action runs inside this handler, and any questions it expects are queued from there.
        script_->answerForm([&](ui::Form& f) {
            auto& e = dynamic_cast<TF_Romaneio_Detalhe&>(f);
            const int indice = e.PageControl1->indexOf(e.tabSafeTrace);
            // A hidden tab is not an error here: the action still runs, and the tests on
            // visibility do their own check.
            if (e.PageControl1->isTabVisible(indice)) {
                QTest::mouseClick(e.PageControl1->tabBar(), Qt::LeftButton, {},
                                  e.PageControl1->tabBar()->tabRect(indice).center());
                EXPECT_EQ(e.PageControl1->currentWidget(), e.tabSafeTrace);
            }
            acao(e);
            // The edit is dropped before the editor is cancelled, so a visit changes the database
            // only through the tab's own operations.
            if (lista_->Q_Romaneio.editing()) lista_->Q_Romaneio.cancel();
            e.Cancela();
            return ui::mrCancel;
        });
        lista_->B_Altera->click();
        // Fails when an action queued an answer to a question that was not asked.
        EXPECT_EQ(script_->pendingAnswers(), 0);
    }
    static void clica(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    // Sums up the stored row in one text. concat_ws leaves out null columns, so an empty user
    // shortens the result instead of leaving a gap between two bars. The flags come out as t or f.
    // The manifest number is turned into an integer first, as 8001.0 would otherwise be written
    // with decimals.
    std::string linha(double romaneio) {
        return sql("SELECT concat_ws('|', situacao, data_geracao IS NOT NULL, usuario_geracao, data_envio IS NOT NULL, "
                   "usuario_envio, enviado_manual) FROM ordax_ven.safetrace WHERE sequencial_romaneio = " +
                   std::to_string(int64_t(romaneio)));
    }

    std::unique_ptr<FakeHttpServer> server_;
    std::unique_ptr<QTemporaryDir> pasta_;
    std::vector<std::string> erros_;
    ui::ErrorSink sinkAnterior_;
};

}  // namespace

// Manifest 8003 has one client active itself and one whose own flag is 0 but whose head office,
// found through cgc_matriz, is active. Manifest 8002 has one client, inactive and without a head
// office. The last case repeats 8003 with the company's switch off, which hides the tab whatever
// the clients are.
TEST_F(SafeTraceTab, ShownForManifestsWithCustomersThatTakePart) {
    struct Caso {
        const char* nome;
        int integra;
        double romaneio;
        bool visivel;
    } casos[] = {
        {"an active client and one through its head office", 1, 8003, true},
        {"no client takes part", 1, 8002, false},
        {"the company does not integrate", 0, 8003, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Written before the editor opens. SetUp runs once for the whole loop, so each case has to
        // set the switch itself.
        admin("UPDATE ordax_ven.parametros SET integra_safe_trace = " + std::to_string(c.integra) +
              " WHERE codigo_empresa = 1");
        aba(c.romaneio, [&](TF_Romaneio_Detalhe& e) {
            EXPECT_EQ(e.PageControl1->isTabVisible(e.PageControl1->indexOf(e.tabSafeTrace)), c.visivel);
            // The remaining checks are about the contents of the tab and mean nothing when it is
            // hidden.
            if (!c.visivel) return;
            // No row yet: pending, and every operation available.
            EXPECT_EQ(e.txtSituacaoSafeTrace->text(), "Pendente");
            EXPECT_TRUE(e.txtSituacaoSafeTrace->font().bold());
            for (QPushButton* b : {e.btnRegrarXMLSafeTrace, e.btnEnviarXMLSafeTrace, e.btnExportarXMLSafeTrace,
                                   e.btnMarcarEnviadoSafeTrace})
                EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
        });
    }
}

TEST_F(SafeTraceTab, ShownAgainWhenLoadAssemblyBringsSuchACustomer) {
    // 8002 starts with a client that takes no part, so the tab is hidden until order 807, which
    // belongs to no manifest and has the active client 830, is moved into it.
    aba(8002, [&](TF_Romaneio_Detalhe& e) {
        const int indice = e.PageControl1->indexOf(e.tabSafeTrace);
        EXPECT_FALSE(e.PageControl1->isTabVisible(indice));
        // The clerk adds an order of an active client in the load-assembly dialog.
        script_->answerForm([&](ui::Form&) {
            admin("UPDATE ordax_ven.pedido SET sequencial_romaneio = 8002 WHERE sequencial_pedido = 807");
            // The dialog ends with cancel and the tab still appears, so the editor looks at the
            // orders again whatever the dialog returns.
            return ui::mrCancel;
        });
        e.PageControl1->setCurrentWidget(e.TabSheet2);
        clica(e.B_MontagemCarga);
        EXPECT_TRUE(e.PageControl1->isTabVisible(indice));
    });
    // Orders are not reset between tests, so 807 is taken out again; otherwise 8002 would keep an
    // active client.
    admin("UPDATE ordax_ven.pedido SET sequencial_romaneio = NULL WHERE sequencial_pedido = 807");
}

TEST_F(SafeTraceTab, RegenerateLogsEachOrderAndKeepsTheSituationOnTheSecondRun) {
    // Manifest 8001 has three orders: 801 and 803 can be built, and 802 between them cannot.
    aba(8001, [&](TF_Romaneio_Detalhe& e) {
        script_->answer(ui::mrYes);
        clica(e.btnRegrarXMLSafeTrace);
        const QStringList log = linhas(e.richPregressoSafeTrace);
        // One empty line, the start message and one line for each of the three orders.
        ASSERT_EQ(log.size(), 5) << log.join('\n').toStdString();
        EXPECT_EQ(log[0], "");
        EXPECT_EQ(log[1], "Iniciando a geração do XML de Integração SafeTrace...");
        EXPECT_EQ(log[2], "Pedido: 801 XML de Integração SafeTrace gerado com sucesso!");
        // The client of 802 has ISENTO as its CNPJ. No digit is left of it, so the conversion to a
        // number fails on an empty text. The error is logged and the run goes on to 803.
        EXPECT_EQ(log[3], "Erro na geração dos dados de Integração Safe Trace: '' is not a valid integer value");
        EXPECT_EQ(log[4], "Pedido: 803 XML de Integração SafeTrace gerado com sucesso!");
        EXPECT_EQ(cor(e.richPregressoSafeTrace, 2), kVerde);
        EXPECT_EQ(cor(e.richPregressoSafeTrace, 3), kVermelho);
        EXPECT_EQ(cor(e.richPregressoSafeTrace, 4), kVerde);
        // A new row is created as sent.
        EXPECT_EQ(e.txtSituacaoSafeTrace->text(), "Enviado");
        EXPECT_FALSE(e.txtDataGeracaoSafeTrace->text().isEmpty());
        EXPECT_EQ(e.txtUsuarioGeracaoSafeTrace->text(), "ORDAX_HOST");
    });
    // Reads as situation E, generation date present, generated by ORDAX_HOST, no send date,
    // enviado_manual 0. The sending user is null and so has no place in the text.
    EXPECT_EQ(linha(8001), "E|t|ORDAX_HOST|f|0");
    // The failed order 802 left nothing behind, while the two around it were stored.
    EXPECT_EQ(sql("SELECT string_agg(CAST(sequencial_pedido AS text), ',' ORDER BY sequencial_pedido) "
                  "FROM ordax_ven.safetrace_pedido"),
              "801,803");

    // Puts the row into a state the second run can be told apart from: pending, with an old
    // content and an old date.
    admin("UPDATE ordax_ven.safetrace SET situacao = 'P', xml_remessa = 'velho', data_geracao = timestamp "
          "'2020-01-01' WHERE sequencial_romaneio = 8001");
    aba(8001, [&](TF_Romaneio_Detalhe& e) {
        EXPECT_EQ(e.txtSituacaoSafeTrace->text(), "Pendente");
        script_->answer(ui::mrYes);
        clica(e.btnRegrarXMLSafeTrace);
        EXPECT_EQ(e.txtSituacaoSafeTrace->text(), "Pendente");
    });
    // The content and the date were replaced but the situation is still P, so regenerating updates
    // an existing row without marking it as sent. Order 803 is looked for because it is the last
    // one built.
    EXPECT_EQ(sql("SELECT concat_ws('|', situacao, xml_remessa LIKE '%<numeroPedido>803<%', "
                  "data_geracao > timestamp '2020-01-01') FROM ordax_ven.safetrace WHERE sequencial_romaneio = 8001"),
              "P|t|t");

    // No: nothing is built.
    aba(8003, [&](TF_Romaneio_Detalhe& e) {
        script_->answer(ui::mrNo);
        clica(e.btnRegrarXMLSafeTrace);
        EXPECT_EQ(e.richPregressoSafeTrace->toPlainText(), "");
    });
    // 8003 had no row before, and refusing the confirmation did not create one.
    EXPECT_EQ(sql("SELECT count(*) FROM ordax_ven.safetrace WHERE sequencial_romaneio = 8003"), "0");
}

// The host's session dies once the orders to build are read: the run ends at the first order with
// one message, the host's text, no order logged as failed and nothing stored; after the host hands
// a session over again the same run builds them.
TEST_F(SafeTraceTab, ALostSessionEndsTheRunAtTheFirstOrderWithOneMessage) {
    aba(8001, [&](TF_Romaneio_Detalhe& e) {
        bool perdida = false;
        // The log is used as a trigger. textChanged fires while the start message is being
        // written, which is after the orders were read and before the first one is built, so the
        // session is lost exactly in between.
        const QMetaObject::Connection gancho =
            QObject::connect(e.richPregressoSafeTrace, &QTextEdit::textChanged, [&] {
                // The signal comes again with later log lines; the flag makes sure the session is
                // dropped once.
                if (!perdida &&
                    e.richPregressoSafeTrace->toPlainText().contains("Iniciando a geração do XML")) {
                    perdida = true;
                    perdeSessao();
                }
            });
        script_->answer(ui::mrYes);
        clica(e.btnRegrarXMLSafeTrace);
        // The hook holds references to variables of this handler, while the text box lives until
        // the editor closes, so it is removed before the handler ends.
        QObject::disconnect(gancho);
        // Without this, a changed start message would leave the session alive and the checks below
        // would fail for a misleading reason.
        ASSERT_TRUE(perdida);
        // One entry, although three orders were waiting: the run stops and does not report the
        // same loss for each of them.
        EXPECT_EQ(erros_, std::vector<std::string>{db::kHostConnectionLostMessage});
        EXPECT_EQ(e.richPregressoSafeTrace->toPlainText().toStdString(),
                  "\nIniciando a geração do XML de Integração SafeTrace...");
        // The error was expected, and TearDown fails on anything left in this list.
        erros_.clear();

        novaSessao();
        // Emptied so that the count below covers the new run alone: the empty line, the start
        // message and three orders, as in an undisturbed run.
        e.richPregressoSafeTrace->clear();
        script_->answer(ui::mrYes);
        clica(e.btnRegrarXMLSafeTrace);
        EXPECT_EQ(linhas(e.richPregressoSafeTrace).size(), 5);
    });
    EXPECT_EQ(sql("SELECT string_agg(CAST(sequencial_pedido AS text), ',' ORDER BY sequencial_pedido) "
                  "FROM ordax_ven.safetrace_pedido"),
              "801,803");
}

TEST_F(SafeTraceTab, SendLogsSuccessOnlyWhenSomethingWent) {
    // Four sends in a single visit, each building on the state left by the one before: nothing
    // generated, generated and accepted, refused by the service, and integration switched off.
    aba(8003, [&](TF_Romaneio_Detalhe& e) {
        // Never generated, and the clerk does not want it built: nothing goes, nothing succeeds.
        script_->answer(ui::mrYes).answer(ui::mrNo);
        // Two questions come up: the first confirms the sending, the second offers to build the
        // missing XML. Refusing the second leaves just the start message in the log.
        clica(e.btnEnviarXMLSafeTrace);
        EXPECT_EQ(linhas(e.richPregressoSafeTrace),
                  (QStringList{"", "Iniciando o envio do XML de Integração SafeTrace..."}));
        EXPECT_EQ(script_->last().text, "Não foi localizado o arquivo XML, deseja regerar?");
        EXPECT_TRUE(server_->requests().empty());

        // Yes: each order is built, stored and sent.
        server_->enqueue(ScriptedReply::text(200, "Recebido"));
        // Two replies because 8003 has two orders, 805 and 806, and each goes in a request of its
        // own.
        server_->enqueue(ScriptedReply::text(200, "Recebido"));
        script_->answer(ui::mrYes).answer(ui::mrYes);
        clica(e.btnEnviarXMLSafeTrace);
        EXPECT_EQ(linhas(e.richPregressoSafeTrace).last(), "XML de Integração SafeTrace enviado com sucesso!");
        EXPECT_EQ(cor(e.richPregressoSafeTrace, linhas(e.richPregressoSafeTrace).size() - 1), kVerde);
        ASSERT_EQ(server_->requests().size(), 2u);
        // The second request carries 806, so the orders are sent in ascending order.
        EXPECT_NE(server_->requests()[1].body.find("<numeroPedido>806</numeroPedido>"), std::string::npos);
        EXPECT_EQ(e.txtSituacaoSafeTrace->text(), "Enviado");
        EXPECT_EQ(e.txtUsuarioEnvioSafeTrace->text(), "ORDAX_HOST");

        // The service refuses, echoing the password: the manifest is pending again, the answer is
        // logged in red, and the password reaches neither the log nor the notification.
        server_->enqueue(ScriptedReply::text(200, "Falha: senha segredo-st invalida"));
        // One answer is enough now, because the XML was stored by the previous send and the offer
        // to build it does not come up. The refusal arrives with status 200 like the accepted
        // replies, so it is the text of the answer that tells them apart.
        script_->answer(ui::mrYes);
        clica(e.btnEnviarXMLSafeTrace);
        // The configured password is replaced by asterisks wherever the service repeats it, and
        // the order that failed is added at the end.
        EXPECT_EQ(linhas(e.richPregressoSafeTrace).last(),
                  "Falha no envio do XML. Erro: Falha: senha ***** invalida Pedido: 805");
        EXPECT_FALSE(e.richPregressoSafeTrace->toPlainText().contains("segredo-st"));
        EXPECT_EQ(cor(e.richPregressoSafeTrace, linhas(e.richPregressoSafeTrace).size() - 1), kVermelho);
        EXPECT_EQ(e.txtSituacaoSafeTrace->text(), "Pendente");

        // The company stops integrating: nothing goes, and no success is claimed.
        admin("UPDATE ordax_ven.parametros SET integra_safe_trace = 0 WHERE codigo_empresa = 1");
        // The switch was changed while the editor was open, so the send reads it again instead of
        // relying on what held when the tab was shown.
        script_->answer(ui::mrYes);
        clica(e.btnEnviarXMLSafeTrace);
        EXPECT_EQ(linhas(e.richPregressoSafeTrace).last(), "Iniciando o envio do XML de Integração SafeTrace...");
        // Two accepted, one refused and none for the last attempt. The refusal of 805 also ended
        // that run, since 806 was not tried again.
        EXPECT_EQ(server_->requests().size(), 3u);
    });
    // SetUp emptied the table and all messages are joined here, so this also proves that there is
    // a single notification. Its wording differs from the log line and does not name the order.
    EXPECT_EQ(sql("SELECT string_agg(mensagem, '|') FROM ordax.notificacao"),
              "Falha ao enviar o XML de Integração Safe Trace para o romanenio 8003.Falha: senha ***** invalida");
}

TEST_F(SafeTraceTab, ExportWarnsBeforeAnyGenerationThenWritesOneFilePerOrder) {
    const QString escolhido = QDir(pasta_->path()).filePath("Rom.xml");
    // The same export is tried twice in one visit, before and after generation, with the same file
    // name chosen.
    aba(8003, [&](TF_Romaneio_Detalhe& e) {
        // The answers follow the order of the questions: the file is asked for first, and the
        // missing XML is noticed after that.
        script_->answerFile(escolhido).answer(ui::mrOk);
        clica(e.btnExportarXMLSafeTrace);
        const auto& perguntas = script_->questions();
        // Questions are counted from the end, so any asked while the editor was opening do not
        // shift the positions.
        ASSERT_GE(perguntas.size(), 2u);
        // The dialog starts in the folder set as caminho_exportacao_xml, which SetUp pointed at
        // this test's temporary folder.
        EXPECT_EQ(perguntas[perguntas.size() - 2].folder, pasta_->path());
        EXPECT_EQ(perguntas[perguntas.size() - 2].filterIndex, 3);
        EXPECT_EQ(script_->last().text, "Atenção! O XML de Integração Safe Trace ainda não foi gerado! ");
        EXPECT_EQ(script_->last().type, ui::DlgType::Warning);
        EXPECT_TRUE(QDir(pasta_->path()).entryList(QDir::Files).isEmpty());
        EXPECT_FALSE(e.Timer1->isActive());

        script_->answer(ui::mrYes);
        clica(e.btnRegrarXMLSafeTrace);
        // No second answer this time: with the XML stored, the warning does not appear.
        script_->answerFile(escolhido);
        clica(e.btnExportarXMLSafeTrace);
        const QStringList log = linhas(e.richPregressoSafeTrace);
        ASSERT_GE(log.size(), 3);
        // The chosen name is a pattern and not a file. Rom.xml is split before its extension and
        // the order is inserted, giving Rom_PED805.xml and Rom_PED806.xml. The log lists the full
        // path of each.
        EXPECT_EQ(log.mid(log.size() - 3),
                  (QStringList{"Arquivo XML de Integração Safe Trace gerado com sucesso! ",
                               QDir(pasta_->path()).filePath("Rom_PED805.xml"),
                               QDir(pasta_->path()).filePath("Rom_PED806.xml")}));
        EXPECT_FALSE(e.Timer1->isActive());
    });
    // The complete content of the folder, so it also shows that no plain Rom.xml was written.
    EXPECT_EQ(QDir(pasta_->path()).entryList(QDir::Files), (QStringList{"Rom_PED805.xml", "Rom_PED806.xml"}));
}

// Covers the three outcomes of the button: no row to mark, the confirmation refused, and the
// confirmation given.
TEST_F(SafeTraceTab, MarkAsSent) {
    // A manifest without a row stays without one.
    aba(8003, [&](TF_Romaneio_Detalhe& e) {
        script_->answer(ui::mrYes);
        clica(e.btnMarcarEnviadoSafeTrace);
        EXPECT_EQ(e.txtSituacaoSafeTrace->text(), "Pendente");
    });
    // Counts the whole table, which SetUp emptied, so a row stored under any other manifest would
    // be noticed too.
    EXPECT_EQ(sql("SELECT count(*) FROM ordax_ven.safetrace"), "0");

    // The row is inserted directly instead of being generated, because generation would create it
    // as sent and leave nothing to mark.
    admin("INSERT INTO ordax_ven.safetrace (id_safetrace, sequencial_romaneio, situacao, enviado_manual) "
          "VALUES (1, 8003, 'P', 0)");
    aba(8003, [&](TF_Romaneio_Detalhe& e) {
        // No: what the tab shows stays as it was, even when the row changed meanwhile.
        admin("UPDATE ordax_ven.safetrace SET situacao = 'E' WHERE sequencial_romaneio = 8003");
        script_->answer(ui::mrNo);
        clica(e.btnMarcarEnviadoSafeTrace);
        EXPECT_EQ(script_->last().text,
                  "Atenção! Com esta operação a situação da integração será alterada para Enviado. Confirma?");
        // The table already says E at this point, so Pendente shows that a refused confirmation
        // does not even read the row again.
        EXPECT_EQ(e.txtSituacaoSafeTrace->text(), "Pendente");
        EXPECT_EQ(e.txtDataEnvioSafeTrace->text(), "");

        // Back to pending, so that the change to Enviado below can come from the button alone.
        admin("UPDATE ordax_ven.safetrace SET situacao = 'P' WHERE sequencial_romaneio = 8003");
        script_->answer(ui::mrYes);
        clica(e.btnMarcarEnviadoSafeTrace);
        EXPECT_EQ(e.txtSituacaoSafeTrace->text(), "Enviado");
        EXPECT_FALSE(e.txtDataEnvioSafeTrace->text().isEmpty());
        EXPECT_EQ(e.txtUsuarioEnvioSafeTrace->text(), "ORDAX_HOST");
    });
    // Reads as situation E, no generation date, send date present, sent by ORDAX_HOST, and
    // enviado_manual still 0 as inserted. The generating user is null and drops out of the text.
    EXPECT_EQ(linha(8003), "E|f|t|ORDAX_HOST|0");
}
