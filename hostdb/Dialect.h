#pragma once

#include <QString>
#include <QStringList>
#include <QList>

namespace hostdb {

// One SQLite statement made from a host-dialect text. Named parameters
// (":name", any case) become positional "?" marks; `parameters` lists their
// upper-cased names in order, a name repeated where the text repeats it.
struct Statement {
    QString sql;
    QStringList parameters;
};

// Rewrites a statement text of the host's dialect into the SQLite
// statements that do the same. Only tokens are rewritten: string literals,
// quoted names and comments pass through untouched. A block
// "BEGIN call; call; statement; END;" becomes one statement per step.
// A chain that mixes || with arithmetic gets brackets, so that it binds as
// on the host ("'n' || 2 * 3" is "n6", "1 + 2 || 'x'" is "3x").
// Throws HostDbError for a text the embedded database cannot run, and for
// names in brackets or backquotes, which the host does not have.
QList<Statement> translate(const QString &hostSql);

} // namespace hostdb
