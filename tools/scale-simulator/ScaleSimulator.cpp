#include "ScaleSimulator.h"

#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>

#include <cerrno>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

ScaleSimulator::ScaleSimulator(const Options &opts, QObject *parent) : QObject(parent), options(opts)
{
    connect(&ticker, &QTimer::timeout, this, &ScaleSimulator::tick);
}

ScaleSimulator::~ScaleSimulator()
{
    if (master >= 0)
        ::close(master);
    if (slave >= 0)
        ::close(slave);
}

bool ScaleSimulator::start(QString &where, QString &error)
{
    const bool ok = options.tcpPort >= 0 ? listen(where, error) : openPty(where, error);
    if (ok && !prix())
        ticker.start(qMax(1, int(1000 / options.rate)));
    return ok;
}

// The simulator keeps its own end of the terminal open too, so that the
// line never hangs up between two programs opening it; that end is raw, so
// nothing is echoed back.
bool ScaleSimulator::openPty(QString &where, QString &error)
{
    char name[256] = {};
    if (openpty(&master, &slave, name, nullptr, nullptr) != 0) {
        error = QStringLiteral("openpty: %1").arg(QString::fromLocal8Bit(strerror(errno)));
        return false;
    }
    termios raw{};
    tcgetattr(slave, &raw);
    cfmakeraw(&raw);
    tcsetattr(slave, TCSANOW, &raw);
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    commands = new QSocketNotifier(master, QSocketNotifier::Read, this);
    connect(commands, &QSocketNotifier::activated, this, [this] {
        char buffer[256];
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n > 0)
            commandArrived(QByteArray(buffer, int(n)));
    });
    where = QString::fromLocal8Bit(name);
    return true;
}

bool ScaleSimulator::listen(QString &where, QString &error)
{
    server = new QTcpServer(this);
    if (!server->listen(QHostAddress::LocalHost, quint16(options.tcpPort))) {
        error = server->errorString();
        return false;
    }
    connect(server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *client = server->nextPendingConnection()) {
            // A client that floods the scale is read a block at a time.
            client->setReadBufferSize(kReadBlock);
            clients << client;
            connect(client, &QTcpSocket::readyRead, this, [this, client] { commandArrived(client->readAll()); });
            connect(client, &QTcpSocket::disconnected, this, [this, client] {
                clients.removeAll(client);
                client->deleteLater();
            });
        }
    });
    where = QStringLiteral("127.0.0.1:%1").arg(server->serverPort());
    return true;
}

void ScaleSimulator::setCurrent(const scale::Reading &reading)
{
    current = reading;
}

void ScaleSimulator::inputEnded()
{
    if (options.once && options.script.isEmpty())
        emit finished();
}

bool ScaleSimulator::takeReading(scale::Reading &reading)
{
    if (options.script.isEmpty()) {
        reading = current;
        return true;
    }
    if (next >= options.script.size()) {
        if (options.once)
            return false;
        next = 0;
    }
    reading = options.script[next++];
    return true;
}

void ScaleSimulator::tick()
{
    // A network scale talks only to someone listening.
    if (server && clients.isEmpty())
        return;
    scale::Reading reading;
    if (!takeReading(reading)) {
        emit finished();
        return;
    }
    send(scale::format(options.model, reading));
}

void ScaleSimulator::commandArrived(const QByteArray &bytes)
{
    if (!prix())
        return;
    for (char c : bytes) {
        if (c != options.command)
            continue;
        scale::Reading reading;
        if (!takeReading(reading)) {
            emit finished();
            return;
        }
        send(scale::format(options.model, reading));
        if (options.once && next >= options.script.size()) {
            // Give the last answer time to leave before the line closes.
            QTimer::singleShot(qMax(1, int(1000 / options.rate)), this, &ScaleSimulator::finished);
            return;
        }
    }
}

void ScaleSimulator::send(const QByteArray &bytes)
{
    if (server) {
        // A client that does not read loses readings, as on a real line,
        // instead of having them piled up.
        for (QTcpSocket *client : std::as_const(clients)) {
            if (client->bytesToWrite() >= kMaxPendingBytes)
                continue;
            client->write(bytes);
            client->flush();
        }
        return;
    }
    // Nobody reading: the terminal's buffer fills and the reading is lost,
    // as on a real line.
    if (::write(master, bytes.constData(), size_t(bytes.size())) < 0 && errno != EAGAIN)
        emit finished();
}
