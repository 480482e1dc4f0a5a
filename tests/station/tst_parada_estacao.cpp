// Production stops through the real station: the stop panel follows the
// company's stop control, the stop button and idle time record a stop of the
// station's order with the motive the operator chose, a weighing
// confirmation counts as activity, a stop left open comes back when the
// station opens, and a line change moves the stop control to the new line.
#include "EstacaoTeste.h"
#include "PlantaTeste.h"
#include "ScriptedInteraction.h"
#include "TestHostDatabase.h"

#include "entry/Query.h"
#include "entry/U_KORVA.h"
#include "station/U_ControleParadaProducao.h"
#include "station/U_ImpressaoEtiquetas.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QToolButton>
#include <QtTest>

namespace {

constexpr int kEspera = 60000;

// Company 1 with deboning lines 1 "Desossa" (order 10) and 2 "Desossa 2"
// (order 20), both open with an item of product P500; stop control as
// `controlaParadas` says, opening a stop after `tempoOcioso` minutes; this
// workstation with a network scale nobody answers on. Stop categories:
// 1 "Manutenção" (motives 11 "Balança com defeito", 12 "Esteira parada"),
// 2 "Pausa" (motive 21 "Café").
struct Planta {
    TestHostDatabase host;

    Planta(const QVariant &controlaParadas, const QVariant &tempoOcioso)
    {
        host.syncLibrary();
        PlantaTeste planta(host);
        planta.empresa(1, QStringLiteral("Frigorifico"));
        planta.operadorDaEmpresa(1);
        planta.funcionario({QStringLiteral("IMPRIMIR_ETIQUETA_DESOSSA")});
        exec("INSERT INTO KORVA_PCP.LINHA_PRODUCAO (ID_LINHA_PRODUCAO, CODIGO_EMPRESA, DESCRICAO, TIPO_PROCESSO, "
             "CODIGO_FABRICA) VALUES (1, 1, 'Desossa', 'D', '007'), (2, 1, 'Desossa 2', 'D', '007')");
        planta.linhaDoOperador(1);
        planta.linhaDoOperador(2);
        planta.movimentoDeProducao();
        exec("INSERT INTO KORVA_PCP.PARAMETROS (ID_PARAMETROS, CODIGO_EMPRESA, PRODUCAO, UTILIZA_CONTROLE_PARADAS, "
             "TEMPO_OCIOSO_CTRL_PARADAS) VALUES (1, 1, 51, ?, ?)",
             {controlaParadas, tempoOcioso});
        planta.numeracaoEtiquetas(1);
        exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_BRUTO) "
             "VALUES (500, 'P500', 'Picanha', 1)");
        for (int linha : {1, 2}) {
            const int ordem = 10 * linha;
            exec("INSERT INTO KORVA_PCP.TABELA_PCP (ID_TABELA_PCP, CODIGO_EMPRESA, ID_LINHA_PRODUCAO, DESCRICAO, "
                 "PRIORIDADE) VALUES (?, 1, ?, ?, 1)",
                 {ordem, linha, QStringLiteral("OP %1").arg(ordem)});
            planta.ordemAberta(ordem, ordem);
            exec("INSERT INTO KORVA_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, CODIGO_EMPRESA, "
                 "SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, SITUACAO, QUANTIDADE_PRODUZIR) VALUES (?, ?, 1, 500, 'P500', "
                 "'A', 1000)",
                 {ordem * 10, ordem});
        }
        exec("INSERT INTO KORVA_PCP.CATEGORIA_PARADA (ID_CATEGORIA_PARADA, DESCRICAO) "
             "VALUES (1, 'Manutenção'), (2, 'Pausa')");
        exec("INSERT INTO KORVA_PCP.CATEGORIA_PARADA_MOTIVO (ID_CATEGORIA_PARADA_MOTIVO, DESCRICAO, "
             "ID_CATEGORIA_PARADA) VALUES (11, 'Balança com defeito', 1), (12, 'Esteira parada', 1), (21, 'Café', 2)");
        planta.estacao(7, 1);
        planta.balancaDeRede(70, 7, QStringLiteral("Balança"), portaRecusada());
    }

    void exec(const char *sql, const QVariantList &valores = {}) { host.exec(QString::fromUtf8(sql), valores); }

    // A box of the order labelled at this workstation today.
    void caixa(int id, int ordem)
    {
        exec("INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, PESO, "
             "ID_TABELA_PCP, NOME_TERMINAL, DATA_PRODUCAO) VALUES (?, ?, 500, 10, ?, ?, TRUNC(SYSDATE))",
             {id, QString::number(id), ordem, NomeEstacao()});
    }
};

