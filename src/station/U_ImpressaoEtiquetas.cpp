#include "U_ImpressaoEtiquetas.h"

#include "BalancasEstacao.h"
#include "ParametrosProducao.h"
#include "ResumoProducao.h"
#include "U_ImpressaoEtiquetasLogin.h"
#include "U_ImpressaoEtiquetasMensagem.h"

#include "devices/TComPort.h"
#include "devices/U_PortaComunicacao.h"
#include "entry/Errors.h"
#include "entry/Interaction.h"
#include "entry/Query.h"
#include "entry/U_Erro.h"
#include "entry/U_KORVA.h"
#include "entry/U_MensagemPadrao.h"
#include "framework/BarraFerramentas.h"
#include "framework/EventosCampo.h"
#include <HostDatabase.h>

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QShortcut>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTcpSocket>
#include <QToolButton>
#include <QVBoxLayout>

TF_ImpressaoEtiquetas *F_ImpressaoEtiquetas = nullptr;

namespace {

constexpr int kLarguraComEtapas = 1023;
constexpr int kLarguraSemEtapas = 1035;
constexpr int kAlturaCabecalho = 195;
constexpr int kAlturaLinhaProdutos = 50; // one list row per product

const QString kMensagemTipoMovimento = QStringLiteral(
    "É necessário informar os Tipos de Movimento no Cadastro de Parâmetros de Produção! Complete os dados para dar "
    "início à Pesagem");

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
    painel = componente<QFrame>(nomePainel, pai);
    auto *campo = componente<T>(nomeCampo, painel);
    auto *linha = new QHBoxLayout(painel);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->addWidget(new QLabel(rotulo, painel));
    linha->addWidget(campo, 1);
    return campo;
}

QCheckBox *caixa(const char *nome, const QString &texto, QWidget *pai)
{
    auto *box = componente<QCheckBox>(nome, pai);
    box->setText(texto);
    return box;
}

// The edit's look when the operator may not type in it.
void acinzenta(QWidget *controle, bool cinza)
{
    controle->setStyleSheet(cinza ? QStringLiteral("background: #d4d0c8;") : QStringLiteral("background: white;"));
}

void preencheCombo(QComboBox *combo, const TDadosConsulta &dados, const QString &chave, const QString &texto)
{
    const QSignalBlocker bloqueio(combo);
    combo->clear();
    for (int i = 0; i < dados.Count(); ++i)
        combo->addItem(dados.Campo(i, texto).toString(), dados.Campo(i, chave));
    combo->setCurrentIndex(dados.Atual());
}

} // namespace

TF_ImpressaoEtiquetas::TF_ImpressaoEtiquetas(QWidget *parent)
    : TF_Single_Form5(parent), ComPortLeitor(new TComPort(this)), localeAnterior(QLocale())
{
    setObjectName(QStringLiteral("F_ImpressaoEtiquetas"));
    setWindowTitle(QStringLiteral("Saída da Produção"));
    ComPortLeitor->setObjectName(QStringLiteral("ComPortLeitor"));
    ComPortLeitor->setPort(QStringLiteral("COM2"));
    eventosCampo = new TEventosCampo(this);
    montaTela();
    conectaEventos();
    montaBalanca();
    conectaMultiplasEtiquetas();
    montaCodigosProduto();
    guardaSqlBuscaLote();
    // A confirmed weighing issues its label.
    aoConfirmar = [this] { ImprimeEtiqueta(1, QString(), false); };

    // Creation: the owned message window (one for the library), and the
    // process-wide number format the scale texts rely on.
    vPreEtiquetasID = 0;
    gerandoCaixaEmLoteEspecificadoPeloUsuario = false;
    if (!F_ImpressaoEtiquetasMensagem)
        F_ImpressaoEtiquetasMensagem = new TF_ImpressaoEtiquetasMensagem(this);
    QLocale formato = QLocale::c();
    formato.setNumberOptions(QLocale::DefaultNumberOptions);
    QLocale::setDefault(formato);
}

TF_ImpressaoEtiquetas::~TF_ImpressaoEtiquetas()
{
    // The product edit loses its focus while the station goes: its exit
    // handler must not run on a station whose data are already gone.
    disconnect(Edit2, nullptr, this, nullptr);
    delete eventosCampo;
    desmontaCodigosProduto();
    ComDataPacketBalanca.setComPort(nullptr);
    fechaPortasBalanca();
    FListaDeBalanca.reset();
    QLocale::setDefault(localeAnterior);
    if (F_ImpressaoEtiquetas == this)
        F_ImpressaoEtiquetas = nullptr;
}

// ---------------------------------------------------------------- screen

void TF_ImpressaoEtiquetas::montaTela()
{
    B_SaldoProducao = criaBotaoBarra(ToolBar1, QStringLiteral("B_SaldoProducao"), QStringLiteral("Saldo &Produção"),
                                     QString(), QSize(100, 26));
    btnEtqPallet = criaBotaoBarra(ToolBar1, QStringLiteral("btnEtqPallet"), QStringLiteral("Etq. Pallet"), QString());
    btnCarregarGRF = criaBotaoBarra(ToolBar1, QStringLiteral("btnCarregarGRF"), QStringLiteral("&Carregar GRF"),
                                    QString(), QSize(90, 26));
    btnLerPreEtiqueta = criaBotaoBarra(ToolBar1, QStringLiteral("btnLerPreEtiqueta"),
                                       QStringLiteral("<F9> &Ler Pré-Etiqueta"), QString(), QSize(130, 26));
    btnEtqPallet->setVisible(false);

    montaCabecalho();
    montaListaProdutos();
    montaResumo();
    montaPesagem();
    montaBarraInferior();
    montaPesoPadrao();
    montaTaras();

    auto *esquerda = new QVBoxLayout;
    esquerda->addWidget(Panel3);
    esquerda->addWidget(pnlPesagem, 1);
    esquerda->addWidget(PnlResumo, 1);
    auto *meio = new QHBoxLayout;
    meio->addLayout(esquerda, 1);
    meio->addWidget(pnlProdutosProcessos);
    auto *corpo = new QVBoxLayout(Corpo);
    corpo->addLayout(meio, 1);
    corpo->addWidget(ToolBar2);
}

void TF_ImpressaoEtiquetas::montaBarraInferior()
{
    ToolBar2 = componente<QWidget>("ToolBar2", Corpo);
    auto *barra = new QHBoxLayout(ToolBar2);
    barra->setContentsMargins(0, 0, 0, 0);
    barra->addStretch();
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
    B_Reprocessamento->setVisible(false);
    B_Reprocessamento->setEnabled(false);
    pnlParar = componente<QFrame>("pnlParar", ToolBar2);
    auto *parar = new QHBoxLayout(pnlParar);
    parar->setContentsMargins(0, 0, 0, 0);
    b_parar = componente<QToolButton>("b_parar", pnlParar);
    b_parar->setText(QStringLiteral("<F12> Parar"));
    parar->addWidget(b_parar);
    barra->insertWidget(barra->count() - 1, pnlParar);
    pnlParar->setVisible(false);
}

void TF_ImpressaoEtiquetas::montaCabecalho()
{
    Panel3 = componente<QFrame>("Panel3", Corpo);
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
    StatusBalanca = componente<QCheckBox>("StatusBalanca", Panel3);
    StatusBalanca->setAttribute(Qt::WA_TransparentForMouseEvents);
    StatusBalanca->setFocusPolicy(Qt::NoFocus);
    auto *balanca = new QHBoxLayout;
    balanca->addWidget(cmbBalanca, 1);
    balanca->addWidget(StatusBalanca);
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
    rotulos->addWidget(Label22);
    rotulos->addWidget(Label16);
    rotulos->addWidget(Label14);
    rotulos->addWidget(Label15);
    grade->addLayout(rotulos, 5, 0, 1, 2);
}

