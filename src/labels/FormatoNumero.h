#pragma once

#include <QString>

// Numbers as the station writes them: "." before the decimals and "," between
// thousands.

// A number written with a picture: "0" is a digit always written, "#" a
// digit written only when significant, the first "." places the decimals,
// "," asks for thousands separators; any other character, and any text
// between single or double quotes, is written as it is where it stands
// ("0.000 Kg", "#,##0.000", "00000-000", "\"A\"00000"). Integer digits that
// do not fit the picture are written at its first digit place.
QString FormatFloat(const QString &formato, double valor);

// The shortest exact writing of a number: whole numbers without decimals,
// at most 15 significant digits.
QString FloatToStr(double valor);
