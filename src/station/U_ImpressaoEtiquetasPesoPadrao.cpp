// The standard weight ("Peso Padrão"): a box weighed by the product's
// registered net weight instead of the scale ("A"), or weighed on the scale
// but recorded with that weight when it lies in the product's window ("V").
#include "U_ImpressaoEtiquetas.h"

#include "ParametrosProducao.h"

#include "devices/TComPort.h"
#include "entry/Query.h"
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

bool usuarioUsaPesoPadrao()
{
    TQuery q;
    q.setSql(QStringLiteral("SELECT /*PRG# 4902*/ UTILIZA_PESO_PADRAO FROM KORVA_RH.FUNCIONARIO "
                            "WHERE UPPER(USERNAME) = UPPER(:USUARIO)"));
    q.bindText(QStringLiteral("USUARIO"), UsuarioBanco());
    q.Open();
    return !q.Eof() && q.AsFloat(QStringLiteral("UTILIZA_PESO_PADRAO")) == 1;
}

} // namespace

void TF_ImpressaoEtiquetas::montaPesoPadrao()
{
    cbPesoPadraoVariavel = new QCheckBox(QStringLiteral("&Peso Padrão Variável"), pnlPesagem);
    cbPesoPadraoVariavel->setObjectName(QStringLiteral("cbPesoPadraoVariavel"));
    cbPesoPadraoVariavel->setVisible(false);
    static_cast<QGridLayout *>(pnlPesagem->layout())->addWidget(cbPesoPadraoVariavel, 4, 4);
    conectaProtegido(cbPesoPadraoVariavel, &QCheckBox::clicked, this, &TF_ImpressaoEtiquetas::CheckBox5Click);
    eventosCampo->aoEntrar(ndtPesoPadrao, [this] { ndtPesoPadraoEnter(); });
    eventosCampo->aoTeclar(ndtPesoPadrao, [this](QKeyEvent *key) { return ndtPesoPadraoKeyPress(key); });
    OnExit->define(ndtPesoPadrao, [this] { ndtPesoPadraoExit(); });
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
    CheckBox2->setChecked(ImpressaoAutomatica(Q_Parametros, tipoLinha()));
}

void TF_ImpressaoEtiquetas::ConfiguraPesoPadraoProduto(bool entradaProduto)
{
    const bool usaPesoPadrao = usuarioUsaPesoPadrao() && DetalhesAbertos() && !PesoPadraoSobraLote();
    const bool permite = Q_DetalhesProduto.Campo(QStringLiteral("PERMITE_PESO_PADRAO")).toDouble() == 1;
    const QString tipo = Q_DetalhesProduto.Campo(QStringLiteral("TIPO_PESO_PADRAO")).toString();
    if (usaPesoPadrao && permite && tipo == QLatin1String("A")) {
        CheckBox5->setVisible(true);
        CheckBox5->setChecked(true);
        CheckBox5->setEnabled(!leituraEtiquetaPorcionado);
        CheckBox2->setEnabled(leituraEtiquetaPorcionado && !ProtocoloPrix());
        if (!leituraEtiquetaPorcionado)
            CheckBox2->setChecked(false);
        CheckBox1->setEnabled(true);
        cbPesoPadraoVariavel->setChecked(false);
        cbPesoPadraoVariavel->setVisible(false);
        return;
    }
    const bool variavel = usaPesoPadrao && permite && tipo == QLatin1String("V");
    CheckBox5->setEnabled(false);
    CheckBox5->setChecked(false);
    CheckBox5->setVisible(!variavel);
    CheckBox2->setEnabled(!ProtocoloPrix());
    // On product entry the product or its item has changed (that is when the
    // details are loaded).
    const bool mudou = entradaProduto || codigo_produto_new != codigo_produto_old
                       || id_item_tabela_pcp_new != id_item_tabela_pcp_old;
    if (ProtocoloPrix())
        CheckBox2->setChecked(false);
    else if (variavel || (mudou && Edit2->isEnabled()))
        seguePesagemAutomaticaLinha(entradaProduto);
    CheckBox1->setEnabled(false);
    if (!variavel)
        CheckBox1->setChecked(false);
    cbPesoPadraoVariavel->setChecked(variavel);
    cbPesoPadraoVariavel->setVisible(variavel);
    cbPesoPadraoVariavel->setEnabled(false);
}

