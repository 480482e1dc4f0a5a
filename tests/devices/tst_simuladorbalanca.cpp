// The scale simulator as the station meets it: each model's packets on a
// pseudo-terminal, readings that the parser turns into stable weights over
// a serial port and over TCP, the Prix read command, and a clean exit.
#include "Enxurrada.h"
#include "ScaleSimulatorProcess.h"
#include "ScriptedInteraction.h"

#include "devices/TComDataPacket.h"
#include "devices/TComPort.h"
#include "devices/U_PortaComunicacao.h"
#include "devices/U_RotinaBalanca.h"

#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

// Starts the simulator as a separate process in each test, reads from it as a station would, and
// checks either the raw bytes or the weight a TBalanca makes of them. Data arrives through a
// TComPort on the device the simulator reports, or through a QTcpSocket on the port it reports, so
// started() has to succeed before either address is used. Tests share no simulator: each builds
// its own with the script it needs. Most waits block with a timeout per call, while those that
// rely on signals spin the event loop through QTRY_VERIFY_WITH_TIMEOUT.
class TstSimuladorBalanca : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void formatos_data();
    void formatos();
    void leituraGenericaPelaPortaSerial();
    void protocolo2PelaRedeAteOFimDoRoteiro();
    void prixRespondeAoComando();
    void pesoDigitadoNaEntrada();
    void terminaComSigterm();
    void portaFechaQuandoALinhaCai();
    void recusaLeituraInvalida();
    void enxurradaDeComandosComMemoriaLimitada();

private:
    // Lives as long as the test object, so the folder outlasts the simulators started in the tests
    // and is removed with its contents at the end.
    QTemporaryDir pasta;
};

void TstSimuladorBalanca::initTestCase()
{
    // QtTest runs this slot before the first test. Child processes inherit the environment of this
    // one, so the variable must be set before a simulator starts.
    qputenv("TMPDIR", pasta.path().toLocal8Bit());
}

void TstSimuladorBalanca::formatos_data()
{
    QTest::addColumn<QString>("modelo");
    QTest::addColumn<QByteArray>("estavel");   // 12.5 stable
    QTest::addColumn<QByteArray>("instavel");  // -1.25 unstable
    QTest::newRow("generic") << "generic" << QByteArray("\x02S 012.500\x03") << QByteArray("\x02U -01.250\x03");
    QTest::newRow("toledo") << "toledo" << QByteArray("\x02" "0E 012500\x03") << QByteArray("\x02" "0I 001250\x03");
    QTest::newRow("lider") << "lider" << QByteArray("\x02 12.500E\x03") << QByteArray("\x02 -1.250I\x03");
    QTest::newRow("digitron") << "digitron" << QByteArray("\x02" "E012500\x03") << QByteArray("\x02I001250\x03");
    QTest::newRow("libratek") << "libratek" << QByteArray("\x02" "E,ID:001,TARA:0.0, 12.500\x03")
                              << QByteArray("\x02M,ID:001,TARA:0.0, -1.250\x03");
    QTest::newRow("protocol2") << "protocol2" << QByteArray("[0012.500]\r\n") << QByteArray("[U-01.250]\r\n");
}

void TstSimuladorBalanca::formatos()
{
    QFETCH(QString, modelo);
    QFETCH(QByteArray, estavel);
    QFETCH(QByteArray, instavel);
    ScaleSimulatorProcess simulador({"--model", modelo, "--rate", "50", "--weights", "12.5:s,-1.25:u"});
    QVERIFY(simulador.started());
    TComPort porta;
    porta.setPort(simulador.where());
    QVERIFY(porta.Open());
    QByteArray recebido;
    // A read may end in the middle of a packet, so bytes are gathered and searched as a whole. The
    // 10 seconds apply to each wait, not to the loop; the size limit is what stops a stream that
    // keeps coming but never holds the expected packets.
    while (!(recebido.contains(estavel) && recebido.contains(instavel)) && recebido.size() < 100000
           && porta.waitForReadyRead(10000))
        recebido += porta.readAll();
    // Percent encoding makes the control bytes around a packet visible in the failure message.
    QVERIFY2(recebido.contains(estavel), recebido.toPercentEncoding().constData());
    QVERIFY2(recebido.contains(instavel), recebido.toPercentEncoding().constData());
}

