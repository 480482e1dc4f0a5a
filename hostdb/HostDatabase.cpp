/*
 * Creates, administers and opens the host database, choosing on each call between a PostgreSQL
 * server and a folder of SQLite files. Server work is passed on to the server namespace; the rest
 * of the code here is the embedded side. There, a main file holds users, roles and settings, and
 * each schema is a file of its own that attachSession joins to the connection. connect checks the
 * password before it attaches the session, and the administrative functions run on a short-lived
 * connection prepared the same way. Most embedded failures surface as HostDbError.
 */
#include "HostDatabase.h"

#include "ConnectionState.h"
#include "Dialect.h"
#include "DialectFunctions.h"
#include "HostPackages.h"
#include "Schema.h"
#include "ServerDatabase.h"
#include "SqliteFunction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlResult>
#include <QUuid>
#include <sodium.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <sqlite3.h>

namespace hostdb {
namespace {

// In milliseconds. busyTimeoutOf reads the same option back, so the sequence connection waits as
// long as the main one.
constexpr const char *kBusyTimeout = "QSQLITE_BUSY_TIMEOUT=30000";

// The handle stays the property of the Qt driver and must not be closed by the caller. Checking
// the type name guards the cast below, since another driver's variant holds a different pointer.
sqlite3 *handleOf(const QSqlDatabase &db)
{
    const QVariant v = db.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        throw HostDbError(QStringLiteral("not a connection of the embedded host database"));
    return *static_cast<sqlite3 *const *>(v.constData());
}

void initSodium()
{
    // sodium_init returns 1 when the library is already set up, so repeated calls are harmless and
    // only a negative value is a failure.
    if (sodium_init() < 0)
        throw HostDbError(QStringLiteral("libsodium cannot be initialised"));
}

// The connection's wait for a lock held by another session: its
// QSQLITE_BUSY_TIMEOUT option, else the embedded database's own.
int busyTimeoutOf(const QSqlDatabase &db)
{
    static const QRegularExpression option(QStringLiteral("QSQLITE_BUSY_TIMEOUT=(\\d+)"));
    const QRegularExpressionMatch m = option.match(db.connectOptions());
    return m.hasMatch() ? m.captured(1).toInt() : 30000;
}

// HOST.db's own folder, made absolute so that the attached files do not depend on the working
// directory.
QString folderOf(const QSqlDatabase &db)
{
    return QFileInfo(db.databaseName()).absolutePath();
}

// Runs one or more statements whose rows are not needed and turns a failure into HostDbError.
void exec(sqlite3 *db, const QString &sql)
{
    char *error = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        // The message is copied before it is freed, because SQLite allocated it and the exception
        // outlives it.
        const QString message = QString::fromUtf8(error);
        sqlite3_free(error);
        throw HostDbError(message);
    }
}

// The result is an ASCII string that includes a random salt and the cost settings, so hashing the
// same password twice gives different strings. Compare with crypto_pwhash_str_verify, never by
// equality.
QString passwordHash(const QString &password)
{
    initSodium();
    const QByteArray utf8 = password.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, utf8.constData(), quint64(utf8.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        throw HostDbError(QStringLiteral("out of memory while hashing a password"));
    return QString::fromLatin1(hash);
}

// The database's folder and files belong to its owner alone: the users
// table holds password hashes and the schemas the production records. An
// existing folder or file is closed to other accounts too; SQLite gives its
// journals the mode of their database file.
void makePrivateFolder(const QString &folder)
{
    // Missing parent folders are made with ordinary permissions; the owner-only mode is for the
    // last folder alone.
    const QString parent = QFileInfo(folder).absolutePath();
    if (!QDir().mkpath(parent))
        throw HostDbError(QStringLiteral("cannot create the folder %1").arg(parent));
    const QByteArray path = QFile::encodeName(folder);
    // An existing folder is accepted, and chmod then sets its mode, which mkdir would have left as
    // it was.
    if ((::mkdir(path.constData(), S_IRWXU) != 0 && errno != EEXIST) || ::chmod(path.constData(), S_IRWXU) != 0)
        throw HostDbError(QStringLiteral("cannot create the folder %1").arg(folder));
}

// Creates the file before SQLite opens it, since SQLite would otherwise create it with its default
// permissions. There is no O_TRUNC, so an existing database keeps its contents.
void makePrivateFile(const QString &file)
{
    const QByteArray path = QFile::encodeName(file);
    // O_NOFOLLOW refuses a symbolic link as the last part of the path. The mode given here counts
    // only for a new file, so fchmod repeats it for one that already exists.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0 || ::fchmod(fd, S_IRUSR | S_IWUSR) != 0) {
        if (fd >= 0)
            ::close(fd);
        throw HostDbError(QStringLiteral("cannot create %1").arg(file));
    }
    ::close(fd);
}

// The hash of a random password nobody knows, made like every user's.
const QByteArray &decoyHash()
{
    // Made once per process, at the first use, and shared by later calls.
    static const QByteArray hash = passwordHash(QUuid::createUuid().toString()).toLatin1();
    return hash;
}

// Runs fn on a short-lived administrative connection to the folder.
template <typename Fn> void withAdminConnection(const QString &folder, Fn fn)
{
    // A fresh name for each call keeps administrative connections from replacing each other in
    // Qt's global list.
    const QString name = QStringLiteral("hostdb-admin-") + QUuid::createUuid().toString(QUuid::Id128);
    {
        // The inner block ends the life of db before removeDatabase runs below; Qt complains about
        // a connection that is removed while a copy still exists.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(mainFile(folder));
        db.setConnectOptions(QLatin1String(kBusyTimeout));
        if (!db.open())
            throw HostDbError(db.lastError().text());
        try {
            // fn gets a full session, with the schemas attached and the dialect functions
            // registered.
            attachSession(db, QStringLiteral("SYSTEM"), 1);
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

} // namespace

bool isServerLocation(const QString &location)
{
    return server::isLocation(location);
}

// The one list behind attaching, creating and read-locking the schema files. Each entry takes one
// of SQLite's attachment places, 10 by default, and its name is used unquoted in SQL, so it must
// be a plain identifier.
const QStringList &schemas()
{
    static const QStringList list{QStringLiteral("KORVA"),     QStringLiteral("KORVA_PCP"),
                                  QStringLiteral("KORVA_VEN"), QStringLiteral("KORVA_MAT"),
                                  QStringLiteral("KORVA_PEC"), QStringLiteral("KORVA_FIS"),
                                  QStringLiteral("KORVA_RH"),  QStringLiteral("KORVA_FIN")};
    return list;
}

QString mainFile(const QString &folder)
{
    return QDir(folder).absoluteFilePath(QStringLiteral("HOST.db"));
}

// Turns an open connection into a session of the given user and company. It can be called again on
// the same connection: schemas already there are skipped, while the state and the functions are
// replaced.
void attachSession(QSqlDatabase &db, const QString &user, double company)
{
    if (engineOf(db) == Engine::Server) {
        server::attachSession(db, user, company);
        return;
    }
    sqlite3 *h = handleOf(db);
    const QString folder = folderOf(db);
    sqlite3_stmt *stmt = nullptr;
    QStringList attached;
    sqlite3_prepare_v2(h, "PRAGMA database_list", -1, &stmt, nullptr);
    // Column 1 of database_list is the schema name. It is upper-cased to compare with the list, so
    // a repeated call does not attach a file twice.
    while (sqlite3_step(stmt) == SQLITE_ROW)
        attached << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 1))).toUpper();
    sqlite3_finalize(stmt);
    for (const QString &schema : schemas()) {
        if (attached.contains(schema))
            continue;
        QString path = QDir(folder).absoluteFilePath(schema + QLatin1String(".db"));
        // The path goes into a quoted SQL literal, so a quote in it is doubled: /srv/d'or becomes
        // /srv/d''or.
        path.replace(u'\'', QLatin1String("''"));
        exec(h, QStringLiteral("ATTACH DATABASE '%1' AS %2").arg(path, schema));
    }
    // A double-quoted name is a name, as on the host: one that names no
    // column is an error, never a text literal.
    sqlite3_db_config(h, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(h, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    // A new state starts without drawn sequence values, so after a repeated attach CURRVAL is
    // undefined until the next draw.
    auto *state = new ConnectionState;
    state->folder = folder;
    state->busyTimeoutMs = busyTimeoutOf(db);
    state->user = user.toUpper();
    state->company = company;
    // On a repeated attach these registrations must switch to the new state before HOSTDB_SESSION
    // is registered again, because that step deletes the old one.
    registerDialectFunctions(h, state);
    registerPackages(h, state);
    // Registered last: SQLite frees the state through this function when the
    // connection closes or the session is attached again.
    sqlite3_create_function_v2(h, "HOSTDB_SESSION", 0, SQLITE_UTF8, state, [](sqlite3_context *ctx, int, sqlite3_value **) {
        sqlite3_result_null(ctx);
    }, nullptr, nullptr, [](void *p) { delete static_cast<ConnectionState *>(p); });
    createSessionTables(h);
}

bool inTransaction(const QSqlDatabase &db)
{
    if (engineOf(db) == Engine::Server)
        return server::inTransaction(db);
    // SQLite switches autocommit off for as long as an explicit transaction is open, so 0 means
    // inside one.
    return sqlite3_get_autocommit(handleOf(db)) == 0;
}

void beginTransaction(const QSqlDatabase &db)
{
    if (engineOf(db) == Engine::Server) {
        server::beginTransaction(db);
        return;
    }
    // IMMEDIATE takes the write locks now, where the busy timeout applies. A plain BEGIN would
    // take them at the first write, and a transaction that has already read can then fail as busy
    // without waiting.
    exec(handleOf(db), QStringLiteral("BEGIN IMMEDIATE"));
}

// Holds one steady view over the attached schemas for a series of reads. On the server it returns
// without starting a transaction.
void beginReadTransaction(const QSqlDatabase &db)
{
    if (engineOf(db) == Engine::Server)
        return;
    // One statement that reads every schema of a session: the engine takes
    // the shared locks it needs before it reads anything, by schema order.
    // Every session attaches the same schemas, so it is made once.
    static const QString leitura = [] {
        QStringList leituras{QStringLiteral("(SELECT 1 FROM main.sqlite_master LIMIT 1)")};
        // One scalar subquery per schema. A schema without tables yields null instead of 1, but it
        // is read and locked just the same.
        for (const QString &schema : schemas())
            leituras << QStringLiteral("(SELECT 1 FROM %1.sqlite_master LIMIT 1)").arg(schema);
        return QStringLiteral("SELECT ") + leituras.join(u',');
    }();
    sqlite3 *h = handleOf(db);
    // A plain BEGIN takes no locks; the statement that follows does.
    exec(h, QStringLiteral("BEGIN"));
    try {
        exec(h, leitura);
    } catch (const HostDbError &) {
        // If a lock cannot be had, the transaction is closed before the error goes on, so the
        // caller does not have to roll back after a failed begin.
        exec(h, QStringLiteral("ROLLBACK"));
        throw;
    }
}

void commit(const QSqlDatabase &db)
{
    if (engineOf(db) == Engine::Server) {
        server::commit(db);
        return;
    }
    exec(handleOf(db), QStringLiteral("COMMIT"));
}

void rollback(const QSqlDatabase &db)
{
    if (engineOf(db) == Engine::Server) {
        server::rollback(db);
        return;
    }
    sqlite3 *h = handleOf(db);
    // SQLite ends a transaction by itself after some errors, such as a full disk, and ROLLBACK
    // would then fail. The test makes this callable from cleanup code whether or not a transaction
    // is open.
    if (sqlite3_get_autocommit(h) == 0)
        exec(h, QStringLiteral("ROLLBACK"));
}

// After an error PostgreSQL refuses further statements until a rollback, whereas SQLite normally
// undoes the failed statement alone and lets the transaction go on.
bool failedStatementEndsTransaction(const QSqlDatabase &db)
{
    return engineOf(db) == Engine::Server;
}

namespace {

// Null when the query has no result or belongs to another driver, so callers must test it. The
// statement stays the property of the query.
sqlite3_stmt *statementOf(const QSqlQuery &query)
{
    const QVariant v = query.result() ? query.result()->handle() : QVariant();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3_stmt*") != 0)
        return nullptr;
    return *static_cast<sqlite3_stmt *const *>(v.constData());
}

// Expects the type in capitals. Matching the beginning lets forms such as TIMESTAMP(6) count as
// well.
bool isDateType(const QString &declared)
{
    return declared.startsWith(QLatin1String("DATE")) || declared.startsWith(QLatin1String("TIMESTAMP"));
}

} // namespace

bool isBusy(const QSqlError &error)
{
    // For example SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff is 5, SQLITE_BUSY.
    const int code = error.nativeErrorCode().toInt() & 0xff; // the primary code of an extended one
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

// Empty for an expression, because SQLite knows a declared type only for a result that comes
// straight from a table column.
QString declaredType(const QSqlQuery &query, int column)
{
    if (query.driver() && query.driver()->dbmsType() == QSqlDriver::PostgreSQL)
        return server::declaredType(query, column);
    sqlite3_stmt *stmt = statementOf(query);
    const char *type = stmt ? sqlite3_column_decltype(stmt, column) : nullptr;
    return type ? QString::fromUtf8(type).toUpper() : QString();
}

// Reads a column and turns a stored date text into a QDateTime. On the embedded side the column's
// declared type decides; where there is none, the value's subtype and then its form do. A DATE
// column and MAX over one give a date-time, while a VARCHAR column holding the same characters
// stays text.
QVariant value(const QSqlQuery &query, int column)
{
    const QVariant raw = query.value(column);
    if (raw.isNull())
        return {};
    if (raw.typeId() != QMetaType::QString)
        return raw;
    const QString text = raw.toString();
    // A stored date-time is always 19 characters long, so this cheap test spares other texts the
    // type lookup. A bare "2026-12-15" therefore stays text.
    if (text.size() != qsizetype(qstrlen(kDateTimeFormat)))
        return raw;
    const QString declared = declaredType(query, column);
    // The server types a bound value as text: its texts keep being read by
    // the stored form.
    const bool server = query.driver() && query.driver()->dbmsType() == QSqlDriver::PostgreSQL;
    if (!server && !declared.isEmpty() && !isDateType(declared))
        return raw;
    sqlite3_stmt *stmt = statementOf(query);
    // The subtype marks the result of an expression as text that must stay text even if it looks
    // like a date.
    if (declared.isEmpty() && stmt && sqlite3_value_subtype(sqlite3_column_value(stmt, column)) == kTextSubtype)
        return raw;
    const QDateTime date = parseDateTime(text);
    return date.isValid() ? QVariant(date) : raw;
}

QString sessionUser(const QSqlDatabase &db)
{
    if (engineOf(db) == Engine::Server)
        return server::sessionUser(db);
    QSqlQuery q(db);
    // Asks the USER function that attachSession registered, so on a connection without a session
    // the query fails and the result is empty.
    if (!q.exec(QStringLiteral("SELECT USER()")) || !q.next())
        return {};
    return q.value(0).toString();
}

// Prepares the files first, then the sequence table, then the schema. The files must come first
// because making them private creates them, and the later steps open them.
void create(const QString &folder, const QString &adminPassword)
{
    if (server::isLocation(folder)) {
        server::create(folder, adminPassword);
        return;
    }
    makePrivateFolder(folder);
    makePrivateFile(mainFile(folder));
    makePrivateFile(QDir(folder).absoluteFilePath(QStringLiteral("SEQUENCES.db")));
    for (const QString &schema : schemas())
        makePrivateFile(QDir(folder).absoluteFilePath(schema + QLatin1String(".db")));
    {
        // The sequence file is not attached to sessions, so its table is made through a direct
        // connection.
        sqlite3 *seq = nullptr;
        const QByteArray path = QDir(folder).absoluteFilePath(QStringLiteral("SEQUENCES.db")).toUtf8();
        if (sqlite3_open(path.constData(), &seq) != SQLITE_OK) {
            // A handle must be closed even after a failed open.
            sqlite3_close(seq);
            throw HostDbError(QStringLiteral("cannot create %1").arg(QString::fromUtf8(path)));
        }
        try {
            // IF NOT EXISTS keeps the numbers already drawn when create runs on an existing
            // folder.
            exec(seq, QStringLiteral("CREATE TABLE IF NOT EXISTS HOSTDB_SEQUENCES (NAME TEXT PRIMARY KEY, "
                                     "LAST_VALUE INTEGER NOT NULL, INCREMENT_BY INTEGER NOT NULL DEFAULT 1)"));
        } catch (...) {
            sqlite3_close(seq);
            throw;
        }
        sqlite3_close(seq);
    }
    withAdminConnection(folder, [&](QSqlDatabase &db) {
        // The schema is made in one transaction, so a failure halfway leaves no part of it behind.
        if (!db.transaction())
            throw HostDbError(db.lastError().databaseText());
        try {
            createSchema(db);
        } catch (...) {
            db.rollback();
            throw;
        }
        if (!db.commit())
            throw HostDbError(db.lastError().databaseText());
    });
}

// In a folder, the connection is closed and removed as soon as fn returns or throws, so fn must
// not keep a copy of it or a query on it.
void administer(const QString &folder, const std::function<void(QSqlDatabase &)> &fn)
{
    if (server::isLocation(folder))
        server::withAdminConnection(folder, QString(), fn);
    else
        withAdminConnection(folder, fn);
}

void createUser(const QString &folder, const QString &user, const QString &password, const QString &adminPassword)
{
    if (server::isLocation(folder)) {
        server::createUser(folder, user, password, adminPassword);
        return;
    }
    // Hashing is slow by design, so it is done before the connection is opened.
    const QString hash = passwordHash(password);
    withAdminConnection(folder, [&](QSqlDatabase &db) {
        QSqlQuery q(db);
        // A user who already exists gets the new password. The update leaves the row's other
        // columns alone, which INSERT OR REPLACE would not.
        q.prepare(QStringLiteral("INSERT INTO main.HOSTDB_USERS (USERNAME, PASSWORD_HASH) VALUES (?, ?) "
                                 "ON CONFLICT (USERNAME) DO UPDATE SET PASSWORD_HASH = excluded.PASSWORD_HASH"));
        // Names are stored in capitals, and userExists and connect look them up the same way, so
        // their case does not matter at logon.
        q.addBindValue(user.toUpper());
        q.addBindValue(hash);
        if (!q.exec())
            throw HostDbError(q.lastError().databaseText());
    });
}

bool userExists(const QString &folder, const QString &user)
{
    if (server::isLocation(folder))
        return server::userExists(folder, user);
    bool exists = false;
    withAdminConnection(folder, [&](QSqlDatabase &db) {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT 1 FROM main.HOSTDB_USERS WHERE USERNAME = ?"));
        q.addBindValue(user.toUpper());
        // A failed query also reads as "no such user"; a database that cannot be opened throws
        // instead.
        exists = q.exec() && q.next();
    });
    return exists;
}

void createRole(const QString &folder, const QString &role, const QString &password)
{
    if (server::isLocation(folder)) {
        server::createRole(folder, role, password);
        return;
    }
    const QString hash = passwordHash(password);
    withAdminConnection(folder, [&](QSqlDatabase &db) {
        QSqlQuery q(db);
        // Creating a role again replaces its row, and with it the password that fnSetRole checks.
        q.prepare(QStringLiteral("INSERT OR REPLACE INTO main.HOSTDB_ROLES (ROLE, PASSWORD_HASH) VALUES (?, ?)"));
        q.addBindValue(role.toUpper());
        q.addBindValue(hash);
        if (!q.exec())
            throw HostDbError(q.lastError().databaseText());
    });
}

// SYSDATE adds this to the machine's clock: 3600 puts it an hour ahead, and a negative number puts
// it back. REPLACE keeps a single setting.
void setClockOffset(const QString &folder, qint64 seconds)
{
    if (server::isLocation(folder)) {
        server::setClockOffset(folder, seconds);
        return;
    }
    withAdminConnection(folder, [&](QSqlDatabase &db) {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("INSERT OR REPLACE INTO main.HOSTDB_SETTINGS (NAME, VALUE) VALUES ('CLOCK_OFFSET', ?)"));
        q.addBindValue(seconds);
        if (!q.exec())
            throw HostDbError(q.lastError().databaseText());
    });
}

QSqlDatabase connect(const QString &connectionName, const QString &folder, const QString &user,
                     const QString &password)
{
    if (server::isLocation(folder))
        return server::connect(connectionName, folder, user, password);
    initSodium();
    // Made before the user is looked up, so that its cost falls on the first connect of the
    // process whatever name was typed.
    const QByteArray &decoy = decoyHash();
    // Checked by hand because opening a missing file through SQLite would create an empty one.
    if (!QFileInfo::exists(mainFile(folder)))
        throw HostDbError(QStringLiteral("ORA-12154: TNS:could not resolve the connect identifier specified"));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    db.setDatabaseName(mainFile(folder));
    db.setConnectOptions(QLatin1String(kBusyTimeout));
    if (!db.open())
        throw HostDbError(db.lastError().text());

    QByteArray hash;
    {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT PASSWORD_HASH FROM main.HOSTDB_USERS WHERE USERNAME = ?"));
        q.addBindValue(user.toUpper());
        // A failed query leaves the hash empty and is refused below like an unknown user.
        if (q.exec() && q.next())
            hash = q.value(0).toString().toLatin1();
    }
    // A user name that does not exist is checked against the decoy, so that
    // it takes as long to refuse as a wrong password.
    const bool known = !hash.isEmpty();
    const QByteArray typed = password.toUtf8();
    // Runs once for each attempt, before known is looked at; testing known first would skip the
    // slow step for unknown names.
    const bool matches = crypto_pwhash_str_verify(known ? hash.constData() : decoy.constData(), typed.constData(),
                                                  quint64(typed.size()))
        == 0;
    if (!known || !matches) {
        db.close();
        throw HostDbError(QStringLiteral("ORA-01017: invalid username/password; logon denied"));
    }
    // Reached only after the password has matched. The session starts with company 1.
    attachSession(db, user, 1);
    return db;
}

} // namespace hostdb
