// The station's login on a real host database, driven through its controls.
#include "PlantaTeste.h"
#include "ScriptedInteraction.h"
#include "EstacaoTeste.h"
#include "TestHostDatabase.h"

#include "entry/U_KORVA.h"
#include "station/U_ImpressaoEtiquetas.h"
#include "station/U_ImpressaoEtiquetasLogin.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

namespace {

// A plant with one company, the test operator allowed on it, and two
// deboning lines: 10 with production stages and an active order, 20
// without stages or orders.
struct Planta {
    // Each test declares its Planta before the login, so C++ destroys the login first and the
    // database outlives every window that reads it.
    TestHostDatabase host;

    Planta()
    {
        host.syncLibrary();
        PlantaTeste planta(host);
        planta.empresa(1, QStringLiteral("Sul"));
        planta.operadorDaEmpresa(1);
        // This right is the FUNCIONARIO column that userWithoutRightsGetsNoLines sets to 0 to
        // empty the list of lines.
        planta.funcionario({QStringLiteral("IMPRIMIR_ETIQUETA_DESOSSA")});
        host.exec(QStringLiteral("INSERT INTO KORVA_PCP.LINHA_PRODUCAO (ID_LINHA_PRODUCAO, CODIGO_EMPRESA, DESCRICAO, "
                                 "TIPO_PROCESSO, POSSUI_ETAPAS_PRODUCAO) VALUES (10, 1, 'A Desossa', 'D', 1)"));
        host.exec(QStringLiteral("INSERT INTO KORVA_PCP.LINHA_PRODUCAO (ID_LINHA_PRODUCAO, CODIGO_EMPRESA, DESCRICAO, "
                                 "TIPO_PROCESSO, POSSUI_ETAPAS_PRODUCAO) VALUES (20, 1, 'B Desossa', 'D', 0)"));
        // Both lines are given to the operator, which is why the login is expected to list two.
        for (int linha : {10, 20})
            planta.linhaDoOperador(linha);
        host.exec(QStringLiteral("INSERT INTO KORVA_PCP.PROCESSO (ID_PROCESSO, DESCRICAO) VALUES (5, 'Corte')"));
        host.exec(QStringLiteral("INSERT INTO KORVA_PCP.LINHA_PRODUCAO_PROCESSO (ID_LINHA_PRODUCAO_PROCESSO, "
                                 "ID_LINHA_PRODUCAO, ID_PROCESSO, SEQUENCIA, PESAGEM_SAIDA) VALUES (1, 10, 5, 1, 'M')"));
        host.exec(QStringLiteral("INSERT INTO KORVA_PCP.TABELA_PCP (ID_TABELA_PCP, CODIGO_EMPRESA, ID_LINHA_PRODUCAO, "
                                 "DESCRICAO) VALUES (100, 1, 10, 'OP Desossa')"));
        planta.ordemAberta(100, 1);
        // The row is stored under NomeEstacao(), the name of the machine running the test, so the
        // login finds LPT1 as this workstation's port.
        host.exec(QStringLiteral("INSERT INTO KORVA_PCP.PARAMETRO_BALANCA (ID_PARAMETRO_BALANCA, CODIGO_EMPRESA, "
                                 "ESTACAO, PORTA_IMPRESSORA_1) VALUES (7, 1, ?, 'LPT1')"), {NomeEstacao()});
    }
};


} // namespace

class TstLogin : public QObject {
    Q_OBJECT

private slots:
    void showOffersPermittedLinesAndPort();
    void userWithoutRightsGetsNoLines();
    void wrongPasswordKeepsStoredPort();
    void lineWithoutActiveOrderStaysOnLogin();
    void lineWithoutStagesHidesProcess();
    void rightPasswordOpensStation();
};

