// The station's key table on the real station: which routine each key runs
// in the station's present state, and real key presses reaching the
// control with the focus.
#include "EstacaoTeste.h"
#include "PlantaTeste.h"
#include "ScriptedInteraction.h"
#include "TestHostDatabase.h"

#include "station/U_ImpressaoEtiquetas.h"

#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

namespace {

// Company 1, deboning line 1 with an open order 10 of product P500; this
// workstation has a network scale where nothing answers.
struct Planta {
    // The plant steps and exec() all write to this one database, and the station is later opened
    // on it, so it has to outlive the window.
    TestHostDatabase host;

    Planta()
    {
        host.syncLibrary();
        PlantaTeste planta(host);
        planta.desossaDaEmpresa();
        exec("INSERT INTO KORVA_PCP.TABELA_PCP (ID_TABELA_PCP, CODIGO_EMPRESA, ID_LINHA_PRODUCAO, DESCRICAO, "
             "DATA_PROGRAMACAO, PRIORIDADE) VALUES (10, 1, 1, 'OP Desossa', TRUNC(SYSDATE), 1)");
        // What marks the order as open is a history row in situation 'A'; the 10 has to match the
        // order inserted just before.
        planta.ordemAberta(10, 1);
        exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_BRUTO) VALUES "
             "(500, 'P500', 'Picanha', 20)");
        exec("INSERT INTO KORVA_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, CODIGO_EMPRESA, "
             "SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, ID_PROCESSO, SITUACAO, QUANTIDADE_PRODUZIR) VALUES "
             "(100, 10, 1, 500, 'P500', 0, 'A', 1000)");
        planta.estacao(7, 1);
        // The 7 ties the scale to the settings row made by estacao(7, 1); 70 is the scale's own
        // row and 9 its port on 127.0.0.1.
        planta.balancaDeRede(70, 7, QStringLiteral("Balança"), 9);
    }

    void exec(const char *sql) { host.exec(QString::fromUtf8(sql), {}); }
};

// Shows (or enables) the named controls and hides (or disables) others;
// false when one of them is not on the station.
bool ajusta(TF_ImpressaoEtiquetas &estacao, const QStringList &controles, bool ligar)
{
    // Controls change in list order and the first unknown name ends the loop, leaving the earlier
    // ones already changed. An empty list changes nothing and gives true.
    for (const QString &comando : controles) {
        // "+pnlParar" looks up pnlParar and sets its visibility, while "B_Lote" is looked up as
        // written and has its enabled state set.
        const bool visibilidade = comando.startsWith(u'+');
        auto *controle = estacao.findChild<QWidget *>(visibilidade ? comando.mid(1) : comando);
        if (!controle)
            return false;
        if (visibilidade)
            controle->setVisible(ligar);
        else
            controle->setEnabled(ligar);
    }
    return true;
}

// Qt gives keyboard focus only inside the active window, so focus checks have to wait until the
// window system has activated this one.
void ativa(TF_ImpressaoEtiquetas &estacao)
{
    estacao.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&estacao));
}

} // namespace

// Checks the key table in two ways. keyTable() asks TeclaEstacao() for its answer without sending
// a key event, once for each row of keyTable_data(). keysReachTheStation() presses keys and
// watches focus, signal and sounds. Each run builds its own Planta, so rows added by one do not
// reach the next through that object.
class TstTeclasEstacao : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs this with keyTable() by the "_data" suffix, so the two have to be renamed
    // together.
    void keyTable_data();
    void keyTable();
    void keysReachTheStation();
};