// The station's path for a generic scale: the scale port opened from the
// settings, packets framed by STX and ETX, weights by position.
void TstSimuladorBalanca::leituraGenericaPelaPortaSerial()
{
    ScaleSimulatorProcess simulador({"--rate", "50", "--weights", "0:u,2.345:u,2.345:s"});
    QVERIFY(simulador.started());
    // Ties the name COM4, used in the settings below, to the simulator's device, whose path is
    // known only at run time. It has to be set before AbrirPortaBalanca opens the port.
    qputenv("KORVA_PORT_COM4", simulador.where().toLocal8Bit());
    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    p.LinhaBalanca.PortaComunicacao = QStringLiteral("COM4");
    p.LinhaBalanca.BitsSegundos = 9600;
    p.LinhaBalanca.BitsDados = 8;
    p.LinhaBalanca.BitsParada = 1;
    ScriptedInteraction operador;
    TComPort porta;
    QVERIFY(AbrirPortaBalanca(&porta, p));

    TBalanca balanca;
    // Positions count from 1 with STX included. In STX "S 002.345" ETX the stability letter is
    // character 2 and the weight is characters 4 to 10, seven in all. An unstable packet has U in
    // place of S.
    balanca.FPosicaoCaracterEstabilizacao = 2;
    balanca.FCaracterPesoEstavel = QStringLiteral("S");
    balanca.FPosicaoInicioPeso = 4;
    balanca.FTamanhoPeso = 7;
    balanca.FCasasDecimaisPeso = 3;
    balanca.FUtilizaEstabilizacaoBalanca = 1;
    TComDataPacket pacote;
    pacote.StartString = QStringLiteral("\x02");
    pacote.StopString = QStringLiteral("\x03");
    pacote.setComPort(&porta);
    QList<QPair<double, bool>> pesos;
    // The weight and its stability are copied after each packet, since the next one overwrites
    // them in balanca.
    connect(&pacote, &TComDataPacket::Packet, this, [&](const QString &leitura) {
        balanca.processarString(leitura);
        pesos << qMakePair(balanca.FPeso, balanca.FPesoEstavel);
    });
    // The script plays in a loop: reading may start anywhere in it.
    QTRY_VERIFY_WITH_TIMEOUT(pesos.contains(qMakePair(2.345, true)) && pesos.contains(qMakePair(2.345, false))
                                 && pesos.contains(qMakePair(0.0, false)),
                             10000);
    QVERIFY(operador.events().isEmpty());
}

