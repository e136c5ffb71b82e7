// The stand-in host ERP database: logins, session package state and per-session tables.
#include <gtest/gtest.h>

#include "support/pg_test.h"

using namespace ordax::test;

namespace {

PgConn moduleSession(const std::string& role = "ordax_host") {
    PgConn c = connectAs(role);
    exec(c.get(), "SET ROLE ordax_user");
    return c;
}

}  // namespace

TEST(HostDatabase, ClonedDatabaseHasTheSchemas) {
    PgConn c = connectAdmin();
    EXPECT_EQ(scalar(c.get(), "SELECT count(*) FROM pg_namespace WHERE nspname LIKE 'ordax%'"), "10");
    EXPECT_EQ(scalar(c.get(), "SELECT current_database()"), suiteDatabase());
}

TEST(HostDatabase, PasswordLogins) {
    for (const char* role : {"ordax_host", "ordax_clerk", "ordax_supervisor"}) {
        EXPECT_NO_THROW(connectAs(role)) << role;
        EXPECT_THROW(connectAs(role, "wrong password"), std::runtime_error) << role;
    }
    // Passwords are case-sensitive.
    std::string pw = PgSettings::passwordOf("ordax_clerk");
    for (auto& ch : pw) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_THROW(connectAs("ordax_clerk", pw), std::runtime_error);
}

TEST(HostDatabase, ModuleRightsNeedTheRole) {
    PgConn c = connectAs("ordax_clerk");
    EXPECT_THROW(exec(c.get(), "SELECT * FROM ordax_rh.funcionario"), std::runtime_error);
    exec(c.get(), "SET ROLE ordax_user");
    EXPECT_EQ(scalar(c.get(), "SELECT nome FROM ordax_rh.funcionario WHERE username = ordax.usuario_banco()"),
              "Expedidor");
}

TEST(HostDatabase, SessionPackageState) {
    PgConn a = moduleSession();
    PgConn b = moduleSession();
    EXPECT_EQ(scalar(a.get(), "SELECT ordax.pkg_ordax__get_empresa()"), "");
    exec(a.get(), "SELECT ordax.pkg_ordax__set_empresa(7)");
    EXPECT_EQ(scalar(a.get(), "SELECT ordax.pkg_ordax__get_empresa()"), "7");
    EXPECT_EQ(scalar(b.get(), "SELECT ordax.pkg_ordax__get_empresa()"), "");

    EXPECT_EQ(scalar(a.get(), "SELECT coalesce(ordax.pkg_ordax__get_no_update(), 0)"), "0");
    exec(a.get(), "SELECT ordax.pkg_ordax__set_direitos(0, 1, 0)");
    EXPECT_EQ(scalar(a.get(), "SELECT ordax.pkg_ordax__get_no_update()"), "1");
    EXPECT_EQ(scalar(a.get(), "SELECT ordax.pkg_ordax__get_no_insert()"), "0");

    EXPECT_EQ(scalar(a.get(), "SELECT ordax.usuario_banco()"), "ORDAX_HOST");
    EXPECT_EQ(scalar(a.get(), "SELECT ordax.so_numero('12.345.678/0001-90')"), "12345678000190");
    EXPECT_EQ(scalar(a.get(), "SELECT ordax.pkg_erro__mensagem_erro(E'ERROR:  valor invalido\\nCONTEXT: x')"),
              "valor invalido");
}

TEST(HostDatabase, ServerClockTakesTheTestOffset) {
    PgConn c = moduleSession();
    exec(c.get(), "SET ordax.test_clock_offset = '3 hours'");
    EXPECT_EQ(scalar(c.get(), "SELECT round(extract(epoch FROM ordax.sysdate() - localtimestamp(0)) / 60)"), "180");
    EXPECT_EQ(scalar(c.get(), "SELECT ordax.sysdate() = date_trunc('second', ordax.sysdate())"), "t");
}

TEST(HostDatabase, InListAndSessionRowsArePrivateToTheSession) {
    PgConn a = moduleSession();
    PgConn b = moduleSession("ordax_clerk");
    exec(a.get(), "INSERT INTO ordax.clausula_in (chave, numero) VALUES (1, 10), (1, 11)");
    exec(b.get(), "INSERT INTO ordax.clausula_in (chave, numero) VALUES (1, 99)");
    EXPECT_EQ(scalar(a.get(), "SELECT string_agg(numero::text, ',' ORDER BY numero) FROM ordax.clausula_in"), "10,11");
    EXPECT_EQ(scalar(b.get(), "SELECT string_agg(numero::text, ',') FROM ordax.clausula_in"), "99");
    exec(b.get(), "DELETE FROM ordax.clausula_in WHERE chave = 1");
    EXPECT_EQ(scalar(a.get(), "SELECT count(*) FROM ordax.clausula_in"), "2");

    exec(a.get(), "INSERT INTO ordax.ordax_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '2', 1)");
    EXPECT_EQ(scalar(b.get(), "SELECT count(*) FROM ordax.ordax_session"), "0");
    EXPECT_EQ(scalar(a.get(), "SELECT c_value FROM ordax.ordax_session"), "2");
}
