/*
 * Builds the widgets of the label printing station and arranges them on the form; it sets initial
 * states but connects no behaviour. The small helpers create named child widgets, and setupUi
 * calls the montagem methods one by one before placing their panels in the main layouts. The
 * methods share state through member pointers: the weighing panel leaves two layouts open that the
 * standard weight and tare methods fill later, and the tare method also touches a button of the
 * bottom bar. That makes the order of the calls part of the design. Panels that depend on the
 * product or order start hidden.
 */
#include "Ui_ImpressaoEtiquetas.h"

#include "framework/BarraFerramentas.h"
#include "framework/C_Form5.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kAlturaLinhaProdutos = 50; // one list row per product

// The weights are read from a couple of metres away: digits of 36 pixels
// (about 7 mm high on a 15-inch 1366x768 panel) for gross and tare and 56
// (about 10 mm) for the net weight, the one the box is recorded with; the
// three still fit beside the product list on a 1024-pixel screen. A
// fixed-width face, right-aligned in a field as wide as a box's largest
// weight, keeps the digits still as the weight changes.
constexpr int kDigitosPeso = 36;
constexpr int kDigitosPesoLiquido = 56;
// Only the width of this text counts: mostradorPeso measures it to size each field.
const QString kMaiorPeso = QStringLiteral("000.000");

// Creates a widget owned by its parent, which deletes it, and names it so that it can be found by
// object name. T needs a constructor that takes just the parent.
template <typename T>
T *componente(const char *nome, QWidget *pai)
{
    auto *widget = new T(pai);
    widget->setObjectName(QLatin1String(nome));
    return widget;
}

// A panel holding a caption and its field on one row (panels that the
// station shows or hides as a whole).
template <typename T>
T *campoEmPainel(QFrame *&painel, const char *nomePainel, const char *nomeCampo, const QString &rotulo, QWidget *pai)
{
    // The panel goes back through the reference and the field through the return value. The
    // caption and the field are children of the panel, so hiding the panel hides both.
    painel = componente<QFrame>(nomePainel, pai);
    auto *campo = componente<T>(nomeCampo, painel);
    auto *linha = new QHBoxLayout(painel);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->addWidget(new QLabel(rotulo, painel));
    // The stretch gives the field all the width the caption does not need.
    linha->addWidget(campo, 1);
    return campo;
}

QCheckBox *caixa(const char *nome, const QString &texto, QWidget *pai)
{
    auto *box = componente<QCheckBox>(nome, pai);
    box->setText(texto);
    return box;
}

QLabel *rotuloPeso(const char *nome, QWidget *pai)
{
    // Starts at zero so that a tare nobody has set yet still reads as a weight.
    auto *rotulo = new QLabel(QStringLiteral("0.000"), pai);
    rotulo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rotulo->setObjectName(QLatin1String(nome));
    return rotulo;
}

// One weight of the weighing display: its caption over its digits.
QLabel *mostradorPeso(QGridLayout *grade, int coluna, const char *nome, const QString &legenda, int pixels,
                      const QString &corDigitos, QWidget *pai)
{
    // Each weight takes one column of the grid, with the caption in row 0 and the digits in row 1,
    // so captions and digits line up across the three weights whatever their digit size.
    auto *titulo = new QLabel(legenda, pai);
    QFont fonteTitulo = titulo->font();
    fonteTitulo.setPointSize(12);
    fonteTitulo.setBold(true);
    titulo->setFont(fonteTitulo);
    titulo->setAlignment(Qt::AlignRight | Qt::AlignBottom);

    auto *digitos = componente<QLabel>(nome, pai);
    digitos->setText(QStringLiteral("0.000"));
    QFont fonte = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fonte.setPixelSize(pixels);
    fonte.setBold(true);
    digitos->setFont(fonte);
    digitos->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The style sheet sets only colours, padding and corners; the size and the face come from the
    // font set above.
    digitos->setStyleSheet(QStringLiteral("background-color: #15191d; color: %1; padding: 2px 8px; border-radius: 4px;")
                               .arg(corDigitos));
    // Reserves the width of "000.000" in this very font plus 20 pixels, 16 of them for the 8
    // pixels of padding on each side. Going from "0.000" to "123.456" then leaves the neighbouring
    // columns where they are.
    digitos->setMinimumWidth(QFontMetrics(fonte).horizontalAdvance(kMaiorPeso) + 20);
    grade->addWidget(titulo, 0, coluna);
    grade->addWidget(digitos, 1, coluna);
    return digitos;
}

