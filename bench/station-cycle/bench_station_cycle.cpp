// One station from the scale to the label, on the embedded host database:
// the demo plant's deboning station, opened through its login, weighing
// product 1001 with automatic weighing. The scale (a Toledo on the network)
// and the label printer are sockets of this program, so the clock reads the
// moment the scale's last byte leaves and the moment the label's last byte
// arrives.
//
// BM_ConfirmacaoPesagem  last byte of the reading that makes the weight
//                        stable -> the station's confirmation.
//                        ratio_to_reading_interval = that time / 100 ms (a
//                        scale sending 10 readings a second); target < 0.05.
// BM_EtiquetaDaCaixa     the same last byte -> the label's last byte at the
//                        printer. ratio_to_target = that time / 100 ms;
//                        target < 1.
// BM_CaixasPorMinuto     boxes weighed back to back at the scale's pace
//                        (READINGS a second; a box is two zero readings and
//                        two stable ones), until every label is out.
//                        ratio_to_target = boxes a minute / 120 (ten times a
//                        manual station); target >= 1, with lost and
//                        duplicated both 0.
// BM_ResumoProducao      the production summary refreshed over the order's
//                        boxes of this workstation, a tenth of BOXES and
//                        then BOXES: ms_per_refresh at BOXES, and
//                        per_box_growth = the time a box at BOXES / the
//                        time a box at a tenth (1 while a refresh grows
//                        with the boxes, 10 when with their square); target
//                        < 2. An order runs for days at one workstation.
#include "EnsaioCurto.h"
#include "EnsaioEstacao.h"
#include "EstacaoTeste.h"
#include "ScaleFormat.h"
#include "ScriptedInteraction.h"
#include "TestHostDatabase.h"

#include "entry/U_KORVA.h"
#include "station/U_ImpressaoEtiquetas.h"

#include <DemoPlant.h>
#include <HostDatabase.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QSet>
#include <QTableWidget>
#include <QTcpServer>

#include <benchmark/benchmark.h>

#include <iostream>

