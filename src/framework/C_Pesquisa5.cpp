/*
 * Sets up a small window's two actions and shows them in a popup on right click; neither is
 * connected to any work here.
 */
#include "C_Pesquisa5.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>

TF_Pesquisa5::TF_Pesquisa5(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      PopupMenu1(new QMenu(this)), Sair1(new QAction(QStringLiteral("&Sair"), this)),
      Localizar1(new QAction(QStringLiteral("&Localizar"), this))
{
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Sair1->setObjectName(QStringLiteral("Sair1"));
    Sair1->setShortcut(Qt::Key_Escape);
    Localizar1->setObjectName(QStringLiteral("Localizar1"));
    Localizar1->setShortcut(Qt::Key_F9);
    PopupMenu1->addAction(Sair1);
    PopupMenu1->addAction(Localizar1);
    // Actions held just by a closed popup menu do not answer their keys; adding them to the window
    // makes Esc and F9 work.
    addActions({Sair1, Localizar1});
}

void TF_Pesquisa5::contextMenuEvent(QContextMenuEvent *event)
{
    PopupMenu1->exec(event->globalPos());
}
