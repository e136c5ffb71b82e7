/*
 * Checks a password by opening a short-lived second session to the main connection's server and
 * closing it at once. The user name comes from the framework and cannot be edited; OK or Enter
 * leads to B_OKClick, which builds the parameters, tries the session and leaves the outcome in
 * Connected. The main session itself is only read for its parameters.
 */
#include "manifests/tf_login_romaneio.h"

#include <libpq-fe.h>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/u_ordax.h"
#include "manifests/traducoes.h"
#include "platform/db/connection.h"
#include "platform/ui/guard.h"

namespace ordax::manifests {

namespace {

// Besides user and password in both spellings, passfile, service and servicefile count as
// credentials, because libpq can take a user or password from them. Case and surrounding spaces
// are ignored.
bool chaveDeCredencial(const std::string& chave) {
    for (const char* k : {"USER NAME", "PASSWORD", "user", "password", "passfile", "service", "servicefile"})
        if (QString::fromStdString(chave).trimmed().compare(k, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// Prefers the configured SERVER NAME; without one it is rebuilt from the open session as
// host:port/database, for example db1:5432/erp. With neither, the result is empty.
std::string servidor(db::Connection& c) {
    if (auto s = c.param("SERVER NAME"); s && !s->empty()) return *s;
    if (!c.connected()) return {};
    PGconn* sessao = c.handle();
    return std::string(PQhost(sessao)) + ":" + PQport(sessao) + "/" + PQdb(sessao);
}

}  // namespace

TF_Login_Romaneio::TF_Login_Romaneio(QWidget* parent) : ui::Form(ComTraducoes(parent)) {
    setObjectName("F_Login_Romaneio");
    auto* raiz = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    raiz->addWidget(Label1);
    EDT_Usuario = new QLineEdit(this);
    EDT_Usuario->setEnabled(false);
    raiz->addWidget(EDT_Usuario);
    EDT_Senha = new QLineEdit(this);
    EDT_Senha->setEchoMode(QLineEdit::Password);
    raiz->addWidget(EDT_Senha);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    B_OK = new QPushButton(this);
    B_Cancela = new QPushButton(this);
    botoes->addWidget(B_OK);
    botoes->addWidget(B_Cancela);
    raiz->addLayout(botoes);
    setExitButton(B_Cancela);
    // The password goes to the server as typed: the server's passwords are case-sensitive.
    ui::connectGuarded(B_OK, &QPushButton::clicked, this, [this] { B_OKClick(); });
    ui::connectGuarded(B_Cancela, &QPushButton::clicked, this, [this] { setModalResult(ui::mrCancel); });
    retranslateUi();
}

void TF_Login_Romaneio::retranslateUi() {
    setWindowTitle(tr("Login"));
    Label1->setText(tr("Digite o nome e a Senha do Usuário"));
    B_OK->setText(tr("&OK"));
    B_Cancela->setText(tr("&Cancela"));
}

void TF_Login_Romaneio::formShow() {
    EDT_Usuario->setText(framework::UsuarioBanco());
    EDT_Senha->setFocus();
}

void TF_Login_Romaneio::formActivate() {
    EDT_Usuario->setText(framework::UsuarioBanco());
    EDT_Senha->setFocus();
}

bool TF_Login_Romaneio::formKeyPress(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The key press does not pass through connectGuarded, so the guard is put on here.
        ui::guarded([this] { B_OKClick(); });
        return true;
    }
    return ui::Form::formKeyPress(event);
}

std::vector<std::string> TF_Login_Romaneio::parametrosLogin(const db::Connection& principal,
                                                            const QString& usuario, const QString& senha) {
    std::vector<std::string> linhas;
    bool temTimeout = false;
    for (const std::string& linha : principal.params()) {
        // A line without '=' gives npos, and the whole line is then taken as the key.
        const std::string chave = linha.substr(0, linha.find('='));
        if (chaveDeCredencial(chave) ||
            QString::fromStdString(chave).trimmed().compare("SERVER NAME", Qt::CaseInsensitive) == 0)
            continue;
        if (chave == "connect_timeout") temTimeout = true;
        linhas.push_back(linha);
    }
    // A timeout set for the main session is kept; otherwise the attempt is limited to 10 seconds
    // so the dialog does not hang on a silent server.
    if (!temTimeout) linhas.push_back("connect_timeout=10");
    // The loop dropped these keys, so each is present once: "USER NAME=ANA" and "sslmode=require"
    // become "sslmode=require", the timeout, the server, "USER NAME=ana" and the typed password.
    linhas.push_back("SERVER NAME=" + servidor(const_cast<db::Connection&>(principal)));
    linhas.push_back("USER NAME=" + usuario.trimmed().toLower().toStdString());
    linhas.push_back("PASSWORD=" + senha.toStdString());
    return linhas;
}

void TF_Login_Romaneio::B_OKClick() {
    bool aberta = false;
    // An empty password would let the client library fall back on a stored one.
    if (!EDT_Senha->text().isEmpty()) {
        try {
            db::Connection Database_Login("Database_Login");
            Database_Login.setParams(
                parametrosLogin(db::Connection::named("Data_Base"), EDT_Usuario->text(), EDT_Senha->text()));
            Database_Login.open();
            aberta = Database_Login.connected();
            Database_Login.close();
        } catch (...) {
            // Any failure means the same to the user: no session with these credentials.
            aberta = false;
        }
    }
    // Set on each attempt, so a failure also clears an earlier success. The dialog then stays open
    // for another try.
    Connected = aberta;
    if (aberta) {
        setModalResult(ui::mrOk);
        return;
    }
    ui::messageDlg("Usuário e senha não combinam!", ui::DlgType::Error, ui::mbOK);
    EDT_Senha->setFocus();
}

}  // namespace ordax::manifests
