// Reversal of produced boxes from the station: a label by its number (F11)
// or the workstation's last label (Alt+F11). A box is reversed only by the
// sector that produced it, once, and while it is still in the plant. The
// reversal itself runs as one transaction (EstornaCaixa), so a failure
// leaves the box as it was; the entry always ends waiting for F1.
#include "U_ImpressaoEtiquetas.h"

#include "CaixasImpressas.h"
#include "EstornoEtiqueta.h"
#include "U_ImpressaoEtiquetasDetalhe.h"
#include "U_ImpressaoEtiquetasLogin.h"

#include "entry/Interaction.h"
#include "entry/U_Erro.h"
#include "entry/U_KORVA.h"
#include "entry/U_MensagemPadrao.h"
#include "labels/FormatoNumero.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

namespace {

const QString kEstornoProducao = QStringLiteral("ESTORNO_PRODUCAO");

// The sector that reverses a label of another origin, as the operator is
// told; empty for an origin the station does not know.
QString setorDaOrigem(const QString &origem)
{
    if (origem == QLatin1String("M"))
        return QStringLiteral(" deverá ser estornada pelo Miúdos!");
    if (origem == QLatin1String("P"))
        return QStringLiteral(" deverá ser estornada pela Desossa!");
    if (origem == QLatin1String("E"))
        return QStringLiteral(" deverá ser estornada pelo Embutidos!");
    if (origem == QLatin1String("I"))
        return QStringLiteral(" deverá ser estornada pelo Industrializados!");
    if (origem == QLatin1String("T"))
        return QStringLiteral(" deverá ser estornada pelo Tendal!");
    return {};
}

// The lot the window found for the label; the box number's newest lot
// when the window found none.
double loteEstornado(const TF_ImpressaoEtiquetasDetalhe &janela, const TLoteCaixa &lote)
{
    const std::optional<TEtiquetaProduzida> &etiqueta = janela.Q_Etiqueta();
    return etiqueta && !etiqueta->idLoteEntrada.isNull() ? etiqueta->idLoteEntrada.toDouble() : lote.idLoteEntrada;
}

} // namespace

void TF_ImpressaoEtiquetas::conectaEstorno()
{
    conectaProtegido(ui.B_Estorno, &QToolButton::clicked, this, &TF_ImpressaoEtiquetas::B_EstornoClick);
    conectaProtegido(ui.b_EstornaUltimaEtiqueta, &QToolButton::clicked, this,
                     &TF_ImpressaoEtiquetas::b_EstornaUltimaEtiquetaClick);
}

// How the user may give a label number to reverse: "M" typed only, "L"
// read only, any other value both; empty when the user's reversal rights
// are not configured, and then the user is told where to configure them.
QString TF_ImpressaoEtiquetas::formaLeituraEstorno() const
{
    auto *login = loginDaEstacao();
    const QString forma =
        login ? login->Q_DireitosUsuarioEstorno.Campo(QStringLiteral("FORMA_LEITURA")).toString().trimmed() : QString();
    if (forma.isEmpty())
        Interaction::information(QStringLiteral("Informação"),
                                 QStringLiteral("ATENÇÃO: É necessário configurar a permissão de Estorno Produção para "
                                                "o usuário: em Parâmetros Módulo Produção -> Aba Permissões -> Aba "
                                                "Estorno Produção."));
    return forma;
}

// The reversal begins: the weighing stops, the reader closes, the entry
// closes, and the label-number window is made for it.
std::unique_ptr<TF_ImpressaoEtiquetasDetalhe> TF_ImpressaoEtiquetas::iniciaEstorno()
{
    SuspendePesagem(false);
    modo.producao = modo.reimpressao = modo.reprocessa = modo.reclassifica = modo.segunda_via = false;
    modo.ultima_etiqueta = false;
    modo.Estorno = true;
    Habilita_Desabilita_Botoes(false);
    return criaJanelaDetalhe(QStringLiteral("Estorno de Etiqueta"), kEstornoProducao);
}

// Every reversal ends so, also after a refusal or an error: the entry
// opens again without a product (F1 starts the next box).
void TF_ImpressaoEtiquetas::encerraEstorno(std::unique_ptr<TF_ImpressaoEtiquetasDetalhe> &janela, bool atualizaData)
{
    modo.Estorno = false;
    janela.reset();
    modo.producao = true;
    RestauraEntrada();
    if (atualizaData)
        AtualizaRastreabilidadeData();
}

