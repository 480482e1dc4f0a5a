#pragma once

#include "BuscaOrdemProducao.h"
#include "DataProducao.h"
#include "EtiquetasLidas.h"
#include "LinhaEstacao.h"
#include "LoteEstacao.h"
#include "LotesAbateCaixa.h"
#include "LotesProducao.h"
#include "ModoEstacao.h"
#include "PalletEstacao.h"
#include "PesagemEstacao.h"
#include "ProdutoEstacao.h"
#include "ProdutosProcessos.h"
#include "U_ImpressaoEtiquetasMensagem.h"
#include "U_LeituraBalanca.h"
#include "Ui_ImpressaoEtiquetas.h"

#include "devices/TComDataPacket.h"
#include "devices/TComPort.h"
#include "devices/U_ParametrizacaoPeriferico.h"
#include "devices/U_RotinaBalanca.h"
#include "entry/DadosConsulta.h"
#include "framework/C_Form5.h"
#include "labels/TEtiquetaInterna.h"
#include "labels/U_GeraEtiquetaProducao.h"

#include <QLocale>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

struct TNovoPallet;

class QKeyEvent;
class QProgressBar;
class QStatusBar;
class QTcpSocket;
class TQuery;
class TEventosCampo;
class TF_ControleParadaProducao;
class TF_ImpressaoEtiquetaQuantidade;
class TF_ImpressaoEtiquetaSaldoProducao;
class TF_ImpressaoEtiquetasLogin;
class TF_ImpressaoEtiquetasDetalhe;
class TF_ImpressaoEtiquetasTara;
struct TCaixaPendente;
struct TLoteCaixa;

// The label station, "Saída da Produção": one weighing, one label. It is
// opened by the login, which stays behind it and supplies the chosen line,
// process, printer port and the user's reversal rights; the station's line
// and process combos move the login's current line and process.
class TF_ImpressaoEtiquetas : public TF_Single_Form5, public TPainelPesagem {
    Q_OBJECT
public:
    explicit TF_ImpressaoEtiquetas(QWidget *parent = nullptr);
    ~TF_ImpressaoEtiquetas() override;

    // The station's controls (operator scripts and tests find the same ones
    // by object name).
    const Ui_ImpressaoEtiquetas &tela() const { return ui; }

    // The station's state: the run mode, the weighing, the product and its
    // order item, the lot, the line's settings.
    const TModoEstacao &Modo() const { return modo; }
    const TPesagemEstacao &Pesagem() const { return pesagem; }
    const TProdutoEstacao &ProdutoOrdem() const { return produtoOrdem; }
    const TLoteEstacao &Lote() const { return loteProducao; }
    const TLinhaEstacao &Linha() const { return linhaEstacao; }
    // A box prepared without the weighing cycle (a run mode, a weighing, a
    // product's details, a lot given as a whole).
    void DefineModo(const TModoEstacao &novo) { modo = novo; }
    void DefinePesagem(const TPesagemEstacao &nova) { pesagem = nova; }
    void DefineProdutoOrdem(const TProdutoEstacao &novo) { produtoOrdem = novo; }
    void DefineLote(const TLoteEstacao &novo) { loteProducao = novo; }
    void DefineDetalhesProduto(TQuery &detalhes);

    // What the station has read.
    const TDadosConsulta &DetalhesProduto() const { return Q_DetalhesProduto; }
    bool DetalhesAbertos() const { return !Q_DetalhesProduto.Vazio(); }
    const TDadosConsulta &Balancas() const { return qryBalanca; }
    const TDadosConsulta &SaldoProducao() const { return Q_SaldoProducao; }
    // The order selected in the order combo; 0 when none.
    double OrdemSelecionada() const;
    // The production day for the company's parameters (the server's date,
    // or the day before until the day start hour).
    QDate DiaProducaoAtual() const;

