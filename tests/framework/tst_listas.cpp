/*
 * Takes the list and detail screens through rights, sorting, saving, closing, deleting and
 * languages, and compares the form, the cached query and the database after each step. Tests that
 * open the detail put the operator's actions in onDialog, which runs while AlteraRegistro or
 * NovoRegistro has the form open; answers supplies the replies to the questions that come up
 * meanwhile. init restores the rows, the rights and the language, so a test may change them
 * freely.
 */
#include "FormsTeste.h"
#include "ScriptedInteraction.h"

#include "entry/Errors.h"
#include "entry/U_Datamodule_Library.h"
#include "entry/U_KORVA.h"

#include <QAction>
#include <QHeaderView>
#include <QToolButton>
#include <QtTest>

namespace {

// List and detail use the same names for their commands, so w decides which screen's button is
// meant. A name that is not found gives null, and the tests use the result unchecked. The same
// goes for item.
QToolButton *botao(QWidget &w, const char *nome) { return w.findChild<QToolButton *>(QLatin1String(nome)); }
QAction *item(QWidget &w, const char *nome) { return w.findChild<QAction *>(QLatin1String(nome)); }

// The operator replaces a field's text by typing.
void digita(QLineEdit *campo, const QString &texto)
{
    campo->setFocus();
    // With everything selected, the first key replaces the old text. Keys are sent rather than
    // setText so that the field sees an edit by the operator.
    campo->selectAll();
    QTest::keyClicks(campo, texto);
}

// coluna is a logical index, and the column must be scrolled into view, because the click is aimed
// at viewport coordinates.
void clicaTitulo(QTableView *grade, int coluna)
{
    // A header takes its mouse events on the viewport. The middle of the section keeps clear of
    // the borders, where a press would resize: a section at 100 with width 200 is clicked at 200.
    QHeaderView *h = grade->horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(coluna) + h->sectionSize(coluna) / 2, h->height() / 2));
}

} // namespace

class TstListas : public QObject {
    Q_OBJECT

    TestHostDatabase *host = nullptr;

    // Reads the table itself and not MainTable, so it shows what was really saved. A missing row
    // gives an empty string, which the tests use as proof that a code is absent.
    QString nomeNoBanco(int codigo)
    {
        return host->value(QStringLiteral("SELECT NOME FROM KORVA_PCP.TESTE_ITEM WHERE CODIGO = ?"), {codigo}).toString();
    }
    int itensNoBanco() { return host->value(QStringLiteral("SELECT COUNT(*) FROM KORVA_PCP.TESTE_ITEM")).toInt(); }

private slots:
    void initTestCase()
    {
        host = new TestHostDatabase;
        host->syncLibrary();
    }
    void cleanupTestCase() { delete host; }
    // Also runs before each data row, so deletions and edits by one row are not seen by the next.
    void init()
    {
        criaItens(*host);
        defineRestricoes(*host, 0, 0, 0);
        // idiomasDosFormularios leaves its last language switched on, and the other tests compare
        // Portuguese texts.
        DataModule_Library->siLangDispatcher_Main->setActiveLanguage(1);
    }

