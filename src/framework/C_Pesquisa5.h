#pragma once

#include <QDialog>

class QAction;
class QMenu;

// The base of the small look-up windows: a tool window, always on top,
// with the popup menu items Sair1 (Esc) and Localizar1 (F9). A look-up
// window derives from it and connects the two actions to its own work.
class TF_Pesquisa5 : public QDialog {
    Q_OBJECT
public:
    explicit TF_Pesquisa5(QWidget *parent = nullptr);

    QMenu *PopupMenu1;
    QAction *Sair1;
    QAction *Localizar1;

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
};
