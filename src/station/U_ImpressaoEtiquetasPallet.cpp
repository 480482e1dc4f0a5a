// Pallets and shelves at the station. The boxes of an order item produced
// onto pallets are stacked on the item's open pallet (one per workstation
// when the item asks for distinct pallets) until it holds the programmed
// quantity; the full pallet is closed (placed at its warehouse address
// first when the item asks), its label printed and the next pallet opened.
// Every box label carries the open pallet, and the label run reads the open
// pallet again after each box, which is when a pallet is found full.
//
// Workstations sharing a pallet may both find it full: only the one whose
// update closed it prints its label and opens the next; the other only reads
// the open pallet again.
#include "U_ImpressaoEtiquetas.h"

#include "DadosEstacao.h"
#include "PalletsProducao.h"
#include "PrateleirasProducao.h"
#include "U_ImpressaoEtiquetasLogin.h"

#include "entry/Interaction.h"
#include "entry/U_Erro.h"
#include "entry/U_KORVA.h"
#include "entry/U_MensagemPadrao.h"
#include "labels/FormatoNumero.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace {

double numero(const QVariant &valor)
{
    return valor.isNull() ? 0 : valor.toDouble();
}

const QString kConfirmacao = QStringLiteral("Confirmação");

} // namespace

void TF_ImpressaoEtiquetas::conectaPallet()
{
    conectaProtegido(ui.b_pallet, &QPushButton::clicked, this, &TF_ImpressaoEtiquetas::b_palletClick);
    conectaProtegido(ui.b_reabrirpallet, &QPushButton::clicked, this, &TF_ImpressaoEtiquetas::b_reabrirpalletClick);
    conectaProtegido(ui.btnEtqPallet, &QToolButton::clicked, this, &TF_ImpressaoEtiquetas::btnEtqPalletClick);
    // The label run reads the open pallet again after each box.
    dsBuscaPallet = new TDadosEstacao(
        Q_BuscaPallet,
        [this] {
            AbreBuscaPallet(Q_BuscaPallet, pallet.idItemTabelaPcp, linhaEstacao.nomeTerminal);
            ProtegeEvento([this] { Q_BuscaPalletAfterOpen(); });
        },
        this);
}

// What the selected order item says of its pallets.
void TF_ImpressaoEtiquetas::leItemPallet()
{
    const TDadosConsulta &item = BuscaOrdem.Q_OrdemProducao;
    pallet.idItemTabelaPcp = numero(item.Campo(QStringLiteral("ID_ITEM_TABELA_PCP")));
    pallet.unidade = item.Campo(QStringLiteral("UNIDADE_PRODUZIDA_PALLET")).toString();
    pallet.quantidadeProgramada = numero(item.Campo(QStringLiteral("QUANTIDADE_PRODUZIDA_PALLET")));
    pallet.palletDistinto = numero(item.Campo(QStringLiteral("PALLET_DISTINTO"))) == 1;
    pallet.enderecarAutomaticamente = numero(item.Campo(QStringLiteral("ENDERECAR_AUTOMATICAMENTE"))) == 1;
    pallet.idEnderecoAlmoxarifado = item.Campo(QStringLiteral("ID_ENDERECO_ALMOXARIFADO"));
    pallet.idLayoutEtiquetaPallet = item.Campo(QStringLiteral("ID_LAYOUT_ETIQUETA_PALLET"));
    pallet.codigoAlmoxarifadoItem = numero(item.Campo(QStringLiteral("CODIGO_ALMOXARIFADO")));
}

// A new pallet goes to the warehouse of the process chosen at login, else
// to the line's production warehouse, else to the material's.
double TF_ImpressaoEtiquetas::almoxarifadoPallet() const
{
    if (processoVisivel()) {
        if (const TF_ImpressaoEtiquetasLogin *login = loginDaEstacao()) {
            const double doProcesso = numero(login->Q_Processo.Campo(QStringLiteral("CODIGO_ALMOXARIFADO")));
            if (doProcesso > 0)
                return doProcesso;
        }
    }
    const QVariant daLinha = campoLinha(QStringLiteral("CODIGO_ALMOXARIFADO_PRODUCAO"));
    if (!daLinha.isNull())
        return daLinha.toDouble();
    return pallet.codigoAlmoxarifadoItem;
}

