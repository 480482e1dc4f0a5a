/*
 * Drives real forms with synthetic keys and clicks and checks where focus, visibility and the
 * dialog result end up. TelaTeste shows the rules of an ordinary screen and DialogoTeste those of
 * a dialog, which differ for Enter in a memo and for Esc. Each test builds its own form, while one
 * TestHostDatabase serves them all from initTestCase to cleanupTestCase.
 */
#include "ScriptedInteraction.h"
#include "TestHostDatabase.h"

#include "entry/Errors.h"
#include "framework/C_Filter5.h"
#include "framework/C_Form5.h"
#include "framework/C_Login.h"
#include "framework/EventosSaida.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A screen with an edit, a memo, a four-column grid and another edit, in
// that tab order; it counts how often it was closed and how often B_Sair
// ran the screen's own extra handler.
class TelaTeste : public TF_Single_Form5 {
public:
    TelaTeste()
    {
        edtPrimeiro->setObjectName(QStringLiteral("edtPrimeiro"));
        Memo1->setObjectName(QStringLiteral("Memo1"));
        Grade->setObjectName(QStringLiteral("Grade"));
        edtUltimo->setObjectName(QStringLiteral("edtUltimo"));
        // Four columns give the wrap from 3 to 0 a place to happen, and two rows let a test see
        // whether the row changed.
        modelo.setColumnCount(4);
        modelo.setRowCount(2);
        Grade->setModel(&modelo);
        auto *layout = new QVBoxLayout(Corpo);
        layout->addWidget(edtPrimeiro);
        layout->addWidget(Memo1);
        layout->addWidget(Grade);
        layout->addWidget(edtUltimo);
        // This runs beside the form's own handling of the button, so the count tells whether Esc
        // goes through B_Sair or closes the form by another way.
        connect(B_Sair, &QToolButton::clicked, this, [this] { ++cliquesSair; });
    }
    // Qt's default tab order follows construction, so the order of these declarations matters for
    // where Enter goes, not just the order in the layout.
    QLineEdit *edtPrimeiro = new QLineEdit(Corpo);
    QPlainTextEdit *Memo1 = new QPlainTextEdit(Corpo);
    QTableView *Grade = new QTableView(Corpo);
    QLineEdit *edtUltimo = new QLineEdit(Corpo);
    QStandardItemModel modelo;
    int cliquesSair = 0;
    int fechamentos = 0;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        // Counted before the base class decides, so a close that it refuses would count as well.
        ++fechamentos;
        TF_Single_Form5::closeEvent(event);
    }
};

// A dialog whose field refuses the value "ruim" when it is left.
class DialogoTeste : public TFilter5 {
public:
    DialogoTeste()
    {
        edtValor->setObjectName(QStringLiteral("edtValor"));
        Memo1->setObjectName(QStringLiteral("Memo1"));
        auto *layout = new QVBoxLayout(Corpo);
        layout->addWidget(edtValor);
        layout->addWidget(Memo1);
        // Throwing is how a field refuses its value: the framework shows the text in F_Erro and
        // the focus stays on the field.
        OnExit->define(edtValor, [this] {
            if (edtValor->text() == QLatin1String("ruim"))
                throw EKorva(QStringLiteral("Valor recusado"));
        });
    }
    QLineEdit *edtValor = new QLineEdit(Corpo);
    QPlainTextEdit *Memo1 = new QPlainTextEdit(Corpo);
};

// QVERIFY leaves the function it stands in, so this helper has to return void, and a failure here
// returns to the test rather than ending it.
void mostra(QWidget &w)
{
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

} // namespace

class TstBaseForms : public QObject {
    Q_OBJECT

    TestHostDatabase *host = nullptr;

private slots:
    void initTestCase()
    {
        host = new TestHostDatabase;
        host->syncLibrary();
    }
    void cleanupTestCase() { delete host; }

    // Each row gives the starting column and the one Enter must reach; past the last of the four,
    // 3 goes back to 0.
    void enterNaGradeCiclaColunas_data()
    {
        QTest::addColumn<int>("coluna");
        QTest::addColumn<int>("esperada");
        QTest::newRow("first to second") << 0 << 1;
        QTest::newRow("third to fourth") << 2 << 3;
        QTest::newRow("fourth back to first") << 3 << 0;
    }
    void enterNaGradeCiclaColunas()
    {
        QFETCH(int, coluna);
        QFETCH(int, esperada);
        TelaTeste tela;
        mostra(tela);
        tela.Grade->setFocus();
        // Row 1 is the last row, so the checks also show that Enter at column 3 neither moves to
        // another row nor leaves the grid.
        tela.Grade->setCurrentIndex(tela.modelo.index(1, coluna));
        QTest::keyClick(tela.Grade, Qt::Key_Return);
        QCOMPARE(tela.Grade->currentIndex().column(), esperada);
        QCOMPARE(tela.Grade->currentIndex().row(), 1);
        QCOMPARE(QApplication::focusWidget(), tela.Grade);
    }

