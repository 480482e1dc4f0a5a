#include "Dialect.h"

#include "HostDatabase.h"
#include "HostPackages.h"
#include "ServerDatabase.h"
#include "Tokens.h"

#include <QRegularExpression>
#include <QSqlDriver>

#include <QHash>
#include <QSet>

namespace hostdb {
namespace {

// Words after which an expression starts: SYSDATE or USER there is the
// pseudo-column, not a column alias.
const QSet<QString> &expressionStarters()
{
    static const QSet<QString> words{
        QStringLiteral("SELECT"), QStringLiteral("WHERE"), QStringLiteral("AND"),
        QStringLiteral("OR"), QStringLiteral("NOT"), QStringLiteral("THEN"),
        QStringLiteral("ELSE"), QStringLiteral("WHEN"), QStringLiteral("CASE"),
        QStringLiteral("IN"), QStringLiteral("BY"), QStringLiteral("ON"),
        QStringLiteral("SET"), QStringLiteral("VALUES"), QStringLiteral("LIKE"),
        QStringLiteral("IS"), QStringLiteral("DISTINCT"), QStringLiteral("HAVING"),
        QStringLiteral("BETWEEN"), QStringLiteral("RETURN")};
    return words;
}

// The name a word or a quoted name stands for.
QString nameText(const Token &token)
{
    if (token.kind != Kind::QuotedName)
        return token.text;
    return token.text.mid(1, token.text.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\""));
}

QString quoted(const QString &text)
{
    QString q = text;
    q.replace(u'\'', QLatin1String("''"));
    return u'\'' + q + u'\'';
}

// Rewrites one statement (no block, no trailing semicolon).
class StatementWriter {
public:
    StatementWriter(const QList<Token> &tokens, Engine engine) : t(tokens), server(engine == Engine::Server) {}

    Statement write(bool isBlockStep)
    {
        const int first = nextSignificant(-1);
        if (first < 0)
            return {};
        if (t[first].isWord("SET") && wordAt(nextSignificant(first), "ROLE"))
            return setRole(first);
        if (isBlockStep && routineChainAt(first))
            out += QLatin1String("SELECT ");
        groupConcatenations(0, int(t.size()));
        for (int i = isBlockStep ? first : 0; i < t.size(); ++i) {
            out += QString(opens.value(i), u'(');
            const int last = writeToken(i, first);
            for (int k = i; k <= last; ++k)
                out += QString(closes.value(k), u')');
            i = last;
        }
        return {out, parameters};
    }

private:
    const QList<Token> &t;
    const bool server;
    QString out;
    QStringList parameters;
    // Brackets written before and after tokens (see groupConcatenations).
    QHash<int, int> opens;
    QHash<int, int> closes;

    int nextSignificant(int i) const
    {
        for (++i; i < t.size(); ++i)
            if (t[i].significant())
                return i;
        return -1;
    }
    int previousSignificant(int i) const
    {
        for (--i; i >= 0; --i)
            if (t[i].significant())
                return i;
        return -1;
    }
    bool wordAt(int i, const char *w) const { return i >= 0 && t[i].isWord(w); }

    // Collects a dotted name "A.B.C" written without blanks; returns the
    // index of its last token.
    int chainEnd(int i, QStringList &parts) const
    {
        parts = {t[i].text.toUpper()};
        int last = i;
        while (last + 2 < t.size() && t[last + 1].isSymbol(".") && t[last + 2].kind == Kind::Word) {
            parts << t[last + 2].text.toUpper();
            last += 2;
        }
        return last;
    }
    bool routineChainAt(int i) const
    {
        if (t[i].kind != Kind::Word)
            return false;
        QStringList parts;
        chainEnd(i, parts);
        return isRoutine(parts.join(u'.'));
    }

    // SET ROLE name IDENTIFIED BY password: the password is one name, and
    // one that does not start with a letter is written between double quotes,
    // as on the host. It reaches the engine as a quoted literal.
    Statement setRole(int first)
    {
        const int role = nextSignificant(nextSignificant(first));
        const int identified = nextSignificant(role);
        const int by = nextSignificant(identified);
        const int password = nextSignificant(by);
        const bool isName = password >= 0 && (t[password].kind == Kind::Word || t[password].kind == Kind::QuotedName);
        if (role < 0 || !wordAt(identified, "IDENTIFIED") || !wordAt(by, "BY") || !isName
            || nextSignificant(password) >= 0)
            throw HostDbError(QStringLiteral("ORA-01979: missing or invalid password for role"));
        const QString name = t[role].text.toUpper();
        if (server) // the server never sees the password itself, nor logs it
            return {QStringLiteral("SELECT hostdb.set_role(%1, %2)")
                        .arg(quoted(name), quoted(rolePasswordDigest(name, nameText(t[password])))),
                    {}};
        return {QStringLiteral("SELECT HOSTDB_SET_ROLE(%1, %2)").arg(quoted(name), quoted(nameText(t[password]))), {}};
    }

