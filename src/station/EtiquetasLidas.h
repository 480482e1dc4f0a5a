#pragma once

#include "labels/TDataSetEstacao.h"

#include <QList>

// The internal labels read for the box being weighed (qEtq): bar code, the
// label's id and its product, in the order they were read; the current row
// is the last one taken. The label worker links them to the box it records
// and reopens the list, which leaves it empty for the next box.
class TEtiquetasLidas : public TDataSetEstacao {
    Q_OBJECT
public:
    struct Linha {
        QString CODBAR_ETIQUETA;
        double ID = 0;
        double CODIGO_PRODUTO = 0;
    };

    using TDataSetEstacao::TDataSetEstacao;

    int Count() const { return int(linhas.size()); }
    const Linha &Item(int indice) const { return linhas.at(indice); }
    bool Contem(const QString &codigoBarra) const;
    // Appends a label; it becomes the current row.
    void Append(const Linha &linha);
    // The label of the current row; null fields past the last row.
    Linha Atual() const;

    bool Active() const override { return ativo; }
    // Opens the list empty.
    void Open() override;
    void Close() override;
    bool IsEmpty() const override { return linhas.isEmpty(); }
    void First() override { atual = linhas.isEmpty() ? -1 : 0; }
    void Next() override;
    bool Eof() const override { return atual < 0; }
    QVariant FieldByName(const QString &campo) const override;
    bool Locate(const QString &campo, const QVariant &valor) override;

private:
    QList<Linha> linhas;
    int atual = -1;
    bool ativo = true;
};
