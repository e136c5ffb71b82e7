// The export warehouse's item file as the clerk reaches it from the manifest editor's "Expedição"
// group: saved byte for byte where the clerk chooses and kept in the manifest, and mailed to the
// warehouse through the SMTP client against the fake mail server.
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "fixture.h"
#include "manifests/email_armazem.h"
#include "manifests/tf_romaneio_detalhe.h"
#include "platform/net/testing/fake_smtp_server.h"
#include "platform/net/testing/mime_reader.h"

using namespace ordax;
using namespace ordax::test;
using manifests::TF_Romaneio_Detalhe;
using ordax::net::testing::FakeSmtpServer;
using Kind = ordax::ui::ScriptedInteraction::Kind;

namespace {

// Has to match senha_faturamento in the seed. The fake server checks the login against it, and the
// tests search the mail, the dialogs and Qt's log for it.
const char* const kSenha = "S3nh@-Faturamento";
const QString kLiberar =
    "Para Salvar o Arquivo é necessário marcar a opção \"Liberar para Expedição\"! Por favor, verifique!";
const QString kLiberarEnvio =
    "Para Enviar o Arquivo é necessário marcar a opção \"Liberar para Expedição\"! Por favor, verifique!";
// Expected for more than its words say: besides a missing sender, host or port, a manifest without
// a warehouse also ends in this message. The line break inside it is \r\n.
const QString kRemetente =
    "ATENÇÃO! É necessário configurar os dados do E-mail do Remetente no\r\nCadastro de Empresas aba "
    "Parâmetros Internet. Por favor verifique.";
const QString kDestinatario =
    "ATENÇÃO! É necessário configurar o E-mail do Destinatário no Cadastro do Armazem. Por favor verifique.";

// What Qt logged while a test ran.
QStringList& registro() {
    // A Qt message handler is a plain function without captures, so the collected lines live in a
    // static. They outlast a test, and whoever uses the list clears it first.
    static QStringList linhas;
    return linhas;
}
void registra(QtMsgType, const QMessageLogContext&, const QString& texto) {
    registro() << texto;
}

// Fixture that opens the manifest editor from the list and presses its two file buttons. Saving
// builds the file, writes it where the scripted dialog says and stores the same bytes in the
// manifest; sending mails the stored bytes. A test that wants a filled attachment therefore saves
// first. servidor() points the company's mail settings at a fake server and has to run before a
// send.
class WarehouseFile : public ManifestFixture {
  public:
    static void SetUpTestSuite() {
        ManifestFixture::SetUpTestSuite();
        // Manifest 970 is the full case, and the others leave something out: 971 has just a
        // locally shipped order, 972 is not released, 973 has no warehouse, 974 has neither plate
        // nor sector. The user's entity 201 has a TA and an NF address, so a test can tell which
        // one becomes the sender. The port set here is replaced by servidor().
        exec(admin_, R"SQL(
UPDATE ordax.config_ordax SET utiliza_liberacao_romaneio = 1;
UPDATE ordax_fis.empresa SET smtp = '127.0.0.1', pop3 = 110, porta = 25, mail_faturamento_saida = 'faturamento@frigo.test',
       senha_faturamento = 'S3nh@-Faturamento', utiliza_autenticacao_servidor = 1, possui_conexao_segura_ssl = 0
 WHERE codigo_empresa = 1;
UPDATE ordax_ven.armazem_exportacao SET e_mail = 'recebimento@armazem.test' WHERE id_armazem_exportacao = 1;
UPDATE ordax_rh.funcionario SET id_entidade = 201 WHERE username = 'ORDAX_HOST';
INSERT INTO ordax_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, e_mail) VALUES
  (1, 201, 'TA', 'expedicao@frigo.test'), (2, 201, 'NF', 'notas@frigo.test');

INSERT INTO ordax_ven.produto (sequencial_produto, codigo_produto, codigo_unidade_medida, tipo_classificacao) VALUES
  (1, 1001, 'KG', 'CCO'), (2, 2002, 'PÇ', NULL), (3, 3003, 'CX', 'CON');
INSERT INTO ordax_ven.romaneio (sequencial_romaneio, codigo_empresa, situacao, data, sequencial_transportadora,
    placa_veiculo, uf_placa, expedido, local_expedicao, id_armazem_exportacao, id_setor_entrega) VALUES
  (970, 1, 'A', localtimestamp(0), 10, 'AB C-1234', 'SP', 1, 'A', 1, 1),
  (971, 1, 'A', localtimestamp(0), 10, 'ABC1D23', 'SP', 1, 'A', 1, NULL),
  (972, 1, 'A', localtimestamp(0), 10, 'ABC1D23', 'SP', 0, 'A', 1, NULL),
  (973, 1, 'A', localtimestamp(0), 10, 'ABC1D23', 'SP', 1, 'A', NULL, NULL),
  (974, 1, 'A', localtimestamp(0), 10, NULL, NULL, 1, 'A', 1, NULL);
INSERT INTO ordax_ven.pedido (sequencial_pedido, codigo_empresa, numero_pedido, sequencial_romaneio, situacao,
    local_expedicao, data_emissao) VALUES
  (9700, 1, 'W-9700', 970, 'A', 'A', '2026-03-05 14:30:00'), (9701, 1, 'W-9701', 970, 'A', 'L', '2026-03-05'),
  (9710, 1, 'W-9710', 971, 'A', 'L', '2026-03-05'), (9740, 1, 'W-9740', 974, 'A', 'A', '2026-12-01');
INSERT INTO ordax_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, tipo_unidade_medida,
    quantidade, quantidade_expedido, quantidade_peso, peso_medio_estoque) VALUES
  (97001, 9700, 1, 'P', 12.5, 12, 12.5, NULL), (97002, 9700, 2, 'U', 4, 0, 0, NULL),
  (97003, 9700, 3, 'P', 7.2, 0, 0, NULL), (97004, 9700, 1, 'P', 25, 0, 0, NULL),
  (97005, 9700, 2, 'U', 3, 0, 0, 1.75), (97011, 9701, 1, 'P', 9, 9, 9, NULL), (97101, 9710, 1, 'P', 9, 9, 9, NULL),
  (97401, 9740, 3, 'U', 5, 0, 0, NULL);
INSERT INTO ordax_ven.estoque_reservado (id_estoque_reservado, sequencial_item_pedido, quantidade_reservada,
    quantidade_reservada_peso) VALUES
  (1, 97002, 8, 20), (2, 97002, 3, 0), (3, 97004, 10, 20.5), (4, 97005, 2, 5), (5, 97011, 1, 1);
)SQL");
    }

    db::Query& q() { return lista_->Q_Romaneio; }

    // Opens the editor on a manifest through the list's change button and runs `acao` while it is
    // up; afterwards the editor is left without saving.
    void altera(double romaneio, const std::function<void(TF_Romaneio_Detalhe&)>& acao) {
        // An open list is used again. A test that changes settings by SQL resets lista_ first, so
        // that a new list is opened here.
        if (!lista_) abreLista();
        ASSERT_TRUE(localiza(romaneio)) << romaneio;
        script_->answerForm([&](ui::Form& f) {
            auto& e = dynamic_cast<TF_Romaneio_Detalhe&>(f);
            e.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&e));
            acao(e);
            // Skipped when the action itself closed the editor. Otherwise the query is cancelled
            // before the form, so the list is not left in edit state.
            if (e.isRunningModal()) {
                if (q().editing()) q().cancel();
                e.Cancela();
            }
            return ui::mrCancel;
        });
        lista_->B_Altera->click();
        EXPECT_EQ(script_->pendingAnswers(), 0);
    }

    // The stored bytes as hex, so that any byte value fits in a text result. Nothing stored gives
    // a NULL marker and a stored empty file gives an empty string, which keeps the two apart.
    std::string armazenado(int romaneio) {
        return sql(
            "SELECT COALESCE(encode(arquivo_gerado, 'hex'), '<null>') FROM ordax_ven.romaneio "
            "WHERE sequencial_romaneio = " +
            std::to_string(romaneio));
    }

    // Saves the manifest's file through the button and the save dialog; the bytes written.
    QByteArray salva(int romaneio) {
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath("escolhido.txt");
        altera(romaneio, [&](TF_Romaneio_Detalhe& e) {
            // Answers are used in the order queued: the path for the save dialog, then OK for the
            // success message.
            script_->answerFile(caminho).answer(ui::mrOk);
            QTest::mouseClick(e.B_SalvarArquivo, Qt::LeftButton);
        });
        QFile f(caminho);
        // EXPECT and not ASSERT, because GoogleTest's ASSERT needs a function returning void. If
        // the file cannot be opened, the failure is recorded and an empty array comes back.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
        return f.readAll();
    }

    // Clicks "&Enviar Arquivo" and answers Yes to the question.
    void envia(int romaneio) {
        // Only the Yes is queued, with nothing for an error message after it, so this helper suits
        // sends that are expected to succeed.
        altera(romaneio, [&](TF_Romaneio_Detalhe& e) {
            script_->answer(ui::mrYes);
            QTest::mouseClick(e.B_EnviarArquivo, Qt::LeftButton);
        });
    }

    // The company's mail settings pointed at a fake server.
    void servidor(const FakeSmtpServer& s, int ssl, int autenticado) {
        // Writes just port, SSL and login flag; host, sender and password keep their values. The
        // settings stay until the next call, so a test with a server of its own calls this before
        // sending.
        admin("UPDATE ordax_fis.empresa SET porta = " + std::to_string(s.port()) +
              ", possui_conexao_segura_ssl = " + std::to_string(ssl) + ", utiliza_autenticacao_servidor = " +
              std::to_string(autenticado) + " WHERE codigo_empresa = 1");
        // Gives the client the fake server's CA file, so that it can verify the certificate in the
        // TLS handshake.
        manifests::opcoesEmail().caFile = s.caFile();
    }
};

