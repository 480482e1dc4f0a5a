/*
 * Finds a label already printed, from a scan, a typed box number, a pre-label or a product, shows
 * its data and lets the operator confirm it with a motive. Scans enter through LeituraCodigoBarras
 * and typed entries through Edit1Exit; both lead to mostraEtiqueta, which fills etiqueta and
 * enables OK, and then to confereOrdem, which may disable it again. The radio buttons and check
 * boxes hold the entry mode that these paths and NumeroCaixa read. FormShow loads the device
 * parameters before it opens the reader or picks a mode, since both depend on them.
 */
#include "U_ImpressaoEtiquetasDetalhe.h"

#include "CodigoBarrasCaixa.h"
#include "U_ImpressaoEtiquetasMensagem.h"

#include "entry/Errors.h"
#include "entry/Interaction.h"
#include "entry/U_Erro.h"
#include "entry/U_KORVA.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/EventosSaida.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

namespace {

// These two values of origemChamada decide which motive panel FormShow shows and which motive
// confereMotivo demands, so both places must test the same constants.
const QString kEstorno = QStringLiteral("ESTORNO_PRODUCAO");
const QString kNormal = QStringLiteral("NORMAL");

const QString kPesquisaMotivoEstorno = QStringLiteral(
    "SELECT /*PRG# 4903*/ M.ID_MOTIVO_ESTORNO \"Código\", M.DESCRICAO \"Descrição\" FROM KORVA_PCP.MOTIVO_ESTORNO_PRODUCAO M ");
const QString kPesquisaMotivoSegundaVia = QStringLiteral(
    "SELECT /*PRG# 4903*/ M.ID_MOTIVO_SEGUNDA_VIA \"Código\", M.DESCRICAO \"Descrição\" FROM KORVA_PCP.MOTIVO_SEGUNDA_VIA M ");
const QString kPesquisaProduto = QStringLiteral(
    "SELECT /*PRG# 4903*/ p.codigo_produto \"Código\", p.descricao \"Descrição\" FROM korva_ven.produto p ");

// An edit the operator may type in (white), or only look at (white, or
// grey when it does not apply now).
void editavel(QLineEdit *edit, bool editavel, bool cinza = false)
{
    // Read-only rather than disabled: the edit can still take the focus and run its leave rule.
    // Where the focus must stay out as well, the callers set the focus policy themselves.
    edit->setReadOnly(!editavel);
    edit->setStyleSheet(cinza ? QStringLiteral("background: #d4d0c8;") : QStringLiteral("background: white;"));
}

// Three decimals, so 12.5 shows as 12.500.
QString peso(double valor) { return QString::number(valor, 'f', 3); }

} // namespace

TF_ImpressaoEtiquetasDetalhe::TF_ImpressaoEtiquetasDetalhe(const TChamadaDetalhe &chamada, QWidget *parent)
    : TFilter5(parent), chamada(chamada), Leitor(this)
{
    setObjectName(QStringLiteral("F_ImpressaoEtiquetasDetalhe"));
    // A company of 0, the default of TChamadaDetalhe, means the current company. The member needs
    // "this->" because the parameter of the same name hides it and is const.
    if (this->chamada.empresaLinha == 0)
        this->chamada.empresaLinha = EmpresaAtual().toDouble();
    ui.setupUi(this);
    conectaEventos();
}

