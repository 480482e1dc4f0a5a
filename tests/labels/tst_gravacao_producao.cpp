// Production recording by the label worker on a real host database: the
// entry lot and its dependants, shelf slots, the undo of a label whose
// recording failed, and two workstations placing boxes at the same time.
#include "DataSetConsulta.h"
#include "PlantaEtiquetas.h"
#include "ScriptedInteraction.h"

#include "entry/Query.h"
#include "labels/CaixaPendente.h"

#include <HostDatabase.h>

#include <QSqlRecord>
#include <QTcpServer>
#include <QSqlQuery>
#include <QtTest>

namespace {

// Reads the first row of LOTE_ENTRADA into a map from column name to value, or returns an empty
// map when the table has no row. The query has no ORDER BY, so the result is only well defined
// while the test has recorded a single lot. Keys are upper-cased, so lookups must use upper-case
// column names.
QVariantMap loteGravado(TestHostDatabase &host)
{
    QSqlQuery q(host.db());
    q.exec(QStringLiteral("SELECT * FROM KORVA_PCP.LOTE_ENTRADA"));
    QVariantMap lote;
    if (q.next())
        for (int i = 0; i < q.record().count(); ++i)
            lote.insert(q.record().fieldName(i).toUpper(), q.value(i));
    return lote;
}

// Besides counts, this also reads single ids and flags. The conversion turns a NULL into 0, so an
// expected 0 does not tell a stored zero from an empty column.
int contar(TestHostDatabase &host, const QString &sql) { return host.value(sql).toInt(); }

// Two shelves of three slots for product 500 (corridors A and B, shelf
// numbers 1 and 2) and one loose shelf of three slots (corridor C, number 3).
// Slot ids: corridor A 11-13, B 21-23, loose 31-33; the position is the last
// digit.
void criarPrateleiras(TestHostDatabase &host)
{
    // The NULL product is what makes shelf 3 loose. Shelves 1 and 2 belong to product 500.
    host.exec(QStringLiteral("INSERT INTO KORVA_PCP.PRATELEIRA (ID_PRATELEIRA, NUMERO_PRATELEIRA, CORREDOR, "
                             "SEQUENCIAL_PRODUTO) VALUES (1, 1, 'A', 500), (2, 2, 'B', 500), (3, 3, 'C', NULL)"));
    // The slot id is shelf * 10 + position, so shelf 2, position 3 becomes slot 23. The expected
    // slots in the tests depend on this formula.
    for (int prateleira = 1; prateleira <= 3; ++prateleira)
        for (int ordem = 1; ordem <= 3; ++ordem)
            host.exec(QStringLiteral("INSERT INTO KORVA_PCP.ITEM_PRATELEIRA (ID_ITEM_PRATELEIRA, ID_PRATELEIRA, ORDEM) "
                                     "VALUES (?, ?, ?)"),
                      {prateleira * 10 + ordem, prateleira, ordem});
}

} // namespace

// Qt Test runs the private slots in declaration order and feeds each test from the slot of the
// same name ending in _data, where there is one. The tests share no data: the two members below
// are rebuilt around each data row.
class TstGravacaoProducao : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void loteEntradaComNulos();
    void producaoAutomaticaEEtiquetasInternas();
    void partesDoMesmoLoteAbateSomam();
    void prateleira_data();
    void prateleira();
    void falhaNoMeioDaEtiquetaDesfazTudo_data();
    void falhaNoMeioDaEtiquetaDesfazTudo();
    void duasEstacoesNaoDividemVaga();
    void vagaTomadaPorOutraEstacao();
    void segundaVia_data();
    void segundaVia();
    void etiquetaPendenteAteChegarAImpressora_data();
    void etiquetaPendenteAteChegarAImpressora();
    void desfazSoCaixaAindaPendente_data();
    void desfazSoCaixaAindaPendente();
    void caixaSemNumeroRecusada();

private:
    // Declared before the operator, so even without cleanup() the members would be destroyed in
    // the same order: operator first, database last.
    std::unique_ptr<TestHostDatabase> host;
    std::unique_ptr<ScriptedInteraction> operador;
};

// Qt Test calls this before every data row, not just once per test function. Each row therefore
// starts with no recorded lots, which is why tests can expect fixed values such as lot 1 and box
// 00000001.
void TstGravacaoProducao::init()
{
    host = std::make_unique<TestHostDatabase>();
    host->syncLibrary();
    criarPlanta(*host);
    operador = std::make_unique<ScriptedInteraction>();
}

// Releases in the reverse order of init(), so the database outlives the scripted operator.
void TstGravacaoProducao::cleanup()
{
    operador.reset();
    host.reset();
}

