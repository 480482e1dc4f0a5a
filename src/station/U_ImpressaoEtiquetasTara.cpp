#include "U_ImpressaoEtiquetasTara.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QToolButton>

TF_ImpressaoEtiquetasTara::TF_ImpressaoEtiquetasTara(QWidget *parent)
    : TFilter5(parent), NumEdit2(new QDoubleSpinBox(Corpo))
{
    setObjectName(QStringLiteral("F_ImpressaoEtiquetasTara"));
    setWindowTitle(QStringLiteral("Informe a Tara..."));
    NumEdit2->setObjectName(QStringLiteral("NumEdit2"));
    NumEdit2->setDecimals(3);
    NumEdit2->setRange(-999999.999, 999999.999);
    NumEdit2->setGroupSeparatorShown(true);
    NumEdit2->setButtonSymbols(QAbstractSpinBox::NoButtons);
    QFont fonte = NumEdit2->font();
    fonte.setBold(true);
    fonte.setPixelSize(19);
    NumEdit2->setFont(fonte);
    auto *campos = new QFormLayout(Corpo);
    campos->addRow(QStringLiteral("Tara"), NumEdit2);
}

bool TF_ImpressaoEtiquetasTara::FormKeyPress(QKeyEvent *key)
{
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        SpeedButton2->click();
        return true;
    }
    if (key->key() == Qt::Key_Escape) {
        SpeedButton1->click();
        return true;
    }
    return TFilter5::FormKeyPress(key);
}
