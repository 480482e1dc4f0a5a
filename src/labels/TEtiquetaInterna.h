#pragma once

#include <QString>

// An internal label read at the station for the box being weighed.
struct TEtiquetaInterna {
    double ID = 0;
    double CODIGO_PRODUTO = 0;
    QString CODIGO_BARRA;
};
