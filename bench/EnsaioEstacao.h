#pragma once

// What the station benchmarks share: the label printer they listen as, the
// waits that serve the event loop meanwhile, and the program's failure
// status.

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

#include <benchmark/benchmark.h>

// The label printer: one connection per label; a label has arrived when its
// "^XZ" has. A pallet label names its pallet ("Pallet <id>"), a box label
// carries the box number as its barcode.
class ImpressoraEnsaio : public QObject {
public:
    ImpressoraEnsaio()
    {
        servidor.listen(QHostAddress::LocalHost);
        connect(&servidor, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = servidor.nextPendingConnection())
                connect(s, &QTcpSocket::readyRead, this, [this, s] { recebe(s); });
        });
    }
    quint16 porta() const { return servidor.serverPort(); }

    QElapsedTimer relogio;       // the benchmark's clock, started by it
    qint64 ultimaEtiquetaNs = 0; // on that clock
    qint64 ultimaEtiquetaMs = 0; // since the epoch, to compare across processes
    QStringList caixas;          // box numbers, in the order their labels came
    QStringList pallets;         // pallet ids, one per pallet label

private:
    QTcpServer servidor;
    QHash<QTcpSocket *, QByteArray> buffers;

    void recebe(QTcpSocket *s)
    {
        QByteArray &dados = buffers[s];
        dados += s->readAll();
        if (!dados.contains("^XZ"))
            return;
        if (relogio.isValid())
            ultimaEtiquetaNs = relogio.nsecsElapsed();
        ultimaEtiquetaMs = QDateTime::currentMSecsSinceEpoch();
        static const QRegularExpression pallet(QStringLiteral("\\^FDPallet (\\d+)\\^FS"));
        static const QRegularExpression caixa(QStringLiteral("\\^BC[^^]*\\^FD(\\d+)\\^FS"));
        const QString texto = QString::fromUtf8(dados);
        if (const QRegularExpressionMatch m = pallet.match(texto); m.hasMatch())
            pallets << m.captured(1);
        else
            caixas << caixa.match(texto).captured(1);
        dados.clear();
    }
};

// Serves the event loop for `ms` milliseconds.
inline void processa(int ms)
{
    const QDeadlineTimer prazo(ms);
    while (!prazo.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Serves the event loop until `pronto` holds or `ms` milliseconds have gone;
// whether it holds.
template <typename Condicao> bool aguarda(Condicao pronto, int ms = 10000)
{
    const QDeadlineTimer prazo(ms);
    while (!pronto() && !prazo.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    return pronto();
}

// A benchmark that could not do its work, or lost or duplicated a box: the
// program ends with a failure status.
inline bool falhou = false;

inline void falha(benchmark::State &state, const char *motivo)
{
    falhou = true;
    state.SkipWithError(motivo);
}
