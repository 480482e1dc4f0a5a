// The production lot of the station's boxes on the real station: the lot of
// the order item or of the user, its flags, and the lot refused at product
// entry.
#include "EstacaoTeste.h"
#include "PlantaTeste.h"
#include "ScriptedInteraction.h"
#include "TestHostDatabase.h"
#include "VirtualPrinterProcess.h"

#include "entry/CachedQuery.h"
#include "framework/C_PesquisaGlobal5.h"
#include "station/LotesProducao.h"
#include "station/U_ImpressaoEtiquetas.h"
#include "station/U_ImpressaoEtiquetasAlteraLote.h"
#include "station/U_LoginLiberacaoPesagemDessosa.h"

#include <HostDatabase.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>

namespace {

constexpr int kLinha = 10;
constexpr int kOrdem = 100;
constexpr int kItem = 1000;
const QString kLoteRecusado = QStringLiteral("Lote inválido ou não permitido para o usuário!");
const QString kSemLote = QStringLiteral("Lote não cadastrado nos lotes de produção para este tipo de operação ou "
                                        "usuário sem permissão para o mesmo!");

// A deboning line (origin "P") with an order for product 1001 (item 1000);
// the lots of the company: 7 "Lote da desossa" and 8 "Lote da OP" of the
// operator, 9 of the operator without a description, 11 "Lote de outro"
// of another user; this workstation with a network scale that is not there.
struct Planta {
    TestHostDatabase host;

    Planta()
    {
        host.syncLibrary();
        PlantaTeste planta(host);
        planta.empresa(1, QStringLiteral("Sul"));
        planta.movimentoDeProducao();
        for (const char *sql :
             {"INSERT INTO KORVA_PCP.LINHA_PRODUCAO (ID_LINHA_PRODUCAO, CODIGO_EMPRESA, DESCRICAO, TIPO_PROCESSO, "
              "CODIGO_FABRICA) VALUES (10, 1, 'Desossa', 'D', 'F1')",
              "INSERT INTO KORVA_PCP.PARAMETROS (ID_PARAMETROS, CODIGO_EMPRESA, PRODUCAO, DIAS_LIMITE_PRODUCAO) VALUES (1, 1, 51, 3)",
              "INSERT INTO KORVA_PCP.PARAMETRO_LOTE (ID_PARAMETRO_LOTE, CODIGO_EMPRESA, NUMERO_LOTE, DESCRICAO, "
              "OPERACAO, ORIGEM, VALIDA_PESO, VALIDA_QTDE_PECA, SOBRA_PRODUCAO) VALUES "
              "(1, 1, 7, 'Lote da desossa', 'PR', 'P', 1, 1, 1), (2, 1, 8, 'Lote da OP', 'PR', 'P', 0, 0, 0), "
              "(3, 1, 9, NULL, 'PR', 'P', 0, 0, 0), (4, 1, 11, 'Lote de outro', 'PR', 'P', 0, 0, 0)",
              "INSERT INTO KORVA_PCP.PARAMETRO_LOTE_USUARIO (ID_PARAMETRO_LOTE, USUARIO) VALUES (4, 'OUTRO')",
              "INSERT INTO KORVA_VEN.EMBALAGEM (ID_EMBALAGEM, DESCRICAO, PESO) VALUES (1, 'Caixa', 0.5)",
              "INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_BRUTO, "
              "ID_EMBALAGEM) VALUES (1, '1001', 'Picanha', 1, 1)",
              "INSERT INTO KORVA_VEN.PRODUTO_EAN (SEQUENCIAL_PRODUTO, CODIGO_EAN, CODIGO_EMPRESA, PADRAO) "
              "VALUES (1, '7890000000011', 1, '13')",
              "INSERT INTO KORVA_PCP.TABELA_PCP (ID_TABELA_PCP, CODIGO_EMPRESA, ID_LINHA_PRODUCAO, DESCRICAO, "
              "PRIORIDADE) VALUES (100, 1, 10, 'OP Desossa', 1)",
              "INSERT INTO KORVA_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, SEQUENCIAL_PRODUTO, "
              "CODIGO_PRODUTO, ID_PROCESSO, QUANTIDADE_PRODUZIR) VALUES (1000, 100, 1, '1001', 0, 100)",
              "INSERT INTO KORVA_PCP.BALANCA (ID_BALANCA, NOME_MODELO_BALANCA, ROTINA) VALUES (1, 'TOLEDO', 'F')"})
            host.exec(QString::fromUtf8(sql));
        planta.ordemAberta(kOrdem, 1);
        planta.operadorDaEmpresa(1);
        planta.funcionario({QStringLiteral("IMPRIMIR_ETIQUETA_DESOSSA")});
        for (int lote : {1, 2, 3})
            planta.loteDoOperador(lote);
        planta.linhaDoOperador(kLinha);
        planta.estacao(7, 1);
        planta.balancaDeRede(70, 7, QStringLiteral("Balança"), 1, 1);
    }