void TF_ImpressaoEtiquetas::montaListaProdutos()
{
    pnlProdutosProcessos = componente<QFrame>("pnlProdutosProcessos", Corpo);
    pnlProdutosProcessos->setFixedWidth(320);
    cmbItens = componente<QComboBox>("cmbItens", pnlProdutosProcessos);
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
    ctrlProdutos->verticalHeader()->setDefaultSectionSize(kAlturaLinhaProdutos);
    ctrlProdutos->verticalHeader()->hide();
    auto *lista = new QVBoxLayout(pnlProdutosProcessos);
    auto *filtros = new QHBoxLayout;
    filtros->addWidget(cmbItens);
    filtros->addWidget(cmbClassificar);
    lista->addLayout(filtros);
    lista->addWidget(ctrlProdutos, 1);
}

void TF_ImpressaoEtiquetas::montaResumo()
{
    PnlResumo = componente<QFrame>("PnlResumo", Corpo);
    grdResumo = componente<QTableWidget>("grdResumo", PnlResumo);
    grdResumo->setColumnCount(4);
    grdResumo->setHorizontalHeaderLabels({QStringLiteral("Caixa"), QStringLiteral("Peso"), QStringLiteral("Hora"),
                                          QStringLiteral("Produto")});
    grdResumo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdResumo->verticalHeader()->hide();
    auto *resumo = new QVBoxLayout(PnlResumo);
    resumo->addWidget(grdResumo);
}

void TF_ImpressaoEtiquetas::montaPesagem()
{
    pnlPesagem = componente<QFrame>("pnlPesagem", Corpo);
    auto *grade = new QGridLayout(pnlPesagem);

    Edit2 = componente<QLineEdit>("Edit2", pnlPesagem);
    SpeedButton1 = componente<QToolButton>("SpeedButton1", pnlPesagem);
    SpeedButton1->setText(QStringLiteral("..."));
    Label5 = componente<QLabel>("Label5", pnlPesagem);
    AdrockSpinEdit1 = componente<QSpinBox>("AdrockSpinEdit1", pnlPesagem);
    AdrockSpinEdit1->setRange(0, 99999);
    grade->addWidget(new QLabel(QStringLiteral("Produto"), pnlPesagem), 0, 0);
    grade->addWidget(Edit2, 0, 1);
    grade->addWidget(SpeedButton1, 0, 2);
    grade->addWidget(Label5, 0, 3, 1, 3);
    grade->addWidget(new QLabel(QStringLiteral("Peças"), pnlPesagem), 1, 0);
    grade->addWidget(AdrockSpinEdit1, 1, 1);

    lblPesoBruto = componente<QLabel>("lblPesoBruto", pnlPesagem);
    lblTara = componente<QLabel>("lblTara", pnlPesagem);
    lblPesoLiq = componente<QLabel>("lblPesoLiq", pnlPesagem);
    grade->addWidget(new QLabel(QStringLiteral("Bruto"), pnlPesagem), 2, 0);
    grade->addWidget(lblPesoBruto, 2, 1);
    grade->addWidget(new QLabel(QStringLiteral("Tara"), pnlPesagem), 2, 2);
    grade->addWidget(lblTara, 2, 3);
    grade->addWidget(new QLabel(QStringLiteral("Líquido"), pnlPesagem), 2, 4);
    grade->addWidget(lblPesoLiq, 2, 5);

    BitBtn3 = componente<QPushButton>("BitBtn3", pnlPesagem);
    BitBtn3->setText(QStringLiteral("Confirma Impressão da Etiqueta"));
    LedConfirma = componente<QCheckBox>("LedConfirma", pnlPesagem);
    b_Liga = componente<QCheckBox>("b_Liga", pnlPesagem);
    for (QCheckBox *lampada : {LedConfirma}) {
        lampada->setAttribute(Qt::WA_TransparentForMouseEvents);
        lampada->setFocusPolicy(Qt::NoFocus);
    }
    grade->addWidget(BitBtn3, 3, 0, 1, 3);
    grade->addWidget(LedConfirma, 3, 3);
    grade->addWidget(b_Liga, 3, 4);

    CheckBox1 = caixa("CheckBox1", QStringLiteral("&Múltiplas Etiquetas"), pnlPesagem);
    CheckBox2 = caixa("CheckBox2", QStringLiteral("&Pesagem Automática"), pnlPesagem);
    CheckBox5 = caixa("CheckBox5", QStringLiteral("Peso Padrão"), pnlPesagem);
    ndtPesoPadrao = componente<QLineEdit>("ndtPesoPadrao", pnlPesagem);
    grade->addWidget(CheckBox1, 4, 0);
    grade->addWidget(CheckBox2, 4, 1);
    grade->addWidget(CheckBox5, 4, 2);
    grade->addWidget(ndtPesoPadrao, 4, 3);

    lblDataImpressao = componente<QLabel>("lblDataImpressao", pnlPesagem);
    lblDataImpressao->setText(QStringLiteral("&Data Impressão"));
    AdrockDateTimeEdit1 = componente<QDateEdit>("AdrockDateTimeEdit1", pnlPesagem);
    AdrockDateTimeEdit1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    AdrockDateTimeEdit1->setEnabled(false);
    lblDataImpressao->setBuddy(AdrockDateTimeEdit1);
    Checkbox_Data = componente<QCheckBox>("Checkbox_Data", pnlPesagem);
    cbDataFixa = caixa("cbDataFixa", QStringLiteral("&Fixar"), pnlPesagem);
    grade->addWidget(lblDataImpressao, 5, 0);
    grade->addWidget(AdrockDateTimeEdit1, 5, 1);
    grade->addWidget(Checkbox_Data, 5, 2);
    grade->addWidget(cbDataFixa, 5, 3);

    pnlDataAbate = componente<QFrame>("pnlDataAbate", pnlPesagem);
    cxDataAbateRep = componente<QDateEdit>("cxDataAbateRep", pnlDataAbate);
    cxDataAbateRep->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    auto *dataAbate = new QHBoxLayout(pnlDataAbate);
    dataAbate->setContentsMargins(0, 0, 0, 0);
    dataAbate->addWidget(new QLabel(QStringLiteral("Data Abate(Rep.)"), pnlDataAbate));
    dataAbate->addWidget(cxDataAbateRep);
    grade->addWidget(pnlDataAbate, 5, 4, 1, 2);
    pnlDataAbate->setVisible(false);

    lblPesagemRealizada = componente<QLabel>("lblPesagemRealizada", pnlPesagem);
    lblPesagemRealizada->setVisible(false);
    grade->addWidget(lblPesagemRealizada, 6, 0, 1, 6);
    gbRastreabilidadePc = componente<QGroupBox>("gbRastreabilidadePc", pnlPesagem);
    gbRastreabilidadePc->setTitle(QStringLiteral("Rastreabilidade Peças"));
    grade->addWidget(gbRastreabilidadePc, 7, 0, 1, 6);
}

