// Pre-labels on the real station (F9): the reading window's refusals, a
// pre-label that completes a box, and the automatic next reading.
#include "EstacaoTeste.h"
#include "PlantaTeste.h"
#include "ScriptedInteraction.h"
#include "TestHostDatabase.h"
#include "VirtualPrinterProcess.h"

#include "entry/Errors.h"
#include "entry/Query.h"
#include "station/U_ImpressaoEtiquetas.h"
#include "station/U_LeituraPreEtiqueta.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

#include <functional>

namespace {

// Company 1 (production dates up to 3 days around today), deboning line 1
// with order 10 and its item 100 of product 500 "Picanha" (an EAN, a box,
// the template layout), lot 7; pre-label 123 of product 500 with 4 pieces
// (alphanumeric id "ABC1234"); this workstation prints on `impressora`.
struct Planta {
    TestHostDatabase host;

    // With no printer address given, the workstation row gets an empty one. Of the tests here only
    // preLabelCompletesABox passes an address, since it alone waits for a label to be issued.
    explicit Planta(const QString &impressora = QString())
    {
        host.syncLibrary();
        PlantaTeste planta(host);
        planta.desossaDaEmpresa();
        planta.numeracaoEtiquetas(1);
        // TRUNC(SYSDATE) dates the order on the day of the run, so the fixture does not grow out
        // of date. The item inserted further down points back to this order 10 and to product 500.
        exec("INSERT INTO KORVA_PCP.TABELA_PCP (ID_TABELA_PCP, CODIGO_EMPRESA, ID_LINHA_PRODUCAO, DESCRICAO, "
             "DATA_PROGRAMACAO, PRIORIDADE) VALUES (10, 1, 1, 'OP Desossa', TRUNC(SYSDATE), 1)");
        planta.ordemAberta(10, 1);
        planta.caixaEmQuilos();
        exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, "
             "PESO_BRUTO, ID_EMBALAGEM, DIAS_VALIDADE) VALUES (500, '500', 'Picanha', 'KG', 20, 1, 30)");
        exec("INSERT INTO KORVA_VEN.PRODUTO_EAN (SEQUENCIAL_PRODUTO, CODIGO_EAN, CODIGO_EMPRESA, PADRAO) "
             "VALUES (500, '7890000000500', 1, '13')");
        planta.loteDaDesossa();
        exec("INSERT INTO KORVA_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, CODIGO_EMPRESA, "
             "SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, ID_PROCESSO, SITUACAO, QUANTIDADE_PRODUZIR, TOLERANCIA, "
             "ID_LAYOUT_EXP, ID_PARAMETRO_LOTE) VALUES (100, 10, 1, 500, '500', 0, 'A', 1000, 0, 1, 1)");
        planta.layoutCaixa();
        exec("INSERT INTO KORVA_PCP.PRE_ETIQUETA (ID_PRE_ETIQUETA, ID_ALFA, SEQUENCIAL_PRODUTO, ID_LINHA_PRODUCAO, "
             "PECAS) VALUES (123, 'ABC1234', 500, 1, 4)");
        planta.estacao(7, 1, impressora);
        planta.balancaDeRede(70, 7, QStringLiteral("Balança"), 9);
    }

    void exec(const char *sql) { host.exec(QString::fromUtf8(sql), {}); }
};

// Pre-label 123 of product 500: product code in characters 1 to 9,
// pre-label number in 10 to 19.
const QString kPreEtiqueta = QStringLiteral("0000005000000000123");

// The operator of the pre-label window: reads `leitura`, then types
// `pecas` when given; the window's answer. Other windows are accepted.
struct LeitorPreEtiqueta {
    // The tests fill this struct by position, as in {leitura, pecas}, so these two fields have to
    // stay first and in this order.
    QString leitura = kPreEtiqueta;
    // Null means that no pieces are typed and the confirm button is not pressed. The text "0" is
    // not null, so it is typed and confirmed like any other quantity.
    QString pecas;
    // Takes precedence over the reading: when set, the window is cancelled before any text is
    // entered.
    bool cancela = false;
    // Counts pre-label windows only, cancelled ones included. The tests use it to tell whether the
    // station opened a reading at all.
    int janelas = 0;

