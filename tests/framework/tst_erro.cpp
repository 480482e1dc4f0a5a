/*
 * Checks what the operator gets to see when an event handler throws. The tests throw inside
 * ProtegeEvento or a slot connected with conectaProtegido, and ScriptedInteraction answers the
 * dialogs and records them as events. The exception decides the outcome: a known ORA code shows
 * the text stored for it, CTB_ONLINE lists the accounting inconsistencies and empties their table,
 * and EAbort shows nothing. Further tests cover the printout of that list and the standard message
 * box.
 */
#include "ScriptedInteraction.h"
#include "TestHostDatabase.h"

#include "entry/Errors.h"
#include "entry/U_Erro.h"
#include "entry/U_MensagemPadrao.h"
#include "framework/U_ProcessarContabilizacaoInconsistencia.h"
#include "entry/CachedQuery.h"

#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

class TstErro : public QObject {
    Q_OBJECT

    TestHostDatabase *host = nullptr;

    int inconsistencias() const
    {
        return host->value(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO")).toInt();
    }
    // The number becomes the last digit of the day, so 3 gives 2026-12-13 with CH3 and DOC3. Keep
    // quantas between 0 and 9: 10 would make the day 110.
    void gravaInconsistencias(int quantas)
    {
        for (int i = 1; i <= quantas; ++i)
            host->exec(QStringLiteral("INSERT INTO KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, DATA, "
                                      "CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) VALUES (1, ?, ?, 'NF', ?, ?)"),
                       {QStringLiteral("2026-12-1%1 00:00:00").arg(i), QStringLiteral("CH%1").arg(i),
                        QStringLiteral("DOC%1").arg(i), QStringLiteral("Conta contábil não informada %1").arg(i)});
    }

private slots:
    void initTestCase()
    {
        host = new TestHostDatabase;
        // The code is the key under which the error form finds this text for a message that starts
        // with ORA-00001.
        host->exec(QStringLiteral("INSERT INTO KORVA.MENSAGEM_ERRO (CODIGO, MENSAGEM) VALUES "
                                  "('ORA-00001', 'Registro já cadastrado.')"));
        // Stored in mixed case on purpose of the print test, which expects the name in capitals.
        host->exec(QStringLiteral("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Frigo Teste')"));
        // Called after the inserts, so whatever it takes over from the host already includes these
        // rows.
        host->syncLibrary();
    }
    void cleanupTestCase() { delete host; }
    // QtTest runs this after each test, failed ones too, so rows left by a test, such as the three
    // of the print test, do not reach the next count.
    void cleanup() { host->exec(QStringLiteral("DELETE FROM KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO")); }

    void erroMostraOTextoDoHostEGuardaOTecnico()
    {
        ScriptedInteraction operador;
        const QString tecnica = QStringLiteral("ORA-00001: unique constraint (KORVA_PCP.PK_LOTE) violated");
        // ProtegeEvento catches what the lambda throws; otherwise the exception would end up in
        // the test itself.
        ProtegeEvento([&] { throw EDatabaseError(tecnica); });
        QCOMPARE(operador.events().size(), 1);
        QCOMPARE(operador.events().first().name, QStringLiteral("F_Erro"));
        QCOMPARE(operador.events().first().text, QStringLiteral("Registro já cadastrado."));
        // F_Erro still holds the raw database text after the event is over, although the operator
        // saw the stored message. The copy action below depends on that.
        QCOMPARE(F_Erro->mensagemTecnica(), tecnica);

        // The clipboard gets both texts under their headings, so the operator can pass on the
        // technical one without having seen it.
        F_Erro->findChild<QAction *>(QStringLiteral("Copiarinformaestcnicas1"))->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("****** Mensagem Exibida ******\nRegistro já cadastrado.\n\n"
                                "****** Mensagem Técnica ******\n")
                     + tecnica);
    }

    // EAbort stands for a refusal that needs no message, so neither a dialog nor a message box may
    // be recorded.
    void recusaEsperadaNaoMostraNada()
    {
        ScriptedInteraction operador;
        ProtegeEvento([] { throw EAbort(); });
        QVERIFY(operador.events().isEmpty());
    }

