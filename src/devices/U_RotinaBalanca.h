#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QtGlobal>

// Turns the text a scale streams into a current weight and a "stable" flag.
// geraStringLeitura assembles complete readings from the pieces that arrive
// on a line; processarString parses one reading by the positions configured
// for the workstation and decides stability from a stability character, from
// repeated equal readings, or by protocol. A reading that is invalid or
// incomplete never changes the weight: the weight and stability held before
// it are kept. Nothing is raised to the caller.
class TBalanca {
public:
    // Configuration (the station copies it from the device settings).
    qint16 FPosicaoCaracterEstabilizacao = 0;
    QString FCaracterPesoEstavel;
    qint16 FPosicaoInicioPeso = 0;
    qint16 FTamanhoPeso = 0;
    qint16 FCasasDecimaisPeso = 0;
    qint16 FUtilizaEstabilizacaoBalanca = 0;
    qint16 FQuantidadeVerificacoesPeso = 0;

    double FPesoAnterior = 0;
    double FPesoAnteriorChecagem = 0;
    // Outputs: the current weight, whether it is stable, whether the last
    // call accepted its reading.
    double FPeso = 0;
    bool FPesoEstavel = false;
    bool FStringProcessada = false;
    bool FPesoEstavelAnterior = false;

    bool FUtilizaProtocoloPrt1 = false;
    // 2: bracketed readings, "U" before the weight when it is unstable.
    qint16 FProtocoloCapturaPeso = 0;
    QString FStringSerial;
    qint32 FCaracterInicioString = 0;
    QDateTime FUltimaLeituraBalanca;
    qint16 FTamanhoBuffer = 0;
    // 1: the scale sends stable weights only, each weighing numbered.
    qint16 FFormaEnvioPeso = 0;
    qint16 FPosicaoInicioIndicadorPesagem = 0;
    qint16 FTamanhoIndicadorPesagem = 0;
    qint32 QuantidadeVezesPesoVerificado = 0;
    qint32 QuantidadeChecagemPeso = 0;
    double vSeqPesagemAnterior = 0;

    // The longest stream kept between calls while no reading completes
    // (a reading longer than this still completes).
    static constexpr int kTamanhoMaximoStream = 200;

    // Appends Pedaco to the stream; returns the next complete reading (the
    // FTamanhoBuffer characters after the start character, 25 when it is 0),
    // or an empty text.
    QString geraStringLeitura(const QString &Pedaco);
    // Parses one reading and updates FPeso, FPesoEstavel, FStringProcessada.
    void processarString(const QVariant &Leitura);

private:
    QString CaracterEstabilidade(const QString &leitura) const;
    double FatorDecimais() const;
    double ExtraiPeso(const QString &leitura) const;
    double ExtraiSequenciaPesagem(const QString &leitura);
    double ExtraiPesoProtocolo2(const QString &leitura);

    bool FiltroProtocolo2(const QString &leitura) const;
    void DecideEstabilidade(const QString &leitura);
    void ConfirmaProtocolo2(double pesoMantido, bool estavelMantido);
};
