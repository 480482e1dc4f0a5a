#pragma once

// The workstation's print queues: the installed printers, the process's
// current printer and raw jobs handed to a queue.

#include <QByteArray>
#include <QString>
#include <QStringList>

// The installed printers in the system's list order.
QStringList ImpressorasInstaladas();

// The printer that "TSPRN" and a spool job without a printer name go to: the
// one chosen last in this process, else the system's default printer; empty
// when there is neither.
QString ImpressoraAtual();
void DefinirImpressoraAtual(const QString &nome);

// One raw job on a print queue, built in the spooler's steps: find the
// printer, create the job, transfer the data, schedule it. A job that is not
// scheduled is cancelled when the object goes.
class TrabalhoImpressao {
public:
    TrabalhoImpressao() = default;
    TrabalhoImpressao(const TrabalhoImpressao &) = delete;
    TrabalhoImpressao &operator=(const TrabalhoImpressao &) = delete;
    ~TrabalhoImpressao();

    bool abrir(const QString &impressora);
    bool criar(const QString &titulo);
    // May be called more than once; the data are sent byte for byte.
    bool transferir(const QByteArray &dados);
    bool escalonar();
    // The spooler's code of the last failure (never 0 after a failure).
    int codigoErro() const;

private:
    QByteArray nome;
    int idTrabalho = 0;
    bool documentoAberto = false;
    bool escalonado = false;
};
