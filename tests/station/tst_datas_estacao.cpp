// The production date on the real station: the date a product's boxes
// carry, when the operator may change or fix it, the dates a weighing may
// carry, and the piece control its slaughter destination switches on.
#include "EstacaoTeste.h"
#include "PlantaTeste.h"
#include "ScriptedInteraction.h"
#include "TestHostDatabase.h"
#include "VirtualPrinterProcess.h"

#include "entry/Query.h"
#include "entry/U_KORVA.h"
#include "station/U_ImpressaoEtiquetas.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

namespace {

// Company 1 with production dates up to `dias` days around the server's
// date; deboning line 1 (the printed date may be changed on it) with
// production order 10 and its items 100 of P500 and 101 of P501 (both with
// an EAN and a box), lot 7; the operator may change the printed date; this
// workstation prints on `impressora` and has a network scale where nothing
// answers.
struct Planta {
    TestHostDatabase host;

    explicit Planta(int dias, const QString &impressora = QString())
    {
        host.syncLibrary();
        PlantaTeste planta(host);
        planta.empresa(1, QStringLiteral("Frigorifico"));
        planta.operadorDaEmpresa(1);
        planta.funcionario({QStringLiteral("IMPRIMIR_ETIQUETA_DESOSSA"), QStringLiteral("PERMITE_ALTERAR_DATA_IMPRESSA")});
        exec("INSERT INTO KORVA_PCP.LINHA_PRODUCAO (ID_LINHA_PRODUCAO, CODIGO_EMPRESA, DESCRICAO, TIPO_PROCESSO, "
             "CODIGO_FABRICA, PERMITE_ALT_DT_IMPRES_SD_PRD) VALUES (1, 1, 'Desossa', 'D', '007', 1)");
        planta.linhaDoOperador(1);
        planta.movimentoDeProducao();
        host.exec(QStringLiteral("INSERT INTO KORVA_PCP.PARAMETROS (ID_PARAMETROS, CODIGO_EMPRESA, PRODUCAO, "
                                 "DIAS_LIMITE_PRODUCAO) VALUES (1, 1, 51, ?)"),
                  {dias});
        planta.numeracaoEtiquetas(1);
        planta.ordemDaDesossa();
        planta.caixaEmQuilos();
        planta.picanha();
        exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, "
             "PESO_BRUTO, ID_EMBALAGEM, DIAS_VALIDADE) VALUES (501, 'P501', 'Alcatra', 'KG', 20, 1, 30)");
        exec("INSERT INTO KORVA_VEN.PRODUTO_EAN (SEQUENCIAL_PRODUTO, CODIGO_EAN, CODIGO_EMPRESA, PADRAO) "
             "VALUES (501, '7890000000501', 1, '13')");
        planta.loteDaDesossa();
        exec("INSERT INTO KORVA_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, CODIGO_EMPRESA, "
             "SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, ID_PROCESSO, SITUACAO, QUANTIDADE_PRODUZIR, TOLERANCIA, "
             "FATOR_RASTREABILIDADE_DESOSSA, ID_LAYOUT_EXP, ID_PARAMETRO_LOTE) VALUES "
             "(100, 10, 1, 500, 'P500', 0, 'A', 1000, 0, 1, 1, 1), (101, 10, 1, 501, 'P501', 0, 'A', 1000, 0, 1, 1, 1)");
        planta.layoutCaixa();
        planta.estacao(7, 1, impressora);
        planta.balancaDeRede(70, 7, QStringLiteral("Balança"), 9);
    }

    void exec(const char *sql) { host.exec(QString::fromUtf8(sql), {}); }
};

QDate hoje() { return DataHoraServidor().date(); }

// The warnings about the production date the operator was given.
QStringList avisosData(const ScriptedInteraction &operador)
{
    QStringList avisos;
    for (const QString &texto : operador.messages())
        if (texto.contains(QLatin1String("Data")) || texto.contains(QLatin1String("Dias Limite")))
            avisos << texto;
    return avisos;
}

QString janela(int dias)
{
    const auto texto = [](const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); };
    return QStringLiteral("Data de Impressão não permitida! \nSão válidas apenas datas entre ")
           + texto(hoje().addDays(-dias)) + QStringLiteral(" e ") + texto(hoje().addDays(dias))
           + QStringLiteral(" conforme limite de ") + QString::number(dias)
           + QStringLiteral(" dias configurado nos parametros de produção, aba Pesagem Desossa!");
}

} // namespace

class TstDatasEstacao : public QObject {
    Q_OBJECT

private slots:
    void productionDateWindow_data();
    void productionDateWindow();
    void itemDateOnEntry();
    void dateCheckBox_data();
    void dateCheckBox();
    void fixedDateStaysWithTheProduct();
    void futureDateRefused();
    void pieceControl_data();
    void pieceControl();
};