// Sets optional numbers to zero and expects their columns to be NULL, then checks the values that
// must be stored as given or converted on the way.
void TstGravacaoProducao::loteEntradaComNulos()
{
    TEtiqueta e = etiquetaValida();
    // Zero stands for "not given" in these four fields. Recording a literal 0 instead of NULL
    // would fail the loop of null checks below.
    e.pesoPadraoReal = 0;
    e.idProcesso = 0;
    e.idRecepcaoOrigem = 0.0;
    e.idRecipienteIndustrial = 0;
    e.utilizaProcessoProducao = true;
    e.sexo = QStringLiteral("M");
    // Both dates carry a time of day on purpose: 15:30 here and 14:45:10 for production. The lot
    // must keep only the day, so the checks expect 00:00:00.
    e.dataAbate = QDateTime(QDate(2026, 12, 1), QTime(15, 30));
    e.dataProducao = QDateTime(QDate::currentDate(), QTime(14, 45, 10));
    // Goes in as 0, yet the recorded PRODUCAO is expected to be 1.
    e.producao = 0;
    // The label is moved because it holds its slaughter-lot list through a std::make_unique
    // pointer. Do not read e after this call. The checks that follow need the run to have finished
    // by the time executar returns.
    executar(std::move(e));

    // Joining the messages and comparing with an empty string makes a failure print what the
    // operator was told, rather than just a differing count.
    QCOMPARE(mensagens(*operador).join(QStringLiteral(" | ")), QString());
    const QVariantMap lote = loteGravado(*host);
    QVERIFY(!lote.isEmpty());
    // The names must match the real columns exactly, in upper case: a key absent from the map also
    // yields a null QVariant and would pass. The second argument of QVERIFY2 names the column that
    // failed.
    for (const char *nulo : {"PESO_PADRAO_REAL", "ID_PROCESSO", "ID_RECEPCAO_ORIGEM", "ID_RASTREIO_ORIGEM",
                             "ID_RECIPIENTE_INDUSTRIAL", "ID_LOTE_ANTERIOR", "DATA_CONGELAMENTO", "ID_ORDEM_VENDA",
                             "ID_PALLET", "ID_LOCAL_PRODUCAO", "AGRUPARPROCESSO"})
        QVERIFY2(lote.value(QLatin1String(nulo)).isNull(), nulo);
    QCOMPARE(lote.value("NUMERO_CAIXA").toString(), QStringLiteral("00000001"));
    QCOMPARE(lote.value("DATA_PRODUCAO").toString(), QDate::currentDate().toString("yyyy-MM-dd 00:00:00"));
    QCOMPARE(lote.value("DATA_ABATE").toString(), QStringLiteral("2026-12-01 00:00:00"));
    QCOMPARE(lote.value("SEXO").toString(), QStringLiteral("M"));
    QCOMPARE(lote.value("QUANTIDADE").toInt(), 2);
    QCOMPARE(lote.value("PESO").toDouble(), 10.5);
    QCOMPARE(lote.value("PRODUCAO").toInt(), 1);
    QCOMPARE(lote.value("UTILIZA_PROCESSO_PRODUCAO").toInt(), 1);
    QCOMPARE(lote.value("ID_ITEM_TABELA_PCP").toInt(), 100);
    QCOMPARE(lote.value("NOME_TERMINAL").toString(), QStringLiteral("ESTACAO1"));
}

