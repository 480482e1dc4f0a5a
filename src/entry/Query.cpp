/*
 * Runs SQL written for the host database through the hostdb translation layer and keeps the result
 * in memory. The bind methods collect parameters by upper-case name; Open and ExecSQL both go
 * through run, which translates the text, sets up a transaction or savepoint, executes each
 * statement and undoes the work on failure. readRows copies the rows, after which Next, Eof and
 * the field methods work on that copy alone. Data_Base picks the connection for the calling
 * thread, which a DataBaseScope can replace for a while. Failures reach callers as EDatabaseError.
 */
#include "Query.h"

#include "U_Datamodule_Library.h"

#include <DialectFunctions.h>
#include <Dialect.h>
#include <HostDatabase.h>

#include <QSqlError>
#include <QSqlRecord>
#include <QThreadStorage>

#include <atomic>

namespace {

// Holds the name of the connection a DataBaseScope chose for this thread; empty means the data
// module's connection.
QThreadStorage<QString> threadConnection;
std::atomic<quint64> executados{0};

QString sqliteError(const QSqlError &error)
{
    const QString text = error.databaseText();
    // Prefers the engine's own text and falls back to Qt's when there is none.
    return text.isEmpty() ? error.text() : text;
}

// The engine's failure as the library's error; a database held by another
// session past the wait is told apart.
[[noreturn]] void falha(const QSqlError &error)
{
    // EDatabaseBusy derives from EDatabaseError, so a handler for the busy case must come before
    // the general one.
    if (hostdb::isBusy(error))
        throw EDatabaseBusy(sqliteError(error));
    throw EDatabaseError(sqliteError(error));
}

} // namespace

QSqlDatabase Data_Base()
{
    // The false keeps Qt from opening a closed connection here; run reports it as not connected.
    if (threadConnection.hasLocalData() && !threadConnection.localData().isEmpty())
        return QSqlDatabase::database(threadConnection.localData(), false);
    if (!DataModule_Library)
        throw EDatabaseError(QStringLiteral("Data_Base is not connected"));
    return DataModule_Library->Database1->database();
}

DataBaseScope::DataBaseScope(const QSqlDatabase &db)
    : previous(threadConnection.hasLocalData() ? threadConnection.localData() : QString())
{
    threadConnection.setLocalData(db.connectionName());
}

DataBaseScope::~DataBaseScope()
{
    threadConnection.setLocalData(previous);
}

TQuery::TQuery(const QSqlDatabase &database) : db(database) {}

void TQuery::bindFloat(const QString &name, double value) { params.insert(name.toUpper(), value); }
void TQuery::bindInteger(const QString &name, qint64 value) { params.insert(name.toUpper(), value); }
void TQuery::bindText(const QString &name, const QString &value)
{
    // An empty text is bound as null, as Oracle treats the two alike.
    params.insert(name.toUpper(), value.isEmpty() ? QVariant() : QVariant(value));
}
void TQuery::bindDate(const QString &name, const QDateTime &value)
{
    params.insert(name.toUpper(), value.isValid() ? QVariant(hostdb::dateTimeText(value)) : QVariant());
}
void TQuery::bindDate(const QString &name, const QDate &value)
{
    // A date without a time is bound as midnight of that day, and an invalid one as null.
    bindDate(name, value.isValid() ? QDateTime(value, QTime(0, 0)) : QDateTime());
}
void TQuery::bindNull(const QString &name) { params.insert(name.toUpper(), QVariant()); }

void TQuery::bind(const QString &name, const QVariant &value)
{
    // Nulls are caught before the switch, because a typed null would otherwise be converted to a
    // value such as 0.
    if (!value.isValid() || value.isNull()) {
        bindNull(name);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::QDateTime: bindDate(name, value.toDateTime()); break;
    case QMetaType::QDate: bindDate(name, value.toDate()); break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort: bindInteger(name, value.toLongLong()); break;
    case QMetaType::Double:
    case QMetaType::Float: bindFloat(name, value.toDouble()); break;
    case QMetaType::Bool: bindInteger(name, value.toBool() ? 1 : 0); break;
    // Types not listed above go as text.
    default: bindText(name, value.toString()); break;
    }
}