    // The scale: one connection (serial port or socket) per distinct scale
    // of the workstation, the chosen one's serial port or socket, the
    // packets its line and its network text are cut into, and its reading.
    const QList<QObject *> *ConexoesBalanca() const { return FListaDeBalanca.get(); }
    TComPort *PortaBalanca() const { return ComPortBalanca; }
    QTcpSocket *ConexaoRede() const { return ssClientBalanca; }
    TComDataPacket &PacotesBalanca() { return ComDataPacketBalanca; }
    TComDataPacket &PacotesRede() { return pacotesRede; }
    const TLeituraBalanca &LeituraBalanca() const { return leituraBalanca; }
    // An unfinished keyboard-wedge barcode is waited for.
    bool LeituraUSBPendente() const { return TimerLeitorUSB.isActive(); }

    // The internal labels read for the box, those confirmed, and the one
    // being typed.
    TEtiquetasLidas &EtiquetasLidas() { return qEtq; }
    const QList<TEtiquetaInterna> &EtiquetasInternas() const { return etiquetaInterna; }
    const QString &CodigoEtiquetaInterna() const { return codigoProtudoEtiquetaInterna; }

    // The label issue of a confirmed weighing (ImprimeEtiqueta unless
    // replaced).
    void AoConfirmarPesagem(std::function<void()> acao) { aoConfirmar = std::move(acao); }
    // The last weighing passed its checks.
    bool Validou() const { return validou; }
    // The entry was closed by Habilita_Desabilita_Botoes(false).
    bool ProcessoAbortado() const { return AbortaProcesso; }
    // The last label run; null once it has ended.
    TGeraEtiquetaTesteira *ExecucaoEtiqueta() const { return v_gera_etiqueta; }
    // The last pallet label run; null once it has ended.
    TGeraEtiquetaTesteira *ExecucaoEtiquetaPallet() const { return v_gera_etiqueta_pallet; }
    // The box numbers of a multiple-label run, quoted and comma-separated.
    const QString &ClausulaIn() const { return clausula_in; }
    // Where a multiple-label run shows its progress (the quantity window's
    // bar and status bar); none for single labels.
    void MostraProgressoEm(QProgressBar *barra, QStatusBar *status);

    // The station's windows.
    TF_ImpressaoEtiquetasTara &JanelaTara() const { return *F_ImpressaoEtiquetasTara; }
    TF_ImpressaoEtiquetaQuantidade &JanelaQuantidade() const { return *F_ImpressaoEtiquetaQuantidade; }
    TF_ControleParadaProducao &ControleParada() const { return *F_ControleParadaProducao; }
    TF_ImpressaoEtiquetaSaldoProducao &JanelaSaldoProducao() const { return *F_ImpressaoEtiquetaSaldoProducao; }

    // Shape for the login's current line (production stages, order barcode).
    void AjustaLayoutLinha(bool possuiEtapas, const QVariant &idProcesso, bool localizaOpCodigoBarra);

