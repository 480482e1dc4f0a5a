/*
 * Writes one graphic file to a printer port and turns the outcome, exceptions included, into a log
 * line.
 */
#include "EnvioArquivoGRF.h"

#include "U_PortaImpressao.h"

#include "entry/Errors.h"
#include "entry/Interaction.h"
#include "entry/U_Erro.h"

TEnvioArquivoGRF EnviaArquivoGRF(const TArquivoGRF &arquivo, const QString &porta, const QString &estacaoTrabalho)
{
    const QString deArquivo = QStringLiteral(". Arquivo ") + arquivo.nomeArquivo;
    try {
        if (porta.toUpper() == QLatin1String("GENERIC")) {
            Interaction::error(QStringLiteral("Erro"), QStringLiteral("Porta inválida! (") + porta + u')');
            // Caught by the handler below, so this port also ends in a "FALHA" line after the
            // error box.
            throw EAbort();
        }
        const auto saida = SaidaArquivoImpressao(porta);
        if (!saida->criar())
            return {false, QStringLiteral("FALHA: Acesso Negado") + deArquivo};
        // Read once the output is open; an error while reading it becomes a "FALHA" line too.
        const QByteArray conteudo = ConteudoArquivoGRF(arquivo.idArquivosGrf);
        if (!saida->escrever(conteudo))
            throw EKorva(QStringLiteral("Problemas ao enviar dados para a impressora !"));
        if (!saida->fechar())
            throw EKorva(QStringLiteral("Problemas ao fechar a conexão com a impressora !"));
        // Last step: if the history row cannot be written the result is a failure, although the
        // bytes have already gone out.
        RegistraImpressaoGRF(arquivo, estacaoTrabalho, porta);
    } catch (...) {
        return {false, QStringLiteral("FALHA: ") + MensagemExcecao(std::current_exception()) + deArquivo};
    }
    return {true, QStringLiteral("SUCESSO: Arquivo ") + arquivo.nomeArquivo + QStringLiteral(" OK!")};
}
