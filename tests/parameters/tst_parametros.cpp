/*
 * Checks the parameter screens against the host database: what the list shows, what a new record
 * starts with, which control each column has, and how typed values, locked types and SQL texts are
 * saved. One host serves the whole run, and init() reloads the plant before each test, so a test
 * may change or delete records freely. Tests of the list and of new records build the screens
 * directly; those that save go through abreDetalhe(), act inside its callback and read the result
 * back with noBanco() or a query after it returns.
 */
#include "PlantaParametros.h"

#include "entry/U_Datamodule_Library.h"
#include "parameters/ColunasParametros.h"
#include "parameters/U_ParametroSQL.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QToolButton>

// QtTest makes a single object of this class, so host is shared by all the tests. What separates
// them is the reload in init(), which covers the tables that criaPlantaParametros() deletes and
// fills; anything changed elsewhere, such as the position of a sequence, carries over.
class TstParametros : public QObject {
    Q_OBJECT

    TestHostDatabase *host = nullptr;

private slots:
    void initTestCase()
    {
        host = new TestHostDatabase;
        host->syncLibrary();
    }
    void cleanupTestCase() { delete host; }
    void init() { criaPlantaParametros(*host); }

    // The list shows each company's code and name, and nothing else.
    void listaMostraEmpresaERazaoSocial()
    {
        TF_Parametro lista;
        lista.show();
        QCOMPARE(lista.windowTitle(), QStringLiteral("Parâmetros Módulo Produção"));
        QStringList colunas;
        // The query may bring more columns than the user sees, so only those not hidden in the
        // grid are collected. The headers are compared literally, with the trailing space of
        // "Razão Social ".
        for (int i = 0; i < lista.MainTable->columnCount(); ++i)
            if (!lista.DBGrid1->isColumnHidden(i))
                colunas << lista.MainTable->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
        QCOMPARE(colunas, (QStringList{QStringLiteral("Código Empresa"), QStringLiteral("Razão Social ")}));
        // The plant has three companies but only two parameter records, and the list counts
        // records. The first one is current when the list opens, hence the name of company 1.
        QCOMPARE(lista.MainTable->RecordCount(), 2);
        QCOMPARE(lista.MainTable->FieldByName(QStringLiteral("RAZAO_SOCIAL")).toString(), QStringLiteral("Frigorífico Um"));
        QVERIFY(lista.B_Localiza->isHidden());
        QVERIFY(lista.B_Print->isHidden());
    }

