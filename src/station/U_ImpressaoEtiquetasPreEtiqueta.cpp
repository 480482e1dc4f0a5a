// Pre-labels at the station (F9): the pre-label of the box is read in its
// window, which enters its product; its pieces become the box's pieces.
// On lines that read pre-labels at the production exit, the next reading
// starts by itself after each confirmed weighing until the operator
// cancels one.
#include "U_ImpressaoEtiquetas.h"

#include "U_LeituraPreEtiqueta.h"

#include "entry/Interaction.h"
#include "entry/U_Erro.h"
#include "entry/U_MensagemPadrao.h"

#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>

void TF_ImpressaoEtiquetas::conectaPreEtiqueta()
{
    conectaProtegido(ui.btnLerPreEtiqueta, &QToolButton::clicked, this, &TF_ImpressaoEtiquetas::btnLerPreEtiquetaClick);
}

void TF_ImpressaoEtiquetas::btnLerPreEtiquetaClick()
{
    vAumomatizarLeituraPreEtiquetaSaidaProducao = campoLinha(QStringLiteral("PRE_ETIQUETA_SAIDA_PRODUCAO")).toDouble() == 1;
    if (!pesagem.pesagemAtiva) {
        ExibeMensagemPadrao(QStringLiteral("Atenção! Pesagem não esta ativa! "), 15, false);
        return;
    }
    vPreEtiquetasID = 0;
    vPreEtiquetasQtdePecas = 0;
    vPreEtiquetasEtiqueta.clear();

    TEstacaoPreEtiqueta estacao;
    estacao.idAlfanumerico = campoLinha(QStringLiteral("PRE_ETIQUETA_IDALFANUMERICO")).toDouble() == 1;
    estacao.utilizaQuantidade = campoLinha(QStringLiteral("UTILIZA_PRE_ETQ_QUANTIDADE")).toDouble();
    estacao.coletaAmostra = Q_Parametros.Campo(QStringLiteral("UTILIZA_COLETA_AMOSTRA_LOTE")).toDouble() == 1;
    estacao.ordemSelecionada = [this] { return OrdemSelecionada(); };
    estacao.utilizaPrePesagem = [this] { return produtoOrdem.vUtilizaPrePesagem; };
    estacao.defineUtilizaPrePesagem = [this](bool utiliza) { produtoOrdem.vUtilizaPrePesagem = utiliza; };
    estacao.entraProduto = [this](const QString &codigo) {
        ui.Edit2->setText(codigo);
        Edit2Exit();
    };
    estacao.cancelaLeituraAutomatica = [this] {
        vAumomatizarLeituraPreEtiquetaSaidaProducao = false;
        pesagem.vContinuar = true;
    };

    TF_LeituraPreEtiqueta janela(estacao, this);
    janela.edtEtiqueta->clear();
    janela.edtQtdePecas->clear();
    janela.habilitaCamposPrePesagem(produtoOrdem.vUtilizaPrePesagem);
    if (Interaction::exec(janela) != QDialog::Accepted) {
        vAumomatizarLeituraPreEtiquetaSaidaProducao = false;
        return;
    }
    vPreEtiquetasID = janela.vID_PreEtiqueta;
    vPreEtiquetasEtiqueta = janela.edtEtiqueta->text();
    TimerLeitorUSB.stop();
    ui.AdrockSpinEdit1->setValue(janela.FQtdePecas.trimmed().toInt());
    vPreEtiquetasQtdePecas = ui.AdrockSpinEdit1->value();
    AdrockSpinEdit1Exit();
    ui.AdrockSpinEdit1->setReadOnly(true);
    ui.Edit2->setReadOnly(true);
}
