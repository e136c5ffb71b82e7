#pragma once
// Asks the reason for cancelling a manifest and confirms the cancellation.
#include "manifests/motivo_dialog.h"

namespace ordax::manifests {

class TF_InformaMotivoCancelamento : public MotivoDialog {
    Q_OBJECT
  public:
    explicit TF_InformaMotivoCancelamento(QWidget* parent = nullptr);

    // Shows the dialog; the chosen reason's key after OK, else 0.
    double MotivoCancelamento();
    void B_OKClick() override;

  protected:
    void retranslateUi() override;
};

}  // namespace ordax::manifests
