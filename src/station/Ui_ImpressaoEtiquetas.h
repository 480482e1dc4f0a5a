#pragma once

#include "framework/Lampada.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTimer;
class QToolButton;
class QWidget;
class TF_Single_Form5;

// The label station's screen: every control it shows, built in one place,
// each with its component name as object name (operator scripts and tests
// find them by it). It holds no behaviour: the station connects the
// controls' handlers and decides what they show.
struct Ui_ImpressaoEtiquetas {
    // Top toolbar (besides the form's B_Sair)
    QToolButton *B_SaldoProducao;   // "Saldo &Produção"
    QToolButton *btnEtqPallet;      // "Etq. Pallet"
    QToolButton *btnCarregarGRF;    // "&Carregar GRF"
    QToolButton *btnLerPreEtiqueta; // "<F9> &Ler Pré-Etiqueta"

    // Bottom toolbar
    QWidget *ToolBar2;
    QToolButton *B_Producao;
    QToolButton *btnProduto;
    QToolButton *B_UltimaEtiqueta;
    QToolButton *B_SegundaVia;
    QToolButton *B_Estorno;
    QToolButton *b_EstornaUltimaEtiqueta;
    QToolButton *B_Tara;
    QToolButton *B_Lote;
    QToolButton *B_Reprocessamento;
    QFrame *pnlParar;
    QToolButton *b_parar;

    // Header
    QFrame *Panel3;
    QComboBox *DBLookupComboBox2;   // "Linha", over the login's Q_Linha
    QFrame *pnlProcesso;            // "Processo"
    QComboBox *cmbProcessoDetalhe;  // over the login's Q_Processo
    QFrame *pnlOrdemProducao;       // "Ordem Produção"
    QComboBox *cmbPrioridadeOP;     // over the order search's Q_OrdemProducao
    QLabel *lblBalanca;             // "Balança"
    QComboBox *cmbBalanca;          // over qryBalanca
    TLampada *StatusBalanca;        // scale connection lamp
    QLabel *lblEstadoBalanca;       // the scale connection's state in words
    QFrame *pnlEtiqueta;            // order barcode
    QLineEdit *edtEtiqueta;         // "Etiqueta O.P(F7)"
    QLabel *Label22;                // lot number
    QLabel *Label16;                // lot description
    QLabel *Label14;                // user
    QLabel *Label15;                // origin

    // Product/process list
    QFrame *pnlProdutosProcessos;
    QComboBox *cmbItens;            // "Todos", "Minha Estação"
    QComboBox *cmbClassificar;      // "Descrição", "Código Produto", "Mais Produzido"
    QTableWidget *ctrlProdutos;

    // Production summary
    QFrame *PnlResumo;
    QTableWidget *grdResumo;

    // Weighing area
    QFrame *pnlPesagem;
    QLineEdit *Edit2;               // product code
    QToolButton *SpeedButton1;      // product search
    QLabel *Label5;                 // product description
    QSpinBox *AdrockSpinEdit1;      // pieces
    QLabel *lblPesoBruto;
    QLabel *lblTara;
    QLabel *lblPesoLiq;
    QPushButton *BitBtn3;           // "Confirma Impressão da Etiqueta"
    TLampada *LedConfirma;          // weighing ready for confirmation
    QCheckBox *b_Liga;              // scale reading on/off
    QCheckBox *CheckBox1;           // "&Múltiplas Etiquetas"
    QCheckBox *CheckBox2;           // "&Pesagem Automática"
    QCheckBox *CheckBox5;           // "Peso Padrão"
    QLineEdit *ndtPesoPadrao;       // standard weight
    QCheckBox *cbPesoPadraoVariavel; // "&Peso Padrão Variável"
    QLabel *lblDataImpressao;       // "&Data Impressão"
    QDateEdit *AdrockDateTimeEdit1; // production date
    QCheckBox *Checkbox_Data;
    QCheckBox *cbDataFixa;
    QLabel *lblFixar;               // "&Fixar"
    QFrame *pnlDataAbate;           // "Data Abate(Rep.)"
    QDateEdit *cxDataAbateRep;
    QLabel *lblPesagemRealizada;    // "Pesagem" / "Realizada"
    QGroupBox *gbRastreabilidadePc; // "Rastreabilidade Peças"

    // Tares: the group "Taras" with the packaging weights, the trolley and
    // hook, and the industrial recipient panel with its rods.
    QGroupBox *gbTaras;
    QLabel *lblPesoEmbalagem, *lblPesoEmbalagemPlastica;
    QLabel *lblEmbalagemIndividual, *lblEmbalagemColetiva;
    QLabel *lblTaraCarretilha, *lblTaraGancheira;
    QWidget *pnlTaraRecipienteIndustrial;
    QComboBox *cmbRecipienteIndustrial; // "Recipiente", over Q_RecipienteIndustrial
    QSpinBox *edtVaras;
    QLabel *lblTaraRecipiente, *lblTaraVara;

    // Slaughter lots of the box, shown for order items that take them: the
    // shares (the current one in the two edits), "Confirma (F5)", and the
    // shares recorded for the summary's selected label.
    QWidget *pnlLoteAbate;        // "Lote Abate (F3)"
    QGroupBox *GroupBox3;
    QTableWidget *DBCtrlGrid3;    // "Número Lote", "Qtd de peças"
    QLineEdit *dbeNumeroLote;
    QLineEdit *dbeQuantidadePecas;
    QPushButton *b_confirmaLote;  // "Confirma (F5)"
    QWidget *pnlResumoLote;       // "Lote Abate"
    QTableWidget *grdResumoLote;  // "Lote Abate", "Quantidade"

    // The confirmation "Pesagem" / "Realizada" shown after a box's label,
    // and the timer that hides it.
    QFrame *pnlEtiquetaExpedida;
    QTimer *TimerEtiquetaLida;
    static constexpr int kIntervaloEtiquetaLida = 4000;

    // The pallet being filled, at the bottom of the summary column: its id,
    // the quantities programmed, produced and still to produce with their
    // unit, "<F4>Encerrar" closing it and "<F6> Reabrir" with the id of the
    // pallet before it. Shown for order items produced onto pallets.
    QFrame *PnlPallet;
    QLabel *lb_Pallet;
    QLabel *lb_Programado, *lb_Produzido, *lb_Saldo;
    QLabel *lb_UndProgramado, *lb_UndProduzido, *lb_UndSaldo;
    QPushButton *b_pallet;        // "<F4>Encerrar"
    QPushButton *b_reabrirpallet; // "<F6> Reabrir 9999999"

    // The height of the group "Taras", without and with the recipient panel.
    static constexpr int kAlturaTaras = 144;
    static constexpr int kAlturaTarasRecipiente = 174;

    // Builds the controls on the form's ToolBar1 and in its Corpo.
    void setupUi(TF_Single_Form5 *estacao);

private:
    void montaCabecalho(QWidget *corpo);
    void montaListaProdutos(QWidget *corpo);
    void montaResumo(QWidget *corpo);
    void montaPesagem(QWidget *corpo);
    void montaBarraInferior(QWidget *corpo);
    void montaPesoPadrao();
    void montaTaras();
    void montaLoteAbate(QWidget *corpo); // Ui_ImpressaoEtiquetasLoteAbate.cpp
    void montaPallet();                  // Ui_ImpressaoEtiquetasPallet.cpp

    QHBoxLayout *linhaConfirmacao = nullptr; // the confirmation beside the tares
    QGridLayout *gradeConfirmacao = nullptr; // confirmation, options and dates
};
