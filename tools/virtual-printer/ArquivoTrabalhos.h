#pragma once

// The folder where the virtual printer keeps its jobs: one file per job,
// job-000001.zpl, job-000002.zpl ..., numbered on from the files already
// there.

#include <QByteArray>
#include <QDir>
#include <QString>

class ArquivoTrabalhos {
public:
    explicit ArquivoTrabalhos(const QString &pasta);

    // Stores one job and returns its one-line summary: number, size and the
    // first field text (^FD) or else the first line.
    QString guardar(const QByteArray &trabalho);

    static QString resumo(const QByteArray &trabalho);

private:
    QDir pasta;
    int ultimoNumero = 0;
};
