// Boxes left without a label, offered when the station opens ("Caixas sem
// Etiqueta"): the real station through its login, the real database, the
// label worker printing to a virtual label printer on a real TCP port. A
// box printed again loses its mark, an undone box goes with its reason, and
// any box still marked is offered again at the next opening; only this
// workstation's boxes are offered.
#include "EstacaoTeste.h"
#include "PlantaTeste.h"
#include "ScriptedInteraction.h"
#include "TestHostDatabase.h"
#include "VirtualPrinterProcess.h"

#include "entry/U_KORVA.h"
#include "station/U_ImpressaoEtiquetas.h"
#include "station/U_ImpressaoEtiquetasPendentes.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace {

// Company 1 with its deboning line 1 and order 10; item 100 of product P500
// "Picanha" on the template layout 1 (the label shows the box number). This
// workstation prints on `portaImpressora`.
struct Planta {
    TestHostDatabase host;

    explicit Planta(const QString &portaImpressora)
    {
        host.syncLibrary();
        PlantaTeste planta(host);
        planta.desossaDaEmpresa();
        exec("INSERT INTO KORVA_PCP.TABELA_PCP (ID_TABELA_PCP, CODIGO_EMPRESA, ID_LINHA_PRODUCAO, DESCRICAO, "
             "DATA_PROGRAMACAO, ORIGEM) VALUES (10, 1, 1, 'OP Desossa', TRUNC(SYSDATE), 'P')");
        planta.ordemAberta(10, 1);
        exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, DIAS_VALIDADE) "
             "VALUES (500, 'P500', 'Picanha', 30)");
        exec("INSERT INTO KORVA_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, CODIGO_EMPRESA, "
             "SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, SITUACAO, QUANTIDADE_PRODUZIR, ID_LAYOUT_EXP) "
             "VALUES (100, 10, 1, 500, 'P500', 'A', 1000, 1)");
        planta.layoutCaixa();
        planta.estacao(7, 1, portaImpressora);
        planta.balancaDeRede(70, 7, QStringLiteral("Balança"), portaRecusada());
    }

    // A box of 11.25 kg produced today on `terminal`, still waiting for its
    // label when `pendente`.
    void caixa(int id, const QString &numero, const QString &terminal, bool pendente)
    {
        host.exec(QStringLiteral("INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, "
                                 "SEQUENCIAL_PRODUTO, ID_TABELA_PCP, ID_ITEM_TABELA_PCP, PESO, PRODUCAO, "
                                 "NOME_TERMINAL, DATA_PRODUCAO, ETIQUETA_PENDENTE) "
                                 "VALUES (?, ?, 500, 10, 100, 11.25, 1, ?, TRUNC(SYSDATE), ?)"),
                  {id, numero, terminal, pendente ? QVariant(1) : QVariant()});
    }

    // The box still waits for its label.
    bool pendente(const QString &numero)
    {
        return host.value(QStringLiteral("SELECT COUNT(*) FROM KORVA_PCP.LOTE_ENTRADA "
                                         "WHERE NUMERO_CAIXA = ? AND ETIQUETA_PENDENTE = 1"),
                          {numero})
                   .toInt()
               == 1;
    }
    int lotes() { return host.value(QStringLiteral("SELECT COUNT(*) FROM KORVA_PCP.LOTE_ENTRADA")).toInt(); }

    void exec(const char *sql) { host.exec(QString::fromUtf8(sql), {}); }
};

// The box numbers the window lists.
QStringList listadas(const TF_ImpressaoEtiquetasPendentes &janela)
{
    QStringList caixas;
    const QTableWidget *grade = janela.tela().grdCaixas;
    for (int linha = 0; linha < grade->rowCount(); ++linha)
        caixas << grade->item(linha, Ui_ImpressaoEtiquetasPendentes::colCaixa)->text();
    return caixas;
}

// Opens the station; `age` gets the boxes' window when it is offered and
// closes it by its return. The boxes listed are returned; none when the
// window was not offered.
QStringList abreComCaixas(Planta &planta, ScriptedInteraction &operador,
                          const std::function<int(TF_ImpressaoEtiquetasPendentes &)> &age)
{
    QStringList oferecidas;
    abreEstacao(
        planta.host, operador, 0, [](TF_ImpressaoEtiquetas &) {},
        [&](QDialog &dialogo) {
            auto *janela = qobject_cast<TF_ImpressaoEtiquetasPendentes *>(&dialogo);
            if (!janela)
                return int(QDialog::Accepted);
            janela->show();
            oferecidas = listadas(*janela);
            return age(*janela);
        });
    return oferecidas;
}

