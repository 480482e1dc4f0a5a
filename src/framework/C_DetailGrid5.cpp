/*
 * Runs the edit window for one record of a TCachedQuery: insert, change, view or delete. The
 * public ...Registro methods store the query in MainTable, put it in the right state and run the
 * form modally; the buttons then go through ExecutaOnExit, which moves typed values into the
 * fields, and Grava, which writes them in a transaction. closeEvent asks about changes not yet
 * saved. A user who may not update gets a read-only window: AlteraRegistro sets SaveObjectsNow,
 * FormActivate disables the controls and remembers their state, and DesfazSomenteLeitura puts it
 * back.
 */
#include "C_DetailGrid5.h"

#include "BarraFerramentas.h"
#include "ClausulasSQL.h"
#include "DBEdit.h"
#include "EventosSaida.h"
#include "LigaGrade.h"
#include "PreviaTeclado.h"
#include "Restricoes.h"

#include "entry/CachedQuery.h"
#include "entry/Interaction.h"
#include "entry/Transacao.h"
#include "entry/U_Datamodule_Library.h"
#include "entry/U_Erro.h"
#include "entry/U_KORVA.h"

#include <QAction>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QScopeGuard>
#include <QTableView>
#include <QToolButton>

TF_DetailGrid5::TF_DetailGrid5(QWidget *parent)
    : TF_Global_Form5(parent), OnExit(new TEventosSaida(this)), PopupMenu1(new QMenu(this)),
      PopupMenu2(new QMenu(this))
{
    // OnShow is a replaceable handler, not a fixed call: FormActivate takes it out for a read-only
    // window and keeps it in SavedOnShow.
    OnShow = [this] { FormShow(); };
    B_Novo = criaBotaoBarra(ToolBar1, QStringLiteral("B_Novo"), QString(), QStringLiteral("Gravar e inserir um registro"));
    B_Grava = criaBotaoBarra(ToolBar1, QStringLiteral("B_Grava"), QString(), QStringLiteral("Gravar e fechar a tela"));
    criaDivisorBarra(ToolBar1, QStringLiteral("Divisor_Grava"));
    B_Sair = criaBotaoBarra(ToolBar1, QStringLiteral("B_Sair"), QString(), QStringLiteral("Fechar a janela"));

    auto acao = [this](QMenu *menu, const char *nome, const QKeySequence &atalho) {
        auto *a = new QAction(this);
        a->setObjectName(QLatin1String(nome));
        a->setShortcut(atalho);
        menu->addAction(a);
        return a;
    };
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Novo1 = acao(PopupMenu1, "Novo1", QKeySequence(Qt::Key_Insert));
    Grava1 = acao(PopupMenu1, "Grava1", QKeySequence(Qt::CTRL | Qt::Key_S));
    PopupMenu1->addSeparator();
    Sair1 = acao(PopupMenu1, "Sair1", QKeySequence(Qt::Key_Escape));
    // The actions are also added to the form itself, so their shortcuts work without the menu
    // being open.
    addActions({Novo1, Grava1, Sair1});
    // The grids' menu: a screen adds these actions to its grids and
    // connects them; their shortcuts work in the grid that has the focus.
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Adiciona1 = acao(PopupMenu2, "Adiciona1", QKeySequence(Qt::Key_Insert));
    Modifica1 = acao(PopupMenu2, "Modifica1", QKeySequence(Qt::Key_Return));
    Exclui1 = acao(PopupMenu2, "Exclui1", QKeySequence(Qt::CTRL | Qt::Key_Delete));
    for (QAction *a : PopupMenu2->actions())
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);

    conectaProtegido(B_Novo, &QToolButton::clicked, this, &TF_DetailGrid5::B_NovoClick);
    conectaProtegido(B_Grava, &QToolButton::clicked, this, &TF_DetailGrid5::B_GravaClick);
    conectaProtegido(B_Sair, &QToolButton::clicked, this, &TF_DetailGrid5::B_SairClick);
    // The actions click the buttons and do not call the handlers directly. click() does nothing on
    // a disabled button, so disabling a button blocks its shortcut too.
    conectaProtegido(Novo1, &QAction::triggered, this, [this] { B_Novo->click(); });
    conectaProtegido(Grava1, &QAction::triggered, this, [this] { B_Grava->click(); });
    conectaProtegido(Sair1, &QAction::triggered, this, [this] { B_Sair->click(); });

    previa = new TPreviaTeclado(this, [this](QKeyEvent *key) { return FormKeyPress(key); });
    if (DataModule_Library)
        connect(DataModule_Library->siLangDispatcher_Main, &TsiLangDispatcher::activeLanguageChanged, this,
                &TF_DetailGrid5::Retraduz);
    // The buttons and actions were created without captions, so this first call is what gives them
    // their text; later ones follow a change of language.
    Retraduz();
}

