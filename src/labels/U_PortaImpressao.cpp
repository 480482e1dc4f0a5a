#include "U_PortaImpressao.h"

#include "devices/U_DispositivoPorta.h"

#include "FilaImpressao.h"
#include "SaidaImpressora.h"
#include "entry/Errors.h"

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
    const bool fechado = saida.fechar();
    return escrito && fechado;
}

QString MensagemConexao(const QString &porta)
{
    return QStringLiteral("Problemas ao abrir conexão com a porta ") + porta + QStringLiteral(" da impressora !");
}

QString MensagemFila(const QString &problema, int codigo)
{
    return problema + QStringLiteral("\n\nCódigo Técnico do Erro => ") + QString::number(codigo);
}

} // namespace


QString PastaArquivosImpressao()
{
    const QString pasta = QDir(QDir::tempPath()).filePath(QStringLiteral("KORVA"));
    QDir().mkpath(pasta);
    return pasta;
}

void EnviarTextoImpressora(const QString &texto, const QString &porta)
{
    if (texto.trimmed().isEmpty())
        return;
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
        if (impressora.toUpper().contains(nome.toUpper())) {
            DefinirImpressoraAtual(impressora);
            break;
        }
    }
    const auto saida = SaidaFila(ImpressoraAtual(), kTituloSpoolRaw);
    return Enviar(*saida, texto.toUtf8());
}

bool EnviarArquivoPorta(const QString &arquivo, const QString &porta, const MostraMensagem &mostrarMensagem)
{
    bool falhou = false;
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
        conteudo.replace('\r', QByteArray()).replace('\n', QByteArray());
    }
    if (conteudo.isEmpty())
        return falhou;

    if (porta.toUpper() == QLatin1String("GENERIC")) {
        if (!EnviarSpoolRaw(porta, QString::fromLocal8Bit(conteudo)))
            falha(MensagemConexao(porta));
        return falhou;
    }
    const bool impressoraAtual = porta == QLatin1String("TSPRN") || porta == QLatin1String("PRN");
    const auto saida = impressoraAtual ? SaidaFila(ImpressoraAtual(), kTituloImpressoraAtual) : SaidaPorta(porta);
    if (!saida->criar()) {
        falha(QStringLiteral("Problemas ao abrir a porta ") + porta + QStringLiteral(" da impressora !"));
        return falhou;
    }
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

    TrabalhoImpressao trabalho;
    if (!trabalho.abrir(impressora.isEmpty() ? ImpressoraAtual() : impressora))
        return falha(QStringLiteral("Impressora Padrão não localizada !\nCaso não exista impressora Padrão Instale "
                                    "uma ou use impressão diretamente para porta da Impressora selecionando por "
                                    "exemplo a porta \"LPT1\"!"),
                     trabalho.codigoErro());
    if (!trabalho.criar(QFileInfo(arquivo).fileName())) {
        const int codigo = trabalho.codigoErro();
        return falha(MensagemFila(QStringLiteral("Problemas ao adicionar a impressão na fila de Impressão!"), codigo),
                     codigo);
    }

    const QString transferencia = QStringLiteral("Problemas ao transferir dados da impressão para fila de Impressão!");
    QFile entrada(arquivo);
    if (!entrada.open(QIODevice::ReadOnly)) {
        const int codigo = errno ? errno : EIO;
        return falha(MensagemFila(transferencia, codigo), codigo);
    }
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