QByteArray linhas(std::initializer_list<const char*> ls) {
    QByteArray out;
    for (const char* l : ls) out += QByteArray(l) + "\r\n";
    return out;
}

TEST_F(WarehouseFile, SavedFileIsTheItemRowsByteForByte) {
    // One expected row as raw bytes, without its line end. The unit Ç is the single byte C7, not
    // its two UTF-8 bytes. Plate AB C-1234 loses its blank and is cut to ABC-123, and the time of
    // day in the order's date is left out.
    struct Linha {
        const char* caso;
        const char* bytes;
    };
    // One line per shipped line of the warehouse's orders and per reservation of it; the order
    // shipped locally adds none. Plate without blanks cut to 7, the sector's code zero-padded.
    const Linha esperadas[] = {
        {"weight line shipped: its quantity and weight, CCO gives S",
         "1001                00012  KG     00000000125000  ABC-123  970                   9700              "
         "    000000000000000000S1  05/03/2026  05/03/2026  00      N      S"},
        {"unit line, first reservation: weight = quantity x reserved average",
         "2002                00004  P\xC7     00000000100000  ABC-123  970                   9700           "
         "       000000000000000000S1  05/03/2026  05/03/2026  00      N      N"},
        {"unit line, reservation without weight: average 1",
         "2002                00004  P\xC7     00000000040000  ABC-123  970                   9700           "
         "       000000000000000000S1  05/03/2026  05/03/2026  00      N      N"},
        {"weight line without shipped quantity or reservation: ROUND(quantity + 0.499)",
         "3003                00008  CX     00000000072000  ABC-123  970                   9700              "
         "    000000000000000000S1  05/03/2026  05/03/2026  00      N      N"},
        {"weight line with a reservation: ROUND(quantity / average + 0.499)",
         "1001                00013  KG     00000000250000  ABC-123  970                   9700              "
         "    000000000000000000S1  05/03/2026  05/03/2026  00      N      S"},
        {"unit line: the line's own average weight before the reservation's",
         "2002                00003  P\xC7     00000000052500  ABC-123  970                   9700           "
         "       000000000000000000S1  05/03/2026  05/03/2026  00      N      N"},
    };
    // Weights have four implied decimals, so 12.5 is written as 125000. Item 97002 has a
    // reservation of 20 for 8, an average of 2.5, and 4 x 2.5 = 10 gives 100000; its second
    // reservation has weight 0, so the average is 1 and 4 gives 40000. For 97004, 25 / 2.05 +
    // 0.499 = 12.694 rounds to 13. For 97005, 3 x 1.75 = 5.25 gives 52500.
    const QByteArray arquivo = salva(970);
    // Splitting at \n leaves the \r on each row, which is why one is added to the expected bytes,
    // and yields an empty piece after the last line end, hence the plus one in the count.
    const QList<QByteArray> escritas = arquivo.split('\n');
    ASSERT_EQ(escritas.size(), int(std::size(esperadas)) + 1) << arquivo.toStdString();
    for (size_t i = 0; i < std::size(esperadas); ++i)
        EXPECT_EQ(escritas[int(i)].toStdString(), std::string(esperadas[i].bytes) + "\r")
            << esperadas[i].caso;
    EXPECT_TRUE(escritas.last().isEmpty());

    // The save dialog offered the manifest's name; the clerk was told; the manifest keeps the bytes.
    const auto& perguntas = script_->questions();
    // The recorded questions also include the editor itself, so the two of interest are counted
    // from the end.
    ASSERT_GE(perguntas.size(), 2u);
    EXPECT_EQ(perguntas[perguntas.size() - 2].kind, Kind::SaveFile);
    EXPECT_EQ(perguntas[perguntas.size() - 2].text, "Romaneio970.TXT");
    EXPECT_EQ(perguntas.back().text, "Arquivo Gerado com Sucesso! ");
    EXPECT_EQ(armazenado(970), arquivo.toHex().toStdString());

    // Without a sector the code is 0; without a plate, blanks.
    EXPECT_EQ(salva(974),
              linhas({"3003                00005  CX     00000000050000           974                   9740 "
                      "                 00000000000000000000  01/12/2026  01/12/2026  00      N      N"}));
}

