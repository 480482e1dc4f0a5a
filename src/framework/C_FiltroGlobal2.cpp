/*
 * Lets the user build a list of criteria and turns them into the WHERE clause of a list's query.
 * Filtro copies the query's statement and parameters and runs the dialog; the editor controls
 * write each change into the current Q_Criterio row, and mostraCriterio loads a row back into
 * them. B_OKClick cuts the old clause from the copied statement, has montaCriterios build the new
 * lines and their values in parametrosFiltro, and tries the result in QryTeste. An error up to
 * that test leaves the list's query unchanged and the dialog open for a correction.
 */
#include "C_FiltroGlobal2.h"

#include "BarraFerramentas.h"
#include "C_EntryGrid5.h"
#include "ClausulasSQL.h"
#include "LigaGrade.h"

#include "entry/CachedQuery.h"
#include "entry/Interaction.h"
#include "entry/U_Erro.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Marks the parameters that belong to a filter, so that Filtro can tell them from the list's own.
const QString kPrefixoParametro = QStringLiteral("FILTRO_");

QString campoTexto(TCachedQuery *q, const char *campo)
{
    // Trimmed so that padding blanks do not stop a stored value from matching a word such as "OU".
    return q->FieldByName(QLatin1String(campo)).toString().trimmed();
}

} // namespace

