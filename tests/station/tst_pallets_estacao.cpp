// Pallets and shelves on the real station: the boxes of an order item fill
// its open pallet, the full pallet is closed, labelled on the virtual
// printer and the next one opened; F4 closes a pallet early, F6 goes back
// to the pallet before an empty one; a closed pallet is placed at its
// warehouse address in the same transaction; two workstations sharing a
// pallet close it once. On each weighing confirmation the station decides
// whether the box takes a shelf slot, and of which kind.
#include "EstacaoTeste.h"
#include "PlantaTeste.h"
#include "ScriptedInteraction.h"
#include "TestHostDatabase.h"
#include "VirtualPrinterProcess.h"

#include "entry/Query.h"
#include "entry/U_KORVA.h"
#include "station/PalletsProducao.h"
#include "station/U_ImpressaoEtiquetas.h"

#include <HostDatabase.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QtTest>

namespace {

// Company 1 with its deboning line 1, production order 10 with item 100 of
// product P500 (an EAN, a box, 30 days of validity, the operator's lot 7)
// produced onto pallets of `programado` of the unit ('C' boxes, 'K' kg) with
// the pallet layout 41 ("PALLET" and the pallet's id); this workstation
// prints on `impressora` and has a network scale where nothing answers.
struct Planta {
    TestHostDatabase host;

    explicit Planta(const QString &impressora = QString(), const QString &unidade = QStringLiteral("C"),
                    double programado = 10)
    {
        host.syncLibrary();
        PlantaTeste planta(host);
        planta.desossaDaEmpresa();
        planta.numeracaoEtiquetas(1);
        planta.ordemDaDesossa();
        planta.caixaEmQuilos();
        planta.picanha();
        planta.loteDaDesossa();
        host.exec(QStringLiteral("INSERT INTO KORVA_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, "
                                 "CODIGO_EMPRESA, SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, ID_PROCESSO, SITUACAO, "
                                 "QUANTIDADE_PRODUZIR, TOLERANCIA, FATOR_RASTREABILIDADE_DESOSSA, ID_LAYOUT_EXP, "
                                 "ID_PARAMETRO_LOTE, IMPRIME_ETIQUETA_PALLET, ID_LAYOUT_ETIQUETA_PALLET, "
                                 "QUANTIDADE_PRODUZIDA_PALLET, UNIDADE_PRODUZIDA_PALLET, PALLET_DISTINTO) "
                                 "VALUES (100, 10, 1, 500, 'P500', 0, 'A', 100000, 0, 1, 1, 1, 1, 41, ?, ?, 0)"),
                  {programado, unidade});
        planta.layoutCaixa();
        exec("INSERT INTO KORVA_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO, ATIVO, NOVO_LAYOUT, SQL, LAYOUT_ETIQUETA) "
             "VALUES (41, 'Pallet', 1, 1, 'SELECT TO_CHAR(:ID_PALLET) ID_PALLET FROM DUAL', "
             "'^XA^FDPALLET <<ID_PALLET>>^FS^XZ')");
        planta.estacao(7, 1, impressora);
        planta.balancaDeRede(70, 7, QStringLiteral("Balança"), portaRecusada());
    }

