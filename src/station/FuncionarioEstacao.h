#pragma once

#include <QString>

#include <optional>

// The session user's employee record as the station reads it.

// Whether the user weighs by standard weight; none when the user has no
// employee record.
std::optional<bool> UtilizaPesoPadrao();

// Whether the user may change the date printed on a label (false without
// an employee record).
bool PermiteAlterarDataImpressa();

// Rights of the user confirmed in the password dialog (not necessarily the
// one logged in): to print a second copy of a label, to reprint the last
// label. False for a user without an employee record.
bool PermiteSegundaVia(const QString &usuario);
bool PermiteReimpressao(const QString &usuario);
