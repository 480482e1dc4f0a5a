#pragma once

#include "LotesProducao.h"

#include "framework/C_Filter5.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;

// "Informe o Lote": the operator types (or searches) another production lot
// of the station's origin and operation among the user's lots, for the
// following boxes or, with "Alterar Definitivo", for the order item. Each
// valid lot is announced as soon as it is typed; the station takes it.
class TF_ImpressaoEtiquetasAlteraLote : public TFilter5 {
    Q_OBJECT
public:
    TF_ImpressaoEtiquetasAlteraLote(const QString &origem, const QString &operacao, QWidget *parent = nullptr);

    QLineEdit *Edit1;          // lot number
    QToolButton *SpeedButton3; // lot search
    QLabel *Label16;           // the lot's description
    QCheckBox *CheckBox1;      // "Alterar Definitivo"
    // How the dialog ended: 1 OK (also when closed otherwise), 2 Cancel.
    int botaoSaida = 1;

    // The typed lot (an empty one is lot 0) among the user's lots of the
    // origin and operation; refused with the station message and the focus
    // back in the lot edit.
    bool ValidaLoteInformado();
    void SpeedButton3Click();
    void SpeedButton2Click() override;
    void SpeedButton1Click() override;
    // F3 in the lot edit searches; Enter moves on.
    bool FormKeyPress(QKeyEvent *key) override;
    // The dialog closes on Cancel, or with a valid lot.
    void done(int resultado) override;

signals:
    // A valid lot typed or confirmed.
    void loteInformado(const TLoteInformado &lote);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString origem;
    QString operacao;
};
