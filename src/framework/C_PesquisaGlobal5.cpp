/*
 * Runs a caller's statement as a subquery, shows its rows and hands back one field of the row
 * chosen. Open builds the statement with a WHERE and an ORDER BY marker, opens it and runs the
 * dialog. While it is shown, B_LocalizaClick rewrites the lines between the markers and
 * DBGrid1TitleClick those from the ORDER BY marker on, and each reopens the query. The two edits
 * leave each other's lines alone, so a search keeps the sort and a sort keeps the search.
 */
#include "C_PesquisaGlobal5.h"

#include "BarraFerramentas.h"
#include "ClausulasSQL.h"
#include "LigaGrade.h"

#include "entry/CachedQuery.h"
#include "entry/Interaction.h"
#include "entry/U_Erro.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Names the parameter both in the condition text and in setParam; the two must agree.
const QString kValorPesquisa = QStringLiteral("PESQUISA_VALOR");

} // namespace

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget *parent)
    : QDialog(parent), Panel1(new QFrame(this)), Word_Search(new QLineEdit(Panel1)), ComboBox1(new QComboBox(Panel1)),
      ComboBox2(new QComboBox(Panel1)), RadioMaiuscula(new QRadioButton(QStringLiteral("&Maiúsculas"), Panel1)),
      RadioMinuscula(new QRadioButton(QStringLiteral("Mi&núsculas"), Panel1)),
      RadioIdentico(new QRadioButton(QStringLiteral("&Idêntico"), Panel1)), DBGrid1(new QTableView(this)),
      Query(new TCachedQuery(this)), PopupMenu1(new QMenu(this)), PopupMenu2(new QMenu(this))
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    setWindowTitle(QStringLiteral("Pesquisa "));
    const TBarraFerramentas barra = criaBarraFerramentas(this);
    B_OK = criaBotaoBarra(barra.ToolBar1, QStringLiteral("B_OK"), QStringLiteral("&OK"), QString());
    B_Cancela = criaBotaoBarra(barra.ToolBar1, QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"), QString());
    B_Localiza = criaBotaoBarra(barra.ToolBar1, QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
                                QStringLiteral("Localiza um registro"));
    B_Tabela = criaBotaoBarra(barra.ToolBar1, QStringLiteral("B_Tabela"), QStringLiteral("&Tabela"), QString());
    B_Tabela->hide();
    B_Localiza->setEnabled(false);

    Panel1->setObjectName(QStringLiteral("Panel1"));
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    // Open picks from this list by a position counted from 1, so its default 3 means "Contendo".
    // From "=" on, the texts go into the SQL as they are, so changing their wording or order
    // changes the searches.
    ComboBox2->addItems({QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
                         QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
                         QStringLiteral(">="), QStringLiteral("<>")});
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    RadioMaiuscula->setChecked(true);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    Query->setObjectName(QStringLiteral("Query"));
    Query->ReadOnly = true;
    LigaGrade(DBGrid1, Query);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->horizontalHeader()->setSectionsClickable(true);

    auto *painel = new QGridLayout(Panel1);
    painel->addWidget(Word_Search, 0, 0, 1, 3);
    painel->addWidget(ComboBox1, 1, 0);
    painel->addWidget(ComboBox2, 1, 1);
    auto *radios = new QHBoxLayout;
    radios->addWidget(RadioMaiuscula);
    radios->addWidget(RadioMinuscula);
    radios->addWidget(RadioIdentico);
    painel->addLayout(radios, 1, 2);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(barra.Panel_ToolBar);
    layout->addWidget(Panel1);
    layout->addWidget(DBGrid1, 1);

    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Pesquisar1 = PopupMenu1->addAction(QStringLiteral("&Localizar"));
    Pesquisar1->setObjectName(QStringLiteral("Pesquisar1"));
    Pesquisar1->setShortcut(Qt::Key_F3);
    OK1 = PopupMenu1->addAction(QStringLiteral("OK"));
    OK1->setObjectName(QStringLiteral("OK1"));
    OK1->setShortcut(Qt::Key_Return);
    // Return is used twice: in the grid it accepts, in Word_Search it searches. The widget context
    // lets the focused widget decide; window-wide, the two shortcuts would be ambiguous.
    OK1->setShortcutContext(Qt::WidgetShortcut);
    Cancela1 = PopupMenu1->addAction(QStringLiteral("Cancela"));
    Cancela1->setObjectName(QStringLiteral("Cancela1"));
    Cancela1->setShortcut(Qt::Key_Escape);
    addActions({Pesquisar1, Cancela1});
    DBGrid1->addAction(OK1);
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The grid's context menu is made of its own actions, so the search and cancel items have to
    // be added to it as well.
    DBGrid1->addActions({Pesquisar1, Cancela1});
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Localizar1 = PopupMenu2->addAction(QStringLiteral("Localizar"));
    Localizar1->setObjectName(QStringLiteral("Localizar1"));
    Localizar1->setShortcut(Qt::Key_Return);
    Localizar1->setShortcutContext(Qt::WidgetShortcut);
    Word_Search->addAction(Localizar1);

    connect(B_OK, &QToolButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(B_Cancela, &QToolButton::clicked, this, [this] { done(QDialog::Rejected); });
    conectaProtegido(B_Localiza, &QToolButton::clicked, this, &TF_PesquisaGlobal5::B_LocalizaClick);
    conectaProtegido(Pesquisar1, &QAction::triggered, this, &TF_PesquisaGlobal5::B_LocalizaClick);
    conectaProtegido(Localizar1, &QAction::triggered, this, &TF_PesquisaGlobal5::Localizar1Click);
    connect(OK1, &QAction::triggered, B_OK, &QToolButton::click);
    connect(Cancela1, &QAction::triggered, B_Cancela, &QToolButton::click);
    connect(DBGrid1, &QTableView::doubleClicked, B_OK, &QToolButton::click);
    connect(Word_Search, &QLineEdit::textChanged, this,
            [this](const QString &texto) { B_Localiza->setEnabled(!texto.isEmpty()); });
    conectaProtegido(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
                     &TF_PesquisaGlobal5::DBGrid1TitleClick);
}

void TF_PesquisaGlobal5::Open(const QString &sql, int resultField, QVariant &result, const QString &orderField,
                              pgStyle style, int defaultOperator, int defaultField)
{
    // Cleared first, so cancelling, or an error while opening, leaves Null and not the caller's
    // old value.
    result = QVariant();
    // The wrapping turns the caller's output columns into plain fields, so a condition can be
    // added whatever WHERE or grouping the inner statement has. The markers stand at indexes 3 and
    // 4.
    Query->SQL = {QStringLiteral("SELECT * FROM ("), sql, QStringLiteral(")"), kMarcadorWhere, kMarcadorOrderBy};
    if (!orderField.trimmed().isEmpty())
        Query->SQL << QStringLiteral("ORDER BY ") + NomeEntreAspas(orderField.trimmed());
    Query->setParams({});
    Query->Open();
    // Runs on each way out from here, exceptions included, and after the result has been read.
    const auto fecha = qScopeGuard([this] { Query->Close(); });
    const QStringList campos = Query->FieldNames();
    // ROWID is hidden, not left out: it still counts in resultField and in the header's column
    // numbers.
    for (int i = 0; i < campos.size(); ++i)
        DBGrid1->setColumnHidden(i, campos[i] == QLatin1String("ROWID"));

    estilo = style;
    const bool palavra = style == pgWordSearch;
    Panel1->setVisible(palavra);
    B_Localiza->setVisible(palavra);
    Pesquisar1->setEnabled(palavra);
    if (palavra) {
        ComboBox1->clear();
        for (const QString &campo : campos)
            if (campo != QLatin1String("ROWID"))
                ComboBox1->addItem(campo);
        // defaultField counts from 1 over the combo's entries, which leave out ROWID: the default
        // 2 picks index 1, or 0 if there is a single entry.
        ComboBox1->setCurrentIndex(qBound(0, defaultField - 1, ComboBox1->count() - 1));
        ComboBox2->setCurrentIndex(qBound(0, defaultOperator - 1, ComboBox2->count() - 1));
    }
    // resultField counts from 1, so 1 reads campos[0]; with no current row the result stays Null.
    if (Interaction::exec(*this) == QDialog::Accepted && Query->RecNo() >= 0)
        result = Query->FieldByName(campos.value(resultField - 1));
}

void TF_PesquisaGlobal5::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Open sets estilo before running the dialog. The text of an earlier search stays in the box,
    // and selecting it lets typing replace it.
    if (estilo == pgWordSearch) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}

