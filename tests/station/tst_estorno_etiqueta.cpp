// Produced boxes reversed from the station: a label by its number (F11,
// the label-number window) and the workstation's last label (Alt+F11, the
// newest box of the summary). A reversal gives back what the box held
// (its shelf slot, internal labels, manufacturing processes, its conveyor
// row) and has the host reverse the lot, all or nothing; a refused one
// changes nothing; every one leaves the entry waiting for F1.
#include "EstacaoTeste.h"
#include "PlantaTeste.h"
#include "ScriptedInteraction.h"
#include "TestHostDatabase.h"
#include "VirtualPrinterProcess.h"

#include "entry/U_KORVA.h"
#include "station/CaixasImpressas.h"
#include "station/U_ImpressaoEtiquetas.h"
#include "station/U_ImpressaoEtiquetasDetalhe.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

namespace {

// Company 1's deboning line 1 (origin "P") with its open order 10, item 100
// of product P500; the operator reverses with rights "T", reading the
// number as `formaLeitura` says; reversal motives 4 "Avariada" (the
// company's motive for the last label) and 5 "Peso errado"; a last label
// may be reversed within an hour. Two boxes of order 10 labelled here:
// 000000041 (lot 1) and the newest, 000000042 (lot 2), which sits in a
// shelf slot, has an internal label and a manufacturing process. Orders
// 11 to 14 of line 2 are of the other sectors.
struct Planta {
    TestHostDatabase host;

    explicit Planta(const QString &formaLeitura = QStringLiteral("A"), const QString &impressora = QString())
    {
        host.syncLibrary();
        PlantaTeste planta(host);
        planta.desossaDaEmpresa();
        exec("UPDATE KORVA_PCP.PARAMETROS SET ID_MOTIVO_ESTORNO = 4, LIMITE_TEMPO_ESTORNO_ETIQUETA = 3600");
        planta.numeracaoEtiquetas(1);
        planta.loteDaDesossa();
        exec("INSERT INTO KORVA_PCP.PARAMETRO_USUARIO_ESTORNO (CODIGO_EMPRESA, USUARIO, TIPO_PERMISSAO_ESTORNO, "
             "FORMA_LEITURA) VALUES (1, ?, 'T', ?)",
             {QString::fromLatin1(TestHostDatabase::kUser), formaLeitura});
        exec("INSERT INTO KORVA_PCP.TABELA_PCP (ID_TABELA_PCP, CODIGO_EMPRESA, ID_LINHA_PRODUCAO, DESCRICAO, "
             "DATA_PROGRAMACAO, ORIGEM) VALUES (10, 1, 1, 'OP Desossa', TRUNC(SYSDATE), 'P')");
        planta.ordemAberta(10, 1);
        exec("INSERT INTO KORVA_PCP.LINHA_PRODUCAO (ID_LINHA_PRODUCAO, CODIGO_EMPRESA, DESCRICAO, TIPO_PROCESSO) "
             "VALUES (2, 1, 'Outros setores', 'M')");
        exec("INSERT INTO KORVA_PCP.TABELA_PCP (ID_TABELA_PCP, CODIGO_EMPRESA, ID_LINHA_PRODUCAO, DESCRICAO, "
             "DATA_PROGRAMACAO, ORIGEM) VALUES (11, 1, 2, 'OP Miúdos', TRUNC(SYSDATE), 'M'), "
             "(12, 1, 2, 'OP Embutidos', TRUNC(SYSDATE), 'E'), (13, 1, 2, 'OP Industrializados', TRUNC(SYSDATE), 'I'), "
             "(14, 1, 2, 'OP Tendal', TRUNC(SYSDATE), 'T')");
        planta.caixaEmQuilos();
        planta.picanha();
        exec("INSERT INTO KORVA_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, CODIGO_EMPRESA, "
             "SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, ID_PROCESSO, SITUACAO, QUANTIDADE_PRODUZIR, TOLERANCIA, "
             "FATOR_RASTREABILIDADE_DESOSSA, ID_LAYOUT_EXP, ID_PARAMETRO_LOTE) "
             "VALUES (100, 10, 1, 500, 'P500', 0, 'A', 100000, 0, 1, 1, 1)");
        exec("INSERT INTO KORVA_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO, ATIVO, NOVO_LAYOUT, SQL, LAYOUT_ETIQUETA) "
             "VALUES (1, 'Caixa', 1, 1, 'SELECT :NUMERO_CAIXA NUMERO_CAIXA FROM DUAL', "
             "'^XA^FD<<NUMERO_CAIXA>>^FS^XZ')");
        exec("INSERT INTO KORVA_PCP.MOTIVO_ESTORNO_PRODUCAO (ID_MOTIVO_ESTORNO, DESCRICAO) "
             "VALUES (4, 'Avariada'), (5, 'Peso errado')");
        planta.estacao(7, 1, impressora);
        planta.balancaDeRede(70, 7, QStringLiteral("Balança"), portaRecusada());
        caixa(1, QStringLiteral("000000041"), 300);
        caixa(2, QStringLiteral("000000042"), 60);
        exec("INSERT INTO KORVA_PCP.PRATELEIRA (ID_PRATELEIRA, NUMERO_PRATELEIRA, CORREDOR, SEQUENCIAL_PRODUTO) "
             "VALUES (1, 1, 'A', 500)");
        exec("INSERT INTO KORVA_PCP.ITEM_PRATELEIRA (ID_ITEM_PRATELEIRA, ID_PRATELEIRA, ORDEM, ID_LOTE_ENTRADA) "
             "VALUES (1, 1, 1, 1), (2, 1, 2, 2)");
        exec("INSERT INTO KORVA_PCP.ETIQUETA_INTERNA (ID_ETIQUETA_INTERNA, CODIGO_BARRA, SEQUENCIAL_PRODUTO, "
             "ID_LOTE_ENTRADA) VALUES (1, 'INT0042', 500, 2)");
        exec("INSERT INTO KORVA_PCP.PROCESSO_FABRICACAO_LOTE (ID_PROCESSO_FABRICACAO_LOTE, ID_LOTE_ENTRADA, "
             "ID_PROCESSO) VALUES (1, 2, 3)");
    }

