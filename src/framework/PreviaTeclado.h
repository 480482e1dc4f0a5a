#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QKeyEvent;
class QWidget;

// Keyboard preview: the form sees every key pressed in one of its controls
// before the control does. The handler returns true to discard the key.
class TPreviaTeclado : public QObject {
    Q_OBJECT
public:
    TPreviaTeclado(QWidget *form, std::function<bool(QKeyEvent *)> aoTeclar);
    ~TPreviaTeclado() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> form;
    std::function<bool(QKeyEvent *)> aoTeclar;
};

// The Enter conventions of the screens, used by the forms' key previews.
// Either Enter key (the main one or the keypad's).
bool EhEnter(const QKeyEvent *key);
// Enter in a data grid selects the next visible column, the first after the
// last; true when `focado` belongs to a grid (the key then goes on to it).
bool EnterNaGrade(QWidget *focado);
// True when `focado` is a multi-line text (a memo).
bool EhMemo(QWidget *focado);
