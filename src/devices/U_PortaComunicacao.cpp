/*
 * Opens, probes and closes the serial or TCP lines to a workstation's scale and its barcode
 * reader. Both opening routines first release the component through FecharPorta, which saves an
 * open serial port's settings, then apply the device settings or load PORT.INI, test that the port
 * can be opened, and open it. A TCP scale connects in the background: ConectaSocketBalanca stores
 * the target on the socket as properties, which ReconectaSocketBalanca and VerificaConexaoSocket
 * read later. Port detection probes names one after another and records a new one in the database.
 * Several steps sleep or wait on the calling thread.
 */
#include "U_PortaComunicacao.h"

#include "TComDataPacket.h"
#include "TComPort.h"
#include "U_DispositivoPorta.h"
#include "entry/Errors.h"
#include "entry/Interaction.h"
#include "entry/PastaPrivada.h"
#include "entry/Query.h"

#include <QCoreApplication>
#include <QDir>
#include <QSignalBlocker>
#include <QTcpSocket>
#include <QThread>

namespace {

const char *const kArquivoPorta = "PORT.INI";
const char *const kHost = "Host";
const char *const kPort = "Port";

const QList<int> kVelocidadesBalanca{110,   300,   600,   1200,  2400,   4800,   9600,  14400,
                                     19200, 38400, 56000, 57600, 115200, 128000, 256000};
// The reader list is narrower than the scale's: 115200 is applied to a scale but skipped for a
// reader, whose port then keeps the rate it had.
const QList<int> kVelocidadesLeitor{2400, 4800, 9600, 14400, 19200, 38400};

void Adverte(const QString &texto)
{
    Interaction::warning(Interaction::kAdvertencia, texto);
}

void AdvertePortaIndisponivel(const QString &porta)
{
    Adverte(QStringLiteral("Porta de Comunicação parametrizada \"") + porta
            + QStringLiteral("\" não existe ou está indisponível."));
}

void AdverteDispositivoDesconhecido()
{
    Adverte(QStringLiteral("Dispositivo desconhecido.\nEntre em contato com o suporte técnico!"));
}

// A device's line settings; a rate or a data-bit count the port does not
// take leaves the port's own.
void ConfiguraLinha(TComPort &porta, const QList<int> &velocidades, const TLinhaSerial &linha)
{
    porta.setPort(linha.PortaComunicacao);
    if (velocidades.contains(linha.BitsSegundos))
        porta.setBaudRate(linha.BitsSegundos);
    if (linha.BitsDados >= 5 && linha.BitsDados <= 8)
        porta.setDataBits(QSerialPort::DataBits(linha.BitsDados));
    // Unlike the rate and the data bits, these three are set on every call, whatever the record
    // holds.
    porta.setStopBits(BitsParadaSerial(linha.BitsParada));
    porta.setParity(ParidadeSerial(linha.Paridade));
    porta.setFlowControl(ControleFluxoSerial(linha.ControleFluxo));
}

// Reads PORT.INI from the working folder; nothing when that folder cannot
// be used safely.
void LerConfiguracaoPorta(TComPort &porta)
{
    try {
        porta.LoadSettings(ArquivoPorta());
    } catch (const EKorva &) {
    }
}

bool AbrirPortaSerialBalanca(TComPort &porta, const TParametrizacaoPeriferico &p)
{
    const QString &nome = p.LinhaBalanca.PortaComunicacao;
    if (p.Parametrizado)
        ConfiguraLinha(porta, kVelocidadesBalanca, p.LinhaBalanca);
    else
        LerConfiguracaoPorta(porta);
    if (nome.isEmpty())
        return false;
    // PortaExiste opens the device itself and closes it again, so this test has to come before
    // porta.Open().
    if (!PortaExiste(nome)) {
        AdvertePortaIndisponivel(nome);
        return false;
    }
    if (!porta.Open())
        return false;
    porta.ClearBuffers();
    return true;
}

void ConectaSocketBalanca(QTcpSocket &cliente, const TParametrizacaoPeriferico &p)
{
    cliente.abort();
    cliente.close();
    QThread::msleep(250);
    // The setting is a signed 16-bit number, so ports above 32767 are held as negatives; the cast
    // restores them, for example -25536 becomes 40000.
    const quint16 portaIp = quint16(p.balancaIpPorta);
    // The client keeps where it was sent, as its Host and Port: Qt forgets
    // the peer of a failed connection.
    cliente.setProperty(kHost, p.balancaIP);
    cliente.setProperty(kPort, portaIp);
    cliente.connectToHost(p.balancaIP, portaIp);
    // connectToHost returns before the connection is made, so this catches just an attempt that
    // has failed at once. A scale that does not answer shows up later, in VerificaConexaoSocket.
    if (cliente.state() == QAbstractSocket::UnconnectedState)
        Adverte(QStringLiteral("Não foi possível abrir a porta de comunicação \"") + p.balancaIP + u':'
                + QString::number(portaIp) + u'\n' + cliente.errorString());
}

} // namespace

