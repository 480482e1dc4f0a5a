// "Saldo Produção" on the real station: what the order still has to
// produce of the product being weighed, counted in boxes or by weight.
#include "EstacaoTeste.h"
#include "PlantaTeste.h"
#include "ScriptedInteraction.h"
#include "TestHostDatabase.h"

#include "station/U_ImpressaoEtiquetaSaldoProducao.h"
#include "station/U_ImpressaoEtiquetas.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Company 1, deboning line 1 with order 10 of contract 3 "Contrato Sul"
// (client 77 "Açougue Central"): item 100 of product P500 (1000 to produce,
// in the unit `unidade`) with two production boxes of 12 and 13 kg and one
// box that is no production.
struct Planta {
    TestHostDatabase host;

    // `unidade` becomes the unit type of UN, the product's unit, and is the only thing that
    // differs between plants. It decides whether boxes or kilos are counted.
    explicit Planta(const QString &unidade)
    {
        host.syncLibrary();
        PlantaTeste planta(host);
        planta.desossaDaEmpresa();
        exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (77, 'Açougue Central')");
        exec("INSERT INTO KORVA_PCP.CONTRATO (ID_CONTRATO, DESCRICAO, CODIGO_CLIENTE) VALUES (3, 'Contrato Sul', 77)");
        exec("INSERT INTO KORVA_PCP.TABELA_PCP (ID_TABELA_PCP, CODIGO_EMPRESA, ID_LINHA_PRODUCAO, DESCRICAO, "
             "DATA_PROGRAMACAO, PRIORIDADE, ID_CONTRATO) VALUES (10, 1, 1, 'OP Desossa', TRUNC(SYSDATE), 1, 3)");
        planta.ordemAberta(10, 1);
        host.exec(QStringLiteral("INSERT INTO KORVA_VEN.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, TIPO_UNIDADE_MEDIDA) "
                                 "VALUES ('UN', ?)"),
                  {unidade});
        exec("INSERT INTO KORVA_VEN.EMBALAGEM (ID_EMBALAGEM, DESCRICAO, PESO) VALUES (1, 'Caixa', 0.5)");
        exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, "
             "PESO_BRUTO, ID_EMBALAGEM) VALUES (500, 'P500', 'Picanha', 'UN', 20, 1)");
        exec("INSERT INTO KORVA_VEN.PRODUTO_EAN (SEQUENCIAL_PRODUTO, CODIGO_EAN, CODIGO_EMPRESA, PADRAO) "
             "VALUES (500, '7890000000500', 1, '13')");
        exec("INSERT INTO KORVA_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, CODIGO_EMPRESA, "
             "SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, ID_PROCESSO, SITUACAO, QUANTIDADE_PRODUZIR) VALUES "
             "(100, 10, 1, 500, 'P500', 0, 'A', 1000)");
        // The third box has PRODUCAO 0 and a weight of 50 on purpose: counted by mistake, it would
        // turn 2 boxes into 3 and 25 kg into 75.
        exec("INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, PESO, "
             "ID_TABELA_PCP, ID_ITEM_TABELA_PCP, PRODUCAO) VALUES (1, '0001', 500, 12, 10, 100, 1), "
             "(2, '0002', 500, 13, 10, 100, 1), (3, '0003', 500, 50, 10, 100, 0)");
        planta.estacao(7, 1);
        planta.balancaDeRede(70, 7, QStringLiteral("Balança"), 9);
    }

    // The SQL literals hold accented names such as "Açougue Central", hence the explicit UTF-8
    // conversion.
    void exec(const char *sql) { host.exec(QString::fromUtf8(sql), {}); }
};

} // namespace

class TstSaldoProducao : public QObject {
    Q_OBJECT

private slots:
    void balanceOfTheOrder_data();
    void balanceOfTheOrder();
    void reprintShowsNoFigures();
};

