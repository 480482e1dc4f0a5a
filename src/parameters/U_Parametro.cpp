/*
 * Shows the production parameter records in a read-only grid and opens a detail screen on the same
 * query for new, change and delete. Because both screens share MainTable, the hooks set here also
 * run for what the detail screen does: an insert fills the key, the company and the defaults, and
 * a post runs the checks and then the job upkeep. A refused check reaches back to the open detail
 * screen through F_ParametroDetalhe, which is set only while an operation runs.
 */
#include "U_Parametro.h"

#include "ColunasParametros.h"
#include "ConsultasParametros.h"
#include "JobBloqueioProdutos.h"
#include "U_ParametroDetalhe.h"
#include "ValidacaoParametros.h"

#include "entry/Errors.h"
#include "entry/Interaction.h"
#include "entry/U_Erro.h"
#include "entry/U_KORVA.h"
#include "entry/CachedQuery.h"

#include <QAction>
#include <QHeaderView>
#include <QScopeGuard>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

TF_Parametro *F_Parametro = nullptr;

TF_Parametro::TF_Parametro(QWidget *parent) : TF_EntryGrid5(parent), DBGrid1(new QTableView(Corpo))
{
    setObjectName(QStringLiteral("F_Parametro"));
    setWindowTitle(QStringLiteral("Parâmetros Módulo Produção"));
    resize(640, 420);

    MainTable->SQL = SQLListaParametros();
    MainTable->InsertSQL = SQLInsereParametros();
    MainTable->ModifySQL = SQLAlteraParametros();
    MainTable->DeleteSQL = SQLExcluiParametros();
    MainTable->ReadOnly = true;
    MainTable->setDisplayLabel(QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Código Empresa"));
    MainTable->setDisplayLabel(QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Razão Social "));
    MainTable->AfterInsert = [this] { MainTableAfterInsert(); };
    MainTable->BeforePost = [this] { MainTableBeforePost(); };
    connect(MainTable, &TCachedQuery::AfterOpen, this, &TF_Parametro::MainTableAfterOpen);

    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->verticalHeader()->hide();
    auto *layout = new QVBoxLayout(Corpo);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(DBGrid1);
    DefineGrade(DBGrid1);
    // The grid goes in as the sender. It is neither B_Novo nor B_Exclui, so a double click falls
    // through to the change operation.
    conectaProtegido(DBGrid1, &QTableView::doubleClicked, this, [this] { B_NovoClick(DBGrid1); });

    B_Localiza->hide();
    B_Print->hide();
    Imprime1->setVisible(false);
}

void TF_Parametro::FormShow()
{
    TF_EntryGrid5::FormShow();
    // The constructor hides this button, but click() also works on a hidden button, so its action
    // runs as soon as the screen is shown.
    B_Localiza->click();
}

void TF_Parametro::MainTableAfterOpen()
{
    // The grid lists the company and its name; the other columns are the
    // record the detail screen edits.
    const QStringList campos = MainTable->FieldNames();
    // The field's position is used as the grid's column number, so the grid must show the query's
    // fields in the order of FieldNames().
    for (int i = 0; i < campos.size(); ++i)
        DBGrid1->setColumnHidden(i, campos[i].compare(QLatin1String("CODIGO_EMPRESA"), Qt::CaseInsensitive) != 0
                                        && campos[i].compare(QLatin1String("RAZAO_SOCIAL"), Qt::CaseInsensitive) != 0);
    for (const char *campo : {"PERCENTUAL_VARIACAO_PESO", "PESO_MEDIO_PALLET", "LIMITE_PESO_MINIMO", "LIMITE_PESO_MAXIMO"})
        MainTable->setDisplayFormat(QLatin1String(campo), QStringLiteral("##,###,##0.00"));
    MainTable->setDisplayFormat(QStringLiteral("TARA_CARRETILHA"), QStringLiteral("##,###,##0.000"));
    MainTable->setDisplayFormat(QStringLiteral("TARA_GANCHEIRA"), QStringLiteral("##,###,##0.0"));
}

void TF_Parametro::B_NovoClick() { B_NovoClick(B_Novo); }
void TF_Parametro::B_AlteraClick() { B_NovoClick(B_Altera); }
void TF_Parametro::B_ExcluiClick() { B_NovoClick(B_Exclui); }

void TF_Parametro::B_NovoClick(QObject *Sender)
{
    auto *detalhe = new TF_ParametroDetalhe(MainTable, this);
    // MainTableBeforePost reads this pointer during the operation to send the user to a refused
    // field.
    F_ParametroDetalhe = detalhe;
    // The guard also runs when the operation throws, so the pointer is cleared and the screen
    // deleted on every way out.
    const auto libera = qScopeGuard([&] {
        F_ParametroDetalhe = nullptr;
        delete detalhe;
    });
    if (Sender == B_Novo)
        detalhe->NovoRegistro(MainTable);
    else if (Sender == B_Exclui)
        detalhe->ExcluiRegistro(MainTable, true, 0);
    else
        detalhe->AlteraRegistro(MainTable);
}

void TF_Parametro::MainTableAfterInsert()
{
    const QVariant empresa = EmpresaAtual();
    MainTable->setFieldValue(QStringLiteral("ID_PARAMETROS"), ProximoSequencial(QStringLiteral("Korva_Pcp.SQ_Parametros")));
    MainTable->setFieldValue(QStringLiteral("CODIGO_EMPRESA"), empresa);
    MainTable->setFieldValue(QStringLiteral("RAZAO_SOCIAL"),
                             BuscaValor(QStringLiteral("KORVA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                                        QStringLiteral("CODIGO_EMPRESA"), QString(), empresa));
    // Columns without a default are skipped and stay as the insert left them.
    for (const TColunaParametro &c : ColunasParametros())
        if (!c.padrao.isNull())
            MainTable->setFieldValue(c.nome, c.padrao);
}

void TF_Parametro::MainTableBeforePost()
{
    // The checks come before the job upkeep, so a refused record never moves, creates or drops a
    // job.
    if (const std::optional<TRecusaParametro> recusa = ValidaParametros(*MainTable)) {
        switch (recusa->forma) {
        case TRecusaParametro::CaixaAviso: Interaction::warning(QStringLiteral("Atenção"), recusa->mensagem); break;
        case TRecusaParametro::Aviso: Interaction::warning(QStringLiteral("Aviso"), recusa->mensagem); break;
        case TRecusaParametro::Erro: Interaction::error(QStringLiteral("Erro"), recusa->mensagem); break;
        }
        if (F_ParametroDetalhe && !recusa->campo.isEmpty())
            F_ParametroDetalhe->MostraCampo(recusa->campo);
        // The message has been shown by now; the exception is what stops the post.
        throw EAbort();
    }
    ManterJobBloqueioProdutos(*MainTable);
}
