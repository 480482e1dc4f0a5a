/*
 * Edits one text column of a record in a memo. The constructor loads the column named by campo,
 * and the OK handler puts the memo's text back through GravaNoCampo, so the record must outlive
 * the window. The rail-label class differs only in its column and object name.
 */
#include "U_ParametroSQL.h"

#include "entry/CachedQuery.h"
#include "framework/DBControles.h"
#include "framework/PreviaTeclado.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TF_ParametroSQL::TF_ParametroSQL(TCachedQuery *registro, const QString &campo, QWidget *parent)
    : TFilter5(parent), Memo1(new QPlainTextEdit(Corpo)), registro(registro), campo(campo)
{
    setObjectName(QStringLiteral("F_ParametroSQL"));
    setWindowTitle(QStringLiteral("SQL Código de Barras"));
    resize(640, 420);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setFont(QFont(QStringLiteral("Monospace")));
    Memo1->setPlainText(registro->FieldByName(campo).toString());
    auto *layout = new QVBoxLayout(Corpo);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Memo1);
}

void TF_ParametroSQL::SpeedButton2Click()
{
    // The text goes into the record before the base class handles OK.
    GravaNoCampo(registro, campo, Memo1->toPlainText());
    TFilter5::SpeedButton2Click();
}

bool TF_ParametroSQL::FormKeyPress(QKeyEvent *key)
{
    // Returning false here skips the base key handling, which still receives Enter when another
    // control has the focus.
    if (EhEnter(key) && focusWidget() == Memo1)
        return false;
    return TFilter5::FormKeyPress(key);
}

TF_ParametroSQLEtiquetaTendal::TF_ParametroSQLEtiquetaTendal(TCachedQuery *registro, QWidget *parent)
    : TF_ParametroSQL(registro, QStringLiteral("SQL_CARNE_COM_OSSO"), parent)
{
    setObjectName(QStringLiteral("F_ParametroSQLEtiquetaTendal"));
}
