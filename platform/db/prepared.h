#pragma once
// Internal: how a statement reaches the server. Every statement of the module goes in one round
// trip (libpq's pipeline mode): prepared under a name of the module's own the first time its text
// runs on a session and run by that name afterwards, with its wait for locked rows bounded when no
// transaction of the module bounds it already, and with the names dropped earlier deallocated.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/db/connection.h"

namespace ordax::db::detail {

struct Bind;

// Parameter values in libpq's form.
struct BoundValues {
    explicit BoundValues(const std::vector<Bind>& binds);
    int count() const { return int(values.size()); }
    std::vector<std::string> texts;
    std::vector<const char*> values;
    std::vector<unsigned> types;
    std::vector<int> lengths, formats;
};

// How one statement goes out.
enum class Send {
    Plain,       // session commands and transaction control: unprepared, never bounded
    Catalogued,  // a statement the program holds: prepared once and kept while the session lives
    Varying,     // a text built at run time: prepared, kept among the most recently used
};

// What bounds the statement's wait for a locked row.
enum class LockBound {
    None,                // a transaction of the module bounds it already
    OwnStatement,        // outside a transaction: the statement's own (implicit) transaction
    InHostTransaction,   // in the host's transaction: bounded for the statement, the host's setting back after
};

// Runs a session command unprepared, as it is (a text without parameters may hold several).
PgResult runUnprepared(PGconn* c, const std::string& sql, const BoundValues& v);

// The statements prepared on one connection's session.
class PreparedStatements {
  public:
    // Names of the module's statements start so; no statement of the host's is named so. Each
    // connection object adds a number of its own, so two of them on one session never meet.
    static constexpr const char* kPrefix = "ordax_dispatch_";
    PreparedStatements();
    // Texts built at run time kept prepared at once (the least recently used goes).
    static constexpr size_t kVaryingLimit = 128;

    PgResult run(PGconn* c, const std::string& sql, const BoundValues& v, Send how, bool prepare,
                 LockBound bound, int lockTimeoutMs);
    // Deallocates every statement of the module on the session (those the module lost track of
    // too) and forgets them; does nothing on a lost session or in a failed transaction.
    void deallocateAll(PGconn* c);
    // The session went away: its statements went with it.
    void forget();
    size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        std::string name;
        uint64_t used = 0;
        bool kept = false;  // catalogued: never evicted
    };
    struct Slot {
        std::string key, name;
        bool fresh = false;  // to be prepared in this round trip
        bool kept = false;
    };
    Slot slot(const std::string& text, const std::vector<unsigned>& types, bool kept);
    void adopt(const Slot& s);
    void evict();
    void checkSession(PGconn* c);

    std::string prefix_;
    std::unordered_map<std::string, Entry> entries_;
    std::vector<std::string> dropped_;  // names to deallocate outside a transaction
    PGconn* owner_ = nullptr;
    int backendPid_ = 0;
    uint64_t seq_ = 0, clock_ = 0;
    size_t varying_ = 0;
};

}  // namespace ordax::db::detail
