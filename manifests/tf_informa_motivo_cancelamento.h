#pragma once
// Asks the reason for cancelling a manifest and confirms the cancellation.
#include "platform/db/query.h"
#include "platform/ui/form.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace ordax::manifests {

class TF_InformaMotivoCancelamento : public ui::Form {
    Q_OBJECT
public:
    explicit TF_InformaMotivoCancelamento(QWidget* parent = nullptr);

    // The manifest named in the confirmation.
    double romaneio = 0;

    db::Query Q_Motivo;
    QComboBox* DBLKMotivo;
    QPushButton* B_OK;
    QPushButton* B_Cancela;

    // Shows the dialog; the chosen reason's key after OK, else 0.
    double MotivoCancelamento();
    void B_OKClick();

protected:
    void retranslateUi() override;

private:
    QLabel* rotulo_;
};

}  // namespace ordax::manifests
