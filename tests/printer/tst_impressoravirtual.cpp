// The virtual label printer as a program: jobs received over TCP, on its
// pseudo-terminal and from a watched file, kept as numbered files; the
// status answer; a clean stop that keeps the job in progress.
#include "Enxurrada.h"
#include "ScriptedInteraction.h"

#include "labels/U_PortaImpressao.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Three blocks, each from \x02 to \x03 and a line end, which is why the tests read until they have
// counted three \x03. The literals are split after \x02 because a hex escape takes in all hex
// digits that follow it: "\x02030" would be read as one character.
const QByteArray kStatusPronta = QByteArrayLiteral("\x02"
                                                   "030,0,0,0812,000,0,0,0,000,0,0,0\x03\r\n"
                                                   "\x02"
                                                   "001,0,0,0,1,2,6,0,00000000,1,000\x03\r\n"
                                                   "\x02"
                                                   "1234,0\x03\r\n");

// The marker text makes an absent job file fail differently from one that exists but is empty.
QByteArray conteudo(const QString &caminho)
{
    QFile arquivo(caminho);
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray("(missing)");
}

} // namespace

class TstImpressoraVirtual : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void doisTrabalhosEmDoisArquivos();
    void respondeStatusSemGuardarTrabalho();
    void recebePelaPortaSerial();
    void recebeDeArquivoVigiado();
    void numeracaoContinuaNaPasta();
    void paraComSigtermGuardandoOTrabalhoEmCurso();
    void enxurradaDeConsultasComMemoriaLimitada();

private:
    void iniciar(const QStringList &extras = {});
    // The next line the printer prints (bounded wait); empty when none came.
    QString linha();
    void enviarPorTcp(const QByteArray &dados);
    // Pads the number to six digits: 7 gives jobs/job-000007.zpl.
    QString trabalho(int numero) const
    {
        return pasta->filePath(QStringLiteral("jobs/job-%1.zpl").arg(numero, 6, 10, QLatin1Char('0')));
    }

    // Declared before the process, so on destruction the printer object goes first and its folder
    // after it.
    std::unique_ptr<QTemporaryDir> pasta;
    std::unique_ptr<QProcess> impressora;
    quint16 porta = 0;
};

void TstImpressoraVirtual::init()
{
    pasta = std::make_unique<QTemporaryDir>();
    QVERIFY(pasta->isValid());
}

// Also runs after a failed test, when the printer may never have been started, hence the null
// check. The port variable set by the serial test is removed so that it does not carry over.
void TstImpressoraVirtual::cleanup()
{
    if (impressora && impressora->state() != QProcess::NotRunning) {
        impressora->kill();
        impressora->waitForFinished();
    }
    impressora.reset();
    qunsetenv("KORVA_PORT_COM7");
}

// Starts the program on port 0, which lets the system pick a free one, and learns the choice from
// the first line printed. That line must be consumed here, because the tests expect the following
// linha() to be about their own options or jobs.
void TstImpressoraVirtual::iniciar(const QStringList &extras)
{
    impressora = std::make_unique<QProcess>();
    impressora->start(qEnvironmentVariable("KORVA_BIN") + QStringLiteral("/korva-virtual-printer"),
                      QStringList{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--out"),
                                  pasta->filePath(QStringLiteral("jobs")), QStringLiteral("--gap"),
                                  QStringLiteral("100")}
                          + extras);
    const QString primeira = linha();
    QVERIFY2(primeira.startsWith(QLatin1String("listening on 127.0.0.1:")), qPrintable(primeira));
    porta = quint16(primeira.section(QLatin1Char(':'), 1).toUInt());
}

QString TstImpressoraVirtual::linha()
{
    const QDeadlineTimer prazo(15000);
    // Looks in the buffer before waiting, since several lines may arrive together. It loops
    // because new data need not contain a complete line, and the remaining time shrinks with each
    // wait.
    while (!impressora->canReadLine() && !prazo.hasExpired() && impressora->state() != QProcess::NotRunning)
        impressora->waitForReadyRead(int(prazo.remainingTime()));
    return QString::fromUtf8(impressora->readLine()).trimmed();
}

