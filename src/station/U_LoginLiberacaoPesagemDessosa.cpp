/*
 * Checks a user name and password by opening a connection with them, then leaves the outcome in
 * Conected, Username and UserCode for the caller to read once the window has closed.
 */
#include "U_LoginLiberacaoPesagemDessosa.h"

#include "entry/Query.h"
#include "entry/U_Datamodule_Library.h"
#include "entry/U_Erro.h"
#include "entry/U_KORVA.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

TF_LoginLiberacaoPesagemDesossa::TF_LoginLiberacaoPesagemDesossa(QWidget *parent) : TCF_Login(parent)
{
    setObjectName(QStringLiteral("F_LoginLiberacaoPesagemDesossa"));
    setWindowTitle(QStringLiteral("Login para Liberação"));
}

void TF_LoginLiberacaoPesagemDesossa::showEvent(QShowEvent *event)
{
    TCF_Login::showEvent(event);
    // The name is filled in with the current database user, so normally only the password has to
    // be typed.
    ProtegeEvento([this] {
        Edit1->setText(UsuarioBanco());
        Edit2->setFocus();
    });
}

bool TF_LoginLiberacaoPesagemDesossa::FormKeyPress(QKeyEvent *key)
{
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: SpeedButton2->click(); return true;
    case Qt::Key_Escape: SpeedButton1->click(); return true;
    default: return false;
    }
}

void TF_LoginLiberacaoPesagemDesossa::SpeedButton2Click()
{
    Conected = ConectaUsuario(*Database_Login, Edit1->text(), Edit2->text());
    if (Conected) {
        Username = Edit1->text();
        TQuery q;
        q.setSql(QStringLiteral("SELECT USER_ID FROM ALL_USERS WHERE USERNAME = :USUARIO"));
        // Oracle stores unquoted user names in capitals, so the typed name is raised to match;
        // with no row found, UserCode becomes 0.
        q.bindText(QStringLiteral("USUARIO"), Username.toUpper());
        q.Open();
        UserCode = q.Eof() ? 0 : int(q.AsInteger(QStringLiteral("USER_ID")));
    }
    // Reached after a failed connection as well, so the caller must look at Conected and not only
    // at the dialog's result.
    accept();
}

void TF_LoginLiberacaoPesagemDesossa::SpeedButton1Click()
{
    Database_Login->Close();
    reject();
}
