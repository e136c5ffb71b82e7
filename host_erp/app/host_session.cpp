/*
 * Opens the one PostgreSQL session that the host shares with the module and leaves the settings
 * for the module in a table. The constructor connects and prepares the session, so an object that
 * exists has a working connection. The handle is then lent out while this object stays its owner.
 * writeHandOverRows must run before each hand-over, since the module picks its parameters up from
 * those rows.
 */
#include "host_session.h"

#include <QByteArray>
#include <QProcessEnvironment>
#include <stdexcept>
#include <string>
#include <vector>

namespace host {

// A default applies only when its variable is unset; one set to an empty text is taken as empty.
// The password has no default, and company and language keep their 1.
SessionSettings SessionSettings::fromEnvironment() {
    const auto env = QProcessEnvironment::systemEnvironment();
    SessionSettings s;
    s.host = env.value("ORDAX_PGHOST", "127.0.0.1");
    s.port = env.value("ORDAX_PGPORT", "54329");
    s.database = env.value("ORDAX_DEMO_DB", "ordax_demo");
    s.user = env.value("ORDAX_HOST_USER", "ordax_host");
    s.password = env.value("ORDAX_HOST_PASSWORD");
    return s;
}

HostSession::HostSession(SessionSettings s) : settings_(std::move(s)) {
    // The UTF-8 copies need names of their own because the arrays below hold bare pointers into
    // them until the connect call returns.
    const QByteArray host = settings_.host.toUtf8(), port = settings_.port.toUtf8(),
                     db = settings_.database.toUtf8(), user = settings_.user.toUtf8(),
                     pw = settings_.password.toUtf8();
    const char* keys[] = {"host", "port", "dbname", "user", "password", "application_name", nullptr};
    const char* values[] = {host.constData(), port.constData(), db.constData(), user.constData(),
                            pw.constData(),   "ordax-host",     nullptr};
    // The 0 keeps the database name literal, so it is not expanded as a connection string.
    conn_ = PQconnectdbParams(keys, values, 0);
    if (PQstatus(conn_) != CONNECTION_OK) {
        // The message belongs to the connection and has to be copied before PQfinish frees it.
        std::string msg = PQerrorMessage(conn_);
        PQfinish(conn_);
        conn_ = nullptr;
        throw std::runtime_error(msg);
    }
    // The host's own session set-up: the module's role, national settings and the company.
    exec("SET ROLE ordax_user", 0, nullptr);
    // Role, national settings and company belong to the session, so the module finds them in force
    // when it adopts the same connection.
    exec("SELECT ordax.set_nls_parameters()", 0, nullptr);
    const std::string company = std::to_string(settings_.company);
    const char* v[] = {company.c_str()};
    exec("SELECT ordax.pkg_ordax__set_empresa($1::numeric)", 1, v);
}

HostSession::~HostSession() {
    if (conn_) PQfinish(conn_);
}

// Runs one statement with n text parameters. Their types are left to the server, which is why
// callers cast numbers in the SQL. A failure throws with the server's message, copied out before
// PQclear frees the result.
void HostSession::exec(const char* sql, int n, const char* const* values) {
    PGresult* r = PQexecParams(conn_, sql, n, nullptr, values, nullptr, nullptr, 0);
    const auto st = PQresultStatus(r);
    std::string err = PQresultErrorMessage(r);
    PQclear(r);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) throw std::runtime_error(err);
}

void HostSession::writeHandOverRows(int language) {
    const std::string server =
        (settings_.host + ":" + settings_.port + "/" + settings_.database).toStdString();
    const std::string user = settings_.user.toStdString();
    const std::string company = std::to_string(settings_.company);
    const std::string lang = std::to_string(language);
    const std::vector<std::pair<std::string, std::string>> rows = {{"*BDE*SERVER NAME", server},
                                                                   {"*BDE*USER NAME", user},
                                                                   {"*BDE*DEFAULT COMPANY", company},
                                                                   {"*BDE*LANGUAGE", lang}};
    // Old rows go first, so a repeated hand-over replaces them. The asterisks are literal in LIKE;
    // only the percent sign is a wildcard.
    exec("DELETE FROM ordax.ordax_session WHERE name LIKE '*BDE*%'", 0, nullptr);
    int position = 0;
    for (const auto& [name, value] : rows) {
        // n_value numbers the rows from 1, so the server row gets 1 and the language row 4.
        const std::string n = std::to_string(++position);
        const char* v[] = {name.c_str(), value.c_str(), n.c_str()};
        exec("INSERT INTO ordax.ordax_session (name, c_value, n_value) VALUES ($1, $2, $3::numeric)", 3, v);
    }
}

}  // namespace host