    // Published operations
    void LocalizaOrdemProducao(const QString &codigo_produto);
    void LocalizaProximaOrdem();
    // Whether the statement declares the parameter (any letter case).
    static bool ExisteParametro(const TQuery &Query, const QString &Parametro);
    void Habilita_Desabilita_Botoes(bool situacao);
    // Production start (F1): the scale on, the product entry open.
    void B_ProducaoClick();
    // The production lot of the order item, or of the user for the
    // station's origin and operation; its flags.
    void BuscaLote();
    void LerParametroLote();
    // Alt+F9: another lot for the following boxes (or for the order item),
    // with the right and, when asked, a password; while a lot is fixed, back
    // to the order's lot.
    void B_LoteClick();
    // The slaughter lots of the box: the panel for the product's order item,
    // the shares emptied for a product entry, the last box's shares
    // proposed (F3), their sum as the pieces, and "Confirma (F5)", which
    // lets the weighing go on.
    void AjustaPainelLoteAbate();
    void PreparaLoteAbate();
    void CarregaUltimosLotesAbate();
    void SomaPecasLoteAbate();
    void b_confirmaLoteClick();
    // F3 with the slaughter-lot panel shown, and the arrows in its edits.
    void teclaF3LoteAbate();
    void navegaLoteAbate(int tecla);
    // The shares of the box being weighed.
    const TLotesAbateCaixa &LotesAbate() const { return Q_LoteAbate; }
    void BuscaResumoProducao(const QString &NomeUser, double vIdOp);
    void atualizarGridProdutosProcessos(const QString &vNomeTerminal, TOrdemProdutosProcesso ordenacao,
                                        bool filtraMinhaEstacao, double idProcessoProducao, double idTabelaPcp);
    // Issues qtdEtq labels of the weighed product and returns the first
    // box number; an empty numeroCaixa draws a new one.
    QString ImprimeEtiqueta(int qtdEtq, const QString &numeroCaixa, bool somenteImpressao);
    double buscaLayoutImpressao();
    double buscaLayoutImpressaoSecundario();
    void abreParametroLote(double numeroLote);
    void VerificaQuantidadeProduzida();
    // Actions on printed labels: the weighing stops while one runs (readings
    // ignored, the barcode reader closed, the scale's serial port closed when
    // asked) and resumes after; every one ends by RestauraEntrada, also after
    // an error.
    TPesagemSuspensa SuspendePesagem(bool fechaPortaBalanca);
    void RetomaPesagem(const TPesagemSuspensa &suspensa);
    void RestauraEntrada();
    // The product's details for the order selected in the order combo (the
    // order found while none is shown).
    void abreDetalhesProduto();
    // The labels one confirmed weighing issues.
    int etiquetasDaPesagem() const;
    // The production date of the product and order, into the date edit
    // unless the operator fixed it; the date check box and the piece
    // traceability group.
    void AjustaDataProducao();
    void AtualizaRastreabilidadeData();

    // ---- pallets and shelves (U_ImpressaoEtiquetasPallet.cpp)
    // The pallet the station fills and the open pallets of its item
    // (Q_BuscaPallet).
    const TPalletEstacao &Pallet() const { return pallet; }
    const TDadosConsulta &BuscaPallet() const { return Q_BuscaPallet; }
    // The pallet controls: 1 shows the pallet panel for the selected order
    // item and finds its open pallet (a full one is closed and labelled,
    // a missing one opened once a product is entered; during a reversal a
    // previous pallet no longer full is taken back); any other value hides
    // the panel.
    void habilitarPallet(int ativa);
    // Opens the item's next pallet and returns its id (the open pallet
    // another workstation sharing it opened meanwhile, when there is one).
    double AbrePallet(const QString &codigoProduto, double codigoAlmoxarifado, double idItemTabelaPcp);
    // Closes the pallet (placing it first when the item asks); false when
    // it was no longer open (another workstation closed it).
    bool ConcluirPallet(double nId_Pallet);
    // Prints the pallet's label in the background (the item's pallet
    // layout, else the company's homogeneous one); an inactive layout is
    // reported and nothing is printed.
    void ImprimeEtiquetaPallet(double idPallet);
    // Reads the open pallet again and shows it; a pallet found full is
    // closed, labelled and the next one opened.
    void AtualizaPalletAberto();
    // F4: the open pallet is closed early; F6: the empty open pallet is
    // discarded and the one before it reopened; "Etq. Pallet": the label of
    // the last closed pallet (else of the open one) printed again.
    void b_palletClick();
    void b_reabrirpalletClick();
    void btnEtqPalletClick();
    // On a weighing confirmation: whether the box goes into a shelf slot and
    // whether a slot of the product's own shelves is free.
    void VerificaPrateleira();

