/*
 * Checks that the saves of the companies' parameter records keep a single shared job in DBA_JOBS
 * in step with them. The tests drive the detail screen through abreDetalhe(), with a scripted
 * operator answering the questions, and then read the records and the job table back from the
 * host. The host is created once for the whole run, while init() reloads the plant before each
 * test and adds an unrelated job 40 that must survive. The tests cover creating, sharing, moving
 * and dropping the job, the undoing of a failed save, and the deletion of a record.
 */
#include "PlantaParametros.h"

#include "entry/U_KORVA.h"
#include "parameters/JobBloqueioProdutos.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSqlQuery>

// The daily job that blocks inactive products, kept by the saves of the
// companies' parameter records through the real screens.
class TstJobBloqueio : public QObject {
    Q_OBJECT

    TestHostDatabase *host = nullptr;

    // Sets the company's blocking and hour on its detail screen and saves.
    void grava(ScriptedInteraction &operador, int empresa, bool bloqueia, const QString &hora)
    {
        // The callback runs while the detail screen is open, inside the click on B_Altera, so the
        // save is over when abreDetalhe() returns.
        abreDetalhe(operador, empresa, "B_Altera", [&](TF_ParametroDetalhe &tela) {
            auto *marca = qobject_cast<QCheckBox *>(tela.Campo(QStringLiteral("BLOQUEIO_PRODUTOS_INATIVOS")));
            tela.MostraCampo(QStringLiteral("BLOQUEIO_PRODUTOS_INATIVOS"));
            // A click toggles the box, so it is made only when the state differs from the one
            // wanted; otherwise a repeated save with the same value would switch the blocking off.
            if (marca->isChecked() != bloqueia)
                marca->click();
            // An empty hour leaves the field untouched, which is how the tests stop the blocking
            // without changing the hour. The digits are typed without the colon, "2359" for 23:59,
            // over the selected text.
            if (!hora.isEmpty()) {
                auto *edit = qobject_cast<QLineEdit *>(tela.Campo(QStringLiteral("HORA_BLOQUEIO_PRODUTO")));
                tela.MostraCampo(QStringLiteral("HORA_BLOQUEIO_PRODUTO"));
                edit->selectAll();
                QTest::keyClicks(edit, hora);
            }
            tela.B_Grava->click();
            if (tela.isVisible())
                tela.setProperty("ficouEditando", tela.MainTable->State() == TCachedQuery::dsEdit);
        });
    }
    // Job numbers in ascending order, job 40 included, so that one comparison shows both what was
    // created or dropped and that the unrelated jobs are still there.
    QList<int> jobs()
    {
        QList<int> lista;
        QSqlQuery q(host->db());
        q.exec(QStringLiteral("SELECT JOB FROM DBA_JOBS ORDER BY JOB"));
        while (q.next())
            lista << q.value(0).toInt();
        return lista;
    }
    // A null number reads as 0 here, so the check that the number was erased goes to noBanco()
    // directly.
    int numeroJob(int empresa) { return noBanco(*host, empresa, QStringLiteral("NUMERO_JOB_BLOQUEIO_PRODUTO")).toInt(); }
    double hora(int empresa) { return noBanco(*host, empresa, QStringLiteral("HORA_BLOQUEIO_PRODUTO")).toDouble(); }
    QStringList mensagens(const ScriptedInteraction &operador)
    {
        QStringList textos;
        for (const ScriptedInteraction::Event &e : operador.events())
            if (e.kind == QLatin1String("message"))
                textos << e.text;
        return textos;
    }

private slots:
    void initTestCase()
    {
        host = new TestHostDatabase;
        host->syncLibrary();
    }
    void cleanupTestCase() { delete host; }
    void init()
    {
        criaPlantaParametros(*host);
        // A trigger left by falhaNoJobDesfazTudo() would abort the insert of job 40 below, so it
        // is dropped first.
        host->exec(QStringLiteral("DROP TRIGGER IF EXISTS main.FALHA_JOB"));
        // A job of some other purpose is already on the server.
        host->exec(QStringLiteral("INSERT INTO DBA_JOBS (JOB, WHAT) VALUES (40, 'outro')"));
    }