    // The next pallet of item 100 (1, 2... as the station draws them) in
    // `situacao`, opened by this workstation.
    int pallet(const QString &situacao)
    {
        host.exec(QStringLiteral("INSERT INTO KORVA_PCP.PALLET (ID_PALLET, SITUACAO, ORIGEM, ID_ITEM_TABELA_PCP, "
                                 "NOME_TERMINAL) VALUES (KORVA_PCP.SQ_PALLET.NEXTVAL, ?, 'P', 100, ?)"),
                  {situacao, NomeEstacao()});
        return host.value(QStringLiteral("SELECT MAX(ID_PALLET) FROM KORVA_PCP.PALLET")).toInt();
    }
    // `caixas` boxes of `peso` kg on the pallet, reversed when `estorno`.
    void caixas(int idPallet, int caixas, double peso = 11.5, bool estorno = false)
    {
        for (int i = 0; i < caixas; ++i)
            host.exec(QStringLiteral("INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, "
                                     "SEQUENCIAL_PRODUTO, ID_TABELA_PCP, ID_ITEM_TABELA_PCP, PESO, PRODUCAO, "
                                     "ID_PALLET, ESTORNO) VALUES (KORVA_PCP.SQ_LOTE_ENTRADA.NEXTVAL, 'X', 500, 10, "
                                     "100, ?, 1, ?, ?)"),
                      {peso, idPallet, estorno ? 1 : 0});
    }
    QString situacao(int idPallet)
    {
        return host.value(QStringLiteral("SELECT SITUACAO FROM KORVA_PCP.PALLET WHERE ID_PALLET = ?"), {idPallet})
            .toString();
    }
    int valor(const char *sql) { return host.value(QString::fromUtf8(sql)).toInt(); }
    void exec(const char *sql) { host.exec(QString::fromUtf8(sql), {}); }
};

// What the pallet panel shows: pallet, programmed, produced, balance, unit.
QString painel(const TF_ImpressaoEtiquetas &estacao)
{
    const auto &ui = estacao.tela();
    return QStringList{ui.lb_Pallet->text(), ui.lb_Programado->text(), ui.lb_Produzido->text(), ui.lb_Saldo->text(),
                       ui.lb_UndSaldo->text()}
        .join(u'|');
}

// One box weighed and confirmed; its label run (and a pallet label run it
// started) ends.
void confirmaCaixa(TF_ImpressaoEtiquetas &estacao)
{
    estacao.tela().lblPesoLiq->setText(QStringLiteral("11.500"));
    estacao.tela().BitBtn3->setEnabled(true);
    estacao.BitBtn31Click(estacao.tela().BitBtn3);
    QVERIFY(estacao.ExecucaoEtiqueta());
    QTRY_VERIFY_WITH_TIMEOUT(!estacao.ExecucaoEtiqueta(), 120000);
    QTRY_VERIFY_WITH_TIMEOUT(!estacao.ExecucaoEtiquetaPallet(), 120000);
}

QStringList palletsGravados()
{
    TQuery q;
    q.setSql(QStringLiteral("SELECT ID_PALLET, SITUACAO FROM KORVA_PCP.PALLET ORDER BY ID_PALLET"));
    q.Open();
    QStringList pallets;
    for (; !q.Eof(); q.Next())
        pallets << FloatToStr(q.AsFloat(QStringLiteral("ID_PALLET"))) + q.AsString(QStringLiteral("SITUACAO"));
    return pallets;
}

} // namespace

class TstPalletsEstacao : public QObject {
    Q_OBJECT

private slots:
    void tenthBoxClosesThePallet();
    void labelsOfOneRunFollowTheOpenPallet();
    void panelShowsTheOpenPallet_data();
    void panelShowsTheOpenPallet();
    void reopenPreviousPallet_data();
    void reopenPreviousPallet();
    void closeByHand_data();
    void closeByHand();
    void sharedPalletClosedOnce();
    void boxFollowsThePalletWithRoom_data();
    void boxFollowsThePalletWithRoom();
    void placementBeforeClosing_data();
    void placementBeforeClosing();
    void reversalTakesPreviousPalletBack_data();
    void reversalTakesPreviousPalletBack();
    void shelves_data();
    void shelves();
};

// Ten boxes programmed: the tenth box's refresh finds the pallet full, closes
// it, prints its label once and opens the next pallet, shown empty.
void TstPalletsEstacao::tenthBoxClosesThePallet()
{
    VirtualPrinterProcess impressora;
    QVERIFY(impressora.port != 0);
    Planta planta(impressora.target());
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, 1, [&](TF_ImpressaoEtiquetas &estacao) {
        entraProduto(estacao, QStringLiteral("P500"));
        QVERIFY(!estacao.tela().PnlPallet->isHidden());
        QCOMPARE(painel(estacao), QStringLiteral("1|10|0|10|Cx"));
        for (int caixa = 1; caixa <= 9; ++caixa)
            confirmaCaixa(estacao);
        QCOMPARE(painel(estacao), QStringLiteral("1|10|9|1|Cx"));
        QCOMPARE(palletsGravados(), QStringList{QStringLiteral("1I")});
        confirmaCaixa(estacao);
        QCOMPARE(painel(estacao), QStringLiteral("2|10|0|10|Cx"));
        QCOMPARE(estacao.Pallet().nId_Pallet, 2.0);
    });
    QCOMPARE(avisos(operador), QStringList());
    QCOMPARE(palletsGravados(), (QStringList{QStringLiteral("1C"), QStringLiteral("2I")}));
    QCOMPARE(planta.valor("SELECT COUNT(*) FROM KORVA_PCP.LOTE_ENTRADA WHERE ID_PALLET = 1"), 10);
    const QList<QByteArray> etiquetas = impressora.jobs();
    QCOMPARE(etiquetas.size(), 11);
    QCOMPARE(etiquetas.last().trimmed(), QByteArray("^XA^FDPALLET 1^FS^XZ"));
    for (int i = 0; i < 10; ++i)
        QVERIFY2(!etiquetas[i].contains("PALLET"), etiquetas[i].constData());
}

