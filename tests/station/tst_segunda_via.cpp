// Printed labels printed again from the station: a second copy (F10) with
// a password, a motive and the company's limit per box, and the
// workstation's last label (F8); both through the label worker to a
// virtual label printer on a real TCP port, both only for a user whose
// employee record allows it. Every action leaves the entry waiting for F1,
// also after an error.
#include "EstacaoTeste.h"
#include "PlantaTeste.h"
#include "ScriptedInteraction.h"
#include "TestHostDatabase.h"
#include "VirtualPrinterProcess.h"

#include "entry/U_KORVA.h"
#include "station/U_ImpressaoEtiquetas.h"
#include "station/U_ImpressaoEtiquetasDetalhe.h"
#include "station/U_VerificaSenha.h"

#include <HostDatabase.h>

#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>

namespace {

// Company 1 (nine-digit box numbers), deboning line 1 with its order 10
// (origin "P", the line's), the operator's lot 7, and item 100 of product P500 on the template
// layout 1 (box number and net weight); second-copy motive 3, two second
// copies allowed per box. The operator may print second copies and reprint;
// the supervisor (password "chefe") may do neither. This workstation prints
// on the virtual printer.
struct Planta {
    TestHostDatabase host;

    explicit Planta(const QString &portaImpressora)
    {
        host.syncLibrary();
        PlantaTeste planta(host);
        planta.empresa(1, QStringLiteral("Frigorifico"), QStringLiteral("1234"));
        planta.operadorDaEmpresa(1);
        planta.funcionario({QStringLiteral("IMPRIMIR_ETIQUETA_DESOSSA"), QStringLiteral("PERMITE_IMPRESSAO_2_VIA"),
                            QStringLiteral("PERMITE_REIMPRESSAO_ETIQUETAS")});
        hostdb::createUser(host.location(), QStringLiteral("SUPERVISOR"), QStringLiteral("chefe"));
        exec("INSERT INTO KORVA_RH.FUNCIONARIO (ID_FUNCIONARIO, USERNAME, PERMITE_IMPRESSAO_2_VIA, "
             "PERMITE_REIMPRESSAO_ETIQUETAS) VALUES (2, 'SUPERVISOR', 0, 0)");
        exec("INSERT INTO KORVA_PCP.LINHA_PRODUCAO (ID_LINHA_PRODUCAO, CODIGO_EMPRESA, DESCRICAO, TIPO_PROCESSO, "
             "CODIGO_FABRICA) VALUES (1, 1, 'Desossa', 'D', '007')");
        planta.linhaDoOperador(1);
        planta.movimentoDeProducao();
        exec("INSERT INTO KORVA_PCP.PARAMETROS (ID_PARAMETROS, CODIGO_EMPRESA, PRODUCAO, QUANTIDADE_SEGUNDA_VIA) "
             "VALUES (1, 1, 51, 2)");
        planta.numeracaoEtiquetas(1);
        planta.loteDaDesossa();
        exec("INSERT INTO KORVA_PCP.TABELA_PCP (ID_TABELA_PCP, CODIGO_EMPRESA, ID_LINHA_PRODUCAO, DESCRICAO, "
             "DATA_PROGRAMACAO, ORIGEM) VALUES (10, 1, 1, 'OP Desossa', TRUNC(SYSDATE), 'P')");
        planta.ordemAberta(10, 1);
        exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) "
             "VALUES (500, 'P500', 'Picanha')");
        exec("INSERT INTO KORVA_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, CODIGO_EMPRESA, "
             "SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, SITUACAO, QUANTIDADE_PRODUZIR, ID_LAYOUT_EXP) "
             "VALUES (100, 10, 1, 500, 'P500', 'A', 1000, 1)");
        exec("INSERT INTO KORVA_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO, ATIVO, NOVO_LAYOUT, SQL, LAYOUT_ETIQUETA) "
             "VALUES (1, 'Caixa', 1, 1, 'SELECT :NUMERO_CAIXA NUMERO_CAIXA, :PESO_LIQUIDO PESO FROM DUAL', "
             "'^XA^FD<<NUMERO_CAIXA>>^FS^FD<<PESO>> kg^FS^XZ')");
        exec("INSERT INTO KORVA_PCP.MOTIVO_SEGUNDA_VIA (ID_MOTIVO_SEGUNDA_VIA, DESCRICAO) VALUES (3, 'Rasgada')");
        planta.estacao(7, 1, portaImpressora);
        planta.balancaDeRede(70, 7, QStringLiteral("Balança"), 9101);
    }

    // A box labelled `segundosAtras` ago on `terminal`.
    void caixa(int id, const QString &numero, const QString &terminal, int segundosAtras)
    {
        host.exec(QStringLiteral("INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, "
                                 "SEQUENCIAL_PRODUTO, ID_TABELA_PCP, ID_ITEM_TABELA_PCP, PESO, PRODUCAO, "
                                 "NOME_TERMINAL, DATA_ETIQUETA) VALUES (?, ?, 500, 10, 100, 11.25, 1, ?, ?)"),
                  {id, numero, terminal, DataHoraServidor().addSecs(-segundosAtras)});
    }

    QVariant valor(const char *sql) { return host.value(QString::fromUtf8(sql)); }
    void exec(const char *sql, const QVariantList &valores = {}) { host.exec(QString::fromUtf8(sql), valores); }
};

