/*
 * Builds the toolbar band and the empty body under it, and publishes the band's parts as members
 * for derived screens to fill.
 */
#include "C_Global_Form5.h"

#include "BarraFerramentas.h"

#include <QFrame>
#include <QVBoxLayout>

TF_Global_Form5::TF_Global_Form5(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("<Inserir um Título>"));
    const TBarraFerramentas barra = criaBarraFerramentas(this);
    Panel_ToolBar = barra.Panel_ToolBar;
    Panel_TopToolBar = barra.Panel_TopToolBar;
    ToolBar1 = barra.ToolBar1;
    Panel_Separator_1 = barra.Panel_Separator_1;
    Bevel_Panel = barra.Bevel_Panel;
    Corpo = new QWidget(this);
    Corpo->setObjectName(QStringLiteral("Corpo"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel_ToolBar);
    // Stretch 1 gives Corpo the spare height, so the band keeps its own.
    layout->addWidget(Corpo, 1);
}
