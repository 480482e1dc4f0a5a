#include "DemoPlant.h"

#include "HostDatabase.h"
#include "Schema.h"

#include <QDirIterator>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace hostdb {

void createDemoPlant(const QString &folder, const QString &user, const QString &password)
{
    create(folder);
    createUser(folder, user, password);
    QStringList scripts;
    QDirIterator it(QStringLiteral(":/hostdb/demo"), {QStringLiteral("*.sql")});
    while (it.hasNext())
        scripts << it.next();
    scripts.sort();

    const QString name = QStringLiteral("hostdb-demo-") + QUuid::createUuid().toString(QUuid::Id128);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(mainFile(folder));
        if (!db.open())
            throw HostDbError(db.lastError().text());
        attachSession(db, user, 1);
        db.transaction();
        try {
            for (const QString &path : scripts) {
                QFile file(path);
                file.open(QIODevice::ReadOnly);
                runScript(db, QString::fromUtf8(file.readAll()).replace(QLatin1String("${USER}"), user.toUpper()));
            }
        } catch (...) {
            db.rollback();
            db.close();
            QSqlDatabase::removeDatabase(name);
            throw;
        }
        db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

} // namespace hostdb
