// Production stops: with stop control switched on for the line's company,
// the stop panel shows and the stop control watches the station. Each
// weighing confirmation counts as activity, the stop button starts a stop
// of the selected order, and a line change is the stop control's line.
#include "U_ImpressaoEtiquetas.h"

#include "U_ControleParadaProducao.h"

#include "entry/U_Erro.h"

#include <QCoreApplication>
#include <QFrame>
#include <QToolButton>

void TF_ImpressaoEtiquetas::conectaParadas()
{
    F_ControleParadaProducao = new TF_ControleParadaProducao(this);
    conectaProtegido(ui.b_parar, &QToolButton::clicked, this, &TF_ImpressaoEtiquetas::b_pararClick);
}

// On show: the stop panel follows the company's stop control; with it on,
// the stop control watches this station's line (and shows the
// workstation's stop still open first).
void TF_ImpressaoEtiquetas::iniciaControleParadas()
{
    const bool controla = Q_Parametros.Campo(QStringLiteral("UTILIZA_CONTROLE_PARADAS")).toDouble() == 1;
    ui.pnlParar->setVisible(controla);
    if (controla)
        F_ControleParadaProducao->gerenciarParada(TPrograma::SaidaProducao, idLinha());
}

void TF_ImpressaoEtiquetas::b_pararClick()
{
    if (!ui.pnlParar->isVisibleTo(this))
        return;
    F_ControleParadaProducao->setIdTabelaPCP(OrdemSelecionada());
    F_ControleParadaProducao->ativaParadaProducao();
}

// A weighing confirmation is the operator's activity: the stop control's idle
// time counts again from now.
void TF_ImpressaoEtiquetas::avisaAtividadeParada()
{
    if (ui.pnlParar->isVisibleTo(this))
        QCoreApplication::postEvent(this, new QEvent(TF_ControleParadaProducao::kEventoAtividade));
}

void TF_ImpressaoEtiquetas::avisaLinhaParada()
{
    if (ui.pnlParar->isVisibleTo(this))
        F_ControleParadaProducao->atualizaLinhaProducao(idLinha());
}

// The order a stop is recorded against, once the product is entered.
void TF_ImpressaoEtiquetas::avisaOrdemParada()
{
    F_ControleParadaProducao->setIdTabelaPCP(OrdemSelecionada());
}
