// Statements prepared once per session under the module's own names: what the host does to its
// session (deallocating everything, a table changed under a prepared statement, a killed backend)
// costs the clerk at most one message inside a transaction and nothing outside one, the host's
// session is left without the module's statements, and the switch turns preparation off.
#include <gtest/gtest.h>

#include "platform/db/db.h"
#include "platform/db/messages.h"
#include "platform/db/prepared.h"
#include "support/pg_test.h"

using namespace ordax::db;
using namespace ordax::test;

namespace {

const Statement kNome{"test.prepared_nome", "SELECT nome FROM corte WHERE id = :id"};
const Statement kTudo{"test.prepared_tudo", "SELECT * FROM corte WHERE id = :id"};
const Statement kRenomeia{"test.prepared_renomeia", "UPDATE corte SET nome = :nome WHERE id = :id"};

// The module's statements prepared on a session, and how often each ran there.
std::vector<std::vector<std::string>> ours(PGconn* c) {
    return rows(c,
                "SELECT statement, generic_plans + custom_plans FROM pg_prepared_statements"
                " WHERE starts_with(name, 'ordax_dispatch_') ORDER BY name");
}

// How often each statement of the text ran, one entry per prepared statement.
std::vector<int64_t> runsOf(PGconn* c, const std::string& text) {
    std::vector<int64_t> runs;
    for (const auto& r : ours(c))
        if (r[0] == text) runs.push_back(std::stoll(r[1]));
    return runs;
}

class Prepared : public ::testing::Test {
  protected:
    void SetUp() override {
        exec(admin.get(),
             "SET client_min_messages = warning; DROP TABLE IF EXISTS corte; "
             "CREATE TABLE corte (id integer PRIMARY KEY, nome varchar(40)); "
             "INSERT INTO corte VALUES (1, 'Alcatra'), (2, 'Picanha')");
        db.adopt(host.get());
    }
    void TearDown() override { db.release(); }
    std::string nome(int id) { return scalar(admin.get(), "SELECT nome FROM corte WHERE id = " + std::to_string(id)); }
    static void expectRenewed(const std::function<void()>& action, const char* state) {
        try {
            action();
            ADD_FAILURE() << "the lost statement went unnoticed";
        } catch (const DbError& e) {
            EXPECT_STREQ(e.what(), kStatementRenewedMessage);
            EXPECT_EQ(e.sqlState(), state);
        }
    }

    PgConn admin = connectAdmin();
    PgConn host = connectAdmin();  // the host's session, handed over
    Connection db{"Data_Base"};
};

}  // namespace

TEST_F(Prepared, EachStatementIsPreparedOnceAndRunByName) {
    for (int i = 0; i < 3; ++i) EXPECT_EQ(one(db, kNome, {{"id", 1}})[0].asString(), "Alcatra");
    EXPECT_EQ(runsOf(host.get(), "SELECT nome FROM corte WHERE id = $1"), std::vector<int64_t>{3});
    // A value of another type is another statement: the server reads each as it always did.
    EXPECT_EQ(one(db, kNome, {{"id", "2"}})[0].asString(), "Picanha");
    EXPECT_EQ(runsOf(host.get(), "SELECT nome FROM corte WHERE id = $1"), (std::vector<int64_t>{3, 1}));
    EXPECT_EQ(ours(host.get()).size(), db.preparedCount());
}

TEST_F(Prepared, TheHostDeallocatingEverythingCostsOneMessageInsideATransactionAndNothingOutside) {
    for (const char* command : {"DEALLOCATE ALL", "DISCARD ALL"}) {
        SCOPED_TRACE(command);
        run(db, kRenomeia, {{"id", 1}, {"nome", "Alcatra"}});
        exec(host.get(), command);
        // Outside a transaction the next action works as if nothing had happened.
        EXPECT_EQ(one(db, kNome, {{"id", 1}})[0].asString(), "Alcatra");
        EXPECT_EQ(run(db, kRenomeia, {{"id", 2}, {"nome", "Fraldinha"}}), 1);
        EXPECT_EQ(nome(2), "Fraldinha");

        exec(host.get(), command);
        {
            Transaction t(db);
            expectRenewed([&] { run(db, kRenomeia, {{"id", 1}, {"nome", "Cupim"}}); }, "26000");
        }
        EXPECT_FALSE(db.inTransaction());
        EXPECT_EQ(nome(1), "Alcatra");
        // The one after it works, prepared again.
        Transaction t(db);
        run(db, kRenomeia, {{"id", 1}, {"nome", "Cupim"}});
        t.commit();
        EXPECT_EQ(nome(1), "Cupim");
        EXPECT_EQ(runsOf(host.get(), "UPDATE corte SET nome = $1 WHERE id = $2"), std::vector<int64_t>{1});
    }
}

