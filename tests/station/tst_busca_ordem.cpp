// How the station finds the production order of a product, on a real host
// database.
#include "TestHostDatabase.h"

#include "station/BuscaOrdemProducao.h"

#include <QtTest>

namespace {

const QDate kHoje(2026, 12, 15);

// Line 10 of company 1 with two active orders for product "500":
// 100, unprogrammed and of the highest priority (1), and 200, programmed
// for `programadaPara` with priority 5. Product "600" is only on order 100.
struct Ordens {
    TestHostDatabase host;

    explicit Ordens(const QDate &programadaPara)
    {
        host.syncLibrary();
        host.exec(QStringLiteral("INSERT INTO KORVA_PCP.TABELA_PCP (ID_TABELA_PCP, CODIGO_EMPRESA, ID_LINHA_PRODUCAO, "
                                 "DESCRICAO, SITUACAO, PRIORIDADE) VALUES (100, 1, 10, 'Geral', 'A', 1)"));
        host.exec(QStringLiteral("INSERT INTO KORVA_PCP.TABELA_PCP (ID_TABELA_PCP, CODIGO_EMPRESA, ID_LINHA_PRODUCAO, "
                                 "DESCRICAO, SITUACAO, PRIORIDADE, DATA_PROGRAMACAO) VALUES (200, 1, 10, 'Do dia', 'A', 5, ?)"),
                  {QDateTime(programadaPara, QTime(0, 0)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))});
        item(1, 100, QStringLiteral("500"));
        item(2, 100, QStringLiteral("600"));
        item(3, 200, QStringLiteral("500"));
    }
    void item(int id, int ordem, const QString &produto)
    {
        host.exec(QStringLiteral("INSERT INTO KORVA_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, "
                                 "CODIGO_PRODUTO, SITUACAO, PRIORIDADE_PRODUCAO) VALUES (?, ?, ?, 'A', 1)"),
                  {id, ordem, produto});
    }
    TCriterioOrdem criterio(const QString &produto, const QDate &dia = kHoje) const
    {
        TCriterioOrdem c;
        c.codigoEmpresa = 1;
        c.idLinhaProducao = 10;
        c.codigoProduto = produto;
        c.diaProducao = dia;
        c.tipoProcesso = QStringLiteral("D");
        c.permiteSelecionarOp = true;
        return c;
    }
};

} // namespace

class TstBuscaOrdem : public QObject {
    Q_OBJECT

private slots:
    void diaProducao_data();
    void diaProducao();
    void programmedOrderWinsOverPriority();
    void yesterdaysOrderCountsBeforeDayStart();
    void codeZeroMatchesEveryProduct();
    void lineWithoutChoiceListsOneOrder();
    void productWithoutOrder();
};

void TstBuscaOrdem::diaProducao_data()
{
    QTest::addColumn<QString>("agora");
    QTest::addColumn<QString>("inicio");
    QTest::addColumn<QDate>("dia");
    QTest::newRow("no start hour") << QStringLiteral("02:00") << QString() << kHoje;
    QTest::newRow("before start") << QStringLiteral("05:59") << QStringLiteral("06:00") << kHoje.addDays(-1);
    QTest::newRow("at start") << QStringLiteral("06:00") << QStringLiteral("06:00") << kHoje;
    QTest::newRow("after start") << QStringLiteral("14:30") << QStringLiteral("06:00") << kHoje;
}

void TstBuscaOrdem::diaProducao()
{
    QFETCH(QString, agora);
    QFETCH(QString, inicio);
    QFETCH(QDate, dia);
    QCOMPARE(DiaProducao(kHoje, agora, inicio), dia);
}

void TstBuscaOrdem::programmedOrderWinsOverPriority()
{
    Ordens ordens(kHoje);
    TBuscaOrdemProducao busca;
    const TOrdemEncontrada ordem = busca.Localiza(ordens.criterio(QStringLiteral("500")));
    QCOMPARE(ordem.vIdTabelaPcP, 200.0);
    QCOMPARE(ordem.generica, 0.0);
    // Both orders are offered, by the orders' priority.
    QCOMPARE(busca.Q_OrdemProducao.Count(), 2);
    QCOMPARE(busca.Q_OrdemProducao.Campo(0, QStringLiteral("DESCRICAO")).toString(), QStringLiteral("100 - Geral"));
    QCOMPARE(busca.Q_OrdemProducao.Campo(1, QStringLiteral("ID_ITEM_TABELA_PCP")).toInt(), 3);
}

void TstBuscaOrdem::yesterdaysOrderCountsBeforeDayStart()
{
    Ordens ordens(kHoje.addDays(-1));
    TBuscaOrdemProducao busca;
    // After the day start the order programmed yesterday is just another order.
    QCOMPARE(busca.Localiza(ordens.criterio(QStringLiteral("500"), kHoje)).vIdTabelaPcP, 100.0);
    // Before it, yesterday is the production day.
    const QDate dia = DiaProducao(kHoje, QStringLiteral("04:00"), QStringLiteral("06:00"));
    QCOMPARE(busca.Localiza(ordens.criterio(QStringLiteral("500"), dia)).vIdTabelaPcP, 200.0);
}

void TstBuscaOrdem::codeZeroMatchesEveryProduct()
{
    Ordens ordens(kHoje.addDays(3));
    TBuscaOrdemProducao busca;
    busca.AbreOrdemProducaoDefault(ordens.criterio(QStringLiteral("0")));
    QCOMPARE(busca.Q_OrdemProducaoDefault.Count(), 3);
    busca.AbreOrdemProducaoDefault(ordens.criterio(QString()));
    QCOMPARE(busca.Q_OrdemProducaoDefault.Count(), 3);
    busca.AbreOrdemProducaoDefault(ordens.criterio(QStringLiteral("600")));
    QCOMPARE(busca.Q_OrdemProducaoDefault.Count(), 1);
    QCOMPARE(busca.Q_OrdemProducaoDefault.Campo(QStringLiteral("ID_TABELA_PCP")).toString(), QStringLiteral(" 000000100"));
}

void TstBuscaOrdem::lineWithoutChoiceListsOneOrder()
{
    Ordens ordens(kHoje);
    TBuscaOrdemProducao busca;
    TCriterioOrdem criterio = ordens.criterio(QStringLiteral("500"));
    criterio.permiteSelecionarOp = false;
    busca.Localiza(criterio);
    QCOMPARE(busca.Q_OrdemProducao.Count(), 1);
}

void TstBuscaOrdem::productWithoutOrder()
{
    Ordens ordens(kHoje);
    TBuscaOrdemProducao busca;
    const TOrdemEncontrada ordem = busca.Localiza(ordens.criterio(QStringLiteral("999")));
    QVERIFY(!ordem.encontrada());
    QVERIFY(busca.Q_OrdemProducaoDefault.Vazio());
    QVERIFY(busca.Q_Prioridade_OP.Vazio());
}

QTEST_MAIN(TstBuscaOrdem)
#include "tst_busca_ordem.moc"
