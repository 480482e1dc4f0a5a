#pragma once

#include "entry/DadosConsulta.h"

#include <QString>

#include <optional>

// The production lots: the lot of an order item or the lots a user may use
// for an origin and operation, and a lot's parameters.

// A lot found for the station: its number, description and operation.
struct TLoteEncontrado {
    QString numero;
    QString descricao;
    QString operacao;
};
// The lot of the order item, when the user may use it; none otherwise.
std::optional<TLoteEncontrado> LoteDoItem(double idTabelaPcp, double idItemTabelaPcp, double codigoEmpresa,
                                          const QString &origem, const QString &usuario);
// The first lot of the company, origin and operation linked to the user;
// none when there is none.
std::optional<TLoteEncontrado> LoteDoUsuario(const QString &operacao, double codigoEmpresa, const QString &origem,
                                             const QString &usuario);

// A lot's parameters as the station reads them: id, description, weight
// and piece checks, operation, sample, leftover and raw-material return.
void AbreFlagsLote(TDadosConsulta &Q_ParametroLote, double codigoEmpresa, double numeroLote);
// All of a lot's parameters (for a label).
void AbreParametroLote(TDadosConsulta &Q_ParametroLote, double codigoEmpresa, double numeroLote);
