#pragma once

#include "BuscaOrdemProducao.h"
#include "EtiquetasLidas.h"
#include "ProdutosProcessos.h"

#include "devices/TComDataPacket.h"
#include "devices/TComPort.h"
#include "devices/U_ParametrizacaoPeriferico.h"
#include "devices/U_RotinaBalanca.h"
#include "entry/DadosConsulta.h"
#include "framework/C_Form5.h"
#include "labels/TEtiquetaInterna.h"
#include "labels/U_GeraEtiquetaProducao.h"
#include "U_LeituraBalanca.h"
#include "Ui_ImpressaoEtiquetas.h"

#include <QDateTime>
#include <QLocale>
#include <QPointer>
#include <QTimer>
#include <QVariant>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QProgressBar;
class QStatusBar;
class QTimer;
class QTcpSocket;
class QKeyEvent;
class TF_ImpressaoEtiquetaQuantidade;
class TF_ImpressaoEtiquetasTara;
class TEventosCampo;
class TF_ImpressaoEtiquetasLogin;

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

    // Datasets
    TDadosConsulta Q_Parametros;
    TDadosConsulta qryBalanca;
    TDadosConsulta Q_ListaBalanca;
    TDadosConsulta Q_ParametroNumeroEtiqueta;
    TBuscaOrdemProducao BuscaOrdem; // Q_OrdemProducaoDefault, Q_Prioridade_OP, Q_OrdemProducao
    TDadosConsulta Q_CodigoBarra;
    TDadosConsulta Q_SaldoProducao;
    TDadosConsulta Q_Resumo;
    QString sqlCarneComOsso;       // Q_CarneComOsso's text when the parameters replace it

    // Scale and reader
    TBalanca objBalanca;
    TComDataPacket ComDataPacketBalanca;
    TComPort *ComPortLeitor;
    TComDataPacket DataPacketLeitor;
    std::unique_ptr<QList<QObject *>> FListaDeBalanca; // TComPort or QTcpSocket per connection

    // State
    QString nomeTerminal;
    QString Origem;
    QString Operacao;
    double tipo_movimento = 0;
    QString v_especieMovimento, v_especieReprocessamento, v_especieReclassificacao;
    double vIdTabelaPcP = -1;
    double generica = 1;
    bool data_etiqueta_informada_op = false;
    QString codigo_produto_new, codigo_produto_old;
    QString id_item_tabela_pcp_new, id_item_tabela_pcp_old;
    QString id_tabela_pcp_old;
    bool v_permite_data_abate_impres_etq = false;
    bool v_imprime_data_abate_reprocesso = false;
    QVariant utiliza_rendimento;
    bool vHabilitado_UE = false;
    QString vEmpresaEtiqueta;
    TParametrizacaoPeriferico parametroPeriferico;
    bool parametrizado = false;
    bool pesagemAtiva = false;
    int replicar = 0;
    bool multiplas_etiquetas = false;
    bool Estorno = false, producao = false, reimpressao = false, reprocessa = false, reclassifica = false,
         segunda_via = false, ultima_etiqueta = false;
    bool layout_padrao = true;
    double layout_impressao = 0;
    QString numero_caixa;
    bool verifica_tara = false, ler_peso = false;
    int contador_botao = 0;
    double p_tara = 0, p_pesoCarretilha = 0, p_pesoGancheira = 0, idioma = 0;
    bool AbortaProcesso = false;
    bool vUtilizaPrePesagem = false, vAumomatizarLeituraPreEtiquetaSaidaProducao = false;
    double vPreEtiquetasID = 0;
    bool gerandoCaixaEmLoteEspecificadoPeloUsuario = false;
    QString sqlBuscaLote, sqlBuscaLoteOP;
    bool leituraEtiquetaPorcionado = false, utilizaControlePC = false, DataProducaoDataAbate = false;
    QString codigoEAN13Lido, codigoEAN13LidoOld;
    int qtdePecaLoteOld = 0;
    bool vProdutoExigeLeituraEtiqueta = false;
    double nId_Pallet = 0;         // pallet being filled

    // Published operations
    void LocalizaOrdemProducao(const QString &codigo_produto);
    void LocalizaProximaOrdem();
    void Habilita_Desabilita_Botoes(bool situacao);
    // Production start (F1): the scale on, the product entry open.
    void B_ProducaoClick();
    // The production lot of the order item, or of the user for the
    // station's origin and operation; its flags.
    void BuscaLote();
    void LerParametroLote();
    void guardaSqlBuscaLote();
    void BuscaResumoProducao(const QString &NomeUser, double vIdOp);
    void atualizarGridProdutosProcessos(const QString &vNomeTerminal, TOrdemProdutosProcesso ordenacao,
                                        bool filtraMinhaEstacao, double idProcessoProducao, double idTabelaPcp);

    // Shape for the login's current line (production stages, order barcode).
    void AjustaLayoutLinha(bool possuiEtapas, const QVariant &idProcesso, bool localizaOpCodigoBarra);

    // Handlers
    void FormShow() override;
    void Q_ParametrosAfterOpen();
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
    void Edit2Exit();
    void FormClose();

    // The production day for the company's parameters (the server's date,
    // or the day before until the day start hour).
    QDate DiaProducaoAtual() const;
    // The order selected in the order combo; 0 when none.
    double OrdemSelecionada() const;

    // Label issue
    // What the weighing left for the label (filled by the product entry
    // and the scale reading).
    double Peso_Gravar = 0;
    double taraAgregada = 0, peso_embalagem_agregado = 0, tara_embalagem = 0, peso_embalagem_externa = 0;
    double p_quantidade = 0;
    double vPesoPadraoReal = 0;
    double vTaraTotalVara = 0;
    QString vPreEtiquetasEtiqueta;
    double vPreEtiquetasQtdePecas = 0;
    QString operacao_lote;
    QDateTime data_producao, p_data;
    double idioma_padrao = 0;
    double peso_minimo = 0, peso_maximo = 0;
    double parametro_lote = 0;
    bool controla_prateleira = false;
    QString tipo_prateleira;
    TDadosConsulta Q_DetalhesProduto;
    TDadosConsulta Q_ParametroLote;
    TDadosConsulta Q_LoteAbate;
    TDadosConsulta Q_Processo;
    TDadosConsulta Q_RecipienteIndustrial;
    TDadosConsulta Q_Layout_Ordem, Q_Layout, Q_Layout_Secundario;
    // Slaughter-lot shares of the boxes issued, kept for the lot summary.
    QList<QVariantMap> Q_ResumoLote;
    // The last label run; null once it has ended.
    QPointer<TGeraEtiquetaTesteira> v_gera_etiqueta;
    bool validou = false;
    bool validaPesoMinimoMaximo = false;
    bool habilita_botao = false;
    QString clausula_in;
    QList<TEtiquetaInterna> etiquetaInterna;
    QString codigoProtudoEtiquetaInterna, codigoProtudoEtiquetaInternaOLD;
    // The multiple-label window's progress bar and status bar while that
    // window is open; a multiple-label run shows its progress there.
    QPointer<QProgressBar> Gauge1Quantidade;
    QPointer<QStatusBar> BarEtiquetasQuantidade;

    // Tares: the group "Taras" with the packaging weights, the trolley and
    // hook, and the industrial recipient with its rods
    // (U_ImpressaoEtiquetasTaras.cpp).
    double vtaraVara = 0;
    TF_ImpressaoEtiquetasTara *F_ImpressaoEtiquetasTara = nullptr;
    void conectaTaras();
    void abreTara();
    void taraCarretilhaGancheira();
    void AjustaPainelRecipiente();
    void SugereRecipienteVaras();
    void CalculaTaraRecipiente();
    void edtVarasEnter();
    void edtVarasExit();
    bool edtVarasKeyDown(QKeyEvent *key);
    void cmbRecipienteIndustrialCloseUp();
    void B_TaraClick();
    // On product entry: its recipient panel, the recipient and rods offered,
    // their tare.
    void RecipienteDoProduto();
    QVariant DataValidadeProduto() const;

    // Standard weight (U_ImpressaoEtiquetasPesoPadrao.cpp).
    void conectaPesoPadrao();
    bool PesoPadraoSobraLote() const;
    void seguePesagemAutomaticaLinha(bool entradaProduto);
    void ndtPesoPadraoEnter();
    bool ndtPesoPadraoKeyPress(QKeyEvent *key);
    void validaPesoPadraoVariavel();

    // Multiple labels (U_ImpressaoEtiquetasMultiplas.cpp): the weighing kept
    // while the quantity window prints its labels.
    double peso_bruto_repl = 0, peso_liq_repl = 0, tara_repl = 0;
    TF_ImpressaoEtiquetaQuantidade *F_ImpressaoEtiquetaQuantidade = nullptr;
    void conectaMultiplasEtiquetas();
    void CheckBox1Click();
    void imprimeMultiplasEtiquetas();

    // Issues qtdEtq labels of the weighed product and returns the first
    // box number; an empty numeroCaixa draws a new one.
    QString ImprimeEtiqueta(int qtdEtq, const QString &numeroCaixa, bool somenteImpressao);
    bool ImprimirEtiqueta(const QString &codigo_produto);
    double buscaLayoutImpressao();
    double buscaLayoutImpressaoSecundario();
    // Steps of the issue.
    TDataSetEstacao *dsResumo = nullptr;
    TDataSetEstacao *dsSaldoProducao = nullptr;
    void preparaDataSetsEtiqueta();
    void abreParametroNumeroEtiqueta();
    QString geraNumeroCaixa();
    void abreParametroLote(double numeroLote);
    void abreProcessoLogin();
    void pesosEtiqueta(TEtiqueta &e) const;
    void movimentoEtiqueta(TEtiqueta &e);
    void datasEtiqueta(TEtiqueta &e) const;
    void lotesAbateEtiqueta(TEtiqueta &e);
    void origemRastreioEtiqueta(TEtiqueta &e) const;
    void resumoEtiqueta(const QString &numeroCaixa, double pesoLiquido);

    // Scale and weighing cycle
    // The chosen scale: its serial port (one of FListaDeBalanca) or its TCP
    // client, and what its readings see of the station.
    TComPort *ComPortBalanca = nullptr;
    QTcpSocket *ssClientBalanca = nullptr;
    TComDataPacket pacotesRede; // a fixed-model scale's text on the network, cut as on the serial line
    TContextoPesagem contextoPesagem;
    TLeituraBalanca leituraBalanca{parametroPeriferico, contextoPesagem, *this};
    QTimer Timer1;         // connection lamp, 500 ms
    QTimer Timer2;         // weight file, 500 ms
    QTimer TimerLeitorUSB; // unfinished keyboard-wedge barcode, 200 ms
    QTimer TimerProntoPrix; // a Prix scale is asked again after a label's pause
    QString DadosEntrada;  // the barcode reader's packet being handled
    bool vContinuar = false;
    double vTaraTotalRecipiente = 0;
    int vUtilizaEmbalagemPlastica = 0;
    QString codigo_produto_new_pecas, codigo_produto_old_pecas;
    struct TEtiquetaPorcionado {
        int codigoProduto = 0;
        double pesoBruto = 0, pesoLiquido = 0;
        int quantidadePeca = 0;
        QDate dataProducao;
    } etiquetaPorcionado;
    TDadosConsulta Q_Tara;
    // The label issue of a confirmed weighing (the station's ImprimeEtiqueta).
    std::function<void()> aoConfirmar;

    void cmbBalancaClick();
    void ConectaBalanca(const TParametrizacaoPeriferico &Settings);
    void ConfiguraBalanca();
    void AjustaSeparadoresDecimais();
    void ComDataPacketBalancaPacket(QObject *Sender, const QString &Str);
    void ssClientBalancaRead();
    void ssClientBalancaError(int &ErrorCode);
    void Liga();
    void Desliga();
    void Timer1Timer();
    void Timer2Timer();
    void DataPacketLeitorPacket(const QString &Str);
    void TimerLeitorUSBTimer();
    void TrataLeituraSerial();
    void LocalizaProdutoEAN(const QString &codigo);
    bool ProdutoPorCodigoBarra() const;

    // How a reading shows on the station.
    void MostraPeso(const QString &bruto, const QString &liquido) override;
    void HabilitaConfirmacao(bool habilita) override;
    void ConfirmaPesoEstavel() override;
    void Atualiza_Tara() override;
    double TaraMostrada() const override;

    void AtualizaPesoPadrao();
    void ConfiguraPesoPadraoProduto(bool entradaProduto);
    void CheckBox5Click();
    void ndtPesoPadraoExit();
    void BitBtn31Click(QObject *Sender = nullptr);
    void VerificaQuantidadeProduzida();
    bool ProtocoloPrix() const;
    bool pedePesoPrix() const;
    bool aguardaPesagemPrix();
    bool DetalhesAbertos() const { return !Q_DetalhesProduto.Vazio(); }
    void montaBalanca();
    void escolheBalanca(bool aguardaRede);
    void conectaBalanca(const TParametrizacaoPeriferico &Settings, bool aguardaRede);
    QString arquivoBalanca() const;
    void atualizaContextoPesagem();
    bool leituraIgnorada() const;
    void despachaLeitura(const QString &leitura);
    void desligaBalanca();
    void recusaProduto(const QString &texto, int tamanhoFonte);
    void abreDetalhesProduto();
    void ajustaPecas();
    void rearmaPesagem();
    bool itemConcluido() const;
    TEtiquetasLidas *separaEtiquetasLidas();
    void preparaProximaPesagem();
    void esquecePorcionado();
    bool leEtiquetaPorcionado();
    bool carregaProduto();
    bool materialBloqueado(double material);

    // Product codes: the keys of the product edit (barcodes, QR codes,
    // internal labels), the internal labels read, the order barcode, the
    // product search and the piece quantity.
    friend class TF_ImpressaoEtiquetaConferencia;
    // The Enter and key handlers of the station's fields; released first
    // when the station goes.
    TEventosCampo *eventosCampo = nullptr;
    TEtiquetasLidas qEtq;
    bool v_lerQRCODE = false, v_utilizaQRCODE = false;
    void montaCodigosProduto();
    void desmontaCodigosProduto();
    // Enter in the product, order barcode and pieces fields is theirs.
    bool FormKeyPress(QKeyEvent *key) override;
    bool Edit2KeyDown(QKeyEvent *Key);
    bool Edit2KeyPress(QKeyEvent *Key);
    void Edit2Change();
    void Edit2Enter();
    void leEtiquetaInternaLida();
    bool ConfereEtiquetasInternas(bool conferir);
    bool cancelaEtiquetasLidas(const QString &produtoAnterior);
    void perguntaSubstituiOrdem();
    void teclaF3();
    void edtEtiquetaExit();
    bool edtEtiquetaKeyPress(QKeyEvent *Key);
    void recusaEtiquetaOrdem();
    void SpeedButton1Click();
    void AdrockSpinEdit1Enter();
    void AdrockSpinEdit1Change();
    bool AdrockSpinEdit1KeyDown(QKeyEvent *Key);
    void AdrockSpinEdit1Exit();

