// The codes of the product entry: what the product edit makes of the keys
// typed or read into it (barcodes, QR codes, internal labels), the internal
// labels read for a box and the product search.
#include "U_ImpressaoEtiquetas.h"

#include "CodigoEtiquetaInterna.h"
#include "U_ImpressaoEtiquetaConferencia.h"
#include "U_ImpressaoEtiquetasMensagem.h"

#include "devices/TComPort.h"
#include "devices/U_PortaComunicacao.h"
#include "entry/Errors.h"
#include "entry/Interaction.h"
#include "entry/U_Erro.h"
#include "entry/U_MensagemPadrao.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/EventosCampo.h"
#include "framework/PreviaTeclado.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

namespace {

QString codigoProduto(double codigo) { return QString::number(codigo, 'f', 0); }

} // namespace

// Wires the product edit's keys, the order barcode edit, the product
// search and the piece quantity; run once by the constructor.
void TF_ImpressaoEtiquetas::montaCodigosProduto()
{
    qEtq.setObjectName(QStringLiteral("qEtq"));
    eventosCampo->aoTeclar(ui.Edit2, [this](QKeyEvent *tecla) { return Edit2KeyDown(tecla) || Edit2KeyPress(tecla); });
    eventosCampo->aoEntrar(ui.Edit2, [this] { Edit2Enter(); });
    conectaProtegido(ui.Edit2, &QLineEdit::textChanged, this, &TF_ImpressaoEtiquetas::Edit2Change);
    connect(ui.Edit2, &QLineEdit::textEdited, this, [this] {
        if (ProdutoPorCodigoBarra())
            TimerLeitorUSB.start();
    });
    eventosCampo->aoTeclar(ui.edtEtiqueta, [this](QKeyEvent *tecla) { return edtEtiquetaKeyPress(tecla); });
    conectaProtegido(ui.edtEtiqueta, &QLineEdit::editingFinished, this, &TF_ImpressaoEtiquetas::edtEtiquetaExit);
    conectaProtegido(ui.SpeedButton1, &QToolButton::clicked, this, &TF_ImpressaoEtiquetas::SpeedButton1Click);
    eventosCampo->aoTeclar(ui.AdrockSpinEdit1, [this](QKeyEvent *tecla) { return AdrockSpinEdit1KeyDown(tecla); });
    eventosCampo->aoEntrar(ui.AdrockSpinEdit1, [this] { AdrockSpinEdit1Enter(); });
    conectaProtegido(ui.AdrockSpinEdit1, &QSpinBox::valueChanged, this, &TF_ImpressaoEtiquetas::AdrockSpinEdit1Change);
    conectaProtegido(ui.AdrockSpinEdit1, &QSpinBox::editingFinished, this, &TF_ImpressaoEtiquetas::AdrockSpinEdit1Exit);
}

// The fields' signals stop before the station's data go.
void TF_ImpressaoEtiquetas::desmontaCodigosProduto()
{
    for (QWidget *campo : std::initializer_list<QWidget *>{ui.Edit2, ui.edtEtiqueta, ui.AdrockSpinEdit1})
        disconnect(campo, nullptr, this, nullptr);
}

// The station's key table first; then these fields handle their own
// keys, Enter included.
bool TF_ImpressaoEtiquetas::FormKeyPress(QKeyEvent *key)
{
    if (FormKeyDown(key))
        return true;
    const QWidget *focado = focusWidget();
    if (focado == ui.Edit2 || focado == ui.edtEtiqueta || focado == ui.AdrockSpinEdit1)
        return false;
    return TF_Single_Form5::FormKeyPress(key);
}

// ---------------------------------------------------------------- product edit

void TF_ImpressaoEtiquetas::Edit2Enter()
{
    codigoEAN13Lido.clear();
    v_utilizaQRCODE = false;
    const QString texto = ui.Edit2->text().trimmed();
    produtoOrdem.codigo_produto_old = produtoOrdem.codigo_produto_old_pecas = texto.isEmpty() ? QStringLiteral("0") : texto;
    if (DetalhesAbertos() && !Q_DetalhesProduto.Campo(QStringLiteral("CODIGO_PRODUTO")).toString().isEmpty()
        && tipoLinha() != QLatin1String("T"))
        LocalizaOrdemProducao(Q_DetalhesProduto.Campo(QStringLiteral("CODIGO_PRODUTO")).toString());
}

