#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// The scale simulator (korva-scale-sim) run for a test: started with its
// arguments, reachable at where() (a device path or 127.0.0.1:PORT), stopped
// with SIGTERM when the object goes.
class ScaleSimulatorProcess {
public:
    explicit ScaleSimulatorProcess(const QStringList &arguments);
    ~ScaleSimulatorProcess();

    bool started() const { return !local.isEmpty(); }
    QString where() const { return local; }
    quint16 tcpPort() const { return quint16(local.section(u':', 1).toUInt()); }
    QProcess &process() { return simulador; }

    // The simulator's program, from the build's binary folder.
    static QString program();

private:
    QProcess simulador;
    QString local;
};
