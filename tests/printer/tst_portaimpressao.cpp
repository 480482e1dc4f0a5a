// Printer output to devices, files and network label printers: the bytes
// that reach each target and the operator's messages when a step fails.
#include "ScriptedInteraction.h"

#include "entry/Errors.h"
#include "devices/U_DispositivoPorta.h"
#include "labels/U_PortaImpressao.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

namespace {

// A serial line for the test: the pseudo-terminal's far end is published as
// port COM7; the test reads what reaches it. The line keeps the system's
// default settings (output translation on), as a serial port does.
class PortaSerial {
public:
    // If openpty fails, both descriptors stay -1 and COM7 is not published, so the name gets no
    // pseudo-terminal behind it.
    PortaSerial()
    {
        // The test keeps its own descriptor on the far end, so the sender closing the port is not
        // the last close and does not hang up the line before ler() has read it.
        if (::openpty(&mestre, &escravo, nullptr, nullptr, nullptr) == 0)
            qputenv("KORVA_PORT_COM7", ::ttyname(escravo));
    }
    // The variable goes first: a later lookup of COM7 must not get the path of a terminal that is
    // already closed. The object therefore has to outlive every use of the port in a test.
    ~PortaSerial()
    {
        qunsetenv("KORVA_PORT_COM7");
        ::close(mestre);
        ::close(escravo);
    }
    // Reads until `tamanho` bytes arrived (or 5 s without any), then what
    // else is already there: the sender has finished writing.
    QByteArray ler(qsizetype tamanho) const
    {
        QByteArray lido;
        pollfd espera{mestre, POLLIN, 0};
        // The wait is 5 s while bytes are owed and zero once they are there, so surplus bytes are
        // caught too. If a sender left output translation on, the five bytes "ABC\r\n" would
        // arrive as the six of "ABC\r\r\n" and the caller's comparison would fail.
        while (::poll(&espera, 1, lido.size() < tamanho ? 5000 : 0) > 0) {
            char bloco[256];
            const ssize_t n = ::read(mestre, bloco, sizeof bloco);
            // Leaving on an error or end of input matters, because poll would go on reporting a
            // hung-up line as ready and the loop would not end.
            if (n <= 0)
                break;
            lido.append(bloco, n);
        }
        return lido;
    }

private:
    int mestre = -1;
    int escravo = -1;
};

// What one connection to a listening network printer brought.
QByteArray recebidoPor(QTcpServer &impressora)
{
    // The sender has usually returned by now and its connection waits in the system's queue. No
    // event loop runs here, so waitForNewConnection does the accepting. The text returned on a
    // timeout matches no expected label and shows the cause in the failed comparison.
    if (!impressora.hasPendingConnections() && !impressora.waitForNewConnection(5000))
        return "(no connection)";
    QTcpSocket *conexao = impressora.nextPendingConnection();
    QByteArray recebido = conexao->readAll();
    // The end of the job is the sender closing the connection, so this reads until then, or until
    // 5 s pass without data.
    while (conexao->state() == QAbstractSocket::ConnectedState && conexao->waitForReadyRead(5000))
        recebido += conexao->readAll();
    // Bytes that arrived together with the close are still in the socket's buffer when the loop
    // ends on the changed state.
    recebido += conexao->readAll();
    delete conexao;
    return recebido;
}

// A TCP port on this machine where nothing listens.
quint16 portaFechada()
{
    // Listening without a port number makes the system pick a free one. The server is destroyed on
    // return, after its number was read, so a connection to that port is then refused.
    QTcpServer livre;
    livre.listen(QHostAddress::LocalHost);
    return livre.serverPort();
}

// A file that cannot be opened gives "(missing)", which keeps it apart from one that exists and is
// empty.
QByteArray conteudo(const QString &caminho)
{
    QFile arquivo(caminho);
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray("(missing)");
}

// The full refusal text, with the port exactly as the operator typed it. The same wording is
// expected from RecusaAlvoImpressora, from the exception of the text path and from the dialog of
// the file path, so a change of wording has to be made here as well.
QString recusa(const QString &porta)
{
    return QStringLiteral("Porta da impressora \"") + porta
        + QStringLiteral("\" não reconhecida! Informe TSPRN, GENERIC, PRN, LPT1, COM1..., tcp://endereço:porta, "
                         "o caminho completo de um dispositivo ou de um arquivo.");
}

// Replaces whatever the file held. QVERIFY returns without a value, so this has to be a void
// function, and a failed open leaves only this function, not the test that called it.
void gravar(const QString &caminho, const QByteArray &dados)
{
    QFile arquivo(caminho);
    QVERIFY(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(dados);
}

} // namespace

// Each slot with a "_data" partner runs once per row of that partner's table. The rows share the
// folder `pasta`, so tests that check that a file is absent use a file name of their own.
class TstPortaImpressao : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void caminhoDispositivo_data();
    void caminhoDispositivo();
    void textoChegaAoDestino_data();
    void textoChegaAoDestino();
    void textoEmBrancoNaoEnviaNada();
    void textoComFalhaDaPorta_data();
    void textoComFalhaDaPorta();
    void arquivoChegaAoDestinoNumaLinha_data();
    void arquivoChegaAoDestinoNumaLinha();
    void arquivoInexistenteFalhaSemMensagem();
    void arquivoComFalha_data();
    void arquivoComFalha();
    void pastaArquivosImpressao();
    void alvos_data();
    void alvos();
    void alvoRecusadoNaoCriaNada_data();
    void alvoRecusadoNaoCriaNada();
    void linkPlantadoNaoESeguido();

private:
    // Lives as long as the test object, so files left by one test are still there for the next
    // ones.
    QTemporaryDir pasta;
    QString destino(const QString &tipo, QTcpServer &rede) const;
};

