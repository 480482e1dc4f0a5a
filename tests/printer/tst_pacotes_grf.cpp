// Printer graphic packages: the packages preselected from an order's
// layouts, the port kept for them, and their files sent one by one to real
// printer targets (the virtual label printer, files) with a history row for
// each file that arrived.
#include "ScriptedInteraction.h"
#include "TestHostDatabase.h"
#include "VirtualPrinterProcess.h"

#include "devices/TComPort.h"
#include "devices/U_PortaComunicacao.h"
#include "entry/DadosConsulta.h"
#include "entry/Query.h"
#include "entry/U_KORVA.h"
#include "labels/EscolhaPortaImpressao.h"
#include "labels/PacotesGRF.h"
#include "labels/U_ImpressaoEtiquetaInternaGRF.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// Graphic files with the bytes that a text path would change: a NUL, CR LF,
// a lone LF and bytes above 0x7F.
const QByteArray kLogo = QByteArray("~DGR:LOGO.GRF,4,1,\0\r\n\xFF\n", 23);
const QByteArray kSelo = QByteArray("~DGR:SELO.GRF,2,1,\x80\x7F\r\n");
const QByteArray kFaixa = QByteArray("~DGR:FAIXA.GRF,2,1,FF00");

// Order 10 of line 1 (company 1): item 100 prints layout 1 with layout 2 as
// its secondary; item 101 has no layout of its own (its product's material
// gives layout 3) and prints pallets on layout 4; the company's homogeneous
// pallet layout is 5. Layout 6 belongs to no item of the order.
// Packages: 1 "Logotipos" used by layouts 1 and 2 (LOGO.GRF, SELO.GRF),
// 2 "Sem uso" used by none (FAIXA.GRF), 3 "Carimbos" used by layout 3 and
// with no files, 4 "Outro cliente" used by layout 6, 5 "Pallet" used by
// layout 5 (FAIXA.GRF).
void criarPlanta(TestHostDatabase &host)
{
    host.exec(QStringLiteral("INSERT INTO KORVA_PCP.LINHA_PRODUCAO (ID_LINHA_PRODUCAO, CODIGO_EMPRESA, DESCRICAO) "
                             "VALUES (1, 1, 'Desossa')"));
    host.exec(QStringLiteral("INSERT INTO KORVA_PCP.PARAMETROS (ID_PARAMETROS, CODIGO_EMPRESA, "
                             "LAYOUT_PALLET_HOMOGENEO) VALUES (1, 1, 5)"));
    host.exec(QStringLiteral("INSERT INTO KORVA_PCP.TABELA_PCP (ID_TABELA_PCP, CODIGO_EMPRESA, ID_LINHA_PRODUCAO) "
                             "VALUES (10, 1, 1)"));
    host.exec(QStringLiteral("INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, ID_LAYOUT_EXP) "
                             "VALUES (900, 'Caixa', 3)"));
    host.exec(QStringLiteral("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_MATERIAL) "
                             "VALUES (500, 'P500', NULL), (501, 'P501', 900)"));
    host.exec(QStringLiteral("INSERT INTO KORVA_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, "
                             "CODIGO_EMPRESA, SEQUENCIAL_PRODUTO, ID_LAYOUT_EXP, ID_LAYOUT_EXP_SECUNDARIO, "
                             "ID_LAYOUT_ETIQUETA_PALLET) VALUES (100, 10, 1, 500, 1, 2, NULL), "
                             "(101, 10, 1, 501, NULL, NULL, 4)"));
    for (int layout = 1; layout <= 6; ++layout)
        host.exec(QStringLiteral("INSERT INTO KORVA_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, CODIGO_EMPRESA, DESCRICAO) "
                                 "VALUES (?, 1, ?)"),
                  {layout, QStringLiteral("Layout %1").arg(layout)});
    host.exec(QStringLiteral("INSERT INTO KORVA_PCP.PACOTE_GRF (ID_PACOTE_GRF, DESCRICAO) VALUES "
                             "(1, 'Logotipos'), (2, 'Sem uso'), (3, 'Carimbos'), (4, 'Outro cliente'), "
                             "(5, 'Pallet')"));
    host.exec(QStringLiteral("INSERT INTO KORVA_VEN.LAYOUT_EXP_GRF (ID_LAYOUT_EXP, ID_PACOTE_GRF) VALUES "
                             "(1, 1), (2, 1), (3, 3), (6, 4), (5, 5)"));
    const auto arquivo = [&](int id, int pacote, const QString &nome, const QByteArray &conteudo) {
        host.exec(QStringLiteral("INSERT INTO KORVA_PCP.ARQUIVOS_GRF (ID_ARQUIVOS_GRF, ID_PACOTE_GRF, NOME_ARQUIVO, "
                                 "ARQUIVO) VALUES (?, ?, ?, ?)"),
                  {id, pacote, nome, conteudo});
    };
    arquivo(11, 1, QStringLiteral("LOGO.GRF"), kLogo);
    arquivo(12, 1, QStringLiteral("SELO.GRF"), kSelo);
    arquivo(21, 2, QStringLiteral("FAIXA.GRF"), kFaixa);
    arquivo(51, 5, QStringLiteral("FAIXA.GRF"), kFaixa);
}

