#pragma once

// Values placed in a ZPL template are field data and nothing else: a value
// that holds the printer's command characters (^ and ~), such as a product
// description with "^XZ^XA...", must not end its label and start commands
// of its own.
//
// Inside a field (the data after ^FD or ^FV) those characters are written
// as the hexadecimal escapes of ^FH ("_5E" for ^), and the field gets ^FH
// when it has none (with an indicator its own text does not use); outside a
// field, where a value cannot be field data, the value loses them.

#include <QChar>
#include <QString>
#include <QStringList>

// The character that marks the place of value number `indice` in a
// template (a private-use character, never in a template's own text).
QChar MarcaValorZPL(qsizetype indice);

// The template with every mark replaced by its value of `valores`, escaped
// as above.
QString PreencherZPL(const QString &modelo, const QStringList &valores);
