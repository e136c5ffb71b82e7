/*
 * Gives tests their own PostgreSQL databases, cloned from a template, and thin libpq helpers that
 * turn failures into exceptions. Settings come from the environment with compiled-in fallbacks,
 * and connections are built from them. Cloning works through an administrator connection to the
 * "postgres" database and records each new name in a process-wide list, whose destructor drops the
 * databases at exit. Asking for a connection without naming a database creates the suite's clone
 * on first use.
 */
#include "support/pg_test.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>

namespace ordax::test {
namespace {

// A variable that is set but empty counts as unset, so the fallback applies.
std::string env(const char* name, const char* fallback) {
    const char* v = std::getenv(name);
    return (v && *v) ? std::string(v) : std::string(fallback);
}

// Doubles embedded quotes, so a"b becomes "a""b" and stays one identifier.
std::string quoteIdent(const std::string& name) {
    std::string out = "\"";
    for (char ch : name) {
        if (ch == '"') out += '"';
        out += ch;
    }
    return out + "\"";
}

class CreatedDatabases {
  public:
    // Connects to "postgres" because a database cannot be dropped from a session inside it; FORCE
    // ends sessions the tests left open. Drop results go unchecked, so one failure does not stop
    // the rest, and no exception may leave a destructor.
    ~CreatedDatabases() {
        if (names_.empty()) return;
        try {
            PgConn admin = connectAdmin("postgres");
            for (const auto& n : names_) {
                PQclear(PQexec(admin.get(),
                               ("DROP DATABASE IF EXISTS " + quoteIdent(n) + " WITH (FORCE)").c_str()));
            }
        } catch (...) {
            // The next template build drops what is left.
        }
    }
    void add(const std::string& n) { names_.push_back(n); }

  private:
    std::vector<std::string> names_;
};

// First reached after cloneDatabase has connected, so the PgSettings static is built earlier and
// destroyed later; the destructor above still needs it to connect.
CreatedDatabases& created() {
    static CreatedDatabases c;
    return c;
}

}  // namespace

// Read once: changing these variables after the first call has no effect, whereas passwordOf reads
// the other roles' passwords on every call.
const PgSettings& PgSettings::get() {
    static const PgSettings s{env("ORDAX_PGHOST", DEFAULT_ORDAX_PGHOST),
                              env("ORDAX_PGPORT", DEFAULT_ORDAX_PGPORT),
                              env("ORDAX_PG_ADMIN_USER", DEFAULT_ORDAX_PG_ADMIN_USER),
                              env("ORDAX_PG_ADMIN_PASSWORD", DEFAULT_ORDAX_PG_ADMIN_PASSWORD),
                              env("ORDAX_TEMPLATE_DB", DEFAULT_ORDAX_TEMPLATE_DB)};
    return s;
}

std::string PgSettings::passwordOf(const std::string& role) {
    if (role == "ordax_host") return env("ORDAX_HOST_PASSWORD", DEFAULT_ORDAX_HOST_PASSWORD);
    if (role == "ordax_clerk") return env("ORDAX_CLERK_PASSWORD", DEFAULT_ORDAX_CLERK_PASSWORD);
    if (role == "ordax_supervisor")
        return env("ORDAX_SUPERVISOR_PASSWORD", DEFAULT_ORDAX_SUPERVISOR_PASSWORD);
    if (role == "ordax_link") return env("ORDAX_LINK_PASSWORD", DEFAULT_ORDAX_LINK_PASSWORD);
    if (role == get().adminUser) return get().adminPassword;
    throw std::invalid_argument("no password configured for role " + role);
}

PgConn connectAs(const std::string& role, const std::string& password, const std::string& db) {
    const auto& s = PgSettings::get();
    // Keys and values pair up by position and both end in nullptr. The final 0 in the call makes
    // libpq take dbname literally instead of expanding it as a connection string.
    const char* keys[] = {"host", "port", "dbname", "user", "password", "connect_timeout", "application_name",
                          nullptr};
    const char* values[] = {s.host.c_str(),   s.port.c_str(), db.c_str(),   role.c_str(),
                            password.c_str(), "10",           "ordax-test", nullptr};
    PgConn c(PQconnectdbParams(keys, values, 0));
    if (!c || PQstatus(c.get()) != CONNECTION_OK) {
        // Copied into a string because the message belongs to the connection, which closes as the
        // exception leaves.
        std::string msg = c ? PQerrorMessage(c.get()) : "out of memory";
        throw std::runtime_error(msg);
    }
    return c;
}

PgConn connectAs(const std::string& role) {
    return connectAs(role, PgSettings::passwordOf(role));
}

PgConn connectAdmin(const std::string& db) {
    const auto& s = PgSettings::get();
    return connectAs(s.adminUser, s.adminPassword, db);
}

// With ORDAX_TEST_NAME unset, tag "db" and pid 4711 give "t_suite_db_4711". Cutting at 40 before
// adding the pid keeps the name within PostgreSQL's 63-byte limit with the pid intact. Repeating a
// tag in one process yields the same name and drops the earlier clone.
std::string cloneDatabase(const std::string& tag) {
    std::string base = env("ORDAX_TEST_NAME", "suite") + "_" + tag;
    std::string name = "t_";
    for (char ch : base) name += std::isalnum(static_cast<unsigned char>(ch)) ? std::tolower(ch) : '_';
    name = name.substr(0, 40) + "_" + std::to_string(getpid());
    // The database is named explicitly: the default argument would call suiteDatabase again from
    // inside its own call_once.
    PgConn admin = connectAdmin("postgres");
    exec(admin.get(), "DROP DATABASE IF EXISTS " + quoteIdent(name) + " WITH (FORCE)");
    exec(admin.get(),
         "CREATE DATABASE " + quoteIdent(name) + " TEMPLATE " + quoteIdent(PgSettings::get().templateDb));
    created().add(name);
    return name;
}

const std::string& suiteDatabase() {
    static std::once_flag once;
    static std::string name;
    // If cloning throws, the flag stays unset and the next call tries again.
    std::call_once(once, [] { name = cloneDatabase("db"); });
    return name;
}

void exec(PGconn* c, const std::string& sql) {
    PGresult* r = PQexec(c, sql.c_str());
    auto st = PQresultStatus(r);
    // The text must be copied before PQclear frees it.
    std::string err = PQresultErrorMessage(r);
    PQclear(r);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) throw std::runtime_error(err);
}

