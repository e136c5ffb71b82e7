// The stand-in host ERP database: logins, session package state and per-session tables.
#include <gtest/gtest.h>
#include <unistd.h>

#include "support/pg_test.h"

using namespace ordax::test;

namespace {

// Logs in as the given role and then takes on ordax_user on the same session. SET ROLE changes the
// rights the session works with but not who logged in, so ordax.usuario_banco() still answers the
// login, such as ORDAX_HOST. Each call opens a separate session, which the isolation tests below
// depend on.
PgConn moduleSession(const std::string& role = "ordax_host") {
    PgConn c = connectAs(role);
    exec(c.get(), "SET ROLE ordax_user");
    return c;
}

}  // namespace

// The pattern also matches the plain ordax schema, and the count is exact: adding or dropping a
// schema with that prefix means changing the 10 here.
TEST(HostDatabase, ClonedDatabaseHasTheSchemas) {
    PgConn c = connectAdmin();
    EXPECT_EQ(scalar(c.get(), "SELECT count(*) FROM pg_namespace WHERE nspname LIKE 'ordax%'"), "10");
    EXPECT_EQ(scalar(c.get(), "SELECT current_database()"), suiteDatabase());
}

TEST(HostDatabase, PasswordLogins) {
    for (const char* role : {"ordax_host", "ordax_clerk", "ordax_supervisor"}) {
        // With only the role given, connectAs finds the right password itself. A refused login
        // surfaces as std::runtime_error, which is what the next check waits for.
        EXPECT_NO_THROW(connectAs(role)) << role;
        EXPECT_THROW(connectAs(role, "wrong password"), std::runtime_error) << role;
    }
    // Passwords are case-sensitive.
    std::string pw = PgSettings::passwordOf("ordax_clerk");
    // The cast to unsigned char is needed because std::toupper is undefined for negative values.
    // The check depends on the clerk's password holding at least one lower-case letter; otherwise
    // the upper-cased copy would be the same password and the login would succeed.
    for (auto& ch : pw) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_THROW(connectAs("ordax_clerk", pw), std::runtime_error);
}

TEST(HostDatabase, ModuleRightsNeedTheRole) {
    PgConn c = connectAs("ordax_clerk");
    // No transaction is open here, so the refused statement leaves the session usable and SET ROLE
    // can follow on the same connection. The only thing that changes between refusal and success
    // is the role.
    EXPECT_THROW(exec(c.get(), "SELECT * FROM ordax_rh.funcionario"), std::runtime_error);
    exec(c.get(), "SET ROLE ordax_user");
    // The row is found by the login's name, so this also shows that usuario_banco() does not start
    // answering ordax_user once the role is taken.
    EXPECT_EQ(scalar(c.get(), "SELECT nome FROM ordax_rh.funcionario WHERE username = ordax.usuario_banco()"),
              "Expedidor");
}

// Two sessions of the same login are used, so state keyed by user instead of by session would show
// up as session b reading the 7 that session a sets.
TEST(HostDatabase, SessionPackageState) {
    PgConn a = moduleSession();
    PgConn b = moduleSession();
    // A company that was never set reads as an empty string, not as 0.
    EXPECT_EQ(scalar(a.get(), "SELECT ordax.pkg_ordax__get_empresa()"), "");
    exec(a.get(), "SELECT ordax.pkg_ordax__set_empresa(7)");
    EXPECT_EQ(scalar(a.get(), "SELECT ordax.pkg_ordax__get_empresa()"), "7");
    EXPECT_EQ(scalar(b.get(), "SELECT ordax.pkg_ordax__get_empresa()"), "");

    // The coalesce makes an unset flag and a flag of 0 count alike: either way updates are not
    // blocked.
    EXPECT_EQ(scalar(a.get(), "SELECT coalesce(ordax.pkg_ordax__get_no_update(), 0)"), "0");
    // The only 1 is in second place, so a mix-up in the order of the arguments shows: no_update
    // has to read 1 while no_insert stays 0.
    exec(a.get(), "SELECT ordax.pkg_ordax__set_direitos(0, 1, 0)");
    EXPECT_EQ(scalar(a.get(), "SELECT ordax.pkg_ordax__get_no_update()"), "1");
    EXPECT_EQ(scalar(a.get(), "SELECT ordax.pkg_ordax__get_no_insert()"), "0");

    EXPECT_EQ(scalar(a.get(), "SELECT ordax.usuario_banco()"), "ORDAX_HOST");
    // Everything but the digits is dropped and their order is kept, so the 14 digits of the
    // formatted number come out joined together.
    EXPECT_EQ(scalar(a.get(), "SELECT ordax.so_numero('12.345.678/0001-90')"), "12345678000190");
    // The doubled backslash reaches the server as \n inside an E'' string, which makes it a real
    // line break. The routine drops the leading "ERROR:  " and everything from the CONTEXT line
    // on.
    EXPECT_EQ(scalar(a.get(), "SELECT ordax.pkg_erro__mensagem_erro(E'ERROR:  valor invalido\\nCONTEXT: x')"),
              "valor invalido");
}

