#pragma once
// Base of the report screens: the user sets the report's parameters on the form, then previews
// ("Visualiza") or prints ("Imprime"). Both buttons are guarded against a second click while the
// first is still running. The base also offers the preview window and the exports of a report's
// rows to a spreadsheet file and of its pages to a PDF file.
#include <functional>

#include "framework/tf_single_form5.h"

namespace ordax::db {
class Dataset;
}
namespace ordax::report {
class Report;
}

namespace ordax::framework {

class TF_Print_Form5 : public TF_Single_Form5 {
    Q_OBJECT
  public:
    explicit TF_Print_Form5(QWidget* parent = nullptr);

    QToolButton* B_Visualiza;
    QToolButton* B_Imprime;
    QToolButton* B_Exportar;  // hidden until a derived form shows it
    QToolButton* B_Envia;     // hidden until a derived form shows it

    // What the two buttons run. Derived forms override B_VisualizaClick and B_ImprimeClick, or set
    // these handlers, which take precedence.
    std::function<void()> EventoVisualizaFilho;
    std::function<void()> EventoImprimeFilho;
    // Set while a guarded button's handler runs.
    bool BotaoClicado = false;

    // The guarded clicks: the control being edited posts its value first; a click while another
    // guarded handler is running does nothing.
    void VisualizaProtegido();
    void ImprimeProtegido();

    // Runs the preview window on a report (its errors propagate).
    void Preview(report::Report& relatorio);
    // The export dialog for a report's rows and pages.
    void exportar_relatorio(db::Dataset* Q_Registro, report::Report* ppRelatorio, int NumeroTotalColunas);
    // The rows of a dataset to a spreadsheet file (".xlsx" added to a name without extension, the
    // older format for ".xls"): asks before overwriting, then offers to open the file.
    void exportar_excel2(const db::Dataset& Q_Registro, const QString& caminho);
    // The report's pages to a PDF file (".pdf" added unless the name ends in it): asks before
    // overwriting. Errors propagate.
    void exportar_pdf(report::Report& ppRelatorio, const QString& caminho);
    // Opens a spreadsheet file with the desktop's program for it.
    void AbrePlanilha(const QString& arquivo);
    // The print set-up dialog.
    void B_ConfiguraClick();

  protected:
    virtual void B_VisualizaClick() {}
    virtual void B_ImprimeClick() {}
    void retranslateUi() override;

  private:
    void guarded(const std::function<void()>& handler, void (TF_Print_Form5::*fallback)());
};

}  // namespace ordax::framework
