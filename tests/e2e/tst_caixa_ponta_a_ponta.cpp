// The road of a box through the whole system: the scale simulator weighs,
// the host application (its own process, on the demo plant) loads the
// plug-in, an operator script logs in, starts production and lets automatic
// weighing confirm each stable weight; the label runs record the boxes in
// the host database and print them on the virtual label printer.
#include "ScaleSimulatorProcess.h"
#include "TestHostDatabase.h"
#include "VirtualPrinterProcess.h"

#include <DemoPlant.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {


// Three boxes a cycle of the scale: 12.5, 11.8 and 13.2 kg gross, each
// settling after a swing and taken off before the next.
const QString kPesagens = QStringLiteral(
    "0:s,0:s,12.480:u,12.500:s,12.500:s,12.500:s,0:u,0:s,0:s,11.790:u,11.800:s,11.800:s,11.800:s,0:u,"
    "0:s,0:s,13.150:u,13.200:s,13.200:s,13.200:s,0:u");
const QList<double> kBrutos{12.5, 11.8, 13.2};
constexpr int kCaixas = 3;

const char *kRoteiro = R"(window F_ImpressaoEtiquetasLogin
type Edit2 %1
key Return
window F_ImpressaoEtiquetas
key F1
type Edit2 1001
key Tab
check CheckBox2
lots %2 90
click B_Sair
)";

struct Lote {
    QString numeroCaixa;
    double peso = 0;
    double tara = 0;
    QString produto;
    QString terminal;
};

// The demo plant in a folder of its own, operated by the test's user, its
// workstation printing on `impressora` and weighing on the scale at
// `balanca` ("127.0.0.1:PORT", or a device taken as COM7).
class Planta {
public:
    Planta() { hostdb::createDemoPlant(host.location(), QLatin1String(TestHostDatabase::kUser), host.password()); }

    TestHostDatabase host;

    void ligaEstacao(const QString &impressora, const QString &balanca,
                     const QString &estacao = QStringLiteral("BALANCA-DEMO"))
    {
        host.exec(QStringLiteral("UPDATE KORVA_PCP.PARAMETRO_BALANCA SET PORTA_IMPRESSORA_1 = ? WHERE ESTACAO = ?"),
                  {impressora, estacao});
        const QString item = QStringLiteral(" WHERE ID_PARAMETRO_BALANCA = (SELECT ID_PARAMETRO_BALANCA "
                                            "FROM KORVA_PCP.PARAMETRO_BALANCA WHERE ESTACAO = ?)");
        if (balanca.startsWith(QLatin1String("127.0.0.1:")))
            host.exec(QStringLiteral("UPDATE KORVA_PCP.PARAMETRO_BALANCA_ITEM SET COMUNICACAO = 'I', "
                                     "IP = '127.0.0.1', IP_PORTA = ?") + item,
                      {balanca.section(u':', 1).toInt(), estacao});
        else
            host.exec(QStringLiteral("UPDATE KORVA_PCP.PARAMETRO_BALANCA_ITEM SET COMUNICACAO = 'S', PORTA = 'COM7', "
                                     "IP = NULL, IP_PORTA = NULL, BITS_SEGUNDOS = 9600, BITS_DADOS = 8") + item,
                      {estacao});
    }

    // The host application on this plant as the workstation `estacao`,
    // playing the operator's script until the plant has `caixas` new boxes;
    // `com7` is the device of a serial scale.
    std::unique_ptr<QProcess> abreHost(const QString &estacao, const QString &roteiro, int caixas,
                                       const QString &com7 = QString()) const
    {
        QFile arquivo(roteiro);
        if (!arquivo.open(QIODevice::WriteOnly))
            return nullptr;
        arquivo.write(QString::fromUtf8(kRoteiro).arg(host.password()).arg(caixas).toUtf8());
        arquivo.close();
        auto aplicacao = std::make_unique<QProcess>();
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        ambiente.insert(QStringLiteral("ClientName"), estacao);
        if (!com7.isEmpty())
            ambiente.insert(QStringLiteral("KORVA_PORT_COM7"), com7);
        aplicacao->setProcessEnvironment(ambiente);
        aplicacao->start(QDir(qEnvironmentVariable("KORVA_BIN")).filePath(QStringLiteral("korva-host")),
                         {QStringLiteral("--db"), host.location(), QStringLiteral("--user"),
                          QLatin1String(TestHostDatabase::kUser), QStringLiteral("--password-stdin"),
                          QStringLiteral("--open"), QStringLiteral("login"), QStringLiteral("--script"), roteiro,
                          QStringLiteral("--summary")});
        aplicacao->write((host.password() + QLatin1Char('\n')).toUtf8());
        aplicacao->closeWriteChannel();
        return aplicacao;
    }

