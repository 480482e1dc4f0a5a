// The station's production lot: found for the order item or among the lots
// the user may use for the station's origin and operation, shown at the top
// and read with its flags; changed by the operator for the following boxes
// or for the order item.
#include "ItemOrdemProducao.h"
#include "LotesProducao.h"
#include "U_ImpressaoEtiquetas.h"
#include "FuncionarioEstacao.h"
#include "U_ImpressaoEtiquetasAlteraLote.h"
#include "U_ImpressaoEtiquetasLogin.h"
#include "U_LoginLiberacaoPesagemDessosa.h"

#include "devices/TComPort.h"
#include "entry/Interaction.h"
#include "entry/U_Erro.h"

#include "entry/U_KORVA.h"
#include "entry/U_MensagemPadrao.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

// Replaces the control's whole style sheet, so any other style set on it is lost.
void colore(QWidget *controle, const char *cor)
{
    controle->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(cor)));
}

} // namespace

void TF_ImpressaoEtiquetas::BuscaLote()
{
    // Red marks a lot chosen by the operator. It is kept as it is, without a search, until
    // B_LoteClick ends that mode; blue and navy mark a lot found by the station.
    if (loteProducao.gerandoCaixaEmLoteEspecificadoPeloUsuario) {
        colore(ui.Label22, "red");
        colore(ui.Label16, "red");
        colore(ui.B_Lote, "red");
        return;
    }
    colore(ui.Label22, "blue");
    colore(ui.Label16, "blue");
    colore(ui.B_Lote, "navy");
    const double ordem = BuscaOrdem.Q_OrdemProducao.Campo(QStringLiteral("ID_TABELA_PCP")).toDouble();
    const QVariant programacao = DataProgramacaoOrdem(ordem);
    // The lot comes from the order item only if the order has a programming date, the product
    // details are open and a product is typed. If one of these is missing, the search goes by
    // user, operation, company and origin.
    const bool doItem = !programacao.isNull() && DetalhesAbertos() && !ui.Edit2->text().trimmed().isEmpty();
    const double empresa = campoLinha(QStringLiteral("CODIGO_EMPRESA")).toDouble();
    const std::optional<TLoteEncontrado> lote =
        doItem ? LoteDoItem(Q_DetalhesProduto.Campo(QStringLiteral("ID_TABELA_PCP")).toDouble(),
                            Q_DetalhesProduto.Campo(QStringLiteral("ID_ITEM_TABELA_PCP")).toDouble(), empresa,
                            linhaEstacao.Origem, UsuarioBanco())
               : LoteDoUsuario(modo.Operacao, empresa, linhaEstacao.Origem, UsuarioBanco());
    // Without a lot the operation becomes empty, so the one from the previous lot does not stay in
    // force.
    loteProducao.operacao_lote = lote ? lote->operacao.toUpper() : QString();
    if (!lote) {
        ui.Label22->clear();
        mensagemEstacao(
            QStringLiteral("Lote não cadastrado nos lotes de produção para este tipo de operação ou usuário "
                           "sem permissão para o mesmo!"),
            10, true);
        return;
    }
    // The label must be set before LerParametroLote, which takes the lot number from it.
    ui.Label22->setText(lote->numero);
    ui.Label16->setText(lote->descricao);
    LerParametroLote();
}

