#pragma once

#include <QSize>
#include <QString>

class QFrame;
class QHBoxLayout;
class QToolButton;
class QWidget;

// The white toolbar band every screen shares: the panel Panel_ToolBar with
// the top strip Panel_TopToolBar, the toolbar ToolBar1 (first child the
// separator Panel_Separator_1) and the bottom rule Bevel_Panel.
struct TBarraFerramentas {
    QFrame *Panel_ToolBar = nullptr;
    QFrame *Panel_TopToolBar = nullptr;
    QWidget *ToolBar1 = nullptr;
    QFrame *Panel_Separator_1 = nullptr;
    QFrame *Bevel_Panel = nullptr;
};

// Builds the band inside `form` (which owns it); the caller puts
// Panel_ToolBar at the top of its layout.
TBarraFerramentas criaBarraFerramentas(QWidget *form);

// A toolbar command: a flat speed button with a bold navy caption whose "&"
// letter is its accelerator, added after the toolbar's last command.
QToolButton *criaBotaoBarra(QWidget *toolBar, const QString &name, const QString &caption, const QString &hint,
                            QSize size = QSize(70, 26));

// A divider between groups of toolbar commands.
void criaDivisorBarra(QWidget *toolBar, const QString &name);