// A caption for a text the station fills in.
QLabel *legendado(QHBoxLayout *linha, const QString &legenda, QLabel *texto)
{
    // The caption takes the parent of the text, so the text must already have been created inside
    // its panel.
    auto *titulo = new QLabel(legenda + QLatin1Char(':'), texto->parentWidget());
    QFont negrito = titulo->font();
    negrito.setBold(true);
    titulo->setFont(negrito);
    linha->addWidget(titulo);
    linha->addWidget(texto);
    return texto;
}

} // namespace

void Ui_ImpressaoEtiquetas::setupUi(TF_Single_Form5 *estacao)
{
    // The ampersand marks the Alt shortcut letter, here P; captions that show a key such as <F9>
    // only display it, and the key itself has to be handled elsewhere.
    B_SaldoProducao = criaBotaoBarra(estacao->ToolBar1, QStringLiteral("B_SaldoProducao"), QStringLiteral("Saldo &Produção"),
                                     QString(), QSize(100, 26));
    btnEtqPallet = criaBotaoBarra(estacao->ToolBar1, QStringLiteral("btnEtqPallet"), QStringLiteral("Etq. Pallet"), QString());
    btnCarregarGRF = criaBotaoBarra(estacao->ToolBar1, QStringLiteral("btnCarregarGRF"), QStringLiteral("&Carregar GRF"),
                                    QString(), QSize(90, 26));
    btnLerPreEtiqueta = criaBotaoBarra(estacao->ToolBar1, QStringLiteral("btnLerPreEtiqueta"),
                                       QStringLiteral("<F9> &Ler Pré-Etiqueta"), QString(), QSize(130, 26));
    btnEtqPallet->setVisible(false);
    btnCarregarGRF->setVisible(false); // shown once the order has graphic packages to load

    // Every panel must exist before the layouts below take it. montaPesagem has to come before
    // montaPesoPadrao and montaTaras, which add to its layouts, and montaBarraInferior before
    // montaTaras, which disables B_Tara. Another order would use pointers not yet set.
    montaCabecalho(estacao->Corpo);
    montaListaProdutos(estacao->Corpo);
    montaResumo(estacao->Corpo);
    montaPesagem(estacao->Corpo);
    montaBarraInferior(estacao->Corpo);
    montaPesoPadrao();
    montaTaras();
    montaLoteAbate(estacao->Corpo);
    montaPallet();

    // The weighing and the summary share the spare height equally through their stretch of 1; the
    // header and pnlLoteAbate keep the height they need, and a hidden panel takes none.
    auto *esquerda = new QVBoxLayout;
    esquerda->addWidget(Panel3);
    esquerda->addWidget(pnlPesagem, 1);
    esquerda->addWidget(pnlLoteAbate);
    esquerda->addWidget(PnlResumo, 1);
    // Only the left column stretches, so a wider window gives its extra width to the weighing and
    // the summary, not to the product list.
    auto *meio = new QHBoxLayout;
    meio->addLayout(esquerda, 1);
    meio->addWidget(pnlProdutosProcessos);
    // This is the one layout installed on Corpo. A widget accepts a single layout, so the methods
    // above only create their panels as children of Corpo and set none on it.
    auto *corpo = new QVBoxLayout(estacao->Corpo);
    corpo->addLayout(meio, 1);
    corpo->addWidget(ToolBar2);
}