QString PastaTemporaria()
{
    return PastaPrivada(PastaPrivadaUsuario(), QStringLiteral("MORVANE")) + u'/';
}

QString ArquivoPorta()
{
    return PastaTemporaria() + QLatin1String(kArquivoPorta);
}

bool PortaExiste(const QString &porta)
{
    QSerialPort dispositivo;
    dispositivo.setPortName(DispositivoDaPorta(porta));
    const bool abriu = dispositivo.open(QIODevice::ReadWrite);
    dispositivo.close();
    return abriu;
}

bool AbrirPortaBalanca(QObject *componente, const TParametrizacaoPeriferico &parametrizacao)
{
    // Closing comes first because PortaExiste would report a port still held by this component as
    // unavailable.
    FecharPorta(componente);
    if (auto *porta = qobject_cast<TComPort *>(componente))
        return AbrirPortaSerialBalanca(*porta, parametrizacao);
    if (auto *cliente = qobject_cast<QTcpSocket *>(componente)) {
        ConectaSocketBalanca(*cliente, parametrizacao);
        // False here means "not connected yet", not a failure; VerificaConexaoSocket gives the
        // outcome.
        return false;
    }
    AdverteDispositivoDesconhecido();
    return false;
}

bool AbrirPortaLeitor(QObject *componente, TComDataPacket &pacote, const TParametrizacaoPeriferico &parametrizacao)
{
    const TParametrizacaoPeriferico &p = parametrizacao;
    FecharPorta(componente);
    auto *porta = qobject_cast<TComPort *>(componente);
    if (!porta) {
        AdverteDispositivoDesconhecido();
        return false;
    }
    QString portaLeitor = p.LinhaLeitor.PortaComunicacao;
    if (!p.Parametrizado) {
        LerConfiguracaoPorta(*porta);
        // Without settings the name to test is the one the port holds after loading PORT.INI.
        portaLeitor = porta->Port();
    }
    if (!PortaExiste(portaLeitor)) {
        AdvertePortaIndisponivel(portaLeitor);
        return false;
    }
    if (p.Parametrizado)
        ConfiguraLinha(*porta, kVelocidadesLeitor, p.LinhaLeitor);
    // The framer gets its delimiters and its port before the port opens, so the first bytes
    // received are already framed by them.
    pacote.StartString = p.StringInicioLeitor;
    pacote.StopString = p.StringFimLeitor;
    pacote.setComPort(porta);
    if (!porta->Open())
        return false;
    porta->ClearBuffers();
    return true;
}

void FecharPorta(QObject *componente)
{
    if (auto *porta = qobject_cast<TComPort *>(componente)) {
        // A port that is already closed leaves PORT.INI untouched.
        if (!porta->isOpen())
            return;
        GravarConfiguracaoPorta(porta, QString(), QLatin1String(kArquivoPorta));
        porta->ClearBuffers();
        porta->close();
        return;
    }
    if (auto *cliente = qobject_cast<QTcpSocket *>(componente)) {
        if (cliente->state() != QAbstractSocket::UnconnectedState) {
            cliente->abort();
            cliente->close();
        }
    }
}

void GravarConfiguracaoPorta(QObject *componente, const QString &pasta, const QString &arquivo)
{
    auto *porta = qobject_cast<TComPort *>(componente);
    if (!porta)
        return;
    try {
        // PastaTemporaria can throw, so the folder is resolved inside the try block.
        const QString destino = pasta.trimmed().isEmpty() ? PastaTemporaria() : pasta;
        porta->StoreSettings(QDir(destino).filePath(arquivo));
    } catch (const EKorva &) {
        // The working folder cannot be used safely: the settings are not kept.
    }
}

