/*
 * Builds a printable listing from a grid and prints it page by page. CriaRelatorio must run first:
 * it fills the heading and detail bands in parallel, one entry in each per printed column.
 * ImprimeCorpo then draws the headings and as many rows as fit, with proximaLinha carrying the
 * position from one page to the next.
 */
#include "U_Listagem5.h"

#include "entry/CachedQuery.h"

#include <QHeaderView>
#include <QPainter>
#include <QTableView>

namespace {

constexpr int kAlturaLinha = 16;
constexpr int kDeslocamentoRodape = 328;

} // namespace

void TF_Listagem5::CriaRelatorio(QTableView *Grid)
{
    // A grid with another kind of model leaves DataSet null and the bands empty; ImprimeCorpo then
    // has no rows to print.
    DataSet = qobject_cast<TCachedQuery *>(Grid->model());
    if (!DataSet)
        return;
    const QHeaderView *colunas = Grid->horizontalHeader();
    for (int visual = 0; visual < colunas->count(); ++visual) {
        const int coluna = colunas->logicalIndex(visual);
        if (colunas->isSectionHidden(coluna))
            continue;
        TQRLabel titulo;
        titulo.Name = QStringLiteral("QRLabel_") + QString::number(coluna);
        titulo.Caption = DataSet->headerData(coluna, Qt::Horizontal, Qt::DisplayRole).toString();
        // Each column starts where the last accepted one ends: widths 100 and 80 give lefts 0 and
        // 100.
        titulo.Left = ColumnHeaderBand1.isEmpty() ? 0 : ColumnHeaderBand1.last().Left + ColumnHeaderBand1.last().Width;
        titulo.Width = Grid->columnWidth(coluna);
        titulo.Bold = true;
        TQRDBText texto{DataSet->FieldNames().value(coluna), titulo.Left, titulo.Width};
        if (DataSet->FieldKind(coluna) == TFieldKind::Numero) {
            titulo.Alignment = Qt::AlignRight;
            texto.Alignment = Qt::AlignRight;
        }
        const int fim = texto.Left + texto.Width;
        // The orientation test lets the turn, and the footer shift that goes with it, happen once.
        // BandWidth() is asked again below to judge the column on the turned page.
        if (fim > BandWidth() && Orientation == QPageLayout::Portrait) {
            Orientation = QPageLayout::Landscape;
            for (TQRLabel *rodape : {&QRLabel5, &QRSysData1, &QRLabel6, &QRSysData2})
                rodape->Left += kDeslocamentoRodape;
        }
        // A column left out takes no space, so a narrower one after it may still be printed.
        if (fim > BandWidth())
            continue;
        ColumnHeaderBand1 << titulo;
        DetailBand1 << texto;
    }
}

QStringList TF_Listagem5::ColunasImpressas() const
{
    QStringList captions;
    for (const TQRLabel &titulo : ColumnHeaderBand1)
        captions << titulo.Caption;
    return captions;
}

bool TF_Listagem5::ImprimeCorpo(QPainter &painter, int topo, int base)
{
    int y = topo;
    for (const TQRLabel &titulo : std::as_const(ColumnHeaderBand1)) {
        QFont fonte = painter.font();
        fonte.setBold(true);
        painter.setFont(fonte);
        painter.drawText(QRect(titulo.Left, y, titulo.Width, kAlturaLinha), int(titulo.Alignment | Qt::AlignVCenter),
                         titulo.Caption);
    }
    QFont fonte = painter.font();
    fonte.setBold(false);
    painter.setFont(fonte);
    y += kAlturaLinha + 2;
    if (!DataSet)
        return false;
    for (; proximaLinha < DataSet->rowCount(); ++proximaLinha) {
        // A row may end exactly at the base. With topo 0 and base 50, rows at 18 and 34 fit; the
        // next, at 50, would end at 66, so true is returned and that row opens the next page.
        if (y + kAlturaLinha > base)
            return true;
        for (const TQRDBText &texto : std::as_const(DetailBand1)) {
            const int coluna = DataSet->FieldIndex(texto.DataField);
            const QString valor = DataSet->data(DataSet->index(proximaLinha, coluna), Qt::DisplayRole).toString();
            painter.drawText(QRect(texto.Left, y, texto.Width, kAlturaLinha), int(texto.Alignment | Qt::AlignVCenter),
                             valor);
        }
        y += kAlturaLinha;
    }
    return false;
}
