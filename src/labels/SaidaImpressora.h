#pragma once

// Where a label's bytes go: a device or file, a network label printer, or a
// raw job on a print queue. Each output is used once, in three steps that
// fail separately, so the caller can tell the operator which one failed.

#include <QByteArray>
#include <QString>

#include <memory>

// How long an output may take no byte before its write fails.
inline constexpr int kEsperaEscritaMs = 5000;

class SaidaImpressora {
public:
    virtual ~SaidaImpressora() = default;
    virtual bool criar() = 0;
    virtual bool escrever(const QByteArray &dados) = 0;
    virtual bool fechar() = 0;
};

// A device node or a file, created (or emptied) on `criar`. A terminal
// (serial line) passes the bytes unchanged: no line-end translation. A
// symbolic link in its place is not followed unless the system made it. A
// device that takes no byte for kEsperaEscritaMs (a printer that stopped
// reading) fails the write instead of holding the worker.
std::unique_ptr<SaidaImpressora> SaidaArquivo(const QString &caminho);
// A network label printer that takes raw data on a TCP port; the same wait
// applies to each write.
std::unique_ptr<SaidaImpressora> SaidaRede(const QString &host, quint16 porta);
// A raw job on the print queue `impressora`.
std::unique_ptr<SaidaImpressora> SaidaFila(const QString &impressora, const QString &titulo);
