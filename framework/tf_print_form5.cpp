/*
 * Gives report screens their preview and print buttons and the shared export helpers. A click
 * passes through guarded, which ends the current edit, refuses a second run and then calls either
 * the handler set on the form or the virtual method of the derived form. The spreadsheet export
 * settles the file name, asks before overwriting, writes all rows and then offers to open the
 * result. Its failures end in a message, whereas preview and PDF errors reach the caller.
 */
#include "framework/tf_print_form5.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QStyle>
#include <QToolButton>
#include <QUrl>

#include "framework/tf_relatorio_exportar.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/report/dataset_source.h"
#include "platform/report/document.h"
#include "platform/report/format.h"
#include "platform/report/preview.h"
#include "platform/ui/guard.h"
#include "platform/ui/sheet_writer.h"

namespace ordax::framework {

namespace {

const QString kJaExiste =
    QStringLiteral("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?");

// A file that does not exist yet passes without a question; otherwise only an explicit Yes allows
// writing.
bool podeSobrescrever(const QString& caminho) {
    return !QFile::exists(caminho) ||
           ui::messageDlg(kJaExiste, ui::DlgType::Warning, ui::mbYesNo) == ui::mrYes;
}

// Writes every row of the dataset (as filtered) without moving its cursor.
void gravaPlanilha(const db::Dataset& ds, const QString& caminho) {
    // Only the suffix "xls", in upper or lower case, selects the older format; any other name is
    // written as xlsx.
    const bool xls = QFileInfo(caminho).suffix().compare(QStringLiteral("xls"), Qt::CaseInsensitive) == 0;
    auto sheet = ui::SheetWriter::create(xls ? ui::SheetFormat::Xls : ui::SheetFormat::Xlsx, caminho);
    sheet->addSheet(QStringLiteral("Relatório"));
    report::DatasetRowSource rows(ds);
    // The extra row is the caption line. With a limit of 65536 rows, 65535 data rows fit and one
    // more throws before any cell is written; exportar_excel2 turns that into its error message.
    if (rows.rowCount() + 1 > sheet->maxRows()) throw ui::SheetError("too many rows");
    for (int c = 0; c < ds.fieldCount(); ++c)
        sheet->writeText(0, c, QString::fromStdString(ds.field(c).displayLabel()));
    // Sheet row 0 holds the captions, so dataset row r goes to sheet row r + 1.
    for (int r = 0; r < rows.rowCount(); ++r) {
        for (int c = 0; c < ds.fieldCount(); ++c) {
            const db::Field& f = ds.field(c);
            const QString name = QString::fromStdString(f.name());
            const QVariant v = rows.value(r, name);
            // A value that is not valid leaves its cell empty; the column number still advances,
            // so later values stay under their captions.
            if (!v.isValid()) continue;
            // Numbers and dates are written as typed cells, so the spreadsheet can calculate and
            // sort with them. Everything else becomes text in the field's display format.
            switch (f.type()) {
                case db::FieldType::Integer:
                case db::FieldType::Float:
                case db::FieldType::Numeric:
                    sheet->writeNumber(r + 1, c, v.toDouble());
                    break;
                case db::FieldType::Date:
                case db::FieldType::DateTime:
                    // The writer is given a date and time, so a pure date is passed as the start
                    // of that day.
                    sheet->writeDateTime(
                        r + 1, c, v.typeId() == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime());
                    break;
                default:
                    sheet->writeText(r + 1, c, report::formatValue(v, rows.displayFormat(name)));
            }
        }
    }
    sheet->close();
}

}  // namespace

TF_Print_Form5::TF_Print_Form5(QWidget* parent) : TF_Single_Form5(parent) {
    setObjectName(QStringLiteral("TF_Print_Form5"));
    B_Visualiza = Panel_ToolBar->addButton(QStringLiteral("B_Visualiza"),
                                           style()->standardIcon(QStyle::SP_FileDialogContentsView), B_Sair);
    B_Imprime = Panel_ToolBar->addButton(QStringLiteral("B_Imprime"),
                                         style()->standardIcon(QStyle::SP_DialogSaveButton), B_Sair);
    B_Exportar = Panel_ToolBar->addButton(QStringLiteral("B_Exportar"), {}, B_Sair);
    B_Envia = Panel_ToolBar->addButton(QStringLiteral("B_Envia"), {}, B_Sair);
    // These two get no click handler here; a derived form that shows them connects them as well.
    Panel_ToolBar->setButtonVisible(B_Exportar, false);
    Panel_ToolBar->setButtonVisible(B_Envia, false);
    ui::connectGuarded(B_Visualiza, &QToolButton::clicked, this, [this](bool) { VisualizaProtegido(); });
    ui::connectGuarded(B_Imprime, &QToolButton::clicked, this, [this](bool) { ImprimeProtegido(); });
    TF_Print_Form5::retranslateUi();
}

void TF_Print_Form5::retranslateUi() {
    TF_Single_Form5::retranslateUi();
    setWindowTitle(tr("Relatorio"));
    setButtonTexts(B_Visualiza, tr("&Visualiza"), tr("Exibir o relatório em vídeo"));
    setButtonTexts(B_Imprime, tr("&Imprime"), tr("Imprimir o relatório"));
    setButtonTexts(B_Exportar, tr("E&xportar"));
    setButtonTexts(B_Envia, tr("&Envia"), tr("Enviar E-mail"));
}

// Common path of both buttons. Taking the focus away comes first so that the handler reads the
// value just typed; this happens even for a click that is then ignored.
void TF_Print_Form5::guarded(const std::function<void()>& handler, void (TF_Print_Form5::*fallback)()) {
    setActiveControl(nullptr);
    if (BotaoClicado) return;
    BotaoClicado = true;
    // Clears the flag when the handler returns or throws. Without it, one failed report would
    // leave both buttons dead until the form is recreated.
    struct Release {
        bool& flag;
        ~Release() { flag = false; }
    } release{BotaoClicado};
    // A handler set on the form wins over the method. The call through the member pointer is still
    // virtual, so B_VisualizaClick or B_ImprimeClick of the derived form runs, not the empty one
    // in this class.
    if (handler)
        handler();
    else
        (this->*fallback)();
}

void TF_Print_Form5::VisualizaProtegido() {
    guarded(EventoVisualizaFilho, &TF_Print_Form5::B_VisualizaClick);
}
void TF_Print_Form5::ImprimeProtegido() {
    guarded(EventoImprimeFilho, &TF_Print_Form5::B_ImprimeClick);
}

void TF_Print_Form5::Preview(report::Report& relatorio) {
    report::TF_Preview F_Preview;
    F_Preview.Execute(relatorio);
}

void TF_Print_Form5::exportar_relatorio(db::Dataset* Q_Registro, report::Report* ppRelatorio,
                                        int NumeroTotalColunas) {
    // The dialog gets plain pointers, so the dataset and the report must stay alive until
    // showModal returns.
    TF_RelatorioExportar dialog(this);
    dialog.Q_Registro = Q_Registro;
    dialog.ppRelatorio = ppRelatorio;
    dialog.NumeroTotalColunas = NumeroTotalColunas;
    dialog.showModal();
}

void TF_Print_Form5::exportar_excel2(const db::Dataset& Q_Registro, const QString& caminho) {
    // The extension is settled before the overwrite question so that it concerns the file really
    // written: "vendas" is checked as "vendas.xlsx".
    const QString arquivo = ui::withDefaultExtension(caminho, QStringLiteral("xlsx"));
    if (!podeSobrescrever(arquivo)) return;
    // Every standard exception, including the row limit, ends in the same message, and the return
    // skips the offer to open a file that was not completed.
    try {
        gravaPlanilha(Q_Registro, arquivo);
    } catch (const std::exception&) {
        ui::interaction().messageDlg(QStringLiteral("Erro ao Gerar Arquivo! Por favor verifique se esta "
                                                    "instalado o programa: Office ou OpenOffice."),
                                     ui::DlgType::Information, ui::mbOK);
        return;
    }
    if (ui::interaction().messageBox(
            QStringLiteral("Exportação concluída! \r\nDeseja visualizar a planilha?"),
            QStringLiteral(".:: Processo Concluído ::."), ui::BoxIcon::Question, ui::mbYesNo) == ui::mrYes)
        AbrePlanilha(arquivo);
}

void TF_Print_Form5::exportar_pdf(report::Report& ppRelatorio, const QString& caminho) {
    // The pages are produced before exportPdfAsking is entered, so an error in the report appears
    // before any question about the file.
    report::exportPdfAsking(report::produce(ppRelatorio), report::withPdfExtension(caminho));
}

// The path is made absolute because a file URL cannot depend on the current directory. The warning
// appears only when the desktop refuses the request; a program that starts and then fails is not
// noticed here.
void TF_Print_Form5::AbrePlanilha(const QString& arquivo) {
    // The desktop's program for the file type, started by the desktop: no shell sees the name.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(arquivo).absoluteFilePath())))
        ui::interaction().messageBox(
            QStringLiteral("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\nVerifique se "
                           "algum destes softwares estão instalado!"),
            QStringLiteral(".:: Advertência ::."), ui::BoxIcon::Warning, ui::mbOK);
}

void TF_Print_Form5::B_ConfiguraClick() {
    QPrinter printer;
    ui::interaction().printDialog(printer);
}

}  // namespace ordax::framework