void TstDatasEstacao::productionDateWindow_data()
{
    // The warning: none, the window's, or the missing limit's.
    enum { Nenhum, Janela, SemLimite };
    QTest::addColumn<int>("dias");
    QTest::addColumn<int>("deslocamento");
    QTest::addColumn<bool>("emitida");
    QTest::addColumn<int>("aviso");
    QTest::newRow("3 days: today") << 3 << 0 << true << int(Nenhum);
    QTest::newRow("3 days: the earliest day") << 3 << -3 << true << int(Nenhum);
    QTest::newRow("3 days: the latest day") << 3 << 3 << true << int(Nenhum);
    QTest::newRow("3 days: one day too early") << 3 << -4 << false << int(Janela);
    QTest::newRow("3 days: one day too late") << 3 << 4 << false << int(Janela);
    QTest::newRow("no limit: nothing is weighed") << 0 << 0 << false << int(SemLimite);
}

// A weighing confirmed with a date outside the window issues no label.
void TstDatasEstacao::productionDateWindow()
{
    QFETCH(int, dias);
    QFETCH(int, deslocamento);
    QFETCH(bool, emitida);
    QFETCH(int, aviso);
    Planta planta(dias);
    const QStringList avisos[] = {
        {},
        {janela(dias)},
        {QStringLiteral("É necessário parametrizar \"Dias Limite de Produção\" no cadastro de parâmetro de produção, "
                        "aba Pesagem Desossa")}};
    ScriptedInteraction operador;
    int emitidas = 0;
    abreEstacao(planta.host, operador, 1, [&](TF_ImpressaoEtiquetas &estacao) {
        estacao.AoConfirmarPesagem([&] { ++emitidas; });
        entraProduto(estacao, QStringLiteral("P500"));
        QVERIFY(estacao.DetalhesAbertos());
        estacao.tela().AdrockDateTimeEdit1->setDate(hoje().addDays(deslocamento));
        estacao.tela().BitBtn3->setEnabled(true);
        estacao.BitBtn31Click(estacao.tela().BitBtn3);
        QCOMPARE(estacao.Validou(), emitida);
    });
    QCOMPARE(emitidas, emitida ? 1 : 0);
    QCOMPARE(avisosData(operador), avisos[aviso]);
}

// The item's production date is the date of its boxes.
void TstDatasEstacao::itemDateOnEntry()
{
    Planta planta(3);
    planta.host.exec(QStringLiteral("UPDATE KORVA_PCP.ITEM_TABELA_PCP SET DATA_PRODUCAO = ? WHERE ID_ITEM_TABELA_PCP = 100"),
                     {QDateTime(hoje().addDays(-2), QTime(0, 0))});
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, 1, [&](TF_ImpressaoEtiquetas &estacao) {
        entraProduto(estacao, QStringLiteral("P500"));
        QCOMPARE(estacao.tela().AdrockDateTimeEdit1->date(), hoje().addDays(-2));
        QCOMPARE(estacao.Pesagem().p_data.date(), hoje().addDays(-2));
        QCOMPARE(estacao.Pesagem().data_producao.date(), hoje().addDays(-2));
    });
}

void TstDatasEstacao::dateCheckBox_data()
{
    QTest::addColumn<QString>("ajuste");
    QTest::addColumn<bool>("habilitado");
    QTest::newRow("the line and the user allow it") << QString() << true;
    QTest::newRow("the line does not allow it")
        << QStringLiteral("UPDATE KORVA_PCP.LINHA_PRODUCAO SET PERMITE_ALT_DT_IMPRES_SD_PRD = 0") << false;
    QTest::newRow("the user may not") << QStringLiteral("UPDATE KORVA_RH.FUNCIONARIO SET PERMITE_ALTERAR_DATA_IMPRESSA = 0")
                                      << false;
    QTest::newRow("the order fixes the label date")
        << QStringLiteral("UPDATE KORVA_PCP.ITEM_TABELA_PCP SET DATA_ETIQUETA = TRUNC(SYSDATE)") << false;
    QTest::newRow("the date is the slaughter date")
        << QStringLiteral("INSERT INTO KORVA_PEC.DESTINO_ABATE (ID_DESTINO_ABATE, MERCADO_INTERNO, TIPO_DESTINO, "
                          "DATA_PRODUCAO_DATA_ABATE) VALUES (1, 1, 'D', 1)")
        << false;
}

// The operator may change the date (and fix it) exactly when the line and
// the user allow it and neither the order nor the slaughter gives it.
void TstDatasEstacao::dateCheckBox()
{
    QFETCH(QString, ajuste);
    QFETCH(bool, habilitado);
    Planta planta(3);
    if (!ajuste.isEmpty())
        planta.host.exec(ajuste, {});
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, 1, [&](TF_ImpressaoEtiquetas &estacao) {
        entraProduto(estacao, QStringLiteral("P500"));
        const auto &ui = estacao.tela();
        QCOMPARE(ui.Checkbox_Data->isEnabled(), habilitado);
        QCOMPARE(ui.Checkbox_Data->isChecked(), habilitado);
        QCOMPARE(ui.AdrockDateTimeEdit1->isEnabled(), habilitado);
        QCOMPARE(ui.cbDataFixa->isEnabled(), habilitado);
    });
}

