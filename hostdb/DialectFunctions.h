#pragma once

#include <QDateTime>
#include <QString>

struct sqlite3;

namespace hostdb {

struct ConnectionState;

// The one stored form of a date and time: "2026-12-15 10:00:00". Dates sort
// and compare as text and TRUNC recognises them.
inline constexpr const char *kDateTimeFormat = "yyyy-MM-dd HH:mm:ss";
QString dateTimeText(const QDateTime &value);
// A stored date-time (or a bare "yyyy-MM-dd" date) back as a date-time;
// invalid for any other text.
QDateTime parseDateTime(const QString &text);

// Registers the host dialect's functions (NVL, DECODE, TRUNC, TO_CHAR,
// TO_DATE, TO_NUMBER, LPAD, RPAD, GREATEST, LEAST, SYSDATE, USER, sequences,
// SET ROLE) on a connection.
void registerDialectFunctions(sqlite3 *db, ConnectionState *state);

// Oracle's TO_CHAR of a number with a format model; exposed for tests.
QString formatNumber(double value, const QString &model, QChar decimal, QChar group);
// Oracle's TO_CHAR of a date with a format model.
QString formatDate(const QDateTime &value, const QString &model);

} // namespace hostdb
