/*
 * Reads yes/no settings from a user's KORVA_RH.FUNCIONARIO row, matched by user name regardless of
 * case. Two functions look up the session's database user; the other two take a name and share one
 * helper. A query runs on each call, so a changed right takes effect at the next check.
 */
#include "FuncionarioEstacao.h"

#include "entry/Query.h"
#include "entry/U_KORVA.h"

std::optional<bool> UtilizaPesoPadrao()
{
    TQuery q;
    q.setSql(QStringLiteral("SELECT /*PRG# 4902*/ UTILIZA_PESO_PADRAO FROM KORVA_RH.FUNCIONARIO "
                            "WHERE UPPER(USERNAME) = UPPER(:USUARIO)"));
    q.bindText(QStringLiteral("USUARIO"), UsuarioBanco());
    q.Open();
    // No row gives nullopt, which the caller can tell apart from a row whose flag is not 1.
    if (q.Eof())
        return std::nullopt;
    return q.AsFloat(QStringLiteral("UTILIZA_PESO_PADRAO")) == 1;
}

bool PermiteAlterarDataImpressa()
{
    TQuery q;
    q.setSql(QStringLiteral("SELECT /*PRG# 4902*/ PERMITE_ALTERAR_DATA_IMPRESSA FROM KORVA_RH.FUNCIONARIO "
                            "WHERE UPPER(USERNAME) = UPPER(:USUARIO)"));
    q.bindText(QStringLiteral("USUARIO"), UsuarioBanco());
    q.Open();
    return !q.Eof() && q.AsFloat(QStringLiteral("PERMITE_ALTERAR_DATA_IMPRESSA")) == 1;
}

namespace {

bool direitoDoUsuario(const QString &coluna, const QString &usuario)
{
    TQuery q;
    // A column name cannot be a bind variable, so it is joined into the text, and both callers
    // pass a literal. The alias DIREITO lets one read serve either column.
    q.setSql(QStringLiteral("SELECT /*PRG #6312*/ ") + coluna
             + QStringLiteral(" DIREITO FROM KORVA_RH.FUNCIONARIO WHERE UPPER(USERNAME) = UPPER(:USUARIO)"));
    q.bindText(QStringLiteral("USUARIO"), usuario.trimmed());
    q.Open();
    return !q.Eof() && q.AsFloat(QStringLiteral("DIREITO")) == 1;
}

} // namespace

bool PermiteSegundaVia(const QString &usuario)
{
    return direitoDoUsuario(QStringLiteral("PERMITE_IMPRESSAO_2_VIA"), usuario);
}

bool PermiteReimpressao(const QString &usuario)
{
    return direitoDoUsuario(QStringLiteral("PERMITE_REIMPRESSAO_ETIQUETAS"), usuario);
}
