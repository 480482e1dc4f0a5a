#pragma once

#include <QDate>

// The rules that choose a label's production date and the dates a
// weighing may carry.

// The order item's own dates (null when the item has none).
struct TDatasItem {
    QDate dataEtiqueta; // the label date fixed on the order
    QDate dataProducao;
    QDate dataAbate;    // the slaughter date
};

// The production date: the item's own one, except on bone-in lines (line
// type "T"), else the production day.
QDate DataProducaoItem(bool carneComOsso, const TDatasItem &item, const QDate &diaProducao);

// The date the label carries: the item's label date, else its production
// date, else (when the date comes from the slaughter) its slaughter date,
// else the production day. Bone-in lines always take the production day.
QDate DataEtiquetaItem(bool carneComOsso, const TDatasItem &item, bool dataProducaoDataAbate,
                       const QDate &diaProducao);

// The production dates accepted around the server's date: that many days
// before and after it, both ends included.
struct TJanelaDataProducao {
    QDate inicio, fim;
    bool contem(const QDate &data) const { return data >= inicio && data <= fim; }
};
TJanelaDataProducao JanelaDataProducao(const QDate &servidor, int dias);