void Ui_ImpressaoEtiquetas::montaBarraInferior(QWidget *corpo)
{
    ToolBar2 = componente<QWidget>("ToolBar2", corpo);
    auto *barra = new QHBoxLayout(ToolBar2);
    barra->setContentsMargins(0, 0, 0, 0);
    barra->addStretch();
    // One size for the whole bar, large enough for captions that carry both the key and the
    // action.
    const QSize tamanho(105, 40);
    B_Producao = criaBotaoBarra(ToolBar2, QStringLiteral("B_Producao"), QStringLiteral("<F1> Pr&odução"), QString(), tamanho);
    btnProduto = criaBotaoBarra(ToolBar2, QStringLiteral("btnProduto"), QStringLiteral("<F2> Produto"), QString(), tamanho);
    B_UltimaEtiqueta = criaBotaoBarra(ToolBar2, QStringLiteral("B_UltimaEtiqueta"), QStringLiteral("<F8> Última Etq"),
                                      QString(), tamanho);
    B_SegundaVia = criaBotaoBarra(ToolBar2, QStringLiteral("B_SegundaVia"), QStringLiteral("<F10>2ª &Via"), QString(), tamanho);
    B_Estorno = criaBotaoBarra(ToolBar2, QStringLiteral("B_Estorno"), QStringLiteral("<F11>&Estorno"), QString(), tamanho);
    b_EstornaUltimaEtiqueta = criaBotaoBarra(ToolBar2, QStringLiteral("b_EstornaUltimaEtiqueta"),
                                             QStringLiteral("<Alt+F11>&Est. Última"), QString(), tamanho);
    B_Tara = criaBotaoBarra(ToolBar2, QStringLiteral("B_Tara"), QStringLiteral("<Alt+F6>Tara"), QString(), tamanho);
    B_Lote = criaBotaoBarra(ToolBar2, QStringLiteral("B_Lote"), QStringLiteral("<Alt+F9>&Lote"), QString(), tamanho);
    B_Reprocessamento = criaBotaoBarra(ToolBar2, QStringLiteral("B_Reprocessamento"), QStringLiteral("<F7>Repro&cessar"),
                                       QString(), tamanho);
    // Hidden and disabled are separate states: code that offers this button must both show and
    // enable it.
    B_Reprocessamento->setVisible(false);
    B_Reprocessamento->setEnabled(false);
    // The stop button sits in a frame of its own, so showing or hiding the frame handles the
    // button too.
    pnlParar = componente<QFrame>("pnlParar", ToolBar2);
    auto *parar = new QHBoxLayout(pnlParar);
    parar->setContentsMargins(0, 0, 0, 0);
    b_parar = componente<QToolButton>("b_parar", pnlParar);
    b_parar->setText(QStringLiteral("<F12> Parar"));
    parar->addWidget(b_parar);
    // Position count() - 1 is that of the last item, so the panel goes in just before it: with 10
    // items it becomes item 9 and the last one moves to 10.
    barra->insertWidget(barra->count() - 1, pnlParar);
    pnlParar->setVisible(false);
}

