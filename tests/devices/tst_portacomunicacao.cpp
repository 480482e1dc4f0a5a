// Serial ports and the scale socket on real lines: pseudo-terminals mapped
// to COM names, PORT.INI in the working folder, automatic detection of the
// scale's port recorded in the host database, and a local TCP server.
#include "PseudoTerminal.h"
#include "ScaleSimulatorProcess.h"
#include "ScriptedInteraction.h"
#include "TestHostDatabase.h"

#include "devices/TComDataPacket.h"
#include "devices/TComPort.h"
#include "devices/U_DispositivoPorta.h"
#include "devices/U_PortaComunicacao.h"

#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

QString Indisponivel(const QString &porta)
{
    return QStringLiteral("Porta de Comunicação parametrizada \"%1\" não existe ou está indisponível.").arg(porta);
}

// The mapping is an environment variable of this process, for example KORVA_PORT_COM5. It stays
// set after the test that made it, which is why init writes all the COM names again.
void MapeiaPorta(const QString &porta, const QString &dispositivo)
{
    qputenv(("KORVA_PORT_" + porta).toLatin1().constData(), dispositivo.toLocal8Bit());
}

// A plain 9600, 8, 1 line that the tests change where they need to. Parity and flow control keep
// the initial values of the record.
TParametrizacaoPeriferico Balanca(const QString &porta)
{
    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    p.LinhaBalanca.PortaComunicacao = porta;
    p.LinhaBalanca.BitsSegundos = 9600;
    p.LinhaBalanca.BitsDados = 8;
    p.LinhaBalanca.BitsParada = 1;
    return p;
}

} // namespace

// The tests share three things that outlast a single test: the port mappings in the environment,
// PORT.INI in the working folder and the scale row in the database. The first two and the recorded
// messages are reset in init; the row is reset by deteccaoAutomatica itself.
class TstPortaComunicacao : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void mapeamentoDePortas_data();
    void mapeamentoDePortas();
    void linhaDaBalanca_data();
    void linhaDaBalanca();
    void portaInexistenteAdverte();
    void portaAbertaContaComoInexistente();
    void dispositivoDesconhecido();
    void portIniGravadoAoFecharEUsadoSemParametrizacao();
    void leitorParametrizado();
    void deteccaoAutomatica_data();
    void deteccaoAutomatica();
    void socketConectaAoServidor();
    void socketSemServidorAdverte();
    void horaParaFracaoDia_data();
    void horaParaFracaoDia();

private:
    // Members are destroyed in reverse order, so this folder, declared first, is removed last,
    // after the objects that were created while TMPDIR pointed to it.
    QTemporaryDir pasta;
    std::unique_ptr<TestHostDatabase> host;
    // Records the messages that the code under test shows to the operator, so that a test can
    // check their texts and their number.
    std::unique_ptr<ScriptedInteraction> operador;
};

void TstPortaComunicacao::initTestCase()
{
    // The working folder (and PORT.INI) lives in this test's own folder.
    qputenv("TMPDIR", pasta.path().toLocal8Bit());
    // Created after TMPDIR is set, so that whatever looks up the temporary folder from here on
    // finds the test's own.
    host = std::make_unique<TestHostDatabase>();
    // The workstation row has no port of its own, so the port that is read can only come from the
    // scale item below.
    host->exec("INSERT INTO KORVA_PCP.PARAMETRO_BALANCA (ID_PARAMETRO_BALANCA, CODIGO_EMPRESA, ESTACAO) "
               "VALUES (10, 1, 'EST01')");
    // DETECTAR_PORTA_SERIAL is not set here because each row of deteccaoAutomatica writes its own
    // value before reading.
    host->exec("INSERT INTO KORVA_PCP.PARAMETRO_BALANCA_ITEM (ID_PARAMETRO_BALANCA_ITEM, ID_PARAMETRO_BALANCA, "
               "PORTA, BITS_SEGUNDOS, BITS_DADOS, BITS_PARADA, PARIDADE, CONTROLE_FLUXO, COMUNICACAO, PADRAO) "
               "VALUES (100, 10, 'COM3', 9600, 8, 1, 'Nenhum', 'Nenhum', 'S', 1)");
    host->syncLibrary();
    operador = std::make_unique<ScriptedInteraction>();
}

