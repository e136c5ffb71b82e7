#pragma once
// A dataset over one SQL statement on a connection, its update object, and the stored-routine call.
#include <string>
#include <string_view>

#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/row_guard.h"
#include "platform/db/sql.h"

namespace ordax::db {

// The statements that write a dataset's changes: insert, modify and delete, each a list of lines.
// In them :FIELD is the row's current value of FIELD and :OLD_FIELD its committed value (names
// without regard to case). A blank or comment-only statement does nothing. The statements may be
// replaced at any time; the next write uses the new text.
//
// A modify or delete of a row the dataset read first locks the row and checks that no other
// session changed or deleted it since (see row_guard.h); if one did, nothing is written and a
// DbError with SQLSTATE 40001 and a message for the user says to reload. A row kept locked by
// another session is waited for the connection's lock timeout, then refused (SQLSTATE 55P03).
// Outside a transaction, the check and the write run in one of their own.
class UpdateSql {
  public:
    SqlLines insertSql, modifySql, deleteSql;
    SqlLines& sql(UpdateKind k) {
        return k == UpdateKind::Insert ? insertSql : k == UpdateKind::Modify ? modifySql : deleteSql;
    }
};

class Query : public Dataset {
  public:
    // The connection is found through the registry by name when the query opens or executes.
    explicit Query(std::string databaseName = "Data_Base");
    explicit Query(Connection& c);
    ~Query() override;

    const std::string& databaseName() const { return dbName_; }
    void setDatabaseName(std::string name);
    void setConnection(Connection& c);
    // The connection used (found by name when not given); throws DatasetError when none exists.
    Connection* connection() const override;

    // The statement. Any change closes the query; parameters are re-read, keeping the values of
    // the names that remain.
    SqlLines& sql() { return sql_; }
    const SqlLines& sql() const { return sql_; }

    Params& params();
    Param& paramByName(std::string_view name) { return params().byName(name); }

    // Runs a statement that returns no rows (the query stays closed). Returns rows affected.
    int64_t execute();
    int64_t rowsAffected() const { return rowsAffected_; }

    UpdateSql* updateObject() const { return upd_; }
    void setUpdateObject(UpdateSql* u) { upd_ = u; }

    // For a statement of its own that changes the current row (a cancel, a status change), run
    // inside a transaction: locks the row in the update object's table and checks it as a modify
    // would, throwing the same refusals. Nothing when the row cannot be checked (no update object,
    // no primary key read).
    void lockCurrentRow();
    // The result columns a modify through the update object compares with the stored row (by
    // their result names): the columns read plainly from the statement's table, primary key
    // included. Empty when the dataset is closed or its writes cannot be checked.
    std::vector<std::string> guardedColumns();

    // The result being read (nullptr when closed), for code that needs libpq directly.
    const PGresult* result() const { return result_.get(); }

    void connectionGone(Connection* c) override;

  protected:
    bool canModify() const override;
    void doOpen(std::vector<ColumnInfo>& columns, int& sourceRows) override;
    void doClose() override;
    Value sourceValue(int row, int column) const override;
    void writeRow(UpdateKind kind, int64_t key, const std::vector<Value>& values,
                  const std::vector<Value>& oldValues) override;
    void updatesApplying() override { guard_.applying(); }
    void updatesCommitted() override { guard_.committed(); }
    void rowReread(int64_t key) override { guard_.forget(key); }
    void columnStored(int64_t key, int column, const Value& value) override {
        guard_.stored(key, column, value);
    }

  private:
    void sqlChanged();
    PgResult run();
    std::string dbName_;
    Connection* conn_ = nullptr;
    mutable Connection* attachedTo_ = nullptr;
    SqlLines sql_;
    ParsedSql parsed_;
    bool parsedValid_ = false;
    Params params_;
    UpdateSql* upd_ = nullptr;
    PgResult result_;
    std::vector<FieldType> colTypes_;
    bool dayFirst_ = false;
    int64_t rowsAffected_ = 0;
    detail::RowGuard guard_;
};

// Calls a stored routine. Input and input-output parameters are passed in order; output values
// are read back by name from the routine's result row (a Result parameter takes the first column).
//   StoredProc p("ordax_ven.pkg_pedido__atribui_romaneio");
//   p.params().add(Param("p_pedido", FieldType::Integer)).setInt(10);
//   p.params().add(Param("p_ok", FieldType::Integer, ParamDirection::Output));
//   p.execute();  p.params().byName("p_ok").asInt();
// Functions are called with SELECT * FROM name(...); procedures (procedure = true) with CALL,
// where output parameters are passed as NULL as PostgreSQL requires.
class StoredProc {
  public:
    explicit StoredProc(std::string routineName, std::string databaseName = "Data_Base");
    StoredProc(std::string routineName, Connection& c);

    const std::string& routineName() const { return routine_; }
    // Checked against schema.name identifier rules when executed.
    void setRoutineName(std::string n) { routine_ = std::move(n); }
    bool procedure = false;
    Params& params() { return params_; }
    Param& paramByName(std::string_view name) { return params_.byName(name); }
    void execute();

  private:
    std::string routine_;
    std::string dbName_;
    Connection* conn_ = nullptr;
    Params params_;
};

}  // namespace ordax::db