    // Each row gives the restrictions and the state they must lead to. An empty list leaves just
    // insertion on, since there is no row to alter or delete.
    void direitosLigamOsComandos_data()
    {
        QTest::addColumn<int>("noInsert");
        QTest::addColumn<int>("noDelete");
        QTest::addColumn<bool>("vazia");
        QTest::addColumn<bool>("novo");
        QTest::addColumn<bool>("altera");
        QTest::addColumn<bool>("exclui");
        QTest::newRow("no restriction") << 0 << 0 << false << true << true << true;
        QTest::newRow("may not insert") << 1 << 0 << false << false << true << true;
        QTest::newRow("may not delete") << 0 << 1 << false << true << true << false;
        QTest::newRow("empty list") << 0 << 0 << true << true << false << false;
    }
    void direitosLigamOsComandos()
    {
        QFETCH(int, noInsert);
        QFETCH(int, noDelete);
        QFETCH(bool, vazia);
        QFETCH(bool, novo);
        QFETCH(bool, altera);
        QFETCH(bool, exclui);
        // Set before the list is built, so it starts with these rights. The update right stays
        // granted here; semDireitoDeAlterarAbreSoParaLeitura covers its loss.
        defineRestricoes(*host, noInsert, 0, noDelete);
        if (vazia)
            host->exec(QStringLiteral("DELETE FROM KORVA_PCP.TESTE_ITEM"));
        ListaTeste lista;
        mostra(lista);
        QCOMPARE(botao(lista, "B_Novo")->isEnabled(), novo);
        QCOMPARE(item(lista, "Novo1")->isEnabled(), novo);
        QCOMPARE(botao(lista, "B_Altera")->isEnabled(), altera);
        QCOMPARE(item(lista, "Altera1")->isEnabled(), altera);
        QCOMPARE(botao(lista, "B_Exclui")->isEnabled(), exclui);
        QCOMPARE(item(lista, "Exclui1")->isEnabled(), exclui);
        // Printing depends on there being rows, not on any of the rights.
        QCOMPARE(botao(lista, "B_Print")->isEnabled(), !vazia);
        QCOMPARE(item(lista, "Imprime1")->isEnabled(), !vazia);
    }

    void listaSaiPeloSairENaoPeloEsc()
    {
        ListaTeste lista;
        mostra(lista);
        lista.Grade->setFocus();
        // Esc closes other screens, but a list has to stay open.
        QTest::keyClick(lista.Grade, Qt::Key_Escape);
        QVERIFY(lista.isVisible());
        // The key goes straight to the grid without a window manager, so the form itself must
        // handle Alt+F4.
        QTest::keyClick(lista.Grade, Qt::Key_F4, Qt::AltModifier);
        QVERIFY(!lista.isVisible());
    }

    void segundoCliqueNoTituloSubstituiAOrdem()
    {
        ListaTeste lista;
        mostra(lista);
        // NOME first and then PRECO: the second order must replace the first, as two ORDER BY
        // lines would make the query invalid.
        clicaTitulo(lista.Grade, 1);
        clicaTitulo(lista.Grade, 3);
        const QStringList sql = lista.MainTable->SQL;
        QCOMPARE(sql.filter(kMarcadorOrderBy).size(), 1);
        QCOMPARE(sql.filter(QStringLiteral("ORDER BY \"")).size(), 1);
        QCOMPARE(sql.last(), QStringLiteral("ORDER BY \"PRECO\""));
        // Both markers have to survive a sort, otherwise a later one would have no place to put
        // its clause.
        QCOMPARE(sql.filter(kMarcadorWhere).size(), 1);
        QStringList codigos;
        for (int i = 0; i < lista.MainTable->rowCount(); ++i)
            codigos << lista.MainTable->index(i, 0).data().toString();
        // Rising prices 3.25, 7, 10.5 and 12 give codes 3, 2, 1 and 4, so the rows were really
        // read again in the new order.
        QCOMPARE(codigos, (QStringList{QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("4")}));
    }

    void gravacaoQueFalhaDesfazEFicaNaTela()
    {
        ListaTeste lista;
        mostra(lista);
        // Record numbers start at 0, so this is the row with code 1, the one checked at the end.
        lista.MainTable->setRecNo(0);
        DetalheTeste detalhe(lista.MainTable);
        // OnCommit is the screen's own part of the save; an exception from it has to undo the
        // whole save.
        detalhe.OnCommit = [](bool) { throw EKorva(QStringLiteral("Lote bloqueado")); };
        ScriptedInteraction operador;
        bool continuouAberta = false;
        TCachedQuery::TState estado = TCachedQuery::dsInactive;
        operador.onDialog = [&](QDialog &d) {
            // The error form comes through this callback as well. It is accepted at once, and the
            // script below runs for the detail alone.
            if (&d != &detalhe)
                return int(QDialog::Accepted);
            mostra(d);
            digita(detalhe.edtNome, QStringLiteral("Silveira"));
            botao(detalhe, "B_Grava")->click();
            continuouAberta = detalhe.isVisible();
            estado = lista.MainTable->State();
            // Without the handler the second click succeeds with the text already typed, which
            // proves that the failure did not lose the input.
            detalhe.OnCommit = nullptr;
            botao(detalhe, "B_Grava")->click();
            return detalhe.result();
        };
        detalhe.AlteraRegistro(lista.MainTable);
        QVERIFY(continuouAberta);
        // The query is still editing after the failure; had it gone back to browsing, the second
        // save would have had nothing to write.
        QCOMPARE(estado, TCachedQuery::dsEdit);
        QVERIFY(operador.texts().contains(QStringLiteral("Lote bloqueado")));
        QVERIFY(!detalhe.isVisible());
        QCOMPARE(nomeNoBanco(1), QStringLiteral("Silveira"));
        QVERIFY(!lista.MainTable->UpdatesPending());
    }

