#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

namespace hostdb {

// Where a host database is: the folder of an embedded one, or a server
// location "postgresql://[admin@]host[:port]/database" (see ServerDatabase.h).
// Every function taking a folder takes either.

// True for a server location.
bool isServerLocation(const QString &location);

// An error of the host database, with the engine's text.
class HostDbError : public std::runtime_error {
public:
    explicit HostDbError(const QString &message)
        : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// The host's schemas, each one database file attached under its name.
const QStringList &schemas();

// The main file of a host database folder; QSqlDatabase::databaseName() of
// every connection to that folder.
QString mainFile(const QString &folder);

// Creates the folder's database files and every host table, sequence and
// package object that is missing. Safe to run on an existing database. An
// embedded database's folder and files are the owner's only (0700 and 0600),
// existing ones included. On a server this creates or upgrades the plant's
// schema in an existing database, as the location's user with adminPassword
// (or the password libpq finds in a password file when it is empty).
void create(const QString &folder, const QString &adminPassword = QString());

// Runs fn on a short-lived connection of the location's administrator, with
// a session.
void administer(const QString &folder, const std::function<void(QSqlDatabase &)> &fn);

// Host users. Passwords are kept only as libsodium hashes; on a server the
// users are roles of the server, their passwords the server's (SCRAM).
void createUser(const QString &folder, const QString &user, const QString &password,
                const QString &adminPassword = QString());
bool userExists(const QString &folder, const QString &user);

// Opens a connection as the host does for a user who typed a password: the
// password is checked against its hash and the connection is refused with
// "ORA-01017: invalid username/password; logon denied" when it does not
// match. An unknown user name is refused the same way, after as long a check.
// The connection carries the user for USER and the company 1.
QSqlDatabase connect(const QString &connectionName, const QString &folder,
                     const QString &user, const QString &password);

// Prepares a connection opened elsewhere on the same database (a clone of an
// authenticated session, as the label worker's) to speak the host dialect as
// the given user of the given company.
void attachSession(QSqlDatabase &db, const QString &user, double company);

// The user and company a prepared connection carries.
QString sessionUser(const QSqlDatabase &db);

// The server clock: SYSDATE is the local time shifted by this many seconds
// (a setting of the database, so that a test or a plant can model a server
// whose clock differs from the workstation's).
void setClockOffset(const QString &folder, qint64 seconds);

// Explicit transactions of a session. A transaction reserves the database
// for writing when it starts (BEGIN IMMEDIATE), so that a save that reads
// then writes never meets a lock halfway.
bool inTransaction(const QSqlDatabase &db);
void beginTransaction(const QSqlDatabase &db);
// A read of the embedded database outside a transaction: the shared lock of
// every schema is taken at once, in the order a committing writer takes its
// exclusive locks, and held until commit(). A routine that reads another
// schema in the middle of a statement (SYSDATE's clock, a user's right on a
// company) then never waits for a lock while holding one that a committing
// writer waits for: taken schema by schema, the two sessions would wait for
// each other until both gave up, and the writer's box would be lost. The
// server needs none: its readers never block a writer.
void beginReadTransaction(const QSqlDatabase &db);
void commit(const QSqlDatabase &db);
void rollback(const QSqlDatabase &db);

// The failure of a statement that waited for another session's lock for
// longer than the connection's busy wait.
bool isBusy(const QSqlError &error);

// True where a statement that fails inside a transaction spoils the whole
// transaction (the server): the host undoes only the statement, so the
// caller runs each statement under a savepoint there.
bool failedStatementEndsTransaction(const QSqlDatabase &db);

// The declared type of a result column of an executed query ("NUMBER",
// "VARCHAR2(30)", "DATE"...); empty for a computed column.
QString declaredType(const QSqlQuery &query, int column);

// The value of a result column in the current row of an executed query, a
// date as a QDateTime. A column declared DATE or TIMESTAMP holds dates; a
// computed column holds a date when its value is a date-time in the stored
// form, unless a function that writes text produced it (TO_CHAR, LPAD, RPAD,
// TRIM, UPPER, LOWER); a text column stays text whatever it holds.
QVariant value(const QSqlQuery &query, int column);

// Role passwords (SET ROLE ... IDENTIFIED BY ...), kept as hashes.
void createRole(const QString &folder, const QString &role, const QString &password);

} // namespace hostdb
