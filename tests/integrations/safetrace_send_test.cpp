// Storing and sending the traceability XML: the stored rows and their states, the send through the
// project's stand-in sender library to a fake service on 127.0.0.1 (what reaches it, how its
// answers and the library's failures end), the failure notification and the export to files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

#include "fixture.h"
#include "integrations/safetrace/u_integracao_safe_trace.h"
#include "platform/db/db.h"
#include "platform/net/encoding.h"
#include "platform/net/testing/fake_http_server.h"
#include "platform/ui/scripted_interaction.h"
#include "support/qt_test.h"

using namespace ordax;
using namespace ordax::integrations;
using namespace ordax::test;
using net::testing::FakeHttpServer;
using net::testing::ScriptedReply;

namespace {

// Manifest 600: order 10 of an active client, 11 of a client active only through its head office,
// 12 of a client that does not take part. Manifest 601: order 13 has no stored XML yet.
const char* const kFixture = R"SQL(
UPDATE ordax_fis.empresa SET sif = '1234' WHERE codigo_empresa = 1;
INSERT INTO ordax_fin.cliente (codigo_cliente, nome, cgc, cgc_matriz, ativo_safe_trace) VALUES
  (20, 'Mercado Um', '11.111.111/0001-11', NULL, 1),
  (21, 'Filial Dois', '22.222.222/0002-22', '22.222.222/0001-22', 0),
  (22, 'Matriz Dois', '22.222.222/0001-22', NULL, 1),
  (23, 'Avulso', '33.333.333/0001-33', NULL, 0);
INSERT INTO ordax_ven.romaneio (sequencial_romaneio, codigo_empresa) VALUES (600, 1), (601, 1);
INSERT INTO ordax_ven.pedido (sequencial_pedido, codigo_empresa, sequencial_romaneio, codigo_cliente) VALUES
  (10, 1, 600, 20), (11, 1, 600, 21), (12, 1, 600, 23), (13, 1, 601, 20);
INSERT INTO ordax.processo_notificacao (id_processo_notificacao, descricao, remetente_default)
VALUES (5, 'Rastreabilidade', 'erp@frigorifico.test');
INSERT INTO ordax.auto_texto (id_auto_texto, id_processo_notificacao, assunto, mensagem)
VALUES (77, 5, 'Falha SafeTrace', 'Romaneio <Sequencial_Romaneio> falhou (<SEQUENCIAL_ROMANEIO>): ');
)SQL";

constexpr const char* kSenha = "S3nh@-ç";
constexpr const char* kSemBiblioteca =
    "DLLSafeTrace não localizada na raiz da aplicação! Por favor verifique.";

std::string q(const std::string& v) {
    std::string out = "'";
    for (char ch : v) out += ch == '\'' ? std::string("''") : std::string(1, ch);
    return out + "'";
}

// The XML each order of manifest 600 has stored: a line break and a character outside ASCII.
std::string xmlDe(int pedido) {
    return "<pedido><numeroPedido>" + std::to_string(pedido) +
           "</numeroPedido>\n<nome>Açougue</nome></pedido>";
}

