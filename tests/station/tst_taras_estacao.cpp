// Tares, standard weights, multiple labels and the closing of produced
// items on the real station: product P500 entered on an order of a deboning
// line, weighed by its standard weight or by a weight shown as the scale
// shows it, its boxes recorded and printed on a virtual label printer.
#include "EstacaoTeste.h"
#include "PlantaTeste.h"
#include "ScriptedInteraction.h"
#include "TestHostDatabase.h"
#include "VirtualPrinterProcess.h"

#include "entry/U_KORVA.h"
#include "labels/BloqueioImpressaoPorta.h"
#include "station/U_ImpressaoEtiquetaQuantidade.h"
#include "station/U_ImpressaoEtiquetas.h"
#include "station/U_ImpressaoEtiquetasTara.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>

#include <functional>

namespace {

// Company 1, deboning line 1 (origin "P"), order 10 started, with item 100
// of P500 "Picanha" (20 kg gross, 12 kg standard net weight, a 0.5 kg box,
// 30 days of validity) on lot 7 and item 101 of P501; the template layout
// 1 (box number), the user weighs by standard weights; this workstation
// prints on `impressora` and has a network scale where nothing answers.
// Recipients: 1 "Gancho" of 1 kg and 2 "Caçamba" of 2 kg.
struct Planta {
    // The database lives as long as the Planta, while the PlantaTeste helper that fills it is gone
    // when the constructor ends. This lets the tests change rows before the station opens and read
    // the results after it has closed.
    TestHostDatabase host;

    // Rows are inserted in an order that lets later ones refer to earlier ones: company, line,
    // order, package, products, lot, order items, layout and then the workstation. A new row
    // belongs after the rows whose ids it names.
    explicit Planta(const QString &impressora)
    {
        host.syncLibrary();
        PlantaTeste planta(host);
        planta.empresa(1, QStringLiteral("Frigorifico"), QStringLiteral("1234"));
        planta.operadorDaEmpresa(1);
        planta.funcionario({QStringLiteral("IMPRIMIR_ETIQUETA_DESOSSA"), QStringLiteral("IMPRIMIR_ETIQUETA_TENDAL"),
                            QStringLiteral("UTILIZA_PESO_PADRAO")});
        exec("INSERT INTO KORVA_PCP.LINHA_PRODUCAO (ID_LINHA_PRODUCAO, CODIGO_EMPRESA, DESCRICAO, TIPO_PROCESSO, "
             "CODIGO_FABRICA) VALUES (1, 1, 'Desossa', 'D', '007')");
        planta.linhaDoOperador(1);
        planta.movimentoDeProducao();
        // The company's trolley tare (0.4) and hook tare (0.2) differ from each other and from the
        // product's own hook in tares(), so the total shown there tells which of them was used.
        exec("INSERT INTO KORVA_PCP.PARAMETROS (ID_PARAMETROS, CODIGO_EMPRESA, PRODUCAO, TARA_CARRETILHA, "
             "TARA_GANCHEIRA, DIAS_LIMITE_PRODUCAO) VALUES (1, 1, 51, 0.4, 0.2, 3)");
        planta.numeracaoEtiquetas(1);
        exec("INSERT INTO KORVA_PCP.TABELA_PCP (ID_TABELA_PCP, CODIGO_EMPRESA, ID_LINHA_PRODUCAO, DESCRICAO, "
             "DATA_PROGRAMACAO, PRIORIDADE) VALUES (10, 1, 1, 'OP Desossa', TRUNC(SYSDATE), 1)");
        planta.ordemAberta(10, 1);
        planta.caixaEmQuilos();
        // Both products share weights, box and validity. They differ in the standard weight: P500
        // allows it with type 'A', while P501 does not allow it and has no type.
        exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, "
             "PESO_BRUTO, PESO_LIQUIDO, ID_EMBALAGEM, DIAS_VALIDADE, PERMITE_PESO_PADRAO, TIPO_PESO_PADRAO) VALUES "
             "(500, 'P500', 'Picanha', 'KG', 20, 12, 1, 30, 1, 'A'), (501, 'P501', 'Alcatra', 'KG', 20, 12, 1, 30, 0, "
             "NULL)");
        // The two EANs differ in their last digits and lead to different products;
        // multipleLabelsTakeTheProductOfAnEan relies on the second one to move from P500 to P501.
        exec("INSERT INTO KORVA_VEN.PRODUTO_EAN (SEQUENCIAL_PRODUTO, CODIGO_EAN, CODIGO_EMPRESA, PADRAO) "
             "VALUES (500, '7890000000500', 1, '13'), (501, '7890000000501', 1, '13')");
        planta.loteDaDesossa();
        // Both items start open ('A') with 1000 to produce, far more than the boxes recorded in
        // these tests, so an item is not used up unless a test lowers the quantity.
        exec("INSERT INTO KORVA_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, CODIGO_EMPRESA, "
             "SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, ID_PROCESSO, SITUACAO, QUANTIDADE_PRODUZIR, TOLERANCIA, "
             "ID_LAYOUT_EXP, ID_PARAMETRO_LOTE) VALUES (100, 10, 1, 500, 'P500', 0, 'A', 1000, 0, 1, 1), "
             "(101, 10, 1, 501, 'P501', 0, 'A', 1000, 0, 1, 1)");
        planta.layoutCaixa();
        exec("INSERT INTO KORVA_PCP.RECIPIENTE_INDUSTRIAL (ID_RECIPIENTE_INDUSTRIAL, CODIGO, DESCRICAO, PESO) "
             "VALUES (1, '01', 'Gancho', 1), (2, '02', 'Caçamba', 2)");
        planta.estacao(7, 1, impressora);
        planta.balancaDeRede(70, 7, QStringLiteral("Balança"), 9);
    }

