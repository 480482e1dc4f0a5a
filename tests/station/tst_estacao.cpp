// The station's start-up on a real host database: the login opens it, it
// shows itself offscreen and the test reads its controls by name.
#include "PlantaTeste.h"
#include "ScriptedInteraction.h"
#include "EstacaoTeste.h"
#include "TestHostDatabase.h"

#include "entry/Query.h"
#include "entry/U_KORVA.h"
#include "station/U_ImpressaoEtiquetas.h"
#include "station/U_ImpressaoEtiquetasLogin.h"
#include "station/ResumoProducao.h"
#include "station/U_ImpressaoEtiquetasMensagem.h"

#include <DemoPlant.h>
#include <HostDatabase.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QToolButton>
#include <QtTest>

#include <functional>

namespace {

// How long a connection or a reading is waited for: long enough for a
// machine whose cores are busy with other builds.
constexpr int kEspera = 30000;

// Compared whole, both with the label in the message window and with the recorded messages, so
// wording, accents and the space at the break between the two literals all count.
const QString kTipoMovimento =
    QStringLiteral("É necessário informar os Tipos de Movimento no Cadastro de Parâmetros de Produção! Complete os "
                   "dados para dar início à Pesagem");

// A plant with one company: a deboning line 10 with production stages
// (process 5) and a sausage line 20 without, an order running on each, two
// products on order 100 with two labels of this workstation, the
// workstation with one network scale, production parameters with a
// production movement type, and the operator's reversal rights.
struct Planta {
    // Declared first, so the database exists before the constructor body inserts into it, and
    // tests reach it directly for statements with bound values.
    TestHostDatabase host;
    QString usuario = QLatin1String(TestHostDatabase::kUser);

    // Inserts owners before the rows that carry their IDs: lines, then orders, then items, then
    // labels. Tests adjust these rows by ID afterwards, usually before the station opens, so
    // changing an ID or a quantity here shifts expected values across the file.
    Planta()
    {
        host.syncLibrary();
        PlantaTeste planta(host);
        planta.empresa(1, QStringLiteral("Sul"));
        planta.empresa(2, QStringLiteral("Norte"));
        planta.operadorDaEmpresa(1);
        planta.operadorDaEmpresa(2);
        planta.funcionario({QStringLiteral("IMPRIMIR_ETIQUETA_DESOSSA"), QStringLiteral("IMPRIMIR_ETIQUETA_EMBUTIDOS")});
        exec("INSERT INTO KORVA_PCP.LINHA_PRODUCAO (ID_LINHA_PRODUCAO, CODIGO_EMPRESA, DESCRICAO, TIPO_PROCESSO, "
             "POSSUI_ETAPAS_PRODUCAO, PERMITE_SELECIONAR_OP, CODIGO_FABRICA) VALUES (10, 1, 'A Desossa', 'D', 1, 1, 'F1')");
        exec("INSERT INTO KORVA_PCP.LINHA_PRODUCAO (ID_LINHA_PRODUCAO, CODIGO_EMPRESA, DESCRICAO, TIPO_PROCESSO, "
             "POSSUI_ETAPAS_PRODUCAO, CODIGO_FABRICA) VALUES (20, 1, 'B Embutidos', 'E', 0, 'F1')");
        // Both lines go to the operator because some tests open on one and switch to the other
        // while the station is running.
        for (int linha : {10, 20})
            planta.linhaDoOperador(linha);
        exec("INSERT INTO KORVA_PCP.PROCESSO (ID_PROCESSO, DESCRICAO) VALUES (5, 'Corte')");
        exec("INSERT INTO KORVA_PCP.LINHA_PRODUCAO_PROCESSO (ID_LINHA_PRODUCAO_PROCESSO, ID_LINHA_PRODUCAO, "
             "ID_PROCESSO, SEQUENCIA, PESAGEM_SAIDA) VALUES (1, 10, 5, 1, 'M')");
        planta.movimentoDeProducao();
        // PRODUCAO = 51 is the movement type the start-up test reads back as tipo_movimento 51.0.
        // Without a value here the station locks itself, as missingMovementTypeLocksStation shows.
        exec("INSERT INTO KORVA_PCP.PARAMETROS (ID_PARAMETROS, CODIGO_EMPRESA, PRODUCAO, DIAS_LIMITE_PRODUCAO) "
             "VALUES (1, 1, 51, 3)");
        exec("INSERT INTO KORVA_PCP.PARAMETROS (ID_PARAMETROS, CODIGO_EMPRESA, PRODUCAO) VALUES (2, 2, 51)");
        planta.loteDaDesossa();
        exec("INSERT INTO KORVA_PCP.PARAMETRO_LOTE (ID_PARAMETRO_LOTE, CODIGO_EMPRESA, NUMERO_LOTE, DESCRICAO, OPERACAO, "
             "ORIGEM) VALUES (2, 1, 8, 'Lote dos embutidos', 'PR', 'E')");
        planta.loteDoOperador(2);
        // Type 'U' leaves B_Estorno disabled while b_EstornaUltimaEtiqueta is enabled at start-up.
        // entrySwitch raises it to 'T' so that both buttons follow the switch.
        exec("INSERT INTO KORVA_PCP.PARAMETRO_USUARIO_ESTORNO (CODIGO_EMPRESA, USUARIO, TIPO_PERMISSAO_ESTORNO) "
             "VALUES (1, ?, 'U')", {usuario});

        planta.caixaEmQuilos();
        // The packaging update below has no WHERE and so covers just these two products. A product
        // that a test inserts later, such as P9, has neither packaging nor an EAN.
        exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, "
             "PESO_BRUTO) VALUES (1, 'P1', 'Picanha', 'KG', 1), (2, 'P2', 'Alcatra', 'KG', 1)");
        // Products ready to be weighed: registered EANs and the packaging.
        exec("UPDATE KORVA_VEN.PRODUTO SET ID_EMBALAGEM = 1");
        exec("INSERT INTO KORVA_VEN.PRODUTO_EAN (SEQUENCIAL_PRODUTO, CODIGO_EAN) VALUES (1, '7890000000011'), "
             "(2, '7890000000028')");
        // The order ID doubles as its priority, so order 100 ranks ahead of an order 300 that a
        // test may add to the same line.
        ordem(100, 10, "OP Desossa");
        ordem(200, 20, "OP Embutidos");
        // The target of 200 kg is the divisor behind the expected progress: 149 kg labelled of 200
        // kg is 74.5 %.
        item(1000, 100, "P1", 5, 200);
        item(1001, 100, "P2", 5, 100);
        item(2000, 200, "P1", 0, 50);
        // Boxes of 20, 30 and 99 kg make 149 kg. The third was labelled at 'OUTRA', so it counts
        // in the product list (3 boxes, 149 kg) but must not show in this workstation's summary,
        // which has two rows.
        exec("INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, PESO, "
             "ID_TABELA_PCP, ID_ITEM_TABELA_PCP, ID_PROCESSO, NOME_TERMINAL, DATA_ETIQUETA) VALUES "
             "(1, '0001', 1, 20, 100, 1000, 5, ?, TO_DATE('2026-01-05 08:10', 'YYYY-MM-DD HH24:MI')),"
             "(2, '0002', 1, 30, 100, 1000, 5, ?, TO_DATE('2026-01-05 08:20', 'YYYY-MM-DD HH24:MI')),"
             "(3, '0003', 1, 99, 100, 1000, 5, 'OUTRA', TO_DATE('2026-01-05 08:30', 'YYYY-MM-DD HH24:MI'))",
             {NomeEstacao(), NomeEstacao()});

        // The workstation row comes first because scale 70 points to its ID 7. The name must be
        // the one the station finds for itself at run time, hence NomeEstacao() and not a fixed
        // text.
        estacao(7, 1, NomeEstacao());
        // Tests that need a live connection overwrite port 9101 with the port of a QTcpServer they
        // opened themselves.
        balanca(70, 7, "Balança da desossa", 9101);
    }