// One weighing printed as three labels on a pallet one box short: the
// first label fills it, the pallet is closed, and the run's further labels
// go on the next pallet.
void TstPalletsEstacao::labelsOfOneRunFollowTheOpenPallet()
{
    VirtualPrinterProcess impressora;
    QVERIFY(impressora.port != 0);
    Planta planta(impressora.target());
    planta.caixas(planta.pallet(QStringLiteral("I")), 9);
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, 1, [&](TF_ImpressaoEtiquetas &estacao) {
        entraProduto(estacao, QStringLiteral("P500"));
        TPesagemEstacao pesagem = estacao.Pesagem();
        pesagem.Peso_Gravar = 11.5;
        pesagem.p_quantidade = 1;
        estacao.DefinePesagem(pesagem);
        estacao.ImprimeEtiqueta(3, QString(), false);
        QTRY_VERIFY_WITH_TIMEOUT(!estacao.ExecucaoEtiqueta(), 120000);
        QTRY_VERIFY_WITH_TIMEOUT(!estacao.ExecucaoEtiquetaPallet(), 120000);
        QCOMPARE(painel(estacao), QStringLiteral("2|10|2|8|Cx"));
    });
    QVERIFY2(avisos(operador).isEmpty(), qPrintable(avisos(operador).join(u'|')));
    QCOMPARE(palletsGravados(), (QStringList{QStringLiteral("1C"), QStringLiteral("2I")}));
    QCOMPARE(planta.valor("SELECT COUNT(*) FROM KORVA_PCP.LOTE_ENTRADA WHERE ID_PALLET = 1"), 10);
    QCOMPARE(planta.valor("SELECT COUNT(*) FROM KORVA_PCP.LOTE_ENTRADA WHERE ID_PALLET = 2"), 2);
}

void TstPalletsEstacao::panelShowsTheOpenPallet_data()
{
    QTest::addColumn<QString>("unidade");
    QTest::addColumn<double>("programado");
    QTest::addColumn<QList<double>>("pesos");
    QTest::addColumn<QString>("mostrado");
    // The last box of each row is reversed: it leaves the pallet.
    QTest::newRow("boxes") << "C" << 10.0 << QList<double>{11.5, 11.5, 11.5} << "1|10|2|8|Cx";
    QTest::newRow("weight with thousands")
        << "K" << 5000.0 << QList<double>{1000, 234.5, 7} << "1|5,000.000|1,234.500|3,765.500|Kg";
    QTest::newRow("weight below a thousand")
        << "K" << 850.0 << QList<double>{12.25, 10, 3} << "1|850.000|22.250|827.750|Kg";
}

// The open pallet's quantities: boxes counted, or weights with thousands
// separators and three decimals; a reversed box does not count.
void TstPalletsEstacao::panelShowsTheOpenPallet()
{
    QFETCH(QString, unidade);
    QFETCH(double, programado);
    QFETCH(QList<double>, pesos);
    QFETCH(QString, mostrado);
    Planta planta(QString(), unidade, programado);
    planta.pallet(QStringLiteral("I"));
    for (int i = 0; i < pesos.size(); ++i)
        planta.caixas(1, 1, pesos[i], i == pesos.size() - 1);
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, 1, [&](TF_ImpressaoEtiquetas &estacao) {
        entraProduto(estacao, QStringLiteral("P500"));
        QCOMPARE(painel(estacao), mostrado);
        QVERIFY(estacao.tela().b_reabrirpallet->isHidden());
    });
    QCOMPARE(palletsGravados(), QStringList{QStringLiteral("1I")});
}

