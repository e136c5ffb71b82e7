#pragma once
// Shared set-up of the integration suites: the module's shared connection "Data_Base" opened as a
// stand-in login on this suite's database, the demo rows of the registration check, and the
// e-document manager's settings pointed at a fake server.
#include <memory>
#include <string>

#include "platform/db/db.h"
#include "support/pg_test.h"

namespace ordax::test {

// "Data_Base" as the given login, with the module's role and company 1 set, as the host's
// session would be.
// Another name gives another clerk's session beside it.
std::unique_ptr<db::Connection> openSharedConnection(const std::string& role = "ordax_clerk",
                                                     const std::string& name = "Data_Base");

// Applies host_erp/database/demo/500_integrations.sql to this suite's database.
void loadIntegrationDemoRows();

// Replaces company 1's e-document manager settings (no row at all when host is empty).
void setEdocSettings(const std::string& host, const std::string& port, const std::string& grupo = "MATRIZ",
                     const std::string& user = "edoc", const std::string& password = "edoc-secret");

// Registry answers as the manager relays them.
std::string answer111(const std::string& cSit, const std::string& extra = "");
std::string infCad(const std::string& cSit, const std::string& ie, const std::string& nome,
                   bool withAddress = true);
std::string answer112(const std::string& blocks);

}  // namespace ordax::test
