// The codes of the station's product entry on the real station: internal
// labels read in the conference window or typed into the product edit, QR
// codes, the order barcode and products identified by their barcode.
#include "PlantaTeste.h"
#include "ScriptedInteraction.h"
#include "EstacaoTeste.h"
#include "TestHostDatabase.h"

#include "entry/U_KORVA.h"
#include "station/U_ImpressaoEtiquetaConferencia.h"
#include "station/U_ImpressaoEtiquetas.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

namespace {

constexpr int kLinha = 10;
constexpr int kOrdem = 100;
constexpr int kItem = 1000;

// Internal labels of the order item 1000: product 1001 (free; already in
// box 000000123), product 1002, the order item 1001, and one never printed.
const QString kLivre = QStringLiteral("0000001000000010010001");
const QString kEmCaixa = QStringLiteral("0000001000000010010002");
const QString kOutroProduto = QStringLiteral("0000001000000010020003");
const QString kOutroItem = QStringLiteral("0000001001000010010004");
const QString kNaoImpressa = QStringLiteral("0000001000000010010009");

// A deboning line with an order (operation 'P') for 1001, which demands
// internal labels, and 1002; 2001 came out of the deboning of 1001; this
// workstation with a network scale that is not there.
struct Planta {
    // Kept as a member so that the database lives as long as the fixture, while PlantaTeste is
    // needed just to fill it. A test can still change rows through host before it opens the
    // station.
    TestHostDatabase host;

