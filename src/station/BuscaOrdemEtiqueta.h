#pragma once

#include <QString>

// What an order barcode read at the station gives: the order and the
// product to produce from it. An "OP" label carries the order (characters 3
// to 11) and a product the order's deboning turned out (from character
// 12): the product to produce is the deboning input that product came from
// or, on a grouped process, the order's product whose technical sheet
// consumes that product's material. Any other text is an order id: its
// product is that of the order's open item on the process.
struct TOrdemEtiqueta {
    bool encontrada = false;
    double idTabelaPcp = 0;
    QString codigoProduto;
};

// idProcesso 0: every process.
TOrdemEtiqueta BuscaOrdemEtiqueta(const QString &etiqueta, double idProcesso);
