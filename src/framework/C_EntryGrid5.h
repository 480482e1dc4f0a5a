#pragma once

#include "C_Global_Form5.h"

class QAction;
class QKeyEvent;
class QMenu;
class QTableView;
class QToolButton;
class TCachedQuery;
class TF_FiltroGlobal2;
class TPreviaTeclado;

// The base of the list screens. A list screen derives from it, gives
// MainTable its statement (SQL, with the marker lines "/* Clausula WHERE */"
// and "/* Clausula ORDER BY */" where a filter and a sort may go) and its
// update statements, places its grid in Corpo and hands it to DefineGrade,
// and connects its own handlers to B_Novo, B_Altera and B_Exclui (usually
// opening a TF_DetailGrid5). The base then opens the rows on show, switches
// the commands by the user's rights and the row count, filters
// (TF_FiltroGlobal2), sorts by a title click, prints the grid's columns
// (TF_Listagem5) and follows the interface language.
class TF_EntryGrid5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_EntryGrid5(QWidget *parent = nullptr);
    ~TF_EntryGrid5() override;

    TCachedQuery *MainTable;
    TCachedQuery *Q_Criterio_Filtro2;
    TF_FiltroGlobal2 *F_FiltroGlobal2 = nullptr;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    QTableView *Grid = nullptr;

    QToolButton *B_Novo;
    QToolButton *B_Altera;
    QToolButton *B_Exclui;
    QToolButton *B_Localiza;
    QToolButton *B_Pesquisa_Principal;
    QToolButton *B_Filtro;
    QToolButton *B_Print;
    QToolButton *B_Sair;
    QMenu *PopupMenu1;
    QAction *Novo1;
    QAction *Altera1;
    QAction *Exclui1;
    QAction *Filtro1;
    QAction *Imprime1;
    QAction *Sair1;

    // Makes `grade` the list's grid: it shows MainTable, a title click
    // sorts, and the listing prints its columns.
    void DefineGrade(QTableView *grade);

    virtual void FormShow();
    void Ativa_Desativa_Botoes();
    virtual void B_NovoClick() {}
    virtual void B_AlteraClick() {}
    virtual void B_ExcluiClick() {}
    virtual void B_LocalizaClick();
    virtual void B_FiltroClick();
    virtual void B_PrintClick();
    virtual void B_SairClick();
    void CliqueTitulo(int coluna);
    virtual bool FormKeyPress(QKeyEvent *key);
    // Captions in the active interface language.
    virtual void Retraduz();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    // A list is left with B_Sair (Alt+F4), not with Esc.
    void keyPressEvent(QKeyEvent *event) override;

private:
    TPreviaTeclado *previa;
};

// Empties `destino` and appends a copy of every row of `origem`, field by
// position (the filter criteria kept between filter runs).
void CopiaCriterios(TCachedQuery *destino, TCachedQuery *origem);

// The filter criteria record, kept in memory only.
void PreparaCriterios(TCachedQuery *criterios);