    // Values bind to the question marks in order. The text is read as UTF-8, so accented literals
    // such as 'Balança nova' reach the database intact.
    void exec(const char *sql, const QVariantList &valores = {}) { host.exec(QString::fromUtf8(sql), valores); }

    // Creates the order for company 1 with its ID as PRIORIDADE: 100 comes before 300. A test that
    // needs another company or a programmed date updates the row afterwards.
    void ordem(int id, int linha, const char *descricao)
    {
        host.exec(QStringLiteral("INSERT INTO KORVA_PCP.TABELA_PCP (ID_TABELA_PCP, CODIGO_EMPRESA, ID_LINHA_PRODUCAO, "
                                 "DESCRICAO, PRIORIDADE) VALUES (?, 1, ?, ?, ?)"),
                  {id, linha, QString::fromUtf8(descricao), id});
        // The history row with SITUACAO 'A' is what marks the order as running. It reuses the
        // order's ID as its own key, so there is one such row per order.
        host.exec(QStringLiteral("INSERT INTO KORVA_PCP.HISTORICO_HORAS_TABELA_PCP (ID_HISTORICO_HORAS_TABELA_PCP, "
                                 "ID_TABELA_PCP, SITUACAO) VALUES (?, ?, 'A')"), {id, id});
    }

    // Leaves SITUACAO unset, which is an open item; tests close one by setting 'C'. The order must
    // already have been created with ordem(), and processo is 0 on a line without stages.
    void item(int id, int ordem, const char *produto, int processo, double quantidade)
    {
        host.exec(QStringLiteral("INSERT INTO KORVA_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, "
                                 "CODIGO_PRODUTO, ID_PROCESSO, QUANTIDADE_PRODUZIR) VALUES (?, ?, ?, ?, ?)"),
                  {id, ordem, QString::fromLatin1(produto), processo, quantidade});
    }

    // A workstation is told apart by name and company together: the line change test adds a second
    // row with the same name for company 2.
    void estacao(int id, int empresa, const QString &nome)
    {
        host.exec(QStringLiteral("INSERT INTO KORVA_PCP.PARAMETRO_BALANCA (ID_PARAMETRO_BALANCA, CODIGO_EMPRESA, "
                                 "ESTACAO, TIPO_LEITOR) VALUES (?, ?, ?, 'L')"), {id, empresa, nome});
    }

    // Every scale made here is a network scale on the loopback address with PADRAO = 1. A second
    // scale for the same workstation is therefore a default too, until the test sets its PADRAO to
    // 0.
    void balanca(int id, int estacao, const char *descricao, int porta)
    {
        host.exec(QStringLiteral("INSERT INTO KORVA_PCP.PARAMETRO_BALANCA_ITEM (ID_PARAMETRO_BALANCA_ITEM, "
                                 "ID_PARAMETRO_BALANCA, DESCRICAO_BALANCA, COMUNICACAO, IP, IP_PORTA, PADRAO) "
                                 "VALUES (?, ?, ?, 'I', '127.0.0.1', ?, 1)"),
                  {id, estacao, QString::fromUtf8(descricao), porta});
    }
};





// Collects the cell texts from top to bottom, so comparing the list checks the sorting as well as
// the content; an empty grid gives an empty list. Each cell of the column must hold an item. The
// progress bar column holds widgets instead and is read through cellWidget().
QStringList coluna(const QTableWidget *grade, int col)
{
    QStringList textos;
    for (int i = 0; i < grade->rowCount(); ++i)
        textos << grade->item(i, col)->text();
    return textos;
}

} // namespace

// Qt Test runs the private slots, and a slot with a _data twin runs once per row of that twin.
// Most tests build their own Planta, adjust its rows and put their checks in the callback given to
// abreEstacao. QVERIFY and QCOMPARE return from the function they stand in, so a failure in the
// callback leaves the callback but not the test, and the checks after abreEstacao still run.
class TstEstacao : public QObject {
    Q_OBJECT

private slots:
    void startUpShowsOrderListsAndButtons();
    void lineWithoutStagesShowsBalanceButton();
    // Qt Test pairs the two slots by name, so renaming a test means renaming its _data slot too.
    void missingMovementTypeLocksStation_data();
    void missingMovementTypeLocksStation();
    void workstationWithoutScale();
    void productionDayBeforeStartHour_data();
    void productionDayBeforeStartHour();
    void lineChangeFollowsScaleCompany_data();
    void lineChangeFollowsScaleCompany();
    void scaleChoiceClosesThePrevious();
    void entrySwitch_data();
    void entrySwitch();
    void demoPlantReachesStation();
    void orderSearchByProduct_data();
    void orderSearchByProduct();
    void orderItemAndComboInStep_data();
    void orderItemAndComboInStep();
    void processChangeForgetsTheProduct();
    void existeParametro_data();
    void existeParametro();
    void productListFilterAndOrdering_data();
    void productListFilterAndOrdering();
    void palletLabelsNeedLayout_data();
    void palletLabelsNeedLayout();
    void summaryWeightFormat_data();
    void summaryWeightFormat();
    void numberFormatWhileStationExists();
    void productionStartOpensEntry();
    void entryRestoredAfterLabelAction();
};

void TstEstacao::startUpShowsOrderListsAndButtons()
{
    Planta planta;
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, 10, [&](TF_ImpressaoEtiquetas &estacao) {
        // The combo shows the order as "ID - description"; other tests match the same form.
        QCOMPARE(estacao.tela().cmbPrioridadeOP->currentText(), QStringLiteral("100 - OP Desossa"));
        QVERIFY(estacao.tela().cmbPrioridadeOP->isEnabled());
        QCOMPARE(estacao.tela().cmbBalanca->currentText(), QStringLiteral("Balança da desossa"));
        // Planta gives the workstation a single scale, so there is nothing to choose and the combo
        // is disabled.
        QVERIFY(!estacao.tela().cmbBalanca->isEnabled());
        QCOMPARE(estacao.ConexoesBalanca()->size(), 1);
        // The scale row has COMUNICACAO 'I', and its connection object must be a TCP socket even
        // though no server of this test listens on the port.
        QVERIFY(qobject_cast<QTcpSocket *>(estacao.ConexoesBalanca()->first()));

        // The product list: the order's products of the process by description,
        // boxes and "produced / target KG" of this order.
        QCOMPARE(coluna(estacao.tela().ctrlProdutos, 0), (QStringList{QStringLiteral("Alcatra"), QStringLiteral("Picanha")}));
        // Alcatra has no box and Picanha has three, the one labelled at the other workstation
        // included.
        QCOMPARE(coluna(estacao.tela().ctrlProdutos, 2), (QStringList{QStringLiteral("0"), QStringLiteral("3")}));
        // Row 1 is Picanha only while the list is sorted by description, so the bar is read before
        // the sort order is changed below.
        auto *picanha = qobject_cast<QProgressBar *>(estacao.tela().ctrlProdutos->cellWidget(1, 3));
        QVERIFY(picanha);
        // 149 of 200 kg is 74.5 %; the bar holds whole numbers and shows 74, while its text
        // carries the exact weights.
        QCOMPARE(picanha->value(), 74);
        QCOMPARE(picanha->format(), QStringLiteral("149.0 / 200.0 KG"));
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so the signal is sent by hand. Index 2 puts the most produced product first: Picanha
        // with 149 kg, then Alcatra with none.
        estacao.tela().cmbClassificar->setCurrentIndex(2);
        emit estacao.tela().cmbClassificar->activated(2);
        QCOMPARE(coluna(estacao.tela().ctrlProdutos, 0), (QStringList{QStringLiteral("Picanha"), QStringLiteral("Alcatra")}));

        // The summary: this workstation's labels of the order, newest first.
        QCOMPARE(coluna(estacao.tela().grdResumo, 0), (QStringList{QStringLiteral("0002"), QStringLiteral("0001")}));
        // Weights show three decimals with a point. The 99 kg box of the other workstation is
        // missing here on purpose.
        QCOMPARE(coluna(estacao.tela().grdResumo, 1), (QStringList{QStringLiteral("30.000"), QStringLiteral("20.000")}));
        QCOMPARE(coluna(estacao.tela().grdResumo, 2), (QStringList{QStringLiteral("08:20"), QStringLiteral("08:10")}));

        QCOMPARE(estacao.Linha().Origem, QStringLiteral("P"));
        QCOMPARE(estacao.tela().Label15->text(), QStringLiteral("Desossa"));
        QCOMPARE(estacao.Modo().Operacao, QStringLiteral("PR"));
        // Comes from PARAMETROS.PRODUCAO of company 1.
        QCOMPARE(estacao.Linha().tipo_movimento, 51.0);
        QCOMPARE(estacao.Linha().v_especieMovimento, QStringLiteral("ENP"));
        // Comes from the line's CODIGO_FABRICA and not from the company code, which is 1.
        QCOMPARE(estacao.Linha().vEmpresaEtiqueta, QStringLiteral("F1"));
        QCOMPARE(estacao.tela().Label14->text(), QLatin1String(TestHostDatabase::kUser));
        // Entry closed until production starts; reversal right "U".
        QVERIFY(estacao.tela().B_Producao->isEnabled());
        QVERIFY(!estacao.tela().Edit2->isEnabled());
        QVERIFY(!estacao.tela().AdrockSpinEdit1->isEnabled());
        QVERIFY(!estacao.tela().Checkbox_Data->isEnabled());
        QVERIFY(!estacao.tela().edtEtiqueta->isEnabled());
        QVERIFY(estacao.tela().B_SegundaVia->isEnabled());
        QVERIFY(!estacao.tela().B_Estorno->isEnabled());
        QVERIFY(estacao.tela().b_EstornaUltimaEtiqueta->isEnabled());
        // isHidden() reports the widget's own hide state, so the check does not depend on whether
        // its parents are on screen.
        QVERIFY(estacao.tela().B_Reprocessamento->isHidden());
        QVERIFY(estacao.tela().gbRastreabilidadePc->isHidden());
        QCOMPARE(estacao.tela().lblPesagemRealizada->text(), QStringLiteral("Pesagem\nRealizada"));
    });
    // The recorded interactions outlive the station, so this also covers any message raised while
    // it was closing.
    QCOMPARE(mensagens(operador), QStringList());
}

