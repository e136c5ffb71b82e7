// What follows a header save: the delivery date against the company's period, the reserved invoice
// number, and the state tax status of the order's client and remittance client. The rules run over
// the list's header dataset with a stand-in for the list and the editor; the tax status goes through
// the list's own registration form to a fake e-document manager on 127.0.0.1.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <stdexcept>
#include <thread>

#include "fixture.h"
#include "integrations/sefaz/u_sefaz.h"
#include "orders/core/pedido_sql.h"
#include "orders/core/regras_pedido.h"
#include "pedidos.h"
#include "platform/db/error.h"
#include "platform/db/transaction.h"
#include "platform/net/testing/fake_http_server.h"

namespace ordax::test {
namespace {

using namespace std::chrono_literals;
using net::testing::FakeHttpServer;
using net::testing::ScriptedReply;

// The list and the open editor as the post-save rules see them.
class ListaPosGravacao : public orders::ContextoPedido {
  public:
    // Constant answers, so that the outcome of a rule depends on the dataset and on the members a
    // test sets. Company 1 is the company of the suite's orders.
    db::Value empresaEscolhida() const override { return db::Value(int64_t(1)); }
    db::Value modalidadeFreteEmpresa() const override { return {}; }
    std::string origem() const override { return "CA"; }
    double clienteRefaturamento() const override { return 0; }
    int64_t regiaoVenda() const override { return 0; }
    std::string equipeVenda() const override { return "0"; }
    std::string descricaoRegiao() const override { return {}; }
    std::string descricaoEquipe() const override { return {}; }
    std::string filtroDigitacao() const override { return "R"; }
    std::optional<db::Date> inicioPeriodo() const override { return std::nullopt; }
    bool soMarcaSelecao() const override { return selecao; }
    bool validaGravacao() const override { return true; }
    // Adds one before returning, so the first number is sequencia + 1: from 40 it gives 41. The
    // sequence name is ignored and one counter serves them all.
    double proximoSequencial(const std::string&) override { return ++sequencia; }
    db::DateTime dataHoraServidor() override { return db::DateTime::now(); }
    std::string usuarioBanco() override { return "ORDAX_HOST"; }
    // A parameter a test leaves out reads as null, the same as a column without a value.
    db::Value parametroLista(const char* coluna) const override {
        const auto p = parametros.find(coluna);
        return p == parametros.end() ? db::Value() : p->second;
    }
    // Keeps the message instead of showing it. Both vectors grow together, so an index in one
    // belongs to the same index in the other.
    void mensagem(const std::string& texto, orders::TipoMensagem tipo) override {
        mensagens.push_back(texto);
        tipos.push_back(tipo);
    }
    bool dataEntregaMarcada() const override { return marcada; }
    void focaAgente() override { ++focos; }
    void travaTabelaPreco() override { ++travas; }
    // The category passed in is ignored; the test's flag decides whether it asks for a query.
    bool ativaConsultaSEFAZ(double) override { return ativaSefaz; }
    void mostraAvisoRemessa(bool visivel) override { avisoRemessa = visivel; }
    // Records the document asked about and returns the test's result code. The answer text stays
    // the same, so the code alone steers the rule: RemittanceClientStatus expects 0 to give H, 1
    // to give B and 9 to give N.
    int consultaCNPJ(double, const std::string& cnpj, const std::string&, std::string& resposta) override {
        consultados.push_back(cnpj);
        resposta = "<retConsCad/>";
        return resultado;
    }
    // Counts the call and writes no row. Rows in the occurrence and block tables come from the
    // real list, through lista_.
    void registraOcorrenciaCliente(const std::string&, const std::string&, double) override { ++ocorrencias; }
    void registraBloqueioCliente(double) override { ++bloqueios; }

