// The weighing cycle on the real station: a scale simulator on a
// pseudo-terminal (as a numbered COM port) or on TCP streams readings, the
// station shows them and confirms a new stable weighing once.
#include "PseudoTerminal.h"
#include "ScaleSimulatorProcess.h"
#include "PlantaTeste.h"
#include "ScriptedInteraction.h"
#include "EstacaoTeste.h"
#include "TestHostDatabase.h"

#include "entry/U_KORVA.h"
#include "station/U_ImpressaoEtiquetas.h"
#include "station/U_ImpressaoEtiquetasLogin.h"

#include <DemoPlant.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// How long a reading, a lamp or a line is waited for: long enough for a
// machine whose cores are busy with other builds.
constexpr int kEspera = 30000;
constexpr int kLinha = 10;
constexpr int kOrdem = 100;
constexpr int kItem = 1000;
const QString kPortaSerial = QStringLiteral("COM7");

// One company, a deboning line with an order for products 1001 (with an
// EAN and a 0.5 kg box) and 1002 (no EAN), a production movement type, and
// this workstation with one scale of the given model and routine, on the
// given connection ("S": COM7; "I": 127.0.0.1 and the port).
struct Planta {
    TestHostDatabase host;

    Planta(const QString &comunicacao, quint16 portaIp, const QString &modelo, const QString &rotina)
    {
        host.syncLibrary();
        PlantaTeste planta(host);
        planta.empresa(1, QStringLiteral("Sul"));
        planta.operadorDaEmpresa(1);
        planta.funcionario({QStringLiteral("IMPRIMIR_ETIQUETA_DESOSSA")});
        exec("INSERT INTO KORVA_PCP.LINHA_PRODUCAO (ID_LINHA_PRODUCAO, CODIGO_EMPRESA, DESCRICAO, TIPO_PROCESSO, "
             "POSSUI_ETAPAS_PRODUCAO, CODIGO_FABRICA) VALUES (?, 1, 'Desossa', 'D', 0, 'F1')", {kLinha});
        planta.linhaDoOperador(kLinha);
        planta.movimentoDeProducao();
        exec("INSERT INTO KORVA_PCP.PARAMETROS (ID_PARAMETROS, CODIGO_EMPRESA, PRODUCAO, DIAS_LIMITE_PRODUCAO) "
             "VALUES (1, 1, 51, 3)");
        planta.loteDaDesossa();
        planta.caixaEmQuilos();
        exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, "
             "PESO_BRUTO, ID_EMBALAGEM, CODIGO_MATERIAL) VALUES (1, '1001', 'Picanha', 'KG', 1, 1, 501), "
             "(2, '1002', 'Alcatra', 'KG', 1, 1, 502)");
        exec("INSERT INTO KORVA_VEN.PRODUTO_EAN (SEQUENCIAL_PRODUTO, CODIGO_EAN, CODIGO_EMPRESA, PADRAO) "
             "VALUES (1, '7890000000011', 1, '13')");
        exec("INSERT INTO KORVA_PCP.TABELA_PCP (ID_TABELA_PCP, CODIGO_EMPRESA, ID_LINHA_PRODUCAO, DESCRICAO, "
             "PRIORIDADE) VALUES (?, 1, ?, 'OP Desossa', 1)", {kOrdem, kLinha});
        planta.ordemAberta(kOrdem, 1);
        exec("INSERT INTO KORVA_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, CODIGO_PRODUTO, ID_PROCESSO, "
             "QUANTIDADE_PRODUZIR) VALUES (?, ?, '1001', 0, 100), (?, ?, '1002', 0, 100)",
             {kItem, kOrdem, kItem + 1, kOrdem});

        exec("INSERT INTO KORVA_PCP.BALANCA (ID_BALANCA, NOME_MODELO_BALANCA, ROTINA) VALUES (1, ?, ?)",
             {modelo, rotina});
        planta.estacao(7, 1);
        exec("INSERT INTO KORVA_PCP.PARAMETRO_BALANCA_ITEM (ID_PARAMETRO_BALANCA_ITEM, ID_PARAMETRO_BALANCA, "
             "ID_BALANCA, DESCRICAO_BALANCA, COMUNICACAO, PORTA, IP, IP_PORTA, BITS_SEGUNDOS, BITS_DADOS, "
             "INICIO_STRING, FIM_STRING, CARACTER_ESTAB, CARACTER_ZERADA, NUMERO_DECIMAIS, PADRAO) "
             "VALUES (70, 7, 1, 'Balança', ?, ?, ?, ?, 9600, 8, 2, 3, 'E', 'I', 3, 1)",
             {comunicacao, comunicacao == QLatin1String("S") ? QVariant(kPortaSerial) : QVariant(),
              comunicacao == QLatin1String("I") ? QVariant(QStringLiteral("127.0.0.1")) : QVariant(),
              comunicacao == QLatin1String("I") ? QVariant(portaIp) : QVariant()});
    }

    void exec(const char *sql, const QVariantList &valores = {}) { host.exec(QString::fromUtf8(sql), valores); }
};