    Planta()
    {
        host.syncLibrary();
        PlantaTeste planta(host);
        planta.empresa(1, QStringLiteral("Sul"));
        planta.movimentoDeProducao();
        // The rows hang together by id, and a parent comes before the rows that name it. Order 100
        // has production order 1; weighing 1 of that order points to SEQUENCIAL_PRODUTO 1 (code
        // 1001), and output 1 of that weighing points to SEQUENCIAL_PRODUTO 3 (code 2001). The
        // order barcode tests lean on this chain.
        for (const char *sql : {
                 "INSERT INTO KORVA_PCP.LINHA_PRODUCAO (ID_LINHA_PRODUCAO, CODIGO_EMPRESA, DESCRICAO, TIPO_PROCESSO, "
                 "CODIGO_FABRICA, LOCALIZA_OP_SAID_PROD_CODBARRA) VALUES (10, 1, 'Desossa', 'D', 'F1', 1)",
                 "INSERT INTO KORVA_PCP.PARAMETROS (ID_PARAMETROS, CODIGO_EMPRESA, PRODUCAO, DIAS_LIMITE_PRODUCAO) VALUES (1, 1, 51, 3)",
                 "INSERT INTO KORVA_VEN.EMBALAGEM (ID_EMBALAGEM, DESCRICAO, PESO) VALUES (1, 'Caixa', 0.5)",
                 "INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_BRUTO, "
                 "ID_EMBALAGEM, EXIGE_ETIQUETA_INTERNA) VALUES (1, '1001', 'Picanha', 1, 1, 1), "
                 "(2, '1002', 'Alcatra', 1, 1, 0), (3, '2001', 'Traseiro', 1, 1, 0)",
                 "INSERT INTO KORVA_VEN.PRODUTO_EAN (SEQUENCIAL_PRODUTO, CODIGO_EAN, CODIGO_EMPRESA, PADRAO) "
                 "VALUES (1, '7890000000011', 1, '13'), (2, '7890000000028', 1, '13')",
                 "INSERT INTO KORVA_PCP.TABELA_PCP (ID_TABELA_PCP, CODIGO_EMPRESA, ID_LINHA_PRODUCAO, DESCRICAO, "
                 "PRIORIDADE, OPERACAO) VALUES (100, 1, 10, 'OP Desossa', 1, 'P')",
                 "INSERT INTO KORVA_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, CODIGO_PRODUTO, "
                 "ID_PROCESSO, QUANTIDADE_PRODUZIR, PRIORIDADE_PRODUCAO) VALUES (1000, 100, '1001', 0, 100, 1), "
                 "(1001, 100, '1002', 0, 100, 2)",
                 "INSERT INTO KORVA_PCP.ORDEM_PRODUCAO (ID_ORDEM_PRODUCAO, ID_TABELA_PCP) VALUES (1, 100)",
                 "INSERT INTO KORVA_PEC.PESAGEM_DESOSSA (ID_PESAGEM_DESOSSA, ID_ORDEM_PRODUCAO, SEQUENCIAL_PRODUTO) "
                 "VALUES (1, 1, 1)",
                 "INSERT INTO KORVA_PCP.SAIDA_PRODUCAO_PROCESSOS (ID_SAIDA_PRODUCAO_PROCESSOS, ID_ORDEM_PRODUCAO, "
                 "ID_PESAGEM_DESOSSA, SEQUENCIAL_PRODUTO) VALUES (1, 1, 1, 3)",
                 "INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA) VALUES (5, '000000123')",
                 "INSERT INTO KORVA_PCP.BALANCA (ID_BALANCA, NOME_MODELO_BALANCA, ROTINA) VALUES (1, 'TOLEDO', 'F')"})
            host.exec(QString::fromUtf8(sql));
        planta.ordemAberta(100, 1);
        planta.operadorDaEmpresa(1);
        planta.funcionario({QStringLiteral("IMPRIMIR_ETIQUETA_DESOSSA")});
        planta.loteDaDesossa();
        planta.linhaDoOperador(10);
        // The four placeholders take the labels in the order of the list below. The second row
        // alone points to lot 5, whose box number 000000123 the refusal quotes. kNaoImpressa is
        // left out on purpose: a lookup of it must find no row.
        host.exec(QStringLiteral("INSERT INTO KORVA_PCP.ETIQUETA_INTERNA (ID_ETIQUETA_INTERNA, CODIGO_BARRA, "
                                 "ID_LOTE_ENTRADA) VALUES (1, ?, NULL), (2, ?, 5), (3, ?, NULL), (4, ?, NULL)"),
                  {kLivre, kEmCaixa, kOutroProduto, kOutroItem});
        planta.estacao(7, 1);
        planta.balancaDeRede(70, 7, QStringLiteral("Balança"), 1, 1);
    }
};

// The operator of the conference window: reads the codes, then confirms.
std::function<int(QDialog &)> lendo(const QStringList &codigos, QString *lidas = nullptr)
{
    // The codes are captured by value because the handler runs after lendo has returned. lidas
    // stays a plain pointer, so the caller's string must outlive the station's run.
    return [codigos, lidas](QDialog &dialogo) {
        auto *conferencia = qobject_cast<TF_ImpressaoEtiquetaConferencia *>(&dialogo);
        // The station may open other dialogs on its way; these are accepted so that the test
        // reaches the conference.
        if (!conferencia)
            return int(QDialog::Accepted);
        conferencia->show();
        for (const QString &codigo : codigos) {
            // The code is set and the exit handler called directly, which judges one code at a
            // time without depending on where the focus is. A refused code does not stop the loop,
            // so a row can show what a later label does to those read before it.
            conferencia->edtCodBarManual->setText(codigo);
            conferencia->edtCodBarManualExit();
        }
        // Taken before the confirmation, while the counter still shows what the operator would
        // see.
        if (lidas)
            *lidas = conferencia->lblLidas->text();
        // The click decides how the dialog ends, so the result is read after it.
        conferencia->SpeedButton2Click();
        return conferencia->result();
    };
}

// Real key events pass through the edit's own key handling, which setText would skip; that
// handling is what recognises a label, a QR code or a barcode. Return ends the entry. Text already
// in the edit is not cleared first.
void digita(QWidget *campo, const QString &texto)
{
    QTest::keyClicks(campo, texto);
    QTest::keyClick(campo, Qt::Key_Return);
}

} // namespace

// The tests keep no state between them: each run builds its own Planta and ScriptedInteraction.
// abreEstacao runs the first callback on the open station and passes the dialogs to the second
// one, if given. The callback enables the entry first, then works on the product edit or the order
// label edit. The warnings gathered by the operator are compared after the station's run, so an
// unexpected one fails the test wherever it was raised.
class TstCodigosProduto : public QObject {
    Q_OBJECT

private slots:
    void conferenceChecksEachLabel_data();
    void conferenceChecksEachLabel();
    void labelTypedIntoProductEdit_data();
    void labelTypedIntoProductEdit();
    void labelOfAnotherProductPutsFirstBack();
    void qrCodeFillsConferenceEdit();
    void confirmationWithoutInternalLabelsRefused();
    void orderBarcode_data();
    void orderBarcode();
    void productByBarcode_data();
    void productByBarcode();
    void pieceQuantityRange_data();
    void pieceQuantityRange();
    void productChangeCancelsLabelsRead_data();
    void productChangeCancelsLabelsRead();
};