// No COM name reaches a real device: each test maps the ports it uses.
void TstPortaComunicacao::init()
{
    // Qt Test calls init before each data row as well as before each plain test. The folder
    // "absent" is not created, so a port that a test forgets to map fails to open instead of
    // reaching hardware.
    for (int n = 1; n <= 20; ++n)
        MapeiaPorta(QStringLiteral("COM%1").arg(n), pasta.filePath(QStringLiteral("absent/COM%1").arg(n)));
    // Closing a port writes this file, and settings left by one test would otherwise be taken up
    // by the next. The name is appended directly, so the folder's path has to end with a
    // separator.
    QFile::remove(PastaTemporaria() + QStringLiteral("PORT.INI"));
    // Several tests check the exact number of messages, so the list has to start empty.
    operador->clear();
}

// COM numbers count from 1 and ttyS numbers from 0, so com12 becomes /dev/ttyS11. LPT2 becomes
// /dev/lp1 in the same way, and PRN stands for the first printer. Letter case in the name does not
// matter.
void TstPortaComunicacao::mapeamentoDePortas_data()
{
    QTest::addColumn<QString>("porta");
    QTest::addColumn<QString>("dispositivo");
    QTest::newRow("COM1") << "COM1" << "/dev/ttyS0";
    QTest::newRow("com12") << "com12" << "/dev/ttyS11";
    QTest::newRow("LPT2") << "LPT2" << "/dev/lp1";
    QTest::newRow("PRN") << "PRN" << "/dev/lp0";
    QTest::newRow("a path") << "/dev/ttyUSB0" << "/dev/ttyUSB0";
    // The environment wins over the numbering rule, which would give /dev/ttyS6 for COM7.
    QTest::newRow("mapped") << "COM7" << "/dev/pts/99";
    QTest::newRow("other name") << "TSPRN" << "TSPRN";
}

void TstPortaComunicacao::mapeamentoDePortas()
{
    // init has just mapped all twenty names to absent paths, which would hide the numbering rule.
    // The next call of init maps them again.
    for (int n = 1; n <= 20; ++n)
        qunsetenv(QStringLiteral("KORVA_PORT_COM%1").arg(n).toLatin1().constData());
    // This has to follow the loop, which would otherwise remove the mapping for COM7 too.
    MapeiaPorta(QStringLiteral("COM7"), QStringLiteral("/dev/pts/99"));
    QFETCH(QString, porta);
    QTEST(DispositivoDaPorta(porta), "dispositivo");
}

