/*
 * Collects internal labels: each code read or typed is checked and, if accepted, appended to
 * lidas. Codes come from the serial reader through DataPacketLeitorPacket or from the keyboard
 * through FormKeyPress, and both ways end in edtCodBarManualExit, which runs confereEtiqueta,
 * empties the field, redraws the list and emits etiquetaLida. showEvent picks the input mode from
 * the station's parameters and opens the serial reader when there is one; done, closeEvent and the
 * destructor shut it.
 */
#include "U_ImpressaoEtiquetaConferencia.h"

#include "CodigoEtiquetaInterna.h"
#include "EtiquetasInternas.h"
#include "EtiquetasLidas.h"

#include "entry/Errors.h"
#include "entry/Interaction.h"
#include "entry/U_Erro.h"
#include "entry/U_KORVA.h"
#include "entry/U_MensagemPadrao.h"
#include "framework/EventosSaida.h"
#include "framework/PreviaTeclado.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Milliseconds from the first key of a reading to the clearing of the field.
constexpr int kIntervaloLeitor = 1000;

void recusa(const QString &texto) { ExibeMensagemPadrao(texto, 20, false); }

} // namespace

TF_ImpressaoEtiquetaConferencia::TF_ImpressaoEtiquetaConferencia(TEtiquetasLidas &lidas, double codigoEmpresa,
                                                                 QWidget *parent)
    : TFilter5(parent), Leitor(this), lidas(lidas), codigoEmpresa(codigoEmpresa)
{
    setObjectName(QStringLiteral("F_ImpressaoEtiquetaConferencia"));
    setWindowTitle(QStringLiteral("Etiquetas Lidas"));
    SpeedButton2->setText(QStringLiteral("&F5 - OK"));
    SpeedButton1->setText(QStringLiteral("&ESC - Cancela"));

    edtCodBarManual = new QLineEdit(Corpo);
    edtCodBarManual->setObjectName(QStringLiteral("edtCodBarManual"));
    edtCodBarManual->setReadOnly(true);
    grdEtiquetas = new QTableWidget(Corpo);
    grdEtiquetas->setObjectName(QStringLiteral("grdEtiquetas"));
    grdEtiquetas->setColumnCount(1);
    grdEtiquetas->setHorizontalHeaderLabels({QStringLiteral("Código de Barras")});
    grdEtiquetas->horizontalHeader()->setStretchLastSection(true);
    grdEtiquetas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdEtiquetas->verticalHeader()->hide();
    lblLidas = new QLabel(Corpo);
    lblLidas->setObjectName(QStringLiteral("lblLidas"));

    auto *etiqueta = new QHBoxLayout;
    etiqueta->addWidget(new QLabel(QStringLiteral("Etiqueta "), Corpo));
    etiqueta->addWidget(edtCodBarManual, 1);
    auto *contagem = new QHBoxLayout;
    contagem->addStretch();
    contagem->addWidget(lblLidas);
    contagem->addWidget(new QLabel(QStringLiteral("Lidas"), Corpo));
    auto *layout = new QVBoxLayout(Corpo);
    layout->addLayout(etiqueta);
    layout->addWidget(grdEtiquetas, 1);
    layout->addLayout(contagem);

    // textEdited comes from the user's editing and not from setText, so the handler does not call
    // itself. setText moves the cursor to the end, hence the saved position.
    connect(edtCodBarManual, &QLineEdit::textEdited, this, [this](const QString &texto) {
        const int cursor = edtCodBarManual->cursorPosition();
        edtCodBarManual->setText(texto.toUpper());
        edtCodBarManual->setCursorPosition(cursor);
    });
    OnExit->define(edtCodBarManual, [this] { edtCodBarManualExit(); });
    TimerLeitor.setInterval(kIntervaloLeitor);
    // Stopped at its first timeout, the timer works as a single shot; a later key starts it again.
    connect(&TimerLeitor, &QTimer::timeout, this, [this] {
        edtCodBarManual->clear();
        TimerLeitor.stop();
    });
    connect(&Leitor, &TLeitorJanela::leitura, this, &TF_ImpressaoEtiquetaConferencia::DataPacketLeitorPacket);
}

// More than one of done, closeEvent and this destructor can run for the same window, so
// fechaLeitor has to bear repeated calls.
TF_ImpressaoEtiquetaConferencia::~TF_ImpressaoEtiquetaConferencia() { fechaLeitor(); }