    // ---- the station's keys (U_ImpressaoEtiquetasTeclas.cpp)
    // A key of the station's table and the routine it runs in the station's
    // present state; no routine (an empty name) when the key does nothing
    // now.
    struct TTeclaEstacao {
        QString rotina;
        std::function<void()> executa;
        bool recusada = false; // the key's button is disabled
    };
    TTeclaEstacao TeclaEstacao(int tecla, Qt::KeyboardModifiers modificadores);
    // The station's key preview: runs the key's routine; true when one ran
    // (the key is then used up).
    bool FormKeyDown(QKeyEvent *key);
    // Operator routines the key table runs (btnLerPreEtiquetaClick in
    // U_ImpressaoEtiquetasPreEtiqueta.cpp; B_UltimaEtiquetaClick, the
    // workstation's last label printed again, and B_SegundaViaClick, a second
    // copy of a printed label, in U_ImpressaoEtiquetasSegundaVia.cpp;
    // B_EstornoClick, a label reversed by its number, and
    // b_EstornaUltimaEtiquetaClick, the workstation's last label reversed,
    // in U_ImpressaoEtiquetasEstorno.cpp).
    void B_UltimaEtiquetaClick();
    void B_SegundaViaClick();
    void B_EstornoClick();
    void b_EstornaUltimaEtiquetaClick();
    void B_SaldoProducaoClick();
    void btnLerPreEtiquetaClick();
    // The stop button (F12, while the stop panel shows): a production stop
    // of the selected order starts now.
    void b_pararClick();
    // (B_LoteClick, b_confirmaLoteClick, teclaF3LoteAbate and
    // navegaLoteAbate are the lot's, above.)

    // Handlers
    void FormShow() override;
    void FormClose();
    void Edit2Enter();
    void Edit2Exit();
    void edtEtiquetaExit();
    void AdrockSpinEdit1Exit();
    void edtVarasExit();
    void ndtPesoPadraoExit();
    void AtualizaPesoPadrao();
    void BitBtn31Click(QObject *Sender = nullptr);
    // "&Carregar GRF": the graphic packages of the order's layouts are
    // loaded into a printer.
    void btnCarregarGRFClick();
    void DataPacketLeitorPacket(const QString &Str);

    // How a reading shows on the station.
    void MostraPeso(const QString &bruto, const QString &liquido) override;
    void HabilitaConfirmacao(bool habilita) override;
    void ConfirmaPesoEstavel() override;
    void Atualiza_Tara() override;
    double TaraMostrada() const override;

signals:
    // A weighing confirmation begins (button, F5, the scale's answer or a
    // stable weight with automatic weighing).
    void confirmacaoPesagem();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    // Enter in the product, order barcode and pieces fields is theirs.
    bool FormKeyPress(QKeyEvent *key) override;
    // A key for the station itself (no control of it has the focus) goes
    // through the station's key table too.
    void keyPressEvent(QKeyEvent *event) override;

private:
    Ui_ImpressaoEtiquetas ui;
    QLocale localeAnterior;
    QString linhaAnterior; // line text at the last line change

    // State
    TModoEstacao modo;
    TPesagemEstacao pesagem;
    TProdutoEstacao produtoOrdem;
    TLoteEstacao loteProducao;
    TLinhaEstacao linhaEstacao;
    bool AbortaProcesso = false;
    bool parametrizado = false;
    bool validou = false;
    bool habilita_botao = false;
    // Pre-labels: the one read for the box, and whether they are read
    // automatically.
    double vPreEtiquetasID = 0;
    QString vPreEtiquetasEtiqueta;
    double vPreEtiquetasQtdePecas = 0;
    bool vAumomatizarLeituraPreEtiquetaSaidaProducao = false;
    TPalletEstacao pallet;
    QString clausula_in;
    // Codes read into the product edit: EAN-13, QR code, internal labels.
    QString codigoEAN13Lido, codigoEAN13LidoOld;
    bool v_lerQRCODE = false, v_utilizaQRCODE = false;
    QList<TEtiquetaInterna> etiquetaInterna;
    QString codigoProtudoEtiquetaInterna, codigoProtudoEtiquetaInternaOLD;
    TEtiquetasLidas qEtq;

