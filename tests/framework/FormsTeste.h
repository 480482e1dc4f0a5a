/*
 * Gives the list tests known rows, operator rights, and a list and a detail screen to drive. The
 * table must exist before a list is shown, since the list reads it then. ListaTeste owns the query
 * in MainTable, and DetalheTeste edits that same query through a pointer, so typing in the detail
 * changes the list's own row.
 */
#pragma once

// A small list screen and its detail screen over a table of items, built
// on the framework the way the library's screens are.

#include "TestHostDatabase.h"

#include "framework/C_DetailGrid5.h"
#include "framework/C_EntryGrid5.h"
#include "entry/CachedQuery.h"
#include "framework/ClausulasSQL.h"
#include "framework/DBEdit.h"

#include <QApplication>
#include <QTableView>
#include <QVBoxLayout>
#include <QtTest>

inline void criaItens(TestHostDatabase &host)
{
    host.exec(QStringLiteral("DROP TABLE IF EXISTS KORVA_PCP.TESTE_ITEM"));
    host.exec(QStringLiteral("CREATE TABLE KORVA_PCP.TESTE_ITEM (CODIGO NUMBER PRIMARY KEY, "
                             "NOME VARCHAR2(40) NOT NULL, DATA DATE, PRECO NUMBER)"));
    // The prices run in another order than the codes, so a sort by PRECO shows: 3.25, 7, 10.5 and
    // 12 belong to codes 3, 2, 1 and 4.
    const QList<QVariantList> itens{{1, QStringLiteral("Silva"), QStringLiteral("2026-01-01 00:00:00"), 10.5},
                                    {2, QStringLiteral("D'Ávila"), QStringLiteral("2026-01-02 00:00:00"), 7},
                                    {3, QStringLiteral("Souza"), QStringLiteral("2026-01-03 00:00:00"), 3.25},
                                    {4, QStringLiteral("Santos"), QStringLiteral("2026-01-04 00:00:00"), 12}};
    for (const QVariantList &item : itens)
        host.exec(QStringLiteral("INSERT INTO KORVA_PCP.TESTE_ITEM (CODIGO, NOME, DATA, PRECO) VALUES (?, ?, ?, ?)"),
                  item);
}

inline void defineRestricoes(TestHostDatabase &host, int noInsert, int noUpdate, int noDelete)
{
    // There is no WHERE, so the flags go to each user row; 1 takes a right away and 0 gives it
    // back.
    host.exec(QStringLiteral("UPDATE main.HOSTDB_USERS SET NO_INSERT = ?, NO_UPDATE = ?, NO_DELETE = ?"),
              {noInsert, noUpdate, noDelete});
}

class ListaTeste : public TF_EntryGrid5 {
public:
    ListaTeste()
    {
        setWindowTitle(QStringLiteral("Itens"));
        MainTable->SQL = {QStringLiteral("SELECT CODIGO, NOME, DATA, PRECO FROM KORVA_PCP.TESTE_ITEM"),
                          kMarcadorWhere, kMarcadorOrderBy, QStringLiteral("ORDER BY CODIGO")};
        MainTable->InsertSQL = QStringLiteral("INSERT INTO KORVA_PCP.TESTE_ITEM (CODIGO, NOME, DATA, PRECO) "
                                              "VALUES (:CODIGO, :NOME, :DATA, :PRECO)");
        // The row is found by the key as it was read, so CODIGO itself can be edited: 1 changed to
        // 9 sets 9 where CODIGO is still 1.
        MainTable->ModifySQL = QStringLiteral("UPDATE KORVA_PCP.TESTE_ITEM SET CODIGO = :CODIGO, NOME = :NOME, "
                                              "DATA = :DATA, PRECO = :PRECO WHERE CODIGO = :OLD_CODIGO");
        MainTable->DeleteSQL = QStringLiteral("DELETE FROM KORVA_PCP.TESTE_ITEM WHERE CODIGO = :OLD_CODIGO");
        Grade->setObjectName(QStringLiteral("DBGrid1"));
        auto *layout = new QVBoxLayout(Corpo);
        layout->addWidget(Grade);
        DefineGrade(Grade);
    }
    QTableView *Grade = new QTableView(Corpo);
};

class DetalheTeste : public TF_DetailGrid5 {
public:
    // The edits keep working on the caller's query, so the list must outlive this screen; the
    // tests declare the list first.
    explicit DetalheTeste(TCachedQuery *itens)
        : edtCodigo(new TDBEdit(itens, QStringLiteral("CODIGO"), Corpo)),
          edtNome(new TDBEdit(itens, QStringLiteral("NOME"), Corpo))
    {
        setObjectName(QStringLiteral("F_DetalheTeste"));
        edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
        edtNome->setObjectName(QStringLiteral("edtNome"));
        SubGrade->setObjectName(QStringLiteral("SubGrade"));
        auto *layout = new QVBoxLayout(Corpo);
        layout->addWidget(edtCodigo);
        layout->addWidget(edtNome);
        layout->addWidget(SubGrade);
        FirstTabField = edtCodigo;
    }
    TDBEdit *edtCodigo;
    TDBEdit *edtNome;
    // It has no model; the tests look at its edit triggers.
    QTableView *SubGrade = new QTableView(Corpo);
};

inline void mostra(QWidget &w)
{
    w.show();
    // Keyboard focus is only reported for an active window, so the focus checks depend on this.
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
}
