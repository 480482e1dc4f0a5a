// A weighed box leaves the station: the station's state becomes a label run
// that records the box in the host database and prints it on a virtual
// label printer listening on a real TCP port.
#include "PlantaTeste.h"
#include "ScriptedInteraction.h"
#include "EstacaoTeste.h"
#include "TestHostDatabase.h"
#include "VirtualPrinterProcess.h"

#include "entry/Query.h"
#include "entry/U_KORVA.h"
#include "station/U_ImpressaoEtiquetas.h"
#include "station/U_ImpressaoEtiquetasLogin.h"

#include <DemoPlant.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Company 1 (SIF 1234, nine-digit box numbers), deboning line 1 "Desossa"
// (factory code 007) with order 10 and its item 100 of product P500
// "Picanha" (30 days of validity), lot 7, the template layout 1 on the item (box number and net
// weight) and the record layout 2 (box number), movement type 51 "ENP" for production, and this workstation
// with its printer on `portaImpressora`.
struct Planta {
    // The database belongs to the fixture, so it outlives the station that each test opens and can
    // still be queried through planta.host once that station has closed.
    TestHostDatabase host;
    // Bound into the reversal permission row below, so that the permission goes to the same user
    // the test database is opened with.
    QString usuario = QLatin1String(TestHostDatabase::kUser);

    explicit Planta(const QString &portaImpressora)
    {
        host.syncLibrary();
        PlantaTeste planta(host);
        planta.empresa(1, QStringLiteral("Frigorifico"), QStringLiteral("1234"));
        planta.operadorDaEmpresa(1);
        planta.funcionario({QStringLiteral("IMPRIMIR_ETIQUETA_DESOSSA")});
        // The factory code 007 is what boxNumberPicture expects after the box number: 000000001
        // becomes 000000001007 when the company prints the code.
        exec("INSERT INTO KORVA_PCP.LINHA_PRODUCAO (ID_LINHA_PRODUCAO, CODIGO_EMPRESA, DESCRICAO, TIPO_PROCESSO, "
             "CODIGO_FABRICA) VALUES (1, 1, 'Desossa', 'D', '007')");
        planta.linhaDoOperador(1);
        planta.movimentoDeProducao();
        // PRODUCAO 51 is the movement type the first test reads back from TIPO_MOVIMENTO. Row id 1
        // is also what weightsOfTheBox names as ID_PARAMETROS when it sets up the return per
        // piece.
        exec("INSERT INTO KORVA_PCP.PARAMETROS (ID_PARAMETROS, CODIGO_EMPRESA, PRODUCAO) VALUES (1, 1, 51)");
        exec("INSERT INTO KORVA_PCP.PARAMETRO_USUARIO_ESTORNO (CODIGO_EMPRESA, USUARIO, TIPO_PERMISSAO_ESTORNO) "
             "VALUES (1, ?, 'U')", {usuario});
        planta.numeracaoEtiquetas(1);
        // The programme date is today at midnight by the database clock, so the order does not
        // grow old as the tests are run on later days.
        exec("INSERT INTO KORVA_PCP.TABELA_PCP (ID_TABELA_PCP, CODIGO_EMPRESA, ID_LINHA_PRODUCAO, DESCRICAO, "
             "DATA_PROGRAMACAO) VALUES (10, 1, 1, 'OP Desossa', TRUNC(SYSDATE))");
        planta.ordemAberta(10, 1);
        exec("INSERT INTO KORVA_VEN.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, TIPO_UNIDADE_MEDIDA) VALUES ('KG', 'P')");
        // The insert names neither CODIGO_MATERIAL nor IMPRIMIR_ETIQUETA_PRODUCAO. The tests that
        // depend on them set them later with an update that has no WHERE, which is enough while
        // P500 is the only product.
        exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, "
             "ID_GRUPO, CODIGO_ALMOXARIFADO, PESO_BRUTO, DIAS_VALIDADE) VALUES (500, 'P500', 'Picanha', 'KG', 3, 1, 1, "
             "30)");
        // The quantity to produce is 1000 with 0 produced, far above what a test weighs: two boxes
        // of 10.5 kg make 21. The last value is the primary layout, which
        // refusedPrinterUndoesTheLabel moves to 2.
        exec("INSERT INTO KORVA_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, CODIGO_EMPRESA, "
             "SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, SITUACAO, QUANTIDADE_PRODUZIR, TOLERANCIA, QUANTIDADE_PRODUZIDA, "
             "FATOR_RASTREABILIDADE_DESOSSA, ID_LAYOUT_EXP) VALUES (100, 10, 1, 500, 'P500', 'A', 1000, 0, 0, 1, 1)");
        // The lot has two numbers that are easy to mix up: the row id is 1 and the lot number the
        // operator sees is 7. Recorded boxes carry the row id in ID_PARAMETRO_LOTE.
        exec("INSERT INTO KORVA_PCP.PARAMETRO_LOTE (ID_PARAMETRO_LOTE, CODIGO_EMPRESA, NUMERO_LOTE) VALUES (1, 1, 7)");
        // The column aliases of the layout's query must match the names between << and >> in the
        // template. For box 000000001 of 10.5 kg the template becomes ^XA^FD000000001^FS^FD10.5
        // kg^FS^XZ, which is why the tests look for those two ^FD fields.
        exec("INSERT INTO KORVA_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO, ATIVO, NOVO_LAYOUT, SQL, LAYOUT_ETIQUETA) "
             "VALUES (1, 'Caixa', 1, 1, 'SELECT :NUMERO_CAIXA NUMERO_CAIXA, :PESO_LIQUIDO PESO FROM DUAL', "
             "'^XA^FD<<NUMERO_CAIXA>>^FS^FD<<PESO>> kg^FS^XZ')");
        // This layout has no template text and NOVO_LAYOUT 0; its content comes from the record
        // and field rows that follow.
        exec("INSERT INTO KORVA_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO, ATIVO, NOVO_LAYOUT, SQL) VALUES (2, "
             "'Caixa (registros)', 1, 0, 'SELECT :NUMERO_CAIXA NUMERO_CAIXA FROM DUAL')");
        exec("INSERT INTO KORVA_VEN.LAYOUT_EXP_REGISTRO (ID_LAYOUT_EXP_REGISTRO, ID_LAYOUT_EXP, ORDEM, FIXO) "
             "VALUES (1, 2, 1, 0)");
        // The three fields are joined by ORDEM. The C fields hold literal text and the V field
        // holds the name of a column of the layout's query, so the box number stands between
        // ^XA^FD and ^FS^XZ.
        exec("INSERT INTO KORVA_VEN.LAYOUT_EXP_CAMPO (ID_LAYOUT_EXP_CAMPO, ID_LAYOUT_EXP_REGISTRO, ORDEM, NOME, TIPO, "
             "TAMANHO, CONTEUDO, ELIMINA_ESPACO_VAZIO) VALUES (1, 1, 1, 'Início', 'C', NULL, '^XA^FD', 0), "
             "(2, 1, 2, 'Caixa', 'V', 20, 'NUMERO_CAIXA', 1), (3, 1, 3, 'Fim', 'C', NULL, '^FS^XZ', 0)");
        planta.estacao(7, 1, portaImpressora);
        planta.balancaDeRede(70, 7, QStringLiteral("Balança"), 9101);
    }

    // The text is read as UTF-8 because some statements hold accented literals such as 'Início'.
    // The values fill the ? marks in order.
    void exec(const char *sql, const QVariantList &valores = {}) { host.exec(QString::fromUtf8(sql), valores); }
};


