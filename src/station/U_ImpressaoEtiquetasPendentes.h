#pragma once

#include "Ui_ImpressaoEtiquetasPendentes.h"

#include "labels/CaixaPendente.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <functional>

// "Caixas sem Etiqueta": the boxes this workstation recorded whose label
// never reached the printer, offered when the station opens. The operator
// prints the chosen boxes again, one after the other, or undoes them with
// a reason; closing the window leaves the others waiting for the next
// opening. The window closes by itself once no box is left.
class TF_ImpressaoEtiquetasPendentes : public QDialog {
    Q_OBJECT
public:
    // What an undone box's reason starts with; the operator's reason
    // follows it.
    static inline const QString kMotivoDesfeita = QStringLiteral("07-Caixa sem etiqueta: ");

    // `imprime` prints one box's label again and returns once that print
    // has ended, printed or not.
    TF_ImpressaoEtiquetasPendentes(const QString &estacao, std::function<void(const TCaixaPendente &)> imprime,
                                   QWidget *parent = nullptr);

    const Ui_ImpressaoEtiquetasPendentes &tela() const { return ui; }
    // The boxes listed, oldest first; the first is chosen.
    const QList<TCaixaPendente> &Caixas() const { return caixas; }
    void Mostra(const QList<TCaixaPendente> &lista);

    // The chosen boxes printed again, in the list's order, until one is not
    // printed: the operator has been told why, and it stays in the list.
    void btnImprimirClick();
    // The chosen boxes undone with the typed reason (required), once the
    // operator confirms.
    void btnDesfazerClick();

private:
    Ui_ImpressaoEtiquetasPendentes ui;
    QString estacao;
    std::function<void(const TCaixaPendente &)> imprime;
    QList<TCaixaPendente> caixas;

    QList<TCaixaPendente> escolhidas() const;
    bool listada(double idLoteEntrada) const;
    // The workstation's boxes as they are now; the window closes when none
    // is left.
    void recarrega();
    void ajustaBotoes();
};
