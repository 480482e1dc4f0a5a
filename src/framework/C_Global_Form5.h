#pragma once

#include <QDialog>

class QFrame;
class QVBoxLayout;

// The look every screen shares: the white toolbar band at the top (commands
// go on ToolBar1, made with criaBotaoBarra) over the screen's body `Corpo`,
// where the screen lays out its own controls. It has no behaviour: screens
// derive from TF_Single_Form5, which adds leaving and the keyboard.
class TF_Global_Form5 : public QDialog {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget *parent = nullptr);

    QFrame *Panel_ToolBar;
    QFrame *Panel_TopToolBar;
    QWidget *ToolBar1;
    QFrame *Panel_Separator_1;
    QFrame *Bevel_Panel;
    QWidget *Corpo;
};
