#pragma once

// A flood for the workstation stand-ins: a peer that sends without end and
// never reads what comes back, and the memory the flooded process took.

#include <QByteArray>
#include <QFile>
#include <QTcpSocket>

// Sends `bloco` over and over until `total` bytes left, never reading the
// answers; false when the peer stopped taking them for 60 s.
inline bool Inundar(QTcpSocket &conexao, const QByteArray &bloco, qint64 total)
{
    conexao.setReadBufferSize(1);
    for (qint64 enviado = 0; enviado < total; enviado += bloco.size()) {
        conexao.write(bloco);
        while (conexao.bytesToWrite() > 0)
            if (!conexao.waitForBytesWritten(60000))
                return false;
    }
    return true;
}

// The most memory the process has held (its peak resident set), in
// kilobytes; -1 when it cannot be read.
inline qint64 PicoDeMemoriaKb(qint64 pid)
{
    QFile estado(QStringLiteral("/proc/%1/status").arg(pid));
    if (!estado.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &linha : estado.readAll().split('\n'))
        if (linha.startsWith("VmHWM:"))
            return linha.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}