// A fixed date is kept for the product's further boxes; another product
// takes its own date again.
void TstDatasEstacao::fixedDateStaysWithTheProduct()
{
    Planta planta(3);
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, 1, [&](TF_ImpressaoEtiquetas &estacao) {
        const auto &ui = estacao.tela();
        entraProduto(estacao, QStringLiteral("P500"));
        ui.cbDataFixa->click();
        QVERIFY(ui.cbDataFixa->isChecked());
        ui.AdrockDateTimeEdit1->setDate(hoje().addDays(-1));
        estacao.AjustaDataProducao();
        QCOMPARE(ui.AdrockDateTimeEdit1->date(), hoje().addDays(-1));
        QCOMPARE(estacao.Pesagem().p_data.date(), hoje().addDays(-1));

        entraProduto(estacao, QStringLiteral("P501"));
        QVERIFY(!ui.cbDataFixa->isChecked());
        QCOMPARE(ui.AdrockDateTimeEdit1->date(), hoje());
    });
}

// A date after the server's is refused on leaving the edit and replaced by
// the server's date.
void TstDatasEstacao::futureDateRefused()
{
    Planta planta(3);
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, 1, [&](TF_ImpressaoEtiquetas &estacao) {
        const auto &ui = estacao.tela();
        entraProduto(estacao, QStringLiteral("P500"));
        estacao.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&estacao));
        ui.AdrockDateTimeEdit1->setFocus();
        QTRY_VERIFY(ui.AdrockDateTimeEdit1->hasFocus());
        ui.AdrockDateTimeEdit1->setDate(hoje().addDays(1));
        QVERIFY(!estacao.Pesagem().pesagemAtiva);
        ui.Edit2->setFocus();
        QTRY_VERIFY(operador.texts().join(u'|').contains(QStringLiteral("Data Não Pode Ser Maior Que A Atual !")));
        QCOMPARE(ui.AdrockDateTimeEdit1->date(), hoje());
    });
}

void TstDatasEstacao::pieceControl_data()
{
    QTest::addColumn<QString>("linha");
    QTest::addColumn<bool>("controle");
    QTest::newRow("the destination controls pieces") << QString() << true;
    QTest::newRow("the line switches piece control off")
        << QStringLiteral("UPDATE KORVA_PCP.LINHA_PRODUCAO SET DESATIVAR_CONTROLE_PC_PRODUZ = 1") << false;
}

// The slaughter destination of the item's sales order switches piece
// control on for the product: the traceability group shows and the label
// checks the pieces against the heads that entered (none here, so the box
// is refused).
void TstDatasEstacao::pieceControl()
{
    QFETCH(QString, linha);
    QFETCH(bool, controle);
    VirtualPrinterProcess impressora;
    QVERIFY(impressora.port != 0);
    Planta planta(3, QStringLiteral("tcp://127.0.0.1:%1").arg(impressora.port));
    planta.exec("INSERT INTO KORVA_PEC.DESTINO_ABATE (ID_DESTINO_ABATE, MERCADO_INTERNO, TIPO_DESTINO, "
                "UTILIZA_CONTROLE_PECA) VALUES (5, 0, 'E', 1)");
    planta.exec("INSERT INTO KORVA_VEN.ORDEM_VENDA (ID_ORDEM_VENDA, ID_DESTINO_ABATE) VALUES (80, 5)");
    planta.exec("UPDATE KORVA_PCP.TABELA_PCP SET ID_ORDEM_VENDA = 80");
    if (!linha.isEmpty())
        planta.host.exec(linha, {});
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, 1, [&](TF_ImpressaoEtiquetas &estacao) {
        entraProduto(estacao, QStringLiteral("P500"));
        QCOMPARE(estacao.ProdutoOrdem().utilizaControlePC, controle);
        QCOMPARE(!estacao.tela().gbRastreabilidadePc->isHidden(), controle);
        estacao.tela().AdrockSpinEdit1->setValue(2);
        TPesagemEstacao pesagem = estacao.Pesagem();
        pesagem.Peso_Gravar = 10.5;
        pesagem.p_quantidade = 2;
        pesagem.peso_minimo = 0;
        pesagem.peso_maximo = 100;
        estacao.DefinePesagem(pesagem);
        estacao.ImprimeEtiqueta(1, QString(), false);
        QVERIFY(estacao.ExecucaoEtiqueta());
        QTRY_VERIFY_WITH_TIMEOUT(!estacao.ExecucaoEtiqueta(), 120000);
    });
    bool recusada = false;
    for (const auto &evento : operador.events())
        recusada = recusada || evento.text.startsWith(QLatin1String("Rastreabilidade Ativada para esta OP!"));
    QCOMPARE(recusada, controle);
    TQuery caixas;
    caixas.setSql(QStringLiteral("SELECT COUNT(1) N FROM KORVA_PCP.LOTE_ENTRADA"));
    caixas.Open();
    QCOMPARE(caixas.AsFloat(QStringLiteral("N")), controle ? 0.0 : 1.0);
}

QTEST_MAIN(TstDatasEstacao)
#include "tst_datas_estacao.moc"
