// Dataset behaviour on the memory dataset: navigation, editing, events, filter, calculated
// fields, bookmarks, cached updates and what attached controls hear.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <tuple>

#include "platform/db/db.h"

using namespace ordax::db;

namespace {

// Drives the in-memory dataset through its public calls, with no database involved. Most cases
// share the fixture's three rows, coded 1, 2 and 3, and start on the first. Handlers assigned on
// the dataset write to a local log, while a Recorder attached to a DataSource stores the kinds of
// event that reach controls. Both keep arrival order, so comparing a whole vector also catches an
// extra or misplaced event. Many checks depend on the row the previous step left current.
struct Recorder : DataObserver {
    std::vector<DataEventKind> kinds;
    void dataEvent(const DataEvent& e) override { kinds.push_back(e.kind); }
    void dataSourceDestroyed(DataSource&) override {}
    int count(DataEventKind k) const { return int(std::count(kinds.begin(), kinds.end(), k)); }
};

class MemoryTest : public ::testing::Test {
  protected:
    // Runs anew for each test, so no test sees another's edits. The rows leave validade unset, and
    // the closing first() is needed because each add ends on the row it appended; tests that call
    // edit() straight away expect João to be current.
    void SetUp() override {
        t.addField("codigo", FieldType::Integer);
        t.addField("nome", FieldType::Text, 30);
        t.addField("preco", FieldType::Numeric, 0, 15, 2);
        t.addField("validade", FieldType::Date);
        t.open();
        add(1, "João", "10.50");
        add(2, "Maria", "20");
        add(3, "joana", "30.25");
        t.first();
    }
    // Goes through append and post like any entry, so the dataset must be open. p needs a form
    // that Decimal::parse accepts, such as 10.50 with a point, because the result is dereferenced
    // at once.
    void add(int c, const char* n, const char* p) {
        t.append();
        t.fieldByName("codigo").setInt(c);
        t.fieldByName("nome").setText(n);
        t.fieldByName("preco").setDecimal(*Decimal::parse(p));
        t.post();
    }
    MemoryDataset t;
};

}  // namespace

TEST_F(MemoryTest, NavigationBofEofAndRecNo) {
    EXPECT_TRUE(t.bof());
    EXPECT_FALSE(t.eof());
    std::vector<int64_t> seen;
    for (t.first(); !t.eof(); t.next()) seen.push_back(t.fieldByName("codigo").asInt());
    EXPECT_EQ(seen, (std::vector<int64_t>{1, 2, 3}));
    // The next() that sets eof leaves the cursor on the last row, so recNo stays 3 and prior()
    // lands on 2, not 3.
    EXPECT_EQ(t.recNo(), 3);
    t.prior();
    EXPECT_EQ(t.recNo(), 2);
    // moveBy returns the distance really covered: from row 2 only one row is left, so asking for 5
    // gives 1, and from row 3 asking for -10 gives -2. Hitting an end sets eof or bof.
    EXPECT_EQ(t.moveBy(5), 1);
    EXPECT_TRUE(t.eof());
    EXPECT_EQ(t.moveBy(-10), -2);
    EXPECT_TRUE(t.bof());
    t.setRecNo(2);
    EXPECT_EQ(t.fieldByName("NOME").asString(), "Maria");
    EXPECT_EQ(t.recordCount(), 3);
    EXPECT_THROW(t.fieldByName("nada"), DatasetError);

    MemoryDataset empty;
    empty.addField("x", FieldType::Integer);
    empty.open();
    // With no rows both ends are true at once, and recNo is 0 because real rows count from 1.
    EXPECT_TRUE(empty.bof() && empty.eof() && empty.isEmpty());
    EXPECT_EQ(empty.recNo(), 0);
    EXPECT_THROW(empty.remove(), DatasetError);
}

