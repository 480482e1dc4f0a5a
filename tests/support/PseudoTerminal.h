#pragma once

#include <QByteArray>
#include <QString>

#include <termios.h>

// A pseudo-terminal standing in for a serial device: the test holds one
// side, the code under test opens the device by its path. The device side
// is kept open (raw) too, so the line never hangs up between two openings.
class PseudoTerminal {
public:
    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal &) = delete;
    PseudoTerminal &operator=(const PseudoTerminal &) = delete;

    QString path() const { return name; }
    // Sends bytes as the device would.
    void write(const QByteArray &bytes);
    // The line settings the other side gave the device.
    termios settings() const;

private:
    int master = -1;
    int slave = -1;
    QString name;
};
