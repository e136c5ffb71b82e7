#pragma once
// The host's own database session and the hand-over rows it leaves for the module.
#include <libpq-fe.h>

#include <QString>
#include <memory>

namespace host {

struct SessionSettings {
    QString host, port, database, user, password;
    int company = 1;
    int language = 1;
    // From the environment (the same variables as scripts/db.env), then the command line.
    static SessionSettings fromEnvironment();
};

class HostSession {
  public:
    explicit HostSession(SessionSettings s);
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    PGconn* handle() const { return conn_; }
    const SessionSettings& settings() const { return settings_; }
    // Writes the "*BDE*" rows the module reads at hand-over. The password is not among them: the
    // hand-over table is no place for a secret.
    void writeHandOverRows(int language);

  private:
    void exec(const char* sql, int n, const char* const* values);
    SessionSettings settings_;
    PGconn* conn_ = nullptr;
};

}  // namespace host