TEST_F(MemoryTest, EditingStatesAndAutoPost) {
    EXPECT_THROW(t.fieldByName("nome").setText("x"), DatasetError);  // browsing
    t.edit();
    EXPECT_EQ(t.state(), DatasetState::Edit);
    t.fieldByName("nome").setText("João Silva");
    t.next();  // posts
    EXPECT_EQ(t.state(), DatasetState::Browse);
    t.first();
    EXPECT_EQ(t.fieldByName("nome").asString(), "João Silva");

    t.edit();
    t.fieldByName("nome").setText("Desfeito");
    t.cancel();
    EXPECT_EQ(t.fieldByName("nome").asString(), "João Silva");

    // Insert places the row before the current one; an untouched new row is dropped on moving.
    t.setRecNo(2);
    t.insert();
    // The open row already counts: it takes number 2, Maria moves down to 3 and the total becomes
    // 4 before anything is posted.
    EXPECT_EQ(t.recNo(), 2);
    EXPECT_EQ(t.recordCount(), 4);
    t.next();  // cancels the new row, then moves on from Maria
    EXPECT_EQ(t.recordCount(), 3);
    // Dropping the new row makes Maria number 2 again, and the move goes one on from her to joana,
    // who stays current for the field checks below.
    EXPECT_EQ(t.fieldByName("codigo").asInt(), 3);

    // Empty text is Null; required fields refuse Null.
    t.fieldByName("nome").setRequired(true);
    t.edit();
    t.fieldByName("nome").setText("");
    EXPECT_TRUE(t.fieldByName("nome").isNull());
    // Null is accepted while typing and refused at post, which leaves the dataset in Edit so that
    // the value can still be corrected or cancelled.
    EXPECT_THROW(t.post(), DatasetError);
    EXPECT_EQ(t.state(), DatasetState::Edit);
    t.cancel();
    // Conversion errors leave the value alone.
    t.edit();
    EXPECT_THROW(t.fieldByName("preco").setText("abc"), std::invalid_argument);
    EXPECT_EQ(t.fieldByName("preco").asDecimal().toString(), "30.25");
    t.fieldByName("validade").setText("31/12/2026");
    EXPECT_EQ(t.fieldByName("validade").asDate(), Date::fromYmd(2026, 12, 31));
    t.post();
    // Deleting in insert state just drops the new row.
    t.append();
    t.remove();
    EXPECT_EQ(t.recordCount(), 3);
    EXPECT_EQ(t.state(), DatasetState::Browse);
}

TEST_F(MemoryTest, EventsRunInOrderAndCanBeReassigned) {
    std::vector<std::string> log;
    // rec returns a handler that outlives the call, so n is copied while log is held by reference
    // to the vector above.
    auto rec = [&](const char* n) { return [&log, n](Dataset&) { log.push_back(n); }; };
    t.beforeInsert = rec("beforeInsert");
    t.onNewRecord = [&](Dataset& d) {
        log.push_back("onNewRecord");
        d.fieldByName("preco").setInt(1);
    };
    t.afterInsert = rec("afterInsert");
    t.beforePost = rec("beforePost");
    t.afterPost = rec("afterPost");
    t.beforeDelete = rec("beforeDelete");
    t.afterDelete = rec("afterDelete");
    t.afterScroll = rec("afterScroll");
    t.beforeEdit = rec("beforeEdit");
    t.afterEdit = rec("afterEdit");
    t.afterCancel = rec("afterCancel");

    t.append();
    EXPECT_FALSE(t.modified());  // defaults from OnNewRecord do not count as changes
    EXPECT_EQ(t.fieldByName("preco").asInt(), 1);
    t.fieldByName("codigo").setInt(4);
    t.post();
    t.edit();
    t.cancel();
    t.remove();
    // append gives the first four entries, post the next two, edit and cancel three more, and
    // remove the last three. Cancelling an edit brings no afterScroll as the row stays current,
    // whereas a delete does since the cursor ends on another row.
    EXPECT_EQ(log, (std::vector<std::string>{"beforeInsert", "onNewRecord", "afterInsert", "afterScroll",
                                             "beforePost", "afterPost", "beforeEdit", "afterEdit",
                                             "afterCancel", "beforeDelete", "afterDelete", "afterScroll"}));
    log.clear();
    t.afterScroll = rec("other");
    t.first();
    EXPECT_EQ(log, std::vector<std::string>{"other"});

    // An exception from a before-event stops the action.
    t.beforeDelete = [](Dataset&) { throw SilentAbort(); };
    EXPECT_THROW(t.remove(), SilentAbort);
    EXPECT_EQ(t.recordCount(), 3);
}

