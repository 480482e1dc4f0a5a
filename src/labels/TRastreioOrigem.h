#pragma once

#include <QDateTime>
#include <QString>

// The balance of one traced reception item: what was received, what was
// already produced from it and what is left.
struct TRastreioOrigem {
    double idOrdemRecebimento = 0;
    QDateTime dataRecebimento;
    double idRastreioOrigem = 0;
    double pesoRecepcionado = 0;
    double pesoProduzido = 0;
    double saldoProduzir = 0;
    QString unidadeMedida;
};
