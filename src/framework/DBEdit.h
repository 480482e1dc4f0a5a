#pragma once

#include "entry/CachedQuery.h"

#include <QLineEdit>
#include <QPointer>

// A data-aware edit: shows one field of the current row of a query; typing
// puts the row into edit, and the text is written to the field when the
// edit loses the focus (or when a save makes the focused field finish).
class TDBEdit : public QLineEdit {
    Q_OBJECT
public:
    TDBEdit(TCachedQuery *dataSource, const QString &dataField, QWidget *parent = nullptr);

    QString DataField;
    TCachedQuery *DataSource() const { return dados; }

    // Writes the typed text to the field when it changed; a text the field
    // refuses raises its error and stays pending.
    void UpdateRecord();

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    QPointer<TCachedQuery> dados;
    bool alterado = false;

    void mostraCampo();
};
