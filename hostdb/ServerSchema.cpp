/*
 * Rewrites schema statements from the scripts' dialect into PostgreSQL's, as text only; nothing is
 * run here. serverStatements is the way in: it splits the statement into Words and picks a branch
 * by the leading ones. Tables and added columns get their types renamed, indexes and triggers are
 * rebuilt from their parts, and queries and row changes go through translate. The result may hold
 * no statement, one or several, which have to run in the order given.
 */
#include "ServerSchema.h"

#include "Dialect.h"
#include "HostDatabase.h"
#include "Tokens.h"

#include <QHash>

namespace hostdb {
namespace {

// The significant tokens of a statement, with the texts between them kept
// so that any stretch can be written back as it was.
class Words {
public:
    explicit Words(const QString &statement) : tokens(tokenize(statement))
    {
        for (int i = 0; i < tokens.size(); ++i)
            if (tokens[i].significant())
                significant << i;
    }

    int size() const { return int(significant.size()); }
    // An index past the end answers false, so callers can look ahead without checking the size.
    bool is(int k, const char *word) const { return k < size() && tokens[significant[k]].isWord(word); }
    bool isSymbol(int k, const char *symbol) const { return k < size() && tokens[significant[k]].isSymbol(symbol); }
    QString text(int k) const { return k < size() ? tokens[significant[k]].text : QString(); }
    // A dotted name starting at word k ("S.NAME"); k moves past it.
    QString name(int &k) const
    {
        QString n = text(k++);
        // The name is built without the spaces around its dots: "S . NAME" gives "S.NAME" and
        // moves k on by three words.
        while (isSymbol(k, ".") && k + 1 < size()) {
            n += u'.' + text(k + 1);
            k += 2;
        }
        return n;
    }
    // The text from word k to the end (or to word `end`, excluded).
    QString from(int k, int end = -1) const
    {
        if (k >= size())
            return {};
        // The stretch runs up to the next word, so it includes the blanks before that word;
        // callers trim where this matters.
        const int last = end < 0 || end >= size() ? int(tokens.size()) : significant[end];
        QString out;
        for (int i = significant[k]; i < last; ++i)
            out += tokens[i].text;
        return out;
    }
    bool mentionsEmbeddedObjects() const
    {
        // main is SQLite's name for its primary database. A statement that refers to it, such as
        // an INSERT INTO main.X, has no counterpart on the server and is left out whole.
        for (int k = 0; k + 1 < size(); ++k)
            if (is(k, "main") && isSymbol(k + 1, "."))
                return true;
        return false;
    }

private:
    QList<Token> tokens;
    QList<int> significant;
};

QString oneStatement(const QString &hostSql)
{
    QStringList out;
    for (const Statement &s : translate(hostSql, Engine::Server))
        out << s.sql;
    return out.join(QLatin1String("; "));
}

// CREATE TRIGGER [IF NOT EXISTS] s.name timing event ON table [WHEN c] BEGIN steps END
QStringList trigger(const Words &w, int k)
{
    const QString name = w.name(k);
    const QString schema = name.section(u'.', 0, -2);
    const QString bare = name.section(u'.', -1);
    const int timing = k;
    while (k < w.size() && !w.is(k, "ON"))
        ++k;
    const QString when = w.from(timing, k).trimmed();
    ++k;
    const QString table = w.name(k);
    QString condition;
    if (w.is(k, "WHEN")) {
        const int start = ++k;
        while (k < w.size() && !w.is(k, "BEGIN"))
            ++k;
        // translate takes whole statements, so the condition travels as a SELECT and the seven
        // characters of "SELECT " are cut off again.
        condition = oneStatement(QStringLiteral("SELECT ") + w.from(start, k).trimmed()).mid(7);
    }
    if (!w.is(k, "BEGIN"))
        throw HostDbError(QStringLiteral("trigger %1 without BEGIN").arg(name));
    // A step that calls a routine is a PERFORM in a trigger function.
    QStringList steps;
    for (const Statement &s : translate(w.from(k), Engine::Server)) {
        const QString step = s.sql.trimmed();
        // PL/pgSQL refuses a SELECT whose result goes nowhere, so "SELECT S.F(1)" becomes "PERFORM
        // S.F(1);".
        steps << (step.startsWith(QLatin1String("SELECT ")) ? QLatin1String("PERFORM ") + step.mid(7) : step) + u';';
    }
    QString body = steps.join(u' ');
    // The condition moves into the function body, so the trigger fires for each row and the IF
    // decides.
    if (!condition.isEmpty())
        body = QStringLiteral("IF %1 THEN %2 END IF;").arg(condition, body);
    const QString function = schema + u'.' + bare;
    const QString qualifiedTable = table.contains(u'.') ? table : schema + u'.' + table;
    // The function comes first because the trigger refers to it, and the DROP lets a script run
    // again. RETURN NULL fits AFTER triggers; in a BEFORE row trigger it would cancel the row's
    // change. The fixed search_path lets the steps name tables of the trigger's schema without a
    // prefix, so the trigger's own name must carry a schema.
    return {QStringLiteral("CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql "
                           "SET search_path = %2, oracle, pg_catalog, public AS $hostdb$ BEGIN %3 RETURN NULL; END $hostdb$")
                .arg(function, schema, body),
            QStringLiteral("DROP TRIGGER IF EXISTS %1 ON %2").arg(bare, qualifiedTable),
            QStringLiteral("CREATE TRIGGER %1 %2 ON %3 FOR EACH ROW EXECUTE FUNCTION %4()")
                .arg(bare, when, qualifiedTable, function)};
}

// CREATE [UNIQUE] INDEX [IF NOT EXISTS] s.name ON table (columns)
QString index(const Words &w, int k, bool unique)
{
    if (w.is(k, "IF"))
        k += 3;
    const QString name = w.name(k);
    if (!w.is(k, "ON"))
        throw HostDbError(QStringLiteral("index %1 without ON").arg(name));
    ++k;
    const QString table = w.name(k);
    const QString schema = name.section(u'.', 0, -2);
    // PostgreSQL puts an index in its table's schema and accepts none on the index name, so the
    // schema moves to the table: "S.IX ON T (A)" becomes "IX ON S.T (A)".
    return QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 %4")
        .arg(unique ? QStringLiteral("UNIQUE ") : QString(), name.section(u'.', -1),
             table.contains(u'.') || schema.isEmpty() ? table : schema + u'.' + table, w.from(k));
}

} // namespace

QString serverTypes(const QString &ddl)
{
    static const QHash<QString, QString> types{
        {QStringLiteral("NUMBER"), QStringLiteral("NUMERIC")},   {QStringLiteral("VARCHAR2"), QStringLiteral("VARCHAR")},
        {QStringLiteral("DATE"), QStringLiteral("TIMESTAMP(0)")}, {QStringLiteral("CLOB"), QStringLiteral("TEXT")},
        {QStringLiteral("BLOB"), QStringLiteral("BYTEA")}};
    QString out;
    const QList<Token> tokens = tokenize(ddl);
    for (int i = 0; i < tokens.size(); ++i) {
        const auto type = types.constFind(tokens[i].text.toUpper());
        // Only whole words are replaced, so text in quotes stays, and a word after a dot is a
        // name: T.DATE is kept. Lengths carry over, as in NUMBER(10,2) to NUMERIC(10,2).
        const bool typeWord = tokens[i].kind == Kind::Word && type != types.constEnd()
            && !(i > 0 && tokens[i - 1].isSymbol("."));
        out += typeWord ? *type : tokens[i].text;
    }
    return out;
}

QStringList serverStatements(const QString &statement)
{
    const Words w(statement);
    if (w.size() == 0 || w.mentionsEmbeddedObjects())
        return {};
    if (w.is(0, "CREATE")) {
        int k = 1;
        if (w.is(k, "TABLE") || (w.is(k, "TEMP") && w.is(k + 1, "TABLE")))
            return {serverTypes(statement)};
        // IF NOT EXISTS is added here, so the script's own statement must not carry it.
        if (w.is(k, "SEQUENCE"))
            return {QStringLiteral("CREATE SEQUENCE IF NOT EXISTS ") + w.from(k + 1)};
        if (w.is(k, "INDEX") || (w.is(k, "UNIQUE") && w.is(k + 1, "INDEX")))
            return {index(w, w.is(k, "UNIQUE") ? k + 2 : k + 1, w.is(k, "UNIQUE"))};
        // With IF NOT EXISTS the name stands four words after TRIGGER, otherwise one.
        if (w.is(k, "TRIGGER"))
            return trigger(w, w.is(k + 1, "IF") ? k + 4 : k + 1);
        if (w.is(k, "VIEW")) {
            k = w.is(k + 1, "IF") ? k + 4 : k + 1;
            const QString name = w.name(k);
            // After the name, k stands on AS, so the query starts one word further.
            return {QStringLiteral("CREATE OR REPLACE VIEW %1 AS %2").arg(name, oneStatement(w.from(k + 1)))};
        }
        throw HostDbError(QStringLiteral("the server schema cannot take: %1").arg(statement));
    }
    if (w.is(0, "ALTER") && w.is(1, "TABLE")) {
        int k = 2;
        const QString table = w.name(k);
        if (!w.is(k, "ADD"))
            throw HostDbError(QStringLiteral("the server schema cannot take: %1").arg(statement));
        ++k;
        if (w.is(k, "COLUMN"))
            ++k;
        return {QStringLiteral("ALTER TABLE %1 ADD COLUMN IF NOT EXISTS %2").arg(table, serverTypes(w.from(k)))};
    }
    if (w.is(0, "INSERT") && w.is(1, "OR")) {
        if (!w.is(2, "IGNORE"))
            throw HostDbError(QStringLiteral("the server schema cannot take: %1").arg(statement));
        // The text from word 3 starts at INTO, which drops OR IGNORE; the ON CONFLICT clause takes
        // over its effect for duplicate keys.
        return {oneStatement(QStringLiteral("INSERT ") + w.from(3)) + QLatin1String(" ON CONFLICT DO NOTHING")};
    }
    QStringList out;
    for (const Statement &s : translate(statement, Engine::Server))
        out << s.sql;
    return out;
}

} // namespace hostdb
