#pragma once

#include "entry/DadosConsulta.h"

#include <QHash>
#include <QString>
#include <QVariant>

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
// The first lot (lowest number) of the company, origin and operation
// linked to the user; none when there is none. The user is matched
// exactly: a name is not a pattern.
std::optional<TLoteEncontrado> LoteDoUsuario(const QString &operacao, double codigoEmpresa, const QString &origem,
                                             const QString &usuario);

// The description of the company's lot; empty when the lot has none or
// there is no such lot.
QString DescricaoLote(double codigoEmpresa, double numeroLote);

// A lot's parameters as the station reads them: id, description, weight
// and piece checks, operation, sample, leftover and raw-material return.
void AbreFlagsLote(TDadosConsulta &Q_ParametroLote, double codigoEmpresa, double numeroLote);
// All of a lot's parameters (for a label).
void AbreParametroLote(TDadosConsulta &Q_ParametroLote, double codigoEmpresa, double numeroLote);

// A lot typed by the operator, as the lot dialog reads it.
struct TLoteInformado {
    double idParametroLote = 0;
    QString numero;
    QString descricao;
    double valida_qtde_peca = 0;
    bool validaPeso = false;
};
// The company's lot `numeroLote` of the origin and operation, when the user
// may use it.
std::optional<TLoteInformado> LoteInformado(double codigoEmpresa, double numeroLote, const QString &origem,
                                            const QString &operacao, const QString &usuario);
// Whether the lot parameter is linked to the user.
bool LotePermitidoAoUsuario(double idParametroLote, const QString &usuario);
// The lots of the company, origin and operation linked to the user, for the
// search dialog: the statement and its bound values.
QString PesquisaLotes();
QHash<QString, QVariant> ValoresPesquisaLotes(const QVariant &codigoEmpresa, const QString &origem,
                                              const QString &operacao, const QString &usuario);
// The lot is stored on the order's items of the product for good.
void GravaLoteNoItem(double idTabelaPcp, const QString &codigoProduto, double idParametroLote);