    // A box of order 10 labelled here `segundosAtras` ago.
    void caixa(int id, const QString &numero, int segundosAtras)
    {
        exec("INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, ID_TABELA_PCP, "
             "ID_ITEM_TABELA_PCP, ID_PARAMETRO_LOTE, PESO, PRODUCAO, NOME_TERMINAL, DATA_ETIQUETA) "
             "VALUES (?, ?, 500, 10, 100, 1, 11.25, 1, ?, ?)",
             {id, numero, NomeEstacao(), DataHoraServidor().addSecs(-segundosAtras)});
    }

    // Box 000000042 came from the automated conveyor (pre-label 9).
    void daEsteira()
    {
        exec("UPDATE KORVA_PCP.LINHA_PRODUCAO SET UTILIZA_ESTEIRA_AUTOMATIZADA = 1 WHERE ID_LINHA_PRODUCAO = 1");
        exec("INSERT INTO KORVA_PCP.PRODUCAO_AUTOMATICA (ID_PRODUCAO_AUTOMATICA, ID_LINHA_PRODUCAO, "
             "ID_PRE_ETIQUETA, ID_LOTE_ENTRADA) VALUES (1, 1, 9, 2)");
    }

    // Item 100 goes onto pallets of ten boxes, labelled with layout 41
    // ("PALLET" and the pallet's id): both boxes are on pallet 1, closed,
    // and pallet 2 is open and still empty. (The station knows the item
    // once P500 is entered.)
    void paletizada()
    {
        exec("UPDATE KORVA_PCP.ITEM_TABELA_PCP SET IMPRIME_ETIQUETA_PALLET = 1, ID_LAYOUT_ETIQUETA_PALLET = 41, "
             "QUANTIDADE_PRODUZIDA_PALLET = 10, UNIDADE_PRODUZIDA_PALLET = 'C', PALLET_DISTINTO = 0");
        exec("INSERT INTO KORVA_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO, ATIVO, NOVO_LAYOUT, SQL, LAYOUT_ETIQUETA) "
             "VALUES (41, 'Pallet', 1, 1, 'SELECT TO_CHAR(:ID_PALLET) ID_PALLET FROM DUAL', "
             "'^XA^FDPALLET <<ID_PALLET>>^FS^XZ')");
        for (const char *situacao : {"C", "I"})
            exec("INSERT INTO KORVA_PCP.PALLET (ID_PALLET, SITUACAO, ORIGEM, ID_ITEM_TABELA_PCP, NOME_TERMINAL) "
                 "VALUES (KORVA_PCP.SQ_PALLET.NEXTVAL, ?, 'P', 100, ?)",
                 {QString::fromLatin1(situacao), NomeEstacao()});
        exec("UPDATE KORVA_PCP.LOTE_ENTRADA SET ID_PALLET = 1");
    }
    QString pallets()
    {
        QStringList situacoes;
        for (int id : {1, 2})
            situacoes << host.value(QStringLiteral("SELECT SITUACAO FROM KORVA_PCP.PALLET WHERE ID_PALLET = ?"), {id})
                             .toString();
        return situacoes.join(u'/');
    }

