#pragma once

#include "framework/C_Filter5.h"

class QLabel;
class QProgressBar;
class QSpinBox;
class QStatusBar;
class TF_ImpressaoEtiquetas;

// "Informe a Quantidade de Etiquetas.....": the labels of one weighing
// printed several times. "&Imprimir" starts a run of that many labels, whose
// progress this window shows; "&Cancela" stops it before its next label;
// closing the window waits for the run to end. The company may limit the
// quantity (QUANTIDADE_MAX_ETIQ_MULTIPLA, 0 for none).
class TF_ImpressaoEtiquetaQuantidade : public TFilter5 {
    Q_OBJECT
public:
    explicit TF_ImpressaoEtiquetaQuantidade(TF_ImpressaoEtiquetas &estacao);

    QSpinBox *nedQtdEtq;  // "Quantidade"
    QLabel *Label2;       // what the window is doing
    QProgressBar *Gauge1;
    QStatusBar *BarEtiquetas;
    QToolButton *B_Sair;  // "&Sair"
    // The labels of the run started last.
    qint32 qtde_etiquetas = 0;

    void FormShow();
    void FormClose();
    // Leaving the quantity: refused above the company's limit.
    void nedQtdEtqExit();
    // "&Imprimir"
    void SpeedButton2Click() override;
    // "&Cancela"
    void SpeedButton1Click() override;
    void B_SairClick();
    // Enter prints, Esc cancels.
    bool FormKeyPress(QKeyEvent *key) override;
    void done(int resultado) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    TF_ImpressaoEtiquetas &estacao;
    double limite = 0;

    bool execucaoEmAndamento() const;
};
