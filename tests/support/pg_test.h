#pragma once
// Test access to the project's private PostgreSQL cluster (started by scripts/db).
#include <libpq-fe.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace ordax::test {

struct PgSettings {
    std::string host, port, adminUser, adminPassword, templateDb;
    static const PgSettings& get();
    // Password of one of the stand-in host ERP's login roles (ordax_host, ordax_clerk, ordax_supervisor,
    // ordax_link: the login of the links to another unit's database).
    static std::string passwordOf(const std::string& role);
};

struct PgConnCloser {
    void operator()(PGconn* c) const { PQfinish(c); }
};
using PgConn = std::unique_ptr<PGconn, PgConnCloser>;

// The database of this test executable: cloned from the template the first time it is asked for,
// dropped when the executable ends.
const std::string& suiteDatabase();

// A fresh database cloned from the template (dropped when the executable ends), for tests that
// need one of their own.
std::string cloneDatabase(const std::string& tag);

// A fresh database cloned from the template (tag "demo") with the demo rows of the given files of
// host_erp/database/demo/ loaded in that order, as `scripts/db demo` loads them.
std::string cloneDemoDatabase(const std::vector<std::string>& files);
// Every file of host_erp/database/demo/ (not the other unit's), in the order `scripts/db demo` loads them.
std::vector<std::string> demoFiles();

// Opens a connection over TCP with password authentication. Throws std::runtime_error with the
// server's message when the connection is refused.
PgConn connectAs(const std::string& role, const std::string& password,
                 const std::string& db = suiteDatabase());
// Connects as the given stand-in login role with its configured password.
PgConn connectAs(const std::string& role);
// The cluster administrator, for test set-up that the module's roles may not do.
PgConn connectAdmin(const std::string& db = suiteDatabase());

// Runs a statement; throws std::runtime_error with the server's message on failure.
void exec(PGconn* c, const std::string& sql);
// First column of the first row as text ("" for NULL); throws when there is no row.
std::string scalar(PGconn* c, const std::string& sql);
// Every row, every column as text.
std::vector<std::vector<std::string>> rows(PGconn* c, const std::string& sql);

}  // namespace ordax::test
