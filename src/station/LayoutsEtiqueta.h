#pragma once

#include "entry/DadosConsulta.h"

#include <QString>
#include <QVariant>

// The label layouts of a product: its order item's (or the item's
// reprocessing one), its material's and the item's secondary layout.

// The layout of the product's order item, with whether it is active.
void AbreLayoutOrdem(TDadosConsulta &Q_Layout_Ordem, const QString &codigoProduto, const QVariant &idTabelaPcp);
// The layout of the product's material, with its language and whether it
// is active.
void AbreLayoutMaterial(TDadosConsulta &Q_Layout, const QString &codigoProduto);
// The secondary layout of the product's order item.
void AbreLayoutSecundario(TDadosConsulta &Q_Layout_Secundario, const QString &codigoProduto,
                          const QVariant &idTabelaPcp);