void TstPalletsEstacao::reopenPreviousPallet_data()
{
    QTest::addColumn<QString>("anterior");   // the situation of the earlier pallet 1 ("" none)
    QTest::addColumn<int>("caixasAbertas");  // boxes on the open pallet
    QTest::addColumn<bool>("caixaChegando"); // a box reaches pallet 2 after the station looked
    QTest::addColumn<bool>("oferecido");
    QTest::addColumn<QStringList>("depois");
    QTest::newRow("empty pallet after a closed one") << "C" << 0 << false << true << QStringList{"1I", "2E"};
    QTest::newRow("pallet already filling") << "C" << 1 << false << false << QStringList{"1C", "2I"};
    QTest::newRow("earlier pallet discarded") << "E" << 0 << false << false << QStringList{"1E", "2I"};
    QTest::newRow("no earlier pallet") << "" << 0 << false << false << QStringList{"1I"};
    QTest::newRow("a box arrives before F6") << "C" << 0 << true << true << QStringList{"1C", "2I"};
}

// F6 is offered only while the open pallet is empty and an earlier pallet of
// the item (not discarded) exists; it discards the empty pallet and opens
// the earlier one again, unless a box has reached the empty one meanwhile.
void TstPalletsEstacao::reopenPreviousPallet()
{
    QFETCH(QString, anterior);
    QFETCH(int, caixasAbertas);
    QFETCH(bool, caixaChegando);
    QFETCH(bool, oferecido);
    QFETCH(QStringList, depois);
    Planta planta;
    if (!anterior.isEmpty())
        planta.caixas(planta.pallet(anterior), 5); // closed early (F4)
    const int aberto = planta.pallet(QStringLiteral("I"));
    planta.caixas(aberto, caixasAbertas);
    ScriptedInteraction operador;
    operador.answers = {QMessageBox::Yes};
    abreEstacao(planta.host, operador, 1, [&](TF_ImpressaoEtiquetas &estacao) {
        entraProduto(estacao, QStringLiteral("P500"));
        const auto tecla = estacao.TeclaEstacao(Qt::Key_F6, Qt::NoModifier);
        QCOMPARE(tecla.rotina, oferecido ? QStringLiteral("b_reabrirpalletClick") : QString());
        if (!oferecido)
            return;
        QCOMPARE(estacao.tela().b_reabrirpallet->text(), QStringLiteral("<F6> Reabrir 1"));
        if (caixaChegando)
            planta.caixas(aberto, 1);
        tecla.executa();
        QCOMPARE(estacao.tela().lb_Pallet->text(), caixaChegando ? QStringLiteral("2") : QStringLiteral("1"));
        QCOMPARE(estacao.Pallet().nId_Pallet, caixaChegando ? 2.0 : 1.0);
    });
    QCOMPARE(palletsGravados(), depois);
    QStringList esperados;
    if (oferecido)
        esperados << QStringLiteral("Deseja reabrir o Pallet: 1 ?");
    if (caixaChegando)
        esperados << QStringLiteral("Atenção! O Pallet 2 já começou a ser produzido e não pode ser descartado!");
    QCOMPARE(avisos(operador), esperados);
}

void TstPalletsEstacao::closeByHand_data()
{
    QTest::addColumn<int>("caixas");
    QTest::addColumn<bool>("sim");
    QTest::addColumn<QStringList>("depois");
    QTest::addColumn<int>("etiquetas");
    QTest::newRow("three boxes, closed") << 3 << true << QStringList{"1C", "2I"} << 1;
    QTest::newRow("three boxes, the operator says no") << 3 << false << QStringList{"1I"} << 0;
    QTest::newRow("empty pallet refused") << 0 << true << QStringList{"1I"} << 0;
}

