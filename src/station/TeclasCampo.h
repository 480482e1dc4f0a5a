#pragma once

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QWidget>

#include <functional>

// A field's own key and entry events: aoTeclar sees every key pressed in
// the field before the field does and returns true to consume it; aoEntrar
// runs when the field gets the focus.
class TTeclasCampo : public QObject {
    Q_OBJECT
public:
    TTeclasCampo(QWidget *campo, std::function<bool(QKeyEvent *)> teclar, std::function<void()> entrar = {})
        : QObject(campo), aoTeclar(std::move(teclar)), aoEntrar(std::move(entrar))
    {
        campo->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && aoTeclar)
            return aoTeclar(static_cast<QKeyEvent *>(event));
        if (event->type() == QEvent::FocusIn && aoEntrar)
            aoEntrar();
        return false;
    }

private:
    std::function<bool(QKeyEvent *)> aoTeclar;
    std::function<void()> aoEntrar;
};
