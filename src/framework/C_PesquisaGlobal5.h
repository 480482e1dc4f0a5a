#pragma once

#include <QDialog>
#include <QHash>
#include <QVariant>

class QAction;
class QComboBox;
class QFrame;
class QLineEdit;
class QMenu;
class QRadioButton;
class QTableView;
class QToolButton;
class TCachedQuery;

enum pgStyle { pgSingle, pgWordSearch };

// The shared search dialog (F_PesquisaGlobal5): shows the rows of any
// statement, lets the user search one column with an operator, and returns
// one column of the chosen row. A screen calls
//   QVariant codigo;
//   F_PesquisaGlobal5->Open(sql, 1, codigo);   // Null when cancelled
//   F_PesquisaGlobal5->Open(sql, {{"USUARIO", UsuarioBanco()}}, 1, codigo);
// The text searched is always bound as a parameter; the column comes from
// the statement's own fields.
class TF_PesquisaGlobal5 : public QDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget *parent = nullptr);

    QFrame *Panel1;
    QLineEdit *Word_Search;
    QComboBox *ComboBox1;
    QComboBox *ComboBox2;
    QRadioButton *RadioMaiuscula;
    QRadioButton *RadioMinuscula;
    QRadioButton *RadioIdentico;
    QTableView *DBGrid1;
    TCachedQuery *Query;
    QToolButton *B_OK;
    QToolButton *B_Cancela;
    QToolButton *B_Localiza;
    QToolButton *B_Tabela;
    QMenu *PopupMenu1;
    QAction *Pesquisar1;
    QAction *OK1;
    QAction *Cancela1;
    QMenu *PopupMenu2;
    QAction *Localizar1;

    void Open(const QString &sql, int resultField, QVariant &result, const QString &orderField = QString(),
              pgStyle style = pgWordSearch, int defaultOperator = 3, int defaultField = 2);
    // The same over a statement that filters by the caller's values (a
    // company, a user, a record): they are bound as :NAME, never written
    // into the statement.
    void Open(const QString &sql, const QHash<QString, QVariant> &values, int resultField, QVariant &result,
              const QString &orderField = QString(), pgStyle style = pgWordSearch, int defaultOperator = 3,
              int defaultField = 2);

    void B_LocalizaClick();
    void Localizar1Click();
    void DBGrid1TitleClick(int coluna);

protected:
    void showEvent(QShowEvent *event) override;

private:
    pgStyle estilo = pgWordSearch;
};

extern TF_PesquisaGlobal5 *F_PesquisaGlobal5;
