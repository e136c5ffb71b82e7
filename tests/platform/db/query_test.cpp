// Connection, Query, typed binding and cached updates against the real PostgreSQL.
#include <gtest/gtest.h>

#include <functional>

#include "platform/db/db.h"
#include "platform/db/messages.h"
#include "support/pg_test.h"

using namespace ordax::db;
using namespace ordax::test;

namespace {

// The server name is put together as host:port/database, and the company is fixed at 1. Several
// tests open connections of their own with these parameters, so those connections work on the same
// suite database as the shared one.
std::vector<std::string> adminParams() {
    const auto& s = PgSettings::get();
    return {"SERVER NAME=" + s.host + ":" + s.port + "/" + suiteDatabase(), "USER NAME=" + s.adminUser,
            "PASSWORD=" + s.adminPassword, "DEFAULT COMPANY=1"};
}

// One Connection serves the whole suite, while each test gets a rebuilt table and a second
// session. A test must therefore leave `db` outside a transaction: SetUp drops the table from the
// other session, and that DROP would wait for any lock an open transaction on `db` still held.
class QueryTest : public ::testing::Test {
  protected:
    // A Query built without arguments works on this connection, which is why most tests declare
    // `Query q;` and then apply or roll back through `db`.
    static void SetUpTestSuite() {
        db = new Connection("Data_Base");
        db->setParams(adminParams());
        db->open();
    }
    static void TearDownTestSuite() {
        delete db;
        db = nullptr;
    }
    // Some tests also call this inside a loop to start each round from the same three rows, so it
    // must be able to run repeatedly. DROP TABLE IF EXISTS makes that possible, and raising
    // client_min_messages silences the notice PostgreSQL gives when there is no table to drop.
    void SetUp() override {
        exec(other.get(),
             "SET client_min_messages = warning; DROP TABLE IF EXISTS item; "
             "CREATE TABLE item (id integer PRIMARY KEY, nome varchar(40), valor numeric(15,4) CHECK (valor "
             ">= 0), "
             "dia date, momento timestamp, ativo boolean, foto bytea, peso double precision); "
             "INSERT INTO item (id, nome, valor) VALUES (1, 'Alcatra', 10.5), (2, 'Picanha', 20), (3, "
             "'Maminha', 30)");
    }
    // A second session, to see only what was committed.
    PgConn other = connectAdmin();
    // It has to be static because SetUpTestSuite runs before any test object exists.
    static Connection* db;

    // The query keeps a pointer to `u`, not a copy: tests change `u.modifySql` after this call and
    // the new text is the one used. A parameter with the OLD_ prefix takes the field's value from
    // before the edit, so a row whose id changes from 2 to 20 is still found by id 2. Parameter
    // names match fields without regard to case.
    static void useUpdateObject(Query& q, UpdateSql& u) {
        u.modifySql = "UPDATE item SET id = :ID, nome = :NOME, valor = :VALOR WHERE id = :OLD_ID";
        u.insertSql = "INSERT INTO item (id, nome, valor) VALUES (:ID, :NOME, :VALOR)";
        u.deleteSql = "DELETE FROM item WHERE id = :OLD_id";
        q.setCachedUpdates(true);
        q.setUpdateObject(&u);
    }
    // Reads through the second session, so changes in a transaction still open on `db` do not
    // show. Values carry the four decimals of numeric(15,4): 10.5 appears as 10.5000. A row with a
    // NULL nome or valor would vanish from the text, because || gives NULL and string_agg skips
    // it.
    std::string committed() {
        return scalar(other.get(),
                      "SELECT string_agg(id || ':' || nome || ':' || valor, ',' ORDER BY id) FROM item");
    }
};
Connection* QueryTest::db = nullptr;

}  // namespace

TEST_F(QueryTest, RegistryParamsAndAfterConnect) {
    // Lookup by name ignores case and gives nullptr for an unknown name. The same rule makes
    // "Data_base" below a duplicate, which the constructor refuses.
    EXPECT_EQ(Connection::find("data_base"), db);
    EXPECT_EQ(Connection::find("DATA_BASE"), db);
    EXPECT_EQ(Connection::find("other"), nullptr);
    EXPECT_THROW(Connection("Data_base"), DatasetError);

    Connection c("Second");
    // The text mixes CRLF, LF and an empty line, and all of them have to be accepted as
    // separators.
    c.setParamsText("SERVER NAME=x\r\nKEY=a=b\n\nkey=later\n");
    EXPECT_EQ(c.param("key"), "a=b");  // a key ends at the first '='; the first line wins
    EXPECT_FALSE(c.param("missing"));

    c.setParams(adminParams());
    int hooked = 0;
    // The hook runs on the connection just opened, before the first query's statement, so the
    // setting it makes is already visible to that query. The counter shows that one open runs it
    // once.
    c.afterConnect = [&](Connection& cn) {
        ++hooked;
        cn.execute("SET application_name = 'ordax-own'");
    };
    Query q(c);
    q.sql() = "SELECT current_setting('application_name') AS app";
    q.open();  // connects on demand
    EXPECT_EQ(hooked, 1);
    EXPECT_EQ(q.fieldByName("APP").asString(), "ordax-own");

    Connection bad("Bad");
    bad.setParams(adminParams());
    // An exception from the hook makes the whole open fail, and the session must not stay half set
    // up: the connection reports itself as closed afterwards.
    bad.afterConnect = [](Connection& cn) { cn.execute("SET ROLE no_such_role"); };
    EXPECT_THROW(bad.open(), DbError);
    EXPECT_FALSE(bad.connected());
    bad.setParam("PASSWORD", "wrong");
    // The hook is cleared so that the second failure comes from the wrong password and not from
    // the role again.
    bad.afterConnect = nullptr;
    EXPECT_THROW(bad.open(), DbError);
}