// A simulated scale of the model, on a pseudo-terminal named COM7 or on a
// free TCP port; its readings are typed on its standard input.
struct Balanca {
    ScaleSimulatorProcess simulador;
    QString transporte;

    Balanca(const QString &modelo, const QString &transporte_)
        : simulador(transporte_ == QLatin1String("S")
                        ? QStringList{QStringLiteral("--model"), modelo, QStringLiteral("--rate"), QStringLiteral("20")}
                        : QStringList{QStringLiteral("--model"), modelo, QStringLiteral("--rate"), QStringLiteral("20"),
                                      QStringLiteral("--tcp"), QStringLiteral("0")}),
          transporte(transporte_)
    {
        if (transporte == QLatin1String("S"))
            qputenv("KORVA_PORT_COM7", simulador.where().toLocal8Bit());
    }
    ~Balanca() { qunsetenv("KORVA_PORT_COM7"); }

    quint16 portaIp() const { return transporte == QLatin1String("I") ? simulador.tcpPort() : 0; }
    void envia(const QString &leitura) { simulador.process().write((leitura + u'\n').toLatin1()); }
};

// The packets the station's scale line cuts, whichever the transport.
TComDataPacket &pacotesDa(TF_ImpressaoEtiquetas &estacao, const QString &transporte)
{
    return transporte == QLatin1String("S") ? estacao.PacotesBalanca() : estacao.PacotesRede();
}

// What reaches the station from its scale, read or not: the serial line's
// packets, the network scale's text.
std::unique_ptr<QSignalSpy> chegadasDa(TF_ImpressaoEtiquetas &estacao, const QString &transporte)
{
    if (transporte == QLatin1String("S"))
        return std::make_unique<QSignalSpy>(&estacao.PacotesBalanca(), &TComDataPacket::Packet);
    return std::make_unique<QSignalSpy>(estacao.ConexaoRede(), &QTcpSocket::readyRead);
}

} // namespace

class TstPesagemEstacao : public QObject {
    Q_OBJECT

private slots:
    void toledoReadings_data();
    void toledoReadings();
    void packetsIgnored_data();
    void packetsIgnored();
    void productCodes_data();
    void productCodes();
    void descriptionFontBySize_data();
    void descriptionFontBySize();
    void weightFileScaleBackOnAfterRefusal();
    void demoPlantShowsLiveWeights();
    void failedSerialLineIsReopened();
    void networkScaleLampAndReconnection();
    void standardWeightConfirmed();
    void producedItemIsClosed_data();
    void producedItemIsClosed();
    void prixWeighsWhenAsked();
    void portionedBoxLeavesTheEntry();
    void networkScaleWhileReadingsAreIgnored();
};

void TstPesagemEstacao::toledoReadings_data()
{
    QTest::addColumn<QString>("transporte");
    QTest::addColumn<QStringList>("leituras");
    QTest::addColumn<bool>("automatica");
    QTest::addColumn<bool>("pronta");      // the lamp after the readings
    QTest::addColumn<int>("confirmacoes"); // before the operator acts
    const QStringList estavel{QStringLiteral("0:s"), QStringLiteral("12.5:s")};
    const QStringList oscilando{QStringLiteral("0:s"), QStringLiteral("12.5:u")};
    for (const QString &transporte : {QStringLiteral("S"), QStringLiteral("I")}) {
        const QByteArray via = transporte == QLatin1String("S") ? "serial" : "network";
        QTest::newRow(via + ": stable after zero confirms once") << transporte << estavel << true << false << 1;
        QTest::newRow(via + ": oscillating confirms nothing") << transporte << oscilando << true << false << 0;
        QTest::newRow(via + ": stable without automatic weighing waits for F5")
            << transporte << estavel << false << true << 0;
    }
}

