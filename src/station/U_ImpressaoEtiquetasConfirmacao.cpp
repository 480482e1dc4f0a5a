// The confirmation of a recorded box: the label worker shows "Pesagem" /
// "Realizada" after each label; showing it starts TimerEtiquetaLida, which
// hides it again.
#include "U_ImpressaoEtiquetas.h"

#include "entry/U_Erro.h"

#include <QEvent>
#include <QFrame>

void TF_ImpressaoEtiquetas::conectaConfirmacaoPesagem()
{
    connect(ui.TimerEtiquetaLida, &QTimer::timeout, this, [this] { ProtegeEvento([this] { TimerEtiquetaLidaTimer(); }); });
    ui.pnlEtiquetaExpedida->installEventFilter(this);
}

void TF_ImpressaoEtiquetas::confirmacaoMostrada(QObject *objeto, QEvent *evento)
{
    if (objeto == ui.pnlEtiquetaExpedida && evento->type() == QEvent::Show)
        ui.TimerEtiquetaLida->start();
}

void TF_ImpressaoEtiquetas::TimerEtiquetaLidaTimer()
{
    ui.pnlEtiquetaExpedida->setVisible(false);
    ui.TimerEtiquetaLida->stop();
}
