#include "U_EtiquetaZPL.h"

#include "U_GeraEtiquetaProducao.h"

#include <cmath>

// Layouts are not rendered yet: the label goes to no printer and counts as
// printed.
bool ImprimirEtiquetaLayout(TGeraEtiquetaTesteira &gerador, bool secundario)
{
    if (secundario && std::trunc(gerador.etiqueta.idLayoutImpressaoSecundaria) < 1)
        return true;
    gerador.etiquetaImpressa = true;
    return true;
}
