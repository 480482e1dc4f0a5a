#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// What a scale says and how each model says it. STX is byte 2, ETX byte 3.
//
//   generic    STX, status (S stable, U unstable), blank, weight "%07.3f", ETX
//              e.g. "\x02S 012.500\x03"
//   toledo     STX, "0", status (E stable, I oscillating), blank,
//              weight in grams as 6 digits, ETX      e.g. "\x020E 012500\x03"
//   lider      STX, weight "%7.3f", status (E stable, I oscillating), ETX
//              e.g. "\x02 12.500E\x03"
//   digitron   STX, status (E stable, I oscillating), weight in grams as
//              6 digits, ETX                         e.g. "\x02E012500\x03"
//   libratek   STX, status (E stable, M moving), ",ID:001,TARA:0.0,",
//              weight "%7.3f", ETX (25 characters between STX and ETX)
//   prix       the generic reading, sent once per read command received
//   protocol2  "[" weight "%08.3f" "]" CR LF when stable,
//              "[U" weight "%07.3f" "]" CR LF when not; e.g. "[0012.500]\r\n"
//
// Weights run from -99.999 to 999.999; others do not fit the fields.
namespace scale {

enum class Model { Generic, Toledo, Lider, Digitron, LibraTek, Prix, Protocol2 };

struct Reading {
    double weight = 0;
    bool stable = true;
};

// The model named on the command line ("generic", "toledo", ...); false
// when unknown.
bool modelFromName(const QString &name, Model &model);
QStringList modelNames();

QByteArray format(Model model, const Reading &reading);

// Parses "1.250:s,1.250:s,0:u" (one entry per comma or line; ":s" stable,
// ":u" unstable, stable when omitted; "#" starts a comment). Returns false
// and names the bad entry in `error` when an entry is not a weight.
bool parseReadings(const QString &text, QList<Reading> &readings, QString &error);

} // namespace scale