// F4 closes a pallet with boxes on it after asking, prints its label and
// opens the next; a pallet without production is refused with its message.
void TstPalletsEstacao::closeByHand()
{
    QFETCH(int, caixas);
    QFETCH(bool, sim);
    QFETCH(QStringList, depois);
    QFETCH(int, etiquetas);
    VirtualPrinterProcess impressora;
    QVERIFY(impressora.port != 0);
    Planta planta(impressora.target());
    planta.caixas(planta.pallet(QStringLiteral("I")), caixas);
    ScriptedInteraction operador;
    operador.answers = {sim ? QMessageBox::Yes : QMessageBox::No};
    abreEstacao(planta.host, operador, 1, [&](TF_ImpressaoEtiquetas &estacao) {
        entraProduto(estacao, QStringLiteral("P500"));
        const auto tecla = estacao.TeclaEstacao(Qt::Key_F4, Qt::NoModifier);
        QCOMPARE(tecla.rotina, QStringLiteral("b_palletClick"));
        tecla.executa();
        QTRY_VERIFY_WITH_TIMEOUT(!estacao.ExecucaoEtiquetaPallet(), 120000);
    });
    QCOMPARE(palletsGravados(), depois);
    QCOMPARE(avisos(operador),
             QStringList{caixas == 0 ? QStringLiteral("Atenção! Não é possível encerrar um pallet que ainda não "
                                                      "começou a ser produzido!")
                                     : QStringLiteral("Deseja encerrar o Pallet: 1 e emitir a etiqueta do mesmo?")});
    if (etiquetas > 0)
        QCOMPARE(impressora.job(1).trimmed(), QByteArray("^XA^FDPALLET 1^FS^XZ"));
    QCOMPARE(impressora.jobs().size(), etiquetas);
}

// Two workstations share the item's pallet and both close it (F4 at both):
// the other workstation's update closes it first, so this one prints no
// label and opens no pallet; it shows the pallet the other one opened.
void TstPalletsEstacao::sharedPalletClosedOnce()
{
    VirtualPrinterProcess impressora;
    QVERIFY(impressora.port != 0);
    Planta planta(impressora.target());
    planta.caixas(planta.pallet(QStringLiteral("I")), 4);
    const QString outraEstacao = QStringLiteral("outra_estacao");
    QSqlDatabase outra = hostdb::connect(outraEstacao, planta.host.location(), QLatin1String(TestHostDatabase::kUser),
                                         planta.host.password());
    ScriptedInteraction operador;
    operador.answers = {QMessageBox::Yes};
    abreEstacao(planta.host, operador, 1, [&](TF_ImpressaoEtiquetas &estacao) {
        entraProduto(estacao, QStringLiteral("P500"));
        QCOMPARE(estacao.Pallet().nId_Pallet, 1.0);
        {
            // The other workstation closes the pallet and opens the next.
            DataBaseScope escopo(outra);
            QVERIFY(ConcluiPalletProducao(1, false, QVariant()));
            QVERIFY(!ConcluiPalletProducao(1, false, QVariant()));
            TNovoPallet novo;
            novo.codigoProduto = QStringLiteral("P500");
            novo.idItemTabelaPcp = 100;
            novo.nomeTerminal = outraEstacao;
            QCOMPARE(AbrePalletProducao(novo), 2.0);
        }
        estacao.TeclaEstacao(Qt::Key_F4, Qt::NoModifier).executa();
        QTRY_VERIFY_WITH_TIMEOUT(!estacao.ExecucaoEtiquetaPallet(), 120000);
        QCOMPARE(estacao.Pallet().nId_Pallet, 2.0);
        QCOMPARE(estacao.tela().lb_Pallet->text(), QStringLiteral("2"));
    });
    outra.close();
    outra = QSqlDatabase();
    QSqlDatabase::removeDatabase(outraEstacao);
    QCOMPARE(palletsGravados(), (QStringList{QStringLiteral("1C"), QStringLiteral("2I")}));
    QCOMPARE(impressora.jobs().size(), 0);
}

void TstPalletsEstacao::boxFollowsThePalletWithRoom_data()
{
    QTest::addColumn<bool>("fecha");
    QTest::addColumn<int>("noPrimeiro");
    QTest::addColumn<QStringList>("depois");
    QTest::addColumn<int>("etiquetas");
    QTest::newRow("filled by the other workstation") << false << 10 << QStringList{"1C", "2I"} << 2;
    QTest::newRow("closed by the other workstation") << true << 9 << QStringList{"1C", "2I"} << 1;
}

