#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>

// The order and its item as the station checks them while it weighs: the
// order's situation, the item's production and closing, the reception an
// order was made from.

// The chosen order and its item for a product: the order's situation
// ("I" inactive), the item's slaughter date (today without one) and
// whether reprocessed boxes print it; empty without the order.
struct TSituacaoOrdem {
    QString situacao;
    QDateTime dataAbate;
    bool imprimeDataAbateReprocesso = false;
};
TSituacaoOrdem SituacaoOrdem(double idTabelaPcp, const QString &codigoProduto);

// The item has been closed ("C").
bool ItemConcluido(double idItemTabelaPcp);

// What the item's production boxes weigh and how many they are.
struct TProduzidoItem {
    double peso = 0;
    double caixas = 0;
};
TProduzidoItem ProduzidoItem(double idItemTabelaPcp);
// Closes the item of the product.
void ConcluiItem(double idItemTabelaPcp, const QString &codigoProduto);
// The host closes the order once none of its items is open.
void EncerraOrdemProducao(double idTabelaPcp);

// The reception an order was made from, and its traced item when it has
// one (null otherwise); none for an order not made from a reception.
struct TRecepcaoOrdem {
    QVariant idRecepcao;
    QVariant idRastreio;
};
std::optional<TRecepcaoOrdem> RecepcaoOrdem(const QVariant &idTabelaPcp);

// The order's programming date; null for an order not programmed.
QVariant DataProgramacaoOrdem(double idTabelaPcp);