void TF_ImpressaoEtiquetasDetalhe::conectaEventos()
{
    // Both edits share one leave rule; Edit1Exit finds out from CheckBox3 which of the two to
    // read.
    OnExit->define(ui.Edit1, [this] { Edit1Exit(); });
    OnExit->define(ui.Edit4, [this] { Edit1Exit(); });
    OnExit->define(ui.Edit2, [this] { Edit2Exit(); });
    OnExit->define(ui.edtMotivoEstorno, [this] { motivoExit(ui.edtMotivoEstorno, ui.lblMotivoEstorno); });
    OnExit->define(ui.Edit3, [this] { motivoExit(ui.Edit3, ui.lblMotivo); });
    conectaProtegido(ui.btnEdit1, &QToolButton::clicked, this, &TF_ImpressaoEtiquetasDetalhe::Edit1Exit);
    conectaProtegido(ui.btnEdit4, &QToolButton::clicked, this, &TF_ImpressaoEtiquetasDetalhe::Edit1Exit);
    conectaProtegido(ui.btnEdit2, &QToolButton::clicked, this, [this] { pesquisa(kPesquisaProduto, ui.Edit2); });
    conectaProtegido(ui.btnMotivoEstorno, &QToolButton::clicked, this,
                     [this] { pesquisa(kPesquisaMotivoEstorno, ui.edtMotivoEstorno); });
    conectaProtegido(ui.btnMotivo, &QToolButton::clicked, this, [this] { pesquisa(kPesquisaMotivoSegundaVia, ui.Edit3); });
    conectaProtegido(ui.B_ConfigScanner, &QToolButton::clicked, this, &TF_ImpressaoEtiquetasDetalhe::B_ConfigScannerClick);
    conectaProtegido(ui.AdrockRadioButton1, &QRadioButton::clicked, this,
                     &TF_ImpressaoEtiquetasDetalhe::AdrockRadioButton1Click);
    conectaProtegido(ui.AdrockRadioButton2, &QRadioButton::clicked, this,
                     &TF_ImpressaoEtiquetasDetalhe::AdrockRadioButton2Click);
    conectaProtegido(ui.CheckBox1, &QCheckBox::clicked, this, &TF_ImpressaoEtiquetasDetalhe::CheckBox1Click);
    conectaProtegido(ui.CheckBox2, &QCheckBox::clicked, this, &TF_ImpressaoEtiquetasDetalhe::CheckBox2Click);
    conectaProtegido(ui.CheckBox3, &QCheckBox::clicked, this, &TF_ImpressaoEtiquetasDetalhe::CheckBox3Click);
    connect(&Leitor, &TLeitorJanela::leitura, this, &TF_ImpressaoEtiquetasDetalhe::LeituraCodigoBarras);
    // The entry mode in focus shows in red.
    for (QRadioButton *modo : {ui.AdrockRadioButton1, ui.AdrockRadioButton2})
        modo->setStyleSheet(QStringLiteral("QRadioButton:focus { color: red; }"));
}

QString TF_ImpressaoEtiquetasDetalhe::NumeroCaixa() const
{
    // In pre-label mode the typed text identifies the pre-label, not the box, so the number comes
    // from the box found, and is empty while none is shown.
    if (ui.CheckBox3->isChecked())
        return etiqueta ? etiqueta->numeroCaixa : QString();
    return ui.Edit1->text().trimmed();
}

// ---------------------------------------------------------------- showing

void TF_ImpressaoEtiquetasDetalhe::showEvent(QShowEvent *event)
{
    TFilter5::showEvent(event);
    // Runs again whenever the window is shown, so a reused window starts without the previous box.
    ProtegeEvento([this] { FormShow(); });
}