    // A new record: the id from the sequence, the session's company and its
    // name, and exactly the defaults of a new record.
    void novoRegistroTemIdEmpresaEPadroes()
    {
        // The new record is expected to take company 1, so the record that the plant gave that
        // company is removed first.
        host->exec(QStringLiteral("DELETE FROM KORVA_PCP.PARAMETROS WHERE CODIGO_EMPRESA = 1"));
        // Reading NEXTVAL uses up a number, so the record gets the one after it: if this returns
        // 7, Insert() must give 8. Nothing between the two may draw from the sequence.
        const double proximo = host->value(QStringLiteral("SELECT KORVA_PCP.SQ_PARAMETROS.NEXTVAL FROM DUAL")).toDouble() + 1;
        TF_Parametro lista;
        lista.show();
        lista.MainTable->Insert();
        const QHash<QString, QVariant> esperados{
            {QStringLiteral("ID_PARAMETROS"), proximo}, {QStringLiteral("CODIGO_EMPRESA"), 1},
            {QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Frigorífico Um")},
            {QStringLiteral("LIMITE_PESO_MINIMO"), 50}, {QStringLiteral("LIMITE_PESO_MAXIMO"), 100},
            {QStringLiteral("LIMITE_PESO_MINIMO_QUARTEIO"), 50}, {QStringLiteral("PECAS_MAXIMA_GANCHEIRA"), 12},
            {QStringLiteral("DIAS_LIMITE_PROD_RETROATIVA"), 5}, {QStringLiteral("PADRAO_ETQ_RASTREABILIDADE"), QStringLiteral("N")},
            {QStringLiteral("DESMONTAR_PALLET_COMP_PADRAO"), QStringLiteral("S")},
            {QStringLiteral("LAYOUT_FICHA_COMERCIAL"), QStringLiteral("A")}, {QStringLiteral("LAYOUT_FICHA_EXPORTACAO"), QStringLiteral("A")},
            {QStringLiteral("LAYOUT_FICHA_FABRICA"), QStringLiteral("A")}, {QStringLiteral("LAYOUT_FICHA_PD"), QStringLiteral("A")},
            {QStringLiteral("INFORMA_CAMARA_ENDERECAMENTO"), 1}, {QStringLiteral("PERMITE_INF_PAR_AD_IMP_EQ_INT"), 1},
            {QStringLiteral("ATUALIZA_TARA_EMBALAGEM"), 1}, {QStringLiteral("IMPRESSAO_AUTOMATICA_MIUDOS"), 1},
            {QStringLiteral("IMPRESSAO_AUTOMATICA_TENDAL"), 1}, {QStringLiteral("IMP_ETIQUETA_MONTAGEM_PALLET"), 1},
            {QStringLiteral("DESMONTAR_GANCHEIRA_AUTOMATIC"), 1}};
        // Every other column is 0 where the record defaults it, else null.
        const QStringList zerados{
            QStringLiteral("UTILIZA_QUEBRA_FRIO_EXPEDICAO"), QStringLiteral("UTILIZA_PALLET_INVENTARIO"),
            QStringLiteral("DIAS_AVENCER_INVENTARIO"), QStringLiteral("TARA_CARRETILHA"), QStringLiteral("TARA_GANCHEIRA"),
            QStringLiteral("BLOQUEIO_PRODUTOS_INATIVOS"), QStringLiteral("IMPRESSAO_AUTOMATICA_PRODUCAO"),
            QStringLiteral("QUANTIDADE_MAX_ETIQ_MULTIPLA"), QStringLiteral("DIAS_LIMITE_PRODUCAO"),
            QStringLiteral("IMPRIME_ETIQ_ESTOQUE_QUARTOS"), QStringLiteral("LIMITE_TEMPO_ESTORNO_ETIQUETA"),
            QStringLiteral("METODO_RENDIMENTO_PONDERADO"), QStringLiteral("UTILIZA_ESTOCAGEM_PRODUCAO"),
            QStringLiteral("PRODUCAO_POR_LOCAL"), QStringLiteral("DIAS_BLOQUEIO_QUARTEIO_ABATE")};
        // Each field falls into one of three groups: in esperados it must have that value, in
        // zerados it must be 0 and not null, and otherwise it must be null if ColunaParametro()
        // does not know it or gives it no padrao. Names are put in upper case because both lists
        // are written so. Values are compared as text, since a field and its expected value may
        // differ in numeric type.
        for (const QString &campo : lista.MainTable->FieldNames()) {
            const QVariant valor = lista.MainTable->FieldByName(campo);
            const QString nome = campo.toUpper();
            if (esperados.contains(nome))
                QVERIFY2(valor.toString() == esperados[nome].toString(), qPrintable(nome + u'=' + valor.toString()));
            else if (zerados.contains(nome))
                QVERIFY2(!valor.isNull() && valor.toDouble() == 0, qPrintable(nome));
            else if (!ColunaParametro(nome) || ColunaParametro(nome)->padrao.isNull())
                QVERIFY2(valor.isNull(), qPrintable(nome + u'=' + valor.toString()));
        }
    }

    // Every column the screen edits has its control, named after it.
    void detalheTemUmControlePorColuna()
    {
        TF_Parametro lista;
        lista.show();
        // The detail screen works on the table of the list, so the list is declared first and
        // destroyed last.
        TF_ParametroDetalhe detalhe(lista.MainTable);
        for (const TColunaParametro &c : ColunasParametros()) {
            // Columns edited in an SQL dialog have no control of their own on the screen;
            // dialogosSQLGuardamOuMantemOTexto() covers two of them.
            if (c.editor == TEditorParametro::Nenhum || c.editor == TEditorParametro::SQL)
                continue;
            QWidget *campo = detalhe.Campo(c.nome);
            QVERIFY2(campo, qPrintable(c.nome));
            QCOMPARE(campo->objectName(), c.nome.toUpper());
        }
        // The record's columns all exist in the host table, with their type.
        QSqlQuery q(host->db());
        // The condition 1 = 0 returns no rows, yet the result still describes the columns, which
        // is all the loop needs.
        QVERIFY(q.exec(QStringLiteral("SELECT * FROM KORVA_PCP.PARAMETROS WHERE 1 = 0")));
        for (const TColunaParametro &c : ColunasParametros())
            QVERIFY2(q.record().indexOf(c.nome.toUpper()) >= 0 || q.record().indexOf(c.nome) >= 0, qPrintable(c.nome));
        QCOMPARE(detalhe.windowTitle(), QStringLiteral("Detalhes Parâmetros Módulo Produção"));
        // The number of pages is fixed here, so adding or removing one means changing this check.
        QCOMPARE(detalhe.PageControl1->count(), 11);
    }

    // A change typed on the screen reaches the database through the list's
    // update; the hour of day reads HH:MM.
    void alteracaoPelaTelaGrava()
    {
        ScriptedInteraction operador;
        abreDetalhe(operador, 1, "B_Altera", [](TF_ParametroDetalhe &tela) {
            tela.MostraCampo(QStringLiteral("PECAS_MAXIMA_GANCHEIRA"));
            auto *pecas = qobject_cast<QLineEdit *>(tela.Campo(QStringLiteral("PECAS_MAXIMA_GANCHEIRA")));
            // Selecting the old content makes the typed digits replace it; otherwise 14 would be
            // added to whatever the field holds.
            pecas->selectAll();
            QTest::keyClicks(pecas, QStringLiteral("14"));
            auto *hora = qobject_cast<QLineEdit *>(tela.Campo(QStringLiteral("HORA_INICIO_DIA")));
            tela.MostraCampo(QStringLiteral("HORA_INICIO_DIA"));
            // Home puts the cursor at the start of the field, so the four digits fill hours and
            // minutes from the left and 0530 reads 05:30.
            QTest::keyClick(hora, Qt::Key_Home);
            QTest::keyClicks(hora, QStringLiteral("0530"));
            tela.B_Grava->click();
        });
        QCOMPARE(noBanco(*host, 1, QStringLiteral("PECAS_MAXIMA_GANCHEIRA")).toInt(), 14);
        // This hour is stored as a date and read with TO_CHAR, unlike HORA_BLOQUEIO_PRODUTO, which
        // is a plain fraction of a day.
        QCOMPARE(host->value(QStringLiteral("SELECT TO_CHAR(HORA_INICIO_DIA, 'HH24:MI') FROM KORVA_PCP.PARAMETROS "
                                            "WHERE CODIGO_EMPRESA = 1")).toString(),
                 QStringLiteral("05:30"));
        // A message here would mean that the save asked or refused something; its text is printed
        // as the reason for the failure.
        for (const ScriptedInteraction::Event &e : operador.events())
            QVERIFY2(e.kind != QLatin1String("message"), qPrintable(e.text));
    }

    // "Horário Execução" reads HH:MM and keeps a fraction of a day; an
    // erased hour is no hour.
    void horarioDoJobEmFracaoDoDia_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QVariant>("gravado");
        // The fraction is hours over 24: 7.5 / 24 = 0.3125 and 13.5 / 24 = 0.5625. Both are exact
        // in binary, so the stored value can be compared directly. The null QVariant in the last
        // row stands for an hour that was erased.
        QTest::newRow("07:30") << "0730" << QVariant(0.3125);
        QTest::newRow("13:30") << "1330" << QVariant(0.5625);
        QTest::newRow("erased") << "" << QVariant();
    }
    void horarioDoJobEmFracaoDoDia()
    {
        QFETCH(QString, digitado);
        QFETCH(QVariant, gravado);
        // A known hour is set beforehand so that the test also covers reading: 0.25 x 24 = 6,
        // shown as 06:00. It also gives the "erased" row something to erase.
        host->exec(QStringLiteral("UPDATE KORVA_PCP.PARAMETROS SET HORA_BLOQUEIO_PRODUTO = 0.25"));
        ScriptedInteraction operador;
        abreDetalhe(operador, 1, "B_Altera", [&](TF_ParametroDetalhe &tela) {
            auto *hora = qobject_cast<QLineEdit *>(tela.Campo(QStringLiteral("HORA_BLOQUEIO_PRODUTO")));
            // A failed QCOMPARE inside the callback leaves only the callback; abreDetalhe() still
            // closes the screen and the failure is recorded.
            QCOMPARE(hora->text(), QStringLiteral("06:00"));
            tela.MostraCampo(QStringLiteral("HORA_BLOQUEIO_PRODUTO"));
            hora->selectAll();
            // Typing an empty text would press no key and leave 06:00 in place, so the selected
            // content is removed with Delete.
            if (digitado.isEmpty())
                QTest::keyClick(hora, Qt::Key_Delete);
            else
                QTest::keyClicks(hora, digitado);
            tela.B_Grava->click();
        });
        const QVariant noBancoAgora = noBanco(*host, 1, QStringLiteral("HORA_BLOQUEIO_PRODUTO"));
        if (gravado.isNull())
            QVERIFY2(noBancoAgora.isNull(), qPrintable(noBancoAgora.toString()));
        else
            QCOMPARE(noBancoAgora.toDouble(), gravado.toDouble());
    }

