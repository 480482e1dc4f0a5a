#pragma once

// A label printer that prints nothing: it receives labels on a TCP port, on
// a pseudo-terminal of its own, or from a device or file it watches, keeps
// each job in a folder and answers the host status query ~HS as a ready
// printer.
//
// A job is what one TCP connection sends; on a pseudo-terminal, device or
// file it is a burst of data followed by a pause. The status queries are
// answered and left out of the job; a job with nothing else is not kept.

#include "ArquivoTrabalhos.h"

#include <QList>
#include <QObject>
#include <QTcpServer>

#include <functional>
#include <memory>

class QTextStream;

class ImpressoraVirtual : public QObject {
    Q_OBJECT
public:
    // The answer to ~HS: the three status strings of a ready printer (paper,
    // ribbon, head, pause and buffer flags all clear).
    static const QByteArray kRespostaStatus;
    // What a flood costs at most: the data of one job kept (the rest of a
    // larger job is dropped), the answers waiting for a sender that does not
    // read them, and the block a connection is read by.
    static constexpr qsizetype kMaximoTrabalho = 4 * 1024 * 1024;
    static constexpr qint64 kMaximoRespostasPendentes = 64 * 1024;
    static constexpr qint64 kBlocoLeitura = 64 * 1024;

    ImpressoraVirtual(const QString &pasta, int pausaMs, QTextStream &saida);
    ~ImpressoraVirtual() override;

    bool ouvir(quint16 porta);
    quint16 portaTcp() const;
    // Creates a pseudo-terminal and returns the path of the end a sender
    // opens; empty on failure.
    QString criarPty();
    // Watches a device, FIFO or file (created empty when missing).
    bool vigiar(const QString &caminho);
    // Keeps the jobs still being received.
    void encerrar();

private:
    class Recepcao;

    void aceitarConexao();
    void vigiarDescritor(int fd);
    void vigiarArquivo(const QString &caminho);
    void concluir(const QByteArray &trabalho);

    ArquivoTrabalhos trabalhos;
    int pausaMs;
    QTextStream &saida;
    QTcpServer servidor;
    QList<std::shared_ptr<Recepcao>> recepcoes;
    QList<int> descritores;
};