void TstPortaImpressao::initTestCase()
{
    // No print spooler here: queue targets fail at once (they are tested
    // against a real spooler in tst_filaimpressao).
    qputenv("CUPS_SERVER", QFile::encodeName(pasta.filePath(QStringLiteral("sem-spooler.sock"))));
    QVERIFY(pasta.isValid());
}

// A target of the given kind: a file, the serial port COM7 or a network
// printer listening on this machine.
QString TstPortaImpressao::destino(const QString &tipo, QTcpServer &rede) const
{
    // The caller must keep alive what the target depends on: a PortaSerial for COM7, which is
    // found through the environment, and `rede` for the network. The server listens only for that
    // last kind, on a port the system picks.
    if (tipo == QLatin1String("arquivo"))
        return pasta.filePath(QStringLiteral("saida.prn"));
    if (tipo == QLatin1String("serial"))
        return QStringLiteral("COM7");
    rede.listen(QHostAddress::LocalHost);
    return QStringLiteral("tcp://127.0.0.1:%1").arg(rede.serverPort());
}

void TstPortaImpressao::caminhoDispositivo_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("variavel");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("caminho");
    // Port numbers start at 1 and device numbers at 0, so COM12 becomes ttyS11 and LPT3 becomes
    // lp2. PRN is the same device as LPT1.
    QTest::newRow("COM1") << "COM1" << "" << "" << "/dev/ttyS0";
    QTest::newRow("com3 lower case") << "com3" << "" << "" << "/dev/ttyS2";
    QTest::newRow("COM12") << "COM12" << "" << "" << "/dev/ttyS11";
    QTest::newRow("LPT1") << "LPT1" << "" << "" << "/dev/lp0";
    QTest::newRow("LPT3") << "LPT3" << "" << "" << "/dev/lp2";
    QTest::newRow("PRN") << "PRN" << "" << "" << "/dev/lp0";
    QTest::newRow("COM7 set by environment") << "COM7" << "KORVA_PORT_COM7" << "/dev/pts/5" << "/dev/pts/5";
    // The name is in small letters and the variable in capitals: the lookup has to ignore the case
    // of the port name.
    QTest::newRow("lpt1 set by environment") << "lpt1" << "KORVA_PORT_LPT1" << "/tmp/x" << "/tmp/x";
    QTest::newRow("other port's variable") << "COM2" << "KORVA_PORT_COM7" << "/dev/pts/5" << "/dev/ttyS1";
    QTest::newRow("full path") << "/dev/usb/lp0" << "" << "" << "/dev/usb/lp0";
    QTest::newRow("file name") << "etiqueta.prn" << "" << "" << "etiqueta.prn";
    // There is no port below 1, so the name comes back unchanged instead of turning into a device
    // number of -1.
    QTest::newRow("COM0 is no port") << "COM0" << "" << "" << "COM0";
    QTest::newRow("TSPRN is no port") << "TSPRN" << "" << "" << "TSPRN";
}