    // String literals take this overload and are read as UTF-8, which keeps accented text such as
    // "Caçamba" intact. Values are bound to the statement's placeholders in order.
    void exec(const char *sql, const QVariantList &valores = {}) { host.exec(QString::fromUtf8(sql), valores); }
    // Takes statements already held as QString, such as the pieces that tares() cuts out of a data
    // row.
    void exec(const QString &sql) { host.exec(sql, {}); }
};

// Shorthand for the product that most tests weigh; it forwards to the overload that takes the
// product code.
void entraProduto(TF_ImpressaoEtiquetas &estacao) { entraProduto(estacao, QStringLiteral("P500")); }

// P500 entered and weighed by its standard weight, for multiple labels.
void pesaMultiplasEtiquetas(TF_ImpressaoEtiquetas &estacao)
{
    // The product has to be entered first, because the multiple labels check box is expected to be
    // enabled only for the product entered. A failed check returns from this helper alone: the
    // test is marked as failed, but the caller goes on.
    entraProduto(estacao);
    QVERIFY(estacao.tela().CheckBox1->isEnabled());
    estacao.tela().CheckBox1->click();
    QCOMPARE(estacao.Modo().replicar, 1);
    // Calls the exit handler of the standard weight field directly, so the weight is taken without
    // moving the keyboard focus. The caller can then confirm with BitBtn3.
    estacao.ndtPesoPadraoExit();
}

void aguardaFim(TF_ImpressaoEtiquetas &estacao)
{
    // Waits up to 120 seconds for the current run to end, processing events meanwhile. The pointer
    // is tested before the flag because there may be no run; in that case the wait succeeds at
    // once, so the run must have been started before this call.
    QTRY_VERIFY_WITH_TIMEOUT(!estacao.ExecucaoEtiqueta() || estacao.ExecucaoEtiqueta()->FprocessoTerminado, 120000);
}

// The operator of the quantity window: `janela` acts in the window shown;
// everything else is answered by the test's operator.
class OperadorQuantidade : public Interaction::Handler {
public:
    // Takes over as the interaction handler from construction on, so it must be created before the
    // click that opens the quantity window. It keeps a reference to the operator, which has to
    // outlive it.
    OperadorQuantidade(ScriptedInteraction &operador_, std::function<void(TF_ImpressaoEtiquetaQuantidade &)> janela_)
        : operador(operador_), janela(std::move(janela_))
    {
        Interaction::setHandler(this);
    }
    // Hands the handler role back to the test's operator and not to whichever handler was set
    // before, so this class fits only where that operator was the active one.
    ~OperadorQuantidade() override { Interaction::setHandler(&operador); }

    QMessageBox::StandardButton messageBox(QMessageBox::Icon icon, const QString &caption, const QString &text,
                                           QMessageBox::StandardButtons buttons,
                                           QMessageBox::StandardButton defaultButton) override
    {
        return operador.messageBox(icon, caption, text, buttons, defaultButton);
    }
    int execDialog(QDialog &dialogo) override
    {
        // The cast gives null for any other dialog, which then goes to the test's operator
        // unchanged.
        auto *quantidade = qobject_cast<TF_ImpressaoEtiquetaQuantidade *>(&dialogo);
        if (!quantidade)
            return operador.execDialog(dialogo);
        // The window is shown but not run in an event loop of its own. `janela` does its clicks
        // synchronously and has to close the window itself; the code that opened the dialog then
        // receives the result those clicks left behind.
        quantidade->show();
        janela(*quantidade);
        return quantidade->result();
    }
    void playSound(const QString &file) override { operador.playSound(file); }
    void beep() override { operador.beep(); }

private:
    ScriptedInteraction &operador;
    std::function<void(TF_ImpressaoEtiquetaQuantidade &)> janela;
};

} // namespace

// Qt Test runs the private slots in the order declared and calls a test once for each row of the
// slot with the same name plus "_data". Each test function builds its own Planta, so changes to
// the plant's rows are made per run.
class TstTarasEstacao : public QObject {
    Q_OBJECT

private slots:
    void tares_data();
    void tares();
    void recipientAndRods_data();
    void recipientAndRods();
    void weightWindow_data();
    void weightWindow();
    void piecesOfTheBox_data();
    void piecesOfTheBox();
    void multipleLabelsTakeTheProductOfAnEan();
    void variableStandardWeight_data();
    void variableStandardWeight();
    void multipleLabels();
    void quantityWindowRefuses_data();
    void quantityWindowRefuses();
    void printWhileRunning();
    void producedItemClosesOrder_data();
    void producedItemClosesOrder();
};