    std::map<std::string, db::Value> parametros;
    bool selecao = false, marcada = false, ativaSefaz = true;
    // Empty until the rule calls mostraAvisoRemessa, so a missing call differs from a call that
    // hides the warning.
    std::optional<bool> avisoRemessa;
    int focos = 0, travas = 0, ocorrencias = 0, bloqueios = 0, resultado = 0;
    double sequencia = 0;
    std::vector<std::string> mensagens, consultados;
    std::vector<orders::TipoMensagem> tipos;
};

// Compared word for word, with the number of days in the text: a case that expects this message
// has to use a period of 5, and one that expects the next a period of 2.
const char* const kMensagemPrazo5 =
    "Data de Entrega ultrapassou o limite permitido de 5 dias! Verificar o Parametro \"Dias Máximo Entrega\" "
    "nos cadastro de Parametro Comercial!";
const char* const kMensagemPrazo2Uteis =
    "Data de Entrega ultrapassou o limite permitido de 2 dias úteis! Verificar o Parametro \"Dias Máximo "
    "Entrega\" nos cadastro de Parametro Comercial!";

// The session and its masters are made once for the suite, the list again for each test. Tests
// share committed rows, so what one writes has to be cleared before the next.
class PostSave : public OrdersFixture {
  public:
    static void SetUpTestSuite() {
        abreSessao([](PGconn* admin) {
            insereCadastrosPedidos(admin);
            // Client 7101 is there to receive remittances and has the same tax number as 7001.
            // Category 2 issues remittance notes, and 7004 stays an individual. The holiday falls
            // on a Friday, so it joins a weekend.
            exec(admin, R"SQL(
INSERT INTO ordax_ven.entidade (id_entidade, codigo_entidade, descricao, razao_social) VALUES
  (7101, 7101, 'REMESSA', 'Cliente Remessa Ltda');
INSERT INTO ordax_fin.cliente (codigo_cliente, id_entidade, tipo_pessoa, sequencial_situacao_cliente) VALUES (7101, 7101, 'J', 1);
UPDATE ordax_fin.cliente SET cgc = '11.222.333/0001-81', uf = 'SP' WHERE codigo_cliente IN (7001, 7101);
UPDATE ordax_fin.cliente SET cgc = '444.444.444-44', uf = 'PR' WHERE codigo_cliente = 7004;
INSERT INTO ordax_ven.categoria_pedido (sequencial_categoria_pedido, descricao, gerar_nota_remessa) VALUES
  (2, 'REMESSA CONTA E ORDEM', 1);
INSERT INTO ordax_fin.feriado_empresa (codigo_empresa, data) VALUES (1, DATE '2026-04-03');
)SQL");
            // A set emission date replaces current_date, so the limits counted from it do not move
            // with the day the suite runs.
            for (int64_t p : {5001, 5002, 5003})
                exec(admin, sqlPedido(p, 1, "data_emissao = DATE '2026-03-10'"));
        });
    }
    void SetUp() override {
        OrdersFixture::SetUp();
        criaLista();
        // The rules write to these three tables and some tests commit, so leftovers would upset
        // the row counts and the reservations of the next test.
        admin("DELETE FROM ordax_mat.inutilizacao_nfe; DELETE FROM ordax_fin.ocorrencia_cliente; "
              "DELETE FROM ordax_fin.historico_bloqueio_cliente");
    }
    // Makes a new rules object for each call, so what lasts between two calls is in the dataset,
    // in `tela` or in the database.
    orders::RegrasPedido regras(ListaPosGravacao& tela) {
        return orders::RegrasPedido(lista_->MainTable, tela, dm_->Database1);
    }
    // Reopens the list's own dataset on one order. The reference returned is to that shared
    // dataset, so a second call moves it for earlier holders too.
    db::Query& pedido(int64_t p) {
        lista_->MainTable.close();
        abrePedido(p, 1);
        return lista_->MainTable;
    }
    static db::Value dia(int a, int m, int d) { return db::Value(db::DateTime(db::Date::fromYmd(a, m, d))); }
    int conta(const std::string& tabela) { return std::stoi(sql("SELECT count(*) FROM " + tabela)); }
};

// One order serves all cases: each edits the row, runs the rules and cancels, so nothing is posted
// and the next case starts from the stored values.
TEST_F(PostSave, DeliveryDateAgainstTheCompanysPeriod) {
    struct Caso {
        const char* caso;
        const char* tipoDias;  // TIPO_DIAS_MAXIMO_ENTREGA
        // 0 is handed to the rules as a null parameter, not as the number 0.
        int dias;
        db::Value emissao, entrega;
        const char* mensagem;  // nullptr: accepted
    };
    // Both ends of the period are tried: 10 March plus 5 accepts the 15th and refuses the 16th,
    // and a day before the emission is refused with the same message. Friday 13 March plus 2
    // business days passes over the weekend to Tuesday the 17th.
    const Caso casos[] = {
        {"calendar, last day", "C", 5, dia(2026, 3, 10), dia(2026, 3, 15), nullptr},
        {"calendar, the day after", "C", 5, dia(2026, 3, 10), dia(2026, 3, 16), kMensagemPrazo5},
        {"calendar, before the emission", "C", 5, dia(2026, 3, 10), dia(2026, 3, 9), kMensagemPrazo5},
        {"ticked without a date", "C", 5, dia(2026, 3, 10), db::Value(), kMensagemPrazo5},
        {"business days from a Friday: Tuesday", "U", 2, dia(2026, 3, 13), dia(2026, 3, 17), nullptr},
        {"business days from a Friday: Wednesday", "U", 2, dia(2026, 3, 13), dia(2026, 3, 18),
         kMensagemPrazo2Uteis},
        // Friday the 3rd is the company's holiday: Thursday 2nd + 2 gives Monday 6th, then Tuesday.
        {"business days over a holiday", "U", 2, dia(2026, 4, 2), dia(2026, 4, 7), nullptr},
        {"business days over a holiday, a day late", "U", 2, dia(2026, 4, 2), dia(2026, 4, 8),
         kMensagemPrazo2Uteis},
        {"no period: only the emission day", "C", 0, dia(2026, 3, 10), dia(2026, 3, 10), nullptr},
    };
    db::Query& q = pedido(5001);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        ListaPosGravacao tela;
        // Marks the delivery date as given. Without it the rules do not look at the period, as the
        // check after the loop shows.
        tela.marcada = true;
        tela.parametros = {{"TIPO_DIAS_MAXIMO_ENTREGA", db::Value(c.tipoDias)},
                           {"DIAS_MAXIMO_ENTREGA", c.dias ? db::Value(int64_t(c.dias)) : db::Value()}};
        q.edit();
        q.fieldByName("DATA_EMISSAO").setValue(c.emissao);
        q.fieldByName("DATA_ENTREGA").setValue(c.entrega);
        if (c.mensagem) {
            // The rule reports through `tela` first and then throws, so the exception carries no
            // text to check. The size is asserted because the next lines read element 0.
            EXPECT_THROW(regras(tela).aposGravacao(), db::SilentAbort);
            ASSERT_EQ(tela.mensagens.size(), 1u);
            EXPECT_EQ(tela.mensagens[0], c.mensagem);
            EXPECT_EQ(tela.tipos[0], orders::TipoMensagem::Erro);
        } else {
            EXPECT_NO_THROW(regras(tela).aposGravacao());
            EXPECT_TRUE(tela.mensagens.empty());
        }
        EXPECT_EQ(tela.focos, 0);
        // One lock is expected after a refusal too, so the price table has to be locked before the
        // date check gives up.
        EXPECT_EQ(tela.travas, 1);
        q.cancel();
    }

