#pragma once

#include <QString>

// What the station's next box is: production, or a reversal, a reprint, a
// reprocessing or reclassification, a second copy; and whether one weighing
// is printed as several labels.
struct TModoEstacao {
    QString Operacao = QStringLiteral("PR"); // the lot operation asked for ("PR" production)
    bool producao = false;
    bool Estorno = false;
    bool reimpressao = false;
    bool reprocessa = false;
    bool reclassifica = false;
    bool segunda_via = false;
    bool ultima_etiqueta = false;
    // 1 while "&Múltiplas Etiquetas" is ticked.
    int replicar = 0;
    // The quantity window is open.
    bool multiplas_etiquetas = false;
    // The box a reprint or second copy is about.
    QString numero_caixa;
    // A reprint's own layout instead of the order item's.
    bool layout_padrao = true;
    double layout_impressao = 0;
};
