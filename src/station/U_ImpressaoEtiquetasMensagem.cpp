/*
 * Puts a message or a question to the operator in one reused window and returns the answer.
 * JanelaMensagemEstacao creates the window on first use, and the destructor resets the shared
 * pointer so that a later call can create another. Informa and Confirma fill the labels, then both
 * go through mostra, which chooses the buttons and runs the dialog. Since the window outlives each
 * message, whatever a call does not set is still there from an earlier one.
 */
#include "U_ImpressaoEtiquetasMensagem.h"

#include "entry/Interaction.h"

#include <QAction>
#include <QApplication>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Null until the first JanelaMensagemEstacao call and again after the window is destroyed. The Qt
// parent given at creation owns the window.
TF_ImpressaoEtiquetasMensagem *F_ImpressaoEtiquetasMensagem = nullptr;

namespace {

// The window's texts are dark red until a caller changes the panel's font.
const QString kVermelhoEscuro = QStringLiteral("color: rgb(191, 0, 0);");
const QString kVermelho = QStringLiteral("color: red;");
const QString kAzul = QStringLiteral("color: blue;");

// Sizes here are in pixels and hold only until a message sets a point size on the label.
QFont timesNewRoman(int pixels, bool negrito)
{
    QFont fonte(QStringLiteral("Times New Roman"));
    fonte.setPixelSize(pixels);
    fonte.setBold(negrito);
    return fonte;
}

} // namespace

TF_ImpressaoEtiquetasMensagem::TF_ImpressaoEtiquetasMensagem(QWidget *parent)
    : QDialog(parent), Label1(new QLabel(this)), Panel1(new QLabel(this)),
      SpeedButton1(new QPushButton(QStringLiteral("&OK"), this)),
      SpeedButton2(new QPushButton(QStringLiteral("&Sim"), this)),
      SpeedButton3(new QPushButton(QStringLiteral("&Não"), this)), Nao1(new QAction(QStringLiteral("&Não"), this))
{
    setObjectName(QStringLiteral("F_ImpressaoEtiquetasMensagem"));
    setWindowTitle(QStringLiteral("Mensagem"));
    // Borderless, centred on the screen, in the menu colour.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(896, 130);
    QPalette fundo = palette();
    fundo.setColor(QPalette::Window, QApplication::palette("QMenu").color(QPalette::Window));
    setPalette(fundo);
    setAutoFillBackground(true);

    Label1->setObjectName(QStringLiteral("Label1"));
    Panel1->setObjectName(QStringLiteral("Panel1"));
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
    Nao1->setObjectName(QStringLiteral("Nao1"));
    for (QLabel *texto : {Label1, Panel1}) {
        texto->setAlignment(Qt::AlignCenter);
        texto->setWordWrap(true);
        texto->setStyleSheet(kVermelhoEscuro);
    }
    Label1->setFont(timesNewRoman(24, true));
    Panel1->setFont(timesNewRoman(21, true));

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    // Hidden buttons take no room in the layout, so the stretches on both sides keep whichever
    // ones show centred.
    for (QPushButton *botao : {SpeedButton2, SpeedButton1, SpeedButton3}) {
        botao->setFixedSize(137, 28);
        botao->setFont(timesNewRoman(19, false));
        botoes->addWidget(botao);
    }
    botoes->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 4);
    layout->setSpacing(2);
    layout->addWidget(Label1);
    layout->addWidget(Panel1, 1);
    layout->addLayout(botoes);

    // Esc answers "&Não", whichever buttons show.
    Nao1->setShortcut(Qt::Key_Escape);
    // The shortcut works only once the action is added to a widget; being its child is not enough.
    addAction(Nao1);
    connect(SpeedButton1, &QPushButton::clicked, this, &QDialog::accept);
    connect(SpeedButton2, &QPushButton::clicked, this, &TF_ImpressaoEtiquetasMensagem::SpeedButton2Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &TF_ImpressaoEtiquetasMensagem::SpeedButton3Click);
    connect(Nao1, &QAction::triggered, this, &TF_ImpressaoEtiquetasMensagem::SpeedButton3Click);
}

void TF_ImpressaoEtiquetasMensagem::SpeedButton2Click()
{
    // focusWidget is null when no control of the window has taken the focus.
    if (QWidget *ativo = focusWidget())
        ativo->clearFocus();
    accept();
}

void TF_ImpressaoEtiquetasMensagem::SpeedButton3Click()
{
    if (QWidget *ativo = focusWidget())
        ativo->clearFocus();
    reject();
}

TF_ImpressaoEtiquetasMensagem &JanelaMensagemEstacao(QWidget *dono)
{
    // `dono` counts only when the window is created; later callers get the same window under its
    // first owner.
    if (!F_ImpressaoEtiquetasMensagem)
        F_ImpressaoEtiquetasMensagem = new TF_ImpressaoEtiquetasMensagem(dono);
    return *F_ImpressaoEtiquetasMensagem;
}

TF_ImpressaoEtiquetasMensagem::~TF_ImpressaoEtiquetasMensagem()
{
    // The check keeps the destruction of a separately created window from clearing the pointer to
    // the shared one.
    if (F_ImpressaoEtiquetasMensagem == this)
        F_ImpressaoEtiquetasMensagem = nullptr;
}

void TF_ImpressaoEtiquetasMensagem::Informa(const QString &mensagem, int tamanhoFonte, TLocalMensagem local,
                                            TCorMensagem cor)
{
    QLabel *destino = local == NoPainel ? Panel1 : Label1;
    // Both labels are written every time, so the unused one does not keep the text of an earlier
    // message.
    Label1->setText(local == NoRotulo ? mensagem : QString());
    Panel1->setText(local == NoPainel ? mensagem : QString());
    QFont fonte = destino->font();
    // setPointSize replaces the pixel size set in the constructor. Qt requires a value above zero.
    fonte.setPointSize(tamanhoFonte);
    destino->setFont(fonte);
    destino->setStyleSheet(cor == Azul ? kAzul : cor == Vermelho ? kVermelho : kVermelhoEscuro);
    mostra(mensagem, tamanhoFonte, false);
}

// The colour is not touched: Panel1 keeps the one from the last Informa shown in it, for example
// blue after Azul. Esc and "&Não" both reject, giving false.
bool TF_ImpressaoEtiquetasMensagem::Confirma(const QString &mensagem, int tamanhoFonte)
{
    Label1->clear();
    Panel1->setText(mensagem);
    QFont fonte = Panel1->font();
    fonte.setPointSize(tamanhoFonte);
    Panel1->setFont(fonte);
    return mostra(mensagem, tamanhoFonte, true) == QDialog::Accepted;
}

int TF_ImpressaoEtiquetasMensagem::mostra(const QString &mensagem, int tamanhoFonte, bool comNao)
{
    // Visibility is set on every showing because the window is reused: after a Confirma, an
    // Informa has to hide SpeedButton3 again.
    SpeedButton1->setVisible(true);
    SpeedButton2->setVisible(false);
    SpeedButton3->setVisible(comNao);
    // The text and size are published as properties before exec, which returns only with the
    // answer.
    setProperty("interactionText", mensagem);
    setProperty("interactionFontSize", tamanhoFonte);
    Interaction::errorSound();
    return Interaction::exec(*this);
}