    // Without a delivery date the period is not read and the focus goes to the agent.
    ListaPosGravacao semData;
    q.edit();
    // A date years past the emission, with the mark left off: if the period were checked, this
    // would be refused.
    q.fieldByName("DATA_ENTREGA").setValue(dia(2030, 1, 1));
    regras(semData).aposGravacao();
    EXPECT_TRUE(semData.mensagens.empty());
    EXPECT_EQ(semData.focos, 1);
    q.cancel();

    // A selection mark runs nothing.
    ListaPosGravacao selecao;
    selecao.selecao = true;
    // The date mark is set as well, so that the silence can come from the selection flag alone.
    // The counters only go up, so a sum of 0 means neither was called.
    selecao.marcada = true;
    regras(selecao).aposGravacao();
    EXPECT_EQ(selecao.travas + selecao.focos, 0);
    EXPECT_TRUE(selecao.mensagens.empty());
}

TEST_F(PostSave, BusinessDaysOfTheCompany) {
    // An order has to be open, since its company decides which holidays count.
    pedido(5001);
    ListaPosGravacao tela;
    const auto d = [](int a, int m, int dd) { return db::Date::fromYmd(a, m, dd); };
    // Adding 0 days returns the date as it is, even a Saturday. One day from Thursday 2 April
    // gives Monday the 6th, past the holiday and the weekend.
    EXPECT_EQ(regras(tela).dataUtilProrrogada(0, d(2026, 3, 14)), d(2026, 3, 14));
    EXPECT_EQ(regras(tela).dataUtilProrrogada(1, d(2026, 3, 13)), d(2026, 3, 16));
    EXPECT_EQ(regras(tela).dataUtilProrrogada(2, d(2026, 3, 13)), d(2026, 3, 17));
    EXPECT_EQ(regras(tela).dataUtilProrrogada(1, d(2026, 4, 2)), d(2026, 4, 6));
    // The list's member works on its current order's company.
    EXPECT_EQ(lista_->DataUtilProrrogada(2, d(2026, 3, 13)), d(2026, 3, 17));
}

TEST_F(PostSave, ReservedInvoiceNumbers) {
    // Ids from 900 up mark the prepared rows; those the rules add start at 1, so the query below
    // can tell them apart. Row 903 gives order 5001 a reservation of its own, and number 303 is
    // there twice, once free and once held.
    admin("INSERT INTO ordax_mat.inutilizacao_nfe (id_inutilizacao_nfe, serie, numero_inicial, numero_final, motivo, "
          "codigo_empresa, sequencial_pedido) VALUES "
          "(900, '1', 300, 300, 'Numeração Reservada para o Pedido 5002', 1, 5002), "
          "(901, '1', 301, 301, '0', 1, NULL), "
          "(902, '1', 302, 302, 'Inutilizada pela SEFAZ', 1, NULL), "
          "(903, '1', 777, 777, 'Numeração Reservada para o Pedido 5001', 1, 5001), "
          "(904, '1', 303, 303, '0', 1, NULL), "
          "(905, '1', 303, 303, 'Numeração Reservada para o Pedido 5002', 1, 5002)");
    struct Caso {
        const char* caso;
        const char* serie;
        int64_t numero;
        const char* mensagem;      // nullptr: reserved
        const char* reservaFinal;  // the order's rows afterwards, "serie:numero"
    };
    // The cases run in this order on purpose, since each starts from the reservation the last one
    // left: the two refusals after 301 still find 1:301, and series 2 then replaces it.
    const Caso casos[] = {
        {"held by another order", "1", 300,
         "Numeração de Nota Fiscal Reservada não permitida! Numeração Reservada para o Pedido 5002! Verifique!",
         ""},
        {"held with reason 0", "1", 301, nullptr, "1:301"},
        // A refusal leaves what the order had reserved before.
        {"voided", "1", 302, "Numeração de Nota Fiscal Reservada não permitida! Inutilizada pela SEFAZ! Verifique!",
         "1:301"},
        // A "0" row does not free a number another order took over it.
        {"held with reason 0 and by another order", "1", 303,
         "Numeração de Nota Fiscal Reservada não permitida! Numeração Reservada para o Pedido 5002! Verifique!",
         "1:301"},
        {"another series", "2", 300, nullptr, "2:300"},
        {"its own number again", "1", 777, nullptr, "1:777"},
        {"no number", "1", 0, nullptr, ""},
    };
    db::Query& q = pedido(5001);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        ListaPosGravacao tela;
        // Committed after a refusal as well, so an unchanged reservation shows that the rule left
        // it alone and not that a rollback restored it.
        db::Transaction t(dm_->Database1);
        q.edit();
        q.fieldByName("SERIE_RESERVADO_NOTA").setText(c.serie);
        q.fieldByName("NUMERO_RESERVADO_NOTA").setInt(c.numero);
        if (c.mensagem) {
            EXPECT_THROW(regras(tela).geraRegistroNumeroReservado(), db::SilentAbort);
            ASSERT_EQ(tela.mensagens.size(), 1u);
            EXPECT_EQ(tela.mensagens[0], c.mensagem);
            EXPECT_EQ(tela.tipos[0], orders::TipoMensagem::Aviso);
        } else {
            regras(tela).geraRegistroNumeroReservado();
            EXPECT_TRUE(tela.mensagens.empty());
        }
        // Drops the edited header fields. The reservation is a row of its own and stays for the
        // commit.
        q.cancel();
        t.commit();
        // A reservation covers one number, so first and last are equal and "1:301" is expected as
        // "1:301:301". substr(2) cuts off a series of one character and its colon; a longer series
        // would need another cut.
        EXPECT_EQ(sql("SELECT coalesce(string_agg(serie || ':' || numero_inicial || ':' || numero_final, ','), '') "
                      "FROM ordax_mat.inutilizacao_nfe WHERE sequencial_pedido = 5001 AND id_inutilizacao_nfe < 900"),
                  c.reservaFinal[0] ? std::string(c.reservaFinal) + ":" + std::string(c.reservaFinal).substr(2)
                                    : std::string());
    }
    // The order's earlier reservation was removed when it took another number, although its id
    // lies outside the query above.
    EXPECT_EQ(sql("SELECT count(*) FROM ordax_mat.inutilizacao_nfe WHERE id_inutilizacao_nfe = 903"), "0");
    // The row says what it holds and for whom.
    q.edit();
    q.fieldByName("SERIE_RESERVADO_NOTA").setText("3");
    q.fieldByName("NUMERO_RESERVADO_NOTA").setInt(55);
    ListaPosGravacao tela;
    // The next number is 41, the id expected below. The last case left the order without a
    // reservation, so the query finds a single row.
    tela.sequencia = 40;
    regras(tela).geraRegistroNumeroReservado();
    q.cancel();
    EXPECT_EQ(sql("SELECT concat_ws('|', id_inutilizacao_nfe, motivo, usuario_criacao, codigo_empresa, "
                  "data_criacao IS NOT NULL) FROM ordax_mat.inutilizacao_nfe WHERE sequencial_pedido = 5001"),
              "41|Numeração Reservada para o Pedido 5001|ORDAX_HOST|1|t");
}

