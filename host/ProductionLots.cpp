/*
 * Reads the boxes from the lot table on a borrowed connection; taking the ids before a run and
 * passing them to except afterwards yields the boxes that the run added.
 */
#include "ProductionLots.h"

#include <QSqlQuery>
#include <QVariant>

int ProductionLots::count() const
{
    QSqlQuery q(db);
    // A query that fails, for instance because the table does not exist, counts as no lots.
    return q.exec(QStringLiteral("SELECT COUNT(*) FROM KORVA_PCP.LOTE_ENTRADA")) && q.next() ? q.value(0).toInt() : 0;
}

// Ids are converted to double here and in except alike, so the same row compares equal in both.
QSet<double> ProductionLots::ids() const
{
    QSet<double> all;
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT ID_LOTE_ENTRADA FROM KORVA_PCP.LOTE_ENTRADA")))
        while (q.next())
            all.insert(q.value(0).toDouble());
    return all;
}

QStringList ProductionLots::except(const QSet<double> &known) const
{
    QSqlQuery q(db);
    QStringList lines;
    // The left join keeps a box whose product has no row; its code and description then come out
    // empty.
    if (!q.exec(QStringLiteral("SELECT L.ID_LOTE_ENTRADA, L.NUMERO_CAIXA, P.CODIGO_PRODUTO, P.DESCRICAO, L.PESO "
                               "FROM KORVA_PCP.LOTE_ENTRADA L "
                               "LEFT JOIN KORVA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO "
                               "ORDER BY L.ID_LOTE_ENTRADA")))
        return lines;
    while (q.next())
        if (!known.contains(q.value(0).toDouble()))
            lines << QStringLiteral("box %1  product %2 %3  net weight %4 kg")
                         .arg(q.value(1).toString(), q.value(2).toString(), q.value(3).toString())
                         .arg(q.value(4).toDouble(), 0, 'f', 3);
    return lines;
}
