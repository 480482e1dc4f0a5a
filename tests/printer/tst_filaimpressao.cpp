// Printer output through print queues (TSPRN, PRN of print files, GENERIC
// and the spool path) against a real print spooler of the test's own, whose
// queues write every job they print to a file.
#include "ScriptedInteraction.h"

#include "labels/FilaImpressao.h"
#include "labels/U_PortaImpressao.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cups/ipp.h>

namespace {

// Needed twice: iniciar() looks here for a helper program to tell whether the spooler is
// installed, and configurar() links the daemon folder from here into the test's own tree.
const QString kDiretorioServidorCups = QStringLiteral("/usr/lib/cups");

// A print spooler with raw queues: "Escritorio" (the default),
// "Generic_Expedicao", "Generic_Producao" and "Parada", which accepts no
// jobs. Each queue's device is a small backend that appends every job to the
// file <folder>/out/<queue>.
class Spooler {
public:
    // Declared before the process, hence destroyed after it: the folder is removed only once the
    // spooler that writes into it is gone.
    QTemporaryDir pasta;
    QProcess cupsd;
    QString motivoIndisponivel;

    // Writes the configuration, starts the spooler and waits until its queues can be listed. On
    // false the caller skips the tests, showing motivoIndisponivel as the reason. CUPS_SERVER must
    // already point at socket(), because the readiness check goes through the printer listing of
    // the code under test.
    bool iniciar()
    {
        // With an explicit list of folders findExecutable() does not search PATH, which for
        // ordinary users often lacks the sbin folders.
        const QString programa = QStandardPaths::findExecutable(QStringLiteral("cupsd"),
                                                                {QStringLiteral("/usr/sbin"),
                                                                 QStringLiteral("/usr/local/sbin")});
        if (programa.isEmpty() || !QFile::exists(kDiretorioServidorCups + QStringLiteral("/daemon/cups-exec"))) {
            motivoIndisponivel = QStringLiteral("the print spooler (package cups-daemon) is not installed");
            return false;
        }
        if (!configurar())
            return false;
        // Merging the channels lets the readAll() below report what the spooler wrote to standard
        // error too.
        cupsd.setProcessChannelMode(QProcess::MergedChannels);
        // The -f option keeps cupsd in the foreground. Otherwise it would detach, and QProcess
        // would neither see its state nor be able to stop it.
        cupsd.start(programa, {QStringLiteral("-f"), QStringLiteral("-c"), caminho("conf/cupsd.conf"),
                               QStringLiteral("-s"), caminho("conf/cups-files.conf")});
        // Ready when it lists its queues (bounded wait).
        const QDeadlineTimer prazo(30000);
        // Ends early when the process dies, so a bad configuration is reported without waiting the
        // full 30 seconds.
        while (cupsd.waitForStarted() && !prazo.hasExpired() && cupsd.state() == QProcess::Running) {
            // The number must match the queues written by configurar(): Escritorio, the two
            // Generic ones and Parada. Adding a queue there without raising it here would make the
            // start time out.
            if (ImpressorasInstaladas().size() == 4)
                return true;
            QTest::qWait(100);
        }
        motivoIndisponivel = QStringLiteral("the print spooler did not start: ") + QString::fromLocal8Bit(cupsd.readAll())
                             + QString::fromLocal8Bit(ler("log/error_log").right(2000));
        return false;
    }

    // Asks the spooler to end and waits for it, so it is no longer writing when the members, and
    // with them the folder, are destroyed.
    ~Spooler()
    {
        if (cupsd.state() != QProcess::NotRunning) {
            cupsd.terminate();
            cupsd.waitForFinished(30000);
        }
    }

    QString caminho(const char *relativo) const { return pasta.filePath(QString::fromLatin1(relativo)); }
    // Must stay the same path as the Listen line of cupsd.conf.
    QString socket() const { return caminho("cups.sock"); }
    // Gives an empty result while the queue's file does not exist yet, which lets the tests poll
    // from the moment a job is sent.
    QByteArray impresso(const QString &fila) const { return ler("out/" + fila.toLatin1()); }
    // The backend appends, so output left from one test would stand in front of the next one's.
    // Only the files go; the out folder must remain, because the shell redirection creates a file
    // but not its folder.
    void limpar() const
    {
        QDir saida(caminho("out"));
        for (const QString &arquivo : saida.entryList(QDir::Files))
            saida.remove(arquivo);
    }

private:
    QByteArray ler(const QByteArray &relativo) const
    {
        QFile arquivo(pasta.filePath(QString::fromLatin1(relativo)));
        return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
    }

    // Writes a configuration file as UTF-8 and reports failure to the caller. Without a
    // permissions argument the file keeps the mode it was created with.
    bool gravar(const char *relativo, const QString &texto, QFile::Permissions permissoes = {})
    {
        QFile arquivo(caminho(relativo));
        if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(texto.toUtf8()) < 0)
            return false;
        arquivo.close();
        return permissoes == QFile::Permissions() || arquivo.setPermissions(permissoes);
    }