    // Datasets
    TDadosConsulta Q_Parametros;
    TDadosConsulta qryBalanca;
    TDadosConsulta Q_ListaBalanca;
    TDadosConsulta Q_ParametroNumeroEtiqueta;
    TBuscaOrdemProducao BuscaOrdem; // Q_OrdemProducaoDefault, Q_Prioridade_OP, Q_OrdemProducao
    TDadosConsulta Q_CodigoBarra;
    TDadosConsulta Q_SaldoProducao;
    TDadosConsulta Q_Resumo;
    TDadosConsulta Q_DetalhesProduto;
    TDadosConsulta Q_ParametroLote;
    TLotesAbateCaixa Q_LoteAbate;
    TDadosConsulta Q_Processo;
    TDadosConsulta Q_RecipienteIndustrial;
    TDadosConsulta Q_Layout_Ordem, Q_Layout, Q_Layout_Secundario;
    TDadosConsulta Q_Tara;
    TDadosConsulta Q_GRF; // the selected order's items and the layouts they print
    TDadosConsulta Q_BuscaPallet, Q_Arquivos;
    TDadosConsulta Q_VerificaPrateleira, Q_PrateleiraProduto;
    // The label worker's view of the summary and of the product list.
    TDataSetEstacao *dsResumo = nullptr;
    TDataSetEstacao *dsSaldoProducao = nullptr;
    TDataSetEstacao *dsBuscaPallet = nullptr;

    // Scale and reader
    TParametrizacaoPeriferico parametroPeriferico;
    TBalanca objBalanca;
    TComDataPacket ComDataPacketBalanca;
    TComPort *ComPortLeitor;
    TComDataPacket DataPacketLeitor;
    std::unique_ptr<QList<QObject *>> FListaDeBalanca; // TComPort or QTcpSocket per connection
    // The chosen scale: its serial port (one of FListaDeBalanca) or its TCP
    // client, and what its readings see of the station.
    TComPort *ComPortBalanca = nullptr;
    QTcpSocket *ssClientBalanca = nullptr;
    TComDataPacket pacotesRede; // a fixed-model scale's text on the network, cut as on the serial line
    TContextoPesagem contextoPesagem;
    TLeituraBalanca leituraBalanca{parametroPeriferico, contextoPesagem, *this};
    QTimer Timer1;          // connection lamp, 500 ms
    QTimer Timer2;          // weight file, 500 ms
    QTimer TimerLeitorUSB;  // unfinished keyboard-wedge barcode, 200 ms
    QTimer TimerProntoPrix; // a Prix scale is asked again after a label's pause
    QString DadosEntrada;   // the barcode reader's packet being handled

    // The label run
    // The label issue of a confirmed weighing (the station's ImprimeEtiqueta).
    std::function<void()> aoConfirmar;
    QPointer<TGeraEtiquetaTesteira> v_gera_etiqueta;
    QPointer<TGeraEtiquetaTesteira> v_gera_etiqueta_pallet;
    // The multiple-label window's progress bar and status bar while that
    // window is open; a multiple-label run shows its progress there.
    QPointer<QProgressBar> Gauge1Quantidade;
    QPointer<QStatusBar> BarEtiquetasQuantidade;

    // Windows and field handlers; the handlers are released first when the
    // station goes.
    TF_ImpressaoEtiquetasTara *F_ImpressaoEtiquetasTara = nullptr;
    TF_ImpressaoEtiquetaQuantidade *F_ImpressaoEtiquetaQuantidade = nullptr;
    TF_ControleParadaProducao *F_ControleParadaProducao = nullptr;
    TF_ImpressaoEtiquetaSaldoProducao *F_ImpressaoEtiquetaSaldoProducao = nullptr;
    TEventosCampo *eventosCampo = nullptr;

