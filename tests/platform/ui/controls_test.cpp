// Data-aware controls bound to a data source, check boxes set from code, control kinds.
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>
#include <functional>

#include "platform/db/memory_dataset.h"
#include "platform/db/sql.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/num_edit.h"
#include "ui_fixture.h"

namespace ordax::ui {
namespace {

using db::FieldType;
using testing::UiTest;

// Drives data-aware controls through a real, active form bound to two in-memory datasets, and
// checks both directions of the binding. SetUp fills the clients and states, binds the controls to
// one shared source and leaves ANA as the current row, the start every bound check relies on. Some
// tests move, cancel or post the dataset and read the controls; others type, click or set values
// and read the fields. Leaving a control hands its value to the field first and runs the form's
// exit rule after that, so several tests look at the field from inside a rule or hook. The last
// test turns the lifetimes round and lets sources die before their controls.
class ControlsTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        // Fields are declared before open(), and addClient fills them by position, so this order
        // fixes the indexes 0 to 5 used there.
        clients.addField("CODIGO", FieldType::Integer);
        clients.addField("NOME", FieldType::Text, 10);
        clients.addField("ATIVO", FieldType::Text, 1);
        clients.addField("UF", FieldType::Text, 2);
        clients.addField("NASCIMENTO", FieldType::Date);
        clients.addField("TIPO", FieldType::Text, 1);
        clients.open();
        addClient(1, "ANA", "S", "SP", db::Date::fromYmd(1980, 5, 17), "F");
        // BETO gets a default date, which addClient leaves out of the row; this gives the tests a
        // null date beside ANA's real one.
        addClient(2, "BETO", "N", "RS", db::Date(), "J");
        // The controls are bound below without another move, so this call decides that they start
        // on ANA.
        clients.first();

        states.addField("SIGLA", FieldType::Text, 2);
        states.addField("NOME", FieldType::Text, 30);
        states.open();
        // Writing out the first std::pair lets the list's element type be deduced; the second
        // pair's braces then convert to it. RS goes in first, which makes it index 0 of the lookup
        // list.
        for (auto [s, n] : {std::pair{"RS", "Rio Grande do Sul"}, {"SP", "São Paulo"}}) {
            states.append();
            states.field(0).setText(s);
            states.field(1).setText(n);
            states.post();
        }

        // Widgets added to this layout become children of the form, which deletes them. They are
        // also added in the order a user would tab through them, with name before other.
        auto* layout = new QVBoxLayout(&form);
        layout->addWidget(name = new DBEdit);
        layout->addWidget(other = new DBEdit);
        layout->addWidget(active = new DBCheckBox(QStringLiteral("Ativo")));
        layout->addWidget(state = new DBLookupComboBox);
        layout->addWidget(birth = new DBDateEdit);
        layout->addWidget(kind = new DBRadioGroup(QStringLiteral("Tipo")));
        layout->addWidget(label = new DBText);
        // NOME is bound to both name and label, and UF to both other and state, so a value written
        // through one control can be watched in a second one.
        name->setDataSource(&source);
        name->setFieldName(QStringLiteral("NOME"));
        other->setDataSource(&source);
        other->setFieldName(QStringLiteral("UF"));
        active->setDataSource(&source);
        active->setFieldName(QStringLiteral("ATIVO"));
        // The first text stands for checked and the second for unchecked: a field holding "S"
        // ticks the box, and clearing the box writes "N".
        active->setValues(QStringLiteral("S"), QStringLiteral("N"));
        state->setDataSource(&source);
        state->setFieldName(QStringLiteral("UF"));
        // UF holds the SIGLA key while the combo shows the matching NOME: a client with "SP"
        // displays "São Paulo".
        state->setListSource(&stateSource, QStringLiteral("SIGLA"), QStringLiteral("NOME"));
        birth->setDataSource(&source);
        birth->setFieldName(QStringLiteral("NASCIMENTO"));
        // Captions and stored values run in parallel, so "F" is item 0 and "J" is item 1.
        kind->setItems({QStringLiteral("Física"), QStringLiteral("Jurídica")},
                       {QStringLiteral("F"), QStringLiteral("J")});
        kind->setDataSource(&source);
        kind->setFieldName(QStringLiteral("TIPO"));
        label->setDataSource(&source);
        label->setFieldName(QStringLiteral("NOME"));
        form.show();
        form.activateWindow();
        // Focus and key events need an active window, and activation arrives later than the
        // request. A fatal failure here also keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    void addClient(int code, const char* nome, const char* ativo, const char* uf, db::Date born,
                   const char* tipo) {
        clients.append();
        clients.field(0).setInt(code);
        clients.field(1).setText(nome);
        clients.field(2).setText(ativo);
        clients.field(3).setText(uf);
        // A date whose days() is 0 counts as no date: the field is not set at all, so it stays
        // null instead of receiving a day zero.
        if (born.days() != 0) clients.field(4).setDate(born);
        clients.field(5).setText(tipo);
        clients.post();
    }

