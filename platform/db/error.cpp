/*
 * Turns libpq failures into DbError values and tells whether a failure also means the session is
 * gone. Message and SQLSTATE are copied out of the result, so the error does not depend on it
 * afterwards. connectionLost() weighs the SQLSTATE against the connection status noted when the
 * error was built, and sessionLost() applies that test to a caught exception.
 */
#include "platform/db/error.h"

#include <libpq-fe.h>

namespace ordax::db {

namespace {
std::string field(const PGresult* r, int code) {
    const char* v = r ? PQresultErrorField(r, code) : nullptr;
    return v ? v : "";
}
std::string chomp(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
}
}  // namespace

DbError::DbError(std::string fullMessage, std::string sqlState, std::string primary, std::string detail,
                 std::string hint)
    : std::runtime_error(std::move(fullMessage)),
      sqlState_(std::move(sqlState)),
      primary_(std::move(primary)),
      detail_(std::move(detail)),
      hint_(std::move(hint)) {
    // An error built without a primary message, as in fromConnection(), reports its whole text as
    // the primary one.
    if (primary_.empty()) primary_ = what();
}

DbError DbError::fromResult(const PGresult* r, PGconn* c) {
    std::string full = r ? chomp(PQresultErrorMessage(r)) : "";
    if (full.empty() && c) full = chomp(PQerrorMessage(c));
    if (full.empty()) full = "database error";
    std::string state = field(r, PG_DIAG_SQLSTATE);
    // libpq reports a dead socket without a SQLSTATE; 08006 is the server's code for it.
    if (state.empty() && c && PQstatus(c) == CONNECTION_BAD) state = "08006";
    DbError e(full, state, field(r, PG_DIAG_MESSAGE_PRIMARY), field(r, PG_DIAG_MESSAGE_DETAIL),
              field(r, PG_DIAG_MESSAGE_HINT));
    // Noted now because the status can change later: an 08006 reported while the connection is
    // still CONNECTION_OK does not count as a lost session.
    e.sessionUp_ = c && PQstatus(c) == CONNECTION_OK;
    return e;
}

bool DbError::connectionLost() const {
    if (sessionUp_) return false;
    return sqlState_.starts_with("08") || sqlState_ == "57P01" || sqlState_ == "57P02" ||
           sqlState_ == "57P03";
}

DbError DbError::fromConnection(PGconn* c) {
    std::string full = c ? chomp(PQerrorMessage(c)) : "out of memory";
    // 08xxx: connection exceptions.
    return DbError(full, "08001");
}

bool sessionLost(const std::exception_ptr& error) noexcept {
    if (!error) return false;
    try {
        std::rethrow_exception(error);
    } catch (const DbError& e) {
        return e.connectionLost();
    } catch (...) {
        return false;
    }
}

}  // namespace ordax::db