void TF_ImpressaoEtiquetaConferencia::showEvent(QShowEvent *event)
{
    TFilter5::showEvent(event);
    vConfirmado = false;
    LerParametrizacaoPeriferico(int(codigoEmpresa), NomeEstacao(), parametroPeriferico);
    // A terminal without a serial port takes typed codes whatever its reader type.
    if (parametroPeriferico.TerminalSemPortaSerial == 1) {
        edtCodBarManual->setReadOnly(false);
        edtCodBarManual->setStyleSheet(QString());
    } else {
        const bool serial = parametroPeriferico.TipoLeitor == QLatin1String("S");
        if (serial)
            Leitor.Abre(parametroPeriferico);
        // Type L leaves the field open for keys. S and the other types make it read-only, and for
        // S the serial reader fills it.
        edtCodBarManual->setReadOnly(serial || parametroPeriferico.TipoLeitor != QLatin1String("L"));
        edtCodBarManual->setStyleSheet(QStringLiteral("background: #d4d0c8;"));
    }
    AtualizaResumoEtiquetas();
    edtCodBarManual->setFocus();
}

void TF_ImpressaoEtiquetaConferencia::closeEvent(QCloseEvent *event)
{
    fechaLeitor();
    TFilter5::closeEvent(event);
}

void TF_ImpressaoEtiquetaConferencia::done(int resultado)
{
    fechaLeitor();
    TFilter5::done(resultado);
}

void TF_ImpressaoEtiquetaConferencia::fechaLeitor()
{
    TimerLeitor.stop();
    Leitor.Fecha();
}

void TF_ImpressaoEtiquetaConferencia::AtualizaResumoEtiquetas()
{
    // The rows must exist before setItem, which takes ownership of the new items.
    grdEtiquetas->setRowCount(lidas.Count());
    for (int i = 0; i < lidas.Count(); ++i)
        grdEtiquetas->setItem(i, 0, new QTableWidgetItem(lidas.Item(i).CODBAR_ETIQUETA));
    lblLidas->setText(QStringLiteral("%1").arg(lidas.Count(), 3, 10, QLatin1Char('0')));
    // Pending events run here, possibly a new reading among them, so a caller must have finished
    // with the field; edtCodBarManualExit clears it first.
    QCoreApplication::processEvents();
}

void TF_ImpressaoEtiquetaConferencia::DataPacketLeitorPacket(const QString &Str)
{
    const QString aposIgual = TextoAposIgual(Str);
    edtCodBarManual->setText(aposIgual.isEmpty() ? Str : aposIgual);
    // Setting the text by code does not make the field lose the focus, so the check is called
    // directly.
    edtCodBarManualExit();
}

void TF_ImpressaoEtiquetaConferencia::edtCodBarManualExit()
{
    // Once v_QRCODE holds 22 digits, teclaQRCode refuses further keys but Enter; without this
    // reset the next label could not be entered.
    v_QRCODE.clear();
    const QString codigo = edtCodBarManual->text().trimmed();
    if (codigo.isEmpty()) {
        edtCodBarManual->setFocus();
        return;
    }
    try {
        if (confereEtiqueta(codigo))
            Interaction::playSound(Interaction::soundFile("KORVA_SOUND_OK", QStringLiteral("Ok.wav")));
    } catch (...) {
        // The code is removed before the exception goes on, or the next exit from the field would
        // check it again.
        edtCodBarManual->clear();
        throw;
    }
    edtCodBarManual->clear();
    AtualizaResumoEtiquetas();
    // Emitted for a refused label as well as for a taken one, so a receiver has to look at the
    // list to see what changed.
    emit etiquetaLida();
    if (isVisible() && edtCodBarManual->isEnabled())
        edtCodBarManual->setFocus();
}

