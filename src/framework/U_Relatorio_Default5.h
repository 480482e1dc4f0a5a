#pragma once

#include <QImage>
#include <QPageLayout>
#include <QString>

class QPainter;
class QPrinter;

// A text of a report band, placed in report units (1/96 inch from the left
// margin).
struct TQRLabel {
    QString Name;
    QString Caption;
    int Left = 0;
    int Width = 0;
    bool Bold = false;
    Qt::Alignment Alignment = Qt::AlignLeft;
};

// The report base: A4 portrait with 10 mm margins; a page header with the
// company's logo (QRImage1) at the top left, the title (QRLabel1) on the
// right and a rule; a page footer with the system's name, "Emissão:" with
// the printing date and time and "Página:" with the page number, over a
// rule. A report derives from it and draws its own bands between header and
// footer (ImprimeCorpo); callers set the title, then Preview it on screen or
// write it to a PDF file (GeraPDF).
class TF_Relatorio_Default5 {
public:
    TF_Relatorio_Default5();
    virtual ~TF_Relatorio_Default5() = default;

    QString QRLabel1; // the title
    struct TQRImage {
        QImage Picture;
        bool Enabled = true;
        int Tag = 0; // 1 once the logo was loaded
    } QRImage1;
    TQRLabel QRLabel4;   // the system's name
    TQRLabel QRLabel5;   // "Emissão:"
    TQRLabel QRSysData1; // date and time of printing
    TQRLabel QRLabel6;   // "Página:"
    TQRLabel QRSysData2; // page number
    QPageLayout::Orientation Orientation = QPageLayout::Portrait;

    // The width of a band in report units, by the page's orientation.
    int BandWidth() const;

    void QuickRepBeforePrint();
    void QRBand2BeforePrint();

    // Shows the report in the print preview (through Interaction).
    void Preview();
    void GeraPDF(const QString &arquivo);
    void Print(QPrinter &printer);

protected:
    static constexpr int kAlturaCabecalho = 64;
    static constexpr int kAlturaRodape = 34;

    // Draws the body from `topo` down to `base` (report units); returns true
    // while there is more to draw on a next page.
    virtual bool ImprimeCorpo(QPainter &painter, int topo, int base) = 0;
    // Before the first page.
    virtual void Inicia() {}

private:
    void CarregaLogotipo();
    void ImprimeCabecalho(QPainter &painter);
    void ImprimeRodape(QPainter &painter, int base, int pagina, const QString &emissao);
};
