/*
 * Gives each test a database of its own on a running PostgreSQL cluster, whose URL and passwords
 * are read from files in the state folder. newDatabase() copies a template named after a hash of
 * the SQL files, building that template first if it does not exist. Administrative statements go
 * through asAdmin(), which opens a connection for one call and ends the process on failure. A
 * location is a URL whose path is the database name, which locationOf() writes and dropDatabase()
 * reads back.
 */
#include "TestServer.h"

#include <HostDatabase.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QUuid>

namespace TestServer {
namespace {

QString state() { return qEnvironmentVariable("KORVA_TEST_SERVER"); }

QString readState(const QString &name)
{
    QFile file(QDir(state()).filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("the test server is not running (no %s in %s): start it with tests/support/server-cluster.sh",
               qPrintable(name), qPrintable(state()));
    return QString::fromUtf8(file.readAll()).trimmed();
}

// The administrator's location on another database of the cluster.
QString locationOf(const QString &database)
{
    QUrl url(readState(QStringLiteral("url")));
    url.setPath(u'/' + database);
    return url.toString();
}

// Runs statements as the administrator on the cluster's maintenance
// database; a failure ends the test run.
template <typename Fn> void asAdmin(Fn fn)
{
    // The connection is given no password: libpq looks it up in the file this variable names, so
    // it must be set before open().
    qputenv("PGPASSFILE", QDir(state()).filePath(QStringLiteral("pgpass")).toLocal8Bit());
    const QUrl url(readState(QStringLiteral("url")));
    // Adding a connection under a name already in use would replace the existing one, so each call
    // makes up its own.
    const QString name = QStringLiteral("test-server-") + QUuid::createUuid().toString(QUuid::Id128);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(url.host());
        db.setPort(url.port());
        db.setDatabaseName(url.path().mid(1));
        db.setUserName(url.userName());
        if (!db.open())
            qFatal("the test server does not answer: %s", qPrintable(db.lastError().text()));
        const auto run = [&](const QString &sql) {
            QSqlQuery q(db);
            if (!q.exec(sql))
                qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
            return q;
        };
        fn(run);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// The template is named after the schema it holds, so a changed schema gets
// a template of its own.
QString templateName()
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    QStringList files;
    for (const char *folder : {":/hostdb/schema", ":/hostdb/server"}) {
        QDirIterator it(QLatin1String(folder), {QStringLiteral("*.sql")});
        while (it.hasNext())
            files << it.next();
    }
    // Directory order is not guaranteed; sorting gives the same files the same hash in every
    // process.
    files.sort();
    for (const QString &path : files) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        hash.addData(file.readAll());
    }
    // Sixteen hex digits make a 31-character name, 35 with "_new", well under the 63 bytes at
    // which PostgreSQL cuts identifiers.
    return QStringLiteral("korva_template_") + QString::fromLatin1(hash.result().toHex().left(16));
}

} // namespace

bool named() { return !state().isEmpty(); }

QString operatorPassword() { return readState(QStringLiteral("operator-password")); }

QString newDatabase()
{
    const QString model = templateName();
    const QString database = QStringLiteral("korva_test_") + QUuid::createUuid().toString(QUuid::Id128);
    asAdmin([&](const auto &run) {
        // One process makes the template; the others wait for it.
        run(QStringLiteral("SELECT pg_advisory_lock(4242)"));
        // Looked up only once the lock is held, so a process that waited finds the template the
        // previous holder made. The lock belongs to the session: if this process dies, the server
        // releases it.
        QSqlQuery exists = run(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = '%1'").arg(model));
        if (!exists.next()) {
            // The schema is loaded under a temporary name and renamed only when complete, so an
            // interrupted build is never taken for a template; the next attempt drops what it
            // left. PostgreSQL refuses to rename a database with open sessions, so none may remain
            // on it after hostdb::create().
            const QString building = model + QLatin1String("_new");
            run(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(building));
            run(QStringLiteral("CREATE DATABASE %1").arg(building));
            hostdb::create(locationOf(building));
            run(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(building, model));
        }
        run(QStringLiteral("SELECT pg_advisory_unlock(4242)"));
        run(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(database, model));
    });
    return locationOf(database);
}

void dropDatabase(const QString &location)
{
    const QString database = QUrl(location).path().mid(1);
    // FORCE ends sessions still connected to the database, which would otherwise make the drop
    // fail.
    asAdmin([&](const auto &run) { run(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(database)); });
}

} // namespace TestServer
