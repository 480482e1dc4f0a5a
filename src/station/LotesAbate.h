#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

// The slaughter lots of the station's boxes: the order's raw-material lots,
// the shares of the product's last box, the shares recorded for a box, and
// whether the sales order's slaughter destination prints them.

// A slaughter lot with its sequence number and, in a box, its pieces.
struct TParcelaLoteAbate {
    QVariant numero_lote;
    QVariant id_lote_abate;
    QVariant quantidade_peca;
    QVariant sequencia;
    QVariant id_lote_entrada_lote_abate;
    QVariant id_lote_entrada;
};

// Whether the slaughter destination of the sales order (without one on the
// order: the first home-market destination "D") prints slaughter lots on
// the box label; false when there is no destination.
bool LoteAbateTesteiraDestino(double idOrdemVenda);
// The slaughter lot of the order's raw material with that sequence (any
// sequence when 0): the one with the highest lot number; none when the
// order has none.
std::optional<QVariant> LoteAbateDaOrdem(double idTabelaPcp, const QVariant &sequencia);
// The shares recorded for the newest box of the product in the order.
QList<TParcelaLoteAbate> UltimoLoteInformado(const QString &codigoProduto, double idTabelaPcp);
// The shares recorded for the box, the newest first.
QList<TParcelaLoteAbate> ResumoLote(const QVariant &idLoteEntrada);