    // ---- the screen, the line and the orders (U_ImpressaoEtiquetas.cpp)
    void conectaEventos();
    double empresaLinha() const;
    double idLinha() const;
    QString tipoLinha() const;
    TF_ImpressaoEtiquetasLogin *loginDaEstacao() const;
    QVariant campoLinha(const QString &campo) const;
    double processoEscolhido() const;
    bool processoVisivel() const;
    void reiniciaEstado();
    void desabilitaEntrada();
    void abreParametros();
    void Q_ParametrosAfterOpen();
    void abreBalancas();
    void leDispositivos();
    void montaListaDeBalanca();
    void liberaListaDeBalanca();
    void desligaConfirmacao();
    void ajustaOrigem(bool captionEmbutidos);
    void verificaTipoMovimento();
    void travaEstacao();
    void configuraPesoPadrao();
    void verificaCodigoFabrica();
    void aplicaRegraEstorno();
    void ajustaColunasResumo();
    void mensagemEstacao(const QString &texto, int tamanhoFonte, bool noRotulo = false,
                         TF_ImpressaoEtiquetasMensagem::TCorMensagem cor = TF_ImpressaoEtiquetasMensagem::VermelhoEscuro);
    void escolheFiltroEstacao();
    void listaOrdensLinha();
    void reconstroiOrdens(const TDadosConsulta &ordens);
    void reabreOrdemProducao();
    void usaOrdem(const TOrdemEncontrada &ordem);
    void segueOrdemEscolhida(const TDadosConsulta &ordens);
    const TDadosConsulta &ordensDaBusca() const;
    void mostraOrdens();
    void posicionaOrdem(double idTabelaPcp);
    void verificaOrdemEscolhida();
    void atualizaListaProdutos();
    void mostraListaProdutos();
    void mostraResumo();
    void mostraPesoZerado();
    bool layoutPalletHomogeneoAtivo();
    TCriterioOrdem criterioOrdem(const QString &codigoProduto) const;
    void Q_OrdemProducaoAfterOpen();
    void Q_OrdemProducaoAfterScroll();
    void DBLookupComboBox2CloseUp();
    void cmbProcessoDetalheCloseUp();
    void cmbPrioridadeOPEnter();
    void cmbPrioridadeOPClick();
    void cmbPrioridadeOPCloseUp();
    void cmbItensCloseUp();
    void cmbClassificarCloseUp();
    void btnProdutoClick();
    void ctrlProdutosClick(int linha);

    // ---- the production date (U_ImpressaoEtiquetasDatas.cpp)
    void conectaDatas();
    void rotuloDataClicado(QObject *objeto, QEvent *evento);
    bool linhaPermiteAlterarData() const;
    TDatasItem datasItem() const;
    void LeControlePecas();
    void Checkbox_DataClick();
    void lblDataImpressaoClick();
    void lblFixarClick();
    void AdrockDateTimeEdit1PropertiesChange();
    void AdrockDateTimeEdit1Exit();
    enum class TDataPesagem { Permitida, ForaDoLimite, SemLimite };
    TDataPesagem VerificaDataProducao();

    // ---- pallets and shelves (U_ImpressaoEtiquetasPallet.cpp)
    void conectaPallet();
    void leItemPallet();
    TNovoPallet novoPallet(const QString &codigoProduto) const;
    double almoxarifadoPallet() const;
    bool abreBuscaPallet();
    bool Q_BuscaPalletAfterOpen();
    void encerraPallet(double idPallet);
    bool palletCheio() const;
    void verificaPalletCheio();
    // The line keeps its boxes on shelves (its type and the parameters).
    bool estocagemNaLinha() const;

    // ---- the order's balance (U_ImpressaoEtiquetasSaldo.cpp)
    void conectaSaldoProducao();

    // ---- pre-labels (U_ImpressaoEtiquetasPreEtiqueta.cpp)
    void conectaPreEtiqueta();

    // ---- the confirmation of a recorded box (U_ImpressaoEtiquetasConfirmacao.cpp)
    void conectaConfirmacaoPesagem();
    // Showing the confirmation starts its timer.
    void confirmacaoMostrada(QObject *objeto, QEvent *evento);
    void TimerEtiquetaLidaTimer();

    // ---- the lot (U_ImpressaoEtiquetasLote.cpp)
    // (BuscaLote and LerParametroLote are published)
    // On product entry: the order item's own lot, unless the operator fixed
    // one; false (the entry stops) when that lot has no description, which
    // its labels would print.
    bool carregaLoteDoItem();
    void conectaLote();
    bool permiteAlterarLote();
    void semPermissaoAlterarLote(const QString &usuario);
    void aplicaLoteInformado(const TLoteInformado &lote);
    void confirmaLoteInformado(const QString &numero, bool definitivo);