void TstPesagemEstacao::toledoReadings()
{
    QFETCH(QString, transporte);
    QFETCH(QStringList, leituras);
    QFETCH(bool, automatica);
    QFETCH(bool, pronta);
    QFETCH(int, confirmacoes);
    Balanca balanca(QStringLiteral("toledo"), transporte);
    QVERIFY(balanca.simulador.started());
    Planta planta(transporte, balanca.portaIp(), QStringLiteral("TOLEDO"), QStringLiteral("F"));
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, kLinha, [&](TF_ImpressaoEtiquetas &estacao) {
        int confirmadas = 0;
        estacao.AoConfirmarPesagem([&] { ++confirmadas; });
        QTRY_VERIFY(estacao.tela().StatusBalanca->isChecked());
        entraProduto(estacao, QStringLiteral("1001"));
        QVERIFY(estacao.Pesagem().pesagemAtiva);
        QCOMPARE(estacao.tela().lblTara->text(), QStringLiteral("0.500"));
        estacao.tela().CheckBox2->setChecked(automatica);
        QSignalSpy pacotes(&pacotesDa(estacao, transporte), &TComDataPacket::Packet);
        // Each reading is seen several times before the next: the display
        // may already show the weight (zero) before the scale sends it.
        for (const QString &leitura : leituras) {
            balanca.envia(leitura);
            const QString peso = QString::number(leitura.section(u':', 0, 0).toDouble(), 'f', 3);
            QTRY_COMPARE(estacao.tela().lblPesoBruto->text(), peso);
            const int vistos = pacotes.count();
            QTRY_VERIFY(pacotes.count() >= vistos + 3);
        }
        // Several more equal readings change nothing.
        const int vistos = pacotes.count();
        QTRY_VERIFY(pacotes.count() >= vistos + 4);
        QCOMPARE(confirmadas, confirmacoes);
        QCOMPARE(estacao.tela().LedConfirma->isChecked(), pronta);
        QCOMPARE(estacao.tela().BitBtn3->isEnabled(), pronta);
        QCOMPARE(estacao.tela().lblPesoLiq->text(), QStringLiteral("12.000"));
        if (pronta) {
            QTest::keyClick(&estacao, Qt::Key_F5);
            QCOMPARE(confirmadas, 1);
            QCOMPARE(estacao.Pesagem().Peso_Gravar, 12.0);
            // The box is still on the scale: its readings go on, and a
            // second F5 labels nothing until the scale has been emptied;
            // the operator hears that the key was refused.
            const int confirmado = pacotes.count();
            QTRY_VERIFY_WITH_TIMEOUT(pacotes.count() >= confirmado + 6, kEspera);
            QVERIFY(!estacao.tela().LedConfirma->isChecked());
            QCOMPARE(mensagens(operador), QStringList());
            QTest::keyClick(&estacao, Qt::Key_F5);
            QCOMPARE(confirmadas, 1);
            QCOMPARE(mensagens(operador), QStringList{QString()});
            QCOMPARE(avisos(operador), QStringList());
            return;
        }
    });
    if (!pronta)
        QCOMPARE(mensagens(operador), QStringList());
}

void TstPesagemEstacao::packetsIgnored_data()
{
    QTest::addColumn<QString>("transporte");
    QTest::addColumn<QString>("modelo");
    QTest::addColumn<bool>("pesoPadrao");
    for (const QString &transporte : {QStringLiteral("S"), QStringLiteral("I")}) {
        const QByteArray via = transporte == QLatin1String("S") ? "serial" : "network";
        QTest::newRow(via + ": standard weight checked") << transporte << QStringLiteral("TOLEDO") << true;
        QTest::newRow(via + ": unknown model with a fixed routine") << transporte << QStringLiteral("BALMAX") << false;
    }
}

// Readings the station ignores change nothing, and are gone: once "Peso
// Padrão" is unchecked the station shows what the scale weighs now, not a
// box weighed while it was checked.
void TstPesagemEstacao::packetsIgnored()
{
    QFETCH(QString, transporte);
    QFETCH(QString, modelo);
    QFETCH(bool, pesoPadrao);
    Balanca balanca(QStringLiteral("toledo"), transporte);
    QVERIFY(balanca.simulador.started());
    Planta planta(transporte, balanca.portaIp(), modelo, QStringLiteral("F"));
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, kLinha, [&](TF_ImpressaoEtiquetas &estacao) {
        int confirmadas = 0;
        estacao.AoConfirmarPesagem([&] { ++confirmadas; });
        QTRY_VERIFY_WITH_TIMEOUT(estacao.tela().StatusBalanca->isChecked(), kEspera);
        entraProduto(estacao, QStringLiteral("1001"));
        estacao.tela().CheckBox2->setChecked(true);
        estacao.tela().CheckBox5->setChecked(pesoPadrao);
        const QString bruto = estacao.tela().lblPesoBruto->text();
        const auto chegadas = chegadasDa(estacao, transporte);
        balanca.envia(QStringLiteral("0:s"));
        QTRY_VERIFY_WITH_TIMEOUT(chegadas->count() >= 4, kEspera);
        balanca.envia(QStringLiteral("12.5:s"));
        const int vistos = chegadas->count();
        QTRY_VERIFY_WITH_TIMEOUT(chegadas->count() >= vistos + 6, kEspera);
        QCOMPARE(estacao.tela().lblPesoBruto->text(), bruto);
        QCOMPARE(estacao.LeituraBalanca().Nova_Pesagem, false);
        QVERIFY(!estacao.tela().LedConfirma->isChecked());
        if (!pesoPadrao) {
            QCOMPARE(confirmadas, 0);
            return;
        }
        estacao.tela().CheckBox5->setChecked(false);
        balanca.envia(QStringLiteral("7:u"));
        QTRY_COMPARE_WITH_TIMEOUT(estacao.tela().lblPesoBruto->text(), QStringLiteral("7.000"), kEspera);
        QCOMPARE(confirmadas, 0);
    });
}

