#pragma once

#include "ScaleFormat.h"

#include <QList>
#include <QObject>
#include <QTimer>

class QSocketNotifier;
class QTcpServer;
class QTcpSocket;

// A scale: sends its readings on a pseudo-terminal or to the clients of a
// TCP port, `rate` readings a second, from a script or from the weight last
// typed on standard input. A Prix scale answers each read command with one
// reading instead.
class ScaleSimulator : public QObject {
    Q_OBJECT

public:
    struct Options {
        scale::Model model = scale::Model::Generic;
        int tcpPort = -1;      // -1: pseudo-terminal
        double rate = 5;       // readings per second
        QList<scale::Reading> script;
        bool once = false;     // stop at the end of the script
        char command = '\x05'; // the Prix read command
    };

    explicit ScaleSimulator(const Options &options, QObject *parent = nullptr);
    ~ScaleSimulator() override;

    // Opens the line and prints where it listens (the pseudo-terminal's
    // device, or "127.0.0.1:PORT"); false with a message on failure.
    bool start(QString &where, QString &error);
    // A reading typed on standard input becomes the current one.
    void setCurrent(const scale::Reading &reading);
    // Standard input ended: with --once and no script, stop.
    void inputEnded();

signals:
    void finished();

private:
    // What a flooding or silent client costs at most: the block it is read
    // by, and the readings waiting for it to read them.
    static constexpr qint64 kReadBlock = 64 * 1024;
    static constexpr qint64 kMaxPendingBytes = 64 * 1024;

    Options options;
    int master = -1;
    int slave = -1;
    QSocketNotifier *commands = nullptr;
    QTcpServer *server = nullptr;
    QList<QTcpSocket *> clients;
    QTimer ticker;
    int next = 0;
    scale::Reading current;

    bool openPty(QString &where, QString &error);
    bool listen(QString &where, QString &error);
    void tick();
    void commandArrived(const QByteArray &bytes);
    // The next reading to send; false when a --once script is over.
    bool takeReading(scale::Reading &reading);
    void send(const QByteArray &bytes);
    bool prix() const { return options.model == scale::Model::Prix; }
};
