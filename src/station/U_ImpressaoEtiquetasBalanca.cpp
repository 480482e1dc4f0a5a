// The station's scale: choosing and connecting it, its packets and socket
// text, the weight file, the connection lamp and the barcode reader.
#include "U_ImpressaoEtiquetas.h"


#include "U_ImpressaoEtiquetasLogin.h"

#include "devices/TComPort.h"
#include "devices/U_PortaComunicacao.h"
#include "entry/U_Erro.h"
#include "entry/U_KORVA.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTcpSocket>

namespace {

QString caractere(int codigo) { return codigo ? QString(QChar(codigo)) : QString(); }

} // namespace

// Wires the scale's events and timers; run once by the constructor.
void TF_ImpressaoEtiquetas::montaBalanca()
{
    Timer1.setInterval(500);
    Timer2.setInterval(500);
    TimerLeitorUSB.setInterval(200);
    // After a label a Prix scale is asked for the next weight when the
    // label-read timer's interval has passed.
    TimerProntoPrix.setInterval(Ui_ImpressaoEtiquetas::kIntervaloEtiquetaLida);
    TimerProntoPrix.setSingleShot(true);
    connect(&TimerProntoPrix, &QTimer::timeout, this, [this] { aguardaPesagemPrix(); });
    connect(&Timer1, &QTimer::timeout, this, [this] { ProtegeEvento([this] { Timer1Timer(); }); });
    connect(&Timer2, &QTimer::timeout, this, [this] { ProtegeEvento([this] { Timer2Timer(); }); });
    connect(&TimerLeitorUSB, &QTimer::timeout, this, [this] { ProtegeEvento([this] { TimerLeitorUSBTimer(); }); });
    connect(&ComDataPacketBalanca, &TComDataPacket::Packet, this, [this](const QString &pacote) {
        ProtegeEvento([&] { ComDataPacketBalancaPacket(&ComDataPacketBalanca, pacote); });
    });
    connect(&DataPacketLeitor, &TComDataPacket::Packet, this,
            [this](const QString &pacote) { ProtegeEvento([&] { DataPacketLeitorPacket(pacote); }); });
    connect(&pacotesRede, &TComDataPacket::Packet, this,
            [this](const QString &pacote) { ProtegeEvento([&] { despachaLeitura(pacote); }); });
    connect(ui.CheckBox5, &QCheckBox::clicked, this, [this] { ProtegeEvento([this] { CheckBox5Click(); }); });
    connect(ui.BitBtn3, &QPushButton::clicked, this, [this] { ProtegeEvento([this] { BitBtn31Click(ui.BitBtn3); }); });
    connect(ui.cmbBalanca, &QComboBox::activated, this, [this] { ProtegeEvento([this] { cmbBalancaClick(); }); });
    connect(ui.b_Liga, &QCheckBox::toggled, this, [this](bool ligado) {
        ProtegeEvento([&] { ligado ? Liga() : Desliga(); });
    });
    Timer1.start();
}

QString TF_ImpressaoEtiquetas::arquivoBalanca() const
{
    auto *login = loginDaEstacao();
    return login ? login->arquivo_balanca : QString();
}

bool TF_ImpressaoEtiquetas::ProtocoloPrix() const { return parametroPeriferico.protocoloBalancaPrix == 1; }

// A Prix scale weighs when asked: it is asked for a product entered without
// a standard weight.
bool TF_ImpressaoEtiquetas::pedePesoPrix() const
{
    return ProtocoloPrix() && !ui.CheckBox5->isChecked() && !ui.Edit2->text().trimmed().isEmpty();
}

// The station ready to ask a Prix scale; false when it is not asked.
bool TF_ImpressaoEtiquetas::aguardaPesagemPrix()
{
    if (!pedePesoPrix())
        return false;
    ui.BitBtn3->setEnabled(true);
    ui.LedConfirma->setChecked(true);
    ui.lblPesoBruto->setText(QStringLiteral("Aguardando pesagem..."));
    ui.lblPesoLiq->setText(QStringLiteral("0.000"));
    return true;
}

void TF_ImpressaoEtiquetas::cmbBalancaClick() { escolheBalanca(true); }

