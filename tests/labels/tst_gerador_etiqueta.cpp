// The label worker on a real host database: box numbers of a run, stop
// requests, refused labels, the port lock between runs and the station's
// displays that follow the run.
#include "DataSetConsulta.h"
#include "PlantaEtiquetas.h"
#include "ScriptedInteraction.h"

#include "labels/BloqueioImpressaoPorta.h"

#include <HostDatabase.h>

#include <QSqlQuery>
#include <QtTest>

#include <atomic>

namespace {

// Reads the numbers back in ID order, so a test compares the sequence as well as the content. They
// stay strings because leading zeros and words such as "isento" are part of the value.
QStringList numerosDasCaixas(TestHostDatabase &host)
{
    QStringList numeros;
    QSqlQuery q(host.db());
    q.exec(QStringLiteral("SELECT NUMERO_CAIXA FROM KORVA_PCP.LOTE_ENTRADA ORDER BY ID_LOTE_ENTRADA"));
    while (q.next())
        numeros << q.value(0).toString();
    return numeros;
}

// A run's effect is measured by the rows it leaves here, one for each production label recorded.
int lotes(TestHostDatabase &host)
{
    return host.value(QStringLiteral("SELECT COUNT(*) FROM KORVA_PCP.LOTE_ENTRADA")).toInt();
}

// Records whether a widget was shown and hidden again.
class Visibilidade : public QObject {
public:
    QStringList eventos;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            eventos << QStringLiteral("show");
        else if (event->type() == QEvent::Hide)
            eventos << QStringLiteral("hide");
        // False passes the event on, so the watched widget still shows and hides as usual.
        return false;
    }
};

} // namespace

// Each test builds a TEtiqueta, hands it to the worker and then checks what the run left behind:
// recorded rows, operator messages, widget state or the port lock. The label holds raw pointers to
// widgets and data sets on the test's stack, so the run must be over before the test function
// returns.
class TstGeradorEtiqueta : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void numerosDaExecucao_data();
    void numerosDaExecucao();
    void numeroNaoSorteadoEncerraExecucao_data();
    void numeroNaoSorteadoEncerraExecucao();
    void quantidadeDaExecucao_data();
    void quantidadeDaExecucao();
    void paradaAntesDaProximaEtiqueta();
    void paradaAguardadaPelaEstacao();
    void bibliotecaAguardaAsExecucoes();
    void etiquetaRecusadaNaoParaAExecucao_data();
    void etiquetaRecusadaNaoParaAExecucao();
    void execucoesNaoSeSobrepoem();
    void painelDeConfirmacao_data();
    void painelDeConfirmacao();

private:
    std::unique_ptr<TestHostDatabase> host;
    std::unique_ptr<ScriptedInteraction> operador;
};

// Runs before every test and every data row, so each starts with a new database and an empty
// message record. The plant data is written into the host, which must exist by then.
void TstGeradorEtiqueta::init()
{
    host = std::make_unique<TestHostDatabase>();
    host->syncLibrary();
    criarPlanta(*host);
    operador = std::make_unique<ScriptedInteraction>();
}

// Qt Test calls this after a failed test too. The members go in the reverse order of their
// creation.
void TstGeradorEtiqueta::cleanup()
{
    operador.reset();
    host.reset();
}

void TstGeradorEtiqueta::numerosDaExecucao_data()
{
    QTest::addColumn<QString>("numeroInformado");
    QTest::addColumn<QStringList>("esperados");
    // The given number serves the first label only. The later ones are drawn from the sequence,
    // which starts at 00000001 in the new database.
    QTest::newRow("given number, then drawn")
        << "77700001" << QStringList{"77700001", "00000001", "00000002"};
    // The exempt word is no number to use up: it is repeated on each label as typed, and nothing
    // is drawn.
    QTest::newRow("exempt in any case") << "isento" << QStringList{"isento", "isento", "isento"};
    QTest::newRow("none given") << "" << QStringList{"00000001", "00000002", "00000003"};
}

