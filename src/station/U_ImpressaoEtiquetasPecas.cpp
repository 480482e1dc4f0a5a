// The piece quantity of the box being weighed (AdrockSpinEdit1): it needs a
// product, changes the weighing, and must lie within the order item's range
// when the lot checks pieces.
#include "U_ImpressaoEtiquetas.h"

#include "devices/TComPort.h"
#include "entry/U_MensagemPadrao.h"
#include "framework/PreviaTeclado.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

namespace {

QString pecas(double quantidade) { return QString::number(quantidade, 'f', 0); }

} // namespace

// Without a product the focus is sent back to Edit2, since the piece limits checked on exit come
// from that product's details.
void TF_ImpressaoEtiquetas::AdrockSpinEdit1Enter()
{
    if (!ui.Edit2->text().trimmed().isEmpty())
        return;
    ExibeMensagemPadrao(QStringLiteral("Operação não permitida!\nInforme o produto que será produzido."), 15, false);
    ui.Edit2->setFocus();
}

// The operator's change of the pieces (the entry's own settings of the
// quantity re-arm the weighing themselves).
void TF_ImpressaoEtiquetas::AdrockSpinEdit1Change()
{
    // Values set while the focus is elsewhere, such as those from ajustaPecas, stop here and leave
    // the weighing armed.
    if (!ui.AdrockSpinEdit1->hasFocus())
        return;
    // A weight taken for the old quantity must not count for the new one, so the weighing is
    // disarmed and the open port's buffers are cleared. AdrockSpinEdit1Exit arms it again when no
    // weight file is used.
    pesagem.pesagemAtiva = false;
    if (ComPortBalanca && ComPortBalanca->isOpen())
        ComPortBalanca->ClearBuffers();
    if (DetalhesAbertos())
        abreDetalhesProduto();
}

bool TF_ImpressaoEtiquetas::AdrockSpinEdit1KeyDown(QKeyEvent *Key)
{
    if (!EhEnter(Key))
        return false;
    ui.Edit2->setFocus();
    return true;
}

// BitBtn31Click also calls this while confirming a weighing, so a change here affects
// confirmations as well as leaving the field.
void TF_ImpressaoEtiquetas::AdrockSpinEdit1Exit()
{
    if (ui.Edit2->text().trimmed().isEmpty())
        return;
    Atualiza_Tara();
    const double quantidade = ui.AdrockSpinEdit1->value();
    const double minimo = Q_DetalhesProduto.Campo(QStringLiteral("QTD_MINIMA_PECAS")).toDouble();
    const double maximo = Q_DetalhesProduto.Campo(QStringLiteral("QTD_MAXIMA_PECAS")).toDouble();
    // Zero passes whatever the limits: with 10 to 12 configured, 0 and 11 are accepted and 9 is
    // refused, provided the lot has VALIDA_QTDE_PECA at 1.
    const bool noIntervalo = quantidade == 0 || (quantidade >= minimo && quantidade <= maximo);
    if (!noIntervalo && Q_ParametroLote.Campo(QStringLiteral("VALIDA_QTDE_PECA")).toDouble() == 1) {
        mensagemEstacao(QStringLiteral("A quantidade de peças informada está fora do intervalo configurado em "
                                       "Programação de Produção - Detalhes Programação de Produção - Aba - Produtos a "
                                       "Produzir (")
                            + pecas(minimo) + QStringLiteral(" a ") + pecas(maximo) + QStringLiteral(") !"),
                        13, true);
        // Going back to 0 gives a value the range test accepts; otherwise the typed quantity stays
        // and the field takes the focus again.
        if (Q_DetalhesProduto.Campo(QStringLiteral("LOTE_ABATE_ETIQUETA")).toDouble() == 1)
            ui.AdrockSpinEdit1->setValue(0);
        else
            ui.AdrockSpinEdit1->setFocus();
        return;
    }
    if (ui.CheckBox5->isChecked()) {
        if (produtoOrdem.leituraEtiquetaPorcionado) {
            ui.lblPesoBruto->setText(QString::number(produtoOrdem.etiquetaPorcionado.pesoBruto, 'f', 3));
            ui.lblPesoLiq->setText(QString::number(produtoOrdem.etiquetaPorcionado.pesoLiquido, 'f', 3));
        } else {
            // A standard weight of 20.5 with a tare of 0.5 shows 20.500 gross and 20.000 net; text
            // that is no number counts as 0. The portioned label above brings its own net weight,
            // so no tare is taken off there.
            const double padrao = ui.ndtPesoPadrao->text().toDouble();
            ui.lblPesoBruto->setText(QString::number(padrao, 'f', 3));
            ui.lblPesoLiq->setText(QString::number(padrao - pesagem.p_tara, 'f', 3));
        }
    }
    // ConfirmaPesoEstavel switches b_Liga back on only when there is a serial port; automatic
    // weighing without one gets it switched on here.
    if (ui.CheckBox2->isChecked() && !ComPortBalanca)
        ui.b_Liga->setChecked(true);
    if (arquivoBalanca().isEmpty())
        pesagem.pesagemAtiva = true;
}