void TstPesagemEstacao::productCodes_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<bool>("porLeitor"); // the serial barcode reader, products identified by barcode
    QTest::addColumn<QString>("descricao");
    QTest::addColumn<int>("pecas");
    QTest::addColumn<QStringList>("avisos");
    QTest::addColumn<bool>("semOrdem"); // a code that is no product leaves no lot and no order shown
    const QString portionado = QStringLiteral("F00001001012500012000005150120260");
    QTest::newRow("product code") << QStringLiteral("1001") << false << QStringLiteral("Picanha") << 1 << QStringList()
                                  << false;
    QTest::newRow("EAN-13 typed") << QStringLiteral("7890000000011") << false << QStringLiteral("Picanha") << 1
                                  << QStringList() << false;
    QTest::newRow("EAN-13 from the reader") << QStringLiteral("7890000000011") << true << QStringLiteral("Picanha")
                                            << 1 << QStringList() << false;
    QTest::newRow("portioned barcode") << portionado.left(32) << false << QStringLiteral("Picanha") << 5
                                       << QStringList() << false;
    QTest::newRow("portioned barcode too short")
        << portionado.left(31) << false << QString() << 0
        << QStringList{QStringLiteral("Código de Barras de Porcionados inválido!")} << true;
    QTest::newRow("unknown product") << QStringLiteral("9999") << false << QString() << 0
                                     << QStringList{QStringLiteral("Não existe Ordem de Produção ativa para o Produto 9999!")}
                                     << false;
    QTest::newRow("unknown EAN-13 from the reader")
        << QStringLiteral("7890000009999") << true << QString() << 0
        << QStringList{QStringLiteral("Produto não localizado. Verifique o código GTIN-13 informado.")} << false;
    QTest::newRow("product without EAN") << QStringLiteral("1002") << false << QString() << 0
                                         << QStringList{QStringLiteral("É necessário configurar o código EAN no "
                                                                       "Cadastro de Produto!")}
                                         << true;
}

void TstPesagemEstacao::productCodes()
{
    QFETCH(QString, codigo);
    QFETCH(bool, porLeitor);
    QFETCH(QString, descricao);
    QFETCH(int, pecas);
    QFETCH(QStringList, avisos);
    QFETCH(bool, semOrdem);
    Planta planta(QStringLiteral("I"), 1, QStringLiteral("TOLEDO"), QStringLiteral("F"));
    if (porLeitor)
        planta.exec("UPDATE KORVA_PCP.LINHA_PRODUCAO SET IDENTIFICA_PRODUTO_PRODUZIR = 'B', "
                    "LOCALIZA_OP_SAID_PROD_CODBARRA = 0");
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, kLinha, [&](TF_ImpressaoEtiquetas &estacao) {
        estacao.Habilita_Desabilita_Botoes(true);
        estacao.tela().Label22->setText(QStringLiteral("7"));
        estacao.tela().Label16->setText(QStringLiteral("Lote da desossa"));
        if (porLeitor) {
            estacao.DataPacketLeitorPacket(codigo);
        } else {
            estacao.tela().Edit2->setText(codigo);
            estacao.Edit2Exit();
        }
        QCOMPARE(estacao.tela().Label5->text(), descricao);
        QCOMPARE(estacao.DetalhesAbertos(), !descricao.isEmpty());
        QCOMPARE(estacao.Pesagem().pesagemAtiva, !descricao.isEmpty());
        if (semOrdem) {
            QCOMPARE(estacao.tela().Label22->text(), QString());
            QCOMPARE(estacao.tela().Label16->text(), QString());
            QCOMPARE(estacao.OrdemSelecionada(), 0.0);
            // Leaving the product empty shows the order again.
            estacao.tela().Edit2->clear();
            estacao.Edit2Exit();
            QCOMPARE(estacao.OrdemSelecionada(), double(kOrdem));
        }
        if (descricao.isEmpty())
            return;
        QCOMPARE(estacao.ProdutoOrdem().vIdTabelaPcP, double(kOrdem));
        QCOMPARE(estacao.DetalhesProduto().Campo(QStringLiteral("ID_ITEM_TABELA_PCP")).toInt(), kItem);
        QCOMPARE(estacao.tela().AdrockSpinEdit1->value(), pecas);
    });
    QCOMPARE(::avisos(operador), avisos);
}

void TstPesagemEstacao::descriptionFontBySize_data()
{
    QTest::addColumn<int>("tamanho");
    QTest::addColumn<int>("fonte");
    QTest::newRow("30 characters") << 30 << 24;
    QTest::newRow("31 characters") << 31 << 21;
    QTest::newRow("40 characters") << 40 << 21;
    QTest::newRow("41 characters") << 41 << 18;
}

