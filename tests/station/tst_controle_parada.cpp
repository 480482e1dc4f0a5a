// The production stop control: what counts as activity, the stop opened by
// idleness or by the stop button for the workstation's active order, the
// close rule (a category and one of its motives), and a stop left open by a
// log-off that comes back at the next start.
#include "ScriptedInteraction.h"
#include "TestHostDatabase.h"

#include "entry/Query.h"
#include "entry/U_KORVA.h"
#include "station/U_ControleParadaProducao.h"

#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QShortcut>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// Must differ from NomeEstacao(), or the row for another workstation would test this one.
const QString kOutroTerminal = QStringLiteral("OUTRA-ESTACAO");

// Values are bound by position: the first goes to the first name in ParamNames() and so on. If the
// list is shorter, value(i) gives an invalid QVariant instead of reading past the end.
void executa(const QString &sql, const QVariantList &valores = {})
{
    TQuery q;
    q.setSql(sql);
    const QStringList nomes = q.ParamNames();
    for (int i = 0; i < nomes.size(); ++i)
        q.bind(nomes[i], valores.value(i));
    q.ExecSQL();
}

// Line 1 "Desossa Bovinos" of company 1 with its open order 10 and the
// closed order 11; this workstation's scale is called "Balança 3". Stop
// categories: 1 "Manutenção" (motives 11 "Balança com defeito", 12
// "Impressora com defeito"), 2 "Pausa" (motive 21 "Café").
void criarPlanta(const QVariant &tempoOcioso)
{
    executa(QStringLiteral("INSERT INTO KORVA_PCP.LINHA_PRODUCAO (ID_LINHA_PRODUCAO, CODIGO_EMPRESA, DESCRICAO) "
                           "VALUES (1, 1, 'Desossa Bovinos')"));
    // The idle time is bound as it comes, so a null QVariant stands for a parameter left unset.
    executa(QStringLiteral("INSERT INTO KORVA_PCP.PARAMETROS (ID_PARAMETROS, CODIGO_EMPRESA, "
                           "TEMPO_OCIOSO_CTRL_PARADAS) VALUES (1, 1, :TEMPO)"),
            {tempoOcioso});
    executa(QStringLiteral("INSERT INTO KORVA_PCP.TABELA_PCP (ID_TABELA_PCP, CODIGO_EMPRESA, ID_LINHA_PRODUCAO, "
                           "DATA_ENCERRAMENTO) VALUES (10, 1, 1, NULL)"));
    // A date in DATA_ENCERRAMENTO is what closes order 11; order 10 has NULL there.
    executa(QStringLiteral("INSERT INTO KORVA_PCP.TABELA_PCP (ID_TABELA_PCP, CODIGO_EMPRESA, ID_LINHA_PRODUCAO, "
                           "DATA_ENCERRAMENTO) VALUES (11, 1, 1, :ENCERRAMENTO)"),
            {QDateTime::currentDateTime()});
    // The alias hangs on this workstation's name, so the stop window can show "Balança 3" for it.
    executa(QStringLiteral("INSERT INTO KORVA_PCP.PARAMETRO_BALANCA (ID_PARAMETRO_BALANCA, CODIGO_EMPRESA, ESTACAO, "
                           "NOME_ALIAS) VALUES (1, 1, :ESTACAO, 'Balança 3')"),
            {NomeEstacao()});
    executa(QStringLiteral("INSERT INTO KORVA_PCP.CATEGORIA_PARADA (ID_CATEGORIA_PARADA, DESCRICAO) "
                           "VALUES (1, 'Manutenção'), (2, 'Pausa')"));
    executa(QStringLiteral("INSERT INTO KORVA_PCP.CATEGORIA_PARADA_MOTIVO (ID_CATEGORIA_PARADA_MOTIVO, DESCRICAO, "
                           "ID_CATEGORIA_PARADA) VALUES (11, 'Balança com defeito', 1), "
                           "(12, 'Impressora com defeito', 1), (21, 'Café', 2)"));
}

// A box labelled at a workstation for an order, on a production day.
void caixa(int id, const QString &terminal, int ordem, const QDateTime &dataProducao)
{
    // The terminal, the order and the production date decide whether a box makes an order active,
    // so the tests vary these three. The box number is just the id as text.
    executa(QStringLiteral("INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, DATA_PRODUCAO, "
                           "ID_TABELA_PCP, NOME_TERMINAL) VALUES (:ID, :CAIXA, :DATA, :ORDEM, :TERMINAL)"),
            {id, QString::number(id), dataProducao, ordem, terminal});
}