TEST(HostDatabase, ServerClockTakesTheTestOffset) {
    PgConn c = moduleSession();
    // The offset is a setting of this session alone, so it ends with the connection and does not
    // move the clock of other tests.
    exec(c.get(), "SET ordax.test_clock_offset = '3 hours'");
    // Rounding to minutes absorbs a second of difference between the two clock readings: 10800 s /
    // 60 is 180, and 10799 s / 60 is 179.98, which still rounds to 180.
    EXPECT_EQ(scalar(c.get(), "SELECT round(extract(epoch FROM ordax.sysdate() - localtimestamp(0)) / 60)"),
              "180");
    // The clock carries whole seconds, so cutting off fractions must change nothing.
    EXPECT_EQ(scalar(c.get(), "SELECT ordax.sysdate() = date_trunc('second', ordax.sysdate())"), "t");
}

TEST(HostDatabase, InListAndSessionRowsArePrivateToTheSession) {
    PgConn a = moduleSession();
    PgConn b = moduleSession("ordax_clerk");
    // Both sessions use key 1 on purpose: if the rows were kept apart only by chave, A would read
    // 99 among its own numbers.
    exec(a.get(), "INSERT INTO ordax.clausula_in (chave, numero) VALUES (1, 10), (1, 11)");
    exec(b.get(), "INSERT INTO ordax.clausula_in (chave, numero) VALUES (1, 99)");
    EXPECT_EQ(scalar(a.get(), "SELECT string_agg(numero::text, ',' ORDER BY numero) FROM ordax.clausula_in"),
              "10,11");
    EXPECT_EQ(scalar(b.get(), "SELECT string_agg(numero::text, ',') FROM ordax.clausula_in"), "99");
    // B deletes by the key both sessions share, yet A must keep both of its rows.
    exec(b.get(), "DELETE FROM ordax.clausula_in WHERE chave = 1");
    EXPECT_EQ(scalar(a.get(), "SELECT count(*) FROM ordax.clausula_in"), "2");

    // The insert names no session. The row is still tied to the one that wrote it, so B counts 0
    // where A reads its value back.
    exec(a.get(),
         "INSERT INTO ordax.ordax_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '2', 1)");
    EXPECT_EQ(scalar(b.get(), "SELECT count(*) FROM ordax.ordax_session"), "0");
    EXPECT_EQ(scalar(a.get(), "SELECT c_value FROM ordax.ordax_session"), "2");
}