void TF_ImpressaoEtiquetasDetalhe::FormShow()
{
    // An earlier cancel leaves this set, and Edit1Exit would then ignore typed labels in the
    // reopened window.
    cancelou = false;
    // Must come first: leitorSerial(), the reader's opening and the barcode handling in Edit1Exit
    // all read parametroPeriferico.
    LerParametrizacaoPeriferico(int(chamada.empresaLinha), NomeEstacao(), parametroPeriferico);
    ui.pnlMotivoEstorno->setVisible(chamada.origemChamada == kEstorno);
    ui.pnlMotivo->setVisible(chamada.origemChamada == kNormal);
    ui.pnlPreEtiqueta->setVisible(chamada.utilizaPrePesagem || chamada.esteiraAutomatizada);
    // A terminal with a serial port but another type of reader matches neither branch, and the
    // button keeps the visibility it had.
    if (parametroPeriferico.TerminalSemPortaSerial != 0) {
        ui.B_ConfigScanner->setVisible(false);
    } else if (leitorSerial()) {
        Leitor.Abre(parametroPeriferico, QStringLiteral("\r\n"));
        ui.B_ConfigScanner->setVisible(true);
    }
    // Placed after the attempt to open, so that the light shows whether the reader really opened.
    mostraLeitor();
    limpaDetalhes();
    // Puts the fields in their read-only reader state first; the branches below then open the
    // manual fields where needed. The handlers are called by hand because setChecked() does not
    // emit clicked().
    AdrockRadioButton1Click();
    // Without a serial reader the window falls back to typing. Manual mode is enabled here only if
    // reader mode was still enabled; otherwise the state set by the caller stands.
    if (!leitorSerial()) {
        if (ui.AdrockRadioButton1->isEnabled()) {
            ui.AdrockRadioButton1->setEnabled(false);
            ui.AdrockRadioButton2->setEnabled(true);
        }
        ui.AdrockRadioButton2->setFocus();
        // Must precede CheckBox1Click, which returns before unlocking Edit1 while this button is
        // not checked.
        ui.AdrockRadioButton2->setChecked(true);
        CheckBox1Click();
        ui.Edit1->setFocus();
    } else if (ui.AdrockRadioButton1->isEnabled()) {
        ui.AdrockRadioButton1->setFocus();
        ui.AdrockRadioButton1->setChecked(true);
    } else if (ui.AdrockRadioButton2->isEnabled()) {
        ui.AdrockRadioButton2->setFocus();
        ui.AdrockRadioButton2->setChecked(true);
        CheckBox1Click();
        ui.Edit1->setFocus();
    }
    // OK stays off until mostraEtiqueta has a box to show.
    SpeedButton2->setEnabled(false);
}

bool TF_ImpressaoEtiquetasDetalhe::leitorSerial() const
{
    // Type "S" counts only when the terminal has a serial port. Type "L", the reader that types
    // like a keyboard, is dealt with in Edit1Exit and needs no port opened here.
    return parametroPeriferico.TerminalSemPortaSerial == 0 && parametroPeriferico.TipoLeitor == QLatin1String("S");
}

void TF_ImpressaoEtiquetasDetalhe::mostraLeitor()
{
    ui.LedLeitor->setStyleSheet(Leitor.Aberto() ? QStringLiteral("background: lime; border-radius: 8px;")
                                                : QStringLiteral("background: red; border-radius: 8px;"));
}

void TF_ImpressaoEtiquetasDetalhe::closeEvent(QCloseEvent *event)
{
    // The window can end by being closed or through done(), so both release the reader; one
    // closing may pass through both.
    Leitor.Fecha();
    TFilter5::closeEvent(event);
}

void TF_ImpressaoEtiquetasDetalhe::done(int resultado)
{
    Leitor.Fecha();
    TFilter5::done(resultado);
}

// ---------------------------------------------------------------- entry modes

void TF_ImpressaoEtiquetasDetalhe::AdrockRadioButton1Click()
{
    // Ticking the box-number option here also settles how a scan is looked up: LeituraCodigoBarras
    // tests CheckBox3 even in reader mode.
    ui.CheckBox1->setChecked(true);
    ui.CheckBox2->setChecked(false);
    ui.CheckBox3->setChecked(false);
    ui.Edit1->clear();
    ui.Edit4->clear();
    editavel(ui.Edit1, false);
    editavel(ui.Edit4, false);
    ui.Edit4->setFocusPolicy(Qt::StrongFocus);
    // With the product empty, Edit1Exit has nothing to do in reader mode: it goes on to
    // procuraProduto, which returns at once.
    ui.Edit2->clear();
    editavel(ui.Edit2, false, true);
    ui.Edit2->setFocusPolicy(Qt::NoFocus);
    ui.btnEdit2->setEnabled(false);
    limpaDetalhes();
}