void TF_ImpressaoEtiquetas::LerParametroLote()
{
    const QString lote = ui.Label22->text().trimmed();
    // An empty number or "0" means there is no lot to read, and the flags already loaded stay.
    if (lote.isEmpty() || lote == QLatin1String("0"))
        return;
    AbreFlagsLote(Q_ParametroLote, campoLinha(QStringLiteral("CODIGO_EMPRESA")).toDouble(), lote.toDouble());
    if (Q_ParametroLote.Vazio()) {
        mensagemEstacao(QStringLiteral("Lote inválido!"), 10, false, TF_ImpressaoEtiquetasMensagem::Vermelho);
        return;
    }
    // These fields are filled only after the lot was found. Null values read as 0, so a lot
    // without VALIDA_PESO is not checked for minimum and maximum weight.
    loteProducao.parametro_lote = Q_ParametroLote.Campo(QStringLiteral("ID_PARAMETRO_LOTE")).toDouble();
    loteProducao.valida_qtde_peca = Q_ParametroLote.Campo(QStringLiteral("VALIDA_QTDE_PECA")).toDouble();
    loteProducao.validaPesoMinimoMaximo = Q_ParametroLote.Campo(QStringLiteral("VALIDA_PESO")).toDouble() == 1;
    loteProducao.operacao_lote = Q_ParametroLote.Campo(QStringLiteral("OPERACAO_LOTE")).toString();
    ui.Label16->setText(Q_ParametroLote.Campo(QStringLiteral("DESCRICAO")).toString());
    loteProducao.loteSobra = Q_ParametroLote.Campo(QStringLiteral("SOBRA_PRODUCAO")).toDouble();
    if (loteProducao.operacao_lote == QLatin1String("RC"))
        modo.reclassifica = true;
    // Comes last, when the flags of the new lot are already in place.
    ConfiguraPesoPadraoProduto(false);
}

// True means the caller may go on, also when there was nothing to load: a lot chosen by the
// operator, a line of type T, or an item without a lot. False comes only from a lot whose
// description is blank.
bool TF_ImpressaoEtiquetas::carregaLoteDoItem()
{
    if (loteProducao.gerandoCaixaEmLoteEspecificadoPeloUsuario || tipoLinha() == QLatin1String("T"))
        return true;
    const QVariant idLote = Q_DetalhesProduto.Campo(QStringLiteral("ID_PARAMETRO_LOTE"));
    // An id that is null or 0 means the item has no lot of its own, so the station's current lot
    // is kept.
    if (idLote.isNull() || idLote.toDouble() == 0)
        return true;
    loteProducao.parametro_lote = idLote.toDouble();
    loteProducao.operacao_lote = Q_DetalhesProduto.Campo(QStringLiteral("OPERACAO_LOTE")).toString();
    const QString numero = Q_DetalhesProduto.Campo(QStringLiteral("NUMERO_LOTE")).toString();
    ui.Label22->setText(numero);
    const QString descricao = DescricaoLote(empresaLinha(), numero.toDouble());
    ui.Label16->setText(descricao);
    if (descricao.trimmed().isEmpty()) {
        ExibeMensagemPadrao(
            QStringLiteral("Parametro Lote Inválido!\nVerifique se a Descrição esta informada no Lote: ") + numero, 18,
            true);
        return false;
    }
    return true;
}

void TF_ImpressaoEtiquetas::conectaLote()
{
    conectaProtegido(ui.B_Lote, &QToolButton::clicked, this, &TF_ImpressaoEtiquetas::B_LoteClick);
    conectaLoteAbate();
}

// Works as a switch: the first use asks for a lot, and while that lot is in force the next use
// returns to the lot the station finds itself.
void TF_ImpressaoEtiquetas::B_LoteClick()
{
    // A disabled button emits no clicks, so this test matters for direct calls.
    if (!ui.B_Lote->isEnabled())
        return;
    if (loteProducao.gerandoCaixaEmLoteEspecificadoPeloUsuario) {
        ui.B_Lote->setText(QStringLiteral("<F9>&Lote"));
        // The flag must fall before BuscaLote runs, which would otherwise take its early exit and
        // keep the operator's lot.
        loteProducao.gerandoCaixaEmLoteEspecificadoPeloUsuario = false;
        BuscaLote();
        return;
    }
    if (!permiteAlterarLote())
        return;
    // Weighing stops while the dialog is open, and what the scale has already sent is dropped, so
    // an old reading is not used with the new lot.
    pesagem.pesagemAtiva = false;
    if (ComPortBalanca && ComPortBalanca->isOpen())
        ComPortBalanca->ClearBuffers();
    {
        TF_ImpressaoEtiquetasAlteraLote dialogo(linhaEstacao.Origem, modo.Operacao, this);
        // The dialog reports a valid lot while it is still open; aplicaLoteInformado therefore
        // runs before confirmaLoteInformado, which relies on the id it stores.
        connect(&dialogo, &TF_ImpressaoEtiquetasAlteraLote::loteInformado, this,
                [this](const TLoteInformado &lote) { aplicaLoteInformado(lote); });
        Interaction::exec(dialogo);
        if (dialogo.botaoSaida == 1)
            confirmaLoteInformado(dialogo.Edit1->text(), dialogo.CheckBox1->isChecked());
    }
    // Weighing is switched on again here only when no scale file is configured.
    if (arquivoBalanca().isEmpty())
        pesagem.pesagemAtiva = true;
    // The flag is set only when a lot was confirmed for the following boxes. BuscaLote then does
    // no search and just colours the controls red.
    if (loteProducao.gerandoCaixaEmLoteEspecificadoPeloUsuario) {
        ui.B_Lote->setText(QStringLiteral("<F9>&Voltar Lote"));
        BuscaLote();
    }
}