// The station shows pallet 1 one box short; before its next box is recorded
// the other workstation sharing the pallet fills it (or closes it by hand).
// The box goes on a new pallet, never onto the full or closed one; a full
// pallet is then closed and labelled here, once.
void TstPalletsEstacao::boxFollowsThePalletWithRoom()
{
    QFETCH(bool, fecha);
    QFETCH(int, noPrimeiro);
    QFETCH(QStringList, depois);
    QFETCH(int, etiquetas);
    VirtualPrinterProcess impressora;
    QVERIFY(impressora.port != 0);
    Planta planta(impressora.target());
    const int primeiro = planta.pallet(QStringLiteral("I"));
    planta.caixas(primeiro, 9);
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, 1, [&](TF_ImpressaoEtiquetas &estacao) {
        entraProduto(estacao, QStringLiteral("P500"));
        QCOMPARE(painel(estacao), QStringLiteral("1|10|9|1|Cx"));
        if (fecha)
            planta.exec("UPDATE KORVA_PCP.PALLET SET SITUACAO = 'C' WHERE ID_PALLET = 1");
        else
            planta.caixas(primeiro, 1);
        TPesagemEstacao pesagem = estacao.Pesagem();
        pesagem.Peso_Gravar = 11.5;
        pesagem.p_quantidade = 1;
        estacao.DefinePesagem(pesagem);
        estacao.ImprimeEtiqueta(1, QString(), false);
        QTRY_VERIFY_WITH_TIMEOUT(!estacao.ExecucaoEtiqueta(), 120000);
        QTRY_VERIFY_WITH_TIMEOUT(!estacao.ExecucaoEtiquetaPallet(), 120000);
        QCOMPARE(painel(estacao), QStringLiteral("2|10|1|9|Cx"));
    });
    QVERIFY2(avisos(operador).isEmpty(), qPrintable(avisos(operador).join(u'|')));
    QCOMPARE(palletsGravados(), depois);
    QCOMPARE(planta.valor("SELECT COUNT(*) FROM KORVA_PCP.LOTE_ENTRADA WHERE ID_PALLET = 1"), noPrimeiro);
    QCOMPARE(planta.valor("SELECT COUNT(*) FROM KORVA_PCP.LOTE_ENTRADA WHERE ID_PALLET = 2"), 1);
    QCOMPARE(impressora.jobs().size(), etiquetas);
}

void TstPalletsEstacao::placementBeforeClosing_data()
{
    QTest::addColumn<int>("endereco");
    QTest::addColumn<QStringList>("depois");
    QTest::addColumn<QString>("lugar"); // address/chamber of pallet 1 (0 none)
    QTest::addColumn<int>("etiquetas"); // the box's and the pallet's
    QTest::newRow("known address") << 5 << QStringList{"1C", "2I"} << "5/3" << 2;
    QTest::newRow("unknown address: the pallet stays open") << 6 << QStringList{"1I"} << "0/0" << 1;
}

