#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace hostdb {

// The engines behind the host database: the embedded one (SQLite files in a
// folder, one machine) and a PostgreSQL server that a plant's workstations
// share.
enum class Engine { Embedded, Server };

// The engine a connection opened by hostdb talks to.
Engine engineOf(const QSqlDatabase &db);

// One statement for the engine made from a host-dialect text. Named
// parameters (":name", any case) become positional "?" marks; `parameters`
// lists their upper-cased names in order, a name repeated where the text
// repeats it.
struct Statement {
    QString sql;
    QStringList parameters;
};

// Rewrites a statement text of the host's dialect into the statements that
// do the same on the engine. Only tokens are rewritten: string literals,
// quoted names and comments pass through untouched. A block
// "BEGIN call; call; statement; END;" becomes one statement per step.
// A chain that mixes || with arithmetic gets brackets, so that it binds as
// on the host ("'n' || 2 * 3" is "n6", "1 + 2 || 'x'" is "3x").
// Throws HostDbError for a text the engine cannot run, and for names in
// brackets or backquotes, which the host does not have.
QList<Statement> translate(const QString &hostSql, Engine engine);
inline QList<Statement> translate(const QSqlDatabase &db, const QString &hostSql)
{
    return translate(hostSql, engineOf(db));
}

// Prepares a translated statement on a query and binds its values, one per
// parameter mark. The host binds typed values: on the server a number is
// bound as a number, a date (its stored text) as a date and binary data as
// binary, whatever the statement around the mark.
bool prepare(QSqlQuery &query, const Statement &statement, const QVariantList &values);

} // namespace hostdb
