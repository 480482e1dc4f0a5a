/*
 * Shows one message to the operator in large red bold text and waits until it is closed.
 * ExibeMensagemPadrao builds the dialog on the stack, sets the font size and text on its public
 * label, plays the error sound if asked, and then hands the dialog to Interaction::exec, so the
 * sound comes before the window.
 */
#include "U_MensagemPadrao.h"

#include "Interaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// The title bar is asked for without a close button. Ok is the visible way out, and Escape still
// rejects as in any QDialog.
TF_MensagemPadrao::TF_MensagemPadrao(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      pnlMsg(new QFrame(this)), lblMsg(new QLabel(pnlMsg)), btnOk(new QPushButton(QStringLiteral("Ok"), this)),
      btnSim(new QPushButton(QStringLiteral("&Sim"), this)), btnNao(new QPushButton(QStringLiteral("&Não"), this))
{
    setObjectName(QStringLiteral("F_MensagemPadrao"));
    setWindowTitle(QStringLiteral("Mensagem"));
    resize(710, 295);
    pnlMsg->setObjectName(QStringLiteral("pnlMsg"));
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnSim->setObjectName(QStringLiteral("btnSim"));
    btnNao->setObjectName(QStringLiteral("btnNao"));

    lblMsg->setAlignment(Qt::AlignCenter);
    lblMsg->setWordWrap(true);
    QFont fonte(QStringLiteral("Verdana"));
    fonte.setBold(true);
    lblMsg->setFont(fonte);
    lblMsg->setStyleSheet(QStringLiteral("color: red;"));
    auto *painel = new QVBoxLayout(pnlMsg);
    painel->addWidget(lblMsg);

    btnOk->setDefault(true);
    // Hidden widgets take no room in a layout, so Ok sits alone in the middle between the two
    // stretches.
    btnSim->hide();
    btnNao->hide();
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnSim);
    botoes->addWidget(btnNao);
    botoes->addWidget(btnOk);
    botoes->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pnlMsg, 1);
    layout->addLayout(botoes);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
}

void TF_MensagemPadrao::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Runs the events already queued before the show returns, so the message gets a chance to
    // paint early.
    QCoreApplication::processEvents();
}

void ExibeMensagemPadrao(const QString &texto, int tamanhoFonte, bool disparaSom)
{
    TF_MensagemPadrao form;
    // Starts from the label's own font, so Verdana and bold survive and only the size changes.
    QFont fonte = form.lblMsg->font();
    fonte.setPointSize(tamanhoFonte);
    form.lblMsg->setFont(fonte);
    form.lblMsg->setText(texto.trimmed());
    form.DisparaSomErro = disparaSom;
    form.setProperty("interactionText", form.lblMsg->text());
    form.setProperty("interactionFontSize", tamanhoFonte);
    if (form.DisparaSomErro)
        Interaction::errorSound();
    Interaction::exec(form);
}
