/*
 * Runs the weighing station's main window, tying the login's line and process to the production
 * orders, the product, the workstation's scales and reader, and the lists on screen. FormShow
 * resets the state, then loads layout, parameters, scales and orders in that order;
 * B_ProducaoClick then opens the entry. LocalizaOrdemProducao picks the order for a product, and
 * the order combo, the cursor of BuscaOrdem's query and the fields of produtoOrdem must keep
 * pointing at the same order. A change of line, process or order repeats part of this sequence.
 * Checks that must stop the work throw EAbort, so the steps after them do not run.
 */
#include "U_ImpressaoEtiquetas.h"

#include "BalancasEstacao.h"
#include "DetalhesProduto.h"
#include "FuncionarioEstacao.h"
#include "ItemOrdemProducao.h"
#include "LayoutsEtiqueta.h"
#include "PalletsProducao.h"
#include "ParametroNumeroEtiqueta.h"
#include "ParametrosProducao.h"
#include "ResumoProducao.h"
#include "U_ImpressaoEtiquetaQuantidade.h"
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

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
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
// Height of the header with both optional panels showing; AjustaLayoutLinha takes off the height
// of each one it hides.
constexpr int kAlturaCabecalho = 195;

const QString kMensagemTipoMovimento = QStringLiteral(
    "É necessário informar os Tipos de Movimento no Cadastro de Parâmetros de Produção! Complete os dados para dar "
    "início à Pesagem");

// The edit's look when the operator may not type in it.
void acinzenta(QWidget *controle, bool cinza)
{
    controle->setStyleSheet(cinza ? QStringLiteral("background: #d4d0c8;") : QStringLiteral("background: white;"));
}

// The items are added in row order, so a combo index is also a row number of the query; callers
// pass currentIndex() straight to Posiciona, EscolheLinha or EscolheProcesso. Sorting or filtering
// the combo would break that. Signals are blocked because clearing and filling change the current
// index.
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
    // The connect steps below need the widgets, which exist only once setupUi has run.
    ui.setupUi(this);
    conectaPesoPadrao();
    conectaTaras();
    conectaLote();
    conectaEventos();
    montaBalanca();
    conectaMultiplasEtiquetas();
    conectaParadas();
    conectaGRF();
    montaCodigosProduto();
    conectaConfirmacaoPesagem();
    conectaDatas();
    conectaPreEtiqueta();
    conectaSaldoProducao();
    conectaSegundaVia();
    conectaEstorno();
    conectaPallet();
    // A confirmed weighing issues its label.
    aoConfirmar = [this] { ImprimeEtiqueta(etiquetasDaPesagem(), QString(), false); };

    // Creation: the owned message window (one for the library), and the
    // process-wide number format the scale texts rely on.
    vPreEtiquetasID = 0;
    loteProducao.gerandoCaixaEmLoteEspecificadoPeloUsuario = false;
    if (!F_ImpressaoEtiquetasMensagem)
        F_ImpressaoEtiquetasMensagem = new TF_ImpressaoEtiquetasMensagem(this);
    // The C locale writes a decimal point but leaves out group separators by default; the default
    // options bring them back, so 1234.5 reads "1,234.5". The locale in force before is kept in
    // localeAnterior and put back by the destructor.
    QLocale formato = QLocale::c();
    formato.setNumberOptions(QLocale::DefaultNumberOptions);
    QLocale::setDefault(formato);
}

TF_ImpressaoEtiquetas::~TF_ImpressaoEtiquetas()
{
    // The product edit loses its focus while the station goes: its exit
    // handler must not run on a station whose data are already gone.
    disconnect(ui.Edit2, nullptr, this, nullptr);
    disconnect(qApp, nullptr, this, nullptr); // focus moving into the slaughter lots
    delete eventosCampo;
    desmontaCodigosProduto();
    liberaListaDeBalanca();
    QLocale::setDefault(localeAnterior);
    // Cleared only when it points here, so that the end of one station does not drop the pointer
    // to another.
    if (F_ImpressaoEtiquetas == this)
        F_ImpressaoEtiquetas = nullptr;
}

// ---------------------------------------------------------------- screen

void TF_ImpressaoEtiquetas::conectaEventos()
{
    conectaProtegido(ui.B_Producao, &QToolButton::clicked, this, &TF_ImpressaoEtiquetas::B_ProducaoClick);
    // `activated` comes only from the operator's choice. Code that sets a combo's index does not
    // trigger these handlers, and has to call the follow-up steps itself.
    conectaProtegido(ui.DBLookupComboBox2, &QComboBox::activated, this, &TF_ImpressaoEtiquetas::DBLookupComboBox2CloseUp);
    conectaProtegido(ui.cmbProcessoDetalhe, &QComboBox::activated, this,
                     &TF_ImpressaoEtiquetas::cmbProcessoDetalheCloseUp);
    // The order matters: the click part moves the query to the chosen order, and the close-up part
    // then reads that row for the product list and the pallet.
    conectaProtegido(ui.cmbPrioridadeOP, &QComboBox::activated, this, [this] {
        cmbPrioridadeOPClick();
        cmbPrioridadeOPCloseUp();
    });
    conectaProtegido(ui.cmbItens, &QComboBox::activated, this, &TF_ImpressaoEtiquetas::cmbItensCloseUp);
    conectaProtegido(ui.cmbClassificar, &QComboBox::activated, this, &TF_ImpressaoEtiquetas::cmbClassificarCloseUp);
    conectaProtegido(ui.btnProduto, &QToolButton::clicked, this, &TF_ImpressaoEtiquetas::btnProdutoClick);
    conectaProtegido(ui.ctrlProdutos, &QTableWidget::cellClicked, this,
                     [this](int linha, int) { ctrlProdutosClick(linha); });
    // editingFinished comes both on Enter and on loss of focus. It does not come from setText, so
    // code that fills the edit calls Edit2Exit itself.
    conectaProtegido(ui.Edit2, &QLineEdit::editingFinished, this, &TF_ImpressaoEtiquetas::Edit2Exit);
    // Gaining focus has no signal on a combo, so these three are watched through eventFilter.
    for (QComboBox *combo : {ui.cmbPrioridadeOP, ui.DBLookupComboBox2, ui.cmbProcessoDetalhe})
        combo->installEventFilter(this);
}

bool TF_ImpressaoEtiquetas::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::FocusIn) {
        if (objeto == ui.cmbPrioridadeOP)
            cmbPrioridadeOPEnter();
        else if (objeto == ui.DBLookupComboBox2 || objeto == ui.cmbProcessoDetalhe)
            ui.Edit2->clear(); // DBLookupComboBox2Enter, cmbProcessoDetalheEnter
    }
    // Both helpers look at the event without consuming it; the base class alone decides whether it
    // goes on to the widget.
    confirmacaoMostrada(objeto, evento);
    rotuloDataClicado(objeto, evento);
    return TF_Single_Form5::eventFilter(objeto, evento);
}