TEST_F(PostSave, TwoSavesReservingOneNumber) {
    // A second clerk's session saving order 5003 while this one saves 5002 with the same number.
    PGconn* outra = connectAs("ordax_host").release();
    exec(outra, "SET ROLE ordax_user");
    db::Connection segunda("Segunda_Base");
    segunda.adopt(outra);
    db::Query q2(segunda);
    db::UpdateSql upd2;
    orders::preparaPedidos(q2, upd2);
    // No list form stands behind this second session, so the test sets the list query's parameters
    // itself before opening it.
    q2.paramByName("SOMENTE_AGUARDANDO_LIBERACAO").setInt(0);
    q2.paramByName("REGIAO_VENDA").setInt(0);
    q2.paramByName("CODIGO_EQUIPE_VENDA").setInt(0);
    q2.paramByName("CONSULTA").setInt(1);
    q2.paramByName("CODIGO_EMPRESA").setInt(1);
    q2.paramByName("DATA").setValue(db::Value());
    q2.paramByName("DATA_FINAL").setValue(db::Value());
    q2.open();
    ASSERT_TRUE(q2.locate("SEQUENCIAL_PEDIDO", db::Value(int64_t(5003))));

    db::Query& q = pedido(5002);
    ListaPosGravacao primeira;
    ListaPosGravacao segundaTela;
    // Keeps the second session's ids, from 101, clear of the first one's, which start at 1.
    segundaTela.sequencia = 100;
    db::Transaction t(dm_->Database1);
    q.edit();
    q.fieldByName("SERIE_RESERVADO_NOTA").setText("1");
    q.fieldByName("NUMERO_RESERVADO_NOTA").setInt(500);
    // The number is taken before the thread starts and the transaction stays open, so it is
    // settled that 5002 comes first.
    regras(primeira).geraRegistroNumeroReservado();

    std::atomic<bool> recusada{false};
    // From here until the join the second connection, its query and segundaTela belong to the
    // thread. The refusal is caught inside it, because an exception that leaves a std::thread ends
    // the program; t2 then goes out of scope uncommitted.
    std::thread outraGravacao([&] {
        db::Transaction t2(segunda);
        q2.edit();
        q2.fieldByName("SERIE_RESERVADO_NOTA").setText("1");
        q2.fieldByName("NUMERO_RESERVADO_NOTA").setInt(500);
        try {
            orders::RegrasPedido(q2, segundaTela, segunda).geraRegistroNumeroReservado();
            t2.commit();
        } catch (const db::SilentAbort&) {
            recusada = true;
        }
        q2.cancel();
    });
    // The second save waits for the first one's transaction.
    bool esperando = false;
    // Looks for an advisory lock not yet granted, up to 500 times 10 ms apart, so about five
    // seconds at most, and stops as soon as one shows up.
    for (int i = 0; i < 500 && !esperando; ++i) {
        esperando = sql("SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND NOT granted") != "0";
        if (!esperando) std::this_thread::sleep_for(10ms);
    }
    // EXPECT and not ASSERT: returning here would destroy a thread that can still be joined, which
    // ends the program.
    EXPECT_TRUE(esperando);
    // The commit has to come before the join, because the thread is waiting for a lock this
    // transaction holds. Joining first would hang.
    t.commit();
    q.cancel();
    outraGravacao.join();
    EXPECT_TRUE(recusada);
    ASSERT_EQ(segundaTela.mensagens.size(), 1u);
    EXPECT_EQ(segundaTela.mensagens[0],
              "Numeração de Nota Fiscal Reservada não permitida! Numeração Reservada para o Pedido 5002! Verifique!");
    EXPECT_EQ(sql("SELECT string_agg(sequencial_pedido::text, ',') FROM ordax_mat.inutilizacao_nfe WHERE "
                  "numero_inicial = 500"),
              "5002");
    // connectAs gave up ownership through release(), so the test frees the raw connection itself,
    // after the query and the connection object that use it are closed.
    q2.close();
    segunda.close();
    PQfinish(outra);
}