void TstPortaImpressao::caminhoDispositivo()
{
    QFETCH(QString, nome);
    QFETCH(QString, variavel);
    QFETCH(QString, valor);
    QFETCH(QString, caminho);
    if (!variavel.isEmpty())
        qputenv(variavel.toLatin1(), valor.toLocal8Bit());
    // The result is kept and the variable removed before the comparison, since a failing QCOMPARE
    // returns at once and would leave the mapping in place for the following rows.
    const QString obtido = DispositivoDaPorta(nome);
    if (!variavel.isEmpty())
        qunsetenv(variavel.toLatin1());
    QCOMPARE(obtido, caminho);
}

void TstPortaImpressao::textoChegaAoDestino_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::newRow("file") << "arquivo";
    QTest::newRow("serial port") << "serial";
    QTest::newRow("network printer") << "rede";
}

void TstPortaImpressao::textoChegaAoDestino()
{
    QFETCH(QString, tipo);
    PortaSerial serial;
    QTcpServer rede;
    const QString porta = destino(tipo, rede);
    const QString arquivo = pasta.filePath(QStringLiteral("saida.prn"));
    // The old content has 39 bytes and the new label 25, so a target opened without being emptied
    // would keep a tail of the old label and fail the comparison.
    gravar(arquivo, "a longer label left by the last print\r\n");

    EnviarTextoImpressora(QStringLiteral("^XA\n^FDLinguiça^FS\n^XZ"), porta);

    // The text path keeps the inner line feeds as they are, adds a single CR LF at the end and
    // sends UTF-8, where "ç" takes two bytes.
    const QByteArray esperado = QStringLiteral("^XA\n^FDLinguiça^FS\n^XZ\r\n").toUtf8();
    if (tipo == QLatin1String("arquivo"))
        QCOMPARE(conteudo(arquivo), esperado);
    else if (tipo == QLatin1String("serial"))
        QCOMPARE(serial.ler(esperado.size()), esperado);
    else
        QCOMPARE(recebidoPor(rede), esperado);
}

void TstPortaImpressao::textoEmBrancoNaoEnviaNada()
{
    // Spaces, tabs and line breaks alone count as blank. The target must not even be created,
    // because opening it would already leave an empty file.
    const QString arquivo = pasta.filePath(QStringLiteral("branco.prn"));
    EnviarTextoImpressora(QStringLiteral(" \r\n\t "), arquivo);
    QVERIFY(!QFile::exists(arquivo));
    // Not even a target that cannot be opened is tried.
    EnviarTextoImpressora(QString(), QStringLiteral("/dev/korva-sem-porta"));
}

void TstPortaImpressao::textoComFalhaDaPorta_data()
{
    QTest::addColumn<QString>("porta");
    QTest::newRow("network printer refuses") << QStringLiteral("tcp://127.0.0.1:%1").arg(portaFechada());
    QTest::newRow("missing device") << "/dev/korva-sem-porta";
    QTest::newRow("folder") << QDir::tempPath();
    // /dev/full opens normally and fails only on writing. The text path reports both kinds of
    // failure with the same message, unlike the file path, which has a separate one for refused
    // data.
    QTest::newRow("full device") << "/dev/full";
    QTest::newRow("GENERIC without spooler") << "generic";
    QTest::newRow("TSPRN without spooler") << "TSPRN";
}

