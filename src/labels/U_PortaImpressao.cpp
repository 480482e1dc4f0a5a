/*
 * Sends label texts and print files to a printer target named by a string. RecusaAlvoImpressora
 * first rejects names that are neither a known port, a network address nor a full path; the rest
 * become an output for a queue, a network address or a device, which is created, written and
 * closed in that order. GENERIC takes its own path through EnviarSpoolRaw, which may change the
 * current printer. Texts report failure by exception, print files through a message callback and a
 * return value. EnviarArquivoSpool stands apart and works on a queue job directly.
 */
#include "U_PortaImpressao.h"

#include "devices/U_DispositivoPorta.h"

#include "FilaImpressao.h"
#include "SaidaImpressora.h"
#include "entry/Errors.h"
#include "entry/PastaPrivada.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <cerrno>

namespace {

const QString kTituloSpoolRaw = QStringLiteral("Spooler Document Name");
const QString kTituloImpressoraAtual = QStringLiteral("Etiqueta");
constexpr quint16 kPortaRedePadrao = 9100;

// The output behind a device, file or network target.
std::unique_ptr<SaidaImpressora> SaidaPorta(const QString &porta)
{
    if (porta.startsWith(QLatin1String("tcp://"), Qt::CaseInsensitive)) {
        const QUrl endereco(porta);
        return SaidaRede(endereco.host(), quint16(endereco.port(kPortaRedePadrao)));
    }
    return SaidaArquivo(DispositivoDaPorta(porta));
}

// Creates, writes and closes; the output is closed also after a failed write.
bool Enviar(SaidaImpressora &saida, const QByteArray &dados)
{
    if (!saida.criar())
        return false;
    const bool escrito = saida.escrever(dados);
    // Kept in its own variable because `escrito && saida.fechar()` would skip the close after a
    // failed write.
    const bool fechado = saida.fechar();
    return escrito && fechado;
}

QString MensagemConexao(const QString &porta)
{
    return QStringLiteral("Problemas ao abrir conexão com a porta ") + porta + QStringLiteral(" da impressora !");
}

// LPT1 and com10 match, LPT0 does not, since the number must start with 1 to 9. For any other name
// the existence of the variable counts, not its value: `etiq` is known when KORVA_PORT_ETIQ is
// set.
bool NomeDePortaConhecido(const QString &porta)
{
    // TSPRN is the current printer in capitals only; any other writing of
    // it would be a file name.
    static const QRegularExpression conhecido(QStringLiteral("^(PRN|GENERIC|(LPT|COM)[1-9][0-9]*)$"),
                                              QRegularExpression::CaseInsensitiveOption);
    return porta == QLatin1String("TSPRN") || conhecido.match(porta).hasMatch()
        || qEnvironmentVariableIsSet(("KORVA_PORT_" + porta.toUpper()).toLatin1().constData());
}

bool EnderecoDeRede(const QString &porta)
{
    if (!porta.startsWith(QLatin1String("tcp://"), Qt::CaseInsensitive))
        return false;
    const QUrl endereco(porta, QUrl::StrictMode);
    return endereco.isValid() && !endereco.host().isEmpty();
}

QString MensagemFila(const QString &problema, int codigo)
{
    return problema + QStringLiteral("\n\nCódigo Técnico do Erro => ") + QString::number(codigo);
}

} // namespace


QString PastaArquivosImpressao()
{
    return PastaPrivada(PastaPrivadaUsuario(), QStringLiteral("KORVA"));
}

QString RecusaAlvoImpressora(const QString &porta)
{
    // A device node or a file is named by its full path; one that cannot
    // be opened fails when it is opened.
    if (NomeDePortaConhecido(porta) || EnderecoDeRede(porta) || QDir::isAbsolutePath(porta))
        return {};
    return QStringLiteral("Porta da impressora \"") + porta
        + QStringLiteral("\" não reconhecida! Informe TSPRN, GENERIC, PRN, LPT1, COM1..., tcp://endereço:porta, "
                         "o caminho completo de um dispositivo ou de um arquivo.");
}

void EnviarTextoImpressora(const QString &texto, const QString &porta)
{
    // Comes before the target check, so a blank text returns quietly even with a refused port.
    if (texto.trimmed().isEmpty())
        return;
    if (const QString recusa = RecusaAlvoImpressora(porta); !recusa.isEmpty())
        throw EFalhaImpressao(recusa);
    if (porta.toUpper() == QLatin1String("GENERIC")) {
        if (!EnviarSpoolRaw(QStringLiteral("Generic"), texto))
            throw EFalhaImpressao(MensagemConexao(porta));
        return;
    }
    const auto saida = porta == QLatin1String("TSPRN") ? SaidaFila(ImpressoraAtual(), kTituloImpressoraAtual)
                                                        : SaidaPorta(porta);
    if (!Enviar(*saida, texto.toUtf8() + "\r\n"))
        throw EFalhaImpressao(MensagemConexao(porta));
}

bool EnviarSpoolRaw(const QString &nome, const QString &texto)
{
    const QStringList impressoras = ImpressorasInstaladas();
    for (const QString &impressora : impressoras) {
        // The first match wins and stays selected after the job, which affects later jobs sent to
        // the current printer.
        if (impressora.toUpper().contains(nome.toUpper())) {
            DefinirImpressoraAtual(impressora);
            break;
        }
    }
    const auto saida = SaidaFila(ImpressoraAtual(), kTituloSpoolRaw);
    return Enviar(*saida, texto.toUtf8());
}

