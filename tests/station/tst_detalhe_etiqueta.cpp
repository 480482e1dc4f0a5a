// The label-number window: a printed label is found by its number, its
// pre-label, its barcode (typed by a keyboard reader or sent by a serial
// reader on a pseudo-terminal) or as its product's newest box; OK is
// offered only for a box that may be used, with a motive that exists.
#include "PlantaTeste.h"
#include "PseudoTerminal.h"
#include "ScriptedInteraction.h"
#include "TestHostDatabase.h"

#include "entry/Errors.h"
#include "entry/U_KORVA.h"
#include "station/CodigoBarrasCaixa.h"
#include "station/U_ImpressaoEtiquetasDetalhe.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// What the operator read; the message window's error sound aside.
QStringList lidos(const ScriptedInteraction &operador)
{
    QStringList textos = operador.texts();
    textos.removeAll(QString());
    return textos;
}

const QString kInexistente = QStringLiteral(
    "Número de Etiqueta inexistente ou já expedida!\nCaso a etiqueta for expedida, utilize a reimpressão.");

// Company 1 numbers its boxes without its factory code, company 2 with it.
// Order 10 is open, order 11 closed. Boxes of product P500 (material 5,
// whose layout 1 belongs to company 1), order item 100 in language 2:
//   000000101  an hour old
//   000000102  the newest box still in the plant
//   000000103  shipped
//   000000104  allocated to a sales-order item
//   000000105  of the closed order 11
//   000000106  cancelled
// Pre-label 77 never produced (its last failure recorded), pre-label 78
// produced box 000000101. Reversal motive 1, second-copy motive 3.
// Barcode layouts: 9 characters are the box number; 20 characters hold the
// box number at 5 and the factory code at 14; 12 characters claim a box
// number at 8 (a cut that runs past the end).
struct Planta {
    TestHostDatabase host;

