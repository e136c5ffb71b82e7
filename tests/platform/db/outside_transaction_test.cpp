// A step run outside the unit of work open on a connection: its writes stay whatever that unit
// then does, where the unit is a transaction of ours with nothing written yet; elsewhere the step
// runs inside, and neither a write already made nor the host's transaction is ended by it.
#include <gtest/gtest.h>

#include "platform/db/db.h"
#include "support/pg_test.h"

using namespace ordax::db;
using namespace ordax::test;

namespace {

class OutsideTransaction : public ::testing::Test {
  protected:
    void SetUp() override {
        exec(other.get(),
             "SET client_min_messages = warning; DROP TABLE IF EXISTS passo; "
             "CREATE TABLE passo (id integer PRIMARY KEY)");
    }
    std::string committed() {
        return scalar(other.get(), "SELECT COALESCE(string_agg(id::text, ',' ORDER BY id), '') FROM passo");
    }
    static std::vector<std::string> params() {
        const auto& s = PgSettings::get();
        return {"SERVER NAME=" + s.host + ":" + s.port + "/" + suiteDatabase(), "USER NAME=" + s.adminUser,
                "PASSWORD=" + s.adminPassword};
    }

    PgConn other = connectAdmin();  // sees only what was committed
};

}  // namespace

TEST_F(OutsideTransaction, TheStepsWritesStayOnlyWhereTheOpenUnitIsOursAndUnwritten) {
    struct Case {
        const char* what;
        bool hostSession;           // the host's session, adopted
        bool openUnit;              // a unit of work is open when the step runs
        bool writtenBefore;         // the unit wrote a row (id 1) before the step
        const char* afterRollback;  // committed once the unit is rolled back
    };
    const Case cases[] = {
        {"no transaction", false, false, false, "2"},
        {"our transaction, nothing written", false, true, false, "2"},
        {"our transaction with a write", false, true, true, ""},
        {"the host's transaction", true, true, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec(other.get(), "TRUNCATE passo");
        PgConn host = connectAdmin();
        Connection db{"Data_Base"};
        if (c.hostSession) {
            db.adopt(host.get());
            exec(host.get(), "BEGIN");
        } else {
            db.setParams(params());
            db.open();
        }
        {
            std::optional<Transaction> unidade;
            if (c.openUnit) unidade.emplace(db);
            if (c.writtenBefore) run(db, "INSERT INTO passo VALUES (1)");
            runOutsideTransaction(db, [&] { run(db, "INSERT INTO passo VALUES (2)"); });
            // The caller's unit goes on: still open, and nested in the host's where it was.
            EXPECT_EQ(db.inTransaction(), c.openUnit);
            if (unidade) EXPECT_EQ(unidade->nested(), c.hostSession);
        }  // rolled back
        if (c.hostSession) {
            EXPECT_TRUE(db.inTransaction()) << "the host's transaction is the host's to end";
            exec(host.get(), "ROLLBACK");
            db.release();
        }
        EXPECT_EQ(committed(), c.afterRollback);
    }
}
