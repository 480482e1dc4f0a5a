// Two stations on one shared pallet: the demo plant's deboning station runs
// twice, as two workstations ("ESTACAO-A" in this process, "ESTACAO-B" in a
// second copy of this program started with --estacao-parceira), on the same
// host database (embedded, or the server's when KORVA_TEST_SERVER names a
// test cluster), both weighing the alcatra (product 1002, order
// item 10012), whose boxes go onto pallets of three shared by every
// workstation (pallet_distinto 0). Each process holds its own scale (a Toledo
// on the network) and its own label printer as sockets, and weighs as fast
// as its scale sends readings.
//
// BM_PalletCompartilhado  both stations weigh BOXES boxes each, back to back,
//                         at READINGS a second, until every label is out.
//     boxes_per_minute    boxes labelled by the pair a minute;
//                         ratio_to_target = that / 240 (two stations of 120).
//     lost                boxes weighed that are not both recorded and
//                         labelled;
//     duplicated          box numbers labelled or recorded more than once;
//     off_pallet          boxes recorded on no pallet;
//     closed_twice        pallets with more than one pallet label;
//     unlabelled          closed pallets without a pallet label;
//     over_quantity       pallets holding more boxes than programmed;
//     extra_open          open pallets of the item beyond the one shared.
//     All but the first two must be 0: the program fails otherwise.
//
// The two processes talk through the second one's standard input and output,
// one line each: "PRONTA" (its station is weighing), "PESA <ms> <boxes>"
// (weigh), "FEITO" (weighed and labelled), "CONTA" (what its printer got:
// "CONTAGEM <epoch ms of the last label>;<box numbers>;<pallet ids>"), "SAI".
#include "EnsaioCurto.h"
#include "EnsaioEstacao.h"
#include "EstacaoTeste.h"
#include "ScaleFormat.h"
#include "ScriptedInteraction.h"
#include "TestHostDatabase.h"

#include "entry/U_KORVA.h"
#include "station/U_ImpressaoEtiquetas.h"

#include <DemoPlant.h>

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QSet>
#include <QSocketNotifier>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTcpServer>

#include <benchmark/benchmark.h>

#include <iostream>
#include <unistd.h>

namespace {

constexpr const char *kArgParceira = "--estacao-parceira";
constexpr const char *kEstacaoA = "ESTACAO-A";
constexpr const char *kEstacaoB = "ESTACAO-B";
constexpr const char *kProduto = "1002";
constexpr int kItem = 10012;
constexpr double kAlvoCaixasPorMinuto = 2 * 120;
constexpr double kPesoBruto = 2.5;

// One workstation of the pair: its station, its scale's connection and its
// printer.
struct Posto {
    TF_ImpressaoEtiquetas *estacao = nullptr;
    QTcpSocket *balanca = nullptr;
    ImpressoraEnsaio impressora;

    void leitura(double peso)
    {
        balanca->write(scale::format(scale::Model::Toledo, {peso, true}));
        balanca->flush();
    }

    // `caixas` boxes at `intervaloMs` a reading (a box is two zero readings
    // and two stable ones), then every label out: true when each box got
    // its label.
    bool pesa(int intervaloMs, int caixas)
    {
        const qsizetype antes = impressora.caixas.size();
        for (int i = 0; i < caixas; ++i)
            for (double peso : {0.0, 0.0, kPesoBruto, kPesoBruto}) {
                leitura(peso);
                processa(intervaloMs);
            }
        const bool todas = aguarda([&] { return impressora.caixas.size() - antes >= caixas; }, 60000);
        aguarda([this] { return !estacao->ExecucaoEtiqueta(); }, 30000);
        return todas;
    }

