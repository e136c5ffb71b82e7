#pragma once
// The authorisation login before orders are removed from a manifest: the current database user
// proves the password by opening a second session with it.
#include "platform/ui/form.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace ordax::db {
class Connection;
}

namespace ordax::manifests {

class TF_Login_Romaneio : public ui::Form {
    Q_OBJECT
  public:
    explicit TF_Login_Romaneio(QWidget* parent = nullptr);

    bool Connected = false;

    QLabel* Label1;
    QLineEdit* EDT_Usuario;
    QLineEdit* EDT_Senha;
    QPushButton* B_OK;
    QPushButton* B_Cancela;

    void B_OKClick();

    // The second session's parameters: the main session's, with its server and the typed user and
    // password (the server's role names are the ERP's user names in lower case).
    static std::vector<std::string> parametrosLogin(const db::Connection& principal, const QString& usuario,
                                                    const QString& senha);

  protected:
    void formActivate() override;
    void formShow() override;
    bool formKeyPress(QKeyEvent* event) override;
    void retranslateUi() override;
};

}  // namespace ordax::manifests
