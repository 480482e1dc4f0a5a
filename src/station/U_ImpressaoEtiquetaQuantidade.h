#pragma once

#include "framework/C_Filter5.h"

#include <QPointer>
#include <QVariant>

class QLabel;
class QProgressBar;
class QSpinBox;
class QStatusBar;
class TGeraEtiquetaTesteira;

// "Informe a Quantidade de Etiquetas.....": the labels of one weighing
// printed several times. "&Imprimir" starts a run of that many labels, whose
// progress this window shows; "&Cancela" stops it before its next label;
// closing the window waits for the run to end. The company may limit the
// quantity (QUANTIDADE_MAX_ETIQ_MULTIPLA, 0 for none). The window knows
// nothing of the station: it asks for the labels with `imprimir` and follows
// the run it is given.
class TF_ImpressaoEtiquetaQuantidade : public TFilter5 {
    Q_OBJECT
public:
    explicit TF_ImpressaoEtiquetaQuantidade(QWidget *parent);

    QSpinBox *nedQtdEtq;  // "Quantidade"
    QLabel *Label2;       // what the window is doing
    QProgressBar *Gauge1;
    QStatusBar *BarEtiquetas;
    QToolButton *B_Sair;  // "&Sair"
    // The labels of the run started last.
    qint32 qtde_etiquetas = 0;

    // The company whose limit applies.
    void DefineEmpresa(const QVariant &codigoEmpresa) { empresa = codigoEmpresa; }
    // The label run the window follows: "&Cancela" stops it, closing the
    // window waits for its end; none once it has ended.
    void AcompanhaExecucao(TGeraEtiquetaTesteira *execucao) { this->execucao = execucao; }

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

signals:
    // The window is shown: a run shows its progress on these.
    void aberta(QProgressBar *progresso, QStatusBar *status);
    // "&Imprimir" with an accepted quantity.
    void imprimir(int quantidade);
    // The window has closed, its run ended.
    void fechada();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QVariant empresa;
    double limite = 0;
    QPointer<TGeraEtiquetaTesteira> execucao;

    bool execucaoEmAndamento() const;
};