    // The order item names the lot parameter (none when 0); the order is
    // programmed or not.
    void loteDoItem(int idParametroLote, bool programada)
    {
        host.exec(
            QStringLiteral("UPDATE KORVA_PCP.ITEM_TABELA_PCP SET ID_PARAMETRO_LOTE = ? WHERE ID_ITEM_TABELA_PCP = ?"),
            {idParametroLote == 0 ? QVariant() : QVariant(idParametroLote), kItem});
        if (programada)
            host.exec(
                QStringLiteral("UPDATE KORVA_PCP.TABELA_PCP SET DATA_PROGRAMACAO = SYSDATE WHERE ID_TABELA_PCP = ?"),
                {kOrdem});
    }

    // The operator's right to change the lot, and whether a password must
    // confirm it; SUPERVISOR (password "chefe") is an employee with or
    // without that right.
    void direitoAlterarLote(bool permite, bool senha, bool supervisorPermite = false)
    {
        host.exec(QStringLiteral("UPDATE KORVA_RH.FUNCIONARIO SET PERMITE_ALTERAR_LOTE_IMP_EQTA = ?, "
                                 "SOLICITA_SENHA_ALTERA_LOTE = ?"),
                  {permite ? 1 : 0, senha ? 1 : 0});
        hostdb::createUser(host.location(), QStringLiteral("SUPERVISOR"), QStringLiteral("chefe"));
        host.exec(QStringLiteral("INSERT INTO KORVA_RH.FUNCIONARIO (ID_FUNCIONARIO, USERNAME, "
                                 "PERMITE_ALTERAR_LOTE_IMP_EQTA) VALUES (2, 'SUPERVISOR', ?)"),
                  {supervisorPermite ? 1 : 0});
    }
};

// The order 100 takes slaughter lots on its labels; its raw material came
// from the slaughter lots 501 and 503 (sequence 1) and 502 (sequence 2);
// lot 504 (sequence 7) is another order's. The line asks for the sales
// order's destination to print them when `porDestino`; the order's sales
// order goes to a destination printing them or not.
void lotesAbate(TestHostDatabase &host, bool porDestino = false, bool destinoImprime = true)
{
    for (const char *sql :
         {"UPDATE KORVA_PCP.TABELA_PCP SET LOTE_ABATE_ETIQUETA = 1, ID_ORDEM_VENDA = 1",
          "INSERT INTO KORVA_PEC.DESTINO_ABATE (ID_DESTINO_ABATE, MERCADO_INTERNO, TIPO_DESTINO) VALUES (1, 0, 'E')",
          "INSERT INTO KORVA_VEN.ORDEM_VENDA (ID_ORDEM_VENDA, ID_DESTINO_ABATE) VALUES (1, 1)",
          "INSERT INTO KORVA_PCP.ORDEM_PRODUCAO (ID_ORDEM_PRODUCAO, ID_TABELA_PCP) VALUES (1, 100)",
          "INSERT INTO KORVA_PEC.LOTE_ABATE (ID_LOTE_ABATE, NUMERO_LOTE, SEQUENCIA) VALUES (1, 501, 1), (2, 502, 2), "
          "(3, 503, 1), (4, 504, 7)",
          "INSERT INTO KORVA_PCP.ORDEM_PRODUCAO_LOTE (ID_ORDEM_PRODUCAO_LOTE, ID_ORDEM_PRODUCAO, ID_LOTE_ABATE) "
          "VALUES (1, 1, 1), (2, 1, 2), (3, 1, 3)",
          "UPDATE KORVA_PCP.PARAMETRO_LOTE SET VALIDA_QTDE_PECA = 0"})
        host.exec(QString::fromUtf8(sql));
    host.exec(QStringLiteral("UPDATE KORVA_PCP.LINHA_PRODUCAO SET LOTE_ABATE_ETIQUETA_OP_DESTINO = ?, "
                             "INFORMAR_QTDE_PECAS = 1"),
              {porDestino ? 1 : 0});
    host.exec(QStringLiteral("UPDATE KORVA_PEC.DESTINO_ABATE SET LOTE_ABATE_TESTEIRA = ?"), {destinoImprime ? 1 : 0});
}

// The operator types a share into the slaughter-lot edits: the lot's
// sequence, Enter, its pieces, Enter.
void digitaParcela(TF_ImpressaoEtiquetas &estacao, const QString &sequencia, const QString &pecas)
{
    estacao.tela().dbeNumeroLote->setFocus();
    estacao.tela().dbeNumeroLote->selectAll();
    QTest::keyClicks(estacao.tela().dbeNumeroLote, sequencia);
    QTest::keyClick(estacao.tela().dbeNumeroLote, Qt::Key_Return);
    estacao.tela().dbeQuantidadePecas->selectAll();
    QTest::keyClicks(estacao.tela().dbeQuantidadePecas, pecas);
    QTest::keyClick(estacao.tela().dbeQuantidadePecas, Qt::Key_Return);
}

QStringList parcelas(const TF_ImpressaoEtiquetas &estacao)
{
    QStringList linhas;
    const TLotesAbateCaixa &lista = estacao.LotesAbate();
    for (int i = 0; i < lista.Count(); ++i)
        linhas << QStringLiteral("%1:%2:%3")
                      .arg(lista.Campo(i, QStringLiteral("SEQUENCIA")).toString(),
                           lista.Campo(i, QStringLiteral("QUANTIDADE_PECA")).toString(),
                           lista.Campo(i, QStringLiteral("ID_LOTE_ABATE")).toString());
    return linhas;
}

// The operator of the lot dialog: types the lot, ticks "Alterar Definitivo"
// when asked, and confirms.
int informaLote(QDialog &dialogo, const QString &numero, bool definitivo = false)
{
    auto *lote = qobject_cast<TF_ImpressaoEtiquetasAlteraLote *>(&dialogo);
    if (!lote)
        return int(QDialog::Accepted); // the station's messages
    lote->show();
    lote->Edit1->setText(numero);
    lote->CheckBox1->setChecked(definitivo);
    lote->SpeedButton2->click();
    return lote->result();
}

} // namespace

