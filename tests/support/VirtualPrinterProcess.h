#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// The virtual label printer (korva-virtual-printer) as a separate process on
// a free TCP port; each label it gets is a file job-NNNNNN.zpl in its folder.
class VirtualPrinterProcess {
public:
    VirtualPrinterProcess();
    ~VirtualPrinterProcess();

    quint16 port = 0;
    QString target() const { return QStringLiteral("tcp://127.0.0.1:%1").arg(port); }

    // The label printed as job `number`, waiting up to 30 s for the printer
    // to store it; "(missing)" when it never comes.
    QByteArray job(int number);
    // Every job stored so far, in order.
    QList<QByteArray> jobs() const;

private:
    QTemporaryDir folder;
    QProcess process;
    QList<int> received;

    QString line();
    QString jobFile(int number) const;
};