// The first five columns are the settings given to the scale. The others are what must be seen
// afterwards, on the line through termios and on the port object.
void TstPortaComunicacao::linhaDaBalanca_data()
{
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("dados");
    QTest::addColumn<double>("parada");
    QTest::addColumn<int>("paridade");
    QTest::addColumn<int>("fluxo");
    QTest::addColumn<int>("velocidadeLinha");
    // These control flags must all be set on the line, and those in the next column must all be
    // clear. A 0 there means that nothing is checked for absence.
    QTest::addColumn<int>("flagsEsperadas");
    QTest::addColumn<int>("flagsAusentes");

    QTest::addColumn<int>("paridadePorta");
    QTest::addColumn<int>("fluxoPorta");

    // A pseudo-terminal keeps every line setting but the parity switch, so
    // parity is read from the port.
    QTest::newRow("4800 7E2") << 4800 << 7 << 2.0 << int(ppPar) << int(cfNenhum) << int(B4800)
                              << int(CS7 | CSTOPB) << int(PARODD | CRTSCTS) << int(QSerialPort::EvenParity)
                              << int(QSerialPort::NoFlowControl);
    // Any stop bits value other than 1 and 1.5 is expected to give two, and 0 is the case tried
    // here.
    QTest::newRow("stop bits 0 give two") << 9600 << 8 << 0.0 << int(ppNenhum) << int(cfNenhum) << int(B9600)
                                          << int(CS8 | CSTOPB) << 0 << int(QSerialPort::NoParity)
                                          << int(QSerialPort::NoFlowControl);
    // PARODD survives on a pseudo-terminal even though the switch that turns parity on does not,
    // so this row can look for it on the line as well as on the port.
    QTest::newRow("odd, one stop, hardware flow") << 19200 << 8 << 1.0 << int(ppImpar) << int(cfHardware)
                                                  << int(B19200) << int(CS8 | PARODD | CRTSCTS) << int(CSTOPB)
                                                  << int(QSerialPort::OddParity)
                                                  << int(QSerialPort::HardwareControl);
    // Software flow control does not live in the control flags. Here CRTSCTS only has to be off,
    // and the port's own flowControl() tells the rest.
    QTest::newRow("mark parity, software flow") << 9600 << 8 << 1.0 << int(ppMarca) << int(cfSoftware)
                                                << int(B9600) << int(CS8) << int(CRTSCTS)
                                                << int(QSerialPort::MarkParity)
                                                << int(QSerialPort::SoftwareControl);
    QTest::newRow("space parity") << 9600 << 8 << 1.0 << int(ppEspaco) << int(cfNenhum) << int(B9600) << int(CS8)
                                  << 0 << int(QSerialPort::SpaceParity) << int(QSerialPort::NoFlowControl);
    // Linux lines have no one-and-a-half stop bits: the line gets one.
    QTest::newRow("1.5 stop bits") << 9600 << 8 << 1.5 << int(ppNenhum) << int(cfNenhum) << int(B9600) << int(CS8)
                                   << int(CSTOPB) << int(QSerialPort::NoParity) << int(QSerialPort::NoFlowControl);
    // The scale accepts this rate, while the reader does not and keeps the port's:
    // leitorParametrizado covers that side.
    QTest::newRow("115200 for a scale") << 115200 << 8 << 1.0 << int(ppNenhum) << int(cfNenhum) << int(B115200)
                                        << int(CS8) << int(CSTOPB) << int(QSerialPort::NoParity)
                                        << int(QSerialPort::NoFlowControl);
    // Neither 1234 nor 9 is taken over, so the line runs at the 9600 and 8 that the new port
    // already had. Opening still succeeds and no warning is shown.
    QTest::newRow("unknown rate and data bits keep the port's")
        << 1234 << 9 << 1.0 << int(ppNenhum) << int(cfNenhum) << int(B9600) << int(CS8) << 0
        << int(QSerialPort::NoParity) << int(QSerialPort::NoFlowControl);
}

// The settings reach the line itself, and data flows once it is open.
void TstPortaComunicacao::linhaDaBalanca()
{
    QFETCH(int, bits);
    QFETCH(int, dados);
    QFETCH(double, parada);
    QFETCH(int, paridade);
    QFETCH(int, fluxo);
    QFETCH(int, velocidadeLinha);
    QFETCH(int, flagsEsperadas);
    QFETCH(int, flagsAusentes);
    // Declared before the port, so that the port is destroyed first and the terminal's other end
    // is still there when it closes.
    PseudoTerminal balanca;
    MapeiaPorta(QStringLiteral("COM5"), balanca.path());
    TParametrizacaoPeriferico p = Balanca(QStringLiteral("COM5"));
    p.LinhaBalanca.BitsSegundos = bits;
    p.LinhaBalanca.BitsDados = dados;
    p.LinhaBalanca.BitsParada = parada;
    p.LinhaBalanca.Paridade = TParidadePeriferico(paridade);
    p.LinhaBalanca.ControleFluxo = TControleFluxo(fluxo);
    TComPort porta;
    QVERIFY(AbrirPortaBalanca(&porta, p));
    QVERIFY(porta.isOpen());
    QCOMPARE(porta.Port(), QStringLiteral("COM5"));
    // The settings are read back through the terminal after opening, which proves that they
    // reached the line and not just the port object.
    const termios linha = balanca.settings();
    // The speed is compared with constants such as B9600, which are termios codes and need not
    // equal the rate in bits per second.
    QCOMPARE(int(cfgetispeed(&linha)), velocidadeLinha);
    QCOMPARE(int(linha.c_cflag) & flagsEsperadas, flagsEsperadas);
    QCOMPARE(int(linha.c_cflag) & flagsAusentes, 0);
    QTEST(int(porta.parity()), "paridadePorta");
    QTEST(int(porta.flowControl()), "fluxoPorta");
    // The port object keeps reporting one and a half stop bits even though the line gets one, so
    // this expected value follows the setting and not the termios flags.
    const QSerialPort::StopBits paradaPorta = parada == 1.0   ? QSerialPort::OneStop
                                              : parada == 1.5 ? QSerialPort::OneAndHalfStop
                                                              : QSerialPort::TwoStop;
    QCOMPARE(porta.stopBits(), paradaPorta);
    balanca.write("\x02S 012.500\x03");
    QVERIFY(porta.waitForReadyRead(10000));
    // Only the start is compared, because the first readyRead need not bring the whole text.
    QVERIFY(porta.readAll().startsWith("\x02S"));
    QVERIFY(operador->events().isEmpty());
}

