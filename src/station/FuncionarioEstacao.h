#pragma once

#include <optional>

// The session user's employee record as the station reads it.

// Whether the user weighs by standard weight; none when the user has no
// employee record.
std::optional<bool> UtilizaPesoPadrao();

// Whether the user may change the date printed on a label (false without
// an employee record).
bool PermiteAlterarDataImpressa();
