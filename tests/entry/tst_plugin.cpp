// The plug-in as the host sees it: loaded with QLibrary, its four exports
// resolved and called in the host's order.
#include "ScriptedInteraction.h"
#include "TestHostDatabase.h"

#include "exports/Biblioteca.h"
#include "entry/U_Datamodule_Library.h"

#include <QLibrary>
#include <QtTest>

// Loads the plug-in at run time and calls its exports in sequence: DBSync, the two screens, then
// LibExit. The scripted operator accepts each dialog and records its object name, so the opening
// order can be compared. DataModule_Library must exist after DBSync and be gone after LibExit.
class TstPlugin : public QObject {
    Q_OBJECT

private slots:
    void exportsInHostOrder();
};

void TstPlugin::exportsInHostOrder()
{
    TestHostDatabase host;
    // The parameters must be in the database before DBSync, as the USER NAME checked below comes
    // from them.
    host.writeSessionParameters(host.defaultSessionLines());
    ScriptedInteraction operador;
    QStringList opened;
    operador.onDialog = [&](QDialog &dialog) {
        opened << dialog.objectName();
        return int(QDialog::Accepted);
    };

    // KORVA_PLUGIN overrides the path; otherwise the library is expected beside the test program.
    const QString path = qEnvironmentVariable(
        "KORVA_PLUGIN", QCoreApplication::applicationDirPath() + QLatin1String("/libkorvapcp.so"));
    QLibrary plugin(path);
    QVERIFY2(plugin.load(), qPrintable(plugin.errorString()));
    // resolve returns an untyped pointer, so these signatures must be kept equal to the exports by
    // hand; the compiler cannot compare them.
    auto dbSync = reinterpret_cast<void (*)(void *, const char *, void *)>(plugin.resolve("DBSync"));
    auto parametros = reinterpret_cast<void (*)(void *, bool)>(plugin.resolve("Ex_F_ParametroPCP"));
    auto login = reinterpret_cast<void (*)(void *, bool)>(plugin.resolve("Ex_F_ImpressaoEtiquetasLogin"));
    auto libExit = reinterpret_cast<void (*)()>(plugin.resolve("LibExit"));
    QVERIFY(dbSync && parametros && login && libExit);

    dbSync(nullptr, TestHostDatabase::kConnection, nullptr);
    QVERIFY(DataModule_Library);
    QCOMPARE(DataModule_Library->Database1->Param(QStringLiteral("USER NAME")),
             QLatin1String(TestHostDatabase::kUser));
    parametros(nullptr, true);
    login(nullptr, true);
    QCOMPARE(opened, (QStringList{QStringLiteral("F_Parametro"), QStringLiteral("F_ImpressaoEtiquetasLogin")}));
    libExit();
    QVERIFY(!DataModule_Library);
    // The host's connection survives the plug-in.
    QVERIFY(host.db().isOpen());
    QCOMPARE(host.value(QStringLiteral("SELECT USER FROM DUAL")).toString(), QLatin1String(TestHostDatabase::kUser));
}

QTEST_MAIN(TstPlugin)
#include "tst_plugin.moc"