// The chosen scale is connected. A network scale chosen by the operator is
// given its moment to answer (and the operator is warned when it does not);
// at start-up the connection goes on in the background and the lamp tells.
void TF_ImpressaoEtiquetas::escolheBalanca(bool aguardaRede)
{
    ComDataPacketBalanca.setComPort(nullptr);
    qryBalanca.Posiciona(ui.cmbBalanca->currentIndex());
    auto *login = loginDaEstacao();
    const double empresa = login ? login->Q_Linha.Campo(QStringLiteral("CODIGO_EMPRESA")).toDouble() : 0;
    LerParametrizacaoPeriferico(int(empresa), NomeEstacao(),
                                qryBalanca.Campo(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM")).toInt(),
                                parametroPeriferico);
    if (parametroPeriferico.TerminalSemPortaSerial == 1)
        return;
    if (parametroPeriferico.TipoRotinaBalanca == QLatin1String("G"))
        ConfiguraBalanca();
    conectaBalanca(parametroPeriferico, aguardaRede);
    if (aguardaPesagemPrix()) {
        ConfiguraPesoPadraoProduto(false);
        return;
    }
    ui.lblPesoBruto->setText(QStringLiteral("0.000"));
    HabilitaConfirmacao(false);
    ConfiguraPesoPadraoProduto(false);
}

void TF_ImpressaoEtiquetas::ConectaBalanca(const TParametrizacaoPeriferico &Settings)
{
    conectaBalanca(Settings, true);
}

// A network scale's connection of the scale list; only the chosen scale's
// text is weighed, another one's is dropped.
QTcpSocket *TF_ImpressaoEtiquetas::conexaoRede()
{
    auto *cliente = new QTcpSocket(this);
    connect(cliente, &QTcpSocket::readyRead, this, [this, cliente] {
        if (cliente == ssClientBalanca)
            ProtegeEvento([this] { ssClientBalancaRead(); });
        else
            cliente->readAll();
    });
    connect(cliente, &QTcpSocket::errorOccurred, this, [this] {
        int codigo = 1;
        ssClientBalancaError(codigo);
    });
    return cliente;
}

// The chosen scale's connection is opened; the one of the scale chosen
// before is closed, so that no other line stays open and unread.
void TF_ImpressaoEtiquetas::conectaBalanca(const TParametrizacaoPeriferico &Settings, bool aguardaRede)
{
    QObject *conexao = nullptr;
    const int indice = qryBalanca.Campo(QStringLiteral("INDICE")).toInt();
    if (FListaDeBalanca && indice >= 0 && indice < FListaDeBalanca->size())
        conexao = FListaDeBalanca->at(indice);

    if (Settings.balancaComunicacao == QLatin1String("S")) {
        if (ssClientBalanca)
            FecharPorta(ssClientBalanca);
        ssClientBalanca = nullptr;
        auto *porta = qobject_cast<TComPort *>(conexao);
        if (ComPortBalanca && ComPortBalanca != porta)
            FecharPorta(ComPortBalanca);
        ComPortBalanca = porta;
        if (!ComPortBalanca)
            return;
        ComDataPacketBalanca.setComPort(ComPortBalanca);
        ComDataPacketBalanca.StartString = caractere(Settings.CaracterInicio);
        ComDataPacketBalanca.StopString = caractere(Settings.CaracterFim);
        if (ComPortBalanca->isOpen())
            ComPortBalanca->close();
        AbrirPortaBalanca(ComPortBalanca, Settings);
        TParametrizacaoPeriferico copia = Settings;
        copia.id_parametro_balanca_item = qryBalanca.Campo(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM"));
        DetectaPortaSerialBalanca(copia, *ComPortBalanca);
        return;
    }
    if (Settings.balancaComunicacao == QLatin1String("I")) {
        auto *cliente = qobject_cast<QTcpSocket *>(conexao);
        if (ComPortBalanca)
            FecharPorta(ComPortBalanca);
        ComPortBalanca = nullptr;
        if (ssClientBalanca && ssClientBalanca != cliente)
            FecharPorta(ssClientBalanca);
        ssClientBalanca = cliente;
        if (!cliente || cliente->state() == QAbstractSocket::ConnectedState)
            return;
        pacotesRede.StartString = caractere(Settings.CaracterInicio);
        pacotesRede.StopString = caractere(Settings.CaracterFim);
        pacotesRede.ResetBuffer();
        objBalanca.FStringSerial.clear();
        AbrirPortaBalanca(cliente, Settings);
        if (aguardaRede)
            VerificaConexaoSocket(*cliente);
    }
}

void TF_ImpressaoEtiquetas::ConfiguraBalanca()
{
    const TParametrizacaoPeriferico &p = parametroPeriferico;
    objBalanca.FPosicaoCaracterEstabilizacao = qint16(p.PosicoesInicioEstab);
    objBalanca.FCaracterPesoEstavel = p.CaracterEstab;
    objBalanca.FPosicaoInicioPeso = qint16(p.PosicoesInicioPeso);
    objBalanca.FTamanhoPeso = qint16(p.TamanhoString);
    objBalanca.FCasasDecimaisPeso = qint16(p.NumeroDecimais);
    objBalanca.FUtilizaEstabilizacaoBalanca = qint16(p.UtilizaEstabilizacaoBalanca);
    objBalanca.FQuantidadeVerificacoesPeso = qint16(p.QuantidadeVerificacaoPeso);
    objBalanca.FUtilizaProtocoloPrt1 = p.protocoloBalancaPrix == 1;
    objBalanca.FCaracterInicioString = p.CaracterInicio;
    objBalanca.FTamanhoBuffer = qint16(p.TamanhoBuffer);
    // The station leaves the sequence-number and protocol-2 steps off: the
    // weighing cycle keeps its own count of equal readings.
}

void TF_ImpressaoEtiquetas::AjustaSeparadoresDecimais()
{
    QLocale formato = QLocale::c();
    formato.setNumberOptions(QLocale::DefaultNumberOptions);
    QLocale::setDefault(formato);
}

// What the reading routines see of the station at this moment.
void TF_ImpressaoEtiquetas::atualizaContextoPesagem()
{
    contextoPesagem.pesagemAtiva = pesagem.pesagemAtiva;
    contextoPesagem.parametrizado = parametrizado;
    contextoPesagem.detalhesProdutoAbertos = DetalhesAbertos();
    contextoPesagem.descricaoProduto = ui.Label5->text();
    contextoPesagem.produtoInformado = !ui.Edit2->text().trimmed().isEmpty();
    contextoPesagem.limitePeso = Q_DetalhesProduto.Campo(QStringLiteral("LIMITE_PESO")).toDouble();
    contextoPesagem.validaPesoMinimoMaximo = loteProducao.validaPesoMinimoMaximo;
    contextoPesagem.p_tara = pesagem.p_tara;
    contextoPesagem.taraAgregada = pesagem.taraAgregada;
    contextoPesagem.vUtilizaEmbalagemPlastica = pesagem.vUtilizaEmbalagemPlastica;
    contextoPesagem.pesagemAutomatica = ui.CheckBox2->isChecked();
    contextoPesagem.verifica_tara = pesagem.verifica_tara;
}

bool TF_ImpressaoEtiquetas::leituraIgnorada() const
{
    return ui.CheckBox5->isChecked() || !arquivoBalanca().isEmpty();
}

void TF_ImpressaoEtiquetas::despachaLeitura(const QString &leitura)
{
    atualizaContextoPesagem();
    leituraBalanca.Despacha(leitura, parametroPeriferico.TipoRotinaBalanca,
                            qryBalanca.Campo(QStringLiteral("NOME_MODELO_BALANCA")).toString(), objBalanca);
    pesagem.Peso_Gravar = leituraBalanca.Peso_Gravar;
}

void TF_ImpressaoEtiquetas::ComDataPacketBalancaPacket(QObject *Sender, const QString &Str)
{
    AjustaSeparadoresDecimais();
    if (leituraIgnorada())
        return;
    despachaLeitura(Str);
    if (ProtocoloPrix())
        BitBtn31Click(Sender);
}

void TF_ImpressaoEtiquetas::ssClientBalancaRead()
{
    if (!ssClientBalanca)
        return;
    // The scale's text is read even while readings are ignored, and then
    // dropped: the line's buffer stays small and weighing resumes with the
    // newest readings, never with old ones.
    const QByteArray bytes = ssClientBalanca->readAll();
    if (leituraIgnorada())
        return;
    objBalanca.FUltimaLeituraBalanca = QDateTime::currentDateTime();
    // The fixed-model routines read whole packets with their start and end
    // characters; only the generic routine takes the assembled readings.
    if (parametroPeriferico.TipoRotinaBalanca != QLatin1String("G")) {
        pacotesRede.Recebe(bytes);
        return;
    }
    const QString texto = QString::fromLatin1(bytes);
    QString leitura = objBalanca.geraStringLeitura(texto);
    // Every complete reading that arrived is handled, in order.
    while (!leitura.trimmed().isEmpty()) {
        despachaLeitura(leitura);
        leitura = objBalanca.geraStringLeitura(QString());
    }
}

void TF_ImpressaoEtiquetas::ssClientBalancaError(int &ErrorCode) { ErrorCode = 0; }

// The scale switch reads the weight file, when the workstation has one.
void TF_ImpressaoEtiquetas::Liga()
{
    if (arquivoBalanca().isEmpty())
        return;
    Timer2.start();
    atualizaContextoPesagem();
    leituraBalanca.Liga(arquivoBalanca());
}

void TF_ImpressaoEtiquetas::Desliga() { Timer2.stop(); }

void TF_ImpressaoEtiquetas::Timer2Timer()
{
    auto *login = loginDaEstacao();
    atualizaContextoPesagem();
    leituraBalanca.LeArquivoPeso(arquivoBalanca(), qryBalanca.Campo(QStringLiteral("NOME_MODELO_BALANCA")).toString(),
                                 login ? login->v_origem : QString());
    pesagem.Peso_Gravar = leituraBalanca.Peso_Gravar;
}

// The lamp shows whether the scale line is up, and its state in words. A
// serial line that failed was closed by its port and a network scale that
// dropped its connection is called again: both once per tick, so the
// station reconnects by itself.
void TF_ImpressaoEtiquetas::Timer1Timer()
{
    if (ComPortBalanca && !ComPortBalanca->isOpen() && ComDataPacketBalanca.ComPort() == ComPortBalanca)
        ComPortBalanca->Open();
    // The network state is shown before calling again: a refused call
    // ends between two ticks, and the lamp shows it until the next.
    MostraEstadoBalanca();
    if (ssClientBalanca)
        ReconectaSocketBalanca(*ssClientBalanca);
}

void TF_ImpressaoEtiquetas::MostraEstadoBalanca()
{
    const bool serial = ComPortBalanca && ComDataPacketBalanca.ComPort();
    const bool rede = ssClientBalanca != nullptr;
    const bool conectada = (serial && ComPortBalanca->isOpen())
                           || (rede && ssClientBalanca->state() == QAbstractSocket::ConnectedState);
    const bool conectando = rede && !conectada && ssClientBalanca->state() != QAbstractSocket::UnconnectedState;
    ui.StatusBalanca->setChecked(conectada);
    ui.StatusBalanca->setFalha((serial || rede) && !conectada && !conectando);
    if (!serial && !rede)
        ui.lblEstadoBalanca->clear();
    else if (conectada)
        ui.lblEstadoBalanca->setText(QStringLiteral("Conectada"));
    else if (conectando)
        ui.lblEstadoBalanca->setText(QStringLiteral("Reconectando..."));
    else
        ui.lblEstadoBalanca->setText(QStringLiteral("Sem conexão"));
}

void TF_ImpressaoEtiquetas::DataPacketLeitorPacket(const QString &Str)
{
    ui.b_Liga->setChecked(false);
    ui.Edit2->clear();
    ui.Label5->clear();
    ui.AdrockSpinEdit1->setValue(0);
    DadosEntrada = Str.trimmed();
    if (!DadosEntrada.isEmpty()) {
        TrataLeituraSerial();
        ComPortLeitor->ClearBuffers();
    }
    DadosEntrada.clear();
}

void TF_ImpressaoEtiquetas::TimerLeitorUSBTimer()
{
    if (ProdutoPorCodigoBarra()) {
        produtoOrdem.codigo_produto_new.clear();
        codigoEAN13Lido.clear();
        ui.Edit2->clear();
    }
    TimerLeitorUSB.stop();
}

// The serial barcode reader's data enter the product like a typed code.
void TF_ImpressaoEtiquetas::TrataLeituraSerial()
{
    if (ProdutoPorCodigoBarra()) {
        LocalizaProdutoEAN(DadosEntrada);
        return;
    }
    ui.Edit2->setText(DadosEntrada);
    Edit2Exit();
}

bool TF_ImpressaoEtiquetas::ProdutoPorCodigoBarra() const
{
    auto *login = loginDaEstacao();
    if (!login)
        return false;
    return login->Q_Linha.Campo(QStringLiteral("LOCALIZA_OP_SAID_PROD_CODBARRA")).toDouble() == 0
           && login->Q_Linha.Campo(QStringLiteral("IDENTIFICA_PRODUTO_PRODUZIR")).toString() == QLatin1String("B");
}

// ---------------------------------------------------------------- how a reading shows

void TF_ImpressaoEtiquetas::MostraPeso(const QString &bruto, const QString &liquido)
{
    ui.lblPesoBruto->setText(bruto);
    ui.lblPesoLiq->setText(liquido);
}

void TF_ImpressaoEtiquetas::HabilitaConfirmacao(bool habilita)
{
    ui.LedConfirma->setChecked(habilita);
    ui.BitBtn3->setEnabled(habilita);
}

double TF_ImpressaoEtiquetas::TaraMostrada() const { return ui.lblTara->text().toDouble(); }