// lidas is the number of labels that remain accepted after all codes were read, and mensagens the
// warnings in the order raised. A refusal leaves the labels accepted earlier in place.
void TstCodigosProduto::conferenceChecksEachLabel_data()
{
    QTest::addColumn<QStringList>("codigos");
    QTest::addColumn<int>("lidas");
    QTest::addColumn<QStringList>("mensagens");
    QTest::newRow("free label of the item") << QStringList{kLivre} << 1 << QStringList();
    // Dropping the last digit leaves item and product intact, so the length alone causes the
    // refusal.
    QTest::newRow("21 characters") << QStringList{kLivre.left(21)} << 0
                                   << QStringList{QStringLiteral("Código de Barras Inválido, deverá possuir 22 posições!")};
    // The second reading is refused and not counted again: two codes, one label.
    QTest::newRow("same label twice") << QStringList{kLivre, kLivre} << 1
                                      << QStringList{QStringLiteral("Etiqueta já Lida!")};
    // The label of 1002 comes after a good one, so the count of 1 also shows that the mismatch
    // does not throw the first label away. The message quotes the product as the label holds it,
    // padded to eight digits.
    QTest::newRow("label of another product after one")
        << QStringList{kLivre, kOutroProduto} << 1
        << QStringList{QStringLiteral("Etiqueta pertence ao produto (00001002), diferente do produto da produção!")};
    // This label names product 1001 as expected, but item 1001 instead of 1000, so the product
    // check cannot be what refuses it.
    QTest::newRow("label of another order item")
        << QStringList{kOutroItem} << 0
        << QStringList{QStringLiteral("Etiqueta Lida não pertence a ordem de Produção Selecionada !")};
    // Item and product match the order; just the final 0009 has no row in ETIQUETA_INTERNA.
    QTest::newRow("label never printed") << QStringList{kNaoImpressa} << 0
                                         << QStringList{QStringLiteral("Etiqueta Interna não encontrada!")};
    QTest::newRow("label already in a box")
        << QStringList{kEmCaixa} << 0
        << QStringList{QStringLiteral("Etiqueta interna já foi lida já na montagem da caixa ( 000000123)!")};
}

// Entering a product that demands internal labels opens the conference;
// the labels taken are the box's pieces.
void TstCodigosProduto::conferenceChecksEachLabel()
{
    QFETCH(QStringList, codigos);
    QFETCH(int, lidas);
    QFETCH(QStringList, mensagens);
    Planta planta;
    ScriptedInteraction operador;
    abreEstacao(
        planta.host, operador, kLinha,
        [&](TF_ImpressaoEtiquetas &estacao) {
            estacao.Habilita_Desabilita_Botoes(true);
            estacao.tela().Edit2->setText(QStringLiteral("1001"));
            // The conference opens and is answered by lendo inside this call, so the counts can be
            // compared right after it.
            estacao.Edit2Exit();
            // The labels read, the internal labels and the piece count must agree. For kLivre read
            // twice all three are 1; after a lone refused code all three are 0.
            QCOMPARE(estacao.EtiquetasLidas().Count(), lidas);
            QCOMPARE(estacao.EtiquetasInternas().size(), lidas);
            QCOMPARE(estacao.tela().AdrockSpinEdit1->value(), lidas);
            // The pieces come from the labels, so the quantity must not be typed by hand, not even
            // when no label was accepted.
            QVERIFY(estacao.tela().AdrockSpinEdit1->isReadOnly());
        },
        lendo(codigos));
    QCOMPARE(avisos(operador), mensagens);
}

// Both rows carry the same 22 digits, bare or between "=" and "&", and must lead to the same
// state.
void TstCodigosProduto::labelTypedIntoProductEdit_data()
{
    QTest::addColumn<QString>("teclas");
    QTest::newRow("reader's digits") << kLivre;
    QTest::newRow("QR code") << QStringLiteral("=") + kLivre + QStringLiteral("&");
}