void Ui_ImpressaoEtiquetas::montaCabecalho(QWidget *corpo)
{
    Panel3 = componente<QFrame>("Panel3", corpo);
    // Two columns, captions and fields. The panels that carry their own caption span both, and
    // each has a row to itself, so hiding one closes its row without disturbing the others.
    auto *grade = new QGridLayout(Panel3);

    DBLookupComboBox2 = componente<QComboBox>("DBLookupComboBox2", Panel3);
    grade->addWidget(new QLabel(QStringLiteral("Linha"), Panel3), 0, 0);
    grade->addWidget(DBLookupComboBox2, 0, 1);

    cmbProcessoDetalhe = campoEmPainel<QComboBox>(pnlProcesso, "pnlProcesso", "cmbProcessoDetalhe",
                                                  QStringLiteral("Processo"), Panel3);
    grade->addWidget(pnlProcesso, 1, 0, 1, 2);
    cmbPrioridadeOP = campoEmPainel<QComboBox>(pnlOrdemProducao, "pnlOrdemProducao", "cmbPrioridadeOP",
                                               QStringLiteral("Ordem Produção"), Panel3);
    grade->addWidget(pnlOrdemProducao, 2, 0, 1, 2);

    lblBalanca = componente<QLabel>("lblBalanca", Panel3);
    lblBalanca->setText(QStringLiteral("Balança"));
    cmbBalanca = componente<QComboBox>("cmbBalanca", Panel3);
    StatusBalanca = componente<TLampada>("StatusBalanca", Panel3);
    lblEstadoBalanca = componente<QLabel>("lblEstadoBalanca", Panel3);
    // Reserves room for "Reconectando..." in the label's own font, so a change of state does not
    // resize the scale list beside it.
    lblEstadoBalanca->setMinimumWidth(lblEstadoBalanca->fontMetrics().horizontalAdvance(QStringLiteral("Reconectando...")));
    auto *balanca = new QHBoxLayout;
    // The list, the lamp and the state text share the field column, and only the list grows.
    balanca->addWidget(cmbBalanca, 1);
    balanca->addWidget(StatusBalanca);
    balanca->addWidget(lblEstadoBalanca);
    grade->addWidget(lblBalanca, 3, 0);
    grade->addLayout(balanca, 3, 1);

    edtEtiqueta = campoEmPainel<QLineEdit>(pnlEtiqueta, "pnlEtiqueta", "edtEtiqueta",
                                           QStringLiteral("Etiqueta O.P(F7)"), Panel3);
    grade->addWidget(pnlEtiqueta, 4, 0, 1, 2);

    Label22 = componente<QLabel>("Label22", Panel3);
    Label16 = componente<QLabel>("Label16", Panel3);
    Label14 = componente<QLabel>("Label14", Panel3);
    Label15 = componente<QLabel>("Label15", Panel3);
    auto *rotulos = new QHBoxLayout;
    legendado(rotulos, QStringLiteral("Lote"), Label22);
    // The stretch makes this text take the free width, which pushes the user and the origin to the
    // right edge.
    rotulos->addWidget(Label16, 1);
    legendado(rotulos, QStringLiteral("Usuário"), Label14);
    rotulos->addSpacing(12);
    legendado(rotulos, QStringLiteral("Origem"), Label15);
    grade->addLayout(rotulos, 5, 0, 1, 2);
    // Row 6 is empty and takes any spare height, which keeps the rows above packed at the top.
    grade->setRowStretch(6, 1);
}

void Ui_ImpressaoEtiquetas::montaListaProdutos(QWidget *corpo)
{
    pnlProdutosProcessos = componente<QFrame>("pnlProdutosProcessos", corpo);
    // A fixed width keeps the list from growing into the space the large weight digits need.
    pnlProdutosProcessos->setFixedWidth(340);
    cmbItens = componente<QComboBox>("cmbItens", pnlProdutosProcessos);
    // The entries get indexes 0 and 1 in this order, so code that reads the choice by its index
    // depends on it; the same holds for the sorting list below.
    cmbItens->addItems({QStringLiteral("Todos"), QStringLiteral("Minha Estação")});
    cmbClassificar = componente<QComboBox>("cmbClassificar", pnlProdutosProcessos);
    cmbClassificar->addItems({QStringLiteral("Descrição"), QStringLiteral("Código Produto"),
                              QStringLiteral("Mais Produzido")});
    ctrlProdutos = componente<QTableWidget>("ctrlProdutos", pnlProdutosProcessos);
    ctrlProdutos->setColumnCount(4);
    ctrlProdutos->setHorizontalHeaderLabels({QStringLiteral("Produto"), QStringLiteral("Código"),
                                             QStringLiteral("CX"), QStringLiteral("%")});
    ctrlProdutos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ctrlProdutos->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The row height comes from the vertical header even though that header is hidden on the next
    // line.
    ctrlProdutos->verticalHeader()->setDefaultSectionSize(kAlturaLinhaProdutos);
    ctrlProdutos->verticalHeader()->hide();
    // Names stay on one line (elided when too long) and the list never
    // scrolls sideways: the name takes what the other columns leave.
    ctrlProdutos->setWordWrap(false);
    ctrlProdutos->setTextElideMode(Qt::ElideRight);
    ctrlProdutos->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // This call sets the mode of all the columns, so it must come before the exceptions for the
    // name and the progress column, or it would undo them.
    ctrlProdutos->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ctrlProdutos->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // The progress bars carry "produced / target KG" in their text.
    ctrlProdutos->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Fixed);
    // The column is fixed, so it never adapts to its content: this text leaves room for figures up
    // to 9999.9 on both sides, plus 16 pixels of margin.
    ctrlProdutos->setColumnWidth(3, ctrlProdutos->fontMetrics().horizontalAdvance(QStringLiteral("0000.0 / 0000.0 KG")) + 16);
    auto *lista = new QVBoxLayout(pnlProdutosProcessos);
    auto *filtros = new QHBoxLayout;
    filtros->addWidget(cmbItens);
    filtros->addWidget(cmbClassificar);
    lista->addLayout(filtros);
    lista->addWidget(ctrlProdutos, 1);
}