void TstLogin::showOffersPermittedLinesAndPort()
{
    Planta planta;
    TF_ImpressaoEtiquetasLogin login;
    login.show();
    QCOMPARE(login.Edit1->text(), QLatin1String(TestHostDatabase::kUser));
    QCOMPARE(login.DBLookupComboBox2->count(), 2);
    QCOMPARE(login.DBLookupComboBox2->currentText(), QStringLiteral("A Desossa"));
    // Both lines carry TIPO_PROCESSO 'D', so the origin is the same whichever is selected.
    QCOMPARE(login.v_origem, QStringLiteral("D"));
    QCOMPARE(login.ComboBox1->currentText(), QStringLiteral("LPT1"));
    QVERIFY(login.cmbProcessos->isVisibleTo(&login));
    QCOMPARE(login.cmbProcessos->currentText(), QStringLiteral("Corte"));
    // The password is typed in lower case.
    QTest::keyClicks(login.Edit2, QStringLiteral("AbC"));
    QCOMPARE(login.Edit2->text(), QStringLiteral("abc"));
}

void TstLogin::userWithoutRightsGetsNoLines()
{
    Planta planta;
    // Without a WHERE the update takes the right from every employee row, and it runs before the
    // login is built.
    planta.host.exec(QStringLiteral("UPDATE KORVA_RH.FUNCIONARIO SET IMPRIMIR_ETIQUETA_DESOSSA = 0"));
    ScriptedInteraction operador;
    TF_ImpressaoEtiquetasLogin login;
    login.show();
    QCOMPARE(login.DBLookupComboBox2->count(), 0);
    // The password is the right one, so the refusal can come from the missing right alone.
    login.Edit2->setText(planta.host.password());
    login.SpeedButton2->click();
    QCOMPARE(operador.texts(), QStringList{QStringLiteral("O Usuário sem permissão para esta operação ! ")});
    QVERIFY(!F_ImpressaoEtiquetas);
}

// A wrong password changes nothing of the workstation: whoever is at the
// keyboard cannot redirect its labels without knowing the password.
void TstLogin::wrongPasswordKeepsStoredPort()
{
    Planta planta;
    ScriptedInteraction operador;
    TF_ImpressaoEtiquetasLogin login;
    login.show();
    // QApplication::focusWidget() is null without an active window, and both the Enter key below
    // and the hasFocus() check depend on it.
    QApplication::setActiveWindow(&login);
    // The port differs from the stored LPT1, so a write made before the password check would show
    // in the query at the end.
    login.ComboBox1->setCurrentText(QStringLiteral("tcp://127.0.0.1:9100"));
    login.Edit2->setText(QStringLiteral("errada"));
    // Enter anywhere logs in.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(operador.texts(), QStringList{QStringLiteral("Senha e usuário não combinam !")});
    QVERIFY(!login.conectou);
    QVERIFY(login.current_user.isEmpty());
    QVERIFY(login.Edit2->hasFocus());
    QVERIFY(login.Edit2->text().isEmpty());
    QCOMPARE(planta.host.value(QStringLiteral("SELECT PORTA_IMPRESSORA_1 FROM KORVA_PCP.PARAMETRO_BALANCA")).toString(),
             QStringLiteral("LPT1"));
}

void TstLogin::lineWithoutActiveOrderStaysOnLogin()
{
    Planta planta;
    ScriptedInteraction operador;
    TF_ImpressaoEtiquetasLogin login;
    login.show();
    escolheLinha(login.DBLookupComboBox2, 20);
    login.Edit2->setText(planta.host.password());
    login.SpeedButton2->click();
    // The size is compared first because a failed QCOMPARE leaves the function, which keeps the
    // indexing below within the list.
    const auto eventos = operador.events();
    QCOMPARE(eventos.size(), 2);
    QCOMPARE(eventos[0].kind, QStringLiteral("sound"));
    QCOMPARE(eventos[1].name, QStringLiteral("F_MensagemPadrao"));
    QCOMPARE(eventos[1].fontSize, 27);
    QCOMPARE(eventos[1].text, QStringLiteral("Não é possível iniciar a pesagem! \n"
                                             "Não existe Ordem de Produção ativa  para a linha 20 - B Desossa !"));
    // The password was accepted: the user is connected although the line was refused and no
    // station exists.
    QVERIFY(login.conectou);
    QVERIFY(!F_ImpressaoEtiquetas);
    // The login stays open for another line: with one that has an order
    // the same login opens the station.
    QVERIFY(login.isVisible());
    QString estacaoAberta;
    // The handler notes the window title and answers Rejected, which ends the station at once so
    // that click() returns to the test.
    operador.onDialog = [&](QDialog &dialogo) {
        estacaoAberta = dialogo.windowTitle();
        return int(QDialog::Rejected);
    };
    escolheLinha(login.DBLookupComboBox2, 10);
    // The password is set again so that this attempt does not depend on what the refused one left
    // in the edit.
    login.Edit2->setText(planta.host.password());
    login.SpeedButton2->click();
    QCOMPARE(estacaoAberta, QStringLiteral("Saída da Produção"));
}

