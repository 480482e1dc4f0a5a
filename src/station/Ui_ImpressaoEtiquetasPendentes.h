#pragma once

class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The controls of the window of boxes left without a label, each with its
// component name as object name. No behaviour: the window connects the
// handlers.
struct Ui_ImpressaoEtiquetasPendentes {
    QLabel *lblAviso;         // what the boxes are
    QTableWidget *grdCaixas;  // "Caixa", "Produto", "Peso", "Data Produção"; rows chosen together
    QLineEdit *edtMotivo;     // why the chosen boxes are undone
    QPushButton *btnImprimir; // "&Imprimir Novamente"
    QPushButton *btnDesfazer; // "&Desfazer"
    QPushButton *btnFechar;   // "&Fechar"
    QLabel *lblSituacao;      // what the last action left

    // The grid's columns.
    enum Coluna { colCaixa, colProduto, colPeso, colDataProducao };

    void setupUi(QDialog *form);
};
