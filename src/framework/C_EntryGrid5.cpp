/*
 * Runs the base list screen: a toolbar and a context menu over one query, whose rows a derived
 * screen shows in its grid. The constructor builds the buttons and actions, ties them to virtual
 * handlers and listens to the query; showing the window then runs FormShow, which reads the
 * restrictions before it opens the rows. Ativa_Desativa_Botoes runs after an open, a post or a
 * delete, so the commands follow the row count and the user's rights. The accepted filter criteria
 * outlive each filter dialog in Q_Criterio_Filtro2. Printing needs DefineGrade to have been called
 * first.
 */
#include "C_EntryGrid5.h"

#include "BarraFerramentas.h"
#include "C_FiltroGlobal2.h"
#include "ClausulasSQL.h"
#include "LigaGrade.h"
#include "PreviaTeclado.h"
#include "Restricoes.h"
#include "U_Listagem5.h"

#include "entry/CachedQuery.h"
#include "entry/U_Datamodule_Library.h"
#include "entry/U_Erro.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QScopeGuard>
#include <QTableView>
#include <QToolButton>

void PreparaCriterios(TCachedQuery *criterios)
{
    // The statement only describes the record: 1 = 0 keeps it without rows, and the RPAD lengths
    // give the column widths, such as 2 for the connector, just enough for "OU".
    criterios->SQL = {QStringLiteral("SELECT RPAD(' ',2) CONECTOR, RPAD(' ',30) CAMPO, RPAD(' ',15) OPERADOR,"),
                      QStringLiteral("       RPAD(' ',40) VALOR1, RPAD(' ',40) VALOR2"),
                      QStringLiteral("  FROM DUAL WHERE 1 = 0")};
    criterios->InsertSQL = QStringLiteral("/* kept in memory */");
    criterios->ModifySQL = QStringLiteral("/* kept in memory */");
    criterios->DeleteSQL = QStringLiteral("/* kept in memory */");
}

void CopiaCriterios(TCachedQuery *destino, TCachedQuery *origem)
{
    // Closing and reopening drops the old rows because the criteria statement selects none; a
    // statement that returned rows would not be emptied this way.
    destino->Close();
    destino->Open();
    for (int linha = 0; linha < origem->RecordCount(); ++linha) {
        origem->setRecNo(linha);
        destino->Insert();
        const QStringList campos = destino->FieldNames();
        const QStringList camposOrigem = origem->FieldNames();
        // Fields are paired by position up to the shorter list, so extra columns on either side
        // are left out.
        for (int i = 0; i < campos.size() && i < camposOrigem.size(); ++i)
            destino->setFieldValue(campos[i], origem->FieldByName(camposOrigem[i]));
        destino->Post();
    }
}

