#include "U_ImpressaoEtiquetasLogin.h"

TF_ImpressaoEtiquetasLogin *F_ImpressaoEtiquetasLogin = nullptr;

TF_ImpressaoEtiquetasLogin::TF_ImpressaoEtiquetasLogin(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_ImpressaoEtiquetasLogin"));
    setWindowTitle(QStringLiteral("Impressão de Etiquetas"));
}
