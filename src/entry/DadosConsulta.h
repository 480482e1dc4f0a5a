#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class TQuery;

// The rows of one statement held in memory with a current row: what a
// screen's look-up combos show and what other screens read from it
// ("the line positioned on the chosen one"). Field names are
// case-insensitive.
class TDadosConsulta {
public:
    // Runs the prepared query and keeps its rows; the current row is the first.
    void Abrir(TQuery &query);
    void Fechar();

    int Count() const { return int(linhas.size()); }
    bool Vazio() const { return linhas.isEmpty(); }
    int Atual() const { return atual; }
    void Posiciona(int linha);
    // Moves to the first row whose field equals the value; false when none.
    bool Localiza(const QString &campo, const QVariant &valor);

    // A copy holding only the given rows, in that order.
    TDadosConsulta Selecao(const QList<int> &linhasMantidas) const;

    // The current row's field (null without a current row).
    QVariant Campo(const QString &nome) const { return Campo(atual, nome); }
    QVariant Campo(int linha, const QString &nome) const;

private:
    QStringList campos;
    QList<QVariantList> linhas;
    int atual = -1;
};