// Company 1's e-document manager at the fake server.
void apontaGerenciador(PGconn* admin, const FakeHttpServer& server) {
    // Replaces the settings of all companies, since the port changes with each server. The stored
    // registration answers go too, so none from an earlier test is left to be used.
    exec(admin, "DELETE FROM ordax_nfe.parametros; DELETE FROM ordax.cache_cadastro;"
                "INSERT INTO ordax_nfe.parametros (codigo_empresa, edoc_host, edoc_porta, edoc_grupo, edoc_usuario, "
                "edoc_senha) VALUES (1, 'http://127.0.0.1', " +
                    std::to_string(server.port()) + ", 'MATRIZ', 'edoc', 'edoc-secret')");
}

// One registration found, with cSit as the varying part: the cases expect "1" to give H and "0" to
// give B. The text has no single quote, which lets a test paste it into an SQL literal.
std::string respostaCadastro(const char* cSit) {
    return std::string("<retConsCad><infCons><cStat>111</cStat><xMotivo>Consulta cadastro com uma ocorrencia</xMotivo>"
                       "<infCad><IE>110042490114</IE><CNPJ>11222333000181</CNPJ><UF>SP</UF><cSit>") +
           cSit + "</cSit><xNome>CLIENTE MODELO LTDA</xNome></infCad></infCons></retConsCad>";
}

