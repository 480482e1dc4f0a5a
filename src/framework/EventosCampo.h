#pragma once

#include <QHash>
#include <QObject>

#include <functional>

class QKeyEvent;
class QWidget;

// The entry and key handlers of a form's fields (a field's Enter, KeyDown
// and KeyPress events; its exit handler is TEventosSaida's). A field's key
// handler sees its keys before the form's key preview does, and returns
// true when it used the key up. A handler runs protected (ProtegeEvento),
// so a refusal is shown and stops only that handler.
class TEventosCampo : public QObject {
public:
    explicit TEventosCampo(QObject *parent);
    ~TEventosCampo() override;

    void aoEntrar(QWidget *campo, std::function<void()> handler);
    void aoTeclar(QWidget *campo, std::function<bool(QKeyEvent *)> handler);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QHash<QObject *, std::function<void()>> entradas;
    QHash<QObject *, std::function<bool(QKeyEvent *)>> teclas;

    void esquece(QWidget *campo);
};