// Each row gives extra SQL for the plant, the tare expected on screen and whether it is refused.
// The tare is text because it is compared with the label, including its three decimals.
void TstTarasEstacao::tares_data()
{
    QTest::addColumn<QString>("cadastro");
    QTest::addColumn<QString>("tara");
    QTest::addColumn<bool>("recusada");
    QTest::newRow("the box") << QString() << QStringLiteral("0.500") << false;
    // The three weights add up: 0.5 for the box + 0.1 collective + 0.05 individual = 0.650.
    QTest::newRow("box, collective and individual packaging")
        << QStringLiteral("UPDATE KORVA_VEN.PRODUTO SET EMBALAGEM_COLETIVA = 0.1, EMBALAGEM_INDIVIDUAL = 0.05")
        << QStringLiteral("0.650") << false;
    // A tare programmed on the order item replaces the box and is not added to it: 0.200, not
    // 0.700.
    QTest::newRow("the order item's programmed tare")
        << QStringLiteral("UPDATE KORVA_PCP.ITEM_TABELA_PCP SET TARA_EMBALAGEM = 0.2") << QStringLiteral("0.200")
        << false;
    // The plastic's 0.1 takes the place of the box's 0.5, so the total is 0.100 and not 0.600.
    QTest::newRow("plastic packaging in place of the box")
        << QStringLiteral("UPDATE KORVA_VEN.PRODUTO SET UTILIZA_EMBALAGEM_PLASTICA = 1, PESO_EMBALAGEM_PLASTICA = 0.1")
        << QStringLiteral("0.100") << false;
    // The box's 0.5, the company's trolley of 0.4 and the product's own hook of 0.3 make 1.200.
    // The company's hook of 0.2 would have given 1.100, so the product's value wins.
    QTest::newRow("classified cut: the company's trolley, its own hook")
        << QStringLiteral("UPDATE KORVA_VEN.PRODUTO SET TIPO_CLASSIFICACAO = 'CCO', UTILIZA_GANCHEIRA = 1, "
                          "TARA_GANCHEIRA = 0.3")
        << QStringLiteral("1.200") << false;
    // Plastic in place of the box saves 0.5 - 0.1 = 0.4. Taken from the programmed 0.2, that
    // leaves -0.200, which is still shown but refused.
    QTest::newRow("programmed tare below the plastic's saving")
        << QStringLiteral("UPDATE KORVA_PCP.ITEM_TABELA_PCP SET TARA_EMBALAGEM = 0.2; "
                          "UPDATE KORVA_VEN.PRODUTO SET UTILIZA_EMBALAGEM_PLASTICA = 1, PESO_EMBALAGEM_PLASTICA = 0.1")
        << QStringLiteral("-0.200") << true;
}

// The tare shown for P500 and the packaging weight the tare window gets; a
// negative tare is refused and the product entry stops there.
void TstTarasEstacao::tares()
{
    QFETCH(QString, cadastro);
    QFETCH(QString, tara);
    QFETCH(bool, recusada);
    Planta planta(QStringLiteral("tcp://127.0.0.1:9"));
    // Switches the standard weight off for both products, as the statement has no WHERE; the rows
    // therefore run without the standard weight that the plant gives P500.
    planta.exec("UPDATE KORVA_VEN.PRODUTO SET PERMITE_PESO_PADRAO = 0");
    // A row may hold several statements separated by semicolons, so none of them may contain a
    // semicolon in a value. The empty string of the first row yields no statement at all.
    for (const QString &comando : cadastro.split(u';', Qt::SkipEmptyParts))
        planta.exec(comando);
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, 1, [&](TF_ImpressaoEtiquetas &estacao) {
        entraProduto(estacao);
        QCOMPARE(estacao.tela().lblTara->text(), tara);
        // The tare window gets the box's own 0.5 in each row, even where the label shows another
        // total or a negative one.
        QCOMPARE(estacao.JanelaTara().NumEdit2->value(), 0.5);
        QCOMPARE(estacao.Pesagem().pesagemAtiva, !recusada);
    });
    const QString aviso = QStringLiteral("O valor da tara não pode ser menor que zero! Verifique no cadastro do produto "
                                         "os pesos das embalagens e taras cadastradas!");
    // Checks both directions: the message must appear in the refused row and must be absent from
    // the others. Further messages would not fail the test.
    QCOMPARE(avisos(operador).contains(aviso), recusada);
}

void TstTarasEstacao::recipientAndRods_data()
{
    QTest::addColumn<bool>("caixaDeHoje");  // a box of P500 in recipient 2 with 5 rods today
    QTest::addColumn<int>("recipiente");    // chosen by the operator (0: as offered)
    QTest::addColumn<int>("varas");         // typed by the operator (-1: as offered)
    QTest::addColumn<double>("taraVaras");
    QTest::addColumn<double>("pesoRecipiente");
    QTest::addColumn<int>("idRecipiente");
    QTest::addColumn<int>("qtdeVaras");
    // Rods of 0.3 kg; the box itself 0.5 kg.
    QTest::newRow("recipient 2 and four rods") << false << 2 << 4 << 1.2 << 2.0 << 2 << 4;
    // Zero rods is a value the operator types, unlike -1, which leaves the field as offered. The
    // total is 0.5 + 1 + 0 = 1.500.
    QTest::newRow("recipient 1 without rods") << false << 1 << 0 << 0.0 << 1.0 << 1 << 0;
    // Nothing is chosen or typed here, so recipient 2 and the 5 rods can come only from today's
    // box: 5 x 0.3 = 1.5, and 0.5 + 2 + 1.5 = 4.000 in all.
    QTest::newRow("today's box offers its recipient and rods") << true << 0 << -1 << 1.5 << 2.0 << 2 << 5;
}