TF_EntryGrid5::TF_EntryGrid5(QWidget *parent)
    : TF_Global_Form5(parent), MainTable(new TCachedQuery(this)), Q_Criterio_Filtro2(new TCachedQuery(this)),
      PopupMenu1(new QMenu(this))
{
    MainTable->setObjectName(QStringLiteral("MainTable"));
    Q_Criterio_Filtro2->setObjectName(QStringLiteral("Q_Criterio_Filtro2"));
    PreparaCriterios(Q_Criterio_Filtro2);

    // Most captions stay blank here because Retraduz fills them at the end of the constructor;
    // B_Pesquisa_Principal gets its own, since Retraduz does not touch it.
    B_Novo = criaBotaoBarra(ToolBar1, QStringLiteral("B_Novo"), QString(), QString());
    B_Altera = criaBotaoBarra(ToolBar1, QStringLiteral("B_Altera"), QString(), QString());
    B_Exclui = criaBotaoBarra(ToolBar1, QStringLiteral("B_Exclui"), QString(), QString());
    criaDivisorBarra(ToolBar1, QStringLiteral("Divisor_Exclui"));
    B_Localiza = criaBotaoBarra(ToolBar1, QStringLiteral("B_Localiza"), QString(), QString());
    B_Pesquisa_Principal = criaBotaoBarra(ToolBar1, QStringLiteral("B_Pesquisa_Principal"),
                                          QStringLiteral("&Pesquisa"), QString());
    B_Pesquisa_Principal->hide();
    B_Filtro = criaBotaoBarra(ToolBar1, QStringLiteral("B_Filtro"), QString(), QString());
    B_Print = criaBotaoBarra(ToolBar1, QStringLiteral("B_Print"), QString(), QString());
    criaDivisorBarra(ToolBar1, QStringLiteral("Divisor_Print"));
    B_Sair = criaBotaoBarra(ToolBar1, QStringLiteral("B_Sair"), QString(), QString());

    // Each action joins the menu and also the window: the window's addAction is what lets the
    // shortcut work while the menu is closed.
    auto acao = [this](const char *nome, const QKeySequence &atalho) {
        auto *a = new QAction(this);
        a->setObjectName(QLatin1String(nome));
        a->setShortcut(atalho);
        PopupMenu1->addAction(a);
        addAction(a);
        return a;
    };
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Novo1 = acao("Novo1", QKeySequence(Qt::Key_Insert));
    Altera1 = acao("Altera1", QKeySequence(Qt::ALT | Qt::Key_Return));
    Exclui1 = acao("Exclui1", QKeySequence(Qt::CTRL | Qt::Key_Delete));
    PopupMenu1->addSeparator();
    Filtro1 = acao("Filtro1", QKeySequence(Qt::CTRL | Qt::Key_F));
    Imprime1 = acao("Imprime1", QKeySequence(Qt::CTRL | Qt::Key_P));
    PopupMenu1->addSeparator();
    Sair1 = acao("Sair1", QKeySequence(Qt::ALT | Qt::Key_F4));

    conectaProtegido(B_Novo, &QToolButton::clicked, this, &TF_EntryGrid5::B_NovoClick);
    conectaProtegido(B_Altera, &QToolButton::clicked, this, &TF_EntryGrid5::B_AlteraClick);
    conectaProtegido(B_Exclui, &QToolButton::clicked, this, &TF_EntryGrid5::B_ExcluiClick);
    conectaProtegido(B_Localiza, &QToolButton::clicked, this, &TF_EntryGrid5::B_LocalizaClick);
    conectaProtegido(B_Filtro, &QToolButton::clicked, this, &TF_EntryGrid5::B_FiltroClick);
    conectaProtegido(B_Print, &QToolButton::clicked, this, &TF_EntryGrid5::B_PrintClick);
    conectaProtegido(B_Sair, &QToolButton::clicked, this, &TF_EntryGrid5::B_SairClick);
    // Menu, shortcut and button behave alike: the item clicks its button.
    const QList<QPair<QAction *, QToolButton *>> pares{
        {Novo1, B_Novo}, {Altera1, B_Altera}, {Exclui1, B_Exclui},
        {Filtro1, B_Filtro}, {Imprime1, B_Print}, {Sair1, B_Sair}};
    // click() does nothing on a disabled button, so a shortcut cannot run a command that was
    // switched off.
    for (const auto &[item, botao] : pares)
        conectaProtegido(item, &QAction::triggered, botao, [b = botao] { b->click(); });

    // An open, a post or a delete can take the list from no rows to some or back, so each
    // refreshes the commands.
    const auto refaz = [this] { Ativa_Desativa_Botoes(); };
    connect(MainTable, &TCachedQuery::AfterOpen, this, refaz);
    connect(MainTable, &TCachedQuery::AfterPost, this, refaz);
    connect(MainTable, &TCachedQuery::AfterDelete, this, refaz);

    previa = new TPreviaTeclado(this, [this](QKeyEvent *key) { return FormKeyPress(key); });
    if (DataModule_Library)
        connect(DataModule_Library->siLangDispatcher_Main, &TsiLangDispatcher::activeLanguageChanged, this,
                &TF_EntryGrid5::Retraduz);
    // A virtual call made in a constructor reaches this class's version, so a derived screen must
    // set its own captions the first time.
    Retraduz();
}

TF_EntryGrid5::~TF_EntryGrid5()
{
    // FormDestroy
    MainTable->Close();
}

void TF_EntryGrid5::Retraduz()
{
    B_Novo->setText(tr("&Novo"));
    B_Novo->setToolTip(tr("Cria um novo registro"));
    B_Altera->setText(tr("&Altera"));
    B_Altera->setToolTip(tr("Altera o registro corrente"));
    B_Exclui->setText(tr("&Exclui"));
    B_Exclui->setToolTip(tr("Exclui o registro corrente"));
    B_Localiza->setText(tr("&Localiza"));
    B_Localiza->setToolTip(tr("Localiza um registro"));
    B_Filtro->setText(tr("&Filtro"));
    B_Filtro->setToolTip(tr("Filtra os dados"));
    B_Print->setText(tr("&Imprime"));
    B_Print->setToolTip(tr("Imprime relatório de conferência"));
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(tr("Fechar a janela"));
    Novo1->setText(tr("&Novo"));
    Altera1->setText(tr("&Altera"));
    Exclui1->setText(tr("&Exclui"));
    Filtro1->setText(tr("&Filtro"));
    Imprime1->setText(tr("&Imprime"));
    Sair1->setText(tr("&Sair"));
}

void TF_EntryGrid5::DefineGrade(QTableView *grade)
{
    Grid = grade;
    LigaGrade(grade, MainTable);
    grade->horizontalHeader()->setSectionsClickable(true);
    conectaProtegido(grade->horizontalHeader(), &QHeaderView::sectionClicked, this, &TF_EntryGrid5::CliqueTitulo);
}

