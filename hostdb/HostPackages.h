#pragma once

#include <QString>
#include <QStringList>

struct sqlite3;

namespace hostdb {

struct ConnectionState;

// True when the upper-cased dotted name ("KORVA.PKG_KORVA.GET_EMPRESA") is a
// host package routine the embedded database provides.
bool isRoutine(const QString &dottedName);

// The SQL function that stands for a routine: dots become double
// underscores.
QString routineFunctionName(const QString &dottedName);

// The server function that stands for a routine: its schema, then the
// package and routine joined by a double underscore
// ("KORVA.PKG_KORVA.GET_EMPRESA" -> "KORVA.PKG_KORVA__GET_EMPRESA").
QString serverRoutineName(const QString &dottedName);

// Every routine, as "NAME/number of arguments", for checking that an engine
// provides them all.
QStringList routineSignatures();

// The table that stands for a per-session host object
// ("KORVA.CLAUSULA_IN" -> "temp.CLAUSULA_IN"), or an empty text.
QString sessionTable(const QString &dottedName);

// The same on the server: a temporary table of the connection
// ("KORVA.CLAUSULA_IN" -> "pg_temp.CLAUSULA_IN").
QString serverSessionTable(const QString &dottedName);

// Registers every host package routine on a connection.
void registerPackages(sqlite3 *db, ConnectionState *state);

// The per-session tables (in the host's types), and creating them on a
// connection of the embedded engine.
const char *sessionTablesDdl();
void createSessionTables(sqlite3 *db);

} // namespace hostdb
