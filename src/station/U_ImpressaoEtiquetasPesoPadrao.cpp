// The standard weight ("Peso Padrão"): a box weighed by the product's
// registered net weight instead of the scale ("A"), or weighed on the scale
// but recorded with that weight when it lies in the product's window ("V").
#include "U_ImpressaoEtiquetas.h"

#include "FuncionarioEstacao.h"
#include "ParametrosProducao.h"

#include "devices/TComPort.h"
#include "entry/U_Erro.h"
#include "entry/U_KORVA.h"
#include "entry/U_MensagemPadrao.h"
#include "framework/EventosCampo.h"
#include "framework/EventosSaida.h"
#include "framework/PreviaTeclado.h"
#include "labels/FormatoNumero.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QString formataPeso(double peso) { return QString::number(peso, 'f', 3); }

} // namespace

void TF_ImpressaoEtiquetas::conectaPesoPadrao()
{
    conectaProtegido(ui.cbPesoPadraoVariavel, &QCheckBox::clicked, this, &TF_ImpressaoEtiquetas::CheckBox5Click);
    eventosCampo->aoEntrar(ui.ndtPesoPadrao, [this] { ndtPesoPadraoEnter(); });
    eventosCampo->aoTeclar(ui.ndtPesoPadrao, [this](QKeyEvent *key) { return ndtPesoPadraoKeyPress(key); });
    OnExit->define(ui.ndtPesoPadrao, [this] { ndtPesoPadraoExit(); });
}

// A product of a leftover lot weighed by its automatic standard weight is
// weighed on the scale like any other.
bool TF_ImpressaoEtiquetas::PesoPadraoSobraLote() const
{
    return Q_DetalhesProduto.Campo(QStringLiteral("PERMITE_PESO_PADRAO")).toDouble() == 1
           && Q_DetalhesProduto.Campo(QStringLiteral("TIPO_PESO_PADRAO")).toString() == QLatin1String("A")
           && Q_ParametroLote.Campo(QStringLiteral("SOBRA_PRODUCAO")).toDouble() == 1;
}

// "&Pesagem Automática" as the line type's automatic-print parameter says;
// an industrialised line ("I") takes it only on product entry.
void TF_ImpressaoEtiquetas::seguePesagemAutomaticaLinha(bool entradaProduto)
{
    if (tipoLinha() == QLatin1String("I") && !entradaProduto)
        return;
    ui.CheckBox2->setChecked(ImpressaoAutomatica(Q_Parametros, tipoLinha()));
}

void TF_ImpressaoEtiquetas::ConfiguraPesoPadraoProduto(bool entradaProduto)
{
    const bool usaPesoPadrao = UtilizaPesoPadrao().value_or(false) && DetalhesAbertos() && !PesoPadraoSobraLote();
    const bool permite = Q_DetalhesProduto.Campo(QStringLiteral("PERMITE_PESO_PADRAO")).toDouble() == 1;
    const QString tipo = Q_DetalhesProduto.Campo(QStringLiteral("TIPO_PESO_PADRAO")).toString();
    if (usaPesoPadrao && permite && tipo == QLatin1String("A")) {
        ui.CheckBox5->setVisible(true);
        ui.CheckBox5->setChecked(true);
        ui.CheckBox5->setEnabled(!produtoOrdem.leituraEtiquetaPorcionado);
        ui.CheckBox2->setEnabled(produtoOrdem.leituraEtiquetaPorcionado && !ProtocoloPrix());
        if (!produtoOrdem.leituraEtiquetaPorcionado)
            ui.CheckBox2->setChecked(false);
        ui.CheckBox1->setEnabled(true);
        ui.cbPesoPadraoVariavel->setChecked(false);
        ui.cbPesoPadraoVariavel->setVisible(false);
        return;
    }
    const bool variavel = usaPesoPadrao && permite && tipo == QLatin1String("V");
    ui.CheckBox5->setEnabled(false);
    ui.CheckBox5->setChecked(false);
    ui.CheckBox5->setVisible(!variavel);
    ui.CheckBox2->setEnabled(!ProtocoloPrix());
    // On product entry the product or its item has changed (that is when the
    // details are loaded).
    const bool mudou = entradaProduto || produtoOrdem.codigo_produto_new != produtoOrdem.codigo_produto_old
                       || produtoOrdem.id_item_tabela_pcp_new != produtoOrdem.id_item_tabela_pcp_old;
    if (ProtocoloPrix())
        ui.CheckBox2->setChecked(false);
    else if (variavel || (mudou && ui.Edit2->isEnabled()))
        seguePesagemAutomaticaLinha(entradaProduto);
    ui.CheckBox1->setEnabled(false);
    if (!variavel)
        ui.CheckBox1->setChecked(false);
    ui.cbPesoPadraoVariavel->setChecked(variavel);
    ui.cbPesoPadraoVariavel->setVisible(variavel);
    ui.cbPesoPadraoVariavel->setEnabled(false);
}

