// The production lot of the station's boxes on the real station: the lot of
// the order item or of the user, its flags, and the lot refused at product
// entry.
#include "EstacaoTeste.h"
#include "PlantaTeste.h"
#include "ScriptedInteraction.h"
#include "TestHostDatabase.h"

#include "station/LotesProducao.h"
#include "station/U_ImpressaoEtiquetas.h"

#include <QLabel>
#include <QLineEdit>
#include <QtTest>

namespace {

constexpr int kLinha = 10;
constexpr int kOrdem = 100;
constexpr int kItem = 1000;
const QString kSemLote = QStringLiteral("Lote não cadastrado nos lotes de produção para este tipo de operação ou "
                                        "usuário sem permissão para o mesmo!");

// A deboning line (origin "P") with an order for product 1001 (item 1000);
// the lots of the company: 7 "Lote da desossa" and 8 "Lote da OP" of the
// operator, 9 of the operator without a description, 11 "Lote de outro"
// of another user; this workstation with a network scale that is not there.
struct Planta {
    TestHostDatabase host;

    Planta()
    {
        host.syncLibrary();
        PlantaTeste planta(host);
        planta.empresa(1, QStringLiteral("Sul"));
        planta.movimentoDeProducao();
        for (const char *sql :
             {"INSERT INTO KORVA_PCP.LINHA_PRODUCAO (ID_LINHA_PRODUCAO, CODIGO_EMPRESA, DESCRICAO, TIPO_PROCESSO, "
              "CODIGO_FABRICA) VALUES (10, 1, 'Desossa', 'D', 'F1')",
              "INSERT INTO KORVA_PCP.PARAMETROS (ID_PARAMETROS, CODIGO_EMPRESA, PRODUCAO) VALUES (1, 1, 51)",
              "INSERT INTO KORVA_PCP.PARAMETRO_LOTE (ID_PARAMETRO_LOTE, CODIGO_EMPRESA, NUMERO_LOTE, DESCRICAO, "
              "OPERACAO, ORIGEM, VALIDA_PESO, VALIDA_QTDE_PECA, SOBRA_PRODUCAO) VALUES "
              "(1, 1, 7, 'Lote da desossa', 'PR', 'P', 1, 1, 1), (2, 1, 8, 'Lote da OP', 'PR', 'P', 0, 0, 0), "
              "(3, 1, 9, NULL, 'PR', 'P', 0, 0, 0), (4, 1, 11, 'Lote de outro', 'PR', 'P', 0, 0, 0)",
              "INSERT INTO KORVA_PCP.PARAMETRO_LOTE_USUARIO (ID_PARAMETRO_LOTE, USUARIO) VALUES (4, 'OUTRO')",
              "INSERT INTO KORVA_VEN.EMBALAGEM (ID_EMBALAGEM, DESCRICAO, PESO) VALUES (1, 'Caixa', 0.5)",
              "INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_BRUTO, "
              "ID_EMBALAGEM) VALUES (1, '1001', 'Picanha', 1, 1)",
              "INSERT INTO KORVA_VEN.PRODUTO_EAN (SEQUENCIAL_PRODUTO, CODIGO_EAN, CODIGO_EMPRESA, PADRAO) "
              "VALUES (1, '7890000000011', 1, '13')",
              "INSERT INTO KORVA_PCP.TABELA_PCP (ID_TABELA_PCP, CODIGO_EMPRESA, ID_LINHA_PRODUCAO, DESCRICAO, "
              "PRIORIDADE) VALUES (100, 1, 10, 'OP Desossa', 1)",
              "INSERT INTO KORVA_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, SEQUENCIAL_PRODUTO, "
              "CODIGO_PRODUTO, ID_PROCESSO, QUANTIDADE_PRODUZIR) VALUES (1000, 100, 1, '1001', 0, 100)",
              "INSERT INTO KORVA_PCP.BALANCA (ID_BALANCA, NOME_MODELO_BALANCA, ROTINA) VALUES (1, 'TOLEDO', 'F')"})
            host.exec(QString::fromUtf8(sql));
        planta.ordemAberta(kOrdem, 1);
        planta.operadorDaEmpresa(1);
        planta.funcionario({QStringLiteral("IMPRIMIR_ETIQUETA_DESOSSA")});
        for (int lote : {1, 2, 3})
            planta.loteDoOperador(lote);
        planta.linhaDoOperador(kLinha);
        planta.estacao(7, 1);
        planta.balancaDeRede(70, 7, QStringLiteral("Balança"), 1, 1);
    }