// The state the product entry and the scale leave for a box of P500 on
// order 10, lot 7: 10.5 kg net, two pieces, a 1 kg tare.
void pesaCaixa(TF_ImpressaoEtiquetas &estacao)
{
    estacao.tela().Edit2->setText(QStringLiteral("P500"));
    TQuery detalhes;
    // The ids come from the fixture's rows and the other columns are constants, with no sales
    // order and no limits on pieces. The join gives one row because order 10 has a single item of
    // P500; a second such item in the fixture would give two.
    detalhes.SQL = {QStringLiteral("SELECT P.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, I.ID_TABELA_PCP, I.ID_ITEM_TABELA_PCP,"),
                    QStringLiteral("       NULL ID_ORDEM_VENDA, 'P' TIPO_UNIDADE_MEDIDA, 0 QTD_MINIMA_PECAS,"),
                    QStringLiteral("       0 QTD_MAXIMA_PECAS, 30 DIAS_VALIDADE, NULL DATA_VALIDADE, 0 DIAS_CONGELAMENTO"),
                    QStringLiteral("  FROM KORVA_VEN.PRODUTO P"),
                    QStringLiteral("  JOIN KORVA_PCP.ITEM_TABELA_PCP I ON I.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO"),
                    QStringLiteral(" WHERE P.CODIGO_PRODUTO = 'P500' AND I.ID_TABELA_PCP = 10")};
    // The query is handed over with its SQL only; it is not opened here.
    estacao.DefineDetalhesProduto(detalhes);
    estacao.tela().Label22->setText(QStringLiteral("7"));
    // The station's state is changed by taking a copy, setting some fields and passing the whole
    // copy back. Starting from a blank structure instead would wipe the fields not named here.
    TLoteEstacao lote = estacao.Lote();
    // This is the id of the lot row, while the caption set just above shows the lot number 7.
    lote.parametro_lote = 1;
    estacao.DefineLote(lote);
    TProdutoEstacao produto = estacao.ProdutoOrdem();
    produto.idioma_padrao = 1;
    estacao.DefineProdutoOrdem(produto);
    TPesagemEstacao pesagem = estacao.Pesagem();
    pesagem.Peso_Gravar = 10.5;
    pesagem.p_tara = 1;
    pesagem.p_quantidade = 2;
    // The window of 0 to 100 kg takes in the 10.5 kg box. refusedBoxGivesItsInternalLabelsBack
    // later narrows it to 5 to get the box refused.
    pesagem.peso_minimo = 0;
    pesagem.peso_maximo = 100;
    // One reading of the clock fills both dates, so they cannot fall on different sides of
    // midnight.
    pesagem.data_producao = pesagem.p_data = DataHoraServidor();
    estacao.DefinePesagem(pesagem);
}

// Counts the times a panel is shown.
class Exibicoes : public QObject {
public:
    // The panel must not be null, so the caller checks it first. The counter may live on the
    // stack: Qt drops an event filter when the filter object is destroyed.
    explicit Exibicoes(QWidget *painel) { painel->installEventFilter(this); }
    int vezes = 0;
    bool eventFilter(QObject *, QEvent *evento) override
    {
        // Counting the event catches a panel that is shown and hidden again between two polls,
        // which a check of its visibility could miss.
        if (evento->type() == QEvent::Show)
            ++vezes;
        // Returning false lets the event go on to the panel; true would swallow every event sent
        // to it.
        return false;
    }
};

// Waits for the label run with the event loop turning. The first check makes an issue that started
// no run fail at once instead of looking like a finished one. A failed check returns from this
// helper only, so the caller's next lines still run although the test is already marked as failed.
void aguardaFim(TF_ImpressaoEtiquetas &estacao)
{
    QVERIFY(estacao.ExecucaoEtiqueta());
    QTRY_VERIFY_WITH_TIMEOUT(!estacao.ExecucaoEtiqueta(), 120000);
}


} // namespace

// Each test builds its own database and opens its own station, and the class has no fields, so no
// state passes between tests through it. Most of them expect 000000001 as the first box, which
// holds only while the numbering starts again with each new database.
class TstEmissaoEtiqueta : public QObject {
    Q_OBJECT

private slots:
    void oneLabelIsRecordedAndPrinted();
    void recordedBoxIsConfirmed();
    void twoLabelsInOneCall();
    void stationClosedDuringTheRun();
    void internalLabelsGoWithTheirBox();
    void refusedBoxGivesItsInternalLabelsBack();
    void workstationSpoolSettingReachesTheLabel();
    // Qt Test pairs this table with its test by the _data suffix and runs the test once per row,
    // so the two slots have to be renamed together.
    void boxNumberPicture_data();
    void boxNumberPicture();
    void lotCaptionAndPrintOnly_data();
    void lotCaptionAndPrintOnly();
    void weightsOfTheBox_data();
    void weightsOfTheBox();
    void refusedPrinterUndoesTheLabel_data();
    void refusedPrinterUndoesTheLabel();
    void demoPlantPrintsOnLayoutOne();
    void layoutLookups_data();
    void layoutLookups();
};