void TstGeradorEtiqueta::numerosDaExecucao()
{
    QFETCH(QString, numeroInformado);
    QFETCH(QStringList, esperados);
    QProgressBar barra;
    QStatusBar status;
    TEtiqueta e = etiquetaValida();
    e.qtdEtiquetas = 3;
    e.numeroCaixa = numeroInformado;
    e.BarraProgressao = &barra;
    e.BarraStatus = &status;
    executar(std::move(e));

    QCOMPARE(numerosDasCaixas(*host), esperados);
    QCOMPARE(barra.maximum(), 3);
    QCOMPARE(barra.value(), 3);
    QCOMPARE(status.currentMessage(), QStringLiteral("Etiquetas Impressas: 3 de 3"));
    QCOMPARE(mensagens(*operador), QStringList());
}

void TstGeradorEtiqueta::quantidadeDaExecucao_data()
{
    QTest::addColumn<int>("quantidade");
    QTest::addColumn<bool>("interna");
    QTest::addColumn<int>("etiquetas");
    // A quantity of zero still issues one label.
    QTest::newRow("none asked: one") << 0 << false << 1;
    QTest::newRow("two") << 2 << false << 2;
    // The internal flag overrides the quantity: three asked, one recorded.
    QTest::newRow("internal labels: one for all") << 3 << true << 1;
}

void TstGeradorEtiqueta::quantidadeDaExecucao()
{
    QFETCH(int, quantidade);
    QFETCH(bool, interna);
    QFETCH(int, etiquetas);
    TEtiqueta e = etiquetaValida();
    e.qtdEtiquetas = quantidade;
    aguardarFim(TGeraEtiquetaTesteira::CriarEtq(std::move(e), interna));

    QCOMPARE(lotes(*host), etiquetas);
}

void TstGeradorEtiqueta::paradaAntesDaProximaEtiqueta()
{
    TDataSetConsulta resumo(QStringLiteral("SELECT COUNT(*) CAIXAS FROM KORVA_PCP.LOTE_ENTRADA"));
    TEtiqueta e = etiquetaValida();
    e.qtdEtiquetas = 5;
    e.Q_Resumo = &resumo;
    // A QPointer, because the worker can be deleted once its run ends; the pointer then reads as
    // null instead of dangling.
    QPointer<TGeraEtiquetaTesteira> gerador = TGeraEtiquetaTesteira::CriarEtq(std::move(e), false);
    bool terminado = false;
    // With this as context the lambda runs on the test's thread. It also checks that the worker's
    // own finished flag is already set when the signal arrives.
    connect(gerador, &TGeraEtiquetaTesteira::processoTerminado, this,
            [&] { terminado = gerador && gerador->FprocessoTerminado; });
    // The summary reopens after each label: the stop comes during label 2.
    resumo.aoAbrir = [&] {
        // Terminate is only a request. Label 2 is already recorded when the summary reopens, so it
        // counts, and the run ends before label 3: two openings and two rows out of five.
        if (resumo.aberturas == 2)
            gerador->Terminate();
    };
    aguardarFim(gerador);

    QVERIFY(terminado);
    QCOMPARE(resumo.aberturas, 2);
    QCOMPARE(resumo.FieldByName(QStringLiteral("CAIXAS")).toInt(), 2);
    QCOMPARE(lotes(*host), 2);
}

// A listener of the end of a run that still works on the worker's thread
// when the run has ended: waiting for the run is waiting for it too.
namespace {
// The flag is atomic because the worker's thread writes it and the test's thread reads it. The
// lambda captures this, so the object must outlive the run.
struct FimDaExecucao {
    std::atomic_bool concluido{false};
    void escutar(TGeraEtiquetaTesteira *gerador)
    {
        QObject::connect(
            gerador, &TGeraEtiquetaTesteira::processoTerminado, gerador,
            [this] {
                // The long pause separates the end-of-run signal from the end of the thread. A
                // wait that returned at the signal would find concluido still false.
                QThread::msleep(1500);
                concluido = true;
            },
            Qt::DirectConnection);
    }
};
} // namespace