// A complete label typed into the product edit enters its product and is
// the first label of the conference.
void TstCodigosProduto::labelTypedIntoProductEdit()
{
    QFETCH(QString, teclas);
    Planta planta;
    ScriptedInteraction operador;
    QString lidas;
    abreEstacao(
        planta.host, operador, kLinha,
        [&](TF_ImpressaoEtiquetas &estacao) {
            estacao.Habilita_Desabilita_Botoes(true);
            // The station takes the product out of the label, so the edit ends with 1001 and not
            // with the 22 digits typed.
            digita(estacao.tela().Edit2, teclas);
            QCOMPARE(estacao.tela().Edit2->text(), QStringLiteral("1001"));
            QCOMPARE(estacao.tela().Label5->text(), QStringLiteral("Picanha"));
            // The operator reads nothing in the conference (lendo gets an empty list), so the one
            // label counted is the one typed into the product edit.
            QCOMPARE(estacao.EtiquetasLidas().Count(), 1);
            QCOMPARE(estacao.EtiquetasLidas().Item(0).CODBAR_ETIQUETA, kLivre);
            // The code held for the conference has been used up; left behind, it could be taken
            // for a label of the next product entered.
            QVERIFY(estacao.CodigoEtiquetaInterna().isEmpty());
        },
        lendo({}, &lidas));
    // The counter is shown with three digits, and it stood at one before the operator confirmed.
    QCOMPARE(lidas, QStringLiteral("001"));
    QCOMPARE(avisos(operador), QStringList());
}

// A label of 1002 typed while 1001 has a label read does not change the product. The edit goes
// back to 1001, the first label stays counted and the refused code is not kept. Here the message
// quotes 1002 without the zeros shown in the conference.
void TstCodigosProduto::labelOfAnotherProductPutsFirstBack()
{
    Planta planta;
    ScriptedInteraction operador;
    abreEstacao(
        planta.host, operador, kLinha,
        [&](TF_ImpressaoEtiquetas &estacao) {
            estacao.Habilita_Desabilita_Botoes(true);
            digita(estacao.tela().Edit2, kLivre);
            QCOMPARE(estacao.EtiquetasLidas().Count(), 1);
            // Key clicks add to the text that is there: without this the edit would hold 1001
            // followed by the 22 digits, 26 characters that are no label.
            estacao.tela().Edit2->clear();
            digita(estacao.tela().Edit2, kOutroProduto);
            QCOMPARE(estacao.tela().Edit2->text(), QStringLiteral("1001"));
            QCOMPARE(estacao.EtiquetasLidas().Count(), 1);
            QVERIFY(estacao.CodigoEtiquetaInterna().isEmpty());
        },
        lendo({}));
    QCOMPARE(avisos(operador),
             QStringList{QStringLiteral("Etiqueta pertence ao produto (1002), diferente do produto da produção!")});
}

void TstCodigosProduto::qrCodeFillsConferenceEdit()
{
    Planta planta;
    ScriptedInteraction operador;
    // Filled by the dialog handler and compared after the station's run, since the handler must
    // return an int and QCOMPARE returns without a value on failure.
    QString lido;
    abreEstacao(
        planta.host, operador, kLinha,
        [&](TF_ImpressaoEtiquetas &estacao) {
            estacao.Habilita_Desabilita_Botoes(true);
            estacao.tela().Edit2->setText(QStringLiteral("1001"));
            estacao.Edit2Exit();
        },
        [&](QDialog &dialogo) {
            auto *conferencia = qobject_cast<TF_ImpressaoEtiquetaConferencia *>(&dialogo);
            if (!conferencia)
                return int(QDialog::Accepted);
            conferencia->show();
            // The edit is given an active window and the focus before the keys are sent, so that
            // it is in the state it has when a reader types into it.
            QApplication::setActiveWindow(conferencia);
            conferencia->edtCodBarManual->setFocus();
            // QVERIFY leaves its function by a plain return, which would not compile in a handler
            // returning int. The inner lambda takes that return; a failure is recorded, and the
            // handler goes on.
            [&] { QVERIFY(QTest::qWaitForWindowActive(conferencia)); }();
            // The edit must drop the "=" before the label as well as the "&" and the 9 after it,
            // leaving exactly the 22 digits of kLivre.
            QTest::keyClicks(conferencia->edtCodBarManual, QStringLiteral("=") + kLivre + QStringLiteral("&9"));
            lido = conferencia->edtCodBarManual->text();
            return int(QDialog::Rejected);
        });
    QCOMPARE(lido, kLivre);
}