// A product weighed in an industrial recipient: the recipient and its rods
// join the tare shown and reach the recorded box.
void TstTarasEstacao::recipientAndRods()
{
    QFETCH(bool, caixaDeHoje);
    QFETCH(int, recipiente);
    QFETCH(int, varas);
    QFETCH(double, taraVaras);
    QFETCH(double, pesoRecipiente);
    QFETCH(int, idRecipiente);
    QFETCH(int, qtdeVaras);
    VirtualPrinterProcess impressora;
    QVERIFY(impressora.port != 0);
    Planta planta(impressora.target());
    planta.exec("UPDATE KORVA_VEN.PRODUTO SET UTILIZA_RECIPIENTE_INDUSTRIAL = 1, TARA_VARA = 0.3 "
                "WHERE CODIGO_PRODUTO = 'P500'");
    // The earlier box has the same product and order item and carries today's date. Its id 900
    // lets the queries at the end leave it out.
    if (caixaDeHoje)
        planta.exec("INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, PESO, "
                    "ID_TABELA_PCP, ID_ITEM_TABELA_PCP, PRODUCAO, DATA_PRODUCAO, ID_RECIPIENTE_INDUSTRIAL, QTDE_VARA) "
                    "VALUES (900, '900000001', 500, 12, 10, 100, 1, TRUNC(SYSDATE), 2, 5)");
    // The first row gives 0.5 + 2 + 1.2 = 3.7, shown as "3.700" and recorded as the total tare.
    const double tara = 0.5 + pesoRecipiente + taraVaras;
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, 1, [&](TF_ImpressaoEtiquetas &estacao) {
        // The recipient panel is hidden until a product that uses an industrial recipient has been
        // entered.
        QVERIFY(estacao.tela().pnlTaraRecipienteIndustrial->isHidden());
        entraProduto(estacao);
        QVERIFY(!estacao.tela().pnlTaraRecipienteIndustrial->isHidden());
        QVERIFY(estacao.tela().B_Tara->isEnabled());
        if (recipiente != 0) {
            const int indice = estacao.tela().cmbRecipienteIndustrial->findData(recipiente);
            estacao.tela().cmbRecipienteIndustrial->setCurrentIndex(indice);
            // Changing the index in code does not emit activated(), which Qt sends only for a
            // choice made by the user, so the signal is emitted by hand to reach the station's
            // handler.
            emit estacao.tela().cmbRecipienteIndustrial->activated(indice);
        }
        if (varas >= 0) {
            estacao.tela().edtVaras->setValue(varas);
            // setValue() does not leave the field, so its exit handler is called here to bring the
            // rods into the tare.
            estacao.edtVarasExit();
        }
        QCOMPARE(estacao.tela().lblTara->text(), QString::number(tara, 'f', 3));
        QCOMPARE(estacao.tela().lblTaraVara->text(), QString::number(taraVaras, 'f', 3));
        estacao.AtualizaPesoPadrao();
        estacao.ndtPesoPadraoExit();
        estacao.tela().BitBtn3->click();
        // The box is recorded by a run that may outlast the click. Without this wait the station
        // could close, and the queries below could read, before the row exists.
        aguardaFim(estacao);
    });
    QCOMPARE(avisos(operador), QStringList());
    const QString colunas = QStringLiteral(" FROM KORVA_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA <> 900");
    QCOMPARE(planta.host.value(QStringLiteral("SELECT COUNT(*)") + colunas).toInt(), 1);
    // The net weight stays at the standard 12 kg whatever the tare; the tare goes to columns of
    // its own.
    QCOMPARE(planta.host.value(QStringLiteral("SELECT PESO") + colunas).toDouble(), 12.0);
    QCOMPARE(planta.host.value(QStringLiteral("SELECT TARA_TOTAL") + colunas).toDouble(), tara);
    // QCOMPARE allows doubles a small relative error, which absorbs the rounding of sums such as
    // 0.5 + 2 + 1.2. An expected 0.0 has no such margin and must match exactly.
    QCOMPARE(planta.host.value(QStringLiteral("SELECT TARA_TOTAL_VARA") + colunas).toDouble(), taraVaras);
    QCOMPARE(planta.host.value(QStringLiteral("SELECT PESO_RECIPIENTE") + colunas).toDouble(), pesoRecipiente);
    QCOMPARE(planta.host.value(QStringLiteral("SELECT ID_RECIPIENTE_INDUSTRIAL") + colunas).toInt(), idRecipiente);
    QCOMPARE(planta.host.value(QStringLiteral("SELECT QTDE_VARA") + colunas).toInt(), qtdeVaras);
}