namespace {

constexpr double kIntervaloLeituraS = 0.1;
constexpr double kAlvoEtiquetaS = 0.1;
constexpr double kAlvoCaixasPorMinuto = 120;
constexpr double kPesoBruto = 2.5;

struct Bancada {
    TestHostDatabase *host = nullptr;
    TF_ImpressaoEtiquetas *estacao = nullptr;
    QTcpSocket *balanca = nullptr;
    ImpressoraEnsaio *impressora = nullptr;
    QElapsedTimer relogio;
    qint64 confirmacaoNs = 0;
};
Bancada bancada;

// Sends one reading; returns the clock when its last byte has left.
qint64 leitura(double peso)
{
    bancada.balanca->write(scale::format(scale::Model::Toledo, {peso, true}));
    bancada.balanca->flush();
    return bancada.relogio.nsecsElapsed();
}

// One box at `intervaloMs` a reading: the scale empties, then the box
// settles; returns the clock at the last byte of the second stable reading.
qint64 pesaCaixa(int intervaloMs)
{
    leitura(0);
    processa(intervaloMs);
    leitura(0);
    processa(intervaloMs);
    leitura(kPesoBruto);
    processa(intervaloMs);
    return leitura(kPesoBruto);
}

void aguardaFimDasEtiquetas()
{
    aguarda([] { return !bancada.estacao->ExecucaoEtiqueta(); });
}

void BM_ConfirmacaoPesagem(benchmark::State &state)
{
    double total = 0;
    for (auto _ : state) {
        bancada.confirmacaoNs = 0;
        const qint64 ultimoByte = pesaCaixa(100);
        if (!aguarda([] { return bancada.confirmacaoNs != 0; })) {
            falha(state, "the station did not confirm the weighing");
            return;
        }
        const double s = double(bancada.confirmacaoNs - ultimoByte) / 1e9;
        state.SetIterationTime(s);
        total += s;
        aguardaFimDasEtiquetas();
    }
    state.counters["ratio_to_reading_interval"] = total / double(state.iterations()) / kIntervaloLeituraS;
}

void BM_EtiquetaDaCaixa(benchmark::State &state)
{
    double total = 0;
    for (auto _ : state) {
        const qsizetype antes = bancada.impressora->caixas.size();
        const qint64 ultimoByte = pesaCaixa(100);
        if (!aguarda([antes] { return bancada.impressora->caixas.size() > antes; })) {
            falha(state, "no label reached the printer");
            return;
        }
        const double s = double(bancada.impressora->ultimaEtiquetaNs - ultimoByte) / 1e9;
        state.SetIterationTime(s);
        total += s;
        aguardaFimDasEtiquetas();
    }
    state.counters["ratio_to_target"] = total / double(state.iterations()) / kAlvoEtiquetaS;
}

void BM_CaixasPorMinuto(benchmark::State &state)
{
    const int leiturasPorSegundo = int(state.range(0));
    const int caixas = int(state.range(1));
    const int intervaloMs = 1000 / leiturasPorSegundo;
    double perdidas = 0, duplicadas = 0, porMinuto = 0;
    for (auto _ : state) {
        QStringList &recebidas = bancada.impressora->caixas;
        const qsizetype antes = recebidas.size();
        const qint64 inicio = bancada.relogio.nsecsElapsed();
        for (int i = 0; i < caixas; ++i) {
            pesaCaixa(intervaloMs);
            processa(intervaloMs);
        }
        aguarda([&] { return recebidas.size() - antes >= caixas; }, 30000);
        aguardaFimDasEtiquetas();
        processa(200);
        const QStringList desta = recebidas.mid(antes);
        const double segundos = double(bancada.impressora->ultimaEtiquetaNs - inicio) / 1e9;
        state.SetIterationTime(segundos);
        const qsizetype distintas = QSet<QString>(desta.begin(), desta.end()).size();
        perdidas += caixas - distintas;
        duplicadas += desta.size() - distintas;
        porMinuto = double(desta.size()) * 60 / segundos;
    }
    state.counters["boxes_per_minute"] = porMinuto;
    state.counters["ratio_to_target"] = porMinuto / kAlvoCaixasPorMinuto;
    state.counters["lost"] = perdidas;
    state.counters["duplicated"] = duplicadas;
    if (perdidas != 0 || duplicadas != 0)
        falha(state, "boxes were lost or duplicated");
}

// The demo order 1001 of product 1001 (item 10011, process 1) holds `caixas`
// boxes of this workstation.
void completaCaixasDaOrdem(int caixas)
{
    TestHostDatabase &host = *bancada.host;
    const int ja = host.value(QStringLiteral("SELECT COUNT(*) FROM KORVA_PCP.LOTE_ENTRADA WHERE ID_TABELA_PCP = 1001 "
                                             "AND NOME_TERMINAL = ?"),
                              {NomeEstacao()})
                       .toInt();
    hostdb::beginTransaction(host.db());
    for (int i = ja; i < caixas; ++i)
        host.exec(QStringLiteral("INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, "
                                 "SEQUENCIAL_PRODUTO, ID_TABELA_PCP, ID_ITEM_TABELA_PCP, PESO, PRODUCAO, "
                                 "NOME_TERMINAL, DATA_ETIQUETA, ID_PROCESSO) VALUES (KORVA_PCP.SQ_LOTE_ENTRADA.NEXTVAL, "
                                 "?, 101, 1001, 10011, 2.5, 1, ?, SYSDATE, 1)"),
                  {QStringLiteral("R%1").arg(i, 8, 10, QLatin1Char('0')), NomeEstacao()});
    hostdb::commit(host.db());
}

// Milliseconds of one refresh of the summary over rows it shows already (as
// every refresh but the one after a new box), the least of a few.
double msPorResumo()
{
    bancada.estacao->BuscaResumoProducao(QString(), 1001);
    double menor = 0;
    for (int i = 0; i < 3; ++i) {
        // The view lays its rows out meanwhile, as between two boxes.
        processa(50);
        QElapsedTimer relogio;
        relogio.start();
        bancada.estacao->BuscaResumoProducao(QString(), 1001);
        const double ms = double(relogio.nsecsElapsed()) / 1e6;
        menor = i == 0 ? ms : qMin(menor, ms);
    }
    return menor;
}

void BM_ResumoProducao(benchmark::State &state)
{
    const int caixas = int(state.range(0));
    double poucas = 0, muitas = 0;
    for (auto _ : state) {
        completaCaixasDaOrdem(caixas / 10);
        poucas = msPorResumo();
        completaCaixasDaOrdem(caixas);
        muitas = msPorResumo();
        state.SetIterationTime(muitas / 1000);
    }
    if (bancada.estacao->tela().grdResumo->rowCount() < caixas) {
        falha(state, "the summary does not show the order's boxes");
        return;
    }
    state.counters["ms_per_refresh"] = muitas;
    state.counters["per_box_growth"] = (muitas / caixas) / (poucas / (caixas / 10));
}

BENCHMARK(BM_ConfirmacaoPesagem)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(Iteracoes(30));
BENCHMARK(BM_EtiquetaDaCaixa)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(Iteracoes(30));
BENCHMARK(BM_CaixasPorMinuto)
    ->ArgNames({"readings_per_s", "boxes"})
    ->Args({10, Iteracoes(60, 3)})
    ->Args({25, Iteracoes(120, 3)})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_ResumoProducao)
    ->ArgNames({"boxes"})
    ->Arg(Iteracoes(3000, 300))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    TestHostDatabase host;
    hostdb::createDemoPlant(host.folder(), QLatin1String(TestHostDatabase::kUser), host.password());
    host.syncLibrary();
    QTcpServer servidorBalanca;
    servidorBalanca.listen(QHostAddress::LocalHost);
    ImpressoraEnsaio impressora;
    host.exec(QStringLiteral("UPDATE KORVA_PCP.PARAMETRO_BALANCA SET PORTA_IMPRESSORA_1 = ?, ESTACAO = ?"),
              {QStringLiteral("tcp://127.0.0.1:%1").arg(impressora.porta()), NomeEstacao()});
    host.exec(QStringLiteral("UPDATE KORVA_PCP.PARAMETRO_BALANCA_ITEM SET IP = '127.0.0.1', IP_PORTA = ?"),
              {servidorBalanca.serverPort()});
    // Enough to produce that the item never closes during the run.
    host.exec(QStringLiteral("UPDATE KORVA_PCP.ITEM_TABELA_PCP SET QUANTIDADE_PRODUZIR = 1000000"));
    // The deboning lines weigh automatically: a product entry keeps
    // "Pesagem Automática" on (the line's setting decides it, not a tick).
    host.exec(QStringLiteral("UPDATE KORVA_PCP.PARAMETROS SET IMPRESSAO_AUTOMATICA_PRODUCAO = 1"));

    ScriptedInteraction operador;
    int status = 0;
    abreEstacao(host, operador, 0, [&](TF_ImpressaoEtiquetas &estacao) {
        if (!aguarda([&] { return servidorBalanca.hasPendingConnections(); })) {
            std::cerr << "the station did not connect to the scale\n";
            status = 1;
            return;
        }
        bancada.host = &host;
        bancada.estacao = &estacao;
        bancada.balanca = servidorBalanca.nextPendingConnection();
        bancada.impressora = &impressora;
        bancada.relogio.start();
        impressora.relogio = bancada.relogio;
        QObject::connect(&estacao, &TF_ImpressaoEtiquetas::confirmacaoPesagem, &estacao, [] {
            if (bancada.confirmacaoNs == 0)
                bancada.confirmacaoNs = bancada.relogio.nsecsElapsed();
        });
        estacao.B_ProducaoClick();
        estacao.tela().Edit2->setText(QStringLiteral("1001"));
        estacao.Edit2Exit();
        estacao.tela().CheckBox2->setChecked(true);
        benchmark::RunSpecifiedBenchmarks();
        aguardaFimDasEtiquetas();
    });
    for (const QString &mensagem : mensagens(operador))
        std::cerr << "station message: " << qPrintable(mensagem) << '\n';
    benchmark::Shutdown();
    return falhou ? 1 : status;
}