// One weighed box: the entry lot carries the weighing and the station's box
// number, and the printer gets that number and the weight.
void TstEmissaoEtiqueta::oneLabelIsRecordedAndPrinted()
{
    // The printer is declared first because the fixture needs its port, and being destroyed last
    // it is still there while the database and the operator's script go away.
    VirtualPrinterProcess impressora;
    // With port 0 there would be no address to write into the workstation, and the test would only
    // fail later on a missing label.
    QVERIFY(impressora.port != 0);
    Planta planta(QStringLiteral("tcp://127.0.0.1:%1").arg(impressora.port));
    ScriptedInteraction operador;
    QString caixa;
    // The station is open only while this function runs. The box number is captured by reference
    // so that it can be compared with the database after the station has closed.
    abreEstacao(planta.host, operador, 0, [&](TF_ImpressaoEtiquetas &estacao) {
        pesaCaixa(estacao);
        // What the weighing of this box left set.
        TModoEstacao modo = estacao.Modo();
        // The old number is far from the first one of the sequence, so the later check for
        // 000000001 also shows that the issue draws a fresh number and does not reuse this one.
        modo.numero_caixa = QStringLiteral("000000777");
        modo.segunda_via = true;
        estacao.DefineModo(modo);
        estacao.tela().LedConfirma->setChecked(true);
        // The call returns the first box number while the run is still working, so the checks up
        // to aguardaFim see the station between the issue and its end. The last argument is the
        // print-only flag.
        caixa = estacao.ImprimeEtiqueta(1, QString(), false);
        // Ready for the next box while the run goes on.
        QVERIFY(estacao.Modo().numero_caixa.isEmpty());
        QVERIFY(!estacao.Modo().segunda_via);
        QVERIFY(!estacao.tela().LedConfirma->isChecked());
        // The new box heads the summary until the run has recorded it.
        QVERIFY(estacao.tela().grdResumo->rowCount() >= 1);
        // Before the run ends only the top row is certain. After it the summary must hold exactly
        // one row, so a box that was listed again on being recorded would fail the count.
        QCOMPARE(estacao.tela().grdResumo->item(0, 0)->text(), caixa);
        // The summary pads the weight to three decimals, 10.500, while the printed label carries
        // 10.5.
        QCOMPARE(estacao.tela().grdResumo->item(0, 1)->text(), QStringLiteral("10.500"));
        aguardaFim(estacao);
        QCOMPARE(estacao.tela().grdResumo->rowCount(), 1);
        QCOMPARE(estacao.tela().grdResumo->item(0, 0)->text(), caixa);
    });
    QCOMPARE(caixa, QStringLiteral("000000001"));
    QCOMPARE(mensagens(operador), QStringList());

    // The query has no WHERE because the table should hold this box alone; the Next and Eof at the
    // end prove that there is no second row.
    TQuery lote;
    lote.setSql(QStringLiteral("SELECT NUMERO_CAIXA, PESO, QUANTIDADE, ID_TABELA_PCP, ID_ITEM_TABELA_PCP, "
                               "ESPECIE_MOVIMENTO, TIPO_MOVIMENTO, ID_PARAMETRO_LOTE, DATA_PRODUCAO, DATA_ETIQUETA "
                               "FROM KORVA_PCP.LOTE_ENTRADA"));
    lote.Open();
    // Checked before any column is read, so a box that was not recorded fails here and not as a
    // wrong field value.
    QVERIFY(!lote.Eof());
    QCOMPARE(lote.AsString(QStringLiteral("NUMERO_CAIXA")), caixa);
    QCOMPARE(lote.AsFloat(QStringLiteral("PESO")), 10.5);
    QCOMPARE(lote.AsFloat(QStringLiteral("QUANTIDADE")), 2.0);
    QCOMPARE(lote.AsFloat(QStringLiteral("ID_TABELA_PCP")), 10.0);
    QCOMPARE(lote.AsFloat(QStringLiteral("ID_ITEM_TABELA_PCP")), 100.0);
    QCOMPARE(lote.AsString(QStringLiteral("ESPECIE_MOVIMENTO")), QStringLiteral("ENP"));
    QCOMPARE(lote.AsFloat(QStringLiteral("TIPO_MOVIMENTO")), 51.0);
    // The value is the id of the lot row that pesaCaixa put into the station's lot, not the lot
    // number 7.
    QCOMPARE(lote.AsFloat(QStringLiteral("ID_PARAMETRO_LOTE")), 1.0);
    // Without date rules of its own the box is produced on the production day.
    QCOMPARE(lote.AsDateTime(QStringLiteral("DATA_PRODUCAO")).date(), QDate::currentDate());
    // The host stamps the label's moment.
    const QDateTime etiquetada = lote.AsDateTime(QStringLiteral("DATA_ETIQUETA"));
    // Validity is checked first so that a missing stamp is told apart from a stamp on the wrong
    // day.
    QVERIFY(etiquetada.isValid());
    QCOMPARE(etiquetada.date(), QDate::currentDate());
    lote.Next();
    QVERIFY(lote.Eof());

    // Jobs are numbered from 1. The checks that follow print the whole label received when they
    // fail.
    const QByteArray etiqueta = impressora.job(1);
    QVERIFY2(etiqueta.contains("^FD000000001^FS"), etiqueta.constData());
    QVERIFY2(etiqueta.contains("^FD10.5 kg^FS"), etiqueta.constData());
}

// After the box's label the operator sees "Pesagem Realizada"; the
// label-read timer hides it again and stops.
void TstEmissaoEtiqueta::recordedBoxIsConfirmed()
{
    VirtualPrinterProcess impressora;
    QVERIFY(impressora.port != 0);
    Planta planta(QStringLiteral("tcp://127.0.0.1:%1").arg(impressora.port));
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, 0, [&](TF_ImpressaoEtiquetas &estacao) {
        QWidget *painel = estacao.findChild<QWidget *>(QStringLiteral("pnlEtiquetaExpedida"));
        auto *timer = estacao.findChild<QTimer *>(QStringLiteral("TimerEtiquetaLida"));
        // Both objects are looked up by object name and come back null if the form renames them;
        // the lines below use them without further checks.
        QVERIFY(painel && timer);
        QCOMPARE(estacao.findChild<QLabel *>(QStringLiteral("lblPesagemRealizada"))->text(),
                 QStringLiteral("Pesagem\nRealizada"));
        QVERIFY(painel->isHidden());
        QVERIFY(!timer->isActive());
        // The counter is installed before the issue, because the panel may be shown at any moment
        // from then on.
        Exibicoes exibicoes(painel);
        pesaCaixa(estacao);
        estacao.ImprimeEtiqueta(1, QString(), false);
        aguardaFim(estacao);
        // The panel may appear only after the run has ended, so the count is waited for and not
        // read once.
        QTRY_COMPARE_WITH_TIMEOUT(exibicoes.vezes, 1, 60000);
        // The panel was hidden and the timer stopped before the issue as well, so this condition
        // means something only after the count above has reached 1.
        QTRY_VERIFY_WITH_TIMEOUT(painel->isHidden() && !timer->isActive(), 60000);
    });
    QCOMPARE(mensagens(operador), QStringList());
}

