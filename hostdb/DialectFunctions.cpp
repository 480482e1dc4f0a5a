/*
 * Gives an SQLite connection the SQL functions of the host's dialect, written as callbacks over
 * SQLite values. registerDialectFunctions binds each callback to its SQL name and hands it the
 * session's ConnectionState, from which callbacks take the user, the number separators and the
 * last drawn sequence values. Dates travel as text in one stored form, so functions that accept a
 * date or a number first try to parse that form and otherwise go on with a number. Failures go
 * back as SQL errors with the host's ORA codes. Sequence numbers come from a separate database
 * file, through a connection opened at the first draw.
 */
#include "DialectFunctions.h"

#include "ConnectionState.h"
#include "SqliteFunction.h"

#include <QRegularExpression>
#include <QStringList>
#include <sqlite3.h>
#include <sodium.h>

#include <cmath>

namespace hostdb {

// The format has no fraction, so milliseconds are dropped. An invalid date-time gives an empty
// text, so test isValid() first where the input can be bad.
QString dateTimeText(const QDateTime &value)
{
    return value.toString(QLatin1String(kDateTimeFormat));
}

QDateTime parseDateTime(const QString &text)
{
    // Anchored at both ends and fixed in width: "2026-1-5" and "2026-12-15T10:00:00" are both
    // refused.
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})(?: (\\d{2}):(\\d{2}):(\\d{2}))?$"));
    const auto m = pattern.match(text);
    if (!m.hasMatch())
        return {};
    // The pattern checks digits, not ranges: "2026-02-30" matches, but its QDate is invalid and so
    // is the date-time returned.
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // Group 4 is empty for a bare date, which then means midnight: "2026-12-15" reads as
    // 2026-12-15 00:00:00.
    const QTime time = m.capturedLength(4) ? QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt())
                                           : QTime(0, 0);
    return QDateTime(date, time);
}