void TF_DetailGrid5::Retraduz()
{
    B_Novo->setText(tr("&Novo"));
    B_Grava->setText(tr("&Grava"));
    B_Sair->setText(tr("&Sair"));
    Novo1->setText(tr("&Novo"));
    Grava1->setText(tr("&Grava"));
    Sair1->setText(tr("&Sair"));
    Adiciona1->setText(tr("&Adiciona"));
    Modifica1->setText(tr("&Modifica"));
    Exclui1->setText(tr("&Exclui"));
}

void TF_DetailGrid5::LeRestricoesDoUsuario()
{
    const TRestricoes r = LeRestricoes();
    NO_Insert = r.NO_Insert;
    NO_Update = r.NO_Update;
    NO_Delete = r.NO_Delete;
}

// Reverses FormActivate so that the same form object can be used again for a new record. Each
// saved object gets back the one state kept for its kind: enabled for buttons and actions, edit
// triggers for grids. With nothing saved the loop does not run.
void TF_DetailGrid5::DesfazSomenteLeitura()
{
    if (SavedOnShow)
        OnShow = SavedOnShow;
    for (int i = 0; i < SavedObjectsCount && i < SavedObjects.size(); ++i) {
        const TSavedObject &salvo = SavedObjects[i];
        if (auto *botao = qobject_cast<QToolButton *>(salvo.SavedObject))
            botao->setEnabled(salvo.Enabled);
        else if (auto *item = qobject_cast<QAction *>(salvo.SavedObject))
            item->setEnabled(salvo.Enabled);
        else if (auto *grade = qobject_cast<QTableView *>(salvo.SavedObject))
            grade->setEditTriggers(salvo.ReadOnly);
    }
    SavedObjects.clear();
    SavedObjectsCount = 0;
    SaveObjectsNow = false;
}

// Runs after the modal loop ends, so a record left in insert or edit does not stay open in the
// caller's query.
void TF_DetailGrid5::CancelaSeEditando()
{
    if (MainTable
        && (MainTable->State() == TCachedQuery::dsInsert || MainTable->State() == TCachedQuery::dsEdit))
        MainTable->Cancel();
}

void TF_DetailGrid5::NovoRegistro(TCachedQuery *MTable)
{
    MainTable = MTable;
    LeRestricoesDoUsuario();
    DesfazSomenteLeitura();
    // The row is inserted before the window is shown, so the fields already stand on the new
    // record when OnShow runs.
    Novo();
    Interaction::exec(*this);
    CancelaSeEditando();
}

void TF_DetailGrid5::AlteraRegistro(TCachedQuery *MTable)
{
    MainTable = MTable;
    LeRestricoesDoUsuario();
    // After a read-only showing OnShow is empty and its handler sits in SavedOnShow. It is put
    // back so that this showing runs it and FormActivate can save it again.
    if (!OnShow && SavedOnShow)
        OnShow = SavedOnShow;
    // Only a request: FormActivate acts on it when the window is shown. The row still enters edit
    // below, and CancelaSeEditando ends that state afterwards.
    SaveObjectsNow = NO_Update;
    Altera();
    Interaction::exec(*this);
    CancelaSeEditando();
}

void TF_DetailGrid5::ConsultaRegistro(TCachedQuery *MTable)
{
    MainTable = MTable;
    const bool grava = B_Grava->isEnabled(), novo = B_Novo->isEnabled();
    const bool grava1 = Grava1->isEnabled(), novo1 = Novo1->isEnabled();
    B_Grava->setEnabled(false);
    B_Novo->setEnabled(false);
    Grava1->setEnabled(false);
    Novo1->setEnabled(false);
    // Puts the four states back on leaving, even when the modal run throws, so viewing a record
    // does not leave the form unable to save the next one.
    const auto restaura = qScopeGuard([&] {
        B_Grava->setEnabled(grava);
        B_Novo->setEnabled(novo);
        Grava1->setEnabled(grava1);
        Novo1->setEnabled(novo1);
    });
    Interaction::exec(*this);
}

