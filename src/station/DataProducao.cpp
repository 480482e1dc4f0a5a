/*
 * Chooses the dates by falling through the item's valid ones to the production day, and builds the
 * accepted window around the server's date.
 */
#include "DataProducao.h"

QDate DataProducaoItem(bool carneComOsso, const TDatasItem &item, const QDate &diaProducao)
{
    return !carneComOsso && item.dataProducao.isValid() ? item.dataProducao : diaProducao;
}

QDate DataEtiquetaItem(bool carneComOsso, const TDatasItem &item, bool dataProducaoDataAbate,
                       const QDate &diaProducao)
{
    if (carneComOsso)
        return diaProducao;
    if (item.dataEtiqueta.isValid())
        return item.dataEtiqueta;
    if (item.dataProducao.isValid())
        return item.dataProducao;
    if (dataProducaoDataAbate && item.dataAbate.isValid())
        return item.dataAbate;
    return diaProducao;
}

TJanelaDataProducao JanelaDataProducao(const QDate &servidor, int dias)
{
    // With dias 2 and 10 March the window is 8 to 12 March; with 0 it is that single day.
    return {servidor.addDays(-dias), servidor.addDays(dias)};
}