void TstLogin::lineWithoutStagesHidesProcess()
{
    Planta planta;
    TF_ImpressaoEtiquetasLogin login;
    login.show();
    // The station is created directly, without a password, and put in the global pointer, so that
    // choosing a line in the login can be seen to change the station's panels too.
    F_ImpressaoEtiquetas = new TF_ImpressaoEtiquetas(&login);
    escolheLinha(login.DBLookupComboBox2, 20);
    QVERIFY(!login.cmbProcessos->isVisibleTo(&login));
    QVERIFY(!login.lblProcesso->isVisibleTo(&login));
    // The station is not shown here, so isVisible() would be false for all its widgets;
    // isVisibleTo() tells whether a widget would appear once its window did.
    QVERIFY(!F_ImpressaoEtiquetas->tela().pnlProcesso->isVisibleTo(F_ImpressaoEtiquetas));
    QVERIFY(!F_ImpressaoEtiquetas->tela().pnlProdutosProcessos->isVisibleTo(F_ImpressaoEtiquetas));
    QVERIFY(F_ImpressaoEtiquetas->tela().B_SaldoProducao->isVisibleTo(F_ImpressaoEtiquetas));
    escolheLinha(login.DBLookupComboBox2, 10);
    QVERIFY(login.cmbProcessos->isVisibleTo(&login));
    QVERIFY(F_ImpressaoEtiquetas->tela().pnlProcesso->isVisibleTo(F_ImpressaoEtiquetas));
    QVERIFY(!F_ImpressaoEtiquetas->tela().B_SaldoProducao->isVisibleTo(F_ImpressaoEtiquetas));
    // The login is the station's parent and would delete it later; deleting it here removes it
    // from the parent's children, so it is not destroyed twice, and lets the test check that the
    // global pointer is cleared.
    delete F_ImpressaoEtiquetas;
    QVERIFY(!F_ImpressaoEtiquetas);
}

void TstLogin::rightPasswordOpensStation()
{
    Planta planta;
    ScriptedInteraction operador;
    QString estacaoAberta;
    // The starting text is not empty because an empty one would equal the expected cleared
    // password even if the handler did not run.
    QString senhaDuranteAEstacao = QStringLiteral("(station not opened)");
    TF_ImpressaoEtiquetasLogin login;
    operador.onDialog = [&](QDialog &dialogo) {
        estacaoAberta = dialogo.windowTitle();
        // The edit is read while the station is open, since a look after click() could not tell
        // when the password was cleared.
        senhaDuranteAEstacao = login.Edit2->text();
        return int(QDialog::Rejected);
    };
    login.show();
    login.ComboBox1->setCurrentText(QStringLiteral("tcp://127.0.0.1:9100"));
    login.Edit2->setText(planta.host.password());
    login.SpeedButton2->click();
    QCOMPARE(estacaoAberta, QStringLiteral("Saída da Produção"));
    // The login stays open behind the station without the password.
    QCOMPARE(senhaDuranteAEstacao, QString());
    // This is the counterpart of wrongPasswordKeepsStoredPort: the same port typed with the right
    // password does replace LPT1.
    QCOMPARE(planta.host.value(QStringLiteral("SELECT PORTA_IMPRESSORA_1 FROM KORVA_PCP.PARAMETRO_BALANCA")).toString(),
             QStringLiteral("tcp://127.0.0.1:9100"));
    QVERIFY(login.conectou);
    QCOMPARE(login.current_user, QLatin1String(TestHostDatabase::kUser));
    QVERIFY(login.codigo_user > 0);
    // By the time click() returns, the station is gone and its global pointer is null again, and
    // the login has closed as well.
    QVERIFY(!F_ImpressaoEtiquetas);
    QVERIFY(!login.isVisible());
}

QTEST_MAIN(TstLogin)
#include "tst_login.moc"