    // What box 000000042 holds in the plant: slot / internal labels /
    // processes / conveyor rows / reversed.
    QString caixa42()
    {
        QStringList partes;
        for (const char *sql : {"SELECT COUNT(*) FROM KORVA_PCP.ITEM_PRATELEIRA WHERE ID_LOTE_ENTRADA = 2",
                                "SELECT COUNT(*) FROM KORVA_PCP.ETIQUETA_INTERNA WHERE ID_LOTE_ENTRADA = 2",
                                "SELECT COUNT(*) FROM KORVA_PCP.PROCESSO_FABRICACAO_LOTE WHERE ID_LOTE_ENTRADA = 2",
                                "SELECT COUNT(*) FROM KORVA_PCP.PRODUCAO_AUTOMATICA WHERE ID_LOTE_ENTRADA = 2",
                                "SELECT NVL(ESTORNO, 0) FROM KORVA_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = 2"})
            partes << QString::number(host.value(QString::fromUtf8(sql)).toInt());
        return partes.join(u'/');
    }

    int reversoes() { return valor("SELECT COUNT(*) FROM KORVA_PCP.ESTORNO_LOTE_ENTRADA").toInt(); }

    QVariant valor(const char *sql) { return host.value(QString::fromUtf8(sql)); }
    void exec(const char *sql, const QVariantList &valores = {}) { host.exec(QString::fromUtf8(sql), valores); }
};

// The box holds all it held.
const QString kIntacta = QStringLiteral("1/1/1/0/0");
const QString kPergunta = QStringLiteral("Deseja estornar a última pesagem?");

// The operator in the label-number window: types the box number and
// motive 5 and confirms (the window refuses OK for a box it cannot use).
struct Operador {
    ScriptedInteraction interacao;
    QString caixa = QStringLiteral("000000042");
    // Run once the window has accepted the box, before the station acts.
    std::function<void()> aposJanela;
    QStringList janelas;

