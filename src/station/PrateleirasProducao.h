#pragma once

#include "entry/DadosConsulta.h"

// The shelves reserved for a product (KORVA_PCP.PRATELEIRA with the
// product's SEQUENCIAL_PRODUTO) and their slots, in the order a box takes
// them: aisle, shelf number, level, position.

// Q_VerificaPrateleira: the product's shelves with all their slots.
void AbreVerificaPrateleira(TDadosConsulta &Q_VerificaPrateleira, double sequencialProduto);

// Q_PrateleiraProduto: the free slots (no box in them) of the product's
// shelves.
void AbrePrateleiraProduto(TDadosConsulta &Q_PrateleiraProduto, double sequencialProduto);