// Covers two dependants of one lot: internal labels that get linked to it, and the automatic
// production row that refers to it.
void TstGravacaoProducao::producaoAutomaticaEEtiquetasInternas()
{
    // Three internal labels exist but the data set below selects only 1 and 2. Label 3 must stay
    // unlinked, so the expected count is 2.
    host->exec(QStringLiteral("INSERT INTO KORVA_PCP.ETIQUETA_INTERNA (ID_ETIQUETA_INTERNA, CODIGO_BARRA) "
                              "VALUES (1, 'I1'), (2, 'I2'), (3, 'I3')"));
    // The IS NULL condition makes the query its own check: once labels 1 and 2 carry a lot,
    // reopening it returns nothing.
    TDataSetConsulta internas(QStringLiteral("SELECT ID_ETIQUETA_INTERNA ID FROM KORVA_PCP.ETIQUETA_INTERNA "
                                             "WHERE ID_ETIQUETA_INTERNA IN (1, 2) AND ID_LOTE_ENTRADA IS NULL"));
    internas.Open();
    TEtiqueta e = etiquetaValida();
    // The label keeps a plain pointer to this local data set, so the data set has to stay alive
    // until the run has ended.
    e.Q_EtiquetaInterna = &internas;
    e.geraProducaoAutomatica = true;
    e.PreEtiquetaID = 88;
    e.PreEtiquetasLeitura = QStringLiteral("PRE123");
    e.PreEtiquetaQtdePecas = 3;
    executar(std::move(e));

    const int lote = loteGravado(*host).value("ID_LOTE_ENTRADA").toInt();
    QCOMPARE(contar(*host, QStringLiteral("SELECT COUNT(*) FROM KORVA_PCP.ETIQUETA_INTERNA WHERE ID_LOTE_ENTRADA = %1").arg(lote)), 2);
    QVERIFY(internas.IsEmpty()); // reopened after the link
    QSqlQuery q(host->db());
    QVERIFY(q.exec(QStringLiteral("SELECT ID_LOTE_ENTRADA, ID_PRE_ETIQUETA, STRING_PLC, USUARIO_CRIACAO, MENSAGEM_ERRO, "
                                  "ORIGEM_AUTOMATICA FROM KORVA_PCP.PRODUCAO_AUTOMATICA")) && q.next());
    QCOMPARE(q.value(0).toInt(), lote);
    QCOMPARE(q.value(1).toInt(), 88);
    // The parts are joined with percent signs: the pre-label text PRE123, the 3 pieces padded to
    // 03, and the weight 10.5 written as 10500 g.
    QCOMPARE(q.value(2).toString(), QStringLiteral("PRE123%03%10500g"));
    QCOMPARE(q.value(3).toString(), QStringLiteral("OPERADOR"));
    QCOMPARE(q.value(4).toString(), QStringLiteral("Gerado Lote Entrada (Saída de Produção)"));
    QCOMPARE(q.value(5).toInt(), 0);
}

// Slaughter lot 900 is listed twice, with 2 and 3 pieces, and must become one row of 5. Lot 901
// keeps its single piece.
void TstGravacaoProducao::partesDoMesmoLoteAbateSomam()
{
    TEtiqueta e = etiquetaValida();
    // Two labels are needed to show that the shares are not repeated for the second one.
    e.qtdEtiquetas = 2;
    e.atualizaLoteAbate = 1;
    e.listaLoteAbate = std::make_unique<TListaLoteAbate>(
        TListaLoteAbate{{900.0, 2.0}, {900.0, 3.0}, {901.0, 1.0}});
    executar(std::move(e));

    QSqlQuery q(host->db());
    // The ORDER BY fixes the row order, because the list comparison below depends on it.
    QVERIFY(q.exec(QStringLiteral("SELECT ID_LOTE_ABATE, QUANTIDADE_PECA, ID_LOTE_ENTRADA FROM "
                                  "KORVA_PCP.LOTE_ENTRADA_LOTE_ABATE ORDER BY ID_LOTE_ABATE")));
    QList<QList<int>> partes;
    while (q.next())
        partes << QList<int>{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt()};
    // Only the first label of the run carries the shares.
    QCOMPARE(partes, (QList<QList<int>>{{900, 5, 1}, {901, 1, 1}}));
}

// Each row gives the shelf kind, the slots already taken and the slot the new box must get, with 0
// meaning none.
void TstGravacaoProducao::prateleira_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QList<int>>("ocupadas");
    QTest::addColumn<int>("vagaEsperada");
    QTest::newRow("empty product shelves") << "P" << QList<int>{} << 11;
    // Shelf 1 has positions 1 and 2 taken, so the box goes to position 3, slot 13. Slot 22 on
    // shelf 2 is also free but must not be chosen while shelf 1 has room.
    QTest::newRow("after the highest occupied position") << "P" << QList<int>{11, 12, 21} << 13;
    // Shelf 1 is full, so the search moves to shelf 2, where 21 is taken and 22 comes before 23.
    QTest::newRow("full shelf: lowest free position") << "P" << QList<int>{11, 12, 13, 21} << 22;
    // Kind A uses the shelf without a product, even though both shelves of product 500 are empty.
    QTest::newRow("loose shelf") << "A" << QList<int>{31} << 32;
    // A full loose shelf does not spill over into the free product shelves. The box is still
    // recorded, just without a slot.
    QTest::newRow("no free slot") << "A" << QList<int>{31, 32, 33} << 0;
    QTest::newRow("other kind") << "X" << QList<int>{} << 0;
}