void TF_ImpressaoEtiquetasDetalhe::AdrockRadioButton2Click()
{
    // The radio button is already checked when its click arrives, so this call gets past the early
    // return in CheckBox1Click and unlocks Edit1.
    CheckBox1Click();
    limpaDetalhes();
    if (isActiveWindow())
        ui.Edit1->setFocus();
    CheckBox1Click();
}

void TF_ImpressaoEtiquetasDetalhe::CheckBox1Click()
{
    // The three check boxes exclude one another by hand. Unticking one does not tick another, so
    // it is possible to have none ticked.
    if (ui.CheckBox1->isChecked()) {
        ui.CheckBox2->setChecked(false);
        ui.CheckBox3->setChecked(false);
    }
    // In reader mode the choice changes but the edits stay locked, since the value comes from the
    // scan.
    if (!ui.AdrockRadioButton2->isChecked())
        return;
    editavel(ui.Edit1, true);
    ui.Edit4->clear();
    editavel(ui.Edit4, false);
    editavel(ui.Edit2, false, true);
    ui.Edit2->setFocusPolicy(Qt::NoFocus);
    ui.pnlIdPreEtiqueta->setVisible(false);
    ui.btnEdit2->setEnabled(false);
}

void TF_ImpressaoEtiquetasDetalhe::CheckBox2Click()
{
    if (ui.CheckBox2->isChecked()) {
        ui.CheckBox1->setChecked(false);
        ui.CheckBox3->setChecked(false);
    }
    if (!ui.AdrockRadioButton2->isChecked())
        return;
    editavel(ui.Edit1, false, true);
    editavel(ui.Edit4, false, true);
    editavel(ui.Edit2, true);
    // The other modes take the product edit out of the focus order, so it has to be put back here.
    // F3 depends on it, because it searches for the edit that has the focus.
    ui.Edit2->setFocusPolicy(Qt::StrongFocus);
    ui.pnlIdPreEtiqueta->setVisible(false);
    ui.btnEdit2->setEnabled(true);
}

void TF_ImpressaoEtiquetasDetalhe::CheckBox3Click()
{
    if (ui.CheckBox3->isChecked()) {
        ui.CheckBox1->setChecked(false);
        ui.CheckBox2->setChecked(false);
    }
    if (!ui.AdrockRadioButton2->isChecked())
        return;
    // The box number of this mode comes from the box found, so an old typed number must not stay
    // on screen beside the pre-label.
    ui.Edit1->clear();
    editavel(ui.Edit1, false);
    editavel(ui.Edit4, true);
    editavel(ui.Edit2, false, true);
    ui.Edit2->setFocusPolicy(Qt::NoFocus);
    ui.btnEdit2->setEnabled(false);
}

// ---------------------------------------------------------------- look-ups

void TF_ImpressaoEtiquetasDetalhe::limpaDetalhes()
{
    // The box is dropped together with its texts, so Q_Etiqueta() never returns a box whose data
    // was wiped. The OK button is not touched here; SpeedButton2Click tests etiqueta as well for
    // that reason.
    etiqueta.reset();
    for (QLabel *campo : {ui.lblProduto, ui.lblDataProducao, ui.lblQuantidade, ui.lblNumeroSerie, ui.lblLote,
                          ui.lblUsuario, ui.lblIdPreEtiqueta})
        campo->clear();
    for (QLabel *campo : {ui.lblPesoBruto, ui.lblTara, ui.lblPesoLiquido})
        campo->setText(QStringLiteral("0.0"));
}

