/*
 * Looks up a scanned internal label by its bar code, together with the number of the box it went
 * into.
 */
#include "EtiquetasInternas.h"

#include "entry/Query.h"

std::optional<TEtiquetaInternaCadastrada> EtiquetaInternaCadastrada(const QString &codigoBarra)
{
    TQuery q;
    // The left join keeps a label that is in no box; an inner join would make it look unregistered
    // and the caller could not tell the two apart.
    q.SQL = {QStringLiteral("SELECT /*PRG# 4903*/ E.ID_ETIQUETA_INTERNA, E.ID_LOTE_ENTRADA, L.NUMERO_CAIXA"),
             QStringLiteral("  FROM KORVA_PCP.ETIQUETA_INTERNA E"),
             QStringLiteral("  LEFT JOIN KORVA_PCP.LOTE_ENTRADA L ON L.ID_LOTE_ENTRADA = E.ID_LOTE_ENTRADA"),
             QStringLiteral(" WHERE E.CODIGO_BARRA = :CODIGO_BARRA")};
    q.bindText(QStringLiteral("CODIGO_BARRA"), codigoBarra);
    q.Open();
    if (q.Eof())
        return std::nullopt;
    return TEtiquetaInternaCadastrada{q.AsFloat(QStringLiteral("ID_ETIQUETA_INTERNA")),
                                      q.AsFloat(QStringLiteral("ID_LOTE_ENTRADA")),
                                      q.AsString(QStringLiteral("NUMERO_CAIXA"))};
}