void TstGravacaoProducao::prateleira()
{
    QFETCH(QString, tipo);
    QFETCH(QList<int>, ocupadas);
    QFETCH(int, vagaEsperada);
    criarPrateleiras(*host);
    // Occupied slots get lot ids such as 1011 for slot 11, far from the id of the lot this test
    // records, so the final query cannot match one of them.
    for (int vaga : ocupadas)
        host->exec(QStringLiteral("UPDATE KORVA_PCP.ITEM_PRATELEIRA SET ID_LOTE_ENTRADA = ? WHERE ID_ITEM_PRATELEIRA = ?"),
                   {1000 + vaga, vaga});
    TEtiqueta e = etiquetaValida();
    e.atualizaPrateleira = true;
    e.tipoPrateleira = tipo;
    executar(std::move(e));

    const int lote = loteGravado(*host).value("ID_LOTE_ENTRADA").toInt();
    QVERIFY(lote > 0);
    // NVL over MAX turns "no slot holds this lot" into 0, the value the rows without a slot
    // expect.
    QCOMPARE(host->value(QStringLiteral("SELECT NVL(MAX(ID_ITEM_PRATELEIRA), 0) FROM KORVA_PCP.ITEM_PRATELEIRA "
                                        "WHERE ID_LOTE_ENTRADA = ?"),
                         {lote})
                 .toInt(),
             vagaEsperada);
    // Applies to the rows without a slot too: finding no place for the box is not reported to the
    // operator.
    QCOMPARE(mensagens(*operador).join(QStringLiteral(" | ")), QString());
}

void TstGravacaoProducao::falhaNoMeioDaEtiquetaDesfazTudo_data()
{
    // The host keeps the reason as the operator read it for the lot and
    // the shares ("05-", "06-"), the bare error for the shelf slot ("01-").
    const QString mensagem = QStringLiteral("Problemas ao gerar Etiqueta Testeira! \nORA-20001: falha simulada");
    QTest::addColumn<QString>("falha");
    QTest::addColumn<QString>("motivo");
    // The trigger fires only for lot 901, the second share in the list. Share 900 has gone in by
    // then if the list is written in order, so the undo has a dependant row to remove.
    QTest::newRow("slaughter-lot share")
        << "CREATE TRIGGER KORVA_PCP.FALHA BEFORE INSERT ON LOTE_ENTRADA_LOTE_ABATE WHEN NEW.ID_LOTE_ABATE = 901 "
           "BEGIN SELECT RAISE(ABORT, 'ORA-20001: falha simulada'); END"
        << QStringLiteral("06-") + mensagem;
    QTest::newRow("automatic production")
        << "CREATE TRIGGER KORVA_PCP.FALHA BEFORE INSERT ON PRODUCAO_AUTOMATICA "
           "BEGIN SELECT RAISE(ABORT, 'ORA-20001: falha simulada'); END"
        << QStringLiteral("05-") + mensagem;
    // The condition on NEW.ID_LOTE_ENTRADA lets updates that clear a slot go through, and makes
    // only the placing of a box fail.
    QTest::newRow("shelf slot")
        << "CREATE TRIGGER KORVA_PCP.FALHA BEFORE UPDATE ON ITEM_PRATELEIRA WHEN NEW.ID_LOTE_ENTRADA IS NOT NULL "
           "BEGIN SELECT RAISE(ABORT, 'ORA-20001: falha simulada'); END"
        << "01-ORA-20001: falha simulada";
}