void TF_ImpressaoEtiquetas::habilitarPallet(int ativa)
{
    ui.btnEtqPallet->setEnabled(ativa == 1);
    if (ativa != 1) {
        ui.PnlPallet->setVisible(false);
        return;
    }
    leItemPallet();
    ui.PnlPallet->setVisible(true);
    for (QLabel *unidade : {ui.lb_UndProgramado, ui.lb_UndProduzido, ui.lb_UndSaldo})
        unidade->setText(pallet.unidade);
    ui.lb_Programado->setText(pallet.formata(pallet.quantidadeProgramada));
    pallet.codigoAlmoxarifado = almoxarifadoPallet();
    pallet.nId_PalletAnterior = 0;
    // A pallet found full was closed, and the next one handled, already.
    if (abreBuscaPallet())
        return;

    if (!Q_BuscaPallet.Vazio()) {
        pallet.nId_Pallet = numero(Q_BuscaPallet.Campo(QStringLiteral("id_pallet")));
        if (numero(Q_BuscaPallet.Campo(QStringLiteral("quantidade_produzida"))) != 0) {
            ui.b_reabrirpallet->setVisible(false);
        } else {
            const TPalletAnterior anterior =
                BuscaPalletAnterior(pallet.unidadeProduzida(), pallet.nId_Pallet, pallet.idItemTabelaPcp,
                                    pallet.palletDistinto, linhaEstacao.nomeTerminal);
            if (anterior.existe()) {
                if (pallet.quantidadeProgramada > anterior.quantidadeProduzida && modo.Estorno) {
                    // A reversal left the previous pallet short: it is filled
                    // again before the empty one (which stays open).
                    RetomaPallet(anterior.idPallet.toDouble());
                    pallet.nId_Pallet = anterior.idPallet.toDouble();
                    pallet.nId_PalletAnterior = 0;
                    abreBuscaPallet();
                } else {
                    pallet.nId_PalletAnterior = anterior.idPallet.toDouble();
                    ui.b_reabrirpallet->setVisible(true);
                }
                ui.b_reabrirpallet->setText(QStringLiteral("<F6> Reabrir ") + FloatToStr(anterior.idPallet.toDouble()));
            }
        }
    } else if (!produtoOrdem.codigo_produto_new.isEmpty()) {
        pallet.nId_Pallet =
            AbrePallet(produtoOrdem.codigo_produto_new, pallet.codigoAlmoxarifado, pallet.idItemTabelaPcp);
        // The new pallet shows empty, with F6 for the one before it.
        abreBuscaPallet();
    } else {
        // No product yet: the item's pallet is opened with its first box.
        pallet.nId_Pallet = 0;
        ui.lb_Produzido->setText(pallet.formata(0));
        ui.lb_Saldo->setText(ui.lb_Programado->text());
        ui.b_reabrirpallet->setVisible(false);
    }
    ui.lb_Pallet->setText(FormatFloat(QStringLiteral("0"), pallet.nId_Pallet));
}

double TF_ImpressaoEtiquetas::AbrePallet(const QString &codigoProduto, double codigoAlmoxarifado,
                                         double idItemTabelaPcp)
{
    TNovoPallet novo;
    novo.codigoProduto = codigoProduto;
    novo.codigoAlmoxarifado = codigoAlmoxarifado;
    novo.idItemTabelaPcp = idItemTabelaPcp;
    novo.palletDistinto = pallet.palletDistinto;
    novo.nomeTerminal = linhaEstacao.nomeTerminal;
    novo.desmontarAutomatico = numero(Q_Parametros.Campo(QStringLiteral("DESMONTAR_PALLET_LER_ETQ_EXP")));
    return AbrePalletProducao(novo);
}

void TF_ImpressaoEtiquetas::AtualizaPalletAberto()
{
    abreBuscaPallet();
}

bool TF_ImpressaoEtiquetas::abreBuscaPallet()
{
    AbreBuscaPallet(Q_BuscaPallet, pallet.idItemTabelaPcp, linhaEstacao.nomeTerminal);
    return Q_BuscaPalletAfterOpen();
}

