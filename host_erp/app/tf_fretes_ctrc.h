#pragma once
// The host ERP's freight-document list: pending, printed and cancelled road consignment notes of a
// company in a period, several selectable at once, printed on either customer layout by the module's
// freight exports. The form is the freight list the module's layouts print from.
#include <QWidget>

#include "freight_print/lista_fretes.h"
#include "host/exports.h"
#include "platform/db/connection.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/textprint/text_printer.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QPushButton;

namespace ordax::ui {
class DataGrid;
}

namespace host {

// Where the freight documents go: the preview unless a raw printer queue or an output file is set
// (ORDAX_FREIGHT_QUEUE, ORDAX_FREIGHT_FILE).
struct FreightPrinterSettings {
    QString queue;
    QString file;
    static FreightPrinterSettings fromEnvironment();
};

class TF_Fretes_CTRC : public QWidget, public ordax::freight_print::ListaFretes {
    Q_OBJECT
  public:
    TF_Fretes_CTRC(ordax::db::Connection& database, int company, ordax::host_api::FreightPrintFn palvreno,
                   ordax::host_api::FreightPrintFn tormelo, const FreightPrinterSettings& printer,
                   QWidget* parent = nullptr);
    ~TF_Fretes_CTRC() override;

    // --- what the module's layouts use ---
    ordax::db::Query& Q_Fretes() override { return fretes_; }
    std::vector<int> linhasSelecionadas() const override;
    ordax::textprint::TextPrinter& RDprint1() override { return printer_; }
    ordax::db::Query& Q_PropriedadeRural() override { return propriedade_; }
    ordax::freight_print::FiltrosFretes filtros() const override;

    // Reads the list again with the filters.
    void atualiza();
    void imprimePalvreno();
    void imprimeTormelo();

    QCheckBox* cbPendentes;
    QCheckBox* cbImpressos;
    QCheckBox* cbCancelados;
    QComboBox* DBLookupComboBox1;
    QDateEdit* AdrockDateTimeEdit1;
    QDateEdit* AdrockDateTimeEdit2;
    ordax::ui::DataGrid* DBGrid1;
    QPushButton* B_Atualizar;
    QPushButton* B_Palvreno;
    QPushButton* B_Tormelo;

  private:
    ordax::db::Query fretes_;
    ordax::db::DataSource dsFretes_;
    ordax::db::Query propriedade_;
    ordax::textprint::TextPrinter printer_;
    ordax::host_api::FreightPrintFn palvreno_;
    ordax::host_api::FreightPrintFn tormelo_;
};

}  // namespace host
