#pragma once

#include "entry/DadosConsulta.h"

// The company's box-number parameters (number format, whether the factory
// code is printed) with its inspection number (SIF).

// As the station reads them at start-up and on a line change.
void AbreParametroNumeroEtiquetaLinha(TDadosConsulta &Q_ParametroNumeroEtiqueta, double codigoEmpresa);
// As a label reads them.
void AbreParametroNumeroEtiqueta(TDadosConsulta &Q_ParametroNumeroEtiqueta, double codigoEmpresa);
