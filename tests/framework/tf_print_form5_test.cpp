// Report screens: guarded preview and print buttons, and the exports to PDF and spreadsheet files.
#include "framework/tf_print_form5.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrl>

#include "dialog_fixture.h"
#include "framework/tf_relatorio_exportar.h"
#include "platform/db/memory_dataset.h"
#include "platform/report/report.h"

using namespace ordax;
using namespace ordax::framework;
using ordax::framework::testing::DialogTest;

// Stands in for the desktop: records the files it is asked to open.
class Desktop : public QObject {
    Q_OBJECT
  public:
    // Qt calls the handler by its name as text, so open has to remain a slot under that name.
    // Until the handler is removed, file addresses passed to QDesktopServices come here and no
    // real program starts.
    Desktop() { QDesktopServices::setUrlHandler("file", this, "open"); }
    // The registration holds for the whole application, so it has to end with this object.
    ~Desktop() override { QDesktopServices::unsetUrlHandler("file"); }
    QList<QUrl> opened;
  public slots:
    void open(const QUrl& url) { opened << url; }
};

namespace {

// Holds one source for each kind of export: a dataset with one row for the spreadsheets and a
// report with a title label for the PDF files.
class PrintForm : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        data.addField("CODIGO", db::FieldType::Text, 10);
        data.addField("VALOR", db::FieldType::Numeric, 0, 15, 2);
        data.addField("EMISSAO", db::FieldType::Date);
        data.open();
        // EMISSAO is never filled, so the exported row also carries an empty date, and "007" is
        // text whose zeros belong to the value.
        data.append();
        data.fieldByName("CODIGO").setText("007");
        data.fieldByName("VALOR").setDecimal(*db::Decimal::parse("12.50"));
        data.post();
        report::Element title;
        title.kind = report::ElementKind::Label;
        title.text = "Relatório de Teste";
        title.rect = QRectF(0, 0, 100, 8);
        relatorio.pageHeader.height = 10;
        relatorio.pageHeader.add(title);
    }

    // A file that cannot be opened reads as empty, so a check on its first bytes fails plainly.
    static QByteArray contents(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    db::MemoryDataset data;
    report::Report relatorio;
    QTemporaryDir dir;
};

// Makes the preview handler click its own button again, and throw on demand, to exercise the guard
// around the buttons.
class Counting : public TF_Print_Form5 {
  public:
    int previews = 0;
    bool fail = false;

  protected:
    void B_VisualizaClick() override {
        ++previews;
        // Without the guard this click would call the handler again without end; with it, one
        // click by the user counts one preview.
        B_Visualiza->click();  // a second click while the first still runs
        if (fail) throw std::runtime_error("falhou");
    }
};

TEST_F(PrintForm, GuardedButtonsRunOnceAndReleaseAfterAnError) {
    Counting form;
    EXPECT_EQ(form.windowTitle(), "Relatorio");
    EXPECT_EQ(form.B_Visualiza->text(), "&Visualiza");
    EXPECT_EQ(form.B_Imprime->toolTip(), "Imprimir o relatório");
    // The form must be on screen before the next checks, because child widgets of a hidden window
    // report themselves as not visible in any case.
    showActive(form);
    EXPECT_FALSE(form.B_Exportar->isVisible());
    EXPECT_FALSE(form.B_Envia->isVisible());

    form.B_Visualiza->click();
    EXPECT_EQ(form.previews, 1);
    form.fail = true;
    // That this click arrives at all, taking the count from 1 to 2, shows the guard was released
    // after the first. It then throws, and BotaoClicado must be false again or the buttons would
    // stay dead.
    form.B_Visualiza->click();
    EXPECT_EQ(form.previews, 2);
    EXPECT_EQ(errors, std::vector<std::string>{"falhou"});
    EXPECT_FALSE(form.BotaoClicado);

    int prints = 0;
    form.EventoImprimeFilho = [&] { ++prints; };
    form.B_Imprime->click();
    EXPECT_EQ(prints, 1);
}

TEST_F(PrintForm, PdfExportAddsTheExtensionOnlyWhenMissingAndAsksBeforeOverwriting) {
    TF_Print_Form5 form;
    ui->answer(ui::mrOk);
    form.exportar_pdf(relatorio, dir.filePath("sem_extensao"));
    EXPECT_TRUE(QFile::exists(dir.filePath("sem_extensao.pdf")));
    EXPECT_EQ(ui->last().text, "Relatório exportado com sucesso");

    ui->answer(ui::mrOk);
    // The extension is recognised in capitals too, so no second one is added.
    form.exportar_pdf(relatorio, dir.filePath("com.PDF"));
    EXPECT_TRUE(QFile::exists(dir.filePath("com.PDF")));
    EXPECT_FALSE(QFile::exists(dir.filePath("com.PDF.pdf")));

    // An existing file: No leaves it alone, Yes replaces it.
    const QString path = dir.filePath("existente.pdf");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("antigo");
    }
    // Empties the record so that the count of 1 covers this export alone: the overwrite question,
    // with no success message after the No.
    ui->clearQuestions();
    ui->answer(ui::mrNo);
    form.exportar_pdf(relatorio, path);
    EXPECT_EQ(ui->questions().size(), 1u);
    EXPECT_EQ(ui->last().text, "O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?");
    EXPECT_EQ(ui->last().type, ui::DlgType::Warning);
    EXPECT_EQ(contents(path), "antigo");
    // Two answers in the order they are used: Yes to overwriting, then OK to the success message.
    ui->answer(ui::mrYes).answer(ui::mrOk);
    form.exportar_pdf(relatorio, path);
    EXPECT_TRUE(contents(path).startsWith("%PDF"));
}