struct Parada {
    int quantas = 0;
    QDateTime inicio;
    QDateTime fim;
    int motivo = 0;
    int ordem = 0;
    int linha = 0;
    int origem = -1;
};

// The last stop recorded, and how many there are.
Parada paradas(TestHostDatabase &host)
{
    Parada p;
    p.quantas = host.value(QStringLiteral("SELECT COUNT(*) FROM KORVA_PCP.CONTROLE_PARADA_PRODUCAO")).toInt();
    TQuery q;
    q.setSql(QStringLiteral("SELECT DATA_HORA_INICIO, DATA_HORA_FINAL, ID_CATEGORIA_PARADA_MOTIVO, ID_TABELA_PCP, "
                            "ID_LINHA_PRODUCAO, ORIGEM_PARADA FROM KORVA_PCP.CONTROLE_PARADA_PRODUCAO "
                            "ORDER BY ID_CONTROLE_PARADA_PRODUCAO DESC"));
    q.Open();
    if (q.Eof())
        return p;
    p.inicio = q.AsDateTime(QStringLiteral("DATA_HORA_INICIO"));
    p.fim = q.AsDateTime(QStringLiteral("DATA_HORA_FINAL"));
    p.motivo = int(q.AsInteger(QStringLiteral("ID_CATEGORIA_PARADA_MOTIVO")));
    p.ordem = int(q.AsInteger(QStringLiteral("ID_TABELA_PCP")));
    p.linha = int(q.AsInteger(QStringLiteral("ID_LINHA_PRODUCAO")));
    p.origem = int(q.AsInteger(QStringLiteral("ORIGEM_PARADA")));
    return p;
}

// What the operator saw of the stop window, who then chose a category and a
// motive and pressed "&Voltar".
struct JanelaParada {
    int vezes = 0;
    QString inicioMostrado;
    QDateTime vista;

    std::function<int(QDialog &)> escolhe(int categoria, int motivo)
    {
        return [this, categoria, motivo](QDialog &d) {
            if (d.objectName() != QLatin1String("F_ControleParadaProducao"))
                return int(QDialog::Accepted);
            ++vezes;
            vista = DataHoraServidor();
            d.show();
            inicioMostrado = d.findChild<QLabel *>(QStringLiteral("lblInicio"))->text();
            d.findChild<QAbstractButton *>(QStringLiteral("Categoria_%1").arg(categoria))->click();
            d.findChild<QAbstractButton *>(QStringLiteral("Motivo_%1").arg(motivo))->click();
            d.findChild<QAbstractButton *>(QStringLiteral("btnVoltar"))->click();
            return int(QDialog::Accepted);
        };
    }
};

// A key pressed while the station's own button "&Sair" has the focus.
void pressionaNaEstacao(TF_ImpressaoEtiquetas &estacao, Qt::Key tecla)
{
    estacao.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&estacao));
    estacao.B_Sair->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), estacao.B_Sair);
    pressiona(estacao, tecla);
}

} // namespace

class TstParadaEstacao : public QObject {
    Q_OBJECT

private slots:
    void painelPararSegueControleParadas_data();
    void painelPararSegueControleParadas();
    void paradaPeloBotaoParar_data();
    void paradaPeloBotaoParar();
    void paradaPorOciosidade();
    void confirmacaoDePesagemContaComoAtividade();
    void paradaAbertaVoltaAoAbrirEstacao();
    void trocaDeLinhaLevaAParadaParaANovaLinha();
};

