/*
 * Starts the simulator, takes the first line it prints as its address, and asks it to terminate on
 * destruction.
 */
#include "ScaleSimulatorProcess.h"

#include <QDir>

QString ScaleSimulatorProcess::program()
{
    return QDir(qEnvironmentVariable("KORVA_BIN")).filePath(QStringLiteral("korva-scale-sim"));
}

ScaleSimulatorProcess::ScaleSimulatorProcess(const QStringList &arguments)
{
    simulador.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    simulador.start(program(), arguments);
    // Each wait is capped at 10 s; if either fails, local stays empty and started() is false.
    if (simulador.waitForStarted(10000) && simulador.waitForReadyRead(10000))
        local = QString::fromLocal8Bit(simulador.readLine()).trimmed();
}

ScaleSimulatorProcess::~ScaleSimulatorProcess()
{
    if (simulador.state() != QProcess::NotRunning) {
        simulador.terminate();
        simulador.waitForFinished(10000);
    }
}