void TstTeclasEstacao::keyTable_data()
{
    // Controls by object name: a plain name is enabled ("ligados") or
    // disabled ("desligados"), "+name" shown or hidden.
    QTest::addColumn<int>("tecla");
    // Every row streams its values in the order of these columns, and keyTable() fetches them by
    // the same names and types.
    QTest::addColumn<int>("modificadores");
    QTest::addColumn<QStringList>("ligados");
    QTest::addColumn<QStringList>("desligados");
    // An empty name means that the key runs no routine in that state.
    QTest::addColumn<QString>("rotina");
    QTest::addColumn<bool>("recusada"); // the error sound instead of the routine

    // The columns are int and Qt Test wants the streamed type to match, so key and modifier
    // enumerators are turned into int here and in the rows below.
    const int sem = Qt::NoModifier;
    const int alt = Qt::AltModifier;
    const auto lista = [](std::initializer_list<const char *> nomes) {
        QStringList l;
        for (const char *nome : nomes)
            l << QString::fromLatin1(nome);
        return l;
    };
    struct Botao {
        const char *nome;
        int tecla;
        int modificadores;
        const char *rotina;
    };
    // Each button yields two rows. For B_Lote with Alt+F9, the enabled row expects B_LoteClick
    // with recusada false, and the disabled row expects the same name with recusada true.
    for (const Botao &b : {Botao{"B_Producao", Qt::Key_F1, sem, "B_ProducaoClick"},
                           Botao{"B_UltimaEtiqueta", Qt::Key_F8, sem, "B_UltimaEtiquetaClick"},
                           Botao{"B_SegundaVia", Qt::Key_F10, sem, "B_SegundaViaClick"},
                           Botao{"B_Estorno", Qt::Key_F11, sem, "B_EstornoClick"},
                           Botao{"b_EstornaUltimaEtiqueta", Qt::Key_F11, alt, "b_EstornaUltimaEtiquetaClick"},
                           Botao{"B_Lote", Qt::Key_F9, alt, "B_LoteClick"},
                           Botao{"B_Tara", Qt::Key_F6, alt, "B_TaraClick"},
                           Botao{"BitBtn3", Qt::Key_F5, sem, "BitBtn31Click"}}) {
        QTest::addRow("%s enabled", b.nome) << b.tecla << b.modificadores << lista({b.nome}) << QStringList()
                                            << QString::fromLatin1(b.rotina) << false;
        // A refused key still reports the routine it belongs to, so a caller has to look at
        // recusada as well as at the name.
        QTest::addRow("%s disabled: the error sound", b.nome) << b.tecla << b.modificadores << QStringList()
                                                              << lista({b.nome}) << QString::fromLatin1(b.rotina)
                                                              << true;
    }
    // Both F11 buttons are enabled, so the modifier alone decides between them.
    QTest::newRow("F11 without Alt is the reversal by number")
        << int(Qt::Key_F11) << sem << lista({"B_Estorno", "b_EstornaUltimaEtiqueta"}) << QStringList()
        << QStringLiteral("B_EstornoClick") << false;
    // Alt has to be the whole modifier set, not just one of its bits. With Ctrl added, neither F11
    // routine is expected although both buttons are enabled.
    QTest::newRow("Ctrl+Alt+F11: Alt is not alone") << int(Qt::Key_F11) << int(Qt::AltModifier | Qt::ControlModifier)
                                                     << lista({"B_Estorno", "b_EstornaUltimaEtiqueta"})
                                                     << QStringList() << QString() << false;
    // B_Lote is enabled so that a table ignoring the missing Alt would wrongly answer B_LoteClick
    // and fail the row.
    QTest::newRow("F9 without Alt reads a pre-label")
        << int(Qt::Key_F9) << sem << lista({"B_Lote"}) << QStringList() << QStringLiteral("btnLerPreEtiquetaClick") << false;
    QTest::newRow("F2 focuses the product") << int(Qt::Key_F2) << sem << QStringList() << QStringList()
                                            << QStringLiteral("btnProdutoClick") << false;
    QTest::newRow("F12 with the stop panel") << int(Qt::Key_F12) << sem << lista({"+pnlParar"}) << QStringList()
                                             << QStringLiteral("b_pararClick") << false;
    // A hidden panel gives no routine and no refusal, unlike a disabled button, which is refused
    // with the error sound.
    QTest::newRow("F12 without the stop panel: nothing")
        << int(Qt::Key_F12) << sem << QStringList() << lista({"+pnlParar"}) << QString() << false;
    // The expected name here is that of the edit field, not of a click routine.
    QTest::newRow("F7 with the order barcode") << int(Qt::Key_F7) << sem << lista({"+pnlEtiqueta"}) << QStringList()
                                               << QStringLiteral("edtEtiqueta") << false;
    QTest::newRow("F7 without the order barcode: nothing")
        << int(Qt::Key_F7) << sem << QStringList() << lista({"+pnlEtiqueta"}) << QString() << false;
    // With both lists empty, the row relies on the state in which the station opens, where the lot
    // panel is expected to be hidden.
    QTest::newRow("F3 without the lot panel: internal labels")
        << int(Qt::Key_F3) << sem << QStringList() << QStringList() << QStringLiteral("teclaF3") << false;
    QTest::newRow("F3 with the lot panel: the lot grid")
        << int(Qt::Key_F3) << sem << lista({"+pnlLoteAbate"}) << QStringList() << QStringLiteral("teclaF3LoteAbate") << false;
    // BitBtn3 is enabled too, which shows that the lot confirmation comes before the weighing when
    // F5 could mean either.
    QTest::newRow("F5 with the lot confirmation") << int(Qt::Key_F5) << sem
                                                  << lista({"+pnlLoteAbate", "b_confirmaLote", "BitBtn3"})
                                                  << QStringList() << QStringLiteral("b_confirmaLoteClick") << false;
    // A disabled lot confirmation is passed over, not refused: F5 falls through to the weighing
    // and recusada stays false.
    QTest::newRow("F5 with the lot confirmation disabled: the weighing")
        << int(Qt::Key_F5) << sem << lista({"+pnlLoteAbate", "BitBtn3"}) << lista({"b_confirmaLote"})
        << QStringLiteral("BitBtn31Click") << false;
    QTest::newRow("F4 with the pallet panel") << int(Qt::Key_F4) << sem << lista({"+PnlPallet", "+b_pallet"})
                                              << QStringList() << QStringLiteral("b_palletClick") << false;
    QTest::newRow("F4 without the pallet panel: nothing")
        << int(Qt::Key_F4) << sem << QStringList() << QStringList() << QString() << false;
    QTest::newRow("F6 with the pallet to reopen") << int(Qt::Key_F6) << sem
                                                  << lista({"+PnlPallet", "+b_reabrirpallet"}) << QStringList()
                                                  << QStringLiteral("b_reabrirpalletClick") << false;
    // B_Tara is enabled, so the missing Alt is what keeps its routine from being chosen.
    QTest::newRow("F6 without Alt and without the pallet panel: nothing")
        << int(Qt::Key_F6) << sem << lista({"B_Tara"}) << QStringList() << QString() << false;
    // With no routine the key is left to the focused control, which moves its own cursor or
    // selection.
    QTest::newRow("arrows outside the lot grid: the control's own")
        << int(Qt::Key_Down) << sem << QStringList() << QStringList() << QString() << false;
}

