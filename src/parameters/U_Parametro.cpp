#include "U_Parametro.h"

TF_Parametro *F_Parametro = nullptr;

TF_Parametro::TF_Parametro(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_Parametro"));
    setWindowTitle(QStringLiteral("Parâmetros de Produção"));
}