class TstLotesEstacao : public QObject {
    Q_OBJECT

private slots:
    void lotOfTheBox_data();
    void lotOfTheBox();
    void lotFlags();
    void userIsMatchedExactly();
    void lotChangeRight_data();
    void lotChangeRight();
    void lotChangeHoldsAndReturns();
    void definitiveChange_data();
    void definitiveChange();
    void dialogRefusals_data();
    void dialogRefusals();
    void dialogSearchesTheUsersLots();
    void slaughterLotPanel_data();
    void slaughterLotPanel();
    void sharesOfTheBox();
    void confirmWithoutShares();
    void lastBoxSharesProposed();
    void confirmedBoxRecordsItsShares();
};

void TstLotesEstacao::lotOfTheBox_data()
{
    QTest::addColumn<int>("loteItem"); // the item's lot parameter, 0: none
    QTest::addColumn<bool>("programada");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("descricao");
    QTest::addColumn<QStringList>("avisos");
    QTest::newRow("programmed order: the item's lot") << 2 << true << "8"
                                                      << "Lote da OP" << QStringList();
    QTest::newRow("order not programmed: the user's lot") << 2 << false << "7"
                                                          << "Lote da desossa" << QStringList();
    QTest::newRow("programmed order, item without lot") << 0 << true << ""
                                                        << "" << QStringList{kSemLote};
    QTest::newRow("item's lot not the user's") << 4 << true << ""
                                               << "Lote de outro" << QStringList{kSemLote};
    QTest::newRow("item's lot without description stops the entry")
        << 3 << true << "9"
        << ""
        << QStringList{QStringLiteral("Parametro Lote Inválido!\nVerifique se a Descrição esta informada no Lote: 9")};
}

// Product entry loads the order item's lot; the lot of the box is the item's
// for a programmed order, else the user's for the station's operation.
void TstLotesEstacao::lotOfTheBox()
{
    QFETCH(int, loteItem);
    QFETCH(bool, programada);
    QFETCH(QString, numero);
    QFETCH(QString, descricao);
    QFETCH(QStringList, avisos);
    Planta planta;
    planta.loteDoItem(loteItem, programada);
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, kLinha, [&](TF_ImpressaoEtiquetas &estacao) {
        entraProduto(estacao, QStringLiteral("1001"));
        QCOMPARE(estacao.tela().Label22->text(), numero);
        QCOMPARE(estacao.tela().Label16->text(), descricao);
    });
    QCOMPARE(::avisos(operador), avisos);
}

