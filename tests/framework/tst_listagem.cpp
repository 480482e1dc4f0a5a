/*
 * Checks the listing that TF_Listagem5 builds from a grid: which columns it prints, when it turns
 * to landscape, how it takes the company's logo, and what reaches the PDF or the preview. The
 * tests show a ListaTeste, hand its grid to CriaRelatorio, inspect the report's fields and write
 * it with GeraPDF; the last one goes through B_Print instead. The items are rebuilt before each
 * test, but the company row is inserted once and keeps its changes.
 */
#include "FormsTeste.h"
#include "ScriptedInteraction.h"

#include "framework/U_Listagem5.h"

#include <QBuffer>
#include <QHeaderView>
#include <QPrintPreviewDialog>
#include <QToolButton>
#include <QtTest>

namespace {

// The page sizes of a PDF written by the listing, in points.
QStringList caixasDePagina(const QString &arquivo)
{
    QFile f(arquivo);
    // An unreadable file gives an empty list, which fails the comparisons in the tests.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray pdf = f.readAll();
    QStringList caixas;
    // Latin-1 turns each byte into one character, so binary parts of the file cannot upset the
    // search.
    static const QRegularExpression mediaBox(QStringLiteral("/MediaBox \\[\\s*0 0 ([\\d.]+) ([\\d.]+)\\s*\\]"));
    for (auto it = mediaBox.globalMatch(QString::fromLatin1(pdf)); it.hasNext();) {
        const auto m = it.next();
        // One entry per page, rounded to whole points: 595.2 by 841.9 becomes 595x842. The length
        // of the list is therefore the page count.
        caixas << QStringLiteral("%1x%2").arg(qRound(m.captured(1).toDouble())).arg(qRound(m.captured(2).toDouble()));
    }
    return caixas;
}

} // namespace

class TstListagem : public QObject {
    Q_OBJECT

    TestHostDatabase *host = nullptr;

private slots:
    void initTestCase()
    {
        host = new TestHostDatabase;
        host->exec(QStringLiteral("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Frigo Teste')"));
        host->syncLibrary();
    }
    void cleanupTestCase() { delete host; }
    void init() { criaItens(*host); }

    // The first row needs 500 and fits upright. In the second, three columns of 300 fit after the
    // turn and the fourth is dropped. In the third, 1100 is too wide even for landscape and is
    // skipped; the other three need just 300, yet the page stays turned.
    void colunasQueCabemOuNao_data()
    {
        QTest::addColumn<QList<int>>("larguras");
        QTest::addColumn<bool>("paisagem");
        QTest::addColumn<QStringList>("impressas");
        QTest::newRow("fits in portrait") << QList<int>{100, 200, 100, 100} << false
                                          << QStringList{"CODIGO", "NOME", "DATA", "PRECO"};
        QTest::newRow("landscape once, the last left out") << QList<int>{300, 300, 300, 300} << true
                                                           << QStringList{"CODIGO", "NOME", "DATA"};
        QTest::newRow("too wide alone is left out, the next prints") << QList<int>{1100, 100, 100, 100} << true
                                                                     << QStringList{"NOME", "DATA", "PRECO"};
    }
    void colunasQueCabemOuNao()
    {
        QFETCH(QList<int>, larguras);
        QFETCH(bool, paisagem);
        QFETCH(QStringList, impressas);
        ListaTeste lista;
        mostra(lista);
        // The widths have to be on the grid before CriaRelatorio runs, as it decides from them
        // what fits.
        for (int i = 0; i < larguras.size(); ++i)
            lista.Grade->setColumnWidth(i, larguras[i]);
        TF_Listagem5 relatorio;
        // Read before the report is laid out, so the shift to the right in landscape can be
        // measured against it.
        const int emissaoRetrato = relatorio.QRLabel5.Left;
        relatorio.CriaRelatorio(lista.Grade);
        QCOMPARE(relatorio.ColunasImpressas(), impressas);
        QCOMPARE(relatorio.Orientation == QPageLayout::Landscape, paisagem);
        QCOMPARE(relatorio.QRLabel5.Left, emissaoRetrato + (paisagem ? 328 : 0));
        QVERIFY(relatorio.QRSysData2.Left + relatorio.QRSysData2.Width <= relatorio.BandWidth());
        // No printed column may reach past the right edge of the band, whichever way the page
        // lies.
        for (const TQRDBText &texto : std::as_const(relatorio.DetailBand1))
            QVERIFY(texto.Left + texto.Width <= relatorio.BandWidth());
        // Alignment follows the column: the price is set to the right, while DATA, the last one
        // left in the second row, is set to the left.
        QCOMPARE(relatorio.DetailBand1.last().Alignment,
                 impressas.last() == QLatin1String("PRECO") ? Qt::AlignRight : Qt::AlignLeft);

        QTemporaryDir pasta;
        const QString pdf = pasta.filePath(QStringLiteral("listagem.pdf"));
        // Given by hand because this test does not go through B_Print, where the title comes with
        // the window title of the list.
        relatorio.QRLabel1 = QStringLiteral("Listagem Itens");
        relatorio.GeraPDF(pdf);
        QCOMPARE(caixasDePagina(pdf), QStringList{paisagem ? QStringLiteral("842x595") : QStringLiteral("595x842")});
    }