void TF_ImpressaoEtiquetas::AtualizaPesoPadrao()
{
    if (!ui.CheckBox5->isChecked() || !DetalhesAbertos())
        return;
    // A portioned box's standard weight is its barcode's gross weight: the
    // hidden edit holds it, so that leaving it confirms the barcode's net.
    if (produtoOrdem.leituraEtiquetaPorcionado) {
        produtoOrdem.etiquetaPorcionado.pesoBruto = produtoOrdem.etiquetaPorcionado.pesoLiquido + pesagem.p_tara;
        ui.ndtPesoPadrao->setVisible(false);
        ui.ndtPesoPadrao->setText(formataPeso(produtoOrdem.etiquetaPorcionado.pesoBruto));
        ui.lblPesoBruto->setText(formataPeso(produtoOrdem.etiquetaPorcionado.pesoBruto));
        ui.lblPesoLiq->setText(formataPeso(produtoOrdem.etiquetaPorcionado.pesoBruto));
        return;
    }
    ui.ndtPesoPadrao->setVisible(true);
    const double padrao = Q_DetalhesProduto.Campo(QStringLiteral("PESO_LIQUIDO")).toDouble() + pesagem.p_tara;
    ui.ndtPesoPadrao->setText(formataPeso(padrao));
    ui.lblPesoBruto->setText(formataPeso(padrao));
    ui.lblPesoLiq->setText(formataPeso(padrao - pesagem.p_tara));
}

// "Peso Padrão" (and "&Peso Padrão Variável") checked: the weight is typed,
// the scale is off; unchecked: the scale weighs again.
void TF_ImpressaoEtiquetas::CheckBox5Click()
{
    Atualiza_Tara();
    if (ui.CheckBox5->isChecked()) {
        ui.ndtPesoPadrao->setVisible(true);
        ui.BitBtn3->setEnabled(false);
        desligaBalanca();
        ui.b_Liga->setEnabled(false);
        ui.LedConfirma->setChecked(false);
        ui.CheckBox2->setEnabled(false);
        ui.CheckBox2->setChecked(false);
        AtualizaPesoPadrao();
        if (arquivoBalanca().isEmpty())
            pesagem.pesagemAtiva = false;
        ui.ndtPesoPadrao->setFocus();
        return;
    }
    ui.ndtPesoPadrao->setVisible(false);
    ui.ndtPesoPadrao->clear();
    ui.lblPesoBruto->setText(QStringLiteral("0.000"));
    ui.lblPesoLiq->setText(QStringLiteral("0.000"));
    ui.b_Liga->setEnabled(true);
    ui.b_Liga->setChecked(true);
    ui.CheckBox2->setEnabled(!ProtocoloPrix());
    HabilitaConfirmacao(false);
    if (arquivoBalanca().isEmpty()) {
        pesagem.pesagemAtiva = true;
        if (ComPortBalanca)
            ComPortBalanca->ClearBuffers();
    }
    ui.CheckBox2->setChecked(!ProtocoloPrix() && ImpressaoAutomatica(Q_Parametros, tipoLinha()));
}

void TF_ImpressaoEtiquetas::ndtPesoPadraoEnter()
{
    ui.BitBtn3->setEnabled(false);
    ui.LedConfirma->setChecked(false);
}

bool TF_ImpressaoEtiquetas::ndtPesoPadraoKeyPress(QKeyEvent *key)
{
    if (!EhEnter(key))
        return false;
    ndtPesoPadraoExit();
    return true;
}

// The standard weight typed is the box's gross weight: confirmation is
// ready once there is one.
void TF_ImpressaoEtiquetas::ndtPesoPadraoExit()
{
    const double valor = ui.ndtPesoPadrao->text().toDouble();
    HabilitaConfirmacao(valor != 0);
    if (!ui.CheckBox5->isChecked() || valor <= 0)
        return;
    pesagem.Peso_Gravar = valor - pesagem.p_tara;
    ui.lblPesoBruto->setText(
        formataPeso(pesagem.vUtilizaEmbalagemPlastica == 1 ? valor - pesagem.peso_embalagem_agregado + pesagem.taraAgregada : valor));
    ui.lblPesoLiq->setText(formataPeso(pesagem.Peso_Gravar));
}

// A variable standard weight: the weighed net weight must lie within the
// product's window around its registered net weight; the box is then
// recorded with the registered weight and keeps the weighed one as its real
// weight.
void TF_ImpressaoEtiquetas::validaPesoPadraoVariavel()
{
    const double liquido = Q_DetalhesProduto.Campo(QStringLiteral("PESO_LIQUIDO")).toDouble();
    const double minimo = liquido - Q_DetalhesProduto.Campo(QStringLiteral("VARIACAO_PESO_PADRAO_MINIMO")).toDouble();
    const double maximo = liquido + Q_DetalhesProduto.Campo(QStringLiteral("VARIACAO_PESO_PADRAO_MAXIMO")).toDouble();
    if (pesagem.Peso_Gravar < minimo || pesagem.Peso_Gravar > maximo) {
        const QString formato = QStringLiteral("###,###,###,##0.000");
        ExibeMensagemPadrao(QStringLiteral("Peso Líquido Inválido\nDeve estar entre ") + FormatFloat(formato, minimo)
                                + QStringLiteral(" Kg e ") + FormatFloat(formato, maximo) + QStringLiteral(" Kg !"),
                            20, true);
        validou = false;
        if (ui.CheckBox5->isEnabled() && ui.CheckBox5->isVisible() && ui.CheckBox5->isChecked())
            ui.ndtPesoPadrao->setFocus();
        return;
    }
    pesagem.vPesoPadraoReal = pesagem.Peso_Gravar;
    pesagem.Peso_Gravar = liquido;
}