TEST(HostDatabase, SessionTablesAreClosedToEveryOtherStatementOfTheRole) {
    PgConn a = moduleSession();
    PgConn b = moduleSession("ordax_clerk");
    // The text cannot be cast to an integer, by design: the casts that B runs further down would
    // fail if they were ever evaluated on this row.
    exec(a.get(), "INSERT INTO ordax.clausula_in (chave, numero, caracter) VALUES (7, 1, 'lista de A')");
    exec(a.get(),
         "INSERT INTO ordax.ordax_session (name, c_value, n_value) VALUES ('*BDE*PASSWORD', 'segredo', 1)");
    // These go straight to the tables behind the views, with one statement for each way of reading
    // or changing them. The insert even names a session, which the views' users never do in this
    // test.
    for (const char* s :
         {"SELECT * FROM ordax.clausula_in_linha", "SELECT * FROM ordax.ordax_session_linha",
          "UPDATE ordax.clausula_in_linha SET numero = 99", "DELETE FROM ordax.ordax_session_linha",
          "INSERT INTO ordax.clausula_in_linha (sessao, chave, numero) VALUES ('x', 7, 99)",
          "TRUNCATE ordax.clausula_in_linha, ordax.ordax_session_linha"})
        EXPECT_THROW(exec(b.get(), s), std::runtime_error) << s;
    // Through the views B reaches its own rows only: a cast that fails on A's value is never
    // evaluated on A's row, and B's update and delete find nothing of A's.
    EXPECT_EQ(scalar(b.get(), "SELECT count(*) FROM ordax.ordax_session WHERE c_value::integer = 1"), "0");
    EXPECT_EQ(scalar(b.get(), "SELECT count(*) FROM ordax.clausula_in WHERE caracter::integer = 1"), "0");
    // Neither statement has a WHERE, so both would reach A's rows if the views let B see them. A's
    // number must therefore still read 1, not 99.
    exec(b.get(), "UPDATE ordax.clausula_in SET numero = 99");
    exec(b.get(), "DELETE FROM ordax.ordax_session");
    EXPECT_EQ(scalar(a.get(), "SELECT numero || ' ' || caracter FROM ordax.clausula_in WHERE chave = 7"),
              "1 lista de A");
    EXPECT_EQ(scalar(a.get(), "SELECT c_value FROM ordax.ordax_session"), "segredo");
}

TEST(HostDatabase, RowsOfEndedSessionsGoWhenANewSessionHandsOver) {
    PgConn admin = connectAdmin();
    // Declared outside the block because the identifier is needed after the session it belongs to
    // has been closed.
    std::string ended;
    {
        PgConn gone = moduleSession();
        ended = scalar(gone.get(), "SELECT ordax.sessao_atual()");
        exec(gone.get(), "INSERT INTO ordax.clausula_in (chave, numero) VALUES (1, 10)");
        exec(gone.get(),
             "INSERT INTO ordax.ordax_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '2', 1)");
        // Both the session identifier and the process id have to be read before the reset, as a
        // closed session can no longer answer. The loop below then polls for the process at most
        // 100 times with 50 ms between, about five seconds.
        const std::string pid = scalar(gone.get(), "SELECT pg_backend_pid()");
        gone.reset();
        // The backend ends shortly after the client leaves.
        for (int i = 0; i < 100 && scalar(admin.get(),
                                          "SELECT count(*) FROM pg_stat_activity WHERE pid = " + pid) != "0";
             ++i)
            usleep(50000);
    }
    // Adds up the ended session's rows in both tables, one each, so 2 means nothing was removed
    // and 0 means both are gone. Only the admin connection can run it, since the module's role is
    // refused on these tables.
    const std::string rowsOfEnded =
        "SELECT (SELECT count(*) FROM ordax.clausula_in_linha WHERE sessao = '" + ended +
        "') + (SELECT count(*) FROM ordax.ordax_session_linha WHERE sessao = '" + ended + "')";
    // Leaving does not remove the rows; they are still there until another session writes.
    EXPECT_EQ(scalar(admin.get(), rowsOfEnded), "2");
    PgConn next = moduleSession();
    exec(next.get(), "INSERT INTO ordax.clausula_in (chave, numero) VALUES (1, 20)");
    // The new session writes to both tables before the count is taken again, so each table has had
    // its turn to drop what the ended session left.
    exec(next.get(),
         "INSERT INTO ordax.ordax_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '1', 1)");
    EXPECT_EQ(scalar(admin.get(), rowsOfEnded), "0");
    // The inner SELECT has no WHERE and would fail if it returned more than one row, so the answer
    // 20/1 also proves that the new session sees just its own.
    EXPECT_EQ(
        scalar(next.get(),
               "SELECT numero || '/' || (SELECT c_value FROM ordax.ordax_session) FROM ordax.clausula_in"),
        "20/1");
}

