#pragma once

#include <QDialog>

// The label station's login, opened by Ex_F_ImpressaoEtiquetasLogin.
class TF_ImpressaoEtiquetasLogin : public QDialog {
    Q_OBJECT
public:
    explicit TF_ImpressaoEtiquetasLogin(QWidget *parent = nullptr);
};

extern TF_ImpressaoEtiquetasLogin *F_ImpressaoEtiquetasLogin;
