/*
 * Shows the host's freight documents by state, company and period, and prints the selected ones
 * through two functions of the module. The form itself is the ListaFretes the module works on: a
 * print button passes it over, and the module calls back for the selected rows, the datasets, the
 * printer and the filters. The filter widgets are the only store of the filter values; filtros
 * reads them afresh whenever the list is opened. Host and module set the query parameters through
 * the same aplicaFiltros.
 */
#include "tf_fretes_ctrc.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/db/statement.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/guard.h"

namespace host {

using namespace ordax;

namespace {

// The host's freight documents as of the filters: a state letter each of pending ("P"), printed
// ("I") and cancelled ("C"), or a blank that matches none.
const char* const kFretes =
    "SELECT c.* FROM ordax_fis.conhecimento_frete c\n"
    " WHERE c.codigo_empresa = :Empresa\n"
    "   AND c.situacao IN (:Pendentes, :Impressos, :Cancelados)\n"
    "   AND CAST(c.data_emissao AS date) BETWEEN :Data_Inicial AND :Data_Final\n"
    " ORDER BY c.numero_ctrc";

// The aliases are the column names the layouts read. The owner's number steps in only where the
// property's own is null, not where it is an empty text.
const char* const kPropriedade =
    "SELECT p.nome AS propriedade, p.cidade, p.uf, COALESCE(p.cpf_cnpj, p.cpf_proprietario) AS cpf,\n"
    "       p.inscricao_produtor AS inscricao\n"
    "  FROM ordax_fis.propriedade_rural p\n"
    " WHERE p.id_propriedade = :PROPRIEDADE";

// The constructor reads the columns by position, code first and name second, so their order
// matters.
const db::Statement kEmpresas{
    "host.empresas", "SELECT codigo_empresa, razao_social FROM ordax_fis.empresa ORDER BY codigo_empresa"};

db::Date paraData(const QDate& d) {
    return db::Date::fromYmd(d.year(), d.month(), d.day());
}

}  // namespace

// Unset variables give empty texts, and with both empty the form chooses the preview.
FreightPrinterSettings FreightPrinterSettings::fromEnvironment() {
    const auto env = QProcessEnvironment::systemEnvironment();
    return {env.value("ORDAX_FREIGHT_QUEUE"), env.value("ORDAX_FREIGHT_FILE")};
}

// Builds the queries, the filter widgets and the grid, and ends by loading the list. The database
// must outlive the form, as both datasets are built on it.
TF_Fretes_CTRC::TF_Fretes_CTRC(db::Connection& database, int company, host_api::FreightPrintFn palvreno,
                               host_api::FreightPrintFn tormelo, const FreightPrinterSettings& printer,
                               QWidget* parent)
    : QWidget(parent, Qt::Window),
      fretes_(database),
      dsFretes_(&fretes_),
      propriedade_(database),
      palvreno_(palvreno),
      tormelo_(tormelo) {
    setObjectName("F_Fretes_CTRC");
    setWindowTitle("Conhecimentos de Frete");
    resize(980, 560);
    fretes_.sql().setText(kFretes);
    propriedade_.sql().setText(kPropriedade);
    // Naming either a queue or a file turns the preview off.
    printer_.preview = printer.queue.isEmpty() && printer.file.isEmpty();
    printer_.printerQueue = printer.queue;
    printer_.outputFile = printer.file;

    auto* filtros = new QGridLayout;
    cbPendentes = new QCheckBox("Pendentes", this);
    cbImpressos = new QCheckBox("Impressos", this);
    cbCancelados = new QCheckBox("Cancelados", this);
    // Pending documents alone are shown at first. The query then gets P and two blanks for its
    // three states.
    cbPendentes->setChecked(true);
    DBLookupComboBox1 = new QComboBox(this);
    // The box shows the company's name and carries its code as a qlonglong; findData below
    // searches with that same type.
    for (const db::Row& e : db::all(database, kEmpresas))
        DBLookupComboBox1->addItem(QString::fromStdString(e[1].asString()),
                                   QVariant::fromValue<qlonglong>(e[0].asInt()));
    // A company missing from the list gives index -1, which leaves nothing chosen; filtros allows
    // for that.
    DBLookupComboBox1->setCurrentIndex(DBLookupComboBox1->findData(QVariant::fromValue<qlonglong>(company)));
    // Both ends of the period count: on 31 March the list runs from 1 March to 31 March, which is
    // 31 days.
    AdrockDateTimeEdit1 = new QDateEdit(QDate::currentDate().addDays(-30), this);
    AdrockDateTimeEdit2 = new QDateEdit(QDate::currentDate(), this);
    for (QDateEdit* d : {AdrockDateTimeEdit1, AdrockDateTimeEdit2}) {
        d->setDisplayFormat("dd/MM/yyyy");
        d->setCalendarPopup(true);
    }
    B_Atualizar = new QPushButton("&Atualizar", this);
    filtros->addWidget(cbPendentes, 0, 0);
    filtros->addWidget(cbImpressos, 0, 1);
    filtros->addWidget(cbCancelados, 0, 2);
    filtros->addWidget(new QLabel("Empresa", this), 0, 3);
    filtros->addWidget(DBLookupComboBox1, 0, 4);
    filtros->addWidget(new QLabel("Período", this), 0, 5);
    filtros->addWidget(AdrockDateTimeEdit1, 0, 6);
    filtros->addWidget(new QLabel("a", this), 0, 7);
    filtros->addWidget(AdrockDateTimeEdit2, 0, 8);
    filtros->addWidget(B_Atualizar, 0, 9);
    filtros->setColumnStretch(4, 1);

    DBGrid1 = new ui::DataGrid(this);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->addColumn("NUMERO_CTRC", "Número", 70);
    DBGrid1->addColumn("DATA_EMISSAO", "Emissão", 90).displayFormat = "dd/mm/yyyy";
    DBGrid1->addColumn("SITUACAO", "Situação", 60);
    DBGrid1->addColumn("NOME_REMETENTE", "Remetente", 220);
    DBGrid1->addColumn("NOME_DESTINATARIO", "Destinatário", 220);
    DBGrid1->addColumn("CIDADE_DESTINATARIO", "Cidade", 130);
    DBGrid1->addColumn("VALOR_TOTAL", "Valor Total", 90).displayFormat = "#,##0.00";
    DBGrid1->setDataSource(&dsFretes_);
    DBGrid1->setReadOnly(true);
    // Several documents can be marked at once, and each selected row becomes a page of the print
    // job.
    DBGrid1->setMultiSelect(true);

    auto* botoes = new QHBoxLayout;
    B_Palvreno = new QPushButton("Imprimir Layout &Palvreno", this);
    B_Tormelo = new QPushButton("Imprimir Layout &Tormelo", this);
    botoes->addStretch();
    botoes->addWidget(B_Palvreno);
    botoes->addWidget(B_Tormelo);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filtros);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(botoes);

