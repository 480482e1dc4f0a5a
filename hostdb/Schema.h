#pragma once

#include <QSqlDatabase>

namespace hostdb {

// Runs every schema script (hostdb/schema/*.sql, in name order) on a
// prepared connection: tables with CREATE TABLE IF NOT EXISTS, sequences with
// "CREATE SEQUENCE schema.name [START WITH n];", columns that several areas
// share on one table with "ALTER TABLE schema.table ADD name type;" (added
// when missing), in the caller's transaction.
void createSchema(QSqlDatabase &db);

// Runs the statements of one script, separated by lines that end in ";".
void runScript(QSqlDatabase &db, const QString &script);

} // namespace hostdb
