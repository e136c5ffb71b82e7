#pragma once
// Asks the reason for removing orders from a manifest; a manifest planned by the route planner
// can only lose all its orders at once.
#include "manifests/motivo_dialog.h"

namespace ordax::manifests {

class TF_InformarMotivoRemocaoPedido : public MotivoDialog {
    Q_OBJECT
  public:
    explicit TF_InformarMotivoRemocaoPedido(QWidget* parent = nullptr);

    // True when the user agreed to remove every order of a planned manifest.
    bool FRoteirizado = false;

    // Shows the dialog; the chosen reason's key after OK, else 0.
    double MotivoRemocao();
    void B_OKClick() override;

  protected:
    void retranslateUi() override;
};

}  // namespace ordax::manifests