    // Declaration order matters. Members die in reverse, so the form and its controls go first,
    // then the sources, then the datasets those sources point to.
    db::MemoryDataset clients, states;
    db::DataSource source{&clients}, stateSource{&states};
    Form form;
    // These pointers do not own anything; the form deletes the widgets.
    DBEdit *name = nullptr, *other = nullptr;
    DBCheckBox* active = nullptr;
    DBLookupComboBox* state = nullptr;
    DBDateEdit* birth = nullptr;
    DBRadioGroup* kind = nullptr;
    DBText* label = nullptr;
};

TEST_F(ControlsTest, ControlsShowTheCurrentRow) {
    EXPECT_EQ(name->text(), QStringLiteral("ANA"));
    EXPECT_TRUE(active->isChecked());
    EXPECT_EQ(state->currentText(), QStringLiteral("São Paulo"));
    EXPECT_EQ(birth->date(), QDate(1980, 5, 17));
    EXPECT_EQ(kind->itemIndex(), 0);
    EXPECT_EQ(label->text(), QStringLiteral("ANA"));

    // Only the dataset moves here. Each control has to follow through its source without being
    // told.
    clients.next();
    EXPECT_EQ(name->text(), QStringLiteral("BETO"));
    EXPECT_FALSE(active->isChecked());
    EXPECT_EQ(state->currentText(), QStringLiteral("Rio Grande do Sul"));
    // BETO's birth date was never set, so the editor must show null and not keep ANA's 1980 date.
    EXPECT_TRUE(birth->isNull());
    EXPECT_EQ(kind->itemIndex(), 1);
}

TEST_F(ControlsTest, CheckBoxSetFromCodeRunsItsClickRuleOnce) {
    CheckBox plain(QStringLiteral("Todos"));
    int plainClicks = 0;
    // A box without a data source follows the same rule: the hook runs on a change of state,
    // whether it comes from setChecked or from a click.
    plain.onClick = [&] { ++plainClicks; };
    plain.setChecked(true);
    EXPECT_EQ(plainClicks, 1);
    plain.setChecked(true);  // no change, no click
    EXPECT_EQ(plainClicks, 1);
    plain.click();
    EXPECT_EQ(plainClicks, 2);

    std::string seen;
    int clicks = 0;
    // Reading the field inside the hook pins down the order: the new value must be written before
    // onClick runs, otherwise seen would be "S".
    active->onClick = [&] {
        ++clicks;
        seen = clients.fieldByName("ATIVO").asString();
    };
    active->setChecked(false);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(seen, "N");  // the field already holds the new state
    EXPECT_EQ(clients.state(), db::DatasetState::Edit);
    // Cancelling puts "S" back and ticks the box again. The click count checked after the next
    // move covers this refresh too.
    clients.cancel();
    EXPECT_TRUE(active->isChecked());

    // Following the dataset to another row is not a click.
    clients.next();
    // BETO holds "N", so the box really did change from ticked to clear, yet the count stays at 1.
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, TypingEditsTheFieldAndTheExitRuleSeesIt) {
    std::string atExit;
    // The rule copies the field, not the control's text, so it shows that the typed value arrived
    // before the rule ran.
    form.setExitRule(name, [&] { atExit = clients.fieldByName("NOME").asString(); });
    name->setCharCase(CharCase::Upper);
    // The limit comes from the size given to NOME in SetUp; nothing here sets it on the control.
    EXPECT_EQ(name->maxLength(), 10);
    name->setFocus();
    // Selecting the old text makes the first key replace "ANA" instead of adding to it.
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("carla"));
    // Typing alone moves the dataset to Edit, although the field keeps its old value until the
    // control is left.
    EXPECT_EQ(clients.state(), db::DatasetState::Edit);
    EXPECT_EQ(name->text(), QStringLiteral("CARLA"));
    EXPECT_EQ(clients.fieldByName("NOME").asString(), "ANA");  // not handed over while typing
    QTest::keyClick(name, Qt::Key_Tab);
    EXPECT_EQ(atExit, "CARLA");
    EXPECT_EQ(label->text(), QStringLiteral("CARLA"));

    // On demand before a save: the typed value reaches the field without leaving the control.
    other->setFocus();
    other->selectAll();
    QTest::keyClicks(other, QStringLiteral("MG"));
    // No exit rule was set for this control, yet the call still hands its text to UF.
    form.runExitRule();
    EXPECT_EQ(clients.fieldByName("UF").asString(), "MG");
    EXPECT_EQ(QApplication::focusWidget(), other);
    // Nothing was posted in between, so one cancel drops both edits, CARLA and MG.
    clients.cancel();
    EXPECT_EQ(name->text(), QStringLiteral("ANA"));
}