// A box is reversed only by the sector of its origin, only once and only
// while it has not been shipped; the operator is told why not.
bool TF_ImpressaoEtiquetas::permiteEstornoCaixa(const TLoteCaixa &lote, const QString &numeroCaixa)
{
    if (lote.origem != linhaEstacao.Origem) {
        if (const QString setor = setorDaOrigem(lote.origem); !setor.isEmpty())
            mensagemEstacao(QStringLiteral("A Etiqueta ") + numeroCaixa + setor, 20);
        return false;
    }
    if (lote.estorno) {
        mensagemEstacao(QStringLiteral("A Etiqueta ") + numeroCaixa + QStringLiteral(" já passou pelo Estorno!"), 20,
                        false, TF_ImpressaoEtiquetasMensagem::Vermelho);
        return false;
    }
    if (lote.expedido) {
        mensagemEstacao(QStringLiteral("A Etiqueta ") + numeroCaixa + QStringLiteral(" já foi Expedida!"), 20, false,
                        TF_ImpressaoEtiquetasMensagem::Vermelho);
        return false;
    }
    return true;
}

// What shows the box: the summary, the product/process list, the open
// pallet.
void TF_ImpressaoEtiquetas::atualizaAposEstorno()
{
    BuscaResumoProducao(UsuarioBanco(), OrdemSelecionada());
    if (processoVisivel())
        atualizaListaProdutos();
    if (itemImprimePallet())
        AtualizaPalletAberto();
}

// The order item selected produces onto pallets.
bool TF_ImpressaoEtiquetas::itemImprimePallet() const
{
    return BuscaOrdem.Q_OrdemProducao.Campo(QStringLiteral("IMPRIME_ETIQUETA_PALLET")).toDouble() == 1;
}

// ---------------------------------------------------------------- by number (F11)

void TF_ImpressaoEtiquetas::B_EstornoClick()
{
    if (!ui.B_Estorno->isEnabled()) {
        AtualizaRastreabilidadeData();
        return;
    }
    const QString forma = formaLeituraEstorno();
    if (forma.isEmpty())
        return;
    std::unique_ptr<TF_ImpressaoEtiquetasDetalhe> janela;
    try {
        janela = iniciaEstorno();
        // The user's entry modes; with both, the reader comes first.
        const bool manual = forma != QLatin1String("L");
        const bool leitor = forma != QLatin1String("M");
        Ui_ImpressaoEtiquetasDetalhe &tela = janela->tela();
        tela.AdrockRadioButton2->setEnabled(manual);
        tela.AdrockRadioButton2->setChecked(manual);
        tela.AdrockRadioButton1->setEnabled(leitor);
        tela.AdrockRadioButton1->setChecked(leitor);
        if (Interaction::exec(*janela) == QDialog::Accepted)
            estornaEtiqueta(*janela);
    } catch (...) {
        encerraEstorno(janela, true);
        throw;
    }
    encerraEstorno(janela, true);
}

void TF_ImpressaoEtiquetas::estornaEtiqueta(const TF_ImpressaoEtiquetasDetalhe &janela)
{
    const QString numeroCaixa = janela.NumeroCaixa();
    const std::optional<TLoteCaixa> lote = LoteDaCaixa(numeroCaixa);
    if (!lote) {
        mensagemEstacao(QStringLiteral("Número de Etiqueta inexistente! [") + numeroCaixa + QStringLiteral("]"), 12,
                        false, TF_ImpressaoEtiquetasMensagem::Vermelho);
        return;
    }
    if (lote->layoutInativo) {
        Interaction::warning(Interaction::kAdvertencia,
                             QStringLiteral("Layout (") + QString::number(lote->idLayoutExp, 'f', 0)
                                 + QStringLiteral(") encontra-se Inativo! Alterar o layout do Produto Origem para "
                                                  "prosseguir com a cópia! [")
                                 + numeroCaixa);
        return;
    }
    if (!permiteEstornoCaixa(*lote, numeroCaixa))
        return;
    // A box of a finished pallet of several boxes: the pallet's label,
    // which counts them, is printed again once the box is out.
    double palletReimpresso = 0;
    if (itemImprimePallet()) {
        const std::optional<TPalletDaCaixa> palletCaixa = PalletDaCaixa(numeroCaixa);
        if (palletCaixa && palletCaixa->situacao != QLatin1String("I") && palletCaixa->caixas > 1) {
            if (!Interaction::confirm(QStringLiteral("Confirmação"),
                                      QStringLiteral("Atenção! Essa etiqueta pertence ao Pallet ")
                                          + FloatToStr(palletCaixa->idPallet)
                                          + QStringLiteral(" já finalizado, caso confirme a operação uma nova "
                                                           "Etiqueta de Pallet será impressa!")))
                return;
            palletReimpresso = palletCaixa->idPallet;
        }
    }
    TEstornoCaixa estorno;
    estorno.idLoteEntrada = loteEstornado(janela, *lote);
    estorno.idMotivoEstorno = janela.tela().edtMotivoEstorno->text().trimmed();
    estorno.producaoAutomatica =
        campoLinha(QStringLiteral("UTILIZA_ESTEIRA_AUTOMATIZADA")).toDouble() == 1 || lote->utilizaPrePesagem;
    EstornaCaixa(estorno);
    if (palletReimpresso > 0)
        ImprimeEtiquetaPallet(palletReimpresso);
    if (UtilizaWorkflowProducao())
        mensagemEstacao(QStringLiteral("Estorno encaminhado para aprovação!"), 12, false, TF_ImpressaoEtiquetasMensagem::Azul);
    else
        mensagemEstacao(QStringLiteral("Estorno de Etiqueta realizado com sucesso!"), 12, false,
                        TF_ImpressaoEtiquetasMensagem::Azul);
    atualizaAposEstorno();
}