void Ui_ImpressaoEtiquetas::montaResumo(QWidget *corpo)
{
    PnlResumo = componente<QFrame>("PnlResumo", corpo);
    grdResumo = componente<QTableWidget>("grdResumo", PnlResumo);
    grdResumo->setColumnCount(4);
    grdResumo->setHorizontalHeaderLabels({QStringLiteral("Caixa"), QStringLiteral("Peso"), QStringLiteral("Hora"),
                                          QStringLiteral("Produto")});
    grdResumo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdResumo->verticalHeader()->hide();
    grdResumo->setWordWrap(false);
    // The summary holds every box of the order at this workstation, often
    // thousands: its columns are sized once a refresh (on the newest rows),
    // not again for every cell written.
    grdResumo->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Set after the mode for all columns, as in the product list, so that the product name alone
    // takes the width left over.
    grdResumo->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    // Caps the rows measured when the columns are fitted to their content. A larger number gives a
    // closer fit but costs more on each refresh of a long list.
    grdResumo->horizontalHeader()->setResizeContentsPrecision(200);
    auto *resumo = new QVBoxLayout(PnlResumo);
    resumo->addWidget(grdResumo);
}

void Ui_ImpressaoEtiquetas::montaPesagem(QWidget *corpo)
{
    pnlPesagem = componente<QFrame>("pnlPesagem", corpo);
    // The grid is treated as six columns wide: the product row fills them with a caption, the
    // edit, its button and a description over the last three, and the wide blocks below span all
    // six.
    auto *grade = new QGridLayout(pnlPesagem);

    Edit2 = componente<QLineEdit>("Edit2", pnlPesagem);
    SpeedButton1 = componente<QToolButton>("SpeedButton1", pnlPesagem);
    SpeedButton1->setText(QStringLiteral("..."));
    Label5 = componente<QLabel>("Label5", pnlPesagem);
    AdrockSpinEdit1 = componente<QSpinBox>("AdrockSpinEdit1", pnlPesagem);
    // A spin box stops at 99 unless told otherwise, and larger piece counts would be cut to that.
    AdrockSpinEdit1->setRange(0, 99999);
    grade->addWidget(new QLabel(QStringLiteral("Produto"), pnlPesagem), 0, 0);
    grade->addWidget(Edit2, 0, 1);
    grade->addWidget(SpeedButton1, 0, 2);
    grade->addWidget(Label5, 0, 3, 1, 3);
    grade->addWidget(new QLabel(QStringLiteral("Peças"), pnlPesagem), 1, 0);
    grade->addWidget(AdrockSpinEdit1, 1, 1);

    auto *pesos = new QGridLayout;
    const QString digitosClaros = QStringLiteral("#f2f5f7");
    lblPesoBruto = mostradorPeso(pesos, 0, "lblPesoBruto", QStringLiteral("Peso Bruto"), kDigitosPeso, digitosClaros,
                                 pnlPesagem);
    lblTara = mostradorPeso(pesos, 1, "lblTara", QStringLiteral("Tara"), kDigitosPeso, digitosClaros, pnlPesagem);
    lblPesoLiq = mostradorPeso(pesos, 2, "lblPesoLiq", QStringLiteral("Peso Líquido"), kDigitosPesoLiquido,
                               QStringLiteral("#5cf07a"), pnlPesagem);
    // The net weight gets the larger share to fit its bigger digits: 700 pixels would split into
    // about 200, 200 and 300, as far as the minimum widths allow.
    pesos->setColumnStretch(0, 2);
    pesos->setColumnStretch(1, 2);
    pesos->setColumnStretch(2, 3);
    grade->addLayout(pesos, 2, 0, 1, 6);

    // Below the weights: the confirmation, the weighing options and the
    // dates on the left, the tares on the right (montaTaras).
    linhaConfirmacao = new QHBoxLayout;
    // Both layouts are members because they are finished elsewhere: montaPesoPadrao adds a box to
    // the grid and montaTaras puts its group beside it.
    gradeConfirmacao = new QGridLayout;
    linhaConfirmacao->addLayout(gradeConfirmacao, 1);
    grade->addLayout(linhaConfirmacao, 3, 0, 1, 6);

    BitBtn3 = componente<QPushButton>("BitBtn3", pnlPesagem);
    BitBtn3->setText(QStringLiteral("Confirma Impressão da Etiqueta"));
    BitBtn3->setMinimumHeight(40);
    LedConfirma = componente<TLampada>("LedConfirma", pnlPesagem);
    b_Liga = componente<QCheckBox>("b_Liga", pnlPesagem);
    // The button covers columns 0 to 2, leaving 3 for the lamp and 4 for b_Liga; the rows below
    // keep to the same five columns.
    gradeConfirmacao->addWidget(BitBtn3, 0, 0, 1, 3);
    gradeConfirmacao->addWidget(LedConfirma, 0, 3);
    gradeConfirmacao->addWidget(b_Liga, 0, 4);

    CheckBox1 = caixa("CheckBox1", QStringLiteral("&Múltiplas Etiquetas"), pnlPesagem);
    CheckBox2 = caixa("CheckBox2", QStringLiteral("&Pesagem Automática"), pnlPesagem);
    CheckBox5 = caixa("CheckBox5", QStringLiteral("Peso Padrão"), pnlPesagem);
    ndtPesoPadrao = componente<QLineEdit>("ndtPesoPadrao", pnlPesagem);
    gradeConfirmacao->addWidget(CheckBox1, 1, 0);
    gradeConfirmacao->addWidget(CheckBox2, 1, 1, 1, 2);
    gradeConfirmacao->addWidget(CheckBox5, 2, 0);
    // Takes only column 1, because columns 2 to 4 of this row belong to the box that
    // montaPesoPadrao adds.
    gradeConfirmacao->addWidget(ndtPesoPadrao, 2, 1);

    lblDataImpressao = componente<QLabel>("lblDataImpressao", pnlPesagem);
    lblDataImpressao->setText(QStringLiteral("&Data Impressão"));
    AdrockDateTimeEdit1 = componente<QDateEdit>("AdrockDateTimeEdit1", pnlPesagem);
    AdrockDateTimeEdit1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // The date starts locked, so the operator cannot change it until other code enables the field.
    AdrockDateTimeEdit1->setEnabled(false);
    // A label's ampersand works as a shortcut only with a buddy; without one the "&" would be
    // shown as text.
    lblDataImpressao->setBuddy(AdrockDateTimeEdit1);
    Checkbox_Data = componente<QCheckBox>("Checkbox_Data", pnlPesagem);
    cbDataFixa = componente<QCheckBox>("cbDataFixa", pnlPesagem);
    lblFixar = componente<QLabel>("lblFixar", pnlPesagem);
    // The caption is a label apart from its check box, so it needs the buddy below for Alt+F to
    // reach the box.
    lblFixar->setText(QStringLiteral("&Fixar"));
    lblFixar->setBuddy(cbDataFixa);
    auto *fixar = new QHBoxLayout;
    fixar->addWidget(cbDataFixa);
    fixar->addWidget(lblFixar, 1);
    gradeConfirmacao->addWidget(lblDataImpressao, 3, 0);
    gradeConfirmacao->addWidget(AdrockDateTimeEdit1, 3, 1);
    gradeConfirmacao->addWidget(Checkbox_Data, 3, 2);
    gradeConfirmacao->addLayout(fixar, 3, 3, 1, 2);

    pnlDataAbate = componente<QFrame>("pnlDataAbate", pnlPesagem);
    cxDataAbateRep = componente<QDateEdit>("cxDataAbateRep", pnlDataAbate);
    cxDataAbateRep->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    auto *dataAbate = new QHBoxLayout(pnlDataAbate);
    dataAbate->setContentsMargins(0, 0, 0, 0);
    dataAbate->addWidget(new QLabel(QStringLiteral("Data Abate(Rep.)"), pnlDataAbate));
    dataAbate->addWidget(cxDataAbateRep);
    dataAbate->addStretch();
    gradeConfirmacao->addWidget(pnlDataAbate, 4, 0, 1, 5);
    // Hidden at the start, its row takes no height until a product needs this date.
    pnlDataAbate->setVisible(false);
    // The empty row 5 takes the spare height, so the options stay together under the button.
    gradeConfirmacao->setRowStretch(5, 1);

    // The confirmation of a recorded box, shown after its label.
    pnlEtiquetaExpedida = componente<QFrame>("pnlEtiquetaExpedida", pnlPesagem);
    pnlEtiquetaExpedida->setFrameShape(QFrame::Panel);
    lblPesagemRealizada = componente<QLabel>("lblPesagemRealizada", pnlEtiquetaExpedida);
    lblPesagemRealizada->setText(QStringLiteral("Pesagem\nRealizada"));
    lblPesagemRealizada->setAlignment(Qt::AlignCenter);
    lblPesagemRealizada->setWordWrap(true);
    QFont destaque = lblPesagemRealizada->font();
    destaque.setBold(true);
    // A size in pixels keeps the notice equally tall at any screen resolution setting, like the
    // weight digits.
    destaque.setPixelSize(24);
    lblPesagemRealizada->setFont(destaque);
    lblPesagemRealizada->setStyleSheet(QStringLiteral("color: green;"));
    auto *confirmacao = new QVBoxLayout(pnlEtiquetaExpedida);
    confirmacao->addWidget(lblPesagemRealizada);
    pnlEtiquetaExpedida->setVisible(false);
    // Beside the lamp, so that showing it moves nothing below.
    gradeConfirmacao->addWidget(pnlEtiquetaExpedida, 0, 5, 3, 1);
    // Only the interval is set here. The timer is not started, and it repeats by default, so
    // whoever starts it also has to stop it or make it single-shot.
    TimerEtiquetaLida = new QTimer(pnlPesagem);
    TimerEtiquetaLida->setObjectName(QStringLiteral("TimerEtiquetaLida"));
    TimerEtiquetaLida->setInterval(kIntervaloEtiquetaLida);
    gbRastreabilidadePc = componente<QGroupBox>("gbRastreabilidadePc", pnlPesagem);
    gbRastreabilidadePc->setTitle(QStringLiteral("Rastreabilidade Peças"));
    grade->addWidget(gbRastreabilidadePc, 5, 0, 1, 6);
}