void TF_ImpressaoEtiquetas::AjustaLayoutLinha(bool possuiEtapas, const QVariant &idProcesso, bool localizaOpCodigoBarra)
{
    // Without a login the two combos keep what they had and only the panels are arranged.
    if (auto *login = loginDaEstacao()) {
        preencheCombo(ui.DBLookupComboBox2, login->Q_Linha, QStringLiteral("ID_LINHA_PRODUCAO"), QStringLiteral("DESCRICAO"));
        preencheCombo(ui.cmbProcessoDetalhe, login->Q_Processo, QStringLiteral("ID_PROCESSO"),
                      QStringLiteral("DESCRICAO_PROCESSO"));
    }
    ui.pnlProcesso->setVisible(possuiEtapas);
    ui.pnlProdutosProcessos->setVisible(possuiEtapas);
    ui.B_SaldoProducao->setVisible(!possuiEtapas);
    if (possuiEtapas) {
        // findData gives -1 for a process that is not in the list, which leaves the combo without
        // a selection.
        ui.cmbProcessoDetalhe->setCurrentIndex(ui.cmbProcessoDetalhe->findData(idProcesso));
        resize(kLarguraComEtapas, height());
    } else {
        // The window is narrowed by the width of the panel just hidden, so no empty space stays
        // beside the rest.
        resize(kLarguraSemEtapas - ui.pnlProdutosProcessos->width(), height());
    }
    ui.pnlEtiqueta->setVisible(localizaOpCodigoBarra);
    // With pnlEtiqueta 40 and pnlProcesso 50 pixels high, hiding both gives 195 - 40 - 50 = 105;
    // with both shown it stays 195.
    int altura = kAlturaCabecalho;
    if (!localizaOpCodigoBarra)
        altura -= ui.pnlEtiqueta->height();
    if (!possuiEtapas)
        altura -= ui.pnlProcesso->height();
    ui.Panel3->setFixedHeight(altura);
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
    // This is the login's own v_origem, whereas B_ProducaoClick reads TIPO_PROCESSO from the
    // line's row.
    auto *login = loginDaEstacao();
    return login ? login->v_origem : QString();
}

// isHidden is asked rather than isVisible, because isVisible is also false while the window itself
// is not on screen; this answers only whether AjustaLayoutLinha hid the panel.
bool TF_ImpressaoEtiquetas::processoVisivel() const { return !ui.pnlProcesso->isHidden(); }

double TF_ImpressaoEtiquetas::processoEscolhido() const
{
    auto *login = loginDaEstacao();
    // Zero stands for "no process" and goes as such into the order criteria, the product list and
    // the summary.
    if (!processoVisivel() || !login)
        return 0;
    return login->Q_Processo.Campo(QStringLiteral("ID_PROCESSO")).toDouble();
}

// With nothing selected the data is an invalid QVariant, which converts to 0; callers take 0 as
// "no order".
double TF_ImpressaoEtiquetas::OrdemSelecionada() const { return ui.cmbPrioridadeOP->currentData().toDouble(); }

// The server's clock is read each time: a station stays open across the
// day start.
QDate TF_ImpressaoEtiquetas::DiaProducaoAtual() const
{
    // Date and time come from one reading, so a midnight between two calls cannot pair the old
    // date with the new time.
    const QDateTime servidor = DataHoraServidor();
    return DiaProducao(servidor.date(), servidor.toString(QStringLiteral("HH:mm")),
                       Q_Parametros.Campo(QStringLiteral("HORA_INICIO_DIA")).toString());
}

// ---------------------------------------------------------------- show

void TF_ImpressaoEtiquetas::reiniciaEstado()
{
    // The same reset serves the show and each change of line or process, so the flags of the
    // previous weighing do not carry over to the next line.
    produtoOrdem.vUtilizaPrePesagem = modo.multiplas_etiquetas = produtoOrdem.utilizaControlePC = linhaEstacao.DataProducaoDataAbate = pesagem.verifica_tara = false;
    pesagem.pesagemAtiva = produtoOrdem.leituraEtiquetaPorcionado = pesagem.ler_peso = modo.reimpressao = modo.reprocessa = modo.reclassifica = modo.producao = false;
    modo.Estorno = false;
    produtoOrdem.qtdePecaLoteOld = modo.replicar = pesagem.contador_botao = 0;
    pesagem.p_pesoCarretilha = pesagem.p_pesoGancheira = pesagem.p_tara = produtoOrdem.idioma = 0;
    produtoOrdem.generica = 1;
    modo.layout_padrao = true;
    modo.Operacao = QStringLiteral("PR");
    modo.numero_caixa.clear();
    ui.Label22->clear();
    ui.Edit2->clear();
    ui.Label5->clear();
    // The date starts from the server's clock, not the workstation's, which may be set
    // differently.
    ui.AdrockDateTimeEdit1->setDate(DataHoraServidor().date());
}