    // The order item names the lot parameter (none when 0); the order is
    // programmed or not.
    void loteDoItem(int idParametroLote, bool programada)
    {
        host.exec(
            QStringLiteral("UPDATE KORVA_PCP.ITEM_TABELA_PCP SET ID_PARAMETRO_LOTE = ? WHERE ID_ITEM_TABELA_PCP = ?"),
            {idParametroLote == 0 ? QVariant() : QVariant(idParametroLote), kItem});
        if (programada)
            host.exec(
                QStringLiteral("UPDATE KORVA_PCP.TABELA_PCP SET DATA_PROGRAMACAO = SYSDATE WHERE ID_TABELA_PCP = ?"),
                {kOrdem});
    }
};

} // namespace

class TstLotesEstacao : public QObject {
    Q_OBJECT

private slots:
    void lotOfTheBox_data();
    void lotOfTheBox();
    void lotFlags();
    void userIsMatchedExactly();
};

void TstLotesEstacao::lotOfTheBox_data()
{
    QTest::addColumn<int>("loteItem"); // the item's lot parameter, 0: none
    QTest::addColumn<bool>("programada");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("descricao");
    QTest::addColumn<QStringList>("avisos");
    QTest::newRow("programmed order: the item's lot") << 2 << true << "8"
                                                      << "Lote da OP" << QStringList();
    QTest::newRow("order not programmed: the user's lot") << 2 << false << "7"
                                                          << "Lote da desossa" << QStringList();
    QTest::newRow("item without lot: the user's lot") << 0 << true << "7"
                                                      << "Lote da desossa" << QStringList();
    QTest::newRow("item's lot not the user's") << 4 << true << ""
                                               << "Lote de outro" << QStringList{kSemLote};
    QTest::newRow("item's lot without description stops the entry")
        << 3 << true << "9"
        << ""
        << QStringList{QStringLiteral("Parametro Lote Inválido!\nVerifique se a Descrição esta informada no Lote: 9")};
}

// Product entry loads the order item's lot; the lot of the box is the item's
// for a programmed order, else the user's for the station's operation.
void TstLotesEstacao::lotOfTheBox()
{
    QFETCH(int, loteItem);
    QFETCH(bool, programada);
    QFETCH(QString, numero);
    QFETCH(QString, descricao);
    QFETCH(QStringList, avisos);
    Planta planta;
    planta.loteDoItem(loteItem, programada);
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, kLinha, [&](TF_ImpressaoEtiquetas &estacao) {
        entraProduto(estacao, QStringLiteral("1001"));
        QCOMPARE(estacao.tela().Label22->text(), numero);
        QCOMPARE(estacao.tela().Label16->text(), descricao);
    });
    QCOMPARE(::avisos(operador), avisos);
}

// The lot's flags reach the station: weight window, piece check, leftover
// production.
void TstLotesEstacao::lotFlags()
{
    Planta planta;
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, kLinha, [&](TF_ImpressaoEtiquetas &estacao) {
        entraProduto(estacao, QStringLiteral("1001"));
        QCOMPARE(estacao.tela().Label22->text(), QStringLiteral("7"));
        QCOMPARE(estacao.Lote().parametro_lote, 1.0);
        QVERIFY(estacao.Lote().validaPesoMinimoMaximo);
        QCOMPARE(estacao.Lote().valida_qtde_peca, 1.0);
        QCOMPARE(estacao.Lote().loteSobra, 1.0);
        QCOMPARE(estacao.Lote().operacao_lote, QStringLiteral("PR"));
    });
    QCOMPARE(avisos(operador), QStringList());
}

// A user is matched by name, not as a pattern: "OPERAD_R" is not the
// operator, and gets none of the operator's lots.
void TstLotesEstacao::userIsMatchedExactly()
{
    Planta planta;
    planta.loteDoItem(2, true);
    const QString operadorTeste = QLatin1String(TestHostDatabase::kUser);
    QVERIFY(LoteDoUsuario(QStringLiteral("PR"), 1, QStringLiteral("P"), operadorTeste));
    QVERIFY(!LoteDoUsuario(QStringLiteral("PR"), 1, QStringLiteral("P"), QStringLiteral("OPERAD_R")));
    QVERIFY(!LoteDoUsuario(QStringLiteral("PR"), 1, QStringLiteral("P"), QStringLiteral("%")));
    QVERIFY(LoteDoItem(kOrdem, kItem, 1, QStringLiteral("P"), operadorTeste));
    QVERIFY(!LoteDoItem(kOrdem, kItem, 1, QStringLiteral("P"), QStringLiteral("%")));
}

QTEST_MAIN(TstLotesEstacao)
#include "tst_lotes_estacao.moc"