void TstPortaComunicacao::portaInexistenteAdverte()
{
    TComPort porta;
    // init has mapped COM9 to a path that does not exist, so the opening must fail with exactly
    // one warning.
    QVERIFY(!AbrirPortaBalanca(&porta, Balanca(QStringLiteral("COM9"))));
    QVERIFY(!porta.isOpen());
    QCOMPARE(operador->events().size(), 1);
    QCOMPARE(operador->events().first().caption, Interaction::kAdvertencia);
    // The warning names the port as it was configured, not the device path behind it.
    QCOMPARE(operador->events().first().text, Indisponivel(QStringLiteral("COM9")));
}

void TstPortaComunicacao::portaAbertaContaComoInexistente()
{
    PseudoTerminal balanca;
    MapeiaPorta(QStringLiteral("COM5"), balanca.path());
    QVERIFY(PortaExiste(QStringLiteral("COM5")));
    TComPort porta;
    QVERIFY(AbrirPortaBalanca(&porta, Balanca(QStringLiteral("COM5"))));
    // The terminal is still there and still mapped. The answer changes only because the port above
    // holds it, and it changes back after FecharPorta. A caller must therefore close its own port
    // before asking whether it exists.
    QVERIFY(!PortaExiste(QStringLiteral("COM5")));
    FecharPorta(&porta);
    QVERIFY(PortaExiste(QStringLiteral("COM5")));
}

void TstPortaComunicacao::dispositivoDesconhecido()
{
    // A bare QObject is neither a serial port nor a socket. Both functions must refuse it with
    // false and a message rather than assume a type.
    QObject coisa;
    TComDataPacket pacote;
    QVERIFY(!AbrirPortaBalanca(&coisa, Balanca(QStringLiteral("COM5"))));
    QVERIFY(!AbrirPortaLeitor(&coisa, pacote, Balanca(QStringLiteral("COM5"))));
    const QString texto = QStringLiteral("Dispositivo desconhecido.\nEntre em contato com o suporte técnico!");
    // Each of the two calls adds one message, so the same text is expected twice.
    QCOMPARE(operador->texts(), QStringList({texto, texto}));
}