// Turns on every dependant at once, so whichever step the trigger breaks, the rows of the other
// steps must disappear as well.
void TstGravacaoProducao::falhaNoMeioDaEtiquetaDesfazTudo()
{
    QFETCH(QString, falha);
    QFETCH(QString, motivo);
    criarPrateleiras(*host);
    host->exec(falha);
    TEtiqueta e = etiquetaValida();
    // With two labels requested, a run that carried on after the failure would leave a second
    // message or a second cancelled lot.
    e.qtdEtiquetas = 2;
    e.geraProducaoAutomatica = true;
    e.atualizaPrateleira = true;
    e.tipoPrateleira = QStringLiteral("P");
    e.atualizaLoteAbate = 1;
    e.listaLoteAbate = std::make_unique<TListaLoteAbate>(TListaLoteAbate{{900.0, 2.0}, {901.0, 1.0}});
    executar(std::move(e));

    // The operator is told, the run stops after the first label and
    // nothing of the box stays.
    QCOMPARE(mensagens(*operador),
             QStringList{QStringLiteral("Problemas ao gerar Etiqueta Testeira! \nORA-20001: falha simulada")});
    QCOMPARE(tamanhos(*operador), QList<int>{12});
    for (const char *tabela : {"LOTE_ENTRADA", "LOTE_ENTRADA_LOTE_ABATE", "PRODUCAO_AUTOMATICA"})
        QVERIFY2(contar(*host, QStringLiteral("SELECT COUNT(*) FROM KORVA_PCP.%1").arg(QLatin1String(tabela))) == 0,
                 tabela);
    // The slots themselves remain; only their link to the lot has to be empty again.
    QCOMPARE(contar(*host, QStringLiteral("SELECT COUNT(*) FROM KORVA_PCP.ITEM_PRATELEIRA WHERE ID_LOTE_ENTRADA IS NOT NULL")),
             0);
    // The host knows the lot was a cancelled print, and why.
    QSqlQuery q(host->db());
    // Exactly one cancelled lot is expected: lot 1, the first label of the run, with the reason
    // given by the data row.
    QVERIFY(q.exec(QStringLiteral("SELECT ID_LOTE_ENTRADA, NUMERO_CAIXA, MOTIVO, USUARIO FROM KORVA_PCP.LOTE_ENTRADA_CANCELADO"))
            && q.next());
    QCOMPARE(q.value(0).toInt(), 1);
    QCOMPARE(q.value(1).toString(), QStringLiteral("00000001"));
    QCOMPARE(q.value(2).toString(), motivo);
    QCOMPARE(q.value(3).toString(), QStringLiteral("OPERADOR"));
    QVERIFY(!q.next());
    // A lot deleted later, outside a cancelled print, is not recorded.
    host->exec(QStringLiteral("INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA) VALUES (99, '99')"));
    // This plain delete must not add a row, so the count stays at the 1 left by the cancelled
    // label.
    host->exec(QStringLiteral("DELETE KORVA_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = 99"));
    QCOMPARE(contar(*host, QStringLiteral("SELECT COUNT(*) FROM KORVA_PCP.LOTE_ENTRADA_CANCELADO")), 1);
}

// Ten shelves of three slots hold exactly the 2 x 15 boxes. No slot is spare, so a slot given
// twice would leave another one empty and show up in the counts.
void TstGravacaoProducao::duasEstacoesNaoDividemVaga()
{
    // Ten loose shelves of three slots; two workstations with their own
    // sessions place fifteen boxes each at the same time.
    for (int prateleira = 1; prateleira <= 10; ++prateleira) {
        // No product is set, so these are loose shelves, matching the kind A used by both runs.
        host->exec(QStringLiteral("INSERT INTO KORVA_PCP.PRATELEIRA (ID_PRATELEIRA, NUMERO_PRATELEIRA, CORREDOR) "
                                  "VALUES (?, ?, 'A')"),
                   {prateleira, prateleira});
        // The id formula stays unique up to shelf 10: shelf 1 gives 11-13 and shelf 10 gives
        // 101-103.
        for (int ordem = 1; ordem <= 3; ++ordem)
            host->exec(QStringLiteral("INSERT INTO KORVA_PCP.ITEM_PRATELEIRA (ID_ITEM_PRATELEIRA, ID_PRATELEIRA, ORDEM) "
                                      "VALUES (?, ?, ?)"),
                       {prateleira * 10 + ordem, prateleira, ordem});
    }
    // Opens a second named connection to the same database, so the two runs do not share a
    // session.
    hostdb::connect(QStringLiteral("SEGUNDA_ESTACAO"), host->location(), QLatin1String(TestHostDatabase::kUser),
                    host->password());
    // Builds a separate label for each run; only the connection name differs. The first run passes
    // an empty name, the second the connection opened above.
    auto etiqueta = [](const QString &conexao) {
        TEtiqueta e = etiquetaValida();
        e.validaTesteira = false;
        e.usaSpoolImpressora = true; // no port lock: the two runs overlap
        e.qtdEtiquetas = 15;
        e.atualizaPrateleira = true;
        e.tipoPrateleira = QStringLiteral("A");
        e.dataBaseName = conexao;
        return e;
    };
    // Both runs are started before either is waited for; waiting in between would run them one
    // after the other. QPointer becomes null if the object is deleted, so a run that has already
    // ended leaves no dangling pointer.
    QPointer<TGeraEtiquetaTesteira> primeira = TGeraEtiquetaTesteira::CriarEtq(etiqueta(QString()), false);
    QPointer<TGeraEtiquetaTesteira> segunda =
        TGeraEtiquetaTesteira::CriarEtq(etiqueta(QStringLiteral("SEGUNDA_ESTACAO")), false);
    aguardarFim(primeira);
    aguardarFim(segunda);
    {
        // The inner scope destroys this handle before removeDatabase, since Qt requires that no
        // QSqlDatabase object for the connection still exists at that point. Passing false avoids
        // reopening the connection just to close it.
        QSqlDatabase segundaEstacao = QSqlDatabase::database(QStringLiteral("SEGUNDA_ESTACAO"), false);
        segundaEstacao.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("SEGUNDA_ESTACAO"));

    QCOMPARE(mensagens(*operador).join(QStringLiteral(" | ")), QString());
    QCOMPARE(contar(*host, QStringLiteral("SELECT COUNT(*) FROM KORVA_PCP.LOTE_ENTRADA")), 30);
    // Thirty distinct numbers over thirty lots means the two stations never drew the same box
    // number.
    QCOMPARE(contar(*host, QStringLiteral("SELECT COUNT(DISTINCT NUMERO_CAIXA) FROM KORVA_PCP.LOTE_ENTRADA")), 30);
    QCOMPARE(contar(*host, QStringLiteral("SELECT COUNT(*) FROM KORVA_PCP.ITEM_PRATELEIRA WHERE ID_LOTE_ENTRADA IS NOT NULL")),
             30);
    // COUNT(DISTINCT) ignores NULL, so 30 here together with 30 filled slots means each slot holds
    // a different box.
    QCOMPARE(contar(*host, QStringLiteral("SELECT COUNT(DISTINCT ID_LOTE_ENTRADA) FROM KORVA_PCP.ITEM_PRATELEIRA")), 30);
}

