#pragma once
// The export dialog of a report: the target file and the format ("Excel" for the report's rows,
// "PDF" for its pages); "Salvar" writes it.
#include <memory>

#include "framework/tf_consult_form5.h"

class QComboBox;
class QLineEdit;

namespace ordax::db {
class Dataset;
}
namespace ordax::report {
class Report;
}

namespace ordax::framework {

class TF_Print_Form5;

class TF_RelatorioExportar : public TF_Consult_Form5 {
    Q_OBJECT
  public:
    explicit TF_RelatorioExportar(QWidget* parent = nullptr);
    ~TF_RelatorioExportar() override;

    QLineEdit* caminho;
    QToolButton* b_arquivo;
    QComboBox* cxComboFormaExportar;

    db::Dataset* Q_Registro = nullptr;
    report::Report* ppRelatorio = nullptr;
    int NumeroTotalColunas = 0;

    // "Salvar": the chosen export to the typed path.
    void B_LocalizaClick() override;
    // The save dialog; the chosen name goes into the path.
    void b_arquivoClick();

  protected:
    void retranslateUi() override;
    void formShow() override;

  private:
    std::unique_ptr<TF_Print_Form5> F_Print_Form5;
};

}  // namespace ordax::framework