    int operator()(QDialog &dialogo)
    {
        auto *janela = qobject_cast<TF_LeituraPreEtiqueta *>(&dialogo);
        if (!janela)
            return QDialog::Accepted;
        ++janelas;
        janela->show();
        if (cancela) {
            janela->btnCancelarClick();
            return janela->result();
        }
        // Starts from a refusal, so that a handler which aborts before settling the window leaves
        // Rejected as the answer and not an older result.
        janela->setResult(QDialog::Rejected);
        janela->edtEtiqueta->setText(leitura);
        try {
            // Setting the text does not move the focus, so the exit handler is called by hand.
            // When `pecas` is null this is the last step, and the answer is whatever the handler
            // left in the window; preLabelCompletesABox relies on that to have its reading taken.
            janela->edtEtiquetaExit();
            if (!pecas.isNull()) {
                janela->edtQtdePecas->setText(pecas);
                janela->edtQtdePecasExit();
                janela->btnConfirmarClick();
            }
        } catch (const EAbort &) {
        }
        return janela->result();
    }
};

// The texts shown to the operator, the station's own opening aside.
QStringList textos(const ScriptedInteraction &operador)
{
    QStringList lista = avisos(operador);
    // A null QString compares equal to an empty one, so this drops the blank entries of both
    // kinds.
    lista.removeAll(QString());
    return lista;
}

// The query has to name its result column N, because that is the field read back.
double conta(const QString &sql)
{
    TQuery q;
    q.setSql(sql);
    q.Open();
    return q.AsFloat(QStringLiteral("N"));
}

} // namespace

// Qt Test calls a slot ending in _data first and then runs its namesake once for each row. Each
// test function builds its own Planta.
class TstPreEtiqueta : public QObject {
    Q_OBJECT

private slots:
    void refusals_data();
    void refusals();
    void preLabelCompletesABox_data();
    void preLabelCompletesABox();
    void cancelStopsTheAutomaticReading();
    void notWhileWeighingIsOff();
};

void TstPreEtiqueta::refusals_data()
{
    // `ajuste` holds SQL that changes the plant before the station opens, with statements
    // separated by semicolons. The column names and types must match the QFETCH calls in
    // refusals().
    QTest::addColumn<QString>("ajuste");
    QTest::addColumn<QString>("leitura");
    QTest::addColumn<QString>("pecas");
    QTest::addColumn<QString>("recusa");
    QTest::newRow("no such pre-label") << QString() << QStringLiteral("0000005000000000999") << QString()
                                       << QStringLiteral("ERROR_0004: Código não gerado no encaixotamento (Caixa não "
                                                         "existe)");
    // Pre-label 123 exists, but characters 1 to 9 read 000000501, which is product 501 and not its
    // product 500. The refusal is the same as for an unknown number.
    QTest::newRow("another product's number") << QString() << QStringLiteral("0000005010000000123") << QString()
                                              << QStringLiteral("ERROR_0004: Código não gerado no encaixotamento "
                                                                "(Caixa não existe)");
    // Two statements are needed: one turns the sample control on in the parameters, the other
    // marks the pre-label as a sample.
    QTest::newRow("the sample is not collected")
        << QStringLiteral("UPDATE KORVA_PCP.PARAMETROS SET UTILIZA_COLETA_AMOSTRA_LOTE = 1; "
                          "UPDATE KORVA_PCP.PRE_ETIQUETA SET AMOSTRA = 'S'")
        << kPreEtiqueta << QString()
        << QStringLiteral("Operação não permitida! Essa etiqueta ainda não foi apontada no Controle de Coleta de "
                          "Amostra!");
    // The station works on order 10, so a pre-label tied to order 99 is refused, and the message
    // quotes the 99.
    QTest::newRow("another order") << QStringLiteral("UPDATE KORVA_PCP.PRE_ETIQUETA SET ID_TABELA_PCP = 99")
                                   << kPreEtiqueta << QString()
                                   << QStringLiteral("Operação não permitida! Pré Etiqueta pertente a OP 99");
    // What marks the pre-label as used is this production row, which links pre-label 123 to box
    // entry 55.
    QTest::newRow("its box is already produced")
        << QStringLiteral("INSERT INTO KORVA_PCP.PRODUCAO_AUTOMATICA (ID_PRODUCAO_AUTOMATICA, ID_PRE_ETIQUETA, "
                          "ID_LOTE_ENTRADA) VALUES (1, 123, 55)")
        << kPreEtiqueta << QString()
        << QStringLiteral("ERROR_0005: Código com etiqueta de caixa gerada (Caixa já utilizada)");
    // The only row that types pieces: the reading itself is good, and the refusal comes from the
    // quantity.
    QTest::newRow("zero pieces typed") << QStringLiteral("UPDATE KORVA_PCP.LINHA_PRODUCAO SET UTILIZA_PRE_ETQ_QUANTIDADE = 1")
                                       << kPreEtiqueta << QStringLiteral("0")
                                       << QStringLiteral("A quantidade de peças não pode ser zero.");
}

