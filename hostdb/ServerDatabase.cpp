/*
 * Opens connections to the PostgreSQL server, prepares their sessions, and carries out
 * administration and transactions on them. connect parses the location, logs in and calls
 * attachSession; the administrative functions do the same through withAdminConnection, which
 * discards its connection afterwards. create has to run before createUser, because the latter
 * grants KORVA_USER and writes to hostdb.users. Write transactions share one advisory lock, whose
 * wait is bounded by the timeout attachSession sets. Most failures are thrown as HostDbError.
 */
#include "ServerDatabase.h"

#include "HostDatabase.h"
#include "HostPackages.h"
#include "Schema.h"
#include "ServerSchema.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>
#include <QUrl>
#include <QUuid>
#include <libpq-fe.h>

namespace hostdb::server {
namespace {

// The plant's one write lock (pg_advisory_xact_lock), per database.
constexpr qint64 kWriteLock = 0x4b4f525641; // "KORVA"

// A server error with the engine's text; a failed log-in is the host's.
QString errorText(const QSqlError &error)
{
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return text.trimmed();
}

void exec(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw HostDbError(errorText(q.lastError()) + QLatin1String("\n") + sql);
}

PGconn *handleOf(const QSqlDatabase &db)
{
    // The variant holds the pointer itself, so constData() is the address of a PGconn pointer and
    // is read through once. The connection still belongs to the Qt driver and must not be finished
    // by the caller.
    const QVariant v = db.driver()->handle();
    // PGconn is a typedef of struct pg_conn.
    if (!v.isValid() || (qstrcmp(v.typeName(), "PGconn*") != 0 && qstrcmp(v.typeName(), "pg_conn*") != 0))
        throw HostDbError(QStringLiteral("not a connection of the host database server"));
    return *static_cast<PGconn *const *>(v.constData());
}

// Quoting also keeps the case: PostgreSQL would fold an unquoted KORVA_USER to lower case and look
// for another role. A quote inside the name is doubled.
QString identifier(const QString &name)
{
    QString q = name;
    q.replace(u'"', QLatin1String("\"\""));
    return u'"' + q + u'"';
}

QString literal(const QString &text)
{
    QString q = text;
    q.replace(u'\'', QLatin1String("''"));
    return u'\'' + q + u'\'';
}

struct Location {
    QString host;
    int port = 5432;
    QString database;
    QString admin;
};

Location parse(const QString &location)
{
    const QUrl url(location);
    // The path includes its leading slash, so "/" alone has size 1 and names no database; "/plant"
    // passes and mid(1) gives "plant".
    if (!url.isValid() || url.host().isEmpty() || url.path().size() < 2)
        throw HostDbError(QStringLiteral("ORA-12154: TNS:could not resolve the connect identifier specified"));
    if (!url.password().isEmpty())
        throw HostDbError(QStringLiteral("a server location does not carry a password: use a password file"));
    return {url.host(), url.port(5432), url.path().mid(1), url.userName()};
}

QSqlDatabase open(const QString &connectionName, const Location &where, const QString &user, const QString &password)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    db.setHostName(where.host);
    db.setPort(where.port);
    db.setDatabaseName(where.database);
    db.setUserName(user);
    db.setPassword(password);
    // The timeout is in seconds and keeps an unreachable host from blocking the log-in
    // indefinitely.
    db.setConnectOptions(QStringLiteral("connect_timeout=30;application_name=korva"));
    if (db.open())
        return db;
    const QString text = errorText(db.lastError());
    db.setPassword(QString());
    // The refusal is recognised by the server's English message text. Any other failure keeps its
    // own text.
    if (text.contains(QLatin1String("password authentication failed"))
        || text.contains(QLatin1String("no password supplied")) || text.contains(QLatin1String("does not exist")))
        throw HostDbError(QStringLiteral("ORA-01017: invalid username/password; logon denied"));
    throw HostDbError(text);
}

// Runs a script of several statements; the first that fails stops it.
void execScript(const QSqlDatabase &db, const QString &script)
{
    // PQexec takes several statements in one string, which a prepared query cannot, and returns
    // the result of the last one run. A null result counts as a fatal error in PQresultStatus, so
    // it is caught below too.
    PGresult *result = PQexec(handleOf(db), script.toUtf8().constData());
    const ExecStatusType status = PQresultStatus(result);
    // The message belongs to the result, so it is copied before PQclear frees it.
    const QString error = QString::fromUtf8(PQresultErrorMessage(result)).trimmed();
    PQclear(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw HostDbError(error);
}

QString readScript(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw HostDbError(QStringLiteral("missing script %1").arg(path));
    return QString::fromUtf8(file.readAll());
}

// A cluster-wide role made once; a second process making it at the same
// time finds it made.
void ensureRole(const QSqlDatabase &db, const QString &role, const QString &options)
{
    // CREATE ROLE has no IF NOT EXISTS, hence the block that swallows the duplicate. A role that
    // already exists keeps its attributes: the options apply only when it is made here.
    exec(db, QStringLiteral("DO $$ BEGIN CREATE ROLE %1 %2; EXCEPTION WHEN duplicate_object OR unique_violation "
                            "THEN NULL; END $$")
                 .arg(identifier(role), options));
}

} // namespace

bool isLocation(const QString &location)
{
    return location.startsWith(QLatin1String("postgresql://")) || location.startsWith(QLatin1String("postgres://"));
}

QSqlDatabase connect(const QString &connectionName, const QString &location, const QString &user,
                     const QString &password)
{
    // createUser stores role names in upper case and quoted, so the log-in name must be raised the
    // same way: "ana" logs in as ANA.
    QSqlDatabase db = open(connectionName, parse(location), user.toUpper(), password);
    try {
        attachSession(db, user, 1);
    } catch (...) {
        db.close();
        throw;
    }
    return db;
}

void attachSession(QSqlDatabase &db, const QString &, double company)
{
    // The session's user is the one that logged in (SESSION_USER); the
    // company and the national-language settings are the session's.
    QSqlQuery q(db);
    // The last argument false makes each setting last for the session instead of the transaction;
    // a rollback would still undo it, so this runs with no transaction open. With oracle ahead of
    // pg_catalog, orafce's functions win over built-in ones of the same name and arguments.
    q.prepare(QStringLiteral("SELECT set_config('search_path', 'oracle, pg_catalog, public', false), "
                             "set_config('hostdb.empresa', ?, false), set_config('hostdb.decimal', '.', false), "
                             "set_config('hostdb.group', ',', false), set_config('lc_numeric', 'C', false), "
                             "set_config('lock_timeout', '30s', false), set_config('client_min_messages', 'warning', false)"));
    // Fifteen digits keep a long company number whole: 1234567 stays "1234567", where the default
    // of six would give "1.23457e+06".
    q.addBindValue(QString::number(company, 'g', 15));
    if (!q.exec())
        throw HostDbError(errorText(q.lastError()));
    // Temporary tables belong to one connection, so each new session has to create its own.
    exec(db, serverTypes(QString::fromLatin1(sessionTablesDdl())));
}

QString sessionUser(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT SESSION_USER")) || !q.next())
        return {};
    return q.value(0).toString();
}

void withAdminConnection(const QString &location, const QString &adminPassword,
                         const std::function<void(QSqlDatabase &)> &fn)
{
    const Location where = parse(location);
    // Qt's connection names are shared by the whole process, so a fresh one keeps overlapping or
    // nested calls apart.
    const QString name = QStringLiteral("hostdb-admin-") + QUuid::createUuid().toString(QUuid::Id128);
    {
        // The inner block ends this handle's life before the final removeDatabase, since Qt
        // expects no handle to be in use by then. For the same reason fn must not keep a copy of
        // db or a query on it.
        QSqlDatabase db = open(name, where, where.admin, adminPassword);
        try {
            attachSession(db, where.admin, 1);
            fn(db);
        } catch (...) {
            db.close();
            QSqlDatabase::removeDatabase(name);
            throw;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

void create(const QString &location, const QString &adminPassword)
{
    withAdminConnection(location, adminPassword, [](QSqlDatabase &db) {
        // The role is made before the transaction starts, so a rollback below leaves it in place
        // and a later run simply finds it.
        ensureRole(db, QStringLiteral("KORVA_USER"), QStringLiteral("NOLOGIN"));
        if (!db.transaction())
            throw HostDbError(errorText(db.lastError()));
        // PostgreSQL can roll back table definitions, so one failing script or grant undoes the
        // whole schema.
        try {
            execScript(db, readScript(QStringLiteral(":/hostdb/server/hostdb.sql")));
            createSchema(db);
            const QString role = identifier(QStringLiteral("KORVA_USER"));
            exec(db, QStringLiteral("GRANT USAGE ON SCHEMA hostdb TO %1").arg(role));
            exec(db, QStringLiteral("GRANT SELECT ON hostdb.users, hostdb.settings TO %1").arg(role));
            // ALL TABLES and ALL SEQUENCES cover only what exists at that moment, so the grants
            // must follow createSchema. A table added later needs its own grant or another run.
            for (const QString &schema : schemas()) {
                exec(db, QStringLiteral("GRANT USAGE ON SCHEMA %1 TO %2").arg(schema, role));
                exec(db, QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %1 TO %2").arg(schema, role));
                exec(db, QStringLiteral("GRANT USAGE, SELECT, UPDATE ON ALL SEQUENCES IN SCHEMA %1 TO %2").arg(schema, role));
            }
        } catch (...) {
            db.rollback();
            throw;
        }
        if (!db.commit())
            throw HostDbError(errorText(db.lastError()));
    });
}

void createUser(const QString &location, const QString &user, const QString &password, const QString &adminPassword)
{
    const QString name = user.toUpper();
    withAdminConnection(location, adminPassword, [&](QSqlDatabase &db) {
        // The server gets the password's SCRAM verifier, made here: the
        // password itself never travels nor reaches the server's log.
        const QByteArray utf8 = password.toUtf8(), role = name.toUtf8();
        char *verifier = PQencryptPasswordConn(handleOf(db), utf8.constData(), role.constData(), "scram-sha-256");
        if (!verifier)
            throw HostDbError(QString::fromUtf8(PQerrorMessage(handleOf(db))));
        // The verifier is libpq's memory: it is copied first and then released with PQfreemem.
        const QString scram = QString::fromLatin1(verifier);
        PQfreemem(verifier);
        // An existing role is left as it was, which is why the ALTER below sets both LOGIN and the
        // password. Calling this for an existing user therefore changes the password.
        ensureRole(db, name, QStringLiteral("LOGIN"));
        // Roles are the cluster's: another session may be changing the same
        // role this instant.
        for (int attempt = 1;; ++attempt) {
            try {
                exec(db, QStringLiteral("ALTER ROLE %1 LOGIN PASSWORD %2").arg(identifier(name), literal(scram)));
                break;
            } catch (const HostDbError &e) {
                // Only a clash with a concurrent change is tried again, up to five attempts in
                // all. No transaction is open, so a failed ALTER does not spoil the next attempt.
                if (attempt == 5 || !e.message().contains(QLatin1String("concurrently")))
                    throw;
            }
        }
        exec(db, QStringLiteral("GRANT %1 TO %2").arg(identifier(QStringLiteral("KORVA_USER")), identifier(name)));
        QSqlQuery q(db);
        q.prepare(QStringLiteral("INSERT INTO hostdb.users (username) VALUES (?) ON CONFLICT DO NOTHING"));
        q.addBindValue(name);
        if (!q.exec())
            throw HostDbError(errorText(q.lastError()));
    });
}

// A user counts as existing when listed in this database's hostdb.users; a role on the cluster
// alone is not enough. A failed query also answers false, while a failed connection throws.
bool userExists(const QString &location, const QString &user)
{
    bool exists = false;
    withAdminConnection(location, QString(), [&](QSqlDatabase &db) {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT 1 FROM hostdb.users WHERE username = ?"));
        q.addBindValue(user.toUpper());
        exists = q.exec() && q.next();
    });
    return exists;
}

void createRole(const QString &location, const QString &role, const QString &password)
{
    const QString name = role.toUpper();
    withAdminConnection(location, QString(), [&](QSqlDatabase &db) {
        ensureRole(db, name, QStringLiteral("NOLOGIN"));
        QSqlQuery q(db);
        // The password is kept in this table and not on the role, which cannot log in. A repeated
        // call replaces the old hash.
        q.prepare(QStringLiteral("INSERT INTO hostdb.role_passwords (role, password_hash) VALUES (?, crypt(?, gen_salt('bf'))) "
                                 "ON CONFLICT (role) DO UPDATE SET password_hash = excluded.password_hash"));
        q.addBindValue(name);
        // The hash is taken over the digest, because the digest is what SET ROLE sends for
        // comparison.
        q.addBindValue(rolePasswordDigest(name, password));
        if (!q.exec())
            throw HostDbError(errorText(q.lastError()));
    });
}

void setClockOffset(const QString &location, qint64 seconds)
{
    withAdminConnection(location, QString(), [&](QSqlDatabase &db) {
        QSqlQuery q(db);
        // A second call replaces the offset and does not add to it: 3600 and then 60 leaves 60.
        q.prepare(QStringLiteral("INSERT INTO hostdb.settings (name, value) VALUES ('CLOCK_OFFSET', ?) "
                                 "ON CONFLICT (name) DO UPDATE SET value = excluded.value"));
        q.addBindValue(QString::number(seconds));
        if (!q.exec())
            throw HostDbError(errorText(q.lastError()));
    });
}

bool inTransaction(const QSqlDatabase &db)
{
    // A transaction in which a statement has failed is not idle either, so rollback still ends it.
    return PQtransactionStatus(handleOf(db)) != PQTRANS_IDLE;
}

void beginTransaction(const QSqlDatabase &db)
{
    exec(db, QStringLiteral("BEGIN"));
    try {
        // The lock is freed by the server when the transaction ends, so there is no unlock call. A
        // wait beyond the session's lock_timeout of 30 seconds fails here.
        exec(db, QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(kWriteLock));
    } catch (...) {
        // The failed statement leaves the transaction open and unusable, so it is closed before
        // the error goes on. The result is ignored to let the first error through.
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        throw;
    }
}

void commit(const QSqlDatabase &db)
{
    exec(db, QStringLiteral("COMMIT"));
}

void rollback(const QSqlDatabase &db)
{
    if (inTransaction(db))
        exec(db, QStringLiteral("ROLLBACK"));
}

QString declaredType(const QSqlQuery &query, int column)
{
    // The type comes from what the Qt driver reports, not from the table's definition: a CLOB
    // column, stored as TEXT, arrives as a string and answers VARCHAR2. Types not listed, or a
    // column out of range, give an empty text.
    switch (query.record().field(column).metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return QStringLiteral("NUMBER");
    case QMetaType::QDateTime:
    case QMetaType::QDate: return QStringLiteral("DATE");
    case QMetaType::QByteArray: return QStringLiteral("BLOB");
    case QMetaType::QString: return QStringLiteral("VARCHAR2");
    default: return {};
    }
}

} // namespace hostdb::server

namespace hostdb {

QString rolePasswordDigest(const QString &role, const QString &password)
{
    // The role is upper-cased but the password is taken as typed, so "admin" and "ADMIN" share a
    // digest. createRole stores hashes of this value, so a change to its form would stop existing
    // role passwords from matching.
    return QString::fromLatin1(
        QCryptographicHash::hash((role.toUpper() + u':' + password).toUtf8(), QCryptographicHash::Sha256).toHex());
}

} // namespace hostdb
