#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// The virtual label printer as a separate process on a free TCP port; each
// label it gets is a file job-NNNNNN.zpl in its folder.
class ImpressoraVirtual {
public:
    ImpressoraVirtual();
    ~ImpressoraVirtual();

    quint16 porta = 0;
    // Where the station prints to reach it.
    QString endereco() const { return QStringLiteral("tcp://127.0.0.1:%1").arg(porta); }

    // The label printed as job `numero`, waiting for the printer to store it.
    QByteArray trabalho(int numero);

private:
    QTemporaryDir pasta;
    QProcess processo;
    QList<int> recebidos;

    QString linha();
};
