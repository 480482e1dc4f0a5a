#pragma once

#include <QString>
#include <QVariant>

#include <optional>

// The reversal of a produced box: what the box held in the plant is given
// back (its shelf slot, its manufacturing processes, its automatic-
// production row, its internal labels) and the host reverses the lot.
struct TEstornoCaixa {
    double idLoteEntrada = 0;
    // The reversal motive; null when none was given.
    QVariant idMotivoEstorno;
    // The box came from the automated conveyor or a pre-weighing: its
    // automatic-production row lets go of the lot, saying why.
    bool producaoAutomatica = false;
};

// Runs the reversal as one transaction: a failure in any step (the host's
// refusal included) leaves the box as it was, slot, processes and labels
// still its own, and reaches the caller.
void EstornaCaixa(const TEstornoCaixa &estorno);

// Whether the host sends production changes through its approval workflow
// (a reversal then waits for approval).
bool UtilizaWorkflowProducao();

// The pallet a box was stacked on: its situation ("I" open, "C" closed,
// "E" discarded) and the boxes on it still produced (not reversed), the
// box itself among them; none when the box is on no pallet.
struct TPalletDaCaixa {
    double idPallet = 0;
    QString situacao;
    int caixas = 0;
};
std::optional<TPalletDaCaixa> PalletDaCaixa(const QString &numeroCaixa);