// The conference is rejected, so product 1001 is entered without the labels it demands. The
// confirmation must then stop with a warning, leave Validou() false and not reach the callback
// that counts confirmed weighings.
void TstCodigosProduto::confirmationWithoutInternalLabelsRefused()
{
    Planta planta;
    ScriptedInteraction operador;
    int confirmadas = 0;
    abreEstacao(
        planta.host, operador, kLinha,
        [&](TF_ImpressaoEtiquetas &estacao) {
            estacao.AoConfirmarPesagem([&] { ++confirmadas; });
            estacao.Habilita_Desabilita_Botoes(true);
            estacao.tela().Edit2->setText(QStringLiteral("1001"));
            estacao.Edit2Exit();
            // Enabled by hand so that the refusal has to come from the confirmation's own check
            // and not from the state of the button.
            estacao.tela().BitBtn3->setEnabled(true);
            estacao.BitBtn31Click(estacao.tela().BitBtn3);
            QVERIFY(!estacao.Validou());
        },
        [](QDialog &dialogo) {
            // Rejecting the conference alone keeps the labels missing; any other dialog is
            // accepted so that the station can open.
            return int(qobject_cast<TF_ImpressaoEtiquetaConferencia *>(&dialogo) ? QDialog::Rejected
                                                                                  : QDialog::Accepted);
        });
    QCOMPARE(confirmadas, 0);
    QCOMPARE(avisos(operador), QStringList{QStringLiteral("É necessário informar as etiquetas Internas <F3>")});
}

// An empty produto marks a row whose label must be refused.
void TstCodigosProduto::orderBarcode_data()
{
    QTest::addColumn<QString>("etiqueta");
    QTest::addColumn<QString>("produto");
    QTest::addColumn<QStringList>("mensagens");
    // After "OP" come nine digits of the order and then the output product: 000000100 and 2001.
    // The edit receives the product deboned, 1002, not the output named on the label.
    QTest::newRow("deboning output label") << QStringLiteral("OP0000001002001") << QStringLiteral("1002")
                                           << QStringList();
    QTest::newRow("order id") << QStringLiteral("100") << QStringLiteral("1002") << QStringList();
    QTest::newRow("unknown order")
        << QStringLiteral("999") << QString()
        << QStringList{QStringLiteral("Ordem de Produção não Localizada para a Etiqueta Lida!")};
    // 1002 is the product that was deboned here, not an output of order 100, so no output row
    // matches the label.
    QTest::newRow("label of an output the order did not make")
        << QStringLiteral("OP0000001001002") << QString()
        << QStringList{QStringLiteral("Ordem de Produção não Localizada para a Etiqueta Lida!")};
}

// The order label gives the order and its product. Here the deboning of
// 1002 (no internal labels) turned out 2001.
void TstCodigosProduto::orderBarcode()
{
    QFETCH(QString, etiqueta);
    QFETCH(QString, produto);
    QFETCH(QStringList, mensagens);
    Planta planta;
    // Moves weighing 1 from product 1001 to 1002. Its output row still points to 2001, so the
    // output label now leads to 1002.
    planta.host.exec(QStringLiteral("UPDATE KORVA_PEC.PESAGEM_DESOSSA SET SEQUENCIAL_PRODUTO = 2"));
    // Item 1000 drops from priority 1 to 3, behind item 1001 with priority 2. The bare order id
    // 100 then also leads to 1002, which opens no conference for internal labels.
    planta.host.exec(QStringLiteral("UPDATE KORVA_PCP.ITEM_TABELA_PCP SET PRIORIDADE_PRODUCAO = 3 "
                                    "WHERE ID_ITEM_TABELA_PCP = 1000"));
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, kLinha, [&](TF_ImpressaoEtiquetas &estacao) {
        estacao.Habilita_Desabilita_Botoes(true);
        estacao.tela().edtEtiqueta->setText(etiqueta);
        estacao.edtEtiquetaExit();
        QCOMPARE(estacao.tela().Edit2->text(), produto);
        // A refused label leaves the details closed and the product edit disabled, so no product
        // can be entered on the strength of it.
        QCOMPARE(estacao.DetalhesAbertos(), !produto.isEmpty());
        QCOMPARE(estacao.tela().Edit2->isEnabled(), !produto.isEmpty());
        // Order 100 stays selected even after label 999, which names an unknown order.
        QCOMPARE(estacao.OrdemSelecionada(), double(kOrdem));
        // The label edit is emptied after success and refusal alike, ready for the next reading.
        QVERIFY(estacao.tela().edtEtiqueta->text().isEmpty());
    });
    QCOMPARE(avisos(operador), mensagens);
}