void TF_ImpressaoEtiquetasDetalhe::Edit1Exit()
{
    // Closing the window can take the focus from an edit and run this leave rule; after a cancel
    // that must not start a look-up or show a message.
    if (cancelou)
        return;
    const bool preEtiqueta = ui.CheckBox3->isChecked();
    QString texto = (preEtiqueta ? ui.Edit4 : ui.Edit1)->text().trimmed();
    const bool porNumero = ui.AdrockRadioButton2->isChecked() && (ui.CheckBox1->isChecked() || preEtiqueta);
    // Reader mode and product mode both end up here, before anything is cleared. In reader mode
    // the product is empty, so leaving an edit does not wipe the box just scanned.
    if (!porNumero) {
        procuraProduto();
        return;
    }
    // Clearing comes before the test for empty text, so emptying the edit also drops the box shown
    // before.
    limpaDetalhes();
    if (texto.isEmpty())
        return;
    // A keyboard reader types the whole barcode: the box number is cut
    // out of it when a barcode layout knows its length.
    if (parametroPeriferico.TipoLeitor == QLatin1String("L")) {
        const TCaixaLida lida = NumeroCaixaDoCodigoBarras(texto, chamada.empresaLinha);
        if (lida.resultado == TCaixaLida::Invalido) {
            recusa(QStringLiteral("Código de barra inválido !"));
            return;
        }
        // The third outcome, no matching layout, passes through: the text is then taken as a plain
        // number typed by hand.
        if (lida.resultado == TCaixaLida::Lida) {
            // The shortened number goes to the edit too, because NumeroCaixa() later reads Edit1
            // and would otherwise return the whole barcode.
            texto = lida.numeroCaixa;
            (preEtiqueta ? ui.Edit4 : ui.Edit1)->setText(texto);
        }
    }
    const std::optional<TEtiquetaProduzida> encontrada =
        preEtiqueta ? EtiquetaPorPreEtiqueta(texto) : EtiquetaPorNumero(texto);
    if (!encontrada) {
        recusa(preEtiqueta ? QStringLiteral("Pré-etiqueta não possui produção relacionada.!")
                           : QStringLiteral("Número de Etiqueta inexistente ou já expedida!\nCaso a etiqueta for "
                                            "expedida, utilize a reimpressão."));
        return;
    }
    // Tested before mostraEtiqueta, so a label past its limit does not become the current box;
    // etiqueta was already emptied above.
    if (!confereTempoUltimaEtiqueta(*encontrada))
        throw EAbort();
    if (preEtiqueta) {
        // A pre-label can be found and still have no production entry. This differs from finding
        // nothing, as the row may carry the last error, which is added to the message.
        if (encontrada->idLoteEntrada.isNull()) {
            QString semProducao = QStringLiteral("Pré-etiqueta não possui produção relacionada!");
            if (!encontrada->mensagemErro.isEmpty())
                semProducao += QStringLiteral("\nÚltima ocorrência: ") + encontrada->mensagemErro;
            recusa(semProducao);
            return;
        }
        ui.pnlIdPreEtiqueta->setVisible(!encontrada->idPreEtiqueta.isNull());
        ui.lblIdPreEtiqueta->setText(encontrada->idPreEtiqueta.toString());
    }
    mostraEtiqueta(*encontrada, true);
    // Has to follow mostraEtiqueta, which enables OK; in the opposite order a closed order would
    // be left confirmable.
    confereOrdem();
}

// The last label of the workstation may be reversed only within the
// parameter's seconds.
bool TF_ImpressaoEtiquetasDetalhe::confereTempoUltimaEtiqueta(const TEtiquetaProduzida &encontrada)
{
    // Other origins pass whatever the label's age. The limit itself still passes: with 5 seconds,
    // a label 5 seconds old is accepted and one of 6 is refused.
    if (chamada.v_OrigemEstorno != QLatin1String("ULTIMA_ETIQUETA")
        || chamada.limiteTempoEstorno >= double(encontrada.segundosEtiqueta))
        return true;
    Interaction::warning(QStringLiteral("Atenção"),
                         QStringLiteral("ATENÇÃO: Não foi possível estornar a útlima etiqueta produzida.\nA mesma "
                                        "ultrapassou o limite de ")
                             + QString::number(chamada.limiteTempoEstorno)
                             + QStringLiteral(" segundos parametrizados. Data Produção Etiqueta: ")
                             + encontrada.dataEtiqueta.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))
                             + QStringLiteral("!"));
    return false;
}

