#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class TComPort;

// Cuts the bytes of a serial port into packets: a packet starts with
// StartString and ends with StopString, both included. Without a start
// string a packet starts with the first byte received; without a stop
// string every arrival is a packet. Bytes read as Latin-1.
class TComDataPacket : public QObject {
    Q_OBJECT

public:
    explicit TComDataPacket(QObject *parent = nullptr);

    QString StartString;
    QString StopString;

    TComPort *ComPort() const { return porta; }
    // Attaches to a port (nullptr detaches); pending bytes are dropped.
    void setComPort(TComPort *novaPorta);
    void ResetBuffer() { pendente.clear(); }

    // Feeds bytes as if they came from the port.
    void Recebe(const QByteArray &bytes);

signals:
    void Packet(const QString &Str);

private:
    // A packet that never ends is dropped once it is this long.
    static constexpr int kMaximoPendente = 4096;

    QPointer<TComPort> porta;
    QMetaObject::Connection conexao;
    QString pendente;

    void LePorta();
};