void TstPortaImpressao::textoComFalhaDaPorta()
{
    QFETCH(QString, porta);
    try {
        EnviarTextoImpressora(QStringLiteral("^XA^XZ"), porta);
        // QFAIL leaves the test by returning, so it is not caught below. It is reached only if the
        // call came back without an exception.
        QFAIL("the failure was not reported");
    } catch (const EKorva &erro) {
        QCOMPARE(erro.message(), "Problemas ao abrir conexão com a porta " + porta + " da impressora !");
    }
    // An account allowed to write in /dev could otherwise create an ordinary file under the
    // missing device's name and take it for a successful print.
    QVERIFY(!QFile::exists(QStringLiteral("/dev/korva-sem-porta")));
}

void TstPortaImpressao::arquivoChegaAoDestinoNumaLinha_data()
{
    // Same three kinds of target as the text test, so a kind added there is covered here too.
    textoChegaAoDestino_data();
}

void TstPortaImpressao::arquivoChegaAoDestinoNumaLinha()
{
    QFETCH(QString, tipo);
    ScriptedInteraction operador;
    PortaSerial serial;
    QTcpServer rede;
    const QString porta = destino(tipo, rede);
    const QString impressao = pasta.filePath(QStringLiteral("etiqueta_1"));
    gravar(impressao, "A\r\nB\r\nC\r\n");

    // The result tells whether it failed: false is success. Unlike the text path, this one drops
    // the line breaks inside the file and ends the job with one CR LF, so "A\r\nB\r\nC\r\n"
    // arrives as "ABC\r\n".
    QCOMPARE(EnviarArquivoPorta(impressao, porta), false);

    const QByteArray esperado = "ABC\r\n";
    if (tipo == QLatin1String("arquivo"))
        QCOMPARE(conteudo(porta), esperado);
    else if (tipo == QLatin1String("serial"))
        QCOMPARE(serial.ler(esperado.size()), esperado);
    else
        QCOMPARE(recebidoPor(rede), esperado);
    // Success is silent, with neither dialog nor sound, and the print file is left as it was for
    // the caller.
    QCOMPARE(operador.events().size(), 0);
    QCOMPARE(conteudo(impressao), QByteArray("A\r\nB\r\nC\r\n"));
}

void TstPortaImpressao::arquivoInexistenteFalhaSemMensagem()
{
    ScriptedInteraction operador;
    const QString porta = pasta.filePath(QStringLiteral("nao-tocada.prn"));
    // A print file that does not exist is reported only by the result. The target stays uncreated,
    // so the source has to be checked before the target is opened.
    QCOMPARE(EnviarArquivoPorta(pasta.filePath(QStringLiteral("nunca-criado")), porta), true);
    QCOMPARE(operador.events().size(), 0);
    QVERIFY(!QFile::exists(porta));
}

void TstPortaImpressao::arquivoComFalha_data()
{
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QString>("porta");
    QTest::addColumn<QStringList>("mensagens");
    // Only the path is fixed here; arquivoComFalha writes the file again before each row.
    const QString impressao = pasta.filePath(QStringLiteral("etiqueta_2"));
    const QString refusada = QStringLiteral("tcp://127.0.0.1:%1").arg(portaFechada());
    QTest::newRow("print file is a folder")
        << pasta.path() << pasta.filePath(QStringLiteral("x.prn"))
        << QStringList{"Problemas ao acessar o arquivo de impressão \"" + pasta.path() + "\"!"};
    QTest::newRow("network printer refuses")
        << impressao << refusada << QStringList{"Problemas ao abrir a porta " + refusada + " da impressora !"};
    QTest::newRow("missing device")
        << impressao << "/dev/korva-sem-porta"
        << QStringList{"Problemas ao abrir a porta /dev/korva-sem-porta da impressora !"};
    QTest::newRow("device refuses the data")
        << impressao << "/dev/full" << QStringList{"Problemas ao enviar dados para a impressora !"};
    QTest::newRow("PRN without spooler")
        << impressao << "PRN" << QStringList{"Problemas ao abrir a porta PRN da impressora !"};
    // GENERIC has its own wording ("abrir conexão com a porta"), different from the other ports,
    // and the name is shown with the letters as typed.
    QTest::newRow("GENERIC without spooler")
        << impressao << "Generic" << QStringList{"Problemas ao abrir conexão com a porta Generic da impressora !"};
}