// A box of a closed order cannot be reversed.
void TF_ImpressaoEtiquetasDetalhe::confereOrdem()
{
    if (chamada.origemChamada != kEstorno || !etiqueta)
        return;
    // Only state "A" lets the reversal go on; another state is reported as closed.
    if (SituacaoTabelaPcp(etiqueta->idTabelaPcp) == QLatin1String("A"))
        return;
    mensagem(QStringLiteral("A Ordem de Produção ") + QString::number(etiqueta->idTabelaPcp, 'f', 0)
             + QStringLiteral(" já foi encerrada."));
    // The box stays on screen for the operator to see; turning the button off is enough, since
    // SpeedButton2Click tests it for F5 as well.
    SpeedButton2->setEnabled(false);
}

// Reader mode, or "Produto": the product's newest box.
void TF_ImpressaoEtiquetasDetalhe::procuraProduto()
{
    // Returns before limpaDetalhes, so a box already shown survives a call with no product.
    if (ui.Edit2->text().trimmed().isEmpty())
        return;
    limpaDetalhes();
    const std::optional<TEtiquetaProduzida> encontrada = UltimaCaixaDoProduto(ui.Edit2->text());
    if (!encontrada) {
        recusa(QStringLiteral("Produto inválido ou com caixas já expedidas!\nCaso as caixas forem expedidas, utilize a "
                              "reimpressão."));
        return;
    }
    // The user is not filled in on this path; limpaDetalhes has left that label blank.
    mostraEtiqueta(*encontrada, false);
    confereOrdem();
}

void TF_ImpressaoEtiquetasDetalhe::mostraEtiqueta(const TEtiquetaProduzida &encontrada, bool comUsuario)
{
    // The one place that sets the current box. It keeps its own copy, so the caller's local result
    // may go out of scope. Callers clear the old details first and run confereOrdem afterwards.
    etiqueta = encontrada;
    ui.lblProduto->setText(encontrada.codigoProduto + QStringLiteral(" - ") + encontrada.descricao);
    ui.lblLote->setText(encontrada.numeroLote.toString());
    ui.lblDataProducao->setText(encontrada.dataProducao.toString(QStringLiteral("dd/MM/yyyy")));
    ui.lblQuantidade->setText(QString::number(encontrada.quantidade));
    ui.lblNumeroSerie->setText(encontrada.numeroCaixa);
    ui.lblPesoBruto->setText(peso(encontrada.pesoBruto));
    ui.lblTara->setText(peso(encontrada.taraTotal));
    ui.lblPesoLiquido->setText(peso(encontrada.pesoLiquido));
    if (comUsuario)
        ui.lblUsuario->setText(encontrada.usuarioCriacao);
    emit etiquetaMostrada(encontrada.idIdioma);
    SpeedButton2->setEnabled(true);
}

