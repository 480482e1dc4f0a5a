#include "ImpressoraVirtual.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTcpSocket>
#include <QTextStream>
#include <QTimer>

#include <cerrno>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

const QByteArray ImpressoraVirtual::kRespostaStatus = QByteArrayLiteral(
    "\x02"
    "030,0,0,0812,000,0,0,0,000,0,0,0\x03\r\n"
    "\x02"
    "001,0,0,0,1,2,6,0,00000000,1,000\x03\r\n"
    "\x02"
    "1234,0\x03\r\n");

// One job being received on one channel.
class ImpressoraVirtual::Recepcao {
public:
    using Resposta = std::function<void(const QByteArray &)>;
    Recepcao(Resposta responder, std::function<void(const QByteArray &)> concluir)
        : responder(std::move(responder)), concluirTrabalho(std::move(concluir))
    {
    }

    // Appends data; every complete status query is answered and taken out.
    // A job beyond the printer's memory loses the rest of its data.
    void receber(const QByteArray &dados)
    {
        static const QByteArray consulta = QByteArrayLiteral("~HS");
        // Only a query that the new data completes is new.
        const qsizetype desde = qMax<qsizetype>(0, recebido.size() - (consulta.size() - 1));
        recebido += dados;
        for (qsizetype i = recebido.indexOf(consulta, desde); i >= 0; i = recebido.indexOf(consulta, i)) {
            recebido.remove(i, consulta.size());
            if (responder)
                responder(kRespostaStatus);
        }
        if (recebido.size() > kMaximoTrabalho)
            recebido.truncate(kMaximoTrabalho);
    }

    // Ends the job: kept unless it holds only blanks.
    void concluir()
    {
        const QByteArray trabalho = recebido;
        recebido.clear();
        if (!trabalho.trimmed().isEmpty())
            concluirTrabalho(trabalho);
    }

private:
    QByteArray recebido;
    Resposta responder;
    std::function<void(const QByteArray &)> concluirTrabalho;
};

ImpressoraVirtual::ImpressoraVirtual(const QString &pasta, int pausaMs, QTextStream &saida)
    : trabalhos(pasta), pausaMs(pausaMs), saida(saida)
{
    connect(&servidor, &QTcpServer::newConnection, this, &ImpressoraVirtual::aceitarConexao);
}

ImpressoraVirtual::~ImpressoraVirtual()
{
    // Connections still open go with the server, after the jobs they fed.
    const auto sockets = servidor.findChildren<QTcpSocket *>();
    for (QTcpSocket *socket : sockets)
        socket->disconnect(this);
    for (int fd : std::as_const(descritores))
        ::close(fd);
}

bool ImpressoraVirtual::ouvir(quint16 porta) { return servidor.listen(QHostAddress::LocalHost, porta); }

quint16 ImpressoraVirtual::portaTcp() const { return servidor.serverPort(); }

void ImpressoraVirtual::concluir(const QByteArray &trabalho)
{
    saida << trabalhos.guardar(trabalho) << Qt::endl;
}

void ImpressoraVirtual::aceitarConexao()
{
    while (QTcpSocket *socket = servidor.nextPendingConnection()) {
        // A sender that floods the printer is read a block at a time, and
        // answers it does not read are not piled up.
        socket->setReadBufferSize(kBlocoLeitura);
        auto recepcao = std::make_shared<Recepcao>(
            [socket](const QByteArray &r) {
                if (socket->bytesToWrite() < kMaximoRespostasPendentes)
                    socket->write(r);
            },
            [this](const QByteArray &t) { concluir(t); });
        recepcoes << recepcao;
        connect(socket, &QTcpSocket::readyRead, this, [socket, recepcao] { recepcao->receber(socket->readAll()); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket, recepcao] {
            recepcao->receber(socket->readAll());
            recepcao->concluir();
            recepcoes.removeOne(recepcao);
            socket->deleteLater();
        });
    }
}

