/*
 * Builds the schema from the SQL scripts in the resources, on whichever engine the connection has.
 * createSchema feeds the scripts in sorted order to runScript, which cuts each into statements at
 * lines ending in ";". On the server a statement goes through serverStatements and its results are
 * run in turn; on the embedded engine runEmbedded chooses how to run it. A failure surfaces as
 * HostDbError, and undoing earlier statements is left to the caller's transaction.
 */
#include "Schema.h"

#include "Dialect.h"
#include "HostDatabase.h"
#include "ServerSchema.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

namespace hostdb {
namespace {

QString readResource(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw HostDbError(QStringLiteral("missing schema script %1").arg(path));
    return QString::fromUtf8(file.readAll());
}

void execNative(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw HostDbError(q.lastError().databaseText() + QLatin1String("\n") + sql);
}

// Sequences live in SEQUENCES.db beside the schemas (see the sequence
// functions); the script's CREATE SEQUENCE lines land there.
void createSequence(QSqlDatabase &db, const QString &name, qint64 start)
{
    QSqlQuery attached(db);
    attached.exec(QStringLiteral("PRAGMA database_list"));
    bool present = false;
    while (attached.next())
        present |= attached.value(1).toString() == QLatin1String("HOSTDB_SEQ");
    attached.finish();
    if (!present) {
        QString path = QFileInfo(db.databaseName()).absolutePath() + QLatin1String("/SEQUENCES.db");
        // The path goes into a quoted SQL literal, so a quote in a folder name has to be doubled.
        path.replace(u'\'', QLatin1String("''"));
        execNative(db, QStringLiteral("ATTACH DATABASE '%1' AS HOSTDB_SEQ").arg(path));
    }
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT OR IGNORE INTO HOSTDB_SEQ.HOSTDB_SEQUENCES (NAME, LAST_VALUE, INCREMENT_BY) "
                             "VALUES (?, ?, 1)"));
    q.addBindValue(name.toUpper());
    // The row holds the last value given out, so START WITH 100 stores 99 and one increment of 1
    // leads to 100.
    q.addBindValue(start - 1);
    if (!q.exec())
        throw HostDbError(q.lastError().databaseText());
}

// "ALTER TABLE schema.table ADD [COLUMN] name type": several areas of the
// system may each declare a column they need on a shared table; the column
// is added once.
bool columnExists(QSqlDatabase &db, const QString &table, const QString &column)
{
    const QString schema = table.section(u'.', 0, -2);
    const QString name = table.section(u'.', -1);
    QSqlQuery q(db);
    // An unknown table yields no rows, so the answer is false and the ALTER itself then reports
    // the missing table.
    q.exec(QStringLiteral("PRAGMA %1table_info(%2)").arg(schema.isEmpty() ? QString() : schema + u'.', name));
    while (q.next())
        if (q.value(1).toString().compare(column, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Rows, triggers and views are written in the host's dialect: they are
// rewritten like any statement of the plug-in.
bool inHostDialect(const QString &statement)
{
    static const QRegularExpression dialect(QStringLiteral("^(CREATE\\s+(TRIGGER|VIEW)|INSERT|UPDATE|DELETE)\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    return dialect.match(statement).hasMatch();
}

void runEmbedded(QSqlDatabase &db, const QString &statement)
{
    static const QRegularExpression sequence(
        QStringLiteral("^CREATE\\s+SEQUENCE\\s+([\\w.$#]+)(?:\\s+START\\s+WITH\\s+(\\d+))?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression addColumn(
        QStringLiteral("^ALTER\\s+TABLE\\s+([\\w.$#]+)\\s+ADD\\s+(?:COLUMN\\s+)?([\\w$#]+)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = sequence.match(statement);
    const auto column = addColumn.match(statement);
    // Without START WITH the second capture is empty and the sequence starts at 1. A sequence with
    // other clauses does not match and reaches SQLite unchanged, which rejects it.
    if (m.hasMatch())
        createSequence(db, m.captured(1), m.capturedLength(2) ? m.captured(2).toLongLong() : 1);
    else if (inHostDialect(statement))
        execNative(db, translate(statement, Engine::Embedded).first().sql);
    else if (!column.hasMatch() || !columnExists(db, column.captured(1), column.captured(2)))
        execNative(db, statement);
}

} // namespace

void runScript(QSqlDatabase &db, const QString &script)
{
    const bool server = engineOf(db) == Engine::Server;
    QString statement;
    for (const QString &line : script.split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (statement.isEmpty() && (trimmed.isEmpty() || trimmed.startsWith(QLatin1String("--"))))
            continue;
        // Only a ";" at the end of a line closes a statement, so the steps of a trigger written
        // over several lines must not end a line with one before the final END.
        statement += line + u'\n';
        if (!trimmed.endsWith(u';'))
            continue;
        statement = statement.trimmed();
        // The patterns in runEmbedded and the server rewriting work on a statement without its
        // closing ";".
        statement.chop(1);
        if (server) {
            for (const QString &sql : serverStatements(statement))
                execNative(db, sql);
        } else {
            runEmbedded(db, statement);
        }
        statement.clear();
    }
    if (!statement.trimmed().isEmpty())
        throw HostDbError(QStringLiteral("schema statement without ';': %1").arg(statement));
}

void createSchema(QSqlDatabase &db)
{
    QStringList scripts;
    QDirIterator it(QStringLiteral(":/hostdb/schema"), {QStringLiteral("*.sql")});
    while (it.hasNext())
        scripts << it.next();
    // The directory iterator promises no order, and later scripts may need earlier tables. The
    // sort compares text, so "10_x.sql" would run before "2_x.sql".
    scripts.sort();
    for (const QString &path : scripts)
        runScript(db, readResource(path));
}

} // namespace hostdb
