// The tare of a weighing: the packaging of the product on its order item,
// the trolley and hook of classified cuts, and the industrial recipient with
// the rods hung in it.
#include "U_ImpressaoEtiquetas.h"

#include "TarasProduto.h"
#include "U_ImpressaoEtiquetasTara.h"

#include "entry/Errors.h"
#include "entry/Interaction.h"
#include "entry/U_Erro.h"
#include "framework/EventosCampo.h"
#include "framework/EventosSaida.h"
#include "framework/PreviaTeclado.h"
#include "labels/FormatoNumero.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>

namespace {

const QString kFormatoTara = QStringLiteral("###,###,###,##0.000");

// A panel the station shows (whether or not the station itself is on screen).
bool visivel(const QWidget *painel) { return painel && !painel->isHidden(); }

} // namespace

// The tare window and the handlers of the recipient and rods.
void TF_ImpressaoEtiquetas::conectaTaras()
{
    F_ImpressaoEtiquetasTara = new TF_ImpressaoEtiquetasTara(this);

    eventosCampo->aoEntrar(ui.edtVaras, [this] { edtVarasEnter(); });
    eventosCampo->aoTeclar(ui.edtVaras, [this](QKeyEvent *key) { return edtVarasKeyDown(key); });
    OnExit->define(ui.edtVaras, [this] { edtVarasExit(); });
    conectaProtegido(ui.cmbRecipienteIndustrial, &QComboBox::activated, this,
                     &TF_ImpressaoEtiquetas::cmbRecipienteIndustrialCloseUp);
    conectaProtegido(ui.B_Tara, &QToolButton::clicked, this, &TF_ImpressaoEtiquetas::B_TaraClick);
}

// ---------------------------------------------------------------- packaging, trolley and hook

void TF_ImpressaoEtiquetas::abreTara()
{
    AbreTara(Q_Tara, ui.AdrockSpinEdit1->isEnabled() ? ui.AdrockSpinEdit1->value() : 1,
             produtoOrdem.id_item_tabela_pcp_new.toDouble(), produtoOrdem.codigo_produto_new);
    for (const auto &[rotulo, coluna] :
         {std::pair{ui.lblPesoEmbalagem, "PESO_EMBALAGEM"}, std::pair{ui.lblPesoEmbalagemPlastica, "PESO_EMBALAGEM_PLASTICA"},
          std::pair{ui.lblEmbalagemIndividual, "EMBALAGEM_INDIVIDUAL"},
          std::pair{ui.lblEmbalagemColetiva, "EMBALAGEM_COLETIVA"}})
        rotulo->setText(FormatFloat(kFormatoTara, Q_Tara.Campo(QLatin1String(coluna)).toDouble()));
}

// A classified cut ("CCO") hangs on the rail: its trolley, and its hook
// when it uses one, are part of the tare; the product's own weights, when
// registered, replace the company's.
void TF_ImpressaoEtiquetas::taraCarretilhaGancheira()
{
    if (Q_DetalhesProduto.Campo(QStringLiteral("TIPO_CLASSIFICACAO")).toString() != QLatin1String("CCO"))
        return;
    if (Q_Parametros.Vazio())
        abreParametros();
    const auto tara = [this](const QString &coluna) {
        const double doProduto = Q_DetalhesProduto.Campo(coluna).toDouble();
        return doProduto > 0 ? doProduto : Q_Parametros.Campo(coluna).toDouble();
    };
    pesagem.p_pesoCarretilha = tara(QStringLiteral("TARA_CARRETILHA"));
    if (Q_DetalhesProduto.Campo(QStringLiteral("UTILIZA_GANCHEIRA")).toDouble() == 1)
        pesagem.p_pesoGancheira = tara(QStringLiteral("TARA_GANCHEIRA"));
}

// The tare of the box: the programmed packaging tare of the order item, else
// the product's whole packaging; a plastic packaging takes the place of the
// box; then the trolley, the hook and the recipient with its rods.
void TF_ImpressaoEtiquetas::Atualiza_Tara()
{
    pesagem.p_pesoCarretilha = pesagem.p_pesoGancheira = pesagem.peso_embalagem_externa = pesagem.tara_embalagem = 0;
    pesagem.taraAgregada = pesagem.peso_embalagem_agregado = pesagem.p_tara = 0;
    if (DetalhesAbertos()) {
        abreTara();
        pesagem.vUtilizaEmbalagemPlastica = Q_Tara.Campo(QStringLiteral("UTILIZA_EMBALAGEM_PLASTICA")).toInt();
        pesagem.peso_embalagem_externa = Q_Tara.Campo(QStringLiteral("PESO_EMBALAGEM")).toDouble();
        pesagem.tara_embalagem = Q_Tara.Campo(QStringLiteral("TARA_EMBALAGEM")).toDouble();
        double deducao = 0;
        if (pesagem.vUtilizaEmbalagemPlastica == 1) {
            pesagem.peso_embalagem_agregado = Q_Tara.Campo(QStringLiteral("PESO_EMBALAGEM_PLASTICA")).toDouble();
            pesagem.taraAgregada = pesagem.peso_embalagem_externa;
            deducao = pesagem.peso_embalagem_externa - pesagem.peso_embalagem_agregado;
        }
        const double programada = Q_Tara.Campo(QStringLiteral("TARA_EMBALAGEM_PRG")).toDouble();
        pesagem.p_tara = (programada > 0 ? programada : Q_Tara.Campo(QStringLiteral("TARA_TOTAL")).toDouble()) - deducao;
        taraCarretilhaGancheira();
        pesagem.p_tara += pesagem.p_pesoCarretilha + pesagem.p_pesoGancheira + pesagem.vTaraTotalRecipiente;
    }
    F_ImpressaoEtiquetasTara->NumEdit2->setValue(pesagem.peso_embalagem_externa);
    ui.lblTaraCarretilha->setText(FormatFloat(QStringLiteral("###0.000"), pesagem.p_pesoCarretilha));
    ui.lblTaraGancheira->setText(FormatFloat(QStringLiteral("###0.000"), pesagem.p_pesoGancheira));
    ui.lblTara->setText(FormatFloat(QStringLiteral("###0.000"), pesagem.p_tara));
    if (pesagem.p_tara < 0) {
        Interaction::warning(Interaction::kAdvertencia,
                             QStringLiteral("O valor da tara não pode ser menor que zero! Verifique no cadastro do "
                                            "produto os pesos das embalagens e taras cadastradas!"));
        throw EAbort();
    }
}

