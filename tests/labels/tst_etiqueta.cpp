// The label record's companions: layout parameters by name and the number
// pictures of box numbers and messages.
#include "labels/FormatoNumero.h"
#include "labels/TParametrosEtiqueta.h"

#include <QtTest>

// Qt Test runs each private slot as a test of its own, except those ending in _data, which fill
// the table of rows for the slot of the same name. There is no shared fixture: every test builds
// its own values.
class TstEtiqueta : public QObject {
    Q_OBJECT

private slots:
    void parametroPorNome();
    void picture_data();
    void picture();
    void floatToStr_data();
    void floatToStr();
};

// Add returns the index of the new entry and accepts a name that is already there in another case.
void TstEtiqueta::parametroPorNome()
{
    TParametrosEtiquetaList lista;
    QCOMPARE(lista.Add({QStringLiteral("NUMERO_CAIXA"), QStringLiteral("00000001"), 1}), 0);
    QCOMPARE(lista.Add({QStringLiteral("ID_LOTE_ENTRADA"), 10.0, 6}), 1);
    QCOMPARE(lista.Add({QStringLiteral("id_lote_entrada"), 20.0, 6}), 2);

    // Entries 1 and 2 differ only in case. Asking with the exact spelling of entry 2 must still
    // give entry 1 with its 10.0: case is ignored and the first one added wins.
    const TParametrosEtiqueta *achado = lista.GetParam(QStringLiteral("id_lote_entrada"));
    QVERIFY(achado);
    QCOMPARE(achado->valor.toDouble(), 10.0);
    QCOMPARE(lista.Params(QStringLiteral("Numero_Caixa"))->valor.toString(), QStringLiteral("00000001"));
    // An unknown name gives a null pointer, so a caller has to check before reading valor.
    QCOMPARE(lista.GetParam(QStringLiteral("PESO")), nullptr);
    QCOMPARE(lista.Count(), 3);
    // The later duplicate is hidden from the lookup by name but stays reachable by index.
    QCOMPARE(lista.Items(2).valor.toDouble(), 20.0);
}

void TstEtiqueta::picture_data()
{
    QTest::addColumn<QString>("formato");
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("box number") << "00000000" << 42.0 << "00000042";
    // Zeros set a minimum width, not a maximum: digits beyond the picture are kept, never cut.
    QTest::newRow("longer than the picture") << "000" << 12345.0 << "12345";
    QTest::newRow("factory code") << "000" << 7.0 << "007";
    QTest::newRow("optional digits") << "####0" << 42.0 << "42";
    QTest::newRow("kilograms") << "0.000 Kg" << 11.5 << "11.500 Kg";
    QTest::newRow("rounded") << "#####0.00" << 15.005 << "15.01";
    QTest::newRow("thousands") << "#,##0.000" << 1234567.5 << "1,234,567.500";
    QTest::newRow("small with thousands") << "#,##0.000" << 19.5 << "19.500";
    QTest::newRow("negative") << "0.00" << -2.5 << "-2.50";
    QTest::newRow("two digits") << "00" << 3.0 << "03";
    // Box-number pictures: characters between digit places stay where they
    // are, quoted text is written without its quotes.
    QTest::newRow("dash between digits") << "00000-000" << 12345678.0 << "12345-678";
    // Digits fill the places from the right: 42 becomes 00000042, whose last three digits go after
    // the dash.
    QTest::newRow("dash, short number") << "00000-000" << 42.0 << "00000-042";
    // Surplus digits go in front of the leftmost place, so 56 follows the dash and 1234 precedes
    // it.
    QTest::newRow("dash, long number") << "00-00" << 123456.0 << "1234-56";
    QTest::newRow("quoted dot is no decimal point") << "00000\".\"000" << 12345678.0 << "12345.678";
    QTest::newRow("quoted prefix") << "\"CX\"000000" << 42.0 << "CX000042";
    QTest::newRow("single-quoted prefix") << "'A-'0000" << 7.0 << "A-0007";
}

void TstEtiqueta::picture()
{
    QFETCH(QString, formato);
    QFETCH(double, valor);
    QFETCH(QString, esperado);
    QCOMPARE(FormatFloat(formato, valor), esperado);
}

void TstEtiqueta::floatToStr_data()
{
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("whole") << 10.0 << "10";
    QTest::newRow("grams") << 10500.0 << "10500";
    QTest::newRow("fraction") << 10.25 << "10.25";
    // The product is 0.30000000000000004 as a double, so the text must be rounded to fewer digits
    // than the full precision.
    QTest::newRow("binary fraction") << 0.1 * 3 << "0.3";
}

void TstEtiqueta::floatToStr()
{
    QFETCH(double, valor);
    QFETCH(QString, esperado);
    QCOMPARE(FloatToStr(valor), esperado);
}

QTEST_GUILESS_MAIN(TstEtiqueta)
#include "tst_etiqueta.moc"
