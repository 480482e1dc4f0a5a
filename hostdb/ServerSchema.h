#pragma once

#include <QString>
#include <QStringList>

namespace hostdb {

// The schema and demo scripts are written once, in the host's dialect with
// the embedded engine's DDL forms; the server runs each of their statements
// as these statements:
// - the host's types become the server's (NUMBER -> NUMERIC, VARCHAR2 ->
//   VARCHAR, DATE -> TIMESTAMP(0), CLOB -> TEXT, BLOB -> BYTEA);
// - "ALTER TABLE t ADD c type" adds the column when missing, a sequence is
//   created when missing, "CREATE INDEX s.name ON table" names its table's
//   schema, "INSERT OR IGNORE" skips rows already there;
// - a trigger "CREATE TRIGGER s.name AFTER event ON table [WHEN condition]
//   BEGIN steps END" becomes a trigger function with the same steps and a
//   trigger that runs it for each row, replaced when it exists;
// - a view is replaced when it exists;
// - statements on the embedded engine's own objects ("main.") are left out:
//   the server has its own (server/hostdb.sql);
// - everything else goes through the dialect rewrite.
// Throws HostDbError for a form the server cannot take.
QStringList serverStatements(const QString &statement);

// A DDL text with the host's types replaced by the server's.
QString serverTypes(const QString &ddl);

} // namespace hostdb