// The checks of one label, in order; the first that fails is told. True
// when the label was taken.
bool TF_ImpressaoEtiquetaConferencia::confereEtiqueta(const QString &codigo)
{
    // The size comes first so that Le gets a code of full length, and the search for the
    // registered label waits until the code itself has passed.
    if (codigo.size() != TCodigoEtiquetaInterna::kTamanho) {
        recusa(QStringLiteral("Código de Barras Inválido, deverá possuir 22 posições!"));
        return false;
    }
    if (lidas.Contem(codigo)) {
        recusa(QStringLiteral("Etiqueta já Lida!"));
        return false;
    }
    const TCodigoEtiquetaInterna lido = TCodigoEtiquetaInterna::Le(codigo);
    // While the current product is 0 or less there is nothing to compare with; the label passes,
    // and Append below records its product for the next ones.
    const double produtoAnterior = lidas.Atual().CODIGO_PRODUTO;
    if (produtoAnterior > 0 && produtoAnterior != lido.codigoProduto) {
        recusa(QStringLiteral("Etiqueta pertence ao produto (") + lido.textoProduto
               + QStringLiteral("), diferente do produto da produção!"));
        return false;
    }
    // vIdItemTabelaPCP must hold the selected order's item before a label is checked.
    if (lido.itemTabelaPcp != vIdItemTabelaPCP) {
        recusa(QStringLiteral("Etiqueta Lida não pertence a ordem de Produção Selecionada !"));
        return false;
    }
    const std::optional<TEtiquetaInternaCadastrada> cadastrada = EtiquetaInternaCadastrada(codigo);
    if (!cadastrada) {
        recusa(QStringLiteral("Etiqueta Interna não encontrada!"));
        return false;
    }
    // A lot id other than 0 means that the label is already in a box, whose number is told.
    if (cadastrada->idLoteEntrada != 0) {
        recusa(QStringLiteral("Etiqueta interna já foi lida já na montagem da caixa ( ") + cadastrada->numeroCaixa
               + QStringLiteral(")!"));
        return false;
    }
    lidas.Append({codigo, cadastrada->id, lido.codigoProduto});
    return true;
}

// The label being typed is checked first; a failure keeps the window open.
void TF_ImpressaoEtiquetaConferencia::SpeedButton2Click()
{
    // Comes before vConfirmado is set: if the pending check throws, the window is not confirmed
    // and done is not reached.
    LimpaControleAtivo();
    vConfirmado = true;
    done(QDialog::Accepted);
}

void TF_ImpressaoEtiquetaConferencia::SpeedButton1Click()
{
    // Asks just when there are labels to lose. The list is not emptied here; leituraCancelada
    // leaves that to its receiver.
    if (!lidas.IsEmpty()) {
        if (!Interaction::confirm(QStringLiteral("Confirmação"),
                                  QStringLiteral("Essa operação cancela todas as etiqueta lidas, deseja continuar?")))
            return;
        emit leituraCancelada();
    }
    done(QDialog::Rejected);
}

bool TF_ImpressaoEtiquetaConferencia::FormKeyPress(QKeyEvent *key)
{
    if (key->key() == Qt::Key_F5) {
        ProtegeEvento([this] { SpeedButton2Click(); });
        return true;
    }
    if (key->key() == Qt::Key_Escape) {
        done(QDialog::Rejected);
        return true;
    }
    if (focusWidget() == edtCodBarManual) {
        // Started by the first key and not restarted by the following ones, so the field is
        // cleared one second after a reading begins, however many keys have come since.
        if (parametroPeriferico.TipoLeitor == QLatin1String("L") && !TimerLeitor.isActive())
            TimerLeitor.start();
        if (teclaQRCode(key))
            return true;
    }
    return TFilter5::FormKeyPress(key);
}

// A QR code: "=" starts it, "&" ends it, and only its digits are kept; a
// complete label (22 digits) takes no more keys but Enter.
bool TF_ImpressaoEtiquetaConferencia::teclaQRCode(QKeyEvent *key)
{
    // Returns true for a key it has used up. The keys =, 1, A, 2 and & leave 12 in the field: the
    // signs and the letter are swallowed and the digits collect in v_QRCODE.
    const bool enter = EhEnter(key);
    // The full code is written back to the field, and Enter alone passes on to the normal
    // handling.
    if (v_QRCODE.size() >= TCodigoEtiquetaInterna::kTamanho) {
        edtCodBarManual->setText(v_QRCODE);
        return !enter;
    }
    const QString texto = key->text();
    if (texto == QLatin1String("=") && !v_lerQRCODE) {
        v_QRCODE.clear();
        edtCodBarManual->clear();
        v_lerQRCODE = true;
        return true;
    }
    if (texto == QLatin1String("&") && v_lerQRCODE) {
        v_lerQRCODE = false;
        return true;
    }
    // Outside a QR code keys take their normal way. Inside one, Enter and keys without text, such
    // as the arrows, still do.
    if (!v_lerQRCODE || enter || texto.isEmpty())
        return false;
    if (texto.at(0).isDigit())
        v_QRCODE += texto.at(0);
    edtCodBarManual->setText(v_QRCODE);
    return true;
}