void TF_ImpressaoEtiquetas::conectaEventos()
{
    conectaProtegido(B_Producao, &QToolButton::clicked, this, &TF_ImpressaoEtiquetas::B_ProducaoClick);
    auto *f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    conectaProtegido(f1, &QShortcut::activated, this, &TF_ImpressaoEtiquetas::B_ProducaoClick);
    conectaProtegido(DBLookupComboBox2, &QComboBox::activated, this, &TF_ImpressaoEtiquetas::DBLookupComboBox2CloseUp);
    conectaProtegido(cmbProcessoDetalhe, &QComboBox::activated, this,
                     &TF_ImpressaoEtiquetas::cmbProcessoDetalheCloseUp);
    conectaProtegido(cmbPrioridadeOP, &QComboBox::activated, this, [this] {
        cmbPrioridadeOPClick();
        cmbPrioridadeOPCloseUp();
    });
    conectaProtegido(cmbItens, &QComboBox::activated, this, &TF_ImpressaoEtiquetas::cmbItensCloseUp);
    conectaProtegido(cmbClassificar, &QComboBox::activated, this, &TF_ImpressaoEtiquetas::cmbClassificarCloseUp);
    conectaProtegido(btnProduto, &QToolButton::clicked, this, &TF_ImpressaoEtiquetas::btnProdutoClick);
    conectaProtegido(ctrlProdutos, &QTableWidget::cellClicked, this,
                     [this](int linha, int) { ctrlProdutosClick(linha); });
    conectaProtegido(Edit2, &QLineEdit::editingFinished, this, &TF_ImpressaoEtiquetas::Edit2Exit);
    cmbPrioridadeOP->installEventFilter(this);
}

bool TF_ImpressaoEtiquetas::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == cmbPrioridadeOP && evento->type() == QEvent::FocusIn)
        cmbPrioridadeOPEnter();
    return TF_Single_Form5::eventFilter(objeto, evento);
}

void TF_ImpressaoEtiquetas::AjustaLayoutLinha(bool possuiEtapas, const QVariant &idProcesso, bool localizaOpCodigoBarra)
{
    if (auto *login = loginDaEstacao()) {
        preencheCombo(DBLookupComboBox2, login->Q_Linha, QStringLiteral("ID_LINHA_PRODUCAO"), QStringLiteral("DESCRICAO"));
        preencheCombo(cmbProcessoDetalhe, login->Q_Processo, QStringLiteral("ID_PROCESSO"),
                      QStringLiteral("DESCRICAO_PROCESSO"));
    }
    pnlProcesso->setVisible(possuiEtapas);
    pnlProdutosProcessos->setVisible(possuiEtapas);
    B_SaldoProducao->setVisible(!possuiEtapas);
    if (possuiEtapas) {
        cmbProcessoDetalhe->setCurrentIndex(cmbProcessoDetalhe->findData(idProcesso));
        resize(kLarguraComEtapas, height());
    } else {
        resize(kLarguraSemEtapas - pnlProdutosProcessos->width(), height());
    }
    pnlEtiqueta->setVisible(localizaOpCodigoBarra);
    int altura = kAlturaCabecalho;
    if (!localizaOpCodigoBarra)
        altura -= pnlEtiqueta->height();
    if (!possuiEtapas)
        altura -= pnlProcesso->height();
    Panel3->setFixedHeight(altura);
}

// ---------------------------------------------------------------- the login's line

QVariant TF_ImpressaoEtiquetas::campoLinha(const QString &campo) const
{
    auto *login = loginDaEstacao();
    return login ? login->Q_Linha.Campo(campo) : QVariant();
}

double TF_ImpressaoEtiquetas::empresaLinha() const { return campoLinha(QStringLiteral("CODIGO_EMPRESA")).toDouble(); }
double TF_ImpressaoEtiquetas::idLinha() const { return campoLinha(QStringLiteral("ID_LINHA_PRODUCAO")).toDouble(); }

QString TF_ImpressaoEtiquetas::tipoLinha() const
{
    auto *login = loginDaEstacao();
    return login ? login->v_origem : QString();
}

bool TF_ImpressaoEtiquetas::processoVisivel() const { return !pnlProcesso->isHidden(); }

double TF_ImpressaoEtiquetas::processoEscolhido() const
{
    auto *login = loginDaEstacao();
    if (!processoVisivel() || !login)
        return 0;
    return login->Q_Processo.Campo(QStringLiteral("ID_PROCESSO")).toDouble();
}

double TF_ImpressaoEtiquetas::OrdemSelecionada() const { return cmbPrioridadeOP->currentData().toDouble(); }

QDate TF_ImpressaoEtiquetas::DiaProducaoAtual() const
{
    return DiaProducao(DataHoraServidor().date(), Q_Parametros.Campo(QStringLiteral("HORA_TRANSACAO")).toString(),
                       Q_Parametros.Campo(QStringLiteral("HORA_INICIO_DIA")).toString());
}

// ---------------------------------------------------------------- show

void TF_ImpressaoEtiquetas::reiniciaEstado()
{
    vUtilizaPrePesagem = multiplas_etiquetas = utilizaControlePC = DataProducaoDataAbate = verifica_tara = false;
    pesagemAtiva = leituraEtiquetaPorcionado = ler_peso = reimpressao = reprocessa = reclassifica = producao = false;
    Estorno = false;
    qtdePecaLoteOld = replicar = contador_botao = 0;
    p_pesoCarretilha = p_pesoGancheira = p_tara = idioma = 0;
    generica = 1;
    layout_padrao = true;
    Operacao = QStringLiteral("PR");
    numero_caixa.clear();
    Label22->clear();
    Edit2->clear();
    Label5->clear();
    AdrockDateTimeEdit1->setDate(DataHoraServidor().date());
}

void TF_ImpressaoEtiquetas::desabilitaEntrada()
{
    for (QWidget *controle : std::initializer_list<QWidget *>{Edit2, SpeedButton1, AdrockSpinEdit1, Checkbox_Data,
                                                               cbDataFixa}) {
        controle->setEnabled(false);
        acinzenta(controle, true);
    }
}

void TF_ImpressaoEtiquetas::FormShow()
{
    // State
    reiniciaEstado();
    codigoEAN13Lido.clear();
    codigoEAN13LidoOld.clear();
    gbRastreabilidadePc->setVisible(false);
    Label14->setText(UsuarioBanco());
    // Entry closed
    desabilitaEntrada();
    // Configuration
    utiliza_rendimento = BuscaConfiguracao(QStringLiteral("utiliza_rendimento"));
    if (utiliza_rendimento.isNull())
        utiliza_rendimento = 0;
    v_permite_data_abate_impres_etq = BuscaConfiguracao(QStringLiteral("permite_data_abate_impres_etq")).toDouble() == 1;
    // The login's line
    if (auto *login = loginDaEstacao())
        AjustaLayoutLinha(login->Q_Linha.Campo(QStringLiteral("POSSUI_ETAPAS_PRODUCAO")).toDouble() == 1,
                          login->Q_Processo.Campo(QStringLiteral("ID_PROCESSO")),
                          login->Q_Linha.Campo(QStringLiteral("LOCALIZA_OP_SAID_PROD_CODBARRA")).toDouble() == 1);
    if (auto *porta = ComDataPacketBalanca.ComPort(); porta && porta->isOpen())
        porta->ClearBuffers();
    // Parameters
    abreParametros();
    vHabilitado_UE = Q_Parametros.Campo(QStringLiteral("HABILITADO_UE")).toDouble() == 1;
    // Scales and reader
    abreBalancas();
    if (!qryBalanca.Vazio())
        escolheBalanca(false);
    if (!Q_Parametros.Campo(QStringLiteral("SQL_CARNE_COM_OSSO")).isNull())
        sqlCarneComOsso = Q_Parametros.Campo(QStringLiteral("SQL_CARNE_COM_OSSO")).toString();
    desligaConfirmacao();
    aguardaPesagemPrix();
    ajustaOrigem(false);
    AjustaPainelRecipiente();
    verificaTipoMovimento();
    configuraPesoPadrao();
    verificaCodigoFabrica();
    aplicaRegraEstorno();
    nomeTerminal = NomeEstacao();
    listaOrdensLinha();
    edtEtiqueta->setEnabled(false);
    acinzenta(edtEtiqueta, true);
    // Production stops are not recorded from this station: its stop panel stays hidden.
    pnlParar->setVisible(false);
    if (processoVisivel()) {
        escolheFiltroEstacao();
        atualizaListaProdutos();
    }
    lblPesagemRealizada->setText(QStringLiteral("Pesagem\nRealizada"));
    lblPesagemRealizada->setAlignment(Qt::AlignCenter);
    lblPesagemRealizada->setWordWrap(true);
    // Start-up reads run outside any transaction; one left open by the
    // order search is committed here.
    if (hostdb::inTransaction(Data_Base()))
        hostdb::commit(Data_Base());
    vAumomatizarLeituraPreEtiquetaSaidaProducao = false;
    BuscaResumoProducao(UsuarioBanco(), OrdemSelecionada());
}