// The one order of manifest 971 ships from L, so no row qualifies. The save still succeeds, and
// the manifest then holds an empty value, not NULL.
TEST_F(WarehouseFile, NothingShippedFromTheWarehouseGivesAnEmptyFileStillStored) {
    EXPECT_TRUE(salva(971).isEmpty());
    EXPECT_EQ(script_->last().text, "Arquivo Gerado com Sucesso! ");
    EXPECT_EQ(armazenado(971), "");
}

// In manifest 972 expedido is 0. One OK is enough, since the refusal comes before the save dialog.
TEST_F(WarehouseFile, SavingNeedsTheReleaseForExpedition) {
    altera(972, [&](TF_Romaneio_Detalhe& e) {
        script_->answer(ui::mrOk);
        QTest::mouseClick(e.B_SalvarArquivo, Qt::LeftButton);
    });
    EXPECT_EQ(script_->last().kind, Kind::MessageDlg);
    EXPECT_EQ(script_->last().type, ui::DlgType::Error);
    EXPECT_EQ(script_->last().text, kLiberar);
    EXPECT_EQ(armazenado(972), "<null>");
}

TEST_F(WarehouseFile, CancelledSaveDialogWritesNothing) {
    altera(970, [&](TF_Romaneio_Detalhe& e) {
        // An empty path is how the script cancels the dialog. No OK is queued, because no success
        // message may follow.
        script_->answerFile("");
        QTest::mouseClick(e.B_SalvarArquivo, Qt::LeftButton);
    });
    EXPECT_EQ(script_->last().kind, Kind::SaveFile);
}

