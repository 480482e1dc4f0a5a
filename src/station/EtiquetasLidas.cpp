/*
 * Keeps the scanned labels in a list with one cursor, atual, that is either a valid index or -1
 * for no row. The other methods rely on that, so whatever changes the list must also set the
 * cursor.
 */
#include "EtiquetasLidas.h"

bool TEtiquetasLidas::Contem(const QString &codigoBarra) const
{
    for (const Linha &linha : linhas)
        if (linha.CODBAR_ETIQUETA == codigoBarra)
            return true;
    return false;
}

void TEtiquetasLidas::Append(const Linha &linha)
{
    linhas.append(linha);
    atual = int(linhas.size()) - 1;
}

TEtiquetasLidas::Linha TEtiquetasLidas::Atual() const { return atual < 0 ? Linha() : linhas.at(atual); }

void TEtiquetasLidas::Open()
{
    linhas.clear();
    atual = -1;
    ativo = true;
}

void TEtiquetasLidas::Close()
{
    linhas.clear();
    atual = -1;
    ativo = false;
}

// Past the last row the cursor becomes -1 and stays there: with three rows, index 2 is followed by
// -1.
void TEtiquetasLidas::Next()
{
    if (atual >= 0 && ++atual >= linhas.size())
        atual = -1;
}

QVariant TEtiquetasLidas::FieldByName(const QString &campo) const
{
    if (atual < 0)
        return {};
    const Linha &linha = linhas.at(atual);
    if (campo.compare(QLatin1String("CODBAR_ETIQUETA"), Qt::CaseInsensitive) == 0)
        return linha.CODBAR_ETIQUETA;
    if (campo.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0)
        return linha.ID;
    if (campo.compare(QLatin1String("CODIGO_PRODUTO"), Qt::CaseInsensitive) == 0)
        return linha.CODIGO_PRODUTO;
    return {};
}

bool TEtiquetasLidas::Locate(const QString &campo, const QVariant &valor)
{
    // FieldByName reads the current row, so the search moves the cursor itself and has to put it
    // back when nothing matches.
    const int anterior = atual;
    for (atual = 0; atual < linhas.size(); ++atual)
        if (FieldByName(campo) == valor)
            return true;
    atual = anterior;
    return false;
}
