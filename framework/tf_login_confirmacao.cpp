#include "framework/tf_login_confirmacao.h"

#include <libpq-fe.h>

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include "framework/u_ordax.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"

namespace ordax::framework {

namespace {
const db::Statement kQuery1{"framework.login_confirmacao", "SELECT /*PRG #4760*/ 1 AS dummy"};
const db::Statement kPermiteClienteDev{
    "framework.permite_cliente_dev_romaneio",
    "SELECT permite_cliente_dev_romaneio FROM ordax_rh.funcionario WHERE username = :usuario"};
}  // namespace

TF_Login_Confirmacao* F_Login_Confirmacao = nullptr;

namespace {

// Keys of the module's list that would put its own login (or a stored one) in place of the typed
// credentials.
bool chaveDeCredencial(std::string_view key) {
    for (const char* k : {"USER NAME", "PASSWORD", "user", "password", "passfile", "service", "servicefile"})
        if (db::sameName(key, k)) return true;
    return false;
}

std::string trim(std::string_view s) {
    size_t b = s.find_first_not_of(" \t"), e = s.find_last_not_of(" \t");
    return b == std::string_view::npos ? std::string() : std::string(s.substr(b, e - b + 1));
}

// The server of the module's session as "host:port/dbname": the one it was opened with, else the
// one its live session reached.
std::string servidor(const db::Connection& c) {
    if (auto s = c.param("SERVER NAME"); s && !s->empty()) return *s;
    auto* live =
        const_cast<db::Connection&>(c).connected() ? const_cast<db::Connection&>(c).handle() : nullptr;
    if (!live) return {};
    return std::string(PQhost(live)) + ":" + PQport(live) + "/" + PQdb(live);
}

}  // namespace

TF_Login_Confirmacao::TF_Login_Confirmacao(QWidget* parent)
    : TFilter(parent), Query1(std::make_unique<db::Query>()) {
    setObjectName("F_Login_Confirmacao");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    // Its key handler is empty: Enter does not move the focus.
    setEnterKey(ui::EnterKey::Default);

    Label_Titulo = new QLabel(this);
    Label_Usuario = new QLabel(this);
    Label_Senha = new QLabel(this);
    Usuario = new QLineEdit(this);
    Usuario->setObjectName("Usuario");
    Usuario->setMaxLength(30);
    Senha = new QLineEdit(this);
    Senha->setObjectName("Senha");
    Senha->setEchoMode(QLineEdit::Password);
    Label_Usuario->setBuddy(Usuario);
    Label_Senha->setBuddy(Senha);

    auto* grid = new QGridLayout;
    grid->setContentsMargins(16, 12, 16, 16);
    grid->addWidget(Label_Titulo, 0, 0, 1, 2);
    grid->addWidget(Label_Usuario, 1, 0);
    grid->addWidget(Usuario, 1, 1);
    grid->addWidget(Label_Senha, 2, 0);
    grid->addWidget(Senha, 2, 1);
    bodyLayout()->addLayout(grid);

    PopupMenu1 = new QMenu(this);
    Cancel1 = PopupMenu1->addAction(QString());
    Cancel1->setObjectName("Cancel1");
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(mapToGlobal(p)); });
    ui::connectGuarded(Cancel1, &QAction::triggered, this, [this](bool) { B_CancelaClick(); });

    // Database user names are kept in upper case.
    connect(Usuario, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString upper = text.toUpper();
        if (upper == text) return;
        const int pos = Usuario->cursorPosition();
        Usuario->setText(upper);
        Usuario->setCursorPosition(pos);
    });
    setExitRule(Usuario, [this] { Usuario->setText(Usuario->text().toUpper()); });
    ui::connectGuarded(Senha, &QLineEdit::returnPressed, this, [this] { B_OKClick(); });

    Query1->name = "Query1";
    Query1->sql() = kQuery1;
    resize(320, 200);
    TF_Login_Confirmacao::retranslateUi();
}