// The sending refusals and the settings messages, each an error dialog after the question.
TEST_F(WarehouseFile, SendingRefusalsAndSettingsMessages) {
    // One server with a valid login serves all the cases, so a mail sent in spite of a refusal
    // would show in the check after the loop.
    FakeSmtpServer servidorFalso(
        {FakeSmtpServer::Tls::StartTls,
         std::make_pair(std::string("faturamento@frigo.test"), std::string(kSenha))});
    servidor(servidorFalso, 0, 1);
    struct Caso {
        const char* nome;
        int romaneio;
        const char* antes;   // SQL run first
        const char* depois;  // SQL that puts things back
        bool pergunta;       // the question is asked before the message
        QString mensagem;
    };
    // The release is checked before the question and the mail settings after it, so pergunta
    // differs. With the release setting off, sending is refused although manifest 970 itself is
    // released. The port case has no undo statement because servidor() writes the port again after
    // each case. Manifest 973, without a warehouse, gets the sender's message and not the
    // recipient's.
    const Caso casos[] = {
        {"not released", 972, "", "", false, kLiberarEnvio},
        {"release box not shown", 970, "UPDATE ordax.config_ordax SET utiliza_liberacao_romaneio = 0",
         "UPDATE ordax.config_ordax SET utiliza_liberacao_romaneio = 1", false, kLiberarEnvio},
        {"SMTP port 0", 970, "UPDATE ordax_fis.empresa SET porta = 0", "", true, kRemetente},
        {"no sender", 970, "UPDATE ordax_fis.empresa SET mail_faturamento_saida = NULL",
         "UPDATE ordax_fis.empresa SET mail_faturamento_saida = 'faturamento@frigo.test'", true, kRemetente},
        {"no SMTP host", 970, "UPDATE ordax_fis.empresa SET smtp = NULL",
         "UPDATE ordax_fis.empresa SET smtp = '127.0.0.1'", true, kRemetente},
        {"manifest without warehouse", 973, "", "", true, kRemetente},
        {"warehouse without e-mail", 970, "UPDATE ordax_ven.armazem_exportacao SET e_mail = NULL",
         "UPDATE ordax_ven.armazem_exportacao SET e_mail = 'recebimento@armazem.test'", true, kDestinatario},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Closes the list, so that altera() opens a new one after the case's SQL has run.
        lista_.reset();
        if (*c.antes) admin(c.antes);
        script_->clearQuestions();
        altera(c.romaneio, [&](TF_Romaneio_Detalhe& e) {
            if (c.pergunta) script_->answer(ui::mrYes);
            script_->answer(ui::mrOk);
            QTest::mouseClick(e.B_EnviarArquivo, Qt::LeftButton);
        });
        if (*c.depois) admin(c.depois);
        servidor(servidorFalso, 0, 1);
        const auto& perguntas = script_->questions();
        ASSERT_EQ(perguntas.size(), c.pergunta ? 3u : 2u);  // the editor itself, (the question,) the message
        EXPECT_EQ(perguntas.back().type, ui::DlgType::Error);
        EXPECT_EQ(perguntas.back().text, c.mensagem);
    }
    EXPECT_TRUE(servidorFalso.messages().empty());
}