// The open pallet as the panel shows it, F6 offered while it is empty and
// has a pallet before it; a full pallet is closed and the next opened (true
// then). A pallet that holds nothing is never full.
bool TF_ImpressaoEtiquetas::Q_BuscaPalletAfterOpen()
{
    if (Q_BuscaPallet.Vazio())
        return false;
    pallet.nId_Pallet = numero(Q_BuscaPallet.Campo(QStringLiteral("id_pallet")));
    const double produzido = numero(Q_BuscaPallet.Campo(QStringLiteral("quantidade_produzida")));
    ui.lb_Pallet->setText(FormatFloat(QStringLiteral("0"), pallet.nId_Pallet));
    ui.lb_Produzido->setText(pallet.formata(produzido));
    ui.lb_Saldo->setText(pallet.formata(numero(Q_BuscaPallet.Campo(QStringLiteral("saldo")))));

    const TPalletAnterior anterior =
        BuscaPalletAnterior(pallet.unidadeProduzida(), pallet.nId_Pallet, pallet.idItemTabelaPcp, pallet.palletDistinto,
                            linhaEstacao.nomeTerminal);
    if (!anterior.existe() || produzido != 0) {
        pallet.nId_PalletAnterior = 0;
        ui.b_reabrirpallet->setVisible(false);
    } else {
        pallet.nId_PalletAnterior = anterior.idPallet.toDouble();
        ui.b_reabrirpallet->setText(QStringLiteral("<F6> Reabrir ") + FloatToStr(pallet.nId_PalletAnterior));
        ui.b_reabrirpallet->setVisible(true);
    }

    if (!palletCheio())
        return false;
    encerraPallet(pallet.nId_Pallet);
    return true;
}

bool TF_ImpressaoEtiquetas::palletCheio() const
{
    return !Q_BuscaPallet.Vazio() && numero(Q_BuscaPallet.Campo(QStringLiteral("quantidade_produzida"))) > 0
           && numero(Q_BuscaPallet.Campo(QStringLiteral("saldo"))) <= 0;
}

// The pallet is closed and labelled and the next one opened; when another
// workstation closed it first, the station only reads the open pallet again.
void TF_ImpressaoEtiquetas::encerraPallet(double idPallet)
{
    if (ConcluirPallet(idPallet))
        ImprimeEtiquetaPallet(idPallet);
    habilitarPallet(numero(BuscaOrdem.Q_OrdemProducao.Campo(QStringLiteral("IMPRIME_ETIQUETA_PALLET"))) == 1 ? 1 : 0);
}

bool TF_ImpressaoEtiquetas::ConcluirPallet(double nId_Pallet)
{
    return ConcluiPalletProducao(nId_Pallet, pallet.enderecarAutomaticamente, pallet.idEnderecoAlmoxarifado);
}

// The label run waits for the printer port on its own thread: the station
// never waits for it.
void TF_ImpressaoEtiquetas::ImprimeEtiquetaPallet(double idPallet)
{
    QVariant layout = pallet.idLayoutEtiquetaPallet;
    if (layout.isNull())
        layout = LayoutPallet(empresaLinha()).layoutPalletHomogeneo;
    AbreArquivos(Q_Arquivos, numero(layout));
    if (Q_Arquivos.Vazio() || numero(Q_Arquivos.Campo(QStringLiteral("ATIVO"))) == 0) {
        // The pallet stays closed without its label; "Etq. Pallet" prints it
        // once the layout is active.
        Interaction::error(QStringLiteral("Erro"),
                           QStringLiteral("O Layout (") + FloatToStr(numero(layout))
                               + QStringLiteral(") encontra-se inativo! Por favor, verifique! "));
        return;
    }
    const TF_ImpressaoEtiquetasLogin *login = loginDaEstacao();
    TEtiqueta e;
    e.imprimeTesteira = true;
    e.geraLoteEntrada = false;
    e.validaTesteira = false;
    e.qtdEtiquetas = 1;
    e.sqlFixaImpressao.clear();
    e.portaImpressora = login ? login->PortaImpressora() : QString();
    e.usaSpoolImpressora = parametroPeriferico.UsaSpoolImpressaoEtiqueta;
    e.idLinhaProducao = idLinha();
    e.idLayoutImpressao = numero(layout);
    e.idPallet = idPallet;
    e.codigoEmpresa = empresaLinha();
    e.numeroCaixa = QStringLiteral("ISENTO");
    e.nomeTerminal = linhaEstacao.nomeTerminal;
    v_gera_etiqueta_pallet = TGeraEtiquetaTesteira::CriarEtq(std::move(e), false);
}

// Weighing confirmation: a pallet full by now is closed and labelled, and
// the box goes on the next one.
void TF_ImpressaoEtiquetas::verificaPalletCheio()
{
    if (numero(BuscaOrdem.Q_OrdemProducao.Campo(QStringLiteral("IMPRIME_ETIQUETA_PALLET"))) == 1 && palletCheio())
        encerraPallet(numero(Q_BuscaPallet.Campo(QStringLiteral("id_pallet"))));
}