    int nextSignificantBefore(int i, int end) const
    {
        const int next = nextSignificant(i);
        return next < end ? next : -1;
    }

    // The token that closes the one at i ("(" by ")", CASE by END),
    // counting the nesting in between.
    int closing(int i, int end, bool (*opens)(const Token &), bool (*closes)(const Token &)) const
    {
        int depth = 0;
        for (int k = i; k < end; ++k) {
            if (opens(t[k]))
                ++depth;
            else if (closes(t[k]) && --depth == 0)
                return k;
        }
        return end - 1;
    }
    int closingBracket(int i, int end) const
    {
        return closing(
            i, end, [](const Token &tok) { return tok.isSymbol("("); }, [](const Token &tok) { return tok.isSymbol(")"); });
    }
    int caseEnd(int i, int end) const
    {
        return closing(
            i, end, [](const Token &tok) { return tok.isWord("CASE"); }, [](const Token &tok) { return tok.isWord("END"); });
    }

    static bool isBinaryOperator(const Token &tok)
    {
        return tok.isSymbol("+") || tok.isSymbol("-") || tok.isSymbol("*") || tok.isSymbol("/") || tok.isSymbol("||");
    }

    bool isOperandStart(int i, int end) const
    {
        const Token &tok = t[i];
        switch (tok.kind) {
        case Kind::Word:
            return tok.isWord("CASE") || !expressionStarters().contains(tok.text.toUpper());
        case Kind::Text:
        case Kind::QuotedName:
        case Kind::Number:
        case Kind::Parameter:
            return true;
        case Kind::Symbol:
            if (tok.isSymbol("("))
                return true;
            if (tok.isSymbol("-") || tok.isSymbol("+")) { // a sign
                const int next = nextSignificantBefore(i, end);
                return next >= 0 && isOperandStart(next, end);
            }
            return false;
        default:
            return false;
        }
    }

    // The last token of the operand that starts at i; the chains inside
    // its brackets are grouped on the way.
    int operandEnd(int i, int end)
    {
        const Token &tok = t[i];
        if (tok.isSymbol("-") || tok.isSymbol("+"))
            return operandEnd(nextSignificantBefore(i, end), end);
        if (tok.isSymbol("(")) {
            const int close = closingBracket(i, end);
            groupConcatenations(i + 1, close);
            return close;
        }
        if (tok.isWord("CASE")) {
            const int last = caseEnd(i, end);
            groupConcatenations(i + 1, last);
            return last;
        }
        if (tok.kind != Kind::Word)
            return i;
        QStringList parts;
        const int last = chainEnd(i, parts);
        const int next = nextSignificantBefore(last, end);
        if (next >= 0 && t[next].isSymbol("("))
            return operandEnd(next, end);
        return last;
    }

    // The host binds * and / before +, - and ||, which bind alike, from
    // left to right; SQLite binds || before everything. In tokens
    // [from, end), every chain of operands that mixes || with arithmetic
    // gets the brackets that make SQLite read it as the host does: each
    // +, - or || applies to everything on its left.
    void groupConcatenations(int from, int end)
    {
        int i = nextSignificantBefore(from - 1, end);
        while (i >= 0) {
            if (!isOperandStart(i, end)) {
                i = nextSignificantBefore(i, end);
                continue;
            }
            QList<int> termStarts{i};
            QList<int> termEnds;
            bool concatenates = false;
            bool calculates = false;
            int last = operandEnd(i, end);
            for (;;) {
                const int op = nextSignificantBefore(last, end);
                const int operand = op >= 0 ? nextSignificantBefore(op, end) : -1;
                if (operand < 0 || !isBinaryOperator(t[op]) || !isOperandStart(operand, end))
                    break;
                if (t[op].isSymbol("||"))
                    concatenates = true;
                else
                    calculates = true;
                if (!t[op].isSymbol("*") && !t[op].isSymbol("/")) {
                    termEnds << last;
                    termStarts << operand;
                }
                last = operandEnd(operand, end);
            }
            termEnds << last;
            // ((T0) op (T1)) op (T2): each term of * and / in brackets, and
            // each operation on all that stands on its left.
            if (concatenates && calculates) {
                opens[termStarts.first()] += int(termStarts.size());
                closes[termEnds.first()] += 1;
                for (qsizetype k = 1; k < termStarts.size(); ++k) {
                    opens[termStarts[k]] += 1;
                    closes[termEnds[k]] += 2;
                }
            }
            i = nextSignificantBefore(last, end);
        }
    }