    // ---- slaughter lots (U_ImpressaoEtiquetasLoteAbate.cpp)
    void conectaLoteAbate();
    bool ValidaLoteOP(TParcelaLoteAbate &linha);
    void GroupBox3Enter();
    bool DBCtrlGrid3KeyDown(QKeyEvent *key);
    void mostraLoteAbate();
    void Q_ResumoAfterScroll(int linha);
    void mostraResumoLote();
    // Weighing confirmation: the shares must be there; those of no pieces
    // go. False stops the confirmation.
    bool confereLotesAbate();
    void abreLotesAbate();

    // ---- tares (U_ImpressaoEtiquetasTaras.cpp)
    void conectaTaras();
    void abreTara();
    void taraCarretilhaGancheira();
    void AjustaPainelRecipiente();
    void SugereRecipienteVaras();
    void CalculaTaraRecipiente();
    void edtVarasEnter();
    bool edtVarasKeyDown(QKeyEvent *key);
    void cmbRecipienteIndustrialCloseUp();
    void B_TaraClick();
    // On product entry: its recipient panel, the recipient and rods offered,
    // their tare.
    void RecipienteDoProduto();
    QVariant DataValidadeProduto() const;

    // ---- standard weight (U_ImpressaoEtiquetasPesoPadrao.cpp)
    void conectaPesoPadrao();
    bool PesoPadraoSobraLote() const;
    void seguePesagemAutomaticaLinha(bool entradaProduto);
    void ConfiguraPesoPadraoProduto(bool entradaProduto);
    void CheckBox5Click();
    void ndtPesoPadraoEnter();
    bool ndtPesoPadraoKeyPress(QKeyEvent *key);
    void validaPesoPadraoVariavel();

    // ---- multiple labels (U_ImpressaoEtiquetasMultiplas.cpp): the weighing
    // kept while the quantity window prints its labels.
    void conectaMultiplasEtiquetas();
    void CheckBox1Click();
    void imprimeMultiplasEtiquetas();

    // ---- the label issue (U_ImpressaoEtiquetasEmissao.cpp)
    bool ImprimirEtiqueta(const QString &codigo_produto);
    void preparaDataSetsEtiqueta();
    void abreParametroNumeroEtiqueta();
    QString geraNumeroCaixa();
    void abreProcessoLogin();
    void pesosEtiqueta(TEtiqueta &e) const;
    void movimentoEtiqueta(TEtiqueta &e);
    void datasEtiqueta(TEtiqueta &e) const;
    void lotesAbateEtiqueta(TEtiqueta &e);
    void origemRastreioEtiqueta(TEtiqueta &e) const;
    void resumoEtiqueta(const QString &numeroCaixa, double pesoLiquido);
    TEtiquetasLidas *separaEtiquetasLidas();
    void devolveEtiquetasLidas(const TEtiquetasLidas &daCaixa);

    // ---- production stops (U_ImpressaoEtiquetasParada.cpp)
    void conectaParadas();
    void iniciaControleParadas();
    void avisaAtividadeParada();
    void avisaLinhaParada();
    void avisaOrdemParada();

    // ---- printer graphic packages (U_ImpressaoEtiquetasGRF.cpp)
    void conectaGRF();
    void abreItensOrdemGRF();

    // ---- printed labels (U_ImpressaoEtiquetasEntrada.cpp,
    // U_ImpressaoEtiquetasSegundaVia.cpp): the label-number window as the
    // station opens it, the record that prints a box's label again.
    std::unique_ptr<TF_ImpressaoEtiquetasDetalhe> criaJanelaDetalhe(const QString &caption,
                                                                  const QString &origemChamada);
    void conectaSegundaVia();
    void imprimeSegundaVia(const TF_ImpressaoEtiquetasDetalhe &janela);
    void reimprimeUltimaEtiqueta();
    TEtiqueta registroReimpressao(const TLoteCaixa &lote);
    bool reimpressaoPermitida(const std::optional<TLoteCaixa> &lote, const QString &numeroCaixa);
    // On opening: the workstation's boxes whose label never reached the
    // printer, offered to print again or undo ("Caixas sem Etiqueta").
    void ofereceCaixasPendentes();
    // One of them printed again; returns once its run has ended.
    void imprimeCaixaPendente(const TCaixaPendente &caixa);

