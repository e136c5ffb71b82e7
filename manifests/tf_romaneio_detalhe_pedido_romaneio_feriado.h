#pragma once
// The holidays of the cities of a load being assembled: those of the available orders' cities and
// those of the load's cities, as the load-assembly dialog listed them (fields DATA, CIDADE, FERIADO).
#include "framework/tf_single_form.h"
#include "platform/db/data_source.h"

class QGroupBox;

namespace ordax::ui {
class DataGrid;
}

namespace ordax::manifests {

class TF_Romaneio_Detalhe_Pedido_Romaneio_Feriado : public framework::TF_Single_Form {
    Q_OBJECT
  public:
    explicit TF_Romaneio_Detalhe_Pedido_Romaneio_Feriado(QWidget* parent = nullptr);

    // The caller's own lists; the dialog only shows them.
    void setFeriados(db::Dataset* pedidosDisponiveis, db::Dataset* carga);

    db::DataSource DS_Feriado_Pedidos;
    db::DataSource DS_Feriado_Carga;
    QGroupBox* GB_Pedidos;
    QGroupBox* GB_Carga;
    ui::DataGrid* DBG_Feriado_Pedidos;
    ui::DataGrid* DBG_Feriado_Carga;

  protected:
    void retranslateUi() override;
};

}  // namespace ordax::manifests
