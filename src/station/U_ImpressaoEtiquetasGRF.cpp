// Printer graphic packages: after each product entry the station reads the
// selected order's items with the layouts they print; "&Carregar GRF" shows
// while one of those layouts uses a graphic package, and opens the package
// window with those layouts.
#include "U_ImpressaoEtiquetas.h"

#include "entry/Interaction.h"
#include "entry/U_Erro.h"
#include "labels/PacotesGRF.h"
#include "labels/U_ImpressaoEtiquetaInternaGRF.h"

#include <QToolButton>

void TF_ImpressaoEtiquetas::conectaGRF()
{
    conectaProtegido(ui.btnCarregarGRF, &QToolButton::clicked, this, &TF_ImpressaoEtiquetas::btnCarregarGRFClick);
}

void TF_ImpressaoEtiquetas::abreItensOrdemGRF()
{
    AbreItensOrdemGRF(Q_GRF, BuscaOrdem.Q_OrdemProducao.Campo(QStringLiteral("ID_TABELA_PCP")).toDouble());
    ui.btnCarregarGRF->setVisible(!Q_GRF.Vazio()
                                  && OrdemUsaPacoteGRF(Q_GRF.Campo(QStringLiteral("ID_TABELA_PCP")).toDouble()));
}

void TF_ImpressaoEtiquetas::btnCarregarGRFClick()
{
    TF_ImpressaoEtiquetaInternaGRF pacotes(this);
    GuardaLayoutsGRF(Q_GRF);
    Interaction::exec(pacotes);
}
