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
};

// The demo plant in a folder of its own, operated by the test's user, its
// workstation printing on `impressora` and weighing on the scale at
// `balanca` ("127.0.0.1:PORT", or a device taken as COM7).
class Planta {
public:
    Planta() { hostdb::createDemoPlant(host.location(), QLatin1String(TestHostDatabase::kUser), host.password()); }

    TestHostDatabase host;

    void ligaEstacao(const QString &impressora, const QString &balanca)
    {
        host.exec(QStringLiteral("UPDATE KORVA_PCP.PARAMETRO_BALANCA SET PORTA_IMPRESSORA_1 = ? "
                                 "WHERE ESTACAO = 'BALANCA-DEMO'"),
                  {impressora});
        if (balanca.startsWith(QLatin1String("127.0.0.1:")))
            host.exec(QStringLiteral("UPDATE KORVA_PCP.PARAMETRO_BALANCA_ITEM SET COMUNICACAO = 'I', "
                                     "IP = '127.0.0.1', IP_PORTA = ?"),
                      {balanca.section(u':', 1).toInt()});
        else
            host.exec(QStringLiteral("UPDATE KORVA_PCP.PARAMETRO_BALANCA_ITEM SET COMUNICACAO = 'S', PORTA = 'COM7', "
                                     "IP = NULL, IP_PORTA = NULL, BITS_SEGUNDOS = 9600, BITS_DADOS = 8"));
    }

    // The boxes recorded by the run, in order: the lots whose id was not
    // there before (the plant's own lots carry ids far above the sequence).
    QList<Lote> lotesNovos(const QSet<double> &anteriores) const
    {
        QSqlQuery q(host.db());
        QList<Lote> lotes;
        if (!q.exec(QStringLiteral("SELECT L.ID_LOTE_ENTRADA, L.NUMERO_CAIXA, L.PESO, L.TARA_TOTAL, P.CODIGO_PRODUTO "
                                   "FROM KORVA_PCP.LOTE_ENTRADA L JOIN KORVA_VEN.PRODUTO P "
                                   "ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO ORDER BY L.ID_LOTE_ENTRADA")))
            qWarning() << q.lastError().text();
        while (q.next())
            if (!anteriores.contains(q.value(0).toDouble()))
                lotes << Lote{q.value(1).toString(), q.value(2).toDouble(), q.value(3).toDouble(),
                              q.value(4).toString()};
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
    const QString roteiro = pasta.filePath(QStringLiteral("operador.script"));
    QFile arquivo(roteiro);
    QVERIFY(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(QString::fromUtf8(kRoteiro).arg(planta.host.password()).arg(kCaixas).toUtf8());
    arquivo.close();

    QProcess aplicacao;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    ambiente.insert(QStringLiteral("ClientName"), QStringLiteral("BALANCA-DEMO"));
    if (!rede)
        ambiente.insert(QStringLiteral("KORVA_PORT_COM7"), balanca.where());
    aplicacao.setProcessEnvironment(ambiente);
    aplicacao.start(QDir(qEnvironmentVariable("KORVA_BIN")).filePath(QStringLiteral("korva-host")),
                    {QStringLiteral("--db"), planta.host.location(), QStringLiteral("--user"),
                     QLatin1String(TestHostDatabase::kUser),
                     QStringLiteral("--password-stdin"), QStringLiteral("--open"), QStringLiteral("login"),
                     QStringLiteral("--script"), roteiro, QStringLiteral("--summary")});
    aplicacao.write((planta.host.password() + QLatin1Char('\n')).toUtf8());
    aplicacao.closeWriteChannel();
    QVERIFY(aplicacao.waitForFinished(180000));
    const QString saida = QString::fromUtf8(aplicacao.readAllStandardOutput());
    const QString erros = QString::fromUtf8(aplicacao.readAllStandardError());
    QVERIFY2(aplicacao.exitStatus() == QProcess::NormalExit && aplicacao.exitCode() == 0, qPrintable(erros + saida));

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

QTEST_GUILESS_MAIN(tst_caixa_ponta_a_ponta)
#include "tst_caixa_ponta_a_ponta.moc"