QString TestaPortaSerial(TComPort &porta, const QString &nome)
{
    // The probe reads for itself: a packet framer attached to the port must
    // not take the bytes first.
    const QSignalBlocker semSinais(porta);
    // A plain close rather than FecharPorta, so that probing does not write each tried name to
    // PORT.INI.
    porta.close();
    porta.setPort(nome);
    if (!porta.Open())
        return {};
    // Up to 31 waits of 4 ms, about 124 ms on a silent line; the first bytes to arrive end the
    // probe.
    for (int tentativa = 0; tentativa < 31; ++tentativa) {
        porta.waitForReadyRead(4);
        const QByteArray recebido = porta.read(1024);
        if (!recebido.isEmpty())
            return QString::fromLatin1(recebido);
    }
    return {};
}

void DetectaPortaSerialBalanca(const TParametrizacaoPeriferico &parametrizacao, TComPort &porta)
{
    if (parametrizacao.detectar_porta_serial != 1)
        return;
    QString recebido = TestaPortaSerial(porta, porta.Port());
    QString encontrada;
    // Anything received counts as an answer; the content is not examined. With 21 silent ports the
    // waits alone add up to about 2.6 s.
    for (int numero = 1; recebido.isEmpty() && numero <= 20; ++numero) {
        const QString nome = QStringLiteral("COM%1").arg(numero);
        recebido = TestaPortaSerial(porta, nome);
        if (!recebido.isEmpty())
            encontrada = nome;
    }
    if (recebido.isEmpty()) {
        Interaction::message(QMessageBox::Warning, Interaction::kAdvertencia,
                             QStringLiteral("Atenção! Balança não localizada! Verifique se a Balança está ligada e "
                                            "conectada na Estação de Trabalho!!"),
                             QMessageBox::Ok);
        return;
    }
    // encontrada stays empty when the port's own name answered, so nothing is written then. If
    // COM3 answers while COM1 is configured, COM3 is recorded.
    if (!encontrada.isEmpty() && encontrada != parametrizacao.LinhaBalanca.PortaComunicacao)
        GravaPortaSerialBalanca(parametrizacao, encontrada);
}

void GravaPortaSerialBalanca(const TParametrizacaoPeriferico &parametrizacao, const QString &porta)
{
    if (porta.trimmed().isEmpty())
        return;
    TQuery q;
    q.SQL = {QStringLiteral(" begin  "),
             QStringLiteral("   korva_pcp.pkg_parametro_balanca_item.setar_porta_serial_balanca(:p_id_parametro_balanca_item, "),
             QStringLiteral(":p_porta); "), QStringLiteral(" end; ")};
    const QVariant &item = parametrizacao.id_parametro_balanca_item;
    if (item.isNull())
        q.bindNull("p_id_parametro_balanca_item");
    else
        q.bindFloat("p_id_parametro_balanca_item", item.toDouble());
    q.bindText("p_porta", porta);
    q.ExecSQL();
}

void ReconectaSocketBalanca(QTcpSocket &cliente)
{
    // Skips a client that is connected or still connecting, so a running attempt is not restarted,
    // and one that ConectaSocketBalanca never gave a target.
    if (cliente.state() != QAbstractSocket::UnconnectedState || cliente.property(kHost).toString().isEmpty())
        return;
    cliente.connectToHost(cliente.property(kHost).toString(), quint16(cliente.property(kPort).toUInt()));
}

bool VerificaConexaoSocket(QTcpSocket &cliente)
{
    for (int espera = 0; espera < 2; ++espera) {
        QThread::msleep(300);
        // The socket's state advances through the event loop, so sleeping alone would not show a
        // finished connection. Other pending events run here too, and their handlers may be
        // entered before this routine returns.
        QCoreApplication::processEvents();
    }
    if (cliente.state() == QAbstractSocket::ConnectedState)
        return true;
    AdvertePortaIndisponivel(cliente.property(kHost).toString() + u':' + cliente.property(kPort).toString());
    return false;
}

double HoraParaFracaoDia(const QString &hora)
{
    bool horasOk = false;
    bool minutosOk = false;
    // The parts are read at fixed places and the separator is not checked: "06:30" gives 0.25 +
    // 0.0208 = 0.2708, while "6:30" gives 0 because "6:" is not a number. Ranges are not checked
    // either, so "24:00" gives 1.
    const int horas = hora.mid(0, 2).toInt(&horasOk);
    const int minutos = hora.mid(3, 2).toInt(&minutosOk);
    if (!horasOk || !minutosOk)
        return 0;
    return minutos / 24.0 / 60.0 + horas / 24.0;
}