    // Writes token i (and whatever it rewrites with it); returns the index
    // of the last token consumed.
    int writeToken(int i, int first)
    {
        const Token &tok = t[i];
        switch (tok.kind) {
        case Kind::Parameter:
            out += u'?';
            parameters << tok.text.mid(1).toUpper();
            return i;
        case Kind::Word:
            return emitWord(i, first);
        case Kind::Symbol:
            // The host divides numbers exactly; SQLite divides two integers
            // as integers.
            out += tok.isSymbol("/") ? QStringLiteral("* 1.0 /") : tok.text;
            if (server && tok.isSymbol(")") && closesUnnamedSubquery(i))
                out += QStringLiteral(" HOSTDB_SUBQUERY%1").arg(i);
            return i;
        case Kind::QuotedName:
            // The host's names are upper case and the server's lower case:
            // a quoted upper-case name is the same name, unquoted.
            out += server && tok.text == tok.text.toUpper() ? tok.text.toLower() : tok.text;
            return i;
        default:
            out += tok.text;
            return i;
        }
    }

    int emitWord(int i, int first)
    {
        if (i > 0 && t[i - 1].isSymbol(".")) { // the tail of a name we left alone
            out += t[i].text;
            return i;
        }
        QStringList parts;
        const int last = chainEnd(i, parts);
        const QString name = parts.join(u'.');
        const int next = nextSignificant(last);
        const bool called = next >= 0 && t[next].isSymbol("(");

        if (parts.size() >= 2 && (parts.last() == QLatin1String("NEXTVAL") || parts.last() == QLatin1String("CURRVAL"))) {
            const QString sequence = parts.mid(0, parts.size() - 1).join(u'.');
            out += (server ? QStringLiteral("hostdb.%1(%2)").arg(parts.last().toLower(), quoted(sequence))
                           : QStringLiteral("HOSTDB_%1(%2)").arg(parts.last(), quoted(sequence)));
            return last;
        }
        if (isRoutine(name)) {
            out += server ? serverRoutineName(name) : routineFunctionName(name);
            if (!called)
                out += QLatin1String("()");
            return last;
        }
        const QString session = server ? serverSessionTable(name) : sessionTable(name);
        if (!session.isEmpty()) {
            out += session;
            return last;
        }
        if (parts.size() == 1) {
            const QString word = parts.first();
            if ((word == QLatin1String("SYSDATE") || word == QLatin1String("USER")) && !called) {
                if (startsExpression(i))
                    out += pseudoColumn(word);
                else // a column alias; the server reserves USER
                    out += server && word == QLatin1String("USER") ? QStringLiteral("\"USER\"") : t[i].text;
                return i;
            }
            if (server && word == QLatin1String("NVL") && called) {
                // Typed as the host types it, a bare NULL included.
                out += QLatin1String("COALESCE");
                return i;
            }
            if (server && word == QLatin1String("DECODE") && called)
                return decode(next);
            if (server && word == QLatin1String("TO_CHAR") && called) {
                // The host's TO_CHAR: national-language settings of the
                // session and a third, NLS argument.
                out += QLatin1String("hostdb.to_char");
                return i;
            }
            if (word == QLatin1String("MINUS")) {
                out += QLatin1String("EXCEPT");
                return i;
            }
            if (word == QLatin1String("DELETE") && i == first && !wordAt(next, "FROM")) {
                out += t[i].text + QLatin1String(" FROM");
                return i;
            }
        }
        for (int k = i; k <= last; ++k)
            out += t[k].text;
        return last;
    }