TEST_F(QueryTest, TypedBindingEmptyTextAndHostileText) {
    Query q;
    q.sql() =
        "INSERT INTO item (id, nome, valor, dia, momento, ativo, foto, peso) "
        "VALUES (:id, :nome, :valor, :dia, :momento, :ativo, :foto, :peso)";
    // The parameters are found when the SQL is assigned, before anything is opened or prepared, so
    // they can be counted and filled at once.
    ASSERT_EQ(q.params().count(), 8);
    q.paramByName("ID").setInt(10);
    // Empty text is written as NULL, not as an empty string; the check after the insert confirms
    // it on the server.
    q.paramByName("nome").setText("");
    q.paramByName("valor").setDecimal(*Decimal::parse("1.2345"));
    q.paramByName("dia").setDate(Date::fromYmd(2026, 2, 28));
    // The last argument is in microseconds, so 250000 is a quarter of a second. Reading it back
    // later proves that the fraction survives.
    q.paramByName("momento").setDateTime(DateTime::fromParts(2026, 2, 28, 23, 59, 58, 250000));
    q.paramByName("ativo").setBool(true);
    // The length is given explicitly because the first byte is NUL; built from a plain C string,
    // the value would be empty.
    q.paramByName("foto").setBytes(Bytes{std::string("\0\1\xff", 3)});
    q.paramByName("peso").setDouble(2.5);
    EXPECT_EQ(q.execute(), 1);
    EXPECT_EQ(scalar(other.get(), "SELECT nome IS NULL FROM item WHERE id = 10"), "t");

    const std::string hostile = "'); DROP TABLE item; --";
    // Only id and nome are set again. The other six parameters keep their values from the first
    // execute.
    q.paramByName("id").setInt(11);
    // The value is bound and never becomes part of the statement, so the quote and the DROP arrive
    // as ordinary text and are read back unchanged. The count of 5 is the three starting rows plus
    // the two inserted here.
    q.paramByName("nome").setText(hostile);
    q.execute();
    EXPECT_EQ(scalar(other.get(), "SELECT nome FROM item WHERE id = 11"), hostile);
    EXPECT_EQ(scalar(other.get(), "SELECT count(*) FROM item"), "5");

    Query r;
    r.sql() = "SELECT id, nome, valor, dia, momento, ativo, foto, peso FROM item WHERE id = :1";
    r.params()[0].setText("10");  // text goes untyped, so it compares with an integer column
    r.open();
    ASSERT_EQ(r.recordCount(), 1);
    EXPECT_EQ(r.fieldByName("id").type(), FieldType::Integer);
    EXPECT_EQ(r.fieldByName("id").value(), Value(10));
    EXPECT_TRUE(r.fieldByName("nome").isNull());
    // The size and the scale come from the column's declaration: 40 from varchar(40) and 4 from
    // numeric(15,4).
    EXPECT_EQ(r.fieldByName("nome").size(), 40);
    EXPECT_EQ(r.fieldByName("valor").asDecimal().toString(), "1.2345");
    EXPECT_EQ(r.fieldByName("valor").scale(), 4);
    EXPECT_EQ(r.fieldByName("dia").asDate(), Date::fromYmd(2026, 2, 28));
    EXPECT_EQ(r.fieldByName("momento").asDateTime(), DateTime::fromParts(2026, 2, 28, 23, 59, 58, 250000));
    EXPECT_TRUE(r.fieldByName("ativo").asBool());
    EXPECT_EQ(r.fieldByName("foto").asBytes().data, std::string("\0\1\xff", 3));
    EXPECT_EQ(r.fieldByName("peso").asDouble(), 2.5);

    // A NULL keeps its declared type, so the server can resolve "IS NULL" on it.
    Query n;
    // The name :d appears twice but is one parameter, set once. It has a type and no value, so the
    // first condition holds for each row and the count is all 5.
    n.sql() = "SELECT count(*) AS c FROM item WHERE :d IS NULL OR dia = :d";
    n.paramByName("d").setDataType(FieldType::Date);
    n.open();
    EXPECT_EQ(n.fieldByName("c").asInt(), 5);
}