    Planta()
    {
        host.syncLibrary();
        PlantaTeste planta(host);
        planta.empresa(1, QStringLiteral("Frigorifico"));
        planta.empresa(2, QStringLiteral("Frigorifico Filial"));
        planta.operadorDaEmpresa(1);
        exec("INSERT INTO KORVA_PCP.PARAMETRO_NUMERO_ETIQUETA (CODIGO_EMPRESA, IMPRIME_EMPRESA) VALUES (1, 0), (2, 1)");
        exec("INSERT INTO KORVA_PCP.TABELA_PCP (ID_TABELA_PCP, CODIGO_EMPRESA, SITUACAO) VALUES (10, 1, 'A'), "
             "(11, 1, 'E')");
        exec("INSERT INTO KORVA_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, CODIGO_EMPRESA, DESCRICAO, ATIVO) VALUES (1, 1, "
             "'Caixa', 1)");
        exec("INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, ID_LAYOUT_EXP) VALUES (5, 'Picanha', 1)");
        exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL) "
             "VALUES (500, '500', 'Picanha', 5)");
        exec("INSERT INTO KORVA_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, SEQUENCIAL_PRODUTO, "
             "ID_IDIOMA) VALUES (100, 10, 500, 2)");
        exec("INSERT INTO KORVA_PCP.PARAMETRO_LOTE (ID_PARAMETRO_LOTE, CODIGO_EMPRESA, NUMERO_LOTE) VALUES (1, 1, 7)");
        const QDateTime agora = DataHoraServidor();
        caixa(1, "000000101", 10, agora.addSecs(-3600));
        caixa(2, "000000102", 10, agora.addSecs(-60));
        caixa(3, "000000103", 10, agora);
        exec("UPDATE KORVA_PCP.LOTE_ENTRADA SET EXPEDIDO = 1 WHERE ID_LOTE_ENTRADA = 3");
        caixa(4, "000000104", 10, agora);
        exec("UPDATE KORVA_PCP.LOTE_ENTRADA SET ID_ITEM_PEDIDO_LOTE = 9 WHERE ID_LOTE_ENTRADA = 4");
        caixa(5, "000000105", 11, agora.addSecs(-120));
        caixa(6, "000000106", 10, agora.addSecs(-180));
        exec("UPDATE KORVA_PCP.LOTE_ENTRADA SET CANCELADO = 1 WHERE ID_LOTE_ENTRADA = 6");
        exec("INSERT INTO KORVA_PCP.PRODUCAO_AUTOMATICA (ID_PRODUCAO_AUTOMATICA, ID_PRE_ETIQUETA, ID_LOTE_ENTRADA, "
             "MENSAGEM_ERRO) VALUES (1, 77, NULL, 'Peso fora da faixa'), (2, 78, 1, NULL)");
        exec("INSERT INTO KORVA_PCP.MOTIVO_ESTORNO_PRODUCAO (ID_MOTIVO_ESTORNO, DESCRICAO) VALUES (1, 'Pesagem "
             "incorreta')");
        exec("INSERT INTO KORVA_PCP.MOTIVO_SEGUNDA_VIA (ID_MOTIVO_SEGUNDA_VIA, DESCRICAO) VALUES (3, 'Etiqueta "
             "rasgada')");
        exec("INSERT INTO KORVA_PCP.PARAMETRO_CODIGO_BARRAS (ID_PARAMETRO_CODIGO_BARRAS, CAMPO_CHAVE) VALUES "
             "(10, '9'), (11, '20'), (12, '12')");
        exec("INSERT INTO KORVA_PCP.ITEM_PARAMETRO_CODIGO_BARRAS (ID_ITEM_PARAMETRO_CODIGO_BARRAS, "
             "ID_PARAMETRO_CODIGO_BARRAS, COLUNA_RELACIONADA, POSICAO, QTD_DIGITOS) VALUES "
             "(1, 10, 'NUMERO_CAIXA', 1, 9), (2, 11, 'NUMERO_CAIXA', 5, 9), (3, 11, 'CODIGO_FABRICA', 14, 3), "
             "(4, 12, 'NUMERO_CAIXA', 8, 9)");
    }

    void caixa(int id, const char *numero, int ordem, const QDateTime &etiqueta)
    {
        host.exec(QStringLiteral("INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, "
                                 "SEQUENCIAL_PRODUTO, ID_TABELA_PCP, ID_ITEM_TABELA_PCP, ID_PARAMETRO_LOTE, PESO, "
                                 "TARA_TOTAL, QUANTIDADE, PRODUCAO, DATA_PRODUCAO, DATA_ETIQUETA, USUARIO_CRIACAO) "
                                 "VALUES (?, ?, 500, ?, 100, 1, 12.5, 0.5, 2, 1, ?, ?, 'OPERADOR')"),
                  {id, QString::fromLatin1(numero), ordem, etiqueta, etiqueta});
    }

    void exec(const char *sql, const QVariantList &valores = {}) { host.exec(QString::fromUtf8(sql), valores); }
};

// The window as a call opens it (shown, not modal: the test is the
// operator).
std::unique_ptr<TF_ImpressaoEtiquetasDetalhe> abre(const TChamadaDetalhe &chamada)
{
    auto janela = std::make_unique<TF_ImpressaoEtiquetasDetalhe>(chamada);
    janela->show();
    return janela;
}

TChamadaDetalhe chamadaEstorno()
{
    TChamadaDetalhe chamada;
    chamada.origemChamada = QStringLiteral("ESTORNO_PRODUCAO");
    chamada.empresaLinha = 1;
    return chamada;
}

TChamadaDetalhe chamadaSegundaVia()
{
    TChamadaDetalhe chamada;
    chamada.empresaLinha = 1;
    return chamada;
}

void digita(TF_ImpressaoEtiquetasDetalhe &janela, const QString &numero)
{
    janela.tela().Edit1->setText(numero);
    janela.Edit1Exit();
}

