#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <functional>

// The server engine of the host database: a PostgreSQL 15 database with
// orafce, reached through Qt's QPSQL driver. A location
// "postgresql://[admin@]host[:port]/database" names it. The host's users are
// the server's roles; the plant's rights live in the role KORVA_USER, which
// every user of the plant is granted.
namespace hostdb::server {

// True for a location that names a server ("postgresql://..." or
// "postgres://...").
bool isLocation(const QString &location);

// Opens a connection as the given user; the server checks the password
// (SCRAM). An empty password leaves it to libpq (a password file).
QSqlDatabase connect(const QString &connectionName, const QString &location, const QString &user,
                     const QString &password);
void attachSession(QSqlDatabase &db, const QString &user, double company);
QString sessionUser(const QSqlDatabase &db);

// Administration, as the location's user with the given password or, when
// it is empty, libpq's (a password file).
void create(const QString &location, const QString &adminPassword);
void createUser(const QString &location, const QString &user, const QString &password,
                const QString &adminPassword);
bool userExists(const QString &location, const QString &user);
void createRole(const QString &location, const QString &role, const QString &password);
void setClockOffset(const QString &location, qint64 seconds);
// Runs fn on a short-lived administrative connection with a session.
void withAdminConnection(const QString &location, const QString &adminPassword,
                         const std::function<void(QSqlDatabase &)> &fn);

// Transactions: one write transaction at a time per plant database, as the
// embedded engine's BEGIN IMMEDIATE gives (a transaction-level advisory
// lock), so a read-then-write never races another workstation.
bool inTransaction(const QSqlDatabase &db);
void beginTransaction(const QSqlDatabase &db);
void commit(const QSqlDatabase &db);
void rollback(const QSqlDatabase &db);

QString declaredType(const QSqlQuery &query, int column);

} // namespace hostdb::server

namespace hostdb {

// What SET ROLE sends the server in place of a role's password: a digest of
// the role and the password (hex SHA-256).
QString rolePasswordDigest(const QString &role, const QString &password);

} // namespace hostdb