void TstPortaImpressao::arquivoComFalha()
{
    QFETCH(QString, arquivo);
    QFETCH(QString, porta);
    QFETCH(QStringList, mensagens);
    gravar(pasta.filePath(QStringLiteral("etiqueta_2")), "^XA\r\n^XZ\r\n");
    ScriptedInteraction operador;

    QCOMPARE(EnviarArquivoPorta(arquivo, porta), true);

    QStringList mostradas;
    // Every event must be either a dialog in font size 20 or a sound. With the count checked at
    // the end, one message means exactly two events: its dialog and one sound.
    for (const ScriptedInteraction::Event &evento : operador.events()) {
        if (evento.kind == QLatin1String("dialog")) {
            QCOMPARE(evento.fontSize, 20);
            mostradas << evento.text;
        } else {
            QCOMPARE(evento.kind, QStringLiteral("sound"));
        }
    }
    QCOMPARE(mostradas, mensagens);
    QCOMPARE(operador.events().size(), 2 * mensagens.size());
}

void TstPortaImpressao::pastaArquivosImpressao()
{
    QTemporaryDir temporaria;
    qputenv("TMPDIR", QFile::encodeName(temporaria.path()));
    // Another account's folder where the shared one used to be is no concern.
    QVERIFY(QDir(temporaria.path()).mkdir(QStringLiteral("KORVA")));
    // The folder is looked up under TMPDIR, which points to an empty place for this call. The
    // expected path has a level named after the effective user, so the "KORVA" folder made
    // directly above must not be the one returned.
    const QString obtida = PastaArquivosImpressao();
    qunsetenv("TMPDIR");
    const QString privada = temporaria.filePath(QStringLiteral("korva-%1").arg(::geteuid()));
    QCOMPARE(obtida, privada + QStringLiteral("/KORVA"));
    QVERIFY(QFileInfo(obtida).isDir());
    const QFile::Permissions outrasContas{QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                          | QFile::WriteOther | QFile::ExeOther};
    // Only the group and other bits are compared; one of them set on either level would let
    // another account reach the print files.
    QCOMPARE(QFile::permissions(privada) & outrasContas, QFile::Permissions());
    QCOMPARE(QFile::permissions(obtida) & outrasContas, QFile::Permissions());
}

void TstPortaImpressao::alvos_data()
{
    QTest::addColumn<QString>("porta");
    QTest::addColumn<bool>("aceito");
    const QString arquivo = pasta.filePath(QStringLiteral("saida.prn"));
    gravar(arquivo, "");
    QTest::newRow("GENERIC") << "GENERIC" << true;
    QTest::newRow("generic in small letters") << "generic" << true;
    QTest::newRow("TSPRN") << "TSPRN" << true;
    QTest::newRow("PRN") << "PRN" << true;
    QTest::newRow("LPT2") << "LPT2" << true;
    QTest::newRow("COM12") << "COM12" << true;
    // Accepted only because alvos() sets KORVA_PORT_ETIQUETADORA around the call. "ZEBRA", a plain
    // name without such a variable, is refused.
    QTest::newRow("name mapped by the environment") << "ETIQUETADORA" << true;
    QTest::newRow("network printer") << "tcp://10.0.0.5:9100" << true;
    QTest::newRow("network printer, default port") << "tcp://impressora" << true;
    QTest::newRow("device node") << "/dev/null" << true;
    QTest::newRow("existing file") << arquivo << true;
    QTest::newRow("new file in an existing folder") << pasta.filePath(QStringLiteral("nova.prn")) << true;
    QTest::newRow("mistyped name") << "ZEBRA" << false;
    // Case matters for TSPRN but not for GENERIC, which is accepted above in small letters.
    QTest::newRow("TSPRN in small letters") << "tsprn" << false;
    QTest::newRow("COM0") << "COM0" << false;
    // DispositivoDaPorta hands an unknown name back unchanged, so it is this check that keeps a
    // relative path from being opened as a file.
    QTest::newRow("relative path") << "etiquetas/saida.prn" << false;
    QTest::newRow("network printer without host") << "tcp://:9100" << false;
    QTest::newRow("blank") << " " << false;
}