// Uses a new connection for each call and closes it once the bytes are written.
void TstImpressoraVirtual::enviarPorTcp(const QByteArray &dados)
{
    QTcpSocket conexao;
    conexao.connectToHost(QHostAddress::LocalHost, porta);
    QVERIFY(conexao.waitForConnected(5000));
    conexao.write(dados);
    QVERIFY(conexao.waitForBytesWritten(5000));
    conexao.disconnectFromHost();
}

// Waiting for the first job's line before sending the second fixes which one gets number 1. The
// first label has line breaks inside it, which must survive in the file, while the printed summary
// shows only the text after ^FD.
void TstImpressoraVirtual::doisTrabalhosEmDoisArquivos()
{
    iniciar();
    const QByteArray primeiro = "^XA\r\n^FO50,50^A0N,40^FDPaleta 1 Picanha^FS\r\n^XZ\r\n";
    const QByteArray segundo = "^XA^FO10,10^FDCaixa 2^FS^XZ";
    enviarPorTcp(primeiro);
    QCOMPARE(linha(), QStringLiteral("job 000001: %1 bytes: Paleta 1 Picanha").arg(primeiro.size()));
    enviarPorTcp(segundo);
    QCOMPARE(linha(), QStringLiteral("job 000002: %1 bytes: Caixa 2").arg(segundo.size()));
    QCOMPARE(conteudo(trabalho(1)), primeiro);
    QCOMPARE(conteudo(trabalho(2)), segundo);
}

void TstImpressoraVirtual::respondeStatusSemGuardarTrabalho()
{
    iniciar();
    QTcpSocket consulta;
    consulta.connectToHost(QHostAddress::LocalHost, porta);
    QVERIFY(consulta.waitForConnected(5000));
    // The query arrives in two pieces, as it may over a network.
    consulta.write("~H");
    QVERIFY(consulta.waitForBytesWritten(5000));
    consulta.write("S");
    QByteArray resposta;
    // The answer may come in several pieces, so they are collected until the third \x03 or until
    // nothing arrives for 15 seconds.
    while (resposta.count('\x03') < 3 && consulta.waitForReadyRead(15000))
        resposta += consulta.readAll();
    QCOMPARE(resposta, kStatusPronta);
    consulta.disconnectFromHost();

    // This label must become job 000001: the status query before it may neither leave a file nor
    // use up a number.
    const QByteArray etiqueta = "^XA^FDdepois do status^FS^XZ";
    enviarPorTcp(etiqueta);
    QCOMPARE(linha(), QStringLiteral("job 000001: %1 bytes: depois do status").arg(etiqueta.size()));
    QCOMPARE(conteudo(trabalho(1)), etiqueta);
}

// Goes through the real port code: the printer prints the name of its pseudo-terminal, and
// KORVA_PORT_COM7 makes COM7 lead there.
void TstImpressoraVirtual::recebePelaPortaSerial()
{
    iniciar({QStringLiteral("--pty")});
    const QString pty = linha();
    QVERIFY2(pty.startsWith(QLatin1String("pty /dev/")), qPrintable(pty));
    // Drops the four characters "pty " and keeps the device path.
    qputenv("KORVA_PORT_COM7", pty.mid(4).toLocal8Bit());
    const QString impressao = pasta->filePath(QStringLiteral("etiqueta_1"));
    QFile arquivo(impressao);
    QVERIFY(arquivo.open(QIODevice::WriteOnly));
    arquivo.write("^XA\r\n^FDCOM7^FS\r\n^XZ\r\n");
    arquivo.close();
    ScriptedInteraction operador;

    QCOMPARE(EnviarArquivoPorta(impressao, QStringLiteral("COM7")), false);

    // The file's three lines arrive joined, with one CR LF at the end: 16 characters of label plus
    // 2, so 18 bytes.
    const QByteArray numaLinha = "^XA^FDCOM7^FS^XZ\r\n";
    QCOMPARE(linha(), QStringLiteral("job 000001: %1 bytes: COM7").arg(numaLinha.size()));
    QCOMPARE(conteudo(trabalho(1)), numaLinha);
}