    void intervaloEscreveAHoraComPonto()
    {
        // 23:59 is 1439/1440 of a day, written with 15 decimals; 0.5625 is 13:30, that is 13.5/24.
        // The comparison is literal, down to the two spaces before the number.
        QCOMPARE(IntervaloJobBloqueio(23.0 / 24 + 59.0 / 1440), QStringLiteral("trunc(SYSDATE) + 1 +  0.999305555555556"));
        QCOMPARE(IntervaloJobBloqueio(0.5625), QStringLiteral("trunc(SYSDATE) + 1 +  0.5625"));
    }

    // One job for every blocking company: the first creates it, the second
    // shares it, another hour asks and moves everyone (No saves nothing),
    // the last company to stop drops it.
    void jobAcompanhaAsEmpresas()
    {
        ScriptedInteraction operador;
        grava(operador, 1, true, QStringLiteral("2359"));
        QCOMPARE(mensagens(operador), QStringList());
        const double h2359 = 23.0 / 24 + 59.0 / 1440;
        QVERIFY(qAbs(hora(1) - h2359) < 1e-12);
        QCOMPARE(jobs(), (QList<int>{40, 41}));
        QCOMPARE(numeroJob(1), 41);
        QSqlQuery q(host->db());
        QVERIFY(q.exec(QStringLiteral("SELECT NEXT_DATE, INTERVAL, WHAT FROM DBA_JOBS WHERE JOB = 41")) && q.next());
        // The first run falls on the day after the server's date. From then on the interval gives
        // midnight of the current day plus 1 day plus the fraction, which is again 23:59 of the
        // following day.
        const QDateTime amanha(DataHoraServidor().date().addDays(1), QTime(23, 59));
        QCOMPARE(q.value(0).toString(), amanha.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        QCOMPARE(q.value(1).toString(), QStringLiteral("trunc(SYSDATE) + 1 +  0.999305555555556"));
        QCOMPARE(q.value(2).toString(),
                 QStringLiteral(" begin      KORVA_VEN.PKG_PRODUTO.BLOQUEIO_PRODUTOS_INATIVOS;     COMMIT;        end;             "));

        grava(operador, 2, true, QStringLiteral("2359"));
        QCOMPARE(numeroJob(2), 41);
        QCOMPARE(jobs(), (QList<int>{40, 41}));

        // Another hour: No leaves everything as it was.
        host->exec(QStringLiteral("INSERT INTO DBA_JOBS (JOB, WHAT) VALUES (50, 'outro')"));
        operador.clear();
        // The refused save must leave no trace: the hour typed for company 2 is not kept, and job
        // 41 stays.
        operador.answers = {QMessageBox::No};
        grava(operador, 2, true, QStringLiteral("0600"));
        QCOMPARE(mensagens(operador),
                 QStringList{QStringLiteral("Atenção! Já existe um outro JOB cadastrado no horário: 23:59  , deseja "
                                            "realmente alterar o horário do JOB?")});
        QVERIFY(qAbs(hora(2) - h2359) < 1e-12);
        QVERIFY(qAbs(hora(1) - h2359) < 1e-12);
        QCOMPARE(jobs(), (QList<int>{40, 41, 50}));

        // Yes: every blocking company takes the hour; the job is made again.
        operador.answers = {QMessageBox::Yes};
        grava(operador, 2, true, QStringLiteral("0600"));
        // Company 1 was not opened on the screen; its hour moved because of the save of company 2.
        // 6/24 is exactly 0.25, so no tolerance is needed.
        QCOMPARE(hora(1), 0.25);
        QCOMPARE(hora(2), 0.25);
        // New numbers follow the highest one present: 41 came after 40, and 51 comes after 50.
        // Without job 50 the new job could take number 41 again, and a job made again would look
        // like one left alone.
        QCOMPARE(jobs(), (QList<int>{40, 50, 51}));
        QCOMPARE(numeroJob(2), 51);
        QCOMPARE(numeroJob(1), 51);

        // Stopping while another company blocks keeps the job.
        grava(operador, 2, false, QString());
        QCOMPARE(noBanco(*host, 2, QStringLiteral("BLOQUEIO_PRODUTOS_INATIVOS")).toInt(), 0);
        QCOMPARE(jobs(), (QList<int>{40, 50, 51}));
        // The last company to stop drops it.
        operador.clear();
        // The operator was cleared just before, so the empty message list below speaks for this
        // save alone and not for the earlier question about the hour.
        grava(operador, 1, false, QString());
        QCOMPARE(mensagens(operador), QStringList());
        QCOMPARE(noBanco(*host, 1, QStringLiteral("BLOQUEIO_PRODUTOS_INATIVOS")).toInt(), 0);
        QCOMPARE(jobs(), (QList<int>{40, 50}));
        QVERIFY(noBanco(*host, 1, QStringLiteral("NUMERO_JOB_BLOQUEIO_PRODUTO")).isNull());
    }

    // A job call that fails undoes the record, the other companies' hours
    // and the dropped job; the screen stays in edit.
    void falhaNoJobDesfazTudo()
    {
        const double h2359 = 23.0 / 24 + 59.0 / 1440;
        host->exec(QStringLiteral("UPDATE KORVA_PCP.PARAMETROS SET BLOQUEIO_PRODUTOS_INATIVOS = 1, "
                                  "HORA_BLOQUEIO_PRODUTO = ?, NUMERO_JOB_BLOQUEIO_PRODUTO = 41"),
                   {h2359});
        host->exec(QStringLiteral("INSERT INTO DBA_JOBS (JOB, WHAT) VALUES (41, 'bloqueio')"));
        // The trigger is created after job 41 is inserted, since it aborts every insert into
        // DBA_JOBS, those of the setup included.
        QSqlQuery gatilho(host->db());
        QVERIFY(gatilho.exec(QStringLiteral("CREATE TRIGGER main.FALHA_JOB BEFORE INSERT ON DBA_JOBS "
                                            "BEGIN SELECT RAISE(ABORT, 'ORA-23420: interval must evaluate'); END")));
        ScriptedInteraction operador;
        operador.answers = {QMessageBox::Yes};
        // Noted inside the callback, because abreDetalhe() hides the screen afterwards and its
        // state can no longer be asked for.
        bool ficouEditando = false;
        abreDetalhe(operador, 2, "B_Altera", [&](TF_ParametroDetalhe &tela) {
            auto *edit = qobject_cast<QLineEdit *>(tela.Campo(QStringLiteral("HORA_BLOQUEIO_PRODUTO")));
            tela.MostraCampo(QStringLiteral("HORA_BLOQUEIO_PRODUTO"));
            edit->selectAll();
            QTest::keyClicks(edit, QStringLiteral("0600"));
            tela.B_Grava->click();
            ficouEditando = tela.isVisible() && tela.MainTable->State() == TCachedQuery::dsEdit;
        });
        QVERIFY(ficouEditando);
        QVERIFY(qAbs(hora(1) - h2359) < 1e-12);
        QVERIFY(qAbs(hora(2) - h2359) < 1e-12);
        QCOMPARE(numeroJob(2), 41);
        // Job 41 is back although changing the hour drops it and makes another: the removal was
        // undone together with the records.
        QCOMPARE(jobs(), (QList<int>{40, 41}));
    }

    // Deleting a company's record leaves the job alone.
    void exclusaoNaoMexeNoJob()
    {
        host->exec(QStringLiteral("UPDATE KORVA_PCP.PARAMETROS SET BLOQUEIO_PRODUTOS_INATIVOS = 1, "
                                  "HORA_BLOQUEIO_PRODUTO = 0.25, NUMERO_JOB_BLOQUEIO_PRODUTO = 41"));
        host->exec(QStringLiteral("INSERT INTO DBA_JOBS (JOB, WHAT) VALUES (41, 'bloqueio')"));
        ScriptedInteraction operador;
        operador.answers = {QMessageBox::Yes};
        // Nothing is done on the detail screen. Company 1 still blocks and still points to job 41,
        // so the job has to remain.
        abreDetalhe(operador, 2, "B_Exclui", [](TF_ParametroDetalhe &) {});
        QCOMPARE(host->value(QStringLiteral("SELECT COUNT(*) FROM KORVA_PCP.PARAMETROS WHERE CODIGO_EMPRESA = 2")).toInt(), 0);
        QCOMPARE(jobs(), (QList<int>{40, 41}));
    }
};

QTEST_MAIN(TstJobBloqueio)
#include "tst_job_bloqueio.moc"