TEST_F(PostSave, ClientTaxStatusThroughTheListsRegistrationForm) {
    FakeHttpServer server;
    apontaGerenciador(admin_, server);
    // Shorter limits, so that a query without an answer fails in two seconds instead of holding up
    // the suite.
    orders::F_SEFAZ->opcoesHttp().connectTimeout = 2000ms;
    orders::F_SEFAZ->opcoesHttp().totalTimeout = 2000ms;
    const std::string naoContribuinte =
        "<retConsCad><infCons><cStat>259</cStat><xMotivo>Rejeicao: CNPJ da consulta nao cadastrado como "
        "contribuinte na UF</xMotivo></infCons></retConsCad>";
    struct Caso {
        const char* caso;
        std::optional<ScriptedReply> resposta;  // none: the query raises (no registration form)
        const char* situacao;
        int ocorrencias, bloqueios;
    };
    // A rejection saying the client is no taxpayer counts as an answer: H, with an occurrence. An
    // unreadable page or a failed query gives N and leaves no row.
    const Caso casos[] = {
        {"active", ScriptedReply::text(200, respostaCadastro("1")), "H", 1, 0},
        {"not active", ScriptedReply::text(200, respostaCadastro("0")), "B", 1, 1},
        {"no registration", ScriptedReply::text(200, naoContribuinte), "H", 1, 0},
        {"unreadable answer", ScriptedReply::text(500, "<html>Erro</html>", "text/html"), "N", 0, 0},
        {"the query raises", std::nullopt, "N", 0, 0},
    };
    pedido(5001);
    // The form is a global pointer that one case sets to null. It is put back after the loop, and
    // the checks in between are EXPECTs so that a failure cannot skip that.
    integrations::TF_SEFAZ* sefaz = orders::F_SEFAZ;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        // Cleared for each case, so the counts are of that case alone and the same client is asked
        // about again.
        admin("DELETE FROM ordax_fin.ocorrencia_cliente; DELETE FROM ordax_fin.historico_bloqueio_cliente; "
              "DELETE FROM ordax.cache_cadastro");
        orders::F_SEFAZ = c.resposta ? sefaz : nullptr;
        // Queued only when a request will come; an unused reply would be served to the next case.
        if (c.resposta) server.enqueue(*c.resposta);
        EXPECT_EQ(lista_->ConsultaSituacaoClienteSEFAZ(7001, 1).toStdString(), c.situacao);
        EXPECT_EQ(conta("ordax_fin.ocorrencia_cliente"), c.ocorrencias);
        EXPECT_EQ(conta("ordax_fin.historico_bloqueio_cliente"), c.bloqueios);
    }
    orders::F_SEFAZ = sefaz;
    // Five cases less the one without a form.
    EXPECT_EQ(server.requests().size(), 4u);

    // The occurrence keeps the answer under the document's name and the day; the block says why.
    admin("DELETE FROM ordax_fin.ocorrencia_cliente; DELETE FROM ordax_fin.historico_bloqueio_cliente; "
          "DELETE FROM ordax.cache_cadastro");
    server.enqueue(ScriptedReply::text(200, respostaCadastro("0")));
    EXPECT_EQ(lista_->ConsultaSituacaoClienteSEFAZ(7001, 1), "B");
    // The file name is the document as punctuated in the client's row, then the day and .xml. The
    // file has to equal the server's answer to the letter.
    EXPECT_EQ(sql("SELECT concat_ws('|', codigo_cliente, tipo_consulta, tipo_ocorrencia, historico, usuario, "
                  "nome_arquivo = '11.222.333/0001-81' || to_char(current_date, 'DDMMYYYY') || '.xml', "
                  "arquivo = '" + respostaCadastro("0") + "') FROM ordax_fin.ocorrencia_cliente"),
              "7001|Z|0|Consulta Automática Sefaz|ORDAX_HOST|t|t");
    EXPECT_EQ(sql("SELECT concat_ws('|', codigo_cliente, tipo, tipo_motivo, motivo) FROM "
                  "ordax_fin.historico_bloqueio_cliente"),
              "7001|B|7|NEGATIVADO - INATIVO NA SEFAZ");

    // An individual is never queried.
    const size_t antes = server.requests().size();
    // Client 7004 is of type 'F' and gets H straight away; the request count shows the server was
    // not asked.
    EXPECT_EQ(lista_->ConsultaSituacaoClienteSEFAZ(7004, 1), "H");
    EXPECT_EQ(server.requests().size(), antes);
}