// A key pressed by the operator in the window's focused control (the window
// sees the keys of its focused control first).
void tecla(TF_ImpressaoEtiquetasDetalhe &janela, QWidget *campo, Qt::Key key)
{
    janela.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&janela));
    campo->setFocus();
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), campo, 10000);
    QTest::keyClick(campo, key);
}

} // namespace

class TstDetalheEtiqueta : public QObject {
    Q_OBJECT

private slots:
    void init() { planta = std::make_unique<Planta>(); }
    void cleanup() { planta.reset(); }

    void codigoDeBarras_data();
    void codigoDeBarras();
    void etiquetaDigitada_data();
    void etiquetaDigitada();
    void preEtiqueta_data();
    void preEtiqueta();
    void ultimaCaixaDoProduto();
    void leitorDeTecladoCortaOCodigo();
    void leitorSerialLeOCodigo();
    void limiteDaUltimaEtiqueta();
    void ordemEncerradaNaoConfirma();
    void motivo_data();
    void motivo();

private:
    std::unique_ptr<Planta> planta;
};

void TstDetalheEtiqueta::codigoDeBarras_data()
{
    QTest::addColumn<QString>("leitura");
    QTest::addColumn<double>("empresa");
    QTest::addColumn<int>("resultado");
    QTest::addColumn<QString>("numero");
    QTest::newRow("layout of 9") << "000000101" << 1.0 << int(TCaixaLida::Lida) << "000000101";
    QTest::newRow("layout of 20") << "0101000000101007AAAA" << 1.0 << int(TCaixaLida::Lida) << "000000101";
    QTest::newRow("factory digits") << "0101000000101007AAAA" << 2.0 << int(TCaixaLida::Lida) << "000000101007";
    QTest::newRow("spaces around") << "  000000101 " << 1.0 << int(TCaixaLida::Lida) << "000000101";
    QTest::newRow("short cut") << "ABCDEFGHIJKL" << 1.0 << int(TCaixaLida::Invalido) << "";
    QTest::newRow("no layout") << "1234567" << 1.0 << int(TCaixaLida::SemLayout) << "";
}

void TstDetalheEtiqueta::codigoDeBarras()
{
    QFETCH(QString, leitura);
    QFETCH(double, empresa);
    const TCaixaLida lida = NumeroCaixaDoCodigoBarras(leitura, empresa);
    QFETCH(int, resultado);
    QCOMPARE(int(lida.resultado), resultado);
    QTEST(lida.numeroCaixa, "numero");
}

void TstDetalheEtiqueta::etiquetaDigitada_data()
{
    QTest::addColumn<QString>("numero");
    QTest::addColumn<bool>("encontrada");
    QTest::newRow("in the plant") << "000000101" << true;
    QTest::newRow("typed with spaces") << " 000000102 " << true;
    QTest::newRow("unknown") << "000009999" << false;
    QTest::newRow("shipped") << "000000103" << false;
    QTest::newRow("allocated to a sales order") << "000000104" << false;
}