// The operator's answers: the password dialog gets `usuario`'s password;
// the label-number window gets the box number typed and motive 3.
struct Operador {
    ScriptedInteraction interacao;
    QString usuario = QLatin1String(TestHostDatabase::kUser);
    QString senha;
    QString caixa;
    QStringList janelas;

    int responde(QDialog &dialogo)
    {
        janelas << dialogo.objectName();
        if (auto *verifica = qobject_cast<TF_VerificaSenha *>(&dialogo)) {
            verifica->show();
            verifica->Usuario->setText(usuario);
            verifica->Senha->setText(senha);
            verifica->SpeedButton2Click();
            return verifica->result();
        }
        if (auto *numero = qobject_cast<TF_ImpressaoEtiquetasDetalhe *>(&dialogo)) {
            numero->show();
            numero->tela().Edit1->setText(caixa);
            numero->Edit1Exit();
            numero->tela().Edit3->setText(QStringLiteral("3"));
            numero->SpeedButton2Click();
            return numero->result();
        }
        return int(QDialog::Accepted);
    }
};

void aguardaFim(TF_ImpressaoEtiquetas &estacao)
{
    if (estacao.ExecucaoEtiqueta())
        QTRY_VERIFY_WITH_TIMEOUT(!estacao.ExecucaoEtiqueta(), 120000);
}

int segundasVias(Planta &planta) { return planta.valor("SELECT COUNT(*) FROM KORVA_PCP.SEGUNDA_VIA").toInt(); }

} // namespace

class TstSegundaVia : public QObject {
    Q_OBJECT

private slots:
    void segundaViaImprimeAMesmaCaixa();
    void limiteDeSegundasVias_data();
    void limiteDeSegundasVias();
    void usuarioSemDireitoNaoImprime_data();
    void usuarioSemDireitoNaoImprime();
    void ultimaEtiquetaDestaEstacao();
    void semUltimaEtiqueta();
    void erroRestauraEntrada();
};

// F10 with the password and a motive prints the box again (same number,
// same weight) and records one second copy of it.
void TstSegundaVia::segundaViaImprimeAMesmaCaixa()
{
    VirtualPrinterProcess impressora;
    Planta planta(impressora.target());
    planta.caixa(1, QStringLiteral("000000042"), NomeEstacao(), 60);
    Operador operador;
    operador.senha = planta.host.password();
    operador.caixa = QStringLiteral("000000042");
    abreEstacao(
        planta.host, operador.interacao, 0,
        [&](TF_ImpressaoEtiquetas &estacao) {
            estacao.B_ProducaoClick();
            estacao.tela().B_SegundaVia->click();
            aguardaFim(estacao);
            verificaEntradaRestaurada(estacao);
            QVERIFY(estacao.Modo().segunda_via);
        },
        [&](QDialog &dialogo) { return operador.responde(dialogo); });
    QCOMPARE(operador.janelas.join(u'|') + u'#' + avisos(operador.interacao).join(u'|'),
             QStringLiteral("F_VerificaSenha|F_ImpressaoEtiquetasDetalhe#"));
    const QByteArray etiqueta = impressora.job(1);
    QVERIFY2(etiqueta.contains("^FD000000042^FS"), etiqueta.constData());
    QVERIFY2(etiqueta.contains("^FD11.25 kg^FS"), etiqueta.constData());
    QCOMPARE(segundasVias(planta), 1);
    QCOMPARE(planta.valor("SELECT ID_LOTE_ENTRADA || '/' || ID_MOTIVO_SEGUNDA_VIA || '/' || ESTACAO "
                          "FROM KORVA_PCP.SEGUNDA_VIA").toString(),
             QStringLiteral("1/3/") + NomeEstacao());
    QCOMPARE(planta.valor("SELECT SEGUNDA_VIA FROM KORVA_PCP.LOTE_ENTRADA").toInt(), 1);
    QCOMPARE(planta.valor("SELECT COUNT(*) FROM KORVA_PCP.LOTE_ENTRADA").toInt(), 1);
}