    void falhaNaGravacaoNaoDeixaNadaNoBanco()
    {
        ListaTeste lista;
        mostra(lista);
        DetalheTeste detalhe(lista.MainTable);
        // The row is written, then the screen's own write fails: both go.
        detalhe.OnCommit = [](bool) {
            TQuery q;
            // Code 1 exists already, so the primary key rejects this insert after the new row 9
            // has been written.
            q.setSql(QStringLiteral("INSERT INTO KORVA_PCP.TESTE_ITEM (CODIGO, NOME) VALUES (1, 'repetido')"));
            q.ExecSQL();
        };
        ScriptedInteraction operador;
        // Answers the question that B_Sair asks about the unsaved row, so the operator gives it
        // up.
        operador.answers = {QMessageBox::No};
        operador.onDialog = [&](QDialog &d) {
            if (&d != &detalhe)
                return int(QDialog::Accepted);
            mostra(d);
            QTest::keyClicks(detalhe.edtCodigo, QStringLiteral("9"));
            QTest::keyClick(detalhe.edtCodigo, Qt::Key_Return);
            QTest::keyClicks(detalhe.edtNome, QStringLiteral("Novo"));
            botao(detalhe, "B_Grava")->click();
            // Should the save wrongly close the form, the script stops here and the checks after
            // NovoRegistro report it.
            if (!detalhe.isVisible())
                return int(QDialog::Accepted);
            botao(detalhe, "B_Sair")->click();
            return detalhe.result();
        };
        detalhe.NovoRegistro(lista.MainTable);
        QCOMPARE(itensNoBanco(), 4);
        QVERIFY(nomeNoBanco(9).isEmpty());
        // The abandoned row must also leave the cached query, not just the table; otherwise the
        // list would show 5.
        QCOMPARE(lista.MainTable->RecordCount(), 4);
        QVERIFY(!lista.MainTable->UpdatesPending());
    }

    void novoGravaEPreparaOutraLinha()
    {
        ListaTeste lista;
        mostra(lista);
        DetalheTeste detalhe(lista.MainTable);
        ScriptedInteraction operador;
        TCachedQuery::TState estado = TCachedQuery::dsInactive;
        QWidget *foco = nullptr;
        operador.onDialog = [&](QDialog &d) {
            mostra(d);
            QTest::keyClicks(detalhe.edtCodigo, QStringLiteral("5"));
            QTest::keyClick(detalhe.edtCodigo, Qt::Key_Return);
            QTest::keyClicks(detalhe.edtNome, QStringLiteral("Pereira"));
            // In the detail this button first saves the row being entered and then starts another,
            // so Pereira is stored without a click on B_Grava.
            botao(detalhe, "B_Novo")->click();
            estado = lista.MainTable->State();
            foco = QApplication::focusWidget();
            botao(detalhe, "B_Sair")->click();
            return detalhe.result();
        };
        detalhe.NovoRegistro(lista.MainTable);
        QCOMPARE(nomeNoBanco(5), QStringLiteral("Pereira"));
        QCOMPARE(estado, TCachedQuery::dsInsert);
        // The focus returns to FirstTabField, ready for the next code.
        QCOMPARE(foco, detalhe.edtCodigo);
        // The new, untouched row goes without a question.
        QCOMPARE(operador.events().size(), 1);
        QCOMPARE(lista.MainTable->RecordCount(), 5);
        QVERIFY(!lista.MainTable->UpdatesPending());
    }

