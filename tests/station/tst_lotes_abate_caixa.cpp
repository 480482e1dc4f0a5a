// The slaughter-lot shares of a box: editing one row at a time, the box's
// pieces as the sum of the stored rows, a refused row kept out.
#include "station/LotesAbateCaixa.h"

#include <QtTest>

namespace {

// A box with the shares 1: 5 pieces and 2: 3 pieces.
struct Caixa {
    TLotesAbateCaixa lista;
    int pecas = -1; // the last piece quantity told
    QList<QVariant> validadas;
    bool recusa = false;

    Caixa()
    {
        lista.aoSomarPecas = [this](int total) { pecas = total; };
        lista.validaLinha = [this](TParcelaLoteAbate &linha) {
            validadas << linha.sequencia;
            if (recusa)
                return false;
            linha.id_lote_abate = linha.sequencia.toInt() * 100;
            return true;
        };
        lista.Abrir();
        for (const auto &[sequencia, quantidade] : {std::pair{1, 5}, std::pair{2, 3}}) {
            lista.Inserir();
            lista.DefineSequencia(sequencia);
            lista.DefinePecas(quantidade);
            lista.Gravar();
        }
        validadas.clear();
    }
};

} // namespace

class TstLotesAbateCaixa : public QObject {
    Q_OBJECT

private slots:
    void pieces_data();
    void pieces();
    void refusedRowIsNotStored();
    void insertStoresOrDropsThePendingRow();
};

void TstLotesAbateCaixa::pieces_data()
{
    QTest::addColumn<int>("linha");          // the row changed; -1: a new row
    QTest::addColumn<QVariant>("sequencia"); // null: unchanged
    QTest::addColumn<QVariant>("quantidade");
    QTest::addColumn<bool>("excluir");
    QTest::addColumn<int>("pecas");
    QTest::addColumn<int>("linhas");
    QTest::newRow("a share added") << -1 << QVariant(3) << QVariant(4) << false << 12 << 3;
    QTest::newRow("5 -> 3 of a total 8") << 0 << QVariant() << QVariant(3) << false << 6 << 2;
    QTest::newRow("only the sequence changed") << 0 << QVariant(4) << QVariant() << false << 8 << 2;
    QTest::newRow("a share deleted") << 0 << QVariant() << QVariant() << true << 3 << 1;
    QTest::newRow("a share of no pieces") << -1 << QVariant(3) << QVariant(0) << false << 8 << 3;
}

// The box's pieces are the sum of its shares after every change.
void TstLotesAbateCaixa::pieces()
{
    QFETCH(int, linha);
    QFETCH(QVariant, sequencia);
    QFETCH(QVariant, quantidade);
    QFETCH(bool, excluir);
    QFETCH(int, pecas);
    QFETCH(int, linhas);
    Caixa caixa;
    QCOMPARE(caixa.pecas, 8);
    if (linha < 0)
        QVERIFY(caixa.lista.Inserir());
    else
        caixa.lista.Posiciona(linha);
    if (excluir) {
        caixa.lista.Excluir();
    } else {
        if (!sequencia.isNull())
            caixa.lista.DefineSequencia(sequencia);
        if (!quantidade.isNull())
            caixa.lista.DefinePecas(quantidade);
        QVERIFY(caixa.lista.Gravar());
    }
    QCOMPARE(caixa.pecas, pecas);
    QCOMPARE(caixa.lista.SomaPecas(), pecas);
    QCOMPARE(caixa.lista.Count(), linhas);
    QCOMPARE(caixa.lista.Estado(), TLotesAbateCaixa::Navegando);
}

// A refused share stays in edit with what was typed, out of the sum; Cancel
// brings the stored row back.
void TstLotesAbateCaixa::refusedRowIsNotStored()
{
    Caixa caixa;
    caixa.recusa = true;
    caixa.lista.Posiciona(0);
    caixa.lista.DefineSequencia(9);
    QVERIFY(!caixa.lista.Gravar());
    QCOMPARE(caixa.lista.Estado(), TLotesAbateCaixa::Editando);
    QCOMPARE(caixa.validadas, QList<QVariant>{9});
    QCOMPARE(caixa.pecas, 8);
    caixa.lista.Cancelar();
    QCOMPARE(caixa.lista.Linha().sequencia.toInt(), 1);
    QCOMPARE(caixa.lista.Linha().id_lote_abate.toInt(), 100);
    QCOMPARE(caixa.lista.Estado(), TLotesAbateCaixa::Navegando);
}

// A new row stores the pending one first (and not when it is refused); a
// pending row without changes is dropped.
void TstLotesAbateCaixa::insertStoresOrDropsThePendingRow()
{
    Caixa caixa;
    QVERIFY(caixa.lista.Inserir());
    QVERIFY(caixa.lista.Inserir()); // the empty one goes
    QCOMPARE(caixa.lista.Count(), 3);
    caixa.lista.DefineSequencia(3);
    caixa.lista.DefinePecas(2);
    caixa.recusa = true;
    QVERIFY(!caixa.lista.Inserir());
    QCOMPARE(caixa.lista.Count(), 3);
    caixa.recusa = false;
    QVERIFY(caixa.lista.Inserir());
    QCOMPARE(caixa.lista.Count(), 4);
    QCOMPARE(caixa.pecas, 10);
    QCOMPARE(caixa.lista.Campo(2, QStringLiteral("ID_LOTE_ABATE")).toInt(), 300);
}

QTEST_MAIN(TstLotesAbateCaixa)
#include "tst_lotes_abate_caixa.moc"