// An item that places its pallets: the closing places the pallet at the
// item's address, in the address's chamber, and closes it in one
// transaction; a placement refused leaves the pallet open and unplaced.
void TstPalletsEstacao::placementBeforeClosing()
{
    QFETCH(int, endereco);
    QFETCH(QStringList, depois);
    QFETCH(QString, lugar);
    QFETCH(int, etiquetas);
    VirtualPrinterProcess impressora;
    QVERIFY(impressora.port != 0);
    Planta planta(impressora.target());
    planta.exec("INSERT INTO KORVA_MAT.ENDERECO_ALMOXARIFADO (ID_ENDERECO_ALMOXARIFADO, DESCRICAO, ID_CAMARA) "
                "VALUES (5, 'Rua A', 3)");
    planta.host.exec(QStringLiteral("UPDATE KORVA_PCP.ITEM_TABELA_PCP SET ENDERECAR_AUTOMATICAMENTE = 1, "
                                    "ID_ENDERECO_ALMOXARIFADO = ?"),
                     {endereco});
    planta.caixas(planta.pallet(QStringLiteral("I")), 9);
    ScriptedInteraction operador;
    QStringList janelas;
    abreEstacao(
        planta.host, operador, 1,
        [&](TF_ImpressaoEtiquetas &estacao) {
            entraProduto(estacao, QStringLiteral("P500"));
            confirmaCaixa(estacao); // the tenth box
        },
        [&](QDialog &dialogo) {
            janelas << dialogo.objectName();
            return int(QDialog::Accepted);
        });
    QCOMPARE(palletsGravados(), depois);
    QCOMPARE(planta.host
                 .value(QStringLiteral(
                     "SELECT NVL(ID_ENDERECO_ALMOXARIFADO, 0) || '/' || NVL(ID_CAMARA, 0) FROM KORVA_PCP.PALLET "
                     "WHERE ID_PALLET = 1"))
                 .toString(),
             lugar);
    QCOMPARE(janelas, etiquetas == 2 ? QStringList() : QStringList{QStringLiteral("F_Erro")});
    QCOMPARE(impressora.jobs().size(), etiquetas);
}

void TstPalletsEstacao::reversalTakesPreviousPalletBack_data()
{
    QTest::addColumn<bool>("estorno");
    QTest::addColumn<int>("reversas"); // boxes of pallet 1 reversed
    QTest::addColumn<QStringList>("depois");
    QTest::addColumn<double>("aberto");
    QTest::addColumn<QString>("f6");
    QTest::newRow("reversal: the short pallet is taken back") << true << 1 << QStringList{"1I", "2I"} << 1.0 << "";
    QTest::newRow("reversal: the previous pallet still full")
        << true << 0 << QStringList{"1C", "2I"} << 2.0 << "b_reabrirpalletClick";
    QTest::newRow("no reversal: F6 offered") << false << 1 << QStringList{"1C", "2I"} << 2.0 << "b_reabrirpalletClick";
}

// While a reversal runs, an empty open pallet after a closed pallet that is
// no longer full gives that pallet back: the next boxes fill it first, and
// the empty one stays open.
void TstPalletsEstacao::reversalTakesPreviousPalletBack()
{
    QFETCH(bool, estorno);
    QFETCH(int, reversas);
    QFETCH(QStringList, depois);
    QFETCH(double, aberto);
    QFETCH(QString, f6);
    Planta planta;
    const int anterior = planta.pallet(QStringLiteral("C"));
    planta.caixas(anterior, 10 - reversas);
    planta.caixas(anterior, reversas, 11.5, true);
    planta.pallet(QStringLiteral("I"));
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, 1, [&](TF_ImpressaoEtiquetas &estacao) {
        entraProduto(estacao, QStringLiteral("P500"));
        TModoEstacao modo = estacao.Modo();
        modo.Estorno = estorno;
        estacao.DefineModo(modo);
        estacao.habilitarPallet(1);
        QCOMPARE(estacao.Pallet().nId_Pallet, aberto);
        QCOMPARE(estacao.tela().lb_Pallet->text(), FloatToStr(aberto));
        QCOMPARE(estacao.TeclaEstacao(Qt::Key_F6, Qt::NoModifier).rotina, f6);
    });
    QCOMPARE(palletsGravados(), depois);
}

void TstPalletsEstacao::shelves_data()
{
    QTest::addColumn<QString>("tipoLinha");
    QTest::addColumn<int>("estocagemProducao");
    QTest::addColumn<int>("estocagemMiudos");
    QTest::addColumn<int>("vagas");    // slots of the product's shelf (-1: no shelf)
    QTest::addColumn<int>("ocupados"); // of them holding a box
    QTest::addColumn<bool>("controla");
    QTest::addColumn<QString>("tipo");
    QTest::newRow("no shelf for the product") << "D" << 1 << 0 << -1 << 0 << false << "";
    QTest::newRow("shelf full") << "D" << 1 << 0 << 2 << 2 << true << "A";
    QTest::newRow("free slot") << "D" << 1 << 0 << 2 << 1 << true << "P";
    QTest::newRow("shelf without slots") << "D" << 1 << 0 << 0 << 0 << true << "A";
    QTest::newRow("production storage off") << "D" << 0 << 1 << 2 << 0 << false << "";
    QTest::newRow("offal line with offal storage") << "M" << 0 << 1 << 2 << 0 << true << "P";
    QTest::newRow("offal line with production storage only") << "M" << 1 << 0 << 2 << 0 << false << "";
}

