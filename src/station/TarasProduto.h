#pragma once

#include "entry/DadosConsulta.h"

#include <QString>
#include <QVariant>

#include <optional>

// The tares of a product: its packaging on its order item, its industrial
// recipient and rods, the recipients of the plant.

// The packaging weights of the product for a box of qtdPc pieces on the
// order item (the rows of Q_Tara).
void AbreTara(TDadosConsulta &Q_Tara, double qtdPc, double idItemTabelaPcp, const QString &codigoProduto);

// The weight of one rod of a product weighed in an industrial recipient;
// none for a product weighed otherwise.
std::optional<double> TaraVaraRecipiente(const QString &codigoProduto);

// The industrial recipients, by code.
void AbreRecipientesIndustriais(TDadosConsulta &Q_RecipienteIndustrial);

// The recipient and rods of the line's latest box of the product today;
// none without one.
struct TRecipienteVaras {
    QVariant idRecipienteIndustrial;
    double qtdeVara = 0;
};
std::optional<TRecipienteVaras> UltimoRecipienteDoDia(double idLinhaProducao, const QString &codigoProduto);
