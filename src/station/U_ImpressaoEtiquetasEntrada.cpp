// The station around an action on a printed label (a second copy, a
// reprint, a reversal): the weighing held while it runs, and the entry as
// every such action leaves it, also after an error.
#include "U_ImpressaoEtiquetas.h"

#include "U_ImpressaoEtiquetasDetalhe.h"

#include "devices/TComPort.h"
#include "devices/U_PortaComunicacao.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTcpSocket>
#include <QToolButton>

TPesagemSuspensa TF_ImpressaoEtiquetas::SuspendePesagem(bool fechaPortaBalanca)
{
    TPesagemSuspensa suspensa;
    const bool portaAtiva = ComPortBalanca && ComPortBalanca->isOpen();
    const bool socketAtivo = ssClientBalanca && ssClientBalanca->state() == QAbstractSocket::ConnectedState;
    if (portaAtiva || socketAtivo)
        pesagem.pesagemAtiva = false;
    if (fechaPortaBalanca && portaAtiva) {
        FecharPorta(ComPortBalanca);
        suspensa.portaBalancaAberta = true;
    }
    if (ComPortLeitor->isOpen())
        FecharPorta(ComPortLeitor);
    return suspensa;
}

void TF_ImpressaoEtiquetas::RetomaPesagem(const TPesagemSuspensa &suspensa)
{
    if (!suspensa.portaBalancaAberta)
        return;
    pesagem.pesagemAtiva = true;
    conectaBalanca(parametroPeriferico, false);
}

// The entry opens again but without a product: the operator starts the
// next box with F1.
void TF_ImpressaoEtiquetas::RestauraEntrada()
{
    Habilita_Desabilita_Botoes(true);
    for (QWidget *controle : std::initializer_list<QWidget *>{ui.Edit2, ui.SpeedButton1, ui.AdrockSpinEdit1}) {
        controle->setEnabled(false);
        controle->setStyleSheet(QStringLiteral("background: #d4d0c8;"));
    }
    desligaConfirmacao();
    ui.B_Producao->setEnabled(!qryBalanca.Vazio());
}

// The window is the station's for one action; the boxes it shows set the
// language of the labels printed next.
std::unique_ptr<TF_ImpressaoEtiquetasDetalhe> TF_ImpressaoEtiquetas::criaJanelaDetalhe(const QString &caption,
                                                                                     const QString &origemChamada)
{
    TChamadaDetalhe chamada;
    chamada.origemChamada = origemChamada;
    chamada.empresaLinha = empresaLinha();
    const QVariant limite = Q_Parametros.Campo(QStringLiteral("LIMITE_TEMPO_ESTORNO_ETIQUETA"));
    chamada.limiteTempoEstorno = limite.isNull() ? 5 : limite.toDouble();
    chamada.utilizaPrePesagem = produtoOrdem.vUtilizaPrePesagem;
    chamada.esteiraAutomatizada = campoLinha(QStringLiteral("UTILIZA_ESTEIRA_AUTOMATIZADA")).toDouble() == 1;
    auto janela = std::make_unique<TF_ImpressaoEtiquetasDetalhe>(chamada, this);
    janela->setWindowTitle(caption);
    connect(janela.get(), &TF_ImpressaoEtiquetasDetalhe::etiquetaMostrada, this,
            [this](const QVariant &idIdioma) { produtoOrdem.idioma_padrao = idIdioma.toDouble(); });
    return janela;
}
