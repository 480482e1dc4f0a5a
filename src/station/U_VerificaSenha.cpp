/*
 * Asks for a password and accepts only when ConectaUsuario succeeds with it on this window's own
 * Database_Login. Each showing goes through FormShow, which puts back the current user and clears
 * the last outcome. Enter then walks from the user to the password and on to SpeedButton2Click,
 * where a wrong pair leaves the window open for another try.
 */
#include "U_VerificaSenha.h"

#include "entry/Interaction.h"
#include "entry/Query.h"
#include "entry/U_Datamodule_Library.h"
#include "entry/U_Erro.h"
#include "entry/U_KORVA.h"
#include "framework/PreviaTeclado.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

TF_VerificaSenha::TF_VerificaSenha(QWidget *parent)
    : TFilter5(parent), Usuario(new QLineEdit(Corpo)), Senha(new QLineEdit(Corpo)), Database_Login(new TDatabase(this))
{
    setObjectName(QStringLiteral("F_VerificaSenha"));
    setWindowTitle(QStringLiteral("Login"));
    Usuario->setObjectName(QStringLiteral("Usuario"));
    Senha->setObjectName(QStringLiteral("Senha"));
    Database_Login->setObjectName(QStringLiteral("Database_Login"));
    Senha->setEchoMode(QLineEdit::Password);
    connect(Senha, &QLineEdit::textEdited, this, [this](const QString &texto) {
        // Rewriting only when a capital was typed keeps the cursor in place otherwise. The signal
        // fires for the operator's edits and not for setText, so this does not call itself.
        if (texto != texto.toLower())
            Senha->setText(texto.toLower());
    });
    connect(Usuario, &QLineEdit::editingFinished, this, [this] { Usuario->setText(Usuario->text().toUpper()); });

    auto *campos = new QFormLayout(Corpo);
    campos->addRow(QStringLiteral("Usuário"), Usuario);
    campos->addRow(QStringLiteral("Senha"), Senha);
}

void TF_VerificaSenha::showEvent(QShowEvent *event)
{
    TFilter5::showEvent(event);
    ProtegeEvento([this] { FormShow(); });
}

void TF_VerificaSenha::FormShow()
{
    Usuario->setText(UsuarioBanco());
    // Cleared at every showing, so a success from an earlier use cannot pass for a new one.
    Conectou = false;
    if (Senha->isEnabled())
        Senha->setFocus();
}

bool TF_VerificaSenha::FormKeyPress(QKeyEvent *key)
{
    const bool enter = EhEnter(key);
    if (Usuario->hasFocus() && enter) {
        // Raised here as well as on editingFinished, because this branch consumes the Enter key
        // before the edit sees it.
        Usuario->setText(Usuario->text().toUpper());
        Senha->setFocus();
        return true;
    }
    if ((Senha->hasFocus() && enter) || ((Usuario->hasFocus() || Senha->hasFocus()) && key->key() == Qt::Key_Escape)) {
        SpeedButton2->click();
        return true;
    }
    return TFilter5::FormKeyPress(key);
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
    // Neither accept nor reject has run, so the operator can simply type the password again.
    Senha->setFocus();
}