// Closing a port keeps its settings; a workstation without settings takes
// them back: the scale port is not opened (no port is configured), a reader
// port is opened on the port named in the file.
void TstPortaComunicacao::portIniGravadoAoFecharEUsadoSemParametrizacao()
{
    // The same terminal plays the scale's line in the first half, where the file is written, and
    // the reader's line in the second, where it is used.
    PseudoTerminal leitor;
    MapeiaPorta(QStringLiteral("COM5"), leitor.path());
    TParametrizacaoPeriferico p = Balanca(QStringLiteral("COM5"));
    // 4800, 7, 2 and odd all differ from the 9600, 8, 1 of the helper and from what a new port
    // starts with, so the values checked below can only come from the file.
    p.LinhaBalanca.BitsSegundos = 4800;
    p.LinhaBalanca.BitsDados = 7;
    p.LinhaBalanca.BitsParada = 2;
    p.LinhaBalanca.Paridade = ppImpar;
    {
        // The inner block destroys this port before the others are created, so the settings can
        // pass to them only through PORT.INI.
        TComPort porta;
        QVERIFY(AbrirPortaBalanca(&porta, p));
        FecharPorta(&porta);
    }
    const QString arquivo = PastaTemporaria() + QStringLiteral("PORT.INI");
    QVERIFY(QFile::exists(arquivo));
    QCOMPARE(QSettings(arquivo, QSettings::IniFormat).value(QStringLiteral("ComPort/Port")).toString(),
             QStringLiteral("COM5"));

    const TParametrizacaoPeriferico semParametrizacao;
    TComPort balanca;
    // The result is false and the port stays closed, but its settings have been filled from the
    // file. A caller must not take a changed port object as a sign that it is open.
    QVERIFY(!AbrirPortaBalanca(&balanca, semParametrizacao));
    QVERIFY(!balanca.isOpen());
    QCOMPARE(balanca.Port(), QStringLiteral("COM5"));
    QCOMPARE(balanca.baudRate(), 4800);
    QCOMPARE(balanca.dataBits(), QSerialPort::Data7);
    QCOMPARE(balanca.stopBits(), QSerialPort::TwoStop);
    QCOMPARE(balanca.parity(), QSerialPort::OddParity);

    TComPort porta;
    TComDataPacket pacote;
    // The spy has to exist before the port is opened, or an early packet would go uncounted.
    QSignalSpy pacotes(&pacote, &TComDataPacket::Packet);
    QVERIFY(AbrirPortaLeitor(&porta, pacote, semParametrizacao));
    QCOMPARE(porta.Port(), QStringLiteral("COM5"));
    leitor.write("7891234567890");
    // wait() runs the event loop, which the port needs to report the incoming data.
    QVERIFY(pacotes.wait(10000));
    QCOMPARE(pacotes.first().first().toString(), QStringLiteral("7891234567890"));
    QVERIFY(operador->events().isEmpty());
}

// The reader takes its own line settings (a rate it does not take keeps
// the port's) and its packets are framed by its start and end texts.
void TstPortaComunicacao::leitorParametrizado()
{
    PseudoTerminal leitor;
    MapeiaPorta(QStringLiteral("COM2"), leitor.path());
    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    p.LinhaLeitor.PortaComunicacao = QStringLiteral("COM2");
    // The reader does not take this rate. The 19200 set on the port below must survive, and since
    // it is not the usual 9600, a reset to the default would show as well.
    p.LinhaLeitor.BitsSegundos = 115200;
    p.LinhaLeitor.BitsDados = 8;
    p.LinhaLeitor.BitsParada = 1;
    p.StringInicioLeitor = QStringLiteral("\x02");
    p.StringFimLeitor = QStringLiteral("\x03");
    TComPort porta;
    porta.setBaudRate(19200);
    TComDataPacket pacote;
    QSignalSpy pacotes(&pacote, &TComDataPacket::Packet);
    QVERIFY(AbrirPortaLeitor(&porta, pacote, p));
    QCOMPARE(porta.baudRate(), 19200);
    const termios linha = leitor.settings();
    QCOMPARE(int(cfgetispeed(&linha)), int(B19200));
    // The text "lixo" before the start mark is dropped, and the last three characters begin a
    // packet that is not finished. The literals are split because a hex escape runs on over
    // following hex digits: \x02 joined to 123 would be read as one longer escape.
    leitor.write("lixo\x02" "123\x03" "\x02" "45");
    QVERIFY(pacotes.wait(10000));
    // The start and end marks stay in the packet that is delivered.
    QCOMPARE(pacotes.first().first().toString(), QStringLiteral("\x02" "123\x03"));
    leitor.write("6\x03");
    // wait() needs a new signal, so the count is checked first in case the second packet is
    // already in. The pending \x02 and 45 are joined with the 6 sent now to give 456.
    QVERIFY(pacotes.count() == 2 || pacotes.wait(10000));
    QCOMPARE(pacotes.at(1).first().toString(), QStringLiteral("\x02" "456\x03"));
}