// A network scale: readings cut from the TCP stream, protocol 2; with
// --once the simulator closes the connection after the script and exits.
void TstSimuladorBalanca::protocolo2PelaRedeAteOFimDoRoteiro()
{
    ScaleSimulatorProcess simulador(
        {"--model", "protocol2", "--tcp", "0", "--rate", "50", "--once", "--weights", "7:u,7.25:s,7.25:s,7.25:s"});
    QVERIFY(simulador.started());
    QTcpSocket cliente;
    cliente.connectToHost(QHostAddress::LocalHost, simulador.tcpPort());
    QVERIFY(cliente.waitForConnected(10000));
    TBalanca balanca;
    balanca.FProtocoloCapturaPeso = 2;
    balanca.FUtilizaEstabilizacaoBalanca = 1;
    balanca.FCaracterInicioString = '[';
    // A packet such as [0007.250] has ten characters and is followed by CR and LF, twelve in all;
    // eleven reaches as far as the CR.
    balanca.FTamanhoBuffer = 11;
    int aceitas = 0;
    while (cliente.state() == QAbstractSocket::ConnectedState && cliente.waitForReadyRead(10000)) {
        // One read may bring several readings or part of one. The first call hands over the new
        // bytes; the calls with an empty string add nothing and draw out what is already buffered,
        // until no reading is left.
        for (QString leitura = balanca.geraStringLeitura(QString::fromLatin1(cliente.readAll())); !leitura.isEmpty();
             leitura = balanca.geraStringLeitura(QString())) {
            balanca.processarString(leitura);
            aceitas += balanca.FStringProcessada;
        }
    }
    // Four readings are sent, one unstable 7 and three stable 7.25, and exactly one must be
    // accepted.
    QCOMPARE(aceitas, 1);
    QCOMPARE(balanca.FPeso, 7.25);
    QVERIFY(balanca.FPesoEstavel);
    QVERIFY(simulador.process().waitForFinished(10000));
    // An exit code means something only after a normal exit, so a crash is ruled out first.
    QCOMPARE(simulador.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(simulador.process().exitCode(), 0);
}

void TstSimuladorBalanca::prixRespondeAoComando()
{
    // No --rate here: readings are asked for. The 3.5 has no suffix and is still expected as
    // stable, with the letter S.
    ScaleSimulatorProcess simulador({"--model", "prix", "--tcp", "0", "--once", "--weights", "3.5,4:s"});
    QVERIFY(simulador.started());
    QTcpSocket cliente;
    cliente.connectToHost(QHostAddress::LocalHost, simulador.tcpPort());
    QVERIFY(cliente.waitForConnected(10000));
    QByteArray respostas;
    for (const QByteArray esperado : {QByteArray("\x02S 003.500\x03"), QByteArray("\x02S 004.000\x03")}) {
        // Each command moves the script one reading on: the first is answered with 3.500, the
        // second with 4.000. The next command waits for the previous answer, and endsWith also
        // fails if anything follows the expected packet.
        cliente.write("\x05");
        QVERIFY(cliente.waitForBytesWritten(10000));
        while (!respostas.contains(esperado) && cliente.waitForReadyRead(10000))
            respostas += cliente.readAll();
        QVERIFY2(respostas.endsWith(esperado), respostas.constData());
    }
    QVERIFY(simulador.process().waitForFinished(10000));
    QCOMPARE(simulador.process().exitCode(), 0);
}

// Without a script, each line typed becomes the reading sent; with --once
// the end of the input ends the simulator.
void TstSimuladorBalanca::pesoDigitadoNaEntrada()
{
    ScaleSimulatorProcess simulador({"--tcp", "0", "--rate", "50", "--once"});
    QVERIFY(simulador.started());
    QTcpSocket cliente;
    cliente.connectToHost(QHostAddress::LocalHost, simulador.tcpPort());
    QVERIFY(cliente.waitForConnected(10000));
    QByteArray recebido;
    simulador.process().write("3.5:u\n");
    // No event loop runs here, so this wait is what pushes the line out to the simulator.
    QVERIFY(simulador.process().waitForBytesWritten(10000));
    while (!recebido.contains("\x02U 003.500\x03") && recebido.size() < 100000 && cliente.waitForReadyRead(10000))
        recebido += cliente.readAll();
    QVERIFY2(recebido.contains("\x02U 003.500\x03"), recebido.constData());
    simulador.process().closeWriteChannel();
    QVERIFY(simulador.process().waitForFinished(10000));
    QCOMPARE(simulador.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(simulador.process().exitCode(), 0);
}

void TstSimuladorBalanca::terminaComSigterm()
{
    // With no arguments the simulator offers a device instead of a TCP port, hence the check for a
    // path under /dev/.
    ScaleSimulatorProcess simulador({});
    QVERIFY(simulador.started());
    QVERIFY(simulador.where().startsWith(QLatin1String("/dev/")));
    simulador.process().terminate();
    QVERIFY(simulador.process().waitForFinished(10000));
    // On Unix terminate() sends SIGTERM, and a process killed by it would be reported as
    // CrashExit. NormalExit with code 0 therefore shows that the simulator caught the signal and
    // left by itself.
    QCOMPARE(simulador.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(simulador.process().exitCode(), 0);
}

// When the scale's side of the line goes away the port reports read errors
// without end; it closes itself instead, and reads as closed.
void TstSimuladorBalanca::portaFechaQuandoALinhaCai()
{
    ScaleSimulatorProcess simulador({"--rate", "50"});
    QVERIFY(simulador.started());
    TComPort porta;
    porta.setPort(simulador.where());
    QVERIFY(porta.Open());
    // Data must have arrived before the simulator is ended, so that a working line is cut and not
    // one still starting.
    QVERIFY(porta.waitForReadyRead(10000));
    simulador.process().terminate();
    QVERIFY(simulador.process().waitForFinished(10000));
    // The macro keeps processing events while it waits, which lets the port react to the lost
    // line.
    QTRY_VERIFY_WITH_TIMEOUT(!porta.isOpen(), 10000);
}

void TstSimuladorBalanca::recusaLeituraInvalida()
{
    QProcess simulador;
    // The first reading is valid and the second is not: one bad item refuses the whole script,
    // with exit code 2 and the item quoted in the error output.
    simulador.start(ScaleSimulatorProcess::program(), {"--weights", "1.5:s,abc"});
    QVERIFY(simulador.waitForFinished(10000));
    QCOMPARE(simulador.exitCode(), 2);
    QVERIFY(simulador.readAllStandardError().contains("abc"));
}

// A client that floods read commands and never reads the readings costs the
// simulator a bounded amount of memory; the other clients still get theirs.
void TstSimuladorBalanca::enxurradaDeComandosComMemoriaLimitada()
{
    // Without --once the simulator goes on serving after its script, as both clients need.
    ScaleSimulatorProcess simulador({"--model", "prix", "--tcp", "0", "--weights", "3.5:s"});
    QVERIFY(simulador.started());
    QTcpSocket enxurrada;
    enxurrada.connectToHost(QHostAddress::LocalHost, simulador.tcpPort());
    QVERIFY(enxurrada.waitForConnected(10000));
    // Each byte is a command, and its answer takes 11 bytes. Eight MiB of commands would call for
    // 88 MiB of answers, well over the 48 MiB allowed below, so keeping them all would fail the
    // test.
    QVERIFY(Inundar(enxurrada, QByteArray(64 * 1024, '\x05'), 8 * 1024 * 1024));

    // The flooding socket stays open and unread while this second client asks for one reading.
    QTcpSocket cliente;
    cliente.connectToHost(QHostAddress::LocalHost, simulador.tcpPort());
    QVERIFY(cliente.waitForConnected(10000));
    cliente.write("\x05");
    QVERIFY(cliente.waitForBytesWritten(10000));
    QByteArray resposta;
    while (!resposta.contains("\x02S 003.500\x03") && cliente.waitForReadyRead(60000))
        resposta += cliente.readAll();
    QVERIFY(resposta.contains("\x02S 003.500\x03"));
    // Taken while the simulator is still running, so its process id is still valid. A result of
    // zero or less fails the test instead of passing as low usage.
    const qint64 pico = PicoDeMemoriaKb(simulador.process().processId());
    QVERIFY2(pico > 0 && pico < 48 * 1024, qPrintable(QString::number(pico)));
}

QTEST_MAIN(TstSimuladorBalanca)
#include "tst_simuladorbalanca.moc"