// Enter: a barcode is looked up, a complete internal label is read, any
// other code goes on to the piece quantity.
bool TF_ImpressaoEtiquetas::Edit2KeyDown(QKeyEvent *Key)
{
    if (!EhEnter(Key))
        return false;
    if (ProdutoPorCodigoBarra()) {
        LocalizaProdutoEAN(codigoEAN13Lido);
        TimerLeitorUSB.stop();
    } else if (codigoProtudoEtiquetaInterna.size() == TCodigoEtiquetaInterna::kTamanho) {
        leEtiquetaInternaLida();
    } else if (ui.AdrockSpinEdit1->isEnabled() && ui.AdrockSpinEdit1->isVisible()) {
        ui.AdrockSpinEdit1->setFocus();
    } else {
        Edit2Exit();
    }
    return true;
}

// The characters: only digits for a barcode; "=" ... "&" around a QR code;
// the digits typed are collected as a possible internal label.
bool TF_ImpressaoEtiquetas::Edit2KeyPress(QKeyEvent *Key)
{
    const QString texto = Key->text();
    if (texto.isEmpty() || !texto.at(0).isPrint())
        return false;
    const QChar c = texto.at(0);
    if (ProdutoPorCodigoBarra()) {
        if (!c.isDigit())
            return true;
        codigoEAN13Lido += c;
        return false;
    }
    if (c == u'=' && codigoProtudoEtiquetaInterna.isEmpty()) {
        v_lerQRCODE = v_utilizaQRCODE = true;
        return true;
    }
    if (c == u'&' && v_lerQRCODE) {
        v_lerQRCODE = false;
        return true;
    }
    if (c.isDigit() && (v_lerQRCODE || !v_utilizaQRCODE))
        codigoProtudoEtiquetaInterna += c;
    return v_lerQRCODE && !c.isDigit();
}

void TF_ImpressaoEtiquetas::Edit2Change()
{
    pesagem.pesagemAtiva = false;
    ui.cbDataFixa->setChecked(false);
    if (parametroPeriferico.trocarProdBalancaZerada == 1) {
        ui.BitBtn3->setEnabled(false);
        ui.LedConfirma->setChecked(false);
        leituraBalanca.Nova_Pesagem = false;
    }
    if (ComPortBalanca && ComPortBalanca->isOpen())
        ComPortBalanca->ClearBuffers();
}

// A complete internal label typed or read: its product is entered, unless
// the labels already read are of another product.
void TF_ImpressaoEtiquetas::leEtiquetaInternaLida()
{
    const TCodigoEtiquetaInterna lido = TCodigoEtiquetaInterna::Le(codigoProtudoEtiquetaInterna);
    if (!qEtq.IsEmpty() && qEtq.Item(0).CODIGO_PRODUTO != lido.codigoProduto) {
        ExibeMensagemPadrao(QStringLiteral("Etiqueta pertence ao produto (") + codigoProduto(lido.codigoProduto)
                                + QStringLiteral("), diferente do produto da produção!"),
                            20, false);
        ui.Edit2->setText(codigoProduto(qEtq.Item(0).CODIGO_PRODUTO));
        codigoProtudoEtiquetaInterna.clear();
        return;
    }
    ui.Edit2->setText(codigoProduto(lido.codigoProduto));
    Edit2Exit();
    codigoProtudoEtiquetaInterna.clear();
}

// ---------------------------------------------------------------- internal labels

