// Control switching, grid export and user preferences.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include "framework/datamodule_library.h"
#include "framework/u_ordax.h"
#include "platform/db/memory_dataset.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/scripted_interaction.h"
#include "support/pg_test.h"
#include "support/qt_test.h"

using namespace ordax;
using namespace ordax::framework;
using namespace ordax::test;

namespace {

// Drives the control, export and preference routines through real Qt widgets, with an in-memory
// dataset behind the data controls and a PostgreSQL session behind the preferences. Each test runs
// with a ScriptedInteraction installed as the current interaction: answers are queued on script_
// before the routine that asks for them runs, and the recorded questions are read back afterwards.
// Complaints the script raises through its callback become test failures. SetUp keeps the
// interaction it replaces in previous_ and TearDown puts it back, so script_ is valid only between
// the two.
class Controls : public ::testing::Test {
  protected:
    void SetUp() override {
        qtApp();
        auto s = std::make_unique<ui::ScriptedInteraction>(
            [](const QString& why) { ADD_FAILURE() << why.toStdString(); });
        // The raw pointer is taken before the move, because ownership then passes to
        // setInteraction.
        script_ = s.get();
        previous_ = ui::setInteraction(std::move(s));
    }
    void TearDown() override { ui::setInteraction(std::move(previous_)); }
    ui::ScriptedInteraction* script_ = nullptr;
    std::unique_ptr<ui::Interaction> previous_;
};

}  // namespace

TEST_F(Controls, EditingModeSwitchesEachKindOfControl) {
    QWidget form;
    auto* edit = new QLineEdit(&form);
    auto* memo = new QPlainTextEdit(&form);
    auto* panel = new QWidget(&form);
    auto* inner = new QLineEdit(panel);
    auto* button = new QPushButton("Gravar", panel);
    auto* check = new QCheckBox("Opcao", &form);

    // Mode 0 makes text inputs read-only but leaves them enabled; buttons and check boxes have no
    // read-only state in Qt, so they are disabled instead.
    HabilitaEdicao(&form, 0);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_FALSE(edit->focusPolicy() & Qt::TabFocus);
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_TRUE(memo->focusPolicy() & Qt::TabFocus) << "a read-only memo stays reachable by Tab";
    EXPECT_TRUE(inner->isReadOnly()) << "controls inside a panel are switched too";
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(check->isEnabled());

    HabilitaEdicao(&form, 1);
    EXPECT_FALSE(edit->isReadOnly());
    EXPECT_TRUE(edit->focusPolicy() & Qt::TabFocus);
    EXPECT_FALSE(inner->isReadOnly());
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(check->isEnabled());

    // Starts from the editable state mode 1 left behind, so each check sees a change. Here the
    // memo is disabled, while mode 0 only made it read-only.
    HabilitaControles(&form, false);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_FALSE(memo->isEnabled());
    EXPECT_FALSE(button->isEnabled());
    HabilitaControles(&form, true);
    EXPECT_FALSE(edit->isReadOnly());
    EXPECT_TRUE(memo->isEnabled());
}

// An editable data combo made read-only keeps its field whatever item the user picks; the list
// does not open. Made editable again, a choice writes the field.
TEST_F(Controls, ReadOnlyDataComboWritesNothing) {
    db::MemoryDataset t;
    t.addField("UF", db::FieldType::Text, 2);
    t.open();
    t.append();
    t.field(0).setText("SP");
    // Posting leaves the dataset in Browse, so an edit started by a later key would show in the
    // state check.
    t.post();
    db::DataSource source(&t);
    QWidget form;
    auto* combo = new ui::DBComboBox(&form);
    combo->setEditable(true);
    combo->addItems({"RS", "SC", "SP"});
    combo->setDataSource(&source);
    combo->setFieldName("UF");
    form.show();
    combo->setFocus();

    HabilitaCampo(combo, 0);
    // The index stands at 0 (RS) although the field holds SP, which is item 2; Down therefore
    // moves to item 1, SC.
    ASSERT_EQ(combo->currentIndex(), 0);
    QTest::keyClick(combo, Qt::Key_Down);  // picks "SC"
    // Alt+Down is Qt's key for opening the list.
    QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(t.field(0).asString(), "SP");
    EXPECT_EQ(t.state(), db::DatasetState::Browse);
    EXPECT_EQ(combo->currentText(), "SP");
    EXPECT_FALSE(combo->view()->isVisible());

    HabilitaCampo(combo, 1);
    // Up reaches RS at index 0 from SC at index 1, so the earlier Down moved the index even though
    // field and text stayed at SP.
    QTest::keyClick(combo, Qt::Key_Up);  // picks "RS"
    EXPECT_EQ(t.field(0).asString(), "RS");
}

