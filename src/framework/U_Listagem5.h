#pragma once

#include "U_Relatorio_Default5.h"

#include <QList>
#include <QStringList>

class QTableView;
class TCachedQuery;

// A data text of the detail band, bound to a field.
struct TQRDBText {
    QString DataField;
    int Left = 0;
    int Width = 0;
    Qt::Alignment Alignment = Qt::AlignLeft;
};

// The listing of a list screen: built at run time from a grid's visible
// columns (caption, width, alignment), one line per row of the grid's
// query. A column that does not fit turns the page to landscape once; one
// that still does not fit is left out.
//   TF_Listagem5 r; r.CriaRelatorio(Grid); r.QRLabel1 = title; r.Preview();
class TF_Listagem5 : public TF_Relatorio_Default5 {
public:
    TCachedQuery *DataSet = nullptr;
    QList<TQRLabel> ColumnHeaderBand1;
    QList<TQRDBText> DetailBand1;

    void CriaRelatorio(QTableView *Grid);
    // The captions of the columns the listing prints, in order.
    QStringList ColunasImpressas() const;

protected:
    void Inicia() override { proximaLinha = 0; }
    bool ImprimeCorpo(QPainter &painter, int topo, int base) override;

private:
    int proximaLinha = 0;
};