class SafeTraceEnvio : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        qtApp();
        PgConn admin = connectAdmin();
        exec(admin.get(), kFixture);
        // The sender's own session logs in with the module's login settings.
        setenv("ORDAX_USER_NAME", "ordax_clerk", 1);
        setenv("ORDAX_PASSWORD", PgSettings::passwordOf("ordax_clerk").c_str(), 1);
        conexao = openSharedConnection().release();
    }
    static void TearDownTestSuite() {
        delete conexao;
        conexao = nullptr;
    }

    void SetUp() override {
        auto s = std::make_unique<ui::ScriptedInteraction>(
            [](const QString& why) { ADD_FAILURE() << why.toStdString(); });
        script_ = s.get();
        anterior_ = ui::setInteraction(std::move(s));
        reinicia();
    }
    void TearDown() override {
        ui::setInteraction(std::move(anterior_));
        servidor_.reset();
    }

    // A fresh service, the company's settings, and manifest 600 stored and sent.
    void reinicia() {
        servidor_ = std::make_unique<FakeHttpServer>();
        setenv("ORDAX_SAFETRACE_LIBRARY", ORDAX_SAFETRACE_SENDER, 1);
        admin("UPDATE ordax_ven.parametros SET integra_safe_trace = 1, url_safe_trace = " +
              q(servidor_->baseUrl() + "/safetrace/envio") +
              ", usuario_safe_trace = '  rastreio ', senha_safe_trace = ' " + kSenha +
              " ', destinatario_safe_trace = 'qualidade@frigorifico.test', id_auto_texto_safe_trace = 77 "
              "WHERE codigo_empresa = 1");
        admin(
            "DELETE FROM ordax_ven.safetrace; DELETE FROM ordax_ven.safetrace_pedido; "
            "DELETE FROM ordax.notificacao");
        admin(
            "INSERT INTO ordax_ven.safetrace (id_safetrace, sequencial_romaneio, xml_remessa, situacao, "
            "data_envio) VALUES (9600, 600, '<pedidos/>', 'E', NULL)");
        for (int p : {10, 11, 12})
            admin(
                "INSERT INTO ordax_ven.safetrace_pedido (id_safetrace_pedido, sequencial_pedido, "
                "xml_remessa, "
                "situacao) VALUES (" +
                std::to_string(9000 + p) + ", " + std::to_string(p) + ", " + q(xmlDe(p)) + ", 'E')");
    }

    std::string sql(const std::string& s) {
        PgConn admin = connectAdmin();
        return scalar(admin.get(), s);
    }
    void admin(const std::string& s) {
        PgConn admin = connectAdmin();
        exec(admin.get(), s);
    }
    std::string situacao(int romaneio) {
        return sql(
            "SELECT coalesce(situacao, '<null>') || CASE WHEN data_envio IS NULL THEN '' ELSE '+envio' END "
            "FROM ordax_ven.safetrace WHERE sequencial_romaneio = " +
            std::to_string(romaneio));
    }
    // Runs the send; the error text, empty when it went through.
    std::string envia(bool regerar, int romaneio) {
        try {
            EXPECT_TRUE(EnviaRomaneioSafeTrace(regerar, romaneio, 1));
        } catch (const std::exception& e) {
            return e.what();
        }
        return {};
    }
    std::vector<std::string> notificacoes() {
        std::vector<std::string> out;
        PgConn admin = connectAdmin();
        for (const auto& linha :
             rows(admin.get(),
                  "SELECT concat_ws('|', id_processo_notificacao, coalesce(remetente, '<null>'), "
                  "destinatario, assunto, mensagem, tipo, enviado, tabela, chave, codigo_empresa, "
                  "data_criacao = CAST(ordax.sysdate() AS date)) FROM ordax.notificacao "
                  "ORDER BY id_notificacao"))
            out.push_back(linha[0]);
        return out;
    }

    static db::Connection* conexao;
    ui::ScriptedInteraction* script_ = nullptr;
    std::unique_ptr<ui::Interaction> anterior_;
    std::unique_ptr<FakeHttpServer> servidor_;
};
db::Connection* SafeTraceEnvio::conexao = nullptr;