    // The handlers run guarded because opening the query or printing can throw, and an exception
    // should not escape from a Qt signal.
    ui::connectGuarded(B_Atualizar, &QPushButton::clicked, this, [this] { atualiza(); });
    ui::connectGuarded(B_Palvreno, &QPushButton::clicked, this, [this] { imprimePalvreno(); });
    ui::connectGuarded(B_Tormelo, &QPushButton::clicked, this, [this] { imprimeTormelo(); });
    // Comes last, since it reads the filter widgets and clears the grid's selection, so all of
    // them must exist.
    atualiza();
}

TF_Fretes_CTRC::~TF_Fretes_CTRC() = default;

// The numbers refer to rows of fretes_ as it is now open, and stop being meaningful once the query
// is reopened.
std::vector<int> TF_Fretes_CTRC::linhasSelecionadas() const {
    return DBGrid1->selectedRows();
}

freight_print::FiltrosFretes TF_Fretes_CTRC::filtros() const {
    freight_print::FiltrosFretes f;
    f.pendentes = cbPendentes->isChecked();
    f.impressos = cbImpressos->isChecked();
    f.cancelados = cbCancelados->isChecked();
    // With no company chosen the field keeps its default value, and no code is read from a missing
    // item.
    if (DBLookupComboBox1->currentIndex() >= 0)
        f.empresa = db::Value(DBLookupComboBox1->currentData().toLongLong());
    f.dataInicial = paraData(AdrockDateTimeEdit1->date());
    f.dataFinal = paraData(AdrockDateTimeEdit2->date());
    return f;
}

// Reloads the list for the current filters. The query is closed before its parameters change, and
// the new values take effect when it is opened again.
void TF_Fretes_CTRC::atualiza() {
    const freight_print::FiltrosFretes f = filtros();
    fretes_.close();
    freight_print::aplicaFiltros(fretes_, f);
    fretes_.open();
    // Selected rows are known by number, so after a reload an old selection could point at other
    // documents and print them.
    DBGrid1->clearSelection();
}

// The module is handed this form as the freight list it prints from.
void TF_Fretes_CTRC::imprimePalvreno() {
    // The cast matters because the export takes a void pointer and the module turns it straight
    // back into a ListaFretes pointer. The form also derives from QWidget, so its own address need
    // not be that of its ListaFretes part, and passing plain this could send the module's virtual
    // calls astray.
    palvreno_(static_cast<freight_print::ListaFretes*>(this));
}

void TF_Fretes_CTRC::imprimeTormelo() {
    // The same cast is needed here for the same reason. No reload follows, as the module refreshes
    // the list itself.
    tormelo_(static_cast<freight_print::ListaFretes*>(this));
}

}  // namespace host
