/*
 * Drives the search dialog and the filter dialog from code and checks both the rows they leave and
 * the SQL text they build. A test installs an onDialog callback in a ScriptedInteraction, then
 * makes the call or click that opens the dialog; the callback works the widgets and returns the
 * dialog's result code. What the callback saw goes into captured locals, which are compared after
 * the opening call has returned. One host database serves the whole run, and its items are made
 * again before every test.
 */
#include "FormsTeste.h"
#include "ScriptedInteraction.h"

#include "framework/C_FiltroGlobal2.h"
#include "framework/C_PesquisaGlobal5.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

namespace {

// Finds a button by its object name and returns null when the name is not there, so a renamed
// button shows up as a crash at click().
QToolButton *botao(QWidget &w, const char *nome) { return w.findChild<QToolButton *>(QLatin1String(nome)); }

// Reads the rows by index in result order, so comparing with its list checks the order of the rows
// as well as their content.
QStringList nomes(TCachedQuery *q)
{
    QStringList lista;
    for (int i = 0; i < q->rowCount(); ++i)
        lista << q->index(i, q->FieldIndex(QStringLiteral("NOME"))).data().toString();
    return lista;
}

const QString kItens = QStringLiteral("SELECT CODIGO, NOME, DATA FROM KORVA_PCP.TESTE_ITEM");

// Fills the first criterion of the filter dialog.
void preencheCriterio(TF_FiltroGlobal2 &f, const QString &campo, const QString &operador, const QString &valor1,
                      const QString &valor2 = QString())
{
    // The insert button is clicked only when there is no record, so a dialog that opens with a
    // kept criterion has that one edited instead of getting a second.
    if (f.Q_Criterio->RecordCount() == 0)
        botao(f, "DBNavigator1_Insert")->click();
    f.DBComboBox1->setCurrentText(campo);
    f.DBComboBox2->setCurrentText(operador);
    f.DBEdit1->setText(valor1);
    // QLineEdit::setText() does not emit textEdited, which Qt keeps for typing by the user, so the
    // signal is emitted by hand for whatever listens to it.
    emit f.DBEdit1->textEdited(valor1);
    // An empty second value leaves DBEdit2 untouched; a range such as ENTRE is the case that
    // passes one.
    if (!valor2.isEmpty()) {
        f.DBEdit2->setText(valor2);
        emit f.DBEdit2->textEdited(valor2);
    }
}

} // namespace

class TstPesquisa : public QObject {
    Q_OBJECT

    TestHostDatabase *host = nullptr;

private slots:
    void initTestCase()
    {
        host = new TestHostDatabase;
        host->syncLibrary();
    }
    void cleanupTestCase() { delete host; }
    // Qt Test calls init() before each test function and again before each data row, so no test
    // sees rows changed by another.
    void init() { criaItens(*host); }