TEST_F(SafeTraceEnvio, RespostasDoServicoDecidemOEstadoEANotificacao) {
    struct Caso {
        const char* nome;
        std::vector<std::string> respostas;
        size_t enviados;
        std::string erro;
        std::string situacao;
        std::string mensagem;  // of the notification; empty: none
    } casos[] = {
        {"both orders go", {"Recebido", ""}, 2, "", "E+envio", ""},
        {"the first fails",
         {"Erro: falha de estrutura"},
         1,
         "Falha no envio do XML. Erro: Erro: falha de estrutura Pedido: 10",
         "P",
         "Romaneio 600 falhou (600): Erro: falha de estrutura"},
        // The service echoes the password: it reaches neither the error nor the notification.
        // Answers come in CP1252 as well.
        {"the second fails",
         {"ok", "FALHA senha S3nh@-\xe7"},
         2,
         "Falha no envio do XML. Erro: FALHA senha ***** Pedido: 11",
         "P+envio",
         "Romaneio 600 falhou (600): FALHA senha *****"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        reinicia();
        for (const std::string& r : c.respostas) servidor_->enqueue(ScriptedReply::text(200, r));
        EXPECT_EQ(envia(false, 600), c.erro);
        EXPECT_EQ(situacao(600), c.situacao);
        const auto pedidos = servidor_->requests();
        ASSERT_EQ(pedidos.size(), c.enviados);
        for (size_t i = 0; i < pedidos.size(); ++i) {
            // CP1252 with Windows line ends, to the address, with the trimmed credentials.
            const std::string numero = std::to_string(10 + i);
            EXPECT_EQ(pedidos[i].body, "<pedido><numeroPedido>" + numero +
                                           "</numeroPedido>\r\n<nome>A\xe7ougue</nome></pedido>");
            EXPECT_EQ(pedidos[i].path, "/safetrace/envio");
            ASSERT_NE(pedidos[i].header("Authorization"), nullptr);
            EXPECT_EQ(*pedidos[i].header("Authorization"),
                      "Basic " + net::base64Encode("rastreio:S3nh@-\xe7"));
        }
        const auto n = notificacoes();
        if (c.mensagem.empty()) {
            EXPECT_TRUE(n.empty());
        } else {
            ASSERT_EQ(n.size(), 1u);
            EXPECT_EQ(n[0], "5|erp@frigorifico.test|qualidade@frigorifico.test|Falha SafeTrace|" +
                                c.mensagem + "|E|0|ORDAX_VEN.SAFETRACE|9600|1|t");
        }
    }
}

// The password is masked in the service's answer only: the order number, the module's own messages
// and answers that merely contain a short password stay as they are.
TEST_F(SafeTraceEnvio, SenhaMascaradaSoNaResposta) {
    struct Caso {
        std::string senha;
        std::string resposta;
        std::string biblioteca;  // empty: the stand-in sender
        std::string erro;
        std::string mensagem;
    } casos[] = {
        {"1", "FALHA lote 2021", "", "FALHA lote 2021 Pedido: 10", "FALHA lote 2021"},
        {"1", "FALHA senha 1 recusada", "", "FALHA senha ***** recusada Pedido: 10",
         "FALHA senha ***** recusada"},
        {"segredo-longo", "FALHA credencial rastreiosegredo-longo", "",
         "FALHA credencial rastreio***** Pedido: 10", "FALHA credencial rastreio*****"},
        {"Safe", "", "/nao/existe/DLLSafeTrace.so", kSemBiblioteca, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.senha + " / " + c.resposta);
        reinicia();
        admin("UPDATE ordax_ven.parametros SET senha_safe_trace = " + q(c.senha) +
              " WHERE codigo_empresa = 1");
        if (!c.biblioteca.empty()) setenv("ORDAX_SAFETRACE_LIBRARY", c.biblioteca.c_str(), 1);
        servidor_->enqueue(ScriptedReply::text(200, c.resposta));
        EXPECT_EQ(envia(false, 600), "Falha no envio do XML. Erro: " + c.erro);
        const auto n = notificacoes();
        ASSERT_EQ(n.size(), 1u);
        EXPECT_NE(n[0].find("|Romaneio 600 falhou (600): " + c.mensagem + "|"), std::string::npos) << n[0];
    }
}

TEST_F(SafeTraceEnvio, SemModeloAMensagemPadrao) {
    admin("UPDATE ordax_ven.parametros SET id_auto_texto_safe_trace = NULL WHERE codigo_empresa = 1");
    admin("DELETE FROM ordax_ven.safetrace");
    // Nothing stored for the manifest: the key is 0.
    servidor_->enqueue(ScriptedReply::text(200, "falha geral"));
    EXPECT_EQ(envia(false, 600), "Falha no envio do XML. Erro: falha geral Pedido: 10");
    EXPECT_EQ(notificacoes(), (std::vector<std::string>{
                                  "0|<null>|qualidade@frigorifico.test|Falha envio/estrutura Integração Safe "
                                  "Trace|Falha ao enviar o XML de Integração Safe Trace para o romanenio "
                                  "600.falha geral|E|0|ORDAX_VEN.SAFETRACE|0|1|t"}));
    EXPECT_EQ(sql("SELECT count(*) FROM ordax_ven.safetrace"), "0");
}

TEST_F(SafeTraceEnvio, AjustesQueFaltamNaOrdem) {
    struct Caso {
        const char* vazios;
        const char* mensagem;
    } casos[] = {
        {"url_safe_trace = NULL, usuario_safe_trace = NULL, senha_safe_trace = NULL, destinatario_safe_trace "
         "= NULL",
         "URL do webservice não está parametrizado!"},
        {"usuario_safe_trace = NULL, senha_safe_trace = NULL, destinatario_safe_trace = NULL",
         "O Usuário do webservice não está parametrizado!"},
        {"senha_safe_trace = NULL, destinatario_safe_trace = NULL",
         "A Senha do webservice não está parametrizado!"},
        {"destinatario_safe_trace = NULL",
         "O email do destinatário de Notificação em caso de falha de envio/estrutura não está "
         "parametrizado!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        reinicia();
        admin(std::string("UPDATE ordax_ven.parametros SET ") + c.vazios + " WHERE codigo_empresa = 1");
        EXPECT_EQ(envia(false, 600), c.mensagem);
        EXPECT_EQ(situacao(600), "E");
        EXPECT_TRUE(notificacoes().empty());
        EXPECT_TRUE(servidor_->requests().empty());
    }
    // Integration off: nothing happens, and the caller is told nothing went.
    admin("UPDATE ordax_ven.parametros SET integra_safe_trace = 0 WHERE codigo_empresa = 1");
    EXPECT_FALSE(EnviaRomaneioSafeTrace(false, 600, 1));
}

TEST_F(SafeTraceEnvio, BibliotecaQueNaoServe) {
    const std::string semExportacao = ORDAX_SAFETRACE_SEM_ENVIO;
    struct Caso {
        std::string ajuste;
        std::string erro;
    } casos[] = {
        // Empty: beside the program, where there is none.
        {"", kSemBiblioteca},
        {"/nao/existe/DLLSafeTrace.so", kSemBiblioteca},
        // A relative path would depend on the working folder.
        {"DLLSafeTrace.so", kSemBiblioteca},
        {semExportacao, "Falha na comunicação com o WebService Safe Trace " + semExportacao +
                            ": undefined symbol: envioXML"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ajuste);
        reinicia();
        setenv("ORDAX_SAFETRACE_LIBRARY", c.ajuste.c_str(), 1);
        EXPECT_EQ(envia(false, 600), "Falha no envio do XML. Erro: " + c.erro);
        EXPECT_EQ(situacao(600), "P");
        EXPECT_EQ(notificacoes().size(), 1u);
    }
}

TEST_F(SafeTraceEnvio, NotificacaoQueNaoSeGravaMostraOErroEOEnvioFalhaAssimMesmo) {
    admin("ALTER SEQUENCE ordax.sq_notificacao RENAME TO sq_notificacao_fora");
    servidor_->enqueue(ScriptedReply::text(200, "FALHA"));
    script_->answer(ui::mrOk);
    const std::string erro = envia(false, 600);
    admin("ALTER SEQUENCE ordax.sq_notificacao_fora RENAME TO sq_notificacao");
    EXPECT_EQ(erro, "Falha no envio do XML. Erro: FALHA Pedido: 10");
    ASSERT_EQ(script_->questions().size(), 1u);
    EXPECT_EQ(script_->last().text,
              "Erro ao gerar Notificação. Erro: Sequence ORDAX.SQ_NOTIFICACAO não existe!");
    EXPECT_EQ(script_->last().type, ui::DlgType::Error);
    EXPECT_TRUE(notificacoes().empty());
    EXPECT_EQ(situacao(600), "P");
}

TEST_F(SafeTraceEnvio, RegerandoConstroiGravaEEnvia) {
    // Never generated: each order is built and stored, then sent.
    servidor_->enqueue(ScriptedReply::text(200, "ok"));
    EXPECT_EQ(envia(true, 601), "");
    ASSERT_EQ(servidor_->requests().size(), 1u);
    const std::string corpo = servidor_->requests()[0].body;
    EXPECT_NE(corpo.find("<numeroPedido>13</numeroPedido>"), std::string::npos) << corpo;
    EXPECT_EQ(situacao(601), "E+envio");
    EXPECT_EQ(
        sql("SELECT xml_remessa IS NOT NULL AND data_geracao IS NOT NULL AND usuario_geracao = 'ORDAX_CLERK' "
            "FROM ordax_ven.safetrace_pedido WHERE sequencial_pedido = 13"),
        "t");
}

TEST_F(SafeTraceEnvio, GravarDeNovoRenovaOXmlEMantemASituacao) {
    admin("DELETE FROM ordax_ven.safetrace");
    const auto arvore = GeraRomaneioSafeTrace(13, 601);
    GravaXMLSafeTrace(*arvore, 601);
    EXPECT_EQ(situacao(601), "E");
    const std::string id =
        sql("SELECT id_safetrace FROM ordax_ven.safetrace WHERE sequencial_romaneio = 601");
    EXPECT_FALSE(id.empty());
    EXPECT_EQ(LeXMLSafeTrace(601).toStdString(), GeraXMLSafeTrace(*arvore).toStdString());

    AlteraSituacaoSafeTrace("P", 601);
    admin(
        "UPDATE ordax_ven.safetrace SET xml_remessa = 'velho', data_geracao = timestamp '2020-01-01' "
        "WHERE sequencial_romaneio = 601");
    GravaXMLSafeTrace(*arvore, 601);
    EXPECT_EQ(sql("SELECT concat_ws('|', id_safetrace, situacao, xml_remessa <> 'velho', data_geracao > "
                  "timestamp '2020-01-01') FROM ordax_ven.safetrace WHERE sequencial_romaneio = 601"),
              id + "|P|t|t");
    EXPECT_EQ(sql("SELECT count(*) FROM ordax_ven.safetrace_pedido WHERE sequencial_pedido = 13"), "1");
    EXPECT_EQ(LeXMLSafeTrace(602).toStdString(), "");
}

TEST_F(SafeTraceEnvio, ExportaUmArquivoPorPedidoAoLadoDoEscolhido) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString escolhido = QDir(pasta.path()).filePath("Rom.xml");
    const QString escritos = ExportaXMLSafeTrace(escolhido, 600);
    const QString ped10 = QDir(pasta.path()).filePath("Rom_PED10.xml");
    const QString ped11 = QDir(pasta.path()).filePath("Rom_PED11.xml");
    EXPECT_EQ(escritos, ped10 + "\r\n" + ped11 + "\r\n");
    QFile f(ped11);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().toStdString(), xmlDe(11) + "\n");
    EXPECT_FALSE(QFile::exists(QDir(pasta.path()).filePath("Rom_PED12.xml")));
    EXPECT_FALSE(QFile::exists(escolhido));
    EXPECT_TRUE(PossuiXMLSafeTrace(600));
    EXPECT_FALSE(PossuiXMLSafeTrace(601));
}

}  // namespace