// The lot's flags reach the station: weight window, piece check, leftover
// production.
void TstLotesEstacao::lotFlags()
{
    Planta planta;
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, kLinha, [&](TF_ImpressaoEtiquetas &estacao) {
        entraProduto(estacao, QStringLiteral("1001"));
        QCOMPARE(estacao.tela().Label22->text(), QStringLiteral("7"));
        QCOMPARE(estacao.Lote().parametro_lote, 1.0);
        QVERIFY(estacao.Lote().validaPesoMinimoMaximo);
        QCOMPARE(estacao.Lote().valida_qtde_peca, 1.0);
        QCOMPARE(estacao.Lote().loteSobra, 1.0);
        QCOMPARE(estacao.Lote().operacao_lote, QStringLiteral("PR"));
    });
    QCOMPARE(avisos(operador), QStringList());
}

// A user is matched by name, not as a pattern: "OPERAD_R" is not the
// operator, and gets none of the operator's lots.
void TstLotesEstacao::userIsMatchedExactly()
{
    Planta planta;
    planta.loteDoItem(2, true);
    const QString operadorTeste = QLatin1String(TestHostDatabase::kUser);
    QVERIFY(LoteDoUsuario(QStringLiteral("PR"), 1, QStringLiteral("P"), operadorTeste));
    QVERIFY(!LoteDoUsuario(QStringLiteral("PR"), 1, QStringLiteral("P"), QStringLiteral("OPERAD_R")));
    QVERIFY(!LoteDoUsuario(QStringLiteral("PR"), 1, QStringLiteral("P"), QStringLiteral("%")));
    QVERIFY(LoteDoItem(kOrdem, kItem, 1, QStringLiteral("P"), operadorTeste));
    QVERIFY(!LoteDoItem(kOrdem, kItem, 1, QStringLiteral("P"), QStringLiteral("%")));
}

void TstLotesEstacao::lotChangeRight_data()
{
    QTest::addColumn<bool>("permite");
    QTest::addColumn<bool>("senha");
    QTest::addColumn<QString>("senhaDigitada"); // SUPERVISOR's, in the release login; empty: cancelled
    QTest::addColumn<bool>("supervisorPermite");
    QTest::addColumn<QStringList>("janelas");
    QTest::addColumn<QStringList>("avisos");
    const QString liberacao = QStringLiteral("F_LoginLiberacaoPesagemDesossa");
    const QString dialogo = QStringLiteral("F_ImpressaoEtiquetasAlteraLote");
    const auto semPermissao = [](const char *usuario) {
        return QStringLiteral("O usuário \"%1\" não possui permissão para alterar o lote!").arg(QLatin1String(usuario));
    };
    QTest::newRow("no right") << false << false << "" << false << QStringList()
                              << QStringList{semPermissao("OPERADOR")};
    QTest::newRow("right without password") << true << false << "" << false << QStringList{dialogo} << QStringList();
    QTest::newRow("password cancelled") << true << true << "" << true << QStringList{liberacao} << QStringList();
    QTest::newRow("wrong password") << true << true << "errada" << true << QStringList{liberacao} << QStringList();
    QTest::newRow("password of a user without the right")
        << true << true << "chefe" << false << QStringList{liberacao} << QStringList{semPermissao("SUPERVISOR")};
    QTest::newRow("password of a user with the right")
        << true << true << "chefe" << true << QStringList{liberacao, dialogo} << QStringList();
}

