#include "Transacao.h"

#include <HostDatabase.h>

TTransacao::TTransacao(const QSqlDatabase &database) : db(database)
{
    if (!hostdb::inTransaction(db))
        propria.emplace(db);
}

TTransacao::~TTransacao()
{
    // The guard that began it rolls back through its own transaction.
    if (!concluida && !propria && hostdb::inTransaction(db)) {
        try {
            hostdb::rollback(db);
        } catch (const hostdb::HostDbError &) {
            // The connection is gone, and its transaction with it.
        }
    }
}

void TTransacao::commit()
{
    if (propria)
        propria->commit();
    concluida = true;
}
