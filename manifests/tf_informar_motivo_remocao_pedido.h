#pragma once
// Asks the reason for removing orders from a manifest; a manifest planned by the route planner
// can only lose all its orders at once.
#include "platform/db/query.h"
#include "platform/ui/form.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace ordax::manifests {

class TF_InformarMotivoRemocaoPedido : public ui::Form {
    Q_OBJECT
public:
    explicit TF_InformarMotivoRemocaoPedido(QWidget* parent = nullptr);

    // The manifest whose orders are removed (the one of the editor's current order).
    double romaneio = 0;
    // True when the user agreed to remove every order of a planned manifest.
    bool FRoteirizado = false;

    db::Query Q_Motivo;
    QComboBox* DBLKMotivo;
    QPushButton* B_OK;
    QPushButton* B_Cancela;

    // Shows the dialog; the chosen reason's key after OK, else 0.
    double MotivoRemocao();
    void B_OKClick();

protected:
    void retranslateUi() override;

private:
    QLabel* rotulo_;
};

}  // namespace ordax::manifests
