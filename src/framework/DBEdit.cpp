/*
 * Keeps a line edit in step with one field of a query's current row. The query's signals lead to
 * mostraCampo, which copies the field into the edit, while typing sets alterado and puts the row
 * into edit. Losing the focus calls UpdateRecord, which writes the text back and clears the flag.
 */
#include "DBEdit.h"

#include "entry/CachedQuery.h"
#include "entry/U_Erro.h"

#include <QFocusEvent>

TDBEdit::TDBEdit(TCachedQuery *dataSource, const QString &dataField, QWidget *parent)
    : QLineEdit(parent), DataField(dataField), dados(dataSource)
{
    const auto mostra = [this] { mostraCampo(); };
    connect(dados, &TCachedQuery::AfterOpen, this, mostra);
    connect(dados, &TCachedQuery::currentRowChanged, this, mostra);
    connect(dados, &TCachedQuery::modelReset, this, mostra);
    // A value written to another field leaves this one's typing alone.
    connect(dados, &TCachedQuery::dataChanged, this, [this](const QModelIndex &de, const QModelIndex &ate) {
        // An unknown field gives -1, which lies below every changed column, so nothing is redrawn.
        const int coluna = dados->FieldIndex(DataField);
        if (coluna >= de.column() && coluna <= ate.column())
            mostraCampo();
    });
    mostraCampo();
    // textEdited comes only from the user's typing; the setText in mostraCampo does not raise it,
    // so showing a value never marks the edit as changed.
    connect(this, &QLineEdit::textEdited, this, [this] {
        alterado = true;
        ProtegeEvento([this] {
            if (dados->State() == TCachedQuery::dsBrowse)
                dados->Edit();
        });
    });
}

void TDBEdit::mostraCampo()
{
    // Without this, a refresh of the query would overwrite what the user is still typing.
    if (alterado && hasFocus())
        return;
    alterado = false;
    if (!dados || !dados->Active() || dados->FieldIndex(DataField) < 0) {
        clear();
        return;
    }
    const int coluna = dados->FieldIndex(DataField);
    const int linha = dados->RecNo();
    setText(linha < 0 ? QString() : dados->data(dados->index(linha, coluna), Qt::DisplayRole).toString());
}

void TDBEdit::UpdateRecord()
{
    if (!alterado || !dados)
        return;
    if (dados->State() == TCachedQuery::dsBrowse)
        dados->Edit();
    dados->setFieldValue(DataField, text());
    // A text the field refused stays pending: no save goes without it.
    alterado = false;
}

void TDBEdit::focusOutEvent(QFocusEvent *event)
{
    ProtegeEvento([this] { UpdateRecord(); });
    QLineEdit::focusOutEvent(event);
}