void TstGeradorEtiqueta::paradaAguardadaPelaEstacao()
{
    // As the station does: the operator stops a run of five labels while its
    // second label is issued, then the station waits for the run on its own
    // thread, which keeps serving the worker's calls.
    TDataSetConsulta resumo(QStringLiteral("SELECT COUNT(*) CAIXAS FROM KORVA_PCP.LOTE_ENTRADA"));
    TEtiqueta e = etiquetaValida();
    e.qtdEtiquetas = 5;
    e.Q_Resumo = &resumo;
    QPointer<TGeraEtiquetaTesteira> gerador = TGeraEtiquetaTesteira::CriarEtq(std::move(e), false);
    FimDaExecucao fim;
    fim.escutar(gerador);
    resumo.aoAbrir = [&] {
        if (resumo.aberturas == 2)
            gerador->Terminate();
    };
    gerador->AguardarTermino();

    // The run's thread has ended: the port is free for the next run.
    QVERIFY(fim.concluido);
    // Both outcomes are valid after the wait: the worker is already deleted, or it still exists
    // with its thread finished.
    QVERIFY(!gerador || gerador->isFinished());
    // tryLock succeeds only if the run has released the port. The test gives it back at once, or
    // the next run would block on it.
    QVERIFY(BloqueioImpressaoPorta.tryLock());
    BloqueioImpressaoPorta.unlock();
    QCOMPARE(lotes(*host), 2);
    aguardarFim(gerador);
}

// Unlike a stop by Terminate, this static wait lets the run finish its quantity, hence three rows.
// It also leaves the worker deleted, which the null QPointer shows.
void TstGeradorEtiqueta::bibliotecaAguardaAsExecucoes()
{
    // The library is unloaded while a run goes on: every label of the run
    // is issued and its thread has ended before the worker goes.
    TEtiqueta e = etiquetaValida();
    e.qtdEtiquetas = 3;
    QPointer<TGeraEtiquetaTesteira> gerador = TGeraEtiquetaTesteira::CriarEtq(std::move(e), false);
    FimDaExecucao fim;
    fim.escutar(gerador);
    TGeraEtiquetaTesteira::AguardarExecucoes();

    QVERIFY(fim.concluido);
    QVERIFY(gerador.isNull());
    QCOMPARE(lotes(*host), 3);
}

void TstGeradorEtiqueta::numeroNaoSorteadoEncerraExecucao_data()
{
    QTest::addColumn<QString>("falha");
    QTest::addColumn<QString>("numeroInformado");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QStringList>("gravados");
    // Label 1 uses the given number and is recorded. Label 2 is the first that needs a drawn
    // number, and the conversion of 'A7' fails there, so one row remains.
    QTest::newRow("factory code not a number")
        << "fabrica" << "77700001"
        << "Problemas ao gerar Etiqueta Testeira! \n'A7' is not a valid floating point value"
        << QStringList{"77700001"};
    // Without a given number the very first label has to draw, so the failure leaves no row at
    // all.
    QTest::newRow("sequences held by another workstation")
        << "sequencias" << ""
        << "Problemas ao gerar Etiqueta Testeira! \nORA-00054: resource busy and acquire with NOWAIT specified or "
           "timeout expired"
        << QStringList{};
}