// The internal labels read for a box are linked to that box, even when the
// operator reads the next box's labels while its run is still going on.
void TstEmissaoEtiqueta::internalLabelsGoWithTheirBox()
{
    VirtualPrinterProcess impressora;
    QVERIFY(impressora.port != 0);
    Planta planta(impressora.target());
    // The ids and barcodes are repeated in the Append calls below. ID_LOTE_ENTRADA is not filled,
    // so a label counts as free until a run links it to a box.
    planta.exec("INSERT INTO KORVA_PCP.ETIQUETA_INTERNA (ID_ETIQUETA_INTERNA, CODIGO_BARRA) VALUES "
                "(1, '0000000100000P5000001'), (2, '0000000100000P5000002'), (3, '0000000100000P5000003')");
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, 0, [&](TF_ImpressaoEtiquetas &estacao) {
        pesaCaixa(estacao);
        // The list is opened before the first label is appended. Each entry holds the barcode, the
        // id of the ETIQUETA_INTERNA row and the product's sequence number 500.
        estacao.EtiquetasLidas().Open();
        estacao.EtiquetasLidas().Append({QStringLiteral("0000000100000P5000001"), 1, 500});
        estacao.EtiquetasLidas().Append({QStringLiteral("0000000100000P5000002"), 2, 500});
        estacao.ImprimeEtiqueta(1, QString(), false);
        // Read after the issue has returned and before the test waits for the run, so this label
        // belongs to the next box.
        estacao.EtiquetasLidas().Append({QStringLiteral("0000000100000P5000003"), 3, 500});
        aguardaFim(estacao);
        // Labels 1 and 2 have left with their box and only label 3 is still waiting.
        QCOMPARE(estacao.EtiquetasLidas().Count(), 1);
    });
    QCOMPARE(mensagens(operador), QStringList());
    // The join on the box number makes a label linked to some other box count as missing. The %1
    // takes the list of label ids.
    const QString caixas = QStringLiteral("SELECT COUNT(*) FROM KORVA_PCP.ETIQUETA_INTERNA E "
                                          "JOIN KORVA_PCP.LOTE_ENTRADA L ON L.ID_LOTE_ENTRADA = E.ID_LOTE_ENTRADA "
                                          "WHERE L.NUMERO_CAIXA = '000000001' AND E.ID_ETIQUETA_INTERNA IN (%1)");
    QCOMPARE(planta.host.value(caixas.arg(QStringLiteral("1, 2"))).toInt(), 2);
    // Label 3 must have no box at all, so the column itself is tested for null.
    QVERIFY(planta.host.value(QStringLiteral("SELECT ID_LOTE_ENTRADA FROM KORVA_PCP.ETIQUETA_INTERNA "
                                             "WHERE ID_ETIQUETA_INTERNA = 3")).isNull());
}

// A box the run refuses (here its weight is above the lot's window) keeps
// the internal labels read for it: they come back to the station ahead of
// the label read meanwhile, and no label is linked to a box.
void TstEmissaoEtiqueta::refusedBoxGivesItsInternalLabelsBack()
{
    VirtualPrinterProcess impressora;
    QVERIFY(impressora.port != 0);
    Planta planta(impressora.target());
    // The weight window is checked for this lot only once VALIDA_PESO is set; the station is
    // opened after the update.
    planta.exec("UPDATE KORVA_PCP.PARAMETRO_LOTE SET VALIDA_PESO = 1");
    planta.exec("INSERT INTO KORVA_PCP.ETIQUETA_INTERNA (ID_ETIQUETA_INTERNA, CODIGO_BARRA) VALUES "
                "(1, '0000000100000P5000001'), (2, '0000000100000P5000002'), (3, '0000000100000P5000003')");
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, 0, [&](TF_ImpressaoEtiquetas &estacao) {
        pesaCaixa(estacao);
        TPesagemEstacao pesagem = estacao.Pesagem();
        // The box still weighs 10.5 kg, so a maximum of 5 puts it above the window. The copy is
        // taken after pesaCaixa, which had set the maximum to 100.
        pesagem.peso_maximo = 5;
        estacao.DefinePesagem(pesagem);
        estacao.EtiquetasLidas().Open();
        estacao.EtiquetasLidas().Append({QStringLiteral("0000000100000P5000001"), 1, 500});
        estacao.EtiquetasLidas().Append({QStringLiteral("0000000100000P5000002"), 2, 500});
        estacao.ImprimeEtiqueta(1, QString(), false);
        // The list is empty as soon as the call returns: the labels go with the run from its
        // start, not when the box is recorded.
        QCOMPARE(estacao.EtiquetasLidas().Count(), 0);
        estacao.EtiquetasLidas().Append({QStringLiteral("0000000100000P5000003"), 3, 500});
        aguardaFim(estacao);
        // The labels may come back a little after the run is gone, so the count is polled. The
        // total of 3 is the two returned labels plus the one read meanwhile.
        QTRY_COMPARE_WITH_TIMEOUT(estacao.EtiquetasLidas().Count(), 3, 30000);
        // The order matters as much as the count: labels 1 and 2 have to stand before label 3, as
        // the operator read them.
        QCOMPARE(estacao.EtiquetasLidas().Item(0).CODBAR_ETIQUETA, QStringLiteral("0000000100000P5000001"));
        QCOMPARE(estacao.EtiquetasLidas().Item(1).CODBAR_ETIQUETA, QStringLiteral("0000000100000P5000002"));
        QCOMPARE(estacao.EtiquetasLidas().Item(2).CODBAR_ETIQUETA, QStringLiteral("0000000100000P5000003"));
    });
    // Only the presence of a message is checked here; its wording is left open.
    QVERIFY(!mensagens(operador).isEmpty());
    QCOMPARE(planta.host.value(QStringLiteral("SELECT COUNT(*) FROM KORVA_PCP.LOTE_ENTRADA")).toInt(), 0);
    QCOMPARE(planta.host.value(QStringLiteral("SELECT COUNT(*) FROM KORVA_PCP.ETIQUETA_INTERNA "
                                              "WHERE ID_LOTE_ENTRADA IS NOT NULL")).toInt(),
             0);
}