// The longer the product's description, the smaller it is shown.
void TstPesagemEstacao::descriptionFontBySize()
{
    QFETCH(int, tamanho);
    QFETCH(int, fonte);
    Planta planta(QStringLiteral("I"), 1, QStringLiteral("TOLEDO"), QStringLiteral("F"));
    const QString descricao = QStringLiteral("Picanha ").leftJustified(tamanho, u'x');
    planta.host.exec(QStringLiteral("UPDATE KORVA_VEN.PRODUTO SET DESCRICAO = ? WHERE SEQUENCIAL_PRODUTO = 1"),
                     {descricao});
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, kLinha, [&](TF_ImpressaoEtiquetas &estacao) {
        entraProduto(estacao, QStringLiteral("1001"));
        QCOMPARE(estacao.tela().Label5->text(), descricao);
        QCOMPARE(estacao.tela().Label5->font().pointSize(), fonte);
    });
    QCOMPARE(mensagens(operador), QStringList());
}

// With automatic weighing from a weight file, a refused product switches
// the scale off; the next product switches it on again.
void TstPesagemEstacao::weightFileScaleBackOnAfterRefusal()
{
    QTemporaryDir pasta;
    Planta planta(QStringLiteral("I"), 1, QStringLiteral("TOLEDO"), QStringLiteral("F"));
    planta.exec("DELETE FROM KORVA.CONFIG_KORVA");
    planta.host.exec(QStringLiteral("INSERT INTO KORVA.CONFIG_KORVA (ARQUIVO_BALANCA) VALUES (?)"),
                     {pasta.filePath(QStringLiteral("peso.txt"))});
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, kLinha, [&](TF_ImpressaoEtiquetas &estacao) {
        estacao.tela().CheckBox2->setChecked(true);
        entraProduto(estacao, QStringLiteral("1002"));
        QVERIFY(!estacao.tela().b_Liga->isChecked());
        entraProduto(estacao, QStringLiteral("1001"));
        QCOMPARE(estacao.tela().Label5->text(), QStringLiteral("Picanha"));
        QVERIFY(estacao.tela().b_Liga->isEnabled());
        QVERIFY(estacao.tela().b_Liga->isChecked());
    });
    QCOMPARE(avisos(operador),
             QStringList{QStringLiteral("É necessário configurar o código EAN no Cadastro de Produto!")});
}

// The demo workstation's network Toledo (here on a free port instead of
// 9101) streams to a station logged in on "Desossa Bovinos".
void TstPesagemEstacao::demoPlantShowsLiveWeights()
{
    Balanca balanca(QStringLiteral("toledo"), QStringLiteral("I"));
    QVERIFY(balanca.simulador.started());
    TestHostDatabase host;
    hostdb::createDemoPlant(host.location(), QLatin1String(TestHostDatabase::kUser), host.password());
    host.syncLibrary();
    host.exec(QStringLiteral("UPDATE KORVA_PCP.PARAMETRO_BALANCA_ITEM SET IP_PORTA = ? WHERE ID_PARAMETRO_BALANCA_ITEM = 1"),
              {balanca.portaIp()});
    const QByteArray estacaoAnterior = qgetenv("ClientName");
    qputenv("ClientName", "BALANCA-DEMO");
    ScriptedInteraction operador;
    abreEstacao(host, operador, 1, [&](TF_ImpressaoEtiquetas &estacao) {
        QCOMPARE(estacao.tela().DBLookupComboBox2->currentText(), QStringLiteral("Desossa Bovinos"));
        QTRY_VERIFY(estacao.tela().StatusBalanca->isChecked());
        entraProduto(estacao, QStringLiteral("1001"));
        QCOMPARE(estacao.tela().Label5->text(), QStringLiteral("Picanha resfriada"));
        balanca.envia(QStringLiteral("0:s"));
        QTRY_COMPARE(estacao.tela().lblPesoBruto->text(), QStringLiteral("0.000"));
        balanca.envia(QStringLiteral("18.35:s"));
        QTRY_COMPARE(estacao.tela().lblPesoBruto->text(), QStringLiteral("18.350"));
        QCOMPARE(estacao.tela().lblPesoLiq->text(), QStringLiteral("17.850"));
    });
    qputenv("ClientName", estacaoAnterior);
    QCOMPARE(mensagens(operador), QStringList());
}

