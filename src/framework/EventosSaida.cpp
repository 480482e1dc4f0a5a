/*
 * Runs a field's exit handler when the focus leaves it, by one of two paths. A FocusOut seen by
 * the filter queues the handler, and ExecutaSaida runs it directly for a caller that must know the
 * outcome. The suspenso flag keeps the second path from also setting off the first.
 */
#include "EventosSaida.h"

#include "entry/U_Erro.h"

#include <QFocusEvent>
#include <QWidget>

void TEventosSaida::define(QWidget *campo, std::function<void()> handler)
{
    // Defining a handler again replaces the old one without installing the filter twice.
    if (!handlers.contains(campo))
        campo->installEventFilter(this);
    handlers.insert(campo, std::move(handler));
    connect(campo, &QObject::destroyed, this, [this, campo] { handlers.remove(campo); });
}

void TEventosSaida::ExecutaSaida(QWidget *focado, bool devolveFoco)
{
    if (!focado)
        return;
    // The handler may destroy the widget, so the focus is given back only through this guarded
    // pointer.
    const QPointer<QWidget> campo = focado;
    suspenso = true;
    focado->clearFocus();
    suspenso = false;
    const auto handler = handlers.value(focado);
    try {
        if (handler)
            handler();
    } catch (...) {
        if (campo)
            campo->setFocus(Qt::OtherFocusReason);
        throw;
    }
    if (devolveFoco && campo && campo->isEnabled() && campo->isVisible())
        campo->setFocus(Qt::OtherFocusReason);
}

bool TEventosSaida::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::FocusOut || suspenso)
        return false;
    const Qt::FocusReason motivo = static_cast<QFocusEvent *>(event)->reason();
    // A message box or a menu over the form does not leave the field.
    if (motivo == Qt::ActiveWindowFocusReason || motivo == Qt::PopupFocusReason)
        return false;
    QPointer<QWidget> campo = static_cast<QWidget *>(watched);
    // Run after the focus has moved: the handler may show a dialog.
    QMetaObject::invokeMethod(
        this,
        [this, campo] {
            if (!campo)
                return;
            const auto handler = handlers.value(campo);
            // Becomes true only if the handler returns; an exception stopped by ProtegeEvento
            // leaves it false and the focus goes back.
            bool valido = false;
            ProtegeEvento([&] {
                handler();
                valido = true;
            });
            if (!valido && campo)
                campo->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
    return false;
}
