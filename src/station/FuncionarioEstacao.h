#pragma once

#include <QString>

#include <optional>

// The session user's employee record as the station reads it.

// Whether the user weighs by standard weight; none when the user has no
// employee record.
std::optional<bool> UtilizaPesoPadrao();

// Whether an employee may change the station's lot, and whether a password
// must confirm the change first.
struct TDireitoAlterarLote {
    bool permite = false;
    bool solicitaSenha = false;
};
// The session user's; none when the user has no employee record.
std::optional<TDireitoAlterarLote> DireitoAlterarLote();
// Whether the employee whose user name is `usuario` (in any letter case)
// may change the lot.
bool PermiteAlterarLote(const QString &usuario);

// Whether the user may change the date printed on a label (false without
// an employee record).
bool PermiteAlterarDataImpressa();

// Rights of the user confirmed in the password dialog (not necessarily the
// one logged in): to print a second copy of a label, to reprint the last
// label. False for a user without an employee record.
bool PermiteSegundaVia(const QString &usuario);
bool PermiteReimpressao(const QString &usuario);
