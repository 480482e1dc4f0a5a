/*
 * Lays out a small dialog, with a toolbar above an empty body, and closes it with an accepted or a
 * rejected result. Both buttons first run the exit validation of the focused field through
 * LimpaControleAtivo; an exception there skips done, so the dialog stays open. Enter is handled in
 * FormKeyPress, which TPreviaTeclado receives as a callback, and Esc is stopped in keyPressEvent.
 */
#include "C_Filter5.h"

#include "BarraFerramentas.h"
#include "EventosSaida.h"
#include "PreviaTeclado.h"

#include "entry/U_Erro.h"

#include <QFrame>
#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>

TFilter5::TFilter5(QWidget *parent) : QDialog(parent), OnExit(new TEventosSaida(this))
{
    const TBarraFerramentas barra = criaBarraFerramentas(this);
    Panel_ToolBar = barra.Panel_ToolBar;
    Panel_TopToolBar = barra.Panel_TopToolBar;
    ToolBar1 = barra.ToolBar1;
    Panel_Separator_1 = barra.Panel_Separator_1;
    Bevel_Panel = barra.Bevel_Panel;
    SpeedButton2 = criaBotaoBarra(ToolBar1, QStringLiteral("SpeedButton2"), QStringLiteral("&OK"), QString(),
                                  QSize(76, 25));
    SpeedButton1 = criaBotaoBarra(ToolBar1, QStringLiteral("SpeedButton1"), QStringLiteral("&Cancela"), QString(),
                                  QSize(76, 25));
    Corpo = new QWidget(this);
    Corpo->setObjectName(QStringLiteral("Corpo"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel_ToolBar);
    layout->addWidget(Corpo, 1);
    previa = new TPreviaTeclado(this, [this](QKeyEvent *key) { return FormKeyPress(key); });
    conectaProtegido(SpeedButton2, &QToolButton::clicked, this, &TFilter5::SpeedButton2Click);
    conectaProtegido(SpeedButton1, &QToolButton::clicked, this, &TFilter5::SpeedButton1Click);
}

void TFilter5::LimpaControleAtivo() { OnExit->ExecutaSaida(focusWidget()); }

bool TFilter5::TeclaConfirmaCancela(QKeyEvent *key)
{
    if (EhEnter(key)) {
        // Going through click() gives the key the same path as the mouse, including the
        // connection's error handling and the button's enabled state.
        SpeedButton2->click();
        return true;
    }
    if (key->key() == Qt::Key_Escape) {
        SpeedButton1->click();
        return true;
    }
    return false;
}

void TFilter5::SpeedButton2Click()
{
    LimpaControleAtivo();
    done(QDialog::Accepted);
}

void TFilter5::SpeedButton1Click()
{
    LimpaControleAtivo();
    done(QDialog::Rejected);
}

bool TFilter5::FormKeyPress(QKeyEvent *key)
{
    if (!EhEnter(key))
        return false;
    QWidget *focado = focusWidget();
    if (!focado)
        return false;
    if (EnterNaGrade(focado))
        return false;
    try {
        focusNextChild();
    } catch (...) {
        // Moving on never stops the dialog.
    }
    return true;
}

void TFilter5::keyPressEvent(QKeyEvent *event)
{
    // QDialog's own handler rejects the dialog on Esc; returning before it keeps Esc from closing
    // the dialog without running the exit validation.
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}