    void fecharComAlteracaoPerguntaECancelaMantem()
    {
        ListaTeste lista;
        mostra(lista);
        DetalheTeste detalhe(lista.MainTable);
        ScriptedInteraction operador;
        // Used in order: the first Esc is answered with Cancel and keeps the form, the second with
        // No and drops the change.
        operador.answers = {QMessageBox::Cancel, QMessageBox::No};
        QString digitadoAposCancelar;
        bool abertaAposCancelar = false;
        operador.onDialog = [&](QDialog &d) {
            mostra(d);
            digita(detalhe.edtNome, QStringLiteral("Xavier"));
            QTest::keyClick(detalhe.edtNome, Qt::Key_Escape);
            abertaAposCancelar = detalhe.isVisible();
            digitadoAposCancelar = detalhe.edtNome->text();
            QTest::keyClick(detalhe.edtNome, Qt::Key_Escape);
            return detalhe.result();
        };
        detalhe.AlteraRegistro(lista.MainTable);
        const auto eventos = operador.events();
        // The detail itself is the first event and the two questions follow, which is why index 1
        // is a question.
        QCOMPARE(eventos.size(), 3);
        QCOMPARE(eventos[1].text, QStringLiteral("Dados alterados. Deseja gravar o registro?"));
        QCOMPARE(eventos[1].caption, QStringLiteral("Confirmação"));
        QVERIFY(abertaAposCancelar);
        QCOMPARE(digitadoAposCancelar, QStringLiteral("Xavier"));
        QVERIFY(!detalhe.isVisible());
        // After No the cached row goes back to its old value too, so list and database agree.
        QCOMPARE(lista.MainTable->FieldByName(QStringLiteral("NOME")).toString(), QStringLiteral("Silva"));
        QCOMPARE(nomeNoBanco(1), QStringLiteral("Silva"));
    }

    void semDireitoDeAlterarAbreSoParaLeitura()
    {
        defineRestricoes(*host, 0, 1, 0);
        ListaTeste lista;
        mostra(lista);
        DetalheTeste detalhe(lista.MainTable);
        // Kept for the end of the test, where the grid must get back exactly these triggers.
        const auto gatilhosPadrao = detalhe.SubGrade->editTriggers();
        ScriptedInteraction operador;
        QStringList habilitados;
        // Starts with a value different from the expected one, so a callback that did not run
        // would be noticed.
        QAbstractItemView::EditTriggers gatilhos = QAbstractItemView::AllEditTriggers;
        operador.onDialog = [&](QDialog &d) {
            mostra(d);
            // Collects all commands still enabled, instead of checking known ones, so that a
            // command added later and left on would also fail the test.
            for (QToolButton *b : d.findChildren<QToolButton *>())
                if (b->isEnabled())
                    habilitados << b->objectName();
            for (QAction *a : d.findChildren<QAction *>())
                if (a->isEnabled() && !a->isSeparator())
                    habilitados << a->objectName();
            gatilhos = detalhe.SubGrade->editTriggers();
            // The typing must not count as a change: Esc then closes without a question and the
            // detail stays the single event.
            QTest::keyClicks(detalhe.edtNome, QStringLiteral("zz"));
            QTest::keyClick(detalhe.edtNome, Qt::Key_Escape);
            return detalhe.result();
        };
        detalhe.AlteraRegistro(lista.MainTable);
        // Sorted so that the comparison does not depend on the order in which findChildren returns
        // them.
        habilitados.sort();
        QCOMPARE(habilitados, (QStringList{QStringLiteral("B_Sair"), QStringLiteral("Sair1")}));
        QCOMPARE(gatilhos, QAbstractItemView::NoEditTriggers);
        QCOMPARE(operador.events().size(), 1);
        QVERIFY(!detalhe.isVisible());

        // The next insertion gives the commands back.
        defineRestricoes(*host, 0, 0, 0);
        operador.answers = {QMessageBox::No};
        bool gravaHabilitado = false;
        operador.onDialog = [&](QDialog &d) {
            mostra(d);
            gravaHabilitado = botao(d, "B_Grava")->isEnabled() && item(d, "Grava1")->isEnabled();
            botao(d, "B_Sair")->click();
            return detalhe.result();
        };
        // The same detail object is opened again, so the read-only state has to be worked out anew
        // at each opening and not just once.
        detalhe.NovoRegistro(lista.MainTable);
        QVERIFY(gravaHabilitado);
        QCOMPARE(detalhe.SubGrade->editTriggers(), gatilhosPadrao);
    }

