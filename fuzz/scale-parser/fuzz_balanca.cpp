// libFuzzer target for the scale reading parser: the first bytes choose a
// configuration, the rest arrive as pieces of a line. Whatever arrives, the
// stream stays bounded, readings have their configured length, and a
// reading that is not accepted leaves weight and stability as they were.
#include "devices/U_RotinaBalanca.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

void exige(bool condicao)
{
    if (!condicao)
        std::abort();
}

void processa(TBalanca &balanca, const QString &texto)
{
    const double peso = balanca.FPeso;
    const bool estavel = balanca.FPesoEstavel;
    balanca.processarString(texto);
    exige(std::isfinite(balanca.FPeso));
    if (!balanca.FStringProcessada)
        exige(balanca.FPeso == peso && balanca.FPesoEstavel == estavel);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    if (tamanho < 8)
        return 0;
    TBalanca balanca;
    balanca.FTamanhoBuffer = qint16(dados[0] % 40);
    balanca.FCaracterInicioString = dados[1] & 1 ? 2 : '[';
    balanca.FPosicaoInicioPeso = qint16(dados[2] % 32 - 2);
    balanca.FTamanhoPeso = qint16(dados[3] % 12);
    balanca.FPosicaoCaracterEstabilizacao = qint16(dados[4] % 32);
    balanca.FCaracterPesoEstavel = QString(QChar(dados[5]));
    balanca.FCasasDecimaisPeso = qint16(dados[6] % 6);
    balanca.FUtilizaEstabilizacaoBalanca = qint16(dados[7] & 1);
    balanca.FQuantidadeVerificacoesPeso = qint16((dados[7] >> 1) % 4);
    balanca.FUtilizaProtocoloPrt1 = dados[7] & 8;
    balanca.FProtocoloCapturaPeso = qint16(dados[7] & 16 ? 2 : 0);
    balanca.FFormaEnvioPeso = qint16((dados[7] & 32) != 0);
    balanca.FPosicaoInicioIndicadorPesagem = qint16(dados[2] % 8);

    const int esperado = balanca.FTamanhoBuffer > 0 ? balanca.FTamanhoBuffer : 25;
    // Pieces end at each byte 0xFF, as the line delivers them.
    size_t inicio = 8;
    while (inicio <= tamanho) {
        size_t fim = inicio;
        while (fim < tamanho && dados[fim] != 0xFF)
            ++fim;
        const QString pedaco = QString::fromLatin1(reinterpret_cast<const char *>(dados + inicio), qsizetype(fim - inicio));
        const QString leitura = balanca.geraStringLeitura(pedaco);
        exige(leitura.isEmpty() || leitura.size() == esperado);
        exige(balanca.FStringSerial.size() <= qMax(TBalanca::kTamanhoMaximoStream, esperado));
        processa(balanca, leitura);
        processa(balanca, pedaco);
        inicio = fim + 1;
    }
    return 0;
}