// Alt+F9 opens the lot dialog only for a user with the right; when a
// password is asked for, the right is that of the user who typed it.
void TstLotesEstacao::lotChangeRight()
{
    QFETCH(bool, permite);
    QFETCH(bool, senha);
    QFETCH(QString, senhaDigitada);
    QFETCH(bool, supervisorPermite);
    QFETCH(QStringList, janelas);
    QFETCH(QStringList, avisos);
    Planta planta;
    planta.direitoAlterarLote(permite, senha, supervisorPermite);
    ScriptedInteraction operador;
    QStringList abertas;
    const auto dialogos = [&](QDialog &dialogo) {
        if (dialogo.objectName() != QLatin1String("F_ImpressaoEtiquetasMensagem"))
            abertas << dialogo.objectName();
        if (auto *liberacao = qobject_cast<TF_LoginLiberacaoPesagemDesossa *>(&dialogo)) {
            liberacao->show();
            liberacao->Edit1->setText(QStringLiteral("SUPERVISOR"));
            liberacao->Edit2->setText(senhaDigitada);
            (senhaDigitada.isEmpty() ? liberacao->SpeedButton1 : liberacao->SpeedButton2)->click();
            return liberacao->result();
        }
        if (auto *lote = qobject_cast<TF_ImpressaoEtiquetasAlteraLote *>(&dialogo)) {
            lote->show();
            lote->SpeedButton1->click();
            return lote->result();
        }
        return int(QDialog::Accepted);
    };
    abreEstacao(
        planta.host, operador, kLinha,
        [&](TF_ImpressaoEtiquetas &estacao) {
            entraProduto(estacao, QStringLiteral("1001"));
            estacao.B_LoteClick();
            QCOMPARE(estacao.tela().Label22->text(), QStringLiteral("7"));
            QVERIFY(!estacao.Lote().gerandoCaixaEmLoteEspecificadoPeloUsuario);
        },
        dialogos);
    QCOMPARE(abertas, janelas);
    QCOMPARE(::avisos(operador), avisos);
}

// A lot typed in the dialog holds for the following boxes, in red, until
// Alt+F9 returns to the order's lot.
void TstLotesEstacao::lotChangeHoldsAndReturns()
{
    Planta planta;
    planta.direitoAlterarLote(true, false);
    ScriptedInteraction operador;
    abreEstacao(
        planta.host, operador, kLinha,
        [&](TF_ImpressaoEtiquetas &estacao) {
            entraProduto(estacao, QStringLiteral("1001"));
            QCOMPARE(estacao.tela().B_Lote->text(), QStringLiteral("<Alt+F9>&Lote"));
            estacao.B_LoteClick();
            QCOMPARE(estacao.tela().Label22->text(), QStringLiteral("8"));
            QCOMPARE(estacao.tela().Label16->text(), QStringLiteral("Lote da OP"));
            QCOMPARE(estacao.Lote().parametro_lote, 2.0);
            QVERIFY(estacao.Lote().gerandoCaixaEmLoteEspecificadoPeloUsuario);
            QCOMPARE(estacao.tela().B_Lote->text(), QStringLiteral("<F9>&Voltar Lote"));
            QVERIFY(estacao.tela().Label22->styleSheet().contains(QLatin1String("red")));
            QVERIFY(estacao.Pesagem().pesagemAtiva);

            // The next product entries and confirmations keep it.
            estacao.tela().Edit2->clear();
            entraProduto(estacao, QStringLiteral("1001"));
            estacao.BuscaLote();
            QCOMPARE(estacao.tela().Label22->text(), QStringLiteral("8"));
            QCOMPARE(estacao.Lote().parametro_lote, 2.0);

            estacao.B_LoteClick(); // back, without the dialog
            QCOMPARE(estacao.tela().Label22->text(), QStringLiteral("7"));
            QCOMPARE(estacao.Lote().parametro_lote, 1.0);
            QVERIFY(!estacao.Lote().gerandoCaixaEmLoteEspecificadoPeloUsuario);
            QCOMPARE(estacao.tela().B_Lote->text(), QStringLiteral("<F9>&Lote"));
            QVERIFY(estacao.tela().Label22->styleSheet().contains(QLatin1String("blue")));
        },
        [](QDialog &dialogo) { return informaLote(dialogo, QStringLiteral("8")); });
    QCOMPARE(avisos(operador), QStringList());
}

void TstLotesEstacao::definitiveChange_data()
{
    QTest::addColumn<bool>("comOrdem");
    QTest::addColumn<QVariant>("loteDoItem");
    QTest::addColumn<QStringList>("avisos");
    QTest::newRow("with the order: stored on the item") << true << QVariant(2) << QStringList();
    QTest::newRow("without an order: for now only")
        << false << QVariant()
        << QStringList{
               QStringLiteral("Não existe Ordem de Produção ativa para o Produto 2002!"),
               QStringLiteral("O Lote não pode ser definitivo porque ainda não foi localizada a Ordem de Produção!")};
}