void TQuery::run(bool wantRows)
{
    // Drops the former result but not the parameters, so a query can run again with only some
    // values bound anew.
    Close();
    if (!db.isOpen())
        throw EDatabaseError(QStringLiteral("ORA-03114: not connected to ORACLE"));
    QList<hostdb::Statement> statements;
    try {
        // One text may translate into several statements, which the loop below runs in order.
        statements = hostdb::translate(db, text());
    } catch (const hostdb::HostDbError &e) {
        throw EDatabaseError(e.message());
    }
    // A statement that writes outside a transaction takes the write lock
    // before it reads anything: two sessions that each read and then want to
    // write would otherwise refuse each other at once instead of waiting.
    // A block runs whole or not at all, as the host's blocks do; so does a
    // statement inside a transaction, which the host undoes alone when it
    // fails. A read outside a transaction holds every schema's read lock
    // until its rows are read (see hostdb::beginReadTransaction).
    const bool inside = hostdb::inTransaction(db);
    // A text that became several statements counts as writing even when rows are wanted.
    const bool escreve = !wantRows || statements.size() > 1;
    // The savepoint is used only inside a caller's transaction, which must survive a failure here.
    // Outside one, run opens its own transaction and can roll all of it back.
    const bool block = inside && (statements.size() > 1 || hostdb::failedStatementEndsTransaction(db));
    QSqlQuery control(db);
    try {
        if (!inside && escreve)
            hostdb::beginTransaction(db);
        else if (!inside)
            hostdb::beginReadTransaction(db);
    } catch (const hostdb::HostDbError &e) {
        throw EDatabaseError(e.message());
    }
    if (block && !control.exec(QStringLiteral("SAVEPOINT HOSTDB_BLOCK")))
        falha(control.lastError());
    try {
        rowsAffected = 0;
        for (qsizetype i = 0; i < statements.size(); ++i) {
            const hostdb::Statement &statement = statements[i];
            QVariantList values;
            for (const QString &name : statement.parameters) {
                // The lookup is exact and the keys are upper case, so the translated names must be
                // upper case too. Parameters that no statement names are ignored.
                const auto found = params.constFind(name);
                if (found == params.constEnd())
                    throw EDatabaseError(QStringLiteral("ORA-01008: not all variables bound (%1)").arg(name));
                values << *found;
            }
            auto query = std::make_unique<QSqlQuery>(db);
            query->setForwardOnly(true);
            if (!hostdb::prepare(*query, statement, values))
                falha(query->lastError());
            // Counts each execution attempted, also one that then fails, but none that failed to
            // prepare.
            ++executados;
            if (!query->exec())
                falha(query->lastError());
            // The driver answers -1 when it does not know the count; taken as 0 it cannot lower
            // the sum. Counts of 3, -1 and 2 give 5.
            rowsAffected += qMax(0, query->numRowsAffected());
            // Rows come from the last statement only, and they are read before the commit below,
            // while the read lock is still held.
            if (i + 1 == statements.size() && wantRows)
                readRows(*query);
        }
        // Ends only a transaction that run began itself. The second test covers a statement that
        // has already ended it.
        if (!inside && hostdb::inTransaction(db)) {
            try {
                hostdb::commit(db);
            } catch (const hostdb::HostDbError &e) {
                throw EDatabaseError(e.message());
            }
        }
    } catch (...) {
        if (!inside && hostdb::inTransaction(db))
            hostdb::rollback(db);
        if (block) {
            // Rolling back to a savepoint leaves it in place, so it must also be released. The
            // caller's earlier work in the transaction stays.
            control.exec(QStringLiteral("ROLLBACK TO HOSTDB_BLOCK"));
            control.exec(QStringLiteral("RELEASE HOSTDB_BLOCK"));
        }
        throw;
    }
    if (block && !control.exec(QStringLiteral("RELEASE HOSTDB_BLOCK")))
        falha(control.lastError());
    // Reached only when everything succeeded, so a failed run leaves the query inactive.
    active = wantRows;
}

void TQuery::readRows(QSqlQuery &query)
{
    record = query.record();
    for (int i = 0; i < record.count(); ++i)
        declaredTypes << hostdb::declaredType(query, i);
    while (query.next()) {
        QVariantList row;
        row.reserve(record.count());
        for (int i = 0; i < record.count(); ++i)
            row << hostdb::value(query, i);
        rows << row;
    }
    // Frees the cursor before run commits; the rows are already in memory.
    query.finish();
}