void TstEstacao::lineWithoutStagesShowsBalanceButton()
{
    Planta planta;
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, 20, [&](TF_ImpressaoEtiquetas &estacao) {
        QVERIFY(estacao.tela().pnlProcesso->isHidden());
        QVERIFY(estacao.tela().pnlProdutosProcessos->isHidden());
        QVERIFY(!estacao.tela().B_SaldoProducao->isHidden());
        QCOMPARE(estacao.Linha().Origem, QStringLiteral("E"));
        QCOMPARE(estacao.tela().cmbPrioridadeOP->currentText(), QStringLiteral("200 - OP Embutidos"));
        QVERIFY(!estacao.tela().cmbPrioridadeOP->isEnabled());
        // Back on the line with stages, the station shows the process again.
        escolheLinha(estacao.tela().DBLookupComboBox2, 10);
        QVERIFY(!estacao.tela().pnlProcesso->isHidden());
        QVERIFY(estacao.tela().B_SaldoProducao->isHidden());
        QCOMPARE(estacao.tela().cmbPrioridadeOP->currentText(), QStringLiteral("100 - OP Desossa"));
        // Alcatra and Picanha again, the two items of order 100 in process 5.
        QCOMPARE(estacao.tela().ctrlProdutos->rowCount(), 2);
    });
}

// After an action on a printed label the entry is open again without a
// product: the product, its search and the pieces stay grey until F1
// starts production again; on a deboning line the confirmation stays.
void TstEstacao::entryRestoredAfterLabelAction()
{
    Planta planta;
    // AdrockSpinEdit1 opens only on a line that counts pieces. Without this update it would be
    // disabled from the start, and finding it disabled later would prove nothing.
    planta.exec("UPDATE KORVA_PCP.LINHA_PRODUCAO SET INFORMAR_QTDE_PECAS = 1");
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, 10, [&](TF_ImpressaoEtiquetas &estacao) {
        estacao.B_ProducaoClick();
        // Shows that the field was open before the label action, so its later disabled state comes
        // from the calls that follow.
        QVERIFY(estacao.tela().AdrockSpinEdit1->isEnabled());
        // Stands in for the action on a label: it closes the entry and sets ProcessoAbortado,
        // which RestauraEntrada has to clear again.
        estacao.Habilita_Desabilita_Botoes(false);
        estacao.RestauraEntrada();
        // The list type is spelled out so that widgets of different classes can share one list
        // through their QWidget base.
        for (QWidget *campo : std::initializer_list<QWidget *>{estacao.tela().Edit2, estacao.tela().SpeedButton1,
                                                               estacao.tela().AdrockSpinEdit1}) {
            // The message names the widget, since one failing line stands for three controls.
            QVERIFY2(!campo->isEnabled(), qPrintable(campo->objectName()));
            // The grey comes from the style sheet and not from the disabled state alone, so both
            // are checked.
            QVERIFY(campo->styleSheet().contains(QStringLiteral("#d4d0c8")));
        }
        QVERIFY(estacao.tela().B_Lote->isEnabled());
        QVERIFY(estacao.tela().B_UltimaEtiqueta->isEnabled());
        QVERIFY(estacao.tela().BitBtn3->isEnabled());
        QVERIFY(estacao.tela().B_Producao->isEnabled());
        // Without this reset the station would still count as aborted after the entry is restored.
        QVERIFY(!estacao.ProcessoAbortado());
        // The second start must work because the restore enabled B_Producao again; in a production
        // already running the same call changes nothing.
        estacao.B_ProducaoClick();
        QVERIFY(estacao.tela().Edit2->isEnabled());
    });
}

// Starts production through the button itself and follows the effect on the controls, the internal
// flags and the lot shown.
void TstEstacao::productionStartOpensEntry()
{
    Planta planta;
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, 10, [&](TF_ImpressaoEtiquetas &estacao) {
        QVERIFY(!estacao.tela().Edit2->isEnabled());
        // click() does nothing on a disabled button, so this check tells a locked station apart
        // from a start that failed.
        QVERIFY(estacao.tela().B_Producao->isEnabled());
        estacao.tela().B_Producao->click();
        QVERIFY(estacao.tela().Edit2->isEnabled());
        QVERIFY(estacao.tela().BitBtn3->isEnabled());
        QVERIFY(estacao.tela().B_SegundaVia->isEnabled());
        // The start button is disabled for as long as production runs, which is what keeps a
        // second start out.
        QVERIFY(!estacao.tela().B_Producao->isEnabled());
        // These three flags live in separate state objects (weighing, scale reading and mode), and
        // one start has to set all of them.
        QVERIFY(estacao.Pesagem().pesagemAtiva);
        QVERIFY(estacao.LeituraBalanca().Nova_Pesagem);
        QVERIFY(estacao.Modo().producao);
        QCOMPARE(estacao.tela().Label22->text(), QStringLiteral("7")); // the user's lot for deboning
        QCOMPARE(estacao.tela().Label16->text(), QStringLiteral("Lote da desossa"));
        QCOMPARE(estacao.Modo().Operacao, QStringLiteral("PR"));
        // Once started, F1 does nothing more.
        estacao.B_ProducaoClick();
        QVERIFY(!estacao.tela().B_Producao->isEnabled());
    });
}

// Each row gives the SQL that spoils the parameters, the line, the expected font size and the
// object name of the label that shows the text.
void TstEstacao::missingMovementTypeLocksStation_data()
{
    QTest::addColumn<QString>("ajuste");
    QTest::addColumn<int>("linha");
    QTest::addColumn<int>("tamanho");
    QTest::addColumn<QString>("onde");
    // With no parameter row at all, the text goes to Panel1 in size 9.
    QTest::newRow("no parameters") << QStringLiteral("DELETE FROM KORVA_PCP.PARAMETROS") << 10 << 9
                                   << QStringLiteral("Panel1");
    // With the row present but PRODUCAO null, the same text goes to Label1 in size 10, so the two
    // cases differ in where and how large it appears.
    QTest::newRow("deboning without type") << QStringLiteral("UPDATE KORVA_PCP.PARAMETROS SET PRODUCAO = NULL") << 10
                                           << 10 << QStringLiteral("Label1");
}