    int responde(QDialog &dialogo)
    {
        janelas << dialogo.objectName();
        auto *numero = qobject_cast<TF_ImpressaoEtiquetasDetalhe *>(&dialogo);
        if (!numero)
            return int(QDialog::Accepted);
        numero->show();
        numero->tela().Edit1->setText(caixa);
        numero->Edit1Exit();
        numero->tela().edtMotivoEstorno->setText(QStringLiteral("5"));
        numero->SpeedButton2Click();
        if (aposJanela && numero->result() == QDialog::Accepted)
            aposJanela();
        return numero->result();
    }
};

// The entry as every reversal leaves it, the reversal over and both its
// buttons back.
void verificaFimDoEstorno(TF_ImpressaoEtiquetas &estacao)
{
    verificaEntradaRestaurada(estacao);
    QVERIFY(estacao.tela().B_Estorno->isEnabled());
    QVERIFY(estacao.tela().b_EstornaUltimaEtiqueta->isEnabled());
    QVERIFY(!estacao.Modo().Estorno);
    QVERIFY(estacao.Modo().producao);
}
QStringList caixasDoResumo(TF_ImpressaoEtiquetas &estacao)
{
    QStringList caixas;
    for (int i = 0; i < estacao.tela().grdResumo->rowCount(); ++i)
        caixas << estacao.tela().grdResumo->item(i, 0)->text();
    return caixas;
}

// The operator clicks the reversal button (an error reaches the error
// dialog).
void estorna(TF_ImpressaoEtiquetas &estacao, bool ultima)
{
    (ultima ? estacao.tela().b_EstornaUltimaEtiqueta : estacao.tela().B_Estorno)->click();
}

} // namespace

class TstEstornoEtiqueta : public QObject {
    Q_OBJECT

private slots:
    void estornoDevolveOQueACaixaTinha_data();
    void estornoDevolveOQueACaixaTinha();
    void recusaNaoEstorna_data();
    void recusaNaoEstorna();
    void falhaNoEstornoNaoMudaNada();
    void estornoAguardandoAprovacaoNaoSeRepete();
    void formasDeEntrada_data();
    void formasDeEntrada();
    void caixaDePalletFinalizado_data();
    void caixaDePalletFinalizado();
    void ultimaCaixaRetomaPalletAnterior();
};

void TstEstornoEtiqueta::estornoDevolveOQueACaixaTinha_data()
{
    QTest::addColumn<bool>("ultima");
    QTest::addColumn<bool>("workflow");
    QTest::addColumn<QStringList>("mensagens");
    QTest::addColumn<QString>("registro");
    QTest::newRow("F11") << false << false << QStringList{QStringLiteral("Estorno de Etiqueta realizado com sucesso!")}
                         << "5/E";
    QTest::newRow("F11, production workflow")
        << false << true << QStringList{QStringLiteral("Estorno encaminhado para aprovação!")} << "5/P";
    QTest::newRow("Alt+F11") << true << false << QStringList{kPergunta} << "4/E";
    QTest::newRow("Alt+F11, production workflow") << true << true << QStringList{kPergunta} << "4/P";
}

// The box gives back its slot, internal label and processes (and, from the
// conveyor, its conveyor row, which says why); the host records the
// reversal with the motive typed (F11) or the company's (Alt+F11), done at
// once, when the box leaves the summary and the last-label look-up, or
// awaiting approval.
void TstEstornoEtiqueta::estornoDevolveOQueACaixaTinha()
{
    QFETCH(bool, ultima);
    QFETCH(bool, workflow);
    QFETCH(QStringList, mensagens);
    QFETCH(QString, registro);
    Planta planta;
    if (!ultima)
        planta.daEsteira();
    planta.exec("INSERT INTO KORVA.CONFIG_KORVA (UTILIZA_WF_PRODUCAO) VALUES (?)", {workflow ? 1 : 0});
    Operador operador;
    abreEstacao(
        planta.host, operador.interacao, 0,
        [&](TF_ImpressaoEtiquetas &estacao) {
            estacao.B_ProducaoClick();
            QCOMPARE(caixasDoResumo(estacao).value(0), QStringLiteral("000000042"));
            estorna(estacao, ultima);
            verificaFimDoEstorno(estacao);
            const QStringList esperadas = workflow
                                              ? QStringList{QStringLiteral("000000042"), QStringLiteral("000000041")}
                                              : QStringList{QStringLiteral("000000041")};
            QCOMPARE(caixasDoResumo(estacao), esperadas);
        },
        [&](QDialog &dialogo) { return operador.responde(dialogo); });
    QCOMPARE(avisos(operador.interacao), mensagens);
    QCOMPARE(planta.caixa42(), QStringLiteral("0/0/0/0/%1").arg(workflow ? 0 : 1));
    QCOMPARE(planta
                 .valor("SELECT ID_MOTIVO_ESTORNO || '/' || SITUACAO || '/' || USUARIO "
                        "FROM KORVA_PCP.ESTORNO_LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = 2")
                 .toString()
                 .toUpper(),
             registro + u'/' + QString::fromLatin1(TestHostDatabase::kUser).toUpper());
    if (!ultima)
        QCOMPARE(planta.valor("SELECT MENSAGEM_ERRO FROM KORVA_PCP.PRODUCAO_AUTOMATICA").toString(),
                 QStringLiteral("REGISTRO ESTORNADO - < Peso errado > "));
    QCOMPARE(UltimaEtiquetaEstacao(1, 10, QStringLiteral("P"), NomeEstacao()),
             workflow ? QStringLiteral("000000042") : QStringLiteral("000000041"));
    // Box 000000041 keeps its slot.
    QCOMPARE(planta.valor("SELECT COUNT(*) FROM KORVA_PCP.ITEM_PRATELEIRA WHERE ID_LOTE_ENTRADA = 1").toInt(), 1);
}