void TstSegundaVia::limiteDeSegundasVias_data()
{
    QTest::addColumn<bool>("marcada");
    QTest::addColumn<bool>("imprime");
    QTest::newRow("box marked as second copy") << true << false;
    QTest::newRow("box never marked") << false << true;
}

// Two second copies already printed of a box with a limit of two: the
// operator is told, and only a box not yet marked is printed again.
void TstSegundaVia::limiteDeSegundasVias()
{
    QFETCH(bool, marcada);
    QFETCH(bool, imprime);
    VirtualPrinterProcess impressora;
    Planta planta(impressora.target());
    planta.caixa(1, QStringLiteral("000000042"), NomeEstacao(), 60);
    planta.exec("UPDATE KORVA_PCP.LOTE_ENTRADA SET SEGUNDA_VIA = ?", {marcada ? 1 : 0});
    planta.exec("INSERT INTO KORVA_PCP.SEGUNDA_VIA (ID_LOTE_ENTRADA, ID_MOTIVO_SEGUNDA_VIA, ESTACAO) "
                "VALUES (1, 3, 'X'), (1, 3, 'X')");
    Operador operador;
    operador.senha = planta.host.password();
    operador.caixa = QStringLiteral("000000042");
    abreEstacao(
        planta.host, operador.interacao, 0,
        [&](TF_ImpressaoEtiquetas &estacao) {
            estacao.B_SegundaViaClick();
            aguardaFim(estacao);
            verificaEntradaRestaurada(estacao);
        },
        [&](QDialog &dialogo) { return operador.responde(dialogo); });
    QCOMPARE(avisos(operador.interacao),
             QStringList{QStringLiteral("A quantidade permitida de 2° Via para etiqueta \"000000042\" foi atingida. "
                                        "Limite: 2")});
    QCOMPARE(segundasVias(planta), imprime ? 3 : 2);
    QCOMPARE(impressora.jobs().size(), imprime ? 1 : 0);
}

void TstSegundaVia::usuarioSemDireitoNaoImprime_data()
{
    QTest::addColumn<bool>("segundaVia");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("second copy") << true
                                 << "Usuário sem permissão para emitir segunda via de etiqueta! Verifique as permissões "
                                    "no cadastro de funcionário!";
    QTest::newRow("last label") << false
                                << "Usuário sem permissão para Reimprimir Etiquetas! Verificar permissões no cadastro "
                                   "de Funcionários, aba \"Produção\"!";
}

// The right is the typed user's, not the logged-in operator's: the
// supervisor has none, so nothing is asked further and nothing prints.
void TstSegundaVia::usuarioSemDireitoNaoImprime()
{
    QFETCH(bool, segundaVia);
    QFETCH(QString, mensagem);
    VirtualPrinterProcess impressora;
    Planta planta(impressora.target());
    planta.caixa(1, QStringLiteral("000000042"), NomeEstacao(), 60);
    Operador operador;
    operador.usuario = QStringLiteral("SUPERVISOR");
    operador.senha = QStringLiteral("chefe");
    operador.caixa = QStringLiteral("000000042");
    abreEstacao(
        planta.host, operador.interacao, 0,
        [&](TF_ImpressaoEtiquetas &estacao) {
            estacao.B_ProducaoClick();
            segundaVia ? estacao.B_SegundaViaClick() : estacao.B_UltimaEtiquetaClick();
            QVERIFY(!estacao.ExecucaoEtiqueta());
        },
        [&](QDialog &dialogo) { return operador.responde(dialogo); });
    QVERIFY(!operador.janelas.contains(QStringLiteral("F_ImpressaoEtiquetasDetalhe")));
    QVERIFY2(avisos(operador.interacao).contains(mensagem), qPrintable(avisos(operador.interacao).join('|')));
    QCOMPARE(segundasVias(planta), 0);
    QVERIFY(impressora.jobs().isEmpty());
}