// The routine each key runs in a state; a state whose controls the station
// does not have yet is skipped.
void TstTeclasEstacao::keyTable()
{
    QFETCH(int, tecla);
    QFETCH(int, modificadores);
    QFETCH(QStringList, ligados);
    QFETCH(QStringList, desligados);
    QFETCH(QString, rotina);
    QFETCH(bool, recusada);
    Planta planta;
    ScriptedInteraction operador;
    // Set inside the callback but read after it, because QSKIP returns only from the function it
    // stands in and would merely leave the lambda.
    bool completa = true;
    abreEstacao(planta.host, operador, 1, [&](TF_ImpressaoEtiquetas &estacao) {
        // The controls to turn off come second, so a name in both lists would end up off. If the
        // first list has an unknown name, the second is not applied at all.
        completa = ajusta(estacao, ligados, true) && ajusta(estacao, desligados, false);
        if (!completa)
            return;
        const auto teclaEstacao = estacao.TeclaEstacao(tecla, Qt::KeyboardModifiers(modificadores));
        QCOMPARE(teclaEstacao.rotina, rotina);
        QCOMPARE(teclaEstacao.recusada, recusada);
    });
    if (!completa)
        QSKIP("the station does not have these controls yet");
}

// Pressed keys reach the table from whichever control has the focus and
// are used up by it: F2 brings the focus to the product, F7 to the order
// barcode, F5 confirms the weighing only while its button is enabled and
// sounds the error while it is not.
void TstTeclasEstacao::keysReachTheStation()
{
    Planta planta;
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, 1, [&](TF_ImpressaoEtiquetas &estacao) {
        ativa(estacao);
        const auto &ui = estacao.tela();
        // Qt does not give focus to a disabled widget, so the field is enabled before F2 is
        // expected to reach it.
        ui.Edit2->setEnabled(true);
        // Focus starts on another control, so finding it on Edit2 afterwards proves that F2 moved
        // it.
        estacao.B_Sair->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), estacao.B_Sair);
        pressiona(estacao, Qt::Key_F2);
        QTRY_COMPARE(QApplication::focusWidget(), ui.Edit2);

        // F7 answers only while this panel is shown, as the rows for F7 in the table expect.
        ui.pnlEtiqueta->setVisible(true);
        ui.edtEtiqueta->setEnabled(true);
        pressiona(estacao, Qt::Key_F7);
        QTRY_COMPARE(QApplication::focusWidget(), ui.edtEtiqueta);

        // The spy counts from its creation, so it has to exist before the first F5.
        QSignalSpy confirmacoes(&estacao, &TF_ImpressaoEtiquetas::confirmacaoPesagem);
        // Counts all sounds recorded so far, including earlier ones, which is why the check below
        // compares against sonsAntes instead of a fixed number.
        const auto sons = [&] {
            int n = 0;
            for (const auto &evento : operador.events())
                n += evento.kind == QLatin1String("sound");
            return n;
        };
        ui.BitBtn3->setEnabled(false);
        const int sonsAntes = sons();
        pressiona(estacao, Qt::Key_F5);
        QCOMPARE(confirmacoes.count(), 0);
        QCOMPARE(sons(), sonsAntes + 1);
        ui.BitBtn3->setEnabled(true);
        pressiona(estacao, Qt::Key_F5);
        // The count is cumulative: 0 from the refused press plus 1 from this one.
        QCOMPARE(confirmacoes.count(), 1);
    });
}

QTEST_MAIN(TstTeclasEstacao)
#include "tst_teclas_estacao.moc"
