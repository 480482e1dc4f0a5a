// korva-virtual-printer: a label printer for workstations without one.
//
//   korva-virtual-printer [--port N] [--out DIR] [--pty] [--watch PATH] [--gap MS]
//
// Listens on 127.0.0.1 (port 9100 unless given; 0 picks a free one), keeps
// every job as DIR/job-NNNNNN.zpl and prints one line per job. Prints first
// "listening on 127.0.0.1:PORT", then "pty PATH" and "watching PATH" for the
// other channels. Stops cleanly on SIGTERM or SIGINT, keeping the jobs still
// being received.

#include "ImpressoraVirtual.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTextStream>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int sinalParaLaco[2];

void aoReceberSinal(int)
{
    const char sinal = 1;
    if (::write(sinalParaLaco[0], &sinal, 1) < 0)
        return;
}

// SIGTERM and SIGINT reach the event loop through a socket pair.
bool instalarSinais()
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, sinalParaLaco) != 0)
        return false;
    struct sigaction acao = {};
    acao.sa_handler = aoReceberSinal;
    sigemptyset(&acao.sa_mask);
    acao.sa_flags = SA_RESTART;
    return ::sigaction(SIGTERM, &acao, nullptr) == 0 && ::sigaction(SIGINT, &acao, nullptr) == 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("korva-virtual-printer"));
    QTextStream saida(stdout);
    QTextStream erro(stderr);

    QCommandLineParser opcoes;
    opcoes.setApplicationDescription(QStringLiteral("Virtual label printer: keeps every label it receives."));
    opcoes.addHelpOption();
    const QCommandLineOption porta(QStringLiteral("port"), QStringLiteral("TCP port on 127.0.0.1 (0: any free)."),
                                   QStringLiteral("N"), QStringLiteral("9100"));
    const QCommandLineOption pasta(QStringLiteral("out"), QStringLiteral("Folder of the job files."),
                                   QStringLiteral("DIR"), QStringLiteral("virtual-printer-jobs"));
    const QCommandLineOption pty(QStringLiteral("pty"), QStringLiteral("Also receive on a new pseudo-terminal."));
    const QCommandLineOption vigiar(QStringLiteral("watch"),
                                    QStringLiteral("Also receive from a device, FIFO or growing file."),
                                    QStringLiteral("PATH"));
    const QCommandLineOption pausa(QStringLiteral("gap"),
                                   QStringLiteral("Pause in ms that ends a job on a pseudo-terminal, device or file."),
                                   QStringLiteral("MS"), QStringLiteral("300"));
    opcoes.addOptions({porta, pasta, pty, vigiar, pausa});
    opcoes.process(app);

    bool portaValida = false;
    const uint numeroPorta = opcoes.value(porta).toUInt(&portaValida);
    if (!portaValida || numeroPorta > 65535) {
        erro << "invalid port: " << opcoes.value(porta) << Qt::endl;
        return 2;
    }
    if (!instalarSinais()) {
        erro << "cannot install the signal handlers" << Qt::endl;
        return 1;
    }

    ImpressoraVirtual impressora(opcoes.value(pasta), opcoes.value(pausa).toInt(), saida);
    if (!impressora.ouvir(quint16(numeroPorta))) {
        erro << "cannot listen on 127.0.0.1:" << numeroPorta << Qt::endl;
        return 1;
    }
    saida << "listening on 127.0.0.1:" << impressora.portaTcp() << Qt::endl;
    if (opcoes.isSet(pty)) {
        const QString caminho = impressora.criarPty();
        if (caminho.isEmpty()) {
            erro << "cannot create a pseudo-terminal" << Qt::endl;
            return 1;
        }
        saida << "pty " << caminho << Qt::endl;
    }
    const QStringList vigiados = opcoes.values(vigiar);
    for (const QString &caminho : vigiados) {
        if (!impressora.vigiar(caminho)) {
            erro << "cannot watch " << caminho << Qt::endl;
            return 1;
        }
        saida << "watching " << caminho << Qt::endl;
    }

    QSocketNotifier sinal(sinalParaLaco[1], QSocketNotifier::Read);
    QObject::connect(&sinal, &QSocketNotifier::activated, &app, [&impressora] {
        impressora.encerrar();
        QCoreApplication::quit();
    });
    return app.exec();
}
