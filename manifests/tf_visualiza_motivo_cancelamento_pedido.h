#pragma once
// Shows why an order was cancelled.
#include "platform/ui/form.h"

class QPlainTextEdit;
class QPushButton;

namespace ordax::manifests {

class TF_VisualizaMotivoCancelamentoPedido : public ui::Form {
    Q_OBJECT
  public:
    explicit TF_VisualizaMotivoCancelamentoPedido(QWidget* parent = nullptr);

    QPlainTextEdit* MM_Motivo;
    QPushButton* B_Sair;

    // Puts the text as the memo's only line and shows the dialog.
    void ShowMotivo(const QString& motivo);

  protected:
    void retranslateUi() override;
};

}  // namespace ordax::manifests
