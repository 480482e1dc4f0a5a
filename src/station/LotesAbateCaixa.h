#pragma once

#include "LotesAbate.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

// The slaughter-lot shares of the box being weighed: a list held in memory
// and never written back, edited one row at a time as a dataset is (browse,
// edit, insert). A row is stored only when `validaLinha` accepts it (which
// may fill its slaughter lot); the box's piece quantity is the sum of the
// stored rows' pieces, told through `aoSomarPecas` after every store and
// delete.
class TLotesAbateCaixa {
public:
    enum TEstado { Fechada, Navegando, Editando, Inserindo };

    std::function<bool(TParcelaLoteAbate &linha)> validaLinha;
    std::function<void(int pecas)> aoSomarPecas;

    // Empty and ready; closing tells a piece quantity of 0.
    void Abrir();
    void Fechar();
    bool Aberta() const { return estado != Fechada; }
    TEstado Estado() const { return estado; }
    bool Vazia() const { return linhas.isEmpty(); }
    int Count() const { return int(linhas.size()); }
    int Atual() const { return atual; }
    // The current row as edited (an empty row without one).
    TParcelaLoteAbate Linha() const { return atual >= 0 ? linhas[atual] : TParcelaLoteAbate(); }
    QVariant Campo(int linha, const QString &nome) const;

    // Moves to another row (a pending row must be stored or cancelled first).
    void Posiciona(int linha);
    // Moves to the first row with that sequence; false when none.
    bool Localiza(const QVariant &sequencia);
    // Appends a row and makes it current; a pending row with changes is
    // stored first (false, and no new row, when it is refused), one without
    // changes is dropped.
    bool Inserir();
    // Changes the current row's sequence or pieces (the row goes into edit).
    void DefineSequencia(const QVariant &sequencia);
    void DefinePecas(const QVariant &pecas);
    // Stores the pending row; false (the row stays pending) when refused.
    bool Gravar();
    // Drops the pending changes (a new row goes away).
    void Cancelar();
    void Excluir();
    // The sum of the rows' pieces.
    int SomaPecas() const;

private:
    QList<TParcelaLoteAbate> linhas;
    TParcelaLoteAbate original; // the row being edited, as stored
    int atual = -1;
    TEstado estado = Fechada;
    bool modificada = false;

    void editar();
    void somaPecas();
};
