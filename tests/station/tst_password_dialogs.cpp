// The station's two password dialogs on a real host database.
#include "ScriptedInteraction.h"
#include "TestHostDatabase.h"

#include "station/U_LoginLiberacaoPesagemDessosa.h"
#include "station/U_VerificaSenha.h"

#include <HostDatabase.h>

#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

// Runs the two password dialogs against a host database built anew for each test run, with
// ScriptedInteraction standing in for the operator and recording what is shown. The right/wrong
// rows feed one test per dialog, which types the password, confirms it and reads the outcome from
// the dialog's public fields. The dialogs treat a wrong password differently: TF_VerificaSenha
// shows a message and stays open, while TF_LoginLiberacaoPesagemDesossa closes silently and leaves
// the caller to check Conected.
class TstPasswordDialogs : public QObject {
    Q_OBJECT

private slots:
    void verificaSenha_data();
    void verificaSenha();
    void escInPasswordConfirms();
    void liberacaoTellsWhoConfirmed_data();
    void liberacaoTellsWhoConfirmed();
};

void TstPasswordDialogs::verificaSenha_data()
{
    // Column name and type must match the QFETCH in verificaSenha, which runs once per row.
    QTest::addColumn<bool>("rightPassword");
    QTest::newRow("right") << true;
    QTest::newRow("wrong") << false;
}

void TstPasswordDialogs::verificaSenha()
{
    QFETCH(bool, rightPassword);
    TestHostDatabase host;
    host.syncLibrary();
    ScriptedInteraction operador;
    TF_VerificaSenha dialogo;
    dialogo.show();
    QCOMPARE(dialogo.Usuario->text(), QLatin1String(TestHostDatabase::kUser));
    QVERIFY(!dialogo.encerra_item);
    dialogo.Senha->setText(rightPassword ? host.password() : QStringLiteral("errada"));
    dialogo.SpeedButton2->click();
    QCOMPARE(dialogo.Conectou, rightPassword);
    QCOMPARE(dialogo.isVisible(), !rightPassword);
    QCOMPARE(operador.texts(), rightPassword ? QStringList() : QStringList{QStringLiteral("Senha e usuário não combinam !")});
}

void TstPasswordDialogs::escInPasswordConfirms()
{
    TestHostDatabase host;
    host.syncLibrary();
    ScriptedInteraction operador;
    TF_VerificaSenha dialogo;
    dialogo.show();
    QApplication::setActiveWindow(&dialogo);
    dialogo.Senha->setText(host.password());
    // QDialog by default rejects on Escape; here the key must confirm the typed password, so the
    // result is Accepted.
    QTest::keyClick(dialogo.Senha, Qt::Key_Escape);
    QVERIFY(dialogo.Conectou);
    QCOMPARE(dialogo.result(), int(QDialog::Accepted));
}

void TstPasswordDialogs::liberacaoTellsWhoConfirmed_data()
{
    QTest::addColumn<bool>("rightPassword");
    QTest::newRow("right") << true;
    QTest::newRow("wrong") << false;
}

void TstPasswordDialogs::liberacaoTellsWhoConfirmed()
{
    QFETCH(bool, rightPassword);
    TestHostDatabase host;
    host.syncLibrary();
    // A second account, different from the prefilled kUser, shows that Username reports whoever
    // confirmed and not the user already logged in.
    hostdb::createUser(host.location(), QStringLiteral("SUPERVISOR"), QStringLiteral("chefe"));
    ScriptedInteraction operador;
    TF_LoginLiberacaoPesagemDesossa dialogo;
    dialogo.show();
    QCOMPARE(dialogo.Edit1->text(), QLatin1String(TestHostDatabase::kUser));
    dialogo.Edit1->setText(QStringLiteral("SUPERVISOR"));
    dialogo.Edit2->setText(rightPassword ? QStringLiteral("chefe") : QStringLiteral("errada"));
    // focusWidget() on the next line returns null unless a window of the application is active.
    QApplication::setActiveWindow(&dialogo);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(dialogo.Conected, rightPassword);
    // After a wrong password the typed name must not leak out: Username stays empty and UserCode
    // is not positive.
    QCOMPARE(dialogo.Username, rightPassword ? QStringLiteral("SUPERVISOR") : QString());
    QCOMPARE(dialogo.UserCode > 0, rightPassword);
    QVERIFY(!dialogo.isVisible());
    QVERIFY(operador.events().isEmpty());
}

QTEST_MAIN(TstPasswordDialogs)
#include "tst_password_dialogs.moc"