void TstEstornoEtiqueta::recusaNaoEstorna_data()
{
    QTest::addColumn<bool>("ultima");
    QTest::addColumn<QStringList>("preparo");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<bool>("renumeradaAposJanela");
    QTest::addColumn<bool>("naoConfirma");
    const QString semPermissao = QStringLiteral(
        "ATENÇÃO: É necessário configurar a permissão de Estorno Produção para o usuário: em Parâmetros Módulo "
        "Produção -> Aba Permissões -> Aba Estorno Produção.");
    const auto daOrdem = [](int ordem) {
        return QStringList{QStringLiteral("UPDATE KORVA_PCP.LOTE_ENTRADA SET ID_TABELA_PCP = %1, ID_ITEM_TABELA_PCP = "
                                          "NULL WHERE ID_LOTE_ENTRADA = 2")
                               .arg(ordem)};
    };
    QTest::newRow("F11, offal's label") << false << daOrdem(11)
                                        << "A Etiqueta 000000042 deverá ser estornada pelo Miúdos!" << false << false;
    QTest::newRow("F11, sausages' label")
        << false << daOrdem(12) << "A Etiqueta 000000042 deverá ser estornada pelo Embutidos!" << false << false;
    QTest::newRow("F11, processed goods' label")
        << false << daOrdem(13) << "A Etiqueta 000000042 deverá ser estornada pelo Industrializados!" << false << false;
    QTest::newRow("F11, carcass label") << false << daOrdem(14)
                                        << "A Etiqueta 000000042 deverá ser estornada pelo Tendal!" << false << false;
    QTest::newRow("F11, already reversed")
        << false
        << QStringList{QStringLiteral("UPDATE KORVA_PCP.LOTE_ENTRADA SET ESTORNO = 1 WHERE ID_LOTE_ENTRADA = 2")}
        << "A Etiqueta 000000042 já passou pelo Estorno!" << false << false;
    QTest::newRow("Alt+F11, shipped")
        << true
        << QStringList{QStringLiteral("UPDATE KORVA_PCP.LOTE_ENTRADA SET EXPEDIDO = 1 WHERE ID_LOTE_ENTRADA = 2")}
        << "A Etiqueta 000000042 já foi Expedida!" << false << false;
    QTest::newRow("F11, box renumbered meanwhile")
        << false << QStringList() << "Número de Etiqueta inexistente! [000000042]" << true << false;
    QTest::newRow("Alt+F11, from a pre-label")
        << true
        << QStringList{QStringLiteral("INSERT INTO KORVA_PCP.PRODUCAO_AUTOMATICA (ID_PRODUCAO_AUTOMATICA, "
                                      "ID_LINHA_PRODUCAO, ID_PRE_ETIQUETA, ID_LOTE_ENTRADA) VALUES (1, 1, 9, 2)")}
        << "Operação não permitida! Última etiqueta gerada através da Pré-Etiqueta. Utilize o botão \"Estorno\" !"
        << false << false;
    const QStringList semFormaLeitura{
        QStringLiteral("UPDATE KORVA_PCP.PARAMETRO_USUARIO_ESTORNO SET FORMA_LEITURA = NULL")};
    QTest::newRow("F11, no reading form") << false << semFormaLeitura << semPermissao << false << false;
    QTest::newRow("Alt+F11, no reading form") << true << semFormaLeitura << semPermissao << false << false;
    QTest::newRow("Alt+F11, no motive parameter")
        << true << QStringList{QStringLiteral("UPDATE KORVA_PCP.PARAMETROS SET ID_MOTIVO_ESTORNO = NULL")}
        << "ATENÇÃO: É necessário configurar nos parâmetros da produção o motivo do estorno!" << false << false;
    QTest::newRow("Alt+F11, nothing labelled here")
        << true << QStringList{QStringLiteral("UPDATE KORVA_PCP.LOTE_ENTRADA SET NOME_TERMINAL = 'OUTRA-ESTACAO'")}
        << "ATENÇÃO: Não foi encontrada a última etiqueta para esta Estação de Trabalho ou esta O.P! " << false
        << false;
    QTest::newRow("Alt+F11, past the time limit")
        << true << QStringList{QStringLiteral("UPDATE KORVA_PCP.PARAMETROS SET LIMITE_TEMPO_ESTORNO_ETIQUETA = 10")}
        << "ATENÇÃO: Não foi possível estornar a útlima etiqueta produzida.\nA mesma ultrapassou o limite de 10 "
           "segundos parametrizados."
        << false << false;
    QTest::newRow("Alt+F11, not confirmed") << true << QStringList() << QString() << false << true;
}