    // A saved movement type is locked on the screen, an empty one is not;
    // "Novo" starts a record whose types are all open.
    void tipoGravadoFicaTravado()
    {
        // Type 10 is one of the entry types of the plant. REPROCESSAMENTO stays empty in the same
        // record and serves as the contrast: the lock depends on each column's saved value, not on
        // the record as a whole.
        host->exec(QStringLiteral("UPDATE KORVA_PCP.PARAMETROS SET PRODUCAO = 10 WHERE CODIGO_EMPRESA = 1"));
        host->exec(QStringLiteral("DELETE FROM KORVA_PCP.PARAMETROS WHERE CODIGO_EMPRESA = 2"));
        ScriptedInteraction operador;
        abreDetalhe(operador, 1, "B_Altera", [&](TF_ParametroDetalhe &tela) {
            QVERIFY(!tela.Campo(QStringLiteral("PRODUCAO"))->isEnabled());
            QVERIFY(!tela.BotaoPesquisa(QStringLiteral("PRODUCAO"))->isEnabled());
            QVERIFY(tela.Campo(QStringLiteral("REPROCESSAMENTO"))->isEnabled());
            // The record is saved and a new one started in the same screen.
            tela.B_Novo->click();
            // PRODUCAO was locked a moment ago for the saved record, so finding it enabled now
            // shows that the lock is worked out again for the new one. The focus must also land on
            // it, ready for typing.
            QCOMPARE(tela.MainTable->State(), TCachedQuery::dsInsert);
            for (const char *coluna : {"PRODUCAO", "RECEPCAO_IMPORTACAO_PRODUTO", "EXPEDICAO", "ESTORNO_EXPEDICAO"})
                QVERIFY2(tela.Campo(QLatin1String(coluna))->isEnabled(), coluna);
            QCOMPARE(tela.focusWidget(), tela.Campo(QStringLiteral("PRODUCAO")));
        });
    }