TEST_F(MemoryTest, LocateBookmarksAndFilter) {
    EXPECT_TRUE(t.locate("nome", Value("JOANA"), {.caseInsensitive = true}));
    EXPECT_EQ(t.recNo(), 3);
    EXPECT_FALSE(t.locate("nome", Value("JOANA")));
    EXPECT_EQ(t.recNo(), 3);  // a failed search does not move
    EXPECT_TRUE(t.locate("nome", Value("JOÃ"), {.caseInsensitive = true, .partialKey = true}));
    EXPECT_EQ(t.recNo(), 1);
    // Fields are separated by semicolons and paired with the values in order. The text 20,00 is
    // compared as a number, so it matches the 20 that was posted.
    EXPECT_TRUE(t.locate("codigo;preco", {Value(2), Value("20,00")}));
    EXPECT_EQ(t.fieldByName("nome").asString(), "Maria");

    Bookmark b = t.bookmark();
    t.first();
    t.insert();
    t.fieldByName("codigo").setInt(0);
    t.post();
    t.last();
    // A bookmark follows the row and not its number: the row inserted in front moved Maria from 2
    // to 3, and she is still found.
    t.gotoBookmark(b);
    EXPECT_EQ(t.fieldByName("nome").asString(), "Maria");

    t.onFilterRecord = [](Dataset& d) { return d.fieldByName("preco").asDecimal() >= Decimal::fromInt(20); };
    t.setFiltered(true);
    EXPECT_EQ(t.recordCount(), 2);
    EXPECT_EQ(t.fieldByName("nome").asString(), "Maria");
    // While filtered, locate and valueAt see only the rows that pass. Code 1 is João, whose 10.50
    // is below 20, so it is not found; index 1, counted from zero, is joana.
    EXPECT_FALSE(t.locate("codigo", Value(1)));
    EXPECT_EQ(t.valueAt(1, t.fieldByName("codigo").index()), Value(3));
    t.setFiltered(false);
    EXPECT_EQ(t.recordCount(), 4);
    Bookmark gone = t.bookmark();
    t.remove();
    EXPECT_FALSE(t.bookmarkValid(gone));
    EXPECT_THROW(t.gotoBookmark(gone), DatasetError);
}

// A filter that throws half-way (here on the row with 4) leaves the dataset as it was: turning the
// filter on and evaluating it again alike.
TEST(MemoryDatasetFilter, AFilterThatThrowsLeavesTheDatasetAsItWas) {
    MemoryDataset m;
    m.addField("a", FieldType::Integer);
    m.open();
    for (int i = 0; i < 10; ++i) {
        m.append();
        m.fieldByName("a").setInt(i);
        m.post();
    }
    auto evenOnly = [](Dataset& d) { return d.fieldByName("a").asInt() % 2 == 0; };
    // Taken in row order, it accepts 0, refuses 1, accepts 2, refuses 3 and then throws on 4, with
    // part of the rows already judged.
    auto throwsOnFour = [](Dataset& d) {
        if (d.fieldByName("a").asInt() == 4) throw std::runtime_error("filter failed");
        return d.fieldByName("a").asInt() % 2 == 0;
    };
    auto state = [&m] {
        return std::tuple(m.filtered(), m.recordCount(), m.recNo(), m.eof(), m.fieldByName("a").asInt());
    };

    m.last();
    m.onFilterRecord = throwsOnFour;
    EXPECT_THROW(m.setFiltered(true), std::runtime_error);
    EXPECT_EQ(state(), std::tuple(false, 10, 10, true, int64_t(9)));

    m.onFilterRecord = evenOnly;
    m.setFiltered(true);
    m.last();
    // The even values are 0, 2, 4, 6 and 8, so last() is row 5 with 8. An ASSERT, because the
    // checks after the failed refilter compare with this same starting point.
    ASSERT_EQ(state(), std::tuple(true, 5, 5, true, int64_t(8)));
    m.onFilterRecord = throwsOnFour;
    EXPECT_THROW(m.refilter(), std::runtime_error);
    EXPECT_EQ(state(), std::tuple(true, 5, 5, true, int64_t(8)));
    m.prior();
    EXPECT_EQ(m.fieldByName("a").asInt(), 6);
}

