/*
 * Turns a reading into the bytes a given scale model sends, and parses scripts of readings from
 * text. One table, models(), serves both the name lookup and the list of names, so the two cannot
 * disagree. format() neither checks nor clips the weight: the field widths are minimums, and a
 * weight out of range lengthens the frame.
 */
#include "ScaleFormat.h"

#include <QRegularExpression>

#include <cmath>

namespace scale {

namespace {

const char kStx = '\x02';
const char kEtx = '\x03';

const QList<QPair<QString, Model>> &models()
{
    static const QList<QPair<QString, Model>> list{
        {QStringLiteral("generic"), Model::Generic},   {QStringLiteral("toledo"), Model::Toledo},
        {QStringLiteral("lider"), Model::Lider},       {QStringLiteral("digitron"), Model::Digitron},
        {QStringLiteral("libratek"), Model::LibraTek}, {QStringLiteral("prix"), Model::Prix},
        {QStringLiteral("protocol2"), Model::Protocol2}};
    return list;
}

QByteArray fixed(const char *pattern, double weight)
{
    return QString::asprintf(pattern, weight).toLatin1();
}

QByteArray grams(double weight)
{
    // The sign is dropped, so 1.25 and -1.25 both give "001250". Rounding matters because most
    // decimal fractions are inexact in binary, and truncation could lose a gram.
    return QString::asprintf("%06lld", std::llround(std::fabs(weight) * 1000)).toLatin1();
}

} // namespace

bool modelFromName(const QString &name, Model &model)
{
    // Case is ignored, and model is left untouched when no name matches.
    for (const auto &entry : models())
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0) {
            model = entry.second;
            return true;
        }
    return false;
}

QStringList modelNames()
{
    QStringList names;
    for (const auto &entry : models())
        names << entry.first;
    return names;
}

QByteArray format(Model model, const Reading &r)
{
    switch (model) {
    case Model::Generic:
    case Model::Prix:
        // The width counts the sign and the point: 12.5 gives "012.500" and -1.25 gives "-01.250",
        // seven characters each.
        return kStx + QByteArray(r.stable ? "S " : "U ") + fixed("%07.3f", r.weight) + kEtx;
    case Model::Toledo:
        return kStx + QByteArray(r.stable ? "0E " : "0I ") + grams(r.weight) + kEtx;
    case Model::Lider:
        return kStx + fixed("%7.3f", r.weight) + (r.stable ? 'E' : 'I') + kEtx;
    case Model::Digitron:
        return kStx + QByteArray(r.stable ? "E" : "I") + grams(r.weight) + kEtx;
    case Model::LibraTek:
        return kStx + QByteArray(r.stable ? "E" : "M") + ",ID:001,TARA:0.0," + fixed("%7.3f", r.weight) + kEtx;
    case Model::Protocol2:
        // The "U" takes the place of one digit, so both forms have the same length: 12.5 gives
        // "[0012.500]" when stable and "[U012.500]" when not.
        return r.stable ? "[" + fixed("%08.3f", r.weight) + "]\r\n" : "[U" + fixed("%07.3f", r.weight) + "]\r\n";
    }
    return {};
}

bool parseReadings(const QString &text, QList<Reading> &readings, QString &error)
{
    static const QRegularExpression separators(QStringLiteral("[,\\n]"));
    for (QString entry : text.split(separators)) {
        entry = entry.section(u'#', 0, 0).trimmed();
        if (entry.isEmpty())
            continue;
        Reading r;
        // Without a colon this is empty, which counts as stable below; "1.250:U" gives weight
        // 1.25, unstable.
        const QString state = entry.section(u':', 1).trimmed().toLower();
        bool ok = false;
        r.weight = entry.section(u':', 0, 0).trimmed().toDouble(&ok);
        // Entries parsed before the bad one have already been appended and stay in readings when
        // false is returned.
        if (!ok || (state != QLatin1String("s") && state != QLatin1String("u") && !state.isEmpty())) {
            error = entry;
            return false;
        }
        r.stable = state != QLatin1String("u");
        readings << r;
    }
    return true;
}

} // namespace scale
