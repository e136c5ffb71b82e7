#pragma once
// Asks for the protocol number of a trip the clerk marks as sent to the monitoring service by
// hand. After OK, numeroProtocolo holds a number from 0 to 2147483647.
#include "framework/tf_single_form5.h"

class QLabel;
class QLineEdit;
class QToolButton;

namespace ordax::manifests {

class TF_RomaneioDetalheMonitoramento : public framework::TF_Single_Form5 {
    Q_OBJECT
  public:
    explicit TF_RomaneioDetalheMonitoramento(QWidget* owner);
    ~TF_RomaneioDetalheMonitoramento() override;

    QLabel* Label1;
    QLineEdit* edtProtocolo;
    QToolButton* B_Confirmar;

    int32_t numeroProtocolo = 0;

    void B_ConfirmarClick();
    void B_SairClick() override;

  protected:
    void formShow() override;
    void retranslateUi() override;
};

}  // namespace ordax::manifests
