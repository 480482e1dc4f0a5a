/*
 * Turns one pre-label reading into a product, a pre-label number and a piece count, and closes
 * with OK once they are usable. The work hangs on leaving the fields: leaving the label field
 * splits the text, looks the pre-label up and feeds the station, and then either confirms at once
 * or passes to the piece count, whose own leave rule completes the reading. FProduto, FNumeroCaixa
 * and FQtdePecas carry the result between these steps. A refusal throws, so the steps after it do
 * not run, while what was already passed to the station stays there.
 */
#include "U_LeituraPreEtiqueta.h"

#include "PreEtiquetas.h"

#include "entry/Errors.h"
#include "entry/U_Erro.h"
#include "entry/U_MensagemPadrao.h"
#include "framework/EventosSaida.h"
#include "framework/PreviaTeclado.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

void acinzenta(QLineEdit *edit, bool cinza)
{
    edit->setStyleSheet(cinza ? QStringLiteral("background: #d4d0c8;") : QStringLiteral("background: white;"));
}

// A code's part read as a number: 0 when it is not one.
double numero(const QString &texto)
{
    // Unreadable text and a real zero end up the same, so callers need a single "greater than 0"
    // test to reject both.
    bool ok = false;
    const double valor = texto.trimmed().toDouble(&ok);
    return ok ? valor : 0;
}

// Format 'f' with no decimals keeps long codes whole: 1234567 becomes "1234567", where the default
// format would give "1.23457e+06".
QString textoNumero(double valor) { return QString::number(valor, 'f', 0); }

} // namespace

TF_LeituraPreEtiqueta::TF_LeituraPreEtiqueta(TEstacaoPreEtiqueta estacao_, QWidget *parent)
    : QDialog(parent), edtEtiqueta(new QLineEdit(this)), edtQtdePecas(new QLineEdit(this)),
      btnConfirmar(new QPushButton(QStringLiteral("&Confirmar"), this)),
      btnCancelar(new QPushButton(QStringLiteral("Cancela&r"), this)), estacao(std::move(estacao_)),
      OnExit(new TEventosSaida(this))
{
    setObjectName(QStringLiteral("F_LeituraPreEtiqueta"));
    setWindowTitle(QStringLiteral("Leitura de Pré-Etiqueta"));
    edtEtiqueta->setObjectName(QStringLiteral("edtEtiqueta"));
    edtQtdePecas->setObjectName(QStringLiteral("edtQtdePecas"));
    btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnConfirmar->setEnabled(false);
    // Inside a dialog a push button is auto-default, so Enter on it would click it; switched off,
    // Enter reaches keyPressEvent and just moves the focus.
    btnConfirmar->setAutoDefault(false);
    btnCancelar->setAutoDefault(false);

    auto *campos = new QFormLayout;
    campos->addRow(QStringLiteral("Pré-Etiqueta"), edtEtiqueta);
    campos->addRow(QStringLiteral("Quantidade Peças"), edtQtdePecas);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnConfirmar);
    botoes->addWidget(btnCancelar);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(campos);
    layout->addLayout(botoes);

    OnExit->define(edtEtiqueta, [this] { edtEtiquetaExit(); });
    OnExit->define(edtQtdePecas, [this] { edtQtdePecasExit(); });
    conectaProtegido(btnConfirmar, &QPushButton::clicked, this, &TF_LeituraPreEtiqueta::btnConfirmarClick);
    conectaProtegido(btnCancelar, &QPushButton::clicked, this, &TF_LeituraPreEtiqueta::btnCancelarClick);
}

void TF_LeituraPreEtiqueta::habilitaCamposPrePesagem(bool pHabilita)
{
    // True locks the count rather than opening it: the pieces then come from the pre-label, and
    // edtEtiquetaExit tests this read-only state to know whether to fill them in.
    edtQtdePecas->setReadOnly(pHabilita);
    acinzenta(edtQtdePecas, pHabilita);
}

void TF_LeituraPreEtiqueta::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (edtEtiqueta->isEnabled())
        edtEtiqueta->setFocus();
    // Anything but 0 opens the field here; the difference between 1 and other values matters only
    // later, in edtEtiquetaExit.
    const bool quantidade = estacao.utilizaQuantidade != 0;
    edtQtdePecas->setEnabled(quantidade);
    acinzenta(edtQtdePecas, !quantidade);
}

// Enter moves to the next control; Esc cancels.
void TF_LeituraPreEtiqueta::keyPressEvent(QKeyEvent *event)
{
    if (EhEnter(event)) {
        // Moving the focus is what leaves the current edit, so Enter also sets off that edit's
        // leave rule.
        focusNextChild();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        // Handled here because the dialog's own Esc would reject without telling the station to
        // stop its automatic reading.
        ProtegeEvento([this] { btnCancelarClick(); });
        return;
    }
    QDialog::keyPressEvent(event);
}