// Without limits of the item the window follows from the 20 kg gross weight and the kind of line:
// 6 below and 14 above on line 'D' (14 to 34), 2 below and 18 above on line 'T' (18 to 38).
void TstTarasEstacao::weightWindow_data()
{
    QTest::addColumn<QString>("tipoLinha");
    QTest::addColumn<QString>("origemProduto"); // the origin of the product's line (none when empty)
    QTest::addColumn<QVariant>("limiteMinimo");
    QTest::addColumn<QVariant>("limiteMaximo");
    QTest::addColumn<double>("minimo");
    QTest::addColumn<double>("maximo");
    QTest::addColumn<QStringList>("recusa");
    // P500 weighs 20 kg gross.
    QTest::newRow("no item limits") << QStringLiteral("D") << QString() << QVariant(0) << QVariant(0) << 14.0 << 34.0
                                    << QStringList();
    // An invalid QVariant is bound as NULL; limits that are NULL must give the same window as
    // limits of 0.
    QTest::newRow("limits not set") << QStringLiteral("D") << QString() << QVariant() << QVariant() << 14.0 << 34.0
                                    << QStringList();
    // Both limits are set, so 15 and 25 replace the derived 14 and 34.
    QTest::newRow("the item's limits") << QStringLiteral("D") << QString() << QVariant(15) << QVariant(25) << 15.0
                                       << 25.0 << QStringList();
    QTest::newRow("bone-in meat line") << QStringLiteral("T") << QStringLiteral("T") << QVariant(0) << QVariant(0)
                                       << 18.0 << 38.0 << QStringList();
    // The product's line has origin 'P' on a 'T' line, so it is refused. The two zeros are
    // placeholders, since the test returns before it compares the window.
    QTest::newRow("bone-in meat line, product of another line")
        << QStringLiteral("T") << QStringLiteral("P") << QVariant(0) << QVariant(0) << 0.0 << 0.0
        << QStringList{QStringLiteral("Este Produto não pertence à Linha de Produto Carne com Osso!")};
}

// The weight window of the product entered; on the bone-in line only that
// line's products are weighed.
void TstTarasEstacao::weightWindow()
{
    QFETCH(QString, tipoLinha);
    QFETCH(QString, origemProduto);
    QFETCH(QVariant, limiteMinimo);
    QFETCH(QVariant, limiteMaximo);
    QFETCH(double, minimo);
    QFETCH(double, maximo);
    QFETCH(QStringList, recusa);
    Planta planta(QStringLiteral("tcp://127.0.0.1:9"));
    planta.host.exec(QStringLiteral("UPDATE KORVA_PCP.LINHA_PRODUCAO SET TIPO_PROCESSO = ?"), {tipoLinha});
    planta.host.exec(QStringLiteral("UPDATE KORVA_PCP.ITEM_TABELA_PCP SET LIMITE_MINIMO_PESO = ?, LIMITE_MAXIMO_PESO = ?"),
                     {limiteMinimo, limiteMaximo});
    // An empty origin leaves the product without a line, which the deboning rows accept.
    if (!origemProduto.isEmpty()) {
        planta.host.exec(QStringLiteral("INSERT INTO KORVA_VEN.LINHA (CODIGO_LINHA, DESCRICAO, ORIGEM) VALUES (3, 'Linha', ?)"),
                         {origemProduto});
        planta.exec("UPDATE KORVA_VEN.PRODUTO SET CODIGO_LINHA = 3");
    }
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, 1, [&](TF_ImpressaoEtiquetas &estacao) {
        entraProduto(estacao);
        QCOMPARE(estacao.DetalhesAbertos(), recusa.isEmpty());
        if (!recusa.isEmpty()) {
            QVERIFY(!estacao.Pesagem().pesagemAtiva);
            QCOMPARE(estacao.tela().Label5->text(), QString());
            // Leaves only the lambda; the check for the message after abreEstacao still runs.
            return;
        }
        QCOMPARE(estacao.Pesagem().peso_minimo, minimo);
        QCOMPARE(estacao.Pesagem().peso_maximo, maximo);
    });
    for (const QString &aviso : std::as_const(recusa))
        QVERIFY2(avisos(operador).contains(aviso), qPrintable(aviso));
    // For accepted products only this one message must be absent; other messages are left out of
    // the check.
    if (recusa.isEmpty())
        QVERIFY(!avisos(operador).contains(
            QStringLiteral("Este Produto não pertence à Linha de Produto Carne com Osso!")));
}

void TstTarasEstacao::piecesOfTheBox_data()
{
    QTest::addColumn<QString>("tipoLinha");
    QTest::addColumn<int>("pecas");
    // P500 comes four to a package; its item asks for exactly two pieces.
    QTest::newRow("deboning line: the item's fixed count") << QStringLiteral("D") << 2;
    // The item's count of 2 is still set in this row, but the bone-in line offers the package's 4
    // instead.
    QTest::newRow("bone-in meat line: pieces per package") << QStringLiteral("T") << 4;
}

// The pieces offered for a box when the line counts them.
void TstTarasEstacao::piecesOfTheBox()
{
    QFETCH(QString, tipoLinha);
    QFETCH(int, pecas);
    Planta planta(QStringLiteral("tcp://127.0.0.1:9"));
    planta.host.exec(QStringLiteral("UPDATE KORVA_PCP.LINHA_PRODUCAO SET TIPO_PROCESSO = ?, INFORMAR_QTDE_PECAS = 1"),
                     {tipoLinha});
    // The origin has to suit the line: as weightWindow shows, a 'T' line refuses a product of
    // origin 'P', and no pieces would be offered.
    planta.host.exec(QStringLiteral("INSERT INTO KORVA_VEN.LINHA (CODIGO_LINHA, DESCRICAO, ORIGEM) VALUES (3, 'Linha', ?)"),
                     {tipoLinha == QLatin1String("T") ? QStringLiteral("T") : QStringLiteral("P")});
    planta.exec("UPDATE KORVA_VEN.PRODUTO SET QUANTIDADE_EMBALAGEM = 4, CODIGO_LINHA = 3");
    // Equal minimum and maximum make the count fixed at two. With the package's 4 as the other
    // candidate, the value offered shows which source was used.
    planta.exec("UPDATE KORVA_PCP.ITEM_TABELA_PCP SET QTD_MINIMA_PECAS = 2, QTD_MAXIMA_PECAS = 2");
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, 1, [&](TF_ImpressaoEtiquetas &estacao) {
        entraProduto(estacao);
        QCOMPARE(estacao.tela().AdrockSpinEdit1->value(), pecas);
        // Even a fixed count is only a proposal that the operator can still change.
        QVERIFY(!estacao.tela().AdrockSpinEdit1->isReadOnly());
    });
}