void TstParadaEstacao::painelPararSegueControleParadas_data()
{
    QTest::addColumn<QVariant>("controlaParadas");
    QTest::addColumn<bool>("observa");
    QTest::newRow("stop control on") << QVariant(1) << true;
    QTest::newRow("stop control off") << QVariant(0) << false;
    QTest::newRow("never set") << QVariant() << false;
}

// The stop panel shows, and the idle time is watched, exactly when the
// company's stop control is on.
void TstParadaEstacao::painelPararSegueControleParadas()
{
    QFETCH(QVariant, controlaParadas);
    QFETCH(bool, observa);
    Planta planta(controlaParadas, 5);
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, 1, [&](TF_ImpressaoEtiquetas &estacao) {
        QCOMPARE(estacao.tela().pnlParar->isVisible(), observa);
        QCOMPARE(estacao.tela().b_parar->isVisible(), observa);
        QCOMPARE(estacao.ControleParada().TimerOcioso().isActive(), observa);
        if (observa)
            QCOMPARE(estacao.ControleParada().TimerOcioso().interval(), 5 * 60000);
        pressionaNaEstacao(estacao, Qt::Key_F12);
    });
    // Nothing is labelled here: F12 starts no stop, and says so only while
    // the stop panel shows.
    QCOMPARE(paradas(planta.host).quantas, 0);
    QCOMPARE(avisos(operador), observa ? QStringList{QStringLiteral("ATENÇÃO! Não existe Ordem de Produção Ativa.")}
                                       : QStringList());
}

void TstParadaEstacao::paradaPeloBotaoParar_data()
{
    QTest::addColumn<bool>("caixaDaOrdem");
    QTest::addColumn<bool>("comTecla");
    QTest::newRow("button, a box of the order labelled here") << true << false;
    QTest::newRow("F12, a box of the order labelled here") << true << true;
    QTest::newRow("button, nothing labelled here") << false << false;
    QTest::newRow("F12, nothing labelled here") << false << true;
}

// "<F12> Parar", its button or its key, records a stop of the selected
// order, ended with the motive chosen; without an active order the operator
// is told and nothing is recorded.
void TstParadaEstacao::paradaPeloBotaoParar()
{
    QFETCH(bool, caixaDaOrdem);
    QFETCH(bool, comTecla);
    Planta planta(1, 30);
    if (caixaDaOrdem)
        planta.caixa(1, 10);
    ScriptedInteraction operador;
    JanelaParada janela;
    QDateTime pressionado;
    abreEstacao(
        planta.host, operador, 1,
        [&](TF_ImpressaoEtiquetas &estacao) {
            QCOMPARE(estacao.OrdemSelecionada(), 10.0);
            pressionado = DataHoraServidor();
            if (comTecla)
                pressionaNaEstacao(estacao, Qt::Key_F12);
            else
                estacao.tela().b_parar->click();
        },
        janela.escolhe(1, 12));

    const Parada p = paradas(planta.host);
    if (!caixaDaOrdem) {
        QCOMPARE(janela.vezes, 0);
        QCOMPARE(p.quantas, 0);
        QCOMPARE(avisos(operador), QStringList{QStringLiteral("ATENÇÃO! Não existe Ordem de Produção Ativa.")});
        return;
    }
    QCOMPARE(janela.vezes, 1);
    QCOMPARE(p.quantas, 1);
    QCOMPARE(p.ordem, 10);
    QCOMPARE(p.linha, 1);
    QCOMPARE(p.origem, 1);
    QCOMPARE(p.motivo, 12);
    QVERIFY(p.inicio >= pressionado.addSecs(-1) && p.inicio <= janela.vista);
    QVERIFY(p.fim.isValid() && p.fim >= p.inicio);
    QCOMPARE(janela.inicioMostrado, p.inicio.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    QVERIFY(avisos(operador).isEmpty());
}

// Three seconds without activity at the station: a stop starting when the
// idleness began, ended with the motive chosen.
void TstParadaEstacao::paradaPorOciosidade()
{
    Planta planta(1, 0.05);
    planta.caixa(1, 10);
    ScriptedInteraction operador;
    JanelaParada janela;
    abreEstacao(
        planta.host, operador, 1,
        [&](TF_ImpressaoEtiquetas &) { QTRY_VERIFY_WITH_TIMEOUT(janela.vezes == 1, kEspera); }, janela.escolhe(2, 21));

    const Parada p = paradas(planta.host);
    QCOMPARE(p.quantas, 1);
    QCOMPARE(p.motivo, 21);
    QCOMPARE(p.ordem, 10);
    QVERIFY2(p.inicio <= janela.vista.addSecs(-2),
             qPrintable(p.inicio.toString(Qt::ISODate) + QLatin1Char(' ') + janela.vista.toString(Qt::ISODate)));
    QVERIFY(p.fim >= janela.vista);
}

// Each weighing confirmation starts the idle time again, even one that
// finds nothing to weigh.
void TstParadaEstacao::confirmacaoDePesagemContaComoAtividade()
{
    Planta planta(1, 1);
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, 1, [&](TF_ImpressaoEtiquetas &estacao) {
        const QTimer &timer = estacao.ControleParada().TimerOcioso();
        QTRY_VERIFY_WITH_TIMEOUT(timer.remainingTime() < timer.interval() - 1000, kEspera);
        const int antes = timer.remainingTime();
        estacao.BitBtn31Click();
        QCoreApplication::sendPostedEvents();
        QVERIFY2(timer.remainingTime() > antes,
                 qPrintable(QStringLiteral("%1 -> %2").arg(antes).arg(timer.remainingTime())));
    });
}