// Opens the station with spoiled parameters and expects everything but the exit to be locked, with
// the reason shown in the message window.
void TstEstacao::missingMovementTypeLocksStation()
{
    QFETCH(QString, ajuste);
    QFETCH(int, linha);
    QFETCH(int, tamanho);
    QFETCH(QString, onde);
    Planta planta;
    // Has to run before the station opens, since the lock is expected as soon as the callback
    // starts.
    planta.host.exec(ajuste);
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, linha, [&](TF_ImpressaoEtiquetas &estacao) {
        // Searches all tool buttons below the station instead of listing them, so a newly added
        // one has to be locked as well. B_Sair stays enabled so that the operator can leave.
        const auto botoes = estacao.findChildren<QToolButton *>();
        for (QToolButton *botao : botoes)
            QCOMPARE(botao->isEnabled(), botao == estacao.B_Sair);
        QVERIFY(!estacao.tela().BitBtn3->isEnabled());
        QVERIFY(!estacao.tela().cmbPrioridadeOP->isEnabled());
        QVERIFY(!estacao.tela().CheckBox1->isEnabled());
        // Either way of refusing input is accepted: read-only or disabled.
        QVERIFY(estacao.tela().Edit2->isReadOnly() || !estacao.tela().Edit2->isEnabled());
        // The pointer is global and the next line follows it, so it is checked first.
        QVERIFY(F_ImpressaoEtiquetasMensagem);
        QCOMPARE(F_ImpressaoEtiquetasMensagem->findChild<QLabel *>(onde)->text(), kTipoMovimento);
    });
    // The message window sounds the error sound as it shows.
    QCOMPARE(mensagens(operador), (QStringList{QString(), kTipoMovimento}));
    const auto eventos = operador.events();
    // Guards the indexed reads below: with fewer events the test stops here and does not read past
    // the end of the list.
    QCOMPARE(eventos.size(), 3);
    QCOMPARE(eventos[1].kind, QStringLiteral("sound"));
    QCOMPARE(eventos[2].name, QStringLiteral("F_ImpressaoEtiquetasMensagem"));
    // The text is the same in both rows, so the font size and the label are what tell the two
    // cases apart.
    QCOMPARE(eventos[2].fontSize, tamanho);
}

// Removes the scale but keeps workstation row 7. The station still opens, with an empty scale
// list, no connection and the production start blocked, and it warns the operator once.
void TstEstacao::workstationWithoutScale()
{
    Planta planta;
    planta.exec("DELETE FROM KORVA_PCP.PARAMETRO_BALANCA_ITEM");
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, 10, [&](TF_ImpressaoEtiquetas &estacao) {
        QVERIFY(!estacao.tela().B_Producao->isEnabled());
        QCOMPARE(estacao.tela().cmbBalanca->count(), 0);
        QVERIFY(estacao.ConexoesBalanca()->isEmpty());
    });
    QCOMPARE(mensagens(operador),
             QStringList{QStringLiteral("ATENÇÃO! Não existem balanças parametrizadas. Por favor verifique.")});
}

// The hour at which the product is entered decides the production day, not the hour at which the
// station was opened. An order programmed for that day gives generica 0; otherwise the highest
// priority order is taken with generica 1.
void TstEstacao::productionDayBeforeStartHour_data()
{
    QTest::addColumn<QString>("inicioDia");
    QTest::addColumn<int>("horaAbertura"); // the server's hour when the station opens
    QTest::addColumn<int>("horaProduto");  // and when the product is entered
    QTest::addColumn<double>("ordemEsperada");
    QTest::addColumn<double>("generica");
    // Order 300 is programmed for yesterday.
    QTest::newRow("before the day start: yesterday's order") << QStringLiteral("06:00") << 3 << 3 << 300.0 << 0.0;
    // At 14:00 the 06:00 start has passed and the day is today. Order 300 belongs to yesterday, so
    // order 100 is taken as the generic one.
    QTest::newRow("opened before the day start, product after it")
        << QStringLiteral("06:00") << 3 << 14 << 100.0 << 1.0;
    // The reverse case: opened at 14:00, but at 05:00 the production day is still yesterday, so
    // order 300 matches.
    QTest::newRow("opened after the day start, product before it")
        << QStringLiteral("06:00") << 14 << 5 << 300.0 << 0.0;
    // 03:00 is already past a 02:00 start, so the day is today and nothing is programmed for it.
    QTest::newRow("after the day start: today has no programme") << QStringLiteral("02:00") << 3 << 3 << 100.0 << 1.0;
    // An empty start hour leaves the column unset, and the calendar date counts from midnight.
    QTest::newRow("no day start") << QString() << 3 << 3 << 100.0 << 1.0;
}

// Moves the database clock, once before the station opens and once before the product is entered,
// and checks which order is found.
void TstEstacao::productionDayBeforeStartHour()
{
    QFETCH(QString, inicioDia);
    QFETCH(int, horaAbertura);
    QFETCH(int, horaProduto);
    QFETCH(double, ordemEsperada);
    QFETCH(double, generica);
    Planta planta;
    // Taken once, so both clock settings and yesterday's date come from the same moment even if
    // the test runs across midnight.
    const QDateTime agora = QDateTime::currentDateTime();
    const auto acertaRelogio = [&](int hora) {
        // The offset is in seconds from the real time: at 10:00, asking for hour 3 gives 7 hours
        // back, or -25200.
        hostdb::setClockOffset(planta.host.location(), agora.secsTo(QDateTime(agora.date(), QTime(hora, 0))));
    };
    acertaRelogio(horaAbertura);
    // Priority 300 ranks behind order 100, so this order can be chosen only because of its date.
    planta.ordem(300, 10, "OP de ontem");
    planta.host.exec(QStringLiteral("UPDATE KORVA_PCP.TABELA_PCP SET DATA_PROGRAMACAO = ? WHERE ID_TABELA_PCP = 300"),
                     {agora.date().addDays(-1).toString(QStringLiteral("yyyy-MM-dd 00:00:00"))});
    // Same product and process as item 1000, so both orders are candidates for P1.
    planta.item(3000, 300, "P1", 5, 10);
    if (!inicioDia.isEmpty())
        planta.host.exec(QStringLiteral("UPDATE KORVA_PCP.PARAMETROS SET HORA_INICIO_DIA = TO_DATE(?, 'HH24:MI')"),
                         {inicioDia});
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, 10, [&](TF_ImpressaoEtiquetas &estacao) {
        // Moving the clock while the station is open shows that the product entry takes the time
        // afresh and does not reuse the hour of opening.
        acertaRelogio(horaProduto);
        estacao.Habilita_Desabilita_Botoes(true);
        estacao.tela().Edit2->setText(QStringLiteral("P1"));
        // setText does not trigger the handling that follows when the operator leaves the field,
        // so it is called directly.
        estacao.Edit2Exit();
        QCOMPARE(estacao.ProdutoOrdem().vIdTabelaPcP, ordemEsperada);
        QCOMPARE(estacao.ProdutoOrdem().generica, generica);
    });
}

void TstEstacao::lineChangeFollowsScaleCompany_data()
{
    QTest::addColumn<int>("empresaNova");
    QTest::addColumn<bool>("mantem");
    QTest::newRow("same company keeps the scales") << 1 << true;
    QTest::newRow("other company reopens them") << 2 << false;
}