// NULL and an empty string both come back as "". A statement that returns no result set throws,
// while a query matching nothing gives an empty vector.
std::vector<std::vector<std::string>> rows(PGconn* c, const std::string& sql) {
    PGresult* r = PQexec(c, sql.c_str());
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        std::string err = PQresultErrorMessage(r);
        PQclear(r);
        throw std::runtime_error(err);
    }
    std::vector<std::vector<std::string>> out;
    for (int i = 0; i < PQntuples(r); ++i) {
        auto& row = out.emplace_back();
        for (int j = 0; j < PQnfields(r); ++j) row.emplace_back(PQgetvalue(r, i, j));
    }
    PQclear(r);
    return out;
}

std::string scalar(PGconn* c, const std::string& sql) {
    auto r = rows(c, sql);
    if (r.empty() || r[0].empty()) throw std::runtime_error("no row: " + sql);
    return r[0][0];
}

std::string cloneDemoDatabase(const std::vector<std::string>& files) {
    const std::string db = cloneDatabase("demo");
    PgConn admin = connectAdmin(db);
    const char* link = std::getenv("ORDAX_UNIT_LINK");
    // Carries its own quotes because it replaces the whole 12-character placeholder, quotes
    // included; that syntax belongs to psql and the server would not expand it.
    const std::string unitLink = "'" + std::string(link && *link ? link : DEFAULT_ORDAX_UNIT_LINK) + "'";
    for (const std::string& file : files) {
        std::ifstream in(std::string(ORDAX_SOURCE_DIR) + "/host_erp/database/demo/" + file);
        if (!in) throw std::runtime_error("demo rows not found: " + file);
        std::stringstream text;
        text << in.rdbuf();
        std::string sql = text.str();
        // The demo names the other unit's link through a variable of the loading script.
        for (size_t p; (p = sql.find(":'unit_link'")) != std::string::npos;) sql.replace(p, 12, unitLink);
        // The whole file goes in one PQexec, so its statements share a transaction unless it
        // contains its own transaction commands.
        exec(admin.get(), sql);
    }
    return db;
}

std::vector<std::string> demoFiles() {
    std::vector<std::string> files;
    for (const auto& e :
         std::filesystem::directory_iterator(std::string(ORDAX_SOURCE_DIR) + "/host_erp/database/demo"))
        if (e.is_regular_file() && e.path().extension() == ".sql")
            files.push_back(e.path().filename().string());
    // Directory iteration has no defined order; sorting by name fixes the load order.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace ordax::test
