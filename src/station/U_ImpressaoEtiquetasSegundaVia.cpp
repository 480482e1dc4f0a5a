// Printed labels printed again: a second copy of a box's label, with its
// motive and within the company's limit per box, the workstation's last
// label, and the boxes whose label never reached the printer. Nothing is
// recorded but the second copy itself (the label worker marks the box and
// writes the copy's row) and, for a box without its label, that the label
// has now reached the printer.
#include "U_ImpressaoEtiquetas.h"

#include "CaixasImpressas.h"
#include "FuncionarioEstacao.h"
#include "U_ImpressaoEtiquetasDetalhe.h"
#include "U_ImpressaoEtiquetasLogin.h"
#include "U_ImpressaoEtiquetasPendentes.h"
#include "U_VerificaSenha.h"

#include "entry/Interaction.h"
#include "entry/U_Erro.h"
#include "entry/U_MensagemPadrao.h"
#include "labels/CaixaPendente.h"

#include <QLineEdit>
#include <QToolButton>

void TF_ImpressaoEtiquetas::conectaSegundaVia()
{
    conectaProtegido(ui.B_SegundaVia, &QToolButton::clicked, this, &TF_ImpressaoEtiquetas::B_SegundaViaClick);
    conectaProtegido(ui.B_UltimaEtiqueta, &QToolButton::clicked, this, &TF_ImpressaoEtiquetas::B_UltimaEtiquetaClick);
}

void TF_ImpressaoEtiquetas::B_SegundaViaClick()
{
    if (!ui.B_SegundaVia->isEnabled())
        return;
    modo.segunda_via = true;
    modo.producao = modo.reimpressao = modo.reprocessa = modo.reclassifica = modo.ultima_etiqueta = false;
    modo.Estorno = false;
    const TPesagemSuspensa suspensa = SuspendePesagem(true);
    auto termina = [&] {
        RestauraEntrada();
        RetomaPesagem(suspensa);
    };
    try {
        TF_VerificaSenha senha(this);
        Interaction::exec(senha);
        if (senha.Conectou && PermiteSegundaVia(senha.Usuario->text())) {
            Habilita_Desabilita_Botoes(false);
            const std::unique_ptr<TF_ImpressaoEtiquetasDetalhe> janela =
                criaJanelaDetalhe(QStringLiteral("Segunda Via"), QStringLiteral("NORMAL"));
            if (Interaction::exec(*janela) == QDialog::Accepted)
                imprimeSegundaVia(*janela);
        } else if (senha.Conectou) {
            mensagemEstacao(QStringLiteral("Usuário sem permissão para emitir segunda via de etiqueta! Verifique as "
                                           "permissões no cadastro de funcionário!"),
                            12, true);
        }
    } catch (...) {
        termina();
        throw;
    }
    termina();
}

// A box already marked as a second copy gets no more copies than the
// company allows; a box never copied is printed even past the limit.
void TF_ImpressaoEtiquetas::imprimeSegundaVia(const TF_ImpressaoEtiquetasDetalhe &janela)
{
    const QString numeroCaixa = janela.NumeroCaixa();
    if (numeroCaixa.isEmpty())
        return;
    const std::optional<TLoteCaixa> lote = LoteDaCaixa(numeroCaixa);
    if (!lote) {
        mensagemEstacao(QStringLiteral("Número de Etiqueta inexistente!"), 12);
        return;
    }
    if (lote->layoutInativo) {
        Interaction::warning(Interaction::kAdvertencia, QStringLiteral("Operação não permitida! Tipo Etiqueta não "
                                                                       "informado no cadastro de Materiais, na Aba Geral!"));
        return;
    }
    const double limite = Q_Parametros.Campo(QStringLiteral("QUANTIDADE_SEGUNDA_VIA")).toDouble();
    if (limite <= QuantidadeSegundasVias(lote->idLoteEntrada)) {
        mensagemEstacao(QStringLiteral("A quantidade permitida de 2° Via para etiqueta \"") + numeroCaixa
                            + QStringLiteral("\" foi atingida. Limite: ") + QString::number(limite),
                        15);
        if (lote->segundaVia)
            return;
    }
    TEtiqueta e = registroReimpressao(*lote);
    e.seta2ViaImpressa = true;
    e.idLoteEntrada = lote->idLoteEntrada;
    e.idMotivoSegundaVia = janela.tela().Edit3->text().trimmed().toDouble();
    v_gera_etiqueta = TGeraEtiquetaTesteira::CriarEtq(std::move(e), false);
}

void TF_ImpressaoEtiquetas::B_UltimaEtiquetaClick()
{
    if (!ui.B_UltimaEtiqueta->isEnabled())
        return;
    TF_VerificaSenha senha(this);
    Interaction::exec(senha);
    if (!senha.Conectou)
        return;
    if (!PermiteReimpressao(senha.Usuario->text())) {
        ExibeMensagemPadrao(QStringLiteral("Usuário sem permissão para Reimprimir Etiquetas! Verificar permissões no "
                                           "cadastro de Funcionários, aba \"Produção\"!"),
                            24, true);
        return;
    }
    const TPesagemSuspensa suspensa = SuspendePesagem(false);
    modo.ultima_etiqueta = true;
    modo.producao = modo.reimpressao = modo.reprocessa = modo.reclassifica = modo.segunda_via = false;
    modo.Estorno = false;
    auto termina = [&] {
        RestauraEntrada();
        RetomaPesagem(suspensa);
    };
    try {
        Habilita_Desabilita_Botoes(false);
        reimprimeUltimaEtiqueta();
    } catch (...) {
        termina();
        throw;
    }
    termina();
}