TEST_F(PrintForm, SpreadsheetExportAsksBeforeOverwritingAndOpensThroughTheDesktop) {
    TF_Print_Form5 form;
    // Has to exist before the export, because the Yes below opens the finished file during the
    // call.
    Desktop desktop;
    ui->answer(ui::mrYes);
    form.exportar_excel2(data, dir.filePath("planilha"));
    const QString xlsx = dir.filePath("planilha.xlsx");
    // An xlsx file is a ZIP package, and those begin with "PK".
    EXPECT_TRUE(contents(xlsx).startsWith("PK"));
    EXPECT_EQ(ui->last().text, "Exportação concluída! \r\nDeseja visualizar a planilha?");
    EXPECT_EQ(ui->last().caption, ".:: Processo Concluído ::.");
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(desktop.opened[0], QUrl::fromLocalFile(xlsx));

    // A name with its own extension keeps it (and its format).
    ui->answer(ui::mrNo);
    form.exportar_excel2(data, dir.filePath("antiga.xls"));
    EXPECT_TRUE(QFile::exists(dir.filePath("antiga.xls")));
    EXPECT_FALSE(QFile::exists(dir.filePath("antiga.xls.xlsx")));

    // The bytes are kept so that a refused overwrite can be shown to leave the file exactly as it
    // was.
    const QByteArray before = contents(xlsx);
    ui->clearQuestions();
    ui->answer(ui::mrNo);
    form.exportar_excel2(data, xlsx);
    EXPECT_EQ(ui->questions().size(), 1u);
    EXPECT_EQ(ui->last().text, "O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?");
    EXPECT_EQ(contents(xlsx), before);
    // Still the single file from the first export: answering No after antiga.xls and refusing to
    // overwrite both open nothing.
    EXPECT_EQ(desktop.opened.size(), 1);

    // A folder that does not exist: the export's own message, nothing opened.
    ui->answer(ui::mrOk);
    form.exportar_excel2(data, dir.filePath("nao/existe.xlsx"));
    EXPECT_EQ(
        ui->last().text,
        "Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.");
}

TEST_F(PrintForm, ExportDialogAsksForThePathAndWritesTheChosenFormat) {
    TF_Print_Form5 form;
    // Runs inside exportar_relatorio while the dialog is open. The same dialog serves three
    // attempts: no path, a spreadsheet and a PDF.
    ui->answerForm([&](ui::Form& f) {
        // The cast is to a reference, so another kind of form throws here instead of being used
        // wrongly.
        auto& dialog = dynamic_cast<TF_RelatorioExportar&>(f);
        EXPECT_EQ(dialog.windowTitle(), "Exportar");
        EXPECT_EQ(dialog.B_Localiza->text(), "&Salvar");
        EXPECT_EQ(dialog.cxComboFormaExportar->currentText(), "Excel");
        dialog.B_Localiza->click();
        EXPECT_EQ(ui->last().text,
                  "Não foi informado o caminho para salvar o arquivo. Por favor, verifique!");

        // The browse dialog gives the spreadsheet's extension to a name typed without one.
        dialog.b_arquivo->click();
        EXPECT_EQ(dialog.caminho->text(), dir.filePath("relatorio.xlsx"));
        dialog.B_Localiza->click();
        EXPECT_TRUE(QFile::exists(dir.filePath("relatorio.xlsx")));

        // The path again has no extension; the one added must follow the format chosen in the box,
        // now .pdf.
        dialog.caminho->setText(dir.filePath("relatorio"));
        dialog.cxComboFormaExportar->setCurrentText("PDF");
        dialog.B_Localiza->click();
        EXPECT_TRUE(QFile::exists(dir.filePath("relatorio.pdf")));
        return ui::mrCancel;
    });
    // In order of use: OK to the missing path, the name for the browse dialog, No to viewing the
    // spreadsheet, OK to the PDF's success message.
    ui->answer(ui::mrOk).answerFile(dir.filePath("relatorio")).answer(ui::mrNo).answer(ui::mrOk);
    form.exportar_relatorio(&data, &relatorio, 0);
    EXPECT_TRUE(errors.empty());
}

}  // namespace

#include "tf_print_form5_test.moc"
