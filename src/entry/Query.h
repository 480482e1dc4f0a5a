#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>

#include "Errors.h"

#include <memory>

// The connection every statement of the library runs on: the host's session
// adopted by DataModule_Library, or, on a label worker's thread, the
// worker's own connection (see DataBaseScope).
QSqlDatabase Data_Base();

// Makes `db` the Data_Base of the current thread while the scope lives.
class DataBaseScope {
public:
    explicit DataBaseScope(const QSqlDatabase &db);
    ~DataBaseScope();
    DataBaseScope(const DataBaseScope &) = delete;
    DataBaseScope &operator=(const DataBaseScope &) = delete;

private:
    QString previous;
};

// What a field holds, as the screens need to know it (alignment, how a
// typed value is bound).
enum class TFieldKind { Texto, Numero, Data, Blob };

// One statement in the host's dialect: SQL text held as lines, named
// parameters bound with explicit types, then Open (rows) or ExecSQL.
// Parameter and field names are case-insensitive. A text bound empty is
// null, as on the host. Dates travel as dates: a field is read as a date
// when its column or expression is one, never because its text looks like
// one. Open reads every row at once and lets the statement go, so an open
// query never holds the database's read lock while its session writes or
// waits for the operator.
class TQuery {
public:
    explicit TQuery(const QSqlDatabase &db = Data_Base());

    QStringList SQL;
    void setSql(const QString &text) { SQL = text.split(u'\n'); }
    void Add(const QString &line) { SQL << line; }
    QString text() const { return SQL.join(u'\n'); }
    // The named parameters of the SQL text, upper-cased, each once, in the
    // order they first appear.
    QStringList ParamNames() const;

    void bindFloat(const QString &name, double value);
    void bindInteger(const QString &name, qint64 value);
    void bindText(const QString &name, const QString &value);
    void bindDate(const QString &name, const QDateTime &value);
    void bindDate(const QString &name, const QDate &value);
    void bindNull(const QString &name);
    // By the value's own type: numbers as floats (integers stay integers),
    // dates as dates, texts as texts, invalid/null as null.
    void bind(const QString &name, const QVariant &value);

    void Open();
    void ExecSQL();
    void Close();

    // Statements run by every query of the process so far.
    static quint64 Executados();

    bool Active() const { return active; }
    bool Eof() const { return position >= rows.size(); }
    void Next();
    int RowsAffected() const { return rowsAffected; }

    QStringList FieldNames() const;
    bool HasField(const QString &name) const;
    // The kind of the index-th field: by its declared column type, else (a
    // computed column) by the value of the current row; text when unknown.
    TFieldKind FieldKind(int index) const;
    // The field's value; a null variant for NULL, a QDateTime for a date.
    QVariant FieldByName(const QString &name) const;
    // The index-th field of the current row (two fields may share a name).
    QVariant Fields(int index) const;
    bool IsNull(const QString &name) const;
    double AsFloat(const QString &name) const;
    qint64 AsInteger(const QString &name) const;
    QString AsString(const QString &name) const;
    QDateTime AsDateTime(const QString &name) const;

private:
    QSqlDatabase db;
    QHash<QString, QVariant> params;
    // The rows read by Open, their fields and declared column types.
    QSqlRecord record;
    QStringList declaredTypes;
    QList<QVariantList> rows;
    qsizetype position = 0;
    bool active = false;
    int rowsAffected = 0;

    void readRows(QSqlQuery &query);

    void run(bool wantRows);
    int fieldIndex(const QString &name) const;
};
