// How much faster than the line the scale parser is. A scale at 115200 baud
// (8N1: 10 bits a byte) feeds at most 11520 bytes a second; the counter
// "x_line" is the bytes parsed per second divided by that, and must stay
// above 1000.
#include "devices/U_RotinaBalanca.h"

#include <benchmark/benchmark.h>

#include <QStringList>

namespace {

constexpr double kBytesPorSegundoLinha = 115200 / 10.0;

// Readings of the generic format with changing weights and stability.
QStringList Leituras()
{
    QStringList leituras;
    for (int i = 0; i < 64; ++i)
        leituras << QString::asprintf("\x02%c %07.3f\x03", i % 3 ? 'S' : 'U', 10 + i * 0.125);
    return leituras;
}

TBalanca BalancaGenerica()
{
    TBalanca balanca;
    balanca.FPosicaoCaracterEstabilizacao = 2;
    balanca.FCaracterPesoEstavel = QStringLiteral("S");
    balanca.FPosicaoInicioPeso = 4;
    balanca.FTamanhoPeso = 7;
    balanca.FCasasDecimaisPeso = 3;
    balanca.FUtilizaEstabilizacaoBalanca = 1;
    return balanca;
}

void Relata(benchmark::State &state, qint64 leituras, qint64 bytes)
{
    state.counters["readings_per_s"] = benchmark::Counter(double(leituras), benchmark::Counter::kIsRate);
    state.counters["x_line"] = benchmark::Counter(bytes / kBytesPorSegundoLinha, benchmark::Counter::kIsRate);
}

// Serial path: the packet framer hands over whole readings.
void BM_ProcessarString(benchmark::State &state)
{
    const QStringList leituras = Leituras();
    TBalanca balanca = BalancaGenerica();
    qint64 lidas = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        const QString &leitura = leituras[lidas % leituras.size()];
        balanca.processarString(leitura);
        benchmark::DoNotOptimize(balanca.FPeso);
        ++lidas;
        bytes += leitura.size();
    }
    Relata(state, lidas, bytes);
}
BENCHMARK(BM_ProcessarString);

// Network path: pieces of the stream cut into readings, then parsed.
void BM_GeraStringLeituraEProcessa(benchmark::State &state)
{
    const QString fluxo = Leituras().join(QString());
    QStringList pedacos;
    for (int i = 0; i < fluxo.size(); i += 8)
        pedacos << fluxo.mid(i, 8);
    TBalanca balanca = BalancaGenerica();
    balanca.FCaracterInicioString = 2;
    balanca.FTamanhoBuffer = 10;
    balanca.FPosicaoCaracterEstabilizacao = 1;
    balanca.FPosicaoInicioPeso = 3;
    qint64 lidas = 0;
    qint64 bytes = 0;
    qint64 indice = 0;
    for (auto _ : state) {
        const QString &pedaco = pedacos[indice++ % pedacos.size()];
        bytes += pedaco.size();
        const QString leitura = balanca.geraStringLeitura(pedaco);
        if (!leitura.isEmpty()) {
            balanca.processarString(leitura);
            benchmark::DoNotOptimize(balanca.FPeso);
            ++lidas;
        }
    }
    Relata(state, lidas, bytes);
}
BENCHMARK(BM_GeraStringLeituraEProcessa);

} // namespace

BENCHMARK_MAIN();