quint64 TQuery::Executados() { return executados; }

void TQuery::Open() { run(true); }
void TQuery::ExecSQL() { run(false); }

void TQuery::Close()
{
    // The count of affected rows is not reset here but at the start of the next execution.
    record = QSqlRecord();
    declaredTypes.clear();
    rows.clear();
    position = 0;
    active = false;
}

void TQuery::Next()
{
    // Stops just past the last row, so further calls change nothing.
    if (!Eof())
        ++position;
}

QStringList TQuery::FieldNames() const
{
    QStringList names;
    for (int i = 0; i < record.count(); ++i)
        names << record.fieldName(i).toUpper();
    return names;
}

bool TQuery::HasField(const QString &name) const
{
    return record.indexOf(name) >= 0;
}

TFieldKind TQuery::FieldKind(int index) const
{
    if (index < 0 || index >= declaredTypes.size())
        return TFieldKind::Texto;
    const QString declared = declaredTypes[index];
    // The declared type decides first, by its beginning: "NUMBER(10,2)" starts with NUMBER and is
    // Numero. It holds for every row, even when the result is empty.
    if (!declared.isEmpty()) {
        for (const char *number : {"NUMBER", "INT", "FLOAT", "REAL", "DOUBLE", "NUMERIC", "DECIMAL"})
            if (declared.startsWith(QLatin1String(number)))
                return TFieldKind::Numero;
        if (declared.startsWith(QLatin1String("DATE")) || declared.startsWith(QLatin1String("TIMESTAMP")))
            return TFieldKind::Data;
        if (declared.startsWith(QLatin1String("BLOB")))
            return TFieldKind::Blob;
        return TFieldKind::Texto;
    }
    if (Eof())
        return TFieldKind::Texto;
    // A column without a declared type, such as a computed one, is judged by the current row's
    // value, so the answer can differ between rows; a null gives Texto.
    const QVariant value = rows[position][index];
    switch (value.typeId()) {
    case QMetaType::QDateTime: return TFieldKind::Data;
    case QMetaType::QByteArray: return TFieldKind::Blob;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double: return TFieldKind::Numero;
    default: return TFieldKind::Texto;
    }
}

int TQuery::fieldIndex(const QString &name) const
{
    // QSqlRecord compares names without regard to case and returns the first match when two
    // columns share a name.
    const int index = record.indexOf(name);
    if (index < 0)
        throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(name));
    return index;
}

QVariant TQuery::FieldByName(const QString &name) const
{
    // The name is checked before the position, so a wrong field name fails even on an empty
    // result, while a known one gives null there.
    const int index = fieldIndex(name);
    if (Eof())
        return {};
    return rows[position][index];
}

QVariant TQuery::Fields(int index) const
{
    if (index < 0 || index >= record.count())
        throw EDatabaseError(QStringLiteral("Field index %1 out of range").arg(index));
    if (Eof())
        return {};
    return rows[position][index];
}

QStringList TQuery::ParamNames() const
{
    QStringList names;
    try {
        // Translates the text without running it and lists each name once, in order of first
        // appearance.
        for (const hostdb::Statement &statement : hostdb::translate(db, text()))
            for (const QString &name : statement.parameters)
                if (!names.contains(name))
                    names << name;
    } catch (const hostdb::HostDbError &e) {
        throw EDatabaseError(e.message());
    }
    return names;
}

// These readers go through FieldByName: past the last row IsNull is true and AsFloat gives 0,
// while an unknown field throws.
bool TQuery::IsNull(const QString &name) const { return FieldByName(name).isNull(); }
double TQuery::AsFloat(const QString &name) const { return FieldByName(name).toDouble(); }
qint64 TQuery::AsInteger(const QString &name) const
{
    // Rounds to the nearest integer instead of cutting the fraction: 2.6 gives 3.
    return qRound64(FieldByName(name).toDouble());
}
QString TQuery::AsString(const QString &name) const
{
    const QVariant v = FieldByName(name);
    // A date always carries its time here, so midnight reads "05/03/2024 00:00:00", unlike the
    // text TCachedQuery shows.
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    return v.toString();
}
QDateTime TQuery::AsDateTime(const QString &name) const { return FieldByName(name).toDateTime(); }