void TstGravacaoProducao::vagaTomadaPorOutraEstacao()
{
    // Right after this box is recorded (when the station's internal labels
    // reopen), another workstation starts taking the first free slot and
    // commits a moment later: the box must wait for it and take the next
    // slot, never overwrite the other box.
    criarPrateleiras(*host);
    host->exec(QStringLiteral("INSERT INTO KORVA_PCP.ETIQUETA_INTERNA (ID_ETIQUETA_INTERNA) VALUES (1)"));
    TDataSetConsulta internas(QStringLiteral("SELECT ID_ETIQUETA_INTERNA ID FROM KORVA_PCP.ETIQUETA_INTERNA"));
    // Opened before the hook is set, so this first opening does not trigger it. Only the reopening
    // during the run does.
    internas.Open();
    internas.aoAbrir = [&] {
        // BEGIN IMMEDIATE takes SQLite's write lock at once. The update of slot 11 then stays
        // uncommitted, and other writers are held off until the COMMIT.
        QSqlQuery(host->db()).exec(QStringLiteral("BEGIN IMMEDIATE"));
        host->exec(QStringLiteral("UPDATE KORVA_PCP.ITEM_PRATELEIRA SET ID_LOTE_ENTRADA = 777 WHERE ID_ITEM_PRATELEIRA = 11"));
        // The commit comes 300 ms later from the event loop, so events must keep being processed
        // while the run waits for the lock. The lambda uses the host member, which lives until
        // cleanup().
        QTimer::singleShot(300, this, [&] { QSqlQuery(host->db()).exec(QStringLiteral("COMMIT")); });
    };
    TEtiqueta e = etiquetaValida();
    e.Q_EtiquetaInterna = &internas;
    e.atualizaPrateleira = true;
    e.tipoPrateleira = QStringLiteral("P");
    executar(std::move(e));

    QCOMPARE(mensagens(*operador).join(QStringLiteral(" | ")), QString());
    // Slot 11 must still belong to lot 777, and the box of this run, lot 1, must have moved on to
    // slot 12.
    QCOMPARE(contar(*host, QStringLiteral("SELECT ID_LOTE_ENTRADA FROM KORVA_PCP.ITEM_PRATELEIRA WHERE ID_ITEM_PRATELEIRA = 11")),
             777);
    QCOMPARE(contar(*host, QStringLiteral("SELECT ID_ITEM_PRATELEIRA FROM KORVA_PCP.ITEM_PRATELEIRA WHERE ID_LOTE_ENTRADA = 1")),
             12);
}

// The columns are whether a label is printed, the expected SEGUNDA_VIA mark on the lot, and the
// expected number of rows in the SEGUNDA_VIA table.
void TstGravacaoProducao::segundaVia_data()
{
    QTest::addColumn<bool>("imprime");
    QTest::addColumn<int>("marca");
    QTest::addColumn<int>("registros");
    QTest::newRow("printed") << true << 1 << 1;
    QTest::newRow("no print wanted") << false << 0 << 0;
}

