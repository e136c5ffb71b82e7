#pragma once
// The supervisor's confirmation: a user who holds a right the connected user lacks types a
// database user name and password; the form proves them by opening a second database session with
// them (closed again at once). The module's own session is not touched.
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "framework/tfilter.h"

class QLabel;
class QLineEdit;
class QMenu;

namespace ordax::db {
class Connection;
class Query;
}  // namespace ordax::db

namespace ordax::framework {

class TF_Login_Confirmacao : public TFilter {
    Q_OBJECT
  public:
    explicit TF_Login_Confirmacao(QWidget* parent = nullptr);
    ~TF_Login_Confirmacao() override;

    // Failed tries allowed in one opening; the last one closes the form.
    static constexpr int kTentativas = 3;

    QLabel* Label_Titulo;
    QLabel* Label_Usuario;
    QLabel* Label_Senha;
    QLineEdit* Usuario;
    QLineEdit* Senha;
    QMenu* PopupMenu1;
    QAction* Cancel1;
    std::unique_ptr<db::Query> Query1;

    // True when the typed user and password opened a session.
    bool conectou = false;
    // The user name that logged in (upper case, as the staff table keeps it).
    QString current_user;

    void B_OKClick() override;
    void B_CancelaClick() override;

    // Whether the user who logged in on this dialog may put orders of customers with overdue
    // titles on a manifest. False when nobody logged in.
    bool permiteClienteDevRomaneio();

    // The parameters of the second session: the module connection's list without its credentials,
    // its server, and the typed user and password.
    static std::vector<std::string> parametrosLogin(const db::Connection& modulo, const QString& usuario,
                                                    const QString& senha);

  protected:
    void retranslateUi() override;
    void formShow() override;
    void formActivate() override;
    void formClose(ui::CloseAction& action) override;

  private:
    bool conecta(const QString& usuario, const QString& senha) noexcept;
    int falhas_ = 0;
};

// The instance callers use.
extern TF_Login_Confirmacao* F_Login_Confirmacao;

}  // namespace ordax::framework
