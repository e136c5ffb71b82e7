#pragma once
// The layout both reason dialogs share: a list of reasons read from their table, OK and Cancel.
// The derived dialog gives the statement, its caption and what OK checks before it closes.
#include <string>

#include "platform/db/query.h"
#include "platform/ui/form.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace ordax::manifests {

class MotivoDialog : public ui::Form {
    Q_OBJECT
  public:
    // The manifest the reason is for.
    double romaneio = 0;

    db::Query Q_Motivo;
    QComboBox* DBLKMotivo;
    QPushButton* B_OK;
    QPushButton* B_Cancela;

    virtual void B_OKClick() = 0;

  protected:
    // `sql` reads the reasons as (key, description).
    MotivoDialog(QWidget* parent, const char* objectName, const std::string& sql);
    // Shows the dialog; the chosen reason's key after OK, else 0.
    double escolheMotivo();
    // False (after telling the user) when no reason is chosen.
    bool motivoInformado();
    void retranslateUi() override;

  private:
    QLabel* rotulo_;
};

}  // namespace ordax::manifests
