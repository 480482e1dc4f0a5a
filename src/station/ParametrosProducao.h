#pragma once

#include "entry/DadosConsulta.h"

#include <QString>
#include <QVariant>

// The company's production parameters as the station reads them: movement
// types, automatic printing per line type, tares, the day start hour and
// the server's time (both "HH24:MI"), stop control, reversal limits.
void AbreParametrosProducao(TDadosConsulta &Q_Parametros, double codigoEmpresa);

// The movement species of the production, reprocessing and reclassification
// movement types of the parameters; empty for a type left blank. A
// production type without a species is refused: `recusa` says why and the
// species are empty.
struct TEspeciesMovimento {
    QString producao;
    QString reprocessamento;
    QString reclassificacao;
    QString recusa;
};

// The species of the parameters' movement types (all empty without
// parameters or without a production type: the station then locks itself).
TEspeciesMovimento EspeciesMovimento(const TDadosConsulta &Q_Parametros);

// The automatic-print parameter that applies to a line type: production
// for "D" and "E", offal for "M" and "I", bone-in for "T".
bool ImpressaoAutomatica(const TDadosConsulta &Q_Parametros, const QString &tipoProcesso);

// The most labels one weighing may print at once for the company (0 for no
// limit).
double QuantidadeMaximaEtiquetasMultiplas(const QVariant &codigoEmpresa);

// The days a production date may lie before or after the server's date
// for the company (0 when the parameters do not say).
int DiasLimiteProducao(double codigoEmpresa);
