/*
 * Runs the printer program and follows its standard output to learn its port and which jobs it has
 * stored. job() reads lines until the wanted number is announced and only then opens the file,
 * while jobs() reads whatever the folder holds at that moment.
 */
#include "VirtualPrinterProcess.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>

VirtualPrinterProcess::VirtualPrinterProcess()
{
    // Port 0 lets the system pick a free port; the real one is in the first line printed, and port
    // stays 0 if that line is missing or different.
    process.start(QDir(qEnvironmentVariable("KORVA_BIN")).filePath(QStringLiteral("korva-virtual-printer")),
                  {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--out"), folder.path()});
    const QString first = line();
    if (first.startsWith(QLatin1String("listening on 127.0.0.1:")))
        port = quint16(first.section(u':', 1).toUInt());
}

VirtualPrinterProcess::~VirtualPrinterProcess()
{
    process.kill();
    process.waitForFinished();
}

QByteArray VirtualPrinterProcess::job(int number)
{
    // Numbers passed on the way are remembered, so jobs can be asked for in any order: waiting for
    // 3 also notes 1 and 2. The time limit applies to each line, not to the whole wait.
    while (!received.contains(number)) {
        const QString text = line();
        if (text.isEmpty())
            return "(missing)";
        if (text.startsWith(QLatin1String("job ")))
            received << text.mid(4, 6).toInt();
    }
    QFile file(jobFile(number));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

QList<QByteArray> VirtualPrinterProcess::jobs() const
{
    QList<QByteArray> all;
    // Numbers are padded to six digits, so name order is also job order.
    for (const QString &name : QDir(folder.path()).entryList({QStringLiteral("job-*.zpl")}, QDir::Files, QDir::Name)) {
        QFile file(QDir(folder.path()).filePath(name));
        if (file.open(QIODevice::ReadOnly))
            all << file.readAll();
    }
    return all;
}

QString VirtualPrinterProcess::jobFile(int number) const
{
    return QDir(folder.path()).filePath(QStringLiteral("job-%1.zpl").arg(number, 6, 10, QLatin1Char('0')));
}

QString VirtualPrinterProcess::line()
{
    const QDeadlineTimer deadline(30000);
    // Waiting in slices of 100 ms lets the event loop run in between, so code under test on this
    // thread can still send its label.
    while (!process.canReadLine() && !deadline.hasExpired() && process.state() != QProcess::NotRunning) {
        QCoreApplication::processEvents();
        process.waitForReadyRead(100);
    }
    return QString::fromUtf8(process.readLine()).trimmed();
}
