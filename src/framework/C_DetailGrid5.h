#pragma once

#include "C_Global_Form5.h"

#include <QAbstractItemView>
#include <QList>
#include <QPointer>

#include <functional>

class QAction;
class QKeyEvent;
class QMenu;
class QTableView;
class QToolButton;
class TCachedQuery;
class TEventosSaida;
class TPreviaTeclado;

// A state kept while a detail form is opened read-only.
struct TSavedObject {
    QPointer<QObject> SavedObject;
    QString SavedClass;
    bool Enabled = false;
    QAbstractItemView::EditTriggers ReadOnly;
};

// The base of the detail screens: one row of a list's query edited in
// cached-update mode and written in one transaction. A detail screen
// derives from it, lays out its data-aware fields (TDBEdit on MainTable) in
// Corpo, sets FirstTabField, puts its field validations in OnExit and any
// extra writes of the same transaction in OnCommit. The list's handlers
// create it and call NovoRegistro, AlteraRegistro, ConsultaRegistro or
// ExcluiRegistro with the list's query. The base asks "save changes?" on
// close, honours the user's rights (a user who may not change sees the row
// read-only) and follows the interface language. Sub-grids of the screen
// are bound with DefineGradeDetalhe (title click sorts them).
class TF_DetailGrid5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_DetailGrid5(QWidget *parent = nullptr);

    TCachedQuery *MainTable = nullptr;
    QWidget *FirstTabField = nullptr;
    // Runs inside the save and delete transactions after the cached changes
    // were applied (Deleting tells which).
    std::function<void(bool Deleting)> OnCommit;
    // The work on show; B_Novo runs it again for the new row.
    std::function<void()> OnShow;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    bool SaveObjectsNow = false;
    // A read-only opening keeps the OnShow it cleared and the states it
    // changed, and gives them back on the next NovoRegistro.
    std::function<void()> SavedOnShow;
    QList<TSavedObject> SavedObjects;
    int SavedObjectsCount = 0;
    TEventosSaida *OnExit;

    QToolButton *B_Novo;
    QToolButton *B_Grava;
    QToolButton *B_Sair;
    QMenu *PopupMenu1;
    QAction *Novo1;
    QAction *Grava1;
    QAction *Sair1;
    QMenu *PopupMenu2;
    QAction *Adiciona1;
    QAction *Modifica1;
    QAction *Exclui1;

    void NovoRegistro(TCachedQuery *MTable);
    void AlteraRegistro(TCachedQuery *MTable);
    void ExcluiRegistro(TCachedQuery *MTable, bool Pergunta, int Retorno);
    void ConsultaRegistro(TCachedQuery *MTable);

    void Novo();
    void Altera();
    void Grava();
    void Cancela();
    void ExecutaOnExit();

    virtual void B_NovoClick();
    virtual void B_GravaClick();
    virtual void B_SairClick();
    virtual void FormShow();
    void FormActivate();
    virtual bool FormKeyPress(QKeyEvent *key);
    void CliqueTitulo(QTableView *grade, int coluna);
    void DefineGradeDetalhe(QTableView *grade, TCachedQuery *dados);
    virtual void Retraduz();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    TPreviaTeclado *previa;

    void LeRestricoesDoUsuario();
    void DesfazSomenteLeitura();
    void CancelaSeEditando();
};