    void logotipoDaEmpresa_data()
    {
        QTest::addColumn<bool>("comLogo");
        QTest::newRow("company with a logo") << true;
        QTest::newRow("company without a logo") << false;
    }
    void logotipoDaEmpresa()
    {
        QFETCH(bool, comLogo);
        QByteArray png;
        if (comLogo) {
            QImage imagem(40, 20, QImage::Format_RGB32);
            imagem.fill(Qt::darkBlue);
            // The column gets the bytes of a complete PNG file, not raw pixels, so the report has
            // a format to decode.
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            imagem.save(&buffer, "PNG");
        }
        // The NULL is written explicitly because the company row outlives a data row; without it
        // the second row would still find the logo of the first.
        host->exec(QStringLiteral("UPDATE KORVA_FIS.EMPRESA SET LOGOTIPO = ? WHERE CODIGO_EMPRESA = 1"),
                   {comLogo ? QVariant(png) : QVariant()});
        ListaTeste lista;
        mostra(lista);
        TF_Listagem5 relatorio;
        relatorio.CriaRelatorio(lista.Grade);
        QTemporaryDir pasta;
        const QString pdf = pasta.filePath(QStringLiteral("listagem.pdf"));
        relatorio.GeraPDF(pdf);
        // Tag is 1 with and without a logo, so it says nothing about whether a picture was found;
        // Picture does.
        QCOMPARE(relatorio.QRImage1.Tag, 1);
        QCOMPARE(relatorio.QRImage1.Picture.isNull(), !comLogo);
        if (comLogo)
            QCOMPARE(relatorio.QRImage1.Picture.size(), QSize(40, 20));
        QCOMPARE(caixasDePagina(pdf).size(), 1);
    }

    void imprimirDaListaMostraAVisualizacao()
    {
        ListaTeste lista;
        mostra(lista);
        ScriptedInteraction operador;
        bool visualizacao = false;
        operador.onDialog = [&](QDialog &d) {
            // The dialog is recognised by its type and accepted at once, so no preview waits for
            // an operator.
            visualizacao = qobject_cast<QPrintPreviewDialog *>(&d) != nullptr;
            return int(QDialog::Accepted);
        };
        lista.findChild<QToolButton *>(QStringLiteral("B_Print"))->click();
        QVERIFY(visualizacao);
        QCOMPARE(operador.events().size(), 1);
        // The title is "Listagem" followed by the window title "Itens".
        QCOMPARE(operador.events().first().text, QStringLiteral("Listagem Itens"));
    }
};

QTEST_MAIN(TstListagem)
#include "tst_listagem.moc"
