#pragma once

#include "PacotesGRF.h"

#include "framework/C_Form5.h"

class QPushButton;
class QTabWidget;
class QTableWidget;
class QToolButton;

// "Selecionar Pacotes GRF": the printer graphic packages, with those used by
// the layouts of the station's order (key 99) already chosen, and those
// layouts. "&Porta" chooses the printer port, "&Arquivos" lists the files of
// the packages chosen for sending.
class TF_ImpressaoEtiquetaInternaGRF : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ImpressaoEtiquetaInternaGRF(QWidget *parent = nullptr);

    void FormShow() override;
    void btnPortaClick();
    void btnConfirmarClick();
    void B_SairClick() override;
    void b_SelecionarTodosClick();
    void b_DesmarcarTodosClick();
    void b_InverterSelecaoClick();

private:
    struct Tela {
        QToolButton *btnConfirmar; // "&Arquivos"
        QToolButton *btnPorta;     // "&Porta"
        QTabWidget *pgcPacotes;
        QWidget *tabPacotes;           // "Pacotes"
        QTableWidget *grdPacotes;      // chosen, "Código Pacote", "Descrição Pacote"
        QPushButton *b_InverterSelecao;
        QPushButton *b_DesmarcarTodos;
        QPushButton *b_SelecionarTodos;
        QWidget *tabLayoutsUtilizados; // "Layouts Utilizados"
        QTableWidget *grdLayouts;      // "Código", "Descrição"
        void setupUi(TF_ImpressaoEtiquetaInternaGRF *form);
    } ui;
    QList<TPacoteGRF> pacotes;

    void mostraPacotes(const QSet<double> &escolhidos);
    void mostraLayouts(const QList<TLayoutGRF> &layouts);
    QList<double> pacotesEscolhidos() const;
};