void TstSaldoProducao::balanceOfTheOrder_data()
{
    QTest::addColumn<QString>("unidade");
    QTest::addColumn<QString>("produzida");
    QTest::addColumn<QString>("falta");
    // Two production boxes out of 1000 leave 998; the box weights play no part.
    QTest::newRow("counted in units: the boxes") << QStringLiteral("U") << QStringLiteral("2.000")
                                                 << QStringLiteral("998.000");
    // The same boxes weigh 12 + 13 = 25, which leaves 1000 - 25 = 975.
    QTest::newRow("counted by weight: their weight") << QStringLiteral("P") << QStringLiteral("25.000")
                                                     << QStringLiteral("975.000");
}

void TstSaldoProducao::balanceOfTheOrder()
{
    QFETCH(QString, unidade);
    QFETCH(QString, produzida);
    QFETCH(QString, falta);
    Planta planta(unidade);
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, 1, [&](TF_ImpressaoEtiquetas &estacao) {
        // The station hands out a reference to its own window, which can be taken before the
        // window is ever shown.
        TF_ImpressaoEtiquetaSaldoProducao &saldo = estacao.JanelaSaldoProducao();
        estacao.B_SaldoProducaoClick();
        // Without a product in the entry there is no balance to show, so the first click leaves
        // the window hidden.
        QVERIFY(saldo.isHidden());
        entraProduto(estacao, QStringLiteral("P500"));
        estacao.B_SaldoProducaoClick();
        QVERIFY(saldo.isVisible());
        QVERIFY(saldo.Timer1.isActive());
        QCOMPARE(saldo.Timer1.interval(), 2000);
        // The figures are not expected at once: the order number is polled for up to 30 seconds,
        // which is fifteen timer intervals. The other fields are then read without waiting, so
        // they have to be filled in the same update.
        QTRY_COMPARE_WITH_TIMEOUT(saldo.ID_TABELA_PCP->text(), QStringLiteral("10"), 30000);
        QCOMPARE(saldo.CONTRATO->text(), QStringLiteral("3 - Contrato Sul"));
        QCOMPARE(saldo.CLIENTE->text(), QStringLiteral("77 - Açougue Central"));
        // The quantities are compared as displayed text, with a comma for thousands and three
        // decimals.
        QCOMPARE(saldo.QUANTIDADE_PRODUZIR->text(), QStringLiteral("1,000.000"));
        QCOMPARE(saldo.QUANTIDADE_PRODUZIDA->text(), produzida);
        QCOMPARE(saldo.FALTA_PRODUZIR->text(), falta);
        saldo.close();
        // Closing has to stop the timer, or the hidden window would go on updating.
        QVERIFY(!saldo.Timer1.isActive());
    });
}

void TstSaldoProducao::reprintShowsNoFigures()
{
    Planta planta(QStringLiteral("U"));
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, 1, [&](TF_ImpressaoEtiquetas &estacao) {
        entraProduto(estacao, QStringLiteral("P500"));
        // Changes one flag on a copy of the mode and sets it back, which keeps the other flags as
        // the station had them.
        TModoEstacao modo = estacao.Modo();
        modo.reimpressao = true;
        estacao.DefineModo(modo);
        TF_ImpressaoEtiquetaSaldoProducao &saldo = estacao.JanelaSaldoProducao();
        // Attached before the click that shows the window, so the first timeout cannot be missed.
        QSignalSpy atualizacoes(&saldo.Timer1, &QTimer::timeout);
        estacao.B_SaldoProducaoClick();
        // The fields start out blank, so finding them blank proves something only after the timer
        // has fired. This waits for one timeout, 30 seconds at most.
        QVERIFY(atualizacoes.wait(30000));
        // QString() compares equal to any empty text, so both checks mean that nothing is
        // displayed, although the same order and product give figures in balanceOfTheOrder().
        QCOMPARE(saldo.ID_TABELA_PCP->text(), QString());
        QCOMPARE(saldo.QUANTIDADE_PRODUZIDA->text(), QString());
        saldo.close();
    });
}

QTEST_MAIN(TstSaldoProducao)
#include "tst_saldo_producao.moc"