void TstPortaImpressao::alvos()
{
    QFETCH(QString, porta);
    QFETCH(bool, aceito);
    qputenv("KORVA_PORT_ETIQUETADORA", "/dev/null");
    // An empty string means the target is accepted; otherwise the result is the message for the
    // operator.
    const QString obtida = RecusaAlvoImpressora(porta);
    qunsetenv("KORVA_PORT_ETIQUETADORA");
    QCOMPARE(obtida, aceito ? QString() : recusa(porta));
}

void TstPortaImpressao::alvoRecusadoNaoCriaNada_data()
{
    QTest::addColumn<QString>("porta");
    QTest::newRow("mistyped name") << "ZEBRA";
    QTest::newRow("relative path") << "etiquetas/saida.prn";
}

// A mistyped target used to become a file in the working folder and count
// as printed.
void TstPortaImpressao::alvoRecusadoNaoCriaNada()
{
    QFETCH(QString, porta);
    QTemporaryDir trabalho;
    // With the subfolder in place, "etiquetas/saida.prn" could really be created, so its absence
    // at the end comes from the refusal and not from a missing folder.
    QVERIFY(QDir(trabalho.path()).mkdir(QStringLiteral("etiquetas")));
    const QString anterior = QDir::currentPath();
    QDir::setCurrent(trabalho.path());
    const QString impressao = pasta.filePath(QStringLiteral("etiqueta_3"));
    gravar(impressao, "^XA\r\n^XZ\r\n");
    ScriptedInteraction operador;

    QString erro;
    // The message is stored instead of compared here, so that the test goes on to restore the
    // working folder. If nothing is thrown, `erro` stays empty and the comparison below fails.
    try {
        EnviarTextoImpressora(QStringLiteral("^XA^XZ"), porta);
    } catch (const EKorva &e) {
        erro = e.message();
    }
    const bool falhou = EnviarArquivoPorta(impressao, porta);
    // Restored before the first check, because a failing one returns at once and would leave later
    // tests in a folder that is about to be deleted.
    QDir::setCurrent(anterior);

    QCOMPARE(erro, recusa(porta));
    QVERIFY(falhou);
    QStringList mostradas;
    for (const ScriptedInteraction::Event &evento : operador.events())
        if (evento.kind == QLatin1String("dialog"))
            mostradas << evento.text;
    // `operador` was listening during both calls, so a single dialog also shows that the text path
    // reports by exception alone and the file path by dialog and result.
    QCOMPARE(mostradas, QStringList{recusa(porta)});
    QCOMPARE(QDir(trabalho.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());
    QCOMPARE(QDir(trabalho.filePath(QStringLiteral("etiquetas"))).entryList(QDir::Files), QStringList());
}

// A link planted where a print-to-file target is written is not followed:
// the file it points to keeps its content.
void TstPortaImpressao::linkPlantadoNaoESeguido()
{
    const QString vitima = pasta.filePath(QStringLiteral("vitima"));
    const QString saida = pasta.filePath(QStringLiteral("plantada.prn"));
    gravar(vitima, "dados de outro programa");
    // QFile::link takes the existing file first and the name of the link second.
    QVERIFY(QFile::link(vitima, saida));
    // As root the link must belong to another account to count as planted.
    if (::geteuid() == 0)
        QCOMPARE(::lchown(QFile::encodeName(saida).constData(), 65534, 65534), 0);
    ScriptedInteraction operador;

    // Both ways of printing must refuse the link, each in its own manner: the text path throws,
    // and the file path returns true.
    QVERIFY_THROWS_EXCEPTION(EKorva, EnviarTextoImpressora(QStringLiteral("^XA^XZ"), saida));
    const QString impressao = pasta.filePath(QStringLiteral("etiqueta_4"));
    gravar(impressao, "^XA\r\n^XZ\r\n");
    QVERIFY(EnviarArquivoPorta(impressao, saida));

    // Checked after both attempts: opening the link for writing would have emptied this file even
    // if no label byte had followed.
    QCOMPARE(conteudo(vitima), QByteArray("dados de outro programa"));
}

QTEST_MAIN(TstPortaImpressao)
#include "tst_portaimpressao.moc"
