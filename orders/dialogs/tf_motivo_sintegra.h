#pragma once
// The reason an order is enabled without the client's state tax registry: the user types it and
// confirms with "&Ok" (an empty reason keeps the dialog open) or leaves with "&Cancelar".
#include "framework/tf_single_form5.h"

class QPlainTextEdit;
class QToolButton;

namespace ordax::orders {

class TF_MotivoSintegra : public framework::TF_Single_Form5 {
    Q_OBJECT
  public:
    explicit TF_MotivoSintegra(QWidget* parent = nullptr);
    ~TF_MotivoSintegra() override;

    // True when the user confirmed with a reason.
    bool ok = false;
    QPlainTextEdit* Memo1;
    QToolButton* SpeedButton1;

    void B_SairClick() override;
    void SpeedButton1Click();

  protected:
    void retranslateUi() override;
    void formShow() override;
    bool formCloseQuery() override;
};

// The dialog while it is open.
extern TF_MotivoSintegra* F_MotivoSintegra;

}  // namespace ordax::orders