// Retorno carries the answer, 6 for yes and 7 for no. With Pergunta false nobody is asked and the
// caller's own value decides: 6 deletes, and anything else returns with nothing touched.
void TF_DetailGrid5::ExcluiRegistro(TCachedQuery *MTable, bool Pergunta, int Retorno)
{
    if (Pergunta)
        Retorno = Interaction::message(QMessageBox::Question, tr("Confirmação"), tr("Deseja excluir registro?"),
                                       QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
                          == QMessageBox::Yes
                      ? 6
                      : 7;
    if (Retorno != 6)
        return;
    MainTable = MTable;
    try {
        TTransacao transacao(Data_Base());
        MainTable->Delete();
        MainTable->ApplyUpdates();
        // Called inside the transaction with true for a delete, where Grava passes false. An
        // exception from it skips the commit, cancels the pending updates and reaches the caller.
        if (OnCommit)
            OnCommit(true);
        transacao.commit();
    } catch (...) {
        Cancela();
        throw;
    }
    // Reached only after the database commit went through; a failed delete goes through Cancela.
    MainTable->CommitUpdates();
}

void TF_DetailGrid5::Novo() { MainTable->Insert(); }

void TF_DetailGrid5::Altera() { MainTable->Edit(); }

void TF_DetailGrid5::Cancela() { MainTable->CancelUpdates(); }

// Posts the row and applies it in one transaction. Failures are rethrown, so callers do not go on
// to a new record or close the window as if the save had worked.
void TF_DetailGrid5::Grava()
{
    try {
        TTransacao transacao(Data_Base());
        MainTable->Post();
        MainTable->ApplyUpdates();
        if (OnCommit)
            OnCommit(false);
        transacao.commit();
    } catch (...) {
        // Returns the row to edit after a failure so the operator can correct it and try again.
        // The check skips this when there is no current row.
        if (MainTable->RecNo() >= 0)
            MainTable->Edit();
        throw;
    }
    MainTable->CommitUpdates();
}

// Every typed value reaches its field before the focused field's exit
// handler runs; a value its field refuses stops the save, which never
// starts without it, with the focus on that field.
void TF_DetailGrid5::ExecutaOnExit()
{
    QList<TDBEdit *> campos = findChildren<TDBEdit *>();
    // The focused field goes first, so its refusal is the one reported when several fields hold
    // bad values. With fields A, B, C and the focus in C, the order becomes C, A, B.
    if (auto *focado = qobject_cast<TDBEdit *>(focusWidget()))
        campos.move(campos.indexOf(focado), 0);
    for (TDBEdit *campo : std::as_const(campos)) {
        try {
            campo->UpdateRecord();
        } catch (...) {
            campo->setFocus(Qt::OtherFocusReason);
            throw;
        }
    }
    OnExit->ExecutaSaida(focusWidget(), true);
}

void TF_DetailGrid5::B_NovoClick()
{
    ExecutaOnExit();
    Grava();
    Novo();
    // The window is already visible, so no show event will come; the handler is called by hand to
    // prepare it for the new record, by default by focusing FirstTabField.
    if (OnShow)
        OnShow();
}

void TF_DetailGrid5::B_GravaClick()
{
    ExecutaOnExit();
    Grava();
    // Reached only when Grava did not throw, so a refused save leaves the window open with its
    // data.
    close();
}

void TF_DetailGrid5::B_SairClick() { close(); }

void TF_DetailGrid5::FormShow()
{
    if (FirstTabField)
        FirstTabField->setFocus(Qt::OtherFocusReason);
}

void TF_DetailGrid5::showEvent(QShowEvent *event)
{
    TF_Global_Form5::showEvent(event);
    // Spontaneous events come from the window system, such as restoring a minimised window.
    // Handling them would move the focus while the operator is typing.
    if (event->spontaneous())
        return;
    ProtegeEvento([this] {
        // Has to run before FormActivate, which empties OnShow when the window is to be read-only.
        if (OnShow)
            OnShow();
        FormActivate();
    });
}

// Makes the window read-only if AlteraRegistro asked for it. It walks all descendants, disabling
// buttons and actions and removing the edit triggers of grids, and saves each one's earlier state
// first.
void TF_DetailGrid5::FormActivate()
{
    if (!SaveObjectsNow)
        return;
    SavedOnShow = OnShow;
    OnShow = nullptr;
    SavedObjects.clear();
    for (QObject *componente : findChildren<QObject *>()) {
        TSavedObject salvo;
        salvo.SavedObject = componente;
        salvo.SavedClass = QLatin1String(componente->metaObject()->className());
        if (auto *botao = qobject_cast<QToolButton *>(componente)) {
            // The exit button, and its action below, stay enabled so the operator can still leave
            // a read-only window.
            if (botao == B_Sair)
                continue;
            salvo.Enabled = botao->isEnabled();
            botao->setEnabled(false);
        } else if (auto *item = qobject_cast<QAction *>(componente)) {
            if (item == Sair1 || item->isSeparator())
                continue;
            salvo.Enabled = item->isEnabled();
            item->setEnabled(false);
        } else if (auto *grade = qobject_cast<QTableView *>(componente)) {
            salvo.ReadOnly = grade->editTriggers();
            grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
        } else {
            continue;
        }
        SavedObjects << salvo;
    }
    SavedObjectsCount = int(SavedObjects.size());
    // The request is used up, so a second show event does not save the already disabled states
    // over the real ones.
    SaveObjectsNow = false;
}

// Makes Enter move to the next field. In a grid or a memo the key is left alone, since it has a
// use of its own there; true tells the key preview that the key was handled.
bool TF_DetailGrid5::FormKeyPress(QKeyEvent *key)
{
    if (!EhEnter(key))
        return false;
    QWidget *focado = focusWidget();
    if (EnterNaGrade(focado) || EhMemo(focado))
        return false;
    focusNextChild();
    return true;
}

// Sorts the grid by the clicked column by rewriting the ORDER BY of its query and opening it
// again. The column number is used as the position in FieldNames, so the two orders must match; a
// number out of range gives an empty name and nothing happens.
void TF_DetailGrid5::CliqueTitulo(QTableView *grade, int coluna)
{
    const TCursorEspera espera;
    auto *dados = qobject_cast<TCachedQuery *>(grade->model());
    if (!dados)
        return;
    const QString campo = dados->FieldNames().value(coluna);
    if (campo.isEmpty())
        return;
    OrdenaPorCampo(dados->SQL, campo, TMarcaWhere::SeNaoHaviaOrderBy);
    dados->Open();
}

void TF_DetailGrid5::DefineGradeDetalhe(QTableView *grade, TCachedQuery *dados)
{
    LigaGrade(grade, dados);
    grade->horizontalHeader()->setSectionsClickable(true);
    // Captures the grid and not the query: CliqueTitulo asks the grid for its model at each click,
    // so it follows a model replaced later.
    conectaProtegido(grade->horizontalHeader(), &QHeaderView::sectionClicked, this,
                     [this, grade](int coluna) { CliqueTitulo(grade, coluna); });
}

void TF_DetailGrid5::closeEvent(QCloseEvent *event)
{
    if (MainTable && !NO_Update) {
        // Set to true only as the last step, so Cancel, a refused field or a failed save leaves it
        // false and the window stays open.
        bool podeFechar = false;
        ProtegeEvento([&] {
            // Typed text has to reach the fields before the check below, or a change in the
            // focused field would go unnoticed and be lost without a question.
            if (MainTable->State() == TCachedQuery::dsEdit || MainTable->State() == TCachedQuery::dsInsert)
                ExecutaOnExit();
            if (MainTable->CachedUpdates && (MainTable->UpdatesPending() || ExisteAlteracao(MainTable))) {
                const auto resposta = Interaction::message(
                    QMessageBox::Question, tr("Confirmação"), tr("Dados alterados. Deseja gravar o registro?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
                if (resposta == QMessageBox::Cancel)
                    return;
                if (resposta == QMessageBox::Yes)
                    Grava();
                else
                    Cancela();
            }
            podeFechar = true;
        });
        if (!podeFechar) {
            event->ignore();
            return;
        }
    }
    TF_Global_Form5::closeEvent(event);
}

void TF_DetailGrid5::contextMenuEvent(QContextMenuEvent *event)
{
    // Opens the form's own menu for a right click that no child widget has consumed.
    PopupMenu1->exec(event->globalPos());
}