template <typename T>
T *filho(QWidget &tela, const QString &nome)
{
    T *w = tela.findChild<T *>(nome);
    // Ends the program at once, since a helper that returns a pointer cannot use QVERIFY. Callers
    // may therefore use the result without a null check; a renamed widget shows up here by name.
    if (!w)
        qFatal("no %s in %s", qPrintable(nome), qPrintable(tela.objectName()));
    return w;
}

// Looking for QAbstractButton finds push buttons and tool buttons alike. As for a user, click()
// does nothing on a disabled button.
void clica(QDialog &d, const QString &nome) { filho<QAbstractButton>(d, nome)->click(); }

// Holds the number of stops along with the values of the last one. An invalid fim means the stop
// is still open, and origem starts at -1 to tell "nothing read" from a stored value.
struct Parada {
    int quantas = 0;
    QDateTime inicio;
    QDateTime fim;
    QVariant motivo;
    int ordem = 0;
    int linha = 0;
    int origem = -1;
    QString operador;
    QString estacao;
};

Parada paradas()
{
    TQuery q;
    q.setSql(QStringLiteral("SELECT ID_TABELA_PCP, ID_LINHA_PRODUCAO, ESTACAO_TRABALHO, DATA_HORA_INICIO, "
                            "DATA_HORA_FINAL, OPERADOR, ORIGEM_PARADA, ID_CATEGORIA_PARADA_MOTIVO "
                            "FROM KORVA_PCP.CONTROLE_PARADA_PRODUCAO ORDER BY ID_CONTROLE_PARADA_PRODUCAO"));
    q.Open();
    Parada p;
    for (; !q.Eof(); q.Next()) {
        // The count is raised first and then passed into the new value, because the assignment
        // below replaces the whole struct. The rows come in id order, so the last one remains;
        // without rows p keeps its defaults and quantas is 0. The values are positional and must
        // follow the order of Parada's fields.
        ++p.quantas;
        p = {p.quantas,
             q.AsDateTime(QStringLiteral("DATA_HORA_INICIO")),
             q.AsDateTime(QStringLiteral("DATA_HORA_FINAL")),
             q.FieldByName(QStringLiteral("ID_CATEGORIA_PARADA_MOTIVO")),
             int(q.AsInteger(QStringLiteral("ID_TABELA_PCP"))),
             int(q.AsInteger(QStringLiteral("ID_LINHA_PRODUCAO"))),
             int(q.AsInteger(QStringLiteral("ORIGEM_PARADA"))),
             q.AsString(QStringLiteral("OPERADOR")),
             q.AsString(QStringLiteral("ESTACAO_TRABALHO"))};
    }
    return p;
}

} // namespace

// init and cleanup run around each test function and each data row, so a test starts with an empty
// plant. A test sets up its rows and the operator's onDialog, lets the control open a stop by
// idleness, by ativaParadaProducao or at the start, and reads the outcome back with paradas().
class TstControleParada : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void tempoOcioso_data();
    void tempoOcioso();
    void atividade_data();
    void atividade();
    void ociosidadeRegistraParadaDesdeQueComecou();
    void paradaManualPrecisaDeOrdemAtiva_data();
    void paradaManualPrecisaDeOrdemAtiva();
    void fecharExigeCategoriaEMotivo();
    void cronometroContaDesdeOInicio();
    // Last: once the application was asked to leave, no new event loop of
    // this process runs.
    void logoffEncerraSoEstaAplicacaoEAParadaVoltaNoInicio();

private:
    std::unique_ptr<TestHostDatabase> host;
    std::unique_ptr<ScriptedInteraction> operador;
    std::unique_ptr<TF_ControleParadaProducao> controle;

    // Three minutes are 180000 ms, long enough that idleness does not open a stop while a test is
    // busy with something else.
    void inicia(const QVariant &tempoOcioso = 3);
    // Chooses the category and motive and leaves by "&Voltar".
    std::function<int(QDialog &)> escolheEVolta(int categoria, int motivo);
};

void TstControleParada::init()
{
    host = std::make_unique<TestHostDatabase>();
    host->syncLibrary();
    operador = std::make_unique<ScriptedInteraction>();
}

void TstControleParada::cleanup()
{
    // The control goes first, while the operator and the database are still there for anything its
    // destructor may do; the database goes last.
    controle.reset();
    operador.reset();
    host.reset();
}