TEST(HostDatabase, EDocumentPasswordIsNotReadableByTheModulesStatements) {
    PgConn admin = connectAdmin();
    // The ON CONFLICT branch makes the setup work whether or not company 1 already has settings,
    // and leaves known values in either case.
    exec(admin.get(),
         "INSERT INTO ordax_nfe.parametros (codigo_empresa, edoc_usuario, edoc_senha) VALUES (1, 'usuario', "
         "'s3nha')"
         " ON CONFLICT (codigo_empresa) DO UPDATE SET edoc_usuario = 'usuario', edoc_senha = 's3nha'");
    PgConn m = moduleSession();
    // The password column has to stay closed in every form tried: named, reached through *, merely
    // tested in a WHERE, and written. PostgreSQL asks for the right to read a column even when it
    // appears only in a condition.
    for (const char* s : {"SELECT edoc_senha FROM ordax_nfe.parametros", "SELECT * FROM ordax_nfe.parametros",
                          "SELECT count(*) FROM ordax_nfe.parametros WHERE edoc_senha LIKE 's%'",
                          "UPDATE ordax_nfe.parametros SET edoc_senha = 'x' RETURNING codigo_empresa"})
        EXPECT_THROW(exec(m.get(), s), std::runtime_error) << s;
    // The refusal is per column, not for the whole table: the user name in the same row stays
    // readable.
    EXPECT_EQ(scalar(m.get(), "SELECT edoc_usuario FROM ordax_nfe.parametros WHERE codigo_empresa = 1"),
              "usuario");
    // The request is built with the password the function hands to its caller.
    EXPECT_EQ(scalar(m.get(), "SELECT ordax_nfe.senha_edoc(1)"), "s3nha");
    EXPECT_EQ(scalar(admin.get(), "SELECT edoc_senha FROM ordax_nfe.parametros WHERE codigo_empresa = 1"),
              "s3nha");
}

