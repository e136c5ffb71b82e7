/*
 * Runs one recorded statement at a time on a libpq connection owned by the caller, and throws with
 * the server's message when a result is an error. run turns the values into C strings, takes a
 * direct path for session statements, and otherwise gets its statement names from prepared before
 * it opens a pipeline. The names kept in nomes_ mean something only in the server session behind
 * c_, so one connection needs one Replay: a second would start again at the same names.
 */
#pragma once
// Statements a screen sent, sent again through plain libpq: session commands as they are, every
// other statement prepared once and run by name, those the screen sent outside a transaction with
// their lock bound in the same round trip.
#include <libpq-fe.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace ordax::bench {

class Replay {
  public:
    explicit Replay(PGconn* c) : c_(c) {}
    void run(const db::Connection::SentStatement& s) {
        std::vector<const char*> v;
        // The pointers borrow from s.values, which must stay unchanged until the sends below; an
        // unset value becomes a null pointer, libpq's SQL NULL.
        for (const auto& x : s.values) v.push_back(x ? x->c_str() : nullptr);
        if (s.session) {
            PGresult* r = v.empty() ? PQexec(c_, s.sql.c_str())
                                    : PQexecParams(c_, s.sql.c_str(), int(v.size()), s.types.data(), v.data(),
                                                   nullptr, nullptr, 0);
            check(r);
            PQclear(r);
            return;
        }
        const char* limite[] = {"5000ms"};
        const std::string nome = prepared(s.sql, s.types);
        // Both names are fetched before pipeline mode starts, since libpq refuses the blocking
        // PQprepare inside it. Type 0 leaves the parameter's type to the server.
        const std::string nomeLimite = s.bounded ? prepared("SELECT set_config('lock_timeout', $1, true)", {0}) : "";
        PQenterPipelineMode(c_);
        // No sync separates the two sends, so outside a transaction block they share one implicit
        // transaction: the local lock_timeout covers the statement and lapses with it.
        if (s.bounded) PQsendQueryPrepared(c_, nomeLimite.c_str(), 1, limite, nullptr, nullptr, 0);
        PQsendQueryPrepared(c_, nome.c_str(), int(v.size()), v.data(), nullptr, nullptr, 0);
        PQpipelineSync(c_);
        for (int fim = 0; !fim;) {
            PGresult* r = PQgetResult(c_);
            // A null ends one statement's results, not the pipeline; the sync result ends the
            // loop.
            if (!r) continue;
            if (PQresultStatus(r) == PGRES_PIPELINE_SYNC)
                fim = 1;
            else
                check(r);
            PQclear(r);
        }
        PQexitPipelineMode(c_);
    }

  private:
    static void check(PGresult* r) {
        const auto st = PQresultStatus(r);
        if (st != PGRES_TUPLES_OK && st != PGRES_COMMAND_OK) throw std::runtime_error(PQresultErrorMessage(r));
    }
    std::string prepared(const std::string& sql, const std::vector<unsigned>& types) {
        const std::string chave = std::string(reinterpret_cast<const char*>(types.data()),
                                              types.size() * sizeof(unsigned)) +
                                  '\0' + sql;
        // The key joins type bytes and text, so the same SQL with other types gets its own name:
        // s0, then s1.
        auto [it, novo] = nomes_.try_emplace(chave, "s" + std::to_string(nomes_.size()));
        if (novo) {
            PGresult* p = PQprepare(c_, it->second.c_str(), sql.c_str(), int(types.size()), types.data());
            check(p);
            PQclear(p);
        }
        return it->second;
    }
    PGconn* c_;
    std::map<std::string, std::string> nomes_;
};

}  // namespace ordax::bench