// ---------------------------------------------------------------- the last label (Alt+F11)

void TF_ImpressaoEtiquetas::b_EstornaUltimaEtiquetaClick()
{
    if (!ui.b_EstornaUltimaEtiqueta->isEnabled()
        || !Interaction::confirm(QStringLiteral("Confirmação"), QStringLiteral("Deseja estornar a última pesagem?"))) {
        AtualizaRastreabilidadeData();
        return;
    }
    if (formaLeituraEstorno().isEmpty())
        return;
    const QVariant motivo = Q_Parametros.Campo(QStringLiteral("ID_MOTIVO_ESTORNO"));
    if (motivo.toDouble() <= 0) {
        Interaction::warning(QStringLiteral("Atenção"), QStringLiteral("ATENÇÃO: É necessário configurar nos "
                                                                       "parâmetros da produção o motivo do estorno!"));
        return;
    }
    std::unique_ptr<TF_ImpressaoEtiquetasDetalhe> janela;
    bool atualizaData = true;
    try {
        janela = iniciaEstorno();
        janela->tela().AdrockRadioButton2->setChecked(true);
        janela->tela().CheckBox1->setChecked(true);
        if (Q_Resumo.Vazio()) {
            Interaction::warning(QStringLiteral("Atenção"),
                                 QStringLiteral("ATENÇÃO: Não foi encontrada a última etiqueta para esta Estação de "
                                                "Trabalho ou esta O.P! "));
            atualizaData = false;
        } else {
            estornaUltimaEtiqueta(*janela, motivo);
        }
    } catch (...) {
        encerraEstorno(janela, true);
        throw;
    }
    encerraEstorno(janela, atualizaData);
}

// The box selected in the summary (the newest), looked up by the window as
// if typed there, within the company's time limit for a last label.
void TF_ImpressaoEtiquetas::estornaUltimaEtiqueta(TF_ImpressaoEtiquetasDetalhe &janela, const QVariant &motivo)
{
    janela.tela().Edit1->setText(Q_Resumo.Campo(QStringLiteral("NUMERO_CAIXA")).toString());
    janela.DefineOrigemEstorno(QStringLiteral("ULTIMA_ETIQUETA"));
    janela.Edit1Exit();
    const QString numeroCaixa = janela.NumeroCaixa();
    const std::optional<TLoteCaixa> lote = LoteDaCaixa(numeroCaixa);
    if (!lote) {
        mensagemEstacao(QStringLiteral("Número de Etiqueta inexistente!"), 12);
        return;
    }
    if (lote->possuiPreEtiqueta) {
        ExibeMensagemPadrao(QStringLiteral("Operação não permitida! Última etiqueta gerada através da Pré-Etiqueta. "
                                           "Utilize o botão \"Estorno\" !"),
                            15, false);
        return;
    }
    if (!permiteEstornoCaixa(*lote, numeroCaixa))
        return;
    TEstornoCaixa estorno;
    estorno.idLoteEntrada = loteEstornado(janela, *lote);
    estorno.idMotivoEstorno = motivo;
    EstornaCaixa(estorno);
    // The pallet controls again, while the reversal runs: a previous
    // pallet the box leaves short is taken back.
    if (itemImprimePallet())
        habilitarPallet(1);
    atualizaAposEstorno();
}