    // ---- reversals (U_ImpressaoEtiquetasEstorno.cpp): a label by its
    // number (B_EstornoClick) or the workstation's last label
    // (b_EstornaUltimaEtiquetaClick), both published above.
    void conectaEstorno();
    QString formaLeituraEstorno() const;
    std::unique_ptr<TF_ImpressaoEtiquetasDetalhe> iniciaEstorno();
    void encerraEstorno(std::unique_ptr<TF_ImpressaoEtiquetasDetalhe> &janela, bool atualizaData);
    bool permiteEstornoCaixa(const TLoteCaixa &lote, const QString &numeroCaixa);
    void estornaEtiqueta(const TF_ImpressaoEtiquetasDetalhe &janela);
    void estornaUltimaEtiqueta(TF_ImpressaoEtiquetasDetalhe &janela, const QVariant &motivo);
    void atualizaAposEstorno();
    bool itemImprimePallet() const;

    // ---- the scale and the reader (U_ImpressaoEtiquetasBalanca.cpp)
    void montaBalanca();
    void cmbBalancaClick();
    void escolheBalanca(bool aguardaRede);
    void ConectaBalanca(const TParametrizacaoPeriferico &Settings);
    void conectaBalanca(const TParametrizacaoPeriferico &Settings, bool aguardaRede);
    QTcpSocket *conexaoRede();
    void ConfiguraBalanca();
    void AjustaSeparadoresDecimais();
    void ComDataPacketBalancaPacket(QObject *Sender, const QString &Str);
    void ssClientBalancaRead();
    void ssClientBalancaError(int &ErrorCode);
    void Liga();
    void Desliga();
    void Timer1Timer();
    void MostraEstadoBalanca();
    void Timer2Timer();
    void TimerLeitorUSBTimer();
    void TrataLeituraSerial();
    bool ProdutoPorCodigoBarra() const;
    bool ProtocoloPrix() const;
    bool pedePesoPrix() const;
    bool aguardaPesagemPrix();
    QString arquivoBalanca() const;
    void atualizaContextoPesagem();
    bool leituraIgnorada() const;
    void despachaLeitura(const QString &leitura);

    // ---- the weighing cycle (U_ImpressaoEtiquetasPesagem.cpp)
    void desligaBalanca();
    void recusaProduto(const QString &texto, int tamanhoFonte, bool limpaOrdem = false);
    void mostraDescricao(const QString &descricao);
    void concluiEntradaProduto();
    bool leEtiquetaPorcionado();
    bool carregaProduto();
    void abreDetalhesProduto(double ordem);
    void ajustaPecas();
    bool itemConcluido(const QString &idItemTabelaPcp) const;
    void preparaProximaPesagem();
    void esquecePorcionado();
    void rearmaPesagem();
    void LocalizaProdutoEAN(const QString &codigo);

    // ---- product codes (U_ImpressaoEtiquetasCodigos.cpp, ...Pecas.cpp,
    // ...EtiquetaOP.cpp): the keys of the product edit (barcodes, QR codes,
    // internal labels), the internal labels read, the order barcode, the
    // product search and the piece quantity.
    void montaCodigosProduto();
    void desmontaCodigosProduto();
    bool Edit2KeyDown(QKeyEvent *Key);
    bool Edit2KeyPress(QKeyEvent *Key);
    void Edit2Change();
    void leEtiquetaInternaLida();
    bool ConfereEtiquetasInternas(bool conferir);
    bool cancelaEtiquetasLidas(const QString &produtoAnterior);
    void perguntaSubstituiOrdem();
    // F3 without the slaughter-lot panel: the internal labels, else the
    // piece quantity.
    void teclaF3();
    bool edtEtiquetaKeyPress(QKeyEvent *Key);
    void recusaEtiquetaOrdem();
    void SpeedButton1Click();
    void AdrockSpinEdit1Enter();
    void AdrockSpinEdit1Change();
    bool AdrockSpinEdit1KeyDown(QKeyEvent *Key);
};

extern TF_ImpressaoEtiquetas *F_ImpressaoEtiquetas;
