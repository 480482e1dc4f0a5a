#pragma once

#include "entry/DadosConsulta.h"

#include <QString>

// The scales of a workstation of a company. A scale's connection is its
// serial port, or for a network scale its address ("IP:port"); INDICE is the
// 0-based rank of the connection among the workstation's distinct
// connections, so every scale on one connection shares one port object.

// qryBalanca: one row per scale, the default scale first.
void AbreBalancas(TDadosConsulta &qryBalanca, double codigoEmpresa, const QString &nomeEstacao);

// Q_ListaBalanca: one row per distinct connection (its lowest scale item),
// in INDICE order.
void AbreListaBalanca(TDadosConsulta &Q_ListaBalanca, double codigoEmpresa, const QString &nomeEstacao);
