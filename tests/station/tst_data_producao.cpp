// The rules that choose a label's production date, and the window of dates
// a weighing may carry.
#include "station/DataProducao.h"

#include <QtTest>

// Checks the date rules by calling them directly with fixed dates, passing the production or
// server day in as an argument. Qt Test runs each test slot once per row built by the slot of the
// same name ending in _data, so a new case needs only a new row.
class TstDataProducao : public QObject {
    Q_OBJECT

private slots:
    void labelDateSource_data();
    void labelDateSource();
    void productionDateWindow_data();
    void productionDateWindow();
};

namespace {
// The four dates differ, so a result shows which source it came from.
const QDate kDia(2026, 3, 10);
const QDate kEtiqueta(2026, 3, 1);
const QDate kProducao(2026, 3, 2);
const QDate kAbate(2026, 3, 3);
} // namespace

void TstDataProducao::labelDateSource_data()
{
    // Names and types here must match the QFETCH calls in labelDateSource, and rows stream their
    // values in this column order.
    QTest::addColumn<bool>("carneComOsso");
    QTest::addColumn<QDate>("dataEtiqueta");
    QTest::addColumn<QDate>("dataProducao");
    QTest::addColumn<QDate>("dataAbate");
    QTest::addColumn<bool>("dataAbateComoProducao");
    QTest::addColumn<QDate>("etiqueta");
    QTest::addColumn<QDate>("producao");

    QTest::newRow("the item's label date first") << false << kEtiqueta << kProducao << kAbate << true << kEtiqueta
                                                 << kProducao;
    QTest::newRow("then its production date") << false << QDate() << kProducao << kAbate << true << kProducao
                                              << kProducao;
    // The two results part here: the label takes the 3rd, while the production date ignores the
    // slaughter date and falls back to the 10th.
    QTest::newRow("then its slaughter date, when the destination says so")
        << false << QDate() << QDate() << kAbate << true << kAbate << kDia;
    QTest::newRow("a slaughter date alone does not count") << false << QDate() << QDate() << kAbate << false << kDia
                                                           << kDia;
    QTest::newRow("no date of the item: the production day") << false << QDate() << QDate() << QDate() << true
                                                             << kDia << kDia;
    // All three item dates are set, yet both results are the 10th.
    QTest::newRow("bone-in lines: always the production day") << true << kEtiqueta << kProducao << kAbate << true
                                                              << kDia << kDia;
}

void TstDataProducao::labelDateSource()
{
    QFETCH(bool, carneComOsso);
    QFETCH(QDate, dataEtiqueta);
    QFETCH(QDate, dataProducao);
    QFETCH(QDate, dataAbate);
    QFETCH(bool, dataAbateComoProducao);
    QFETCH(QDate, etiqueta);
    QFETCH(QDate, producao);
    // All three members are QDate, so a swapped order would still compile.
    const TDatasItem item{dataEtiqueta, dataProducao, dataAbate};
    QCOMPARE(DataEtiquetaItem(carneComOsso, item, dataAbateComoProducao, kDia), etiqueta);
    QCOMPARE(DataProducaoItem(carneComOsso, item, kDia), producao);
}

void TstDataProducao::productionDateWindow_data()
{
    QTest::addColumn<int>("dias");
    QTest::addColumn<int>("deslocamento");
    QTest::addColumn<bool>("aceita");
    // Runs one day past each end: -4 is the 6th and refused, -3 is the 7th and accepted.
    for (int d = -4; d <= 4; ++d)
        QTest::addRow("3 days, %+d", d) << 3 << d << (d >= -3 && d <= 3);
    // A limit of 0 leaves a window of one day, not an open one.
    QTest::newRow("0 days, the server's date") << 0 << 0 << true;
    QTest::newRow("0 days, the day before") << 0 << -1 << false;
}

// With the server date on the 10th and a limit of 3 days, the 7th to the
// 13th are accepted, both ends included.
void TstDataProducao::productionDateWindow()
{
    QFETCH(int, dias);
    QFETCH(int, deslocamento);
    QFETCH(bool, aceita);
    QCOMPARE(JanelaDataProducao(kDia, dias).contem(kDia.addDays(deslocamento)), aceita);
}

QTEST_MAIN(TstDataProducao)
#include "tst_data_producao.moc"
