#pragma once
// Authorisation login: a user holding the release right confirms, with their own database login,
// the release of a manifest whose customers could not all be checked.
#include <QString>

#include "framework/tfilter.h"

class QLabel;
class QLineEdit;

namespace ordax::integrations {

class TF_ExpedicaoLogin : public framework::TFilter {
    Q_OBJECT
  public:
    explicit TF_ExpedicaoLogin(QWidget* owner = nullptr);
    ~TF_ExpedicaoLogin() override;

    bool Conectou = false;
    QString Current_User;  // the user who logged in
    int Codigo_User = 0;

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* E_Usuario = nullptr;
    QLineEdit* E_Senha = nullptr;

    void B_OKClick() override;

  protected:
    void retranslateUi() override;
    void formShow() override;
};

}  // namespace ordax::integrations