void TF_PesquisaGlobal5::B_LocalizaClick()
{
    const TCursorEspera espera;
    const QString campo = ComboBox1->currentText();
    if (campo.isEmpty() || !Query->FieldNames().contains(campo))
        return;
    QString coluna;
    QString valor = Word_Search->text().trimmed();
    // Column and value are folded alike: "Silva" searched in NOME becomes Upper("NOME") against
    // "SILVA". With RadioIdentico both stay as they are.
    if (RadioMaiuscula->isChecked()) {
        coluna = QStringLiteral("Upper(%1)").arg(NomeEntreAspas(campo));
        valor = valor.toUpper();
    } else if (RadioMinuscula->isChecked()) {
        coluna = QStringLiteral("Lower(%1)").arg(NomeEntreAspas(campo));
        valor = valor.toLower();
    } else {
        coluna = NomeEntreAspas(campo);
    }
    const QString operador = ComboBox2->currentText();
    // For "SILVA", "Contendo" binds "%SILVA%" and "Iniciado" binds "SILVA%", both with LIKE; "<="
    // gives "<= :PESQUISA_VALOR" and binds the plain text.
    QString condicao = QStringLiteral("LIKE :") + kValorPesquisa;
    if (operador == QLatin1String("Contendo"))
        valor = u'%' + valor + u'%';
    else if (operador == QLatin1String("Iniciado"))
        valor = valor + u'%';
    else if (operador == QLatin1String("Finalizado"))
        valor = u'%' + valor;
    else
        condicao = operador + QStringLiteral(" :") + kValorPesquisa;

    QStringList &sql = Query->SQL;
    // The last markers are the outer ones, even if the caller's statement holds its own.
    const int where = UltimaLinhaCom(sql, kMarcadorWhere);
    const int orderBy = UltimaLinhaCom(sql, kMarcadorOrderBy);
    // Drops the old WHERE marker and condition, or conditions would pile up. On the first search
    // the markers are at 3 and 4 and one line goes; after it they are at 3 and 5 and two lines go.
    if (where >= 0 && orderBy > where)
        sql.remove(where, orderBy - where);
    const int posicao = where >= 0 ? where : orderBy;
    sql.insert(posicao, kMarcadorWhere);
    sql.insert(posicao + 1, QStringLiteral("WHERE ") + coluna + u' ' + condicao);
    Query->setParam(kValorPesquisa, valor);
    Query->Open();
    // A single match counts as the choice and closes the dialog.
    if (Query->RecordCount() == 1)
        B_OK->click();
}

void TF_PesquisaGlobal5::Localizar1Click()
{
    B_LocalizaClick();
    // The search may have accepted a single row and closed the dialog; focus moves just if it is
    // still open.
    if (isVisible())
        DBGrid1->setFocus();
}

void TF_PesquisaGlobal5::DBGrid1TitleClick(int coluna)
{
    const TCursorEspera espera;
    const QString campo = Query->FieldNames().value(coluna);
    if (campo.isEmpty())
        return;
    QStringList &sql = Query->SQL;
    const int orderBy = UltimaLinhaCom(sql, kMarcadorOrderBy);
    if (orderBy >= 0)
        sql = sql.mid(0, orderBy);
    sql << kMarcadorOrderBy << QStringLiteral("ORDER BY ") + NomeEntreAspas(campo);
    Query->Open();
}
