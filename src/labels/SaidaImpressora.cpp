#include "SaidaImpressora.h"

#include "FilaImpressao.h"

#include <QFile>
#include <QTcpSocket>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

// A symbolic link made by the system (root's, as the device links under
// /dev/serial): no other account can have planted it, so it is followed.
// Any other link in a target's place is never written through.
bool LinkDoSistema(const QByteArray &caminho)
{
    struct stat info {};
    return ::lstat(caminho.constData(), &info) == 0 && S_ISLNK(info.st_mode) && info.st_uid == 0;
}

class Arquivo final : public SaidaImpressora {
public:
    explicit Arquivo(const QString &caminho) : caminho(caminho) {}
    ~Arquivo() override
    {
        if (fd >= 0)
            ::close(fd);
    }

    bool criar() override
    {
        // Device nodes are never created: a missing port is a failure, not
        // a new file under /dev. Neither opening nor writing waits on the
        // device: opening does not wait for a serial line's carrier, and
        // each write waits for room at most kEsperaEscritaMs.
        int modo = O_WRONLY | O_TRUNC | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
        if (!caminho.startsWith(QLatin1String("/dev/")))
            modo |= O_CREAT;
        const QByteArray nome = QFile::encodeName(caminho);
        if (!LinkDoSistema(nome))
            modo |= O_NOFOLLOW;
        fd = ::open(nome.constData(), modo, 0666);
        if (fd < 0)
            return false;
        termios linha;
        if (::isatty(fd) && ::tcgetattr(fd, &linha) == 0) {
            linha.c_oflag &= ~OPOST;
            if (::tcsetattr(fd, TCSANOW, &linha) < 0)
                return false;
        }
        return true;
    }

    bool escrever(const QByteArray &dados) override
    {
        qsizetype enviados = 0;
        while (enviados < dados.size()) {
            pollfd espera{fd, POLLOUT, 0};
            const int pronto = ::poll(&espera, 1, kEsperaEscritaMs);
            if (pronto < 0 && errno == EINTR)
                continue;
            if (pronto <= 0)
                return parado();
            const ssize_t n = ::write(fd, dados.constData() + enviados, size_t(dados.size() - enviados));
            if (n < 0 && (errno == EINTR || errno == EAGAIN))
                continue;
            if (n <= 0)
                return parado();
            enviados += n;
        }
        return true;
    }

    bool fechar() override
    {
        const int aberto = fd;
        fd = -1;
        return ::close(aberto) == 0;
    }

private:
    // The device stopped taking bytes: what it did not take is dropped, so
    // closing does not wait for it either.
    bool parado()
    {
        if (::isatty(fd))
            ::tcflush(fd, TCOFLUSH);
        return false;
    }

    QString caminho;
    int fd = -1;
};

class Rede final : public SaidaImpressora {
public:
    Rede(const QString &host, quint16 porta) : host(host), porta(porta) {}

    bool criar() override
    {
        socket.connectToHost(host, porta);
        return socket.waitForConnected(kEsperaConexaoMs);
    }

    bool escrever(const QByteArray &dados) override
    {
        if (socket.write(dados) != dados.size())
            return false;
        while (socket.bytesToWrite() > 0) {
            if (!socket.waitForBytesWritten(kEsperaEscritaMs))
                return false;
        }
        return true;
    }

    bool fechar() override
    {
        socket.disconnectFromHost();
        return socket.state() == QAbstractSocket::UnconnectedState || socket.waitForDisconnected(kEsperaEscritaMs);
    }

private:
    static constexpr int kEsperaConexaoMs = 3000;
    QString host;
    quint16 porta;
    QTcpSocket socket;
};

class Fila final : public SaidaImpressora {
public:
    Fila(const QString &impressora, const QString &titulo) : impressora(impressora), titulo(titulo) {}

    bool criar() override { return trabalho.abrir(impressora) && trabalho.criar(titulo); }

    bool escrever(const QByteArray &dados) override
    {
        incompleto = incompleto || !trabalho.transferir(dados);
        return !incompleto;
    }

    // A job whose data did not all arrive is never scheduled: it is cancelled.
    bool fechar() override { return !incompleto && trabalho.escalonar(); }

private:
    bool incompleto = false;
    QString impressora;
    QString titulo;
    TrabalhoImpressao trabalho;
};

} // namespace

std::unique_ptr<SaidaImpressora> SaidaArquivo(const QString &caminho) { return std::make_unique<Arquivo>(caminho); }

std::unique_ptr<SaidaImpressora> SaidaRede(const QString &host, quint16 porta)
{
    return std::make_unique<Rede>(host, porta);
}

std::unique_ptr<SaidaImpressora> SaidaFila(const QString &impressora, const QString &titulo)
{
    return std::make_unique<Fila>(impressora, titulo);
}