// The workstation's "print labels through the spool" setting reaches the
// label run; the template layout still goes to the printer's port.
void TstEmissaoEtiqueta::workstationSpoolSettingReachesTheLabel()
{
    VirtualPrinterProcess impressora;
    QVERIFY(impressora.port != 0);
    Planta planta(impressora.target());
    // The setting is changed before the station is opened, so that the station finds it when it
    // loads the workstation.
    planta.exec("UPDATE KORVA_PCP.PARAMETRO_BALANCA SET USA_SPOOL_IMPRESSAO_ETIQUETA = 1");
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, 0, [&](TF_ImpressaoEtiquetas &estacao) {
        pesaCaixa(estacao);
        estacao.ImprimeEtiqueta(1, QString(), false);
        // The run object disappears when the run ends, so it is held by a QPointer and its setting
        // is read before aguardaFim.
        const QPointer<TGeraEtiquetaTesteira> execucao = estacao.ExecucaoEtiqueta();
        QVERIFY(execucao);
        QVERIFY(execucao->etiqueta.usaSpoolImpressora);
        aguardaFim(estacao);
    });
    QCOMPARE(mensagens(operador), QStringList());
    QVERIFY(impressora.job(1).contains("^FD000000001^FS"));
}

// Two labels in one call from the multiple-label window: the station draws
// the first number, the run the second; both boxes are recorded and printed,
// the window's bars follow the run and the first box joins the run's list.
void TstEmissaoEtiqueta::twoLabelsInOneCall()
{
    VirtualPrinterProcess impressora;
    QVERIFY(impressora.port != 0);
    Planta planta(QStringLiteral("tcp://127.0.0.1:%1").arg(impressora.port));
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, 0, [&](TF_ImpressaoEtiquetas &estacao) {
        // Both widgets are local to this block while the run writes to them, so the block must not
        // end before aguardaFim has returned.
        QProgressBar progresso;
        QStatusBar status;
        pesaCaixa(estacao);
        TModoEstacao modo = estacao.Modo();
        modo.replicar = 1;
        estacao.DefineModo(modo);
        // The bars are attached before the issue so that they follow the run from its first label.
        estacao.MostraProgressoEm(&progresso, &status);
        QCOMPARE(estacao.ImprimeEtiqueta(2, QString(), false), QStringLiteral("000000001"));
        // At this point the list holds only the number the station drew itself, quoted for an SQL
        // IN clause; the second number is still to be drawn by the run.
        QCOMPARE(estacao.ClausulaIn(), QStringLiteral("'000000001'"));
        aguardaFim(estacao);
        QCOMPARE(progresso.maximum(), 2);
        QCOMPARE(progresso.value(), 2);
        QCOMPARE(status.currentMessage(), QStringLiteral("Etiquetas Impressas: 2 de 2"));
    });
    QCOMPARE(mensagens(operador), QStringList());
    QCOMPARE(planta.host.value(QStringLiteral("SELECT COUNT(*) FROM KORVA_PCP.LOTE_ENTRADA")).toInt(), 2);
    // The second number is looked up as the one that is not 000000001. The test does not assume
    // that the run draws the very next number.
    const QString segunda =
        planta.host.value(QStringLiteral("SELECT NUMERO_CAIXA FROM KORVA_PCP.LOTE_ENTRADA WHERE NUMERO_CAIXA <> "
                                         "'000000001'")).toString();
    QVERIFY(!segunda.isEmpty());
    // The printer's jobs follow the order of issue: the station's number is on job 1 and the run's
    // number on job 2.
    QVERIFY2(impressora.job(1).contains("^FD000000001^FS"), impressora.job(1).constData());
    QVERIFY2(impressora.job(2).contains("^FD" + segunda.toLatin1() + "^FS"), impressora.job(2).constData());
}

// The operator leaves the station while its run goes on: the run still
// records and prints the box, and touches nothing of the closed station.
void TstEmissaoEtiqueta::stationClosedDuringTheRun()
{
    VirtualPrinterProcess impressora;
    QVERIFY(impressora.port != 0);
    Planta planta(QStringLiteral("tcp://127.0.0.1:%1").arg(impressora.port));
    ScriptedInteraction operador;
    // Both pointers are declared outside the block so that they can be asked, after the station
    // has closed, which of the two objects still exists.
    QPointer<TGeraEtiquetaTesteira> execucao;
    QPointer<TF_ImpressaoEtiquetas> estacaoAberta;
    abreEstacao(planta.host, operador, 0, [&](TF_ImpressaoEtiquetas &estacao) {
        pesaCaixa(estacao);
        // There is no aguardaFim here on purpose: leaving the block closes the station with the
        // run under way.
        estacao.ImprimeEtiqueta(1, QString(), false);
        execucao = estacao.ExecucaoEtiqueta();
        estacaoAberta = &estacao;
    });
    QVERIFY(estacaoAberta.isNull());
    // The end of the run shows as its object being deleted. A null pointer would also result if no
    // run had started, so the recorded box and the printed label below complete the proof.
    QTRY_VERIFY_WITH_TIMEOUT(execucao.isNull(), 120000);
    QCOMPARE(planta.host.value(QStringLiteral("SELECT NUMERO_CAIXA FROM KORVA_PCP.LOTE_ENTRADA")).toString(),
             QStringLiteral("000000001"));
    QVERIFY(impressora.job(1).contains("^FD000000001^FS"));
    QCOMPARE(mensagens(operador), QStringList());
}

void TstEmissaoEtiqueta::boxNumberPicture_data()
{
    // A QVariant is used so that the first and third rows can bind a NULL picture, which an
    // ordinary string column could not tell from an empty text.
    QTest::addColumn<QVariant>("formato");
    QTest::addColumn<double>("imprimeEmpresa");
    QTest::addColumn<QString>("caixa");
    // All rows start from sequence number 1: without a picture it is padded to nine digits, with
    // 00000 it becomes 00001, and with the factory code 007 it grows to twelve characters.
    QTest::newRow("no picture: nine digits") << QVariant() << 0.0 << QStringLiteral("000000001");
    QTest::newRow("company picture") << QVariant(QStringLiteral("00000")) << 0.0 << QStringLiteral("00001");
    QTest::newRow("factory code appended") << QVariant() << 1.0 << QStringLiteral("000000001007");
}

// The first box number of an issue: the next number of the box sequence in
// the company's picture, followed by the line's factory code when the
// company prints it.
void TstEmissaoEtiqueta::boxNumberPicture()
{
    QFETCH(QVariant, formato);
    QFETCH(double, imprimeEmpresa);
    QFETCH(QString, caixa);
    VirtualPrinterProcess impressora;
    QVERIFY(impressora.port != 0);
    Planta planta(QStringLiteral("tcp://127.0.0.1:%1").arg(impressora.port));
    // Both columns are set in each row, so no row depends on the defaults of the numbering that
    // the fixture created.
    planta.host.exec(QStringLiteral("UPDATE KORVA_PCP.PARAMETRO_NUMERO_ETIQUETA SET FORMATO_NUMERO_CAIXA = ?, "
                                    "IMPRIME_EMPRESA = ?"), {formato, imprimeEmpresa});
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, 0, [&](TF_ImpressaoEtiquetas &estacao) {
        pesaCaixa(estacao);
        QCOMPARE(estacao.ImprimeEtiqueta(1, QString(), false), caixa);
        aguardaFim(estacao);
    });
    // The number returned to the station and the one recorded must be the same text, factory code
    // included.
    QCOMPARE(planta.host.value(QStringLiteral("SELECT NUMERO_CAIXA FROM KORVA_PCP.LOTE_ENTRADA")).toString(), caixa);
}