template <typename T>
T *filho(QWidget &tela, const char *nome)
{
    T *w = tela.findChild<T *>(QLatin1String(nome));
    if (!w)
        qFatal("no %s in %s", nome, qPrintable(tela.objectName()));
    return w;
}

QStringList coluna(QTableWidget *grade, int col)
{
    QStringList textos;
    for (int linha = 0; linha < grade->rowCount(); ++linha)
        textos << grade->item(linha, col)->text();
    return textos;
}

QStringList marcados(QTableWidget *grade, int colunaTexto)
{
    QStringList textos;
    for (int linha = 0; linha < grade->rowCount(); ++linha) {
        if (grade->item(linha, 0)->checkState() == Qt::Checked)
            textos << grade->item(linha, colunaTexto)->text();
    }
    return textos;
}

void marca(QTableWidget *grade, const QStringList &codigos, int colunaTexto)
{
    for (int linha = 0; linha < grade->rowCount(); ++linha)
        grade->item(linha, 0)->setCheckState(codigos.contains(grade->item(linha, colunaTexto)->text()) ? Qt::Checked
                                                                                                     : Qt::Unchecked);
}

// What the file dialog showed after each "&Enviar".
struct EnvioVisto {
    QStringList status;
    QStringList aindaMarcados;
    QString log;
};

} // namespace

class TstPacotesGrf : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void pacotesDosLayoutsDaOrdemVemMarcados();
    void selecionarDesmarcarEInverter();
    void semPortaEscolhidaNaoListaArquivos();
    void pacoteSemArquivosNaoEnvia();
    void portaGuardadaSemTocarNaConfiguracaoSerial();
    void portaDeVersaoAnterior();
    void arquivosChegamByteAByteComHistorico();
    void arquivoParaUmArquivoDeSaida();
    void portaQueFalha_data();
    void portaQueFalha();
    void falhaDeUmaLinhaNaoParaAsOutras();

private:
    QTemporaryDir pastaTrabalho;
    std::unique_ptr<TestHostDatabase> host;
    std::unique_ptr<ScriptedInteraction> operador;
    std::unique_ptr<TF_ImpressaoEtiquetaInternaGRF> pacotes;

    void abrePacotes();
    // Chooses the packages, presses "&Arquivos" and "&Enviar" `vezes` times
    // in the file dialog (which shows with every file chosen, less those in
    // `desmarcar`); `antesDeEnviar` runs once the dialog is listed.
    QList<EnvioVisto> envia(const QStringList &codigosPacotes, int vezes = 1,
                            const QStringList &desmarcar = {},
                            const std::function<void()> &antesDeEnviar = nullptr);
    int historico() const;
};

void TstPacotesGrf::initTestCase()
{
    // The working folder (PORT.INI) is this test's own.
    QVERIFY(pastaTrabalho.isValid());
    qputenv("TMPDIR", QFile::encodeName(pastaTrabalho.path()));
    qputenv("CUPS_SERVER", QFile::encodeName(pastaTrabalho.filePath(QStringLiteral("sem-spooler.sock"))));
}

void TstPacotesGrf::init()
{
    QFile::remove(ArquivoPorta());
    host = std::make_unique<TestHostDatabase>();
    host->syncLibrary();
    criarPlanta(*host);
    operador = std::make_unique<ScriptedInteraction>();
}

void TstPacotesGrf::cleanup()
{
    pacotes.reset();
    operador.reset();
    host.reset();
}

// The station's part: the order's layouts into key 99, then the dialog.
void TstPacotesGrf::abrePacotes()
{
    TDadosConsulta Q_GRF;
    AbreItensOrdemGRF(Q_GRF, 10);
    GuardaLayoutsGRF(Q_GRF);
    pacotes = std::make_unique<TF_ImpressaoEtiquetaInternaGRF>();
    pacotes->show();
}

