// Statements by name with an expected row count, the transaction object and the error kinds,
// against the real PostgreSQL.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/db/db.h"
#include "platform/db/messages.h"
#include "support/pg_test.h"

using namespace ordax::db;
using namespace ordax::test;

namespace {

class StatementTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto& s = PgSettings::get();
        db.setParams({"SERVER NAME=" + s.host + ":" + s.port + "/" + suiteDatabase(),
                      "USER NAME=" + s.adminUser, "PASSWORD=" + s.adminPassword});
        db.open();
        exec(other.get(),
             "SET client_min_messages = warning; DROP TABLE IF EXISTS item; "
             "CREATE TABLE item (id integer PRIMARY KEY, nome varchar(40), valor numeric(15,4), dia date); "
             "INSERT INTO item VALUES (1, 'Alcatra', 10.5, '2026-03-01'), (2, 'Picanha', 20, NULL)");
    }
    std::string committed() {
        return scalar(other.get(), "SELECT string_agg(id::text, ',' ORDER BY id) FROM item");
    }

    Connection db{"Data_Base"};
    PgConn other = connectAdmin();  // sees only what was committed
};

}  // namespace

TEST_F(StatementTest, RowCountsAsExpectedOrRefused) {
    struct Case {
        const char* where;
        int rows;
    };
    for (const Case& c : {Case{"id = 0", 0}, Case{"id = 1", 1}, Case{"id > 0", 2}}) {
        SCOPED_TRACE(c.where);
        const std::string sql = std::string("SELECT nome FROM item WHERE ") + c.where + " ORDER BY id";
        EXPECT_EQ(all(db, sql).size(), c.rows);
        if (c.rows == 1)
            EXPECT_EQ(one(db, sql)["nome"].asString(), "Alcatra");
        else
            EXPECT_THROW(one(db, sql), DatasetError);
        if (c.rows > 1)
            EXPECT_THROW(atMostOne(db, sql), DatasetError);
        else
            EXPECT_EQ(atMostOne(db, sql).has_value(), c.rows == 1);
    }
}

TEST_F(StatementTest, ArgumentsBindByNameAndValuesComeBackTyped) {
    // A repeated name is one parameter; names compare without case; the row outlives its result.
    std::optional<Row> r =
        atMostOne(db, "SELECT id, valor, dia, nome FROM item WHERE id = :ID OR (valor > 100 AND id = :id)",
                  {{"id", 1}});
    ASSERT_TRUE(r);
    EXPECT_EQ((*r)["id"].kind(), ValueKind::Int);
    EXPECT_EQ((*r)["VALOR"].asDecimal(), *Decimal::parse("10.5"));
    EXPECT_EQ((*r)["dia"].kind(), ValueKind::Date);
    EXPECT_EQ((*r)[3].asString(), "Alcatra");
    EXPECT_THROW((*r)["preco"], DatasetError);

    // Every name needs a value and every value a name: a typo is an error, not a NULL.
    EXPECT_THROW(all(db, "SELECT 1 FROM item WHERE id = :id"), DatasetError);
    EXPECT_THROW(all(db, "SELECT 1 FROM item WHERE id = :id", {{"id", 1}, {"idd", 2}}), DatasetError);

    // Empty text binds as NULL; hostile text stays text.
    EXPECT_EQ(run(db, "INSERT INTO item (id, nome) VALUES (:id, :nome)", {{"id", 3}, {"nome", ""}}), 1);
    EXPECT_TRUE(one(db, "SELECT nome FROM item WHERE id = 3")[0].isNull());
    const std::string hostile = "x'); DROP TABLE item; --";
    run(db, "UPDATE item SET nome = :nome WHERE id = :id", {{"nome", hostile}, {"id", 3}});
    EXPECT_EQ(one(db, "SELECT nome FROM item WHERE id = :id", {{"id", 3}})[0].asString(), hostile);
    EXPECT_EQ(run(db, "DELETE FROM item WHERE id >= :de", {{"de", 2}}), 2);
}

TEST_F(StatementTest, TransactionCommitsOnlyWhenToldAndNestedFailureUndoesItsSavepointOnly) {
    {
        Transaction t(db);
        EXPECT_FALSE(t.nested());
        run(db, "INSERT INTO item (id) VALUES (10)");
    }  // not committed: rolled back
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(committed(), "1,2");

    {
        Transaction outer(db);
        run(db, "INSERT INTO item (id) VALUES (11)");
        try {
            Transaction inner(db);
            EXPECT_TRUE(inner.nested());
            run(db, "INSERT INTO item (id) VALUES (12)");
            run(db, "INSERT INTO item (id) VALUES (1)");  // duplicate key: aborts the inner work
            inner.commit();
            FAIL() << "the duplicate went through";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.uniqueViolation()) << e.what();
        }
        // The outer transaction is usable again and keeps what it did before the savepoint.
        run(db, "INSERT INTO item (id) VALUES (13)");
        EXPECT_EQ(committed(), "1,2");
        outer.commit();
    }
    EXPECT_EQ(committed(), "1,2,11,13");
}

