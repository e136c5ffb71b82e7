#pragma once
// The lines of one order with what is to be invoiced and what was cut.
#include "framework/tf_single_form.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"

namespace ordax::ui {
class DataGrid;
}

namespace ordax::manifests {

class TF_Romaneio_Detalhe_Itens_Pedido : public framework::TF_Single_Form {
    Q_OBJECT
  public:
    explicit TF_Romaneio_Detalhe_Itens_Pedido(QWidget* parent = nullptr);

    // The caller sets the parameter SEQUENCIAL_PEDIDO, opens the query and shows the dialog.
    db::Query Q_Itens_Pedido;
    db::DataSource DS_Itens_Pedido;
    ui::DataGrid* DBG_Itens_Pedido;

  protected:
    void retranslateUi() override;
};

// Shows the lines of one order modally, in a viewer made for this once.
void MostraItensPedido(QWidget* dono, const db::Value& pedido);

}  // namespace ordax::manifests
