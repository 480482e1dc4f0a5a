#pragma once

#include "entry/DadosConsulta.h"

#include <QString>

// The production summary: the labels of an order printed at a workstation
// (optionally of one process), reversed boxes left out, newest first, with box number, weight, the
// label time ("HH24:MI") and the product code.
void AbreResumoProducao(TDadosConsulta &Q_Resumo, double idTabelaPcp, const QString &nomeTerminal,
                        bool filtraProcesso, double idProcesso);

// A box weight as the summary shows it: "###,###,###,##0.000".
QString FormataPesoResumo(double peso);
