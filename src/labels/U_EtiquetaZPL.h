#pragma once

class TGeraEtiquetaTesteira;

// Prints the current label of the run with its primary layout, or with its
// secondary layout when `secundario` (true at once when there is none).
// Keeps the result in the worker's `etiquetaImpressa` and returns it. A
// missing layout ends the run with EAbort.
bool ImprimirEtiquetaLayout(TGeraEtiquetaTesteira &gerador, bool secundario);
