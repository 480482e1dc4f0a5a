#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// The company's production parameter record (KORVA_PCP.PARAMETROS), one
// descriptor a column: what it holds, what a new record gets, which screen
// place edits it and with what editor. The list's statements, the new
// record's defaults and the detail screen's fields are all made from this
// one table.

// How a column is edited on the detail screen.
enum class TEditorParametro {
    Nenhum,        // carried unchanged: no control edits it
    Marca,         // check box, 1 on / 0 off
    Numero,        // number edit
    Texto,         // text edit
    Hora,          // time of day (HH:MM) kept as a date-time
    HoraJob,       // the blocking job's hour: HH:MM edit over DESC_HR_EXECUCAO_BLOQUEIO
    TipoMovimento, // code of KORVA_MAT.TIPO_MOVIMENTACAO, with its description beside it
    Layout,        // ID_LAYOUT_EXP of KORVA_VEN.LAYOUT_EXP, with its description
    Codigo,        // a code of another table, with its description
    Opcoes,        // radio buttons, one stored value each
    Modelo,        // drop-down of the technical-sheet models
    Contador,      // spin edit of whole numbers 1 to 9
    SQL,           // free SQL text edited in its own dialog
    Exibe,         // shown, never typed
};

// Which statements write a column.
enum class TEscritaParametro {
    Sempre,       // insert and update
    SoInsercao,   // insert only (the key, the company, two carried types)
    Nunca,        // read only
};

struct TColunaParametro {
    QString nome;        // column of KORVA_PCP.PARAMETROS
    QString tipoSql;     // declared type: NUMBER, VARCHAR2(n), DATE
    QVariant padrao;     // value of a new record; null when blank
    TEditorParametro editor = TEditorParametro::Nenhum;
    QString lugar;       // the screen place: tab and groups, "Estoque/Produção/Reprocessamento"
    QString rotulo;      // caption
    QString sufixo;      // text after the editor ("Meses", "dias de Vencer")
    bool mesmaLinha = false; // shown on the previous field's line
    TEscritaParametro escrita = TEscritaParametro::Sempre;
    // Look-ups: the description column the list selects beside the code,
    // read from `tabela` (its DESCRICAO) by its key column `chave`.
    QString descricao;
    QString tabela;
    QString chave;
    // Options ("valor=texto" per item) of radio buttons.
    QStringList opcoes;
    int decimais = -1;   // shown decimals of a number; -1 as typed
};

// Every column of the record, in the order of the screen's tabs.
const QList<TColunaParametro> &ColunasParametros();
// The descriptor of a column (case-insensitive); nullptr when unknown.
const TColunaParametro *ColunaParametro(const QString &nome);
// The descriptors placed exactly at `lugar`, in table order.
QList<const TColunaParametro *> ColunasNoLugar(const QString &lugar);