void TF_ImpressaoEtiquetasDetalhe::LeituraCodigoBarras(const QString &leitura)
{
    // Both edits and the details are emptied before the scan is parsed, so a failed reading leaves
    // nothing of the previous box that could be taken for the new one.
    ui.Edit1->clear();
    ui.Edit4->clear();
    limpaDetalhes();
    ui.pnlIdPreEtiqueta->setVisible(false);
    const TCaixaLida lida = NumeroCaixaDoCodigoBarras(leitura, chamada.empresaLinha);
    // A scan that fits no layout is dropped without a message, whereas Edit1Exit would look up the
    // same text as a typed number.
    if (lida.resultado == TCaixaLida::SemLayout)
        return;
    if (lida.resultado == TCaixaLida::Invalido) {
        mensagem(QStringLiteral("Código de barra inválido !"));
        return;
    }
    const bool preEtiqueta = ui.CheckBox3->isChecked();
    const std::optional<TEtiquetaProduzida> encontrada =
        preEtiqueta ? EtiquetaPorPreEtiqueta(lida.numeroCaixa) : EtiquetaPorNumero(lida.numeroCaixa);
    if (!encontrada) {
        recusa(QStringLiteral("Número de Etiqueta inexistente !"));
        return;
    }
    (preEtiqueta ? ui.Edit4 : ui.Edit1)->setText(lida.numeroCaixa.trimmed());
    mostraEtiqueta(*encontrada, false);
    // The sound confirms that the box was found; confereOrdem may still turn OK off afterwards.
    Interaction::playSound(Interaction::soundFile("KORVA_SOUND_OK", QStringLiteral("Ok.wav")));
    confereOrdem();
}

void TF_ImpressaoEtiquetasDetalhe::recusa(const QString &texto)
{
    mensagem(texto);
    SpeedButton2->setEnabled(false);
}

void TF_ImpressaoEtiquetasDetalhe::mensagem(const QString &texto)
{
    if (!F_ImpressaoEtiquetasMensagem)
        F_ImpressaoEtiquetasMensagem = new TF_ImpressaoEtiquetasMensagem(this);
    F_ImpressaoEtiquetasMensagem->Informa(texto, 12, TF_ImpressaoEtiquetasMensagem::NoPainel);
}

void TF_ImpressaoEtiquetasDetalhe::Edit2Exit()
{
    // Fills in the description only, blank for an unknown product. The product's box is looked up
    // through Edit1Exit, for instance with F9.
    ui.lblDescricaoProduto->setText(DescricaoProduto(ui.Edit2->text()).value_or(QString()));
}

void TF_ImpressaoEtiquetasDetalhe::motivoExit(QLineEdit *edit, QLabel *descricao)
{
    // The edit decides which motive table is asked. An unknown code just blanks the description;
    // the refusal comes from confereMotivo on OK.
    const std::optional<QString> encontrada =
        edit == ui.Edit3 ? DescricaoMotivoSegundaVia(edit->text()) : DescricaoMotivoEstorno(edit->text());
    descricao->setText(encontrada.value_or(QString()));
}

// The global search; the row picked goes into the edit, whose leave rule
// then runs.
void TF_ImpressaoEtiquetasDetalhe::pesquisa(const QString &sql, QLineEdit *edit)
{
    // The F3 key and the buttons share this guard. An edit inside a hidden motive panel counts as
    // not visible, and a read-only product belongs to another mode.
    if (!F_PesquisaGlobal5 || !edit->isVisible() || (edit == ui.Edit2 && edit->isReadOnly()))
        return;
    QVariant codigo;
    F_PesquisaGlobal5->Open(sql, 1, codigo);
    // Still null when no row was picked; the text typed before is then kept.
    if (codigo.isNull())
        return;
    edit->setText(codigo.toString());
    // setText() does not run the leave rule, so the description is refreshed by hand.
    if (edit == ui.Edit2)
        Edit2Exit();
    else
        motivoExit(edit, edit == ui.Edit3 ? ui.lblMotivo : ui.lblMotivoEstorno);
}

// ---------------------------------------------------------------- reader

// Opens the reader again with the settings kept for its port.
void TF_ImpressaoEtiquetasDetalhe::B_ConfigScannerClick()
{
    // F8 calls this directly, even with the button hidden or disabled, so the button's state is
    // tested again.
    if (!ui.B_ConfigScanner->isEnabled() || !ui.B_ConfigScanner->isVisible() || !leitorSerial())
        return;
    Leitor.Fecha();
    Leitor.Abre(parametroPeriferico, QStringLiteral("\r\n"));
    mostraLeitor();
}

