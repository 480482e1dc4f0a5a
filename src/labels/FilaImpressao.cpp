/*
 * Talks to CUPS over its default connection to list printers, find the current one and send raw
 * jobs. A TrabalhoImpressao is used in the order abrir, criar, transferir, escalonar, since each
 * step needs the queue name, job number or open document left by the one before.
 */
#include "FilaImpressao.h"

#include <QMutex>

#include <cups/cups.h>

namespace {

// Guards impressoraEscolhida, which is read and written under this lock.
QMutex mutexImpressoraAtual;
QString impressoraEscolhida;

QString ImpressoraPadraoSistema()
{
    // Without a name CUPS returns the default destination.
    cups_dest_t *destino = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    if (!destino)
        return {};
    const QString nome = QString::fromUtf8(destino->name);
    cupsFreeDests(1, destino);
    return nome;
}

} // namespace

QStringList ImpressorasInstaladas()
{
    cups_dest_t *destinos = nullptr;
    const int quantidade = cupsGetDests2(CUPS_HTTP_DEFAULT, &destinos);
    QStringList nomes;
    for (int i = 0; i < quantidade; ++i) {
        // An instance is a saved set of options for a printer, so skipping it lists each queue
        // once.
        if (!destinos[i].instance)
            nomes << QString::fromUtf8(destinos[i].name);
    }
    cupsFreeDests(quantidade, destinos);
    return nomes;
}

QString ImpressoraAtual()
{
    {
        QMutexLocker lock(&mutexImpressoraAtual);
        if (!impressoraEscolhida.isEmpty())
            return impressoraEscolhida;
    }
    // The lock is already released here, so a slow CUPS answer does not hold up other threads.
    return ImpressoraPadraoSistema();
}

void DefinirImpressoraAtual(const QString &nome)
{
    QMutexLocker lock(&mutexImpressoraAtual);
    impressoraEscolhida = nome;
}

TrabalhoImpressao::~TrabalhoImpressao()
{
    // An open document leaves the connection in the middle of a request, so it is ended before the
    // cancel request is sent.
    if (documentoAberto)
        cupsFinishDocument(CUPS_HTTP_DEFAULT, nome.constData());
    if (idTrabalho > 0 && !escalonado)
        cupsCancelJob2(CUPS_HTTP_DEFAULT, nome.constData(), idTrabalho, 0);
}

bool TrabalhoImpressao::abrir(const QString &impressora)
{
    if (impressora.isEmpty())
        return false;
    cups_dest_t *destino = cupsGetNamedDest(CUPS_HTTP_DEFAULT, impressora.toUtf8().constData(), nullptr);
    if (!destino)
        return false;
    nome = destino->name;
    cupsFreeDests(1, destino);
    return true;
}

bool TrabalhoImpressao::criar(const QString &titulo)
{
    idTrabalho = cupsCreateJob(CUPS_HTTP_DEFAULT, nome.constData(), titulo.toUtf8().constData(), 0, nullptr);
    return idTrabalho > 0;
}

bool TrabalhoImpressao::transferir(const QByteArray &dados)
{
    // The first call opens the job's one document; later calls append to it.
    if (!documentoAberto) {
        if (cupsStartDocument(CUPS_HTTP_DEFAULT, nome.constData(), idTrabalho, nullptr, CUPS_FORMAT_RAW, 1)
            != HTTP_STATUS_CONTINUE)
            return false;
        documentoAberto = true;
    }
    return cupsWriteRequestData(CUPS_HTTP_DEFAULT, dados.constData(), size_t(dados.size())) == HTTP_STATUS_CONTINUE;
}

bool TrabalhoImpressao::escalonar()
{
    // An empty transfer opens the document for a job that received no data, so that there is one
    // to finish.
    if (!documentoAberto && !transferir({}))
        return false;
    // Cleared first, so the destructor does not finish the document twice; if finishing fails, it
    // still cancels the job.
    documentoAberto = false;
    escalonado = cupsFinishDocument(CUPS_HTTP_DEFAULT, nome.constData()) == IPP_STATUS_OK;
    return escalonado;
}

int TrabalhoImpressao::codigoErro() const
{
    const ipp_status_t codigo = cupsLastError();
    // A step can fail without CUPS having set an error, as abrir does for an empty name. "Not
    // found" then stands in for the 0.
    return codigo == IPP_STATUS_OK ? int(IPP_STATUS_ERROR_NOT_FOUND) : int(codigo);
}