    // Without a question retorno decides: 6 deletes and 7 does not. With a question the operator's
    // answer decides; those rows carry the opposite retorno to show that it is then ignored.
    void exclusaoPorPerguntaOuRetorno_data()
    {
        QTest::addColumn<bool>("pergunta");
        QTest::addColumn<int>("retorno");
        QTest::addColumn<int>("resposta");
        QTest::addColumn<bool>("excluiu");
        QTest::addColumn<int>("mensagens");
        QTest::newRow("no question, 6") << false << 6 << int(QMessageBox::NoButton) << true << 0;
        QTest::newRow("no question, 7") << false << 7 << int(QMessageBox::NoButton) << false << 0;
        QTest::newRow("asked, yes") << true << 7 << int(QMessageBox::Yes) << true << 1;
        QTest::newRow("asked, no") << true << 6 << int(QMessageBox::No) << false << 1;
    }
    void exclusaoPorPerguntaOuRetorno()
    {
        QFETCH(bool, pergunta);
        QFETCH(int, retorno);
        QFETCH(int, resposta);
        QFETCH(bool, excluiu);
        QFETCH(int, mensagens);
        ListaTeste lista;
        mostra(lista);
        // Index 1 is the row with code 2, whose absence is checked below.
        lista.MainTable->setRecNo(1);
        DetalheTeste detalhe(lista.MainTable);
        bool dentroDaTransacao = false;
        // OnCommit receives true for a deletion. The flag stays false when the deletion is
        // declined, since no save takes place.
        detalhe.OnCommit = [&](bool excluindo) { dentroDaTransacao = excluindo; };
        ScriptedInteraction operador;
        // NoButton marks the rows in which no question may come up, so no answer is scripted.
        if (resposta != QMessageBox::NoButton)
            operador.answers = {QMessageBox::StandardButton(resposta)};
        detalhe.ExcluiRegistro(lista.MainTable, pergunta, retorno);
        QCOMPARE(operador.events().size(), mensagens);
        if (mensagens)
            QCOMPARE(operador.events().first().text, QStringLiteral("Deseja excluir registro?"));
        QCOMPARE(itensNoBanco(), excluiu ? 3 : 4);
        QCOMPARE(nomeNoBanco(2).isEmpty(), excluiu);
        QCOMPARE(dentroDaTransacao, excluiu);
        QCOMPARE(lista.MainTable->RecordCount(), excluiu ? 3 : 4);
        QVERIFY(!lista.MainTable->UpdatesPending());
    }

