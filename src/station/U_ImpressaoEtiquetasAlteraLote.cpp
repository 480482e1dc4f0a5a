/*
 * Asks for a lot number and hands the lot found to whoever listens to loteInformado. Leaving the
 * field, picking from the search and closing the dialog with anything but the cancel button all
 * pass through ValidaLoteInformado, which looks the number up for the current company, user,
 * origin and operation. botaoSaida remembers which way out was chosen, and done reads it to decide
 * whether the lot must be valid before the window may close.
 */
#include "U_ImpressaoEtiquetasAlteraLote.h"

#include "U_ImpressaoEtiquetasMensagem.h"

#include "entry/U_Erro.h"
#include "entry/U_KORVA.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/EventosSaida.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <memory>

TF_ImpressaoEtiquetasAlteraLote::TF_ImpressaoEtiquetasAlteraLote(const QString &origem, const QString &operacao,
                                                                 QWidget *parent)
    : TFilter5(parent), Edit1(new QLineEdit(Corpo)), SpeedButton3(new QToolButton(Corpo)), Label16(new QLabel(Corpo)),
      CheckBox1(new QCheckBox(QStringLiteral("Alterar Definitivo"), Corpo)), origem(origem), operacao(operacao)
{
    setObjectName(QStringLiteral("F_ImpressaoEtiquetasAlteraLote"));
    setWindowTitle(QStringLiteral("Informe o Lote"));
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // A lot is a number: nothing else can be typed.
    Edit1->setValidator(new QIntValidator(0, 999999999, Edit1));
    SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
    SpeedButton3->setToolTip(QStringLiteral("Pesquisa Produto"));
    SpeedButton3->setText(QStringLiteral("..."));
    // Without focus of its own, a click on the search leaves the focus in Edit1, so the exit check
    // does not run on a half-typed number.
    SpeedButton3->setFocusPolicy(Qt::NoFocus);
    Label16->setObjectName(QStringLiteral("Label16"));
    Label16->setText(QStringLiteral("-"));
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    auto *campos = new QGridLayout(Corpo);
    campos->addWidget(new QLabel(QStringLiteral("Lote"), Corpo), 0, 0);
    campos->addWidget(Edit1, 0, 1);
    campos->addWidget(SpeedButton3, 0, 2);
    campos->addWidget(Label16, 1, 1, 1, 2);
    campos->addWidget(CheckBox1, 2, 1, 1, 2);
    OnExit->define(Edit1, [this] { ValidaLoteInformado(); });
    conectaProtegido(SpeedButton3, &QToolButton::clicked, this, &TF_ImpressaoEtiquetasAlteraLote::SpeedButton3Click);
}

void TF_ImpressaoEtiquetasAlteraLote::showEvent(QShowEvent *event)
{
    TFilter5::showEvent(event);
    Edit1->setFocus();
    // A previous cancel leaves 2 here, which would let the next showing close without checking the
    // lot.
    botaoSaida = 1;
}

bool TF_ImpressaoEtiquetasAlteraLote::ValidaLoteInformado()
{
    // An empty field is looked up as lot 0, so the lookup decides whether that is accepted.
    if (Edit1->text().trimmed().isEmpty())
        Edit1->setText(QStringLiteral("0"));
    const std::optional<TLoteInformado> lote =
        LoteInformado(EmpresaAtual().toDouble(), Edit1->text().toDouble(), origem, operacao, UsuarioBanco().trimmed());
    if (!lote) {
        JanelaMensagemEstacao(parentWidget())
            .Informa(QStringLiteral("Lote inválido ou não permitido para o usuário!"), 10,
                     TF_ImpressaoEtiquetasMensagem::NoPainel, TF_ImpressaoEtiquetasMensagem::Vermelho);
        Edit1->setFocus();
        return false;
    }
    Label16->setText(lote->descricao);
    // Emitted on each successful check, so leaving the field and then confirming announces the
    // same lot twice; receivers must tolerate the repeat.
    emit loteInformado(*lote);
    return true;
}

void TF_ImpressaoEtiquetasAlteraLote::SpeedButton3Click()
{
    TF_PesquisaGlobal5 *pesquisa = F_PesquisaGlobal5;
    std::unique_ptr<TF_PesquisaGlobal5> propria;
    // With no shared search window, one is created for this call and freed on return.
    if (!pesquisa) {
        propria = std::make_unique<TF_PesquisaGlobal5>(this);
        pesquisa = propria.get();
    }
    QVariant numero;
    pesquisa->Open(PesquisaLotes(), ValoresPesquisaLotes(EmpresaAtual(), origem, operacao, UsuarioBanco()), 1, numero,
                   QString(), pgWordSearch, 3, 2);
    // Nothing was picked: the number already typed stays.
    if (numero.isNull())
        return;
    Edit1->setText(numero.toString());
    ValidaLoteInformado();
}

void TF_ImpressaoEtiquetasAlteraLote::SpeedButton2Click()
{
    botaoSaida = 1;
    done(QDialog::Accepted);
}

void TF_ImpressaoEtiquetasAlteraLote::SpeedButton1Click()
{
    botaoSaida = 2;
    done(QDialog::Rejected);
}

void TF_ImpressaoEtiquetasAlteraLote::done(int resultado)
{
    // Only SpeedButton1Click sets 2, the one way out that skips the check.
    if (botaoSaida == 2) {
        TFilter5::done(QDialog::Rejected);
        return;
    }
    // A refused lot keeps the dialog open. With a valid one, a Rejected result that did not come
    // from the cancel button is turned into Accepted, since the lot has already been announced.
    if (ValidaLoteInformado())
        TFilter5::done(resultado == QDialog::Rejected ? int(QDialog::Accepted) : resultado);
}

bool TF_ImpressaoEtiquetasAlteraLote::FormKeyPress(QKeyEvent *key)
{
    if (key->key() == Qt::Key_F3 && focusWidget() == Edit1) {
        if (SpeedButton3->isEnabled())
            SpeedButton3->click();
        // F3 in the lot field is used up even while the search button is disabled.
        return true;
    }
    return TFilter5::FormKeyPress(key);
}