// The newest label of this workstation for the line's origin (of the
// order selected, when one is) is printed as it was.
void TF_ImpressaoEtiquetas::reimprimeUltimaEtiqueta()
{
    const QString numeroCaixa =
        UltimaEtiquetaEstacao(empresaLinha(), OrdemSelecionada(), linhaEstacao.Origem, linhaEstacao.nomeTerminal);
    if (numeroCaixa.isEmpty()) {
        mensagemEstacao(QStringLiteral("Etiqueta Inexistente!"), 12);
        return;
    }
    const std::optional<TLoteCaixa> lote = LoteDaCaixa(numeroCaixa);
    if (reimpressaoPermitida(lote, numeroCaixa))
        v_gera_etiqueta = TGeraEtiquetaTesteira::CriarEtq(registroReimpressao(*lote), false);
}

// A box whose label may be printed again as it was: it is found and its
// layout is active; otherwise the operator is told why not.
bool TF_ImpressaoEtiquetas::reimpressaoPermitida(const std::optional<TLoteCaixa> &lote, const QString &numeroCaixa)
{
    if (!lote) {
        ExibeMensagemPadrao(QStringLiteral("Etiqueta \"") + numeroCaixa + QStringLiteral("\" não localizada !"), 24, true);
        return false;
    }
    if (lote->layoutInativo) {
        Interaction::warning(Interaction::kAdvertencia,
                             QStringLiteral("Layout (") + QString::number(lote->idLayoutExp, 'f', 0)
                                 + QStringLiteral(") encontra-se Inativo! Alterar o layout do Produto Origem para "
                                                  "prosseguir com a copia!"));
        return false;
    }
    return true;
}

// The box's label as it was printed: its layout (the station's own choice
// when it does not use the product's), language and printed values; nothing
// is checked or recorded.
TEtiqueta TF_ImpressaoEtiquetas::registroReimpressao(const TLoteCaixa &lote)
{
    TEtiqueta e;
    e.nomeTerminal = linhaEstacao.nomeTerminal;
    e.imprimeTesteira = ImprimirEtiqueta(lote.codigoProduto);
    e.qtdEtiquetas = 1;
    e.numeroCaixa = lote.numeroCaixa;
    // A box still waiting for its label stops waiting once this one has
    // reached the printer; a label that does not get there leaves it waiting.
    e.idLoteReimpresso = lote.idLoteEntrada;
    if (auto *login = loginDaEstacao())
        e.portaImpressora = login->PortaImpressora().trimmed();
    if (modo.layout_padrao && lote.idLayoutExp > 0) {
        e.idLayoutImpressao = lote.idLayoutExp;
        e.idLayoutImpressaoSecundaria = lote.idLayoutExpSecundario;
    } else {
        e.idLayoutImpressao = modo.layout_impressao;
        e.idLayoutImpressaoSecundaria = buscaLayoutImpressaoSecundario();
    }
    if (produtoOrdem.idioma != 0)
        e.idIdioma = produtoOrdem.idioma;
    else
        e.idIdioma = lote.idIdioma.isNull() ? QVariant(produtoOrdem.idioma) : lote.idIdioma;
    e.codigoProduto = lote.codigoProduto;
    e.sequencialProduto = lote.sequencialProduto;
    e.pesoLiquido = lote.pesoLiquido;
    e.tara = lote.tara;
    e.pesoBruto = lote.pesoLiquido + lote.tara;
    e.qtdPC = qint32(lote.quantidade);
    e.numeroLote = lote.numeroLote.toDouble();
    e.dataProducao = lote.dataProducao;
    e.dataValidade = lote.dataValidade;
    e.idTabelaPcp = lote.idTabelaPcp;
    e.idItemTabelaPcp = lote.idItemTabelaPcp;
    return e;
}

void TF_ImpressaoEtiquetas::ofereceCaixasPendentes()
{
    // A run of this process still going on may yet label its box.
    TGeraEtiquetaTesteira::AguardarExecucoesEmCurso();
    const QList<TCaixaPendente> caixas = CaixasPendentes(linhaEstacao.nomeTerminal);
    if (caixas.isEmpty())
        return;
    TF_ImpressaoEtiquetasPendentes janela(
        linhaEstacao.nomeTerminal, [this](const TCaixaPendente &caixa) { imprimeCaixaPendente(caixa); }, this);
    janela.Mostra(caixas);
    Interaction::exec(janela);
}

// The box's label as the last label is printed again, for the lot itself
// (box numbers may repeat).
void TF_ImpressaoEtiquetas::imprimeCaixaPendente(const TCaixaPendente &caixa)
{
    const std::optional<TLoteCaixa> lote = LoteEntrada(caixa.idLoteEntrada);
    if (!reimpressaoPermitida(lote, caixa.numeroCaixa))
        return;
    TEtiqueta e = registroReimpressao(*lote);
    // The box was recorded to be labelled, whatever the process chosen now.
    e.imprimeTesteira = true;
    v_gera_etiqueta = TGeraEtiquetaTesteira::CriarEtq(std::move(e), false);
    if (TGeraEtiquetaTesteira *execucao = v_gera_etiqueta)
        execucao->AguardarTermino();
}
