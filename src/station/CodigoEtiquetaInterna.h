#pragma once

#include <QString>

// The bar code of an internal label: 22 characters, the production-order
// item (1 to 10), the product code (11 to 18) and a sequence (19 to 22).
struct TCodigoEtiquetaInterna {
    static constexpr int kTamanho = 22;

    double itemTabelaPcp = 0;
    double codigoProduto = 0;
    double sequencia = 0;
    QString textoProduto; // characters 11 to 18 as read

    // Reads a code of kTamanho characters; a part that is not a number
    // throws EKorva.
    static TCodigoEtiquetaInterna Le(const QString &codigo);
};
