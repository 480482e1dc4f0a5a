/*
 * Translates the parity, flow control and stop bits of a device's settings into QSerialPort
 * values. Two tables tie each enum value to its stored text and its port value. The text is first
 * looked up to get the enum, and the enum later gives the port value, so both steps depend on the
 * same row.
 */
#include "LinhaSerial.h"

namespace {

struct Paridade {
    TParidadePeriferico valor;
    const char16_t *texto;
    QSerialPort::Parity serial;
};

// The texts must stay in upper case with their accents, because the lookup upper-cases only its
// argument: "Ímpar" matches, "Impar" falls to ppEspaco.
const Paridade kParidades[] = {
    {ppNenhum, u"NENHUM", QSerialPort::NoParity}, {ppPar, u"PAR", QSerialPort::EvenParity},
    {ppImpar, u"ÍMPAR", QSerialPort::OddParity},  {ppMarca, u"MARCA", QSerialPort::MarkParity},
    {ppEspaco, u"ESPAÇO", QSerialPort::SpaceParity},
};

struct ControleFluxo {
    TControleFluxo valor;
    const char16_t *texto;
    QSerialPort::FlowControl serial;
};

const ControleFluxo kControlesFluxo[] = {
    {cfNenhum, u"NENHUM", QSerialPort::NoFlowControl},
    {cfHardware, u"HARDWARE", QSerialPort::HardwareControl},
    {cfSoftware, u"SOFTWARE", QSerialPort::SoftwareControl},
};

} // namespace

TParidadePeriferico ParidadeDoTexto(const QString &texto)
{
    const QString t = texto.toUpper();
    for (const Paridade &p : kParidades)
        if (t == QStringView(p.texto))
            return p.valor;
    return ppEspaco;
}

TControleFluxo ControleFluxoDoTexto(const QString &texto)
{
    const QString t = texto.toUpper();
    for (const ControleFluxo &c : kControlesFluxo)
        if (t == QStringView(c.texto))
            return c.valor;
    return cfNenhum;
}

QSerialPort::Parity ParidadeSerial(TParidadePeriferico paridade)
{
    for (const Paridade &p : kParidades)
        if (p.valor == paridade)
            return p.serial;
    return QSerialPort::NoParity;
}

QSerialPort::FlowControl ControleFluxoSerial(TControleFluxo controle)
{
    for (const ControleFluxo &c : kControlesFluxo)
        if (c.valor == controle)
            return c.serial;
    return QSerialPort::NoFlowControl;
}

QSerialPort::StopBits BitsParadaSerial(double bits)
{
    // 1.0 and 1.5 are exact in a double, so == is enough here; a count of 0 gives two stop bits.
    if (bits == 1.0)
        return QSerialPort::OneStop;
    if (bits == 1.5)
        return QSerialPort::OneAndHalfStop;
    return QSerialPort::TwoStop;
}
