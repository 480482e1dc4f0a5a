/*
 * Cuts a statement text into tokens in one pass from left to right, choosing the kind from the
 * first character or two. Each branch moves j to the end of its token and calls take, which
 * appends the text from i up to that end and moves i there, so no character is lost between
 * tokens. The order of the branches matters: comments are tried before symbols, and numbers before
 * a lone dot.
 */
#include "Tokens.h"

#include "HostDatabase.h"

namespace hostdb {

namespace {

bool isWordStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isWordPart(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#'; }

} // namespace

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
            // For 'it''s' the scan stops at the inner quote, steps over the pair and ends at the
            // last quote, giving one token. In an unclosed literal j reaches n, and qMin keeps the
            // end inside the text.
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
                // The exponent is taken only when a digit follows it: 1e-5 is one Number, while
                // 1em gives the Number 1 and the Word em.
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

} // namespace hostdb
