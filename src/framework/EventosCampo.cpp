/*
 * Runs per-widget entry and key handlers from one event filter on the application. The two hashes
 * are keyed by widget, and eventFilter looks up the receiver of each FocusIn or KeyPress.
 */
#include "EventosCampo.h"

#include "entry/U_Erro.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

// Watching the application (the filter installed last runs first) puts the
// field's handlers ahead of the form's key preview.
TEventosCampo::TEventosCampo(QObject *parent) : QObject(parent) { qApp->installEventFilter(this); }

TEventosCampo::~TEventosCampo() { qApp->removeEventFilter(this); }

void TEventosCampo::esquece(QWidget *campo)
{
    // Dropping the entries with the widget keeps a later object at the same address from
    // inheriting its handlers.
    connect(campo, &QObject::destroyed, this, [this, campo] {
        entradas.remove(campo);
        teclas.remove(campo);
    });
}

void TEventosCampo::aoEntrar(QWidget *campo, std::function<void()> handler)
{
    esquece(campo);
    entradas.insert(campo, std::move(handler));
}

void TEventosCampo::aoTeclar(QWidget *campo, std::function<bool(QKeyEvent *)> handler)
{
    esquece(campo);
    teclas.insert(campo, std::move(handler));
}

bool TEventosCampo::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        // value() gives an empty function for an unregistered widget, hence the test.
        if (const auto handler = entradas.value(watched))
            ProtegeEvento(handler);
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto handler = teclas.value(watched);
    // Stays false when the handler throws, so the key still reaches the control.
    bool usada = false;
    if (handler)
        ProtegeEvento([&] { usada = handler(static_cast<QKeyEvent *>(event)); });
    return usada;
}
