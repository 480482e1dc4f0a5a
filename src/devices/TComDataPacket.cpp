/*
 * Collects received bytes in pendente and emits Packet for each complete packet found there. The
 * port's readyRead runs LePorta, which hands the waiting bytes to Recebe. An unfinished packet
 * stays in pendente until more bytes arrive.
 */
#include "TComDataPacket.h"

#include "TComPort.h"

TComDataPacket::TComDataPacket(QObject *parent) : QObject(parent) {}

void TComDataPacket::setComPort(TComPort *novaPorta)
{
    disconnect(conexao);
    pendente.clear();
    porta = novaPorta;
    if (porta)
        conexao = connect(porta, &QIODevice::readyRead, this, &TComDataPacket::LePorta);
}

void TComDataPacket::LePorta()
{
    if (porta)
        Recebe(porta->readAll());
}

void TComDataPacket::Recebe(const QByteArray &bytes)
{
    pendente += QString::fromLatin1(bytes);
    for (;;) {
        if (!StartString.isEmpty()) {
            const int inicio = pendente.indexOf(StartString);
            if (inicio < 0) {
                // The tail may be the beginning of a start string split between two arrivals, so
                // one character less than its length is kept.
                pendente = pendente.right(StartString.size() - 1);
                return;
            }
            pendente.remove(0, inicio);
        }
        if (pendente.isEmpty())
            return;
        if (StopString.isEmpty()) {
            const QString pacote = pendente;
            pendente.clear();
            emit Packet(pacote);
            return;
        }
        // Searching past the start string lets both strings be equal: with "*" for both, "*12*" is
        // one packet.
        const int fim = pendente.indexOf(StopString, StartString.size());
        if (fim < 0) {
            if (pendente.size() > kMaximoPendente)
                pendente.clear();
            return;
        }
        const QString pacote = pendente.left(fim + StopString.size());
        pendente.remove(0, pacote.size());
        emit Packet(pacote);
    }
}
