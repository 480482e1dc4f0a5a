#include "U_VerificaSenha.h"

#include "entry/Interaction.h"
#include "entry/Query.h"
#include "entry/U_Datamodule_Library.h"
#include "entry/U_Erro.h"
#include "entry/U_KORVA.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TF_VerificaSenha::TF_VerificaSenha(QWidget *parent)
    : QDialog(parent), Usuario(new QLineEdit(this)), Senha(new QLineEdit(this)),
      SpeedButton2(new QPushButton(QStringLiteral("&OK"), this)),
      SpeedButton1(new QPushButton(QStringLiteral("&Cancela"), this)), Database_Login(new TDatabase(this))
{
    setObjectName(QStringLiteral("F_VerificaSenha"));
    setWindowTitle(QStringLiteral("Login"));
    Usuario->setObjectName(QStringLiteral("Usuario"));
    Senha->setObjectName(QStringLiteral("Senha"));
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    Database_Login->setObjectName(QStringLiteral("Database_Login"));
    Senha->setEchoMode(QLineEdit::Password);
    connect(Senha, &QLineEdit::textEdited, this, [this](const QString &texto) {
        if (texto != texto.toLower())
            Senha->setText(texto.toLower());
    });
    connect(Usuario, &QLineEdit::editingFinished, this, [this] { Usuario->setText(Usuario->text().toUpper()); });
    Usuario->installEventFilter(this);
    Senha->installEventFilter(this);

    auto *campos = new QFormLayout;
    campos->addRow(QStringLiteral("Usuário"), Usuario);
    campos->addRow(QStringLiteral("Senha"), Senha);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(SpeedButton2);
    botoes->addWidget(SpeedButton1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(botoes);
    layout->addLayout(campos);
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { ProtegeEvento([this] { SpeedButton2Click(); }); });
    connect(SpeedButton1, &QPushButton::clicked, this, &QDialog::reject);
}

void TF_VerificaSenha::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    ProtegeEvento([this] { FormShow(); });
}

void TF_VerificaSenha::FormShow()
{
    Usuario->setText(UsuarioBanco());
    Conectou = false;
    if (Senha->isEnabled())
        Senha->setFocus();
}

// Enter in the user moves to the password, Enter in the password confirms;
// Esc in either confirms too.
bool TF_VerificaSenha::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int tecla = static_cast<QKeyEvent *>(event)->key();
    const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    if (watched == Usuario && enter) {
        Usuario->setText(Usuario->text().toUpper());
        Senha->setFocus();
        return true;
    }
    if ((watched == Senha && enter) || tecla == Qt::Key_Escape) {
        SpeedButton2->click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TF_VerificaSenha::SpeedButton2Click()
{
    TQuery Query1;
    Query1.setSql(QStringLiteral("SELECT /*PRG #4760*/ * FROM DUAL"));
    Query1.Open();
    Conectou = ConectaUsuario(*Database_Login, Usuario->text(), Senha->text());
    if (Conectou) {
        accept();
        return;
    }
    Interaction::error(QStringLiteral("Erro"), QStringLiteral("Senha e usuário não combinam !"));
    Senha->setFocus();
}
