#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

// The production lot the boxes go into: its parameters' id and operation,
// whether it checks the weight window and the piece quantity, whether it is
// a leftover-production lot, and the slaughter-lot shares of the boxes
// issued.
struct TLoteEstacao {
    double parametro_lote = 0;
    QString operacao_lote;
    bool validaPesoMinimoMaximo = false;
    double valida_qtde_peca = 0; // 1: the piece quantity must be in the item's range
    double loteSobra = 0;        // 1: leftover production
    // The operator chose the lot; the station does not look it up.
    bool gerandoCaixaEmLoteEspecificadoPeloUsuario = false;
    QList<QVariantMap> Q_ResumoLote;
    QVariant idLoteEntradaResumo; // the summary's label whose shares are shown
};