    // The boxes recorded by the run, in order: the lots whose id was not
    // there before (the plant's own lots carry ids far above the sequence).
    QList<Lote> lotesNovos(const QSet<double> &anteriores) const
    {
        QSqlQuery q(host.db());
        QList<Lote> lotes;
        if (!q.exec(QStringLiteral("SELECT L.ID_LOTE_ENTRADA, L.NUMERO_CAIXA, L.PESO, L.TARA_TOTAL, P.CODIGO_PRODUTO, "
                                   "L.NOME_TERMINAL "
                                   "FROM KORVA_PCP.LOTE_ENTRADA L JOIN KORVA_VEN.PRODUTO P "
                                   "ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO ORDER BY L.ID_LOTE_ENTRADA")))
            qWarning() << q.lastError().text();
        while (q.next())
            if (!anteriores.contains(q.value(0).toDouble()))
                lotes << Lote{q.value(1).toString(), q.value(2).toDouble(), q.value(3).toDouble(),
                              q.value(4).toString(), q.value(5).toString()};
        return lotes;
    }

    QSet<double> lotes() const
    {
        QSqlQuery q(host.db());
        QSet<double> ids;
        q.exec(QStringLiteral("SELECT ID_LOTE_ENTRADA FROM KORVA_PCP.LOTE_ENTRADA"));
        while (q.next())
            ids.insert(q.value(0).toDouble());
        return ids;
    }
};

} // namespace

class tst_caixa_ponta_a_ponta : public QObject {
    Q_OBJECT
private slots:
    void caixasDaBalancaAteAEtiqueta_data();
    void caixasDaBalancaAteAEtiqueta();
    void duasEstacoesAoMesmoTempo();
};

void tst_caixa_ponta_a_ponta::caixasDaBalancaAteAEtiqueta_data()
{
    QTest::addColumn<bool>("rede");
    QTest::newRow("Toledo na rede") << true;
    QTest::newRow("Toledo na linha serial") << false;
}

void tst_caixa_ponta_a_ponta::caixasDaBalancaAteAEtiqueta()
{
    QFETCH(bool, rede);
    VirtualPrinterProcess impressora;
    QVERIFY(impressora.port != 0);
    QStringList argumentos{QStringLiteral("--model"), QStringLiteral("toledo"), QStringLiteral("--rate"),
                           QStringLiteral("20"), QStringLiteral("--weights"), kPesagens};
    if (rede)
        argumentos << QStringLiteral("--tcp") << QStringLiteral("0");
    ScaleSimulatorProcess balanca(argumentos);
    QVERIFY(balanca.started());

    Planta planta;
    planta.ligaEstacao(impressora.target(), balanca.where());
    const QSet<double> lotesAnteriores = planta.lotes();

    QTemporaryDir pasta;
    const std::unique_ptr<QProcess> aplicacao = planta.abreHost(
        QStringLiteral("BALANCA-DEMO"), pasta.filePath(QStringLiteral("operador.script")), kCaixas,
        rede ? QString() : balanca.where());
    QVERIFY(aplicacao);
    QVERIFY(aplicacao->waitForFinished(180000));
    const QString saida = QString::fromUtf8(aplicacao->readAllStandardOutput());
    const QString erros = QString::fromUtf8(aplicacao->readAllStandardError());
    QVERIFY2(aplicacao->exitStatus() == QProcess::NormalExit && aplicacao->exitCode() == 0, qPrintable(erros + saida));

    // The boxes in the database: product 1001, one box number after the
    // other from the box-number sequence (nine digits), a net weight that
    // is a gross weight of the scale less the box's tare.
    const QList<Lote> lotes = planta.lotesNovos(lotesAnteriores);
    QVERIFY2(lotes.size() >= kCaixas, qPrintable(saida));
    QVERIFY(saida.contains(QStringLiteral("Boxes recorded: %1").arg(lotes.size())));
    for (int i = 0; i < lotes.size(); ++i) {
        const Lote &lote = lotes[i];
        QCOMPARE(lote.produto, QStringLiteral("1001"));
        QCOMPARE(lote.numeroCaixa.size(), 9);
        QCOMPARE(lote.numeroCaixa.toLongLong(), lotes[0].numeroCaixa.toLongLong() + i);
        QVERIFY2(kBrutos.contains(qRound((lote.peso + lote.tara) * 1000) / 1000.0),
                 qPrintable(QStringLiteral("net %1 + tare %2").arg(lote.peso).arg(lote.tara)));
        QVERIFY(lote.peso > 0);
    }

    // One label for each box, none twice: its box number and net weight.
    for (int i = 0; i < lotes.size(); ++i) {
        const QByteArray etiqueta = impressora.job(i + 1);
        QVERIFY2(etiqueta.contains(lotes[i].numeroCaixa.toLatin1()), etiqueta.constData());
        const QString liquido = QString::number(lotes[i].peso, 'f', 3).replace(u'.', u',');
        QVERIFY2(QString::fromUtf8(etiqueta).contains(liquido), qPrintable(liquido + QLatin1Char(' ') + etiqueta));
    }
    QTest::qWait(300);
    QCOMPARE(impressora.jobs().size(), lotes.size());
}

