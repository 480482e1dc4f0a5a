/*
 * Copies a query's rows into plain lists and closes the query, so the data outlives it. Abrir
 * fills the lists, Posiciona and Localiza move the current row, and Campo reads from it.
 */
#include "DadosConsulta.h"

#include "Query.h"

void TDadosConsulta::Abrir(TQuery &query)
{
    Fechar();
    query.Open();
    campos = query.FieldNames();
    for (; !query.Eof(); query.Next()) {
        QVariantList linha;
        for (const QString &campo : std::as_const(campos))
            linha << query.FieldByName(campo);
        linhas << linha;
    }
    query.Close();
    atual = linhas.isEmpty() ? -1 : 0;
}

void TDadosConsulta::Fechar()
{
    campos.clear();
    linhas.clear();
    atual = -1;
}

void TDadosConsulta::Posiciona(int linha)
{
    // A row out of range leaves no current row, and Campo then gives null.
    atual = (linha >= 0 && linha < linhas.size()) ? linha : -1;
}

bool TDadosConsulta::Localiza(const QString &campo, const QVariant &valor)
{
    // Values are compared as text, so the number 5 matches "5". When nothing matches, the current
    // row stays where it was.
    for (int i = 0; i < linhas.size(); ++i)
        if (Campo(i, campo).toString() == valor.toString()) {
            atual = i;
            return true;
        }
    return false;
}

QVariant TDadosConsulta::Campo(int linha, const QString &nome) const
{
    const qsizetype coluna = campos.indexOf(nome.toUpper());
    if (coluna < 0 || linha < 0 || linha >= linhas.size())
        return {};
    return linhas[linha][coluna];
}

TDadosConsulta TDadosConsulta::Selecao(const QList<int> &linhasMantidas) const
{
    TDadosConsulta copia;
    copia.campos = campos;
    for (int linha : linhasMantidas)
        copia.linhas << linhas.value(linha);
    copia.atual = copia.linhas.isEmpty() ? -1 : 0;
    return copia;
}
