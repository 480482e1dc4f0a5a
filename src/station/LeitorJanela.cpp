/*
 * Runs a serial label reader for a window: packets from the port are stripped of null characters
 * and passed on through the leitura signal.
 */
#include "LeitorJanela.h"

#include "devices/TComPort.h"
#include "devices/U_PortaComunicacao.h"
#include "entry/U_Erro.h"

TLeitorJanela::TLeitorJanela(QObject *parent) : QObject(parent), ComPortLeitor(new TComPort(this))
{
    ComPortLeitor->setObjectName(QStringLiteral("ComPortLeitor"));
    connect(&DataPacketLeitor, &TComDataPacket::Packet, this, &TLeitorJanela::DataPacketLeitorPacket);
}

TLeitorJanela::~TLeitorJanela() { Fecha(); }

bool TLeitorJanela::Abre(const TParametrizacaoPeriferico &parametros, const QString &fimPacote)
{
    // The terminator is overridden in a copy, so the caller's settings stay as they were.
    TParametrizacaoPeriferico leitor = parametros;
    if (!fimPacote.isEmpty())
        leitor.StringFimLeitor = fimPacote;
    return AbrirPortaLeitor(ComPortLeitor, DataPacketLeitor, leitor);
}

void TLeitorJanela::Fecha()
{
    if (ComPortLeitor->isOpen())
        FecharPorta(ComPortLeitor);
}

bool TLeitorJanela::Aberto() const { return ComPortLeitor->isOpen(); }

void TLeitorJanela::DataPacketLeitorPacket(const QString &Str)
{
    QString texto = Str;
    texto.remove(QChar(0));
    if (texto.isEmpty())
        return;
    ProtegeEvento([&] { emit leitura(texto); });
    // The buffers are cleared only after the handler, which may itself have closed the port, hence
    // the second test.
    if (ComPortLeitor->isOpen())
        ComPortLeitor->ClearBuffers();
}