    QString contagem() const
    {
        return QString::number(impressora.ultimaEtiquetaMs) + u';' + impressora.caixas.join(u',') + u';'
               + impressora.pallets.join(u',');
    }
};

// Opens the station of this workstation on its line, connected to its
// scale, weighing the shared item's product, and runs `pronta` while it is
// shown. False when the station never came up or never reached its scale.
bool abrePosto(TestHostDatabase &host, ScriptedInteraction &operador, QTcpServer &servidorBalanca, Posto &posto,
               const std::function<void()> &pronta)
{
    bool aberta = false;
    abreEstacao(host, operador, 0, [&](TF_ImpressaoEtiquetas &estacao) {
        if (!aguarda([&] { return servidorBalanca.hasPendingConnections(); }, 30000))
            return;
        aberta = true;
        posto.estacao = &estacao;
        posto.balanca = servidorBalanca.nextPendingConnection();
        estacao.B_ProducaoClick();
        estacao.tela().Edit2->setText(QLatin1String(kProduto));
        estacao.Edit2Exit();
        pronta();
        aguarda([&] { return !estacao.ExecucaoEtiqueta() && !estacao.ExecucaoEtiquetaPallet(); }, 30000);
    });
    for (const QString &mensagem : mensagens(operador))
        std::cerr << NomeEstacao().toStdString() << " station message: " << qPrintable(mensagem) << '\n';
    return aberta;
}

// This workstation's scale and printer in its settings row.
void ligaDispositivos(TestHostDatabase &host, quint16 balanca, quint16 impressora)
{
    host.exec(QStringLiteral("UPDATE KORVA_PCP.PARAMETRO_BALANCA SET PORTA_IMPRESSORA_1 = ? WHERE ESTACAO = ?"),
              {QStringLiteral("tcp://127.0.0.1:%1").arg(impressora), NomeEstacao()});
    host.exec(QStringLiteral("UPDATE KORVA_PCP.PARAMETRO_BALANCA_ITEM SET IP = '127.0.0.1', IP_PORTA = ?"
                             " WHERE ID_PARAMETRO_BALANCA IN"
                             " (SELECT ID_PARAMETRO_BALANCA FROM KORVA_PCP.PARAMETRO_BALANCA WHERE ESTACAO = ?)"),
              {balanca, NomeEstacao()});
}

// ---- the second workstation, in its own process

void linha(const QString &texto)
{
    std::cout << texto.toStdString() << std::endl;
}

int parceira()
{
    TestHostDatabase host(qEnvironmentVariable("KORVA_PAR_BANCO"), qEnvironmentVariable("KORVA_PAR_SENHA"));
    host.syncLibrary();
    QTcpServer servidorBalanca;
    servidorBalanca.listen(QHostAddress::LocalHost);
    Posto posto;
    ligaDispositivos(host, servidorBalanca.serverPort(), posto.impressora.porta());

    QStringList comandos;
    QByteArray entrada;
    bool fim = false;
    QSocketNotifier leitor(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&leitor, &QSocketNotifier::activated, [&] {
        char buffer[1024];
        const ssize_t lidos = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (lidos <= 0) {
            // The first process has gone.
            fim = true;
            leitor.setEnabled(false);
            return;
        }
        entrada.append(buffer, lidos);
        for (qsizetype nl; (nl = entrada.indexOf('\n')) >= 0; entrada.remove(0, nl + 1))
            comandos << QString::fromLatin1(entrada.left(nl)).trimmed();
    });

    ScriptedInteraction operador;
    const bool aberta = abrePosto(host, operador, servidorBalanca, posto, [&] {
        linha(QStringLiteral("PRONTA"));
        while (!fim) {
            aguarda([&] { return fim || !comandos.isEmpty(); }, 3600 * 1000);
            if (comandos.isEmpty())
                continue;
            const QStringList comando = comandos.takeFirst().split(u' ');
            if (comando.value(0) == QLatin1String("PESA")) {
                posto.pesa(comando.value(1).toInt(), comando.value(2).toInt());
                linha(QStringLiteral("FEITO"));
            } else if (comando.value(0) == QLatin1String("CONTA")) {
                linha(QStringLiteral("CONTAGEM ") + posto.contagem());
            } else if (comando.value(0) == QLatin1String("SAI")) {
                fim = true;
            }
        }
    });
    if (!aberta)
        std::cerr << "the second station did not reach its scale\n";
    return aberta ? 0 : 1;
}

// ---- the first workstation, and the benchmark

struct Bancada {
    TestHostDatabase *host = nullptr;
    Posto *posto = nullptr;
    QProcess *parceira = nullptr;
    QStringList respostas; // the second process's lines, not read yet
    QStringList palletsB;  // its pallet labels
    double palletInicial = 0;
};
Bancada bancada;

bool resposta(const QString &inicio, QString *texto = nullptr, int ms = 120000)
{
    const bool chegou = aguarda(
        [&] {
            while (bancada.parceira->canReadLine())
                bancada.respostas << QString::fromUtf8(bancada.parceira->readLine()).trimmed();
            return !bancada.respostas.isEmpty() || bancada.parceira->state() == QProcess::NotRunning;
        },
        ms);
    if (!chegou || bancada.respostas.isEmpty())
        return false;
    const QString primeira = bancada.respostas.takeFirst();
    if (texto)
        *texto = primeira.mid(inicio.size()).trimmed();
    return primeira.startsWith(inicio);
}

void pede(const char *comando)
{
    bancada.parceira->write(comando);
    bancada.parceira->write("\n");
}

struct ContagemParceira {
    qint64 ultimaEtiquetaMs = 0;
    QStringList caixas;
    QStringList pallets;
};

bool contaParceira(ContagemParceira &c)
{
    pede("CONTA");
    QString texto;
    if (!resposta(QStringLiteral("CONTAGEM"), &texto))
        return false;
    const QStringList partes = texto.split(u';');
    c.ultimaEtiquetaMs = partes.value(0).toLongLong();
    c.caixas = partes.value(1).split(u',', Qt::SkipEmptyParts);
    c.pallets = partes.value(2).split(u',', Qt::SkipEmptyParts);
    return true;
}

QList<QVariantList> linhas(const QString &sql, const QVariantList &valores = {})
{
    QSqlQuery q(bancada.host->db());
    q.prepare(sql);
    for (const QVariant &v : valores)
        q.addBindValue(v);
    QList<QVariantList> resultado;
    if (!q.exec())
        return resultado;
    while (q.next()) {
        QVariantList linha;
        for (int i = 0; i < q.record().count(); ++i)
            linha << q.value(i);
        resultado << linha;
    }
    return resultado;
}

double numero(const QString &sql, const QVariantList &valores = {})
{
    const QList<QVariantList> r = linhas(sql, valores);
    return r.isEmpty() ? 0 : r.first().value(0).toDouble();
}

// The item's boxes recorded so far (the demo plant's ids are above those the
// stations draw).
QSet<qint64> lotesDoItem()
{
    QSet<qint64> ids;
    for (const QVariantList &lote :
         linhas(QStringLiteral("SELECT ID_LOTE_ENTRADA FROM KORVA_PCP.LOTE_ENTRADA WHERE ID_ITEM_TABELA_PCP = ?"),
                {kItem}))
        ids << lote.value(0).toLongLong();
    return ids;
}

// The item's pallets of the run, closed, with no pallet label on either
// printer, or holding more boxes than the item programs.
struct PalletsDaCorrida {
    int fechados = 0, semEtiqueta = 0, acimaDoProgramado = 0, abertosAMais = 0, etiquetasDuplas = 0;
};

PalletsDaCorrida contaPallets(const QStringList &etiquetas)
{
    PalletsDaCorrida p;
    QHash<QString, int> porPallet;
    for (const QString &id : etiquetas)
        ++porPallet[id];
    for (const int n : std::as_const(porPallet))
        p.etiquetasDuplas += n > 1;
    const QList<QVariantList> pallets = linhas(
        QStringLiteral("SELECT P.ID_PALLET, P.SITUACAO, I.QUANTIDADE_PRODUZIDA_PALLET,"
                       "       (SELECT COUNT(*) FROM KORVA_PCP.LOTE_ENTRADA L"
                       "         WHERE L.ID_PALLET = P.ID_PALLET AND COALESCE(L.ESTORNO, 0) = 0)"
                       "  FROM KORVA_PCP.PALLET P"
                       "  JOIN KORVA_PCP.ITEM_TABELA_PCP I ON I.ID_ITEM_TABELA_PCP = P.ID_ITEM_TABELA_PCP"
                       " WHERE P.ID_ITEM_TABELA_PCP = ? AND P.ID_PALLET > ?"),
        {kItem, bancada.palletInicial});
    int abertos = 0;
    for (const QVariantList &pallet : pallets) {
        const QString id = QString::number(pallet.value(0).toLongLong());
        const QString situacao = pallet.value(1).toString();
        if (situacao == QLatin1String("C")) {
            ++p.fechados;
            p.semEtiqueta += !porPallet.contains(id);
        }
        abertos += situacao == QLatin1String("I");
        p.acimaDoProgramado += pallet.value(3).toDouble() > pallet.value(2).toDouble();
    }
    p.abertosAMais = qMax(0, abertos - 1);
    return p;
}

void BM_PalletCompartilhado(benchmark::State &state)
{
    const int intervaloMs = 1000 / int(state.range(0));
    const int caixas = int(state.range(1));
    double perdidas = 0, duplicadas = 0, semPallet = 0, porMinuto = 0;
    PalletsDaCorrida pallets;
    for (auto _ : state) {
        ImpressoraEnsaio &impressoraA = bancada.posto->impressora;
        ContagemParceira antesB;
        if (!contaParceira(antesB)) {
            falha(state, "the second station does not answer");
            return;
        }
        const qsizetype antesA = impressoraA.caixas.size();
        const QSet<qint64> lotesAntes = lotesDoItem();
        const qint64 inicio = QDateTime::currentMSecsSinceEpoch();
        pede(QStringLiteral("PESA %1 %2").arg(intervaloMs).arg(caixas).toLatin1().constData());
        bancada.posto->pesa(intervaloMs, caixas);
        if (!resposta(QStringLiteral("FEITO"))) {
            falha(state, "the second station did not finish weighing");
            return;
        }
        // The last full pallet's label may still be on its way.
        ContagemParceira depoisB;
        for (const QDeadlineTimer prazo(30000);;) {
            if (!contaParceira(depoisB)) {
                falha(state, "the second station does not answer");
                return;
            }
            if (contaPallets(impressoraA.pallets + depoisB.pallets).semEtiqueta == 0 || prazo.hasExpired())
                break;
            processa(200);
        }

        QStringList etiquetadas = impressoraA.caixas.mid(antesA) + depoisB.caixas.mid(antesB.caixas.size());
        const QSet<QString> distintas(etiquetadas.begin(), etiquetadas.end());
        QSet<QString> gravadasDistintas;
        qsizetype gravadas = 0;
        for (const QVariantList &caixa :
             linhas(QStringLiteral("SELECT ID_LOTE_ENTRADA, NUMERO_CAIXA, ID_PALLET FROM KORVA_PCP.LOTE_ENTRADA"
                                   " WHERE ID_ITEM_TABELA_PCP = ? AND COALESCE(ESTORNO, 0) = 0"),
                    {kItem})) {
            if (lotesAntes.contains(caixa.value(0).toLongLong()))
                continue;
            ++gravadas;
            gravadasDistintas << caixa.value(1).toString();
            semPallet += caixa.value(2).isNull();
        }
        perdidas += 2 * caixas - QSet<QString>(distintas).intersect(gravadasDistintas).size();
        duplicadas += (etiquetadas.size() - distintas.size()) + (gravadas - gravadasDistintas.size());
        const qint64 ultima = qMax(impressoraA.ultimaEtiquetaMs, depoisB.ultimaEtiquetaMs);
        const double segundos = double(ultima - inicio) / 1000;
        state.SetIterationTime(segundos);
        porMinuto = segundos > 0 ? double(distintas.size()) * 60 / segundos : 0;
        pallets = contaPallets(impressoraA.pallets + depoisB.pallets);
    }
    state.counters["boxes_per_minute"] = porMinuto;
    state.counters["ratio_to_target"] = porMinuto / kAlvoCaixasPorMinuto;
    state.counters["lost"] = perdidas;
    state.counters["duplicated"] = duplicadas;
    state.counters["off_pallet"] = semPallet;
    state.counters["pallets_closed"] = pallets.fechados;
    state.counters["closed_twice"] = pallets.etiquetasDuplas;
    state.counters["unlabelled"] = pallets.semEtiqueta;
    state.counters["over_quantity"] = pallets.acimaDoProgramado;
    state.counters["extra_open"] = pallets.abertosAMais;
    // A failed run shows no counters: they go to the error output then.
    std::cerr << "boxes " << 2 * caixas << " lost " << perdidas << " duplicated " << duplicadas << " off_pallet "
              << semPallet << " pallets_closed " << pallets.fechados << " closed_twice " << pallets.etiquetasDuplas
              << " unlabelled " << pallets.semEtiqueta << " over_quantity " << pallets.acimaDoProgramado
              << " extra_open " << pallets.abertosAMais << '\n';
    if (perdidas != 0 || duplicadas != 0 || semPallet != 0)
        falha(state, "boxes were lost, duplicated or left off their pallet");
    else if (pallets.etiquetasDuplas != 0 || pallets.semEtiqueta != 0 || pallets.acimaDoProgramado != 0
             || pallets.abertosAMais != 0)
        falha(state, "a pallet was closed twice, left without its label, overfilled or opened twice");
    else if (pallets.fechados == 0)
        falha(state, "no pallet was filled");
}

BENCHMARK(BM_PalletCompartilhado)
    ->ArgNames({"readings_per_s", "boxes"})
    ->Args({10, Iteracoes(60, 4)})
    ->Args({25, Iteracoes(120, 4)})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

int primeira(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    TestHostDatabase host;
    hostdb::createDemoPlant(host.location(), QLatin1String(TestHostDatabase::kUser), host.password());
    host.syncLibrary();
    // The second workstation: the demo workstation's settings under its
    // own name (its scale and printer are its process's).
    for (const char *copia :
         {"CREATE TEMP TABLE PB AS SELECT * FROM KORVA_PCP.PARAMETRO_BALANCA WHERE ID_PARAMETRO_BALANCA = 1",
          "UPDATE PB SET ID_PARAMETRO_BALANCA = 2, ESTACAO = 'ESTACAO-B'",
          "INSERT INTO KORVA_PCP.PARAMETRO_BALANCA SELECT * FROM PB",
          "CREATE TEMP TABLE PBI AS SELECT * FROM KORVA_PCP.PARAMETRO_BALANCA_ITEM WHERE ID_PARAMETRO_BALANCA = 1",
          "UPDATE PBI SET ID_PARAMETRO_BALANCA_ITEM = ID_PARAMETRO_BALANCA_ITEM + 1000, ID_PARAMETRO_BALANCA = 2",
          "INSERT INTO KORVA_PCP.PARAMETRO_BALANCA_ITEM SELECT * FROM PBI",
          "UPDATE KORVA_PCP.PARAMETRO_BALANCA SET ESTACAO = 'ESTACAO-A' WHERE ID_PARAMETRO_BALANCA = 1"}) {
        QSqlQuery q(host.db());
        if (!q.exec(QLatin1String(copia))) {
            std::cerr << "cannot set the second workstation up: " << qPrintable(q.lastError().text()) << '\n';
            return 1;
        }
    }
    // Enough to produce that the item never closes during the run.
    host.exec(QStringLiteral("UPDATE KORVA_PCP.ITEM_TABELA_PCP SET QUANTIDADE_PRODUZIR = 1000000"));
    // The deboning lines weigh automatically.
    host.exec(QStringLiteral("UPDATE KORVA_PCP.PARAMETROS SET IMPRESSAO_AUTOMATICA_PRODUCAO = 1"));
    bancada.host = &host;
    bancada.palletInicial =
        numero(QStringLiteral("SELECT COALESCE(MAX(ID_PALLET), 0) FROM KORVA_PCP.PALLET WHERE ID_ITEM_TABELA_PCP = ?"),
               {kItem});

    QTcpServer servidorBalanca;
    servidorBalanca.listen(QHostAddress::LocalHost);
    Posto posto;
    ligaDispositivos(host, servidorBalanca.serverPort(), posto.impressora.porta());
    bancada.posto = &posto;

    QProcess parceira;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("ClientName"), QLatin1String(kEstacaoB));
    ambiente.insert(QStringLiteral("KORVA_PAR_BANCO"), host.location());
    ambiente.insert(QStringLiteral("KORVA_PAR_SENHA"), host.password());
    parceira.setProcessEnvironment(ambiente);
    parceira.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    parceira.start(QCoreApplication::applicationFilePath(), {QLatin1String(kArgParceira)});
    bancada.parceira = &parceira;

    ScriptedInteraction operador;
    const bool aberta = abrePosto(host, operador, servidorBalanca, posto, [&] {
        if (!resposta(QStringLiteral("PRONTA"))) {
            std::cerr << "the second station did not come up\n";
            falhou = true;
            return;
        }
        benchmark::RunSpecifiedBenchmarks();
    });
    if (parceira.state() != QProcess::NotRunning) {
        pede("SAI");
        parceira.closeWriteChannel();
        if (!parceira.waitForFinished(60000))
            parceira.kill();
    }
    if (!aberta)
        std::cerr << "the first station did not reach its scale\n";
    const bool parceiraOk = parceira.exitStatus() == QProcess::NormalExit && parceira.exitCode() == 0;
    benchmark::Shutdown();
    return falhou || !aberta || !parceiraOk ? 1 : 0;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const bool segunda = argc > 1 && qstrcmp(argv[1], kArgParceira) == 0;
    qputenv("ClientName", segunda ? kEstacaoB : kEstacaoA);
    QApplication app(argc, argv);
    return segunda ? parceira() : primeira(argc, argv);
}
