#pragma once

#include <QVariant>

// What the slaughter destination of an order item's sales order says about
// its boxes: piece control and the production date taken from the
// slaughter date. Without a sales order, the home market's destination
// ("D") says it.
struct TDestinoAbate {
    bool utilizaControlePeca = false;
    bool dataProducaoDataAbate = false;
};
// Both false when no destination applies.
TDestinoAbate DestinoAbateOrdemVenda(const QVariant &idOrdemVenda);
