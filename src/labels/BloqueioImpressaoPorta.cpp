/*
 * Defines the single process-wide mutex that port label runs share.
 */
#include "BloqueioImpressaoPorta.h"

QMutex BloqueioImpressaoPorta;
