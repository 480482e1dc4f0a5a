#pragma once

#include "entry/DadosConsulta.h"

#include <QString>
#include <QVariant>

#include <optional>

// The product as the station reads it on entry: its details on its order
// item, its EAN and pre-weighing, its material's blocking, the product of a
// barcode, whether it prints a production label.

// The product with its order item (when the item is of the order and of the
// station's origin), its packaging, tares, standard-weight window, dates,
// language and lot.
struct TCriterioDetalhes {
    double ordemProducao = 0;
    double idItemTabelaPcp = 0;
    QString codigoProduto;
    QString origem;
};
void AbreDetalhesProduto(TDadosConsulta &Q_DetalhesProduto, const TCriterioDetalhes &criterio);

// A product with an EAN: whether it is pre-weighed and its material; none
// without an EAN.
struct TProdutoEan {
    bool utilizaPrePesagem = false;
    double codigoMaterial = 0;
};
std::optional<TProdutoEan> ProdutoComEan(const QString &codigoProduto);

// The material's latest blocking history is a block ("B").
bool MaterialBloqueado(double codigoMaterial);

// The product of an EAN-13 of the company; empty when none.
QString ProdutoDoEan13(double codigoEmpresa, const QString &codigoEan);

// The product of any EAN (the rows of Q_CodigoBarra).
void AbreProdutoCodigoBarra(TDadosConsulta &Q_CodigoBarra, const QString &codigoBarra);

// The product prints a production label.
bool ImprimeEtiquetaProducao(const QString &codigoProduto);

// The product's validity days as registered (null when not).
QVariant DiasValidadeProduto(const QString &codigoProduto);