signals:
    // A weighing confirmation begins (button, F5, the scale's answer or a
    // stable weight with automatic weighing).
    void confirmacaoPesagem();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    Ui_ImpressaoEtiquetas ui;
    QLocale localeAnterior;
    QString linhaAnterior; // line text at the last line change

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
    void abreBalancas();
    void leDispositivos();
    void montaListaDeBalanca();
    void fechaPortasBalanca();
    void desligaConfirmacao();
    void ajustaOrigem(bool captionEmbutidos);
    void verificaTipoMovimento();
    void travaEstacao();
    void configuraPesoPadrao();
    void verificaCodigoFabrica();
    void aplicaRegraEstorno();
    void mensagemEstacao(const QString &texto, int tamanhoFonte, bool noRotulo = false, bool vermelho = false);
    void escolheFiltroEstacao();
    void listaOrdensLinha();
    void reconstroiOrdens(const TDadosConsulta &ordens);
    void mostraOrdens();
    void posicionaOrdem(double idTabelaPcp);
    void verificaOrdemEscolhida();
    void atualizaListaProdutos();
    void mostraListaProdutos();
    void mostraResumo();
    void mostraPesoZerado();
    void habilitaPallet(bool habilitar);
    bool layoutPalletHomogeneoAtivo();
    TCriterioOrdem criterioOrdem(const QString &codigoProduto) const;

};

extern TF_ImpressaoEtiquetas *F_ImpressaoEtiquetas;