// ---------------------------------------------------------------- confirming

bool TF_ImpressaoEtiquetasDetalhe::confereMotivo()
{
    // Returning false lets each refusal below show its message, move the focus to the edit and end
    // the check in one statement.
    auto recusaMotivo = [this](const QString &texto, QLineEdit *edit) {
        mensagem(texto);
        edit->setFocus();
        return false;
    };
    if (chamada.origemChamada == kEstorno) {
        if (etiqueta && etiqueta->cancelado) {
            mensagem(QStringLiteral("Etiqueta está Cancelada!"));
            return false;
        }
        const QString motivo = ui.edtMotivoEstorno->text().trimmed();
        if (motivo.isEmpty())
            return recusaMotivo(QStringLiteral("É necessário informar o motivo do Estorno!"), ui.edtMotivoEstorno);
        // Looked up again although the edit has its own leave rule, since that rule lets an
        // unknown code stay.
        if (!DescricaoMotivoEstorno(motivo))
            return recusaMotivo(QStringLiteral("O Motivo de Estorno informado(") + motivo
                                    + QStringLiteral(") não foi encontrado!"),
                                ui.edtMotivoEstorno);
    } else if (chamada.origemChamada == kNormal) {
        const QString motivo = ui.Edit3->text().trimmed();
        if (motivo.isEmpty())
            return recusaMotivo(QStringLiteral("É necessário informar o motivo!"), ui.Edit3);
        if (!DescricaoMotivoSegundaVia(motivo))
            return recusaMotivo(QStringLiteral("O Motivo de Estorno informado(") + motivo
                                    + QStringLiteral(") não foi encontrado!"),
                                ui.Edit3);
    }
    // An origin other than the two above needs no motive and passes.
    return true;
}

// OK acts only while a usable box is shown: a label typed but not yet
// looked up is looked up first, and its refusal keeps the window open.
void TF_ImpressaoEtiquetasDetalhe::SpeedButton2Click()
{
    if (!SpeedButton2->isEnabled())
        return;
    LimpaControleAtivo();
    // The same tests again, because leaving the active edit may have run a look-up that changed
    // the button and etiqueta. The motive comes last, so its message appears only when there is a
    // box to confirm.
    if (!SpeedButton2->isEnabled() || !etiqueta || !confereMotivo())
        return;
    done(QDialog::Accepted);
}

void TF_ImpressaoEtiquetasDetalhe::SpeedButton1Click()
{
    // Set before done(), since the closing itself may run Edit1Exit.
    cancelou = true;
    done(QDialog::Rejected);
}

bool TF_ImpressaoEtiquetasDetalhe::FormKeyPress(QKeyEvent *key)
{
    // True means the key was consumed here; other keys go to the base window. F3 is consumed even
    // when the focus is on none of the three searchable edits.
    switch (key->key()) {
    case Qt::Key_F5:
        ProtegeEvento([this] { SpeedButton2Click(); });
        return true;
    case Qt::Key_F4:
        SpeedButton1Click();
        return true;
    case Qt::Key_F8:
        ProtegeEvento([this] { B_ConfigScannerClick(); });
        return true;
    case Qt::Key_F9:
        ProtegeEvento([this] { Edit1Exit(); });
        return true;
    case Qt::Key_F3:
        if (focusWidget() == ui.edtMotivoEstorno)
            ProtegeEvento([this] { pesquisa(kPesquisaMotivoEstorno, ui.edtMotivoEstorno); });
        else if (focusWidget() == ui.Edit3)
            ProtegeEvento([this] { pesquisa(kPesquisaMotivoSegundaVia, ui.Edit3); });
        else if (focusWidget() == ui.Edit2)
            ProtegeEvento([this] { pesquisa(kPesquisaProduto, ui.Edit2); });
        return true;
    default:
        return TFilter5::FormKeyPress(key);
    }
}