void escolhe(TF_ImpressaoEtiquetasPendentes &janela, const QList<int> &linhas)
{
    QTableWidget *grade = janela.tela().grdCaixas;
    grade->clearSelection();
    for (int linha : linhas)
        grade->selectionModel()->select(grade->model()->index(linha, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

} // namespace

class TstCaixasPendentes : public QObject {
    Q_OBJECT

private slots:
    void caixaSemEtiqueta_data();
    void caixaSemEtiqueta();
    void caixasEscolhidas();
    void nenhumaCaixaSemEtiqueta();
};

void TstCaixasPendentes::caixaSemEtiqueta_data()
{
    QTest::addColumn<QString>("acao");
    QTest::addColumn<QString>("motivo");
    QTest::addColumn<bool>("impressoraLigada");
    QTest::addColumn<QStringList>("ditos"); // what the operator read, each from its start
    QTest::addColumn<QString>("situacao");
    QTest::addColumn<int>("etiquetas");
    QTest::addColumn<bool>("desfeita");
    QTest::addColumn<bool>("pendente");

    QTest::newRow("printed again") << "imprimir" << QString() << true << QStringList() << QString() << 1 << false
                                   << false;
    QTest::newRow("printer off") << "imprimir" << QString() << false
                                 << QStringList{QStringLiteral("Problemas ao abrir conexão com a porta tcp://")}
                                 << "A etiqueta da caixa 000000042 não foi impressa: a caixa continua sem etiqueta."
                                 << 0 << false << true;
    QTest::newRow("undone with a reason")
        << "desfazer"
        << " Caixa caiu da esteira " << true
        << QStringList{QStringLiteral("Confirma desfazer a caixa 000000042? A caixa deixa de constar na produção.")}
        << QString() << 0 << true << false;
    QTest::newRow("undo without a reason")
        << "desfazer"
        << "   " << true << QStringList{QStringLiteral("Informe o motivo para desfazer a caixa!")} << QString() << 0
        << false << true;
    QTest::newRow("window closed") << "fechar" << QString() << true << QStringList() << QString() << 0 << false << true;
}

// One box of this workstation waits for its label (another workstation's
// box too, and a box of this one was labelled): the opening offers it
// alone; what the operator does with it decides whether it is offered again.
void TstCaixasPendentes::caixaSemEtiqueta()
{
    QFETCH(QString, acao);
    QFETCH(QString, motivo);
    QFETCH(bool, impressoraLigada);
    QFETCH(QStringList, ditos);
    QFETCH(QString, situacao);
    QFETCH(int, etiquetas);
    QFETCH(bool, desfeita);
    QFETCH(bool, pendente);
    VirtualPrinterProcess impressora;
    Planta planta(impressoraLigada ? impressora.target() : QStringLiteral("tcp://127.0.0.1:%1").arg(portaRecusada()));
    planta.caixa(1, QStringLiteral("000000041"), NomeEstacao(), false);
    planta.caixa(2, QStringLiteral("000000042"), NomeEstacao(), true);
    planta.caixa(3, QStringLiteral("000000043"), QStringLiteral("OUTRA-ESTACAO"), true);

    QStringList linha;
    QString depois;
    {
        ScriptedInteraction operador;
        const QStringList oferecidas = abreComCaixas(planta, operador, [&](TF_ImpressaoEtiquetasPendentes &janela) {
            for (int coluna = 0; coluna < janela.tela().grdCaixas->columnCount(); ++coluna)
                linha << janela.tela().grdCaixas->item(0, coluna)->text();
            janela.tela().edtMotivo->setText(motivo);
            if (acao == QLatin1String("imprimir"))
                janela.tela().btnImprimir->click();
            else if (acao == QLatin1String("desfazer"))
                janela.tela().btnDesfazer->click();
            depois = janela.tela().lblSituacao->text();
            return int(QDialog::Rejected);
        });
        QCOMPARE(oferecidas, QStringList{QStringLiteral("000000042")});
        const QStringList vistas = avisos(operador);
        QCOMPARE(vistas.size(), ditos.size());
        for (int i = 0; i < ditos.size(); ++i)
            QVERIFY2(vistas[i].startsWith(ditos[i]), qPrintable(vistas[i]));
    }
    QCOMPARE(linha,
             (QStringList{QStringLiteral("000000042"), QStringLiteral("P500 - Picanha"), QStringLiteral("11.250"),
                          QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))}));
    QCOMPARE(depois, situacao);

    if (etiquetas > 0) {
        const QByteArray etiqueta = impressora.job(1);
        QVERIFY2(etiqueta.contains("^FD000000042^FS"), etiqueta.constData());
    }
    QCOMPARE(impressora.jobs().size(), etiquetas);
    QCOMPARE(planta.pendente(QStringLiteral("000000042")), pendente);
    QVERIFY(planta.pendente(QStringLiteral("000000043")));
    QCOMPARE(planta.lotes(), desfeita ? 2 : 3);
    QCOMPARE(planta.host
                 .value(QStringLiteral("SELECT NUMERO_CAIXA || '|' || MOTIVO FROM "
                                       "KORVA_PCP.LOTE_ENTRADA_CANCELADO"))
                 .toString(),
             desfeita ? QStringLiteral("000000042|07-Caixa sem etiqueta: Caixa caiu da esteira") : QString());

    // The next opening offers the box again only while it waits.
    ScriptedInteraction operador;
    const QStringList oferecidas =
        abreComCaixas(planta, operador, [](TF_ImpressaoEtiquetasPendentes &) { return int(QDialog::Rejected); });
    QCOMPARE(oferecidas, pendente ? QStringList{QStringLiteral("000000042")} : QStringList());
}