QString ImpressoraVirtual::criarPty()
{
    int mestre = -1;
    int escravo = -1;
    if (::openpty(&mestre, &escravo, nullptr, nullptr, nullptr) < 0)
        return {};
    // The line is raw, as a printer's serial line: bytes arrive unchanged.
    termios linha;
    ::tcgetattr(escravo, &linha);
    ::cfmakeraw(&linha);
    ::tcsetattr(escravo, TCSANOW, &linha);
    const QString caminho = QString::fromLocal8Bit(::ttyname(escravo));
    // Holding our own copy of the sender's end keeps the line up between
    // senders. Answers that nobody reads are dropped, never waited for.
    descritores << escravo;
    ::fcntl(mestre, F_SETFL, ::fcntl(mestre, F_GETFL) | O_NONBLOCK);
    vigiarDescritor(mestre);
    return caminho;
}

bool ImpressoraVirtual::vigiar(const QString &caminho)
{
    if (!QFileInfo::exists(caminho) && !QFile(caminho).open(QIODevice::WriteOnly))
        return false;
    const QFileInfo info(caminho);
    if (info.isFile()) {
        vigiarArquivo(caminho);
        return true;
    }
    // A device or FIFO, opened for reading and writing: a FIFO then never
    // reports end of file, and a serial line can carry the status answer.
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    termios linha;
    if (::isatty(fd) && ::tcgetattr(fd, &linha) == 0) {
        ::cfmakeraw(&linha);
        ::tcsetattr(fd, TCSANOW, &linha);
    }
    vigiarDescritor(fd);
    return true;
}

void ImpressoraVirtual::vigiarDescritor(int fd)
{
    descritores << fd;
    auto *pausa = new QTimer(this);
    pausa->setSingleShot(true);
    pausa->setInterval(pausaMs);
    auto recepcao = std::make_shared<Recepcao>(
        [fd](const QByteArray &r) {
            if (::write(fd, r.constData(), size_t(r.size())) < 0)
                return;
        },
        [this](const QByteArray &t) { concluir(t); });
    recepcoes << recepcao;
    connect(pausa, &QTimer::timeout, this, [recepcao] { recepcao->concluir(); });
    auto *aviso = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(aviso, &QSocketNotifier::activated, this, [fd, aviso, pausa, recepcao] {
        char bloco[4096];
        const ssize_t n = ::read(fd, bloco, sizeof bloco);
        if (n > 0) {
            recepcao->receber(QByteArray(bloco, n));
            pausa->start();
        } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
            aviso->setEnabled(false);
        }
    });
}

void ImpressoraVirtual::vigiarArquivo(const QString &caminho)
{
    // A file is read as it grows. A sender that empties it and writes it
    // again starts it over.
    auto *leitura = new QTimer(this);
    leitura->setInterval(100);
    auto *pausa = new QTimer(this);
    pausa->setSingleShot(true);
    pausa->setInterval(pausaMs);
    auto recepcao = std::make_shared<Recepcao>(Recepcao::Resposta(), [this](const QByteArray &t) { concluir(t); });
    recepcoes << recepcao;
    connect(pausa, &QTimer::timeout, this, [recepcao] { recepcao->concluir(); });

    struct Posicao {
        qint64 lido = 0;
        QDateTime alterado;
    };
    auto posicao = std::make_shared<Posicao>();
    const QFileInfo inicio(caminho);
    posicao->lido = inicio.size();
    posicao->alterado = inicio.lastModified();
    connect(leitura, &QTimer::timeout, this, [caminho, posicao, pausa, recepcao] {
        QFileInfo info(caminho);
        info.setCaching(false);
        const qint64 tamanho = info.size();
        const QDateTime alterado = info.lastModified();
        const bool reescrito = tamanho < posicao->lido || (tamanho == posicao->lido && alterado != posicao->alterado);
        if (reescrito)
            posicao->lido = 0;
        posicao->alterado = alterado;
        if (tamanho <= posicao->lido)
            return;
        QFile arquivo(caminho);
        if (!arquivo.open(QIODevice::ReadOnly) || !arquivo.seek(posicao->lido))
            return;
        const QByteArray dados = arquivo.read(tamanho - posicao->lido);
        posicao->lido += dados.size();
        recepcao->receber(dados);
        pausa->start();
    });
    leitura->start();
}

void ImpressoraVirtual::encerrar()
{
    const auto abertas = recepcoes;
    for (const auto &recepcao : abertas)
        recepcao->concluir();
}
