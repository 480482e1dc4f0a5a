#pragma once

#include "framework/C_Filter5.h"

class QDoubleSpinBox;

// "Informe a Tara...": a tare typed by the operator. The station keeps it
// preset with the weight of the product's packaging.
class TF_ImpressaoEtiquetasTara : public TFilter5 {
    Q_OBJECT
public:
    explicit TF_ImpressaoEtiquetasTara(QWidget *parent = nullptr);

    QDoubleSpinBox *NumEdit2; // "Tara"

    // Enter confirms (OK), Esc cancels.
    bool FormKeyPress(QKeyEvent *key) override;
};
