// korva-scale-sim: a scale for the label station's demo and tests.
#include "ScaleSimulator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>
#include <QTextStream>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Both ends stay at -1 until quitOnSignals fills them: the handler writes to end 1 and the event
// loop watches end 0. They are global because a signal handler gets no argument through which to
// reach them.
int signalPipe[2] = {-1, -1};

void onSignal(int)
{
    // write() may be called inside a signal handler, while Qt's functions may not, so the handler
    // only sends a byte and leaves the quitting to the loop.
    const char c = 1;
    [[maybe_unused]] const auto n = ::write(signalPipe[1], &c, 1);
}

// SIGTERM and SIGINT end the event loop, so the line is closed cleanly.
void quitOnSignals(QCoreApplication &app)
{
    ::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe);
    // The byte stays in the socket until the loop looks at it, so a signal that comes before
    // app.exec() still ends the program.
    auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    // The handlers go in last, when the socket pair and its notifier exist, so that a signal never
    // finds the descriptors unset.
    struct sigaction action{};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

// Each line typed on standard input ("12.5:s") becomes the current reading.
void readStandardInput(QCoreApplication &app, ScaleSimulator &simulator)
{
    auto *notifier = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [notifier, &simulator] {
        char buffer[512];
        // Each read is parsed by itself; no text is carried over to the next one.
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            // At end of input the descriptor stays readable, so an enabled notifier would fire
            // again and again.
            notifier->setEnabled(false);
            simulator.inputEnded();
            return;
        }
        // When one read brings several readings, the last wins: "1.0:s" and "2.0:u" together set
        // 2.0, unstable. An empty list leaves the current reading as it was.
        QList<scale::Reading> typed;
        QString error;
        if (!scale::parseReadings(QString::fromLocal8Bit(buffer, int(n)), typed, error))
            QTextStream(stderr) << "not a reading: " << error << Qt::endl;
        else if (!typed.isEmpty())
            simulator.setCurrent(typed.last());
    });
}

// The text shown by --help. In a raw string "\x02" is printed as those four characters, not as
// byte 2.
const char *const kDescription = R"(A scale on a pseudo-terminal or a TCP port.

It sends readings in the format of the chosen model, RATE readings a second,
from a script (--weights or --script) played in a loop (once with --once), or
else from standard input: each line typed ("12.5:s") becomes the reading sent
until the next line. A Prix scale sends one reading for each read command it
receives instead.

On start it prints where it can be reached: the pseudo-terminal's device
(for example /dev/pts/5) or 127.0.0.1:PORT. SIGTERM or SIGINT stops it.

Readings: WEIGHT[:s|:u], s stable (the default), u unstable, separated by
commas or line breaks; "#" starts a comment in a script file.

Formats (STX is byte 2, ETX byte 3):
  generic    STX, S|U, blank, weight "%07.3f", ETX        "\x02S 012.500\x03"
  toledo     STX, "0", E|I, blank, grams in 6 digits, ETX  "\x020E 012500\x03"
  lider      STX, weight "%7.3f", E|I, ETX                 "\x02 12.500E\x03"
  digitron   STX, E|I, grams in 6 digits, ETX              "\x02E012500\x03"
  libratek   STX, E|M, ",ID:001,TARA:0.0,", weight "%7.3f", ETX
  prix       the generic reading, once per read command
  protocol2  "[0012.500]" CR LF stable, "[U012.500]" CR LF unstable
Weights from -99.999 to 999.999.)";

} // namespace

// Checks all options before anything is opened. Returns 2 for an option value it rejects, 1 when
// the simulator cannot start, and otherwise the event loop's result, which is 0 after quit().
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("korva-scale-sim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromUtf8(kDescription));
    parser.addHelpOption();
    const QCommandLineOption model(QStringLiteral("model"),
                                   QStringLiteral("Scale model: %1 (default generic).")
                                       .arg(scale::modelNames().join(QLatin1String(", "))),
                                   QStringLiteral("MODEL"), QStringLiteral("generic"));
    const QCommandLineOption tcp(QStringLiteral("tcp"),
                                 QStringLiteral("Listen on 127.0.0.1:PORT instead of a pseudo-terminal "
                                                "(0 picks a free port)."),
                                 QStringLiteral("PORT"));
    const QCommandLineOption rate(QStringLiteral("rate"), QStringLiteral("Readings per second (default 5)."),
                                  QStringLiteral("N"), QStringLiteral("5"));
    const QCommandLineOption weights(QStringLiteral("weights"),
                                     QStringLiteral("The script, e.g. \"1.250:s,1.250:s,0:u\"."),
                                     QStringLiteral("LIST"));
    const QCommandLineOption script(QStringLiteral("script"), QStringLiteral("The script, from a file."),
                                    QStringLiteral("FILE"));
    const QCommandLineOption once(QStringLiteral("once"),
                                  QStringLiteral("Play the script once and exit (with standard input: exit "
                                                 "when it ends)."));
    const QCommandLineOption command(QStringLiteral("command"),
                                     QStringLiteral("Code of the Prix read command (default 5)."),
                                     QStringLiteral("CODE"), QStringLiteral("5"));
    parser.addOptions({model, tcp, rate, weights, script, once, command});
    // Ends the program here by itself after --help or an unknown option.
    parser.process(app);

    QTextStream err(stderr);
    ScaleSimulator::Options options;
    if (!scale::modelFromName(parser.value(model), options.model)) {
        err << "unknown model: " << parser.value(model) << Qt::endl;
        return 2;
    }
    // -1 selects the pseudo-terminal, as 0 is already taken for "any free port".
    options.tcpPort = parser.isSet(tcp) ? parser.value(tcp).toInt() : -1;
    options.rate = parser.value(rate).toDouble();
    options.once = parser.isSet(once);
    // The option is a number, not a character: "5" gives byte 5, not the digit '5' (byte 53).
    options.command = char(parser.value(command).toInt());
    if (options.rate <= 0) {
        err << "the rate must be above 0" << Qt::endl;
        return 2;
    }
    QString text = parser.value(weights);
    if (parser.isSet(script)) {
        QFile file(parser.value(script));
        if (!file.open(QIODevice::ReadOnly)) {
            err << "cannot read " << file.fileName() << Qt::endl;
            return 2;
        }
        // With both options given, the file's readings follow those of --weights. The line break
        // keeps the last weight of one from running into the first of the other.
        text += u'\n' + QString::fromUtf8(file.readAll());
    }
    QString error;
    if (!scale::parseReadings(text, options.script, error)) {
        err << "not a reading: " << error << Qt::endl;
        return 2;
    }

    quitOnSignals(app);
    // Declared after app, so it is destroyed before it when main returns.
    ScaleSimulator simulator(options);
    QObject::connect(&simulator, &ScaleSimulator::finished, &app, &QCoreApplication::quit);
    QString where;
    if (!simulator.start(where, error)) {
        err << error << Qt::endl;
        return 1;
    }
    // Without any reading from the options, standard input supplies them.
    if (options.script.isEmpty())
        readStandardInput(app, simulator);
    // Printed only once start() has succeeded, and flushed by Qt::endl, so a program reading this
    // through a pipe can connect as soon as the line arrives.
    QTextStream(stdout) << where << Qt::endl;
    return app.exec();
}
