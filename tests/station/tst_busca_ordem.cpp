// How the station finds the production order of a product, on a real host
// database.
#include "TestHostDatabase.h"

#include "station/BuscaOrdemProducao.h"

#include <QtTest>

namespace {

// A fixed day keeps the expected dates independent of the clock of the machine that runs the
// tests.
const QDate kHoje(2026, 12, 15);

// Line 10 of company 1 with two active orders for product "500":
// 100, unprogrammed and of the highest priority (1), and 200, programmed
// for `programadaPara` with priority 5. Product "600" is only on order 100.
struct Ordens {
    TestHostDatabase host;

    // Order 100 leaves DATA_PROGRAMACAO out of its insert, which is what makes it unprogrammed;
    // order 200 gets midnight of the given day. The three items come after their orders and share
    // the same item priority, so the orders differ only in date and in their own priority.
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
    void codeZeroMatchesEveryProduct();
};

void TstBuscaOrdem::diaProducao_data()
{
    QTest::addColumn<QString>("agora");
    QTest::addColumn<QString>("inicio");
    QTest::addColumn<QDate>("dia");
    QTest::newRow("no start hour") << QStringLiteral("02:00") << QString() << kHoje;
    // One minute before the 06:00 start still belongs to the previous production day, 14 December;
    // the next row shows that the start minute itself already counts as the 15th. With no start
    // hour, even 02:00 stays on the calendar day.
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

void TstBuscaOrdem::codeZeroMatchesEveryProduct()
{
    // Order 200 is programmed for 18 December, three days after the day searched, and its item is
    // still expected in the counts below.
    Ordens ordens(kHoje.addDays(3));
    TBuscaOrdemProducao busca;
    busca.AbreOrdemProducaoDefault(ordens.criterio(QStringLiteral("0")));
    // The count is of items, not orders: two on order 100 and one on order 200. An empty code must
    // give the same three.
    QCOMPARE(busca.Q_OrdemProducaoDefault.Count(), 3);
    busca.AbreOrdemProducaoDefault(ordens.criterio(QString()));
    QCOMPARE(busca.Q_OrdemProducaoDefault.Count(), 3);
    busca.AbreOrdemProducaoDefault(ordens.criterio(QStringLiteral("600")));
    QCOMPARE(busca.Q_OrdemProducaoDefault.Count(), 1);
    // The id comes back as text with a leading space and zeros up to nine digits, so a comparison
    // with "100" would fail.
    QCOMPARE(busca.Q_OrdemProducaoDefault.Campo(QStringLiteral("ID_TABELA_PCP")).toString(), QStringLiteral(" 000000100"));
}

QTEST_MAIN(TstBuscaOrdem)
#include "tst_busca_ordem.moc"
