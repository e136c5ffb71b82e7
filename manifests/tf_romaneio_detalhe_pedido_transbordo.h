#pragma once
// Load assembly of a transshipment child manifest. While no invoice of the master or of its
// children is authorised it assembles the child from the master's orders and the open orders; once
// one is, it moves authorised invoices, each with its order, between the master and the child.
// The mode is chosen at each show from the master's row.
#include "framework/tf_single_form.h"

namespace ordax::manifests {

class TF_Romaneio_Detalhe_Transbordo;

class TF_Romaneio_Detalhe_Pedido_Transbordo : public framework::TF_Single_Form {
    Q_OBJECT
  public:
    explicit TF_Romaneio_Detalhe_Pedido_Transbordo(TF_Romaneio_Detalhe_Transbordo& editor);
    ~TF_Romaneio_Detalhe_Pedido_Transbordo() override;

  protected:
    void retranslateUi() override;

  private:
    TF_Romaneio_Detalhe_Transbordo& editor_;
};

}  // namespace ordax::manifests