void TstCodigosProduto::productByBarcode_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("descricao");
    QTest::addColumn<QStringList>("mensagens");
    QTest::newRow("EAN-13 of the line's company") << QStringLiteral("7890000000028") << QStringLiteral("Alcatra")
                                                  << QStringList();
    // Fourteen keys are typed, but the A is dropped: 78900 and 00000028 join to 7890000000028, the
    // EAN of 1002.
    QTest::newRow("letters are not taken") << QStringLiteral("78900A00000028") << QStringLiteral("Alcatra")
                                           << QStringList();
    // No row of PRODUTO_EAN has this code, so the description stays empty and the details stay
    // closed.
    QTest::newRow("unknown GTIN")
        << QStringLiteral("7890000009999") << QString()
        << QStringList{QStringLiteral("Produto não localizado. Verifique o código GTIN-13 informado.")};
}

// A line that identifies products by barcode: the digits typed and Enter.
void TstCodigosProduto::productByBarcode()
{
    QFETCH(QString, codigo);
    QFETCH(QString, descricao);
    QFETCH(QStringList, mensagens);
    Planta planta;
    // Switches the line to identification by barcode and turns off the search by order label,
    // before the station opens. The plant has a single line, so no WHERE is needed.
    planta.host.exec(QStringLiteral("UPDATE KORVA_PCP.LINHA_PRODUCAO SET IDENTIFICA_PRODUTO_PRODUZIR = 'B', "
                                    "LOCALIZA_OP_SAID_PROD_CODBARRA = 0"));
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, kLinha, [&](TF_ImpressaoEtiquetas &estacao) {
        estacao.Habilita_Desabilita_Botoes(true);
        estacao.tela().Edit2->setFocus();
        digita(estacao.tela().Edit2, codigo);
        QCOMPARE(estacao.tela().Label5->text(), descricao);
        QCOMPARE(estacao.DetalhesAbertos(), !descricao.isEmpty());
        // Return must end the reading in the refused case too, or its digits could mix with the
        // next code.
        QVERIFY(!estacao.LeituraUSBPendente());
    });
    QCOMPARE(avisos(operador), mensagens);
}

// A quantity is refused when the lot checks pieces, it is not 0 and it lies outside minimo to
// maximo, both ends included. With 2 to 5, 5 passes and 6 does not; with valida 0, even 6 passes.
void TstCodigosProduto::pieceQuantityRange_data()
{
    QTest::addColumn<int>("valida");
    QTest::addColumn<int>("minimo");
    QTest::addColumn<int>("maximo");
    QTest::addColumn<int>("pecas");
    QTest::addColumn<bool>("recusada");
    QTest::newRow("0 is always accepted") << 1 << 0 << 0 << 0 << false;
    QTest::newRow("limits 0 refuse any other quantity") << 1 << 0 << 0 << 3 << true;
    QTest::newRow("within the item's range") << 1 << 2 << 5 << 5 << false;
    QTest::newRow("above the item's range") << 1 << 2 << 5 << 6 << true;
    QTest::newRow("the lot does not check pieces") << 0 << 2 << 5 << 6 << false;
}

