#pragma once

#include <QList>
#include <QString>

namespace hostdb {

// The tokens of a statement text of the host's dialect. Rewrites work on
// these, so that string literals, quoted names and comments pass through
// untouched: a literal is one Text token, a comment one Comment token.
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

// Splits a text into tokens; joining the tokens' texts gives the text back.
QList<Token> tokenize(const QString &text);

} // namespace hostdb