TEST_F(MemoryTest, CalculatedFieldsAndRowAccess) {
    MemoryDataset m;
    m.addField("qtd", FieldType::Integer);
    m.addField("preco", FieldType::Numeric);
    Field& total = m.addCalculatedField("total", FieldType::Numeric);
    total.setDisplayFormat("#,##0.00");
    m.onCalcFields = [](Dataset& d) {
        d.fieldByName("total").setDecimal(d.fieldByName("preco").asDecimal() *
                                          Decimal::fromInt(d.fieldByName("qtd").asInt()));
    };
    m.open();
    for (int i = 1; i <= 3; ++i) {
        m.append();
        m.fieldByName("qtd").setInt(i * 1000);
        m.fieldByName("preco").setText("1,5");
        m.post();
    }
    m.first();
    // 1000 times 1.5. The pattern's comma and point mark grouping and decimals; the shown text
    // uses a point for grouping and a comma for decimals.
    EXPECT_EQ(m.fieldByName("total").displayText(), "1.500,00");
    EXPECT_THROW(m.fieldByName("total").setInt(1), DatasetError);
    // A grid reads any row without moving the current one.
    EXPECT_EQ(m.displayTextAt(2, total.index()), "4.500,00");
    EXPECT_EQ(m.valueAt(1, 0), Value(2000));
    EXPECT_EQ(m.recNo(), 1);
    m.edit();
    m.fieldByName("qtd").setInt(2);
    EXPECT_EQ(m.fieldByName("total").asDecimal().toString(), "3.0");
    m.cancel();
    // What a calculated field reads outside the dataset changed: other rows show it at once, the
    // current row once it is computed again, and its controls hear of it.
    int fator = 1;
    m.onCalcFields = [&fator](Dataset& d) { d.fieldByName("total").setInt(d.fieldByName("qtd").asInt() * fator); };
    m.first();
    fator = 2;
    // The second row is computed on request, 2000 times 2, but the current row still holds the
    // 1000 computed when first() landed on it with fator 1.
    EXPECT_EQ(m.valueAt(1, total.index()).asInt(), 4000);
    EXPECT_EQ(m.valueAt(0, total.index()).asInt(), 1000);
    DataSource fonte(&m);
    Recorder controle;
    fonte.attach(&controle);
    m.recalculate();
    EXPECT_EQ(m.valueAt(0, total.index()).asInt(), 2000);
    EXPECT_EQ(m.fieldByName("total").asInt(), 2000);
    EXPECT_EQ(controle.kinds, std::vector<DataEventKind>{DataEventKind::RecordChanged});
    // Detached before controle goes away: it is declared after fonte, so it is destroyed first.
    fonte.detach(&controle);
    EXPECT_EQ(m.recNo(), 1);
    // Field settings survive closing and opening again.
    m.close();
    m.open();
    EXPECT_EQ(m.fieldByName("total").displayFormat(), "#,##0.00");
    EXPECT_EQ(&m.fieldByName("total"), &total);
}

TEST_F(MemoryTest, CachedUpdatesCancelAndRevert) {
    t.setCachedUpdates(true);
    t.edit();
    t.fieldByName("nome").setText("Alterado");
    t.post();
    t.next();
    t.remove();  // Maria
    t.append();
    t.fieldByName("codigo").setInt(9);
    t.post();
    EXPECT_TRUE(t.updatesPending());
    // Undoes the edit, the delete and the insert together; Maria must come back between the other
    // two, not at the end.
    t.cancelUpdates();
    EXPECT_FALSE(t.updatesPending());
    std::vector<std::string> names;
    for (t.first(); !t.eof(); t.next()) names.push_back(t.fieldByName("nome").asString());
    EXPECT_EQ(names, (std::vector<std::string>{"João", "Maria", "joana"}));

    t.first();
    t.edit();
    t.fieldByName("nome").setText("Outro");
    t.post();
    EXPECT_EQ(t.statusAt(0), UpdateStatus::Modified);
    t.revertRecord();
    EXPECT_EQ(t.fieldByName("nome").asString(), "João");
    EXPECT_EQ(t.updateStatus(), UpdateStatus::Unmodified);
}

TEST_F(MemoryTest, RevertLastDeleteBringsBackOnlyThatRow) {
    t.setCachedUpdates(true);
    t.edit();
    t.fieldByName("nome").setText("Alterado");
    t.post();
    t.next();
    t.remove();  // Maria
    t.revertLastDelete();
    EXPECT_EQ(t.fieldByName("nome").asString(), "Maria");
    EXPECT_EQ(t.statusAt(0), UpdateStatus::Modified);  // the other change is still pending
    EXPECT_EQ(t.recordCount(), 3);
    t.revertLastDelete();  // nothing left to bring back
    EXPECT_EQ(t.recordCount(), 3);
}