TEST_F(ControlsTest, ClearingTheActiveControlPostsItsValueAndRunsItsExitRuleOnce) {
    int exits = 0;
    form.setExitRule(name, [&] { ++exits; });
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("DORA"));
    // Taking the focus away with no successor counts as leaving: the text goes to the field and
    // the rule runs, just as with Tab.
    form.setActiveControl(nullptr);
    EXPECT_EQ(clients.fieldByName("NOME").asString(), "DORA");
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(form.activeControl(), nullptr);
    other->setFocus();  // moving on from no control runs nothing more
    EXPECT_EQ(exits, 1);
    clients.cancel();
}

TEST_F(ControlsTest, RefusedValueKeepsTheFocus) {
    // The refusal comes from the field, not from a form rule. It is raised while the control hands
    // over its text, and the form turns it into a message and holds the focus.
    clients.fieldByName("NOME").onValidate = [](db::Field&, const db::Value& v) {
        if (v.asString() == "X") throw std::runtime_error("Nome inválido");
    };
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("X"));
    QTest::keyClick(name, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), name);
    // Stops the test if there is no message, because the next line indexes the list.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Nome inválido");
    clients.cancel();
    clients.fieldByName("NOME").onValidate = nullptr;
}

TEST_F(ControlsTest, LookupDateAndRadioWriteTheirFields) {
    state->setFocus();
    state->setCurrentIndex(0);
    // Qt emits activated only for a choice made by the user, so setCurrentIndex alone would not
    // stand for one; the test emits it by hand.
    emit state->activated(0);
    EXPECT_EQ(clients.fieldByName("UF").asString(), "RS");
    birth->setDate(QDate(1990, 2, 3));
    EXPECT_EQ(clients.fieldByName("NASCIMENTO").asString(), "03/02/1990");
    int radioClicks = 0;
    kind->onClick = [&] { ++radioClicks; };
    // Buttons come back in the order of the items, so index 1 is "Jurídica", stored as "J".
    kind->findChildren<QRadioButton*>()[1]->click();
    EXPECT_EQ(clients.fieldByName("TIPO").asString(), "J");
    EXPECT_EQ(radioClicks, 1);
    // Posting keeps the edits made above, and UF is read once more to see that it survived.
    clients.post();
    EXPECT_EQ(clients.fieldByName("UF").asString(), "RS");
}

TEST_F(ControlsTest, ControlKindsAndReadOnlySwitching) {
    QLineEdit plainEdit;
    TNumEdit number;
    QPushButton button;
    DataGrid grid;
    // Each widget is paired with the kind it must report. A bound edit, a plain line edit and a
    // number edit have to stay three different kinds.
    const std::pair<QWidget*, ControlKind> kinds[] = {
        {name, ControlKind::DataEdit},        {&plainEdit, ControlKind::Edit},
        {&number, ControlKind::NumEdit},      {active, ControlKind::DataCheckBox},
        {state, ControlKind::LookupComboBox}, {birth, ControlKind::DateEdit},
        {kind, ControlKind::RadioGroup},      {&button, ControlKind::Button},
        {&grid, ControlKind::Grid},           {&form, ControlKind::Container}};
    for (auto [w, k] : kinds) EXPECT_EQ(controlKind(w), k) << w->metaObject()->className();

    EXPECT_TRUE(setControlReadOnly(name, true));
    EXPECT_TRUE(name->isReadOnly());
    EXPECT_TRUE(setControlReadOnly(&grid, true));
    EXPECT_TRUE(grid.isReadOnly());
    // A button has no read-only state, so the call answers false; the result tells the caller
    // whether the switch applied.
    EXPECT_FALSE(setControlReadOnly(&button, true));
    setTabStop(name, false);
    // Without a tab stop the control can still be focused by mouse; only the keyboard skips it.
    EXPECT_EQ(name->focusPolicy(), Qt::ClickFocus);
    setTabStop(name, true);
    EXPECT_EQ(name->focusPolicy(), Qt::StrongFocus);
}

