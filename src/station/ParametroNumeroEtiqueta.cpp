/*
 * Loads one company's box-number parameters, with its SIF, into a dataset the caller owns.
 */
#include "ParametroNumeroEtiqueta.h"

#include "entry/Query.h"

void AbreParametroNumeroEtiquetaLinha(TDadosConsulta &Q_ParametroNumeroEtiqueta, double codigoEmpresa)
{
    TQuery q;
    // The inner join means a company missing from either table yields an empty dataset.
    q.SQL = {QStringLiteral("SELECT /*PRG# 4902*/ N.*, E.SIF, N.IMPRIME_EMPRESA"),
             QStringLiteral("  FROM KORVA_PCP.PARAMETRO_NUMERO_ETIQUETA N"),
             QStringLiteral("  JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA"),
             QStringLiteral(" WHERE N.CODIGO_EMPRESA = :CODIGO_EMPRESA")};
    q.bindFloat(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa);
    Q_ParametroNumeroEtiqueta.Abrir(q);
}

void AbreParametroNumeroEtiqueta(TDadosConsulta &Q_ParametroNumeroEtiqueta, double codigoEmpresa)
{
    TQuery q;
    // Selects the same columns and rows as AbreParametroNumeroEtiquetaLinha, so a column or
    // condition changed in one statement has to be changed here too.
    q.SQL = {QStringLiteral("select /*PRG# 4902*/ p.*, e.sif, p.imprime_empresa"),
             QStringLiteral("  from korva_pcp.parametro_numero_etiqueta p"),
             QStringLiteral("  join korva_fis.empresa e on e.codigo_empresa = p.codigo_empresa"),
             QStringLiteral(" where p.codigo_empresa = :codigo_empresa")};
    q.bindFloat(QStringLiteral("codigo_empresa"), codigoEmpresa);
    Q_ParametroNumeroEtiqueta.Abrir(q);
}