void TF_ImpressaoEtiquetas::abreParametros()
{
    AbreParametrosProducao(Q_Parametros, empresaLinha());
    Q_ParametrosAfterOpen();
}

void TF_ImpressaoEtiquetas::Q_ParametrosAfterOpen()
{
    const TEspeciesMovimento especies = EspeciesMovimento(Q_Parametros);
    v_especieMovimento = especies.producao;
    v_especieReprocessamento = especies.reprocessamento;
    v_especieReclassificacao = especies.reclassificacao;
}

void TF_ImpressaoEtiquetas::abreBalancas()
{
    // The workstation's scales for the line's company
    AbreBalancas(qryBalanca, empresaLinha(), NomeEstacao());
    if (qryBalanca.Vazio()) {
        Interaction::warning(Interaction::kAdvertencia,
                             QStringLiteral("ATENÇÃO! Não existem balanças parametrizadas. Por favor verifique."));
        B_Producao->setEnabled(false);
    } else {
        B_Producao->setEnabled(true);
    }
    preencheCombo(cmbBalanca, qryBalanca, QStringLiteral("ID_PARAMETRO_BALANCA_ITEM"), QStringLiteral("DESCRICAO_BALANCA"));
    leDispositivos();
    cmbBalanca->setVisible(parametroPeriferico.TerminalSemPortaSerial == 0);
    lblBalanca->setVisible(parametroPeriferico.TerminalSemPortaSerial == 0);
    cmbBalanca->setEnabled(qryBalanca.Count() != 1);
    acinzenta(cmbBalanca, qryBalanca.Count() == 1);
}