// With "Múltiplas Etiquetas" checked, an EAN-13 typed in the product edit
// finds the order item of its product, whose details and description the
// station shows.
void TstTarasEstacao::multipleLabelsTakeTheProductOfAnEan()
{
    Planta planta(QStringLiteral("tcp://127.0.0.1:9"));
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, 1, [&](TF_ImpressaoEtiquetas &estacao) {
        // P500 is entered first, so the station already shows "Picanha"; the checks below can pass
        // only if the EAN really replaced it with P501 and its item 101.
        entraProduto(estacao);
        estacao.tela().CheckBox1->click();
        QCOMPARE(estacao.Modo().replicar, 1);
        estacao.tela().Edit2->setText(QStringLiteral("7890000000501"));
        estacao.Edit2Exit();
        QCOMPARE(estacao.ProdutoOrdem().vIdTabelaPcP, 10.0);
        QCOMPARE(estacao.DetalhesProduto().Campo(QStringLiteral("CODIGO_PRODUTO")).toString(), QStringLiteral("P501"));
        QCOMPARE(estacao.DetalhesProduto().Campo(QStringLiteral("ID_ITEM_TABELA_PCP")).toInt(), 101);
        QCOMPARE(estacao.tela().Label5->text(), QStringLiteral("Alcatra"));
    });
    QCOMPARE(avisos(operador), QStringList());
}

// The window runs from 12 - 0.5 = 11.5 to 12 + 0.8 = 12.8, the figures quoted in the message. In
// the refused rows `gravado` is the scale's reading and `real` stays 0, because the swap to the
// standard weight has not taken place.
void TstTarasEstacao::variableStandardWeight_data()
{
    QTest::addColumn<QString>("liquido");
    QTest::addColumn<int>("confirmacoes");
    QTest::addColumn<double>("gravado");
    QTest::addColumn<double>("real");
    QTest::addColumn<QStringList>("mensagens");
    const QStringList fora{QStringLiteral("Peso Líquido Inválido\nDeve estar entre 11.500 Kg e 12.800 Kg !")};
    QTest::newRow("inside the window") << QStringLiteral("11.900") << 1 << 12.0 << 11.9 << QStringList();
    // The upper limit belongs to the window: 12.800 is confirmed, while one gram more in the next
    // row is refused.
    QTest::newRow("at its top") << QStringLiteral("12.800") << 1 << 12.0 << 12.8 << QStringList();
    QTest::newRow("above it") << QStringLiteral("12.801") << 0 << 12.801 << 0.0 << fora;
    QTest::newRow("below it") << QStringLiteral("11.400") << 0 << 11.4 << 0.0 << fora;
}

// A variable standard weight (12 kg, from 0.5 kg less to 0.8 kg more): the
// scale's net weight is confirmed only inside the window, and the box is
// recorded with the standard weight, keeping the weighed one.
void TstTarasEstacao::variableStandardWeight()
{
    QFETCH(QString, liquido);
    QFETCH(int, confirmacoes);
    QFETCH(double, gravado);
    QFETCH(double, real);
    QFETCH(QStringList, mensagens);
    Planta planta(QStringLiteral("tcp://127.0.0.1:9"));
    planta.exec("UPDATE KORVA_VEN.PRODUTO SET TIPO_PESO_PADRAO = 'V', VARIACAO_PESO_PADRAO_MINIMO = 0.5, "
                "VARIACAO_PESO_PADRAO_MAXIMO = 0.8");
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, 1, [&](TF_ImpressaoEtiquetas &estacao) {
        int confirmadas = 0;
        // Counts the confirmations, so a refused weight is seen as 0 calls and an accepted one as
        // exactly 1.
        estacao.AoConfirmarPesagem([&] { ++confirmadas; });
        entraProduto(estacao);
        // The variable weight is shown as checked but cannot be changed by the operator, and
        // multiple labels are not available with it.
        QVERIFY(estacao.tela().cbPesoPadraoVariavel->isChecked());
        QVERIFY(!estacao.tela().cbPesoPadraoVariavel->isHidden());
        QVERIFY(!estacao.tela().cbPesoPadraoVariavel->isEnabled());
        QVERIFY(estacao.tela().CheckBox5->isHidden());
        QVERIFY(!estacao.tela().CheckBox1->isEnabled());
        // The scale's reading.
        estacao.tela().lblPesoLiq->setText(liquido);
        // click() has no effect on a disabled Qt button, so confirmation is enabled by hand after
        // the reading has been put in the label.
        estacao.HabilitaConfirmacao(true);
        estacao.tela().BitBtn3->click();
        QCOMPARE(confirmadas, confirmacoes);
        // For a reading of 11.900 the weight to record becomes 12.0, and vPesoPadraoReal keeps the
        // 11.9.
        QCOMPARE(estacao.Pesagem().Peso_Gravar, gravado);
        QCOMPARE(estacao.Pesagem().vPesoPadraoReal, real);
    });
    QCOMPARE(avisos(operador), mensagens);
}

