#pragma once

#include <QSerialPort>
#include <QString>

// A serial port known by its name in the settings ("COM3"); the device node
// behind the name comes from DispositivoDaPorta. The port closes itself when
// the line fails (a pseudo-terminal whose other end went away reports read
// errors without end), so a failed line reads as a closed port.
class TComPort : public QSerialPort {
    Q_OBJECT

public:
    explicit TComPort(QObject *parent = nullptr);

    QString Port() const { return porta; }
    void setPort(const QString &nome);

    // Opens for reading and writing; false when the device cannot be opened.
    bool Open();
    // Discards what is waiting to be read or to be sent.
    void ClearBuffers();

    // The port's settings file (INI): name, baud rate, data bits, stop bits,
    // parity and flow control under [ComPort].
    void StoreSettings(const QString &arquivo) const;
    // Takes the settings found in the file; a missing key keeps its value.
    void LoadSettings(const QString &arquivo);

private:
    QString porta;

    void FalhaLinha(QSerialPort::SerialPortError erro);
};
