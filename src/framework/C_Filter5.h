#pragma once

#include <QDialog>

class QFrame;
class QKeyEvent;
class QToolButton;
class TEventosSaida;
class TPreviaTeclado;

// The base of the library's small dialogs (OK / Cancel). A dialog derives
// from it, puts its fields in Corpo and their validations in OnExit, and is
// shown with Interaction::exec. OK first makes the focused field finish its
// validation: when that fails, the error is shown and the dialog stays open;
// only then is the result set. Enter moves to the next control, memos
// included; a grid cycles its columns. Esc does nothing by itself.
class TFilter5 : public QDialog {
    Q_OBJECT
public:
    explicit TFilter5(QWidget *parent = nullptr);

    QFrame *Panel_ToolBar;
    QFrame *Panel_TopToolBar;
    QWidget *ToolBar1;
    QFrame *Panel_Separator_1;
    QFrame *Bevel_Panel;
    QToolButton *SpeedButton2; // &OK
    QToolButton *SpeedButton1; // &Cancela
    QWidget *Corpo;
    TEventosSaida *OnExit;

    virtual void SpeedButton2Click();
    virtual void SpeedButton1Click();
    virtual bool FormKeyPress(QKeyEvent *key);

protected:
    // Takes the focus off the field being edited, running its validation.
    void LimpaControleAtivo();
    // For a dialog whose Enter clicks SpeedButton2 and Esc SpeedButton1
    // (its hidden menu entries); true when the key was one of them.
    bool TeclaConfirmaCancela(QKeyEvent *key);
    void keyPressEvent(QKeyEvent *event) override;

private:
    TPreviaTeclado *previa;
};
