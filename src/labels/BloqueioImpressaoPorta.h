#pragma once

#include <QMutex>

// Held by a label run that prints to a port for the whole run, so that runs
// of the process never overlap and two labels never reach a port at the
// same time. Lives as long as the library is loaded.
extern QMutex BloqueioImpressaoPorta;