// "Alterar Definitivo" stores the lot on the order item and leaves the lot
// unfixed; without an order it applies for now only.
void TstLotesEstacao::definitiveChange()
{
    QFETCH(bool, comOrdem);
    QFETCH(QVariant, loteDoItem);
    QFETCH(QStringList, avisos);
    Planta planta;
    planta.direitoAlterarLote(true, false);
    ScriptedInteraction operador;
    abreEstacao(
        planta.host, operador, kLinha,
        [&](TF_ImpressaoEtiquetas &estacao) {
            // A product of no order leaves the station without one (and the
            // entry closed: the operator opens it again).
            entraProduto(estacao, comOrdem ? QStringLiteral("1001") : QStringLiteral("2002"));
            estacao.Habilita_Desabilita_Botoes(true);
            estacao.B_LoteClick();
            QCOMPARE(estacao.tela().Label22->text(), QStringLiteral("8"));
            QVERIFY(!estacao.Lote().gerandoCaixaEmLoteEspecificadoPeloUsuario);
            QCOMPARE(estacao.tela().B_Lote->text(), QStringLiteral("<Alt+F9>&Lote"));
        },
        [](QDialog &dialogo) { return informaLote(dialogo, QStringLiteral("8"), true); });
    QCOMPARE(::avisos(operador), avisos);
    QCOMPARE(planta.host
                 .value(QStringLiteral("SELECT ID_PARAMETRO_LOTE FROM KORVA_PCP.ITEM_TABELA_PCP "
                                       "WHERE ID_ITEM_TABELA_PCP = ?"),
                        {kItem})
                 .isNull(),
             loteDoItem.isNull());
    if (!loteDoItem.isNull())
        QCOMPARE(planta.host
                     .value(QStringLiteral("SELECT ID_PARAMETRO_LOTE FROM KORVA_PCP.ITEM_TABELA_PCP "
                                           "WHERE ID_ITEM_TABELA_PCP = ?"),
                            {kItem})
                     .toInt(),
                 loteDoItem.toInt());
}

void TstLotesEstacao::dialogRefusals_data()
{
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("lido");
    QTest::newRow("unknown lot") << "99"
                                 << "99";
    QTest::newRow("another user's lot") << "11"
                                        << "11";
    QTest::newRow("empty is lot 0") << ""
                                    << "0";
}

// The dialog keeps a lot the user may not use out of the station: it stays
// open with the focus in the lot edit.
void TstLotesEstacao::dialogRefusals()
{
    QFETCH(QString, numero);
    QFETCH(QString, lido);
    Planta planta;
    ScriptedInteraction operador;
    TF_ImpressaoEtiquetasAlteraLote dialogo(QStringLiteral("P"), QStringLiteral("PR"));
    QSignalSpy informados(&dialogo, &TF_ImpressaoEtiquetasAlteraLote::loteInformado);
    dialogo.show();
    dialogo.Edit1->setText(numero);
    dialogo.SpeedButton2->click();
    QVERIFY(dialogo.isVisible());
    QCOMPARE(dialogo.Edit1->text(), lido);
    QCOMPARE(informados.count(), 0);
    QCOMPARE(avisos(operador), QStringList{kLoteRecusado});
    // Cancel closes it.
    dialogo.SpeedButton1->click();
    QVERIFY(!dialogo.isVisible());
    QCOMPARE(dialogo.botaoSaida, 2);
}

