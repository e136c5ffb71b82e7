#pragma once
// What the database benchmarks share: the private cluster's settings from the environment, a plain
// statement run, and a fresh copy of the template database to measure on.
#include <libpq-fe.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace ordax::bench {

inline std::string env(const char* n, const char* d) {
    const char* v = std::getenv(n);
    return v && *v ? v : d;
}

inline std::string conninfo(const std::string& banco) {
    return "host=" + env("ORDAX_PGHOST", "127.0.0.1") + " port=" + env("ORDAX_PGPORT", "54329") +
           " dbname=" + banco + " user=" + env("ORDAX_PG_ADMIN_USER", "ordax_su") +
           " password=" + env("ORDAX_PG_ADMIN_PASSWORD", "");
}

inline void exec(PGconn* c, const std::string& sql) {
    PGresult* r = PQexec(c, sql.c_str());
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    const std::string erro = ok ? std::string() : PQresultErrorMessage(r);
    PQclear(r);
    if (!ok) throw std::runtime_error(erro);
}

// `banco` made again as a copy of the template, and an administrator's session on it. The name is
// the benchmark's own constant, never outside input.
inline PGconn* copiaDoModelo(const std::string& banco) {
    PGconn* admin = PQconnectdb(conninfo("postgres").c_str());
    if (PQstatus(admin) != CONNECTION_OK) throw std::runtime_error(PQerrorMessage(admin));
    exec(admin, "DROP DATABASE IF EXISTS " + banco + " WITH (FORCE)");
    exec(admin, "CREATE DATABASE " + banco + " TEMPLATE " + env("ORDAX_TEMPLATE_DB", "ordax_template"));
    PQfinish(admin);
    PGconn* c = PQconnectdb(conninfo(banco).c_str());
    if (PQstatus(c) != CONNECTION_OK) throw std::runtime_error(PQerrorMessage(c));
    return c;
}

}  // namespace ordax::bench
