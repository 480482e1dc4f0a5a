// Printer graphic packages through the real station: "&Carregar GRF" shows
// once the entered product's order prints a layout with a package, and the
// package chosen there reaches the virtual label printer byte for byte, with
// one history row per file.
#include "EstacaoTeste.h"
#include "PlantaTeste.h"
#include "ScriptedInteraction.h"
#include "TestHostDatabase.h"
#include "VirtualPrinterProcess.h"

#include "entry/Query.h"
#include "entry/U_KORVA.h"
#include "labels/EscolhaPortaImpressao.h"
#include "station/U_ImpressaoEtiquetas.h"

#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

// A graphic with the bytes a text path would change: a NUL, CR LF, a lone
// LF and bytes above 0x7F.
const QByteArray kLogo = QByteArray("~DGR:LOGO.GRF,4,1,\0\r\n\xFF\n", 23);

// Company 1 with the operator's lot 7, deboning line 1 with order 10: item
// 100 of product P500 prints layout 1 (P600 of order 10 prints layout 2).
// Package 1 "Logotipos" (LOGO.GRF) belongs to layout `layoutDoPacote`;
// package 2 "Outro" to no layout. This workstation with a network scale
// nobody answers on.
struct Planta {
    TestHostDatabase host;

    explicit Planta(int layoutDoPacote)
    {
        host.syncLibrary();
        PlantaTeste planta(host);
        planta.empresa(1, QStringLiteral("Frigorifico"));
        planta.operadorDaEmpresa(1);
        planta.funcionario({QStringLiteral("IMPRIMIR_ETIQUETA_DESOSSA")});
        exec("INSERT INTO KORVA_PCP.LINHA_PRODUCAO (ID_LINHA_PRODUCAO, CODIGO_EMPRESA, DESCRICAO, TIPO_PROCESSO, "
             "CODIGO_FABRICA) VALUES (1, 1, 'Desossa', 'D', '007')");
        planta.linhaDoOperador(1);
        planta.movimentoDeProducao();
        exec("INSERT INTO KORVA_PCP.PARAMETROS (ID_PARAMETROS, CODIGO_EMPRESA, PRODUCAO) VALUES (1, 1, 51)");
        planta.numeracaoEtiquetas(1);
        planta.loteDaDesossa();
        planta.caixaEmQuilos();
        exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, "
             "PESO_BRUTO, ID_EMBALAGEM) VALUES (500, 'P500', 'Picanha', 'KG', 1, 1), "
             "(600, 'P600', 'Alcatra', 'KG', 1, 1)");
        exec("INSERT INTO KORVA_VEN.PRODUTO_EAN (SEQUENCIAL_PRODUTO, CODIGO_EAN) VALUES (500, '7890000000011'), "
             "(600, '7890000000028')");
        exec("INSERT INTO KORVA_PCP.TABELA_PCP (ID_TABELA_PCP, CODIGO_EMPRESA, ID_LINHA_PRODUCAO, DESCRICAO, "
             "PRIORIDADE) VALUES (10, 1, 1, 'OP Desossa', 1)");
        planta.ordemAberta(10, 1);
        exec("INSERT INTO KORVA_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, CODIGO_EMPRESA, "
             "SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, SITUACAO, QUANTIDADE_PRODUZIR, ID_LAYOUT_EXP) VALUES "
             "(100, 10, 1, 500, 'P500', 'A', 1000, 1), (101, 10, 1, 600, 'P600', 'A', 1000, 2)");
        exec("INSERT INTO KORVA_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, CODIGO_EMPRESA, DESCRICAO) VALUES (1, 1, 'Caixa'), "
             "(2, 1, 'Caixa 2'), (3, 1, 'Pallet')");
        exec("INSERT INTO KORVA_PCP.PACOTE_GRF (ID_PACOTE_GRF, DESCRICAO) VALUES (1, 'Logotipos'), (2, 'Outro')");
        exec("INSERT INTO KORVA_VEN.LAYOUT_EXP_GRF (ID_LAYOUT_EXP, ID_PACOTE_GRF) VALUES (?, 1)", {layoutDoPacote});
        exec("INSERT INTO KORVA_PCP.ARQUIVOS_GRF (ID_ARQUIVOS_GRF, ID_PACOTE_GRF, NOME_ARQUIVO, ARQUIVO) VALUES "
             "(11, 1, 'LOGO.GRF', ?), (21, 2, 'FAIXA.GRF', 'FF00')",
             {kLogo});
        planta.estacao(7, 1);
        planta.balancaDeRede(70, 7, QStringLiteral("Balança"), portaRecusada());
    }

    void exec(const char *sql, const QVariantList &valores = {}) { host.exec(QString::fromUtf8(sql), valores); }
};

QStringList marcados(QTableWidget *grade)
{
    QStringList codigos;
    for (int linha = 0; linha < grade->rowCount(); ++linha) {
        if (grade->item(linha, 0)->checkState() == Qt::Checked)
            codigos << grade->item(linha, 1)->text();
    }
    return codigos;
}

} // namespace

