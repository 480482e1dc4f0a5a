/*
 * Takes a number of labels, hands it out through a signal and then follows the printing run it is
 * given. Each showing offers the progress widgets with `aberta` and reads the company's limit
 * again; that limit is checked both when the quantity edit is left and when printing is asked for.
 * No run is started here: `imprimir` goes out with the quantity, and the run to follow comes back
 * through AcompanhaExecucao. Cancelling only asks the run to stop, while closing also waits for it
 * before `fechada` goes out.
 */
#include "U_ImpressaoEtiquetaQuantidade.h"

#include "ParametrosProducao.h"

#include "entry/Errors.h"
#include "entry/Interaction.h"
#include "entry/U_Erro.h"
#include "entry/U_MensagemPadrao.h"
#include "framework/BarraFerramentas.h"
#include "framework/EventosSaida.h"
#include "labels/U_GeraEtiquetaProducao.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

TF_ImpressaoEtiquetaQuantidade::TF_ImpressaoEtiquetaQuantidade(QWidget *parent)
    : TFilter5(parent), nedQtdEtq(new QSpinBox(Corpo)), Label2(new QLabel(Corpo)), Gauge1(new QProgressBar(Corpo)),
      BarEtiquetas(new QStatusBar(Corpo))
{
    setObjectName(QStringLiteral("F_ImpressaoEtiquetaQuantidade"));
    setWindowTitle(QStringLiteral("Informe a Quantidade de Etiquetas....."));
    // CustomizeWindowHint drops the default title bar buttons and the close button is not among
    // the hints added back, so the title bar offers none.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint);
    SpeedButton2->setText(QStringLiteral("&Imprimir"));
    B_Sair = criaBotaoBarra(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                            QStringLiteral("Sair do programa"), QSize(76, 25));
    nedQtdEtq->setObjectName(QStringLiteral("nedQtdEtq"));
    // Zero is admitted by the edit and refused only when printing. The spin box also clamps: a
    // limit above 999999 would still show as 999999.
    nedQtdEtq->setRange(0, 999999);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    BarEtiquetas->setObjectName(QStringLiteral("BarEtiquetas"));
    BarEtiquetas->setSizeGripEnabled(false);

    auto *quantidade = new QHBoxLayout;
    quantidade->addWidget(new QLabel(QStringLiteral("Quantidade"), Corpo));
    quantidade->addWidget(nedQtdEtq, 1);
    auto *layout = new QVBoxLayout(Corpo);
    layout->addLayout(quantidade);
    layout->addWidget(Label2);
    layout->addWidget(Gauge1);
    layout->addWidget(BarEtiquetas);

    OnExit->define(nedQtdEtq, [this] { nedQtdEtqExit(); });
    conectaProtegido(B_Sair, &QToolButton::clicked, this, &TF_ImpressaoEtiquetaQuantidade::B_SairClick);
}

void TF_ImpressaoEtiquetaQuantidade::showEvent(QShowEvent *event)
{
    TFilter5::showEvent(event);
    // Exceptions must not travel through Qt's event delivery, so the work of the show runs inside
    // ProtegeEvento.
    ProtegeEvento([this] { FormShow(); });
}

void TF_ImpressaoEtiquetaQuantidade::FormShow()
{
    Gauge1->setValue(0);
    B_Sair->setEnabled(true);
    SpeedButton1->setEnabled(false);
    emit aberta(Gauge1, BarEtiquetas);
    limite = QuantidadeMaximaEtiquetasMultiplas(empresa);
    // Without a limit the edit keeps the quantity of the previous showing; with a limit of 50 it
    // opens at 50.
    if (limite != 0)
        nedQtdEtq->setValue(int(limite));
    nedQtdEtq->setFocus();
}

void TF_ImpressaoEtiquetaQuantidade::nedQtdEtqExit()
{
    // The limit itself is accepted: with 50, a quantity of 50 passes and 51 is refused. EAbort
    // also ends the caller, so SpeedButton2Click never prints a refused quantity.
    if (limite == 0 || nedQtdEtq->value() <= limite)
        return;
    ExibeMensagemPadrao(QStringLiteral("A quantidade máxima de etiquetas múltiplas não pode exceder o valor de ")
                            + QString::number(limite) + QStringLiteral("!\nEste parâmetro está definido na guia Etiquetas."),
                        15, true);
    nedQtdEtq->setFocus();
    throw EAbort();
}

bool TF_ImpressaoEtiquetaQuantidade::execucaoEmAndamento() const
{
    // The QPointer turns null when the run object is destroyed, so a run that is gone counts as
    // ended.
    return execucao && !execucao->FprocessoTerminado;
}

void TF_ImpressaoEtiquetaQuantidade::SpeedButton2Click()
{
    nedQtdEtqExit();
    if (execucaoEmAndamento()) {
        ExibeMensagemPadrao(QStringLiteral("Processo em andamento !!!\n\nAguarde o encerramento"), 25, true);
        return;
    }
    if (nedQtdEtq->value() <= 0) {
        ExibeMensagemPadrao(QStringLiteral("Informe a quantidade de Etiquetas!"), 25, true);
        return;
    }
    Label2->setText(QStringLiteral("Processando Impressão de Etiquetas..."));
    // The quantity and the buttons are set before the signal, because a directly connected slot
    // runs inside the emit and may already read them.
    qtde_etiquetas = nedQtdEtq->value();
    B_Sair->setEnabled(true);
    SpeedButton1->setEnabled(true);
    emit imprimir(qtde_etiquetas);
}

void TF_ImpressaoEtiquetaQuantidade::SpeedButton1Click()
{
    B_Sair->setEnabled(true);
    SpeedButton1->setEnabled(false);
    // Without a run the label keeps its text, as nothing was cancelled.
    if (!execucao)
        return;
    execucao->Terminate();
    Label2->setText(QStringLiteral("Processo Cancelado"));
}

void TF_ImpressaoEtiquetaQuantidade::B_SairClick() { done(QDialog::Rejected); }

bool TF_ImpressaoEtiquetaQuantidade::FormKeyPress(QKeyEvent *key)
{
    return TeclaConfirmaCancela(key) || TFilter5::FormKeyPress(key);
}

// However the window closes, a run still going is stopped and waited for:
// the station goes on only once the labels of the weighing are done.
void TF_ImpressaoEtiquetaQuantidade::FormClose()
{
    if (TGeraEtiquetaTesteira *emAndamento = execucao) {
        // A failure while stopping is shown and swallowed, so the window still closes and
        // `fechada` is still sent.
        try {
            emAndamento->Terminate();
            emAndamento->AguardarTermino();
        } catch (...) {
            Interaction::message(QMessageBox::NoIcon, windowTitle(),
                                 QStringLiteral("Ocorreu um erro ao encerrar a thread: ")
                                     + MensagemExcecao(std::current_exception()));
        }
    }
    execucao = nullptr;
    emit fechada();
}

// QDialog brings accept, reject and a closed window through done(), which makes this the one place
// to end the run before the dialog finishes.
void TF_ImpressaoEtiquetaQuantidade::done(int resultado)
{
    FormClose();
    TFilter5::done(resultado);
}