// The right to change the lot: the employee's, and when a password is asked
// for, the right of the user who typed it.
bool TF_ImpressaoEtiquetas::permiteAlterarLote()
{
    const std::optional<TDireitoAlterarLote> direito = DireitoAlterarLote();
    // Without an answer about the right, the change is refused with no message from here.
    if (!direito)
        return false;
    if (!direito->permite) {
        semPermissaoAlterarLote(UsuarioBanco());
        return false;
    }
    if (!direito->solicitaSenha)
        return true;
    TF_LoginLiberacaoPesagemDesossa liberacao(this);
    Interaction::exec(liberacao);
    if (!liberacao.Conected)
        return false;
    // The right that counts now is that of the user who typed the password, not of the session's
    // user.
    if (PermiteAlterarLote(liberacao.Username))
        return true;
    semPermissaoAlterarLote(liberacao.Username);
    return false;
}

void TF_ImpressaoEtiquetas::semPermissaoAlterarLote(const QString &usuario)
{
    mensagemEstacao(QStringLiteral("O usuário \"") + usuario + QStringLiteral("\" não possui permissão para alterar o lote!"),
                    13);
}

// A valid lot typed in the lot dialog is the station's at once.
void TF_ImpressaoEtiquetas::aplicaLoteInformado(const TLoteInformado &lote)
{
    loteProducao.parametro_lote = lote.idParametroLote;
    loteProducao.valida_qtde_peca = lote.valida_qtde_peca;
    loteProducao.validaPesoMinimoMaximo = lote.validaPeso;
    ui.Label22->setText(lote.numero);
    ui.Label16->setText(lote.descricao);
}

// The lot confirmed in the lot dialog: for the following boxes, or stored on
// the order item for good.
void TF_ImpressaoEtiquetas::confirmaLoteInformado(const QString &numero, bool definitivo)
{
    // Checks the id stored by aplicaLoteInformado, not the number passed in. A refusal returns
    // before anything is written to the order item.
    if (!LotePermitidoAoUsuario(loteProducao.parametro_lote, UsuarioBanco())) {
        mensagemEstacao(QStringLiteral("Lote inexistente ou não permitido para o usuário! Verifique se está cadastrado "
                                       "nos lotes de produção ou se o usuário possui permissão para o mesmo!"),
                        10, true);
        return;
    }
    if (!numero.isEmpty()) {
        // The number goes to the label first because LerParametroLote reads it there and then
        // loads all the flags of that lot.
        ui.Label22->setText(numero);
        LerParametroLote();
        if (ui.Edit2->isEnabled())
            ui.Edit2->setFocus();
    }
    // No selected order reads as 0. A definitive lot with order 500 is written to the item of the
    // current product; with 0 only the message appears.
    const double ordem = BuscaOrdem.Q_OrdemProducao.Campo(QStringLiteral("ID_TABELA_PCP")).toDouble();
    if (definitivo && ordem != 0)
        GravaLoteNoItem(ordem, Q_DetalhesProduto.Campo(QStringLiteral("CODIGO_PRODUTO")).toString(),
                        loteProducao.parametro_lote);
    else if (definitivo)
        mensagemEstacao(QStringLiteral("O Lote não pode ser definitivo porque ainda não foi localizada a Ordem de "
                                       "Produção!"),
                        15);
    // From here on BuscaLote and carregaLoteDoItem leave the lot alone, so it holds for the
    // following boxes.
    if (!definitivo)
        loteProducao.gerandoCaixaEmLoteEspecificadoPeloUsuario = true;
}
