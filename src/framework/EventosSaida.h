#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

// The exit handlers (OnExit) of a form's fields: a field's handler runs when
// the focus leaves it for another control of the form; when the handler
// fails, the error is shown (ProtegeEvento) and the focus goes back to the
// field. OK and save buttons run the focused field's handler themselves
// (ExecutaSaida) before they act, so a value is never taken unvalidated.
class TEventosSaida : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    void define(QWidget *campo, std::function<void()> handler);
    bool temHandler(QWidget *campo) const { return handlers.contains(campo); }

    // Makes the focused field finish exactly once: takes the focus off it
    // (an edit in course is written to its field), then runs its handler. A
    // failure propagates and the field gets the focus back; so does it
    // after success when `devolveFoco`.
    void ExecutaSaida(QWidget *focado, bool devolveFoco = false);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QHash<QWidget *, std::function<void()>> handlers;
    bool suspenso = false;
};