    // DECODE(e, s1, r1, ..., [default]) on the server: a CASE in which a
    // null matches a null, as the host's DECODE does.
    int decode(int open)
    {
        QList<QPair<int, int>> arguments; // token ranges [first, last)
        int depth = 0, start = open + 1, close = open;
        for (int k = open; k < t.size(); ++k) {
            if (t[k].isSymbol("("))
                ++depth;
            else if (t[k].isSymbol(")") && --depth == 0) {
                arguments.append({start, k});
                close = k;
                break;
            } else if (depth == 1 && t[k].isSymbol(",")) {
                arguments.append({start, k});
                start = k + 1;
            }
        }
        if (close == open || arguments.size() < 3)
            throw HostDbError(QStringLiteral("ORA-00938: not enough arguments for function"));
        out += QLatin1String("CASE");
        qsizetype a = 1;
        for (; a + 1 < arguments.size(); a += 2) {
            out += QLatin1String(" WHEN (");
            writeRange(arguments[0]);
            out += QLatin1String(") IS NOT DISTINCT FROM (");
            writeRange(arguments[a]);
            out += QLatin1String(") THEN ");
            writeRange(arguments[a + 1]);
        }
        if (a < arguments.size()) {
            out += QLatin1String(" ELSE ");
            writeRange(arguments[a]);
        }
        out += QLatin1String(" END");
        return close;
    }

    void writeRange(const QPair<int, int> &range)
    {
        const QString before = out;
        for (int k = range.first; k < range.second; ++k)
            k = writeToken(k, -1);
        out = before + out.mid(before.size()).trimmed();
    }

    // The server names every subquery in FROM; the host lets it go
    // unnamed.
    bool closesUnnamedSubquery(int close) const
    {
        int depth = 0, open = close;
        for (; open >= 0; --open) {
            if (t[open].isSymbol(")"))
                ++depth;
            else if (t[open].isSymbol("(") && --depth == 0)
                break;
        }
        const int before = previousSignificant(open), inside = nextSignificant(open);
        if (before < 0 || !(wordAt(before, "FROM") || wordAt(before, "JOIN")) || !wordAt(inside, "SELECT"))
            return false;
        static const QSet<QString> clauses{
            QStringLiteral("WHERE"), QStringLiteral("GROUP"), QStringLiteral("ORDER"), QStringLiteral("HAVING"),
            QStringLiteral("UNION"), QStringLiteral("MINUS"), QStringLiteral("EXCEPT"), QStringLiteral("INTERSECT"),
            QStringLiteral("JOIN"), QStringLiteral("LEFT"), QStringLiteral("RIGHT"), QStringLiteral("INNER"),
            QStringLiteral("FULL"), QStringLiteral("CROSS"), QStringLiteral("ON"), QStringLiteral("FOR"),
            QStringLiteral("CONNECT"), QStringLiteral("START")};
        const int after = nextSignificant(close);
        return after < 0 || (t[after].kind != Kind::Word && t[after].kind != Kind::QuotedName)
            || clauses.contains(t[after].text.toUpper());
    }

    QString pseudoColumn(const QString &word) const
    {
        if (!server)
            return word + QLatin1String("()");
        // USER is whoever logged in, whatever role the session took since.
        return word == QLatin1String("USER") ? QStringLiteral("SESSION_USER") : QStringLiteral("hostdb.sysdate()");
    }