// A product that demands internal labels has them read in the conference
// window (at once when asked, or when a complete label was typed). The
// labels confirmed give the box's pieces; cancelled, none is kept.
bool TF_ImpressaoEtiquetas::ConfereEtiquetasInternas(bool conferir)
{
    produtoOrdem.vProdutoExigeLeituraEtiqueta =
        DetalhesAbertos() && Q_DetalhesProduto.Campo(QStringLiteral("EXIGE_ETIQUETA_INTERNA")).toDouble() == 1;
    const bool etiquetaDigitada = codigoProtudoEtiquetaInterna.size() == TCodigoEtiquetaInterna::kTamanho;
    if (!produtoOrdem.vProdutoExigeLeituraEtiqueta || !(conferir || etiquetaDigitada))
        return produtoOrdem.vProdutoExigeLeituraEtiqueta;
    qEtq.Open();
    TF_ImpressaoEtiquetaConferencia conferencia(qEtq, empresaLinha());
    connect(&conferencia, &TF_ImpressaoEtiquetaConferencia::etiquetaLida, this,
            [this] { codigoProtudoEtiquetaInterna.clear(); });
    connect(&conferencia, &TF_ImpressaoEtiquetaConferencia::leituraCancelada, this,
            [this] { ui.AdrockSpinEdit1->setValue(0); });
    conferencia.vIdItemTabelaPCP = Q_DetalhesProduto.Campo(QStringLiteral("ID_ITEM_TABELA_PCP")).toDouble();
    for (const TEtiquetaInterna &etiqueta : std::as_const(etiquetaInterna))
        qEtq.Append({etiqueta.CODIGO_BARRA, etiqueta.ID, etiqueta.CODIGO_PRODUTO});
    if (etiquetaDigitada) {
        conferencia.edtCodBarManual->setText(codigoProtudoEtiquetaInterna);
        conferencia.edtCodBarManualExit();
    }
    pesagem.pesagemAtiva = false;
    const bool leitorSerial = parametroPeriferico.TipoLeitor == QLatin1String("S");
    if (leitorSerial)
        FecharPorta(ComPortLeitor);
    Interaction::exec(conferencia);
    // The station's own reader reads products again.
    if (leitorSerial && parametroPeriferico.TerminalSemPortaSerial != 1)
        AbrirPortaLeitor(ComPortLeitor, DataPacketLeitor, parametroPeriferico);
    etiquetaInterna.clear();
    if (conferencia.vConfirmado) {
        ui.AdrockSpinEdit1->setValue(qEtq.Count());
        AdrockSpinEdit1Exit();
        ui.AdrockSpinEdit1->setReadOnly(true);
        ui.AdrockSpinEdit1->setStyleSheet(QStringLiteral("background: #d4d0c8;"));
        for (int i = 0; i < qEtq.Count(); ++i)
            etiquetaInterna.append({qEtq.Item(i).ID, qEtq.Item(i).CODIGO_PRODUTO, qEtq.Item(i).CODBAR_ETIQUETA});
    } else {
        qEtq.Open();
    }
    codigoProtudoEtiquetaInterna.clear();
    ui.Edit2->setFocus();
    return produtoOrdem.vProdutoExigeLeituraEtiqueta;
}

// Another product while labels are read cancels them, when the operator
// agrees; false when the previous product was put back.
bool TF_ImpressaoEtiquetas::cancelaEtiquetasLidas(const QString &produtoAnterior)
{
    if (produtoOrdem.codigo_produto_new == produtoAnterior || qEtq.IsEmpty()
        || codigoProtudoEtiquetaInterna.size() == TCodigoEtiquetaInterna::kTamanho)
        return true;
    if (!Interaction::confirm(QStringLiteral("Confirmação"),
                              QStringLiteral("Essa operação cancela todas as etiqueta lidas, deseja continuar?"))) {
        const QSignalBlocker bloqueio(ui.Edit2);
        ui.Edit2->setText(produtoAnterior);
        return false;
    }
    ui.AdrockSpinEdit1->setValue(0);
    etiquetaInterna.clear();
    qEtq.Open();
    return true;
}

// F3: the labels of a product that demands them; otherwise the pieces.
void TF_ImpressaoEtiquetas::teclaF3()
{
    if (!ConfereEtiquetasInternas(true) && ui.AdrockSpinEdit1->isEnabled())
        ui.AdrockSpinEdit1->setFocus();
}

// The product is not of the order: the operator may take the product's
// next order.
void TF_ImpressaoEtiquetas::perguntaSubstituiOrdem()
{
    if (!F_ImpressaoEtiquetasMensagem)
        F_ImpressaoEtiquetasMensagem = new TF_ImpressaoEtiquetasMensagem(this);
    if (F_ImpressaoEtiquetasMensagem->Confirma(
            QStringLiteral("Produto Inexistente nesta Ordem de Produção! Deseja substituí-la?"), 13))
        LocalizaProximaOrdem();
    else
        ui.Edit2->setFocus();
}

// ---------------------------------------------------------------- product search

void TF_ImpressaoEtiquetas::SpeedButton1Click()
{
    if (vPreEtiquetasID > 0) {
        ExibeMensagemPadrao(QStringLiteral("Produto informado pelo processo de Pré-Etiqueta"), 15, false);
        return;
    }
    TF_PesquisaGlobal5 *pesquisa = F_PesquisaGlobal5;
    std::unique_ptr<TF_PesquisaGlobal5> propria;
    if (!pesquisa) {
        propria = std::make_unique<TF_PesquisaGlobal5>(this);
        pesquisa = propria.get();
    }
    QVariant codigo;
    pesquisa->Open(SqlPesquisaProdutos(idLinha(), processoEscolhido(), empresaLinha()), 1, codigo);
    if (codigo.isNull())
        return;
    ui.Edit2->setText(codigo.toString());
    TimerLeitorUSB.stop();
    Edit2Exit();
}
