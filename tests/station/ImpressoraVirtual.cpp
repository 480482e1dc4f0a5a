/*
 * Runs the printer program as a child process and follows its standard output: the first line
 * gives the port, and later "job" lines tell which label files can be read. Both go through linha,
 * which gives an empty string on timeout or exit.
 */
#include "ImpressoraVirtual.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>

ImpressoraVirtual::ImpressoraVirtual()
{
    processo.start(qEnvironmentVariable("KORVA_BIN") + QStringLiteral("/korva-virtual-printer"),
                   {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--out"), pasta.path()});
    const QString primeira = linha();
    if (primeira.startsWith(QLatin1String("listening on 127.0.0.1:")))
        porta = quint16(primeira.section(u':', 1).toUInt());
}

ImpressoraVirtual::~ImpressoraVirtual()
{
    processo.kill();
    processo.waitForFinished();
}

QByteArray ImpressoraVirtual::trabalho(int numero)
{
    // Numbers already announced stay in recebidos, so jobs can be asked for in any order or twice;
    // "job 000002" adds 2.
    while (!recebidos.contains(numero)) {
        const QString texto = linha();
        if (texto.isEmpty())
            return "(missing)";
        if (texto.startsWith(QLatin1String("job ")))
            recebidos << texto.mid(4, 6).toInt();
    }
    QFile arquivo(pasta.filePath(QStringLiteral("job-%1.zpl").arg(numero, 6, 10, QLatin1Char('0'))));
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray("(missing)");
}

QString ImpressoraVirtual::linha()
{
    const QDeadlineTimer prazo(30000);
    while (!processo.canReadLine() && !prazo.hasExpired() && processo.state() != QProcess::NotRunning) {
        // Keeps this process's own events running while it waits, up to 30 seconds a line.
        QCoreApplication::processEvents();
        processo.waitForReadyRead(100);
    }
    return QString::fromUtf8(processo.readLine()).trimmed();
}