// The lot search lists the user's lots of the origin and operation; the lot
// chosen is typed and taken.
void TstLotesEstacao::dialogSearchesTheUsersLots()
{
    Planta planta;
    ScriptedInteraction operador;
    QStringList listados;
    operador.onDialog = [&](QDialog &d) {
        auto &pesquisa = dynamic_cast<TF_PesquisaGlobal5 &>(d);
        for (int linha = 0; linha < pesquisa.Query->RecordCount(); ++linha)
            listados << pesquisa.Query->index(linha, 0).data().toString();
        pesquisa.Word_Search->setText(QStringLiteral("OP"));
        pesquisa.B_LocalizaClick();
        return pesquisa.result();
    };
    TF_ImpressaoEtiquetasAlteraLote dialogo(QStringLiteral("P"), QStringLiteral("PR"));
    QSignalSpy informados(&dialogo, &TF_ImpressaoEtiquetasAlteraLote::loteInformado);
    dialogo.show();
    dialogo.SpeedButton3->click();
    listados.sort();
    QCOMPARE(listados, (QStringList{QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9")}));
    QCOMPARE(dialogo.Edit1->text(), QStringLiteral("8"));
    QCOMPARE(dialogo.Label16->text(), QStringLiteral("Lote da OP"));
    QCOMPARE(informados.count(), 1);
    QCOMPARE(avisos(operador), QStringList());
}

void TstLotesEstacao::slaughterLotPanel_data()
{
    QTest::addColumn<bool>("itemComLotes");
    QTest::addColumn<bool>("porDestino");
    QTest::addColumn<bool>("destinoImprime");
    QTest::addColumn<bool>("visivel");
    QTest::newRow("order without slaughter lots") << false << false << true << false;
    QTest::newRow("order with slaughter lots") << true << false << false << true;
    QTest::newRow("by destination, printing them") << true << true << true << true;
    QTest::newRow("by destination, not printing them") << true << true << false << false;
}

// The shares are asked for an order item that takes slaughter lots, and,
// when the line says so, only when the sales order's destination prints
// them; otherwise the piece quantity follows the line.
void TstLotesEstacao::slaughterLotPanel()
{
    QFETCH(bool, itemComLotes);
    QFETCH(bool, porDestino);
    QFETCH(bool, destinoImprime);
    QFETCH(bool, visivel);
    Planta planta;
    lotesAbate(planta.host, porDestino, destinoImprime);
    if (!itemComLotes)
        planta.host.exec(QStringLiteral("UPDATE KORVA_PCP.TABELA_PCP SET LOTE_ABATE_ETIQUETA = 0"));
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, kLinha, [&](TF_ImpressaoEtiquetas &estacao) {
        entraProduto(estacao, QStringLiteral("1001"));
        QCOMPARE(estacao.tela().pnlLoteAbate->isVisible(), visivel);
        QCOMPARE(estacao.tela().pnlResumoLote->isVisible(), visivel);
        QCOMPARE(estacao.tela().AdrockSpinEdit1->isReadOnly(), visivel);
        if (visivel)
            QCOMPARE(estacao.tela().AdrockSpinEdit1->value(), 0);
    });
    QCOMPARE(avisos(operador), QStringList());
}

// The operator lists the box's shares: each is checked against the order's
// raw material (a refused one is not stored), the pieces are their sum, F5
// lets the weighing go on, and the confirmation hands the label the shares
// with pieces.
void TstLotesEstacao::sharesOfTheBox()
{
    Planta planta;
    lotesAbate(planta.host);
    ScriptedInteraction operador;
    QStringList naEmissao;
    abreEstacao(planta.host, operador, kLinha, [&](TF_ImpressaoEtiquetas &estacao) {
        QApplication::setActiveWindow(&estacao);
        estacao.AoConfirmarPesagem([&] { naEmissao = parcelas(estacao); });
        entraProduto(estacao, QStringLiteral("1001"));
        QTRY_VERIFY(estacao.tela().b_confirmaLote->isEnabled()); // the weighing waits for the shares
        QVERIFY(!estacao.Pesagem().pesagemAtiva);
        digitaParcela(estacao, QStringLiteral("1"), QStringLiteral("4"));
        digitaParcela(estacao, QStringLiteral("2"), QStringLiteral("3"));
        digitaParcela(estacao, QStringLiteral("7"), QStringLiteral("2"));
        QCOMPARE(estacao.tela().AdrockSpinEdit1->value(), 7);
        QCOMPARE(parcelas(estacao), (QStringList{"1:4:3", "2:3:2", "7:2:"}));
        QCOMPARE(estacao.LotesAbate().Estado(), TLotesAbateCaixa::Inserindo);
        estacao.tela().dbeQuantidadePecas->setText(QStringLiteral("0"));
        emit estacao.tela().dbeQuantidadePecas->textEdited(QStringLiteral("0"));

        estacao.b_confirmaLoteClick();
        QVERIFY(!estacao.tela().b_confirmaLote->isEnabled());
        QVERIFY(estacao.Pesagem().pesagemAtiva);
        QCOMPARE(estacao.tela().AdrockSpinEdit1->value(), 7);

        estacao.tela().lblPesoLiq->setText(QStringLiteral("10.000"));
        estacao.tela().BitBtn3->setEnabled(true);
        estacao.BitBtn31Click();
    });
    QCOMPARE(naEmissao, (QStringList{"1:4:3", "2:3:2"}));
    QCOMPARE(avisos(operador), QStringList{QStringLiteral("Lote de Abate 7 não informado na Matéria-Prima da OP!")});
}

// F5 without any share asks for them.
void TstLotesEstacao::confirmWithoutShares()
{
    Planta planta;
    lotesAbate(planta.host);
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, kLinha, [&](TF_ImpressaoEtiquetas &estacao) {
        entraProduto(estacao, QStringLiteral("1001"));
        estacao.b_confirmaLoteClick();
        QVERIFY(estacao.LotesAbate().Vazia());
    });
    QCOMPARE(avisos(operador),
             QStringList{QStringLiteral("É necessário Informar Lote Abate e a Quantidade de Peças!")});
}

// F3 proposes the shares of the product's newest box in the order.
void TstLotesEstacao::lastBoxSharesProposed()
{
    Planta planta;
    lotesAbate(planta.host);
    for (const char *sql :
         {"INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, ID_TABELA_PCP) "
          "VALUES (1, '001', 1, 100), (2, '002', 1, 100)",
          "INSERT INTO KORVA_PCP.LOTE_ENTRADA_LOTE_ABATE (ID_LOTE_ENTRADA_LOTE_ABATE, ID_LOTE_ENTRADA, ID_LOTE_ABATE, "
          "QUANTIDADE_PECA) VALUES (1, 1, 1, 9), (2, 2, 3, 2), (3, 2, 2, 5)"})
        planta.host.exec(QString::fromUtf8(sql));
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, kLinha, [&](TF_ImpressaoEtiquetas &estacao) {
        entraProduto(estacao, QStringLiteral("1001"));
        estacao.teclaF3LoteAbate();
        QCOMPARE(parcelas(estacao), (QStringList{"1:2:3", "2:5:2"}));
        QCOMPARE(estacao.tela().AdrockSpinEdit1->value(), 7);
    });
    QCOMPARE(avisos(operador), QStringList());
}