// ---------------------------------------------------------------- recipient and rods

// A product weighed in an industrial recipient shows the recipient panel
// with the recipients and the weight of its rods.
void TF_ImpressaoEtiquetas::AjustaPainelRecipiente()
{
    const std::optional<double> taraVara = TaraVaraRecipiente(produtoOrdem.codigo_produto_new);
    if (!taraVara) {
        ui.pnlTaraRecipienteIndustrial->setVisible(false);
        pesagem.vTaraTotalRecipiente = pesagem.vTaraTotalVara = 0;
        ui.gbTaras->setFixedHeight(Ui_ImpressaoEtiquetas::kAlturaTaras);
        ui.B_Tara->setEnabled(false);
        return;
    }
    pesagem.vtaraVara = *taraVara;
    ui.pnlTaraRecipienteIndustrial->setVisible(true);
    AbreRecipientesIndustriais(Q_RecipienteIndustrial);
    const QSignalBlocker bloqueio(ui.cmbRecipienteIndustrial);
    ui.cmbRecipienteIndustrial->clear();
    for (int i = 0; i < Q_RecipienteIndustrial.Count(); ++i)
        ui.cmbRecipienteIndustrial->addItem(Q_RecipienteIndustrial.Campo(i, QStringLiteral("DESCRICAO")).toString(),
                                         Q_RecipienteIndustrial.Campo(i, QStringLiteral("ID_RECIPIENTE_INDUSTRIAL")));
    ui.cmbRecipienteIndustrial->setCurrentIndex(Q_RecipienteIndustrial.Atual());
    ui.gbTaras->setFixedHeight(Ui_ImpressaoEtiquetas::kAlturaTarasRecipiente);
    ui.B_Tara->setEnabled(true);
}

// The recipient and rods of the line's latest box of the product today are
// offered again.
void TF_ImpressaoEtiquetas::SugereRecipienteVaras()
{
    const std::optional<TRecipienteVaras> ultimo = UltimoRecipienteDoDia(idLinha(), produtoOrdem.codigo_produto_new);
    if (ultimo && Q_RecipienteIndustrial.Localiza(QStringLiteral("ID_RECIPIENTE_INDUSTRIAL"), ultimo->idRecipienteIndustrial))
        ui.edtVaras->setValue(int(ultimo->qtdeVara));
    ui.cmbRecipienteIndustrial->setCurrentIndex(Q_RecipienteIndustrial.Atual());
}

// The recipient's weight and its rods' become part of the tare.
void TF_ImpressaoEtiquetas::CalculaTaraRecipiente()
{
    double pesoRecipiente = 0;
    if (visivel(ui.pnlTaraRecipienteIndustrial) && !Q_RecipienteIndustrial.Vazio()) {
        Q_RecipienteIndustrial.Posiciona(ui.cmbRecipienteIndustrial->currentIndex());
        pesoRecipiente = Q_RecipienteIndustrial.Campo(QStringLiteral("PESO")).toDouble();
        pesagem.vTaraTotalVara = ui.edtVaras->value() * pesagem.vtaraVara;
        pesagem.vTaraTotalRecipiente = pesagem.vTaraTotalVara + pesoRecipiente;
    } else {
        pesagem.vTaraTotalRecipiente = pesagem.vTaraTotalVara = 0;
        ui.edtVaras->setValue(0);
    }
    ui.lblTaraRecipiente->setText(FormatFloat(QStringLiteral("0.000"), pesoRecipiente));
    ui.lblTaraVara->setText(FormatFloat(QStringLiteral("0.000"), ui.edtVaras->value() * pesagem.vtaraVara));
    Atualiza_Tara();
}

void TF_ImpressaoEtiquetas::edtVarasEnter() { CalculaTaraRecipiente(); }
void TF_ImpressaoEtiquetas::edtVarasExit() { CalculaTaraRecipiente(); }

// Enter in the rods goes on to the recipient (or leaves the rods when the
// recipient cannot take the focus).
bool TF_ImpressaoEtiquetas::edtVarasKeyDown(QKeyEvent *key)
{
    if (!EhEnter(key))
        return false;
    if (ui.cmbRecipienteIndustrial->isEnabled() && ui.cmbRecipienteIndustrial->isVisible())
        ui.cmbRecipienteIndustrial->setFocus();
    else
        focusNextChild();
    return true;
}

void TF_ImpressaoEtiquetas::cmbRecipienteIndustrialCloseUp() { CalculaTaraRecipiente(); }

void TF_ImpressaoEtiquetas::B_TaraClick()
{
    if (ui.B_Tara->isEnabled() && ui.cmbRecipienteIndustrial->isVisible())
        ui.cmbRecipienteIndustrial->setFocus();
}

void TF_ImpressaoEtiquetas::RecipienteDoProduto()
{
    AjustaPainelRecipiente();
    if (visivel(ui.pnlTaraRecipienteIndustrial))
        SugereRecipienteVaras();
    CalculaTaraRecipiente();
}