// COM7 is a link to a pseudo-terminal. When that terminal goes, the
// station's port fails and is closed (the lamp goes off); once the link
// leads to a new terminal the station opens the line again and reads it.
void TstPesagemEstacao::failedSerialLineIsReopened()
{
    QTemporaryDir pasta;
    const QString com7 = pasta.filePath(QStringLiteral("com7"));
    auto primeira = std::make_unique<PseudoTerminal>();
    QVERIFY(QFile::link(primeira->path(), com7));
    qputenv("KORVA_PORT_COM7", com7.toLocal8Bit());
    Planta planta(QStringLiteral("S"), 0, QStringLiteral("TOLEDO"), QStringLiteral("F"));
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, kLinha, [&](TF_ImpressaoEtiquetas &estacao) {
        QTRY_VERIFY_WITH_TIMEOUT(estacao.tela().StatusBalanca->isChecked(), kEspera);
        entraProduto(estacao, QStringLiteral("1001"));
        primeira->write(QByteArray("\x02" "0E 001000\x03"));
        QTRY_COMPARE_WITH_TIMEOUT(estacao.tela().lblPesoBruto->text(), QStringLiteral("1.000"), kEspera);

        primeira.reset();
        QTRY_VERIFY_WITH_TIMEOUT(!estacao.tela().StatusBalanca->isChecked(), kEspera);
        QVERIFY(!estacao.PortaBalanca()->isOpen());

        auto segunda = std::make_unique<PseudoTerminal>();
        QVERIFY(QFile::remove(com7));
        QVERIFY(QFile::link(segunda->path(), com7));
        QTRY_VERIFY_WITH_TIMEOUT(estacao.tela().StatusBalanca->isChecked(), kEspera);
        segunda->write(QByteArray("\x02" "0E 002000\x03"));
        QTRY_COMPARE_WITH_TIMEOUT(estacao.tela().lblPesoBruto->text(), QStringLiteral("2.000"), kEspera);
    });
    qunsetenv("KORVA_PORT_COM7");
    QCOMPARE(mensagens(operador), QStringList());
}

// The scale lamp and the confirmation lamp are indicator lights that stay
// check boxes by name and state for operator scripts; the operator cannot
// switch them. A network scale that goes away turns its lamp red with the
// state in words; the station calls it again by itself and the lamp comes
// back once the scale answers.
void TstPesagemEstacao::networkScaleLampAndReconnection()
{
    QTcpServer balanca;
    QVERIFY(balanca.listen(QHostAddress::LocalHost));
    const quint16 porta = balanca.serverPort();
    Planta planta(QStringLiteral("I"), porta, QStringLiteral("TOLEDO"), QStringLiteral("F"));
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, kLinha, [&](TF_ImpressaoEtiquetas &estacao) {
        auto *lampadaBalanca = estacao.findChild<QCheckBox *>(QStringLiteral("StatusBalanca"));
        auto *lampadaConfirma = estacao.findChild<QCheckBox *>(QStringLiteral("LedConfirma"));
        QVERIFY(qobject_cast<TLampada *>(lampadaBalanca));
        QVERIFY(qobject_cast<TLampada *>(lampadaConfirma));
        QTRY_VERIFY_WITH_TIMEOUT(lampadaBalanca->isChecked(), 30000);
        QCOMPARE(estacao.tela().lblEstadoBalanca->text(), QStringLiteral("Conectada"));
        QVERIFY(!estacao.tela().StatusBalanca->falha());

        QVERIFY(!lampadaConfirma->isChecked());
        QTest::mouseClick(lampadaConfirma, Qt::LeftButton);
        QVERIFY(!lampadaConfirma->isChecked());

        balanca.close();
        for (QTcpSocket *conexao : balanca.findChildren<QTcpSocket *>())
            conexao->abort();
        QTRY_VERIFY_WITH_TIMEOUT(estacao.tela().StatusBalanca->falha(), 30000);
        QVERIFY(!lampadaBalanca->isChecked());
        QCOMPARE(estacao.tela().lblEstadoBalanca->text(), QStringLiteral("Sem conexão"));

        QVERIFY(balanca.listen(QHostAddress::LocalHost, porta));
        QTRY_VERIFY_WITH_TIMEOUT(lampadaBalanca->isChecked(), 30000);
        QVERIFY(!estacao.tela().StatusBalanca->falha());
        QCOMPARE(estacao.tela().lblEstadoBalanca->text(), QStringLiteral("Conectada"));
    });
    QCOMPARE(mensagens(operador), QStringList());
}

// A product weighed by its standard weight: 12 kg net in a 0.5 kg box.
void TstPesagemEstacao::standardWeightConfirmed()
{
    Planta planta(QStringLiteral("I"), 1, QStringLiteral("TOLEDO"), QStringLiteral("F"));
    planta.exec("UPDATE KORVA_RH.FUNCIONARIO SET UTILIZA_PESO_PADRAO = 1");
    planta.exec("UPDATE KORVA_VEN.PRODUTO SET PERMITE_PESO_PADRAO = 1, TIPO_PESO_PADRAO = 'A', PESO_LIQUIDO = 12 "
                "WHERE SEQUENCIAL_PRODUTO = 1");
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, kLinha, [&](TF_ImpressaoEtiquetas &estacao) {
        int confirmadas = 0;
        estacao.AoConfirmarPesagem([&] { ++confirmadas; });
        entraProduto(estacao, QStringLiteral("1001"));
        QVERIFY(estacao.tela().CheckBox5->isChecked());
        QVERIFY(!estacao.tela().CheckBox2->isEnabled());
        QCOMPARE(estacao.tela().ndtPesoPadrao->text(), QStringLiteral("12.500"));
        QCOMPARE(estacao.tela().lblPesoBruto->text(), QStringLiteral("12.500"));
        QCOMPARE(estacao.tela().lblPesoLiq->text(), QStringLiteral("12.000"));
        estacao.ndtPesoPadraoExit();
        QVERIFY(estacao.tela().LedConfirma->isChecked());
        estacao.tela().BitBtn3->click();
        QCOMPARE(confirmadas, 1);
        QCOMPARE(estacao.Pesagem().Peso_Gravar, 12.0);
    });
    QCOMPARE(mensagens(operador), QStringList());
}