    // An invalid QVariant as the expected code means that nothing is found. The expected codes
    // follow the items: 1 Silva, 2 D'Ávila, 3 Souza, 4 Santos.
    void pesquisaComUmaLinhaRetornaDeImediato_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QVariant>("codigo");
        QTest::newRow("single quote, capitals") << "d'á" << "RadioMaiuscula" << QVariant(2);
        QTest::newRow("small letters") << "OUZ" << "RadioMinuscula" << QVariant(3);
        QTest::newRow("identical, wrong case finds nothing") << "silva" << "RadioIdentico" << QVariant();
        QTest::newRow("identical") << "Silva" << "RadioIdentico" << QVariant(1);
    }
    void pesquisaComUmaLinhaRetornaDeImediato()
    {
        QFETCH(QString, texto);
        QFETCH(QString, modo);
        QFETCH(QVariant, codigo);
        ScriptedInteraction operador;
        bool fechouSozinho = false;
        operador.onDialog = [&](QDialog &d) {
            mostra(d);
            auto &p = static_cast<TF_PesquisaGlobal5 &>(d);
            p.findChild<QRadioButton *>(modo)->setChecked(true);
            p.Word_Search->setText(texto);
            QTest::keyClick(p.Word_Search, Qt::Key_Return);
            // Taken right after Return and before the cancel click below, so it tells whether the
            // search itself closed the dialog.
            fechouSozinho = !d.isVisible();
            // With no match the dialog stays open, and the script must close it before returning
            // its result.
            if (d.isVisible())
                botao(d, "B_Cancela")->click();
            return d.result();
        };
        QVariant resultado;
        // The number is the position of the column to return, counted from 1: here CODIGO, while
        // the next test passes 2 and gets NOME.
        F_PesquisaGlobal5->Open(kItens, 1, resultado);
        QCOMPARE(fechouSozinho, codigo.isValid());
        // A cancelled search must leave the result null, so the caller can tell it from a found
        // code.
        QCOMPARE(resultado.isNull(), !codigo.isValid());
        if (codigo.isValid())
            QCOMPARE(resultado.toInt(), codigo.toInt());
    }

    void segundaPesquisaSubstituiACondicaoEMantemAOrdem()
    {
        ScriptedInteraction operador;
        QStringList achadosPrimeira;
        QStringList sqlFinal;
        operador.onDialog = [&](QDialog &d) {
            mostra(d);
            auto &p = static_cast<TF_PesquisaGlobal5 &>(d);
            p.RadioMaiuscula->setChecked(true);
            // The title click sorts by NOME before any search; both searches that follow must keep
            // that order.
            p.DBGrid1TitleClick(p.Query->FieldIndex(QStringLiteral("NOME")));
            p.ComboBox2->setCurrentText(QStringLiteral("Iniciado"));
            QTest::keyClicks(p.Word_Search, QStringLiteral("s"));
            botao(d, "B_Localiza")->click();
            achadosPrimeira = nomes(p.Query);
            p.Word_Search->clear();
            QTest::keyClicks(p.Word_Search, QStringLiteral("sa"));
            // "sa" matches only Santos, so this search closes the dialog with the name as result
            // and no further click is needed.
            botao(d, "B_Localiza")->click();
            sqlFinal = p.Query->SQL;
            return d.result();
        };
        QVariant resultado;
        F_PesquisaGlobal5->Open(kItens, 2, resultado);
        // Alphabetical order, which differs from the order by code (Silva, Souza, Santos), so the
        // sort is checked too.
        QCOMPARE(achadosPrimeira, (QStringList{QStringLiteral("Santos"), QStringLiteral("Silva"), QStringLiteral("Souza")}));
        QCOMPARE(resultado.toString(), QStringLiteral("Santos"));
        // One WHERE line after two searches shows that the second condition took the place of the
        // first instead of being added to it.
        QCOMPARE(sqlFinal.filter(QRegularExpression(QStringLiteral("^WHERE "))).size(), 1);
        QCOMPARE(sqlFinal.filter(kMarcadorWhere).size(), 1);
        QCOMPARE(sqlFinal.last(), QStringLiteral("ORDER BY \"NOME\""));
        // No apostrophe in the statement means that the typed text was not written into it as a
        // literal.
        QVERIFY(!sqlFinal.join(u'\n').contains(u'\''));
    }

    void filtroEntreDatas()
    {
        ListaTeste lista;
        mostra(lista);
        ScriptedInteraction operador;
        operador.onDialog = [&](QDialog &d) {
            mostra(d);
            auto &f = static_cast<TF_FiltroGlobal2 &>(d);
            preencheCriterio(f, QStringLiteral("DATA"), QStringLiteral("ENTRE"), QStringLiteral("02/01/2026"),
                             QStringLiteral("03/01/2026"));
            botao(d, "B_OK")->click();
            return d.result();
        };
        botao(lista, "B_Filtro")->click();
        // Both ends of the range count: the items of 2 and 3 January are the two expected.
        QCOMPARE(nomes(lista.MainTable), (QStringList{QStringLiteral("D'Ávila"), QStringLiteral("Souza")}));
        // The filter must go in before the ORDER BY, which has to stay the last line.
        QCOMPARE(lista.MainTable->SQL.last(), QStringLiteral("ORDER BY CODIGO"));
        QCOMPARE(lista.Q_Criterio_Filtro2->RecordCount(), 1);

        // The kept criterion comes back; a title click keeps the filter.
        int criterios = 0;
        // Replaces the first callback for the second opening; it only counts the criteria and
        // rejects, which must leave the filter as it was.
        operador.onDialog = [&](QDialog &d) {
            criterios = static_cast<TF_FiltroGlobal2 &>(d).Q_Criterio->RecordCount();
            return int(QDialog::Rejected);
        };
        botao(lista, "B_Filtro")->click();
        QCOMPARE(criterios, 1);
        lista.CliqueTitulo(lista.MainTable->FieldIndex(QStringLiteral("NOME")));
        QCOMPARE(nomes(lista.MainTable), (QStringList{QStringLiteral("D'Ávila"), QStringLiteral("Souza")}));
    }

    void filtroComDataInvalidaAvisaEMantemOsCriterios()
    {
        ListaTeste lista;
        mostra(lista);
        const QStringList sqlAntes = lista.MainTable->SQL;
        ScriptedInteraction operador;
        bool continuouAberto = false;
        QString valorMantido;
        operador.onDialog = [&](QDialog &d) {
            // The error message arrives through the same callback while the filter dialog is still
            // open, so it has to be told apart by name before the cast below.
            if (d.objectName() == QLatin1String("F_Erro"))
                return int(QDialog::Accepted);
            mostra(d);
            auto &f = static_cast<TF_FiltroGlobal2 &>(d);
            // 31/02/2026 has the right format but is no day of the calendar, so checking the
            // pattern alone would let it through.
            preencheCriterio(f, QStringLiteral("DATA"), QStringLiteral("IGUAL"), QStringLiteral("31/02/2026"));
            botao(d, "B_OK")->click();
            continuouAberto = d.isVisible();
            valorMantido = f.DBEdit1->text();
            botao(d, "B_Cancela")->click();
            return d.result();
        };
        botao(lista, "B_Filtro")->click();
        QVERIFY(continuouAberto);
        QCOMPARE(valorMantido, QStringLiteral("31/02/2026"));
        QVERIFY(operador.texts().contains(QStringLiteral("Data Inválida!\nFormato válido : DD/MM/AAAA")));
        QCOMPARE(lista.MainTable->SQL, sqlAntes);
        QCOMPARE(lista.MainTable->RecordCount(), 4);
        // Nothing was accepted, so the list keeps no criterion for the next opening.
        QCOMPARE(lista.Q_Criterio_Filtro2->RecordCount(), 0);
    }

    void filtroCriteriosDiversos_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("operador");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QStringList>("esperados");
        QTest::newRow("text with a quote") << "NOME" << "IGUAL" << "D'Ávila" << QStringList{"D'Ávila"};
        QTest::newRow("starts") << "NOME" << "INICIADO" << "S" << QStringList{"Silva", "Souza", "Santos"};
        QTest::newRow("list of numbers") << "CODIGO" << "DENTRO" << "1, 4" << QStringList{"Silva", "Santos"};
        QTest::newRow("greater number") << "PRECO" << "MAIOR" << "10" << QStringList{"Silva", "Santos"};
        // Taken as a value it matches no name, hence the empty list; taken as SQL, OR 1=1 would
        // bring all four rows.
        QTest::newRow("an attempt at SQL stays a value")
            << "NOME" << "CONTENDO" << "' OR 1=1 --" << QStringList{};
    }
    void filtroCriteriosDiversos()
    {
        QFETCH(QString, campo);
        QFETCH(QString, operador);
        QFETCH(QString, valor);
        QFETCH(QStringList, esperados);
        ListaTeste lista;
        mostra(lista);
        // Named apart from the other tests' operador because QFETCH already declares a variable
        // with that name here.
        ScriptedInteraction operadorTela;
        operadorTela.onDialog = [&](QDialog &d) {
            mostra(d);
            preencheCriterio(static_cast<TF_FiltroGlobal2 &>(d), campo, operador, valor);
            botao(d, "B_OK")->click();
            return d.result();
        };
        botao(lista, "B_Filtro")->click();
        QCOMPARE(nomes(lista.MainTable), esperados);
        // Typed values travel as parameters, never as text of the statement.
        QVERIFY(!lista.MainTable->SQL.join(u'\n').contains(u'\''));
    }

    // The criterion is filled in completely before the cancel, so the statement, the four rows and
    // the empty kept criteria show that it was dropped.
    void filtroCanceladoNaoMudaALista()
    {
        ListaTeste lista;
        mostra(lista);
        const QStringList sqlAntes = lista.MainTable->SQL;
        ScriptedInteraction operador;
        operador.onDialog = [&](QDialog &d) {
            mostra(d);
            preencheCriterio(static_cast<TF_FiltroGlobal2 &>(d), QStringLiteral("NOME"), QStringLiteral("IGUAL"),
                             QStringLiteral("Silva"));
            botao(d, "B_Cancela")->click();
            return d.result();
        };
        botao(lista, "B_Filtro")->click();
        QCOMPARE(lista.MainTable->SQL, sqlAntes);
        QCOMPARE(lista.MainTable->RecordCount(), 4);
        QCOMPARE(lista.Q_Criterio_Filtro2->RecordCount(), 0);
    }
};

// QTEST_MAIN creates the QApplication that widgets need; the moc file is included because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(TstPesquisa)
#include "tst_pesquisa.moc"
