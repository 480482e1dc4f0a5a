#pragma once

#include <QString>

#include <optional>

// An internal label as registered: its id and the box (lot entry) it went
// into, 0 while in none.
struct TEtiquetaInternaCadastrada {
    double id = 0;
    double idLoteEntrada = 0;
    QString numeroCaixa;
};

// The registered internal label of a barcode; none when not registered.
std::optional<TEtiquetaInternaCadastrada> EtiquetaInternaCadastrada(const QString &codigoBarra);