std::unique_ptr<SaidaImpressora> SaidaArquivoImpressao(const QString &porta)
{
    // Unlike EnviarTextoImpressora, which hands PRN to SaidaPorta, print files for PRN go to the
    // queue of the current printer.
    if (porta == QLatin1String("TSPRN") || porta == QLatin1String("PRN"))
        return SaidaFila(ImpressoraAtual(), kTituloImpressoraAtual);
    return SaidaPorta(porta);
}

bool EnviarArquivoPorta(const QString &arquivo, const QString &porta, const MostraMensagem &mostrarMensagem)
{
    bool falhou = false;
    // Shows the message and records the failure without leaving the method; each place that uses
    // it decides whether to go on.
    const auto falha = [&](const QString &mensagem) {
        mostrarMensagem(mensagem, 20, true);
        falhou = true;
    };

    const QFileInfo info(arquivo);
    if (!info.exists())
        return true;

    // The lines are joined as they are: the file's bytes pass unchanged
    // except for the line ends.
    const QString leitura = QStringLiteral("Problemas ao ler o arquivo de impressão \"") + arquivo + QStringLiteral("\"!");
    QByteArray conteudo;
    QFile entrada(arquivo);
    if (!info.isFile()) {
        falha(QStringLiteral("Problemas ao acessar o arquivo de impressão \"") + arquivo + QStringLiteral("\"!"));
    } else if (!entrada.open(QIODevice::ReadOnly)) {
        falha(leitura);
    } else {
        conteudo = entrada.readAll();
        if (entrada.error() != QFileDevice::NoError)
            falha(leitura);
        // A file holding AB, CR LF, CD, CR LF becomes ABCD; a single CR LF is added again when it
        // is written to an output.
        conteudo.replace('\r', QByteArray()).replace('\n', QByteArray());
    }
    // A file with nothing but line ends counts as done and returns false without opening the port;
    // after a failed read that left no bytes the result is true.
    if (conteudo.isEmpty())
        return falhou;
    if (const QString recusa = RecusaAlvoImpressora(porta); !recusa.isEmpty()) {
        falha(recusa);
        return falhou;
    }

    if (porta.toUpper() == QLatin1String("GENERIC")) {
        if (!EnviarSpoolRaw(porta, QString::fromLocal8Bit(conteudo)))
            falha(MensagemConexao(porta));
        return falhou;
    }
    const auto saida = SaidaArquivoImpressao(porta);
    if (!saida->criar()) {
        falha(QStringLiteral("Problemas ao abrir a porta ") + porta + QStringLiteral(" da impressora !"));
        return falhou;
    }
    // A failed write does not skip the close, so both steps can report their own message.
    if (!saida->escrever(conteudo + "\r\n"))
        falha(QStringLiteral("Problemas ao enviar dados para a impressora !"));
    if (!saida->fechar())
        falha(QStringLiteral("Problemas ao fechar a conexão com a impressora !"));
    return falhou;
}

int EnviarArquivoSpool(const QString &arquivo, const QString &impressora, const MostraMensagem &mostrarMensagem)
{
    const auto falha = [&](const QString &mensagem, int codigo) {
        mostrarMensagem(mensagem, 9, true);
        return codigo;
    };

    // The steps of a job run in fixed order: open the queue, create the job, transfer the bytes,
    // schedule it. Each failure returns at once, so a job is scheduled only after the transfer has
    // succeeded.
    TrabalhoImpressao trabalho;
    if (!trabalho.abrir(impressora.isEmpty() ? ImpressoraAtual() : impressora))
        return falha(QStringLiteral("Impressora Padrão não localizada !\nCaso não exista impressora Padrão Instale "
                                    "uma ou use impressão diretamente para porta da Impressora selecionando por "
                                    "exemplo a porta \"LPT1\"!"),
                     trabalho.codigoErro());
    if (!trabalho.criar(QFileInfo(arquivo).fileName())) {
        // Taken once, so the message and the returned value carry the same code.
        const int codigo = trabalho.codigoErro();
        return falha(MensagemFila(QStringLiteral("Problemas ao adicionar a impressão na fila de Impressão!"), codigo),
                     codigo);
    }

    const QString transferencia = QStringLiteral("Problemas ao transferir dados da impressão para fila de Impressão!");
    QFile entrada(arquivo);
    if (!entrada.open(QIODevice::ReadOnly)) {
        // Zero means success to the caller, so EIO stands in when errno holds no code.
        const int codigo = errno ? errno : EIO;
        return falha(MensagemFila(transferencia, codigo), codigo);
    }
    // The whole file is read before the transfer, so a read error hands no part of it to the
    // queue.
    const QByteArray dados = entrada.readAll();
    if (entrada.error() != QFileDevice::NoError)
        return falha(MensagemFila(transferencia, EIO), EIO);
    if (!trabalho.transferir(dados)) {
        const int codigo = trabalho.codigoErro();
        return falha(MensagemFila(transferencia, codigo), codigo);
    }
    if (!trabalho.escalonar()) {
        const int codigo = trabalho.codigoErro();
        return falha(MensagemFila(QStringLiteral("Problemas ao escalonar impressão na fila de Impressão!"), codigo),
                     codigo);
    }
    return 0;
}
