#include "U_ImpressaoEtiquetasMensagem.h"

#include "entry/Interaction.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TF_ImpressaoEtiquetasMensagem *F_ImpressaoEtiquetasMensagem = nullptr;

TF_ImpressaoEtiquetasMensagem::TF_ImpressaoEtiquetasMensagem(QWidget *parent)
    : QDialog(parent), Label1(new QLabel(this)), Panel1(new QLabel(this)),
      SpeedButton1(new QPushButton(QStringLiteral("&OK"), this)),
      SpeedButton2(new QPushButton(QStringLiteral("&Sim"), this)),
      SpeedButton3(new QPushButton(QStringLiteral("&Não"), this))
{
    setObjectName(QStringLiteral("F_ImpressaoEtiquetasMensagem"));
    setWindowTitle(QStringLiteral("Mensagem"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Panel1->setObjectName(QStringLiteral("Panel1"));
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
    for (QLabel *texto : {Label1, Panel1}) {
        texto->setAlignment(Qt::AlignCenter);
        texto->setWordWrap(true);
    }
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setMinimumSize(420, 120);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(SpeedButton1);
    botoes->addWidget(SpeedButton2);
    botoes->addWidget(SpeedButton3);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Panel1, 1);
    layout->addLayout(botoes);

    connect(SpeedButton1, &QPushButton::clicked, this, &QDialog::accept);
    connect(SpeedButton2, &QPushButton::clicked, this, &QDialog::accept);
    connect(SpeedButton3, &QPushButton::clicked, this, &QDialog::reject);
}

TF_ImpressaoEtiquetasMensagem &JanelaMensagemEstacao(QWidget *dono)
{
    if (!F_ImpressaoEtiquetasMensagem)
        F_ImpressaoEtiquetasMensagem = new TF_ImpressaoEtiquetasMensagem(dono);
    return *F_ImpressaoEtiquetasMensagem;
}

TF_ImpressaoEtiquetasMensagem::~TF_ImpressaoEtiquetasMensagem()
{
    if (F_ImpressaoEtiquetasMensagem == this)
        F_ImpressaoEtiquetasMensagem = nullptr;
}

void TF_ImpressaoEtiquetasMensagem::Informa(const QString &mensagem, int tamanhoFonte, TLocalMensagem local,
                                            bool vermelho)
{
    QLabel *destino = local == NoPainel ? Panel1 : Label1;
    Label1->setText(local == NoRotulo ? mensagem : QString());
    Panel1->setText(local == NoPainel ? mensagem : QString());
    QFont fonte = destino->font();
    fonte.setPointSize(tamanhoFonte);
    destino->setFont(fonte);
    destino->setStyleSheet(vermelho ? QStringLiteral("color: red;") : QString());
    mostra(mensagem, tamanhoFonte, false);
}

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
    SpeedButton1->setVisible(true);
    SpeedButton2->setVisible(false);
    SpeedButton3->setVisible(comNao);
    setProperty("interactionText", mensagem);
    setProperty("interactionFontSize", tamanhoFonte);
    return Interaction::exec(*this);
}
