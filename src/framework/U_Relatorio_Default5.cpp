/*
 * Paints a paged A4 report: a fixed header and footer around a body that the derived class draws.
 * Preview and GeraPDF each prepare a QPrinter and hand it to Print, which loads the logo, calls
 * Inicia once and then adds pages until ImprimeCorpo returns false. Coordinates are in units of
 * 1/96 inch, which the painter scales to the printer's resolution. The header leaves an 8 point
 * plain font on the painter, and the body starts from it.
 */
#include "U_Relatorio_Default5.h"

#include "entry/Interaction.h"
#include "entry/U_KORVA.h"

#include <QDateTime>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace {

constexpr double kUnidadesPorPolegada = 96.0;

void desenhaTexto(QPainter &painter, const TQRLabel &label, int y, int altura)
{
    // Bold is set from every label, on or off, so that a bold label does not pass its weight to
    // the next one.
    QFont fonte = painter.font();
    fonte.setBold(label.Bold);
    painter.setFont(fonte);
    painter.drawText(QRect(label.Left, y, label.Width, altura), int(label.Alignment | Qt::AlignVCenter),
                     label.Caption);
}

} // namespace

TF_Relatorio_Default5::TF_Relatorio_Default5()
{
    QRLabel1 = QStringLiteral("Título do Relatório");
    QRLabel4 = {QStringLiteral("QRLabel4"), QStringLiteral("KORVA - Produção"), 0, 300};
    QRLabel5 = {QStringLiteral("QRLabel5"), QStringLiteral("Emissão:"), 400, 50};
    QRSysData1 = {QStringLiteral("QRSysData1"), QString(), 450, 130};
    QRLabel6 = {QStringLiteral("QRLabel6"), QStringLiteral("Página:"), 600, 50};
    QRSysData2 = {QStringLiteral("QRSysData2"), QString(), 650, 68, false, Qt::AlignRight};
}

int TF_Relatorio_Default5::BandWidth() const
{
    // A4 less 10 mm on each side: 190 mm across a portrait page, 277 mm
    // across a landscape one.
    const double milimetros = Orientation == QPageLayout::Portrait ? 190.0 : 277.0;
    // The cast cuts the fraction: 190 mm gives 718 units and 277 mm gives 1046. In portrait the
    // page number's label (650 + 68) ends exactly at 718.
    return int(milimetros / 25.4 * kUnidadesPorPolegada);
}

void TF_Relatorio_Default5::CarregaLogotipo()
{
    if (!QRImage1.Enabled || QRImage1.Tag != 0)
        return;
    // Marked before the attempt, so a logo that is missing or fails to load is not asked for again
    // on each page.
    QRImage1.Tag = 1;
    try {
        const QImage logotipo = LogotipoEmpresa();
        if (!logotipo.isNull())
            QRImage1.Picture = logotipo;
    } catch (...) {
        // The report prints without the logo.
    }
}

void TF_Relatorio_Default5::QuickRepBeforePrint() { CarregaLogotipo(); }
void TF_Relatorio_Default5::QRBand2BeforePrint() { CarregaLogotipo(); }

void TF_Relatorio_Default5::Preview()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog dialogo(&printer);
    dialogo.setObjectName(QStringLiteral("PreviewDialog"));
    dialogo.setWindowTitle(QRLabel1);
    dialogo.setProperty("interactionText", QRLabel1);
    // The preview asks for painting again when its settings change, so Print must be able to run
    // more than once on the same report.
    QObject::connect(&dialogo, &QPrintPreviewDialog::paintRequested, &dialogo,
                     [this](QPrinter *p) { Print(*p); });
    Interaction::exec(dialogo);
}

void TF_Relatorio_Default5::GeraPDF(const QString &arquivo)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(arquivo);
    Print(printer);
}

void TF_Relatorio_Default5::Print(QPrinter &printer)
{
    // The page layout has to be in place before the painter opens and before the height is taken
    // from it below.
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), Orientation, QMarginsF(10, 10, 10, 10),
                                      QPageLayout::Millimeter));
    QuickRepBeforePrint();
    // Runs on every Print, which lets a derived class go back to its first row for a repeated
    // preview.
    Inicia();
    QPainter painter(&printer);
    // At 1200 dpi the scale is 12.5, so one report unit covers 12.5 device dots.
    const double escala = printer.resolution() / kUnidadesPorPolegada;
    painter.scale(escala, escala);
    // About 1046 units in portrait, which leaves the body the range from 64 to 1012.
    const int altura = int(printer.pageLayout().paintRect(QPageLayout::Inch).height() * kUnidadesPorPolegada);
    const QString emissao = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    for (int pagina = 1;; ++pagina) {
        QRBand2BeforePrint();
        ImprimeCabecalho(painter);
        const bool continua = ImprimeCorpo(painter, kAlturaCabecalho, altura - kAlturaRodape);
        // The footer is drawn before the loop decides to stop, so the last page gets one too.
        ImprimeRodape(painter, altura, pagina, emissao);
        if (!continua)
            break;
        printer.newPage();
    }
}

void TF_Relatorio_Default5::ImprimeCabecalho(QPainter &painter)
{
    const int largura = BandWidth();
    if (QRImage1.Enabled && !QRImage1.Picture.isNull())
        painter.drawImage(QRect(0, 0, 120, 50), QRImage1.Picture);
    QFont fonte = painter.font();
    fonte.setPointSize(14);
    fonte.setBold(true);
    painter.setFont(fonte);
    painter.drawText(QRect(130, 0, largura - 130, 50), int(Qt::AlignRight | Qt::AlignVCenter), QRLabel1);
    painter.drawLine(0, 56, largura, 56);
    // Back to the small font, or the body and footer would start with the title's 14 point bold.
    fonte.setPointSize(8);
    fonte.setBold(false);
    painter.setFont(fonte);
}

void TF_Relatorio_Default5::ImprimeRodape(QPainter &painter, int base, int pagina, const QString &emissao)
{
    // With a base of 1046 the rule is at 1018 and the texts take 1022 to 1042.
    const int topo = base - kAlturaRodape + 6;
    painter.drawLine(0, topo, BandWidth(), topo); // ShapeRodape
    QRSysData1.Caption = emissao;
    QRSysData2.Caption = QString::number(pagina);
    for (const TQRLabel *label : {&QRLabel4, &QRLabel5, &QRSysData1, &QRLabel6, &QRSysData2})
        desenhaTexto(painter, *label, topo + 4, 20);
}