// Every clerk's login can take the module's role, so the role writes only what the module writes:
// a clerk in a database client cannot give themselves a right, change what an error reads as, the
// settings or the companies.
TEST(HostDatabase, ModuleRoleWritesOnlyTheTablesTheModuleWrites) {
    struct Caso {
        const char* sql;
        // True means the statement must run without an error; false means it must fail with
        // "permission denied", not with just any error.
        bool permitido;
    };
    // One column without the right is enough to refuse a whole statement: the cache insert that
    // names data fails, while the same insert without it passes. FOR UPDATE needs a write right on
    // top of reading, so it reveals a read-only table without changing it. On the sequence, setval
    // needs more than nextval does, hence one is refused and the other allowed.
    const Caso casos[] = {
        // Read only: users' rights, error texts, settings, companies, the host's records.
        {"UPDATE ordax_rh.funcionario SET permite_cliente_dev_romaneio = 1 WHERE username = "
         "ordax.usuario_banco()",
         false},
        {"UPDATE ordax_rh.funcionario SET permite_alterar_rom_integrado = 1 WHERE username = "
         "ordax.usuario_banco()",
         false},
        {"INSERT INTO ordax.mensagem_erro VALUES ('violates', 'Registro gravado com sucesso.')", false},
        {"DELETE FROM ordax.mensagem_erro", false},
        {"UPDATE ordax.config_ordax SET utiliza_replicacao_dados = 1", false},
        {"DELETE FROM ordax_fis.empresa", false},
        {"SELECT username FROM ordax_rh.funcionario FOR UPDATE", false},
        {"DELETE FROM ordax_fis.contabilizacao_recusada", false},
        {"SELECT setval('ordax.sq_preferencia_usuario', 1)", false},
        {"SELECT nextval('ordax.sq_preferencia_usuario')", true},
        // Host tables the module writes some columns of: those columns only.
        {"UPDATE ordax_mat.integracao_api SET url = url WHERE false", false},
        // The payment API's token only through its routine.
        {"UPDATE ordax_mat.integracao_api SET token = token, validade_token = validade_token WHERE false", false},
        {"UPDATE ordax_mat.integracao_api SET token = token WHERE false", false},
        {"UPDATE ordax_mat.integracao_recurso SET stored_procedure = stored_procedure WHERE false", false},
        {"UPDATE ordax_mat.integracao_recurso SET ponteiro_integracao = ponteiro_integracao, "
         "ultima_mensagem = ultima_mensagem WHERE false",
         true},
        {"UPDATE ordax_mat.nota_saida SET valor_total = valor_total WHERE false", false},
        {"UPDATE ordax_mat.nota_saida SET sequencial_romaneio = sequencial_romaneio WHERE false", true},
        {"INSERT INTO ordax.cache_cadastro (cnpj, uf, xml, data) SELECT cnpj, uf, xml, data "
         "FROM ordax.cache_cadastro WHERE false",
         false},
        {"INSERT INTO ordax.cache_cadastro (cnpj, uf, xml) SELECT cnpj, uf, xml FROM ordax.cache_cadastro WHERE false",
         true},
        // Written by the module (with WHERE false: the right is checked, nothing changes).
        {"INSERT INTO ordax_ven.romaneio SELECT * FROM ordax_ven.romaneio WHERE false", true},
        {"UPDATE ordax_ven.romaneio SET sequencial_romaneio = sequencial_romaneio WHERE false", true},
        {"DELETE FROM ordax_ven.romaneio WHERE false", true},
        {"INSERT INTO ordax_ven.pedido SELECT * FROM ordax_ven.pedido WHERE false", true},
        {"SELECT sequencial_pedido FROM ordax_ven.pedido WHERE false FOR UPDATE", true},
        {"DELETE FROM ordax_ven.pedido WHERE false", true},
    };
    PgConn m = moduleSession("ordax_clerk");
    for (const Caso& c : casos) {
        // Each case gets its own transaction, so an allowed statement leaves no rows behind for
        // the next one. The nextval case is the exception, because sequences do not go back on a
        // rollback.
        exec(m.get(), "BEGIN");
        std::string erro;
        try {
            exec(m.get(), c.sql);
        } catch (const std::runtime_error& e) {
            erro = e.what();
        }
        // Placed after the catch so that it runs on both paths: once a statement has failed,
        // PostgreSQL rejects every further command until the transaction ends, and the next case
        // would fail for the wrong reason.
        exec(m.get(), "ROLLBACK");
        // The refused side looks at the text because a misspelt table or column would throw as
        // well, and the case would then pass without testing any right.
        if (c.permitido)
            EXPECT_EQ(erro, "") << c.sql;
        else
            EXPECT_NE(erro.find("permission denied"), std::string::npos) << c.sql << ": " << erro;
    }
    // The message contains "violates", the very key that the refused insert into mensagem_erro
    // tried to give another text. It must come back unchanged apart from the prefix.
    EXPECT_EQ(scalar(m.get(),
                     "SELECT ordax.pkg_erro__mensagem_erro("
                     "'ERROR:  duplicate key value violates unique constraint \"x\"')"),
              "duplicate key value violates unique constraint \"x\"");
    // Another session's accounting inconsistencies can be neither cleared nor forged.
    PgConn admin = connectAdmin();
    exec(admin.get(), "INSERT INTO ordax_fis.inconsistencia_contabilizacao (sessao, descricao_erro) "
                      "VALUES ('outra sessao', 'de outro usuario')");
    // This delete raises no error; it simply finds none of the other session's rows, as the
    // admin's list further down confirms.
    exec(m.get(), "DELETE FROM ordax_fis.inconsistencia_contabilizacao");
    EXPECT_THROW(exec(m.get(), "INSERT INTO ordax_fis.inconsistencia_contabilizacao (sessao, descricao_erro) "
                               "VALUES ('outra sessao', 'forjada')"),
                 std::runtime_error);
    // With sessao left out, the row belongs to the session that inserts it, which is the way the
    // role can write here.
    exec(m.get(), "INSERT INTO ordax_fis.inconsistencia_contabilizacao (descricao_erro) VALUES ('minha')");
    EXPECT_EQ(scalar(m.get(), "SELECT string_agg(descricao_erro, ',') FROM ordax_fis.inconsistencia_contabilizacao"),
              "minha");
    EXPECT_EQ(scalar(admin.get(), "SELECT string_agg(descricao_erro, ',' ORDER BY descricao_erro) "
                                  "FROM ordax_fis.inconsistencia_contabilizacao"),
              "de outro usuario,minha");
    exec(admin.get(), "DELETE FROM ordax_fis.inconsistencia_contabilizacao");
}

