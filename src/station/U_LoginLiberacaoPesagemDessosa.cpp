#include "U_LoginLiberacaoPesagemDessosa.h"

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

TF_LoginLiberacaoPesagemDesossa::TF_LoginLiberacaoPesagemDesossa(QWidget *parent)
    : QDialog(parent), Edit1(new QLineEdit(this)), Edit2(new QLineEdit(this)),
      SpeedButton2(new QPushButton(QStringLiteral("&OK"), this)),
      SpeedButton1(new QPushButton(QStringLiteral("&Cancela"), this)), Database_Login(new TDatabase(this))
{
    setObjectName(QStringLiteral("F_LoginLiberacaoPesagemDesossa"));
    setWindowTitle(QStringLiteral("Login para Liberação"));
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2->setObjectName(QStringLiteral("Edit2"));
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    Database_Login->setObjectName(QStringLiteral("Database_Login"));
    Edit2->setEchoMode(QLineEdit::Password);
    connect(Edit2, &QLineEdit::textEdited, this, [this](const QString &texto) {
        if (texto != texto.toLower())
            Edit2->setText(texto.toLower());
    });

    auto *campos = new QFormLayout;
    campos->addRow(QStringLiteral("Usuário"), Edit1);
    campos->addRow(QStringLiteral("Senha"), Edit2);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(SpeedButton2);
    botoes->addWidget(SpeedButton1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(botoes);
    layout->addLayout(campos);
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { ProtegeEvento([this] { SpeedButton2Click(); }); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
}

void TF_LoginLiberacaoPesagemDesossa::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    ProtegeEvento([this] {
        Edit1->setText(UsuarioBanco());
        Edit2->setFocus();
    });
}

void TF_LoginLiberacaoPesagemDesossa::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: SpeedButton2->click(); return;
    case Qt::Key_Escape: SpeedButton1->click(); return;
    default: QDialog::keyPressEvent(event);
    }
}

void TF_LoginLiberacaoPesagemDesossa::SpeedButton2Click()
{
    Conected = ConectaUsuario(*Database_Login, Edit1->text(), Edit2->text());
    if (Conected) {
        Username = Edit1->text();
        TQuery q;
        q.setSql(QStringLiteral("SELECT USER_ID FROM ALL_USERS WHERE USERNAME = :USUARIO"));
        q.bindText(QStringLiteral("USUARIO"), Username.toUpper());
        q.Open();
        UserCode = q.Eof() ? 0 : int(q.AsInteger(QStringLiteral("USER_ID")));
    }
    accept();
}

void TF_LoginLiberacaoPesagemDesossa::SpeedButton1Click()
{
    Database_Login->Close();
    reject();
}