// Each refusal is told and gives no pre-label to the station.
void TstPreEtiqueta::refusals()
{
    QFETCH(QString, ajuste);
    QFETCH(QString, leitura);
    QFETCH(QString, pecas);
    QFETCH(QString, recusa);
    Planta planta;
    // An empty `ajuste` yields no statement, and the sample row yields two. The split is purely
    // textual, so a semicolon inside an SQL literal would cut the statement in half.
    for (const QString &comando : ajuste.split(u';', Qt::SkipEmptyParts))
        planta.host.exec(comando.trimmed(), {});
    ScriptedInteraction operador;
    LeitorPreEtiqueta leitor{leitura, pecas};
    // std::ref hands over this very reader, so the count checked inside is the one the windows
    // raise. A failed check inside the lambda leaves only the lambda, and the code after this call
    // still runs.
    abreEstacao(planta.host, operador, 1, [&](TF_ImpressaoEtiquetas &estacao) {
        entraProduto(estacao, QStringLiteral("500"));
        // Precondition of the case: with weighing off, the button gives a warning and opens no
        // window, as notWhileWeighingIsOff() shows.
        QVERIFY(estacao.Pesagem().pesagemAtiva);
        estacao.btnLerPreEtiquetaClick();
        QCOMPARE(leitor.janelas, 1);
        // A pre-label that is taken locks the product field, so a field still open to typing shows
        // that none was.
        QVERIFY(!estacao.tela().Edit2->isReadOnly());
    }, std::ref(leitor));
    QVERIFY2(textos(operador).contains(recusa), qPrintable(textos(operador).join(u'|')));
}

void TstPreEtiqueta::preLabelCompletesABox_data()
{
    QTest::addColumn<QString>("ajuste");
    QTest::addColumn<QString>("leitura");
    QTest::newRow("by its number") << QString() << kPreEtiqueta;
    QTest::newRow("by its alphanumeric id")
        << QStringLiteral("UPDATE KORVA_PCP.LINHA_PRODUCAO SET PRE_ETIQUETA_IDALFANUMERICO = 1")
        << QStringLiteral("XXXXXXXXX00ABC1234");
}