TEST_F(PostSave, ARefusedSaveLeavesNoRowsBehind) {
    FakeHttpServer server;
    apontaGerenciador(admin_, server);
    server.enqueue(ScriptedReply::text(200, respostaCadastro("0")));
    db::Query& q = pedido(5001);
    ListaPosGravacao tela;
    tela.marcada = true;
    // The order was issued on 10 March and is to be delivered on the 20th, far past a period of 1
    // day, so the last rule refuses.
    tela.parametros = {{"DIAS_MAXIMO_ENTREGA", db::Value(int64_t(1))}};
    {
        // The block ends without a commit, so leaving it rolls back all that was written inside.
        // The tax status and the reservation are run first, so that there are rows to undo.
        db::Transaction t(dm_->Database1);
        q.edit();
        q.fieldByName("SERIE_RESERVADO_NOTA").setText("1");
        q.fieldByName("NUMERO_RESERVADO_NOTA").setInt(600);
        q.fieldByName("DATA_ENTREGA").setValue(dia(2026, 3, 20));
        EXPECT_EQ(lista_->ConsultaSituacaoClienteSEFAZ(7001, 1), "B");
        regras(tela).geraRegistroNumeroReservado();
        EXPECT_THROW(regras(tela).aposGravacao(), db::SilentAbort);
        q.cancel();
    }
    // SetUp emptied these tables, so 0 means that nothing of the refused save stayed.
    EXPECT_EQ(conta("ordax_fin.ocorrencia_cliente"), 0);
    EXPECT_EQ(conta("ordax_fin.historico_bloqueio_cliente"), 0);
    EXPECT_EQ(conta("ordax_mat.inutilizacao_nfe"), 0);
}