// A refused reversal changes nothing; the operator is told why (a message
// beginning with `mensagem`).
void TstEstornoEtiqueta::recusaNaoEstorna()
{
    QFETCH(bool, ultima);
    QFETCH(QStringList, preparo);
    QFETCH(QString, mensagem);
    QFETCH(bool, renumeradaAposJanela);
    QFETCH(bool, naoConfirma);
    Planta planta;
    for (const QString &sql : preparo)
        planta.host.exec(sql);
    Operador operador;
    if (naoConfirma)
        operador.interacao.answers = {QMessageBox::No};
    if (renumeradaAposJanela)
        operador.aposJanela = [&] {
            planta.exec("UPDATE KORVA_PCP.LOTE_ENTRADA SET NUMERO_CAIXA = '000000099' WHERE ID_LOTE_ENTRADA = 2");
        };
    const QString antes = planta.caixa42();
    abreEstacao(
        planta.host, operador.interacao, 0,
        [&](TF_ImpressaoEtiquetas &estacao) {
            estacao.B_ProducaoClick();
            estorna(estacao, ultima);
            QVERIFY(!estacao.Modo().Estorno);
        },
        [&](QDialog &dialogo) { return operador.responde(dialogo); });
    const QStringList vistos = avisos(operador.interacao);
    if (mensagem.isEmpty())
        QCOMPARE(vistos, QStringList{kPergunta});
    else
        QVERIFY2(
            std::any_of(vistos.begin(), vistos.end(), [&](const QString &visto) { return visto.startsWith(mensagem); }),
            qPrintable(vistos.join(u'|')));
    QVERIFY(!operador.janelas.contains(QStringLiteral("F_Erro")));
    QCOMPARE(planta.caixa42(), antes);
    QCOMPARE(planta.reversoes(), 0);
    QCOMPARE(planta.valor("SELECT COUNT(*) FROM KORVA_PCP.LOTE_ENTRADA WHERE NVL(ESTORNO, 0) <> 0").toInt(),
             preparo.join(u' ').contains(QLatin1String("ESTORNO = 1")) ? 1 : 0);
}

