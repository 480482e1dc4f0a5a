#pragma once

#include <QDate>
#include <QString>

#include <optional>

// Pre-labels: labels printed before weighing (KORVA_PCP.PRE_ETIQUETA), each
// for a product and a number of pieces, whose box is completed at the
// station.

// A pre-label with its product.
struct TPreEtiqueta {
    double idPreEtiqueta = 0;
    double idLinhaProducao = 0;
    double pecas = 0;
    QString amostra;          // "S": a sample is collected from the box
    QDate dataColetaAmostra;  // null until the sample is collected
    double idTabelaPcp = 0;   // 0 when the pre-label is of no order
    QString codigoProduto;
    bool utilizaPrePesagem = false;
};

// The pre-label `idPreEtiqueta` of product `codigoProduto`; none when there
// is no such pre-label.
std::optional<TPreEtiqueta> PreEtiqueta(double idPreEtiqueta, const QString &codigoProduto);

// The pre-label whose alphanumeric id is `idAlfa`: its number and its
// product's code; none when there is none.
struct TPreEtiquetaAlfa {
    double idPreEtiqueta = 0;
    QString codigoProduto;
};
std::optional<TPreEtiquetaAlfa> PreEtiquetaAlfanumerica(const QString &idAlfa);

// The pre-label's box has already been produced.
bool PreEtiquetaUtilizada(double idPreEtiqueta);
