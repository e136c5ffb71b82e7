/*
 * Proves who authorises a release by opening a second database connection with the typed name and
 * password, then reads that user's release right over the main connection. formShow resets the
 * outcome and proposes the current database user; B_OKClick makes both checks and closes with mrOk
 * only when both pass. After a refusal the dialog stays open for another try. The caller reads
 * Conectou once the dialog has closed, and Current_User and Codigo_User count only when it is
 * true.
 */
#include "integrations/sefaz/u_expedicao_login.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "framework/tf_login_confirmacao.h"
#include "framework/u_ordax.h"
#include "integrations/traducoes.h"
#include "platform/db/db.h"
#include "platform/ui/interaction.h"

namespace ordax::integrations {

namespace {
// session_user is the role that authenticated, which a later SET ROLE does not change. It is
// returned in capitals to match the staff table's user names, while the role's oid becomes
// Codigo_User.
const db::Statement kQuemLogou{
    "integrations.quem_logou",
    "SELECT upper(session_user::text), (SELECT oid::integer FROM pg_roles WHERE rolname = session_user)"};
const db::Statement kDireitoLiberar{"integrations.direito_liberar",
                                    "select f.libera_pedido_sem_sintegra from ordax_rh.funcionario f where "
                                    "f.username = CAST(:usuario AS text)"};
}  // namespace

TF_ExpedicaoLogin::TF_ExpedicaoLogin(QWidget* owner) : TFilter(ComTraducoes(owner)) {
    setObjectName("F_ExpedicaoLogin");
    auto* corpo = new QGridLayout;
    corpo->setContentsMargins(9, 9, 9, 9);
    Label1 = new QLabel(this);
    Label2 = new QLabel(this);
    Label3 = new QLabel(this);
    E_Usuario = new QLineEdit(this);
    E_Usuario->setObjectName("E_Usuario");
    E_Senha = new QLineEdit(this);
    E_Senha->setObjectName("E_Senha");
    E_Senha->setEchoMode(QLineEdit::Password);
    Label2->setBuddy(E_Usuario);
    Label3->setBuddy(E_Senha);
    corpo->addWidget(Label1, 0, 0, 1, 2);
    corpo->addWidget(Label2, 1, 0);
    corpo->addWidget(E_Usuario, 1, 1);
    corpo->addWidget(Label3, 2, 0);
    corpo->addWidget(E_Senha, 2, 1);
    bodyLayout()->addLayout(corpo);
    bodyLayout()->addStretch();

    // The user name is typed in capitals, as the staff table keeps it.
    connect(E_Usuario, &QLineEdit::textEdited, this, [this](const QString& t) {
        // setText moves the cursor to the end, so its position is saved and put back; without
        // this, correcting a letter in the middle of the name would throw the cursor to the end.
        const int pos = E_Usuario->cursorPosition();
        E_Usuario->setText(t.toUpper());
        E_Usuario->setCursorPosition(pos);
    });
    // textEdited is not emitted for text set by code, such as the name formShow proposes; leaving
    // the field puts that in capitals too.
    setExitRule(E_Usuario, [this] { E_Usuario->setText(E_Usuario->text().toUpper()); });
    // Leaving the field with a password in it presses OK. With an empty one nothing happens, so
    // the user can go back to the name without an error message.
    setExitRule(E_Senha, [this] {
        if (!E_Senha->text().isEmpty()) B_OK->click();
    });
    setTabOrder(E_Usuario, E_Senha);
    resize(330, 170);
    TF_ExpedicaoLogin::retranslateUi();
}

TF_ExpedicaoLogin::~TF_ExpedicaoLogin() = default;

void TF_ExpedicaoLogin::retranslateUi() {
    TFilter::retranslateUi();
    setWindowTitle(tr("Login"));
    Label1->setText(tr("Digite o nome do usuário e a senha"));
    Label2->setText(tr("&Usuário"));
    Label3->setText(tr("&Senha"));
}

void TF_ExpedicaoLogin::formShow() {
    TFilter::formShow();
    // Cleared at each showing, so that a cancelled dialog cannot report the login of an earlier
    // one.
    Conectou = false;
    E_Usuario->setText(framework::UsuarioBanco());
    E_Senha->setFocus();
}

void TF_ExpedicaoLogin::B_OKClick() {
    Conectou = false;
    const QString usuario = E_Usuario->text().trimmed();
    QString logado;
    int codigo = 0;
    bool aceito = false;
    // An empty password would let the client library fall back on a stored one.
    if (!usuario.isEmpty() && !E_Senha->text().isEmpty()) {
        db::Connection login("Database_Login_Expedicao");
        login.setParams(framework::TF_Login_Confirmacao::parametrosLogin(db::Connection::named("Data_Base"),
                                                                         usuario, E_Senha->text()));
        try {
            login.open();
            aceito = true;
        } catch (const std::exception&) {
            // Refused, or the server unreachable: the same answer for the user.
        }
        if (aceito) {
            // The name is read back from the server, so the right is looked up for the role that
            // really logged in and not for the typed text. This query stands outside the try: its
            // failure leaves the method as an exception and is not reported as a wrong password.
            const db::Row quem = db::one(login, kQuemLogou);
            logado = QString::fromStdString(quem[0].asString());
            codigo = int(quem[1].asInt());
        }
    }
    if (!aceito) {
        Current_User.clear();
        ui::messageDlg(QStringLiteral("Senha e usuário não combinam !"), ui::DlgType::Error, ui::mbOK);
        E_Senha->setFocus();
        E_Senha->selectAll();
        return;
    }
    // The right that authorises the release is the one of the user who logged in here.
    const db::Rows liberacao =
        db::all(db::Connection::named("Data_Base"), kDireitoLiberar, {{"usuario", logado.toStdString()}});
    // A user without a staff row and a user whose right is null both end as a null value here;
    // only 1 passes.
    const db::Value direito = liberacao.empty() ? db::Value() : liberacao[0][0];
    if (direito.isNull() || direito.asInt() != 1) {
        Current_User.clear();
        ui::messageDlg(QStringLiteral("Usuário sem permissão para Liberar Romaneio"), ui::DlgType::Warning,
                       ui::mbOK);
        E_Senha->setFocus();
        E_Senha->selectAll();
        return;
    }
    Conectou = true;
    Current_User = logado;
    Codigo_User = codigo;
    closeWith(ui::mrOk);
}

}  // namespace ordax::integrations
