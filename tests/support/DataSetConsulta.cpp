/*
 * Copies a whole query result into memory on Open(), so moving, reading and Locate() work on that
 * copy and changed rows show only after another Open().
 */
#include "DataSetConsulta.h"

#include "entry/Query.h"

void TDataSetConsulta::Open()
{
    TQuery q;
    q.setSql(sql);
    q.Open();
    linhas.clear();
    for (; !q.Eof(); q.Next()) {
        QVariantMap linha;
        for (const QString &campo : q.FieldNames())
            linha.insert(campo, q.FieldByName(campo));
        linhas << linha;
    }
    atual = 0;
    ativo = true;
    ++aberturas;
    // Runs last, so the callback already finds the new rows, the first row current and the raised
    // count.
    if (aoAbrir)
        aoAbrir();
}

void TDataSetConsulta::Close()
{
    linhas.clear();
    atual = 0;
    ativo = false;
}

QVariant TDataSetConsulta::FieldByName(const QString &campo) const
{
    return Eof() ? QVariant() : linhas[atual].value(campo.toUpper());
}

bool TDataSetConsulta::Locate(const QString &campo, const QVariant &valor)
{
    for (qsizetype i = 0; i < linhas.size(); ++i)
        if (linhas[i].value(campo.toUpper()) == valor) {
            atual = i;
            return true;
        }
    // A failed search leaves the current row unchanged.
    return false;
}
