#pragma once

#include "labels/FormatoNumero.h"

#include <QString>
#include <QVariant>

// The pallet the station fills: the open pallet of the order item, the one
// before it that F6 may open again, and what the item says of its pallets
// (read from the item's order row when the pallet controls are enabled).
struct TPalletEstacao {
    double nId_Pallet = 0;         // the open pallet; 0 when the item has none
    double nId_PalletAnterior = 0; // the pallet F6 may reopen; 0 when none
    double idItemTabelaPcp = 0;
    QString unidade; // "Cx" (boxes) or "Kg"
    double quantidadeProgramada = 0;
    bool palletDistinto = false; // one open pallet per workstation
    bool enderecarAutomaticamente = false;
    QVariant idEnderecoAlmoxarifado;
    QVariant idLayoutEtiquetaPallet;
    double codigoAlmoxarifadoItem = 0; // the material's warehouse
    double codigoAlmoxarifado = 0;     // the warehouse of a new pallet

    bool caixas() const { return unidade == QLatin1String("Cx"); }
    // The unit as the pallet statements compare it ('C' boxes).
    QString unidadeProduzida() const { return caixas() ? QStringLiteral("C") : QStringLiteral("K"); }
    // A quantity as the pallet panel shows it: whole boxes, or kilograms
    // with thousands separators and three decimals ("1,234.500").
    QString formata(double quantidade) const
    {
        return FormatFloat(caixas() ? QStringLiteral("0") : QStringLiteral(",0.000"), quantidade);
    }
};
