// Labels per second through the label worker on the embedded host database:
// the checks and the recording of each box, printing to no printer. The
// fastest label printer needs 0.34 s for one label; the worker's share of a
// label must stay under 5 % of it (ratio_to_printer below 0.05).
#include "EnsaioCurto.h"
#include "PlantaEtiquetas.h"
#include "ScriptedInteraction.h"

#include "entry/Query.h"

#include <QApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

namespace {

constexpr double kSegundosPorEtiquetaNaImpressora = 0.34;
constexpr int kEtiquetasPorExecucao = 20;

TestHostDatabase *host = nullptr;

void aguardar(QPointer<TGeraEtiquetaTesteira> gerador)
{
    while (gerador) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Forty loose shelves of fifty slots, enough for every box the benchmark
// places.
void criarPrateleiras()
{
    host->exec(QStringLiteral("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 40) "
                              "INSERT INTO KORVA_PCP.PRATELEIRA (ID_PRATELEIRA, NUMERO_PRATELEIRA, CORREDOR) "
                              "SELECT I, I, 'A' FROM N"));
    host->exec(QStringLiteral("WITH RECURSIVE N(I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < 1999) "
                              "INSERT INTO KORVA_PCP.ITEM_PRATELEIRA (ID_ITEM_PRATELEIRA, ID_PRATELEIRA, ORDEM) "
                              "SELECT I + 1, I / 50 + 1, I % 50 + 1 FROM N"));
}

// range(0): 1 places each box on a shelf as well.
void BM_EtiquetaTesteira(benchmark::State &state)
{
    quint64 etiquetas = 0;
    quint64 instrucoes = 0;
    qint64 nanossegundos = 0;
    for (auto _ : state) {
        TEtiqueta e = etiquetaValida();
        e.qtdEtiquetas = kEtiquetasPorExecucao;
        e.atualizaPrateleira = state.range(0) == 1;
        e.tipoPrateleira = QStringLiteral("A");
        const quint64 antes = TQuery::Executados();
        QElapsedTimer relogio;
        relogio.start();
        aguardar(TGeraEtiquetaTesteira::CriarEtq(std::move(e), false));
        nanossegundos += relogio.nsecsElapsed();
        instrucoes += TQuery::Executados() - antes;
        etiquetas += kEtiquetasPorExecucao;
    }
    const double segundosPorEtiqueta = nanossegundos / 1e9 / double(etiquetas);
    state.counters["labels_per_s"] = 1 / segundosPorEtiqueta;
    state.counters["ms_per_label"] = segundosPorEtiqueta * 1000;
    state.counters["statements_per_label"] = double(instrucoes) / double(etiquetas);
    state.counters["ratio_to_printer"] = segundosPorEtiqueta / kSegundosPorEtiquetaNaImpressora;
}

BENCHMARK(BM_EtiquetaTesteira)
    ->ArgName("shelf")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(Iteracoes(10, 1))
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TestHostDatabase banco;
    host = &banco;
    banco.syncLibrary();
    criarPlanta(banco);
    criarPrateleiras();
    ScriptedInteraction operador; // no message is expected; none may block
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Every label of every run must have been recorded, and none refused.
    const int gravadas = banco.value(QStringLiteral("SELECT COUNT(*) FROM KORVA_PCP.LOTE_ENTRADA")).toInt();
    if (!operador.events().isEmpty() || gravadas % kEtiquetasPorExecucao != 0 || gravadas == 0) {
        qWarning("%d labels recorded; the operator was shown: %s", gravadas, qPrintable(operador.texts().join(u'|')));
        return 1;
    }
    return 0;
}