// Work nested in a transaction the host began waits a bounded time for a row another session
// holds, whatever the host's own setting; the host's setting is back when the work ends, committed
// or rolled back.
TEST_F(StatementTest, LockWaitsInTheHostsTransactionAreBoundedForTheNestedWorkOnly) {
    PgConn host = connectAdmin();
    // The host waits for locks for ever; the statement limit only keeps a regression from hanging.
    exec(host.get(), "BEGIN; SET LOCAL lock_timeout = 0; SET LOCAL statement_timeout = '10s'");
    Connection adopted("Host_Session");
    adopted.setParam("LOCK TIMEOUT", "0.2");
    adopted.adopt(host.get());
    exec(other.get(), "BEGIN; SELECT 1 FROM item WHERE id = 1 FOR UPDATE");

    {
        Transaction t(adopted);
        ASSERT_TRUE(t.nested());
        EXPECT_EQ(scalar(host.get(), "SHOW lock_timeout"), "200ms");
        EXPECT_EQ(all(adopted, "SELECT nome FROM item WHERE id = 2 FOR UPDATE").size(), 1u);
        t.commit();
    }
    EXPECT_EQ(scalar(host.get(), "SHOW lock_timeout"), "0");

    {
        Transaction t(adopted);
        try {
            run(adopted, "SELECT nome FROM item WHERE id = 1 FOR UPDATE");
            FAIL() << "the locked row was read";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.lockTimeout()) << e.sqlState() << " " << e.what();
            EXPECT_STREQ(e.what(), kLockTimeoutMessage);
        }
    }  // rolled back to its savepoint
    EXPECT_EQ(scalar(host.get(), "SHOW lock_timeout"), "0");
    // The host's transaction goes on.
    EXPECT_TRUE(adopted.inTransaction());
    EXPECT_EQ(scalar(host.get(), "SELECT count(*) FROM item"), "2");

    exec(other.get(), "ROLLBACK");
    exec(host.get(), "ROLLBACK");
    adopted.release();
}

TEST_F(StatementTest, CommitOfAnAbortedTransactionIsAnErrorNotASilentRollback) {
    Transaction t(db);
    run(db, "INSERT INTO item (id) VALUES (20)");
    EXPECT_THROW(run(db, "INSERT INTO item (id) VALUES (1)"), DbError);
    try {
        t.commit();
        FAIL() << "commit passed";
    } catch (const DbError& e) {
        EXPECT_EQ(e.sqlState(), "25P02");
    }
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(committed(), "1,2");
}

TEST_F(StatementTest, ErrorsTellLockTimeoutSerializationAndLostConnectionApart) {
    // Another session holds the row: a bounded wait ends in a lock timeout.
    exec(other.get(), "BEGIN; SELECT 1 FROM item WHERE id = 1 FOR UPDATE");
    {
        Transaction t(db);
        run(db, "SET LOCAL lock_timeout = '100ms'");
        try {
            run(db, "UPDATE item SET nome = 'x' WHERE id = 1");
            FAIL();
        } catch (const DbError& e) {
            EXPECT_TRUE(e.lockTimeout()) << e.what();
            EXPECT_FALSE(e.uniqueViolation() || e.serializationFailure() || e.connectionLost());
        }
    }
    exec(other.get(), "ROLLBACK");

    // Two serializable transactions that each read what the other writes: the later one fails.
    run(db, "SET default_transaction_isolation = 'serializable'");
    {
        Transaction a(db);
        run(db, "SELECT sum(valor) FROM item");
        exec(other.get(),
             "BEGIN ISOLATION LEVEL SERIALIZABLE; SELECT sum(valor) FROM item; "
             "UPDATE item SET valor = 3 WHERE id = 1; COMMIT");
        try {
            run(db, "UPDATE item SET valor = 4 WHERE id = 2");
            a.commit();
            FAIL();
        } catch (const DbError& e) {
            EXPECT_TRUE(e.serializationFailure()) << e.what();
        }
    }
    run(db, "RESET default_transaction_isolation");

    // The server ends our session: the next statement reports a lost connection, and the
    // transaction object's rollback at destruction stays quiet.
    const std::string pid = one(db, "SELECT pg_backend_pid()")[0].asString();
    {
        Transaction t(db);
        exec(other.get(), "SELECT pg_terminate_backend(" + pid + ")");
        try {
            run(db, "SELECT 1");
            FAIL();
        } catch (const DbError& e) {
            EXPECT_TRUE(e.connectionLost()) << e.sqlState() << " " << e.what();
        }
    }
}

TEST_F(StatementTest, StatementsJoinTheCatalogueWhileTheyLive) {
    auto listed = [] {
        auto all = statementCatalogue();
        return std::any_of(all.begin(), all.end(),
                           [](const Statement* s) { return s->name() == "test.item_by_id"; });
    };
    {
        Statement s("test.item_by_id", "SELECT nome FROM item WHERE id = :id");
        EXPECT_TRUE(listed());
        EXPECT_EQ(one(db, s, {{"id", 2}})[0].asString(), "Picanha");
    }
    EXPECT_FALSE(listed());
}