void TF_ImpressaoEtiquetas::leDispositivos()
{
    const int item = qryBalanca.Campo(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM")).toInt();
    LerParametrizacaoPeriferico(int(empresaLinha()), NomeEstacao(), item, parametroPeriferico);
    ComDataPacketBalanca.StartString =
        parametroPeriferico.CaracterInicio ? QString(QChar(parametroPeriferico.CaracterInicio)) : QString();
    ComDataPacketBalanca.StopString =
        parametroPeriferico.CaracterFim ? QString(QChar(parametroPeriferico.CaracterFim)) : QString();

    if (parametroPeriferico.TerminalSemPortaSerial != 0) {
        b_Liga->setVisible(false);
        parametrizado = false;
        return;
    }
    if (parametroPeriferico.TipoLeitor == QLatin1String("S"))
        AbrirPortaLeitor(ComPortLeitor, DataPacketLeitor, parametroPeriferico);
    auto *login = loginDaEstacao();
    b_Liga->setVisible(login && !login->arquivo_balanca.isEmpty());
    parametrizado = true;
    if (!FListaDeBalanca)
        montaListaDeBalanca();
}

void TF_ImpressaoEtiquetas::montaListaDeBalanca()
{
    FListaDeBalanca = std::make_unique<QList<QObject *>>();
    AbreListaBalanca(Q_ListaBalanca, empresaLinha(), NomeEstacao());
    for (int i = 0; i < Q_ListaBalanca.Count(); ++i) {
        TParametrizacaoPeriferico balanca;
        LerParametrizacaoPeriferico(int(empresaLinha()), NomeEstacao(),
                                    Q_ListaBalanca.Campo(i, QStringLiteral("ID_PARAMETRO_BALANCA_ITEM")).toInt(), balanca);
        if (balanca.balancaComunicacao == QLatin1String("S")) {
            auto *porta = new TComPort(this);
            porta->setPort(balanca.PortaComunicacao);
            FListaDeBalanca->append(porta);
        } else if (balanca.balancaComunicacao == QLatin1String("I")) {
            FListaDeBalanca->append(new QTcpSocket(this));
        }
    }
}

void TF_ImpressaoEtiquetas::fechaPortasBalanca()
{
    if (!FListaDeBalanca)
        return;
    for (QObject *porta : *FListaDeBalanca)
        FecharPorta(porta);
}

void TF_ImpressaoEtiquetas::desligaConfirmacao()
{
    const QString tipo = tipoLinha();
    if (replicar == 0 && tipo != QLatin1String("D") && tipo != QLatin1String("E")) {
        BitBtn3->setEnabled(false);
        LedConfirma->setChecked(false);
    }
}

void TF_ImpressaoEtiquetas::ajustaOrigem(bool captionEmbutidos)
{
    static const QList<std::tuple<QString, QString, QString>> origens{
        {QStringLiteral("D"), QStringLiteral("P"), QStringLiteral("Desossa")},
        {QStringLiteral("E"), QStringLiteral("E"), QStringLiteral("Embutidos")},
        {QStringLiteral("M"), QStringLiteral("M"), QStringLiteral("Miúdos")},
        {QStringLiteral("I"), QStringLiteral("I"), QStringLiteral("Industrializados")},
        {QStringLiteral("T"), QStringLiteral("T"), QStringLiteral("Tendal")}};
    for (const auto &[tipo, origem, legenda] : origens) {
        if (tipo != tipoLinha())
            continue;
        Origem = origem;
        Label15->setText(legenda);
        B_Producao->setText(captionEmbutidos && tipo == QLatin1String("E") ? QStringLiteral("F1-Embutidos")
                                                                           : QStringLiteral("<F1> Pr&odução"));
        B_SegundaVia->setEnabled(true);
        B_UltimaEtiqueta->setEnabled(true);
        aplicaRegraEstorno();
    }
}

void TF_ImpressaoEtiquetas::verificaTipoMovimento()
{
    if (Q_Parametros.Vazio()) {
        mensagemEstacao(kMensagemTipoMovimento, 9, false, true);
        travaEstacao();
        return;
    }
    const QVariant tipo = Q_Parametros.Campo(QStringLiteral("PRODUCAO"));
    if (!tipo.isNull()) {
        tipo_movimento = tipo.toDouble();
        return;
    }
    const bool desossaOuEmbutidos = tipoLinha() == QLatin1String("D") || tipoLinha() == QLatin1String("E");
    mensagemEstacao(kMensagemTipoMovimento, desossaOuEmbutidos ? 10 : 9, desossaOuEmbutidos, true);
    travaEstacao();
}

// Without a production movement type nothing can be recorded: everything
// but B_Sair is switched off and what was going on stops here, so that no
// later step switches a control on again.
void TF_ImpressaoEtiquetas::travaEstacao()
{
    HabilitaControles(this, false);
    B_Sair->setEnabled(true);
    throw EAbort();
}

void TF_ImpressaoEtiquetas::configuraPesoPadrao()
{
    CheckBox5->setEnabled(false);
    ndtPesoPadrao->setVisible(false);
    TQuery q;
    q.setSql(QStringLiteral("SELECT /*PRG# 4902*/ UTILIZA_PESO_PADRAO FROM KORVA_RH.FUNCIONARIO "
                            "WHERE UPPER(USERNAME) = UPPER(:USUARIO)"));
    q.bindText(QStringLiteral("USUARIO"), UsuarioBanco());
    q.Open();
    if (!q.Eof())
        CheckBox5->setVisible(q.AsFloat(QStringLiteral("UTILIZA_PESO_PADRAO")) == 1);
}

void TF_ImpressaoEtiquetas::verificaCodigoFabrica()
{
    vEmpresaEtiqueta = campoLinha(QStringLiteral("CODIGO_FABRICA")).toString();
    TQuery q;
    q.SQL = {QStringLiteral("SELECT /*PRG# 4902*/ N.*, E.SIF, N.IMPRIME_EMPRESA"),
             QStringLiteral("  FROM KORVA_PCP.PARAMETRO_NUMERO_ETIQUETA N"),
             QStringLiteral("  JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA"),
             QStringLiteral(" WHERE N.CODIGO_EMPRESA = :CODIGO_EMPRESA")};
    q.bindFloat(QStringLiteral("CODIGO_EMPRESA"), empresaLinha());
    Q_ParametroNumeroEtiqueta.Abrir(q);
    if (vEmpresaEtiqueta.isEmpty() && Q_ParametroNumeroEtiqueta.Campo(QStringLiteral("IMPRIME_EMPRESA")).toDouble() == 1) {
        Interaction::error(QStringLiteral("Erro"),
                           QStringLiteral("É necessário preencher o Código de Fábrica no Cadastro de Linhas de Produção!"));
        throw EAbort();
    }
}

void TF_ImpressaoEtiquetas::aplicaRegraEstorno()
{
    auto *login = loginDaEstacao();
    const QString permissao =
        login ? login->Q_DireitosUsuarioEstorno.Campo(QStringLiteral("TIPO_PERMISSAO_ESTORNO")).toString() : QString();
    B_Estorno->setEnabled(permissao == QLatin1String("T"));
    b_EstornaUltimaEtiqueta->setEnabled(permissao == QLatin1String("T") || permissao == QLatin1String("U"));
}

void TF_ImpressaoEtiquetas::mensagemEstacao(const QString &texto, int tamanhoFonte, bool noRotulo, bool vermelho)
{
    if (!F_ImpressaoEtiquetasMensagem)
        F_ImpressaoEtiquetasMensagem = new TF_ImpressaoEtiquetasMensagem(this);
    F_ImpressaoEtiquetasMensagem->Informa(texto, tamanhoFonte,
                                          noRotulo ? TF_ImpressaoEtiquetasMensagem::NoRotulo
                                                   : TF_ImpressaoEtiquetasMensagem::NoPainel,
                                          vermelho);
}

void TF_ImpressaoEtiquetas::escolheFiltroEstacao()
{
    const QSignalBlocker bloqueio(cmbItens);
    cmbItens->setCurrentIndex(EstacaoPossuiProdutos(nomeTerminal) ? 1 : 0);
}

// ---------------------------------------------------------------- entry switch

void TF_ImpressaoEtiquetas::B_ProducaoClick()
{
    if (!B_Producao->isEnabled())
        return;
    if (!CheckBox2->isChecked()) {
        b_Liga->setEnabled(true);
        b_Liga->setChecked(true);
    }
    Operacao = QStringLiteral("PR");
    producao = true;
    codigo_produto_new.clear();
    id_item_tabela_pcp_new.clear();
    BuscaLote();
    escolheBalanca(false);
    if (parametroPeriferico.TerminalSemPortaSerial != 1 && parametroPeriferico.TipoLeitor == QLatin1String("S")
        && !ComPortLeitor->isOpen())
        AbrirPortaLeitor(ComPortLeitor, DataPacketLeitor, parametroPeriferico);
    leituraBalanca.Nova_Pesagem = true;
    pesagemAtiva = true;

    const QString tipo = campoLinha(QStringLiteral("TIPO_PROCESSO")).toString();
    if (QStringList{QStringLiteral("D"), QStringLiteral("T"), QStringLiteral("E"), QStringLiteral("M"),
                    QStringLiteral("I")}
            .contains(tipo)) {
        Edit2->setEnabled(true);
        acinzenta(Edit2, ProdutoPorCodigoBarra());
        SpeedButton1->setEnabled(true);
        const bool pecas = campoLinha(QStringLiteral("INFORMAR_QTDE_PECAS")).toDouble() == 1 && !vProdutoExigeLeituraEtiqueta;
        AdrockSpinEdit1->setEnabled(pecas);
        acinzenta(AdrockSpinEdit1, !pecas);
        BitBtn3->setEnabled(true);
        B_SegundaVia->setEnabled(true);
        B_UltimaEtiqueta->setEnabled(true);
        aplicaRegraEstorno();
    }
    Edit2->setFocus();
    B_Producao->setEnabled(false);
    edtEtiqueta->setEnabled(true);
    acinzenta(edtEtiqueta, false);
    if (processoVisivel())
        atualizaListaProdutos();
    aguardaPesagemPrix();
}

void TF_ImpressaoEtiquetas::Habilita_Desabilita_Botoes(bool situacao)
{
    if (situacao) {
        AdrockDateTimeEdit1->setEnabled(Checkbox_Data->isChecked());
        Edit2->setEnabled(true);
        SpeedButton1->setEnabled(true);
        const bool pecas = campoLinha(QStringLiteral("INFORMAR_QTDE_PECAS")).toDouble() == 1 && !vProdutoExigeLeituraEtiqueta;
        AdrockSpinEdit1->setEnabled(pecas);
        acinzenta(AdrockSpinEdit1, !pecas);
        BitBtn3->setEnabled(true);
        B_Lote->setEnabled(true);
        aplicaRegraEstorno();
        const bool porCodigoBarra = campoLinha(QStringLiteral("LOCALIZA_OP_SAID_PROD_CODBARRA")).toDouble() == 0
                                    && campoLinha(QStringLiteral("IDENTIFICA_PRODUTO_PRODUZIR")).toString() == QLatin1String("B");
        if (porCodigoBarra) {
            if (parametroPeriferico.TipoLeitor == QLatin1String("S") || vUtilizaPrePesagem)
                Edit2->setReadOnly(true);
        } else if (!vUtilizaPrePesagem) {
            Edit2->setReadOnly(false);
        }
        acinzenta(Edit2, porCodigoBarra);
        B_UltimaEtiqueta->setEnabled(true);
        AbortaProcesso = false;
        return;
    }
    Edit2->clear();
    AdrockSpinEdit1->setValue(0);
    Label5->clear();
    AdrockDateTimeEdit1->setEnabled(Checkbox_Data->isChecked());
    Edit2->setEnabled(false);
    SpeedButton1->setEnabled(false);
    AdrockSpinEdit1->setEnabled(false);
    desligaConfirmacao();
    B_Lote->setEnabled(false);
    B_Estorno->setEnabled(false);
    b_EstornaUltimaEtiqueta->setEnabled(false);
    acinzenta(Edit2, true);
    acinzenta(AdrockSpinEdit1, true);
    B_Producao->setEnabled(true);
    B_UltimaEtiqueta->setEnabled(false);
    edtEtiqueta->setEnabled(true);
    acinzenta(edtEtiqueta, false);
    AbortaProcesso = true;
}

// ---------------------------------------------------------------- orders

TCriterioOrdem TF_ImpressaoEtiquetas::criterioOrdem(const QString &codigoProduto) const
{
    TCriterioOrdem criterio;
    criterio.codigoEmpresa = empresaLinha();
    criterio.idLinhaProducao = idLinha();
    criterio.idProcesso = processoEscolhido();
    criterio.codigoProduto = codigoProduto;
    criterio.diaProducao = DiaProducaoAtual();
    criterio.tipoProcesso = tipoLinha();
    criterio.permiteSelecionarOp = campoLinha(QStringLiteral("PERMITE_SELECIONAR_OP")).toDouble() == 1;
    return criterio;
}

void TF_ImpressaoEtiquetas::mostraOrdens()
{
    preencheCombo(cmbPrioridadeOP, BuscaOrdem.Q_OrdemProducao, QStringLiteral("ID_TABELA_PCP"), QStringLiteral("DESCRICAO"));
    cmbPrioridadeOP->setEnabled(campoLinha(QStringLiteral("PERMITE_SELECIONAR_OP")).toDouble() == 1);
    Q_OrdemProducaoAfterOpen();
}

// Pallet labels: an order item that asks for them needs a pallet layout,
// its own or the company's active homogeneous one.
void TF_ImpressaoEtiquetas::Q_OrdemProducaoAfterOpen()
{
    const TDadosConsulta &ordens = BuscaOrdem.Q_OrdemProducao;
    if (ordens.Campo(0, QStringLiteral("IMPRIME_ETIQUETA_PALLET")).toDouble() != 1) {
        habilitaPallet(false);
        nId_Pallet = 0;
        return;
    }
    if (!ordens.Campo(0, QStringLiteral("ID_LAYOUT_ETIQUETA_PALLET")).isNull() || layoutPalletHomogeneoAtivo()) {
        habilitaPallet(true);
        return;
    }
    ExibeMensagemPadrao(QStringLiteral("Não existe Layout Pallet Homogêneo configurado nos parametros de produção ou o "
                                       "mesmo encontra-se Inativo!"),
                        15, false);
    Habilita_Desabilita_Botoes(false);
    throw EAbort();
}

void TF_ImpressaoEtiquetas::Q_OrdemProducaoAfterScroll()
{
    btnEtqPallet->setVisible(BuscaOrdem.Q_OrdemProducao.Campo(QStringLiteral("IMPRIME_ETIQUETA_PALLET")).toDouble() == 1);
}

bool TF_ImpressaoEtiquetas::layoutPalletHomogeneoAtivo()
{
    TQuery q;
    q.SQL = {QStringLiteral("SELECT /*PRG# 4902*/ L.ATIVO"),
             QStringLiteral("  FROM KORVA_PCP.PARAMETROS P"),
             QStringLiteral("  JOIN KORVA_VEN.LAYOUT_EXP L ON L.ID_LAYOUT_EXP = P.LAYOUT_PALLET_HOMOGENEO"),
             QStringLiteral(" WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA")};
    q.bindFloat(QStringLiteral("CODIGO_EMPRESA"), empresaLinha());
    q.Open();
    return !q.Eof() && q.AsFloat(QStringLiteral("ATIVO")) == 1;
}

// The pallet controls of the station (the pallet label command).
void TF_ImpressaoEtiquetas::habilitaPallet(bool habilitar)
{
    btnEtqPallet->setEnabled(habilitar);
}

void TF_ImpressaoEtiquetas::posicionaOrdem(double idTabelaPcp)
{
    const int indice = cmbPrioridadeOP->findData(idTabelaPcp);
    const QSignalBlocker bloqueio(cmbPrioridadeOP);
    cmbPrioridadeOP->setCurrentIndex(indice >= 0 ? indice : (cmbPrioridadeOP->count() > 0 ? 0 : -1));
    BuscaOrdem.Q_OrdemProducao.Posiciona(cmbPrioridadeOP->currentIndex());
    Q_OrdemProducaoAfterScroll();
}

void TF_ImpressaoEtiquetas::reconstroiOrdens(const TDadosConsulta &ordens)
{
    const double anterior = OrdemSelecionada();
    codigo_produto_old = codigo_produto_new;
    id_item_tabela_pcp_old = id_item_tabela_pcp_new;
    BuscaOrdem.listaOrdens(ordens, criterioOrdem(codigo_produto_new));
    id_item_tabela_pcp_new = BuscaOrdem.Q_OrdemProducao.Campo(QStringLiteral("ID_ITEM_TABELA_PCP")).toString();
    mostraOrdens();
    posicionaOrdem(cmbPrioridadeOP->isEnabled() ? anterior : 0);
}

// The line's running orders for every product, the first one selected: the
// station shows the order, its product list and its summary before the
// first product is entered.
void TF_ImpressaoEtiquetas::listaOrdensLinha()
{
    LimpaClausulaIn(9);
    BuscaOrdem.AbreOrdemProducaoDefault(criterioOrdem(QStringLiteral("0")));
    if (BuscaOrdem.Q_OrdemProducaoDefault.Vazio())
        BuscaOrdem.AbreOrdemProducao(codigo_produto_new, criterioOrdem(QString()).permiteSelecionarOp);
    else
        BuscaOrdem.listaOrdens(BuscaOrdem.Q_OrdemProducaoDefault, criterioOrdem(codigo_produto_new));
    id_item_tabela_pcp_new = BuscaOrdem.Q_OrdemProducao.Campo(QStringLiteral("ID_ITEM_TABELA_PCP")).toString();
    mostraOrdens();
    posicionaOrdem(0);
}

void TF_ImpressaoEtiquetas::LocalizaOrdemProducao(const QString &codigo_produto)
{
    vIdTabelaPcP = -1;
    const QString produto =
        !codigo_produto.isEmpty() && !Edit2->text().isEmpty() ? codigo_produto : QStringLiteral("0");
    const bool precisaReconstruir = [this] {
        return (codigo_produto_new != codigo_produto_old || id_item_tabela_pcp_new != id_item_tabela_pcp_old)
               && !codigo_produto_new.isEmpty();
    }();
    BuscaOrdem.AbreOrdemProducaoDefault(criterioOrdem(produto));
    if (!BuscaOrdem.Q_OrdemProducaoDefault.Vazio() && tipoLinha() != QLatin1String("I")) {
        const TOrdemEncontrada ordem = TBuscaOrdemProducao::ordemDe(BuscaOrdem.Q_OrdemProducaoDefault);
        generica = ordem.generica;
        vIdTabelaPcP = ordem.vIdTabelaPcP;
        data_etiqueta_informada_op = ordem.dataEtiquetaInformadaOp;
        if (precisaReconstruir)
            reconstroiOrdens(BuscaOrdem.Q_OrdemProducaoDefault);
    } else {
        BuscaOrdem.AbrePrioridadeOP(criterioOrdem(codigo_produto));
        if (!BuscaOrdem.Q_Prioridade_OP.Vazio()) {
            const TOrdemEncontrada ordem = TBuscaOrdemProducao::ordemDe(BuscaOrdem.Q_Prioridade_OP);
            generica = ordem.generica;
            vIdTabelaPcP = ordem.vIdTabelaPcP;
            data_etiqueta_informada_op = ordem.dataEtiquetaInformadaOp;
        } else {
            LocalizaProximaOrdem();
        }
        if (precisaReconstruir)
            reconstroiOrdens(BuscaOrdem.Q_Prioridade_OP);
    }
    verificaOrdemEscolhida();
    cmbPrioridadeOP->setEnabled(campoLinha(QStringLiteral("PERMITE_SELECIONAR_OP")).toDouble() == 1);
    if (BuscaOrdem.Q_OrdemProducaoDefault.Vazio() && BuscaOrdem.Q_OrdemProducao.Vazio()
        && BuscaOrdem.Q_Prioridade_OP.Vazio()) {
        mensagemEstacao(QStringLiteral("Não existe Ordem de Produção ativa para o Produto ") + codigo_produto
                            + QStringLiteral("!"),
                        13);
        Habilita_Desabilita_Botoes(false);
    } else if (!BuscaOrdem.Q_OrdemProducao.Vazio() && cmbPrioridadeOP->currentIndex() < 0) {
        posicionaOrdem(0);
    }
}

void TF_ImpressaoEtiquetas::verificaOrdemEscolhida()
{
    v_imprime_data_abate_reprocesso = false;
    const double ordem = OrdemSelecionada();
    if (ordem == 0)
        return;
    TQuery q;
    q.SQL = {QStringLiteral("SELECT /*PRG# 4902*/ T.SITUACAO, T.OPERACAO, NVL(I.DATA_ABATE, SYSDATE) DATA_ABATE,"),
             QStringLiteral("       NVL(I.IMPRIMIR_DATA_ABATE_REPROCESSO, 0) IMPRIMIR_DATA_ABATE_REPROCESSO"),
             QStringLiteral("  FROM KORVA_PCP.TABELA_PCP T"),
             QStringLiteral("  LEFT JOIN KORVA_PCP.ITEM_TABELA_PCP I ON I.ID_TABELA_PCP = T.ID_TABELA_PCP"),
             QStringLiteral("       AND I.CODIGO_PRODUTO = :CODIGO_PRODUTO"),
             QStringLiteral(" WHERE T.ID_TABELA_PCP = :ID_TABELA_PCP"),
             QStringLiteral(" ORDER BY I.PRIORIDADE_PRODUCAO")};
    q.bindText(QStringLiteral("CODIGO_PRODUTO"), codigo_produto_new);
    q.bindFloat(QStringLiteral("ID_TABELA_PCP"), ordem);
    q.Open();
    if (q.AsString(QStringLiteral("SITUACAO")) != QLatin1String("I")) {
        if (q.AsFloat(QStringLiteral("IMPRIMIR_DATA_ABATE_REPROCESSO")) == 1 && v_permite_data_abate_impres_etq) {
            if (codigo_produto_new != codigo_produto_old)
                cxDataAbateRep->setDate(q.AsDateTime(QStringLiteral("DATA_ABATE")).date());
            v_imprime_data_abate_reprocesso = true;
            pnlDataAbate->setVisible(true);
        } else {
            pnlDataAbate->setVisible(false);
        }
    } else {
        mensagemEstacao(QStringLiteral("A Ordem de Produção escolhida como padrão (") + cmbPrioridadeOP->currentText()
                            + QStringLiteral(") está Inativa! "),
                        13);
        Habilita_Desabilita_Botoes(false);
        B_SegundaVia->setEnabled(false);
        B_Estorno->setEnabled(false);
        b_EstornaUltimaEtiqueta->setEnabled(false);
        pnlDataAbate->setVisible(false);
    }
    BuscaResumoProducao(UsuarioBanco(), ordem);
}

void TF_ImpressaoEtiquetas::LocalizaProximaOrdem()
{
    TQuery q;
    q.SQL = {QStringLiteral("SELECT /*PRG# 4902*/ P.CODIGO_PRODUTO"),
             QStringLiteral("  FROM KORVA_VEN.PRODUTO P"),
             QStringLiteral("  JOIN KORVA_VEN.PRODUTO_EAN E ON E.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO"),
             QStringLiteral(" WHERE E.CODIGO_EAN = :CODIGO_BARRA")};
    q.bindText(QStringLiteral("CODIGO_BARRA"), Edit2->text().trimmed());
    Q_CodigoBarra.Abrir(q);
    const QString produto = Q_CodigoBarra.Vazio() ? Edit2->text().trimmed()
                                                  : Q_CodigoBarra.Campo(QStringLiteral("CODIGO_PRODUTO")).toString();
    BuscaOrdem.AbrePrioridadeOP(criterioOrdem(produto));
    if (!BuscaOrdem.Q_Prioridade_OP.Vazio()) {
        const TOrdemEncontrada ordem = TBuscaOrdemProducao::ordemDe(BuscaOrdem.Q_Prioridade_OP);
        generica = ordem.generica;
        vIdTabelaPcP = ordem.vIdTabelaPcP;
        data_etiqueta_informada_op = ordem.dataEtiquetaInformadaOp;
        if (replicar == 0 && Edit2->text() != produto) {
            Edit2->setText(produto);
            Edit2Exit();
        }
        return;
    }
    if (replicar == 1 && multiplas_etiquetas) {
        LedConfirma->setChecked(false);
        Edit2->clear();
        Label5->clear();
        AdrockSpinEdit1->setValue(0);
        mostraPesoZerado();
        Edit2->setFocus();
        mensagemEstacao(QStringLiteral("Produto encerrado e não existente em outra Ordem de Produção!"), 11);
    }
}

void TF_ImpressaoEtiquetas::mostraPesoZerado()
{
    lblPesoBruto->setText(QStringLiteral("0.000"));
    lblTara->setText(QStringLiteral("0.000"));
    lblPesoLiq->setText(QStringLiteral("0.000"));
}

void TF_ImpressaoEtiquetas::cmbPrioridadeOPEnter() { id_tabela_pcp_old = cmbPrioridadeOP->currentData().toString(); }

void TF_ImpressaoEtiquetas::cmbPrioridadeOPClick()
{
    BuscaOrdem.Q_OrdemProducao.Posiciona(cmbPrioridadeOP->currentIndex());
    Q_OrdemProducaoAfterScroll();
    id_item_tabela_pcp_new = BuscaOrdem.Q_OrdemProducao.Campo(QStringLiteral("ID_ITEM_TABELA_PCP")).toString();
    BuscaResumoProducao(UsuarioBanco(), OrdemSelecionada());
}

void TF_ImpressaoEtiquetas::cmbPrioridadeOPCloseUp()
{
    if (processoVisivel())
        atualizaListaProdutos();
    habilitaPallet(BuscaOrdem.Q_OrdemProducao.Campo(QStringLiteral("IMPRIME_ETIQUETA_PALLET")).toDouble() == 1);
}

// ---------------------------------------------------------------- line and process

void TF_ImpressaoEtiquetas::DBLookupComboBox2CloseUp()
{
    auto *login = loginDaEstacao();
    if (!login)
        return;
    // The station's combo moves the login's line.
    const int indice = DBLookupComboBox2->currentIndex();
    login->DBLookupComboBox2->setCurrentIndex(indice);
    login->DBLookupComboBox2CloseUp();

    abreParametros();
    if (DBLookupComboBox2->currentText() != linhaAnterior) {
        listaOrdensLinha();
        linhaAnterior = DBLookupComboBox2->currentText();
    }
    login->v_origem = campoLinha(QStringLiteral("TIPO_PROCESSO")).toString();
    if (parametroPeriferico.protocoloBalancaPrix == 0)
        CheckBox2->setChecked(ImpressaoAutomatica(Q_Parametros, tipoLinha()));
    reiniciaEstado();
    B_SaldoProducao->setEnabled(false);
    desabilitaEntrada();
    if (campoLinha(QStringLiteral("INFORMAR_QTDE_PECAS")).toDouble() == 0)
        AdrockSpinEdit1->setValue(1);
    pesagemAtiva = verifica_tara = false;
    desligaConfirmacao();
    if (CheckBox5->isChecked()) {
        b_Liga->setChecked(false);
        LedConfirma->setChecked(false);
        BitBtn3->setEnabled(false);
        ndtPesoPadrao->clear();
        mostraPesoZerado();
        CheckBox5->setChecked(false);
    }
    ajustaOrigem(true);
    verificaTipoMovimento();
    // Scales belong to a company: another company's line gets its own.
    pesagemAtiva = false;
    if (qryBalanca.Campo(QStringLiteral("CODIGO_EMPRESA")).toDouble() != empresaLinha()) {
        ComDataPacketBalanca.setComPort(nullptr);
        fechaPortasBalanca();
        FListaDeBalanca.reset();
        FecharPorta(ComPortLeitor);
        abreBalancas();
    } else {
        B_Producao->setEnabled(true);
    }
    configuraPesoPadrao();
    verificaCodigoFabrica();
    if (processoVisivel())
        atualizaListaProdutos();
    BuscaResumoProducao(UsuarioBanco(), OrdemSelecionada());
}

void TF_ImpressaoEtiquetas::cmbProcessoDetalheCloseUp()
{
    auto *login = loginDaEstacao();
    if (!login)
        return;
    const int indice = cmbProcessoDetalhe->currentIndex();
    login->Q_Processo.Posiciona(indice);
    {
        const QSignalBlocker bloqueio(login->cmbProcessos);
        login->cmbProcessos->setCurrentIndex(indice);
    }
    listaOrdensLinha();
    linhaAnterior = DBLookupComboBox2->currentText();
    login->v_origem = campoLinha(QStringLiteral("TIPO_PROCESSO")).toString();
    if (parametroPeriferico.protocoloBalancaPrix == 0)
        CheckBox2->setChecked(ImpressaoAutomatica(Q_Parametros, tipoLinha()));
    reiniciaEstado();
    desabilitaEntrada();
    if (campoLinha(QStringLiteral("INFORMAR_QTDE_PECAS")).toDouble() == 0)
        AdrockSpinEdit1->setValue(1);
    pesagemAtiva = verifica_tara = false;
    B_Producao->setEnabled(true);
    edtEtiqueta->setEnabled(false);
    acinzenta(edtEtiqueta, true);
    if (processoVisivel())
        atualizaListaProdutos();
    BuscaResumoProducao(UsuarioBanco(), OrdemSelecionada());
}

// ---------------------------------------------------------------- product list and summary

void TF_ImpressaoEtiquetas::atualizaListaProdutos()
{
    atualizarGridProdutosProcessos(nomeTerminal, TOrdemProdutosProcesso(qMax(0, cmbClassificar->currentIndex())),
                                   cmbItens->currentIndex() == 1, processoEscolhido(), OrdemSelecionada());
}

void TF_ImpressaoEtiquetas::atualizarGridProdutosProcessos(const QString &vNomeTerminal,
                                                           TOrdemProdutosProcesso ordenacao, bool filtraMinhaEstacao,
                                                           double idProcessoProducao, double idTabelaPcp)
{
    const QString produtoAtual = Q_SaldoProducao.Campo(QStringLiteral("CODIGO_PRODUTO")).toString();
    Q_SaldoProducao.Fechar();
    ctrlProdutos->setEnabled(false);
    AbreProdutosProcessos(Q_SaldoProducao, {idTabelaPcp, idProcessoProducao, filtraMinhaEstacao, vNomeTerminal, ordenacao});
    if (!produtoAtual.isEmpty())
        Q_SaldoProducao.Localiza(QStringLiteral("CODIGO_PRODUTO"), produtoAtual);
    mostraListaProdutos();
    ctrlProdutos->setEnabled(true);
}

void TF_ImpressaoEtiquetas::mostraListaProdutos()
{
    ctrlProdutos->setRowCount(Q_SaldoProducao.Count());
    for (int i = 0; i < Q_SaldoProducao.Count(); ++i) {
        auto campo = [&](const char *nome) { return Q_SaldoProducao.Campo(i, QLatin1String(nome)); };
        ctrlProdutos->setItem(i, 0, new QTableWidgetItem(campo("DESCRICAO").toString()));
        ctrlProdutos->setItem(i, 1, new QTableWidgetItem(campo("CODIGO_PRODUTO").toString()));
        ctrlProdutos->setItem(i, 2, new QTableWidgetItem(QString::number(campo("CAIXAS").toInt())));
        auto *barra = new QProgressBar(ctrlProdutos);
        barra->setRange(0, 100);
        barra->setValue(qBound(0, int(campo("PERCENTUAL_PRODUZIDO").toDouble()), 100));
        barra->setAlignment(Qt::AlignCenter);
        barra->setFormat(campo("DESCRICAO_PERCENTUAL").toString());
        ctrlProdutos->setCellWidget(i, 3, barra);
    }
    if (Q_SaldoProducao.Atual() >= 0)
        ctrlProdutos->selectRow(Q_SaldoProducao.Atual());
}

void TF_ImpressaoEtiquetas::cmbItensCloseUp() { atualizaListaProdutos(); }
void TF_ImpressaoEtiquetas::cmbClassificarCloseUp() { atualizaListaProdutos(); }

void TF_ImpressaoEtiquetas::ctrlProdutosClick(int linha)
{
    if (!Edit2->isEnabled())
        return;
    Q_SaldoProducao.Posiciona(linha);
    Edit2->setText(Q_SaldoProducao.Campo(QStringLiteral("CODIGO_PRODUTO")).toString());
    Edit2Exit();
}

void TF_ImpressaoEtiquetas::btnProdutoClick()
{
    if (Edit2->isEnabled() && Edit2->isVisible())
        Edit2->setFocus();
}

void TF_ImpressaoEtiquetas::BuscaResumoProducao(const QString &NomeUser, double vIdOp)
{
    Q_UNUSED(NomeUser);
    AbreResumoProducao(Q_Resumo, vIdOp, nomeTerminal, processoVisivel(), processoEscolhido());
    mostraResumo();
}

void TF_ImpressaoEtiquetas::mostraResumo()
{
    grdResumo->setRowCount(Q_Resumo.Count());
    for (int i = 0; i < Q_Resumo.Count(); ++i) {
        grdResumo->setItem(i, 0, new QTableWidgetItem(Q_Resumo.Campo(i, QStringLiteral("NUMERO_CAIXA")).toString()));
        grdResumo->setItem(i, 1, new QTableWidgetItem(FormataPesoResumo(Q_Resumo.Campo(i, QStringLiteral("PESO")).toDouble())));
        grdResumo->setItem(i, 2, new QTableWidgetItem(Q_Resumo.Campo(i, QStringLiteral("DATA_ETIQUETA")).toString()));
        grdResumo->setItem(i, 3, new QTableWidgetItem(Q_Resumo.Campo(i, QStringLiteral("CODIGO_PRODUTO")).toString()));
    }
}

// ---------------------------------------------------------------- close

void TF_ImpressaoEtiquetas::FormClose()
{
    pesagemAtiva = false;
    if (parametroPeriferico.TipoLeitor == QLatin1String("S"))
        FecharPorta(ComPortLeitor);
}

void TF_ImpressaoEtiquetas::closeEvent(QCloseEvent *event)
{
    ProtegeEvento([this] { FormClose(); });
    TF_Single_Form5::closeEvent(event);
}

// The login that opened the station (its parent), else the library's.
TF_ImpressaoEtiquetasLogin *TF_ImpressaoEtiquetas::loginDaEstacao() const
{
    if (auto *login = qobject_cast<TF_ImpressaoEtiquetasLogin *>(parentWidget()))
        return login;
    return F_ImpressaoEtiquetasLogin;
}
