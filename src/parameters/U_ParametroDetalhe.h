#pragma once

#include "framework/C_DetailGrid5.h"

#include <QHash>

class QCheckBox;
class QLabel;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TDBEdit;
struct TColunaParametro;

// The detail screen of one company's production parameters, opened by the
// list for a new record, a change or a delete. Its fields are made from the
// record's column table and bound to the list's current row; each field's
// control is named after its column (the code of a look-up, with the
// search button "btn" + column and the description named after its
// description column). Saving, and the save checks, belong to the list.
class TF_ParametroDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_ParametroDetalhe(TCachedQuery *parametros, QWidget *parent = nullptr);

    QLabel *lblEmpresa;
    TDBEdit *RAZAO_SOCIAL;
    QTabWidget *PageControl1;
    QTabWidget *PageTiposMovimento;
    QTabWidget *PageExpedicao;
    QTabWidget *PagePermissoes;
    QPushButton *btnHintRastreabilidade;
    QCheckBox *chkLimitarEtiquetasMultiplas;

    // The control that edits a column (the code edit of a look-up).
    QWidget *Campo(const QString &coluna) const;
    QWidget *BotaoPesquisa(const QString &coluna) const;
    // Brings the column's tab and sub-tabs to the front and focuses its
    // control when it can take the focus.
    void MostraCampo(const QString &coluna);

    void FormShow() override;
    void B_NovoClick() override;

    // The rules that enable, lock or clear dependent fields.
    void RegraPH();
    void RegraQuebraFrioDesossa();
    void RegraQuebraFrioExpedicao();
    void RegraProdutoVencido();
    void RegraControleParadas();
    void RegraUltimasPesagens();
    void RegraLimiteEtiquetasMultiplas();
    void TravaTiposMovimento();
    void LiberaTiposMovimento();

private:
    QHash<QString, QWidget *> campos;
    QHash<QString, QWidget *> botoes;

    QWidget *criaPagina(QTabWidget *abas, const QString &titulo, const QString &nome);
    QGroupBox *criaGrupo(const QString &titulo, const QString &lugar);
    QWidget *criaCampos(const QString &lugar);
    void adicionaCampo(QGridLayout *grade, int &linha, const TColunaParametro &c);
    QWidget *criaEditor(const TColunaParametro &c);
    QWidget *criaPesquisa(const TColunaParametro &c);
    QLineEdit *criaHora(const TColunaParametro &c);
    void montaEstoque();
    void montaProducao();
    void montaEtiquetas();
    void montaPaginasMenores();
    void abaMudou(int indice);

    bool editando() const;
    bool marcado(const QString &coluna) const;
    void habilita(const QString &coluna, bool habilitar);
    void limpa(const QString &coluna);
};