// Three labels are asked for but a single message is expected: a number that can't be drawn ends
// the run, where a refused label would let it go on.
void TstGeradorEtiqueta::numeroNaoSorteadoEncerraExecucao()
{
    QFETCH(QString, falha);
    QFETCH(QString, numeroInformado);
    QFETCH(QString, mensagem);
    QFETCH(QStringList, gravados);
    TEtiqueta e = etiquetaValida();
    e.qtdEtiquetas = 3;
    e.numeroCaixa = numeroInformado;
    QSqlDatabase outra;
    if (falha == QLatin1String("fabrica")) {
        host->exec(QStringLiteral("UPDATE KORVA_PCP.LINHA_PRODUCAO SET CODIGO_FABRICA = 'A7'"));
        host->exec(QStringLiteral("UPDATE KORVA_PCP.PARAMETRO_NUMERO_ETIQUETA SET IMPRIME_EMPRESA = 1"));
    } else {
        // The lock below is taken on the embedded engine's SEQUENCES.db, a file that doesn't exist
        // on a server.
        if (host->onServer())
            QSKIP("the sequences of the embedded engine's own file");
        // This workstation waits a short while; another holds the sequences.
        QSqlDatabase paciente = QSqlDatabase::cloneDatabase(host->db(), QStringLiteral("paciente"));
        // Options take effect on open, so they are set first. The 300 ms replace the driver's
        // longer default wait and make the busy error come quickly.
        paciente.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=300"));
        QVERIFY(paciente.open());
        hostdb::attachSession(paciente, QLatin1String(TestHostDatabase::kUser), 1);
        // The run finds its connection by this name, so it works with the short wait rather than
        // the host's own connection.
        e.dataBaseName = QStringLiteral("paciente");
        outra = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("outra"));
        outra.setDatabaseName(host->folder() + QStringLiteral("/SEQUENCES.db"));
        QVERIFY(outra.open());
        // BEGIN IMMEDIATE takes SQLite's write lock at once, without writing anything. It is held
        // until outra is closed after the run.
        QVERIFY(QSqlQuery(outra).exec(QStringLiteral("BEGIN IMMEDIATE")));
    }
    executar(std::move(e));
    // Only the sequences row opened these connections. Qt wants no handle left on a connection
    // when it is removed, so outra is closed and replaced by an empty object first; paciente went
    // out of scope with its block.
    if (outra.isValid()) {
        outra.close();
        outra = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("outra"));
        QSqlDatabase::database(QStringLiteral("paciente"), false).close();
        QSqlDatabase::removeDatabase(QStringLiteral("paciente"));
    }

    QCOMPARE(mensagens(*operador), QStringList{mensagem});
    QCOMPARE(numerosDasCaixas(*host), gravados);
}

void TstGeradorEtiqueta::etiquetaRecusadaNaoParaAExecucao_data()
{
    QTest::addColumn<bool>("retornoMateriaPrima");
    QTest::addColumn<int>("lotesGravados");
    // Both rows ask for two labels. In production the first is refused and the second recorded;
    // for a raw-material return LOTE_ENTRADA stays empty.
    QTest::newRow("production label") << false << 1;
    QTest::newRow("raw-material return label") << true << 0;
}

void TstGeradorEtiqueta::etiquetaRecusadaNaoParaAExecucao()
{
    QFETCH(bool, retornoMateriaPrima);
    QFETCH(int, lotesGravados);
    host->exec(QStringLiteral("UPDATE KORVA_PCP.ITEM_TABELA_PCP SET SITUACAO = 'P'"));
    // The operator reads the refusal and resumes the item meanwhile.
    operador->onDialog = [&](QDialog &) {
        host->exec(QStringLiteral("UPDATE KORVA_PCP.ITEM_TABELA_PCP SET SITUACAO = 'A'"));
        host->exec(QStringLiteral("INSERT INTO KORVA_PCP.HISTORICO_HORAS_TABELA_PCP (ID_TABELA_PCP, DATA_HORA, SITUACAO) "
                                  "VALUES (10, SYSDATE, 'A')"));
        return int(QDialog::Accepted);
    };
    TEtiqueta e = etiquetaValida();
    e.qtdEtiquetas = 2;
    e.etiquetaRetornoMateriaPrima = retornoMateriaPrima;
    e.pesoRetornoMateriaPrima = 21;
    e.qtdeEtiquetaRetorno = 2;
    executar(std::move(e));

    // Exactly one message proves that the second attempt was not refused again.
    QCOMPARE(mensagens(*operador), QStringList{QStringLiteral("Item em Pausa!")});
    QCOMPARE(lotes(*host), lotesGravados);
}

