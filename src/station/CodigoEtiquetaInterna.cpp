/*
 * Splits a fixed-width code by position into numbers, keeping the product part as text too, so its
 * leading zeros survive.
 */
#include "CodigoEtiquetaInterna.h"

#include "entry/Errors.h"

namespace {

double numero(const QString &parte)
{
    // A failed conversion also yields 0, so only the flag tells a real zero from unreadable or
    // empty text.
    bool ok = false;
    const double valor = parte.trimmed().toDouble(&ok);
    if (!ok)
        throw EKorva(QStringLiteral("'%1' is not a valid floating point value").arg(parte));
    return valor;
}

} // namespace

TCodigoEtiquetaInterna TCodigoEtiquetaInterna::Le(const QString &codigo)
{
    TCodigoEtiquetaInterna lido;
    lido.itemTabelaPcp = numero(codigo.mid(0, 10));
    lido.textoProduto = codigo.mid(10, 8);
    lido.codigoProduto = numero(lido.textoProduto);
    lido.sequencia = numero(codigo.mid(18, 4));
    return lido;
}
