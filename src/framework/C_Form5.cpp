/*
 * Turns the shared look into a screen that can be left by button, key or menu and walked through
 * with Enter. Sair1Click clicks B_Sair instead of closing, so the exit runs through one button.
 * Keys arrive from previa, whose callback calls the virtual FormKeyPress; a false answer means the
 * key was not used up there.
 */
#include "C_Form5.h"

#include "BarraFerramentas.h"
#include "EventosSaida.h"
#include "PreviaTeclado.h"

#include "entry/U_Erro.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QToolButton>

TF_Single_Form5::TF_Single_Form5(QWidget *parent)
    : TF_Global_Form5(parent), B_Sair(criaBotaoBarra(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                                                     QStringLiteral("Fechar a tela"))),
      PopupMenu3(new QMenu(this)), Sair1(new QAction(QStringLiteral("&Sair"), this)), OnExit(new TEventosSaida(this)),
      previa(new TPreviaTeclado(this, [this](QKeyEvent *key) { return FormKeyPress(key); }))
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    Sair1->setObjectName(QStringLiteral("Sair1"));
    Sair1->setShortcut(Qt::Key_Escape);
    PopupMenu3->addAction(Sair1);
    addAction(Sair1);
    conectaProtegido(B_Sair, &QToolButton::clicked, this, &TF_Single_Form5::B_SairClick);
    conectaProtegido(Sair1, &QAction::triggered, this, &TF_Single_Form5::Sair1Click);
    // A virtual call in a constructor reaches this class's own version, so a screen's FormCreate
    // override is not run from here.
    FormCreate();
}

void TF_Single_Form5::B_SairClick() { close(); }

void TF_Single_Form5::Sair1Click() { B_Sair->click(); }

void TF_Single_Form5::FormCreate() { QCoreApplication::processEvents(); }

bool TF_Single_Form5::FormKeyPress(QKeyEvent *key)
{
    if (!EhEnter(key))
        return false;
    QWidget *focado = focusWidget();
    if (EnterNaGrade(focado))
        return false;
    if (EhMemo(focado))
        return false;
    focusNextChild();
    return true;
}

void TF_Single_Form5::showEvent(QShowEvent *event)
{
    TF_Global_Form5::showEvent(event);
    // Spontaneous show events come from the window system, as on restoring a minimized window;
    // FormShow runs just for the program's own shows.
    if (!event->spontaneous())
        ProtegeEvento([this] { FormShow(); });
}

void TF_Single_Form5::contextMenuEvent(QContextMenuEvent *event)
{
    PopupMenu3->exec(event->globalPos());
}
