#include "WriteTransaction.h"

#include "HostDatabase.h"

namespace hostdb {

WriteTransaction::WriteTransaction(const QSqlDatabase &database) : db(database)
{
    beginTransaction(db);
    open = true;
}

WriteTransaction::~WriteTransaction()
{
    if (open) {
        try {
            rollback(db);
        } catch (const HostDbError &) {
            // The connection is gone: so is its transaction.
        }
    }
}

void WriteTransaction::commit()
{
    hostdb::commit(db);
    open = false;
}

} // namespace hostdb
