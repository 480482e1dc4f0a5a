#pragma once

// Small helpers shared by the SQL functions the embedded host registers.

#include "ConnectionState.h"

#include <QString>
#include <sqlite3.h>

namespace hostdb {

inline ConnectionState *stateOf(sqlite3_context *ctx)
{
    return static_cast<ConnectionState *>(sqlite3_user_data(ctx));
}

inline QString textOf(sqlite3_value *v)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}

inline void resultText(sqlite3_context *ctx, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// The subtype that marks a function's result as a text, never a date: a
// TO_CHAR that writes a date-time in the stored form is still a text.
inline constexpr unsigned int kTextSubtype = 'T';

// A result that is text by its function (TO_CHAR, LPAD, RPAD, TRIM, UPPER,
// LOWER): read back as text whatever it looks like.
inline void resultWrittenText(sqlite3_context *ctx, const QString &text)
{
    resultText(ctx, text);
    sqlite3_result_subtype(ctx, kTextSubtype);
}

inline void resultError(sqlite3_context *ctx, const QString &message)
{
    const QByteArray utf8 = message.toUtf8();
    sqlite3_result_error(ctx, utf8.constData(), int(utf8.size()));
}

} // namespace hostdb