// portaFinal is the name left on the port object and portaGravada the one in the database. They
// can differ, as they do when no scale answers.
void TstPortaComunicacao::deteccaoAutomatica_data()
{
    QTest::addColumn<int>("detectar");
    QTest::addColumn<QStringList>("balancas");   // ports where a scale talks
    QTest::addColumn<QStringList>("silenciosas"); // ports that exist and say nothing
    QTest::addColumn<QString>("portaFinal");
    QTest::addColumn<QString>("portaGravada");
    QTest::addColumn<bool>("advertiu");

    // The silent COM3 opens without trouble, so it is the lack of data that starts the search. The
    // search must also pass the silent COM5, and it then records COM7.
    QTest::newRow("scale on COM7, settings say COM3")
        << 1 << QStringList{"COM7"} << QStringList{"COM3", "COM5"} << "COM7" << "COM7" << false;
    // A scale on COM1 would be found first if COM names were probed.
    QTest::newRow("configured port answers: nothing probed")
        << 1 << QStringList{"COM3", "COM1"} << QStringList{} << "COM3" << "COM3" << false;
    // After a search that finds nothing, the port object is left on COM20, but the database keeps
    // COM3 and the operator gets one warning.
    QTest::newRow("no scale anywhere") << 1 << QStringList{} << QStringList{"COM3"} << "COM20" << "COM3" << true;
    // A scale does talk on COM7, but with detection off it is not looked for, and the silent COM3
    // stays without a warning.
    QTest::newRow("detection off") << 0 << QStringList{"COM7"} << QStringList{"COM3"} << "COM3" << "COM3"
                                   << false;
}

void TstPortaComunicacao::deteccaoAutomatica()
{
    QFETCH(int, detectar);
    QFETCH(QStringList, balancas);
    QFETCH(QStringList, silenciosas);
    // An earlier row may have recorded COM7, so the port is put back to COM3 along with the row's
    // own detection flag. This must come before the settings are read below.
    host->exec("UPDATE KORVA_PCP.PARAMETRO_BALANCA_ITEM SET PORTA = 'COM3', DETECTAR_PORTA_SERIAL = ? "
               "WHERE ID_PARAMETRO_BALANCA_ITEM = 100",
               {detectar});
    // The vectors keep the simulators and the silent terminals alive until the end of the row,
    // since their ports must exist during the whole search.
    std::vector<std::unique_ptr<ScaleSimulatorProcess>> simuladores;
    for (const QString &nome : balancas) {
        simuladores.push_back(std::make_unique<ScaleSimulatorProcess>(QStringList{"--rate", "200"}));
        QVERIFY(simuladores.back()->started());
        MapeiaPorta(nome, simuladores.back()->where());
    }
    std::vector<std::unique_ptr<PseudoTerminal>> mudas;
    for (const QString &nome : silenciosas) {
        mudas.push_back(std::make_unique<PseudoTerminal>());
        MapeiaPorta(nome, mudas.back()->path());
    }

    TParametrizacaoPeriferico p;
    LerParametrizacaoPeriferico(1, QStringLiteral("EST01"), p);
    QCOMPARE(p.LinhaBalanca.PortaComunicacao, QStringLiteral("COM3"));
    TComPort porta;
    TComDataPacket pacote; // attached as on the station
    pacote.setComPort(&porta);
    // Each row maps COM3 to a simulator or to a silent terminal, so this opening succeeds and
    // detection starts from an open port.
    QVERIFY(AbrirPortaBalanca(&porta, p));
    DetectaPortaSerialBalanca(p, porta);

    QTEST(porta.Port(), "portaFinal");
    // Read straight from the database, because the record p would not prove that the new port was
    // stored.
    QTEST(host->value("SELECT PORTA FROM KORVA_PCP.PARAMETRO_BALANCA_ITEM WHERE ID_PARAMETRO_BALANCA_ITEM = 100")
              .toString(),
          "portaGravada");
    QFETCH(bool, advertiu);
    const QStringList esperado{QStringLiteral("Atenção! Balança não localizada! Verifique se a Balança está ligada "
                                              "e conectada na Estação de Trabalho!!")};
    QCOMPARE(operador->texts(), advertiu ? esperado : QStringList());
}

