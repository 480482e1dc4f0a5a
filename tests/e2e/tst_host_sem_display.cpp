// The host application on a machine without a display: its options are
// answered before any window system is needed.
#include <QDir>
#include <QProcess>
#include <QtTest>

// Starts the real korva-host program as a child process with no display variables, once per data
// row, and checks how it ended and what it printed. Each row gives one argument, the exit code and
// a piece of the expected text.
class TstHostSemDisplay : public QObject {
    Q_OBJECT

private slots:
    void opcoes_data();
    void opcoes();
};

void TstHostSemDisplay::opcoes_data()
{
    QTest::addColumn<QString>("opcao");
    QTest::addColumn<int>("saida");
    QTest::addColumn<QString>("texto");
    QTest::newRow("--help") << "--help" << 0 << "--db <where>";
    QTest::newRow("-h") << "-h" << 0 << "--script <file>";
    QTest::newRow("unknown option") << "--nao-existe" << 1 << "Unknown option 'nao-existe'.";
}

void TstHostSemDisplay::opcoes()
{
    QFETCH(QString, opcao);
    QFETCH(int, saida);
    QFETCH(QString, texto);
    QProcess host;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes too: a value such as offscreen, inherited from the test run, would let
    // a window system start without a display and hide the failure.
    for (const char *variavel : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        ambiente.remove(QString::fromLatin1(variavel));
    host.setProcessEnvironment(ambiente);
    host.start(QDir(qEnvironmentVariable("KORVA_BIN")).filePath(QStringLiteral("korva-host")), {opcao});
    QVERIFY(host.waitForFinished(60000));
    QCOMPARE(host.exitStatus(), QProcess::NormalExit);
    QCOMPARE(host.exitCode(), saida);
    // Both streams are joined, so a row need not say which one carries its text.
    const QString escrito = QString::fromUtf8(host.readAllStandardOutput() + host.readAllStandardError());
    QVERIFY2(escrito.contains(texto), qPrintable(escrito));
}

QTEST_GUILESS_MAIN(TstHostSemDisplay)
#include "tst_host_sem_display.moc"
