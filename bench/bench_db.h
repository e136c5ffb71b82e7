#pragma once
// What the database benchmarks share: the private cluster's settings from the environment, a plain
// statement run, a fresh copy of the template database to measure on, the demo's rows loaded into
// it, and the host's session on it.
#include <libpq-fe.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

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

// A session on `info`; a refused login ends the run.
inline PGconn* conecta(const std::string& info) {
    PGconn* c = PQconnectdb(info.c_str());
    if (PQstatus(c) != CONNECTION_OK) throw std::runtime_error(PQerrorMessage(c));
    return c;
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
    PGconn* admin = conecta(conninfo("postgres"));
    exec(admin, "DROP DATABASE IF EXISTS " + banco + " WITH (FORCE)");
    exec(admin, "CREATE DATABASE " + banco + " TEMPLATE " + env("ORDAX_TEMPLATE_DB", "ordax_template"));
    PQfinish(admin);
    return conecta(conninfo(banco));
}

inline std::string pastaDemo() { return std::string(ORDAX_SOURCE_DIR) + "/host_erp/database/demo"; }

// Every script of the demo, in name order.
inline std::vector<std::string> todaDemo() {
    std::vector<std::string> arquivos;
    for (const auto& f : std::filesystem::directory_iterator(pastaDemo()))
        if (f.path().extension() == ".sql") arquivos.push_back(f.path().filename().string());
    std::sort(arquivos.begin(), arquivos.end());
    return arquivos;
}

// The demo's scripts named in `arquivos` run on `c` in that order, the unit link the scripts take
// as a psql variable set to the demo's second unit.
inline void carregaDemo(PGconn* c, const std::vector<std::string>& arquivos) {
    for (const std::string& arquivo : arquivos) {
        std::ifstream in(pastaDemo() + "/" + arquivo);
        std::stringstream texto;
        texto << in.rdbuf();
        std::string sql = texto.str();
        for (size_t p; (p = sql.find(":'unit_link'")) != std::string::npos;) sql.replace(p, 12, "'unidade2'");
        exec(c, sql);
    }
}

// The host's login on `banco` as the host opens its session: the module's role, company 1.
inline PGconn* sessaoDoHost(const std::string& banco) {
    PGconn* c = conecta("host=" + env("ORDAX_PGHOST", "127.0.0.1") + " port=" + env("ORDAX_PGPORT", "54329") +
                        " dbname=" + banco + " user=ordax_host password='" +
                        env("ORDAX_HOST_PASSWORD", "Host-Dev 1") + "'");
    exec(c, "SET ROLE ordax_user");
    exec(c, "SELECT ordax.set_nls_parameters()");
    exec(c, "SELECT ordax.pkg_ordax__set_empresa(1)");
    return c;
}

}  // namespace ordax::bench
