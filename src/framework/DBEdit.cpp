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
    connect(dados, &TCachedQuery::dataChanged, this, mostra);
    mostraCampo();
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
    alterado = false;
    if (dados->State() == TCachedQuery::dsBrowse)
        dados->Edit();
    dados->setFieldValue(DataField, text());
}

void TDBEdit::focusOutEvent(QFocusEvent *event)
{
    ProtegeEvento([this] { UpdateRecord(); });
    QLineEdit::focusOutEvent(event);
}