// F8 prints the newest label of this workstation, not a newer one of
// another workstation; nothing is recorded but that the box, whose label
// had not reached the printer, has its label now (the window of boxes
// without a label, offered on opening, is left alone).
void TstSegundaVia::ultimaEtiquetaDestaEstacao()
{
    VirtualPrinterProcess impressora;
    Planta planta(impressora.target());
    planta.caixa(1, QStringLiteral("000000041"), NomeEstacao(), 300);
    planta.caixa(2, QStringLiteral("000000042"), NomeEstacao(), 120);
    planta.caixa(3, QStringLiteral("000000043"), QStringLiteral("OUTRA-ESTACAO"), 10);
    planta.exec("UPDATE KORVA_PCP.LOTE_ENTRADA SET ETIQUETA_PENDENTE = 1 WHERE ID_LOTE_ENTRADA IN (2, 3)");
    Operador operador;
    operador.senha = planta.host.password();
    abreEstacao(
        planta.host, operador.interacao, 0,
        [&](TF_ImpressaoEtiquetas &estacao) {
            estacao.B_ProducaoClick();
            QVERIFY(estacao.Pesagem().pesagemAtiva);
            estacao.tela().B_UltimaEtiqueta->click();
            aguardaFim(estacao);
            verificaEntradaRestaurada(estacao);
            QVERIFY(estacao.Modo().ultima_etiqueta);
        },
        [&](QDialog &dialogo) { return operador.responde(dialogo); });
    QCOMPARE(avisos(operador.interacao).join(u'|'), QString());
    const QByteArray etiqueta = impressora.job(1);
    QVERIFY2(etiqueta.contains("^FD000000042^FS"), etiqueta.constData());
    QCOMPARE(impressora.jobs().size(), 1);
    QCOMPARE(segundasVias(planta), 0);
    QCOMPARE(planta.valor("SELECT COUNT(*) FROM KORVA_PCP.LOTE_ENTRADA").toInt(), 3);
    // Only the other workstation's box still waits.
    QCOMPARE(planta.valor("SELECT COUNT(*) || '/' || MAX(ID_LOTE_ENTRADA) FROM KORVA_PCP.LOTE_ENTRADA "
                          "WHERE ETIQUETA_PENDENTE = 1").toString(),
             QStringLiteral("1/3"));
}

void TstSegundaVia::semUltimaEtiqueta()
{
    VirtualPrinterProcess impressora;
    Planta planta(impressora.target());
    planta.caixa(3, QStringLiteral("000000043"), QStringLiteral("OUTRA-ESTACAO"), 10);
    Operador operador;
    operador.senha = planta.host.password();
    abreEstacao(
        planta.host, operador.interacao, 0,
        [&](TF_ImpressaoEtiquetas &estacao) {
            estacao.B_UltimaEtiquetaClick();
            QVERIFY(!estacao.ExecucaoEtiqueta());
            verificaEntradaRestaurada(estacao);
        },
        [&](QDialog &dialogo) { return operador.responde(dialogo); });
    QCOMPARE(avisos(operador.interacao), QStringList{QStringLiteral("Etiqueta Inexistente!")});
    QVERIFY(impressora.jobs().isEmpty());
}

// A database failure in the middle of a second copy reaches the error
// dialog, and the entry is restored all the same.
void TstSegundaVia::erroRestauraEntrada()
{
    VirtualPrinterProcess impressora;
    Planta planta(impressora.target());
    planta.caixa(1, QStringLiteral("000000042"), NomeEstacao(), 60);
    // The second copies' table is gone.
    QVERIFY(planta.host.dropTable(QStringLiteral("KORVA_PCP.SEGUNDA_VIA")));
    Operador operador;
    operador.senha = planta.host.password();
    operador.caixa = QStringLiteral("000000042");
    abreEstacao(
        planta.host, operador.interacao, 0,
        [&](TF_ImpressaoEtiquetas &estacao) {
            estacao.B_ProducaoClick();
            estacao.tela().B_SegundaVia->click();
            QVERIFY(!estacao.ExecucaoEtiqueta());
            verificaEntradaRestaurada(estacao);
        },
        [&](QDialog &dialogo) { return operador.responde(dialogo); });
    QVERIFY(operador.janelas.contains(QStringLiteral("F_Erro")));
    QVERIFY(impressora.jobs().isEmpty());
}

QTEST_MAIN(TstSegundaVia)
#include "tst_segunda_via.moc"