// Both workers are created before either is waited for, so they compete for the printer port, and
// only the lock between runs keeps them apart.
void TstGeradorEtiqueta::execucoesNaoSeSobrepoem()
{
    // Each run reports its labels on its own status bar; the messages of
    // one run must all come before those of the other.
    QStatusBar barraA;
    QStatusBar barraB;
    QStringList ordem;
    connect(&barraA, &QStatusBar::messageChanged, this, [&] { ordem << QStringLiteral("A"); });
    connect(&barraB, &QStatusBar::messageChanged, this, [&] { ordem << QStringLiteral("B"); });

    TEtiqueta a = etiquetaValida();
    a.qtdEtiquetas = 3;
    a.BarraStatus = &barraA;
    TEtiqueta b = etiquetaValida();
    b.qtdEtiquetas = 3;
    b.BarraStatus = &barraB;
    QPointer<TGeraEtiquetaTesteira> primeiro = TGeraEtiquetaTesteira::CriarEtq(std::move(a), false);
    QPointer<TGeraEtiquetaTesteira> segundo = TGeraEtiquetaTesteira::CriarEtq(std::move(b), false);
    aguardarFim(primeiro);
    aguardarFim(segundo);

    // Each run of three labels changes its bar's message four times, which makes eight entries for
    // the two.
    QCOMPARE(ordem.size(), 8);
    const QString sequencia = ordem.join(QString());
    // Which run goes first is not fixed, so both orders pass; a mixture such as AABABBAB fails.
    QVERIFY2(sequencia == QLatin1String("AAAABBBB") || sequencia == QLatin1String("BBBBAAAA"), qPrintable(sequencia));
    QCOMPARE(lotes(*host), 6);
}

void TstGeradorEtiqueta::painelDeConfirmacao_data()
{
    QTest::addColumn<bool>("imprime");
    QTest::addColumn<QString>("situacaoItem");
    QTest::addColumn<QStringList>("eventos");
    QTest::newRow("printed") << true << "A" << QStringList{"show", "hide"};
    // The panel confirms that the label was recorded, so it appears even when no print is wanted.
    QTest::newRow("recorded, no print wanted") << false << "A" << QStringList{"show", "hide"};
    QTest::newRow("refused") << true << "C" << QStringList();
}

void TstGeradorEtiqueta::painelDeConfirmacao()
{
    QFETCH(bool, imprime);
    QFETCH(QString, situacaoItem);
    QFETCH(QStringList, eventos);
    host->exec(QStringLiteral("UPDATE KORVA_PCP.ITEM_TABELA_PCP SET SITUACAO = ?"), {situacaoItem});
    QWidget janela;
    QWidget *painel = new QWidget(&janela);
    // The window is shown first because a child of a hidden window gets no show event. The filter
    // goes on after painel->hide(), so the setup leaves no entry in eventos.
    janela.show();
    painel->hide();
    Visibilidade visibilidade;
    painel->installEventFilter(&visibilidade);

    TEtiqueta e = etiquetaValida();
    e.imprimeTesteira = imprime;
    e.pnlConfirmaPesagem = painel;
    // The panel may still be visible when the run is over, so the comparison below is retried with
    // events being processed until the hide arrives.
    executar(std::move(e));

    // The panel goes by itself, after the run.
    QTRY_COMPARE(visibilidade.eventos, eventos);
}

// This main creates a QApplication, which the progress bar, status bars and panel need.
QTEST_MAIN(TstGeradorEtiqueta)
#include "tst_gerador_etiqueta.moc"