// The manifest is stamped sent only when some order's XML went; with nothing stored there is
// nothing to send, and the clerk is told so.
TEST_F(SafeTraceEnvio, SemXmlGravadoNadaEEnviadoNemCarimbado) {
    const std::string nada =
        "Nenhum XML de Integração Safe Trace gravado para os pedidos do romaneio: nada foi enviado.";
    admin(
        "INSERT INTO ordax_ven.safetrace (id_safetrace, sequencial_romaneio, situacao) VALUES (9601, 601, "
        "'P')");
    EXPECT_EQ(envia(false, 601), nada);
    EXPECT_EQ(situacao(601), "P");
    EXPECT_TRUE(servidor_->requests().empty());
    EXPECT_TRUE(notificacoes().empty());
    // One order of two without XML: the other goes and the manifest is sent.
    admin("DELETE FROM ordax_ven.safetrace_pedido WHERE sequencial_pedido = 10");
    admin("UPDATE ordax_ven.safetrace SET situacao = 'P' WHERE sequencial_romaneio = 600");
    servidor_->enqueue(ScriptedReply::text(200, "Recebido"));
    EXPECT_EQ(envia(false, 600), "");
    EXPECT_EQ(situacao(600), "E+envio");
    EXPECT_EQ(servidor_->requests().size(), 1u);
}

