#pragma once
// The accounting-posting inconsistencies this session recorded, as a list and as a printed report.
#include <QString>
#include <memory>

#include "framework/tf_single_form5.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"

class QPrinter;

namespace ordax::ui {
class DataGrid;
}
namespace ordax::report {
class Report;
class DatasetRowSource;
}  // namespace ordax::report

namespace ordax::framework {

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT
  public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* parent = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    QToolButton* B_Imprime;
    db::Query Q_Inconsistencia;
    db::DataSource DS_Inconsistencia;
    ui::DataGrid* DBGrid1;
    QString sEmpresaContabil;
    QString sPeriodoContabil;

    // Sends the report straight to the printer.
    void B_ImprimeClick();
    // The report "Relação Inconsistências Contabilização" over the list's rows.
    std::unique_ptr<report::Report> Relatorio();
    void imprime(QPrinter& printer);

  protected:
    void retranslateUi() override;

  private:
    std::unique_ptr<report::DatasetRowSource> linhas_;
};

}  // namespace ordax::framework
