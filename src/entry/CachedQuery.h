#pragma once

#include "Query.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>

#include <functional>

// A query whose rows are read once and then changed in memory (cached
// updates). A list form shows it in a grid; a detail form edits its current
// row (Edit/Insert, then Post); ApplyUpdates writes every pending row with
// the screen's update statements inside the caller's transaction, and
// CommitUpdates marks them written once the transaction has committed.
//
// Update statements use :FIELD for a field's value and :OLD_FIELD for the
// value read from the database. A statement left empty (or holding only
// comments) writes nothing: such a query keeps its rows in memory only. A
// modify or delete statement that changes no row fails ApplyUpdates (the
// row was changed or deleted by another session since it was read).
//
// Events. Those that may refuse are handlers (one each, set by the screen
// that owns the query), the others signals:
// - BeforePost runs first in Post (and so in a save's Post, inside its
//   transaction); an exception it throws stops the post: the row stays in
//   edit or insert with its values, nothing is taken.
// - AfterInsert runs once Insert has made the new row current, to fill its
//   first values; an exception it throws cancels the new row.
// - AfterOpen after Open; AfterPost, AfterDelete after a post or delete;
//   AfterClose after Close (when the query was open).
class TCachedQuery : public QAbstractTableModel {
    Q_OBJECT
public:
    enum TState { dsInactive, dsBrowse, dsEdit, dsInsert };
    enum TUpdateStatus { usUnmodified, usModified, usInserted, usDeleted };

    explicit TCachedQuery(QObject *parent = nullptr);

    QStringList SQL;
    QString InsertSQL;
    QString ModifySQL;
    QString DeleteSQL;
    bool CachedUpdates = true;
    bool ReadOnly = false;
    std::function<void()> BeforePost;
    std::function<void()> AfterInsert;

    // Parameters of SQL, by name (case-insensitive), bound by their type.
    void setParam(const QString &name, const QVariant &value);
    QVariant param(const QString &name) const;
    QHash<QString, QVariant> Params() const { return params; }
    void setParams(const QHash<QString, QVariant> &values) { params = values; }
    void removeParam(const QString &name);

    void Open();
    void Close();
    bool Active() const { return state != dsInactive; }
    TState State() const { return state; }

    int RecordCount() const { return int(rows.size()); }
    bool IsEmpty() const { return rows.isEmpty(); }
    int RecNo() const { return current; }
    // Moves to another row; a row being edited is posted first.
    void setRecNo(int row);
    void First() { setRecNo(rows.isEmpty() ? -1 : 0); }

    QStringList FieldNames() const { return fields; }
    int FieldIndex(const QString &name) const;
    TFieldKind FieldKind(int index) const { return kinds.value(index, TFieldKind::Texto); }
    void setDisplayLabel(const QString &field, const QString &label);
    // How a number field is shown: a mask such as "##,###,##0.00" fixes its
    // decimals (the digits after the point); grouping follows the locale.
    void setDisplayFormat(const QString &field, const QString &format);

    // The current row's value (the edit buffer while editing).
    QVariant FieldByName(const QString &name) const;
    // The value before the edit in course; null while inserting.
    QVariant OldValue(const QString &name) const;
    // Sets a value of the current row; the row must be in edit or insert.
    // Texts typed for a number or a date are converted by the field's kind.
    void setFieldValue(const QString &name, const QVariant &value);
    bool FieldModified(const QString &name) const;

    void Insert();
    void Edit();
    void Post();
    void Cancel();
    void Delete();

    bool UpdatesPending() const;
    void ApplyUpdates();
    void CommitUpdates();
    void CancelUpdates();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

signals:
    void AfterOpen();
    void AfterPost();
    void AfterDelete();
    void AfterClose();
    void currentRowChanged(int row);

private:
    struct Row {
        QVariantList values;
        QVariantList original;
        TUpdateStatus status = usUnmodified;
    };
    struct DeletedRow {
        Row row;
        int position = 0;
    };

    QHash<QString, QVariant> params;
    QSqlDatabase db;
    QStringList fields;
    QList<TFieldKind> kinds;
    QHash<QString, QString> labels;
    QHash<QString, int> decimals;
    QList<Row> rows;
    QList<DeletedRow> deleted;
    QVariantList buffer;
    QSet<int> modifiedFields;
    int current = -1;
    TState state = dsInactive;

    void requireActive() const;
    int requireField(const QString &name) const;
    QVariant converte(int field, const QVariant &value) const;
    void bindRow(TQuery &q, const Row &row) const;
    void runUpdate(const QString &statement, const Row &row, bool mustChangeRow) const;
    QString displayText(int field, const QVariant &value) const;
};