// The sender takes Windows-1252: a password it cannot carry is refused before anything is sent,
// never sent with '?' in place of its characters.
TEST_F(SafeTraceEnvio, SenhaForaDoWindows1252Recusada) {
    for (const std::string senha : {"senha-\xe2\x9c\x93", "\xe4\xb8\xad\xe6\x96\x87"}) {
        SCOPED_TRACE(senha);
        reinicia();
        admin("UPDATE ordax_ven.parametros SET senha_safe_trace = " + q(senha) + " WHERE codigo_empresa = 1");
        EXPECT_EQ(envia(false, 600),
                  "A Senha do webservice tem caracteres que o envio não transmite (fora do Windows-1252)!");
        EXPECT_EQ(situacao(600), "E");
        EXPECT_TRUE(servidor_->requests().empty());
        EXPECT_TRUE(notificacoes().empty());
    }
    // The euro sign is in the code page: it goes as its byte.
    reinicia();
    admin("UPDATE ordax_ven.parametros SET senha_safe_trace = 'S3nh@-\xe2\x82\xac' WHERE codigo_empresa = 1");
    servidor_->enqueue(ScriptedReply::text(200, "Recebido"));
    servidor_->enqueue(ScriptedReply::text(200, "Recebido"));
    EXPECT_EQ(envia(false, 600), "");
    ASSERT_EQ(servidor_->requests().size(), 2u);
    EXPECT_EQ(*servidor_->requests()[0].header("Authorization"),
              "Basic " + net::base64Encode("rastreio:S3nh@-\x80"));
}