// Without a serial reader "Leitor" is disabled and "Manual" checked; a
// label typed is shown with its details, or refused with OK disabled.
void TstDetalheEtiqueta::etiquetaDigitada()
{
    QFETCH(QString, numero);
    QFETCH(bool, encontrada);
    ScriptedInteraction operador;
    auto janela = abre(chamadaSegundaVia());
    QVERIFY(!janela->tela().AdrockRadioButton1->isEnabled());
    QVERIFY(janela->tela().AdrockRadioButton2->isChecked());
    QVERIFY(!janela->SpeedButton2->isEnabled());
    QVariant idioma;
    connect(janela.get(), &TF_ImpressaoEtiquetasDetalhe::etiquetaMostrada, this,
            [&](const QVariant &id) { idioma = id; });

    digita(*janela, numero);

    QCOMPARE(janela->SpeedButton2->isEnabled(), encontrada);
    QCOMPARE(janela->Q_Etiqueta().has_value(), encontrada);
    if (encontrada) {
        QVERIFY(lidos(operador).isEmpty());
        QCOMPARE(janela->tela().lblNumeroSerie->text(), numero.trimmed());
        QCOMPARE(janela->tela().lblProduto->text(), QStringLiteral("00500 - Picanha"));
        QCOMPARE(janela->tela().lblPesoBruto->text(), QStringLiteral("13.000"));
        QCOMPARE(janela->tela().lblPesoLiquido->text(), QStringLiteral("12.500"));
        QCOMPARE(janela->tela().lblLote->text(), QStringLiteral("7"));
        QCOMPARE(janela->tela().lblUsuario->text(), QStringLiteral("OPERADOR"));
        QCOMPARE(idioma.toInt(), 2);
        QCOMPARE(janela->NumeroCaixa(), numero.trimmed());
    } else {
        QCOMPARE(lidos(operador), QStringList{kInexistente});
        QCOMPARE(janela->tela().lblNumeroSerie->text(), QString());
        QVERIFY(idioma.isNull());
    }
}

void TstDetalheEtiqueta::preEtiqueta_data()
{
    QTest::addColumn<QString>("preEtiqueta");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("numeroCaixa");
    QTest::newRow("produced") << "78" << "" << "000000101";
    QTest::newRow("never produced")
        << "77" << "Pré-etiqueta não possui produção relacionada!\nÚltima ocorrência: Peso fora da faixa" << "";
    QTest::newRow("unknown") << "79" << "Pré-etiqueta não possui produção relacionada.!" << "";
}

