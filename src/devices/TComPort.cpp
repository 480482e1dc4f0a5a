/*
 * Keeps a serial port's settings under a port name and moves them to and from an INI file. The
 * name is turned into a device node whenever it is set, while the other settings live in
 * QSerialPort itself. Small tables and text helpers give the file's words for stop bits, parity
 * and flow control, and the same ones serve storing and loading, so a stored file reads back to
 * the same values.
 */
#include "TComPort.h"

#include "U_DispositivoPorta.h"

#include <QSettings>

namespace {

const char *const kGrupo = "ComPort";

QString TextoParada(QSerialPort::StopBits parada)
{
    switch (parada) {
    case QSerialPort::OneStop:
        return QStringLiteral("1");
    case QSerialPort::OneAndHalfStop:
        return QStringLiteral("1.5");
    default:
        return QStringLiteral("2");
    }
}

QSerialPort::StopBits ParadaDoTexto(const QString &texto)
{
    // The reverse of TextoParada, with the same fallback: any text other than "1" and "1.5" means
    // two stop bits.
    if (texto == QLatin1String("1"))
        return QSerialPort::OneStop;
    if (texto == QLatin1String("1.5"))
        return QSerialPort::OneAndHalfStop;
    return QSerialPort::TwoStop;
}

const QList<QPair<QSerialPort::Parity, QString>> &NomesParidade()
{
    static const QList<QPair<QSerialPort::Parity, QString>> nomes{
        {QSerialPort::NoParity, QStringLiteral("None")},   {QSerialPort::EvenParity, QStringLiteral("Even")},
        {QSerialPort::OddParity, QStringLiteral("Odd")},   {QSerialPort::MarkParity, QStringLiteral("Mark")},
        {QSerialPort::SpaceParity, QStringLiteral("Space")}};
    return nomes;
}

const QList<QPair<QSerialPort::FlowControl, QString>> &NomesFluxo()
{
    static const QList<QPair<QSerialPort::FlowControl, QString>> nomes{
        {QSerialPort::NoFlowControl, QStringLiteral("None")},
        {QSerialPort::HardwareControl, QStringLiteral("Hardware")},
        {QSerialPort::SoftwareControl, QStringLiteral("Software")}};
    return nomes;
}

template <typename T>
QString NomeDe(const QList<QPair<T, QString>> &nomes, T valor)
{
    for (const auto &par : nomes)
        if (par.first == valor)
            return par.second;
    // A value that is not in the table is written as its first name, "None", so that row has to
    // stay first.
    return nomes.first().second;
}

template <typename T>
T ValorDe(const QList<QPair<T, QString>> &nomes, const QString &nome, T atual)
{
    for (const auto &par : nomes)
        if (par.second.compare(nome, Qt::CaseInsensitive) == 0)
            return par.first;
    // An empty or unknown name keeps the current value; this is how a missing key leaves parity
    // and flow control as they were.
    return atual;
}

} // namespace

TComPort::TComPort(QObject *parent) : QSerialPort(parent)
{
    setPort(QStringLiteral("COM1"));
    connect(this, &QSerialPort::errorOccurred, this, &TComPort::FalhaLinha);
}

void TComPort::setPort(const QString &nome)
{
    // The name is kept beside the device node so that Port() and StoreSettings give back "COM3"
    // and not "/dev/ttyS2".
    porta = nome;
    setPortName(DispositivoDaPorta(nome));
}

bool TComPort::Open()
{
    return open(QIODevice::ReadWrite);
}

void TComPort::ClearBuffers()
{
    // On a closed port QSerialPort's clear() fails and reports an error, so it is skipped.
    if (isOpen())
        clear(QSerialPort::AllDirections);
}

void TComPort::FalhaLinha(QSerialPort::SerialPortError erro)
{
    // Other errors, such as a timeout, leave the port open.
    if ((erro == QSerialPort::ReadError || erro == QSerialPort::ResourceError) && isOpen())
        close();
}

void TComPort::StoreSettings(const QString &arquivo) const
{
    QSettings ini(arquivo, QSettings::IniFormat);
    ini.beginGroup(QLatin1String(kGrupo));
    ini.setValue(QStringLiteral("Port"), porta);
    ini.setValue(QStringLiteral("BaudRate"), baudRate());
    ini.setValue(QStringLiteral("DataBits"), int(dataBits()));
    ini.setValue(QStringLiteral("StopBits"), TextoParada(stopBits()));
    ini.setValue(QStringLiteral("Parity"), NomeDe(NomesParidade(), parity()));
    ini.setValue(QStringLiteral("FlowControl"), NomeDe(NomesFluxo(), flowControl()));
    ini.endGroup();
    ini.sync();
}

void TComPort::LoadSettings(const QString &arquivo)
{
    QSettings ini(arquivo, QSettings::IniFormat);
    ini.beginGroup(QLatin1String(kGrupo));
    // The current value serves as the default, so a file without the key changes nothing.
    setPort(ini.value(QStringLiteral("Port"), porta).toString());
    setBaudRate(ini.value(QStringLiteral("BaudRate"), baudRate()).toInt());
    setDataBits(QSerialPort::DataBits(ini.value(QStringLiteral("DataBits"), int(dataBits())).toInt()));
    setStopBits(ParadaDoTexto(ini.value(QStringLiteral("StopBits"), TextoParada(stopBits())).toString()));
    setParity(ValorDe(NomesParidade(), ini.value(QStringLiteral("Parity")).toString(), parity()));
    setFlowControl(ValorDe(NomesFluxo(), ini.value(QStringLiteral("FlowControl")).toString(), flowControl()));
}