QList<EnvioVisto> TstPacotesGrf::envia(const QStringList &codigosPacotes, int vezes, const QStringList &desmarcar,
                                       const std::function<void()> &antesDeEnviar)
{
    abrePacotes();
    marca(filho<QTableWidget>(*pacotes, "grdPacotes"), codigosPacotes, 1);
    QList<EnvioVisto> vistos;
    operador->onDialog = [&](QDialog &d) {
        if (d.objectName() != QLatin1String("F_ImpressaoEtiquetaInternaGRF_Enviar"))
            return int(QDialog::Accepted);
        d.show();
        auto *grade = filho<QTableWidget>(d, "grdArquivos");
        for (int linha = 0; linha < grade->rowCount(); ++linha) {
            if (desmarcar.contains(grade->item(linha, 1)->text()))
                grade->item(linha, 0)->setCheckState(Qt::Unchecked);
        }
        if (antesDeEnviar)
            antesDeEnviar();
        for (int i = 0; i < vezes; ++i) {
            filho<QToolButton>(d, "btnConfirmar")->click();
            vistos.append({coluna(grade, 4), marcados(grade, 1), filho<QPlainTextEdit>(d, "Memo1")->toPlainText()});
        }
        d.close();
        return int(QDialog::Accepted);
    };
    filho<QToolButton>(*pacotes, "btnConfirmar")->click();
    return vistos;
}

int TstPacotesGrf::historico() const
{
    return host->value(QStringLiteral("SELECT COUNT(*) FROM KORVA_PCP.ARQUIVOS_GRF_IMPRESSAO")).toInt();
}

// A package shared by two of the order's layouts comes chosen once and does
// not keep the packages after it from being chosen; a package of a layout
// outside the order, or of no layout, is not chosen.
void TstPacotesGrf::pacotesDosLayoutsDaOrdemVemMarcados()
{
    abrePacotes();
    auto *grade = filho<QTableWidget>(*pacotes, "grdPacotes");
    QCOMPARE(coluna(grade, 1), (QStringList{"1", "2", "3", "4", "5"}));
    QCOMPARE(marcados(grade, 1), (QStringList{"1", "3", "5"}));
    QCOMPARE(coluna(filho<QTableWidget>(*pacotes, "grdLayouts"), 0), (QStringList{"1", "2", "3", "4", "5"}));
    QVERIFY(filho<QToolButton>(*pacotes, "btnConfirmar")->isEnabled());
}

void TstPacotesGrf::selecionarDesmarcarEInverter()
{
    abrePacotes();
    auto *grade = filho<QTableWidget>(*pacotes, "grdPacotes");
    filho<QPushButton>(*pacotes, "b_InverterSelecao")->click();
    QCOMPARE(marcados(grade, 1), (QStringList{"2", "4"}));
    filho<QPushButton>(*pacotes, "b_SelecionarTodos")->click();
    QCOMPARE(marcados(grade, 1), (QStringList{"1", "2", "3", "4", "5"}));
    filho<QPushButton>(*pacotes, "b_DesmarcarTodos")->click();
    QVERIFY(marcados(grade, 1).isEmpty());
    filho<QPushButton>(*pacotes, "b_InverterSelecao")->click();
    QCOMPARE(marcados(grade, 1).size(), 5);
}

void TstPacotesGrf::semPortaEscolhidaNaoListaArquivos()
{
    const QList<EnvioVisto> vistos = envia({QStringLiteral("1")});
    QVERIFY(vistos.isEmpty());
    QCOMPARE(operador->messages(), QStringList{QStringLiteral("A porta de impressão não foi selecionada!")});
    QCOMPARE(operador->events().first().name, QStringLiteral("critical"));
}

void TstPacotesGrf::pacoteSemArquivosNaoEnvia()
{
    GravaPortaImpressaoGRF(QStringLiteral("LPT1"));
    const QList<EnvioVisto> vistos = envia({QStringLiteral("3")});
    QVERIFY(vistos.isEmpty());
    QCOMPARE(operador->messages(), QStringList{QStringLiteral("É Necessário selecionar ao menos um pacote com arquivo!")});
    QCOMPARE(historico(), 0);
}

