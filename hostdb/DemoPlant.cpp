/*
 * Creates the host database and its user, then runs the embedded demo scripts in path order within
 * one transaction, with the upper-cased user name filled in.
 */
#include "DemoPlant.h"

#include "HostDatabase.h"
#include "Schema.h"

#include <QDirIterator>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

namespace hostdb {

void createDemoPlant(const QString &folder, const QString &user, const QString &password)
{
    create(folder);
    createUser(folder, user, password);
    QStringList scripts;
    QDirIterator it(QStringLiteral(":/hostdb/demo"), {QStringLiteral("*.sql")});
    while (it.hasNext())
        scripts << it.next();
    // QDirIterator promises no order, so the path text decides it: 10.sql would run before 2.sql.
    scripts.sort();

    administer(folder, [&](QSqlDatabase &db) {
        if (!db.transaction())
            throw HostDbError(db.lastError().text());
        try {
            for (const QString &path : scripts) {
                QFile file(path);
                file.open(QIODevice::ReadOnly);
                runScript(db, QString::fromUtf8(file.readAll()).replace(QLatin1String("${USER}"), user.toUpper()));
            }
        } catch (...) {
            // A failing script also takes back those run before it; create and createUser came
            // before this transaction and are outside it.
            db.rollback();
            throw;
        }
        if (!db.commit())
            throw HostDbError(db.lastError().text());
    });
}

} // namespace hostdb
