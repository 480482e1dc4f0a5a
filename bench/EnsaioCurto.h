#pragma once

// The test suite runs every benchmark as a short smoke run: with
// KORVA_BENCH_SMOKE set a benchmark takes a few iterations, and no time is
// judged; a benchmark that cannot do its work ends with a failure status.

#include <QtGlobal>

inline bool EnsaioCurto() { return qEnvironmentVariableIsSet("KORVA_BENCH_SMOKE"); }

// `completas` iterations in a real run, `curtas` in a smoke run.
inline int Iteracoes(int completas, int curtas = 2) { return EnsaioCurto() ? curtas : completas; }