TF_FiltroGlobal2::TF_FiltroGlobal2(QWidget *parent)
    : QDialog(parent), Q_Criterio(new TCachedQuery(this)), QryTeste(new TCachedQuery(this)),
      DBCtrlGrid1(new QTableView(this)), DBComboBox3(new QComboBox(this)), DBComboBox1(new QComboBox(this)),
      DBComboBox2(new QComboBox(this)), DBEdit1(new QLineEdit(this)), DBEdit2(new QLineEdit(this))
{
    setObjectName(QStringLiteral("F_FiltroGlobal2"));
    setWindowTitle(QStringLiteral("Filtro"));
    Q_Criterio->setObjectName(QStringLiteral("Q_Criterio"));
    PreparaCriterios(Q_Criterio);
    QryTeste->setObjectName(QStringLiteral("QryTeste"));
    const TBarraFerramentas barra = criaBarraFerramentas(this);
    B_OK = criaBotaoBarra(barra.ToolBar1, QStringLiteral("B_OK"), QStringLiteral("&OK"), QString());
    B_Cancela = criaBotaoBarra(barra.ToolBar1, QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"), QString());

    DBCtrlGrid1->setObjectName(QStringLiteral("DBCtrlGrid1"));
    // The grid only shows and selects criteria; changes go through the controls above it, which
    // also keep the values in line with the operator.
    DBCtrlGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LigaGrade(DBCtrlGrid1, Q_Criterio);
    DBComboBox3->setObjectName(QStringLiteral("DBComboBox3"));
    DBComboBox3->addItems({QStringLiteral("E"), QStringLiteral("OU")});
    DBComboBox1->setObjectName(QStringLiteral("DBComboBox1"));
    DBComboBox2->setObjectName(QStringLiteral("DBComboBox2"));
    DBComboBox2->addItems({QStringLiteral("CONTENDO"), QStringLiteral("DENTRO"), QStringLiteral("DIFERENTE"),
                           QStringLiteral("ENTRE"), QStringLiteral("FINALIZADO"), QStringLiteral("IGUAL"),
                           QStringLiteral("INICIADO"), QStringLiteral("MAIOR"), QStringLiteral("MAIOR IGUAL"),
                           QStringLiteral("MENOR"), QStringLiteral("MENOR IGUAL"), QStringLiteral("NULO")});
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit2->setObjectName(QStringLiteral("DBEdit2"));

    auto navegador = new QWidget(this);
    navegador->setObjectName(QStringLiteral("DBNavigator1"));
    auto *botoes = new QHBoxLayout(navegador);
    botoes->setContentsMargins(0, 0, 0, 0);
    DBNavigator1_Insert = new QToolButton(navegador);
    DBNavigator1_Insert->setObjectName(QStringLiteral("DBNavigator1_Insert"));
    DBNavigator1_Insert->setText(QStringLiteral("+"));
    DBNavigator1_Delete = new QToolButton(navegador);
    DBNavigator1_Delete->setObjectName(QStringLiteral("DBNavigator1_Delete"));
    DBNavigator1_Delete->setText(QStringLiteral("-"));
    botoes->addWidget(DBNavigator1_Insert);
    botoes->addWidget(DBNavigator1_Delete);
    botoes->addStretch();

    auto *editor = new QGridLayout;
    editor->addWidget(new QLabel(QStringLiteral("Critério de Seleção"), this), 0, 0);
    editor->addWidget(new QLabel(QStringLiteral("Campo"), this), 0, 1);
    editor->addWidget(new QLabel(QStringLiteral("Operador"), this), 0, 2);
    editor->addWidget(new QLabel(QStringLiteral("Valor"), this), 0, 3, 1, 2);
    editor->addWidget(DBComboBox3, 1, 0);
    editor->addWidget(DBComboBox1, 1, 1);
    editor->addWidget(DBComboBox2, 1, 2);
    editor->addWidget(DBEdit1, 1, 3);
    editor->addWidget(DBEdit2, 1, 4);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(barra.Panel_ToolBar);
    layout->addLayout(editor);
    layout->addWidget(navegador);
    layout->addWidget(DBCtrlGrid1, 1);

    // Both a move to another row and a model reset can change the current criterion, so both
    // reload the editor.
    connect(Q_Criterio, &TCachedQuery::currentRowChanged, this, &TF_FiltroGlobal2::mostraCriterio);
    connect(Q_Criterio, &TCachedQuery::modelReset, this, &TF_FiltroGlobal2::mostraCriterio);
    conectaProtegido(DBNavigator1_Insert, &QToolButton::clicked, this, &TF_FiltroGlobal2::NovoCriterio);
    conectaProtegido(DBNavigator1_Delete, &QToolButton::clicked, this, [this] {
        if (Q_Criterio->RecNo() >= 0)
            Q_Criterio->Delete();
        mostraCriterio();
    });
    conectaProtegido(DBComboBox3, &QComboBox::currentTextChanged, this,
                     [this](const QString &v) { gravaCriterio(QStringLiteral("CONECTOR"), v); });
    conectaProtegido(DBComboBox1, &QComboBox::currentTextChanged, this,
                     [this](const QString &v) { gravaCriterio(QStringLiteral("CAMPO"), v); });
    // The operator is stored first, then ajustaValores blanks the values it does not use.
    conectaProtegido(DBComboBox2, &QComboBox::currentTextChanged, this, [this](const QString &v) {
        gravaCriterio(QStringLiteral("OPERADOR"), v);
        ajustaValores();
    });
    // textEdited fires only when the user types, not on setText, so loading a row does not write
    // it back. The combo boxes' currentTextChanged fires in both cases, which is what the
    // carregando flag is for.
    conectaProtegido(DBEdit1, &QLineEdit::textEdited, this,
                     [this](const QString &v) { gravaCriterio(QStringLiteral("VALOR1"), v); });
    conectaProtegido(DBEdit2, &QLineEdit::textEdited, this,
                     [this](const QString &v) { gravaCriterio(QStringLiteral("VALOR2"), v); });
    conectaProtegido(B_OK, &QToolButton::clicked, this, &TF_FiltroGlobal2::B_OKClick);
    connect(B_Cancela, &QToolButton::clicked, this, [this] { done(QDialog::Rejected); });
    mostraCriterio();
}

void TF_FiltroGlobal2::NovoCriterio()
{
    Q_Criterio->Insert();
    // A new criterion starts complete except for its value: connector "E", operator "IGUAL" and
    // the first field of the list, which Filtro put in CampoDefault.
    Q_Criterio->setFieldValue(QStringLiteral("CONECTOR"), QStringLiteral("E"));
    Q_Criterio->setFieldValue(QStringLiteral("OPERADOR"), QStringLiteral("IGUAL"));
    Q_Criterio->setFieldValue(QStringLiteral("CAMPO"), CampoDefault);
    Q_Criterio->Post();
    mostraCriterio();
}

void TF_FiltroGlobal2::mostraCriterio()
{
    const bool temLinha = Q_Criterio->Active() && Q_Criterio->RecNo() >= 0;
    // While this is set gravaCriterio does nothing; otherwise filling the boxes one by one would
    // write to the row being read.
    carregando = true;
    DBComboBox3->setCurrentText(temLinha ? campoTexto(Q_Criterio, "CONECTOR") : QString());
    DBComboBox1->setCurrentText(temLinha ? campoTexto(Q_Criterio, "CAMPO") : QString());
    DBComboBox2->setCurrentText(temLinha ? campoTexto(Q_Criterio, "OPERADOR") : QString());
    // The values are filled after the operator box, whose change runs ajustaValores and may clear
    // the edits left from the previous row.
    DBEdit1->setText(temLinha ? campoTexto(Q_Criterio, "VALOR1") : QString());
    DBEdit2->setText(temLinha ? campoTexto(Q_Criterio, "VALOR2") : QString());
    carregando = false;
    for (QWidget *w : {static_cast<QWidget *>(DBComboBox3), static_cast<QWidget *>(DBComboBox1),
                       static_cast<QWidget *>(DBComboBox2), static_cast<QWidget *>(DBEdit1),
                       static_cast<QWidget *>(DBEdit2)})
        w->setEnabled(temLinha);
    // Runs with carregando off again, so a value the operator does not use is cleared in the row
    // as well as on screen.
    if (temLinha)
        ajustaValores();
}

void TF_FiltroGlobal2::gravaCriterio(const QString &campo, const QString &valor)
{
    if (carregando || !Q_Criterio->Active() || Q_Criterio->RecNo() < 0)
        return;
    // Each change is posted at once, so B_OKClick finds no edit still pending when it walks the
    // rows.
    Q_Criterio->Edit();
    Q_Criterio->setFieldValue(campo, valor);
    Q_Criterio->Post();
}

// The second value only with "ENTRE"; no value with "NULO".
void TF_FiltroGlobal2::ajustaValores()
{
    const QString operador = DBComboBox2->currentText();
    const bool entre = operador == QLatin1String("ENTRE");
    const bool nulo = operador == QLatin1String("NULO");
    // clear() does not emit textEdited, so the row has to be written by hand. Going from "ENTRE"
    // with 10 and 20 to "MAIOR" keeps 10 and blanks 20, both in the edit and in the row.
    if (nulo && !DBEdit1->text().isEmpty()) {
        DBEdit1->clear();
        gravaCriterio(QStringLiteral("VALOR1"), QString());
    }
    if (!entre && !DBEdit2->text().isEmpty()) {
        DBEdit2->clear();
        gravaCriterio(QStringLiteral("VALOR2"), QString());
    }
    DBEdit1->setReadOnly(nulo);
    DBEdit2->setReadOnly(!entre);
    DBEdit2->setCursor(entre ? Qt::IBeamCursor : Qt::ForbiddenCursor);
}

void TF_FiltroGlobal2::Filtro(TCachedQuery *MTable)
{
    mTable = MTable;
    DBComboBox1->clear();
    DBComboBox1->addItems(MTable->FieldNames());
    CampoDefault = MTable->FieldNames().value(0);
    ParametersValues = MTable->Params();
    // Parameters of an earlier filter are dropped because montaCriterios numbers its own from 1
    // again; after three old values and one new, FILTRO_2 and FILTRO_3 would linger. keys()
    // returns a separate list, so removing does not disturb the loop.
    for (const QString &nome : ParametersValues.keys())
        if (nome.startsWith(kPrefixoParametro))
            ParametersValues.remove(nome);
    // Each press of OK starts again from this copy, so a failed attempt leaves nothing behind in
    // the statement.
    sqlCopiado = MTable->SQL;
    if (!Q_Criterio->Active())
        Q_Criterio->Open();
    Q_Criterio->First();
    mostraCriterio();
    // Turns true only at the end of B_OKClick; the caller reads it to decide whether to keep the
    // criteria.
    OK = false;
    Interaction::exec(*this);
    ParametersValues.clear();
}

// A typed value as the field's type: a date read as dd/mm/yyyy, a number,
// or the text itself.
QString TF_FiltroGlobal2::valorParametro(const QString &texto, int campo)
{
    // The number comes from the count of values stored so far: with FILTRO_1 and FILTRO_2 present,
    // the next is FILTRO_3. The name is unique only because each value is inserted before the next
    // name is made.
    const QString nome = kPrefixoParametro + QString::number(parametrosFiltro.size() + 1);
    const QString valor = texto.trimmed();
    switch (mTable->FieldKind(campo)) {
    case TFieldKind::Data: {
        // The pattern checks the shape and the date checks the calendar: 5/3/2024 is 5 March,
        // while 31/2/2024 fits the pattern but is refused as a date.
        static const QRegularExpression formato(QStringLiteral("^\\d{1,2}/\\d{1,2}/\\d{4}$"));
        const QDate data = QDate::fromString(valor, QStringLiteral("d/M/yyyy"));
        if (!formato.match(valor).hasMatch() || !data.isValid())
            throw EKorva(QStringLiteral("Data Inválida!\nFormato válido : DD/MM/AAAA"));
        parametrosFiltro.insert(nome, data);
        break;
    }
    case TFieldKind::Numero: {
        bool ok = false;
        // The user's locale is tried first and the plain point notation only if that fails. Where
        // the comma is the decimal sign and the point groups thousands, "1,5" is 1.5 and "1.500"
        // is 1500.
        double numero = QLocale().toDouble(valor, &ok);
        if (!ok)
            numero = QLocale::c().toDouble(valor, &ok);
        // The host refuses a statement comparing a number with a word.
        if (!ok)
            throw EKorva(QStringLiteral("Erro no Critério de Seleção!"));
        parametrosFiltro.insert(nome, numero);
        break;
    }
    default: parametrosFiltro.insert(nome, valor); break;
    }
    // Only the placeholder goes into the statement; the typed text travels as a bound value.
    return u':' + nome;
}

QStringList TF_FiltroGlobal2::montaCriterios()
{
    static const QHash<QString, QString> comparacoes{
        {QStringLiteral("IGUAL"), QStringLiteral("=")},       {QStringLiteral("DIFERENTE"), QStringLiteral("<>")},
        {QStringLiteral("MAIOR"), QStringLiteral(">")},       {QStringLiteral("MAIOR IGUAL"), QStringLiteral(">=")},
        {QStringLiteral("MENOR"), QStringLiteral("<")},       {QStringLiteral("MENOR IGUAL"), QStringLiteral("<=")}};
    // Must be emptied on each run, as OK may be pressed again after an error and the numbering
    // depends on its size.
    parametrosFiltro.clear();
    QStringList linhas;
    for (int linha = 0; linha < Q_Criterio->RecordCount(); ++linha) {
        Q_Criterio->setRecNo(linha);
        const QString campo = campoTexto(Q_Criterio, "CAMPO");
        // The typed name serves only to find the field; the text of the clause takes the name from
        // the query's own list, and an unknown field stops the filter.
        const int indice = mTable->FieldIndex(campo);
        if (indice < 0)
            throw EKorva(QStringLiteral("Erro no Critério de Seleção!"));
        const QString operador = campoTexto(Q_Criterio, "OPERADOR");
        const QString valor1 = campoTexto(Q_Criterio, "VALOR1");
        // The first criterion follows WHERE directly, so its connector is ignored; on later rows
        // anything other than "OU" becomes AND.
        QString texto = linha == 0 ? QString()
                                   : (campoTexto(Q_Criterio, "CONECTOR") == QLatin1String("OU") ? QStringLiteral("OR ")
                                                                                                 : QStringLiteral("AND "));
        texto += NomeEntreAspas(mTable->FieldNames()[indice]) + u' ';
        if (comparacoes.contains(operador)) {
            texto += comparacoes[operador] + u' ' + valorParametro(valor1, indice);
        } else if (operador == QLatin1String("INICIADO") || operador == QLatin1String("FINALIZADO")
                   || operador == QLatin1String("CONTENDO")) {
            // Patterns are bound as text whatever the field's type, without valorParametro, which
            // would refuse part of a date. "AB" becomes "AB%", "%AB" or "%AB%" for starts with,
            // ends with or contains.
            const QString nome = kPrefixoParametro + QString::number(parametrosFiltro.size() + 1);
            const QString padrao = operador == QLatin1String("INICIADO")     ? valor1 + u'%'
                                   : operador == QLatin1String("FINALIZADO") ? u'%' + valor1
                                                                             : u'%' + valor1 + u'%';
            parametrosFiltro.insert(nome, padrao);
            texto += QStringLiteral("LIKE :") + nome;
        } else if (operador == QLatin1String("ENTRE")) {
            // Taken in a statement of its own so that the lower bound gets the lower number;
            // within one expression the order of the two calls would not be fixed.
            const QString de = valorParametro(valor1, indice);
            texto += QStringLiteral("BETWEEN ") + de + QStringLiteral(" AND ")
                     + valorParametro(campoTexto(Q_Criterio, "VALOR2"), indice);
        } else if (operador == QLatin1String("NULO")) {
            texto += QStringLiteral("IS NULL");
        } else if (operador == QLatin1String("DENTRO")) {
            QStringList lista;
            // A comma separates values here even for numbers, so "1,5" means 1 and 5 and gives IN
            // (:FILTRO_1, :FILTRO_2).
            for (const QString &elemento : valor1.split(u','))
                lista << valorParametro(elemento, indice);
            texto += QStringLiteral("IN (") + lista.join(QStringLiteral(", ")) + u')';
        } else {
            throw EKorva(QStringLiteral("Erro no Critério de Seleção!"));
        }
        linhas << texto;
    }
    return linhas;
}

void TF_FiltroGlobal2::B_OKClick()
{
    if (!mTable)
        return;
    QStringList novo = sqlCopiado;
    QStringList orderBy;
    // The sort lines are set aside first, since the criteria must go before them; they return when
    // the list's statement is put together.
    const int linhaOrderBy = UltimaLinhaCom(novo, kMarcadorOrderBy);
    if (linhaOrderBy >= 0) {
        orderBy = novo.mid(linhaOrderBy);
        novo = novo.mid(0, linhaOrderBy);
    }
    const int linhaWhere = UltimaLinhaCom(novo, kMarcadorWhere);
    // Everything from the marker on goes, the previous criteria included, so a new filter replaces
    // the old one instead of adding to it.
    if (linhaWhere >= 0)
        novo = novo.mid(0, linhaWhere);
    const QStringList criterios = montaCriterios();
    // With no criteria no clause is added, which is how the user removes a filter.
    if (!criterios.isEmpty())
        novo << kMarcadorWhere << QStringLiteral("WHERE ") << criterios;

    QryTeste->SQL = novo;
    if (!TestaCriterio(QryTeste))
        throw EKorva(QStringLiteral("Erro no Critério de Seleção!"));

    // The list's query changes only after the test has passed; its own parameters are joined with
    // the filter's, because setting one group alone would leave the other's placeholders without
    // values.
    mTable->SQL = novo + orderBy;
    QHash<QString, QVariant> parametros = ParametersValues;
    for (auto it = parametrosFiltro.cbegin(); it != parametrosFiltro.cend(); ++it)
        parametros.insert(it.key(), it.value());
    mTable->setParams(parametros);
    mTable->Open();
    // Set after the open, so if that throws the caller does not take the criteria as accepted.
    OK = true;
    done(QDialog::Accepted);
}

bool TF_FiltroGlobal2::TestaCriterio(TCachedQuery *query)
{
    // With criteria the clause already has its WHERE, so the extra condition joins it by AND;
    // without them it has to bring its own.
    query->SQL << (Q_Criterio->RecordCount() > 0 ? QStringLiteral("AND 1 = 0") : QStringLiteral("WHERE 1 = 0"));
    QHash<QString, QVariant> parametros = ParametersValues;
    for (auto it = parametrosFiltro.cbegin(); it != parametrosFiltro.cend(); ++it)
        parametros.insert(it.key(), it.value());
    // The test binds the same values the list will get, so a value that does not suit its field
    // shows up here.
    query->setParams(parametros);
    bool abriu = false;
    try {
        query->Open();
        abriu = true;
    } catch (...) {
        // A statement that does not open is a criterion the user must fix.
    }
    // Reached after success and failure alike, because the catch turns an exception into a false
    // result.
    query->Close();
    return abriu;
}