namespace {





// Goes by the storage type, not the content: the text '12' is not numeric here.
bool isNumeric(sqlite3_value *v)
{
    const int type = sqlite3_value_type(v);
    return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
}

// A date argument: stored text in the canonical form.
QDateTime dateOf(sqlite3_value *v)
{
    // Numbers, blobs and nulls give an invalid date-time, which fnTrunc and fnToChar take as the
    // sign to go on with the number path.
    if (sqlite3_value_type(v) != SQLITE_TEXT)
        return {};
    return parseDateTime(textOf(v));
}

// Oracle compares a number with a text by converting the text.
int compareValues(sqlite3_value *a, sqlite3_value *b)
{
    // One number is enough to make the comparison numeric: 10 against the text '9' compares 10.0
    // with 9.0 and gives 1, while the texts '10' and '9' compare by character and '10' comes
    // first. Callers deal with nulls beforehand, since a null would count as 0 here.
    if (isNumeric(a) || isNumeric(b)) {
        const double x = sqlite3_value_double(a), y = sqlite3_value_double(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // Compares by character code, so capitals and small letters differ. Stored dates still come
    // out in time order, because their fields run from year to second at a fixed width.
    return QString::compare(textOf(a), textOf(b));
}

// SQLite has evaluated both arguments before this runs, so a sequence draw in the second one
// happens even when the first is not null. The chosen value keeps its SQLite type.
void fnNvl(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    sqlite3_result_value(ctx, sqlite3_value_type(argv[0]) == SQLITE_NULL ? argv[1] : argv[0]);
}

// DECODE(expr, search1, result1, ..., [default]); a null matches a null.
void fnDecode(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (argc < 3) {
        resultError(ctx, QStringLiteral("ORA-00938: not enough arguments for function"));
        return;
    }
    const bool exprNull = sqlite3_value_type(argv[0]) == SQLITE_NULL;
    int i = 1;
    // Walks the search/result pairs; i stops on the default if there is one. DECODE(9, 1,'a',
    // 2,'b', 'c') has argc 6, tries i = 1 and 3 and leaves with i = 5, the default 'c'. Without
    // 'c', argc is 5, so i = 5 is past the end and the result is null.
    for (; i + 1 < argc; i += 2) {
        const bool searchNull = sqlite3_value_type(argv[i]) == SQLITE_NULL;
        // A null on one side alone is no match, and compareValues is reached only when neither
        // side is null.
        if ((exprNull && searchNull) || (!exprNull && !searchNull && compareValues(argv[0], argv[i]) == 0)) {
            sqlite3_result_value(ctx, argv[i + 1]);
            return;
        }
    }
    if (i < argc)
        sqlite3_result_value(ctx, argv[i]);
    else
        sqlite3_result_null(ctx);
}

// Rebuilds the date-time from the fields that are kept. For 2026-12-15 10:42:31, MM gives
// 2026-12-01 00:00:00, YYYY gives 2026-01-01 00:00:00, HH gives 10:00:00 of the same day and MI
// gives 10:42:00.
QDateTime truncateDate(const QDateTime &d, const QString &unit)
{
    const QString u = unit.toUpper();
    if (u == QLatin1String("MM") || u == QLatin1String("MON") || u == QLatin1String("MONTH"))
        return QDateTime(QDate(d.date().year(), d.date().month(), 1), QTime(0, 0));
    if (u == QLatin1String("YYYY") || u == QLatin1String("YY") || u == QLatin1String("YEAR"))
        return QDateTime(QDate(d.date().year(), 1, 1), QTime(0, 0));
    if (u == QLatin1String("HH") || u == QLatin1String("HH24"))
        return QDateTime(d.date(), QTime(d.time().hour(), 0));
    if (u == QLatin1String("MI"))
        return QDateTime(d.date(), QTime(d.time().hour(), d.time().minute()));
    // An empty unit lands here too, which is how TRUNC(date) without a unit cuts to midnight.
    return QDateTime(d.date(), QTime(0, 0));
}

// TRUNC(date [, unit]) or TRUNC(number [, digits]).
void fnTrunc(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // The date test comes first because sqlite3_value_double would read a stored date as its
    // leading number: '2026-12-15 10:00:00' would become 2026.
    const QDateTime date = dateOf(argv[0]);
    if (date.isValid()) {
        resultText(ctx, dateTimeText(truncateDate(date, argc > 1 ? textOf(argv[1]) : QString())));
        return;
    }
    const double value = sqlite3_value_double(argv[0]);
    const int digits = argc > 1 ? sqlite3_value_int(argv[1]) : 0;
    // Negative digits cut to the left of the point: with -2 the scale is 0.01, so 1234 becomes
    // 12.34, then 12, then 1200.
    const double scale = std::pow(10.0, digits);
    // The small nudge away from zero makes up for binary fractions. 0.29 * 100 is held as
    // 28.999999999999996 and would be cut to 28; with 1e-9 added it gives 29, so TRUNC(0.29, 2)
    // stays 0.29.
    const double truncated = std::trunc(value * scale + (value >= 0 ? 1e-9 : -1e-9)) / scale;
    // Whole results go back as integers, so they print without ".0". The bound of 9e15 lies just
    // under 2^53, up to which a double holds each whole number exactly.
    if (digits <= 0 && std::fabs(truncated) < 9e15)
        sqlite3_result_int64(ctx, qint64(truncated));
    else
        sqlite3_result_double(ctx, truncated);
}

} // namespace

// Scans the model from left to right, writing one field per recognised code and copying other
// characters as they are. Codes match in any case through the upper-cased copy m, while literals
// are taken from model to keep their own case. The date must be valid, because the month indexes a
// table. 'DD/MM/YYYY HH24:MI' on 2026-12-15 10:05 gives "15/12/2026 10:05".
QString formatDate(const QDateTime &value, const QString &model)
{
    static const char *months[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
    QString out;
    const QString m = model.toUpper();
    qsizetype i = 0;
    // The order of the tests below matters: a longer code must come before its own prefix, as YYYY
    // before YY, DDD before DD before D, and HH24 before HH. Otherwise "DDD" would print as DD
    // followed by D.
    auto at = [&](const char *word) { return m.mid(i).startsWith(QLatin1String(word)); };
    auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    while (i < m.size()) {
        if (model[i] == u'"') { // quoted literal
            const qsizetype close = model.indexOf(u'"', i + 1);
            // A quote that is never closed makes the rest of the model literal.
            out += model.mid(i + 1, (close < 0 ? model.size() : close) - i - 1);
            i = close < 0 ? model.size() : close + 1;
        } else if (at("FM")) {
            i += 2;
        } else if (at("YYYY")) {
            out += QStringLiteral("%1").arg(value.date().year(), 4, 10, QLatin1Char('0'));
            i += 4;
        } else if (at("YY")) {
            out += two(value.date().year() % 100);
            i += 2;
        } else if (at("MM")) {
            out += two(value.date().month());
            i += 2;
        } else if (at("MON")) {
            out += QLatin1String(months[value.date().month() - 1]);
            i += 3;
        } else if (at("DDD")) {
            out += QStringLiteral("%1").arg(value.date().dayOfYear(), 3, 10, QLatin1Char('0'));
            i += 3;
        } else if (at("DD")) {
            out += two(value.date().day());
            i += 2;
        } else if (at("D")) {
            // Qt counts Monday as 1 and Sunday as 7, so Sunday is 7 % 7 + 1 = 1, Monday 2 and
            // Saturday 7.
            out += QString::number(value.date().dayOfWeek() % 7 + 1); // Sunday is 1
            i += 1;
        } else if (at("HH24")) {
            out += two(value.time().hour());
            i += 4;
        } else if (at("HH12") || at("HH")) {
            // The 12-hour clock has no zero: hours 0 and 12 both print as 12, and 15 prints as 03.
            const int h = value.time().hour() % 12;
            out += two(h == 0 ? 12 : h);
            i += at("HH12") ? 4 : 2;
        } else if (at("MI")) {
            out += two(value.time().minute());
            i += 2;
        } else if (at("SS")) {
            out += two(value.time().second());
            i += 2;
        } else if (at("WW")) {
            // Weeks are counted in sevens from 1 January, whatever weekday that is. Days 1 to 7
            // are week 1, and 15 December 2026, day 349, is 348 / 7 + 1 = week 50.
            out += two((value.date().dayOfYear() - 1) / 7 + 1);
            i += 2;
        } else if (at("Q")) {
            out += QString::number((value.date().month() - 1) / 3 + 1);
            i += 1;
        } else {
            out += model[i];
            ++i;
        }
    }
    return out;
}

// Splits the mask at its decimal point, fills the integer part from right to left and the fraction
// from left to right, then adds the sign and the padding. With ',' and '.' as decimal and group
// characters, 1234.5 in "9G990D00" has the digits "1234" and "50", gives "1.234,50" and is padded
// to 9 characters.
QString formatNumber(double value, const QString &model, QChar decimal, QChar group)
{
    QString mask = model.toUpper();
    bool fillMode = false;
    if (mask.startsWith(QLatin1String("FM"))) {
        fillMode = true;
        mask = mask.mid(2);
    }
    // A period wins over D when the mask has both. Without either, the whole mask is the integer
    // part and point is -1.
    const qsizetype point = [&] {
        const qsizetype dot = mask.indexOf(u'.'), d = mask.indexOf(u'D');
        return dot >= 0 ? dot : d;
    }();
    const QString intMask = point >= 0 ? mask.left(point) : mask;
    const QString fracMask = point >= 0 ? mask.mid(point + 1) : QString();
    const int decimals = int(fracMask.count(u'9') + fracMask.count(u'0'));

    const bool negative = value < 0;
    // Rounding happens before the digits are counted against the mask: 999.6 in "999" becomes
    // "1000", which no longer fits.
    const QString digits = QString::number(std::fabs(value), 'f', decimals);
    const QString intDigits = digits.section(u'.', 0, 0);
    const QString fracDigits = decimals > 0 ? digits.section(u'.', 1, 1) : QString();

    const int intSlots = int(intMask.count(u'9') + intMask.count(u'0'));
    // Too many integer digits fill the result with # signs, one more than the mask is long: 1234
    // in "999" gives "####". A lone zero before the point is let through for masks such as ".99"
    // that have no integer place.
    if (intDigits.size() > intSlots && !(intDigits == QLatin1String("0") && intSlots == 0))
        return QString(mask.size() + 1, u'#');
    // From the first 0 of the mask on, empty places print as zeros, even where the mask has a 9: 5
    // in "0999" gives "0005". It is -1 when the mask has no 0.
    const qsizetype firstZero = intMask.indexOf(u'0');

    // Integer part, right to left through the mask.
    QString intOut;
    int digitIndex = int(intDigits.size()) - 1;
    for (qsizetype k = intMask.size() - 1; k >= 0; --k) {
        const QChar c = intMask[k];
        if (c == u'9' || c == u'0') {
            if (digitIndex >= 0)
                intOut.prepend(intDigits[digitIndex--]);
            else if (c == u'0' || (firstZero >= 0 && k >= firstZero))
                intOut.prepend(u'0');
            else
                intOut.prepend(u' ');
        } else if (c == u',' || c == u'G') {
            // A group character is printed only if digits or forced zeros still follow to its
            // left; otherwise it becomes a blank, so 5 in "9G990" does not print a stray
            // separator.
            const bool digitsLeft = digitIndex >= 0 || (firstZero >= 0 && k > firstZero);
            // G prints the caller's group character, while a literal comma stays a comma.
            intOut.prepend(digitsLeft ? (c == u'G' ? group : u',') : u' ');
        } else {
            intOut.prepend(c);
        }
    }
    // Oracle prints "0" for a zero integer part only when the mask asks for
    // it or no decimals follow.
    if (intDigits == QLatin1String("0") && intSlots > 0 && firstZero < 0 && decimals > 0)
        intOut[intOut.size() - 1] = u' ';
    if (intDigits == QLatin1String("0") && intSlots > 0 && firstZero < 0 && decimals == 0)
        intOut[intOut.size() - 1] = u'0';

    QString out = intOut;
    if (point >= 0) {
        // As with the group character, D follows the caller's choice and a period stays a period.
        out += mask[point] == u'D' ? decimal : QChar(u'.');
        int f = 0;
        for (const QChar c : fracMask) {
            // fracDigits has exactly one digit for each 9 or 0 of fracMask, because decimals was
            // counted from the same two characters; f therefore stays in range.
            if (c == u'9' || c == u'0')
                out += fracDigits[f++];
            else
                out += c;
        }
    }
    // The blanks of unused places go first, so that the sign sits directly before the first
    // character printed: -5 in "999" gives "-5", not "-  5".
    const QString trimmed = out.trimmed();
    const QString signedText = (negative && value != 0 ? QStringLiteral("-") : QString()) + trimmed;
    if (fillMode)
        return signedText;
    // The extra column holds the sign, so positive and negative numbers of one mask line up. Fill
    // mode has returned before this padding.
    return signedText.rightJustified(int(mask.size()) + 1, u' ');
}

namespace {

// TO_CHAR(value [, format [, nls]]).
void fnToChar(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    ConnectionState *state = stateOf(ctx);
    // A text in the stored date form is formatted as a date even if the caller meant plain text;
    // anything else goes on as a number.
    const QDateTime date = dateOf(argv[0]);
    if (date.isValid()) {
        resultWrittenText(ctx, argc > 1 ? formatDate(date, textOf(argv[1])) : date.toString(QStringLiteral("dd/MM/yy")));
        return;
    }
    // The session's characters are the starting point; a usable third argument replaces them for
    // this call alone.
    QChar decimal = state->decimalSeparator, group = state->groupSeparator;
    QString mask = argc > 1 ? textOf(argv[1]) : QString();
    if (argc > 2) {
        // NLS_NUMERIC_CHARACTERS = ',.': the label layouts rely on a mask's
        // period and comma printing as the decimal and group characters
        // named here, as D and G do.
        static const QRegularExpression nls(QStringLiteral("NLS_NUMERIC_CHARACTERS\\s*=\\s*'(.)(.)'"),
                                            QRegularExpression::CaseInsensitiveOption);
        const auto m = nls.match(textOf(argv[2]));
        if (m.hasMatch()) {
            decimal = m.captured(1)[0];
            group = m.captured(2)[0];
            // formatNumber takes the caller's characters only for D and G, so the mask's own
            // period and comma are turned into those. '999,990.00' becomes '999G990D00', and
            // 1234.5 then prints as 1.234,50 under ',.'.
            mask.replace(u'.', u'D').replace(u',', u'G');
        }
    }
    const double value = sqlite3_value_double(argv[0]);
    if (argc < 2) {
        // Fifteen significant digits hide the noise of binary fractions: 0.1 + 0.2 prints as 0.3,
        // not 0.30000000000000004.
        QString text = QString::number(value, 'g', 15);
        text.replace(u'.', decimal);
        resultWrittenText(ctx, text);
        return;
    }
    resultWrittenText(ctx, formatNumber(value, mask, decimal, group));
}

// Translates a format model into Qt's codes, where case carries meaning: MM is the month and mm
// the minutes. The text is upper-cased first, so MM is already right and MI alone becomes mm.
// 'DD/MM/YYYY HH24:MI:SS' turns into 'dd/MM/yyyy HH:mm:ss'.
QString toQtDateFormat(const QString &oracle)
{
    QString f = oracle.toUpper();
    f.replace(QLatin1String("YYYY"), QLatin1String("yyyy"));
    f.replace(QLatin1String("HH24"), QLatin1String("HH"));
    f.replace(QLatin1String("MI"), QLatin1String("mm"));
    f.replace(QLatin1String("SS"), QLatin1String("ss"));
    f.replace(QLatin1String("DD"), QLatin1String("dd"));
    return f;
}

// TO_DATE(text [, format]).
void fnToDate(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString text = textOf(argv[0]).trimmed();
    QDateTime date = parseDateTime(text);
    // Given a format, the result of the stored-form parse is replaced, so the text must fit that
    // format. Without one, the stored form is what counts.
    if (argc > 1) {
        date = QDateTime::fromString(text, toQtDateFormat(textOf(argv[1])));
        // A text that does not read as a date-time is tried once more as a bare date at midnight:
        // '15/12/2026' with 'DD/MM/YYYY' ends up as '2026-12-15 00:00:00'.
        if (!date.isValid())
            date = QDateTime(QDate::fromString(text, toQtDateFormat(textOf(argv[1]))), QTime(0, 0));
    }
    if (!date.isValid()) {
        resultError(ctx, QStringLiteral("ORA-01858: a non-numeric character was found where a numeric was expected"));
        return;
    }
    resultText(ctx, dateTimeText(date));
}

void fnToNumber(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // Numbers pass through unchanged, so an integer stays an integer instead of turning into a
    // double.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || isNumeric(argv[0])) {
        sqlite3_result_value(ctx, argv[0]);
        return;
    }
    bool ok = false;
    const double value = textOf(argv[0]).trimmed().toDouble(&ok);
    if (!ok) {
        resultError(ctx, QStringLiteral("ORA-01722: invalid number"));
        return;
    }
    sqlite3_result_double(ctx, value);
}

// LPAD/RPAD(text, length [, pad]); a longer text is cut to the length.
void pad(sqlite3_context *ctx, int argc, sqlite3_value **argv, bool left)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString text = textOf(argv[0]);
    const int length = sqlite3_value_int(argv[1]);
    const QString filler = argc > 2 ? textOf(argv[2]) : QStringLiteral(" ");
    // An empty filler must stop here, because the loop below would never reach the wanted length
    // with it.
    if (length <= 0 || filler.isEmpty()) {
        sqlite3_result_null(ctx);
        return;
    }
    if (text.size() >= length) {
        resultWrittenText(ctx, text.left(length));
        return;
    }
    QString fill;
    // Repeats the filler past the gap and then cuts it to size. LPAD('ab', 7, 'xyz') needs 5
    // characters: "xyzxyz" is cut to "xyzxy" and the result is "xyzxyab".
    while (fill.size() < length - text.size())
        fill += filler;
    fill.truncate(length - text.size());
    resultWrittenText(ctx, left ? fill + text : text + fill);
}
void fnLpad(sqlite3_context *ctx, int argc, sqlite3_value **argv) { pad(ctx, argc, argv, true); }
void fnRpad(sqlite3_context *ctx, int argc, sqlite3_value **argv) { pad(ctx, argc, argv, false); }

// GREATEST/LEAST: null when any argument is null.
void extreme(sqlite3_context *ctx, int argc, sqlite3_value **argv, int sign)
{
    sqlite3_value *best = argv[0];
    // Starts at 0 although best is already argv[0], so that a null first argument is caught before
    // anything is compared with it. Equal values keep the earlier one.
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return;
        }
        if (compareValues(argv[i], best) * sign > 0)
            best = argv[i];
    }
    sqlite3_result_value(ctx, best);
}
void fnGreatest(sqlite3_context *ctx, int argc, sqlite3_value **argv) { extreme(ctx, argc, argv, 1); }
void fnLeast(sqlite3_context *ctx, int argc, sqlite3_value **argv) { extreme(ctx, argc, argv, -1); }