void TF_ImpressaoEtiquetas::desabilitaEntrada()
{
    // These controls start closed and grey; B_ProducaoClick opens the product edit, its search
    // button and, where the line asks for it, the piece count.
    for (QWidget *controle : std::initializer_list<QWidget *>{ui.Edit2, ui.SpeedButton1, ui.AdrockSpinEdit1, ui.Checkbox_Data,
                                                               ui.cbDataFixa}) {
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
    ui.gbRastreabilidadePc->setVisible(false);
    ui.Label14->setText(UsuarioBanco());
    // Entry closed
    desabilitaEntrada();
    // Configuration
    linhaEstacao.utiliza_rendimento = BuscaConfiguracao(QStringLiteral("utiliza_rendimento"));
    if (linhaEstacao.utiliza_rendimento.isNull())
        linhaEstacao.utiliza_rendimento = 0;
    linhaEstacao.v_permite_data_abate_impres_etq = BuscaConfiguracao(QStringLiteral("permite_data_abate_impres_etq")).toDouble() == 1;
    // The login's line
    if (auto *login = loginDaEstacao())
        AjustaLayoutLinha(login->Q_Linha.Campo(QStringLiteral("POSSUI_ETAPAS_PRODUCAO")).toDouble() == 1,
                          login->Q_Processo.Campo(QStringLiteral("ID_PROCESSO")),
                          login->Q_Linha.Campo(QStringLiteral("LOCALIZA_OP_SAID_PROD_CODBARRA")).toDouble() == 1);
    // Bytes left in the port from before this show are dropped, so that they are not read as a
    // weight.
    if (auto *porta = ComDataPacketBalanca.ComPort(); porta && porta->isOpen())
        porta->ClearBuffers();
    // Parameters
    abreParametros();
    linhaEstacao.vHabilitado_UE = Q_Parametros.Campo(QStringLiteral("HABILITADO_UE")).toDouble() == 1;
    // Scales and reader
    abreBalancas();
    // Choosing a scale needs a row; with none, abreBalancas has already warned and switched
    // production off.
    if (!qryBalanca.Vazio())
        escolheBalanca(false);
    // A null parameter leaves the text already held in sqlCarneComOsso.
    if (!Q_Parametros.Campo(QStringLiteral("SQL_CARNE_COM_OSSO")).isNull())
        linhaEstacao.sqlCarneComOsso = Q_Parametros.Campo(QStringLiteral("SQL_CARNE_COM_OSSO")).toString();
    desligaConfirmacao();
    aguardaPesagemPrix();
    ajustaOrigem(false);
    AjustaPainelRecipiente();
    // May throw through travaEstacao, in which case nothing below runs and the station stays
    // locked.
    verificaTipoMovimento();
    configuraPesoPadrao();
    verificaCodigoFabrica();
    aplicaRegraEstorno();
    // The terminal's name has to be known first: the station filter, the product list and the
    // summary below are all asked for with it.
    linhaEstacao.nomeTerminal = NomeEstacao();
    listaOrdensLinha();
    ui.edtEtiqueta->setEnabled(false);
    acinzenta(ui.edtEtiqueta, true);
    iniciaControleParadas();
    if (processoVisivel()) {
        // The filter is chosen before the list is read, because atualizaListaProdutos takes it
        // from cmbItens.
        escolheFiltroEstacao();
        atualizaListaProdutos();
    }
    // Start-up reads run outside any transaction; one left open by the
    // order search is committed here.
    if (hostdb::inTransaction(Data_Base()))
        hostdb::commit(Data_Base());
    vAumomatizarLeituraPreEtiquetaSaidaProducao = false;
    ofereceCaixasPendentes();
    // Comes after the orders are listed, since the summary is of the order the combo now shows.
    BuscaResumoProducao(UsuarioBanco(), OrdemSelecionada());
}

void TF_ImpressaoEtiquetas::abreParametros()
{
    AbreParametrosProducao(Q_Parametros, empresaLinha());
    Q_ParametrosAfterOpen();
}

void TF_ImpressaoEtiquetas::Q_ParametrosAfterOpen()
{
    // Passed on at each opening of the parameters, so the quantity limit follows the company of
    // the current line.
    F_ImpressaoEtiquetaQuantidade->DefineEmpresa(Q_Parametros.Campo(QStringLiteral("CODIGO_EMPRESA")));
    const TEspeciesMovimento especies = EspeciesMovimento(Q_Parametros);
    // A refusal is shown and ends the caller before any of the three kinds is replaced.
    if (!especies.recusa.isEmpty()) {
        Interaction::error(QStringLiteral("Erro"), especies.recusa);
        throw EAbort();
    }
    linhaEstacao.v_especieMovimento = especies.producao;
    linhaEstacao.v_especieReprocessamento = especies.reprocessamento;
    linhaEstacao.v_especieReclassificacao = especies.reclassificacao;
}

void TF_ImpressaoEtiquetas::DefineDetalhesProduto(TQuery &detalhes) { Q_DetalhesProduto.Abrir(detalhes); }

void TF_ImpressaoEtiquetas::abreBalancas()
{
    // The workstation's scales for the line's company
    AbreBalancas(qryBalanca, empresaLinha(), NomeEstacao());
    // An empty scale list does not end the opening: the devices are still read, but production
    // cannot be started.
    if (qryBalanca.Vazio()) {
        Interaction::warning(Interaction::kAdvertencia,
                             QStringLiteral("ATENÇÃO! Não existem balanças parametrizadas. Por favor verifique."));
        ui.B_Producao->setEnabled(false);
    } else {
        ui.B_Producao->setEnabled(true);
    }
    preencheCombo(ui.cmbBalanca, qryBalanca, QStringLiteral("ID_PARAMETRO_BALANCA_ITEM"), QStringLiteral("DESCRICAO_BALANCA"));
    // The devices are read before the visibility below is set, which depends on
    // TerminalSemPortaSerial of the parameters just filled in.
    leDispositivos();
    ui.cmbBalanca->setVisible(parametroPeriferico.TerminalSemPortaSerial == 0);
    ui.lblBalanca->setVisible(parametroPeriferico.TerminalSemPortaSerial == 0);
    // With a single scale there is nothing to choose, so the combo is closed and grey.
    ui.cmbBalanca->setEnabled(qryBalanca.Count() != 1);
    acinzenta(ui.cmbBalanca, qryBalanca.Count() == 1);
}

void TF_ImpressaoEtiquetas::leDispositivos()
{
    const int item = qryBalanca.Campo(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM")).toInt();
    LerParametrizacaoPeriferico(int(empresaLinha()), NomeEstacao(), item, parametroPeriferico);
    // Code 0 means that no character is set and gives an empty string; converting it would give a
    // one-character text holding NUL. Code 13, for example, becomes a carriage return.
    ComDataPacketBalanca.StartString =
        parametroPeriferico.CaracterInicio ? QString(QChar(parametroPeriferico.CaracterInicio)) : QString();
    ComDataPacketBalanca.StopString =
        parametroPeriferico.CaracterFim ? QString(QChar(parametroPeriferico.CaracterFim)) : QString();

    // A terminal without serial port ends here: no reader port is opened, no scale list is built
    // and the switch b_Liga disappears.
    if (parametroPeriferico.TerminalSemPortaSerial != 0) {
        ui.b_Liga->setVisible(false);
        parametrizado = false;
        return;
    }
    if (parametroPeriferico.TipoLeitor == QLatin1String("S"))
        AbrirPortaLeitor(ComPortLeitor, DataPacketLeitor, parametroPeriferico);
    auto *login = loginDaEstacao();
    ui.b_Liga->setVisible(login && !login->arquivo_balanca.isEmpty());
    parametrizado = true;
    // The list is built once and kept while scales are changed; only liberaListaDeBalanca makes
    // room for a new one.
    if (!FListaDeBalanca)
        montaListaDeBalanca();
}

void TF_ImpressaoEtiquetas::montaListaDeBalanca()
{
    FListaDeBalanca = std::make_unique<QList<QObject *>>();
    AbreListaBalanca(Q_ListaBalanca, empresaLinha(), NomeEstacao());
    for (int i = 0; i < Q_ListaBalanca.Count(); ++i) {
        // Each scale's settings go into a local structure, so parametroPeriferico goes on
        // describing the chosen scale.
        TParametrizacaoPeriferico balanca;
        LerParametrizacaoPeriferico(int(empresaLinha()), NomeEstacao(),
                                    Q_ListaBalanca.Campo(i, QStringLiteral("ID_PARAMETRO_BALANCA_ITEM")).toInt(), balanca);
        if (balanca.balancaComunicacao == QLatin1String("S")) {
            auto *porta = new TComPort(this);
            // The port is only named here, not opened.
            porta->setPort(balanca.LinhaBalanca.PortaComunicacao);
            FListaDeBalanca->append(porta);
        } else if (balanca.balancaComunicacao == QLatin1String("I")) {
            FListaDeBalanca->append(conexaoRede());
        } else {
            // A scale on neither line keeps its place: the scale items
            // find their connection by its rank among all of them.
            FListaDeBalanca->append(nullptr);
        }
    }
}

// The scale list goes (another company's scales, or the station closes):
// every connection is closed and freed, and none is the chosen scale any
// more.
void TF_ImpressaoEtiquetas::liberaListaDeBalanca()
{
    // The pointers to the chosen scale are cleared before the objects are deleted, so none is left
    // pointing at a freed connection.
    ComDataPacketBalanca.setComPort(nullptr);
    ComPortBalanca = nullptr;
    ssClientBalanca = nullptr;
    if (!FListaDeBalanca)
        return;
    for (QObject *porta : *FListaDeBalanca) {
        FecharPorta(porta);
        // Deleting a QObject also takes it off its parent's child list, so the station does not
        // delete it a second time when it closes.
        delete porta;
    }
    // An empty pointer is the sign for leDispositivos to build the list again.
    FListaDeBalanca.reset();
}

void TF_ImpressaoEtiquetas::desligaConfirmacao()
{
    const QString tipo = tipoLinha();
    // Confirmation stays on during a run of multiple labels (replicar other than 0) and on lines
    // of type D or E; for the others it goes off until entry opens again.
    if (modo.replicar == 0 && tipo != QLatin1String("D") && tipo != QLatin1String("E")) {
        ui.BitBtn3->setEnabled(false);
        ui.LedConfirma->setChecked(false);
    }
}

void TF_ImpressaoEtiquetas::ajustaOrigem(bool captionEmbutidos)
{
    // Each entry holds the line type, the origin recorded for it and its caption. Type D is the
    // only one whose origin differs (P). A type outside the table changes nothing, so the previous
    // origin stays.
    static const QList<std::tuple<QString, QString, QString>> origens{
        {QStringLiteral("D"), QStringLiteral("P"), QStringLiteral("Desossa")},
        {QStringLiteral("E"), QStringLiteral("E"), QStringLiteral("Embutidos")},
        {QStringLiteral("M"), QStringLiteral("M"), QStringLiteral("Miúdos")},
        {QStringLiteral("I"), QStringLiteral("I"), QStringLiteral("Industrializados")},
        {QStringLiteral("T"), QStringLiteral("T"), QStringLiteral("Tendal")}};
    for (const auto &[tipo, origem, legenda] : origens) {
        if (tipo != tipoLinha())
            continue;
        linhaEstacao.Origem = origem;
        ui.Label15->setText(legenda);
        ui.B_Producao->setText(captionEmbutidos && tipo == QLatin1String("E") ? QStringLiteral("F1-Embutidos")
                                                                           : QStringLiteral("<F1> Pr&odução"));
        ui.B_SegundaVia->setEnabled(true);
        ui.B_UltimaEtiqueta->setEnabled(true);
        // Runs last because permission decides the reversal buttons, whatever the type.
        aplicaRegraEstorno();
    }
}

void TF_ImpressaoEtiquetas::verificaTipoMovimento()
{
    // There are two ways to lock: no parameter row at all, or a row whose PRODUCAO is null. Both
    // end in travaEstacao, which throws; only a filled PRODUCAO lets the caller go on.
    if (Q_Parametros.Vazio()) {
        mensagemEstacao(kMensagemTipoMovimento, 9, false, TF_ImpressaoEtiquetasMensagem::Vermelho);
        travaEstacao();
        return;
    }
    const QVariant tipo = Q_Parametros.Campo(QStringLiteral("PRODUCAO"));
    if (!tipo.isNull()) {
        linhaEstacao.tipo_movimento = tipo.toDouble();
        return;
    }
    const bool desossaOuEmbutidos = tipoLinha() == QLatin1String("D") || tipoLinha() == QLatin1String("E");
    mensagemEstacao(kMensagemTipoMovimento, desossaOuEmbutidos ? 10 : 9, desossaOuEmbutidos,
                    TF_ImpressaoEtiquetasMensagem::Vermelho);
    travaEstacao();
}

// Without a production movement type nothing can be recorded: everything
// but B_Sair is switched off and what was going on stops here, so that no
// later step switches a control on again.
void TF_ImpressaoEtiquetas::travaEstacao()
{
    // B_Sair is among the controls switched off, so it has to be switched on again afterwards, or
    // the operator could not leave by it.
    HabilitaControles(this, false);
    B_Sair->setEnabled(true);
    throw EAbort();
}

void TF_ImpressaoEtiquetas::configuraPesoPadrao()
{
    ui.CheckBox5->setEnabled(false);
    ui.ndtPesoPadrao->setVisible(false);
    // Without an answer from the configuration the check box keeps the visibility it had.
    if (const std::optional<bool> utiliza = UtilizaPesoPadrao())
        ui.CheckBox5->setVisible(*utiliza);
}

void TF_ImpressaoEtiquetas::verificaCodigoFabrica()
{
    linhaEstacao.vEmpresaEtiqueta = campoLinha(QStringLiteral("CODIGO_FABRICA")).toString();
    AbreParametroNumeroEtiquetaLinha(Q_ParametroNumeroEtiqueta, empresaLinha());
    // The factory code is required only where the label number prints the company (IMPRIME_EMPRESA
    // = 1); elsewhere an empty code is accepted.
    if (linhaEstacao.vEmpresaEtiqueta.isEmpty() && Q_ParametroNumeroEtiqueta.Campo(QStringLiteral("IMPRIME_EMPRESA")).toDouble() == 1) {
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
    // "T" allows both reversals and "U" only that of the last label; another value, or no login,
    // allows neither. Steps that enable groups of buttons call this again, so they cannot grant
    // more than the permission.
    ui.B_Estorno->setEnabled(permissao == QLatin1String("T"));
    ui.b_EstornaUltimaEtiqueta->setEnabled(permissao == QLatin1String("T") || permissao == QLatin1String("U"));
}

void TF_ImpressaoEtiquetas::mensagemEstacao(const QString &texto, int tamanhoFonte, bool noRotulo,
                                            TF_ImpressaoEtiquetasMensagem::TCorMensagem cor)
{
    JanelaMensagemEstacao(this).Informa(
        texto, tamanhoFonte, noRotulo ? TF_ImpressaoEtiquetasMensagem::NoRotulo : TF_ImpressaoEtiquetasMensagem::NoPainel,
        cor);
}

void TF_ImpressaoEtiquetas::escolheFiltroEstacao()
{
    const QSignalBlocker bloqueio(ui.cmbItens);
    // Index 1 is the entry that atualizaListaProdutos reads as "only this station's products".
    // Signals are blocked because the caller refreshes the list itself.
    ui.cmbItens->setCurrentIndex(EstacaoPossuiProdutos(linhaEstacao.nomeTerminal) ? 1 : 0);
}

// ---------------------------------------------------------------- entry switch

void TF_ImpressaoEtiquetas::B_ProducaoClick()
{
    // The button is switched off further down, so a second call while entry is open does nothing,
    // even one that does not come from a mouse click.
    if (!ui.B_Producao->isEnabled())
        return;
    // With automatic printing off, the scale switch is turned on here; with it on, the switch is
    // left as it stands.
    if (!ui.CheckBox2->isChecked()) {
        ui.b_Liga->setEnabled(true);
        ui.b_Liga->setChecked(true);
    }
    modo.Operacao = QStringLiteral("PR");
    modo.producao = true;
    produtoOrdem.codigo_produto_new.clear();
    produtoOrdem.id_item_tabela_pcp_new.clear();
    BuscaLote();
    escolheBalanca(false);
    // Closing the window or moving to another company's line closes the serial reader, so it is
    // opened again when needed.
    if (parametroPeriferico.TerminalSemPortaSerial != 1 && parametroPeriferico.TipoLeitor == QLatin1String("S")
        && !ComPortLeitor->isOpen())
        AbrirPortaLeitor(ComPortLeitor, DataPacketLeitor, parametroPeriferico);
    leituraBalanca.Nova_Pesagem = true;
    pesagem.pesagemAtiva = true;

    const QString tipo = campoLinha(QStringLiteral("TIPO_PROCESSO")).toString();
    if (QStringList{QStringLiteral("D"), QStringLiteral("T"), QStringLiteral("E"), QStringLiteral("M"),
                    QStringLiteral("I")}
            .contains(tipo)) {
        ui.Edit2->setEnabled(true);
        // Grey here is only a look: the edit is enabled either way, and the colour tells that the
        // product is meant to come from a bar code.
        acinzenta(ui.Edit2, ProdutoPorCodigoBarra());
        ui.SpeedButton1->setEnabled(true);
        // Pieces are typed only where the line asks for them and the product does not require its
        // labels to be read.
        const bool pecas = campoLinha(QStringLiteral("INFORMAR_QTDE_PECAS")).toDouble() == 1 && !produtoOrdem.vProdutoExigeLeituraEtiqueta;
        ui.AdrockSpinEdit1->setEnabled(pecas);
        acinzenta(ui.AdrockSpinEdit1, !pecas);
        ui.BitBtn3->setEnabled(true);
        ui.B_SegundaVia->setEnabled(true);
        ui.B_UltimaEtiqueta->setEnabled(true);
        aplicaRegraEstorno();
    }
    // The focus goes to the edit before the button is switched off; disabling a focused widget
    // makes Qt move the focus on by itself.
    ui.Edit2->setFocus();
    ui.B_Producao->setEnabled(false);
    ui.edtEtiqueta->setEnabled(true);
    acinzenta(ui.edtEtiqueta, false);
    if (processoVisivel())
        atualizaListaProdutos();
    aguardaPesagemPrix();
}

void TF_ImpressaoEtiquetas::Habilita_Desabilita_Botoes(bool situacao)
{
    // True opens the entry again under the line's rules; false clears and closes it, leaving
    // B_Producao enabled as the way back in.
    if (situacao) {
        ui.AdrockDateTimeEdit1->setEnabled(ui.Checkbox_Data->isChecked());
        ui.Edit2->setEnabled(true);
        ui.SpeedButton1->setEnabled(true);
        const bool pecas = campoLinha(QStringLiteral("INFORMAR_QTDE_PECAS")).toDouble() == 1 && !produtoOrdem.vProdutoExigeLeituraEtiqueta;
        ui.AdrockSpinEdit1->setEnabled(pecas);
        acinzenta(ui.AdrockSpinEdit1, !pecas);
        ui.BitBtn3->setEnabled(true);
        ui.B_Lote->setEnabled(true);
        aplicaRegraEstorno();
        const bool porCodigoBarra = campoLinha(QStringLiteral("LOCALIZA_OP_SAID_PROD_CODBARRA")).toDouble() == 0
                                    && campoLinha(QStringLiteral("IDENTIFICA_PRODUTO_PRODUZIR")).toString() == QLatin1String("B");
        if (porCodigoBarra) {
            // A serial reader does not type into the edit, so typing can be barred. Any other
            // reader type leaves the edit as it is, unless pre-weighing is used.
            if (parametroPeriferico.TipoLeitor == QLatin1String("S") || produtoOrdem.vUtilizaPrePesagem)
                ui.Edit2->setReadOnly(true);
        } else if (!produtoOrdem.vUtilizaPrePesagem) {
            ui.Edit2->setReadOnly(false);
        }
        acinzenta(ui.Edit2, porCodigoBarra);
        ui.B_UltimaEtiqueta->setEnabled(true);
        // The flag follows the entry: cleared when it opens, set when it closes.
        AbortaProcesso = false;
        return;
    }
    ui.Edit2->clear();
    ui.AdrockSpinEdit1->setValue(0);
    ui.Label5->clear();
    ui.AdrockDateTimeEdit1->setEnabled(ui.Checkbox_Data->isChecked());
    ui.Edit2->setEnabled(false);
    ui.SpeedButton1->setEnabled(false);
    ui.AdrockSpinEdit1->setEnabled(false);
    // Goes through desligaConfirmacao and not a plain disable, so lines of type D or E and a run
    // of multiple labels keep their confirmation.
    desligaConfirmacao();
    ui.B_Lote->setEnabled(false);
    ui.B_Estorno->setEnabled(false);
    ui.b_EstornaUltimaEtiqueta->setEnabled(false);
    acinzenta(ui.Edit2, true);
    acinzenta(ui.AdrockSpinEdit1, true);
    ui.B_Producao->setEnabled(true);
    ui.B_UltimaEtiqueta->setEnabled(false);
    ui.edtEtiqueta->setEnabled(true);
    acinzenta(ui.edtEtiqueta, false);
    AbortaProcesso = true;
}

// ---------------------------------------------------------------- orders

TCriterioOrdem TF_ImpressaoEtiquetas::criterioOrdem(const QString &codigoProduto) const
{
    // The searches build their criteria here, so line, process and production day are read afresh
    // for each one and follow a change of line or of day.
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
    preencheCombo(ui.cmbPrioridadeOP, BuscaOrdem.Q_OrdemProducao, QStringLiteral("ID_TABELA_PCP"), QStringLiteral("DESCRICAO"));
    ui.cmbPrioridadeOP->setEnabled(campoLinha(QStringLiteral("PERMITE_SELECIONAR_OP")).toDouble() == 1);
    // Called by hand, as filling the combo does not report a newly opened query. It may throw, and
    // then the caller does not go on to select an order.
    Q_OrdemProducaoAfterOpen();
}

// Pallet labels: an order item that asks for them needs a pallet layout,
// its own or the company's active homogeneous one.
void TF_ImpressaoEtiquetas::Q_OrdemProducaoAfterOpen()
{
    const TDadosConsulta &ordens = BuscaOrdem.Q_OrdemProducao;
    // Reads row 0, whatever row is current; Q_OrdemProducaoAfterScroll is the one that looks at
    // the selected order.
    if (ordens.Campo(0, QStringLiteral("IMPRIME_ETIQUETA_PALLET")).toDouble() != 1) {
        habilitarPallet(0);
        pallet.nId_Pallet = 0;
        return;
    }
    // The item's own layout is tested first; the company's layout is looked up only when the item
    // has none.
    if (!ordens.Campo(0, QStringLiteral("ID_LAYOUT_ETIQUETA_PALLET")).isNull() || layoutPalletHomogeneoAtivo()) {
        habilitarPallet(1);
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
    const TDadosConsulta &ordens = BuscaOrdem.Q_OrdemProducao;
    const bool imprimePallet = ordens.Campo(QStringLiteral("IMPRIME_ETIQUETA_PALLET")).toDouble() == 1;
    ui.btnEtqPallet->setVisible(imprimePallet);
    // The pallet shown is the selected item's, not the first order's.
    if (ui.PnlPallet->isHidden())
        return;
    if (!imprimePallet) {
        habilitarPallet(0);
        pallet.nId_Pallet = 0;
    } else if (ordens.Campo(QStringLiteral("ID_ITEM_TABELA_PCP")).toDouble() != pallet.idItemTabelaPcp) {
        habilitarPallet(1);
    }
}

bool TF_ImpressaoEtiquetas::layoutPalletHomogeneoAtivo()
{
    return LayoutPallet(empresaLinha()).ativoHomogeneo;
}

void TF_ImpressaoEtiquetas::posicionaOrdem(double idTabelaPcp)
{
    const int indice = ui.cmbPrioridadeOP->findData(idTabelaPcp);
    const QSignalBlocker bloqueio(ui.cmbPrioridadeOP);
    // An order missing from the list falls back to the first row, and an empty list to -1. Callers
    // pass 0 on purpose to select the first.
    ui.cmbPrioridadeOP->setCurrentIndex(indice >= 0 ? indice : (ui.cmbPrioridadeOP->count() > 0 ? 0 : -1));
    // The cursor of the query is moved with the combo, and the scroll handler is called by hand,
    // because the combo's signals are blocked.
    BuscaOrdem.Q_OrdemProducao.Posiciona(ui.cmbPrioridadeOP->currentIndex());
    Q_OrdemProducaoAfterScroll();
}

// The orders found for another product or item are listed, the combo shows
// the order found and the item is that order's. (An order the operator
// chose stays while the same product and item are entered again.)
void TF_ImpressaoEtiquetas::reconstroiOrdens(const TDadosConsulta &ordens)
{
    // The current product and item become the "old" pair that the next search compares with. This
    // happens before the item is replaced at the end, so the pair holds what was entered, not the
    // item of the order found.
    produtoOrdem.codigo_produto_old = produtoOrdem.codigo_produto_new;
    produtoOrdem.id_item_tabela_pcp_old = produtoOrdem.id_item_tabela_pcp_new;
    BuscaOrdem.listaOrdens(ordens, criterioOrdem(produtoOrdem.codigo_produto_new));
    mostraOrdens();
    posicionaOrdem(produtoOrdem.vIdTabelaPcP);
    produtoOrdem.id_item_tabela_pcp_new = BuscaOrdem.Q_OrdemProducao.Campo(QStringLiteral("ID_ITEM_TABELA_PCP")).toString();
}

// The rows of the last order search: the default orders, else the line's
// orders by priority.
const TDadosConsulta &TF_ImpressaoEtiquetas::ordensDaBusca() const
{
    if (!BuscaOrdem.Q_OrdemProducaoDefault.Vazio() && tipoLinha() != QLatin1String("I"))
        return BuscaOrdem.Q_OrdemProducaoDefault;
    return BuscaOrdem.Q_Prioridade_OP;
}

// The order list again for the product, the selected order kept, and its
// item as it is now.
void TF_ImpressaoEtiquetas::reabreOrdemProducao()
{
    // Read before mostraOrdens refills the combo, which would lose the selection. If the order is
    // no longer listed, posicionaOrdem shows the first one.
    const double escolhida = OrdemSelecionada();
    BuscaOrdem.AbreOrdemProducao(produtoOrdem.codigo_produto_new, campoLinha(QStringLiteral("PERMITE_SELECIONAR_OP")).toDouble() == 1);
    mostraOrdens();
    posicionaOrdem(escolhida);
    produtoOrdem.id_item_tabela_pcp_new = BuscaOrdem.Q_OrdemProducao.Campo(QStringLiteral("ID_ITEM_TABELA_PCP")).toString();
}

// The line's running orders for every product, the first one selected: the
// station shows the order, its product list and its summary before the
// first product is entered.
void TF_ImpressaoEtiquetas::listaOrdensLinha()
{
    LimpaClausulaIn(9);
    // Product "0" stands for "every product", the same value LocalizaOrdemProducao uses when no
    // product is entered.
    BuscaOrdem.AbreOrdemProducaoDefault(criterioOrdem(QStringLiteral("0")));
    if (BuscaOrdem.Q_OrdemProducaoDefault.Vazio())
        BuscaOrdem.AbreOrdemProducao(produtoOrdem.codigo_produto_new, criterioOrdem(QString()).permiteSelecionarOp);
    else
        BuscaOrdem.listaOrdens(BuscaOrdem.Q_OrdemProducaoDefault, criterioOrdem(produtoOrdem.codigo_produto_new));
    produtoOrdem.id_item_tabela_pcp_new = BuscaOrdem.Q_OrdemProducao.Campo(QStringLiteral("ID_ITEM_TABELA_PCP")).toString();
    mostraOrdens();
    // No order matches 0, so this selects the first row.
    posicionaOrdem(0);
}

void TF_ImpressaoEtiquetas::LocalizaOrdemProducao(const QString &codigo_produto)
{
    // -1 marks "no order found yet", until usaOrdem stores one.
    produtoOrdem.vIdTabelaPcP = -1;
    const QString produto =
        !codigo_produto.isEmpty() && !ui.Edit2->text().isEmpty() ? codigo_produto : QStringLiteral("0");
    // Worked out before the searches, because reconstroiOrdens changes the fields compared. With
    // product 100 and item 7 both before and now, the list stays; entering product 200 makes it
    // true. An empty product never rebuilds the list.
    const bool precisaReconstruir = [this] {
        return (produtoOrdem.codigo_produto_new != produtoOrdem.codigo_produto_old || produtoOrdem.id_item_tabela_pcp_new != produtoOrdem.id_item_tabela_pcp_old)
               && !produtoOrdem.codigo_produto_new.isEmpty();
    }();
    BuscaOrdem.AbreOrdemProducaoDefault(criterioOrdem(produto));
    if (!BuscaOrdem.Q_OrdemProducaoDefault.Vazio() && tipoLinha() != QLatin1String("I")) {
        usaOrdem(TBuscaOrdemProducao::ordemDe(BuscaOrdem.Q_OrdemProducaoDefault));
        if (precisaReconstruir)
            reconstroiOrdens(BuscaOrdem.Q_OrdemProducaoDefault);
        // Runs after the rebuild, when the combo shows its final order, so that an order chosen by
        // the operator wins over the one the search found.
        segueOrdemEscolhida(BuscaOrdem.Q_OrdemProducaoDefault);
    } else {
        BuscaOrdem.AbrePrioridadeOP(criterioOrdem(codigo_produto));
        // Without an order for the code as given, LocalizaProximaOrdem tries it as a bar code and
        // searches by priority again.
        if (!BuscaOrdem.Q_Prioridade_OP.Vazio())
            usaOrdem(TBuscaOrdemProducao::ordemDe(BuscaOrdem.Q_Prioridade_OP));
        else
            LocalizaProximaOrdem();
        if (precisaReconstruir)
            reconstroiOrdens(BuscaOrdem.Q_Prioridade_OP);
        segueOrdemEscolhida(BuscaOrdem.Q_Prioridade_OP);
    }
    verificaOrdemEscolhida();
    ui.cmbPrioridadeOP->setEnabled(campoLinha(QStringLiteral("PERMITE_SELECIONAR_OP")).toDouble() == 1);
    // Only when the default, listed and priority queries are all empty is there no order to work
    // on, and the entry closes.
    if (BuscaOrdem.Q_OrdemProducaoDefault.Vazio() && BuscaOrdem.Q_OrdemProducao.Vazio()
        && BuscaOrdem.Q_Prioridade_OP.Vazio()) {
        mensagemEstacao(QStringLiteral("Não existe Ordem de Produção ativa para o Produto ") + codigo_produto
                            + QStringLiteral("!"),
                        13);
        Habilita_Desabilita_Botoes(false);
        codigoProtudoEtiquetaInterna.clear();
    } else if (!BuscaOrdem.Q_OrdemProducao.Vazio() && ui.cmbPrioridadeOP->currentIndex() < 0) {
        posicionaOrdem(0);
    }
}

void TF_ImpressaoEtiquetas::usaOrdem(const TOrdemEncontrada &ordem)
{
    produtoOrdem.generica = ordem.generica;
    produtoOrdem.vIdTabelaPcP = ordem.vIdTabelaPcP;
    produtoOrdem.data_etiqueta_informada_op = ordem.dataEtiquetaInformadaOp;
}

// The order worked on is the one the order combo shows: when the operator
// chose another of the orders found, the search's values are that order's.
void TF_ImpressaoEtiquetas::segueOrdemEscolhida(const TDadosConsulta &ordens)
{
    const double escolhida = OrdemSelecionada();
    // Nothing to do when the combo has no order or already shows the one found. If the search
    // found order 10 and the combo shows 12, the values of 12 are taken, provided 12 is among the
    // rows; otherwise those of 10 stay.
    if (escolhida <= 0 || escolhida == produtoOrdem.vIdTabelaPcP)
        return;
    const TOrdemEncontrada ordem = TBuscaOrdemProducao::ordemDe(ordens, escolhida);
    if (ordem.encontrada())
        usaOrdem(ordem);
}

void TF_ImpressaoEtiquetas::verificaOrdemEscolhida()
{
    // Cleared first, so that the early return below cannot leave the previous order's setting in
    // force.
    produtoOrdem.v_imprime_data_abate_reprocesso = false;
    const double ordem = OrdemSelecionada();
    if (ordem == 0)
        return;
    const TSituacaoOrdem situacao = SituacaoOrdem(ordem, produtoOrdem.codigo_produto_new);
    // "I" is an inactive order. It closes the entry and also switches off the second copy, which
    // Habilita_Desabilita_Botoes(false) leaves as it was.
    if (situacao.situacao != QLatin1String("I")) {
        if (situacao.imprimeDataAbateReprocesso && linhaEstacao.v_permite_data_abate_impres_etq) {
            if (produtoOrdem.codigo_produto_new != produtoOrdem.codigo_produto_old)
                ui.cxDataAbateRep->setDate(situacao.dataAbate.date());
            produtoOrdem.v_imprime_data_abate_reprocesso = true;
            ui.pnlDataAbate->setVisible(true);
        } else if (!situacao.imprimeDataAbateReprocesso) {
            ui.pnlDataAbate->setVisible(false);
        }
    } else {
        mensagemEstacao(QStringLiteral("A Ordem de Produção escolhida como padrão (") + ui.cmbPrioridadeOP->currentText()
                            + QStringLiteral(") está Inativa! "),
                        13);
        Habilita_Desabilita_Botoes(false);
        ui.B_SegundaVia->setEnabled(false);
        ui.B_Estorno->setEnabled(false);
        ui.b_EstornaUltimaEtiqueta->setEnabled(false);
        ui.pnlDataAbate->setVisible(false);
    }
    BuscaResumoProducao(UsuarioBanco(), ordem);
}

void TF_ImpressaoEtiquetas::LocalizaProximaOrdem()
{
    AbreProdutoCodigoBarra(Q_CodigoBarra, ui.Edit2->text().trimmed());
    // A text unknown as a bar code is taken to be the product code itself.
    const QString produto = Q_CodigoBarra.Vazio() ? ui.Edit2->text().trimmed()
                                                  : Q_CodigoBarra.Campo(QStringLiteral("CODIGO_PRODUTO")).toString();
    BuscaOrdem.AbrePrioridadeOP(criterioOrdem(produto));
    if (!BuscaOrdem.Q_Prioridade_OP.Vazio()) {
        usaOrdem(TBuscaOrdemProducao::ordemDe(BuscaOrdem.Q_Prioridade_OP));
        // During a run of multiple labels the product is not entered again: item and details are
        // replaced in place, and the run goes on with the next order.
        if (modo.replicar == 1) {
            // Multiple labels go on with the order item found for the code.
            produtoOrdem.codigo_produto_new = produto;
            produtoOrdem.id_item_tabela_pcp_new = BuscaOrdem.Q_Prioridade_OP.Campo(QStringLiteral("ID_ITEM_TABELA_PCP")).toString();
            abreDetalhesProduto(produtoOrdem.vIdTabelaPcP);
            if (DetalhesAbertos()) {
                mostraDescricao(Q_DetalhesProduto.Campo(QStringLiteral("DESCRICAO")).toString());
            } else {
                ui.LedConfirma->setChecked(false);
                mensagemEstacao(QStringLiteral("Produto encerrado e não existente em outra Ordem de Produção!"), 11);
            }
            return;
        }
        // A bar code is replaced by its product code and entered as if typed. When the text
        // already is the product code, nothing is entered again, which keeps the search from
        // repeating itself.
        if (modo.replicar == 0 && ui.Edit2->text() != produto) {
            ui.Edit2->setText(produto);
            Edit2Exit();
        }
        return;
    }
    // No order is left in the middle of a multiple run, so the screen is cleared for another
    // product. In the other cases LocalizaOrdemProducao reports the missing order.
    if (modo.replicar == 1 && modo.multiplas_etiquetas) {
        ui.LedConfirma->setChecked(false);
        ui.Edit2->clear();
        ui.Label5->clear();
        ui.AdrockSpinEdit1->setValue(0);
        mostraPesoZerado();
        ui.Edit2->setFocus();
        mensagemEstacao(QStringLiteral("Produto encerrado e não existente em outra Ordem de Produção!"), 11);
    }
}

bool TF_ImpressaoEtiquetas::ExisteParametro(const TQuery &Query, const QString &Parametro)
{
    // Only the name asked for is put in upper case, so the names given by the query are expected
    // to be so already.
    return Query.ParamNames().contains(Parametro.toUpper());
}

void TF_ImpressaoEtiquetas::mostraPesoZerado()
{
    ui.lblPesoBruto->setText(QStringLiteral("0.000"));
    ui.lblTara->setText(QStringLiteral("0.000"));
    ui.lblPesoLiq->setText(QStringLiteral("0.000"));
}

void TF_ImpressaoEtiquetas::cmbPrioridadeOPEnter() { produtoOrdem.id_tabela_pcp_old = ui.cmbPrioridadeOP->currentData().toString(); }

// Another order chosen: its item and the product's details for that order
// and item, so that the next boxes are the chosen order's.
void TF_ImpressaoEtiquetas::cmbPrioridadeOPClick()
{
    // The query moves first, as the item, the pallet and the details that follow are read from its
    // current row.
    BuscaOrdem.Q_OrdemProducao.Posiciona(ui.cmbPrioridadeOP->currentIndex());
    Q_OrdemProducaoAfterScroll();
    produtoOrdem.id_item_tabela_pcp_new = BuscaOrdem.Q_OrdemProducao.Campo(QStringLiteral("ID_ITEM_TABELA_PCP")).toString();
    segueOrdemEscolhida(ordensDaBusca());
    // Before a first product is entered there are no details to look up for the order.
    if (!produtoOrdem.codigo_produto_new.isEmpty())
        abreDetalhesProduto();
    BuscaResumoProducao(UsuarioBanco(), OrdemSelecionada());
    AjustaDataProducao();
}

void TF_ImpressaoEtiquetas::cmbPrioridadeOPCloseUp()
{
    if (processoVisivel())
        atualizaListaProdutos();
    // Uses the row that cmbPrioridadeOPClick has just positioned.
    habilitarPallet(BuscaOrdem.Q_OrdemProducao.Campo(QStringLiteral("IMPRIME_ETIQUETA_PALLET")).toDouble() == 1 ? 1 : 0);
}

// ---------------------------------------------------------------- line and process

void TF_ImpressaoEtiquetas::DBLookupComboBox2CloseUp()
{
    auto *login = loginDaEstacao();
    if (!login)
        return;
    // The station's combo moves the login's line.
    const int indice = ui.DBLookupComboBox2->currentIndex();
    // The login's line moves before anything else, because campoLinha, empresaLinha and idLinha
    // all read from it.
    login->EscolheLinha(indice);
    avisaLinhaParada();

    abreParametros();
    // Choosing the same line again keeps its order list and the order selected in it.
    if (ui.DBLookupComboBox2->currentText() != linhaAnterior) {
        listaOrdensLinha();
        linhaAnterior = ui.DBLookupComboBox2->currentText();
    }
    login->DefineOrigem(campoLinha(QStringLiteral("TIPO_PROCESSO")).toString());
    // With a Prix protocol set, automatic printing is not taken from the line's parameters and the
    // check box stays as it was.
    if (parametroPeriferico.protocoloBalancaPrix == 0)
        ui.CheckBox2->setChecked(ImpressaoAutomatica(Q_Parametros, tipoLinha()));
    reiniciaEstado();
    ui.B_SaldoProducao->setEnabled(false);
    desabilitaEntrada();
    // A line that does not ask for pieces works with one.
    if (campoLinha(QStringLiteral("INFORMAR_QTDE_PECAS")).toDouble() == 0)
        ui.AdrockSpinEdit1->setValue(1);
    pesagem.pesagemAtiva = pesagem.verifica_tara = false;
    desligaConfirmacao();
    if (ui.CheckBox5->isChecked()) {
        ui.b_Liga->setChecked(false);
        ui.LedConfirma->setChecked(false);
        ui.BitBtn3->setEnabled(false);
        ui.ndtPesoPadrao->clear();
        // Clearing the edit from code does not leave it, so its exit rule is run by hand, while
        // CheckBox5 is still checked.
        ndtPesoPadraoExit();
        mostraPesoZerado();
        ui.CheckBox5->setChecked(false);
    }
    ajustaOrigem(true);
    verificaTipoMovimento();
    // Scales belong to a company: another company's line gets its own.
    pesagem.pesagemAtiva = false;
    // The company of the open scales is compared with that of the new line. Lines of one company
    // share scales, so their connections stay open.
    if (qryBalanca.Campo(QStringLiteral("CODIGO_EMPRESA")).toDouble() != empresaLinha()) {
        // The list goes first: leDispositivos, called from abreBalancas, builds a new one only
        // when there is none.
        liberaListaDeBalanca();
        FecharPorta(ComPortLeitor);
        abreBalancas();
        if (!qryBalanca.Vazio())
            escolheBalanca(false);
    } else {
        // An entry opened on the previous line switched this button off; abreBalancas does the
        // same job in the other branch.
        ui.B_Producao->setEnabled(true);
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
    const int indice = ui.cmbProcessoDetalhe->currentIndex();
    login->EscolheProcesso(indice);
    // The orders depend on the process, so they are read again on each choice, unlike in the
    // line's handler, which first compares the line.
    listaOrdensLinha();
    // Records the line whose orders are listed, so that choosing that same line later does not
    // list them again.
    linhaAnterior = ui.DBLookupComboBox2->currentText();
    login->DefineOrigem(campoLinha(QStringLiteral("TIPO_PROCESSO")).toString());
    if (parametroPeriferico.protocoloBalancaPrix == 0)
        ui.CheckBox2->setChecked(ImpressaoAutomatica(Q_Parametros, tipoLinha()));
    reiniciaEstado();
    desabilitaEntrada();
    if (campoLinha(QStringLiteral("INFORMAR_QTDE_PECAS")).toDouble() == 0)
        ui.AdrockSpinEdit1->setValue(1);
    pesagem.pesagemAtiva = pesagem.verifica_tara = false;
    ui.B_Producao->setEnabled(true);
    // The product's limits were the old process's: no reading may use them.
    Q_DetalhesProduto.Fechar();
    ui.edtEtiqueta->setEnabled(false);
    acinzenta(ui.edtEtiqueta, true);
    if (processoVisivel())
        atualizaListaProdutos();
    BuscaResumoProducao(UsuarioBanco(), OrdemSelecionada());
}

// ---------------------------------------------------------------- product list and summary

void TF_ImpressaoEtiquetas::atualizaListaProdutos()
{
    // A combo without selection gives -1, which qMax turns into 0, the first sort order.
    atualizarGridProdutosProcessos(linhaEstacao.nomeTerminal, TOrdemProdutosProcesso(qMax(0, ui.cmbClassificar->currentIndex())),
                                   ui.cmbItens->currentIndex() == 1, processoEscolhido(), OrdemSelecionada());
}

void TF_ImpressaoEtiquetas::atualizarGridProdutosProcessos(const QString &vNomeTerminal,
                                                           TOrdemProdutosProcesso ordenacao, bool filtraMinhaEstacao,
                                                           double idProcessoProducao, double idTabelaPcp)
{
    // The current product is noted before the query closes, so the refreshed list can return to
    // the same row although orders and positions may have changed.
    const QString produtoAtual = Q_SaldoProducao.Campo(QStringLiteral("CODIGO_PRODUTO")).toString();
    Q_SaldoProducao.Fechar();
    ui.ctrlProdutos->setEnabled(false);
    AbreProdutosProcessos(Q_SaldoProducao, {idTabelaPcp, idProcessoProducao, filtraMinhaEstacao, vNomeTerminal, ordenacao});
    if (!produtoAtual.isEmpty())
        Q_SaldoProducao.Localiza(QStringLiteral("CODIGO_PRODUTO"), produtoAtual);
    mostraListaProdutos();
    ui.ctrlProdutos->setEnabled(true);
}

void TF_ImpressaoEtiquetas::mostraListaProdutos()
{
    ui.ctrlProdutos->setRowCount(Q_SaldoProducao.Count());
    for (int i = 0; i < Q_SaldoProducao.Count(); ++i) {
        auto campo = [&](const char *nome) { return Q_SaldoProducao.Campo(i, QLatin1String(nome)); };
        // The table takes ownership of the items and of the bar below, and deletes those they
        // replace, so refilling needs no cleanup.
        ui.ctrlProdutos->setItem(i, 0, new QTableWidgetItem(campo("DESCRICAO").toString()));
        ui.ctrlProdutos->setItem(i, 1, new QTableWidgetItem(campo("CODIGO_PRODUTO").toString()));
        ui.ctrlProdutos->setItem(i, 2, new QTableWidgetItem(QString::number(campo("CAIXAS").toInt())));
        auto *barra = new QProgressBar(ui.ctrlProdutos);
        barra->setRange(0, 100);
        // The bar is held between 0 and 100, so 130 percent draws a full bar; the text comes from
        // its own column and is not cut.
        barra->setValue(qBound(0, int(campo("PERCENTUAL_PRODUZIDO").toDouble()), 100));
        barra->setAlignment(Qt::AlignCenter);
        barra->setFormat(campo("DESCRICAO_PERCENTUAL").toString());
        ui.ctrlProdutos->setCellWidget(i, 3, barra);
    }
    if (Q_SaldoProducao.Atual() >= 0)
        ui.ctrlProdutos->selectRow(Q_SaldoProducao.Atual());
}

void TF_ImpressaoEtiquetas::cmbItensCloseUp() { atualizaListaProdutos(); }
void TF_ImpressaoEtiquetas::cmbClassificarCloseUp() { atualizaListaProdutos(); }

void TF_ImpressaoEtiquetas::ctrlProdutosClick(int linha)
{
    // While the entry is closed a click on the list does not choose a product.
    if (!ui.Edit2->isEnabled())
        return;
    Q_SaldoProducao.Posiciona(linha);
    ui.Edit2->setText(Q_SaldoProducao.Campo(QStringLiteral("CODIGO_PRODUTO")).toString());
    Edit2Exit();
}

void TF_ImpressaoEtiquetas::btnProdutoClick()
{
    if (ui.Edit2->isEnabled() && ui.Edit2->isVisible())
        ui.Edit2->setFocus();
}

void TF_ImpressaoEtiquetas::BuscaResumoProducao(const QString &NomeUser, double vIdOp)
{
    Q_UNUSED(NomeUser);
    // The summary is selected by order, terminal and process; the user's name plays no part in it.
    AbreResumoProducao(Q_Resumo, vIdOp, linhaEstacao.nomeTerminal, processoVisivel(), processoEscolhido());
    mostraResumo();
}

void TF_ImpressaoEtiquetas::mostraResumo()
{
    ui.grdResumo->setRowCount(Q_Resumo.Count());
    for (int i = 0; i < Q_Resumo.Count(); ++i) {
        ui.grdResumo->setItem(i, 0, new QTableWidgetItem(Q_Resumo.Campo(i, QStringLiteral("NUMERO_CAIXA")).toString()));
        ui.grdResumo->setItem(i, 1, new QTableWidgetItem(FormataPesoResumo(Q_Resumo.Campo(i, QStringLiteral("PESO")).toDouble())));
        ui.grdResumo->setItem(i, 2, new QTableWidgetItem(Q_Resumo.Campo(i, QStringLiteral("DATA_ETIQUETA")).toString()));
        ui.grdResumo->setItem(i, 3, new QTableWidgetItem(Q_Resumo.Campo(i, QStringLiteral("CODIGO_PRODUTO")).toString()));
    }
    ajustaColunasResumo();
}

void TF_ImpressaoEtiquetas::ajustaColunasResumo()
{
    // Only the first three columns are fitted to their contents; the product column is left as it
    // is.
    for (int coluna = 0; coluna < 3; ++coluna)
        ui.grdResumo->resizeColumnToContents(coluna);
}

// ---------------------------------------------------------------- close

void TF_ImpressaoEtiquetas::FormClose()
{
    // Weighing is marked as over before the reader closes. The scale connections are not touched
    // here: they last until the company changes or the station is destroyed.
    pesagem.pesagemAtiva = false;
    if (parametroPeriferico.TipoLeitor == QLatin1String("S"))
        FecharPorta(ComPortLeitor);
}

void TF_ImpressaoEtiquetas::closeEvent(QCloseEvent *event)
{
    // Runs guarded, so the base class still handles the close event if closing the port fails.
    ProtegeEvento([this] { FormClose(); });
    TF_Single_Form5::closeEvent(event);
}

// The login that opened the station (its parent), else the library's.
TF_ImpressaoEtiquetasLogin *TF_ImpressaoEtiquetas::loginDaEstacao() const
{
    // qobject_cast gives null when there is no parent or it is of another class, and the global
    // login is then used; that may be null too, so callers check the result.
    if (auto *login = qobject_cast<TF_ImpressaoEtiquetasLogin *>(parentWidget()))
        return login;
    return F_ImpressaoEtiquetasLogin;
}