TEST_F(WarehouseFile, MailReachesTheWarehouseWithTheStoredFile) {
    FakeSmtpServer servidorFalso(
        {FakeSmtpServer::Tls::StartTls,
         std::make_pair(std::string("faturamento@frigo.test"), std::string(kSenha))});
    // Sending does not build the file but mails what a save has stored, so the expected attachment
    // is read back from the table.
    salva(970);
    const QByteArray arquivo = QByteArray::fromHex(QByteArray::fromStdString(armazenado(970)));
    ASSERT_FALSE(arquivo.isEmpty());
    // A temporary folder of the test's own: other programs write to the shared one meanwhile.
    QTemporaryDir temporarios;
    // Kept so that the variable can be put back at the end. A null array means it was not set at
    // all, which differs from set but empty.
    const QByteArray tmpdirAntes = qgetenv("TMPDIR");
    qputenv("TMPDIR", temporarios.path().toLocal8Bit());
    // Makes sure that Qt really uses the new folder; otherwise the emptiness check at the end
    // would look in the wrong place. The canonical path is compared because a temporary folder may
    // lie behind a symbolic link.
    ASSERT_EQ(QDir::tempPath(), QDir(temporarios.path()).canonicalPath());

    struct Caso {
        const char* nome;
        const char* antes;
        const char* remetente;
    };
    // The order matters: the second case deletes the TA address that the first one needs. The NF
    // address stays in place both times and is not taken as sender. The deleted row is inserted
    // again at the end of the test.
    const Caso casos[] = {
        {"the user's own TA address", "", "expedicao@frigo.test"},
        {"the company's address when the user has none",
         "DELETE FROM ordax_ven.entidade_email WHERE tipo_mail = 'TA'", "faturamento@frigo.test"},
    };
    registro().clear();
    const QtMessageHandler anterior = qInstallMessageHandler(registra);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (*c.antes) admin(c.antes);
        servidor(servidorFalso, 0, 1);
        script_->clearQuestions();
        envia(970);
        const auto& perguntas = script_->questions();
        ASSERT_EQ(perguntas.size(), 2u);  // the editor and the question: nothing shown on success
        EXPECT_EQ(perguntas[1].kind, Kind::MessageBox);
        EXPECT_EQ(perguntas[1].caption, "Atenção");
        EXPECT_EQ(perguntas[1].icon, ui::BoxIcon::Warning);
        EXPECT_EQ(perguntas[1].buttons, ui::mbYesNo);
        EXPECT_EQ(perguntas[1].text,
                  "Deseja enviar o Arquivo referente ao Romaneio 970 por e-mail ao Armazém?");

        const auto recebidas = servidorFalso.messages();
        ASSERT_FALSE(recebidas.empty());
        const auto& m = recebidas.back();
        EXPECT_TRUE(m.tls);
        // The login is the company's account in both cases; just the sender address depends on the
        // user.
        EXPECT_EQ(m.authUser, "faturamento@frigo.test");
        EXPECT_EQ(m.mailFrom, c.remetente);
        EXPECT_EQ(m.rcptTo, std::vector<std::string>{"recebimento@armazem.test"});
        const auto mime = net::testing::parseMime(m.data);
        EXPECT_EQ(net::testing::decodeHeaderText(*mime.header("Subject")), "Referente ao Romaneio 970");
        ASSERT_EQ(mime.parts.size(), 2u);
        EXPECT_EQ(mime.parts[0].body, "Segue e-mail com o arquivo em anexo referente ao Romaneio 970");
        EXPECT_EQ(mime.parts[1].parameter("Content-Disposition", "filename"), "ROMANEIO970.TXT");
        // The attachment is the stored file plus one more \r\n, although the file already ends in
        // one.
        EXPECT_EQ(mime.parts[1].body, (arquivo + "\r\n").toStdString());
        EXPECT_EQ(m.data.find(kSenha), std::string::npos);
    }
    qInstallMessageHandler(anterior);
    for (const QString& linha : registro()) EXPECT_FALSE(linha.contains(kSenha)) << linha.toStdString();
    // The attachment went from memory: nothing was written to the temporary folder.
    EXPECT_EQ(QDir(temporarios.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    if (tmpdirAntes.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", tmpdirAntes);
    admin(
        "INSERT INTO ordax_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, e_mail) VALUES "
        "(1, 201, 'TA', 'expedicao@frigo.test')");
}

TEST_F(WarehouseFile, FileNeverSavedIsMailedAsOneLineEnd) {
    FakeSmtpServer servidorFalso(
        {FakeSmtpServer::Tls::StartTls,
         std::make_pair(std::string("faturamento@frigo.test"), std::string(kSenha))});
    servidor(servidorFalso, 0, 1);
    // Another test may have stored a file for 974, so the column is cleared whatever ran before.
    admin("UPDATE ordax_ven.romaneio SET arquivo_gerado = NULL WHERE sequencial_romaneio = 974");
    envia(974);
    const auto recebidas = servidorFalso.messages();
    ASSERT_FALSE(recebidas.empty());
    const auto mime = net::testing::parseMime(recebidas.back().data);
    ASSERT_EQ(mime.parts.size(), 2u);
    // A file that was not stored counts as empty, and the line end added to the attachment is all
    // that remains.
    EXPECT_EQ(mime.parts[1].body, "\r\n");
}

// Login and encryption: a password goes only over TLS, and every failure is the send error with
// the client's reason, never the password.
TEST_F(WarehouseFile, LoginOnlyOverTlsAndFailuresReachTheClerk) {
    const auto login = std::make_pair(std::string("faturamento@frigo.test"), std::string(kSenha));
    // The server expects this password while the company's settings still hold the seeded one, so
    // it is the server that rejects the login.
    const auto outraSenha = std::make_pair(std::string("faturamento@frigo.test"), std::string("outra"));
    struct Caso {
        const char* nome;
        FakeSmtpServer::Options servidor;
        int ssl;
        int autenticado;
        bool enviado;
        bool tls;
    };
    // With a login, TLS is required whatever the SSL flag says: STARTTLS is used where the server
    // has it, and without it the send fails. With neither login nor SSL the mail goes plain even
    // if STARTTLS is available. With SSL on, a server without TLS gets no mail, and there is no
    // falling back to plain.
    const Caso casos[] = {
        {"SSL on another port than 465: STARTTLS", {FakeSmtpServer::Tls::StartTls, login}, 1, 1, true, true},
        {"no SSL with login: STARTTLS", {FakeSmtpServer::Tls::StartTls, login}, 0, 1, true, true},
        {"no SSL without login, server with STARTTLS: plain",
         {FakeSmtpServer::Tls::StartTls, std::nullopt},
         0,
         0,
         true,
         false},
        {"no SSL without login, server without TLS: plain",
         {FakeSmtpServer::Tls::None, std::nullopt},
         0,
         0,
         true,
         false},
        {"login asked, server without TLS: refused", {FakeSmtpServer::Tls::None, login}, 0, 1, false, false},
        {"login refused by the server", {FakeSmtpServer::Tls::StartTls, outraSenha}, 0, 1, false, false},
        {"SSL asked, server without TLS: refused",
         {FakeSmtpServer::Tls::None, std::nullopt},
         1,
         0,
         false,
         false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        FakeSmtpServer servidorFalso(c.servidor);
        servidor(servidorFalso, c.ssl, c.autenticado);
        script_->clearQuestions();
        altera(970, [&](TF_Romaneio_Detalhe& e) {
            script_->answer(ui::mrYes);
            // Success shows no message, so the OK is queued for failures alone; a spare answer
            // would fail the last check in altera().
            if (!c.enviado) script_->answer(ui::mrOk);
            QTest::mouseClick(e.B_EnviarArquivo, Qt::LeftButton);
        });
        const auto recebidas = servidorFalso.messages();
        EXPECT_EQ(recebidas.size(), c.enviado ? 1u : 0u);
        if (c.enviado && !recebidas.empty()) {
            EXPECT_EQ(recebidas[0].tls, c.tls);
        }
        if (!c.enviado) {
            EXPECT_EQ(script_->last().type, ui::DlgType::Error);
            EXPECT_TRUE(script_->last().text.startsWith("ERRO NO ENVIO DO EMAIL, ERRO : "))
                << script_->last().text.toStdString();
            // A text longer than the bare prefix means that a reason follows it.
            EXPECT_GT(script_->last().text.size(), QString("ERRO NO ENVIO DO EMAIL, ERRO : ").size());
        }
        for (const auto& p : script_->questions()) EXPECT_FALSE(p.text.contains(kSenha));
    }
}

// Tests the choice of security as a plain function, without fixture or server, because the sends
// above use whatever port the fake server has.
TEST(WarehouseMailSecurity, SslOn465IsTlsFromTheFirstByte) {
    using S = net::SmtpSettings::Security;
    // Port 465 matters only together with SSL: 1 with 465 gives TLS from the start, 1 with 587
    // gives STARTTLS. With SSL off the login decides: port 25 gives STARTTLS with a login and none
    // without, and 465 with a login is STARTTLS too.
    struct Caso {
        int ssl, porta;
        bool autenticado;
        S esperada;
    } casos[] = {{1, 465, true, S::Tls},      {1, 465, false, S::Tls},    {1, 587, true, S::StartTls},
                 {0, 465, true, S::StartTls}, {0, 25, true, S::StartTls}, {0, 25, false, S::None}};
    for (const Caso& c : casos)
        EXPECT_EQ(manifests::segurancaSmtp(c.ssl, c.porta, c.autenticado), c.esperada)
            << c.ssl << " " << c.porta << " " << c.autenticado;
}

}  // namespace