TEST_F(QueryTest, NulBytesAndPositionalParametersAreRefusedBeforeTheServer) {
    Query q;
    q.sql() = "INSERT INTO item (id, nome) VALUES (:id, :nome)";
    q.paramByName("id").setInt(20);
    // The NUL stands in the middle, at the start and alone. The explicit lengths keep the bytes
    // after it, which a plain C string would cut off.
    for (const std::string& bad :
         {std::string("abc\0def", 7), std::string("\0secret", 7), std::string(1, '\0')}) {
        q.paramByName("nome").setText(bad);
        try {
            q.execute();
            // ADD_FAILURE lets the loop go on to the remaining values, where FAIL would leave the
            // test at the first one.
            ADD_FAILURE() << "text with a NUL byte was sent";
        } catch (const DbError& e) {
            // 22021 is the SQLSTATE for a character not in the repertoire, so callers can handle
            // this refusal like an encoding error from the server.
            EXPECT_EQ(e.sqlState(), "22021");
            EXPECT_NE(std::string(e.what()).find("caractere nulo"), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(db->execute(std::string("SELECT 1\0; DROP TABLE item", 27)), DbError);
    EXPECT_EQ(scalar(other.get(), "SELECT count(*) FROM item"), "3");
    // Invalid UTF-8 is refused by the server, cleanly.
    q.paramByName("nome").setText("caf\xe9");
    EXPECT_THROW(q.execute(), DbError);
    EXPECT_EQ(scalar(other.get(), "SELECT count(*) FROM item"), "3");

    // "$1" would be numbered as the first named parameter and take its value.
    Query p;
    p.sql() = "SELECT nome FROM item WHERE id = $1 OR nome = :nome";
    p.paramByName("nome").setText("Picanha");
    EXPECT_THROW(p.open(), DatasetError);
    UpdateSql u;
    Query w;
    w.sql() = "SELECT id, nome, valor FROM item ORDER BY id";
    useUpdateObject(w, u);
    // The same rule covers the statements of an update object. Assigning the text and posting the
    // row raise nothing; the refusal comes when the updates are applied, and the table stays as it
    // was.
    u.modifySql = "UPDATE item SET nome = :NOME WHERE id = $1";
    w.open();
    w.edit();
    w.fieldByName("nome").setValue(std::string("Fraldinha"));
    w.post();
    EXPECT_THROW(w.applyUpdates(), DatasetError);
    EXPECT_EQ(committed(), "1:Alcatra:10.5000,2:Picanha:20.0000,3:Maminha:30.0000");
}

TEST_F(QueryTest, AssigningSqlClosesAndKeepsParamValues) {
    Query q;
    q.sql() = "SELECT id FROM item WHERE id >= :min";
    q.paramByName("min").setInt(2);
    q.open();
    EXPECT_EQ(q.recordCount(), 2);
    // Changing the SQL in place counts as assigning it: the dataset closes and the parameters are
    // found again. A name that is still present keeps its value, so min stays 2 while max is new
    // and has to be set. With 2 <= id < 3 one row is left.
    q.sql().add("AND id < :max");
    EXPECT_FALSE(q.active());
    EXPECT_EQ(q.paramByName("min").asInt(), 2);
    q.paramByName("max").setInt(3);
    q.open();
    EXPECT_EQ(q.recordCount(), 1);
    exec(other.get(), "INSERT INTO item (id, nome, valor) VALUES (4, 'Fraldinha', 1)");
    // A new parameter value takes effect at the next open. With max at 10 the rows are 2, 3 and
    // the newly inserted 4.
    q.paramByName("max").setInt(10);
    q.close();
    q.open();
    q.last();
    q.refresh();
    EXPECT_EQ(q.recordCount(), 3);
    EXPECT_THROW(q.paramByName("nope"), DatasetError);
}

TEST_F(QueryTest, NumericStaysExactThroughReadEditWrite) {
    Query q;
    q.sql() = "SELECT id, nome, valor FROM item WHERE id = 1";
    UpdateSql u;
    useUpdateObject(q, u);
    q.open();
    q.edit();
    // In binary floating point 0.1 + 0.2 is not exactly 0.3. Decimal keeps the sum exact, and the
    // comparison made by the server below would fail on the slightest difference.
    q.fieldByName("valor").setDecimal(*Decimal::parse("0.1") + *Decimal::parse("0.2"));
    // No post is called here: applying through the connection posts the open edit first.
    db->applyUpdates({&q});
    EXPECT_EQ(scalar(other.get(), "SELECT valor FROM item WHERE id = 1"), "0.3000");
    EXPECT_EQ(scalar(other.get(), "SELECT valor = 0.3 FROM item WHERE id = 1"), "t");
    q.close();
    q.open();
    EXPECT_EQ(q.fieldByName("valor").asDecimal().toString(), "0.3000");
    q.fieldByName("valor").setDisplayFormat("#,##0.00");
    // The pattern is written with a comma for thousands and a point for decimals, but the output
    // uses the Brazilian signs, so 0.3000 shows as 0,30.
    EXPECT_EQ(q.fieldByName("valor").displayText(), "0,30");
    // Typed text is read the Brazilian way.
    q.edit();
    // The point separates thousands and the comma starts the decimals, so the text means
    // 1234.5678. A value set with setDecimal does not pass through this reading.
    q.fieldByName("valor").setText("1.234,5678");
    EXPECT_EQ(q.fieldByName("valor").asDecimal().toString(), "1234.5678");
}

TEST_F(QueryTest, CachedUpdatesRollBackStayPendingThenCommit) {
    Query q;
    q.sql() = "SELECT id, nome, valor FROM item ORDER BY id";
    UpdateSql u;
    useUpdateObject(q, u);
    q.open();
    const std::string before = committed();

    // The search needs caseInsensitive because the stored name is "Picanha". It also moves the
    // cursor to the row, which the edit below relies on.
    ASSERT_TRUE(q.locate("nome", Value("picanha"), {.caseInsensitive = true}));
    q.edit();
    q.fieldByName("nome").setText("Picanha Nobre");
    q.post();
    EXPECT_EQ(q.updateStatus(), UpdateStatus::Modified);
    EXPECT_EQ(q.fieldByName("nome").oldValue(), Value("Picanha"));

    q.append();
    q.fieldByName("id").setInt(9);
    q.fieldByName("nome").setText("Cupim");
    q.fieldByName("valor").setText("5,25");
    q.post();
    EXPECT_EQ(q.updateStatus(), UpdateStatus::Inserted);

    q.first();
    q.remove();  // Alcatra
    // Three rows read, one appended and one removed leave 3. The removed row is gone from view but
    // its delete still waits to be written.
    EXPECT_EQ(q.recordCount(), 3);
    EXPECT_TRUE(q.updatesPending());

    db->startTransaction();
    // Called on the query, applyUpdates writes inside the transaction already open and does not
    // commit. The changes must stay pending until a commit, or the rollback below would lose them
    // with no way to write them again.
    q.applyUpdates();
    EXPECT_EQ(committed(), before);  // nothing visible outside the transaction yet
    db->rollback();
    EXPECT_EQ(committed(), before);
    EXPECT_TRUE(q.updatesPending());

    // Called on the connection, it starts a transaction, writes and commits by itself. All three
    // changes go out in this second attempt: row 1 deleted, row 2 renamed and row 9 inserted.
    db->applyUpdates({&q});
    EXPECT_EQ(committed(), "2:Picanha Nobre:20.0000,3:Maminha:30.0000,9:Cupim:5.2500");
    EXPECT_FALSE(q.updatesPending());
    EXPECT_FALSE(db->inTransaction());

    // After the commit the written values are the rows' old values.
    ASSERT_TRUE(q.locate("id", Value(2)));
    EXPECT_EQ(q.fieldByName("nome").oldValue(), Value("Picanha Nobre"));
    q.edit();
    // This changes the key itself. The statement finds the row by the old id 2 and sets 20, which
    // works only if the earlier commit left the old values up to date.
    q.fieldByName("id").setInt(20);
    q.post();
    db->applyUpdates({&q});
    EXPECT_EQ(scalar(other.get(), "SELECT nome FROM item WHERE id = 20"), "Picanha Nobre");
}

TEST_F(QueryTest, FailingBeforePostKeepsTheRowInEdit) {
    Query q;
    q.sql() = "SELECT id, nome, valor FROM item ORDER BY id";
    UpdateSql u;
    useUpdateObject(q, u);
    q.open();
    q.beforePost = [](Dataset& d) {
        if (d.fieldByName("valor").asDecimal() > Decimal::fromInt(100))
            throw std::runtime_error("Valor muito alto");
    };
    q.edit();
    q.fieldByName("nome").setText("Alcatra Premium");
    q.fieldByName("valor").setDecimal(*Decimal::parse("150.25"));
    // 150.25 is above the limit of 100, so the hook throws and post passes the exception on
    // unchanged. The typed values stay in the row for the user to correct, and nothing is recorded
    // as pending.
    EXPECT_THROW(q.post(), std::runtime_error);
    EXPECT_EQ(q.state(), DatasetState::Edit);
    EXPECT_EQ(q.fieldByName("nome").asString(), "Alcatra Premium");
    EXPECT_EQ(q.fieldByName("valor").value(), Value(*Decimal::parse("150.25")));
    EXPECT_FALSE(q.updatesPending());
    // Moving away posts first, so the failure stops the move too.
    EXPECT_THROW(q.next(), std::runtime_error);
    EXPECT_EQ(q.recNo(), 1);
    // 99 passes the limit, so this time next() posts the row, records the change and moves on.
    q.fieldByName("valor").setInt(99);
    q.next();
    EXPECT_EQ(q.recNo(), 2);
    EXPECT_TRUE(q.updatesPending());
}

TEST_F(QueryTest, FailingApplyRollsBackAndKeepsEntries) {
    Query q;
    q.sql() = "SELECT id, nome, valor FROM item ORDER BY id";
    UpdateSql u;
    useUpdateObject(q, u);
    q.open();
    q.edit();
    q.fieldByName("nome").setText("Alcatra Nova");
    // Moving on posts the edit of row 1, so two changes are pending when the updates are applied.
    q.next();
    q.edit();
    q.fieldByName("valor").setInt(-1);  // refused by the table's check
    q.post();
    const std::string before = committed();
    try {
        // The change of row 1 is valid and that of row 2 is not. The whole batch is rolled back,
        // so row 1 must not reach the table either.
        db->applyUpdates({&q});
        FAIL() << "apply should fail";
    } catch (const DbError& e) {
        // 23514 is PostgreSQL's code for a check violation, and item_valor_check is the name it
        // gives by default to an unnamed check on that column.
        EXPECT_EQ(e.sqlState(), "23514");
        EXPECT_NE(std::string(e.what()).find("item_valor_check"), std::string::npos);
    }
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(committed(), before);
    EXPECT_TRUE(q.updatesPending());
    // The user corrects the value; both changes are written this time.
    q.edit();
    q.fieldByName("valor").setInt(1);
    db->applyUpdates({&q});
    EXPECT_EQ(committed(), "1:Alcatra Nova:10.5000,2:Picanha:1.0000,3:Maminha:30.0000");
}

TEST_F(QueryTest, UpdateObjectBlankStatementsAndReplacement) {
    Query q;
    q.sql() = "SELECT id, nome, valor FROM item ORDER BY id";
    UpdateSql u;
    useUpdateObject(q, u);
    // A statement holding nothing but a comment counts as blank. Applying then succeeds without
    // touching the table, and the row keeps its new value in memory.
    u.modifySql = "/* rows are kept in memory only */";
    q.open();
    q.edit();
    q.fieldByName("nome").setText("Memoria");
    db->applyUpdates({&q});
    EXPECT_EQ(scalar(other.get(), "SELECT nome FROM item WHERE id = 1"), "Alcatra");
    EXPECT_EQ(q.fieldByName("nome").asString(), "Memoria");

    // The row in memory no longer matches the table, so it is read again before a real write.
    u.modifySql = "UPDATE item SET nome = upper(:NOME) WHERE id = :OLD_ID";
    q.refresh();
    q.edit();
    q.fieldByName("nome").setText("Trocada");
    db->applyUpdates({&q});
    EXPECT_EQ(scalar(other.get(), "SELECT nome FROM item WHERE id = 1"), "TROCADA");

    // A modify of a row another session deleted is a failure that says so, not a silent success,
    // also where the statement's table cannot be checked beforehand.
    exec(other.get(), "DELETE FROM item WHERE id = 2");
    // After the refresh the cursor is on row 1, so this reaches row 2, which is still in memory
    // though just deleted from the table.
    q.next();
    q.edit();
    q.fieldByName("nome").setText("Sumiu");
    auto expectGone = [](const std::function<void()>& apply) {
        try {
            apply();
            ADD_FAILURE() << "a write of a deleted row passed";
        } catch (const DbError& e) {
            EXPECT_EQ(e.sqlState(), kSqlStateRowChanged);
            EXPECT_STREQ(e.what(), kRowDeletedMessage);
        }
    };
    expectGone([&] { db->applyUpdates({&q}); });
    {
        Query byName;  // the key is not read, so the row cannot be checked before the write
        byName.sql() = "SELECT nome, valor FROM item ORDER BY id";
        UpdateSql v;
        // The row is found by its old name because the query does not read the id. With row 3
        // deleted, this UPDATE matches nothing, and that must be reported with the same code and
        // message as above.
        v.modifySql = "UPDATE item SET valor = :VALOR WHERE nome = :OLD_NOME";
        byName.setCachedUpdates(true);
        byName.setUpdateObject(&v);
        byName.open();
        exec(other.get(), "DELETE FROM item WHERE id = 3");
        byName.last();
        byName.edit();
        byName.fieldByName("valor").setValue(Value(1));
        expectGone([&] { db->applyUpdates({&byName}); });
        exec(other.get(), "INSERT INTO item (id, nome, valor) VALUES (3, 'Maminha', 30)");
    }
    // Cancelling brings back the value as read, though the table no longer has the row.
    q.cancelUpdates();
    EXPECT_EQ(q.fieldByName("nome").asString(), "Picanha");
    EXPECT_FALSE(q.updatesPending());

    u.modifySql = "UPDATE item SET nome = :NO_SUCH_FIELD WHERE id = :OLD_ID";
    q.edit();
    q.fieldByName("nome").setText("x");
    // The row is still missing from the table, but the error expected is the one for a parameter
    // that matches no field.
    EXPECT_THROW(db->applyUpdates({&q}), DatasetError);
}

TEST_F(QueryTest, WithoutCachedUpdatesEachPostWrites) {
    Query q;
    q.sql() = "SELECT id, nome, valor FROM item ORDER BY id";
    q.open();
    EXPECT_THROW(q.edit(), DatasetError);  // no way to write it: read-only
    UpdateSql u;
    useUpdateObject(q, u);
    // useUpdateObject turns caching on, so it has to be turned off after that call. From here each
    // post or remove is written and committed at once, which the second session confirms.
    q.setCachedUpdates(false);
    q.edit();
    q.fieldByName("nome").setText("Direto");
    q.post();
    EXPECT_EQ(scalar(other.get(), "SELECT nome FROM item WHERE id = 1"), "Direto");
    q.remove();
    EXPECT_EQ(scalar(other.get(), "SELECT count(*) FROM item"), "2");
}

TEST_F(QueryTest, AdoptedSessionSeesHostTransactionAndStaysOpen) {
    PgConn host = connectAdmin();
    exec(host.get(), "BEGIN");
    exec(host.get(), "INSERT INTO item (id, nome, valor) VALUES (50, 'Do host', 1)");
    {
        Connection adopted("Host_Session");
        // These parameters lead nowhere, so the test would fail if adopting tried to connect with
        // them.
        adopted.setParams({"SERVER NAME=nowhere:1/none"});
        adopted.afterConnect = [](Connection&) { FAIL() << "adopting never runs the after-connect hook"; };
        adopted.adopt(host.get());
        // The BEGIN was sent by the host, not through this object, so the transaction state has to
        // come from the session itself.
        EXPECT_TRUE(adopted.inTransaction());
        Query q("host_session");
        q.sql() = "SELECT nome FROM item WHERE id = 50";
        q.open();
        EXPECT_EQ(q.fieldByName("nome").asString(), "Do host");
        EXPECT_EQ(scalar(other.get(), "SELECT count(*) FROM item WHERE id = 50"), "0");
        // Releasing gives the session back without closing it or ending its transaction. The
        // host's own COMMIT at the end still makes row 50 visible to others.
        adopted.release();
        EXPECT_FALSE(adopted.connected());
        EXPECT_EQ(PQstatus(host.get()), CONNECTION_OK);
        adopted.adopt(host.get());
    }  // destroying an adopting connection releases it too
    EXPECT_EQ(PQstatus(host.get()), CONNECTION_OK);
    exec(host.get(), "COMMIT");
    EXPECT_EQ(scalar(other.get(), "SELECT count(*) FROM item WHERE id = 50"), "1");
}

TEST_F(QueryTest, TransactionsAutocommitAndSavepoints) {
    db->execute("UPDATE item SET nome = 'Auto' WHERE id = 1");
    EXPECT_EQ(scalar(other.get(), "SELECT nome FROM item WHERE id = 1"), "Auto");
    EXPECT_FALSE(db->inTransaction());
    EXPECT_THROW(db->commit(), DatasetError);
    db->rollback();  // nothing to roll back: no error

    db->startTransaction();
    EXPECT_THROW(db->startTransaction(), DatasetError);
    db->execute("UPDATE item SET nome = 'Dentro' WHERE id = 1");
    // Id 1 exists, so the insert breaks the primary key. PostgreSQL refuses further commands in a
    // transaction after an error; going back to the savepoint lifts that and keeps the earlier
    // update, hence "Dentro!" at the end.
    EXPECT_THROW(db->withSavepoint([&] { db->execute("INSERT INTO item (id) VALUES (1)"); }), DbError);
    // The transaction is still usable after the caught error.
    db->execute("UPDATE item SET nome = nome || '!' WHERE id = 1");
    db->commit();
    EXPECT_EQ(scalar(other.get(), "SELECT nome FROM item WHERE id = 1"), "Dentro!");
}

TEST_F(QueryTest, ErrorCarriesServerFields) {
    // Objects in pg_temp belong to the session that creates them, so the function has to be called
    // through `db` as well; the second session would not find it.
    db->execute(
        "CREATE OR REPLACE FUNCTION pg_temp.falha() RETURNS void LANGUAGE plpgsql AS $$ BEGIN "
        "RAISE EXCEPTION 'Pedido bloqueado' USING ERRCODE = 'P0001', DETAIL = 'cliente 7', HINT = 'libere o "
        "credito'; END $$");
    try {
        db->execute("SELECT pg_temp.falha()");
        FAIL();
    } catch (const DbError& e) {
        EXPECT_EQ(e.sqlState(), "P0001");
        EXPECT_EQ(e.message(), "Pedido bloqueado");
        EXPECT_EQ(e.detail(), "cliente 7");
        EXPECT_EQ(e.hint(), "libere o credito");
        // rfind with position 0 tests for a prefix: what() begins with the server's severity and
        // message, while message() gives the text alone.
        EXPECT_EQ(std::string(e.what()).rfind("ERROR:  Pedido bloqueado", 0), 0u);
    }
}

TEST_F(QueryTest, StoredRoutineInAndOutArguments) {
    db->execute(
        "CREATE OR REPLACE FUNCTION pg_temp.divide(a numeric, b numeric, OUT quociente numeric, OUT resto "
        "numeric) "
        "LANGUAGE sql AS $$ SELECT trunc(a / b), mod(a, b) $$");
    db->execute(
        "CREATE OR REPLACE PROCEDURE pg_temp.dobra(INOUT v integer, OUT texto text) LANGUAGE plpgsql AS $$ "
        "BEGIN "
        "v := v * 2; texto := 'ok'; END $$");
    // 17 divided by 5 gives 3 with 2 left over. Output arguments are declared without a value and
    // are filled by execute, to be read by name.
    StoredProc f("pg_temp.divide");
    f.params().add(Param("a")).setInt(17);
    f.params().add(Param("b")).setInt(5);
    f.params().add(Param("quociente", FieldType::Numeric, ParamDirection::Output));
    f.params().add(Param("resto", FieldType::Numeric, ParamDirection::Output));
    f.execute();
    EXPECT_EQ(f.paramByName("quociente").asInt(), 3);
    EXPECT_EQ(f.paramByName("resto").asInt(), 2);

    StoredProc p("pg_temp.dobra");
    // PostgreSQL runs functions with SELECT and procedures with CALL, so the object has to be told
    // which kind this is.
    p.procedure = true;
    p.params().add(Param("v", FieldType::Integer, ParamDirection::InputOutput)).setInt(21);
    p.params().add(Param("texto", FieldType::Text, ParamDirection::Output));
    p.execute();
    EXPECT_EQ(p.paramByName("v").asInt(), 42);
    EXPECT_EQ(p.paramByName("texto").asString(), "ok");

    // A routine name cannot be bound as a value; it becomes part of the statement. A name that
    // holds more than an identifier is therefore refused.
    StoredProc bad("pg_temp.x; DROP TABLE item");
    EXPECT_THROW(bad.execute(), DatasetError);
}

TEST_F(QueryTest, ClosingTheConnectionClosesItsDatasets) {
    Connection c("Closing");
    c.setParams(adminParams());
    Query q(c);
    q.sql() = "SELECT 1 AS um";
    q.open();
    // The query is declared after the connection and outlives this close, so it must be marked as
    // closed instead of going on with a session that has ended.
    c.close();
    EXPECT_FALSE(q.active());
}

TEST_F(QueryTest, RefreshRefusesToDropPendingChanges) {
    // Each case holds one kind of unsaved change and the full table expected once it is applied,
    // which shows that the refused refresh lost nothing.
    struct Case {
        const char* name;
        std::function<void(Query&)> change;
        const char* written;
    } cases[] = {
        {"an edit not yet posted",
         [](Query& q) {
             q.edit();
             q.fieldByName("nome").setText("Pendente");
         },
         "1:Pendente:10.5000,2:Picanha:20.0000,3:Maminha:30.0000"},
        {"a cached insert",
         [](Query& q) {
             q.append();
             q.fieldByName("id").setInt(4);
             q.fieldByName("nome").setText("Fraldinha");
             q.fieldByName("valor").setInt(5);
             q.post();
         },
         "1:Alcatra:10.5000,2:Picanha:20.0000,3:Maminha:30.0000,4:Fraldinha:5.0000"},
        {"a cached delete", [](Query& q) { q.remove(); }, "2:Picanha:20.0000,3:Maminha:30.0000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Query q;
        q.sql() = "SELECT id, nome, valor FROM item ORDER BY id";
        UpdateSql u;
        useUpdateObject(q, u);
        q.open();
        c.change(q);
        // Taken after the change, so it is 3, 4 or 2 depending on the case; the refused refresh
        // must leave it alone.
        const int count = q.recordCount();
        EXPECT_THROW(q.refresh(), DatasetError);
        EXPECT_TRUE(q.updatesPending());
        EXPECT_EQ(q.recordCount(), count);
        db->applyUpdates({&q});
        EXPECT_EQ(committed(), c.written);
        // With nothing pending it reads the rows again, another session's change included.
        exec(other.get(), "UPDATE item SET nome = 'De fora' WHERE id = 3");
        q.refresh();
        ASSERT_TRUE(q.locate("id", Value(3)));
        EXPECT_EQ(q.fieldByName("nome").asString(), "De fora");
    }
}

// A form that writes a column of the row it edits with a statement of its own takes the stored
// value as the column's original: its next save through the dataset is no other user's change,
// while another session's change of any column still is.
TEST_F(QueryTest, OwnWriteOfAColumnIsTakenAsTheStoredValue) {
    const auto expectChanged = [](const std::function<void()>& apply) {
        try {
            apply();
            ADD_FAILURE() << "a write over another session's change passed";
        } catch (const DbError& e) {
            EXPECT_EQ(e.sqlState(), kSqlStateRowChanged);
        }
    };
    // The two rounds differ in where the row's original values come from: the first read, or an
    // earlier save by the same dataset.
    for (bool afterOwnSave : {false, true}) {
        SCOPED_TRACE(afterOwnSave ? "after a save of the dataset's own" : "on the row as read");
        SetUp();
        Query q;
        q.sql() = "SELECT id, nome, valor FROM item ORDER BY id";
        UpdateSql u;
        useUpdateObject(q, u);
        q.open();
        q.edit();
        if (afterOwnSave) {
            // The guard now compares with what the table held after this write.
            q.fieldByName("nome").setText("Primeira");
            db->applyUpdates({&q});
            q.edit();
        }
        q.fieldByName("nome").setText("Digitada");
        db->execute("UPDATE item SET valor = 99 WHERE id = 1");
        // Without this call the row's original valor would still be the earlier one, and the save
        // would look like a conflict with the 99 just written. It sets both the current and the
        // old value of that one column, and leaves the edit and the typed name alone.
        q.takeStoredValue("VALOR", Value(99));
        EXPECT_EQ(q.state(), DatasetState::Edit);
        EXPECT_EQ(q.fieldByName("valor").asString(), "99");
        EXPECT_EQ(q.fieldByName("valor").oldValue().asString(), "99");
        EXPECT_EQ(q.fieldByName("nome").asString(), "Digitada");
        db->applyUpdates({&q});
        EXPECT_EQ(committed(), "1:Digitada:99.0000,2:Picanha:20.0000,3:Maminha:30.0000");

        // Another session's change is still refused.
        exec(other.get(), "UPDATE item SET nome = 'De fora' WHERE id = 1");
        db->execute("UPDATE item SET valor = 7 WHERE id = 1");
        q.edit();
        // Only valor is taken as stored. The original nome is still "Digitada" while the table
        // holds "De fora", so the save is refused although the statement looks the row up by id
        // alone.
        q.takeStoredValue("valor", Value(7));
        q.fieldByName("valor").setValue(Value(8));
        expectChanged([&] { db->applyUpdates({&q}); });
        q.cancelUpdates();
    }

    Query q;
    q.sql() = "SELECT id, nome, valor FROM item ORDER BY id";
    UpdateSql u;
    useUpdateObject(q, u);
    q.addCalculatedField("dobro", FieldType::Float);
    q.open();
    // Taking a stored value needs a column that exists in a row already stored. A calculated
    // field, an unknown name and a row still being inserted are each refused.
    EXPECT_THROW(q.takeStoredValue("dobro", Value(1)), DatasetError);
    EXPECT_THROW(q.takeStoredValue("nada", Value(1)), DatasetError);
    q.append();
    EXPECT_THROW(q.takeStoredValue("valor", Value(1)), DatasetError);
    q.cancel();
}

// The guard compares the columns read plainly from the written table; one read through an
// expression is not compared, and the list says so.
TEST_F(QueryTest, GuardedColumnsAreThoseReadPlainly) {
    Query q;
    q.sql() = "SELECT i.id, i.nome, COALESCE(i.valor, 0) AS valor, upper(i.nome) AS grande FROM item i";
    UpdateSql u;
    useUpdateObject(q, u);
    // Which table column a field comes from is known only once the query is open, so the list is
    // empty before that.
    EXPECT_TRUE(q.guardedColumns().empty());
    q.open();
    EXPECT_EQ(q.guardedColumns(), (std::vector<std::string>{"id", "nome"}));
    // With no modify statement there is no update to guard. The list follows this change while the
    // query stays open.
    u.modifySql = "";
    EXPECT_TRUE(q.guardedColumns().empty());
}
