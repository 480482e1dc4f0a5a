/*
 * Opens a pseudo-terminal pair, makes the device side raw before its path is handed out, and feeds
 * test bytes in from the master side.
 */
#include "PseudoTerminal.h"

#include <pty.h>
#include <unistd.h>

#include <stdexcept>

PseudoTerminal::PseudoTerminal()
{
    char path[256] = {};
    if (openpty(&master, &slave, path, nullptr, nullptr) != 0)
        throw std::runtime_error("openpty failed");
    // Raw mode turns off echo, line buffering and newline translation, so a reader gets the bytes
    // exactly as written.
    termios raw{};
    tcgetattr(slave, &raw);
    cfmakeraw(&raw);
    tcsetattr(slave, TCSANOW, &raw);
    name = QString::fromLocal8Bit(path);
}

PseudoTerminal::~PseudoTerminal()
{
    ::close(master);
    ::close(slave);
}

void PseudoTerminal::write(const QByteArray &bytes)
{
    if (::write(master, bytes.constData(), size_t(bytes.size())) != bytes.size())
        throw std::runtime_error("pseudo-terminal write failed");
}

termios PseudoTerminal::settings() const
{
    // Terminal attributes belong to the device, not to a descriptor, so this one also shows what
    // another opener has set.
    termios t{};
    tcgetattr(slave, &t);
    return t;
}