// A read-only field looks read-only: every edit kind takes the disabled background when it turns
// read-only, however it is switched, and white again when it opens.
TEST_F(ControlsTest, ReadOnlyFieldsShowTheDisabledBackground) {
    DBMemo memo;
    TNumEdit number;
    QLineEdit plainEdit;
    const QColor locked = memo.palette().color(QPalette::Disabled, QPalette::Base);
    // If the disabled background were white, locked and open fields would look alike and the
    // checks below would prove nothing.
    ASSERT_NE(locked, QColor(Qt::white));
    const auto background = [](QWidget* w) { return w->palette().color(QPalette::Active, QPalette::Base); };
    // Holding the switch as a function lets each row use its own control's setter, or the
    // platform's setControlReadOnly for the plain edit.
    struct Case {
        const char* how;
        QWidget* control;
        std::function<void(bool)> lock;
    } cases[] = {
        {"data edit", name, [&](bool on) { name->setReadOnly(on); }},
        {"data memo", &memo, [&](bool on) { memo.setReadOnly(on); }},
        {"number edit", &number, [&](bool on) { number.setReadOnly(on); }},
        {"date edit", birth, [&](bool on) { birth->setReadOnly(on); }},
        {"plain edit through the platform", &plainEdit, [&](bool on) { setControlReadOnly(&plainEdit, on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        c.lock(true);
        EXPECT_EQ(background(c.control), locked);
        // The inactive colour group must match as well, or a locked field would change its look
        // when its window loses activation.
        EXPECT_EQ(c.control->palette().color(QPalette::Inactive, QPalette::Base), locked);
        c.lock(false);
        EXPECT_EQ(background(c.control), QColor(Qt::white));
    }
    // The edit colour of a form's rule is the same colour.
    setEditColour(other, false);
    // The loop never touches other, so its colour can only come from the setEditColour call.
    EXPECT_EQ(background(other), locked);
}

// A form holding its data source as a member loses it before its child controls (members die
// before ~QWidget deletes the children): the controls must forget the source, not detach from
// freed memory (the sanitizer build catches that), and show nothing any more.
TEST_F(ControlsTest, ControlsForgetASourceThatDiesBeforeThem) {
    // The source is a member and the two controls are children, so destruction takes the source
    // first and the controls later, in the QWidget base.
    struct FormWithSource : QWidget {
        db::DataSource own{nullptr};
        DBEdit* edit = new DBEdit(this);
        DataGrid* grid = new DataGrid(this);
    };
    auto f = std::make_unique<FormWithSource>();
    f->own.setDataset(&clients);
    f->edit->setDataSource(&f->own);
    f->edit->setFieldName(QStringLiteral("NOME"));
    f->grid->setDataSource(&f->own);
    f->grid->addColumn(QStringLiteral("NOME"));
    f->grid->applyColumns();
    // No expectation follows, since nothing is left to inspect; the destruction itself is the
    // test.
    f.reset();

    // In this second half the controls outlive both sources, so their state can be examined
    // afterwards.
    auto own = std::make_unique<db::DataSource>(&clients);
    auto list = std::make_unique<db::DataSource>(&states);
    DBEdit edit;
    DataGrid grid;
    DBLookupComboBox combo;
    edit.setDataSource(own.get());
    edit.setFieldName(QStringLiteral("NOME"));
    grid.setDataSource(own.get());
    grid.addColumn(QStringLiteral("NOME"));
    grid.applyColumns();
    combo.setDataSource(own.get());
    combo.setFieldName(QStringLiteral("UF"));
    combo.setListSource(list.get(), QStringLiteral("SIGLA"), QStringLiteral("NOME"));
    // Proves that the controls held real content first; otherwise the empty results after the
    // reset would mean nothing.
    ASSERT_EQ(edit.text(), QStringLiteral("ANA"));
    ASSERT_EQ(grid.model()->rowCount(), 2);
    ASSERT_EQ(combo.count(), 2);
    // The combo depends on both sources, one for its field and one for its list, and loses them
    // one after the other.
    own.reset();
    list.reset();
    EXPECT_EQ(edit.link().dataSource(), nullptr);
    EXPECT_EQ(edit.text(), QString());
    EXPECT_EQ(grid.model()->dataSource(), nullptr);
    EXPECT_EQ(grid.model()->rowCount(), 0);
    EXPECT_EQ(combo.count(), 0);
}

}  // namespace
}  // namespace ordax::ui
