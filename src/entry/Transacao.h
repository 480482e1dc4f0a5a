#pragma once

#include <WriteTransaction.h>

#include <QSqlDatabase>

#include <optional>

// A transaction on a connection of the host database that nests. The
// outermost guard begins it, taking the write lock (a sequence that reads
// and then writes never runs beside another writer), and its commit()
// commits. A guard made while a transaction is open joins it: its commit()
// leaves the commit to the guard that began it. A guard that ends without
// commit(), because an exception passes through, rolls back the whole
// transaction, so a failed step never leaves its half behind.
//
//   TTransacao transacao(Data_Base());
//   ... statements ...
//   transacao.commit();
class TTransacao {
public:
    explicit TTransacao(const QSqlDatabase &db);
    ~TTransacao();
    TTransacao(const TTransacao &) = delete;
    TTransacao &operator=(const TTransacao &) = delete;

    void commit();

private:
    QSqlDatabase db;
    std::optional<hostdb::WriteTransaction> propria;
    bool concluida = false;
};