void TF_EntryGrid5::showEvent(QShowEvent *event)
{
    TF_Global_Form5::showEvent(event);
    // A spontaneous show comes from the window system, as when a minimised window is restored;
    // skipping it avoids reopening the query then.
    if (!event->spontaneous())
        ProtegeEvento([this] { FormShow(); });
}

void TF_EntryGrid5::FormShow()
{
    Q_Criterio_Filtro2->Open();
    // Lets pending events, such as the first paint, run before the query holds up the interface.
    QCoreApplication::processEvents();
    // The rights must be known before the open, because AfterOpen already runs
    // Ativa_Desativa_Botoes, which uses them.
    const TRestricoes r = LeRestricoes();
    NO_Insert = r.NO_Insert;
    NO_Update = r.NO_Update;
    NO_Delete = r.NO_Delete;
    if (!MainTable->SQL.isEmpty())
        MainTable->Open();
    // Called directly as well, for a screen without a statement, where no AfterOpen comes.
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::Ativa_Desativa_Botoes()
{
    B_Novo->setEnabled(!NO_Insert);
    const bool temLinhas = MainTable->Active() && !MainTable->IsEmpty();
    // isHidden tells whether the button itself was hidden, even if the window is not on screen
    // yet. NO_Update plays no part here: the detail screen shows the row read-only to a user who
    // may not change it.
    if (!B_Altera->isHidden())
        B_Altera->setEnabled(temLinhas);
    if (!B_Print->isHidden())
        B_Print->setEnabled(temLinhas);
    if (!B_Exclui->isHidden())
        B_Exclui->setEnabled(temLinhas && !NO_Delete);
    // The items copy the buttons' final state, so this comes last. With all buttons shown, no rows
    // and no restriction, Novo1 is on and the other three are off.
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    Imprime1->setEnabled(B_Print->isEnabled());
}

void TF_EntryGrid5::B_LocalizaClick()
{
    if (QWidget *focado = focusWidget())
        focado->clearFocus();
}

void TF_EntryGrid5::B_FiltroClick()
{
    auto *dialogo = new TF_FiltroGlobal2(this);
    F_FiltroGlobal2 = dialogo;
    // The guard frees the dialog and clears the pointer even when Filtro throws, so
    // F_FiltroGlobal2 is not left pointing at a deleted dialog.
    const auto libera = qScopeGuard([&] {
        F_FiltroGlobal2 = nullptr;
        delete dialogo;
    });
    // The saved criteria go in before the dialog runs and are replaced only after OK, so
    // cancelling keeps the previous ones.
    CopiaCriterios(dialogo->Q_Criterio, Q_Criterio_Filtro2);
    dialogo->Filtro(MainTable);
    if (dialogo->OK)
        CopiaCriterios(Q_Criterio_Filtro2, dialogo->Q_Criterio);
}

void TF_EntryGrid5::B_PrintClick()
{
    if (!Grid)
        return;
    TF_Listagem5 relatorio;
    relatorio.CriaRelatorio(Grid);
    relatorio.QRLabel1 = tr("Listagem ") + windowTitle();
    relatorio.Preview();
}

void TF_EntryGrid5::B_SairClick() { close(); }

void TF_EntryGrid5::CliqueTitulo(int coluna)
{
    const TCursorEspera espera;
    // The column number is used as an index into the field names; one past the end gives an empty
    // name and no sort.
    const QString campo = MainTable->FieldNames().value(coluna);
    if (campo.isEmpty())
        return;
    OrdenaPorCampo(MainTable->SQL, campo, TMarcaWhere::SeAusenteNoTexto);
    MainTable->Open();
}

bool TF_EntryGrid5::FormKeyPress(QKeyEvent *key)
{
    if (!EhEnter(key))
        return false;
    // Alt+Enter is the shortcut of Altera1, so it must not be used up as a move to the next
    // control.
    if (key->modifiers() & Qt::AltModifier)
        return false;
    if (EnterNaGrade(focusWidget()))
        return false;
    focusNextChild();
    return true;
}

void TF_EntryGrid5::closeEvent(QCloseEvent *event)
{
    Q_Criterio_Filtro2->Close();
    TF_Global_Form5::closeEvent(event);
}

void TF_EntryGrid5::contextMenuEvent(QContextMenuEvent *event)
{
    PopupMenu1->exec(event->globalPos());
}

void TF_EntryGrid5::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // Returning here keeps the base class from acting on Esc, while ignore() still lets the
        // key reach the parent widget.
        event->ignore();
        return;
    }
    TF_Global_Form5::keyPressEvent(event);
}