TEST_F(PostSave, RemittanceClientStatus) {
    // The one block on record is for 7101, so the warning can appear for that client and not for
    // 7001.
    admin("INSERT INTO ordax_fin.historico_bloqueio_cliente (id_historico_bloqueio, data, tipo, codigo_cliente, "
          "tipo_motivo) VALUES (1, localtimestamp(0), 'B', 7101, 7)");
    struct Caso {
        const char* caso;
        db::Value remessa, categoria;
        bool ativa;
        int resultado;
        const char* situacao;  // "" empty
        bool aviso;
        int consultas;
    };
    // The warning follows the blocks on record and not the answer: 7101 keeps it when the answer
    // is H or no query is made, while 7001 goes without it even at B, since `tela` counts a new
    // block and stores none.
    const Caso casos[] = {
        {"no remittance client", db::Value(), db::Value(int64_t(2)), true, 0, "", false, 0},
        {"remittance client 0", db::Value(int64_t(0)), db::Value(int64_t(2)), true, 0, "", false, 0},
        {"category 0", db::Value(int64_t(7101)), db::Value(int64_t(0)), true, 0, "", false, 0},
        {"a category without remittance notes", db::Value(int64_t(7101)), db::Value(int64_t(1)), true, 0, "", true,
         0},
        {"the category asks for no query", db::Value(int64_t(7101)), db::Value(int64_t(2)), false, 0, "", true, 0},
        {"active", db::Value(int64_t(7101)), db::Value(int64_t(2)), true, 0, "H", true, 1},
        {"unreadable", db::Value(int64_t(7101)), db::Value(int64_t(2)), true, 9, "N", true, 1},
        {"a client never blocked", db::Value(int64_t(7001)), db::Value(int64_t(2)), true, 1, "B", false, 1},
    };
    db::Query& q = pedido(5001);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        ListaPosGravacao tela;
        tela.ativaSefaz = c.ativa;
        tela.resultado = c.resultado;
        q.edit();
        // A value the rule would not write, so a case that expects an empty status fails if the
        // old one is left in place.
        q.fieldByName("SITUACAO_SEFAZ_REMESSA").setText("X");
        q.fieldByName("CODIGO_CLIENTE_REMESSA").setValue(c.remessa);
        q.fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").setValue(c.categoria);
        regras(tela).consultaClienteNotaRemessaSituacaoSEFAZ();
        const db::Field& s = q.fieldByName("SITUACAO_SEFAZ_REMESSA");
        // A null field and an empty text both count as no status.
        EXPECT_EQ(s.isNull() ? std::string() : s.asString(), c.situacao);
        // Compared with a filled optional, so a rule that never sets the warning fails even where
        // false is expected.
        EXPECT_EQ(tela.avisoRemessa, std::optional<bool>(c.aviso));
        EXPECT_EQ(int(tela.consultados.size()), c.consultas);
        q.cancel();
    }
}

}  // namespace
}  // namespace ordax::test