// Three labels of one weighing from the quantity window: three boxes with
// their own numbers, recorded and printed; afterwards the station is back
// to single labels.
void TstTarasEstacao::multipleLabels()
{
    VirtualPrinterProcess impressora;
    QVERIFY(impressora.port != 0);
    Planta planta(impressora.target());
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, 1, [&](TF_ImpressaoEtiquetas &estacao) {
        pesaMultiplasEtiquetas(estacao);
        // Must be in place before BitBtn3 is clicked, because that click opens the quantity
        // window. The callback then runs inside the click, while the station is still in multiple
        // mode.
        OperadorQuantidade quantidade(operador, [&](TF_ImpressaoEtiquetaQuantidade &janela) {
            QCOMPARE(estacao.Modo().multiplas_etiquetas, true);
            QCOMPARE(estacao.Pesagem().peso_liq_repl, 12.0);
            janela.nedQtdEtq->setValue(3);
            janela.SpeedButton2->click();
            QCOMPARE(janela.Label2->text(), QStringLiteral("Processando Impressão de Etiquetas..."));
            QCOMPARE(janela.qtde_etiquetas, 3);
            // The window is closed only after the run has ended; by then the gauge has to stand at
            // 3, one step for each label.
            aguardaFim(estacao);
            QCOMPARE(janela.Gauge1->value(), 3);
            janela.B_Sair->click();
        });
        estacao.tela().BitBtn3->click();
        // click() returns once the window has closed, so from here on the checks see the station
        // after its reset: mode, check box, replicated weight and run.
        QCOMPARE(estacao.Modo().replicar, 0);
        QVERIFY(!estacao.tela().CheckBox1->isChecked());
        QCOMPARE(estacao.Modo().multiplas_etiquetas, false);
        QCOMPARE(estacao.Pesagem().peso_liq_repl, 0.0);
        QVERIFY(!estacao.ExecucaoEtiqueta());
    });
    QCOMPARE(avisos(operador), QStringList());
    // DISTINCT makes a repeated box number lower the count, so 3 proves three different numbers
    // and not just three rows.
    QCOMPARE(planta.host.value(QStringLiteral("SELECT COUNT(DISTINCT NUMERO_CAIXA) FROM KORVA_PCP.LOTE_ENTRADA "
                                              "WHERE PESO = 12")).toInt(),
             3);
    QStringList impressas;
    for (int trabalho = 1; trabalho <= 3; ++trabalho)
        impressas << QString::fromLatin1(impressora.job(trabalho)).section(QStringLiteral("^FD"), 1).section(u'^', 0, 0);
    // Two labels with the same number would shrink the list below 3.
    impressas.removeDuplicates();
    QCOMPARE(impressas.size(), 3);
    // Ties paper to database: each printed number must belong to exactly one recorded box.
    for (const QString &caixa : impressas)
        QCOMPARE(planta.host.value(QStringLiteral("SELECT COUNT(*) FROM KORVA_PCP.LOTE_ENTRADA WHERE NUMERO_CAIXA = ?"),
                                   {caixa}).toInt(),
                 1);
}

void TstTarasEstacao::quantityWindowRefuses_data()
{
    QTest::addColumn<int>("limite");
    QTest::addColumn<int>("digitada"); // -1: the window's own value
    QTest::addColumn<int>("mostrada");
    QTest::addColumn<QString>("mensagem");
    // With a limit of 10 the window opens showing 10, so 11 has to be typed to exceed it.
    QTest::newRow("limit 10, 11 typed")
        << 10 << 11 << 10
        << QStringLiteral("A quantidade máxima de etiquetas múltiplas não pode exceder o valor de 10!\n"
                          "Este parâmetro está definido na guia Etiquetas.");
    // A limit of 0 sets no maximum, and the window opens with 0; printing without touching it asks
    // for a quantity.
    QTest::newRow("no limit, none typed") << 0 << -1 << 0 << QStringLiteral("Informe a quantidade de Etiquetas!");
}

// "&Imprimir" refused: above the company's limit (the quantity keeps the
// focus) or without a quantity; no label is issued.
void TstTarasEstacao::quantityWindowRefuses()
{
    QFETCH(int, limite);
    QFETCH(int, digitada);
    QFETCH(int, mostrada);
    QFETCH(QString, mensagem);
    Planta planta(QStringLiteral("tcp://127.0.0.1:9"));
    planta.host.exec(QStringLiteral("UPDATE KORVA_PCP.PARAMETROS SET QUANTIDADE_MAX_ETIQ_MULTIPLA = ?"), {limite});
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, 1, [&](TF_ImpressaoEtiquetas &estacao) {
        entraProduto(estacao);
        // The window is used directly, without a weighing or a modal call, so the test's own
        // operator answers the messages.
        TF_ImpressaoEtiquetaQuantidade &janela = estacao.JanelaQuantidade();
        janela.show();
        QCOMPARE(janela.nedQtdEtq->value(), mostrada);
        if (digitada >= 0)
            janela.nedQtdEtq->setValue(digitada);
        // Drops the messages collected so far; the exact comparison below then covers this click
        // alone.
        operador.clear();
        janela.SpeedButton2->click();
        QCOMPARE(avisos(operador), QStringList{mensagem});
        QVERIFY(!estacao.ExecucaoEtiqueta());
        QCOMPARE(janela.focusWidget(), janela.nedQtdEtq);
        janela.B_Sair->click();
    });
    QCOMPARE(planta.host.value(QStringLiteral("SELECT COUNT(*) FROM KORVA_PCP.LOTE_ENTRADA")).toInt(), 0);
}