TEST_F(Prepared, AColumnAddedUnderSelectStarIsOneMessageInATransactionAndWorksOnTheNextUse) {
    EXPECT_EQ(one(db, kTudo, {{"id", 1}}).columnCount(), 2);
    exec(admin.get(), "ALTER TABLE corte ADD COLUMN peso numeric");
    {
        Transaction t(db);
        expectRenewed([&] { one(db, kTudo, {{"id", 1}}); }, "0A000");
    }
    EXPECT_EQ(one(db, kTudo, {{"id", 1}}).columnCount(), 3);
    // Outside a transaction the change goes unseen.
    exec(admin.get(), "ALTER TABLE corte ADD COLUMN origem text");
    EXPECT_EQ(one(db, kTudo, {{"id", 1}}).columnCount(), 4);
    // The statements that no longer match are deallocated, not left behind.
    EXPECT_EQ(ours(host.get()).size(), db.preparedCount());
}

TEST_F(Prepared, AReconnectAfterTheBackendIsKilledPreparesAgain) {
    db.release();
    const auto& s = PgSettings::get();
    db.setParams({"SERVER NAME=" + s.host + ":" + s.port + "/" + suiteDatabase(), "USER NAME=" + s.adminUser,
                  "PASSWORD=" + s.adminPassword});
    EXPECT_EQ(one(db, kNome, {{"id", 1}})[0].asString(), "Alcatra");
    const int pid = PQbackendPID(db.handle());
    scalar(admin.get(), "SELECT pg_terminate_backend(" + std::to_string(pid) + ")");
    EXPECT_THROW(one(db, kNome, {{"id", 1}}), DbError);  // the loss itself, said once
    EXPECT_EQ(one(db, kNome, {{"id", 2}})[0].asString(), "Picanha");
    EXPECT_NE(PQbackendPID(db.handle()), pid);
    EXPECT_EQ(runsOf(db.handle(), "SELECT nome FROM corte WHERE id = $1"), std::vector<int64_t>{1});
    db.close();
}

TEST_F(Prepared, TheHostsSessionIsLeftWithoutTheModulesStatements) {
    exec(host.get(), "PREPARE do_host AS SELECT 1");
    struct Case {
        const char* when;
        bool hostTransaction;
    };
    for (const Case& c : {Case{"idle", false}, Case{"in the host's transaction", true}}) {
        SCOPED_TRACE(c.when);
        db.adopt(host.get());
        if (c.hostTransaction) exec(host.get(), "BEGIN");
        one(db, kNome, {{"id", 1}});
        one(db, "SELECT count(*) FROM corte");
        ASSERT_GE(ours(host.get()).size(), 2u);
        db.release();
        EXPECT_TRUE(ours(host.get()).empty());
        EXPECT_EQ(scalar(host.get(), "SELECT count(*) FROM pg_prepared_statements WHERE name = 'do_host'"), "1");
        EXPECT_EQ(PQtransactionStatus(host.get()), c.hostTransaction ? PQTRANS_INTRANS : PQTRANS_IDLE);
        if (c.hostTransaction) exec(host.get(), "COMMIT");
    }
    db.adopt(host.get());
}

TEST_F(Prepared, WithTheSwitchOffNothingIsPrepared) {
    db.setParam("PREPARED STATEMENTS", "0");
    EXPECT_EQ(one(db, kNome, {{"id", 1}})[0].asString(), "Alcatra");
    run(db, kRenomeia, {{"id", 2}, {"nome", "Maminha"}});
    Query q(db);
    q.sql() = "SELECT id, nome FROM corte ORDER BY id";
    q.open();
    EXPECT_EQ(q.rowCount(), 2);
    EXPECT_EQ(nome(2), "Maminha");
    EXPECT_TRUE(ours(host.get()).empty());
    EXPECT_EQ(db.preparedCount(), 0u);
}

TEST_F(Prepared, TextsBuiltAtRunTimeStayPreparedInABoundedNumber) {
    const size_t limit = detail::PreparedStatements::kVaryingLimit;
    for (size_t i = 0; i < limit + 20; ++i)
        EXPECT_EQ(one(db, "SELECT count(*) + " + std::to_string(i) + " FROM corte")[0].asInt(), int64_t(i) + 2);
    EXPECT_LE(db.preparedCount(), limit + 1);  // and the lock bound's own
    // The ones let go are deallocated on the way of the next statement.
    one(db, kNome, {{"id", 1}});
    EXPECT_EQ(ours(host.get()).size(), db.preparedCount());
}