// Seconds to add to the machine's clock, as stored by setClockOffset. It is read again for each
// call rather than cached. Without the table or the row the offset is 0, and sqlite3_finalize
// accepts the null statement that a failed prepare leaves.
qint64 clockOffset(sqlite3 *db)
{
    sqlite3_stmt *stmt = nullptr;
    qint64 offset = 0;
    if (sqlite3_prepare_v2(db, "SELECT VALUE FROM main.HOSTDB_SETTINGS WHERE NAME = 'CLOCK_OFFSET'", -1, &stmt,
                           nullptr) == SQLITE_OK
        && sqlite3_step(stmt) == SQLITE_ROW)
        offset = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    return offset;
}

void fnSysdate(sqlite3_context *ctx, int, sqlite3_value **)
{
    const QDateTime now = QDateTime::currentDateTime().addSecs(clockOffset(sqlite3_context_db_handle(ctx)));
    resultText(ctx, dateTimeText(now));
}

void fnUser(sqlite3_context *ctx, int, sqlite3_value **)
{
    resultText(ctx, stateOf(ctx)->user);
}

// Sequences are not part of any transaction, as on the host: a number once
// drawn is never drawn again, even when the caller rolls back. They live in
// a file of their own, changed through a private connection.
sqlite3 *sequenceConnection(ConnectionState *state)
{
    if (!state->sequences) {
        const QByteArray path = (state->folder + QLatin1String("/SEQUENCES.db")).toUtf8();
        // Opened without SQLITE_OPEN_CREATE, so a missing file is a failure rather than a new
        // empty database.
        if (sqlite3_open_v2(path.constData(), &state->sequences, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            // SQLite may hand out a handle even when opening fails, and it must be closed.
            // Resetting the pointer lets the next draw try again.
            sqlite3_close(state->sequences);
            state->sequences = nullptr;
            return nullptr;
        }
        sqlite3_busy_timeout(state->sequences, state->busyTimeoutMs);
    }
    return state->sequences;
}

enum class NextValue { Drawn, Missing, Busy };

// Draws the next number in a transaction of its own on the sequence file; value is set only for
// Drawn. With LAST_VALUE 41 and INCREMENT_BY 1 the row becomes 42 and 42 is returned.
NextValue nextValue(ConnectionState *state, const QString &name, qint64 &value)
{
    sqlite3 *db = sequenceConnection(state);
    if (!db)
        return NextValue::Missing;
    // Takes the write lock at the start, waiting up to the session's busy timeout, so that two
    // sessions cannot draw the same number.
    const int begun = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (begun != SQLITE_OK)
        return begun == SQLITE_BUSY ? NextValue::Busy : NextValue::Missing;
    sqlite3_stmt *stmt = nullptr;
    bool found = false;
    const QByteArray key = name.toUtf8();
    if (sqlite3_prepare_v2(db,
                           "UPDATE HOSTDB_SEQUENCES SET LAST_VALUE = LAST_VALUE + INCREMENT_BY WHERE NAME = ?1 "
                           "RETURNING LAST_VALUE",
                           -1, &stmt, nullptr)
        == SQLITE_OK) {
        sqlite3_bind_text(stmt, 1, key.constData(), int(key.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(stmt) == SQLITE_ROW) {
            value = sqlite3_column_int64(stmt, 0);
            found = true;
        }
    }
    // The statement has been stepped only once and is still active; it must be finalized before
    // the transaction ends, as SQLite refuses a COMMIT while a write statement is in progress.
    sqlite3_finalize(stmt);
    sqlite3_exec(db, found ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr);
    return found ? NextValue::Drawn : NextValue::Missing;
}

// A sequence held by another session past the wait is reported as busy, as
// the host does, never as missing.
void fnNextval(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    ConnectionState *state = stateOf(ctx);
    const QString name = textOf(argv[0]).toUpper();
    qint64 value = 0;
    switch (nextValue(state, name, value)) {
    case NextValue::Missing:
        resultError(ctx, QStringLiteral("ORA-02289: sequence does not exist"));
        return;
    case NextValue::Busy:
        resultError(ctx, QStringLiteral("ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired"));
        // Must follow resultError: setting an error message resets the code to SQLITE_ERROR, while
        // setting the code afterwards keeps the message. isBusy can then recognise the failure.
        sqlite3_result_error_code(ctx, SQLITE_BUSY);
        return;
    case NextValue::Drawn:
        break;
    }
    // Remembered for this session only after a successful draw; fnCurrval reads it from here.
    state->currentValues.insert(name, value);
    sqlite3_result_int64(ctx, value);
}

// Answers from the session's own map without touching the sequence file, so numbers drawn by other
// sessions do not show.
void fnCurrval(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const QString name = textOf(argv[0]).toUpper();
    const auto found = stateOf(ctx)->currentValues.constFind(name);
    if (found == stateOf(ctx)->currentValues.constEnd()) {
        resultError(ctx, QStringLiteral("ORA-08002: sequence %1.CURRVAL is not yet defined in this session").arg(name));
        return;
    }
    sqlite3_result_int64(ctx, *found);
}

// SET ROLE name IDENTIFIED BY password.
void fnSetRole(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    sqlite3 *db = sqlite3_context_db_handle(ctx);
    sqlite3_stmt *stmt = nullptr;
    bool granted = false;
    if (sqlite3_prepare_v2(db, "SELECT PASSWORD_HASH FROM main.HOSTDB_ROLES WHERE ROLE = ?1", -1, &stmt, nullptr)
        == SQLITE_OK) {
        sqlite3_bind_value(stmt, 1, argv[0]);
        if (sqlite3_step(stmt) == SQLITE_ROW) {
            const char *hash = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0));
            const char *password = reinterpret_cast<const char *>(sqlite3_value_text(argv[1]));
            // The stored hash carries its salt and cost settings, so the string is enough to check
            // the password. The check runs before sqlite3_finalize, which would end the life of
            // the hash pointer.
            granted = hash && password
                && crypto_pwhash_str_verify(hash, password, strlen(password)) == 0;
        }
    }
    sqlite3_finalize(stmt);
    if (!granted) {
        resultError(ctx, QStringLiteral("ORA-01979: missing or invalid password for role '%1'").arg(textOf(argv[0])));
        return;
    }
    sqlite3_result_null(ctx);
}

} // namespace