// A stop left open (the operator logged off) is shown as the station opens,
// with its first start; closing it ends that stop.
void TstParadaEstacao::paradaAbertaVoltaAoAbrirEstacao()
{
    Planta planta(1, 30);
    // Whole seconds: the start travels through the database unchanged.
    const QDateTime agora = QDateTime::currentDateTime();
    const QDateTime inicio = agora.addSecs(-7200).addMSecs(-agora.time().msec());
    planta.exec("INSERT INTO KORVA_PCP.CONTROLE_PARADA_PRODUCAO (ID_CONTROLE_PARADA_PRODUCAO, ID_LINHA_PRODUCAO, "
                "ID_TABELA_PCP, ESTACAO_TRABALHO, DATA_HORA_INICIO, OPERADOR, ORIGEM_PARADA) VALUES (5, 1, 10, ?, ?, "
                "'OUTRO', 1)",
                {NomeEstacao(), inicio});
    ScriptedInteraction operador;
    JanelaParada janela;
    int vistasAntesDaEstacao = -1;
    abreEstacao(
        planta.host, operador, 1, [&](TF_ImpressaoEtiquetas &) { vistasAntesDaEstacao = janela.vezes; },
        janela.escolhe(1, 11));

    QCOMPARE(vistasAntesDaEstacao, 1);
    const Parada p = paradas(planta.host);
    QCOMPARE(p.quantas, 1);
    QCOMPARE(p.inicio.toString(Qt::ISODate), inicio.toString(Qt::ISODate));
    QCOMPARE(janela.inicioMostrado, inicio.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    QCOMPARE(p.motivo, 11);
    QVERIFY(p.fim.isValid());
}

// After the operator moves the station to line 2, a stop is of line 2's
// order.
void TstParadaEstacao::trocaDeLinhaLevaAParadaParaANovaLinha()
{
    Planta planta(1, 30);
    planta.caixa(1, 20);
    ScriptedInteraction operador;
    JanelaParada janela;
    abreEstacao(
        planta.host, operador, 1,
        [&](TF_ImpressaoEtiquetas &estacao) {
            escolheLinha(estacao.tela().DBLookupComboBox2, 2);
            QCOMPARE(estacao.OrdemSelecionada(), 20.0);
            estacao.tela().b_parar->click();
        },
        janela.escolhe(2, 21));

    const Parada p = paradas(planta.host);
    QCOMPARE(janela.vezes, 1);
    QCOMPARE(p.quantas, 1);
    QCOMPARE(p.linha, 2);
    QCOMPARE(p.ordem, 20);
    QCOMPARE(p.motivo, 21);
}

QTEST_MAIN(TstParadaEstacao)
#include "tst_parada_estacao.moc"