void TstImpressoraVirtual::recebeDeArquivoVigiado()
{
    const QString vigiado = pasta->filePath(QStringLiteral("lpt.prn"));
    iniciar({QStringLiteral("--watch"), vigiado});
    QCOMPARE(linha(), "watching " + vigiado);

    // Each label empties the file and writes it again, the same length.
    EnviarTextoImpressora(QStringLiteral("^XA^FDum^FS^XZ"), vigiado);
    QCOMPARE(linha(), QStringLiteral("job 000001: 16 bytes: um"));
    EnviarTextoImpressora(QStringLiteral("^XA^FDdo^FS^XZ"), vigiado);
    QCOMPARE(linha(), QStringLiteral("job 000002: 16 bytes: do"));
    QCOMPARE(conteudo(trabalho(2)), QByteArray("^XA^FDdo^FS^XZ\r\n"));
}

// The folder is made by hand because the earlier job has to be in place before the printer starts.
// With job 7 present the next is 8, and the old file stays untouched. The data has no ^FD field,
// so the summary shows the text itself: 12 characters plus CR LF make 14 bytes.
void TstImpressoraVirtual::numeracaoContinuaNaPasta()
{
    QDir().mkpath(pasta->filePath(QStringLiteral("jobs")));
    QFile anterior(trabalho(7));
    QVERIFY(anterior.open(QIODevice::WriteOnly));
    anterior.write("kept");
    anterior.close();
    iniciar();
    enviarPorTcp("segunda vida\r\n");
    QCOMPARE(linha(), QStringLiteral("job 000008: 14 bytes: segunda vida"));
    QCOMPARE(conteudo(trabalho(7)), QByteArray("kept"));
}

// The connection stays open and the label has no ^XZ, so the job is still unfinished when the
// signal arrives.
void TstImpressoraVirtual::paraComSigtermGuardandoOTrabalhoEmCurso()
{
    iniciar();
    QTcpSocket conexao;
    conexao.connectToHost(QHostAddress::LocalHost, porta);
    QVERIFY(conexao.waitForConnected(5000));
    // The status answer shows that the printer has read what came before it.
    conexao.write("^XA^FDem curso^FS~HS");
    QByteArray resposta;
    while (resposta.count('\x03') < 3 && conexao.waitForReadyRead(15000))
        resposta += conexao.readAll();
    QCOMPARE(resposta, kStatusPronta);

    impressora->terminate();
    QVERIFY(impressora->waitForFinished(15000));
    QCOMPARE(impressora->exitStatus(), QProcess::NormalExit);
    QCOMPARE(impressora->exitCode(), 0);
    // The line appears only while stopping. It counts 17 bytes, ^XA^FDem curso^FS, because the ~HS
    // sent along with the label is not part of the job.
    QCOMPARE(QString::fromUtf8(impressora->readAll()).trimmed(), QStringLiteral("job 000001: 17 bytes: em curso"));
    QCOMPARE(conteudo(trabalho(1)), QByteArray("^XA^FDem curso^FS"));
}

// A sender that floods status queries and never reads the answers costs the
// printer a bounded amount of memory, and the printer keeps serving others.
void TstImpressoraVirtual::enxurradaDeConsultasComMemoriaLimitada()
{
    iniciar();
    QTcpSocket enxurrada;
    enxurrada.connectToHost(QHostAddress::LocalHost, porta);
    QVERIFY(enxurrada.waitForConnected(5000));
    // The block holds 65536 copies of the three-byte query, 196608 bytes. The socket is not read
    // here and stays open to the end of the test, so the second sender is served beside it.
    QVERIFY(Inundar(enxurrada, QByteArray("~HS").repeated(64 * 1024), 16 * 1024 * 1024));

    enviarPorTcp("^XA^FDdepois^FS^XZ");
    QString recebido;
    const QDeadlineTimer prazo(120000);
    // Lines that do not report a job are passed over, and the limit is longer than usual because
    // the printer has the flood to deal with as well.
    while (!recebido.startsWith(QLatin1String("job ")) && !prazo.hasExpired())
        recebido = linha();
    QCOMPARE(conteudo(trabalho(1)), QByteArray("^XA^FDdepois^FS^XZ"));
    // Has to be read while the printer is still running. The limit is 65536 kB, that is 64 MiB,
    // and a reading of zero is refused because it would otherwise pass as small.
    const qint64 pico = PicoDeMemoriaKb(impressora->processId());
    QVERIFY2(pico > 0 && pico < 64 * 1024, qPrintable(QString::number(pico)));
}

QTEST_MAIN(TstImpressoraVirtual)
#include "tst_impressoravirtual.moc"
