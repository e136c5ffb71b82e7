// A database session that is lost: the server ends the backend (pg_terminate_backend from an
// administrator's session) before, during a write and during its commit. Nothing is written, the
// user gets one clear message, a session of our own comes back on the next action and an adopted
// one is left to the host, with the pending edits kept for the session handed over next.
#include <gtest/gtest.h>

#include "platform/db/db.h"
#include "platform/db/messages.h"
#include "support/pg_test.h"

using namespace ordax::db;
using namespace ordax::test;

namespace {

std::vector<std::string> adminParams() {
    const auto& s = PgSettings::get();
    return {"SERVER NAME=" + s.host + ":" + s.port + "/" + suiteDatabase(), "USER NAME=" + s.adminUser,
            "PASSWORD=" + s.adminPassword};
}

// Ends a backend from another session after a delay, while the caller is busy in a statement.
class KillLater {
  public:
    KillLater(int pid, const char* afterSeconds) : admin_(connectAdmin()) {
        const std::string sql = std::string("SELECT pg_sleep(") + afterSeconds + "), pg_terminate_backend(" +
                                std::to_string(pid) + ")";
        EXPECT_EQ(PQsendQuery(admin_.get(), sql.c_str()), 1);
    }
    ~KillLater() {
        while (PGresult* r = PQgetResult(admin_.get())) PQclear(r);
    }

  private:
    PgConn admin_;
};

void kill(int pid) {
    scalar(connectAdmin().get(), "SELECT pg_terminate_backend(" + std::to_string(pid) + ")");
}

class SessionLoss : public ::testing::Test {
  protected:
    void SetUp() override {
        exec(admin.get(),
             "SET client_min_messages = warning; DROP TABLE IF EXISTS perda; "
             "CREATE TABLE perda (id integer PRIMARY KEY, nome varchar(40)); "
             "INSERT INTO perda VALUES (1, 'Alcatra'), (2, 'Picanha')");
        db.setParams(adminParams());
        db.afterConnect = [this](Connection& c) {
            ++connects;
            c.execute("SET application_name = 'ordax perda'");
        };
        upd.modifySql = "UPDATE perda SET nome = :NOME WHERE id = :OLD_ID";
        q.sql() = "SELECT id, nome FROM perda ORDER BY id";
        q.setCachedUpdates(true);
        q.setUpdateObject(&upd);
    }
    void editFirst(const char* nome) {
        q.open();
        q.edit();
        q.fieldByName("nome").setText(nome);
        q.post();
    }
    // The statement's failure as the user sees it.
    static void expectLost(const std::function<void()>& action,
                           const char* message = kConnectionLostMessage) {
        try {
            action();
            ADD_FAILURE() << "the lost session went unnoticed";
        } catch (const DbError& e) {
            EXPECT_EQ(e.sqlState(), kSqlStateConnectionLost);
            EXPECT_STREQ(e.what(), message);
        }
    }
    std::string stored() {
        return scalar(admin.get(), "SELECT string_agg(nome, ',' ORDER BY id) FROM perda");
    }

    PgConn admin = connectAdmin();
    Connection db{"Data_Base"};
    int connects = 0;
    UpdateSql upd;
    Query q{db};
};

}  // namespace

TEST_F(SessionLoss, OwnSessionComesBackOnTheNextActionWithItsAfterConnect) {
    db.open();
    ASSERT_EQ(connects, 1);
    kill(PQbackendPID(db.handle()));
    expectLost([&] { db.scalar("SELECT 1"); });
    EXPECT_EQ(db.scalar("SELECT current_setting('application_name')").asString(), "ordax perda");
    EXPECT_EQ(connects, 2);
}

TEST_F(SessionLoss, KilledDuringTheWriteOrTheCommitWritesNothingAndKeepsTheEdit) {
    exec(admin.get(),
         "CREATE FUNCTION perda_devagar() RETURNS trigger LANGUAGE plpgsql AS "
         "$$ BEGIN PERFORM pg_sleep(2); RETURN NULL; END $$; "
         "CREATE CONSTRAINT TRIGGER perda_no_commit AFTER UPDATE ON perda DEFERRABLE INITIALLY DEFERRED "
         "FOR EACH ROW WHEN (NEW.nome = 'no commit') EXECUTE FUNCTION perda_devagar()");
    struct Case {
        const char* when;
        const char* nome;
        bool lockedByOther;  // the write waits for another session's lock while it is killed
    };
    for (const Case& c :
         {Case{"during the write", "na escrita", true}, Case{"during the commit", "no commit", false}}) {
        SCOPED_TRACE(c.when);
        editFirst(c.nome);
        PgConn other = connectAdmin();
        if (c.lockedByOther) {
            exec(other.get(), "BEGIN");
            exec(other.get(), "SELECT 1 FROM perda WHERE id = 1 FOR UPDATE");
        }
        {
            KillLater killer(PQbackendPID(db.handle()), "0.3");
            expectLost([&] { db.applyUpdates({&q}); });
        }
        if (c.lockedByOther) exec(other.get(), "ROLLBACK");
        EXPECT_EQ(stored(), "Alcatra,Picanha");
        EXPECT_FALSE(db.inTransaction());
        EXPECT_TRUE(q.updatesPending());
        EXPECT_EQ(q.fieldByName("nome").asString(), c.nome);
        // The next action opens the session again and writes the kept edit.
        const int before = connects;
        db.applyUpdates({&q});
        EXPECT_EQ(connects, before + 1);
        EXPECT_EQ(stored(), std::string(c.nome) + ",Picanha");
        q.close();
        exec(admin.get(), "UPDATE perda SET nome = 'Alcatra' WHERE id = 1");
    }
}

TEST_F(SessionLoss, AdoptedSessionIsTheHostsToRestoreAndEditsWaitForTheNextHandOver) {
    PgConn host = connectAdmin();
    db.adopt(host.get());
    editFirst("do host");
    kill(PQbackendPID(host.get()));
    // From the first failing statement on, every action says the same, without trying to open a
    // session the module does not own.
    expectLost([&] { db.applyUpdates({&q}); }, kHostConnectionLostMessage);
    expectLost([&] { db.scalar("SELECT 1"); }, kHostConnectionLostMessage);
    expectLost([&] { db.applyUpdates({&q}); }, kHostConnectionLostMessage);
    EXPECT_EQ(connects, 0);

    PgConn restored = connectAdmin();
    db.adopt(restored.get());
    EXPECT_TRUE(q.active());
    ASSERT_TRUE(q.updatesPending());
    db.applyUpdates({&q});
    EXPECT_EQ(stored(), "do host,Picanha");
    db.release();
}

// A connection error the server reports over a session that stays up (a link to another server that
// does not answer) fails that statement alone: no lost session, and the session goes on.
TEST_F(SessionLoss, ALinksConnectionErrorOverALiveSessionIsNoLoss) {
    db.open();
    for (const std::string state : {"08001", "08006", "57P01"}) {
        SCOPED_TRACE(state);
        try {
            db.execute("DO $$ BEGIN RAISE EXCEPTION 'link' USING ERRCODE = '" + state + "'; END $$");
            ADD_FAILURE() << "the statement did not fail";
        } catch (const DbError& e) {
            EXPECT_EQ(e.sqlState(), state);
            EXPECT_FALSE(e.connectionLost());
            EXPECT_FALSE(sessionLost(std::current_exception()));
        }
        EXPECT_EQ(db.scalar("SELECT 1").asInt(), 1);
    }
    EXPECT_EQ(connects, 1);
}
