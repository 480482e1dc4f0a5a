#include "WriteTransaction.h"

#include "HostDatabase.h"

#include <QSqlError>
#include <QSqlQuery>

namespace hostdb {
namespace {

void run(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw HostDbError(q.lastError().databaseText());
}

} // namespace

WriteTransaction::WriteTransaction(const QSqlDatabase &database) : db(database)
{
    run(db, QStringLiteral("BEGIN IMMEDIATE"));
    open = true;
}

WriteTransaction::~WriteTransaction()
{
    if (open) {
        QSqlQuery q(db);
        q.exec(QStringLiteral("ROLLBACK"));
    }
}

void WriteTransaction::commit()
{
    run(db, QStringLiteral("COMMIT"));
    open = false;
}

} // namespace hostdb