    void sinalConectadoPeloGuardaChegaAoErro()
    {
        ScriptedInteraction operador;
        QToolButton botao;
        // Qt does not support exceptions that leave a slot, so the wrapper has to catch inside the
        // connection; a plain connect would let this one escape through click().
        conectaProtegido(&botao, &QToolButton::clicked, &botao,
                         [] { throw EKorva(QStringLiteral("Balança não configurada")); });
        botao.click();
        QCOMPARE(operador.texts(), QStringList{QStringLiteral("Balança não configurada")});
    }

    void contabilidadeListaAsInconsistenciasEEsvaziaATabela()
    {
        gravaInconsistencias(2);
        ScriptedInteraction operador;
        int linhas = -1;
        QString total;
        QStringList colunas;
        // The values are copied out while the dialog is open, because the table is empty again
        // once ProtegeEvento returns. The static_cast relies on CTB_ONLINE bringing up this form
        // and no other.
        operador.onDialog = [&](QDialog &d) {
            auto &f = static_cast<TF_ProcessarContabilizacaoInconsistencia &>(d);
            linhas = f.Q_Inconsistencia->RecordCount();
            total = f.lblTotal->text();
            const QHeaderView *h = f.DBGrid1->horizontalHeader();
            // v counts positions on the screen and logicalIndex turns each into a model column, so
            // the titles come out in the order the operator sees, without the hidden ones.
            for (int v = 0; v < h->count(); ++v)
                if (!h->isSectionHidden(h->logicalIndex(v)))
                    colunas << f.Q_Inconsistencia->headerData(h->logicalIndex(v), Qt::Horizontal, Qt::DisplayRole).toString();
            return int(QDialog::Accepted);
        };
        ProtegeEvento([] { throw EDatabaseError(QStringLiteral("ORA-20100: CTB_ONLINE inconsistência contábil")); });
        QCOMPARE(operador.events().size(), 1);
        QCOMPARE(operador.events().first().name, QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
        QCOMPARE(operador.events().first().caption, QStringLiteral("Inconsistências Contábeis"));
        QCOMPARE(linhas, 2);
        QCOMPARE(total, QStringLiteral("Total:2"));
        QCOMPARE(colunas, (QStringList{QStringLiteral("Empresa"), QStringLiteral("Data"), QStringLiteral("Chave"),
                                       QStringLiteral("Espécie"), QStringLiteral("Documento"),
                                       QStringLiteral("Descrição")}));
        // Showing the list also consumes it: both rows are gone after the dialog closes.
        QCOMPARE(inconsistencias(), 0);
    }

    void contabilidadeSemInconsistenciasNaoMostraNada()
    {
        ScriptedInteraction operador;
        // With an empty table there is nothing to list, and the error is not shown in F_Erro
        // either.
        ProtegeEvento([] { throw EDatabaseError(QStringLiteral("ORA-20100: CTB_ONLINE")); });
        QVERIFY(operador.events().isEmpty());
        QCOMPARE(inconsistencias(), 0);
    }

    void contabilidadeLimpaMesmoQuandoODialogoFalha()
    {
        gravaInconsistencias(1);
        ScriptedInteraction operador;
        // The failure comes from inside the dialog, so the table has to be emptied on the
        // exception path too, and the new error must still reach the operator as the last event.
        operador.onDialog = [](QDialog &) -> int { throw EKorva(QStringLiteral("falha ao mostrar")); };
        // No ORA number here: the text CTB_ONLINE alone is enough to choose the accounting route.
        ProtegeEvento([] { throw EDatabaseError(QStringLiteral("CTB_ONLINE")); });
        QCOMPARE(inconsistencias(), 0);
        QCOMPARE(operador.events().last().kind, QStringLiteral("message"));
    }

    void relatorioDeInconsistenciasImprime()
    {
        gravaInconsistencias(3);
        QTemporaryDir pasta;
        const QString pdf = pasta.filePath(QStringLiteral("inconsistencias.pdf"));
        ScriptedInteraction operador;
        operador.onDialog = [&](QDialog &d) {
            // The print dialog is pointed at a PDF file, so the test needs no printer. Other
            // dialogs on the way are simply accepted.
            if (auto *impressao = qobject_cast<QPrintDialog *>(&d)) {
                impressao->printer()->setOutputFormat(QPrinter::PdfFormat);
                impressao->printer()->setOutputFileName(pdf);
            }
            return int(QDialog::Accepted);
        };
        TF_ProcessarContabilizacaoInconsistencia dialogo;
        // The form is built directly rather than through an error, so the test opens the query
        // itself before printing.
        dialogo.Q_Inconsistencia->Open();
        QCOMPARE(dialogo.sEmpresaContabil, QStringLiteral("FRIGO TESTE"));
        dialogo.findChild<QToolButton *>(QStringLiteral("B_Imprime"))->click();
        // QFileInfo reports size 0 for a file that does not exist, so this covers both a missing
        // and an empty PDF.
        QVERIFY(QFileInfo(pdf).size() > 0);
    }

    // The rows vary the sound request and the sound file separately. The last one has a file but
    // asks for no sound, so a file alone must not cause one. The first also shows that spaces and
    // the line break around the text are dropped.
    void mensagemPadrao_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("fonte");
        QTest::addColumn<bool>("som");
        QTest::addColumn<bool>("arquivoExiste");
        QTest::addColumn<QString>("mostrado");
        QTest::newRow("trimmed, with sound") << QStringLiteral("  Peso fora do limite!\n ") << 24 << true << true
                                             << QStringLiteral("Peso fora do limite!");
        QTest::newRow("sound file missing: the beep") << QStringLiteral("Peso fora do limite!") << 24 << true << false
                                                      << QStringLiteral("Peso fora do limite!");
        QTest::newRow("without sound") << QStringLiteral("Etiqueta impressa") << 15 << false << true
                                       << QStringLiteral("Etiqueta impressa");
    }
    void mensagemPadrao()
    {
        QFETCH(QString, texto);
        QFETCH(int, fonte);
        QFETCH(bool, som);
        QFETCH(bool, arquivoExiste);
        QFETCH(QString, mostrado);
        QTemporaryDir pasta;
        const QString arquivoSom = pasta.filePath(QStringLiteral("Erro.wav"));
        // An empty file will do, since the rows only tell an existing path from a missing one.
        if (arquivoExiste) {
            QFile arquivo(arquivoSom);
            QVERIFY(arquivo.open(QIODevice::WriteOnly));
        }
        // Set again for each row, as each has its own temporary folder, and before the call that
        // needs the path.
        qputenv("KORVA_SOUND_ERROR", arquivoSom.toUtf8());
        ScriptedInteraction operador;
        bool botoesOcultos = false;
        int tamanhoRotulo = 0;
        operador.onDialog = [&](QDialog &d) {
            d.show();
            // isHidden() tells a button that was hidden itself from one that is merely invisible
            // along with its parent, so the answer concerns the buttons and not the dialog.
            botoesOcultos = d.findChild<QPushButton *>(QStringLiteral("btnSim"))->isHidden()
                            && d.findChild<QPushButton *>(QStringLiteral("btnNao"))->isHidden()
                            && !d.findChild<QPushButton *>(QStringLiteral("btnOk"))->isHidden();
            tamanhoRotulo = d.findChild<QLabel *>(QStringLiteral("lblMsg"))->font().pointSize();
            return int(QDialog::Accepted);
        };
        ExibeMensagemPadrao(texto, fonte, som);
        const auto eventos = operador.events();
        QCOMPARE(eventos.last().kind, QStringLiteral("dialog"));
        QCOMPARE(eventos.last().caption, QStringLiteral("Mensagem"));
        QCOMPARE(eventos.last().text, mostrado);
        QCOMPARE(eventos.last().fontSize, fonte);
        QCOMPARE(tamanhoRotulo, fonte);
        QVERIFY(botoesOcultos);
        // A sound adds one event ahead of the dialog, which gives 2 with it and 1 without. When
        // the file is missing, the recorded name is "beep" instead of the path.
        QCOMPARE(eventos.size(), som ? 2 : 1);
        if (som) {
            QCOMPARE(eventos.first().kind, QStringLiteral("sound"));
            QCOMPARE(eventos.first().name, arquivoExiste ? arquivoSom : QStringLiteral("beep"));
        }
    }
};

QTEST_MAIN(TstErro)
#include "tst_erro.moc"
