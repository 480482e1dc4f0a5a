#pragma once

#include "framework/C_Filter5.h"

class QPlainTextEdit;
class TCachedQuery;

// The editor of a free SQL text of the production parameters: Memo1 shows
// the record's text; OK writes the whole memo, as typed and unchecked, into
// the record being edited; Cancela leaves it unchanged. This one edits the
// bar-code SQL (SQL_CODIGO_BARRAS).
class TF_ParametroSQL : public TFilter5 {
    Q_OBJECT
public:
    explicit TF_ParametroSQL(TCachedQuery *registro, QWidget *parent = nullptr)
        : TF_ParametroSQL(registro, QStringLiteral("SQL_CODIGO_BARRAS"), parent)
    {
    }

    QPlainTextEdit *Memo1;

    void SpeedButton2Click() override;
    // Enter makes a new line in the memo.
    bool FormKeyPress(QKeyEvent *key) override;

protected:
    TF_ParametroSQL(TCachedQuery *registro, const QString &campo, QWidget *parent);

private:
    TCachedQuery *registro;
    QString campo;
};

// The rail-label SQL (SQL_CARNE_COM_OSSO), which the label station runs as
// its rail-label query when it is not empty.
class TF_ParametroSQLEtiquetaTendal : public TF_ParametroSQL {
    Q_OBJECT
public:
    explicit TF_ParametroSQLEtiquetaTendal(TCachedQuery *registro, QWidget *parent = nullptr);
};
