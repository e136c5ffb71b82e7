/*
 * Lists the accounting inconsistencies recorded by the current session in a read-only grid and
 * prints them as a landscape report. Grid and report read the same query, but the grid shows a
 * shortened description and the report the full one. The constructor sets up the query, the
 * columns and the default header texts; retranslateUi then fills in the captions by position.
 * Printing builds a new report from the query, lays it out in pages and sends these to the
 * printer.
 */
#include "framework/tf_processar_contabilizacao_inconsistencia.h"

#include <QPrinter>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "framework/u_ordax.h"
#include "platform/db/format.h"
#include "platform/report/dataset_source.h"
#include "platform/report/document.h"
#include "platform/report/report.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/guard.h"

namespace ordax::framework {

namespace {
// The description is selected twice: DESCRICAO, cut to 250 characters, keeps grid rows short, and
// DESCRICAO_ERRO carries the whole text for the printed report. Dropping either leaves one of the
// two without its column.
const db::Statement kInconsistencias{
    "framework.inconsistencias",
    "SELECT I.CODIGO_EMPRESA, I.DATA, I.CHAVE, I.ESPECIE, I.DOCUMENTO, I.DESCRICAO_ERRO,\n"
    "       SUBSTR(I.DESCRICAO_ERRO, 1, 250) AS DESCRICAO\n"
    "  FROM ORDAX_FIS.INCONSISTENCIA_CONTABILIZACAO I\n"
    " WHERE I.SESSAO = ORDAX.SESSAO_ATUAL()\n"
    " ORDER BY I.DATA, I.ESPECIE"};
}  // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* parent)
    : TF_Single_Form5(parent), DS_Inconsistencia(&Q_Inconsistencia) {
    setObjectName("F_ProcessarContabilizacaoInconsistencia");
    B_Imprime =
        Panel_ToolBar->addButton("B_Imprime", style()->standardIcon(QStyle::SP_DialogSaveButton), B_Sair);
    ui::connectGuarded(B_Imprime, &QToolButton::clicked, this, [this](bool) { B_ImprimeClick(); });

    Q_Inconsistencia.name = "Q_Inconsistencia";
    // Only what this session recorded: other users' lists are theirs.
    Q_Inconsistencia.sql() = kInconsistencias;

    DBGrid1 = new ui::DataGrid(this);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setReadOnly(true);
    DBGrid1->setDataSource(&DS_Inconsistencia);
    // The footer of this column counts the rows; it can be seen only because setFooterVisible is
    // turned on below. The columns are added without captions, which retranslateUi supplies.
    auto& empresa = DBGrid1->addColumn("codigo_empresa", QString(), 60);
    empresa.summary = ui::Summary::Count;
    empresa.summaryFormat = "Total: 0";
    DBGrid1->addColumn("data", QString(), 80).displayFormat = "dd/mm/yyyy";
    DBGrid1->addColumn("chave", QString(), 90);
    DBGrid1->addColumn("especie", QString(), 60);
    DBGrid1->addColumn("documento", QString(), 80);
    DBGrid1->addColumn("descricao", QString(), 360);
    DBGrid1->applyColumns();
    DBGrid1->setFooterVisible(true);
    bodyLayout()->addWidget(DBGrid1, 1);
    resize(820, 420);

    // Default header texts: the current company's name and a period that starts and ends today, by
    // the date from DataHoraServidor. Relatorio reads both fields when it builds the header, so
    // values assigned before printing replace these.
    sEmpresaContabil = RazaoSocialDaEmpresa(EmpresaAtual().asDouble());
    const QString hoje = QString::fromStdString(db::dateToText(DataHoraServidor().date()));
    sPeriodoContabil = hoje + " a " + hoje;
    TF_ProcessarContabilizacaoInconsistencia::retranslateUi();
}

// Defined here, where the type behind linhas_ is complete, so that the owning pointer can delete
// it.
TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() = default;

void TF_ProcessarContabilizacaoInconsistencia::retranslateUi() {
    TF_Single_Form5::retranslateUi();
    setWindowTitle(tr("Inconsistências Contábeis"));
    setButtonTexts(B_Imprime, tr("&Imprime"), tr("Imprimir o relatório"));
    // Matched to the grid by position, so the order must follow the addColumn calls in the
    // constructor. Inserting a column there without a title here would shift every later caption.
    const QString titulos[] = {tr("Empresa"), tr("Data"),      tr("Chave"),
                               tr("Espécie"), tr("Documento"), tr("Descrição")};
    auto& colunas = DBGrid1->columns();
    // Stops at the shorter of the two lists, so an extra column keeps its caption and an extra
    // title is ignored.
    for (size_t i = 0; i < colunas.size() && i < std::size(titulos); ++i) colunas[i].caption = titulos[i];
    DBGrid1->applyColumns();
}

// Builds the whole report in code: page header, column captions, one detail line per row, and page
// footer. The result points to linhas_, which the form owns, so it must not be used after the form
// is gone or after another call of Relatorio, which replaces that row source.
std::unique_ptr<report::Report> TF_ProcessarContabilizacaoInconsistencia::Relatorio() {
    using report::Element;
    using report::ElementKind;
    auto r = std::make_unique<report::Report>();
    r->jobName = "Relação Inconsistências Contabilização";
    r->page.orientation = report::Orientation::Landscape;
    linhas_ = std::make_unique<report::DatasetRowSource>(Q_Inconsistencia);
    r->main.source = linhas_.get();

    // Fixed text. Callers needing another font or alignment change the returned element before
    // adding it, as the title does.
    auto label = [](const QString& name, const QString& text, QRectF rect, bool bold = false) {
        Element e;
        e.kind = ElementKind::Label;
        e.name = name;
        e.text = text;
        e.rect = rect;
        e.font.setBold(bold);
        return e;
    };
    // The element is named after its field, which is what lets the date be found by name further
    // down. A memo may grow in height, so a long description takes more lines and is not cut at 5.
    auto campo = [](const QString& field, QRectF rect, ElementKind kind = ElementKind::DataText) {
        Element e;
        e.kind = kind;
        e.name = field;
        e.field = field;
        e.rect = rect;
        if (kind == ElementKind::Memo) e.stretch = true;
        return e;
    };

    // Header: title, company and period.
    QFont titulo;
    titulo.setPointSize(12);
    titulo.setBold(true);
    r->pageHeader.height = 24;
    Element t = label("L_Titulo", "Relação Inconsistências Contabilização", QRectF(0, 0, 277, 7), true);
    t.font = titulo;
    t.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    r->pageHeader.add(t);
    r->pageHeader.add(label("L_Empresa", "Empresa:", QRectF(0, 9, 20, 5), true));
    r->pageHeader.add(label("L_EmpresaValor", sEmpresaContabil, QRectF(22, 9, 200, 5)));
    r->pageHeader.add(label("L_Periodo", "Período:", QRectF(0, 15, 20, 5), true));
    r->pageHeader.add(label("L_PeriodoValor", sPeriodoContabil, QRectF(22, 15, 100, 5)));

    // Column captions and rows.
    const struct {
        // Each x is the previous column's x plus its width plus a gap of 2: 0 + 18 + 2 = 20, then
        // 20 + 22 + 2 = 44. The last column ends at 138 + 139 = 277, the width of the title;
        // widening one column means moving those after it and shrinking the last.
        const char *caption, *field;
        double x, w;
    } colunas[] = {{"Empresa", "codigo_empresa", 0, 18}, {"Data", "data", 20, 22},
                   {"Chave", "chave", 44, 40},           {"Espécie", "especie", 86, 18},
                   {"Documento", "documento", 106, 30},  {"Descrição", "descricao_erro", 138, 139}};
    r->main.columnHeader.height = 6;
    r->main.detail.height = 5;
    // Caption and value use the same x and width, which keeps them aligned. The description is the
    // only memo because it is the uncut text.
    for (const auto& c : colunas) {
        r->main.columnHeader.add(
            label(QString("L_") + c.field, QString::fromUtf8(c.caption), QRectF(c.x, 0, c.w, 5), true));
        r->main.detail.add(
            campo(c.field, QRectF(c.x, 0, c.w, 5),
                  std::string_view(c.field) == "descricao_erro" ? ElementKind::Memo : ElementKind::DataText));
    }
    // Has to come after the loop, which is what adds the element looked up here.
    r->main.detail.find("data")->displayFormat = "dd/mm/yyyy";

    // Footer: the system's name, the issue date and the page.
    r->pageFooter.height = 7;
    r->pageFooter.add(label("L_Sistema", "Ordax - Sistemas Corporativos - RB", QRectF(0, 1, 100, 5)));
    r->pageFooter.add(label("L_Emissao", "Emissão:", QRectF(150, 1, 18, 5)));
    // Date and page number are system values, supplied when the pages are made and not read from
    // the query. The page number ends at 253 + 24 = 277, in line with the right edge of the
    // columns.
    Element data;
    data.kind = ElementKind::SystemValue;
    data.name = "S_Emissao";
    data.system = report::SystemKind::Date;
    data.rect = QRectF(169, 1, 30, 5);
    r->pageFooter.add(data);
    r->pageFooter.add(label("L_Pagina", "Pag.:", QRectF(240, 1, 12, 5)));
    Element pagina;
    pagina.kind = ElementKind::SystemValue;
    pagina.name = "S_Pagina";
    pagina.system = report::SystemKind::PageNumber;
    pagina.rect = QRectF(253, 1, 24, 5);
    r->pageFooter.add(pagina);
    return r;
}

// Keeps the report in a local variable until printing ends. Taking the printer as a parameter lets
// the same pages go to any QPrinter, for example one set to write a PDF file.
void TF_ProcessarContabilizacaoInconsistencia::imprime(QPrinter& printer) {
    auto r = Relatorio();
    report::produce(*r).print(printer);
}

// Prints at once on the default printer, without a print dialog, using the printer's own
// resolution and not the screen's.
void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick() {
    QPrinter printer(QPrinter::HighResolution);
    imprime(printer);
}

}  // namespace ordax::framework
