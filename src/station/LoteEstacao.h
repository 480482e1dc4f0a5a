#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

// The production lot the boxes go into: its parameters' id and operation,
// whether it checks the weight window, and the slaughter-lot shares of the
// boxes issued.
struct TLoteEstacao {
    double parametro_lote = 0;
    QString operacao_lote;
    bool validaPesoMinimoMaximo = false;
    // The operator chose the lot; the station does not look it up.
    bool gerandoCaixaEmLoteEspecificadoPeloUsuario = false;
    QList<QVariantMap> Q_ResumoLote;
};
