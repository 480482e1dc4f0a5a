#pragma once

// Printer targets of the layout tests: a listening network printer, a port
// where nothing listens, and what reached a file.

#include <QByteArray>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>

// What one connection to a listening network printer brought.
inline QByteArray recebidoPor(QTcpServer &impressora)
{
    if (!impressora.hasPendingConnections() && !impressora.waitForNewConnection(5000))
        return "(no connection)";
    QTcpSocket *conexao = impressora.nextPendingConnection();
    QByteArray recebido = conexao->readAll();
    while (conexao->state() == QAbstractSocket::ConnectedState && conexao->waitForReadyRead(5000))
        recebido += conexao->readAll();
    recebido += conexao->readAll();
    delete conexao;
    return recebido;
}

inline QString enderecoDe(const QTcpServer &impressora)
{
    return QStringLiteral("tcp://127.0.0.1:%1").arg(impressora.serverPort());
}

// A network printer on this machine that refuses connections.
inline QString impressoraDesligada()
{
    QTcpServer livre;
    livre.listen(QHostAddress::LocalHost);
    return enderecoDe(livre);
}

inline QByteArray conteudo(const QString &caminho)
{
    QFile arquivo(caminho);
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray("(missing)");
}