// The rows chosen together are printed, each with its own number; the box
// not chosen stays, and undoing the last one closes the window.
void TstCaixasPendentes::caixasEscolhidas()
{
    VirtualPrinterProcess impressora;
    Planta planta(impressora.target());
    planta.caixa(1, QStringLiteral("000000041"), NomeEstacao(), true);
    planta.caixa(2, QStringLiteral("000000042"), NomeEstacao(), true);
    planta.caixa(3, QStringLiteral("000000043"), NomeEstacao(), true);

    QStringList restantes;
    bool aberta = true;
    ScriptedInteraction operador;
    const QStringList oferecidas = abreComCaixas(planta, operador, [&](TF_ImpressaoEtiquetasPendentes &janela) {
        escolhe(janela, {0, 2});
        janela.tela().btnImprimir->click();
        restantes = listadas(janela);
        escolhe(janela, {0});
        janela.tela().edtMotivo->setText(QStringLiteral("Rasgada"));
        janela.tela().btnDesfazer->click();
        aberta = janela.isVisible();
        return janela.result();
    });
    QCOMPARE(oferecidas,
             (QStringList{QStringLiteral("000000041"), QStringLiteral("000000042"), QStringLiteral("000000043")}));
    QCOMPARE(restantes, QStringList{QStringLiteral("000000042")});
    QVERIFY(!aberta);
    QCOMPARE(avisos(operador), QStringList{QStringLiteral("Confirma desfazer a caixa 000000042? A caixa deixa de "
                                                          "constar na produção.")});
    const QByteArray primeira = impressora.job(1);
    const QByteArray segunda = impressora.job(2);
    QVERIFY2(primeira.contains("^FD000000041^FS"), primeira.constData());
    QVERIFY2(segunda.contains("^FD000000043^FS"), segunda.constData());
    QCOMPARE(impressora.jobs().size(), 2);
    for (const QString &numero :
         {QStringLiteral("000000041"), QStringLiteral("000000042"), QStringLiteral("000000043")})
        QVERIFY(!planta.pendente(numero));
    QCOMPARE(planta.lotes(), 2);
}

// Nothing of this workstation waits: no window, nothing said.
void TstCaixasPendentes::nenhumaCaixaSemEtiqueta()
{
    VirtualPrinterProcess impressora;
    Planta planta(impressora.target());
    planta.caixa(1, QStringLiteral("000000041"), NomeEstacao(), false);
    planta.caixa(3, QStringLiteral("000000043"), QStringLiteral("OUTRA-ESTACAO"), true);
    ScriptedInteraction operador;
    bool oferecida = false;
    abreComCaixas(planta, operador, [&](TF_ImpressaoEtiquetasPendentes &) {
        oferecida = true;
        return int(QDialog::Rejected);
    });
    QVERIFY(!oferecida);
    QCOMPARE(mensagens(operador), QStringList());
    QVERIFY(impressora.jobs().isEmpty());
}

QTEST_MAIN(TstCaixasPendentes)
#include "tst_caixas_pendentes.moc"