// A pre-label leads to the box weighed from it; one without production is
// refused with its last failure.
void TstDetalheEtiqueta::preEtiqueta()
{
    QFETCH(QString, preEtiqueta);
    QFETCH(QString, mensagem);
    QFETCH(QString, numeroCaixa);
    ScriptedInteraction operador;
    TChamadaDetalhe chamada = chamadaSegundaVia();
    chamada.utilizaPrePesagem = true;
    auto janela = abre(chamada);
    QVERIFY(janela->tela().pnlPreEtiqueta->isVisible());
    janela->tela().CheckBox3->click();
    QVERIFY(!janela->tela().Edit4->isReadOnly());
    QVERIFY(janela->tela().Edit1->isReadOnly());

    janela->tela().Edit4->setText(preEtiqueta);
    janela->Edit1Exit();

    QCOMPARE(lidos(operador), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
    QCOMPARE(janela->SpeedButton2->isEnabled(), !numeroCaixa.isEmpty());
    QCOMPARE(janela->NumeroCaixa(), numeroCaixa);
    QCOMPARE(janela->tela().pnlIdPreEtiqueta->isVisibleTo(janela.get()), !numeroCaixa.isEmpty());
}

// "Produto": the product's newest box still in the plant (not the shipped
// or allocated ones, whose numbers are greater).
void TstDetalheEtiqueta::ultimaCaixaDoProduto()
{
    ScriptedInteraction operador;
    auto janela = abre(chamadaSegundaVia());
    janela->tela().CheckBox2->click();
    QVERIFY(!janela->tela().Edit2->isReadOnly());
    janela->tela().Edit2->setText(QStringLiteral("500"));
    janela->Edit1Exit();
    QVERIFY(janela->Q_Etiqueta());
    QCOMPARE(janela->Q_Etiqueta()->numeroCaixa, QStringLiteral("000000106"));
    QCOMPARE(janela->tela().lblProduto->text(), QStringLiteral("0500 - Picanha"));
    QCOMPARE(janela->tela().lblUsuario->text(), QString());
    QVERIFY(janela->SpeedButton2->isEnabled());

    janela->tela().Edit2->setText(QStringLiteral("999"));
    janela->Edit1Exit();
    QVERIFY(!janela->Q_Etiqueta());
    QVERIFY(!janela->SpeedButton2->isEnabled());
    QCOMPARE(lidos(operador), QStringList{QStringLiteral("Produto inválido ou com caixas já expedidas!\nCaso as caixas "
                                                          "forem expedidas, utilize a reimpressão.")});
}

// A keyboard reader types the whole barcode: its box number is cut out by
// the layout of its length and the box is found.
void TstDetalheEtiqueta::leitorDeTecladoCortaOCodigo()
{
    PlantaTeste(planta->host).estacao(7, 1);
    ScriptedInteraction operador;
    auto janela = abre(chamadaSegundaVia());
    QVERIFY(!janela->tela().AdrockRadioButton1->isEnabled());
    QVERIFY(janela->tela().AdrockRadioButton2->isChecked());
    digita(*janela, QStringLiteral("0101000000102007AAAA"));
    QVERIFY(lidos(operador).isEmpty());
    QCOMPARE(janela->tela().Edit1->text(), QStringLiteral("000000102"));
    QCOMPARE(janela->NumeroCaixa(), QStringLiteral("000000102"));
    QVERIFY(janela->SpeedButton2->isEnabled());
}

// A serial reader's packets (ended by CR LF) are read while the window is
// open; its port closes with the window.
void TstDetalheEtiqueta::leitorSerialLeOCodigo()
{
    PseudoTerminal leitor;
    qputenv("KORVA_PORT_COM6", leitor.path().toLocal8Bit());
    planta->exec("INSERT INTO KORVA_PCP.PARAMETRO_BALANCA (ID_PARAMETRO_BALANCA, CODIGO_EMPRESA, ESTACAO, "
                 "TIPO_LEITOR, PORTA_LEITOR, BITS_SEGUNDOS_LEITOR) VALUES (7, 1, ?, 'S', 'COM6', 9600)",
                 {NomeEstacao()});
    ScriptedInteraction operador;
    auto janela = abre(chamadaSegundaVia());
    QVERIFY(janela->tela().AdrockRadioButton1->isChecked());
    QVERIFY(janela->tela().Edit1->isReadOnly());
    QVERIFY(janela->tela().B_ConfigScanner->isVisible());
    QVariant idioma;
    connect(janela.get(), &TF_ImpressaoEtiquetasDetalhe::etiquetaMostrada, this,
            [&](const QVariant &id) { idioma = id; });

    leitor.write(QByteArray("0101000000101007AAAA\r\n", 22));
    QTRY_VERIFY_WITH_TIMEOUT(janela->SpeedButton2->isEnabled(), 30000);
    QCOMPARE(janela->tela().Edit1->text(), QStringLiteral("000000101"));
    QCOMPARE(janela->tela().lblNumeroSerie->text(), QStringLiteral("000000101"));
    QCOMPARE(idioma.toInt(), 2);

    // A reading of no known length clears the window and changes nothing else.
    leitor.write("12345\r\n");
    QTRY_VERIFY_WITH_TIMEOUT(janela->tela().Edit1->text().isEmpty(), 30000);
    QVERIFY(!janela->Q_Etiqueta());
    QVERIFY(!lidos(operador).contains(kInexistente));

    janela->SpeedButton1->click();
    QCOMPARE(janela->result(), int(QDialog::Rejected));
    qunsetenv("KORVA_PORT_COM6");
}

// The workstation's last label may be reversed only within the time limit:
// past it the operator is warned and the caller's action ends.
void TstDetalheEtiqueta::limiteDaUltimaEtiqueta()
{
    ScriptedInteraction operador;
    TChamadaDetalhe chamada = chamadaEstorno();
    chamada.v_OrigemEstorno = QStringLiteral("ULTIMA_ETIQUETA");
    chamada.limiteTempoEstorno = 90;
    TF_ImpressaoEtiquetasDetalhe janela(chamada);
    janela.tela().AdrockRadioButton2->setChecked(true);
    janela.tela().CheckBox1->setChecked(true);

    digita(janela, QStringLiteral("000000102")); // a minute old
    QVERIFY(lidos(operador).isEmpty());
    QVERIFY(janela.Q_Etiqueta());

    janela.tela().Edit1->setText(QStringLiteral("000000101")); // an hour old
    QVERIFY_THROWS_EXCEPTION(EAbort, janela.Edit1Exit());
    QCOMPARE(operador.messages().size(), 1);
    QVERIFY(operador.messages().first().startsWith(
        QStringLiteral("ATENÇÃO: Não foi possível estornar a útlima etiqueta produzida.\nA mesma ultrapassou o limite "
                       "de 90 segundos parametrizados. Data Produção Etiqueta: ")));
}

// A box of a closed order is shown, but a reversal cannot be confirmed.
void TstDetalheEtiqueta::ordemEncerradaNaoConfirma()
{
    ScriptedInteraction operador;
    auto janela = abre(chamadaEstorno());
    QVERIFY(janela->tela().pnlMotivoEstorno->isVisible());
    QVERIFY(!janela->tela().pnlMotivo->isVisible());
    digita(*janela, QStringLiteral("000000105"));
    QCOMPARE(janela->tela().lblNumeroSerie->text(), QStringLiteral("000000105"));
    QCOMPARE(lidos(operador), QStringList{QStringLiteral("A Ordem de Produção 11 já foi encerrada.")});
    QVERIFY(!janela->SpeedButton2->isEnabled());
    janela->tela().edtMotivoEstorno->setText(QStringLiteral("1"));
    tecla(*janela, janela->tela().edtMotivoEstorno, Qt::Key_F5);
    QVERIFY(janela->isVisible());
    QCOMPARE(janela->result(), int(QDialog::Rejected));
}

void TstDetalheEtiqueta::motivo_data()
{
    QTest::addColumn<bool>("estorno");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("motivo");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("reversal, no motive") << true << "000000101" << "" << "É necessário informar o motivo do Estorno!";
    QTest::newRow("reversal, unknown motive")
        << true << "000000101" << "3" << "O Motivo de Estorno informado(3) não foi encontrado!";
    QTest::newRow("reversal of a cancelled label") << true << "000000106" << "1" << "Etiqueta está Cancelada!";
    QTest::newRow("reversal") << true << "000000101" << "1" << "";
    QTest::newRow("second copy, no motive") << false << "000000101" << "" << "É necessário informar o motivo!";
    QTest::newRow("second copy, unknown motive")
        << false << "000000101" << "1" << "O Motivo de Estorno informado(1) não foi encontrado!";
    QTest::newRow("second copy") << false << "000000101" << "3" << "";
}

// OK checks the motive of the call; a refusal keeps the window open with
// the focus on the motive.
void TstDetalheEtiqueta::motivo()
{
    QFETCH(bool, estorno);
    QFETCH(QString, numero);
    QFETCH(QString, motivo);
    QFETCH(QString, mensagem);
    ScriptedInteraction operador;
    auto janela = abre(estorno ? chamadaEstorno() : chamadaSegundaVia());
    digita(*janela, numero);
    QVERIFY(janela->SpeedButton2->isEnabled());
    QLineEdit *edit = estorno ? janela->tela().edtMotivoEstorno : janela->tela().Edit3;
    edit->setText(motivo);
    tecla(*janela, edit, Qt::Key_F5);
    if (mensagem.isEmpty()) {
        QVERIFY(lidos(operador).isEmpty());
        QCOMPARE(janela->result(), int(QDialog::Accepted));
        QVERIFY(!janela->isVisible());
    } else {
        QCOMPARE(lidos(operador), QStringList{mensagem});
        QVERIFY(janela->isVisible());
        if (!janela->Q_Etiqueta()->cancelado)
            QCOMPARE(janela->focusWidget(), edit);
    }
}

QTEST_MAIN(TstDetalheEtiqueta)
#include "tst_detalhe_etiqueta.moc"
