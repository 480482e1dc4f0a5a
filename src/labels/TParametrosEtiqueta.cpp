/*
 * Appends named values and finds them by scanning upper-cased names; GetParam's pointer points
 * into the list, so a later Add can invalidate it.
 */
#include "TParametrosEtiqueta.h"

int TParametrosEtiquetaList::Add(const TParametrosEtiqueta &valor)
{
    items.append(valor);
    return int(items.size()) - 1;
}

const TParametrosEtiqueta *TParametrosEtiquetaList::GetParam(const QString &nomeParametro) const
{
    const QString procurado = nomeParametro.toUpper();
    for (const TParametrosEtiqueta &item : items)
        if (item.nome.toUpper() == procurado)
            return &item;
    return nullptr;
}