    // A value its field refuses stops the save before anything is written
    // and keeps the form open on that field, whether "&Grava" or closing
    // with "save" started it.
    void valorRecusadoFicaNaTela_data()
    {
        QTest::addColumn<bool>("fechando");
        QTest::newRow("&Grava") << false;
        QTest::newRow("closing") << true;
    }
    void valorRecusadoFicaNaTela()
    {
        QFETCH(bool, fechando);
        ListaTeste lista;
        mostra(lista);
        lista.MainTable->setRecNo(0);
        DetalheTeste detalhe(lista.MainTable);
        ScriptedInteraction operador;
        // Yes is the reply to the question on closing, which sends that route into the same save
        // as B_Grava.
        operador.answers = {QMessageBox::Yes, QMessageBox::No};
        bool continuouAberta = false;
        QWidget *foco = nullptr;
        operador.onDialog = [&](QDialog &d) {
            if (&d != &detalhe)
                return int(QDialog::Accepted);
            mostra(d);
            // The name is valid and typed first, so a save that wrote fields before checking the
            // code would leave Silveira in the table.
            digita(detalhe.edtNome, QStringLiteral("Silveira"));
            digita(detalhe.edtCodigo, QStringLiteral("abc"));
            if (fechando)
                QTest::keyClick(detalhe.edtCodigo, Qt::Key_Escape);
            else
                botao(detalhe, "B_Grava")->click();
            continuouAberta = detalhe.isVisible();
            foco = QApplication::focusWidget();
            // The operator gives up: the changes go.
            digita(detalhe.edtCodigo, QStringLiteral("1"));
            // Replaces what is left of the answers. On the B_Grava route the Yes has not been used
            // yet and would save the row here.
            operador.answers = {QMessageBox::No};
            botao(detalhe, "B_Sair")->click();
            return detalhe.result();
        };
        detalhe.AlteraRegistro(lista.MainTable);
        QVERIFY(continuouAberta);
        QCOMPARE(foco, detalhe.edtCodigo);
        QVERIFY(operador.texts().contains(QStringLiteral("'abc' is not a valid number")));
        QCOMPARE(nomeNoBanco(1), QStringLiteral("Silva"));
        QCOMPARE(itensNoBanco(), 4);
    }

    // Another session deleted the row since the list read it: the save or
    // the deletion fails, and nothing of it stays.
    void gravacaoQueNaoAlcancaALinhaFalha()
    {
        ListaTeste lista;
        mostra(lista);
        lista.MainTable->setRecNo(0);
        DetalheTeste detalhe(lista.MainTable);
        detalhe.OnCommit = [&](bool) {
            TQuery q;
            // Row 8 shows whether the screen's own writes share the fate of the save: it must not
            // be there after either failure.
            q.setSql(QStringLiteral("INSERT INTO KORVA_PCP.TESTE_ITEM (CODIGO, NOME) VALUES (8, 'Junto')"));
            q.ExecSQL();
        };
        ScriptedInteraction operador;
        operador.answers = {QMessageBox::No};
        bool continuouAberta = false;
        operador.onDialog = [&](QDialog &d) {
            if (&d != &detalhe)
                return int(QDialog::Accepted);
            mostra(d);
            digita(detalhe.edtNome, QStringLiteral("Silveira"));
            // Plays the other session, after the row was read and edited but before it is saved,
            // so the update by the old key finds no row.
            host->exec(QStringLiteral("DELETE FROM KORVA_PCP.TESTE_ITEM WHERE CODIGO = 1"));
            botao(detalhe, "B_Grava")->click();
            continuouAberta = detalhe.isVisible();
            botao(detalhe, "B_Sair")->click();
            return detalhe.result();
        };
        detalhe.AlteraRegistro(lista.MainTable);
        const QString mensagem = QStringLiteral("Registro não encontrado: foi alterado ou excluído por outro usuário.");
        QVERIFY(continuouAberta);
        QVERIFY(operador.texts().contains(mensagem));
        // Three of the four are left because row 1 was deleted above; a fourth would mean that row
        // 8 stayed.
        QCOMPARE(itensNoBanco(), 3);
        QVERIFY(nomeNoBanco(8).isEmpty());

        host->exec(QStringLiteral("DELETE FROM KORVA_PCP.TESTE_ITEM WHERE CODIGO = 2"));
        // The list was not read again and still holds row 1 at index 0, so index 1 is the row with
        // code 2 just deleted.
        lista.MainTable->setRecNo(1);
        try {
            // Called without ProtegeEvento, so the exception reaches the test. With no question, 6
            // goes straight to the deletion.
            detalhe.ExcluiRegistro(lista.MainTable, false, 6);
            QFAIL("the deletion of a row that is gone must fail");
        } catch (const EDatabaseError &e) {
            QCOMPARE(e.message(), mensagem);
        }
        QCOMPARE(itensNoBanco(), 2);
        QVERIFY(nomeNoBanco(8).isEmpty());
        // The failed deletion puts its row back in the cache: the list keeps 4 records while the
        // table has 2.
        QCOMPARE(lista.MainTable->RecordCount(), 4);
        QVERIFY(!lista.MainTable->UpdatesPending());
    }

