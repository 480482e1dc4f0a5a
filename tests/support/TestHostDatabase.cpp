/*
 * Sets up a host database, opens the named session the tests query, and takes both down in the
 * destructor. On a test server the database and password come from TestServer; otherwise a new
 * database is created in the temporary folder. Statements in the host dialect are translated,
 * prepared and executed one by one, and a failure there aborts the test program. syncLibrary()
 * writes the session rows before it calls DBSync on that same connection.
 */
#include "TestHostDatabase.h"

#include "TestServer.h"

#include <Dialect.h>
#include <HostDatabase.h>

#include "exports/Biblioteca.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QtTest>

TestHostDatabase::TestHostDatabase()
{
    if (TestServer::named()) {
        // The server's roles are shared by every test database: the
        // operator has one password for the whole run.
        where = TestServer::newDatabase();
        senha = TestServer::operatorPassword();
    } else {
        where = dir.path();
        senha = QUuid::createUuid().toString(QUuid::Id128);
        hostdb::create(where);
    }
    hostdb::createUser(where, QLatin1String(kUser), senha);
    hostdb::connect(QLatin1String(kConnection), where, QLatin1String(kUser), senha);
}

TestHostDatabase::TestHostDatabase(const QString &location, const QString &password)
    : where(location)
    , senha(password)
    , dono(false)
{
    hostdb::connect(QLatin1String(kConnection), where, QLatin1String(kUser), senha);
}

TestHostDatabase::~TestHostDatabase()
{
    // The library was synced on this connection, so it is shut down before the connection closes.
    if (BibliotecaCarregada())
        LibExit();
    {
        // The block destroys this QSqlDatabase copy before removeDatabase(), which needs every
        // copy of the connection gone.
        QSqlDatabase d = db();
        d.close();
    }
    QSqlDatabase::removeDatabase(QLatin1String(kConnection));
    if (dono && onServer())
        TestServer::dropDatabase(where);
}

bool TestHostDatabase::onServer() const
{
    return hostdb::isServerLocation(where);
}

QSqlDatabase TestHostDatabase::db() const
{
    // The false means the connection is returned as it stands, not reopened when it is closed.
    return QSqlDatabase::database(QLatin1String(kConnection), false);
}

namespace {

// One host statement may translate into several; each gets the same positional values, and the
// query of the last one is returned for value() to read.
QSqlQuery run(const QSqlDatabase &db, const QString &hostSql, const QVariantList &positional)
{
    QSqlQuery last(db);
    for (const hostdb::Statement &s : hostdb::translate(db, hostSql)) {
        QSqlQuery q(db);
        if (!hostdb::prepare(q, s, positional))
            qFatal("prepare failed: %s\n%s", qPrintable(q.lastError().text()), qPrintable(s.sql));
        if (!q.exec())
            qFatal("exec failed: %s\n%s", qPrintable(q.lastError().text()), qPrintable(s.sql));
        last = q;
    }
    return last;
}

} // namespace

void TestHostDatabase::exec(const QString &hostSql, const QVariantList &positional)
{
    run(db(), hostSql, positional);
}

QVariant TestHostDatabase::value(const QString &hostSql, const QVariantList &positional)
{
    QSqlQuery q = run(db(), hostSql, positional);
    // No row gives an invalid QVariant, which a test can tell apart from a row holding an SQL NULL
    // by isValid().
    return q.next() ? q.value(0) : QVariant();
}

bool TestHostDatabase::dropTable(const QString &table)
{
    if (!onServer())
        return QSqlQuery(db()).exec(QStringLiteral("DROP TABLE ") + table);
    bool apagada = false;
    hostdb::administer(location(), [&](QSqlDatabase &admin) {
        apagada = QSqlQuery(admin).exec(QStringLiteral("DROP TABLE ") + table.toLower());
    });
    return apagada;
}

QStringList TestHostDatabase::defaultSessionLines() const
{
    return {QStringLiteral("SERVER NAME=") + location(), QStringLiteral("USER NAME=") + QLatin1String(kUser),
            QStringLiteral("LANGUAGE=1"), QStringLiteral("DEFAULT COMPANY=1")};
}

void TestHostDatabase::writeSessionParameters(const QStringList &lines)
{
    // N_VALUE numbers the lines from 1: "USER NAME=OPERADOR" in second place becomes NAME
    // "*BDE*USER NAME", C_VALUE "OPERADOR", N_VALUE 2. Only the first "=" splits, so a value may
    // contain others.
    int order = 0;
    for (const QString &line : lines)
        exec(QStringLiteral("INSERT INTO KORVA.KORVA_SESSION (NAME, C_VALUE, N_VALUE) VALUES (?, ?, ?)"),
             {QStringLiteral("*BDE*") + line.section(u'=', 0, 0), line.section(u'=', 1), ++order});
}

void TestHostDatabase::syncLibrary(const QStringList &sessionLines)
{
    writeSessionParameters(sessionLines);
    DBSync(nullptr, kConnection, nullptr);
}
