#pragma once

#include <QString>

// Numbers as the station writes them: "." before the decimals and "," between
// thousands.

// A number written with a picture: "0" is a digit always written, "#" a
// digit written only when significant, "." places the decimals, "," asks for
// thousands separators; characters before the first and after the last
// digit place are written as they are ("0.000 Kg", "#,##0.000", "00000000").
QString FormatFloat(const QString &formato, double valor);

// The shortest exact writing of a number: whole numbers without decimals,
// at most 15 significant digits.
QString FloatToStr(double valor);
