/*
 * Finds pre-labels and tells whether they have been used. A pre-label can be reached by its number
 * together with a product code, or by its alphanumeric id, which yields that same number and code,
 * ready to be passed to PreEtiqueta for the full record. PreEtiquetaUtilizada is a separate check:
 * neither search looks at whether the box was already produced.
 */
#include "PreEtiquetas.h"

#include "entry/Query.h"

std::optional<TPreEtiqueta> PreEtiqueta(double idPreEtiqueta, const QString &codigoProduto)
{
    TQuery q;
    // The product code is part of the condition, so a number that exists for another product gives
    // no row, just as an unknown number does. The caller cannot tell these two cases apart.
    q.SQL = {QStringLiteral("SELECT /*PRG# 4902*/ PE.ID_PRE_ETIQUETA, PE.ID_LINHA_PRODUCAO, PE.PECAS, PE.AMOSTRA,"),
             QStringLiteral("       PE.DATA_COLETA_AMOSTRA, NVL(PE.ID_TABELA_PCP, 0) ID_TABELA_PCP, P.CODIGO_PRODUTO,"),
             QStringLiteral("       NVL(P.UTILIZA_PRE_PESAGEM, 0) UTILIZA_PRE_PESAGEM"),
             QStringLiteral("  FROM KORVA_PCP.PRE_ETIQUETA PE"),
             QStringLiteral("  JOIN KORVA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = PE.SEQUENCIAL_PRODUTO"),
             QStringLiteral(" WHERE PE.ID_PRE_ETIQUETA = :ID_PRE_ETIQUETA"),
             QStringLiteral("   AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO")};
    q.bindFloat(QStringLiteral("ID_PRE_ETIQUETA"), idPreEtiqueta);
    q.bindText(QStringLiteral("CODIGO_PRODUTO"), codigoProduto);
    q.Open();
    if (q.Eof())
        return std::nullopt;
    TPreEtiqueta pre;
    pre.idPreEtiqueta = q.AsFloat(QStringLiteral("ID_PRE_ETIQUETA"));
    pre.idLinhaProducao = q.AsFloat(QStringLiteral("ID_LINHA_PRODUCAO"));
    pre.pecas = q.AsFloat(QStringLiteral("PECAS"));
    pre.amostra = q.AsString(QStringLiteral("AMOSTRA"));
    // The time of the collection is dropped; only the day is kept.
    pre.dataColetaAmostra = q.AsDateTime(QStringLiteral("DATA_COLETA_AMOSTRA")).date();
    pre.idTabelaPcp = q.AsFloat(QStringLiteral("ID_TABELA_PCP"));
    pre.codigoProduto = q.AsString(QStringLiteral("CODIGO_PRODUTO"));
    // Only the value 1 turns pre-weighing on; the statement has already made a null 0.
    pre.utilizaPrePesagem = q.AsFloat(QStringLiteral("UTILIZA_PRE_PESAGEM")) == 1;
    return pre;
}

std::optional<TPreEtiquetaAlfa> PreEtiquetaAlfanumerica(const QString &idAlfa)
{
    TQuery q;
    q.SQL = {QStringLiteral("SELECT /*PRG# 4902*/ PE.ID_PRE_ETIQUETA, P.CODIGO_PRODUTO"),
             QStringLiteral("  FROM KORVA_PCP.PRE_ETIQUETA PE"),
             QStringLiteral("  JOIN KORVA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = PE.SEQUENCIAL_PRODUTO"),
             QStringLiteral(" WHERE PE.ID_ALFA = :ID_ALFA")};
    q.bindText(QStringLiteral("ID_ALFA"), idAlfa);
    q.Open();
    if (q.Eof())
        return std::nullopt;
    // One row is read, so the answer relies on ID_ALFA belonging to a single pre-label.
    return TPreEtiquetaAlfa{q.AsFloat(QStringLiteral("ID_PRE_ETIQUETA")), q.AsString(QStringLiteral("CODIGO_PRODUTO"))};
}

bool PreEtiquetaUtilizada(double idPreEtiqueta)
{
    TQuery q;
    // A row of PRODUCAO_AUTOMATICA that has no ID_LOTE_ENTRADA yet does not count as use. COUNT
    // returns one row even when nothing matches, so the result is read without an Eof test.
    q.setSql(QStringLiteral("SELECT /*PRG# 4902*/ COUNT(1) N FROM KORVA_PCP.PRODUCAO_AUTOMATICA "
                            "WHERE ID_PRE_ETIQUETA = :ID_PRE_ETIQUETA AND ID_LOTE_ENTRADA IS NOT NULL"));
    q.bindFloat(QStringLiteral("ID_PRE_ETIQUETA"), idPreEtiqueta);
    q.Open();
    return q.AsFloat(QStringLiteral("N")) > 0;
}