void TF_LeituraPreEtiqueta::recusa(const QString &texto)
{
    // The message comes first because the throw ends the handler; since this never returns,
    // callers can use the looked-up pre-label right after their null test.
    ExibeMensagemPadrao(texto, 15, false);
    throw EAbort();
}

void TF_LeituraPreEtiqueta::edtEtiquetaExit()
{
    const QString leitura = edtEtiqueta->text();
    if (leitura.trimmed().isEmpty())
        return;
    // With "0000012340000056789" the product is "000001234" and the number "0000056789". A reading
    // of nine characters or fewer leaves the number empty and ends quietly at the emptiness test
    // below.
    FProduto = leitura.mid(0, 9);
    FNumeroCaixa = leitura.mid(9, 10);
    if (estacao.idAlfanumerico) {
        // Skips two characters of the number part and takes the next seven: "00AB12345X" looks up
        // "AB12345". When nothing is found, the plain split above stands.
        if (const auto alfa = PreEtiquetaAlfanumerica(FNumeroCaixa.mid(2, 7).trimmed())) {
            FProduto = alfa->codigoProduto;
            FNumeroCaixa = textoNumero(alfa->idPreEtiqueta);
        }
    }
    if (FProduto.trimmed().isEmpty() || FNumeroCaixa.trimmed().isEmpty())
        return;
    // Passing the product through a number drops its leading zeros, so "000001234" is looked up as
    // "1234".
    const auto pre = PreEtiqueta(numero(FNumeroCaixa), textoNumero(numero(FProduto)));
    if (!pre)
        recusa(QStringLiteral("ERROR_0004: Código não gerado no encaixotamento (Caixa não existe)"));
    if (estacao.coletaAmostra && pre->amostra == QLatin1String("S") && pre->dataColetaAmostra.isNull())
        recusa(QStringLiteral("Operação não permitida! Essa etiqueta ainda não foi apontada no Controle de Coleta de "
                              "Amostra!"));
    // The pre-weighing flag goes to the station before the product, so it is already in place
    // while the product is being entered.
    estacao.defineUtilizaPrePesagem(pre->utilizaPrePesagem);
    habilitaCamposPrePesagem(pre->utilizaPrePesagem);
    estacao.entraProduto(pre->codigoProduto);
    // An order id of 0 ties the pre-label to no order and passes. The selected order is read after
    // the product entry, so it is compared as that entry left it.
    if (pre->idTabelaPcp != 0 && pre->idTabelaPcp != estacao.ordemSelecionada())
        recusa(QStringLiteral("Operação não permitida! Pré Etiqueta pertente a OP ") + textoNumero(pre->idTabelaPcp));
    vID_PreEtiqueta = pre->idPreEtiqueta;
    // Must come before the immediate confirmation below, which copies the count from this field.
    if (edtQtdePecas->isReadOnly())
        edtQtdePecas->setText(textoNumero(pre->pecas));
    if (PreEtiquetaUtilizada(pre->idPreEtiqueta))
        recusa(QStringLiteral("ERROR_0005: Código com etiqueta de caixa gerada (Caixa já utilizada)"));
    if (estacao.utilizaQuantidade != 1) {
        FQtdePecas = edtQtdePecas->text();
        btnConfirmarClick();
        return;
    }
    edtQtdePecas->setFocus();
    atualizaConfirmacao();
}

void TF_LeituraPreEtiqueta::edtQtdePecasExit()
{
    const QString quantidade = edtQtdePecas->text().trimmed();
    // A read-only count is exempt, since the operator could not correct it.
    if (!edtQtdePecas->isReadOnly() && (quantidade.isEmpty() || quantidade == QLatin1String("0")))
        recusa(QStringLiteral("A quantidade de peças não pode ser zero."));
    FQtdePecas = edtQtdePecas->text();
    atualizaConfirmacao();
    if (estacao.utilizaPrePesagem())
        btnConfirmarClick();
}

void TF_LeituraPreEtiqueta::atualizaConfirmacao()
{
    // The product must read as a positive number too, so a code with letters keeps the button
    // disabled.
    btnConfirmar->setEnabled(!FNumeroCaixa.trimmed().isEmpty() && numero(FProduto) > 0 && numero(FQtdePecas) > 0);
}

void TF_LeituraPreEtiqueta::btnConfirmarClick()
{
    // The leave rules call this directly, past the button's disabled state, so the emptiness
    // checks are made again here. They show a message without throwing, and the window stays open.
    if (FNumeroCaixa.trimmed().isEmpty()) {
        ExibeMensagemPadrao(QStringLiteral("A leitura da Pré-Etiqueta não foi realizada."), 15, false);
        return;
    }
    if (FQtdePecas.trimmed().isEmpty()) {
        ExibeMensagemPadrao(QStringLiteral("A leitura da etiqueta de quantidade de peças não foi realizada."), 15, false);
        return;
    }
    accept();
}

void TF_LeituraPreEtiqueta::btnCancelarClick()
{
    // The station is told before the window closes, so it already knows when the caller gets
    // control back.
    estacao.cancelaLeituraAutomatica();
    reject();
}
