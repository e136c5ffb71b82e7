#pragma once
// Sessions the module opens for itself beside the one the host handed over: on the host's server,
// logged in with the module's own login settings (the host hands over no password), with the
// module's role and national settings. Each caller gets a session of its own, closed when the
// returned object goes; statements on it commit on their own unless the caller opens a
// transaction, independent of the host session's transactions.
#include <memory>
#include <string_view>

#include "platform/db/connection.h"

namespace ordax::integrations {

struct OwnConnectionOptions {
    // Whether the session starts in the handed-over "DEFAULT COMPANY" (1 when missing).
    bool setCompany = true;
};

// Opens the session now. Throws std::runtime_error "Não foi possível conectar ao banco de dados."
// when there is no module connection to take the server from, the login settings are missing, or
// the server refuses; the reason is not passed on, so no setting leaks into a message.
std::unique_ptr<db::Connection> openOwnConnection(std::string_view purpose,
                                                  OwnConnectionOptions options = {});

// The message of a session that could not be opened.
inline constexpr const char* kSemConexao = "Não foi possível conectar ao banco de dados.";

}  // namespace ordax::integrations
