#pragma once

#include <QSqlDatabase>

namespace hostdb {

// A transaction that takes the write lock when it starts, so that a
// sequence that reads and then writes (choosing a free slot and filling it)
// never runs beside another writer doing the same, and never fails half way
// for a lock. Rolled back when it ends without commit().
class WriteTransaction {
public:
    explicit WriteTransaction(const QSqlDatabase &db);
    ~WriteTransaction();
    WriteTransaction(const WriteTransaction &) = delete;
    WriteTransaction &operator=(const WriteTransaction &) = delete;

    void commit();

private:
    QSqlDatabase db;
    bool open = false;
};

} // namespace hostdb
