#pragma once
// ordax::db: datasets over libpq. Include this header for the whole data layer.
//
// Connection (connection.h)
//   Connection db("Data_Base");                 // registered; Connection::find("data_base") finds it
//   db.setParams({"SERVER NAME=127.0.0.1:5432/erp", "USER NAME=joao", "PASSWORD=..."});
//   db.afterConnect = [](Connection& c) { c.execute("SET ROLE ordax_user"); };
//   db.open();                                   // or db.adopt(hostPGconn) / db.release()
//   db.startTransaction(); ... db.commit();      // outside a transaction every statement commits
//   db.withSavepoint([&] { ... });               // an error inside leaves the transaction usable
//
// Query (query.h): SQL as lines, parameters ":name"/":1", typed binding ("" binds as NULL).
// Binding: text goes untyped (the server reads it as the context needs, like a literal),
// integers as int4/int8, double and Decimal as numeric, dates/timestamps/bool/bytea typed; a NULL
// takes the parameter's declared data type. So stand-in routines taking numbers should declare
// them numeric (Oracle's NUMBER): integers and fractions then both resolve.
//   Query q;                                     // on "Data_Base", found when it opens
//   q.sql() = "SELECT codigo, nome FROM t WHERE grupo = :grupo";   // assigning closes the query
//   q.paramByName("grupo").setInt(3);
//   q.open();
//   for (q.first(); !q.eof(); q.next()) use(q.fieldByName("nome").asString());
//   q.execute() for statements without rows; q.rowsAffected().
//
// Editing: q.edit(); f.setValue(...); q.post(); append()/insert()/remove()/cancel(). Moving while
// editing posts first. Events are plain re-assignable std::function members (q.beforePost = ...);
// an exception from beforePost leaves the row in edit with the typed values.
//
// Cached updates: q.setCachedUpdates(true); q.setUpdateObject(&upd) where UpdateSql holds the
// insert/modify/delete statements with :FIELD and :OLD_FIELD. Save cycle:
//   db.startTransaction(); q.applyUpdates(); db.commit(); q.commitUpdates();
//   (on error: db.rollback(); the entries stay pending, q.edit() puts the row back in edit)
// or db.applyUpdates({&q}) which does exactly that.
// Another session's change: a modify or delete of a row changed or deleted since it was read is
// refused before anything is written (DbError 40001, row_guard.h); a row locked by another
// session is waited for "LOCK TIMEOUT" seconds (5), then refused (55P03). A statement of one's
// own on the current row checks it first with q.lockCurrentRow() in the same transaction.
//
// A lost session (DbError 08006, one message for the user): a session of our own is opened again
// on the next action, after the transaction it lost is rolled back; an adopted one stays the
// host's, and open datasets keep their pending changes for the session adopted next. Text with a
// NUL byte is refused before it reaches the server (22021).
//
// Fields (field.h): typed values (Value, value.h: Null/int64/double/Decimal/text/DateTime/Date/
// Bytes/bool), oldValue(), displayText() with display formats ("#,##0.00", "dd/mm/yyyy"),
// displayLabel, visible, readOnly, required, calculated fields set in onCalcFields.
//
// Controls: DataSource (data_source.h) + DataObserver. Grid models read rows without moving:
// rowCount(), valueAt(row, field), displayTextAt(row, field), currentRow(), moveTo(row); values
// are converted from the server's result on demand, nothing is copied per row. Events arrive
// after the change. Field objects survive close/open while the column keeps its name (their
// display settings too); on ActiveChanged observers look their fields up again.
//
// Statements (statement.h): db::one / atMostOne / all / run with ":name" arguments, typed rows;
// db::Statement constants form the catalogue a test prepares against the schema.
// Transactions (transaction.h): db::Transaction t(c); ...; t.commit(); rolled back unless
// committed, a savepoint when nested.
//
// MemoryDataset (memory_dataset.h): same API, rows in memory. StoredProc (query.h): routine calls.
// Errors: DbError (SQLSTATE, message, detail, hint; what() is the full server text, or the
// user's message of messages.h for the cases above),
// DatasetError (misuse), SilentAbort (silent cancel). Brazilian formatting: format.h.
#include "platform/db/connection.h"
#include "platform/db/data_source.h"
#include "platform/db/dataset.h"
#include "platform/db/error.h"
#include "platform/db/field.h"
#include "platform/db/format.h"
#include "platform/db/memory_dataset.h"
#include "platform/db/messages.h"
#include "platform/db/query.h"
#include "platform/db/sql.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"