// The weighing confirmation decides the shelf of the box: only on the line
// types and with the parameter that keep boxes on shelves, only for a
// product with a shelf of its own; "P" while one of its slots is free, else
// "A" (the loose shelves).
void TstPalletsEstacao::shelves()
{
    QFETCH(QString, tipoLinha);
    QFETCH(int, estocagemProducao);
    QFETCH(int, estocagemMiudos);
    QFETCH(int, vagas);
    QFETCH(int, ocupados);
    QFETCH(bool, controla);
    QFETCH(QString, tipo);
    Planta planta;
    planta.exec("UPDATE KORVA_PCP.ITEM_TABELA_PCP SET IMPRIME_ETIQUETA_PALLET = 0");
    planta.exec("UPDATE KORVA_RH.FUNCIONARIO SET IMPRIMIR_ETIQUETA_MIUDOS = 1");
    planta.host.exec(QStringLiteral("UPDATE KORVA_PCP.LINHA_PRODUCAO SET TIPO_PROCESSO = ?"), {tipoLinha});
    planta.host.exec(QStringLiteral("UPDATE KORVA_PCP.TABELA_PCP SET ORIGEM = ?"),
                     {tipoLinha == QLatin1String("M") ? QStringLiteral("M") : QStringLiteral("P")});
    planta.host.exec(QStringLiteral("UPDATE KORVA_PCP.PARAMETROS SET UTILIZA_ESTOCAGEM_PRODUCAO = ?, "
                                    "UTILIZA_ESTOCAGEM_MIUDOS = ?"),
                     {estocagemProducao, estocagemMiudos});
    // A loose shelf with a free slot, and a shelf of another product.
    planta.exec("INSERT INTO KORVA_PCP.PRATELEIRA (ID_PRATELEIRA, NUMERO_PRATELEIRA, CORREDOR, SEQUENCIAL_PRODUTO) "
                "VALUES (8, 8, 'B', NULL), (9, 9, 'B', 501)");
    planta.exec("INSERT INTO KORVA_PCP.ITEM_PRATELEIRA (ID_ITEM_PRATELEIRA, ID_PRATELEIRA, ORDEM, NIVEL, POSICAO) "
                "VALUES (80, 8, 1, 1, 1), (90, 9, 1, 1, 1)");
    if (vagas >= 0)
        planta.exec("INSERT INTO KORVA_PCP.PRATELEIRA (ID_PRATELEIRA, NUMERO_PRATELEIRA, CORREDOR, SEQUENCIAL_PRODUTO) "
                    "VALUES (1, 1, 'A', 500)");
    for (int i = 1; i <= vagas; ++i)
        planta.host.exec(QStringLiteral("INSERT INTO KORVA_PCP.ITEM_PRATELEIRA (ID_ITEM_PRATELEIRA, ID_PRATELEIRA, "
                                        "ORDEM, NIVEL, POSICAO, ID_LOTE_ENTRADA) VALUES (?, 1, ?, 1, ?, ?)"),
                         {i, i, i, i <= ocupados ? QVariant(1000 + i) : QVariant()});
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, 1, [&](TF_ImpressaoEtiquetas &estacao) {
        int emitidas = 0;
        estacao.AoConfirmarPesagem([&] { ++emitidas; });
        entraProduto(estacao, QStringLiteral("P500"));
        estacao.tela().lblPesoLiq->setText(QStringLiteral("11.500"));
        estacao.tela().BitBtn3->setEnabled(true);
        estacao.BitBtn31Click(estacao.tela().BitBtn3);
        QCOMPARE(emitidas, 1);
        QCOMPARE(estacao.Linha().controla_prateleira, controla);
        if (controla)
            QCOMPARE(estacao.Linha().tipo_prateleira, tipo);
    });
}

QTEST_MAIN(TstPalletsEstacao)
#include "tst_pallets_estacao.moc"