    void enterMoveParaOProximoCampo()
    {
        TelaTeste tela;
        mostra(tela);
        tela.edtPrimeiro->setFocus();
        QTest::keyClick(tela.edtPrimeiro, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), tela.Memo1);
        // A memo of a screen keeps Enter for a new line.
        QTest::keyClicks(tela.Memo1, QStringLiteral("a"));
        QTest::keyClick(tela.Memo1, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), tela.Memo1);
        QCOMPARE(tela.Memo1->toPlainText(), QStringLiteral("a\n"));
    }

    void escEquivaleAoBotaoSair_data()
    {
        QTest::addColumn<bool>("porEsc");
        QTest::newRow("Esc") << true;
        QTest::newRow("B_Sair") << false;
    }
    // Both routes must have the same effect: one click of B_Sair, one close and a hidden form. A
    // count of 2 would mean that Esc closed the form and pressed the button separately.
    void escEquivaleAoBotaoSair()
    {
        QFETCH(bool, porEsc);
        TelaTeste tela;
        mostra(tela);
        tela.edtPrimeiro->setFocus();
        if (porEsc)
            QTest::keyClick(tela.edtPrimeiro, Qt::Key_Escape);
        else
            tela.findChild<QToolButton *>(QStringLiteral("B_Sair"))->click();
        QCOMPARE(tela.cliquesSair, 1);
        QCOMPARE(tela.fechamentos, 1);
        QVERIFY(!tela.isVisible());
    }

    void okComValidacaoRecusadaMantemODialogo()
    {
        ScriptedInteraction operador;
        DialogoTeste dialogo;
        mostra(dialogo);
        dialogo.edtValor->setFocus();
        QTest::keyClicks(dialogo.edtValor, QStringLiteral("ruim"));
        // click() does not move the focus, so the edit is not left by itself; the dialog has to
        // run the field's exit handler before it accepts.
        dialogo.findChild<QToolButton *>(QStringLiteral("SpeedButton2"))->click();
        QVERIFY(dialogo.isVisible());
        // Rejected is also the result a dialog starts with, so this shows that the refused OK did
        // not set Accepted.
        QCOMPARE(dialogo.result(), int(QDialog::Rejected));
        QCOMPARE(operador.texts(), QStringList{QStringLiteral("Valor recusado")});
        QCOMPARE(operador.events().first().name, QStringLiteral("F_Erro"));
        QCOMPARE(QApplication::focusWidget(), dialogo.edtValor);

        // With a value the handler takes, the same button closes the dialog, so the earlier
        // refusal leaves no lasting block.
        dialogo.edtValor->setText(QStringLiteral("bom"));
        dialogo.findChild<QToolButton *>(QStringLiteral("SpeedButton2"))->click();
        QVERIFY(!dialogo.isVisible());
        QCOMPARE(dialogo.result(), int(QDialog::Accepted));
    }

    void dialogoMoveEnterMesmoNoMemoEIgnoraEsc()
    {
        DialogoTeste dialogo;
        mostra(dialogo);
        dialogo.edtValor->setFocus();
        QTest::keyClick(dialogo.edtValor, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), dialogo.Memo1);
        // Unlike on a screen, Enter in a dialog's memo moves on, and the empty text below proves
        // that no line break was left behind.
        QTest::keyClick(dialogo.Memo1, Qt::Key_Return);
        QVERIFY(QApplication::focusWidget() != dialogo.Memo1);
        QCOMPARE(dialogo.Memo1->toPlainText(), QString());
        // A plain QDialog rejects on Esc, so staying visible depends on the framework holding the
        // key back.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(dialogo.isVisible());
    }

    void senhaDoLoginEmMinusculas()
    {
        TCF_Login login;
        mostra(login);
        login.Edit2->setFocus();
        // Typed as keys because the conversion concerns input. text() returns the real characters
        // even while the edit shows a mask, so the lower case can be compared.
        QTest::keyClicks(login.Edit2, QStringLiteral("SeNhA1"));
        QCOMPARE(login.Edit2->text(), QStringLiteral("senha1"));
        QCOMPARE(login.Edit2->echoMode(), QLineEdit::Password);
    }
};

// The Q_OBJECT class is defined in this .cpp, so the moc output has to be included after it.
QTEST_MAIN(TstBaseForms)
#include "tst_baseforms.moc"
