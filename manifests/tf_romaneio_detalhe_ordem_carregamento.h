#pragma once
// The loading-order editor: the user types the loading position of each active order of one
// manifest. Positions are written to the orders as each row is posted; a repeated position can
// renumber the orders after it, a meat packer cannot close with repeats, and the list prints
// in loading order. The load-assembly dialogs open it for the manifest they set in the editor's
// `numero_romaneio`.
#include <QImage>
#include <memory>

#include "framework/tf_single_form.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"

class QToolButton;

namespace ordax::report {
class DatasetRowSource;
class Report;
}  // namespace ordax::report
namespace ordax::ui {
class DataGrid;
}

namespace ordax::manifests {

class TF_Romaneio_Detalhe;

class TF_Romaneio_Detalhe_Ordem_Carregamento : public framework::TF_Single_Form {
    Q_OBJECT
  public:
    explicit TF_Romaneio_Detalhe_Ordem_Carregamento(TF_Romaneio_Detalhe& editor);
    ~TF_Romaneio_Detalhe_Ordem_Carregamento() override;

    db::Query Q_Pedido_Romaneio;
    db::UpdateSql Upd_Pedido_Romaneio;
    db::DataSource DS_Pedido_Romaneio;
    db::Query Q_Relatorio;

    ui::DataGrid* DBGrid1;
    QToolButton* B_Visualiza;
    QToolButton* B_Print;

    // True while the showing writes the initial positions.
    bool InicializandoForm = false;
    // Field of the last column title clicked; the printout sorts by it when no order has a position.
    QString vNomeCampoOrdenacao;

    void Q_Pedido_RomaneioAfterPost();
    void B_VisualizaClick();
    void B_PrintClick();
    // The printout over the rows as they stand; built for both buttons.
    report::Report& relatorio();

  protected:
    void formShow() override;
    bool formCloseQuery() override;
    void formClose(ui::CloseAction& action) override;
    void retranslateUi() override;

  private:
    void preparaRelatorio();
    void montaRelatorio();
    double romaneio() const;

    TF_Romaneio_Detalhe& editor_;
    // Whether positions may be changed (a manifest of the route planner keeps its order).
    bool alteravel_ = true;
    std::unique_ptr<report::DatasetRowSource> fonte_;
    std::unique_ptr<report::Report> relatorio_;
    QImage logotipo_;
    bool logotipoLido_ = false;
};

}  // namespace ordax::manifests