void TstPesagemEstacao::producedItemIsClosed_data()
{
    QTest::addColumn<QString>("unidade");
    QTest::addColumn<double>("quantidade");
    QTest::addColumn<double>("tolerancia");
    QTest::addColumn<QString>("situacao");
    // The item's production lots weigh 1.5 and 1.4 kg (two boxes); a 5 kg
    // lot that is not production does not count.
    QTest::newRow("by weight: 2.9 kg of 3") << QStringLiteral("KG") << 3.0 << 0.0 << QStringLiteral("A");
    QTest::newRow("by weight: 2.9 kg of 2.5") << QStringLiteral("KG") << 2.5 << 0.0 << QStringLiteral("C");
    QTest::newRow("by count: 2 boxes of 2.5") << QStringLiteral("UN") << 2.5 << 0.0 << QStringLiteral("A");
    QTest::newRow("by count: 2 boxes of 2") << QStringLiteral("UN") << 2.0 << 0.0 << QStringLiteral("C");
    QTest::newRow("by weight: 2.9 kg of 2.7 plus 10%") << QStringLiteral("KG") << 2.7 << 10.0 << QStringLiteral("A");
}

void TstPesagemEstacao::producedItemIsClosed()
{
    QFETCH(QString, unidade);
    QFETCH(double, quantidade);
    QFETCH(double, tolerancia);
    QFETCH(QString, situacao);
    Planta planta(QStringLiteral("I"), 1, QStringLiteral("TOLEDO"), QStringLiteral("F"));
    planta.exec("INSERT INTO KORVA_VEN.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, TIPO_UNIDADE_MEDIDA) VALUES ('UN', 'U')");
    planta.host.exec(QStringLiteral("UPDATE KORVA_VEN.PRODUTO SET CODIGO_UNIDADE_MEDIDA = ? WHERE SEQUENCIAL_PRODUTO = 1"),
                     {unidade});
    planta.host.exec(QStringLiteral("UPDATE KORVA_PCP.ITEM_TABELA_PCP SET QUANTIDADE_PRODUZIR = ?, TOLERANCIA = ? "
                                    "WHERE ID_ITEM_TABELA_PCP = ?"),
                     {quantidade, tolerancia, kItem});
    planta.host.exec(QStringLiteral("INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, "
                                    "PESO, ID_TABELA_PCP, ID_ITEM_TABELA_PCP, PRODUCAO) VALUES (1, '1', 1, 1.5, ?, ?, 1), "
                                    "(2, '2', 1, 1.4, ?, ?, 1), (3, '3', 1, 5, ?, ?, 0)"),
                     {kOrdem, kItem, kOrdem, kItem, kOrdem, kItem});
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, kLinha, [&](TF_ImpressaoEtiquetas &estacao) {
        entraProduto(estacao, QStringLiteral("1001"));
        estacao.VerificaQuantidadeProduzida();
    });
    QCOMPARE(planta.host.value(QStringLiteral("SELECT SITUACAO FROM KORVA_PCP.ITEM_TABELA_PCP WHERE "
                                              "ID_ITEM_TABELA_PCP = ?"), {kItem}).toString(),
             situacao);
    QCOMPARE(planta.host.value(QStringLiteral("SELECT SITUACAO FROM KORVA_PCP.ITEM_TABELA_PCP WHERE "
                                              "ID_ITEM_TABELA_PCP = ?"), {kItem + 1}).toString(),
             QStringLiteral("A"));
}