// Holds a real connection to the first scale, changes the line and checks whether the connection
// was kept or replaced. With a new company it also sends text from the new scale to show that the
// replacement is in use.
void TstEstacao::lineChangeFollowsScaleCompany()
{
    QFETCH(int, empresaNova);
    QFETCH(bool, mantem);
    Planta planta;
    QTcpServer balancaDesossa;
    QVERIFY(balancaDesossa.listen(QHostAddress::LocalHost));
    // Without a WHERE this reaches every scale, so it must run before the second company's scale
    // is inserted with a port of its own.
    planta.host.exec(QStringLiteral("UPDATE KORVA_PCP.PARAMETRO_BALANCA_ITEM SET IP_PORTA = ?"),
                     {balancaDesossa.serverPort()});
    planta.host.exec(QStringLiteral("UPDATE KORVA_PCP.LINHA_PRODUCAO SET CODIGO_EMPRESA = ? WHERE ID_LINHA_PRODUCAO = 20"),
                     {empresaNova});
    planta.host.exec(QStringLiteral("UPDATE KORVA_PCP.TABELA_PCP SET CODIGO_EMPRESA = ? WHERE ID_TABELA_PCP = 200"),
                     {empresaNova});
    // The other company's workstation row has a scale of its own.
    QTcpServer balancaNorte;
    QVERIFY(balancaNorte.listen(QHostAddress::LocalHost));
    // Same workstation name, different company: this is the row the station has to find once the
    // line belongs to company 2.
    planta.estacao(8, 2, NomeEstacao());
    planta.balanca(80, 8, "Balança do norte", balancaNorte.serverPort());

    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, 10, [&](TF_ImpressaoEtiquetas &estacao) {
        // The station is a child of the login window, and the line list replaced below is held
        // there.
        auto *login = qobject_cast<TF_ImpressaoEtiquetasLogin *>(estacao.parentWidget());
        QVERIFY(login);
        // The lines of both companies, as a login of the host company sees them.
        TQuery linhas;
        linhas.setSql(QStringLiteral("SELECT * FROM KORVA_PCP.LINHA_PRODUCAO ORDER BY DESCRICAO"));
        login->Q_Linha.Abrir(linhas);
        login->DBLookupComboBox2->clear();
        for (int i = 0; i < login->Q_Linha.Count(); ++i)
            login->DBLookupComboBox2->addItem(login->Q_Linha.Campo(i, QStringLiteral("DESCRICAO")).toString(),
                                              login->Q_Linha.Campo(i, QStringLiteral("ID_LINHA_PRODUCAO")));
        estacao.AjustaLayoutLinha(true, 5, false);

        // A QPointer turns null when the socket is deleted, so it can still be examined after the
        // line change, when the station may have destroyed the connection.
        QPointer<QTcpSocket> conexao = qobject_cast<QTcpSocket *>(estacao.ConexoesBalanca()->first());
        QVERIFY(conexao);
        // The test connects the socket itself and waits, so a connected state after the line
        // change means that this connection was left alone.
        conexao->connectToHost(QHostAddress::LocalHost, balancaDesossa.serverPort());
        QVERIFY(conexao->waitForConnected());

        escolheLinha(estacao.tela().DBLookupComboBox2, 20);
        // The scales in use must belong to the company of the chosen line in both rows.
        QCOMPARE(estacao.Balancas().Campo(QStringLiteral("CODIGO_EMPRESA")).toInt(), empresaNova);
        QCOMPARE(estacao.tela().cmbBalanca->currentText(),
                 mantem ? QStringLiteral("Balança da desossa") : QStringLiteral("Balança do norte"));
        QCOMPARE(estacao.ConexoesBalanca()->size(), 1);
        if (mantem) {
            // The same object, and not merely another connection to the same scale.
            QCOMPARE(estacao.ConexoesBalanca()->first(), conexao.data());
            QCOMPARE(conexao->state(), QAbstractSocket::ConnectedState);
        } else {
            // Closing the old socket and deleting it are both accepted; what matters is that the
            // old scale is released.
            QVERIFY(!conexao || conexao->state() == QAbstractSocket::UnconnectedState);
            // If the old socket is gone, data() is null, and the check then asks for a real new
            // connection.
            QVERIFY(estacao.ConexoesBalanca()->first() != conexao.data());
            // The new company's scale is connected and its text is read.
            QTRY_VERIFY_WITH_TIMEOUT(balancaNorte.hasPendingConnections(), kEspera);
            QTcpSocket *norte = balancaNorte.nextPendingConnection();
            QCOMPARE(estacao.ConexaoRede(), estacao.ConexoesBalanca()->first());
            // Attached before the write, so the arrival cannot be missed.
            QSignalSpy chegadas(estacao.ConexaoRede(), &QTcpSocket::readyRead);
            // The literal is split after \x02 because a hex escape takes all the hex digits that
            // follow, and "0E" would otherwise become part of it.
            norte->write("\x02" "0E 001000\x03");
            QTRY_VERIFY_WITH_TIMEOUT(chegadas.count() > 0, kEspera);
            // Nothing left in the socket means the station itself has taken the text.
            QCOMPARE(estacao.ConexaoRede()->bytesAvailable(), 0);
            // The indicator may change later than the arrival of the data, hence another wait.
            QTRY_VERIFY_WITH_TIMEOUT(estacao.tela().StatusBalanca->isChecked(), kEspera);
        }
        // Holds for both companies, since each has parameters with a movement type.
        QVERIFY(estacao.tela().B_Producao->isEnabled());
        QCOMPARE(estacao.Linha().Origem, QStringLiteral("E"));
        QCOMPARE(estacao.tela().B_Producao->text(), QStringLiteral("F1-Embutidos"));
    });
}

// The workstation's default scale and a spare one on the network, and a
// scale whose line is not set yet (its connection ranks first). The station
// connects the default scale; choosing the spare one closes the default's
// connection.
void TstEstacao::scaleChoiceClosesThePrevious()
{
    Planta planta;
    QTcpServer desossa;
    QTcpServer reserva;
    QVERIFY(desossa.listen(QHostAddress::LocalHost));
    QVERIFY(reserva.listen(QHostAddress::LocalHost));
    // Runs while scale 70 is the only one, so the missing WHERE does not touch the spare scale's
    // port.
    planta.host.exec(QStringLiteral("UPDATE KORVA_PCP.PARAMETRO_BALANCA_ITEM SET IP_PORTA = ?"), {desossa.serverPort()});
    planta.balanca(71, 7, "Balança reserva", reserva.serverPort());
    // COMUNICACAO is left out, which makes this the scale whose line is not set yet; it still gets
    // an entry among the connections.
    planta.exec("INSERT INTO KORVA_PCP.PARAMETRO_BALANCA_ITEM (ID_PARAMETRO_BALANCA_ITEM, ID_PARAMETRO_BALANCA, "
                "DESCRICAO_BALANCA, IP, PADRAO) VALUES (72, 7, 'Balança nova', '10.0.0.9', 0)");
    // balanca() creates scales as defaults, so this one is demoted to leave scale 70 as the single
    // default.
    planta.exec("UPDATE KORVA_PCP.PARAMETRO_BALANCA_ITEM SET PADRAO = 0 WHERE ID_PARAMETRO_BALANCA_ITEM = 71");
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, 10, [&](TF_ImpressaoEtiquetas &estacao) {
        QCOMPARE(estacao.tela().cmbBalanca->currentText(), QStringLiteral("Balança da desossa"));
        // One connection object per scale, the unset one included, so the position in the list
        // does not tell which one is active.
        QCOMPARE(estacao.ConexoesBalanca()->size(), 3);
        QTRY_VERIFY_WITH_TIMEOUT(desossa.hasPendingConnections(), kEspera);
        // This is the server's end of the connection. Its state shows from the outside whether the
        // station really hung up.
        QTcpSocket *primeira = desossa.nextPendingConnection();

        const int indice = estacao.tela().cmbBalanca->findText(QStringLiteral("Balança reserva"));
        estacao.tela().cmbBalanca->setCurrentIndex(indice);
        // The change of index alone does not emit activated, so the operator's choice is completed
        // by hand.
        emit estacao.tela().cmbBalanca->activated(indice);
        QTRY_VERIFY_WITH_TIMEOUT(reserva.hasPendingConnections(), kEspera);
        // The disconnect reaches the server's end through the event loop, so it is waited for.
        QTRY_COMPARE_WITH_TIMEOUT(primeira->state(), QAbstractSocket::UnconnectedState, kEspera);
    });
    QCOMPARE(mensagens(operador), QStringList());
}

