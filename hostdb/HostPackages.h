#pragma once

#include <QString>

struct sqlite3;

namespace hostdb {

struct ConnectionState;

// True when the upper-cased dotted name ("KORVA.PKG_KORVA.GET_EMPRESA") is a
// host package routine the embedded database provides.
bool isRoutine(const QString &dottedName);

// The SQL function that stands for a routine: dots become double
// underscores.
QString routineFunctionName(const QString &dottedName);

// The table that stands for a per-session host object
// ("KORVA.CLAUSULA_IN" -> "temp.CLAUSULA_IN"), or an empty text.
QString sessionTable(const QString &dottedName);

// Registers every host package routine on a connection.
void registerPackages(sqlite3 *db, ConnectionState *state);

// Creates the per-session tables on a connection.
void createSessionTables(sqlite3 *db);

} // namespace hostdb
