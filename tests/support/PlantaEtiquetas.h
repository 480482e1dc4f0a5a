#pragma once

#include "TestHostDatabase.h"

#include "labels/U_GeraEtiquetaProducao.h"

#include <QPointer>

// A small plant for label runs: company 1 with SIF 1234 and eight-digit box
// numbers, deboning line 1 (factory code 007), order 10 with item 100 of
// product 500 "P500" (1000 kg planned), lot 7, and template layout 1 with the
// box number; the printer port LPT1 is the file "LPT1" in the host's folder.
void criarPlanta(TestHostDatabase &host);

// A box of that plant that passes every check and is recorded and printed.
TEtiqueta etiquetaValida();

// Starts a run and returns once the worker is gone, serving its calls to
// this thread meanwhile.
void executar(TEtiqueta etiqueta);
void aguardarFim(QPointer<TGeraEtiquetaTesteira> gerador);

class ScriptedInteraction;

// The standard messages the operator saw, their font sizes, and how many
// error sounds played.
QStringList mensagens(const ScriptedInteraction &operador);
QList<int> tamanhos(const ScriptedInteraction &operador);
int sonsDeErro(const ScriptedInteraction &operador);