void TstEmissaoEtiqueta::lotCaptionAndPrintOnly_data()
{
    QTest::addColumn<QString>("lote");
    QTest::addColumn<bool>("somenteImpressao");
    QTest::addColumn<bool>("reimpressao");
    // The number of boxes expected in the database; the test also uses it to decide whether a
    // printed label is to be looked for.
    QTest::addColumn<int>("lotes");
    QTest::addColumn<QStringList>("avisos");
    QTest::newRow("lot caption not a number") << QStringLiteral("Lote?") << false << false << 0
                                              << QStringList{QStringLiteral("Informe o Lote!")};
    QTest::newRow("print only skips the checks") << QStringLiteral("Lote?") << true << false << 1 << QStringList();
    QTest::newRow("reprint mode skips the checks") << QStringLiteral("Lote?") << false << true << 1 << QStringList();
    QTest::newRow("lot 7") << QStringLiteral("7") << false << false << 1 << QStringList();
}

// The lot caption becomes the label's lot (0 when it is not a number, which
// the checks refuse); a print-only issue skips the checks.
void TstEmissaoEtiqueta::lotCaptionAndPrintOnly()
{
    QFETCH(QString, lote);
    QFETCH(bool, somenteImpressao);
    QFETCH(bool, reimpressao);
    QFETCH(int, lotes);
    QFETCH(QStringList, avisos);
    VirtualPrinterProcess impressora;
    QVERIFY(impressora.port != 0);
    Planta planta(QStringLiteral("tcp://127.0.0.1:%1").arg(impressora.port));
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, 0, [&](TF_ImpressaoEtiquetas &estacao) {
        pesaCaixa(estacao);
        // This replaces the 7 set by pesaCaixa. The id of the lot row stays 1, so only the caption
        // is wrong in the rows with "Lote?".
        estacao.tela().Label22->setText(lote);
        TModoEstacao modo = estacao.Modo();
        modo.reimpressao = reimpressao;
        estacao.DefineModo(modo);
        estacao.ImprimeEtiqueta(1, QString(), somenteImpressao);
        // A run starts even in the refused row, since this helper fails without one; the missing
        // lot is found by the run's checks and not before the issue.
        aguardaFim(estacao);
    });
    QStringList vistos = mensagens(operador);
    vistos.removeAll(QString()); // the error sound
    QCOMPARE(vistos, avisos);
    QCOMPARE(planta.host.value(QStringLiteral("SELECT COUNT(*) FROM KORVA_PCP.LOTE_ENTRADA")).toInt(), lotes);
    // The refused row leaves no label, so the printer is asked only when a box was recorded.
    if (lotes == 1)
        QVERIFY(impressora.job(1).contains("^FD000000001^FS"));
}

void TstEmissaoEtiqueta::weightsOfTheBox_data()
{
    QTest::addColumn<double>("taraBalanca");
    QTest::addColumn<int>("pecas");
    QTest::addColumn<bool>("retornoPorPeca");
    // The three lists hold one value per recorded box, in box number order, so their length is
    // also the number of labels expected.
    QTest::addColumn<QList<double>>("pesos");
    QTest::addColumn<QList<double>>("taras");
    QTest::addColumn<QList<double>>("quantidades");
    // Tare chain: R(R(R(R(1.0006) - 0.2) - 0.1) - 0) + 0.05 = 0.751.
    QTest::newRow("each tare term rounded to grams")
        << 1.0006 << 2 << false << QList<double>{10} << QList<double>{0.751} << QList<double>{2};
    // The tare is 1.0 - 0.2 - 0.1 + 0.05 = 0.75, shared by three labels as 0.25 each. The 10 kg
    // net are shared as 3.333 each, and each label carries one piece.
    QTest::newRow("raw-material return, one label per piece")
        << 1.0 << 3 << true << QList<double>{3.333, 3.333, 3.333} << QList<double>{0.25, 0.25, 0.25}
        << QList<double>{1, 1, 1};
}

// The weighing's net weight, tares and pieces as the recorded boxes carry
// them: 10 kg net on a rail hook of 0.2 kg and a hanger of 0.1 kg, with 0.05
// kg of packaging added. The product's details are the station's own for
// the order item, and the labels are as many as a confirmation issues (one
// per piece for a product the company returns per piece).
void TstEmissaoEtiqueta::weightsOfTheBox()
{
    QFETCH(double, taraBalanca);
    QFETCH(int, pecas);
    QFETCH(bool, retornoPorPeca);
    QFETCH(QList<double>, pesos);
    QFETCH(QList<double>, taras);
    QFETCH(QList<double>, quantidades);
    VirtualPrinterProcess impressora;
    QVERIFY(impressora.port != 0);
    Planta planta(QStringLiteral("tcp://127.0.0.1:%1").arg(impressora.port));
    // The return per piece needs both settings: the flag on the lot and the row for product 500
    // under parameter row 1. They are written before the station opens.
    if (retornoPorPeca) {
        planta.exec("UPDATE KORVA_PCP.PARAMETRO_LOTE SET RETORNO_MATERIA_PRIMA = 1");
        planta.exec("INSERT INTO KORVA_PCP.PARAMETROS_PRODUTO_RETORNO (ID_PARAMETROS, SEQUENCIAL_PRODUTO, "
                    "TIPO_PECA_RETORNO, RETORNO_MP_ETIQUETA_POR_PECA) VALUES (1, 500, '1', 1)");
    }
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, 0, [&](TF_ImpressaoEtiquetas &estacao) {
        pesaCaixa(estacao);
        // These fields say which order item the station is to look up. They must be in place
        // before abreDetalhesProduto, whose result replaces the details that pesaCaixa supplied.
        TProdutoEstacao produto = estacao.ProdutoOrdem();
        produto.codigo_produto_new = QStringLiteral("P500");
        produto.id_item_tabela_pcp_new = QStringLiteral("100");
        produto.vIdTabelaPcP = 10;
        estacao.DefineProdutoOrdem(produto);
        estacao.abreDetalhesProduto();
        // Confirms that the station's own query found item 100, so the weights below do not rest
        // on the details written by hand.
        QCOMPARE(estacao.DetalhesProduto().Campo(QStringLiteral("ID_ITEM_TABELA_PCP")).toInt(), 100);
        TPesagemEstacao pesagem = estacao.Pesagem();
        // The weight is already net: the box is recorded with 10 kg whatever the tare terms add up
        // to.
        pesagem.Peso_Gravar = 10;
        pesagem.p_tara = taraBalanca;
        pesagem.p_pesoCarretilha = 0.2;
        pesagem.p_pesoGancheira = 0.1;
        pesagem.taraAgregada = 0.05;
        pesagem.p_quantidade = pecas;
        estacao.DefinePesagem(pesagem);
        estacao.tela().AdrockSpinEdit1->setValue(pecas);
        // The argument is the lot number 7, not the row id 1. The lot is opened before the number
        // of labels is asked for.
        estacao.abreParametroLote(7);
        // The count is 1 for the first row, although its box has two pieces, and 3 for the row
        // with three pieces returned one by one.
        estacao.ImprimeEtiqueta(estacao.etiquetasDaPesagem(), QString(), false);
        aguardaFim(estacao);
    });
    QCOMPARE(mensagens(operador), QStringList());
    QList<double> pesosGravados, tarasGravadas, quantidadesGravadas;
    TQuery lote;
    // The expected lists are compared by position. Box numbers are padded with zeros to one width,
    // so sorting them as text gives the order of issue.
    lote.setSql(QStringLiteral("SELECT PESO, TARA_TOTAL, QUANTIDADE FROM KORVA_PCP.LOTE_ENTRADA ORDER BY NUMERO_CAIXA"));
    for (lote.Open(); !lote.Eof(); lote.Next()) {
        pesosGravados << lote.AsFloat(QStringLiteral("PESO"));
        tarasGravadas << lote.AsFloat(QStringLiteral("TARA_TOTAL"));
        quantidadesGravadas << lote.AsFloat(QStringLiteral("QUANTIDADE"));
    }
    QCOMPARE(pesosGravados, pesos);
    QCOMPARE(tarasGravadas, taras);
    QCOMPARE(quantidadesGravadas, quantidades);
}