void Ui_ImpressaoEtiquetas::montaPesoPadrao()
{
    // Needs pnlPesagem as its parent and gradeConfirmacao for its place, both made by
    // montaPesagem.
    cbPesoPadraoVariavel = new QCheckBox(QStringLiteral("&Peso Padrão Variável"), pnlPesagem);
    cbPesoPadraoVariavel->setObjectName(QStringLiteral("cbPesoPadraoVariavel"));
    cbPesoPadraoVariavel->setVisible(false);
    // Shares the row of the standard weight, to the right of its field, so showing it later opens
    // no new row.
    gradeConfirmacao->addWidget(cbPesoPadraoVariavel, 2, 2, 1, 3);
}

// The group "Taras" below the weighing, with the recipient panel (hidden
// until a product weighed in a recipient is entered).
void Ui_ImpressaoEtiquetas::montaTaras()
{
    // Parented to the weighing panel, so the tares are shown and hidden together with it.
    gbTaras = new QGroupBox(QStringLiteral("Taras"), pnlPesagem);
    gbTaras->setObjectName(QStringLiteral("gbTaras"));
    auto *taras = new QGridLayout(gbTaras);
    lblPesoEmbalagem = rotuloPeso("lblPesoEmbalagem", gbTaras);
    lblPesoEmbalagemPlastica = rotuloPeso("lblPesoEmbalagemPlastica", gbTaras);
    lblEmbalagemIndividual = rotuloPeso("lblEmbalagemIndividual", gbTaras);
    lblEmbalagemColetiva = rotuloPeso("lblEmbalagemColetiva", gbTaras);
    lblTaraCarretilha = rotuloPeso("lblTaraCarretilha", gbTaras);
    lblTaraGancheira = rotuloPeso("lblTaraGancheira", gbTaras);
    // The order of this list decides the place of each tare on the screen; a new pair here is
    // placed by the loop without further code.
    const QList<std::pair<QString, QLabel *>> pesos{
        {QStringLiteral("Embalagem"), lblPesoEmbalagem},
        {QStringLiteral("Emb. Plástica"), lblPesoEmbalagemPlastica},
        {QStringLiteral("Emb. Individual"), lblEmbalagemIndividual},
        {QStringLiteral("Emb. Coletiva"), lblEmbalagemColetiva},
        {QStringLiteral("Carretilha"), lblTaraCarretilha},
        {QStringLiteral("Gancheira"), lblTaraGancheira}};
    for (int i = 0; i < pesos.size(); ++i) {
        // Two tares per row, each using a caption column and a weight column. For i = 3 this gives
        // row 1, with the caption in column 2 and the weight in column 3.
        taras->addWidget(new QLabel(pesos[i].first, gbTaras), i / 2, (i % 2) * 2);
        taras->addWidget(pesos[i].second, i / 2, (i % 2) * 2 + 1);
    }

    // One panel holds the recipient, the rods and their two weights, so a single call shows or
    // hides them all.
    pnlTaraRecipienteIndustrial = new QWidget(gbTaras);
    pnlTaraRecipienteIndustrial->setObjectName(QStringLiteral("pnlTaraRecipienteIndustrial"));
    cmbRecipienteIndustrial = new QComboBox(pnlTaraRecipienteIndustrial);
    cmbRecipienteIndustrial->setObjectName(QStringLiteral("cmbRecipienteIndustrial"));
    edtVaras = new QSpinBox(pnlTaraRecipienteIndustrial);
    edtVaras->setObjectName(QStringLiteral("edtVaras"));
    // Raises the spin box's default limit of 99.
    edtVaras->setRange(0, 9999);
    lblTaraRecipiente = rotuloPeso("lblTaraRecipiente", pnlTaraRecipienteIndustrial);
    lblTaraVara = rotuloPeso("lblTaraVara", pnlTaraRecipienteIndustrial);
    auto *recipiente = new QHBoxLayout(pnlTaraRecipienteIndustrial);
    recipiente->setContentsMargins(0, 0, 0, 0);
    recipiente->addWidget(new QLabel(QStringLiteral("Recipiente"), pnlTaraRecipienteIndustrial));
    recipiente->addWidget(cmbRecipienteIndustrial, 1);
    recipiente->addWidget(lblTaraRecipiente);
    recipiente->addWidget(new QLabel(QStringLiteral("Vara"), pnlTaraRecipienteIndustrial));
    recipiente->addWidget(edtVaras);
    recipiente->addWidget(lblTaraVara);
    // The six tares fill rows 0 to 2, so the panel takes row 3 across all four columns. A seventh
    // tare would land in this same row, and the panel would have to move down.
    taras->addWidget(pnlTaraRecipienteIndustrial, 3, 0, 1, 4);
    pnlTaraRecipienteIndustrial->setVisible(false);
    // The height is fixed whether or not the recipient panel is visible, so showing it does not
    // push the rest of the weighing around.
    gbTaras->setFixedHeight(kAlturaTaras);
    // The group and the confirmation grid both have stretch 1 and share the width evenly; the top
    // alignment keeps the group level with the button when the row is taller.
    linhaConfirmacao->addWidget(gbTaras, 1, Qt::AlignTop);
    // The button was made by montaBarraInferior; it starts disabled, and other code has to enable
    // it once a tare can be entered.
    B_Tara->setEnabled(false);
}
