#pragma once

#include <QSet>
#include <QSqlDatabase>
#include <QStringList>

// The production lots (the boxes) in the host database, as the host's own
// production reports read them.
class ProductionLots {
public:
    explicit ProductionLots(QSqlDatabase db) : db(std::move(db)) {}

    // Lots recorded so far (0 when the database has no production yet).
    int count() const;
    // The ids of the lots recorded so far.
    QSet<double> ids() const;
    // One line per lot that is not one of `known`, in the order of their
    // ids: box number, product and net weight.
    QStringList except(const QSet<double> &known) const;

private:
    QSqlDatabase db;
};