// UPPER and LOWER of the host fold every letter, accented ones included.
void fnUpper(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // The folding goes through QString, which knows Unicode letters; SQLite's built-in UPPER
    // changes ASCII letters alone.
    resultWrittenText(ctx, textOf(argv[0]).toUpper());
}

void fnLower(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    resultWrittenText(ctx, textOf(argv[0]).toLower());
}

// TRIM(text): the blanks at both ends go.
void fnTrim(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString text = textOf(argv[0]);
    // Moves both ends inwards over spaces, leaving tabs and line breaks. "  ab " ends with first =
    // 2 and last = 4; a text of blanks alone ends with first equal to last and gives an empty
    // text.
    qsizetype first = 0, last = text.size();
    while (first < last && text[first] == u' ')
        ++first;
    while (last > first && text[last - 1] == u' ')
        --last;
    resultWrittenText(ctx, text.mid(first, last - first));
}

// The state is passed as user data without a destructor, so its ownership stays with the caller
// and it must outlive these registrations.
void registerDialectFunctions(sqlite3 *db, ConnectionState *state)
{
    struct Entry {
        const char *name;
        int args;
        void (*fn)(sqlite3_context *, int, sqlite3_value **);
        bool deterministic;
    };
    // SQLite tells functions apart by name and argument count, hence one row per count; -1 takes
    // any number. UPPER, LOWER and one-argument TRIM replace the built-in ones. The deterministic
    // flag lets SQLite evaluate a call with constant arguments once per statement, so
    // HOSTDB_NEXTVAL must not have it: several rows would share one number.
    static const Entry entries[] = {
        {"NVL", 2, fnNvl, true},          {"DECODE", -1, fnDecode, true},
        {"TRUNC", 1, fnTrunc, true},      {"TRUNC", 2, fnTrunc, true},
        {"TO_CHAR", 1, fnToChar, false},  {"TO_CHAR", 2, fnToChar, false},
        {"TO_CHAR", 3, fnToChar, true},   {"TO_DATE", 1, fnToDate, true},
        {"TO_DATE", 2, fnToDate, true},   {"TO_NUMBER", 1, fnToNumber, true},
        {"LPAD", 2, fnLpad, true},        {"LPAD", 3, fnLpad, true},
        {"RPAD", 2, fnRpad, true},        {"RPAD", 3, fnRpad, true},
        {"GREATEST", -1, fnGreatest, true}, {"LEAST", -1, fnLeast, true},
        {"SYSDATE", 0, fnSysdate, false}, {"USER", 0, fnUser, false},
        {"HOSTDB_NEXTVAL", 1, fnNextval, false}, {"HOSTDB_CURRVAL", 1, fnCurrval, false},
        {"HOSTDB_SET_ROLE", 2, fnSetRole, false},
        {"UPPER", 1, fnUpper, true},      {"LOWER", 1, fnLower, true},
        {"TRIM", 1, fnTrim, true},
    };
    for (const Entry &e : entries)
        sqlite3_create_function_v2(db, e.name, e.args, SQLITE_UTF8 | (e.deterministic ? SQLITE_DETERMINISTIC : 0),
                                   state, e.fn, nullptr, nullptr, nullptr);
    // LIKE tells capitals from small letters, as on the host.
    sqlite3_exec(db, "PRAGMA case_sensitive_like = ON", nullptr, nullptr, nullptr);
}

} // namespace hostdb
