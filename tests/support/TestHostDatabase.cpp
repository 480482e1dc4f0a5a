#include "TestHostDatabase.h"

#include <Dialect.h>
#include <HostDatabase.h>

#include "exports/Biblioteca.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QtTest>

TestHostDatabase::TestHostDatabase() : senha(QUuid::createUuid().toString(QUuid::Id128))
{
    hostdb::create(dir.path());
    hostdb::createUser(dir.path(), QLatin1String(kUser), senha);
    hostdb::connect(QLatin1String(kConnection), dir.path(), QLatin1String(kUser), senha);
}

TestHostDatabase::~TestHostDatabase()
{
    if (BibliotecaCarregada())
        LibExit();
    {
        QSqlDatabase d = db();
        d.close();
    }
    QSqlDatabase::removeDatabase(QLatin1String(kConnection));
}

QSqlDatabase TestHostDatabase::db() const
{
    return QSqlDatabase::database(QLatin1String(kConnection), false);
}

namespace {

QSqlQuery run(const QSqlDatabase &db, const QString &hostSql, const QVariantList &positional)
{
    QSqlQuery last(db);
    for (const hostdb::Statement &s : hostdb::translate(hostSql)) {
        QSqlQuery q(db);
        if (!q.prepare(s.sql))
            qFatal("prepare failed: %s\n%s", qPrintable(q.lastError().text()), qPrintable(s.sql));
        for (const QVariant &v : positional)
            q.addBindValue(v);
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
    return q.next() ? q.value(0) : QVariant();
}

QStringList TestHostDatabase::defaultSessionLines() const
{
    return {QStringLiteral("SERVER NAME=") + folder(), QStringLiteral("USER NAME=") + QLatin1String(kUser),
            QStringLiteral("LANGUAGE=1"), QStringLiteral("DEFAULT COMPANY=1")};
}

void TestHostDatabase::writeSessionParameters(const QStringList &lines)
{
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