void TstControleParada::inicia(const QVariant &tempoOcioso)
{
    criarPlanta(tempoOcioso);
    controle = std::make_unique<TF_ControleParadaProducao>();
    // The rows must be in place before this call: it starts the idle time from the parameter, and
    // it shows a stop left open at once.
    controle->gerenciarParada(TPrograma::SaidaProducao, 1);
}

std::function<int(QDialog &)> TstControleParada::escolheEVolta(int categoria, int motivo)
{
    // Category before motive, since choosing a category clears the motive. Both ids are captured
    // by value because the handler runs after this method has returned, and the result is read
    // once "&Voltar" has closed the dialog.
    return [categoria, motivo](QDialog &d) {
        d.show();
        clica(d, QStringLiteral("Categoria_%1").arg(categoria));
        clica(d, QStringLiteral("Motivo_%1").arg(motivo));
        clica(d, QStringLiteral("btnVoltar"));
        return d.result();
    };
}

// The interval is the minutes times 60000, so 1.5 gives 90000 ms. Null, zero and negative values
// fall back to 30000 ms, half a minute, instead of a timer that would fire at once or never start.
void TstControleParada::tempoOcioso_data()
{
    QTest::addColumn<QVariant>("minutos");
    QTest::addColumn<int>("intervalo");
    QTest::newRow("null") << QVariant() << 30000;
    QTest::newRow("zero") << QVariant(0) << 30000;
    QTest::newRow("negative") << QVariant(-2) << 30000;
    QTest::newRow("three minutes") << QVariant(3) << 180000;
    QTest::newRow("a minute and a half") << QVariant(1.5) << 90000;
}

void TstControleParada::tempoOcioso()
{
    QFETCH(QVariant, minutos);
    QFETCH(int, intervalo);
    inicia(minutos);
    QCOMPARE(controle->TimerOcioso().interval(), intervalo);
    QVERIFY(controle->TimerOcioso().isActive());
}

void TstControleParada::atividade_data()
{
    QTest::addColumn<QString>("evento");
    QTest::addColumn<bool>("conta");
    QTest::newRow("key press") << "tecla" << true;
    QTest::newRow("key of a shortcut (menu choice)") << "atalho" << true;
    QTest::newRow("left button") << "esquerdo" << true;
    QTest::newRow("right button") << "direito" << true;
    QTest::newRow("weighing confirmation") << "pesagem" << true;
    QTest::newRow("mouse move") << "movimento" << false;
    QTest::newRow("middle button") << "meio" << false;
}

// An event that counts starts the idle time again; one that does not leaves
// it running down.
void TstControleParada::atividade()
{
    QFETCH(QString, evento);
    QFETCH(bool, conta);
    inicia();
    // This widget is never handed to the control, so the control has to notice activity anywhere
    // in the application and not just in windows it knows.
    QWidget estacao;
    estacao.resize(200, 200);
    estacao.show();
    QVERIFY(QTest::qWaitForWindowExposed(&estacao));
    const QTimer &timer = controle->TimerOcioso();
    // Waits until more than 50 ms of the idle time have run. Without that gap a restarted timer
    // could show the same remaining time as one left alone.
    QTRY_VERIFY_WITH_TIMEOUT(timer.remainingTime() < timer.interval() - 50, 30000);

    const int antes = timer.remainingTime();
    // Present in every row, but just F1 triggers it. The count checked below proves that in the
    // "atalho" row the key really went to the shortcut and still counted as activity.
    QShortcut atalho(QKeySequence(Qt::Key_F1), &estacao);
    int atalhos = 0;
    connect(&atalho, &QShortcut::activated, &estacao, [&] { ++atalhos; });
    if (evento == QLatin1String("tecla"))
        QTest::keyClick(&estacao, Qt::Key_A);
    else if (evento == QLatin1String("atalho"))
        QTest::keyClick(&estacao, Qt::Key_F1);
    else if (evento == QLatin1String("esquerdo"))
        QTest::mouseClick(&estacao, Qt::LeftButton);
    else if (evento == QLatin1String("direito"))
        QTest::mouseClick(&estacao, Qt::RightButton);
    else if (evento == QLatin1String("meio"))
        QTest::mouseClick(&estacao, Qt::MiddleButton);
    else if (evento == QLatin1String("movimento"))
        QTest::mouseMove(&estacao, QPoint(150, 120));
    else
        QCoreApplication::postEvent(&estacao, new QEvent(TF_ControleParadaProducao::kEventoAtividade));
    // postEvent merely queues the weighing event, so the queue is emptied before the time is read
    // again.
    QCoreApplication::sendPostedEvents();
    const int depois = timer.remainingTime();

    QVERIFY(timer.isActive());
    QCOMPARE(atalhos, evento == QLatin1String("atalho") ? 1 : 0);
    // With an interval of 180000 ms and, say, 179940 left, a restart brings the remaining time
    // back near 180000, above antes. An event that does not count leaves it at 179940 or less.
    if (conta)
        QVERIFY2(depois > antes, qPrintable(QStringLiteral("%1 -> %2").arg(antes).arg(depois)));
    else
        QVERIFY2(depois <= antes, qPrintable(QStringLiteral("%1 -> %2").arg(antes).arg(depois)));
}