// Reprints the label of an existing box. The lot must not be recorded again; the mark and the
// reason are stored only when a label is printed.
void TstGravacaoProducao::segundaVia()
{
    QFETCH(bool, imprime);
    QFETCH(int, marca);
    QFETCH(int, registros);
    host->exec(QStringLiteral("INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA) VALUES (5, '00000005')"));
    // Starts from a bare TEtiqueta instead of etiquetaValida(), so the fields set here are all
    // that this test supplies for a second copy.
    TEtiqueta e;
    e.seta2ViaImpressa = true;
    e.imprimeTesteira = imprime;
    e.qtdEtiquetas = 1;
    e.numeroCaixa = QStringLiteral("00000005");
    e.idLoteEntrada = 5.0;
    e.idMotivoSegundaVia = 3.0;
    e.nomeTerminal = QStringLiteral("ESTACAO1");
    e.idLayoutImpressao = 1;
    e.portaImpressora = QStringLiteral("LPT1");
    executar(std::move(e));

    QCOMPARE(mensagens(*operador).join(QStringLiteral(" | ")), QString());
    QCOMPARE(contar(*host, QStringLiteral("SELECT COUNT(*) FROM KORVA_PCP.LOTE_ENTRADA")), 1);
    // For the row without printing, the column was never filled by the insert above; its NULL
    // reads as the expected 0.
    QCOMPARE(contar(*host, QStringLiteral("SELECT SEGUNDA_VIA FROM KORVA_PCP.LOTE_ENTRADA")), marca);
    QCOMPARE(contar(*host, QStringLiteral("SELECT COUNT(*) FROM KORVA_PCP.SEGUNDA_VIA WHERE ID_LOTE_ENTRADA = 5 "
                                          "AND ID_MOTIVO_SEGUNDA_VIA = 3 AND ESTACAO = 'ESTACAO1'")),
             registros);
}

// A box to be labelled is recorded waiting for its label; the mark goes
// once the label has reached the printer. A box whose label never arrived
// (its undo failed too) keeps the mark and is offered to its workstation.
void TstGravacaoProducao::etiquetaPendenteAteChegarAImpressora_data()
{
    QTest::addColumn<bool>("imprime");
    QTest::addColumn<bool>("impressoraLigada");
    QTest::addColumn<bool>("pendente");
    QTest::newRow("printed") << true << true << false;
    QTest::newRow("no label wanted") << false << true << false;
    // Needs two failures together: the printer cannot be reached, and the trigger refuses to
    // delete the lot. Only then does a box remain without its label.
    QTest::newRow("label lost, undo refused") << true << false << true;
}

void TstGravacaoProducao::etiquetaPendenteAteChegarAImpressora()
{
    QFETCH(bool, imprime);
    QFETCH(bool, impressoraLigada);
    QFETCH(bool, pendente);
    // Installed for every row. In the first two, nothing should try to delete the lot, so the
    // trigger must stay silent and no message appears.
    host->exec(QStringLiteral("CREATE TRIGGER KORVA_PCP.FALHA BEFORE DELETE ON LOTE_ENTRADA "
                              "BEGIN SELECT RAISE(ABORT, 'ORA-20001: lote bloqueado'); END"));
    // Listening without a port number lets the system pick a free one. Closing the server
    // afterwards leaves an address where nothing answers, so the connection fails.
    QTcpServer desligada;
    desligada.listen(QHostAddress::LocalHost);
    TEtiqueta e = etiquetaValida();
    e.imprimeTesteira = imprime;
    if (!impressoraLigada) {
        // The port has to be read before close(), because serverPort() returns 0 once the server
        // no longer listens.
        e.portaImpressora = QStringLiteral("tcp://127.0.0.1:%1").arg(desligada.serverPort());
        desligada.close();
    }
    executar(std::move(e));

    QCOMPARE(contar(*host, QStringLiteral("SELECT COUNT(*) FROM KORVA_PCP.LOTE_ENTRADA")), 1);
    QCOMPARE(contar(*host, QStringLiteral("SELECT COUNT(*) FROM KORVA_PCP.LOTE_ENTRADA WHERE ETIQUETA_PENDENTE = 1")),
             pendente ? 1 : 0);
    const QList<TCaixaPendente> caixas = CaixasPendentes(QStringLiteral("ESTACAO1"));
    QCOMPARE(caixas.size(), pendente ? 1 : 0);
    // The list is per workstation: a box pending at ESTACAO1 must not be offered to ESTACAO2.
    QVERIFY(CaixasPendentes(QStringLiteral("ESTACAO2")).isEmpty());
    // Leaves here because the remaining checks read caixas[0], which exists only in the pending
    // case.
    if (!pendente) {
        QCOMPARE(mensagens(*operador), QStringList());
        return;
    }
    QCOMPARE(caixas[0].numeroCaixa, QStringLiteral("00000001"));
    QCOMPARE(caixas[0].codigoProduto, QStringLiteral("P500"));
    QCOMPARE(caixas[0].peso, 10.5);
    QCOMPARE(caixas[0].dataProducao.date(), QDate::currentDate());
    // The operator was told that the label failed, and that its box stays.
    const QStringList vistas = mensagens(*operador);
    // Order matters: the printer failure comes first, then the failed undo that it led to.
    QCOMPARE(vistas.size(), 2);
    QVERIFY2(vistas[0].startsWith(QStringLiteral("Problemas ao abrir conexão com a porta tcp://")), qPrintable(vistas[0]));
    QCOMPARE(vistas[1], QStringLiteral("Problemas ao cancelar a Etiqueta 00000001! A caixa continua gravada sem "
                                       "etiqueta.\nORA-20001: lote bloqueado"));

    // The workstation undoes it with a reason of its own.
    host->exec(QStringLiteral("DROP TRIGGER KORVA_PCP.FALHA"));
    CancelarLoteEntrada(caixas[0].idLoteEntrada, QStringLiteral("04-Falha na impressão"));
    QVERIFY(CaixasPendentes(QStringLiteral("ESTACAO1")).isEmpty());
    // The reason is stored exactly as passed, including its "04-" prefix.
    QCOMPARE(host->value(QStringLiteral("SELECT MOTIVO FROM KORVA_PCP.LOTE_ENTRADA_CANCELADO")).toString(),
             QStringLiteral("04-Falha na impressão"));
}