// The host refuses the lot's reversal (its record cannot be written): the
// slot, the internal label, the processes and the conveyor row freed
// before it are the box's again, the operator sees the error and the
// entry waits for F1.
void TstEstornoEtiqueta::falhaNoEstornoNaoMudaNada()
{
    Planta planta;
    planta.daEsteira();
    QVERIFY(planta.host.dropTable(QStringLiteral("KORVA_PCP.ESTORNO_LOTE_ENTRADA")));
    Operador operador;
    abreEstacao(
        planta.host, operador.interacao, 0,
        [&](TF_ImpressaoEtiquetas &estacao) {
            estacao.B_ProducaoClick();
            estorna(estacao, false);
            verificaFimDoEstorno(estacao);
            QCOMPARE(caixasDoResumo(estacao).value(0), QStringLiteral("000000042"));
        },
        [&](QDialog &dialogo) { return operador.responde(dialogo); });
    QCOMPARE(operador.janelas, (QStringList{QStringLiteral("F_ImpressaoEtiquetasDetalhe"), QStringLiteral("F_Erro")}));
    QCOMPARE(planta.caixa42(), QStringLiteral("1/1/1/1/0"));
    QVERIFY(planta.valor("SELECT MENSAGEM_ERRO FROM KORVA_PCP.PRODUCAO_AUTOMATICA").isNull());
}

// With the production workflow the box stays produced until the approval;
// reversing it again is the host's to refuse, and the refusal undoes what
// the second attempt had freed.
void TstEstornoEtiqueta::estornoAguardandoAprovacaoNaoSeRepete()
{
    Planta planta;
    planta.exec("INSERT INTO KORVA.CONFIG_KORVA (UTILIZA_WF_PRODUCAO) VALUES (1)");
    Operador operador;
    abreEstacao(
        planta.host, operador.interacao, 0,
        [&](TF_ImpressaoEtiquetas &estacao) {
            estacao.B_ProducaoClick();
            estorna(estacao, false);
            // The box takes a slot again before the second attempt.
            planta.exec("UPDATE KORVA_PCP.ITEM_PRATELEIRA SET ID_LOTE_ENTRADA = 2 WHERE ID_ITEM_PRATELEIRA = 2");
            estacao.B_ProducaoClick();
            estorna(estacao, false);
            verificaFimDoEstorno(estacao);
        },
        [&](QDialog &dialogo) { return operador.responde(dialogo); });
    QCOMPARE(operador.janelas.count(QStringLiteral("F_Erro")), 1);
    const QStringList textos = operador.interacao.texts();
    QVERIFY2(std::any_of(textos.begin(), textos.end(),
                         [](const QString &texto) { return texto.contains(QStringLiteral("já passou pelo Estorno")); }),
             qPrintable(textos.join(u'|')));
    QCOMPARE(planta.caixa42(), QStringLiteral("1/0/0/0/0"));
    QCOMPARE(planta.reversoes(), 1);
}

void TstEstornoEtiqueta::formasDeEntrada_data()
{
    QTest::addColumn<QString>("formaLeitura");
    QTest::addColumn<QString>("leitor");
    QTest::addColumn<QString>("manual");
    QTest::newRow("typed only") << "M"
                                << "disabled"
                                << "enabled, checked";
    QTest::newRow("read only") << "L"
                               << "enabled, checked"
                               << "disabled";
    QTest::newRow("both") << "A"
                          << "enabled, checked"
                          << "enabled";
}