// "&Imprimir" while the window's run has not ended (it waits for the
// printer ports, held here) starts nothing more.
void TstTarasEstacao::printWhileRunning()
{
    VirtualPrinterProcess impressora;
    QVERIFY(impressora.port != 0);
    Planta planta(impressora.target());
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, 1, [&](TF_ImpressaoEtiquetas &estacao) {
        pesaMultiplasEtiquetas(estacao);
        OperadorQuantidade quantidade(operador, [&](TF_ImpressaoEtiquetaQuantidade &janela) {
            // The lock is taken before the first click so that the run cannot get past the ports,
            // which keeps it unfinished for the second click. If a check fails and returns early,
            // the lock's destructor releases the ports.
            std::unique_lock<QMutex> portas(BloqueioImpressaoPorta);
            janela.nedQtdEtq->setValue(2);
            janela.SpeedButton2->click();
            QVERIFY(estacao.ExecucaoEtiqueta());
            janela.SpeedButton2->click();
            QCOMPARE(avisos(operador), QStringList{QStringLiteral("Processo em andamento !!!\n\nAguarde o encerramento")});
            // The ports must be free before the wait; otherwise the run could not end and
            // aguardaFim would use up its 120 seconds.
            portas.unlock();
            aguardaFim(estacao);
            janela.B_Sair->click();
            // Closing the window also drops the finished run, so the station holds none
            // afterwards.
            QVERIFY(!estacao.ExecucaoEtiqueta());
        });
        estacao.tela().BitBtn3->click();
    });
    // Two rows are the quantity of the first click; a second run started by the other click would
    // have added two more.
    QCOMPARE(planta.host.value(QStringLiteral("SELECT COUNT(*) FROM KORVA_PCP.LOTE_ENTRADA")).toInt(), 2);
}

void TstTarasEstacao::producedItemClosesOrder_data()
{
    // `outroItem` is the state given to item 101; `item` and `ordem` are the states expected
    // afterwards for item 100 and order 10.
    QTest::addColumn<QString>("outroItem");
    QTest::addColumn<double>("quantidade");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("ordem");
    // Two boxes of 12 kg produced for item 100.
    QTest::newRow("item produced, another still open") << QStringLiteral("A") << 24.0 << QStringLiteral("C")
                                                       << QStringLiteral("A");
    // 2 x 12 = 24 reaches the 24 asked for, so item 100 closes, and as item 101 is closed already
    // the order closes too.
    QTest::newRow("item produced, the other closed") << QStringLiteral("C") << 24.0 << QStringLiteral("C")
                                                     << QStringLiteral("C");
    // 24 of 25 is not enough. Item 100 stays open and so holds the order open, although item 101
    // is closed.
    QTest::newRow("item not produced yet") << QStringLiteral("C") << 25.0 << QStringLiteral("A")
                                           << QStringLiteral("A");
}

// A fully produced item is closed, and its order with it once no item of
// the order is open.
void TstTarasEstacao::producedItemClosesOrder()
{
    QFETCH(QString, outroItem);
    QFETCH(double, quantidade);
    QFETCH(QString, item);
    QFETCH(QString, ordem);
    Planta planta(QStringLiteral("tcp://127.0.0.1:9"));
    planta.host.exec(QStringLiteral("UPDATE KORVA_PCP.ITEM_TABELA_PCP SET SITUACAO = ? WHERE ID_ITEM_TABELA_PCP = 101"),
                     {outroItem});
    planta.host.exec(QStringLiteral("UPDATE KORVA_PCP.ITEM_TABELA_PCP SET QUANTIDADE_PRODUZIR = ? "
                                    "WHERE ID_ITEM_TABELA_PCP = 100"),
                     {quantidade});
    // The boxes are written straight to the table for item 100, so the quantity produced is known
    // without weighing or printing.
    planta.exec("INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, PESO, "
                "ID_TABELA_PCP, ID_ITEM_TABELA_PCP, PRODUCAO) VALUES (1, '1', 500, 12, 10, 100, 1), "
                "(2, '2', 500, 12, 10, 100, 1)");
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, 1, [&](TF_ImpressaoEtiquetas &estacao) {
        entraProduto(estacao);
        // Called directly after the product entry, since no box is confirmed here that could lead
        // to the check.
        estacao.VerificaQuantidadeProduzida();
    });
    QCOMPARE(planta.host.value(QStringLiteral("SELECT SITUACAO FROM KORVA_PCP.ITEM_TABELA_PCP "
                                              "WHERE ID_ITEM_TABELA_PCP = 100")).toString(),
             item);
    QCOMPARE(planta.host.value(QStringLiteral("SELECT SITUACAO FROM KORVA_PCP.TABELA_PCP WHERE ID_TABELA_PCP = 10"))
                 .toString(),
             ordem);
    // The closing date has to go with the state: it is set when the order is closed and stays NULL
    // while it is open.
    QCOMPARE(planta.host.value(QStringLiteral("SELECT COUNT(*) FROM KORVA_PCP.TABELA_PCP WHERE ID_TABELA_PCP = 10 "
                                              "AND DATA_ENCERRAMENTO IS NOT NULL")).toInt(),
             ordem == QLatin1String("C") ? 1 : 0);
}

QTEST_MAIN(TstTarasEstacao)
#include "tst_taras_estacao.moc"