    // The SQL dialogs: Cancela keeps the record's text, OK stores the memo
    // as typed, an emptied memo stores nothing.
    void dialogosSQLGuardamOuMantemOTexto_data()
    {
        // The text in botao must match the caption of the button exactly, with the ampersand that
        // marks its shortcut. The cancelled row types the same text as the confirmed one, so only
        // the button pressed in the dialog explains why "antigo" remains. The text with a line
        // break checks that the memo is stored as typed.
        QTest::addColumn<QString>("botao");
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<bool>("confirma");
        QTest::addColumn<QString>("gravado");
        const QString sql = QStringLiteral("SELECT 1\n  FROM DUAL");
        QTest::newRow("bar code OK") << "S&QL Código Barras" << "SQL_CODIGO_BARRAS" << sql << true << sql;
        QTest::newRow("bar code cancelled") << "S&QL Código Barras" << "SQL_CODIGO_BARRAS" << sql << false << "antigo";
        QTest::newRow("rail label OK") << "S&QL Etiqueta Tendal" << "SQL_CARNE_COM_OSSO" << sql << true << sql;
        QTest::newRow("rail label emptied") << "S&QL Etiqueta Tendal" << "SQL_CARNE_COM_OSSO" << "" << true << "";
    }
    void dialogosSQLGuardamOuMantemOTexto()
    {
        QFETCH(QString, botao);
        QFETCH(QString, coluna);
        QFETCH(QString, digitado);
        QFETCH(bool, confirma);
        QFETCH(QString, gravado);
        // Both records start with "antigo", which the dialog must show and which a cancelled edit
        // must leave untouched.
        host->exec(QStringLiteral("UPDATE KORVA_PCP.PARAMETROS SET %1 = 'antigo'").arg(coluna));
        ScriptedInteraction operador;
        QString mostrado;
        abreDetalhe(
            operador, 1, "B_Altera",
            [&](TF_ParametroDetalhe &tela) {
                // The click does not return until the SQL dialog has been answered by the second
                // callback, so B_Grava is pressed with the new text already handed over or given
                // up.
                for (QPushButton *b : tela.findChildren<QPushButton *>())
                    if (b->text() == botao)
                        b->click();
                tela.B_Grava->click();
            },
            [&](QDialog &dialogo) {
                // Any dialog other than the detail screen arrives here, and the cast does not
                // check its type, so this test must open no other kind. The memo is read before it
                // is overwritten, to capture what the dialog showed at first.
                auto &sqlDialogo = static_cast<TF_ParametroSQL &>(dialogo);
                mostrado = sqlDialogo.Memo1->toPlainText();
                sqlDialogo.Memo1->setPlainText(digitado);
                (confirma ? sqlDialogo.SpeedButton2 : sqlDialogo.SpeedButton1)->click();
                return dialogo.result();
            });
        // This also proves that the dialog was opened: had no button matched the caption, mostrado
        // would still be empty.
        QCOMPARE(mostrado, QStringLiteral("antigo"));
        // A null column reads as an empty string, so the emptied memo passes whether the database
        // holds null or an empty text.
        QCOMPARE(noBanco(*host, 1, coluna).toString(), gravado);
    }
};

QTEST_MAIN(TstParametros)
#include "tst_parametros.moc"
