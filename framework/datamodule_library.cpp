/*
 * Sets up the database session and passes on what the host left for it. The constructor fills the
 * connection's parameters and installs the after-connect hook, which gives a new session its role,
 * its NLS settings and its company. Later calls reach the same connection by its name,
 * "Data_Base". The parameter readers at the end fall back to 1, so a missing or malformed setting
 * does not stop the start-up.
 */
#include "framework/datamodule_library.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <charconv>

#include "platform/db/query.h"
#include "platform/db/statement.h"

namespace ordax::framework {

namespace {
const db::Statement kSetEmpresa{"framework.set_empresa", "SELECT ordax.pkg_ordax__set_empresa(:empresa)"};
// The hand-over rows are read and consumed in one statement.
const db::Statement kParametrosSessao{
    "framework.parametros_sessao",
    "WITH lidas AS (DELETE FROM ordax.ordax_session WHERE name LIKE '*BDE*%' RETURNING name, c_value, "
    "n_value)\n"
    "SELECT concat(replace(name, '*BDE*', ''), '=', c_value) AS linha FROM lidas ORDER BY n_value"};
}  // namespace

TDataModule_Library::TDataModule_Library(QObject* parent)
    : QObject(parent), siLangDispatcher_Main(ui::LanguageDispatcher::instance()) {
    setObjectName("DataModule_Library");
    Database1.setParams(configuredParams());
    Database1.afterConnect = [this](db::Connection& c) { Database1AfterConnect(c); };
    DataModuleCreate();
}

TDataModule_Library::~TDataModule_Library() {
    // The after-connect hook captures this object, so the connection is closed before the members
    // go.
    Database1.close();
}

std::vector<std::string> TDataModule_Library::configuredParams() {
    const auto env = QProcessEnvironment::systemEnvironment();
    return {
        "SERVER NAME=" + env.value("ORDAX_SERVER_NAME").toStdString(),
        "USER NAME=" + env.value("ORDAX_USER_NAME").toStdString(),
        "PASSWORD=" + env.value("ORDAX_PASSWORD").toStdString(),
        "NET PROTOCOL=TNS",
        "OPEN MODE=READ/WRITE",
        "SQLQRYMODE=SERVER",
        "SQLPASSTHRU MODE=SHARED AUTOCOMMIT",
        "MAX ROWS=-1",
        "DEFAULT COMPANY=1",
    };
}

void TDataModule_Library::DataModuleCreate() {
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath("traducaodevexpress.ini");
    // Without the file the path stays empty, which callers read as no translation.
    if (QFileInfo::exists(path)) translationFile_ = path;
}

void TDataModule_Library::Database1AfterConnect(db::Connection& c) {
    // The module's rights come with its role; membership is checked by the server, so no role
    // password is needed or kept.
    c.execute("SET ROLE ordax_user");
    // This and the company call come after SET ROLE, so they run with the role's rights.
    c.execute("SELECT ordax.set_nls_parameters()");
    db::run(c, kSetEmpresa, {{"empresa", defaultCompany(c)}});
}

void TDataModule_Library::SetEmpresa(double codigoEmpresa) {
    db::run(db::Connection::named("Data_Base"), kSetEmpresa, {{"empresa", codigoEmpresa}});
}

// The delete makes this a one-time read: a second call finds only rows added since. A row named
// '*BDE*LANGUAGE' with value 2 gives "LANGUAGE=2"; no rows give an empty string.
std::string TDataModule_Library::CarregaParametrosSessao() {
    std::string linhas;
    for (const db::Row& r : db::all(db::Connection::named("Data_Base"), kParametrosSessao)) {
        if (!linhas.empty()) linhas += '\n';
        linhas += r["linha"].asString();
    }
    return linhas;
}

namespace {
// Accepts a string only when the number fills it completely. For "12x" parsing stops at the x and
// the result is false, yet out already holds 12, so callers must not use out after a failure.
template <class T>
bool parseNumber(const std::string& s, T& out) {
    const auto* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && !s.empty();
}
}  // namespace

double defaultCompany(const db::Connection& c) {
    const auto v = c.param("DEFAULT COMPANY");
    double company = 1;
    if (!v || !parseNumber(*v, company)) return 1;
    return company;
}

int handOverLanguage(const db::Connection& c) {
    const auto v = c.param("LANGUAGE");
    int language = 1;
    // The integer form refuses fractions: "2.5" stops at the point and gives 1, not 2.
    if (!v || !parseNumber(*v, language)) return 1;
    return language;
}

}  // namespace ordax::framework