// The piece count is varied only with the entry on, because with it off the field must be disabled
// whatever the line says.
void TstEstacao::entrySwitch_data()
{
    QTest::addColumn<bool>("situacao");
    QTest::addColumn<double>("informaPecas");
    QTest::newRow("on, pieces counted") << true << 1.0;
    QTest::newRow("on, pieces not counted") << true << 0.0;
    QTest::newRow("off") << false << 1.0;
}

void TstEstacao::entrySwitch()
{
    QFETCH(bool, situacao);
    QFETCH(double, informaPecas);
    Planta planta;
    planta.host.exec(QStringLiteral("UPDATE KORVA_PCP.LINHA_PRODUCAO SET INFORMAR_QTDE_PECAS = ?"), {informaPecas});
    // With 'T' B_Estorno can follow the switch; under Planta's 'U' it is already disabled at
    // start-up.
    planta.exec("UPDATE KORVA_PCP.PARAMETRO_USUARIO_ESTORNO SET TIPO_PERMISSAO_ESTORNO = 'T'");
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, 10, [&](TF_ImpressaoEtiquetas &estacao) {
        // Puts the station in the opposite state first, so the call under test has something to
        // change.
        estacao.Habilita_Desabilita_Botoes(!situacao);
        estacao.tela().Edit2->setText(QStringLiteral("P1"));
        estacao.Habilita_Desabilita_Botoes(situacao);
        QCOMPARE(estacao.tela().Edit2->isEnabled(), situacao);
        QCOMPARE(estacao.tela().SpeedButton1->isEnabled(), situacao);
        // The one control with a second condition: the entry must be open and the line must count
        // pieces.
        QCOMPARE(estacao.tela().AdrockSpinEdit1->isEnabled(), situacao && informaPecas == 1);
        QCOMPARE(estacao.tela().B_Lote->isEnabled(), situacao);
        QCOMPARE(estacao.tela().B_Estorno->isEnabled(), situacao);
        QCOMPARE(estacao.tela().b_EstornaUltimaEtiqueta->isEnabled(), situacao);
        QCOMPARE(estacao.tela().B_UltimaEtiqueta->isEnabled(), situacao);
        if (!situacao)
            QVERIFY(estacao.tela().edtEtiqueta->isEnabled());
        // Closing the entry marks the process as aborted and opening it clears the mark.
        QCOMPARE(estacao.ProcessoAbortado(), !situacao);
        // The switch leaves the production start available in both directions.
        QVERIFY(estacao.tela().B_Producao->isEnabled());
        // Closing the entry clears the typed product, while opening it keeps the text.
        QCOMPARE(estacao.tela().Edit2->text().isEmpty(), !situacao);
    });
}

// The demo plant as ./dev demo creates it: its operator logs in on the
// deboning line at the demo workstation and sees the running order, the
// process's products and the boxes already labelled there.
void TstEstacao::demoPlantReachesStation()
{
    TestHostDatabase host;
    hostdb::createDemoPlant(host.location(), QLatin1String(TestHostDatabase::kUser), host.password());
    host.syncLibrary();
    // The variable belongs to the whole process, so its value is kept to be put back for the tests
    // that follow.
    const QByteArray estacaoAnterior = qgetenv("ClientName");
    // Has to be set before the station opens, so that it comes up as the demo workstation.
    qputenv("ClientName", "BALANCA-DEMO");
    ScriptedInteraction operador;
    abreEstacao(host, operador, 1, [&](TF_ImpressaoEtiquetas &estacao) {
        QCOMPARE(estacao.tela().DBLookupComboBox2->currentText(), QStringLiteral("Desossa Bovinos"));
        QCOMPARE(estacao.tela().cmbPrioridadeOP->currentText(), QStringLiteral("1001 - Desossa do dia"));
        QCOMPARE(coluna(estacao.tela().ctrlProdutos, 0),
                 (QStringList{QStringLiteral("Alcatra resfriada"), QStringLiteral("Picanha resfriada")}));
        QCOMPARE(estacao.tela().grdResumo->rowCount(), 3);
        QCOMPARE(estacao.tela().cmbBalanca->currentText(), QStringLiteral("Balança da desossa"));
        QVERIFY(estacao.tela().B_Producao->isEnabled());
    });
    // Reached even when a check in the callback fails, because the failure returns from the
    // callback alone.
    qputenv("ClientName", estacaoAnterior);
    QCOMPARE(mensagens(operador), QStringList());
}

// avisos lists the expected warnings, and an order of -1 means that none was found.
void TstEstacao::orderSearchByProduct_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("produto");
    QTest::addColumn<double>("ordem");
    QTest::addColumn<QStringList>("avisos");
    QTest::newRow("product code") << QStringLiteral("P1") << QStringLiteral("P1") << 100.0 << QStringList();
    // The field ends up with the product code P2 and not with the EAN that was typed.
    QTest::newRow("EAN of a product") << QStringLiteral("7891234567895") << QStringLiteral("P2") << 100.0
                                      << QStringList();
    // P9 exists as a product but no order has an item for it, so the field is cleared and closed
    // and the warning names the code.
    QTest::newRow("product without order")
        << QStringLiteral("P9") << QString() << -1.0
        << QStringList{QStringLiteral("Não existe Ordem de Produção ativa para o Produto P9!")};
}

void TstEstacao::orderSearchByProduct()
{
    QFETCH(QString, digitado);
    QFETCH(QString, produto);
    QFETCH(double, ordem);
    QFETCH(QStringList, avisos);
    Planta planta;
    // Added after Planta's items, so P9 belongs to no order.
    planta.exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (9, 'P9', 'Cupim')");
    planta.exec("INSERT INTO KORVA_VEN.PRODUTO_EAN (SEQUENCIAL_PRODUTO, CODIGO_EAN) VALUES (2, '7891234567895')");
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, 10, [&](TF_ImpressaoEtiquetas &estacao) {
        estacao.Habilita_Desabilita_Botoes(true);
        // Real key events are needed here: the internal label code follows the keys typed, while
        // the setText below sends none.
        QTest::keyClicks(estacao.tela().Edit2, QStringLiteral("1234"));
        QCOMPARE(estacao.CodigoEtiquetaInterna(), QStringLiteral("1234"));
        estacao.tela().Edit2->setText(digitado);
        estacao.Edit2Exit();
        QCOMPARE(estacao.ProdutoOrdem().vIdTabelaPcP, ordem);
        QCOMPARE(estacao.tela().Edit2->text(), produto);
        // A product without an order closes the entry; one that was found leaves it open.
        QCOMPARE(estacao.tela().Edit2->isEnabled(), !produto.isEmpty());
        // Internal-label digits typed for a product that has no order go
        // with it.
        if (produto.isEmpty())
            QCOMPARE(estacao.CodigoEtiquetaInterna(), QString());
        if (!produto.isEmpty())
            QCOMPARE(estacao.tela().cmbPrioridadeOP->currentText(), QStringLiteral("100 - OP Desossa"));
    });
    // The leading :: reaches the helper function, which the fetched variable avisos hides in this
    // scope.
    QCOMPARE(::avisos(operador), avisos);
}