void TstEmissaoEtiqueta::refusedPrinterUndoesTheLabel_data()
{
    QTest::addColumn<double>("imprimeEtiqueta");
    QTest::addColumn<int>("lotes");
    QTest::addColumn<QString>("motivo");
    // The two rows are opposites: a box that is undone leaves no entry lot but a cancelled one
    // with its reason, and a box without a label leaves one entry lot and no reason.
    QTest::newRow("label printed") << 1.0 << 0 << QStringLiteral("04-Falha na impressão");
    QTest::newRow("product without label") << 0.0 << 1 << QString();
}

// A printer that refuses the connection to a record-layout label: the box
// is undone with its reason and the operator is told. A product that takes
// no label never reaches the printer and stays recorded.
void TstEmissaoEtiqueta::refusedPrinterUndoesTheLabel()
{
    QFETCH(double, imprimeEtiqueta);
    QFETCH(int, lotes);
    QFETCH(QString, motivo);
    // The address is kept because the message to the operator quotes it in full.
    const QString porta = QStringLiteral("tcp://127.0.0.1:%1").arg(portaRecusada());
    Planta planta(porta);
    // Layout 2 is the one built from records; the item is moved to it before the station opens.
    planta.exec("UPDATE KORVA_PCP.ITEM_TABELA_PCP SET ID_LAYOUT_EXP = 2");
    planta.host.exec(QStringLiteral("UPDATE KORVA_VEN.PRODUTO SET IMPRIMIR_ETIQUETA_PRODUCAO = ?"), {imprimeEtiqueta});
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, 0, [&](TF_ImpressaoEtiquetas &estacao) {
        pesaCaixa(estacao);
        // The number is returned before the printer is tried, so it is the same in both rows even
        // though one of the boxes is undone afterwards.
        QCOMPARE(estacao.ImprimeEtiqueta(1, QString(), false), QStringLiteral("000000001"));
        aguardaFim(estacao);
    });
    QCOMPARE(planta.host.value(QStringLiteral("SELECT COUNT(*) FROM KORVA_PCP.LOTE_ENTRADA")).toInt(), lotes);
    QCOMPARE(planta.host.value(QStringLiteral("SELECT MOTIVO FROM KORVA_PCP.LOTE_ENTRADA_CANCELADO "
                                              "WHERE NUMERO_CAIXA = '000000001'")).toString(),
             motivo);
    // Compared in both directions: the message must appear when the box was undone and must be
    // absent when it was kept.
    QCOMPARE(mensagens(operador).contains(QStringLiteral("Problemas ao abrir a porta ") + porta
                                          + QStringLiteral(" da impressora !")),
             !motivo.isEmpty());
}

