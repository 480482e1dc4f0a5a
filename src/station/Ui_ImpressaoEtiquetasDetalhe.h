#pragma once

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;
class TFilter5;

// The label-number window's controls, each with its component name as
// object name. No behaviour: the window connects the handlers.
struct Ui_ImpressaoEtiquetasDetalhe {
    QToolButton *B_ConfigScanner; // "<F8> Configurar"

    // "Forma de Entrada"
    QLineEdit *Edit1; // label number
    QToolButton *btnEdit1;
    QCheckBox *CheckBox1;              // "Etiqueta"
    QRadioButton *AdrockRadioButton1; // "Leitor"
    QRadioButton *AdrockRadioButton2; // "Manual"
    QLabel *LedLeitor;                 // green while the reader port is open

    // Product row
    QCheckBox *CheckBox2; // "Produto"
    QLineEdit *Edit2;
    QToolButton *btnEdit2;
    QLabel *lblDescricaoProduto;

    // Pre-label row
    QFrame *pnlPreEtiqueta;
    QLineEdit *Edit4;
    QToolButton *btnEdit4;
    QCheckBox *CheckBox3; // "Pré-Etiqueta"

    // "Detalhes da Etiqueta"
    QGroupBox *gbDetalhes;
    QLabel *lblProduto, *lblDataProducao, *lblQuantidade, *lblNumeroSerie, *lblPesoBruto, *lblTara, *lblPesoLiquido,
        *lblLote, *lblUsuario;
    QFrame *pnlIdPreEtiqueta; // "ID Pré-Etiqueta"
    QLabel *lblIdPreEtiqueta;

    // Motives: of a reversal, of a second copy
    QFrame *pnlMotivoEstorno;
    QLineEdit *edtMotivoEstorno;
    QToolButton *btnMotivoEstorno;
    QLabel *lblMotivoEstorno;
    QFrame *pnlMotivo;
    QLineEdit *Edit3;
    QToolButton *btnMotivo;
    QLabel *lblMotivo;

    void setupUi(TFilter5 *form);
};