void TF_ImpressaoEtiquetas::AtualizaPesoPadrao()
{
    if (!CheckBox5->isChecked() || !DetalhesAbertos())
        return;
    // A portioned box's standard weight is its barcode's gross weight: the
    // hidden edit holds it, so that leaving it confirms the barcode's net.
    if (leituraEtiquetaPorcionado) {
        etiquetaPorcionado.pesoBruto = etiquetaPorcionado.pesoLiquido + p_tara;
        ndtPesoPadrao->setVisible(false);
        ndtPesoPadrao->setText(formataPeso(etiquetaPorcionado.pesoBruto));
        lblPesoBruto->setText(formataPeso(etiquetaPorcionado.pesoBruto));
        lblPesoLiq->setText(formataPeso(etiquetaPorcionado.pesoBruto));
        return;
    }
    ndtPesoPadrao->setVisible(true);
    const double padrao = Q_DetalhesProduto.Campo(QStringLiteral("PESO_LIQUIDO")).toDouble() + p_tara;
    ndtPesoPadrao->setText(formataPeso(padrao));
    lblPesoBruto->setText(formataPeso(padrao));
    lblPesoLiq->setText(formataPeso(padrao - p_tara));
}

// "Peso Padrão" (and "&Peso Padrão Variável") checked: the weight is typed,
// the scale is off; unchecked: the scale weighs again.
void TF_ImpressaoEtiquetas::CheckBox5Click()
{
    Atualiza_Tara();
    if (CheckBox5->isChecked()) {
        ndtPesoPadrao->setVisible(true);
        BitBtn3->setEnabled(false);
        desligaBalanca();
        b_Liga->setEnabled(false);
        LedConfirma->setChecked(false);
        CheckBox2->setEnabled(false);
        CheckBox2->setChecked(false);
        AtualizaPesoPadrao();
        if (arquivoBalanca().isEmpty())
            pesagemAtiva = false;
        ndtPesoPadrao->setFocus();
        return;
    }
    ndtPesoPadrao->setVisible(false);
    ndtPesoPadrao->clear();
    lblPesoBruto->setText(QStringLiteral("0.000"));
    lblPesoLiq->setText(QStringLiteral("0.000"));
    b_Liga->setEnabled(true);
    b_Liga->setChecked(true);
    CheckBox2->setEnabled(!ProtocoloPrix());
    HabilitaConfirmacao(false);
    if (arquivoBalanca().isEmpty()) {
        pesagemAtiva = true;
        if (ComPortBalanca)
            ComPortBalanca->ClearBuffers();
    }
    CheckBox2->setChecked(!ProtocoloPrix() && ImpressaoAutomatica(Q_Parametros, tipoLinha()));
}

void TF_ImpressaoEtiquetas::ndtPesoPadraoEnter()
{
    BitBtn3->setEnabled(false);
    LedConfirma->setChecked(false);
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
    const double valor = ndtPesoPadrao->text().toDouble();
    HabilitaConfirmacao(valor != 0);
    if (!CheckBox5->isChecked() || valor <= 0)
        return;
    Peso_Gravar = valor - p_tara;
    lblPesoBruto->setText(
        formataPeso(vUtilizaEmbalagemPlastica == 1 ? valor - peso_embalagem_agregado + taraAgregada : valor));
    lblPesoLiq->setText(formataPeso(Peso_Gravar));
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
    if (Peso_Gravar < minimo || Peso_Gravar > maximo) {
        const QString formato = QStringLiteral("###,###,###,##0.000");
        ExibeMensagemPadrao(QStringLiteral("Peso Líquido Inválido\nDeve estar entre ") + FormatFloat(formato, minimo)
                                + QStringLiteral(" Kg e ") + FormatFloat(formato, maximo) + QStringLiteral(" Kg !"),
                            20, true);
        validou = false;
        if (CheckBox5->isEnabled() && CheckBox5->isVisible() && CheckBox5->isChecked())
            ndtPesoPadrao->setFocus();
        return;
    }
    vPesoPadraoReal = Peso_Gravar;
    Peso_Gravar = liquido;
}