TF_Login_Confirmacao::~TF_Login_Confirmacao() {
    if (F_Login_Confirmacao == this) F_Login_Confirmacao = nullptr;
}

void TF_Login_Confirmacao::retranslateUi() {
    TFilter::retranslateUi();
    setWindowTitle(tr("Login"));
    Label_Titulo->setText(tr("Digite o nome do usuário e a senha"));
    Label_Usuario->setText(tr("Usuário"));
    Label_Senha->setText(tr("Senha"));
    Cancel1->setText(tr("Cancel"));
}

void TF_Login_Confirmacao::formShow() {
    // Each opening proves its user afresh: closing the window any other way leaves nobody proven.
    falhas_ = 0;
    conectou = false;
    current_user.clear();
    Query1->close();
    Query1->open();
}

void TF_Login_Confirmacao::formActivate() {
    Usuario->setText(UsuarioBanco());
}

void TF_Login_Confirmacao::formClose(ui::CloseAction&) {
    // The proving session was closed right after it opened; the typed password goes too.
    Senha->clear();
    Query1->close();
}

std::vector<std::string> TF_Login_Confirmacao::parametrosLogin(const db::Connection& modulo,
                                                               const QString& usuario, const QString& senha) {
    std::vector<std::string> lines;
    bool temTimeout = false;
    for (const auto& line : modulo.params()) {
        const size_t eq = line.find('=');
        const std::string key =
            trim(std::string_view(line).substr(0, eq == std::string::npos ? line.size() : eq));
        if (chaveDeCredencial(key) || db::sameName(key, "SERVER NAME")) continue;
        if (key == "connect_timeout") temTimeout = true;
        lines.push_back(line);
    }
    if (!temTimeout) lines.push_back("connect_timeout=10");
    lines.push_back("SERVER NAME=" + servidor(modulo));
    // The ERP's user names are upper case; the server's role names are the same names in lower case.
    lines.push_back("USER NAME=" + usuario.toLower().toStdString());
    // Passwords are case-sensitive: sent exactly as typed.
    lines.push_back("PASSWORD=" + senha.toStdString());
    return lines;
}

bool TF_Login_Confirmacao::conecta(const QString& usuario, const QString& senha) noexcept {
    // An empty password would let the client library fall back on a stored one.
    if (usuario.trimmed().isEmpty() || senha.isEmpty()) return false;
    try {
        Query1->close();
        Query1->open();
        db::Connection* modulo = db::Connection::find("Data_Base");
        if (!modulo) return false;
        db::Connection Database_Login("Database_Senha");
        Database_Login.setParams(parametrosLogin(*modulo, usuario, senha));
        Database_Login.open();
        Database_Login.close();
        return true;
    } catch (...) {
        // Whatever went wrong (the server's message names the user, never the password), the
        // answer is the same for the user.
        return false;
    }
}

void TF_Login_Confirmacao::B_OKClick() {
    const QString usuario = Usuario->text().trimmed().toUpper();
    if (conecta(usuario, Senha->text())) {
        current_user = usuario;
        conectou = true;
        closeWith(ui::mrOk);
        return;
    }
    conectou = false;
    current_user.clear();
    ++falhas_;
    ui::messageDlg(QStringLiteral("Senha e usuário não combinam !"), ui::DlgType::Error, ui::mbOK);
    if (falhas_ >= kTentativas) {
        closeWith(ui::mrCancel);
        return;
    }
    Senha->setFocus();
}

void TF_Login_Confirmacao::B_CancelaClick() {
    conectou = false;
    current_user.clear();
    closeWith(ui::mrCancel);
}

bool TF_Login_Confirmacao::permiteClienteDevRomaneio() {
    if (!conectou || current_user.isEmpty()) return false;
    const db::Rows r = db::all(db::Connection::named("Data_Base"), kPermiteClienteDev,
                               {{"usuario", current_user.toStdString()}});
    return !r.empty() && !r[0][0].isNull() && r[0][0].asInt() == 1;
}

}  // namespace ordax::framework