// ordem and item are the pair expected in every place that holds them, whichever way the order was
// chosen.
void TstEstacao::orderItemAndComboInStep_data()
{
    QTest::addColumn<bool>("programada");   // order 300 is programmed for today
    QTest::addColumn<bool>("escolhe");      // the operator may choose the order
    QTest::addColumn<int>("escolhida");     // the order the operator picks in the combo (0: none)
    QTest::addColumn<bool>("fechada");      // the item is closed elsewhere before the confirmation
    QTest::addColumn<int>("ordem");
    QTest::addColumn<int>("item");
    // Order 100 has the higher priority, order 300 the lower one.
    QTest::newRow("priority order") << false << true << 0 << false << 100 << 1000;
    // Priority alone would give order 100, but an order programmed for today goes first.
    QTest::newRow("the day's programme over priority") << true << true << 0 << false << 300 << 3000;
    // With one order offered in the combo the station must still pick the programmed one.
    QTest::newRow("the day's programme on a line without choice")
        << true << false << 0 << false << 300 << 3000;
    QTest::newRow("the operator picks another order") << false << true << 300 << false << 300 << 3000;
    // The item was open when the product was entered, so the station still shows 100 and 1000; the
    // closing is noticed at the confirmation.
    QTest::newRow("item closed since the product was entered")
        << false << true << 0 << true << 100 << 1000;
}

// The order found, the order shown, its item and the product's details the
// label takes are the same order, from the product entry to the
// confirmation; the confirmation sees the item as it is then.
void TstEstacao::orderItemAndComboInStep()
{
    QFETCH(bool, programada);
    QFETCH(bool, escolhe);
    QFETCH(int, escolhida);
    QFETCH(bool, fechada);
    QFETCH(int, ordem);
    QFETCH(int, item);
    Planta planta;
    planta.ordem(300, 10, "OP Programada");
    // The same product and process as item 1000, so nothing but date, priority or the operator's
    // choice separates the two orders.
    planta.item(3000, 300, "P1", 5, 80);
    if (programada)
        planta.host.exec(QStringLiteral("UPDATE KORVA_PCP.TABELA_PCP SET DATA_PROGRAMACAO = TRUNC(SYSDATE) "
                                        "WHERE ID_TABELA_PCP = 300"));
    planta.host.exec(QStringLiteral("UPDATE KORVA_PCP.LINHA_PRODUCAO SET PERMITE_SELECIONAR_OP = ? "
                                    "WHERE ID_LINHA_PRODUCAO = 10"),
                     {escolhe ? 1 : 0});
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, 10, [&](TF_ImpressaoEtiquetas &estacao) {
        QList<QPair<int, int>> confirmadas; // the order and item the label takes
        // Runs at the confirmation and notes the order and item the label would take at that
        // moment, not those seen when the product was entered.
        estacao.AoConfirmarPesagem([&] {
            confirmadas << qMakePair(estacao.DetalhesProduto().Campo(QStringLiteral("ID_TABELA_PCP")).toInt(),
                                     estacao.DetalhesProduto().Campo(QStringLiteral("ID_ITEM_TABELA_PCP")).toInt());
        });
        entraProduto(estacao, QStringLiteral("P1"));
        if (escolhida != 0) {
            // The combo stores the order ID as item data, so the search does not depend on the
            // text shown.
            const int indice = estacao.tela().cmbPrioridadeOP->findData(escolhida);
            QVERIFY(indice >= 0);
            estacao.tela().cmbPrioridadeOP->setCurrentIndex(indice);
            emit estacao.tela().cmbPrioridadeOP->activated(indice);
        }
        // The selected order, the order found for the product and the product's details are kept
        // separately and must agree here; if one lags behind, the label gets the wrong order or
        // item.
        QCOMPARE(estacao.OrdemSelecionada(), double(ordem));
        QCOMPARE(estacao.ProdutoOrdem().vIdTabelaPcP, double(ordem));
        QCOMPARE(estacao.ProdutoOrdem().id_item_tabela_pcp_new.toInt(), item);
        QCOMPARE(estacao.DetalhesProduto().Campo(QStringLiteral("ID_TABELA_PCP")).toInt(), ordem);
        QCOMPARE(estacao.DetalhesProduto().Campo(QStringLiteral("ID_ITEM_TABELA_PCP")).toInt(), item);
        if (!escolhe)
            QCOMPARE(estacao.tela().cmbPrioridadeOP->count(), 1);
        if (fechada)
            planta.host.exec(QStringLiteral("UPDATE KORVA_PCP.ITEM_TABELA_PCP SET SITUACAO = 'C' "
                                            "WHERE ID_ITEM_TABELA_PCP = ?"), {item});

        // The button must be enabled, or the click below would do nothing and the closed item case
        // would pass without testing anything.
        estacao.HabilitaConfirmacao(true);
        estacao.tela().BitBtn3->click();
        if (fechada) {
            // The callback must not run at all for a closed item. The return leaves only the
            // callback, and the warning is checked after the station.
            QVERIFY(confirmadas.isEmpty());
            return;
        }
        QCOMPARE(confirmadas, (QList<QPair<int, int>>{{ordem, item}}));
    });
    // Checks both directions: the warning appears for a closed item and for no other row.
    QCOMPARE(avisos(operador).contains(QStringLiteral("Item já concluído!")), fechada);
}

// Entering the line or the process combo clears the product; a process
// change closes the product's details, whose limits were the old process's.
void TstEstacao::processChangeForgetsTheProduct()
{
    Planta planta;
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, 10, [&](TF_ImpressaoEtiquetas &estacao) {
        entraProduto(estacao, QStringLiteral("P1"));
        // Makes sure the details are open, so finding them closed further down is an effect of the
        // process change.
        QVERIFY(estacao.DetalhesAbertos());
        // Sent directly to the combos, since real keyboard focus cannot be relied on offscreen.
        // Entering the combo is enough to clear the product, before anything is chosen.
        QFocusEvent entra(QEvent::FocusIn);
        QApplication::sendEvent(estacao.tela().cmbProcessoDetalhe, &entra);
        QCOMPARE(estacao.tela().Edit2->text(), QString());
        emit estacao.tela().cmbProcessoDetalhe->activated(estacao.tela().cmbProcessoDetalhe->currentIndex());
        QVERIFY(!estacao.DetalhesAbertos());

        // Typed again because the first combo already cleared it, and the line combo has to be
        // tested with a filled field.
        estacao.tela().Edit2->setText(QStringLiteral("P1"));
        QApplication::sendEvent(estacao.tela().DBLookupComboBox2, &entra);
        QCOMPARE(estacao.tela().Edit2->text(), QString());
    });
    QCOMPARE(mensagens(operador), QStringList());
}

// A name counts only if it is a whole parameter of the SQL, whatever its letter case. ID_TABELA is
// merely the start of :id_tabela_pcp and must not match.
void TstEstacao::existeParametro_data()
{
    QTest::addColumn<QString>("parametro");
    QTest::addColumn<bool>("existe");
    QTest::newRow("same case") << QStringLiteral("ID_TABELA_PCP") << true;
    QTest::newRow("other case") << QStringLiteral("Codigo_Produto") << true;
    QTest::newRow("a column, not a parameter") << QStringLiteral("NUMERO_LOTE") << false;
    QTest::newRow("a prefix of a parameter") << QStringLiteral("ID_TABELA") << false;
}

void TstEstacao::existeParametro()
{
    QFETCH(QString, parametro);
    QFETCH(bool, existe);
    TestHostDatabase host;
    host.syncLibrary();
    TQuery q;
    // NUMERO_LOTE appears as a selected column without a colon, which a plain text search would
    // wrongly accept. :id_tabela_pcp is in lower case, while the row asks for it in capitals.
    q.setSql(QStringLiteral("SELECT NUMERO_LOTE FROM KORVA_PCP.LOTE_ENTRADA\n"
                            " WHERE ID_TABELA_PCP = :id_tabela_pcp AND CODIGO_PRODUTO = :CODIGO_PRODUTO"));
    QCOMPARE(TF_ImpressaoEtiquetas::ExisteParametro(q, parametro), existe);
}