// Two workstations of the plant on the same database at the same time, each
// a host process of its own with its scale and printer: both weigh, record
// and label boxes, every box number is drawn once and each label goes to the
// printer of the workstation that weighed it.
void tst_caixa_ponta_a_ponta::duasEstacoesAoMesmoTempo()
{
    Planta planta;
    planta.host.exec(QStringLiteral("INSERT INTO KORVA_PCP.PARAMETRO_BALANCA (ID_PARAMETRO_BALANCA, CODIGO_EMPRESA, "
                                    "ESTACAO, TIPO_LEITOR) VALUES (2, 1, 'BALANCA-DOIS', 'L')"));
    planta.host.exec(QStringLiteral("INSERT INTO KORVA_PCP.PARAMETRO_BALANCA_ITEM (ID_PARAMETRO_BALANCA_ITEM, "
                                    "ID_PARAMETRO_BALANCA, ID_BALANCA, DESCRICAO_BALANCA, COMUNICACAO, PADRAO, "
                                    "INICIO_STRING, FIM_STRING, CARACTER_ESTAB, CARACTER_ZERADA, NUMERO_DECIMAIS) "
                                    "VALUES (2, 2, 2, 'Balança dois', 'I', 1, 2, 3, 'E', 'I', 3)"));
    const QStringList nomes{QStringLiteral("BALANCA-DEMO"), QStringLiteral("BALANCA-DOIS")};
    const QStringList simulador{QStringLiteral("--model"), QStringLiteral("toledo"), QStringLiteral("--rate"),
                                QStringLiteral("20"), QStringLiteral("--weights"), kPesagens, QStringLiteral("--tcp"),
                                QStringLiteral("0")};
    VirtualPrinterProcess impressoras[2];
    std::unique_ptr<ScaleSimulatorProcess> balancas[2];
    for (int i = 0; i < 2; ++i) {
        QVERIFY(impressoras[i].port != 0);
        balancas[i] = std::make_unique<ScaleSimulatorProcess>(simulador);
        QVERIFY(balancas[i]->started());
        planta.ligaEstacao(impressoras[i].target(), balancas[i]->where(), nomes[i]);
    }
    const QSet<double> lotesAnteriores = planta.lotes();

    // Each leaves once the plant has as many new boxes as both together
    // weighed in a cycle of their scales.
    QTemporaryDir pasta;
    std::unique_ptr<QProcess> hosts[2];
    for (int i = 0; i < 2; ++i)
        hosts[i] = planta.abreHost(nomes[i], pasta.filePath(nomes[i] + QLatin1String(".script")), 2 * kCaixas);
    for (int i = 0; i < 2; ++i) {
        QVERIFY(hosts[i]->waitForFinished(240000));
        QVERIFY2(hosts[i]->exitStatus() == QProcess::NormalExit && hosts[i]->exitCode() == 0,
                 qPrintable(QString::fromUtf8(hosts[i]->readAllStandardError() + hosts[i]->readAllStandardOutput())));
    }

    const QList<Lote> lotes = planta.lotesNovos(lotesAnteriores);
    QVERIFY(lotes.size() >= 2 * kCaixas);
    QSet<QString> numeros;
    for (const Lote &lote : lotes)
        numeros.insert(lote.numeroCaixa);
    QCOMPARE(numeros.size(), lotes.size());
    for (int i = 0; i < 2; ++i) {
        QList<Lote> daEstacao;
        for (const Lote &lote : lotes)
            if (lote.terminal == nomes[i])
                daEstacao << lote;
        QVERIFY2(!daEstacao.isEmpty(), qPrintable(nomes[i]));
        for (int j = 0; j < daEstacao.size(); ++j)
            QVERIFY2(impressoras[i].job(j + 1).contains(daEstacao[j].numeroCaixa.toLatin1()), qPrintable(nomes[i]));
    }
}

QTEST_GUILESS_MAIN(tst_caixa_ponta_a_ponta)
#include "tst_caixa_ponta_a_ponta.moc"