// A pre-weighed product is confirmed with its pre-label: the window enters
// the product and its pieces, the weighing issues the box, and the
// pre-label cannot be read again.
void TstPreEtiqueta::preLabelCompletesABox()
{
    QFETCH(QString, ajuste);
    QFETCH(QString, leitura);
    // Has to exist before the plant, whose workstation row stores its port.
    VirtualPrinterProcess impressora;
    QVERIFY(impressora.port != 0);
    Planta planta(QStringLiteral("tcp://127.0.0.1:%1").arg(impressora.port));
    planta.exec("UPDATE KORVA_VEN.PRODUTO SET UTILIZA_PRE_PESAGEM = 1");
    if (!ajuste.isEmpty())
        planta.host.exec(ajuste, {});
    ScriptedInteraction operador;
    LeitorPreEtiqueta leitor{leitura};
    abreEstacao(planta.host, operador, 1, [&](TF_ImpressaoEtiquetas &estacao) {
        const auto &ui = estacao.tela();
        estacao.Habilita_Desabilita_Botoes(true);
        // With the product field emptied, the 500 expected below can only come from the pre-label.
        ui.Edit2->clear();
        // Works on a copy of the weighing state, switches only `pesagemAtiva` on and hands the
        // copy back. Weighing is thus active although no product was entered by hand.
        estacao.DefinePesagem([&] {
            TPesagemEstacao pesagem = estacao.Pesagem();
            pesagem.pesagemAtiva = true;
            return pesagem;
        }());
        estacao.btnLerPreEtiquetaClick();
        QCOMPARE(leitor.janelas, 1);
        QCOMPARE(ui.Edit2->text(), QStringLiteral("500"));
        QCOMPARE(ui.AdrockSpinEdit1->value(), 4);
        QVERIFY(ui.Edit2->isReadOnly());
        QVERIFY(ui.AdrockSpinEdit1->isReadOnly());

        // The net weight is written straight into the label and the button enabled by hand, so the
        // step does not depend on a scale reading.
        ui.lblPesoLiq->setText(QStringLiteral("10.500"));
        ui.BitBtn3->setEnabled(true);
        estacao.BitBtn31Click(ui.BitBtn3);
        // The label is still being issued when the click returns. The wait keeps events running
        // for up to two minutes, and both the second reading and the database checks need it
        // finished.
        QVERIFY(estacao.ExecucaoEtiqueta());
        QTRY_VERIFY_WITH_TIMEOUT(!estacao.ExecucaoEtiqueta(), 120000);

        estacao.btnLerPreEtiquetaClick();
        QCOMPARE(leitor.janelas, 2);
    }, std::ref(leitor));
    // The 4 is the piece count of the pre-label, so it must have travelled from the window through
    // the spin box into the box entry.
    QCOMPARE(conta(QStringLiteral("SELECT COUNT(1) N FROM KORVA_PCP.LOTE_ENTRADA WHERE QUANTIDADE = 4")), 1.0);
    QCOMPARE(conta(QStringLiteral("SELECT COUNT(1) N FROM KORVA_PCP.PRODUCAO_AUTOMATICA "
                                  "WHERE ID_PRE_ETIQUETA = 123 AND ID_LOTE_ENTRADA IS NOT NULL")),
             1.0);
    QVERIFY(textos(operador).contains(
        QStringLiteral("ERROR_0005: Código com etiqueta de caixa gerada (Caixa já utilizada)")));
}

// On a line that reads pre-labels at the production exit, each confirmed
// weighing opens the next reading; cancelling one stops that.
void TstPreEtiqueta::cancelStopsTheAutomaticReading()
{
    Planta planta;
    planta.exec("UPDATE KORVA_PCP.LINHA_PRODUCAO SET PRE_ETIQUETA_SAIDA_PRODUCAO = 1, UTILIZA_PRE_ETQ_QUANTIDADE = 1");
    ScriptedInteraction operador;
    LeitorPreEtiqueta leitor;
    abreEstacao(planta.host, operador, 1, [&](TF_ImpressaoEtiquetas &estacao) {
        int confirmadas = 0;
        estacao.AoConfirmarPesagem([&] { ++confirmadas; });
        entraProduto(estacao, QStringLiteral("500"));
        leitor.pecas = QStringLiteral("4");
        estacao.btnLerPreEtiquetaClick();
        QCOMPARE(leitor.janelas, 1);
        // Set before the click, because the confirmation itself opens the next reading: the first
        // one raises the count from 1 to 2 and that window is cancelled.
        leitor.cancela = true;
        estacao.tela().BitBtn3->setEnabled(true);
        estacao.BitBtn31Click(estacao.tela().BitBtn3);
        QCOMPARE(confirmadas, 1);
        QCOMPARE(leitor.janelas, 2);
        estacao.tela().BitBtn3->setEnabled(true);
        estacao.BitBtn31Click(estacao.tela().BitBtn3);
        QCOMPARE(confirmadas, 2);
        // The second weighing is confirmed as well, but the count stays at 2: after the cancel no
        // further window was opened.
        QCOMPARE(leitor.janelas, 2);
    }, std::ref(leitor));
}

void TstPreEtiqueta::notWhileWeighingIsOff()
{
    Planta planta;
    ScriptedInteraction operador;
    LeitorPreEtiqueta leitor;
    abreEstacao(planta.host, operador, 1, [&](TF_ImpressaoEtiquetas &estacao) {
        // No product has been entered since opening, so weighing is still off.
        QVERIFY(!estacao.Pesagem().pesagemAtiva);
        estacao.btnLerPreEtiquetaClick();
    }, std::ref(leitor));
    QCOMPARE(leitor.janelas, 0);
    // Compares the whole list, so one extra message would fail the test too.
    QCOMPARE(textos(operador), QStringList{QStringLiteral("Atenção! Pesagem não esta ativa!")});
}

QTEST_MAIN(TstPreEtiqueta)
#include "tst_pre_etiqueta.moc"