// The user's reading form sets the window's entry modes as it opens.
void TstEstornoEtiqueta::formasDeEntrada()
{
    QFETCH(QString, formaLeitura);
    QFETCH(QString, leitor);
    QFETCH(QString, manual);
    Planta planta(formaLeitura);
    Operador operador;
    QString janela;
    const auto estado = [](const QRadioButton *modo) {
        QStringList partes{modo->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled")};
        if (modo->isChecked())
            partes << QStringLiteral("checked");
        return partes.join(QLatin1String(", "));
    };
    abreEstacao(
        planta.host, operador.interacao, 0,
        [&](TF_ImpressaoEtiquetas &estacao) {
            estacao.B_ProducaoClick();
            estorna(estacao, false);
            verificaFimDoEstorno(estacao);
        },
        [&](QDialog &dialogo) {
            auto *numero = qobject_cast<TF_ImpressaoEtiquetasDetalhe *>(&dialogo);
            if (!numero)
                return int(QDialog::Accepted);
            janela = numero->windowTitle() + u'|' + estado(numero->tela().AdrockRadioButton1) + u'|'
                     + estado(numero->tela().AdrockRadioButton2);
            return int(QDialog::Rejected);
        });
    QCOMPARE(janela, QStringLiteral("Estorno de Etiqueta|") + leitor + u'|' + manual);
    QCOMPARE(planta.caixa42(), kIntacta);
    QCOMPARE(planta.reversoes(), 0);
}

void TstEstornoEtiqueta::caixaDePalletFinalizado_data()
{
    QTest::addColumn<bool>("confirma");
    QTest::newRow("confirmed") << true;
    QTest::newRow("not confirmed") << false;
}

// A box of a closed pallet of two boxes: the operator is asked first; no
// reverses nothing, yes reverses the box and prints the pallet's label
// again once.
void TstEstornoEtiqueta::caixaDePalletFinalizado()
{
    QFETCH(bool, confirma);
    VirtualPrinterProcess impressora;
    Planta planta(QStringLiteral("A"), impressora.target());
    planta.paletizada();
    Operador operador;
    operador.interacao.answers = {confirma ? QMessageBox::Yes : QMessageBox::No};
    abreEstacao(
        planta.host, operador.interacao, 0,
        [&](TF_ImpressaoEtiquetas &estacao) {
            estacao.B_ProducaoClick();
            entraProduto(estacao, QStringLiteral("P500"));
            QCOMPARE(estacao.Pallet().nId_Pallet, 2.0);
            estorna(estacao, false);
            QTRY_VERIFY_WITH_TIMEOUT(!estacao.ExecucaoEtiquetaPallet(), 120000);
            verificaFimDoEstorno(estacao);
        },
        [&](QDialog &dialogo) { return operador.responde(dialogo); });
    const QString pergunta =
        QStringLiteral("Atenção! Essa etiqueta pertence ao Pallet 1 já finalizado, caso confirme a "
                       "operação uma nova Etiqueta de Pallet será impressa!");
    QCOMPARE(operador.interacao.messages().value(0), pergunta);
    QCOMPARE(planta.caixa42(), confirma ? QStringLiteral("0/0/0/0/1") : kIntacta);
    QCOMPARE(impressora.jobs().size(), confirma ? 1 : 0);
    if (confirma) {
        const QByteArray etiqueta = impressora.job(1);
        QVERIFY2(etiqueta.contains("^FDPALLET 1^FS"), etiqueta.constData());
    }
    QCOMPARE(planta.pallets(), QStringLiteral("C/I"));
}

// The last box reversed leaves its closed pallet short: with the pallet
// controls enabled again that pallet is filled again, and the empty one
// stays open.
void TstEstornoEtiqueta::ultimaCaixaRetomaPalletAnterior()
{
    Planta planta;
    planta.paletizada();
    Operador operador;
    abreEstacao(
        planta.host, operador.interacao, 0,
        [&](TF_ImpressaoEtiquetas &estacao) {
            estacao.B_ProducaoClick();
            entraProduto(estacao, QStringLiteral("P500"));
            QCOMPARE(estacao.Pallet().nId_Pallet, 2.0);
            estorna(estacao, true);
            verificaFimDoEstorno(estacao);
            QCOMPARE(estacao.Pallet().nId_Pallet, 1.0);
        },
        [&](QDialog &dialogo) { return operador.responde(dialogo); });
    QCOMPARE(avisos(operador.interacao), QStringList{kPergunta});
    QCOMPARE(planta.caixa42(), QStringLiteral("0/0/0/0/1"));
    QCOMPARE(planta.pallets(), QStringLiteral("I/I"));
}

QTEST_MAIN(TstEstornoEtiqueta)
#include "tst_estorno_etiqueta.moc"
