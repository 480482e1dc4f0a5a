/*
 * Builds a small dialog body with one numeric field for a weight and sends its key presses to the
 * confirm and cancel handling before the general form handling.
 */
#include "U_ImpressaoEtiquetasTara.h"

#include <QDoubleSpinBox>
#include <QFormLayout>

TF_ImpressaoEtiquetasTara::TF_ImpressaoEtiquetasTara(QWidget *parent)
    : TFilter5(parent), NumEdit2(new QDoubleSpinBox(Corpo))
{
    setObjectName(QStringLiteral("F_ImpressaoEtiquetasTara"));
    setWindowTitle(QStringLiteral("Informe a Tara..."));
    NumEdit2->setObjectName(QStringLiteral("NumEdit2"));
    NumEdit2->setDecimals(3);
    // The decimals are set first because the spin box rounds its limits to them; with the default
    // two, 999999.999 would round to 1000000.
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
    // The base handling runs only for keys that the confirm/cancel test leaves unhandled.
    return TeclaConfirmaCancela(key) || TFilter5::FormKeyPress(key);
}
