#pragma once

#include <QString>

#include <optional>

class TCachedQuery;

// A save check of the production parameter record that refused the record:
// how its message is shown, the message, and the column whose field the
// user is sent back to (empty: the focus stays where it is).
struct TRecusaParametro {
    enum TForma {
        CaixaAviso, // message box "Atenção" with the warning icon
        Aviso,      // the standard warning dialog
        Erro,       // the standard error dialog
    };
    TForma forma = Aviso;
    QString mensagem;
    QString campo;
};

// The record's save checks, in their order, on the row being posted: the
// first refusal, or none when the record may be written.
std::optional<TRecusaParametro> ValidaParametros(const TCachedQuery &registro);
