#pragma once

#include <QString>

#include <optional>

// What an order has still to produce of a product: its contract and
// client, the quantity estimated for the product's items and the quantity
// produced (boxes for items counted in units, their weight for items
// counted by weight).
struct TSaldoOrdemProducao {
    double idTabelaPcp = 0;
    QString contrato; // "id - description"; empty without a contract
    QString cliente;  // "code - name"; empty without a client
    double quantidadeProduzir = 0;
    double quantidadeProduzida = 0;
    double faltaProduzir() const { return quantidadeProduzir - quantidadeProduzida; }
};

// None when the order has no item of the product.
std::optional<TSaldoOrdemProducao> SaldoOrdemProducao(double idTabelaPcp, double sequencialProduto);