// The port dialog keeps its port in an entry of its own: the serial ports'
// settings in the same file stay as they were. An empty port is refused.
void TstPacotesGrf::portaGuardadaSemTocarNaConfiguracaoSerial()
{
    TComPort serial;
    serial.setPort(QStringLiteral("COM3"));
    serial.setBaudRate(4800);
    serial.StoreSettings(ArquivoPorta());

    abrePacotes();
    operador->onDialog = [&](QDialog &d) {
        d.show();
        auto *combo = filho<QComboBox>(d, "ComboBox1");
        combo->setEditText(QString());
        filho<QPushButton>(d, "b_OK")->click();
        const bool ficouAberto = d.isVisible();
        combo->setEditText(QStringLiteral("tcp://127.0.0.1:9100"));
        filho<QPushButton>(d, "b_OK")->click();
        return ficouAberto && !d.isVisible() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    filho<QToolButton>(*pacotes, "btnPorta")->click();

    QCOMPARE(operador->messages(), QStringList{QStringLiteral("A porta de impressão não foi selecionada!")});
    QCOMPARE(PortaImpressaoGRF(), QStringLiteral("tcp://127.0.0.1:9100"));
    TComPort lida;
    lida.LoadSettings(ArquivoPorta());
    QCOMPARE(lida.Port(), QStringLiteral("COM3"));
    QCOMPARE(lida.baudRate(), 4800);
}

// A file written by an older version: "[PORTA] " then the port. The dialog
// shows it; a port chosen now takes its place.
void TstPacotesGrf::portaDeVersaoAnterior()
{
    QFile antigo(ArquivoPorta());
    QVERIFY(antigo.open(QIODevice::WriteOnly));
    antigo.write("[PORTA] LPT1");
    antigo.close();
    QCOMPARE(PortaImpressaoGRF(), QStringLiteral("LPT1"));

    QString mostrada;
    operador->onDialog = [&](QDialog &d) {
        d.show();
        auto *combo = filho<QComboBox>(d, "ComboBox1");
        mostrada = combo->currentText();
        combo->setEditText(QStringLiteral("COM2"));
        filho<QPushButton>(d, "b_OK")->click();
        return int(QDialog::Accepted);
    };
    abrePacotes();
    filho<QToolButton>(*pacotes, "btnPorta")->click();
    QCOMPARE(mostrada, QStringLiteral("LPT1"));
    QCOMPARE(PortaImpressaoGRF(), QStringLiteral("COM2"));
}

// Each file is one job of the virtual printer with exactly the file's bytes,
// and one history row; the rows sent are unchosen, so a second "&Enviar"
// has nothing to send.
void TstPacotesGrf::arquivosChegamByteAByteComHistorico()
{
    VirtualPrinterProcess impressora;
    QVERIFY(impressora.port != 0);
    GravaPortaImpressaoGRF(impressora.target());

    const QList<EnvioVisto> vistos = envia({QStringLiteral("1")}, 2);

    QCOMPARE(impressora.job(1), kLogo);
    QCOMPARE(impressora.job(2), kSelo);
    QCOMPARE(vistos.size(), 2);
    QCOMPARE(vistos[0].status, (QStringList{"Enviado com sucesso!", "Enviado com sucesso!"}));
    QVERIFY(vistos[0].aindaMarcados.isEmpty());
    QCOMPARE(vistos[0].log, QStringLiteral("SUCESSO: Arquivo LOGO.GRF OK!\nSUCESSO: Arquivo SELO.GRF OK!"));
    QCOMPARE(operador->messages(), (QStringList{"Procedimento de Envio concluído!",
                                             "É Necessário selecionar ao menos um arquivo!"}));
    QCOMPARE(impressora.jobs().size(), 2);

    TQuery q;
    q.setSql(QStringLiteral("SELECT ID_ARQUIVOS_GRF, DESCRICAO_PACOTE, NOME_ARQUIVO, USUARIO_IMPRESSAO, "
                            "ESTACAO_TRABALHO, PORTA_IMPRESSAO, DATA_IMPRESSAO "
                            "FROM KORVA_PCP.ARQUIVOS_GRF_IMPRESSAO ORDER BY ID_ARQUIVOS_GRF_IMPRESSAO"));
    q.Open();
    for (const auto &[id, nome] : {std::pair{11, "LOGO.GRF"}, std::pair{12, "SELO.GRF"}}) {
        QVERIFY(!q.Eof());
        QCOMPARE(q.AsInteger(QStringLiteral("ID_ARQUIVOS_GRF")), id);
        QCOMPARE(q.AsString(QStringLiteral("DESCRICAO_PACOTE")), QStringLiteral("Logotipos"));
        QCOMPARE(q.AsString(QStringLiteral("NOME_ARQUIVO")), QLatin1String(nome));
        QCOMPARE(q.AsString(QStringLiteral("USUARIO_IMPRESSAO")), QLatin1String(TestHostDatabase::kUser));
        QCOMPARE(q.AsString(QStringLiteral("ESTACAO_TRABALHO")), NomeEstacao());
        QCOMPARE(q.AsString(QStringLiteral("PORTA_IMPRESSAO")), impressora.target());
        QVERIFY(q.AsDateTime(QStringLiteral("DATA_IMPRESSAO")).isValid());
        q.Next();
    }
    QVERIFY(q.Eof());
}

// Only the files chosen are sent; a file target holds the last one, byte
// for byte.
void TstPacotesGrf::arquivoParaUmArquivoDeSaida()
{
    const QString saida = pastaTrabalho.filePath(QStringLiteral("impressora.prn"));
    GravaPortaImpressaoGRF(saida);
    const QList<EnvioVisto> vistos = envia({QStringLiteral("1")}, 1, {QStringLiteral("LOGO.GRF")});
    QCOMPARE(vistos.first().status, (QStringList{"", "Enviado com sucesso!"}));
    QFile arquivo(saida);
    QVERIFY(arquivo.open(QIODevice::ReadOnly));
    QCOMPARE(arquivo.readAll(), kSelo);
    QCOMPARE(historico(), 1);
}

void TstPacotesGrf::portaQueFalha_data()
{
    QTest::addColumn<QString>("porta");
    QTest::addColumn<QString>("motivo");
    QTest::addColumn<QStringList>("caixas");
    QTest::newRow("GENERIC has no output for files")
        << "GENERIC" << "Operation aborted"
        << QStringList{"Porta inválida! (GENERIC)", "Porta inválida! (GENERIC)"};
    QTest::newRow("printer not listening") << "fechada" << "Acesso Negado" << QStringList{};
    QTest::newRow("folder that does not exist") << "/nonexistent-korva/impressora.prn" << "Acesso Negado"
                                                << QStringList{};
}

// Every file fails on its own: its row says "Falhou" and stays chosen, the
// log says why, no history row is written.
void TstPacotesGrf::portaQueFalha()
{
    QFETCH(QString, porta);
    QFETCH(QString, motivo);
    QFETCH(QStringList, caixas);
    if (porta == QLatin1String("fechada")) {
        QTcpServer livre;
        livre.listen(QHostAddress::LocalHost);
        porta = QStringLiteral("tcp://127.0.0.1:%1").arg(livre.serverPort());
    }
    GravaPortaImpressaoGRF(porta);

    const QList<EnvioVisto> vistos = envia({QStringLiteral("1")});

    QCOMPARE(vistos.first().status, (QStringList{"Falhou", "Falhou"}));
    QCOMPARE(vistos.first().aindaMarcados, (QStringList{"LOGO.GRF", "SELO.GRF"}));
    QCOMPARE(vistos.first().log, QStringLiteral("FALHA: %1. Arquivo LOGO.GRF\nFALHA: %1. Arquivo SELO.GRF").arg(motivo));
    QCOMPARE(operador->messages(),
             caixas + QStringList{"Procedimento de Envio concluído com falhas, verifique e tente novamente!"});
    QCOMPARE(historico(), 0);
}

// A file taken out of its package while the list was shown fails alone: the
// others arrive and are recorded, and sending again retries only it.
void TstPacotesGrf::falhaDeUmaLinhaNaoParaAsOutras()
{
    VirtualPrinterProcess impressora;
    QVERIFY(impressora.port != 0);
    GravaPortaImpressaoGRF(impressora.target());

    const QList<EnvioVisto> vistos = envia({QStringLiteral("1"), QStringLiteral("5")}, 2, {}, [&] {
        host->exec(QStringLiteral("DELETE FROM KORVA_PCP.ARQUIVOS_GRF WHERE ID_ARQUIVOS_GRF = 12"));
    });

    QCOMPARE(vistos[0].status, (QStringList{"Enviado com sucesso!", "Falhou", "Enviado com sucesso!"}));
    QCOMPARE(vistos[0].aindaMarcados, QStringList{"SELO.GRF"});
    QCOMPARE(vistos[0].log.split(u'\n').at(1), QStringLiteral("FALHA: Arquivo não encontrado no pacote. Arquivo SELO.GRF"));
    QCOMPARE(vistos[1].log, QStringLiteral("FALHA: Arquivo não encontrado no pacote. Arquivo SELO.GRF"));
    QCOMPARE(impressora.job(1), kLogo);
    QCOMPARE(impressora.job(2), kFaixa);
    QCOMPARE(impressora.jobs().size(), 2);
    QCOMPARE(historico(), 2);
}

QTEST_MAIN(TstPacotesGrf)
#include "tst_pacotes_grf.moc"