// Three seconds without activity: one stop of the order labelled today at
// this workstation, starting when the idleness began, ended with the motive
// chosen.
void TstControleParada::ociosidadeRegistraParadaDesdeQueComecou()
{
    // 0.05 minutes are 3000 ms, short enough to wait for. The box comes before the control starts,
    // because the stop needs an active order when the time runs out.
    criarPlanta(0.05);
    caixa(1, NomeEstacao(), 10, QDateTime::currentDateTime());
    QDateTime visto;
    QString inicioMostrado, estacaoMostrada, linhaMostrada;
    operador->onDialog = [&](QDialog &d) {
        // Taken from the server's clock, like the other times compared below, so a difference from
        // this machine's clock does not matter. A valid value also tells the wait below that the
        // dialog has come.
        visto = DataHoraServidor();
        inicioMostrado = filho<QLabel>(d, QStringLiteral("lblInicio"))->text();
        estacaoMostrada = filho<QLabel>(d, QStringLiteral("lblEstacao"))->text();
        linhaMostrada = filho<QLabel>(d, QStringLiteral("lblLinha"))->text();
        return escolheEVolta(2, 21)(d);
    };
    const QDateTime inicioObservacao = DataHoraServidor();
    controle = std::make_unique<TF_ControleParadaProducao>();
    controle->gerenciarParada(TPrograma::SaidaProducao, 1);
    QTRY_VERIFY_WITH_TIMEOUT(visto.isValid(), 60000);

    const Parada p = paradas();
    QCOMPARE(p.quantas, 1);
    // Leaves a second of slack at both ends. If the watch began at 10:00:00 and the dialog came at
    // 10:00:03, the start must lie between 09:59:59 and 10:00:01; the time at which the dialog
    // opened would fail.
    QVERIFY2(p.inicio <= visto.addSecs(-2) && p.inicio >= inicioObservacao.addSecs(-1),
             qPrintable(p.inicio.toString(Qt::ISODate) + QLatin1Char(' ') + visto.toString(Qt::ISODate)));
    QCOMPARE(inicioMostrado, p.inicio.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    QVERIFY(p.fim >= visto);
    QCOMPARE(p.motivo.toInt(), 21);
    QCOMPARE(p.ordem, 10);
    QCOMPARE(p.linha, 1);
    QCOMPARE(p.origem, 1);
    QCOMPARE(p.estacao, NomeEstacao());
    QCOMPARE(p.operador, QLatin1String(TestHostDatabase::kUser));
    QCOMPARE(estacaoMostrada, QStringLiteral("Balança 3"));
    QCOMPARE(linhaMostrada, QStringLiteral("Desossa Bovinos"));
    QVERIFY(operador->messages().isEmpty());
}

// An empty terminal stands for this workstation, ordemSelecionada 0 for no order selected, and
// ordemDaParada 0 for a stop that must be refused.
void TstControleParada::paradaManualPrecisaDeOrdemAtiva_data()
{
    QTest::addColumn<QString>("terminal");
    QTest::addColumn<int>("ordem");
    QTest::addColumn<int>("diasAtras");
    QTest::addColumn<int>("ordemSelecionada");
    QTest::addColumn<int>("ordemDaParada");
    QTest::newRow("today's box of this workstation") << "" << 10 << 0 << 0 << 10;
    QTest::newRow("today's box of another workstation") << kOutroTerminal << 10 << 0 << 0 << 0;
    QTest::newRow("today's box of a closed order") << "" << 11 << 0 << 0 << 0;
    QTest::newRow("yesterday's box, no order selected") << "" << 10 << 1 << 0 << 0;
    // With the order selected, a box of an earlier day is enough; without a selection, the row
    // above needs one of today.
    QTest::newRow("yesterday's box of the order selected") << "" << 10 << 1 << 10 << 10;
    // Order 12 has no box, and the selection is not replaced by order 10, which has one today.
    QTest::newRow("today's box, another order selected") << "" << 10 << 0 << 12 << 0;
}

void TstControleParada::paradaManualPrecisaDeOrdemAtiva()
{
    QFETCH(QString, terminal);
    QFETCH(int, ordem);
    QFETCH(int, diasAtras);
    QFETCH(int, ordemSelecionada);
    QFETCH(int, ordemDaParada);
    inicia();
    caixa(1, terminal.isEmpty() ? NomeEstacao() : terminal, ordem, QDateTime::currentDateTime().addDays(-diasAtras));
    operador->onDialog = escolheEVolta(1, 12);

    controle->setIdTabelaPCP(ordemSelecionada);
    const QDateTime antes = DataHoraServidor();
    controle->ativaParadaProducao();

    const Parada p = paradas();
    // A refusal must give the message and write no stop at all; nothing is left to compare after
    // that.
    if (ordemDaParada == 0) {
        QCOMPARE(operador->messages(), QStringList{QStringLiteral("ATENÇÃO! Não existe Ordem de Produção Ativa.")});
        QCOMPARE(p.quantas, 0);
        return;
    }
    QVERIFY(operador->messages().isEmpty());
    QCOMPARE(p.quantas, 1);
    QCOMPARE(p.ordem, ordemDaParada);
    // A stop opened by hand starts at the press of the button, not back at the last activity as
    // one opened by idleness does.
    QVERIFY(p.inicio >= antes);
    QCOMPARE(p.motivo.toInt(), 12);
}

// Leaving by "&Voltar" or Esc is refused until a category and a motive of
// it were chosen: a new category clears the motive chosen before it.
void TstControleParada::fecharExigeCategoriaEMotivo()
{
    inicia();
    caixa(1, NomeEstacao(), 10, QDateTime::currentDateTime());
    // Gathers what is seen after each attempt to leave: open with nothing chosen, open with
    // category 1 alone, open after category 2 cleared motive 11, no end time stored at that point,
    // and closed once motive 21 was chosen. Hence true, true, true, false, false.
    QList<bool> aberta;
    operador->onDialog = [&](QDialog &d) {
        // isVisible() is the measure of whether a refusal kept the dialog open, so it has to be
        // shown first.
        d.show();
        clica(d, QStringLiteral("btnVoltar"));
        aberta << d.isVisible();
        clica(d, QStringLiteral("Categoria_1"));
        QTest::keyClick(&d, Qt::Key_Escape);
        aberta << d.isVisible();
        clica(d, QStringLiteral("Motivo_11"));
        clica(d, QStringLiteral("Categoria_2"));
        clica(d, QStringLiteral("btnVoltar"));
        // The database is read while the dialog is still open: a refused exit must not have ended
        // the stop.
        aberta << d.isVisible() << (paradas().fim.isValid());
        clica(d, QStringLiteral("Motivo_21"));
        QTest::keyClick(&d, Qt::Key_Escape);
        aberta << d.isVisible();
        return d.result();
    };
    controle->ativaParadaProducao();

    QCOMPARE(aberta, (QList<bool>{true, true, true, false, false}));
    const QString recusa = QStringLiteral("ATENÇÃO! É obrigatório informar o motivo da parada!");
    // One message for each of the three refused attempts, whether by button or by Esc, and none
    // for the fourth.
    QCOMPARE(operador->messages(), (QStringList{recusa, recusa, recusa}));
    const Parada p = paradas();
    QCOMPARE(p.motivo.toInt(), 21);
    QVERIFY(p.fim.isValid());
}

// "&Logoff" asks the application (and only it) to leave; the stop stays open
// and a new start of the workstation's station shows it at once, with its
// first start.
void TstControleParada::logoffEncerraSoEstaAplicacaoEAParadaVoltaNoInicio()
{
    // Another program whose file has this program's name.
    QTemporaryDir pasta;
    // The copy carries this test program's file name, so a log-off that ended processes by name
    // would take it down too. It sleeps 600 seconds, well beyond the 60 the log-off is given.
    const QString homonimo = pasta.filePath(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    QVERIFY(QFile::copy(QStringLiteral("/bin/sleep"), homonimo));
    QProcess outro;
    outro.start(homonimo, {QStringLiteral("600")});
    QVERIFY(outro.waitForStarted());

    inicia();
    caixa(1, NomeEstacao(), 10, QDateTime::currentDateTime());
    int saida = -1;
    QString inicioMostrado;
    operador->answers = {QMessageBox::Yes};
    operador->onDialog = [&](QDialog &d) {
        d.show();
        inicioMostrado = filho<QLabel>(d, QStringLiteral("lblInicio"))->text();
        // The log-off needs a running event loop to leave. The zero timer delays the click until
        // laco runs; the request to quit then ends laco with 0. If nothing happens, the second
        // timer ends it with 99 after 60 seconds, so the test fails instead of hanging.
        QEventLoop laco;
        QTimer::singleShot(0, &d, [&] { clica(d, QStringLiteral("btnLogoff")); });
        QTimer::singleShot(60000, &laco, [&] { laco.exit(99); });
        saida = laco.exec();
        // Hidden without a motive: the handler ends here, but the stop must remain open in the
        // database.
        d.hide();
        return int(QDialog::Rejected);
    };
    controle->ativaParadaProducao();

    QCOMPARE(saida, 0);
    QCOMPARE(operador->messages(), QStringList{QStringLiteral("Confirma o Logoff da Aplicação?")});
    QCOMPARE(outro.state(), QProcess::Running);
    // Ended and waited for before the QProcess and the temporary folder holding its program are
    // destroyed.
    outro.kill();
    outro.waitForFinished();
    QVERIFY(!paradas().fim.isValid());

    // The first control must be gone before a second one stands for the new start of the station.
    controle.reset();
    // Puts another name in the open stop, so that finding kUser at the end proves that closing the
    // stop writes the operator who closed it.
    executa(QStringLiteral("UPDATE KORVA_PCP.CONTROLE_PARADA_PRODUCAO SET OPERADOR = 'OUTRO'"));
    QString reaberta;
    operador->onDialog = [&](QDialog &d) {
        reaberta = filho<QLabel>(d, QStringLiteral("lblInicio"))->text();
        return escolheEVolta(1, 11)(d);
    };
    controle = std::make_unique<TF_ControleParadaProducao>();
    controle->gerenciarParada(TPrograma::SaidaProducao, 1);

    // The dialog was already answered inside gerenciarParada, so both starts are known here; the
    // resumed stop shows the first one.
    QCOMPARE(reaberta, inicioMostrado);
    const Parada p = paradas();
    // The stop left open is taken up again and closed with motive 11; no second row is added.
    QCOMPARE(p.quantas, 1);
    QCOMPARE(p.motivo.toInt(), 11);
    QCOMPARE(p.operador, QLatin1String(TestHostDatabase::kUser));
}

void TstControleParada::cronometroContaDesdeOInicio()
{
    // inicia() would start the control at once, but the open stop must be stored before
    // gerenciarParada looks for it. Qt Test follows the order of declaration, so this test still
    // runs before the log-off one.
    criarPlanta(3);
    // Left without DATA_HORA_FINAL, so it counts as open. Its start lies 2 * 3600 + 5 * 60 = 7500
    // seconds before the server's time, which the chronometer has to show as 02:05 and some
    // seconds.
    executa(QStringLiteral("INSERT INTO KORVA_PCP.CONTROLE_PARADA_PRODUCAO (ID_CONTROLE_PARADA_PRODUCAO, "
                           "ID_LINHA_PRODUCAO, ID_TABELA_PCP, ESTACAO_TRABALHO, DATA_HORA_INICIO, OPERADOR, "
                           "ORIGEM_PARADA) VALUES (1, 1, 10, :ESTACAO, :INICIO, 'OUTRO', 1)"),
            {NomeEstacao(), DataHoraServidor().addSecs(-2 * 3600 - 5 * 60)});
    QString cronometro;
    operador->onDialog = [&](QDialog &d) {
        d.show();
        cronometro = filho<QLabel>(d, QStringLiteral("lblCronometro"))->text();
        return escolheEVolta(2, 21)(d);
    };
    controle = std::make_unique<TF_ControleParadaProducao>();
    controle->gerenciarParada(TPrograma::SaidaProducao, 1);
    // The seconds are left out of the comparison because time passes between the insert and the
    // reading.
    QVERIFY2(cronometro.startsWith(QLatin1String("02:05:")), qPrintable(cronometro));
}

QTEST_MAIN(TstControleParada)
#include "tst_controle_parada.moc"
