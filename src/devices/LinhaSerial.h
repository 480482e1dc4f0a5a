#pragma once

// The serial line of one workstation device: the scale, each barcode
// reader, the pH meter and the carcass classifier each have one group of
// these settings. Parity, flow control and stop bits map here, and only
// here, from the texts the settings store to the serial port's values.

#include <QSerialPort>
#include <QString>
#include <QtGlobal>

enum TParidadePeriferico { ppNenhum, ppPar, ppImpar, ppMarca, ppEspaco };

enum TControleFluxo { cfNenhum, cfHardware, cfSoftware };

struct TLinhaSerial {
    QString PortaComunicacao;
    qint32 BitsSegundos = 0;
    qint32 BitsDados = 0;
    double BitsParada = 0;
    TParidadePeriferico Paridade = ppNenhum;
    TControleFluxo ControleFluxo = cfNenhum;
};

// How the settings store parity and flow control: "Nenhum", "Par",
// "Ímpar", "Marca", "Espaço" (any other text is "Espaço"); "Nenhum",
// "Hardware", "Software" (any other text is "Nenhum"). Any letter case.
TParidadePeriferico ParidadeDoTexto(const QString &texto);
TControleFluxo ControleFluxoDoTexto(const QString &texto);

// The serial port's values: 1 and 1.5 stop bits as such, any other count
// two stop bits.
QSerialPort::Parity ParidadeSerial(TParidadePeriferico paridade);
QSerialPort::FlowControl ControleFluxoSerial(TControleFluxo controle);
QSerialPort::StopBits BitsParadaSerial(double bits);