    bool startsExpression(int i) const
    {
        const int prev = previousSignificant(i);
        if (prev < 0)
            return true;
        const Token &p = t[prev];
        if (p.kind == Kind::Symbol)
            return !p.isSymbol(".") && !p.isSymbol(")");
        if (p.kind == Kind::Word)
            return expressionStarters().contains(p.text.toUpper());
        return false;
    }
};

// Splits the body of "BEGIN ... END;" at the semicolons outside brackets.
QList<QList<Token>> blockSteps(const QList<Token> &tokens, int begin, int end)
{
    QList<QList<Token>> steps(1);
    int depth = 0;
    for (int i = begin; i < end; ++i) {
        const Token &tok = tokens[i];
        if (tok.isSymbol("("))
            ++depth;
        else if (tok.isSymbol(")"))
            --depth;
        if (depth == 0 && tok.isSymbol(";")) {
            steps.append(QList<Token>());
            continue;
        }
        steps.last().append(tok);
    }
    QList<QList<Token>> nonEmpty;
    for (const auto &step : steps)
        for (const Token &tok : step)
            if (tok.significant()) {
                nonEmpty.append(step);
                break;
            }
    return nonEmpty;
}

// What neither engine runs, refused before anything runs: the old outer
// join "(+)" (the plug-in writes ANSI joins) and blocks with logic
// (declarations, conditions, loops, handlers), which the plug-in runs as
// statements of its own inside one transaction.
void refuseUnsupported(const QList<Token> &tokens)
{
    QList<const Token *> significant;
    for (const Token &tok : tokens)
        if (tok.significant())
            significant << &tok;
    for (qsizetype i = 0; i + 2 < significant.size(); ++i)
        if (significant[i]->isSymbol("(") && significant[i + 1]->isSymbol("+") && significant[i + 2]->isSymbol(")"))
            throw HostDbError(QStringLiteral("ORA-01719: outer join operator (+) not supported: write a LEFT JOIN"));
    if (!significant.isEmpty() && significant.first()->isWord("DECLARE"))
        throw HostDbError(QStringLiteral("PLS-00103: a block with declarations is not supported"));
}

void refuseLogic(const QList<Token> &step)
{
    static const char *logic[] = {"IF", "ELSIF", "ELSE", "END", "LOOP", "FOR", "WHILE", "EXCEPTION", "DECLARE", "BEGIN"};
    for (const Token &tok : step) {
        if (!tok.significant())
            continue;
        for (const char *word : logic)
            if (tok.isWord(word))
                throw HostDbError(QStringLiteral("PLS-00103: a block with logic (%1) is not supported").arg(tok.text));
        return;
    }
}

// The SQL type a bound value has on the server, or nothing where the
// statement around the mark decides (texts and nulls).
QString serverType(const QVariant &value)
{
    static const QRegularExpression dateTime(QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$"));
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort: return QStringLiteral("NUMERIC");
    case QMetaType::QByteArray: return QStringLiteral("BYTEA");
    case QMetaType::QDateTime:
    case QMetaType::QDate: return QStringLiteral("TIMESTAMP(0)");
    case QMetaType::QString: return dateTime.match(value.toString()).hasMatch() ? QStringLiteral("TIMESTAMP(0)") : QString();
    default: return {};
    }
}

} // namespace

Engine engineOf(const QSqlDatabase &db)
{
    return db.driverName() == QLatin1String("QPSQL") ? Engine::Server : Engine::Embedded;
}

bool prepare(QSqlQuery &query, const Statement &statement, const QVariantList &values)
{
    QString sql = statement.sql;
    if (query.driver() && query.driver()->dbmsType() == QSqlDriver::PostgreSQL) {
        sql.clear();
        qsizetype mark = 0;
        for (const Token &token : tokenize(statement.sql)) {
            const QString type = token.isSymbol("?") && mark < values.size() ? serverType(values[mark]) : QString();
            if (token.isSymbol("?"))
                ++mark;
            sql += type.isEmpty() ? token.text : QStringLiteral("CAST(? AS %1)").arg(type);
        }
    }
    if (!query.prepare(sql))
        return false;
    for (const QVariant &value : values)
        query.addBindValue(value);
    return true;
}

QList<Statement> translate(const QString &hostSql, Engine engine)
{
    QList<Token> tokens = tokenize(hostSql);
    refuseUnsupported(tokens);
    // Drop trailing blanks and semicolons: one statement per text.
    while (!tokens.isEmpty() && (!tokens.last().significant() || tokens.last().isSymbol(";"))) {
        if (tokens.last().kind == Kind::Comment)
            break;
        tokens.removeLast();
    }
    int first = 0;
    while (first < tokens.size() && !tokens[first].significant())
        ++first;
    if (first < tokens.size() && tokens[first].isWord("BEGIN")) {
        int last = tokens.size() - 1;
        while (last > first && !tokens[last].significant())
            --last;
        if (!tokens[last].isWord("END"))
            throw HostDbError(QStringLiteral("PLS-00103: block without END"));
        QList<Statement> statements;
        const auto steps = blockSteps(tokens, first + 1, last);
        for (const auto &step : steps)
            refuseLogic(step);
        for (const auto &step : steps) {
            Statement statement = StatementWriter(step, engine).write(true);
            statement.sql = statement.sql.trimmed();
            statements.append(statement);
        }
        return statements;
    }
    return {StatementWriter(tokens, engine).write(false)};
}

} // namespace hostdb
