#include "Dialect.h"

#include "HostDatabase.h"
#include "HostPackages.h"

#include <QHash>
#include <QSet>

namespace hostdb {
namespace {

enum class Kind { Space, Comment, Text, QuotedName, Word, Number, Parameter, Symbol };

struct Token {
    Kind kind;
    QString text;
    bool significant() const { return kind != Kind::Space && kind != Kind::Comment; }
    bool isWord(const char *w) const
    {
        return kind == Kind::Word && text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }
    bool isSymbol(const char *s) const { return kind == Kind::Symbol && text == QLatin1String(s); }
};

bool isWordStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isWordPart(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#'; }

QList<Token> tokenize(const QString &s)
{
    QList<Token> tokens;
    const qsizetype n = s.size();
    qsizetype i = 0;
    auto take = [&](Kind kind, qsizetype end) {
        tokens.append({kind, s.mid(i, end - i)});
        i = end;
    };
    while (i < n) {
        const QChar c = s[i];
        qsizetype j = i + 1;
        if (c.isSpace()) {
            while (j < n && s[j].isSpace())
                ++j;
            take(Kind::Space, j);
        } else if (c == u'-' && j < n && s[j] == u'-') {
            while (j < n && s[j] != u'\n')
                ++j;
            take(Kind::Comment, j);
        } else if (c == u'/' && j < n && s[j] == u'*') {
            const qsizetype close = s.indexOf(QLatin1String("*/"), j + 1);
            take(Kind::Comment, close < 0 ? n : close + 2);
        } else if (c == u'\'' || c == u'"') {
            // A doubled quote inside stays part of the literal.
            for (;;) {
                while (j < n && s[j] != c)
                    ++j;
                if (j + 1 < n && s[j + 1] == c) {
                    j += 2;
                    continue;
                }
                break;
            }
            take(c == u'\'' ? Kind::Text : Kind::QuotedName, qMin(j + 1, n));
        } else if (c == u'[' || c == u'`') {
            // The host has no bracketed or backquoted names; SQLite would
            // read a quote inside one as part of the name, not as a literal.
            throw HostDbError(QStringLiteral("ORA-00911: invalid character %1").arg(c));
        } else if (isWordStart(c)) {
            while (j < n && isWordPart(s[j]))
                ++j;
            take(Kind::Word, j);
        } else if (c.isDigit() || (c == u'.' && j < n && s[j].isDigit())) {
            while (j < n && (s[j].isDigit() || s[j] == u'.'))
                ++j;
            if (j < n && (s[j] == u'e' || s[j] == u'E')) {
                qsizetype k = j + 1;
                if (k < n && (s[k] == u'+' || s[k] == u'-'))
                    ++k;
                if (k < n && s[k].isDigit()) {
                    j = k;
                    while (j < n && s[j].isDigit())
                        ++j;
                }
            }
            take(Kind::Number, j);
        } else if (c == u':' && j < n && isWordPart(s[j])) {
            while (j < n && isWordPart(s[j]))
                ++j;
            take(Kind::Parameter, j);
        } else if (j < n && QStringView(s).mid(i, 2).toString() == QLatin1String("||")) {
            take(Kind::Symbol, j + 1);
        } else if (j < n && (QStringView(s).mid(i, 2) == u":=" || QStringView(s).mid(i, 2) == u"<>"
                             || QStringView(s).mid(i, 2) == u"<=" || QStringView(s).mid(i, 2) == u">="
                             || QStringView(s).mid(i, 2) == u"!=" || QStringView(s).mid(i, 2) == u"::")) {
            take(Kind::Symbol, j + 1);
        } else {
            take(Kind::Symbol, j);
        }
    }
    return tokens;
}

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
    explicit StatementWriter(const QList<Token> &tokens) : t(tokens) {}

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
        for (int i = 0; i < t.size(); ++i) {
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
        const bool name = password >= 0 && (t[password].kind == Kind::Word || t[password].kind == Kind::QuotedName);
        if (role < 0 || !wordAt(identified, "IDENTIFIED") || !wordAt(by, "BY") || !name
            || nextSignificant(password) >= 0)
            throw HostDbError(QStringLiteral("ORA-01979: missing or invalid password for role"));
        return {QStringLiteral("SELECT HOSTDB_SET_ROLE(%1, %2)")
                    .arg(quoted(t[role].text.toUpper()), quoted(nameText(t[password]))),
                {}};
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
            out += QStringLiteral("HOSTDB_%1(%2)").arg(parts.last(), quoted(sequence));
            return last;
        }
        if (isRoutine(name)) {
            out += routineFunctionName(name);
            if (!called)
                out += QLatin1String("()");
            return last;
        }
        const QString session = sessionTable(name);
        if (!session.isEmpty()) {
            out += session;
            return last;
        }
        if (parts.size() == 1) {
            const QString word = parts.first();
            if ((word == QLatin1String("SYSDATE") || word == QLatin1String("USER")) && !called
                && startsExpression(i)) {
                out += word + QLatin1String("()");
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

} // namespace

QList<Statement> translate(const QString &hostSql)
{
    QList<Token> tokens = tokenize(hostSql);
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
        for (const auto &step : blockSteps(tokens, first + 1, last))
            statements.append(StatementWriter(step).write(true));
        return statements;
    }
    return {StatementWriter(tokens).write(false)};
}

} // namespace hostdb
