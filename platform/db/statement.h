#pragma once
// The one way to run a statement: ":name" parameters bound by name, and a call that says how many
// rows it expects.
//
//   const db::Statement kPedidos{"manifests.pedidos_do_romaneio",
//       "SELECT count(*) FROM ordax_ven.pedido WHERE sequencial_romaneio = :romaneio"};
//   int64_t n = db::one(c, kPedidos, {{"romaneio", 42}})[0].asInt();
//   if (auto r = db::atMostOne(c, sql, {{"id", id}})) use((*r)["nome"].asString());
//   for (const db::Row& r : db::all(c, sql)) ...
//   int64_t changed = db::run(c, "UPDATE ... WHERE id = :id", {{"id", id}});
//
// Every name in the statement needs an argument and every argument a name in the statement, so a
// misspelt name is an error instead of a silent NULL. Values bind typed as in Query ("" as NULL).
//
// Statements the program holds are declared as db::Statement constants at namespace scope: each
// one registers itself in the statement catalogue, and a test prepares every catalogued statement
// against the schema, so a renamed column fails the build's tests and not a clerk's screen.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/value.h"

typedef struct pg_result PGresult;

namespace ordax::db {

class Connection;
class Statement;

// One named argument: {"empresa", 1}.
struct Arg {
    std::string name;
    Value value;
};
using Args = std::vector<Arg>;

// One row of a result; it keeps the result alive. Values come typed from the column types.
class Row {
  public:
    int columnCount() const;
    std::string columnName(int column) const;
    Value operator[](int column) const;
    // By column name without regard to case; throws DatasetError when there is no such column.
    Value operator[](std::string_view column) const;

  private:
    friend class Rows;
    Row(std::shared_ptr<const PGresult> r, int row, bool dayFirst)
        : r_(std::move(r)), row_(row), dayFirst_(dayFirst) {}
    std::shared_ptr<const PGresult> r_;
    int row_ = 0;
    bool dayFirst_ = false;
};

// Every row of a result.
class Rows {
  public:
    int size() const;
    bool empty() const { return size() == 0; }
    Row operator[](int row) const;
    // Rows affected by an INSERT, UPDATE or DELETE (with or without RETURNING).
    int64_t affected() const;

    class iterator {
      public:
        iterator(const Rows* rows, int i) : rows_(rows), i_(i) {}
        Row operator*() const { return (*rows_)[i_]; }
        iterator& operator++() {
            ++i_;
            return *this;
        }
        bool operator!=(const iterator& o) const { return i_ != o.i_; }

      private:
        const Rows* rows_;
        int i_;
    };
    iterator begin() const { return {this, 0}; }
    iterator end() const { return {this, size()}; }

  private:
    friend Rows all(Connection&, std::string_view, const Args&);
    friend Rows all(Connection&, const Statement&, const Args&);
    Rows(std::shared_ptr<const PGresult> r, bool dayFirst) : r_(std::move(r)), dayFirst_(dayFirst) {}
    std::shared_ptr<const PGresult> r_;
    bool dayFirst_ = false;
};

// Any number of rows.
Rows all(Connection& c, std::string_view sql, const Args& args = {});
// Exactly one row; none or several throw DatasetError.
Row one(Connection& c, std::string_view sql, const Args& args = {});
// No row or one; several throw DatasetError.
std::optional<Row> atMostOne(Connection& c, std::string_view sql, const Args& args = {});
// A statement whose rows (if any) are not read: the rows affected.
int64_t run(Connection& c, std::string_view sql, const Args& args = {});
// The same for a catalogued statement: it stays prepared on the session once it has run there.
// A text built at run time is prepared too, among a bounded number of recent ones.
Rows all(Connection& c, const Statement& s, const Args& args = {});
Row one(Connection& c, const Statement& s, const Args& args = {});
std::optional<Row> atMostOne(Connection& c, const Statement& s, const Args& args = {});
int64_t run(Connection& c, const Statement& s, const Args& args = {});

// A text that replaces a marker at run time, given here so the check can try the statement with it.
struct MarkerSample {
    std::string marker;
    std::string sample;
};

// A statement the program holds, registered in the catalogue while it exists. Optional blocks
// ("/*NAME(I)*/ ... /*NAME(F)*/" switched on, "/*NAME(R) ... NAME(R)*/" off) are found in the text
// by the check itself; markers that code replaces need a sample replacement each.
class Statement {
  public:
    Statement(std::string name, std::string text, std::vector<MarkerSample> markers = {});
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    const std::string& name() const { return name_; }
    const std::string& text() const { return text_; }
    const std::vector<MarkerSample>& markers() const { return markers_; }
    operator std::string_view() const { return text_; }

  private:
    std::string name_, text_;
    std::vector<MarkerSample> markers_;
};

// Every Statement alive in the process, in order of construction.
std::vector<const Statement*> statementCatalogue();

}  // namespace ordax::db