void TstGravacaoProducao::desfazSoCaixaAindaPendente_data()
{
    QTest::addColumn<bool>("pendente");
    QTest::newRow("still waiting: undone") << true;
    QTest::newRow("its label reached the printer meanwhile: kept") << false;
}

// The undo of a box offered as waiting for its label goes only while the
// box still waits: a label printed in the meantime keeps its box.
void TstGravacaoProducao::desfazSoCaixaAindaPendente()
{
    QFETCH(bool, pendente);
    // A waiting box has ETIQUETA_PENDENTE 1; for the other row the mark is bound as NULL, as if
    // the label had already been printed.
    host->exec(QStringLiteral("INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, NOME_TERMINAL, "
                              "ETIQUETA_PENDENTE) VALUES (7, '00000007', 'ESTACAO1', ?)"),
               {pendente ? QVariant(1) : QVariant()});
    // The return value tells whether the box was undone: true for the pending row, false when the
    // box was kept.
    QCOMPARE(DesfazerCaixaPendente(7, QStringLiteral("07-Caixa sem etiqueta: caiu")), pendente);
    QCOMPARE(contar(*host, QStringLiteral("SELECT COUNT(*) FROM KORVA_PCP.LOTE_ENTRADA")), pendente ? 0 : 1);
    // When the box is kept there is no cancelled row, so the missing value reads as an empty
    // string.
    QCOMPARE(host->value(QStringLiteral("SELECT MOTIVO FROM KORVA_PCP.LOTE_ENTRADA_CANCELADO")).toString(),
             pendente ? QStringLiteral("07-Caixa sem etiqueta: caiu") : QString());
    // The session no longer deletes lots as cancelled prints.
    host->exec(QStringLiteral("INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA) VALUES (8, '8')"));
    // Deletes lot 8 through TQuery instead of host->exec. The count must stay at 1 or 0, as the
    // undo left it, so a cancellation state that outlived the undo would be caught here.
    TQuery apaga;
    apaga.setSql(QStringLiteral("delete korva_pcp.lote_entrada where id_lote_entrada = 8"));
    apaga.ExecSQL();
    QCOMPARE(contar(*host, QStringLiteral("SELECT COUNT(*) FROM KORVA_PCP.LOTE_ENTRADA_CANCELADO")), pendente ? 1 : 0);
}

// A box without a number must be refused with EDatabaseError, and the failed insert must leave no
// row behind.
void TstGravacaoProducao::caixaSemNumeroRecusada()
{
    TQuery q;
    q.setSql(QStringLiteral("INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA) VALUES (1, :NUMERO)"));
    q.bindText(QStringLiteral("NUMERO"), QString());
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, q.ExecSQL());
    QCOMPARE(contar(*host, QStringLiteral("SELECT COUNT(*) FROM KORVA_PCP.LOTE_ENTRADA")), 0);
}

// Generates the main function that runs the test class. The .moc include after it is needed
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TstGravacaoProducao)
#include "tst_gravacao_producao.moc"