    // Builds the spooler's private tree and its four files. The writes are chained, so the first
    // failure ends the work and iniciar() gives up.
    bool configurar()
    {
        QDir raiz(pasta.path());
        for (const char *sub : {"conf", "spool/tmp", "cache", "state", "log", "out", "bin/backend"})
            raiz.mkpath(QString::fromLatin1(sub));
        // ServerBin points at the test's own bin folder so that the backend below can be found
        // there. The spooler's helper programs are looked up under the same root, hence the link
        // to the installed ones.
        QFile::link(kDiretorioServidorCups + QStringLiteral("/daemon"), caminho("bin/daemon"));
        const QString p = pasta.path();
        // Fills all four places in one pass, with name and mark used twice. For "Printer",
        // "Parada", "No" the block opens with <Printer Parada>, has the device
        // saida:<folder>/out/Parada and says Accepting No.
        const auto fila = [&p](const char *marca, const char *nome, const char *aceita) {
            return QStringLiteral("<%1 %2>\nDeviceURI saida:%4/out/%2\nState Idle\nAccepting %3\n</%1>\n")
                .arg(QLatin1String(marca), QLatin1String(nome), QLatin1String(aceita), p);
        };
        const QString filas = fila("DefaultPrinter", "Escritorio", "Yes") + fila("Printer", "Generic_Expedicao", "Yes")
                              + fila("Printer", "Generic_Producao", "Yes") + fila("Printer", "Parada", "No");
        // Only the owner may run the backend, so the spooler runs it as its
        // own user and it can write into the test's folder.
        return gravar("conf/cupsd.conf",
                      QStringLiteral("LogLevel warn\nListen %1/cups.sock\nBrowsing No\nWebInterface No\n"
                                     "IdleExitTimeout 0\nDefaultAuthType None\n"
                                     "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                     "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
                          .arg(p))
               && gravar("conf/cups-files.conf",
                         QStringLiteral("ServerRoot %1/conf\nServerBin %1/bin\nRequestRoot %1/spool\n"
                                        "TempDir %1/spool/tmp\nCacheDir %1/cache\nStateDir %1/state\n"
                                        "AccessLog %1/log/access_log\nErrorLog %1/log/error_log\n"
                                        "PageLog %1/log/page_log\n")
                             .arg(p))
               && gravar("conf/printers.conf", filas)
               && gravar("bin/backend/saida",
                         QStringLiteral("#!/bin/sh\n"
                                        "[ $# -eq 0 ] && { echo 'direct saida \"Unknown\" \"Job file\"'; exit 0; }\n"
                                        "if [ -n \"$6\" ]; then cat \"$6\"; else cat; fi >> \"${DEVICE_URI#saida:}\"\n"),
                         QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
};

// A failed QVERIFY returns from this helper only; the caller carries on, with the test already
// marked as failed. The file is opened without text mode, so the CR LF pairs are written
// unchanged.
void gravar(const QString &caminho, const QByteArray &dados)
{
    QFile arquivo(caminho);
    QVERIFY(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(dados);
}

} // namespace

class TstFilaImpressao : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void arquivoParaFila_data();
    void arquivoParaFila();
    void spoolGuardaAsLinhas_data();
    void spoolGuardaAsLinhas();
    void spoolComFalha_data();
    void spoolComFalha();
    void genericEscolheAPrimeiraETornaSeAtual();

private:
    // One spooler serves the whole run; starting it for each row would repeat the wait for its
    // queues.
    Spooler spooler;
    QString impressao;
};

// The environment comes first because iniciar() already contacts the spooler. A skip here skips
// all the tests of the class, which is what a machine without the spooler gets.
void TstFilaImpressao::initTestCase()
{
    qputenv("CUPS_SERVER", QFile::encodeName(spooler.socket()));
    // CUPS lets LPDEST and PRINTER override the default queue. With either set, jobs for the
    // default printer would not reach Escritorio.
    qunsetenv("LPDEST");
    qunsetenv("PRINTER");
    if (!spooler.iniciar())
        QSKIP(qPrintable(spooler.motivoIndisponivel));
    impressao = spooler.caminho("etiqueta_1");
    // Three short lines, so a joined "ABC" and an untouched copy are easy to tell apart in the
    // output.
    gravar(impressao, "A\r\nB\r\nC\r\n");
}

// The current printer is kept for the whole process, and the Generic test changes it. Clearing it
// sends the next test back to the spooler's default, whatever the order.
void TstFilaImpressao::init()
{
    DefinirImpressoraAtual(QString());
    spooler.limpar();
}

// The nine bytes A, B, C with their line ends come out joined. PRN and TSPRN end the result with
// one CR LF, giving "ABC\r\n"; GENERIC gives just "ABC".
void TstFilaImpressao::arquivoParaFila_data()
{
    QTest::addColumn<QString>("porta");
    QTest::addColumn<QString>("fila");
    QTest::addColumn<QByteArray>("esperado");
    QTest::newRow("PRN: the current printer") << "PRN" << "Escritorio" << QByteArray("ABC\r\n");
    QTest::newRow("TSPRN: the current printer") << "TSPRN" << "Escritorio" << QByteArray("ABC\r\n");
    QTest::newRow("GENERIC: raw, nothing added") << "GENERIC" << "Generic_Expedicao" << QByteArray("ABC");
    QTest::newRow("generic in lower case") << "generic" << "Generic_Expedicao" << QByteArray("ABC");
}

// In these delivered cases EnviarArquivoPorta returns false and the operator sees and hears
// nothing.
void TstFilaImpressao::arquivoParaFila()
{
    QFETCH(QString, porta);
    QFETCH(QString, fila);
    QFETCH(QByteArray, esperado);
    ScriptedInteraction operador;
    QCOMPARE(EnviarArquivoPorta(impressao, porta), false);
    // Printing happens in the spooler after the call has returned, so the output is polled. The
    // whole content is compared, so extra bytes would fail as well.
    QTRY_COMPARE_WITH_TIMEOUT(spooler.impresso(fila), esperado, 30000);
    QCOMPARE(operador.events().size(), 0);
}

void TstFilaImpressao::spoolGuardaAsLinhas_data()
{
    QTest::addColumn<QString>("impressora");
    QTest::addColumn<QString>("fila");
    QTest::newRow("current printer") << "" << "Escritorio";
    QTest::newRow("named printer") << "Generic_Producao" << "Generic_Producao";
}

// Unlike the port route above, the spool route passes the same file through byte for byte, line
// ends included, and returns 0.
void TstFilaImpressao::spoolGuardaAsLinhas()
{
    QFETCH(QString, impressora);
    QFETCH(QString, fila);
    ScriptedInteraction operador;
    QCOMPARE(EnviarArquivoSpool(impressao, impressora), 0);
    QTRY_COMPARE_WITH_TIMEOUT(spooler.impresso(fila), QByteArray("A\r\nB\r\nC\r\n"), 30000);
    QCOMPARE(operador.events().size(), 0);
}

// The code column mixes two number spaces: IPP statuses for what the spooler refuses and errno for
// a file that cannot be read. Data functions run after initTestCase(), so impressao is already
// set.
void TstFilaImpressao::spoolComFalha_data()
{
    QTest::addColumn<QString>("impressora");
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<int>("codigo");
    QTest::newRow("unknown printer")
        << "Inexistente" << impressao
        << "Impressora Padrão não localizada !\nCaso não exista impressora Padrão Instale uma ou use impressão "
           "diretamente para porta da Impressora selecionando por exemplo a porta \"LPT1\"!"
        << int(IPP_STATUS_ERROR_NOT_FOUND);
    QTest::newRow("queue accepts no jobs")
        << "Parada" << impressao
        << "Problemas ao adicionar a impressão na fila de Impressão!\n\nCódigo Técnico do Erro => "
               + QString::number(IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS)
        << int(IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS);
    QTest::newRow("print file missing")
        << "Escritorio" << spooler.caminho("nunca-criado")
        << "Problemas ao transferir dados da impressão para fila de Impressão!\n\nCódigo Técnico do Erro => "
               + QString::number(ENOENT)
        << ENOENT;
}

void TstFilaImpressao::spoolComFalha()
{
    QFETCH(QString, impressora);
    QFETCH(QString, arquivo);
    QFETCH(QString, mensagem);
    QFETCH(int, codigo);
    ScriptedInteraction operador;
    QCOMPARE(EnviarArquivoSpool(arquivo, impressora), codigo);
    // A failure produces exactly two events, the sound first and then the message, and the caller
    // also receives the code.
    QCOMPARE(operador.events().size(), 2);
    QCOMPARE(operador.events().at(0).kind, QStringLiteral("sound"));
    QCOMPARE(operador.events().at(1).text, mensagem);
    QCOMPARE(operador.events().at(1).fontSize, 9);
}

void TstFilaImpressao::genericEscolheAPrimeiraETornaSeAtual()
{
    // Both Generic queues match; the first of the system's list takes the
    // label and then stays the current printer of the process.
    EnviarTextoImpressora(QStringLiteral("^XA^FDum^FS^XZ"), QStringLiteral("generic"));
    QTRY_COMPARE_WITH_TIMEOUT(spooler.impresso(QStringLiteral("Generic_Expedicao")), QByteArray("^XA^FDum^FS^XZ"),
                              30000);
    QCOMPARE(ImpressoraAtual(), QStringLiteral("Generic_Expedicao"));

    // TSPRN and the empty name both mean the current printer, which by now is Generic_Expedicao
    // and no longer the default Escritorio.
    EnviarTextoImpressora(QStringLiteral("^XA^FDdois^FS^XZ"), QStringLiteral("TSPRN"));
    QCOMPARE(EnviarArquivoSpool(impressao, QString()), 0);
    // The file holds all three jobs, since it is emptied only between tests: the first label with
    // nothing added, the second with a CR LF from TSPRN, then the spooled file unchanged.
    QTRY_COMPARE_WITH_TIMEOUT(spooler.impresso(QStringLiteral("Generic_Expedicao")),
                              QByteArray("^XA^FDum^FS^XZ^XA^FDdois^FS^XZ\r\nA\r\nB\r\nC\r\n"), 30000);
}

QTEST_MAIN(TstFilaImpressao)
#include "tst_filaimpressao.moc"
