#pragma once

#include <QDialog>

// The production parameter list, opened by Ex_F_ParametroPCP.
class TF_Parametro : public QDialog {
    Q_OBJECT
public:
    explicit TF_Parametro(QWidget *parent = nullptr);
};

extern TF_Parametro *F_Parametro;
