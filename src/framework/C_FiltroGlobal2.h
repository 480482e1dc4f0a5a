#pragma once

#include <QDialog>
#include <QHash>
#include <QStringList>
#include <QVariant>

class QComboBox;
class QLineEdit;
class QTableView;
class QToolButton;
class TCachedQuery;

// The filter dialog of the list screens: the user builds a list of
// criteria (connector, field, operator, values) that become the WHERE
// condition of the list's query, after its "/* Clausula WHERE */" marker,
// keeping its sort. Fields come from the query's own fields; every value is
// bound as a parameter. TF_EntryGrid5 runs it with Filtro(MainTable) and
// keeps the criteria between runs.
class TF_FiltroGlobal2 : public QDialog {
    Q_OBJECT
public:
    explicit TF_FiltroGlobal2(QWidget *parent = nullptr);

    TCachedQuery *Q_Criterio;
    TCachedQuery *QryTeste;
    QTableView *DBCtrlGrid1;
    QComboBox *DBComboBox3; // connector
    QComboBox *DBComboBox1; // field
    QComboBox *DBComboBox2; // operator
    QLineEdit *DBEdit1;
    QLineEdit *DBEdit2;
    QToolButton *DBNavigator1_Insert;
    QToolButton *DBNavigator1_Delete;
    QToolButton *B_OK;
    QToolButton *B_Cancela;

    QHash<QString, QVariant> ParametersValues;
    QString CampoDefault;
    bool OK = false;

    // Runs the dialog on the list's query; OK tells whether it changed.
    void Filtro(TCachedQuery *MTable);
    bool TestaCriterio(TCachedQuery *query);

    void B_OKClick();
    void NovoCriterio();

private:
    TCachedQuery *mTable = nullptr;
    QStringList sqlCopiado;
    QHash<QString, QVariant> parametrosFiltro;
    bool carregando = false;

    void mostraCriterio();
    void gravaCriterio(const QString &campo, const QString &valor);
    void ajustaValores();
    QStringList montaCriterios();
    QString valorParametro(const QString &texto, int campo);
};