    void existeAlteracao_data()
    {
        QTest::addColumn<QString>("acao");
        QTest::addColumn<bool>("esperado");
        QTest::newRow("closed") << "fechada" << false;
        QTest::newRow("browsing") << "navega" << false;
        QTest::newRow("edit, same value") << "edita igual" << false;
        QTest::newRow("edit, new value") << "edita" << true;
        QTest::newRow("insert, nothing typed") << "insere" << false;
        QTest::newRow("insert, a value") << "insere valor" << true;
    }
    void existeAlteracao()
    {
        QFETCH(QString, acao);
        QFETCH(bool, esperado);
        ListaTeste lista;
        // The list is not shown, so its query stays closed until the test opens it; the "fechada"
        // row needs it that way.
        TCachedQuery &q = *lista.MainTable;
        if (acao != QLatin1String("fechada"))
            q.Open();
        // Matches both "edita" and "edita igual"; the name written next tells them apart.
        if (acao.startsWith(QLatin1String("edita"))) {
            q.Edit();
            q.setFieldValue(QStringLiteral("NOME"), acao == QLatin1String("edita") ? QStringLiteral("Outro")
                                                                                    : QStringLiteral("Silva"));
            // The first row's price is 10.5, so this is the same value in text form with a decimal
            // comma. Setting it must not count as a change, which the "edita igual" row proves.
            q.setFieldValue(QStringLiteral("PRECO"), QStringLiteral("10,5"));
        } else if (acao.startsWith(QLatin1String("insere"))) {
            // A row that was merely inserted does not count as changed, so it can be abandoned
            // without a question; one value is enough to alter that.
            q.Insert();
            if (acao == QLatin1String("insere valor"))
                q.setFieldValue(QStringLiteral("PRECO"), 1.0);
        }
        QCOMPARE(ExisteAlteracao(&q), esperado);
    }

    void idiomasDosFormularios_data()
    {
        QTest::addColumn<int>("idioma");
        QTest::addColumn<QString>("novo");
        QTest::addColumn<QString>("sair");
        QTest::addColumn<QString>("pergunta");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("Portuguese") << 1 << "&Novo" << "&Sair" << "Dados alterados. Deseja gravar o registro?"
                                    << "Confirmação";
        QTest::newRow("Spanish") << 2 << "&Nuevo" << "&Salir" << "Desea gravar el registro?" << "Confirmação";
        QTest::newRow("English") << 3 << "&New" << "E&xit" << "Do you save record?" << "Confirm";
    }
    void idiomasDosFormularios()
    {
        QFETCH(int, idioma);
        QFETCH(QString, novo);
        QFETCH(QString, sair);
        QFETCH(QString, pergunta);
        QFETCH(QString, titulo);
        ListaTeste lista;
        DetalheTeste detalhe(lista.MainTable);
        // Switched after both forms were built, so forms that already exist have to change their
        // texts, not just new ones.
        DataModule_Library->siLangDispatcher_Main->setActiveLanguage(idioma);
        QCOMPARE(botao(lista, "B_Novo")->text(), novo);
        QCOMPARE(botao(lista, "B_Sair")->text(), sair);
        QCOMPARE(item(detalhe, "Novo1")->text(), novo);
        mostra(lista);
        ScriptedInteraction operador;
        operador.answers = {QMessageBox::No};
        operador.onDialog = [&](QDialog &d) {
            mostra(d);
            detalhe.edtNome->setFocus();
            // One letter is enough to make the row changed and bring up the question whose text is
            // compared.
            QTest::keyClicks(detalhe.edtNome, QStringLiteral("x"));
            botao(d, "B_Sair")->click();
            return detalhe.result();
        };
        detalhe.AlteraRegistro(lista.MainTable);
        // The detail is event 0 and the question event 1, so the language must also hold for
        // message boxes created after the switch.
        QCOMPARE(operador.events().size(), 2);
        QCOMPARE(operador.events().at(1).text, pergunta);
        QCOMPARE(operador.events().at(1).caption, titulo);
    }
};

QTEST_MAIN(TstListas)
#include "tst_listas.moc"