void TstPortaComunicacao::socketConectaAoServidor()
{
    QTcpServer servidor;
    // No port number is given, so the system picks a free one and test runs do not collide.
    QVERIFY(servidor.listen(QHostAddress::LocalHost));
    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    p.balancaComunicacao = QStringLiteral("I");
    p.balancaIP = QStringLiteral("127.0.0.1");
    // The field is a signed 16-bit number, so a port above 32767 is stored as a negative one:
    // 40000 becomes -25536. The reading side has to turn it back to unsigned before connecting.
    p.balancaIpPorta = qint16(servidor.serverPort());
    QTcpSocket cliente;
    // For a socket the result is false even though the connection goes well. Success is told by
    // VerificaConexaoSocket, so both calls are needed, in this order.
    QVERIFY(!AbrirPortaBalanca(&cliente, p));
    QVERIFY(VerificaConexaoSocket(cliente));
    QVERIFY(servidor.hasPendingConnections() || servidor.waitForNewConnection(10000));
    // The server owns this socket and deletes it with itself, so it is not deleted here.
    QTcpSocket *balanca = servidor.nextPendingConnection();
    balanca->write("\x02S 012.500\x03");
    // No event loop runs at this point, so the bytes leave only while the test waits for them.
    QVERIFY(balanca->waitForBytesWritten(10000));
    QVERIFY(cliente.waitForReadyRead(10000));
    QCOMPARE(cliente.readAll(), QByteArray("\x02S 012.500\x03"));
    FecharPorta(&cliente);
    QCOMPARE(cliente.state(), QAbstractSocket::UnconnectedState);
    QVERIFY(operador->events().isEmpty());
}

void TstPortaComunicacao::socketSemServidorAdverte()
{
    quint16 livre = 0;
    {
        // The server is opened only to learn a free port number and is closed at the end of the
        // block. Nobody listens there afterwards, so the connection is refused.
        QTcpServer servidor;
        QVERIFY(servidor.listen(QHostAddress::LocalHost));
        livre = servidor.serverPort();
    }
    TParametrizacaoPeriferico p;
    p.balancaIP = QStringLiteral("127.0.0.1");
    p.balancaIpPorta = qint16(livre);
    QTcpSocket cliente;
    AbrirPortaBalanca(&cliente, p);
    QVERIFY(!VerificaConexaoSocket(cliente));
    // Both calls together give just one warning. It shows the port as an unsigned number, although
    // the record holds it in a signed field.
    QCOMPARE(operador->texts(), QStringList{Indisponivel(QStringLiteral("127.0.0.1:%1").arg(livre))});
}

// The fraction is the minutes since midnight divided by 1440: 06:30 is 390 / 1440, about 0.2708.
// Text that is not in the two-digit form gives 0.0, the same as midnight, so the result alone does
// not tell an invalid time from 00:00.
void TstPortaComunicacao::horaParaFracaoDia_data()
{
    QTest::addColumn<QString>("hora");
    QTest::addColumn<double>("fracao");
    QTest::newRow("06:30") << "06:30" << 0.2708333333333333;
    QTest::newRow("00:00") << "00:00" << 0.0;
    QTest::newRow("23:59") << "23:59" << (23 * 60 + 59) / 1440.0;
    QTest::newRow("letters") << "ab:cd" << 0.0;
    QTest::newRow("one-digit hour") << "6:30" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
}

void TstPortaComunicacao::horaParaFracaoDia()
{
    QFETCH(QString, hora);
    // Doubles are compared with a small relative tolerance. With an expected 0.0 that leaves no
    // room, so invalid texts must give exactly zero.
    QTEST(HoraParaFracaoDia(hora), "fracao");
}

QTEST_MAIN(TstPortaComunicacao)
#include "tst_portacomunicacao.moc"
