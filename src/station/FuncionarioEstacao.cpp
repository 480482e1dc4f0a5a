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