// A Prix scale on COM7 weighs when the station asks: F5 only sends the read
// command, the scale's answer confirms the box, and the station is ready to
// ask again only after the label's pause.
void TstPesagemEstacao::prixWeighsWhenAsked()
{
    ScaleSimulatorProcess simulador({QStringLiteral("--model"), QStringLiteral("prix")});
    QVERIFY(simulador.started());
    qputenv("KORVA_PORT_COM7", simulador.where().toLocal8Bit());
    Planta planta(QStringLiteral("S"), 0, QStringLiteral("PRIX"), QStringLiteral("G"));
    // The generic reading "STX S 012.500 ETX": stability at 2, the weight
    // from 4 in 7 characters with 3 decimals.
    planta.exec("UPDATE KORVA_PCP.PARAMETRO_BALANCA_ITEM SET CARACTER_ESTAB = 'S', CARACTER_ZERADA = NULL, "
                "POSICOES_ESTAB = 2, POSICOES_PESO = 4, TAMANHO_STRING = 7, NUMERO_DECIMAIS = 3, "
                "PROTOCOLO_CAPTURA_PESO = 1, COMANDO_LEITURA_BALANCA = '5'");
    simulador.process().write("12.5:s\n");
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, kLinha, [&](TF_ImpressaoEtiquetas &estacao) {
        int confirmadas = 0;
        estacao.AoConfirmarPesagem([&] { ++confirmadas; });
        entraProduto(estacao, QStringLiteral("1001"));
        QCOMPARE(estacao.tela().lblPesoBruto->text(), QStringLiteral("Aguardando pesagem..."));
        QVERIFY(estacao.tela().BitBtn3->isEnabled());

        estacao.tela().BitBtn3->click();
        QCOMPARE(confirmadas, 0);
        QTRY_COMPARE(confirmadas, 1);
        QCOMPARE(estacao.Pesagem().Peso_Gravar, 12.0);
        QVERIFY(!estacao.tela().BitBtn3->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(estacao.tela().BitBtn3->isEnabled(), 10000);
        QCOMPARE(estacao.tela().lblPesoBruto->text(), QStringLiteral("Aguardando pesagem..."));
        QCOMPARE(confirmadas, 1);
    });
    qunsetenv("KORVA_PORT_COM7");
    QCOMPARE(mensagens(operador), QStringList());
}

// A portioned box of a standard-weight product carries its weights in its
// barcode: with automatic weighing it is confirmed as soon as it is read,
// then its code leaves the entry so that it cannot be weighed twice.
void TstPesagemEstacao::portionedBoxLeavesTheEntry()
{
    Planta planta(QStringLiteral("I"), 1, QStringLiteral("TOLEDO"), QStringLiteral("F"));
    planta.exec("UPDATE KORVA_RH.FUNCIONARIO SET UTILIZA_PESO_PADRAO = 1");
    planta.exec("UPDATE KORVA_VEN.PRODUTO SET PERMITE_PESO_PADRAO = 1, TIPO_PESO_PADRAO = 'A' "
                "WHERE SEQUENCIAL_PRODUTO = 1");
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, kLinha, [&](TF_ImpressaoEtiquetas &estacao) {
        QList<double> confirmadas;
        estacao.AoConfirmarPesagem([&] { confirmadas << estacao.Pesagem().Peso_Gravar; });
        estacao.Habilita_Desabilita_Botoes(true);
        estacao.tela().CheckBox2->setChecked(true);
        // Produced today: the box's date lies within the production date limit.
        estacao.tela().Edit2->setText(QStringLiteral("F00001001012500012000005")
                                      + QDate::currentDate().toString(QStringLiteral("ddMMyyyy")) + u'0');
        estacao.Edit2Exit();
        QCOMPARE(confirmadas, QList<double>{12.0});
        QCOMPARE(estacao.tela().Edit2->text(), QString());
        QCOMPARE(estacao.tela().lblPesoLiq->text(), QStringLiteral("0.000"));
        QVERIFY(estacao.ProdutoOrdem().codigo_produto_new.isEmpty());
    });
    QCOMPARE(mensagens(operador), QStringList());
}

// While "Peso Padrão" is checked the network scale's text is read and
// dropped: nothing piles up on the line, and weighing resumes with the
// newest reading.
void TstPesagemEstacao::networkScaleWhileReadingsAreIgnored()
{
    Balanca balanca(QStringLiteral("toledo"), QStringLiteral("I"));
    QVERIFY(balanca.simulador.started());
    Planta planta(QStringLiteral("I"), balanca.portaIp(), QStringLiteral("TOLEDO"), QStringLiteral("F"));
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, kLinha, [&](TF_ImpressaoEtiquetas &estacao) {
        QTRY_VERIFY(estacao.tela().StatusBalanca->isChecked());
        entraProduto(estacao, QStringLiteral("1001"));
        estacao.tela().CheckBox2->setChecked(false);
        estacao.tela().CheckBox5->setChecked(true);
        balanca.envia(QStringLiteral("12.5:s"));
        // Another listener of the scale counts what it sent meanwhile.
        QTcpSocket ouvinte;
        ouvinte.connectToHost(QHostAddress::LocalHost, balanca.portaIp());
        QVERIFY(ouvinte.waitForConnected(10000));
        QByteArray enviado;
        QTRY_VERIFY_WITH_TIMEOUT((enviado += ouvinte.readAll()).count('\x03') >= 40, 60000);
        // The station's end of the scale's connection has nothing piled up.
        const auto *linha = estacao.findChild<QTcpSocket *>();
        QVERIFY(linha);
        QVERIFY2(linha->bytesAvailable() < 64, qPrintable(QString::number(linha->bytesAvailable())));

        balanca.envia(QStringLiteral("20:s"));
        estacao.tela().CheckBox5->setChecked(false);
        QTRY_COMPARE_WITH_TIMEOUT(estacao.tela().lblPesoBruto->text(), QStringLiteral("20.000"), 30000);
    });
}

QTEST_MAIN(TstPesagemEstacao)
#include "tst_pesagem_estacao.moc"