// percentuais is in the same order as produtos. A closed item counts as 100 % even with nothing
// produced, which is Alcatra's case.
void TstEstacao::productListFilterAndOrdering_data()
{
    QTest::addColumn<bool>("atribuido");
    QTest::addColumn<int>("ordenacao");
    QTest::addColumn<QStringList>("produtos");
    QTest::addColumn<QStringList>("percentuais");
    // Picanha (P1) has 149 of 200 kg, Alcatra (P2) none of 100 kg and is closed.
    QTest::newRow("all by description") << false << 0 << QStringList{QStringLiteral("Alcatra"), QStringLiteral("Picanha")}
                                        << QStringList{QStringLiteral("100"), QStringLiteral("74.5")};
    QTest::newRow("all by code") << false << 1 << QStringList{QStringLiteral("Picanha"), QStringLiteral("Alcatra")}
                                 << QStringList{QStringLiteral("74.5"), QStringLiteral("100")};
    // Sorts by weight and not by percentage: Picanha with 149 kg comes before Alcatra, which has 0
    // kg but shows 100 %.
    QTest::newRow("all by most produced") << false << 2
                                          << QStringList{QStringLiteral("Picanha"), QStringLiteral("Alcatra")}
                                          << QStringList{QStringLiteral("74.5"), QStringLiteral("100")};
    QTest::newRow("my workstation") << true << 0 << QStringList{QStringLiteral("Alcatra")}
                                    << QStringList{QStringLiteral("100")};
}

void TstEstacao::productListFilterAndOrdering()
{
    QFETCH(bool, atribuido);
    QFETCH(int, ordenacao);
    QFETCH(QStringList, produtos);
    QFETCH(QStringList, percentuais);
    Planta planta;
    planta.exec("UPDATE KORVA_PCP.ITEM_TABELA_PCP SET SITUACAO = 'C' WHERE ID_ITEM_TABELA_PCP = 1001");
    if (atribuido) {
        planta.exec("INSERT INTO KORVA_PCP.LINHA_PRODUCAO_PROC_TERMINAL (ID_LINHA_PRODUCAO_PROC_TERMINAL, "
                    "ID_LINHA_PRODUCAO_PROCESSO, ID_PARAMETRO_BALANCA, TIPO) VALUES (1, 1, 7, 'S')");
        planta.exec("INSERT INTO KORVA_PCP.LINHA_PROC_TERMINAL_PRODUTO (ID_LINHA_PROC_TERMINAL_PRODUTO, "
                    "ID_LINHA_PRODUCAO_PROC_TERMINAL, CODIGO_PRODUTO) VALUES (1, 1, 'P2')");
    }
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, 10, [&](TF_ImpressaoEtiquetas &estacao) {
        // The filter is chosen when the station opens: index 1 if the workstation has products
        // assigned, otherwise 0.
        QCOMPARE(estacao.tela().cmbItens->currentIndex(), atribuido ? 1 : 0);
        estacao.tela().cmbClassificar->setCurrentIndex(ordenacao);
        emit estacao.tela().cmbClassificar->activated(ordenacao);
        QCOMPARE(coluna(estacao.tela().ctrlProdutos, 0), produtos);
        QStringList obtidos;
        // Reads the percentages from the data behind the grid, where 74.5 keeps the half that the
        // progress bar drops.
        for (int i = 0; i < estacao.SaldoProducao().Count(); ++i)
            obtidos << QString::number(estacao.SaldoProducao().Campo(i, QStringLiteral("PERCENTUAL_PRODUZIDO")).toDouble());
        QCOMPARE(obtidos, percentuais);
    });
}

// The item's own layout is enough by itself; without one the company's layout must exist and be
// active.
void TstEstacao::palletLabelsNeedLayout_data()
{
    QTest::addColumn<QVariant>("layoutItem");
    QTest::addColumn<int>("layoutEmpresaAtivo"); // -1: the company has none
    QTest::addColumn<bool>("liberado");
    QTest::newRow("item layout") << QVariant(40) << -1 << true;
    QTest::newRow("company layout active") << QVariant() << 1 << true;
    QTest::newRow("company layout inactive") << QVariant() << 0 << false;
    QTest::newRow("no layout") << QVariant() << -1 << false;
}

// Asks for pallet labels on item 1000 and checks whether entering its product is allowed or
// refused with a warning.
void TstEstacao::palletLabelsNeedLayout()
{
    QFETCH(QVariant, layoutItem);
    QFETCH(int, layoutEmpresaAtivo);
    QFETCH(bool, liberado);
    Planta planta;
    // An invalid QVariant is bound as NULL, so the rows without an item layout leave the column
    // empty.
    planta.host.exec(QStringLiteral("UPDATE KORVA_PCP.ITEM_TABELA_PCP SET IMPRIME_ETIQUETA_PALLET = 1, "
                                    "ID_LAYOUT_ETIQUETA_PALLET = ? WHERE ID_ITEM_TABELA_PCP = 1000"),
                     {layoutItem});
    // 0 means a company layout that exists but is inactive, while -1 creates none, so the test is
    // for zero or more.
    if (layoutEmpresaAtivo >= 0) {
        planta.host.exec(QStringLiteral("INSERT INTO KORVA_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, CODIGO_EMPRESA, ATIVO) "
                                        "VALUES (41, 1, ?)"), {layoutEmpresaAtivo});
        planta.exec("UPDATE KORVA_PCP.PARAMETROS SET LAYOUT_PALLET_HOMOGENEO = 41");
    }
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, 10, [&](TF_ImpressaoEtiquetas &estacao) {
        // The pallet button depends on the product, so it is hidden until one is entered.
        QVERIFY(estacao.tela().btnEtqPallet->isHidden());
        estacao.Habilita_Desabilita_Botoes(true);
        estacao.tela().Edit2->setText(QStringLiteral("P1"));
        // setText does not emit this signal. Sending it covers the link from the field to its
        // handler, which other tests skip by calling Edit2Exit directly.
        emit estacao.tela().Edit2->editingFinished();
        QCOMPARE(estacao.tela().Edit2->isEnabled(), liberado);
        if (liberado) {
            QVERIFY(!estacao.tela().btnEtqPallet->isHidden());
            QVERIFY(estacao.tela().btnEtqPallet->isEnabled());
        }
    });
    const QStringList aviso{QStringLiteral("Não existe Layout Pallet Homogêneo configurado nos parametros de produção "
                                           "ou o mesmo encontra-se Inativo!")};
    // An allowed product must raise no message at all, and a refused one exactly this warning.
    QCOMPARE(mensagens(operador), liberado ? QStringList() : aviso);
}

void TstEstacao::summaryWeightFormat_data()
{
    QTest::addColumn<double>("peso");
    QTest::addColumn<QString>("texto");
    QTest::newRow("zero") << 0.0 << QStringLiteral("0.000");
    // Rounded to three decimals and not cut: 0.0456 becomes 0.046.
    QTest::newRow("grams") << 0.0456 << QStringLiteral("0.046");
    // Thousands are grouped with commas and the decimals are filled up to three.
    QTest::newRow("thousands") << 1234567.5 << QStringLiteral("1,234,567.500");
}

// Calls the formatting function directly; this test opens no station.
void TstEstacao::summaryWeightFormat()
{
    QFETCH(double, peso);
    QFETCH(QString, texto);
    QCOMPARE(FormataPesoResumo(peso), texto);
}

// While a station exists numbers use "." for decimals and "," for
// thousands; its destruction gives the format back.
void TstEstacao::numberFormatWhileStationExists()
{
    // A default-constructed QLocale takes over the current default, which is restored at the end
    // of the test.
    const QLocale anterior;
    // Brazilian Portuguese uses the opposite separators, so both the station's change and its
    // undoing become visible.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    {
        // Lives only in this inner block, so its destructor has run before the separators are
        // checked again.
        TF_ImpressaoEtiquetas estacao;
        QCOMPARE(QLocale().decimalPoint(), QStringLiteral("."));
        QCOMPARE(QLocale().groupSeparator(), QStringLiteral(","));
    }
    QCOMPARE(QLocale().decimalPoint(), QStringLiteral(","));
    QCOMPARE(QLocale().groupSeparator(), QStringLiteral("."));
    // The default locale is shared by the whole process, and the tests that run later compare
    // formatted numbers.
    QLocale::setDefault(anterior);
}

// Supplies main() with the application object the widgets need. The .moc include after it is
// required because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(TstEstacao)
#include "tst_estacao.moc"