// The demo plant's deboning order prints its boxes on the template layout 1
// (the demo workstation's printer moved to the virtual printer's port).
void TstEmissaoEtiqueta::demoPlantPrintsOnLayoutOne()
{
    VirtualPrinterProcess impressora;
    QVERIFY(impressora.port != 0);
    // The host is used without the Planta fixture, because the demo plant brings its own company,
    // order and layouts.
    TestHostDatabase host;
    hostdb::createDemoPlant(host.location(), QLatin1String(TestHostDatabase::kUser), host.password());
    host.syncLibrary();
    // The demo workstation has to exist before it can be changed. It takes this computer's name as
    // well as the virtual printer's address, so that the login ends up on this station and its
    // labels reach the test.
    host.exec(QStringLiteral("UPDATE KORVA_PCP.PARAMETRO_BALANCA SET PORTA_IMPRESSORA_1 = ?, ESTACAO = ?"),
              {QStringLiteral("tcp://127.0.0.1:%1").arg(impressora.port), NomeEstacao()});
    ScriptedInteraction operador;
    bool aberta = false;
    // Dialogs opened during the login come here. The station is driven through one weighing and
    // closed with Rejected; any other dialog is simply accepted.
    operador.onDialog = [&](QDialog &dialogo) {
        if (auto *estacao = qobject_cast<TF_ImpressaoEtiquetas *>(&dialogo)) {
            // The station is shown by hand because this function answers in place of the dialog's
            // own modal loop.
            estacao->show();
            aberta = true;
            estacao->tela().Edit2->setText(QStringLiteral("1001"));
            TQuery detalhes;
            detalhes.SQL = {QStringLiteral("SELECT P.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, I.ID_TABELA_PCP,"),
                            QStringLiteral("       I.ID_ITEM_TABELA_PCP, 'P' TIPO_UNIDADE_MEDIDA, 30 DIAS_VALIDADE"),
                            QStringLiteral("  FROM KORVA_VEN.PRODUTO P"),
                            QStringLiteral("  JOIN KORVA_PCP.ITEM_TABELA_PCP I ON I.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO"),
                            QStringLiteral(" WHERE P.CODIGO_PRODUTO = '1001'")};
            estacao->DefineDetalhesProduto(detalhes);
            estacao->tela().Label22->setText(QStringLiteral("1"));
            TLoteEstacao lote = estacao->Lote();
            lote.parametro_lote = 1;
            estacao->DefineLote(lote);
            TProdutoEstacao produto = estacao->ProdutoOrdem();
            produto.idioma_padrao = 1;
            estacao->DefineProdutoOrdem(produto);
            TPesagemEstacao pesagem = estacao->Pesagem();
            // The demo label prints this weight with a comma and three decimals, so 18.35 is
            // expected below as 18,350.
            pesagem.Peso_Gravar = 18.35;
            pesagem.p_quantidade = 1;
            pesagem.peso_maximo = 100;
            pesagem.data_producao = pesagem.p_data = DataHoraServidor();
            estacao->DefinePesagem(pesagem);
            estacao->ImprimeEtiqueta(1, QString(), false);
            // The wait belongs inside this function, since returning from it ends the station's
            // dialog.
            aguardaFim(*estacao);
            return int(QDialog::Rejected);
        }
        return int(QDialog::Accepted);
    };
    TF_ImpressaoEtiquetasLogin login;
    login.show();
    login.Edit2->setText(host.password());
    // The click opens the station and runs the whole function above before it returns, so the flag
    // and the printer's job can be checked straight after.
    login.SpeedButton2->click();
    // Without this check a login that opened no station would show up only as a missing label.
    QVERIFY(aberta);
    QCOMPARE(mensagens(operador), QStringList());
    const QByteArray etiqueta = impressora.job(1);
    QVERIFY2(etiqueta.contains("^FD1001^FS"), etiqueta.constData());
    // The comparison is made on bytes, so the accented letter must reach the printer in the same
    // encoding as this source text.
    QVERIFY2(etiqueta.contains("Peso líquido: 18,350 kg"), etiqueta.constData());
}

void TstEmissaoEtiqueta::layoutLookups_data()
{
    QTest::addColumn<int>("ordem");
    // This switch acts on layout 2, the secondary one, and the next on layout 3, the material's.
    // The primary layout 1 stays active in all rows.
    QTest::addColumn<double>("ativoSecundario");
    QTest::addColumn<double>("ativoMaterial");
    QTest::addColumn<bool>("layoutPadrao");
    QTest::addColumn<double>("primario");
    QTest::addColumn<double>("secundario");
    QTest::addColumn<QStringList>("avisos");
    // The item of order 10 asks for layouts 1 and 2; the product's material
    // for layout 3.
    QTest::newRow("order item's layouts") << 10 << 1.0 << 1.0 << true << 1.0 << 2.0 << QStringList();
    // An inactive secondary layout is dropped without a message: the lookup gives 0, the same
    // value as when there is none.
    QTest::newRow("inactive secondary layout") << 10 << 0.0 << 1.0 << true << 1.0 << 0.0 << QStringList();
    // Order 99 does not exist, so no item is found: the primary layout comes from the material and
    // the secondary is 0.
    QTest::newRow("no order item: the material's layout") << 99 << 1.0 << 1.0 << true << 3.0 << 0.0 << QStringList();
    // An inactive material layout is treated differently from a secondary one: the lookup still
    // answers 3 and the operator is warned.
    QTest::newRow("inactive material layout")
        << 99 << 1.0 << 0.0 << true << 3.0 << 0.0
        << QStringList{QStringLiteral("Layout (3) encontra-se Inativo! Alterar o layout no Produto Origem para "
                                      "prosseguir com a copia!")};
    // The station's own layout replaces only the primary one; the secondary still comes from the
    // order item. No insert here adds a layout 5, so the number comes straight from the station's
    // state.
    QTest::newRow("station's own layout") << 10 << 1.0 << 1.0 << false << 5.0 << 2.0 << QStringList();
}

// Which layouts a box of P500 prints on.
void TstEmissaoEtiqueta::layoutLookups()
{
    QFETCH(int, ordem);
    QFETCH(double, ativoSecundario);
    QFETCH(double, ativoMaterial);
    QFETCH(bool, layoutPadrao);
    QFETCH(double, primario);
    QFETCH(double, secundario);
    QFETCH(QStringList, avisos);
    // Nothing is printed in this test, so the port is only a filler and no virtual printer is
    // started.
    Planta planta(QStringLiteral("tcp://127.0.0.1:9"));
    planta.exec("UPDATE KORVA_PCP.ITEM_TABELA_PCP SET ID_LAYOUT_EXP_SECUNDARIO = 2");
    planta.host.exec(QStringLiteral("UPDATE KORVA_VEN.LAYOUT_EXP SET ATIVO = ? WHERE ID_LAYOUT_EXP = 2"), {ativoSecundario});
    planta.host.exec(QStringLiteral("INSERT INTO KORVA_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO, ATIVO) VALUES (3, "
                                    "'Material', ?)"), {ativoMaterial});
    planta.exec("INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, ID_LAYOUT_EXP) VALUES (8, 'Carne', 3)");
    // The material is the way from the product to layout 3, and it is used only when the order has
    // no item for the product.
    planta.exec("UPDATE KORVA_VEN.PRODUTO SET CODIGO_MATERIAL = 8");
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, 0, [&](TF_ImpressaoEtiquetas &estacao) {
        TQuery detalhes;
        // The lookups get just the product code and the order; the order is bound from the row,
        // which is how 99 leads past the item.
        detalhes.setSql(QStringLiteral("SELECT 'P500' CODIGO_PRODUTO, :ORDEM ID_TABELA_PCP FROM DUAL"));
        detalhes.bindFloat(QStringLiteral("ORDEM"), ordem);
        estacao.DefineDetalhesProduto(detalhes);
        TModoEstacao modo = estacao.Modo();
        modo.layout_padrao = layoutPadrao;
        // Layout 5 is set in all rows but shows in the result only when layout_padrao is false, so
        // the other rows also prove that it is ignored.
        modo.layout_impressao = 5;
        estacao.DefineModo(modo);
        QCOMPARE(estacao.buscaLayoutImpressao(), primario);
        QCOMPARE(estacao.buscaLayoutImpressaoSecundario(), secundario);
    });
    // The leading :: reaches the helper function, which the local variable of the same name would
    // otherwise hide.
    QCOMPARE(::avisos(operador), avisos);
}

// The macro supplies main with the Qt application the widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstEmissaoEtiqueta)
#include "tst_emissao_etiqueta.moc"