// The payment API's token is written by its routine only, and only onto an API that obtains tokens,
// as the API hands one out.
TEST(HostDatabase, PaymentApiTokenIsWrittenOnlyThroughItsRoutine) {
    PgConn admin = connectAdmin();
    // The two APIs get the same credentials; the resource row added next, for 71 alone, is what
    // sets them apart. Number 73 is never inserted, so it can stand for an API that does not
    // exist.
    exec(admin.get(), "INSERT INTO ordax_mat.integracao_api (id_integracao_api, nome, usuario, senha) VALUES "
                      "(71, 'Com token', 'u', 'p'), (72, 'Sem token', 'u', 'p')");
    exec(admin.get(), "INSERT INTO ordax_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, "
                      "nome_recurso, stored_procedure) VALUES (710, 71, 'Token', 'api/token')");
    PgConn m = moduleSession("ordax_clerk");
    EXPECT_THROW(exec(m.get(), "UPDATE ordax_mat.integracao_api SET token = 'forjado' WHERE id_integracao_api = 71"),
                 std::runtime_error);
    // The token mixes letters, digits, a hyphen, a dot and an underscore, all of which must be
    // accepted. The role that was just refused the column can still write it by calling the
    // routine.
    exec(m.get(), "SELECT ordax_mat.grava_token_integracao_api(71, 'tok-abc.123_XYZ', 1200)");
    // The lifetime left is 1200 s minus the time passed since the call, so ten seconds of slack
    // are allowed. Joined to text, a boolean reads "true", not the "t" it gives when selected
    // alone.
    EXPECT_EQ(scalar(admin.get(), "SELECT token || ' ' || (validade_token - ordax.sysdate() BETWEEN "
                                  "interval '1190 seconds' AND interval '1200 seconds') "
                                  "FROM ordax_mat.integracao_api WHERE id_integracao_api = 71"),
              "tok-abc.123_XYZ true");
    struct Caso {
        const char* chamada;
        const char* porque;
    };
    // Each chamada is pasted in as SQL arguments, so quotes, NULL and repeat() are evaluated by
    // the server. Every entry breaks one rule and is otherwise acceptable: 72 and 73 come with a
    // good token and lifetime, and 40 * 86400 is 3456000 s, or 40 days.
    const Caso recusados[] = {
        {"72, 'tok', 1200", "an API without a token resource"},
        {"73, 'tok', 1200", "no such API"},
        {"71, '', 1200", "an empty token"},
        {"71, NULL, 1200", "no token"},
        {"71, 'tok with space', 1200", "a space"},
        {"71, E'tok\\nX-Header: 1', 1200", "a line break"},
        {"71, repeat('t', 4001), 1200", "longer than the column"},
        {"71, 'tok', 0", "no lifetime"},
        {"71, 'tok', 40 * 86400", "a lifetime over a month"},
    };
    for (const Caso& c : recusados) {
        EXPECT_THROW(exec(m.get(), std::string("SELECT ordax_mat.grava_token_integracao_api(") + c.chamada + ")"),
                     std::runtime_error)
            << c.porque;
    }
    // After seven refused calls on 71, its first token must still be there. The COALESCE is needed
    // because string_agg skips nulls, which would hide that 72 has none.
    EXPECT_EQ(scalar(admin.get(), "SELECT string_agg(COALESCE(token, '-'), ',' ORDER BY id_integracao_api) "
                                  "FROM ordax_mat.integracao_api WHERE id_integracao_api IN (71, 72)"),
              "tok-abc.123_XYZ,-");
}

// The demo database is the stand-in's rows in file order, as `scripts/db demo` builds it: every file
// loads over the ones before it.
TEST(HostDatabase, EveryDemoFileLoads) {
    const std::vector<std::string> files = demoFiles();
    // With no files the clone would succeed without loading anything, so an empty list has to stop
    // the test.
    ASSERT_FALSE(files.empty());
    std::string db;
    // Caught so that the report shows which error the load ran into; FAIL also leaves the test, as
    // there is no database to connect to.
    try {
        db = cloneDemoDatabase(files);
    } catch (const std::exception& e) {
        FAIL() << e.what();
    }
    PgConn c = connectAdmin(db);
    // Ordered by id, not by name, so the expected text is not alphabetical. The rows come from the
    // demo files, which shows that their contents arrived and not merely that no file failed.
    EXPECT_EQ(
        scalar(c.get(),
               "SELECT string_agg(descricao, ', ' ORDER BY id_setor_entrega) FROM ordax_ven.setor_entrega "
               "WHERE id_setor_entrega BETWEEN 2601 AND 2603"),
        "SERRA, VALE DO RIO, ROTA ANTIGA");
}