// Through the station, the label run and the printer: a confirmed box is
// recorded with its lot and the shares the operator listed.
void TstLotesEstacao::confirmedBoxRecordsItsShares()
{
    VirtualPrinterProcess impressora;
    QVERIFY(impressora.port != 0);
    Planta planta;
    lotesAbate(planta.host);
    PlantaTeste etiquetas(planta.host);
    etiquetas.numeracaoEtiquetas(1);
    etiquetas.layoutCaixa();
    planta.host.exec(QStringLiteral("UPDATE KORVA_PCP.ITEM_TABELA_PCP SET ID_LAYOUT_EXP = 1"));
    planta.host.exec(QStringLiteral("UPDATE KORVA_VEN.PRODUTO SET DIAS_VALIDADE = 30"));
    planta.host.exec(QStringLiteral("UPDATE KORVA_PCP.PARAMETRO_BALANCA SET PORTA_IMPRESSORA_1 = ?"),
                     {impressora.target()});
    ScriptedInteraction operador;
    abreEstacao(planta.host, operador, kLinha, [&](TF_ImpressaoEtiquetas &estacao) {
        QApplication::setActiveWindow(&estacao);
        entraProduto(estacao, QStringLiteral("1001"));
        digitaParcela(estacao, QStringLiteral("1"), QStringLiteral("4"));
        digitaParcela(estacao, QStringLiteral("2"), QStringLiteral("1"));
        estacao.b_confirmaLoteClick();
        estacao.tela().lblPesoLiq->setText(QStringLiteral("1.200"));
        estacao.tela().BitBtn3->setEnabled(true);
        estacao.BitBtn31Click();
        QVERIFY(estacao.ExecucaoEtiqueta());
        QTRY_VERIFY_WITH_TIMEOUT(!estacao.ExecucaoEtiqueta(), 120000);
    });
    QCOMPARE(avisos(operador), QStringList());
    QCOMPARE(planta.host.value(QStringLiteral("SELECT ID_PARAMETRO_LOTE FROM KORVA_PCP.LOTE_ENTRADA")).toInt(), 1);
    QCOMPARE(planta.host
                 .value(QStringLiteral("SELECT COUNT(*) FROM KORVA_PCP.LOTE_ENTRADA_LOTE_ABATE L "
                                       "JOIN KORVA_PCP.LOTE_ENTRADA E ON E.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA "
                                       "WHERE (L.ID_LOTE_ABATE = 3 AND L.QUANTIDADE_PECA = 4) "
                                       "OR (L.ID_LOTE_ABATE = 2 AND L.QUANTIDADE_PECA = 1)"))
                 .toInt(),
             2);
    QCOMPARE(planta.host.value(QStringLiteral("SELECT COUNT(*) FROM KORVA_PCP.LOTE_ENTRADA_LOTE_ABATE")).toInt(), 2);
}

QTEST_MAIN(TstLotesEstacao)
#include "tst_lotes_estacao.moc"