TEST_F(MemoryTest, DataSourceNotifiesAttachedControls) {
    DataSource ds(&t);
    Recorder r;
    ds.attach(&r);
    int dataChanges = 0;
    ds.onDataChange = [&](DataSource&, const Field*) { ++dataChanges; };
    t.next();
    EXPECT_EQ(r.count(DataEventKind::Scrolled), 1);
    t.edit();
    t.fieldByName("nome").setText("X");
    t.post();
    EXPECT_EQ(r.count(DataEventKind::UpdateData), 1);
    EXPECT_GE(r.count(DataEventKind::StateChanged), 2);
    EXPECT_GE(r.count(DataEventKind::RecordChanged), 1);
    EXPECT_GT(dataChanges, 0);

    r.kinds.clear();
    t.disableControls();
    // The calls nest: two disables need two enables. The first enable stays silent, and the second
    // sends a single DataSetChanged in place of the loop's scrolls.
    t.disableControls();
    for (t.first(); !t.eof(); t.next()) {
    }
    t.enableControls();
    EXPECT_TRUE(r.kinds.empty());
    t.enableControls();
    EXPECT_EQ(r.kinds, std::vector<DataEventKind>{DataEventKind::DataSetChanged});

    r.kinds.clear();
    t.fieldByName("preco").setVisible(false);
    t.fieldByName("preco").setVisible(false);
    EXPECT_EQ(r.kinds, std::vector<DataEventKind>{DataEventKind::LayoutChanged});

    r.kinds.clear();
    t.append();
    EXPECT_EQ(r.count(DataEventKind::RowInserted), 1);
    t.cancel();
    EXPECT_EQ(r.count(DataEventKind::RowRemoved), 1);
    t.close();
    EXPECT_EQ(r.kinds.back(), DataEventKind::ActiveChanged);
    ds.detach(&r);
}

TEST_F(MemoryTest, CancellingANewRowIsAMoveBackToTheRowBefore) {
    std::vector<std::string> log;
    t.beforeCancel = [&](Dataset&) { log.push_back("beforeCancel"); };
    t.afterCancel = [&](Dataset&) { log.push_back("afterCancel"); };
    t.beforeScroll = [&](Dataset& d) { log.push_back("beforeScroll " + d.fieldByName("codigo").asString()); };
    t.afterScroll = [&](Dataset& d) { log.push_back("afterScroll " + d.fieldByName("codigo").asString()); };
    // The text after beforeScroll is empty because the new row, still current at that moment, has
    // no code yet; by afterScroll the cursor is back on code 2.
    const std::vector<std::string> move = {"beforeCancel", "beforeScroll ", "afterCancel", "afterScroll 2"};
    struct Case {
        const char* name;
        std::function<void()> begin, end;
        std::vector<std::string> events;
    } cases[] = {
        {"cancel an inserted row", [&] { t.insert(); }, [&] { t.cancel(); }, move},
        {"cancel an appended row", [&] { t.append(); }, [&] { t.cancel(); }, move},
        {"delete a row being inserted", [&] { t.append(); }, [&] { t.remove(); }, move},
        {"cancel an edit stays put", [&] { t.edit(); }, [&] { t.cancel(); }, {"beforeCancel", "afterCancel"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t.setRecNo(2);
        c.begin();
        // Drops the events of setRecNo and of begin, so the log holds only what ending the insert
        // or edit raised.
        log.clear();
        c.end();
        EXPECT_EQ(log, c.events);
        // True for append as well: the row returned to is the one current before it, not the
        // neighbour at the end.
        EXPECT_EQ(t.fieldByName("codigo").asInt(), 2);
        EXPECT_EQ(t.recordCount(), 3);
    }
}

TEST_F(MemoryTest, AFailedSaveOfANewRowResumesAsAnInsert) {
    t.setCachedUpdates(true);
    // The new row was posted into the cache and its write then failed.
    t.append();
    t.fieldByName("codigo").setInt(9);
    t.fieldByName("nome").setText("Nova");
    t.post();
    t.resumeEditing();
    EXPECT_EQ(t.state(), DatasetState::Insert);
    EXPECT_EQ(t.fieldByName("nome").asString(), "Nova");
    EXPECT_TRUE(t.fieldByName("nome").oldValue().isNull());
    // Leaving the row posts the typed values again instead of dropping the row.
    t.first();
    EXPECT_EQ(t.recordCount(), 4);
    EXPECT_EQ(t.statusAt(3), UpdateStatus::Inserted);
    // Cancelling a resumed insert drops the new row, as any cancelled insert does.
    t.last();
    t.resumeEditing();
    t.cancel();
    EXPECT_EQ(t.recordCount(), 3);
    EXPECT_FALSE(t.updatesPending());
    // A row that already existed resumes as an edit of it.
    t.first();
    t.edit();
    t.fieldByName("nome").setText("Alterado");
    t.post();
    t.resumeEditing();
    EXPECT_EQ(t.state(), DatasetState::Edit);
    // The old value is the one from before the edit, not the Alterado that was already posted to
    // the cache.
    EXPECT_EQ(t.fieldByName("nome").oldValue(), Value("João"));
}
