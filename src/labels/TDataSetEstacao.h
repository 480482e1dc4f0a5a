#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

// What the label worker needs from a dataset of the station (its summary,
// traceability, pallet, balance and internal-label queries): reopen it and
// walk its rows. The station owns its datasets; the worker touches them only
// on the user-interface thread.
class TDataSetEstacao : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool Active() const = 0;
    // Runs the dataset's query again; throws on failure.
    virtual void Open() = 0;
    virtual void Close() = 0;
    virtual bool IsEmpty() const = 0;
    virtual void First() = 0;
    virtual void Next() = 0;
    virtual bool Eof() const = 0;
    // The field of the current row (null past the last row).
    virtual QVariant FieldByName(const QString &campo) const = 0;
    // Moves to the first row whose field holds the value; false when none.
    virtual bool Locate(const QString &campo, const QVariant &valor) = 0;
};