void TF_ImpressaoEtiquetas::b_palletClick()
{
    if (!ui.PnlPallet->isVisibleTo(this) || !ui.b_pallet->isVisibleTo(this))
        return;
    if (Q_BuscaPallet.Vazio() || numero(Q_BuscaPallet.Campo(QStringLiteral("quantidade_produzida"))) <= 0) {
        ExibeMensagemPadrao(QStringLiteral("Atenção! Não é possível encerrar um pallet que ainda não começou a ser "
                                           "produzido!"),
                            15, false);
        return;
    }
    if (!Interaction::confirm(kConfirmacao, QStringLiteral("Deseja encerrar o Pallet: ") + ui.lb_Pallet->text()
                                                + QStringLiteral(" e emitir a etiqueta do mesmo?")))
        return;
    encerraPallet(numero(Q_BuscaPallet.Campo(QStringLiteral("id_pallet"))));
}

// The empty pallet is discarded only while no box is on it: a box a label
// run of this station is still recording would land on it, so F6 waits for
// the run; a box another workstation recorded meanwhile keeps it open.
void TF_ImpressaoEtiquetas::b_reabrirpalletClick()
{
    if (!ui.PnlPallet->isVisibleTo(this) || !ui.b_reabrirpallet->isVisibleTo(this) || pallet.nId_PalletAnterior <= 0)
        return;
    const double anterior = pallet.nId_PalletAnterior;
    if (!Interaction::confirm(kConfirmacao, QStringLiteral("Deseja reabrir o Pallet: ") + FloatToStr(anterior)
                                                + QStringLiteral(" ?")))
        return;
    if (v_gera_etiqueta) {
        ExibeMensagemPadrao(QStringLiteral("Atenção! Aguarde o término da impressão da etiqueta para reabrir o "
                                           "Pallet!"),
                            15, false);
        return;
    }
    if (!ReabrePalletAnterior(pallet.nId_Pallet, anterior)) {
        ExibeMensagemPadrao(QStringLiteral("Atenção! O Pallet ") + FloatToStr(pallet.nId_Pallet)
                                + QStringLiteral(" já começou a ser produzido e não pode ser descartado!"),
                            15, false);
        abreBuscaPallet();
        return;
    }
    ui.lb_Pallet->setText(FloatToStr(anterior));
    pallet.nId_Pallet = anterior;
    abreBuscaPallet();
}

void TF_ImpressaoEtiquetas::btnEtqPalletClick()
{
    if (!ui.btnEtqPallet->isEnabled() || pallet.idItemTabelaPcp <= 0)
        return;
    double idPallet = UltimoPalletConcluido(pallet.idItemTabelaPcp, pallet.palletDistinto, linhaEstacao.nomeTerminal);
    if (idPallet <= 0)
        idPallet = pallet.nId_Pallet;
    if (idPallet > 0)
        ImprimeEtiquetaPallet(idPallet);
}

bool TF_ImpressaoEtiquetas::estocagemNaLinha() const
{
    const TF_ImpressaoEtiquetasLogin *login = loginDaEstacao();
    const QString origem = login ? login->v_origem : QString();
    return ((origem == QLatin1String("D") || origem == QLatin1String("E"))
            && numero(Q_Parametros.Campo(QStringLiteral("utiliza_estocagem_producao"))) == 1)
           || (origem == QLatin1String("M")
               && numero(Q_Parametros.Campo(QStringLiteral("utiliza_estocagem_miudos"))) == 1);
}

void TF_ImpressaoEtiquetas::VerificaPrateleira()
{
    linhaEstacao.controla_prateleira = false;
    if (!estocagemNaLinha())
        return;
    const double sequencialProduto = numero(BuscaValor(
        QStringLiteral("KORVA_VEN.PRODUTO"), QStringLiteral("SEQUENCIAL_PRODUTO"), QStringLiteral("CODIGO_PRODUTO"),
        QString(), Q_DetalhesProduto.Campo(QStringLiteral("CODIGO_PRODUTO"))));
    AbreVerificaPrateleira(Q_VerificaPrateleira, sequencialProduto);
    if (Q_VerificaPrateleira.Vazio())
        return;
    linhaEstacao.controla_prateleira = true;
    AbrePrateleiraProduto(Q_PrateleiraProduto, sequencialProduto);
    linhaEstacao.tipo_prateleira = Q_PrateleiraProduto.Vazio() ? QStringLiteral("A") : QStringLiteral("P");
}