// The pieces of a box must lie within the order item's range when the lot
// checks them; the refusal names the range and keeps the quantity typed.
void TstCodigosProduto::pieceQuantityRange()
{
    QFETCH(int, valida);
    QFETCH(int, minimo);
    QFETCH(int, maximo);
    QFETCH(int, pecas);
    QFETCH(bool, recusada);
    Planta planta;
    planta.host.exec(QStringLiteral("UPDATE KORVA_PCP.PARAMETRO_LOTE SET VALIDA_QTDE_PECA = ?"), {valida});
    // Item 1001 is the one for product 1002, the product entered below. 1002 demands no internal
    // labels, so its quantity can be typed; for 1001 the edit would be read-only.
    planta.host.exec(QStringLiteral("UPDATE KORVA_PCP.ITEM_TABELA_PCP SET QTD_MINIMA_PECAS = ?, QTD_MAXIMA_PECAS = ? "
                                    "WHERE ID_ITEM_TABELA_PCP = 1001"),
                     {minimo, maximo});
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, kLinha, [&](TF_ImpressaoEtiquetas &estacao) {
        estacao.Habilita_Desabilita_Botoes(true);
        estacao.tela().Edit2->setText(QStringLiteral("1002"));
        estacao.Edit2Exit();
        QVERIFY(estacao.DetalhesAbertos());
        estacao.tela().AdrockSpinEdit1->setValue(pecas);
        // The range is checked on leaving the edit, so setting the value is not enough to raise
        // the refusal.
        estacao.AdrockSpinEdit1Exit();
        QCOMPARE(estacao.tela().AdrockSpinEdit1->value(), pecas);
    });
    // The first arg fills %1 with the minimum and the second %2 with the maximum: the row with
    // limits 0 expects "(0 a 0)", the one with 6 pieces "(2 a 5)".
    const QString recusa = QStringLiteral("A quantidade de peças informada está fora do intervalo configurado em "
                                          "Programação de Produção - Detalhes Programação de Produção - Aba - "
                                          "Produtos a Produzir (%1 a %2) !")
                               .arg(minimo)
                               .arg(maximo);
    QCOMPARE(avisos(operador), recusada ? QStringList{recusa} : QStringList());
}

// lidas is the number of labels left after the answer: 0 once they were cancelled, 1 when the
// operator keeps them.
void TstCodigosProduto::productChangeCancelsLabelsRead_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("resposta");
    QTest::addColumn<QString>("produto");
    QTest::addColumn<int>("lidas");
    QTest::newRow("yes: the labels go, the new product is entered") << QMessageBox::Yes << QStringLiteral("1002") << 0;
    QTest::newRow("no: the labels and the product stay") << QMessageBox::No << QStringLiteral("1001") << 1;
}

// Another product while internal labels are read for the box asks first:
// the labels read belong to the product being weighed.
void TstCodigosProduto::productChangeCancelsLabelsRead()
{
    QFETCH(QMessageBox::StandardButton, resposta);
    QFETCH(QString, produto);
    QFETCH(int, lidas);
    Planta planta;
    ScriptedInteraction operador;
    abreEstacao(
        planta.host, operador, kLinha,
        [&](TF_ImpressaoEtiquetas &estacao) {
            estacao.Habilita_Desabilita_Botoes(true);
            digita(estacao.tela().Edit2, kLivre);
            QCOMPARE(estacao.EtiquetasLidas().Count(), 1);
            // Set just before the change of product, so that the answer goes to this question and
            // not to something asked while the station opened.
            operador.answers = {resposta};
            // Entering the edit comes before the text changes, as it does for an operator; the
            // exit then meets a product other than the one weighed. On "No" the edit must show
            // 1001 again, although 1002 was typed.
            estacao.Edit2Enter();
            estacao.tela().Edit2->setText(QStringLiteral("1002"));
            estacao.Edit2Exit();
            QCOMPARE(estacao.tela().Edit2->text(), produto);
            QCOMPARE(estacao.EtiquetasLidas().Count(), lidas);
        },
        lendo({}));
    // The question is asked once, whichever answer is given, and the change raises no other
    // warning.
    QCOMPARE(avisos(operador),
             QStringList{QStringLiteral("Essa operação cancela todas as etiqueta lidas, deseja continuar?")});
}

QTEST_MAIN(TstCodigosProduto)
#include "tst_codigos_produto.moc"