TEST_F(Controls, GridExportAsksForTheFileAndTakesTheFiltersExtension) {
    db::MemoryDataset data;
    data.addField("CODIGO", db::FieldType::Text, 10);
    data.addField("VALOR", db::FieldType::Numeric, 0, 15, 2);
    data.open();
    data.append();
    data.fieldByName("CODIGO").setText("007");
    data.fieldByName("VALOR").setDecimal(*db::Decimal::parse("12.50"));
    data.post();
    db::DataSource source(&data);
    ui::DataGrid grid;
    grid.setDataSource(&source);
    grid.addColumn("CODIGO", "Código");
    grid.addColumn("VALOR", "Valor");

    QTemporaryDir dir;
    const QString base = dir.filePath("dados");

    // A name typed without extension gets the chosen filter's: the second filter is .xls.
    script_->answerFile(base, 1).answer(ui::mrOk);
    // The file dialog uses up the first queued answer and the closing message the second.
    ExportaGrid(grid);
    EXPECT_TRUE(QFile::exists(base + ".xls"));
    EXPECT_EQ(script_->questions().front().caption, "Exportar dados do grid");
    EXPECT_EQ(script_->last().text, "Exportação do grid concluída.");

    // An existing file is replaced only after Yes.
    script_->clearQuestions();
    // The first export created this file, so the name leads to the replace question. After No
    // there is no closing message, which leaves that question as the last one recorded.
    script_->answerFile(base + ".xls").answer(ui::mrNo);
    ExportaGrid(grid);
    EXPECT_EQ(script_->last().text, "Arquivo já existe. Deseja substituí-lo?");
    EXPECT_EQ(script_->last().type, ui::DlgType::Confirmation);

    // Filters count from 0, and the first one gives .xlsx. That file does not exist yet, so the
    // single mrOk for the closing message is enough.
    script_->answerFile(base, 0).answer(ui::mrOk);
    ExportaGrid(grid);
    EXPECT_TRUE(QFile::exists(base + ".xlsx"));

    // A typed extension is kept rather than swapped for the filter's. No message answer is queued,
    // since the refusal arrives as an exception.
    script_->answerFile(base + ".csv");
    try {
        ExportaGrid(grid);
        ADD_FAILURE();
    } catch (const AppError& e) {
        EXPECT_STREQ(e.what(), "Extensão de arquivo não suportada!");
    }
    EXPECT_FALSE(QFile::exists(base + ".csv"));

    // Cancel ends quietly.
    script_->answerFile("");
    ExportaGrid(grid);
}

TEST_F(Controls, PreferencesRoundTripForBoxesAtAnyDepth) {
    PgConn session = connectAs("ordax_clerk");
    exec(session.get(), "SET ROLE ordax_user");
    TDataModule_Library dm;
    // The preference routines take no connection argument; they work over the one lent here. The
    // session variable keeps ownership.
    dm.Database1.adopt(session.get());

    QGroupBox group;
    auto* a = new QCheckBox("A", &group);
    // Object names matter: each box is stored under its own as a section, such as [cbPendentes]
    // with Checked=.
    a->setObjectName("cbPendentes");
    auto* panel = new QWidget(&group);
    auto* b = new QCheckBox("B", panel);
    b->setObjectName("cbImpressos");
    a->setChecked(true);
    b->setChecked(false);
    GravaPreferenciaUsuario("F_TESTE", &group);
    a->setChecked(false);
    b->setChecked(true);
    GravaPreferenciaUsuario("F_TESTE", &group);  // the second save updates the same row
    EXPECT_EQ(scalar(session.get(), "SELECT count(*) FROM ordax.preferencia_usuario WHERE form = 'F_TESTE'"),
              "1");

    // Both boxes are set opposite to what was saved last, so a load that did nothing would fail.
    a->setChecked(true);
    b->setChecked(false);
    LePreferenciaUsuario("F_TESTE", &group);
    EXPECT_FALSE(a->isChecked());
    EXPECT_TRUE(b->isChecked());

    // A value that is not a Boolean leaves its box alone; a screen without a row changes nothing.
    a->setChecked(true);
    // With both boxes checked, A staying on shows its bad value was skipped, and B going off shows
    // the section after it was still read.
    b->setChecked(true);
    exec(session.get(),
         "UPDATE ordax.preferencia_usuario SET preferencia = "
         "convert_to(E'[cbPendentes]\\nChecked=talvez\\n[cbImpressos]\\nChecked=False\\n', 'UTF8') WHERE "
         "form = 'F_TESTE'");
    LePreferenciaUsuario("F_TESTE", &group);
    EXPECT_TRUE(a->isChecked());
    EXPECT_FALSE(b->isChecked());
    LePreferenciaUsuario("F_OUTRA", &group);
    EXPECT_TRUE(a->isChecked());
    // Takes the session back from the data module before both go out of scope.
    dm.Database1.release();
}