// A sender that does not answer is stopped after ORDAX_SAFETRACE_TIMEOUT seconds: the send fails
// as any failed send does, and the program goes on.
TEST_F(SafeTraceEnvio, EnvioQueNaoRespondeParaNoTempo) {
    setenv("ORDAX_SAFETRACE_TIMEOUT", "1", 1);
    ScriptedReply lenta = ScriptedReply::text(200, "Recebido");
    lenta.delay = std::chrono::milliseconds(4000);
    servidor_->enqueue(lenta);
    const std::string erro = envia(false, 600);
    unsetenv("ORDAX_SAFETRACE_TIMEOUT");
    EXPECT_EQ(erro, "Falha no envio do XML. Erro: O WebService Safe Trace não respondeu em 1 segundo(s).");
    EXPECT_EQ(situacao(600), "P");
    EXPECT_EQ(notificacoes().size(), 1u);
}

// The library's call runs in a program of its own, not in a copy of this one: it holds none of the
// program's network connections (its database sessions, the service's listening socket), and the
// password is not on its command line.
TEST_F(SafeTraceEnvio, AChamadaNaoHerdaAsConexoesDoPrograma) {
    setenv("ORDAX_SAFETRACE_LIBRARY", ORDAX_SAFETRACE_PROCESSO, 1);
    const QString resposta = ChamaEnvioXML("http://127.0.0.1:1/", "<pedido/>", "rastreio", "S3nh@-secreta");
    const QStringList partes = resposta.split(u'|');
    ASSERT_EQ(partes.size(), 2) << resposta.toStdString();
    EXPECT_EQ(partes[0], "0") << "network sockets the call inherited";
    EXPECT_FALSE(partes[1].contains("S3nh@")) << partes[1].toStdString();
    EXPECT_FALSE(partes[1].isEmpty());
}
