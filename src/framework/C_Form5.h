#pragma once

#include "C_Global_Form5.h"

class QAction;
class QKeyEvent;
class QMenu;
class QToolButton;
class TEventosSaida;
class TPreviaTeclado;

// The base of the library's screens. A screen derives from it, puts its
// commands on ToolBar1 (B_Sair is already there, last), its controls in
// Corpo, and its field validations in OnExit. It gets for free:
// - Enter moves to the next control; in a grid it selects the next column
//   (the first after the last); a memo keeps Enter for a new line;
// - Esc (Sair1 on PopupMenu3) clicks B_Sair, so both leave alike, with any
//   handler the screen added to B_Sair;
// - B_Sair closes through the normal close path (closeEvent runs).
// Screens override FormShow for their work on show and B_SairClick to
// change leaving; handlers are connected with conectaProtegido.
class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget *parent = nullptr);

    QToolButton *B_Sair;
    QMenu *PopupMenu3;
    QAction *Sair1;
    TEventosSaida *OnExit;

    virtual void B_SairClick();
    void Sair1Click();
    // Lets pending window messages run; screens call it first from theirs.
    virtual void FormCreate();
    virtual void FormShow() {}
    // The Enter conventions; true when the key was used up.
    virtual bool FormKeyPress(QKeyEvent *key);

protected:
    void showEvent(QShowEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    TPreviaTeclado *previa;
};
