#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

struct sqlite3;

namespace hostdb {

// What the host keeps per session: who is connected, the company chosen with
// SET_EMPRESA, national-language settings, package variables and the last
// sequence values. One per SQLite connection, freed with it.
struct ConnectionState {
    QString folder;
    QString user;
    double company = 1;
    QChar decimalSeparator = u'.';
    QChar groupSeparator = u',';
    QHash<QString, QVariant> packageVariables; // upper-cased "PKG.VARIABLE"
    QHash<QString, qint64> currentValues;      // CURRVAL per sequence
    sqlite3 *sequences = nullptr;              // private connection, see nextValue()
    int busyTimeoutMs = 30000;                 // the session's wait for another session's lock

    ~ConnectionState();
};

} // namespace hostdb