class TstPacotesGrfEstacao : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void botaoSegueOsLayoutsDaOrdem_data();
    void botaoSegueOsLayoutsDaOrdem();
    void pacoteChegaAImpressoraComHistorico();

private:
    QTemporaryDir pastaTrabalho;
};

void TstPacotesGrfEstacao::initTestCase()
{
    // The port chosen for the packages (PORT.INI) is this test's own.
    QVERIFY(pastaTrabalho.isValid());
    qputenv("TMPDIR", QFile::encodeName(pastaTrabalho.path()));
}

void TstPacotesGrfEstacao::botaoSegueOsLayoutsDaOrdem_data()
{
    QTest::addColumn<int>("layoutDoPacote");
    QTest::addColumn<bool>("visivel");
    QTest::newRow("the product's layout has a package") << 1 << true;
    QTest::newRow("another item's layout has it") << 2 << true;
    QTest::newRow("no layout of the order has one") << 3 << false;
}

// Hidden while nothing is to be loaded; after the product entry it shows
// exactly when a layout of the order's items uses a package.
void TstPacotesGrfEstacao::botaoSegueOsLayoutsDaOrdem()
{
    QFETCH(int, layoutDoPacote);
    QFETCH(bool, visivel);
    Planta planta(layoutDoPacote);
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, 1, [&](TF_ImpressaoEtiquetas &estacao) {
        QVERIFY(!estacao.tela().btnCarregarGRF->isVisible());
        entraProduto(estacao, QStringLiteral("P500"));
        QCOMPARE(estacao.OrdemSelecionada(), 10.0);
        QCOMPARE(estacao.tela().btnCarregarGRF->isVisible(), visivel);
    });
}

// The order's package comes chosen; "&Arquivos" then "&Enviar" send its file
// to the printer port chosen, byte for byte, with its history row.
void TstPacotesGrfEstacao::pacoteChegaAImpressoraComHistorico()
{
    VirtualPrinterProcess impressora;
    QVERIFY(impressora.port != 0);
    Planta planta(1);
    GravaPortaImpressaoGRF(impressora.target());
    ScriptedInteraction operador;
    QStringList escolhidos, status;
    abreEstacao(
        planta.host, operador, 1,
        [&](TF_ImpressaoEtiquetas &estacao) {
            entraProduto(estacao, QStringLiteral("P500"));
            estacao.tela().btnCarregarGRF->click();
        },
        [&](QDialog &d) {
            d.show();
            if (d.objectName() == QLatin1String("F_ImpressaoEtiquetaInternaGRF")) {
                escolhidos = marcados(d.findChild<QTableWidget *>(QStringLiteral("grdPacotes")));
                d.findChild<QToolButton *>(QStringLiteral("btnConfirmar"))->click();
            } else if (d.objectName() == QLatin1String("F_ImpressaoEtiquetaInternaGRF_Enviar")) {
                d.findChild<QToolButton *>(QStringLiteral("btnConfirmar"))->click();
                auto *arquivos = d.findChild<QTableWidget *>(QStringLiteral("grdArquivos"));
                for (int linha = 0; linha < arquivos->rowCount(); ++linha)
                    status << arquivos->item(linha, 4)->text().trimmed();
            }
            d.close();
            return int(QDialog::Accepted);
        });

    QCOMPARE(escolhidos, QStringList{QStringLiteral("1")});
    QCOMPARE(status, QStringList{QStringLiteral("Enviado com sucesso!")});
    QCOMPARE(impressora.job(1), kLogo);
    QCOMPARE(impressora.jobs().size(), 1);
    TQuery q;
    q.setSql(QStringLiteral("SELECT ID_ARQUIVOS_GRF, NOME_ARQUIVO, DESCRICAO_PACOTE, ESTACAO_TRABALHO, PORTA_IMPRESSAO "
                            "FROM KORVA_PCP.ARQUIVOS_GRF_IMPRESSAO"));
    q.Open();
    QVERIFY(!q.Eof());
    QCOMPARE(q.AsInteger(QStringLiteral("ID_ARQUIVOS_GRF")), 11);
    QCOMPARE(q.AsString(QStringLiteral("NOME_ARQUIVO")), QStringLiteral("LOGO.GRF"));
    QCOMPARE(q.AsString(QStringLiteral("DESCRICAO_PACOTE")), QStringLiteral("Logotipos"));
    QCOMPARE(q.AsString(QStringLiteral("ESTACAO_TRABALHO")), NomeEstacao());
    QCOMPARE(q.AsString(QStringLiteral("PORTA_IMPRESSAO")), impressora.target());
    q.Next();
    QVERIFY(q.Eof());
    QCOMPARE(avisos(operador), QStringList{QStringLiteral("Procedimento de Envio concluído!")});
}

QTEST_MAIN(TstPacotesGrfEstacao)
#include "tst_pacotes_grf_estacao.moc"
