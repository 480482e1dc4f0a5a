// Session routines, DBSync and the opening of screens, on a real host
// database through the library's own session.
#include "ScriptedInteraction.h"
#include "TestHostDatabase.h"

#include "entry/Query.h"
#include "entry/U_Datamodule_Library.h"
#include "entry/U_KORVA.h"
#include "exports/Biblioteca.h"

#include <Dialect.h>
#include <HostDatabase.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QThread>
#include <QtTest>

// Exercises the library's session routines against a new TestHostDatabase in each test that needs
// data. The usual path is to build the host, hand its session over with syncLibrary, call a
// routine and read the effect back with host.value. The two self-connect tests instead fill
// Database1's Params and open it themselves. The library's session is global, and so are the
// environment variables and connection names used here, so tests clear those they set before they
// end.
class TstSession : public QObject {
    Q_OBJECT

private slots:
    void dbSyncTakesSessionParameters_data();
    void dbSyncTakesSessionParameters();
    void selfConnectSetsRoleAndCompany_data();
    void selfConnectSetsRoleAndCompany();
    void serverQuestions();
    void buscaValor();
    void proximoSequencial();
    void clausulaIn_data();
    void clausulaIn();
    void clockRule_data();
    void clockRule();
    void modalScreenChecksServerClock();
    void nomeEstacao_data();
    void nomeEstacao();
    void textRoutines();
    void alternaBlocos();
    void habilitaControles();
    void openQueryHoldsNoLock();
    void failedSelfConnectIsNotConnected();
    void datesReadOnlyFromDates_data();
    void datesReadOnlyFromDates();
    void busySequenceIsNotMissing();
};

// A LANGUAGE that is missing or not a number falls back to 1: "LANGUAGE=3" gives 3, while
// "LANGUAGE=x" gives 1.
void TstSession::dbSyncTakesSessionParameters_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("language");
    QTest::newRow("english") << QStringList{QStringLiteral("LANGUAGE=3"), QStringLiteral("USER NAME=X")} << 3;
    QTest::newRow("not a number") << QStringList{QStringLiteral("LANGUAGE=x")} << 1;
    QTest::newRow("missing") << QStringList{QStringLiteral("USER NAME=X")} << 1;
    QTest::newRow("no rows at all") << QStringList{} << 1;
}

void TstSession::dbSyncTakesSessionParameters()
{
    QFETCH(QStringList, rows);
    QFETCH(int, language);
    TestHostDatabase host;
    // This row lacks the BDE mark in its name, so it must be the one row left after the sync.
    host.exec(QStringLiteral("INSERT INTO KORVA.KORVA_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('OTHER', 'x', 0)"));
    host.syncLibrary(rows);
    QCOMPARE(DataModule_Library->Database1->Params, rows);
    QCOMPARE(DataModule_Library->siLangDispatcher_Main->ActiveLanguage(), language);
    // The host's rows were taken and removed; other session rows stay.
    QCOMPARE(host.value(QStringLiteral("SELECT COUNT(*) FROM KORVA.KORVA_SESSION WHERE NAME LIKE '*BDE*%'")).toInt(), 0);
    QCOMPARE(host.value(QStringLiteral("SELECT COUNT(*) FROM KORVA.KORVA_SESSION")).toInt(), 1);
    // The library now runs on the host's own session.
    QCOMPARE(UsuarioBanco(), QLatin1String(TestHostDatabase::kUser));
}

// Company 1 is the fallback when DEFAULT COMPANY is missing or not a number. The last row changes
// only the role password: in Oracle SQL an unquoted password cannot begin with a digit, so it
// covers a password that needs quoting.
void TstSession::selfConnectSetsRoleAndCompany_data()
{
    QTest::addColumn<QString>("defaultCompany");
    QTest::addColumn<int>("company");
    QTest::addColumn<QString>("rolePassword");
    const QString letters = QStringLiteral("ROLEPASSWORD29CHARACTERS12345");
    QTest::newRow("given") << QStringLiteral("DEFAULT COMPANY=4") << 4 << letters;
    QTest::newRow("missing") << QString() << 1 << letters;
    QTest::newRow("not a number") << QStringLiteral("DEFAULT COMPANY=abc") << 1 << letters;
    QTest::newRow("role password starting with a digit")
        << QStringLiteral("DEFAULT COMPANY=4") << 4 << QStringLiteral("7ROLEPASSWORD29CHARACTERS1234");
}

void TstSession::selfConnectSetsRoleAndCompany()
{
    QFETCH(QString, defaultCompany);
    QFETCH(int, company);
    QFETCH(QString, rolePassword);
    TestHostDatabase host;
    hostdb::createRole(host.location(), QStringLiteral("KORVA_USER"), rolePassword);
    // The variable must hold the password the role was created with, and must be set before Open:
    // changing it between two openings changes the outcome below.
    qputenv("KORVA_ROLE_PASSWORD", rolePassword.toLatin1());
    CarregarBiblioteca();
    TDatabase *db = DataModule_Library->Database1;
    db->Params = {QStringLiteral("SERVER NAME=") + host.location(),
                  QStringLiteral("USER NAME=") + QLatin1String(TestHostDatabase::kUser),
                  QStringLiteral("PASSWORD=") + host.password()};
    // An empty value stands for a parameter line that is absent, not for a line with nothing after
    // the equals sign.
    if (!defaultCompany.isEmpty())
        db->Params << defaultCompany;
    db->Open();
    QCOMPARE(EmpresaAtual().toInt(), company);

    // A wrong role password refuses the connection's set-up.
    db->Close();
    // Params stay as they were, so the role password alone can cause this failure.
    qputenv("KORVA_ROLE_PASSWORD", "WRONG");
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, db->Open());
    qunsetenv("KORVA_ROLE_PASSWORD");
    db->Close();
}

void TstSession::serverQuestions()
{
    TestHostDatabase host;
    host.syncLibrary();
    host.exec(QStringLiteral("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Frigorífico Sul')"));
    // Two seconds of tolerance cover the time spent between the two clock readings.
    QVERIFY(qAbs(DataHoraServidor().secsTo(QDateTime::currentDateTime())) <= 2);
    QCOMPARE(EmpresaAtual().toInt(), 1);
    // The name comes back in upper case, accented letters included: "Frigorífico" becomes
    // "FRIGORÍFICO".
    QCOMPARE(NomeEmpresa(1), QStringLiteral("FRIGORÍFICO SUL"));
    // An unknown positive code gives an empty name, while zero and negative codes stand for all
    // companies.
    QCOMPARE(NomeEmpresa(2), QString());
    QCOMPARE(NomeEmpresa(0), QStringLiteral("<Todas>"));
    QCOMPARE(NomeEmpresa(-3), QStringLiteral("<Todas>"));
    QVERIFY(LogotipoEmpresa().isNull());
    // A layout without a row counts as 0 and is not an error.
    QCOMPARE(LayoutAtivo(77), 0.0);
    host.exec(QStringLiteral("INSERT INTO KORVA_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, ATIVO) VALUES (77, 1)"));
    QCOMPARE(LayoutAtivo(77), 1.0);
    RegistraUsoLayout(Data_Base(), 77);
    // The insert above gave no DATA_UTILIZACAO, so a value here comes from RegistraUsoLayout.
    QVERIFY(!host.value(QStringLiteral("SELECT DATA_UTILIZACAO FROM KORVA_VEN.LAYOUT_EXP")).isNull());
    QCOMPARE(BuscaConfiguracao(QStringLiteral("UTILIZA_RENDIMENTO")), QVariant());
}

void TstSession::buscaValor()
{
    TestHostDatabase host;
    host.syncLibrary();
    host.exec(QStringLiteral("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA) "
                             "VALUES (3, 'Três', 'T')"));
    // The arguments are the table, the column to return, the key column, an optional extra
    // condition and the key value. A row must meet both key and condition: company 3 exists, but
    // its NOME_FANTASIA is 'T', so the condition for 'X' finds nothing. No match gives an invalid
    // QVariant.
    QCOMPARE(BuscaValor(QStringLiteral("KORVA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                        QStringLiteral("CODIGO_EMPRESA"), QString(), 3.0),
             QVariant(QStringLiteral("Três")));
    QCOMPARE(BuscaValor(QStringLiteral("KORVA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                        QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("NOME_FANTASIA = 'X'"), 3.0),
             QVariant());
    QCOMPARE(BuscaValor(QStringLiteral("KORVA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                        QStringLiteral("CODIGO_EMPRESA"), QString(), 9.0),
             QVariant());
    // A key value is bound, never spliced into the text.
    QCOMPARE(BuscaValor(QStringLiteral("KORVA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                        QStringLiteral("NOME_FANTASIA"), QString(), QStringLiteral("T' OR '1'='1")),
             QVariant());
}

void TstSession::proximoSequencial()
{
    TestHostDatabase host;
    host.syncLibrary();
    // The first number is not fixed, so only the step is checked. The blanks around the name must
    // be trimmed, or the second call would not continue the same sequence.
    const double first = ProximoSequencial(QStringLiteral(" KORVA_VEN.SQ_LAYOUT_EXP "));
    QCOMPARE(ProximoSequencial(QStringLiteral("KORVA_VEN.SQ_LAYOUT_EXP")), first + 1);
    try {
        ProximoSequencial(QStringLiteral(" KORVA_PCP.SQ_NAO_HA "));
        QFAIL("an unknown sequence must fail");
    } catch (const EKorva &e) {
        QCOMPARE(e.message(), QStringLiteral("Sequence KORVA_PCP.SQ_NAO_HA não existe!"));
    }
}

// The column names where InsereClausulaIn must store the value. An empty column marks a type that
// must be refused, so a 64-bit integer fails although a plain integer of the same value would
// pass.
void TstSession::clausulaIn_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("column");
    QTest::newRow("integer") << QVariant(42) << QStringLiteral("NUMERO");
    QTest::newRow("double") << QVariant(2.5) << QStringLiteral("NUMERO");
    QTest::newRow("text") << QVariant(QStringLiteral("A'B")) << QStringLiteral("CARACTER");
    QTest::newRow("date") << QVariant(QDate(2026, 12, 15)) << QStringLiteral("DATA");
    QTest::newRow("boolean") << QVariant(true) << QString();
    QTest::newRow("64-bit") << QVariant(qint64(1)) << QString();
    QTest::newRow("null") << QVariant() << QString();
}

void TstSession::clausulaIn()
{
    QFETCH(QVariant, value);
    QFETCH(QString, column);
    TestHostDatabase host;
    host.syncLibrary();
    if (column.isEmpty()) {
        try {
            InsereClausulaIn(9, value);
            QFAIL("the value's type must be refused");
        } catch (const EKorva &e) {
            QCOMPARE(e.message(), QStringLiteral("Tipo de dado inválido!"));
        }
        // The refusal must come before the insert, leaving no half-filled row behind.
        QCOMPARE(host.value(QStringLiteral("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN")).toInt(), 0);
        return;
    }
    InsereClausulaIn(9, value);
    // A second key serves as control: clearing key 9 must take the count from 2 to 1, not to 0.
    InsereClausulaIn(88, value);
    TQuery q;
    q.setSql(QStringLiteral("SELECT * FROM KORVA.CLAUSULA_IN WHERE CHAVE = 9"));
    q.Open();
    QVERIFY(!q.Eof());
    // A date column reads back with a time part, so its text would differ from that of the plain
    // date; only the day is compared.
    if (value.typeId() == QMetaType::QDate)
        QCOMPARE(q.AsDateTime(column).date(), value.toDate());
    else
        QCOMPARE(q.FieldByName(column).toString(), value.toString());
    LimpaClausulaIn(9);
    QCOMPARE(host.value(QStringLiteral("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN")).toInt(), 1);
}

// The limit itself is still accepted, in both directions: 10800 seconds apart is no difference,
// 10801 is.
void TstSession::clockRule_data()
{
    QTest::addColumn<qint64>("serverAheadSeconds");
    QTest::addColumn<bool>("differ");
    const qint64 three = 3 * 3600;
    QTest::newRow("same") << qint64(0) << false;
    QTest::newRow("exactly three hours ahead") << three << false;
    QTest::newRow("exactly three hours behind") << -three << false;
    QTest::newRow("three hours and a second ahead") << three + 1 << true;
    QTest::newRow("three hours and a second behind") << -three - 1 << true;
}

void TstSession::clockRule()
{
    QFETCH(qint64, serverAheadSeconds);
    QFETCH(bool, differ);
    // A fixed time keeps the rule independent of the real clocks: 10801 seconds ahead of 10:00:00
    // is 13:00:01.
    const QDateTime local(QDate(2026, 12, 15), QTime(10, 0));
    QCOMPARE(RelogiosDivergem(local.addSecs(serverAheadSeconds), local), differ);
}

void TstSession::modalScreenChecksServerClock()
{
    TestHostDatabase host;
    host.syncLibrary();
    ScriptedInteraction operador;

    // Four hours is past the three-hour limit. The warning must be the only event, which shows
    // that the modal dialog did not open.
    hostdb::setClockOffset(host.location(), 4 * 3600);
    ExibeFormulario(new QDialog, true);
    QCOMPARE(operador.events().size(), 1);
    QCOMPARE(operador.events()[0].text,
             QStringLiteral("Data/hora do servidor é muito diferente do computador local."));

    // Modeless screens open whatever the clocks say.
    operador.clear();
    auto *modeless = new QDialog;
    ExibeFormulario(modeless, false);
    QVERIFY(modeless->isVisible());
    QVERIFY(operador.events().isEmpty());

    // With the clocks equal again, the single event is the dialog itself. The list was cleared
    // before the modeless screen, which added nothing to it.
    hostdb::setClockOffset(host.location(), 0);
    ExibeFormulario(new QDialog, true);
    QCOMPARE(operador.events().size(), 1);
    QCOMPARE(operador.events()[0].kind, QStringLiteral("dialog"));
}

// A client name is used only if it passes the checks; the rows marked false are too short, the
// console's own name, blank, or contain a question mark, and fall back to the machine's name.
void TstSession::nomeEstacao_data()
{
    QTest::addColumn<QString>("clientName");
    QTest::addColumn<bool>("usesClient");
    QTest::newRow("remote client") << QStringLiteral("balanca-03") << true;
    QTest::newRow("three characters") << QStringLiteral("ab1") << false;
    QTest::newRow("console") << QStringLiteral("Console") << false;
    QTest::newRow("blank") << QStringLiteral("   ") << false;
    QTest::newRow("question mark") << QStringLiteral("esta?cao") << false;
}

void TstSession::nomeEstacao()
{
    QFETCH(QString, clientName);
    QFETCH(bool, usesClient);
    qputenv("ClientName", clientName.toUtf8());
    // Both sources end in upper case, so "balanca-03" gives "BALANCA-03". The fallback is cut to
    // 15 characters before that.
    const QString expected = usesClient ? clientName.toUpper() : QSysInfo::machineHostName().left(15).toUpper();
    QCOMPARE(NomeEstacao(), expected);
    qunsetenv("ClientName");
}

void TstSession::textRoutines()
{
    // Inserted text is not searched again, or replacing ":" by "::" would never end. The three
    // colons of "a::b:c" each double, giving four and then two.
    QCOMPARE(SubstituiTexto(QStringLiteral("a::b:c"), QStringLiteral(":"), QStringLiteral("::")),
             QStringLiteral("a::::b::c"));
    QCOMPARE(SubstituiTexto(QStringLiteral("aaa"), QStringLiteral("a"), QStringLiteral("aa")), QStringLiteral("aaaaaa"));
    // An empty search text matches nothing and leaves the input alone.
    QCOMPARE(SubstituiTexto(QStringLiteral("abc"), QString(), QStringLiteral("x")), QStringLiteral("abc"));
    QCOMPARE(TextoAposIgual(QStringLiteral("PORTA=COM1")), QStringLiteral("COM1"));
    // Without an equals sign the text itself comes back, cut here from 26 letters to the first 22.
    QCOMPARE(TextoAposIgual(QStringLiteral("abcdefghijklmnopqrstuvwxyz")), QStringLiteral("abcdefghijklmnopqrstuv"));
    // Four hex digits make one UTF-16 unit, low byte first: 4100 is 0x0041, "A", and E300 is
    // 0x00E3, "ã". Lower-case digits work as well, so 2c67 is 0x672C.
    QCOMPARE(HexParaTexto(QStringLiteral("41004200E300")), QStringLiteral("ABã"));
    QCOMPARE(HexParaTexto(QStringLiteral("2c67")), QString(QChar(0x672C)));
    QCOMPARE(Escolhe(true, 1, 2), QVariant(1));
    QCOMPARE(Escolhe(false, 1, 2), QVariant(2));
}

void TstSession::alternaBlocos()
{
    // An active block sits between an (I) and an (F) mark, each a closed comment. Switching it off
    // turns the marks into (R), making the whole block one comment, and doubles the colon of
    // :lote. Switching on must undo both exactly, so the two texts serve as input and result in
    // turn.
    const QString active = QStringLiteral("SELECT * FROM T WHERE 1=1 /*LOTE(I)*/ AND LOTE = :lote /*LOTE(F)*/");
    const QString commented = QStringLiteral("SELECT * FROM T WHERE 1=1 /*LOTE(R) AND LOTE = ::lote LOTE(R)*/");
    QCOMPARE(AlternaBlocosTexto(active, {QStringLiteral("LOTE")}, false), commented);
    QCOMPARE(AlternaBlocosTexto(commented, {QStringLiteral("LOTE")}, true), active);
    // Blocks of other names and blocks already in the wanted form stay.
    QCOMPARE(AlternaBlocosTexto(active, {QStringLiteral("LOTE")}, true), active);
    QCOMPARE(AlternaBlocosTexto(active, {QStringLiteral("DATA")}, false), active);
    // Every pair of the name switches.
    const QString twice = active + u'\n' + active;
    QCOMPARE(AlternaBlocosTexto(twice, {QStringLiteral("LOTE")}, false), commented + u'\n' + commented);
    // A commented block is not a parameter for the database.
    const auto statements = hostdb::translate(commented, hostdb::Engine::Embedded);
    QVERIFY(statements[0].parameters.isEmpty());
}

void TstSession::habilitaControles()
{
    QWidget form;
    auto *edit = new QLineEdit(&form);
    auto *group = new QGroupBox(&form);
    auto *inner = new QCheckBox(group);
    auto *spin = new QSpinBox(group);
    auto *button = new QPushButton(&form);
    auto *label = new QLabel(&form);
    // A line edit turns read-only but stays enabled, so its text can still be selected and copied.
    // The other input controls are disabled.
    HabilitaControles(&form, false);
    QVERIFY(edit->isReadOnly());
    QVERIFY(edit->isEnabled());
    QVERIFY(!inner->isEnabled());
    QVERIFY(!spin->isEnabled());
    QVERIFY(!button->isEnabled());
    // The group has to stay enabled: Qt disables the children of a disabled parent, so this shows
    // that the check box and spin box were switched one by one.
    QVERIFY(group->isEnabled());
    QVERIFY(label->isEnabled());
    HabilitaControles(&form, true);
    QVERIFY(!edit->isReadOnly());
    QVERIFY(inner->isEnabled() && spin->isEnabled() && button->isEnabled());
}

void TstSession::openQueryHoldsNoLock()
{
    TestHostDatabase host;
    host.syncLibrary();
    host.exec(QStringLiteral("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'A')"));
    host.exec(QStringLiteral("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'B')"));
    // A query read halfway, as a screen keeps it while the operator works...
    TQuery aberta;
    aberta.setSql(QStringLiteral("SELECT * FROM KORVA_FIS.EMPRESA ORDER BY CODIGO_EMPRESA"));
    aberta.Open();
    QCOMPARE(aberta.AsInteger(QStringLiteral("CODIGO_EMPRESA")), 1);

    // ...does not keep another workstation from writing, nor this session.
    bool gravou = false;
    // A Qt database connection may be used only in the thread that created it, so the second
    // workstation opens its own inside the thread.
    QThread *outra = QThread::create([&] {
        {
            QSqlDatabase db = hostdb::connect(QStringLiteral("outra"), host.location(),
                                              QLatin1String(TestHostDatabase::kUser), host.password());
            QSqlQuery q(db);
            gravou = q.exec(QStringLiteral("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (3, 'C')"));
            db.close();
        }
        // The inner block has ended by now, destroying the query and the connection object; Qt
        // requires that before a connection is removed by name.
        QSqlDatabase::removeDatabase(QStringLiteral("outra"));
    });
    outra->start();
    // The limit makes a held lock show up as a failed check and not as a test that hangs.
    QVERIFY(outra->wait(20000));
    delete outra;
    QVERIFY(gravou);
    TQuery escrita;
    escrita.setSql(QStringLiteral("UPDATE KORVA_FIS.EMPRESA SET RAZAO_SOCIAL = 'X' WHERE CODIGO_EMPRESA = 2"));
    escrita.ExecSQL();
    QCOMPARE(escrita.RowsAffected(), 1);
    aberta.Next();
    // The open query keeps the rows as they were when it was opened: company 2 still reads 'B'
    // after the update to 'X', and company 3, inserted meanwhile, does not appear.
    QCOMPARE(aberta.AsString(QStringLiteral("RAZAO_SOCIAL")), QStringLiteral("B"));
    aberta.Next();
    QVERIFY(aberta.Eof());
}

void TstSession::failedSelfConnectIsNotConnected()
{
    TestHostDatabase host;
    hostdb::createRole(host.folder(), QStringLiteral("KORVA_USER"), QStringLiteral("ROLEPASSWORD29CHARACTERS12345"));
    CarregarBiblioteca();
    TDatabase *db = DataModule_Library->Database1;
    db->Close();
    db->Params = {QStringLiteral("SERVER NAME=") + host.folder(),
                  QStringLiteral("USER NAME=") + QLatin1String(TestHostDatabase::kUser),
                  QStringLiteral("PASSWORD=") + host.password(), QStringLiteral("DEFAULT COMPANY=4")};
    qputenv("KORVA_ROLE_PASSWORD", "WRONG");
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, db->Open());
    // The user and password are good, as the same Params work below; only the role step failed.
    // Connected must still be false, or the next Open could skip the set-up.
    QVERIFY(!db->Connected());

    // The next opening sets the session up in full.
    qputenv("KORVA_ROLE_PASSWORD", "ROLEPASSWORD29CHARACTERS12345");
    db->Open();
    qunsetenv("KORVA_ROLE_PASSWORD");
    QVERIFY(db->Connected());
    // Company 4 differs from the fallback of 1, so it proves that the second opening applied
    // DEFAULT COMPANY.
    QCOMPARE(EmpresaAtual().toInt(), 4);
    db->Close();
}

// Each query names its result DATA, and the expression behind it decides the type: dates give a
// QDateTime, texts a QString even when they look like a date. The RPAD to 19 changes nothing, as
// the masked text already has 19 characters.
void TstSession::datesReadOnlyFromDates_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariant>("expected");
    const QDateTime hora(QDate(2026, 11, 3), QTime(6, 30));
    const QString texto = QStringLiteral("2026-11-03 06:30:00");
    QTest::newRow("date column") << "SELECT DATA FROM KORVA_PCP.TESTE_DATA" << QVariant(hora);
    QTest::newRow("date parameter") << "SELECT :DATA DATA FROM DUAL" << QVariant(hora);
    QTest::newRow("date function") << "SELECT TRUNC(DATA) DATA FROM KORVA_PCP.TESTE_DATA"
                                   << QVariant(QDateTime(QDate(2026, 11, 3), QTime(0, 0)));
    QTest::newRow("greatest of dates") << "SELECT MAX(DATA) DATA FROM KORVA_PCP.TESTE_DATA" << QVariant(hora);
    QTest::newRow("text column shaped like a date")
        << "SELECT TEXTO DATA FROM KORVA_PCP.TESTE_DATA" << QVariant(texto);
    QTest::newRow("date written by a mask")
        << "SELECT TO_CHAR(DATA, 'YYYY-MM-DD HH24:MI:SS') DATA FROM KORVA_PCP.TESTE_DATA" << QVariant(texto);
    QTest::newRow("mask of a parameter, padded")
        << "SELECT RPAD(TO_CHAR(:DATA, 'YYYY-MM-DD HH24:MI:SS'), 19) DATA FROM DUAL" << QVariant(texto);
    QTest::newRow("mask, trimmed")
        << "SELECT TRIM(TO_CHAR(:DATA, 'YYYY-MM-DD HH24:MI:SS')) DATA FROM DUAL" << QVariant(texto);
}

void TstSession::datesReadOnlyFromDates()
{
    QFETCH(QString, sql);
    QFETCH(QVariant, expected);
    TestHostDatabase host;
    host.syncLibrary();
    host.exec(QStringLiteral("CREATE TABLE KORVA_PCP.TESTE_DATA (DATA DATE, TEXTO VARCHAR2(30))"));
    // Both columns receive the same characters, so the value alone cannot tell the date from the
    // text.
    host.exec(QStringLiteral("INSERT INTO KORVA_PCP.TESTE_DATA (DATA, TEXTO) VALUES (?, ?)"),
              {QStringLiteral("2026-11-03 06:30:00"), QStringLiteral("2026-11-03 06:30:00")});
    TQuery q;
    q.setSql(sql);
    // Only some of the queries have a :DATA parameter, so the bind depends on the parsed names.
    if (q.ParamNames().contains(QStringLiteral("DATA")))
        q.bindDate(QStringLiteral("DATA"), QDateTime(QDate(2026, 11, 3), QTime(6, 30)));
    q.Open();
    const QVariant lido = q.FieldByName(QStringLiteral("DATA"));
    QCOMPARE(lido.typeId(), expected.typeId());
    QCOMPARE(lido, expected);
}

void TstSession::busySequenceIsNotMissing()
{
    TestHostDatabase host;
    host.syncLibrary();
    // Another workstation holds the sequences past this session's wait.
    QSqlDatabase paciente = QSqlDatabase::cloneDatabase(host.db(), QStringLiteral("paciente"));
    // A wait of 300 milliseconds keeps the test short. Connection options take effect only when
    // set before open.
    paciente.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=300"));
    QVERIFY(paciente.open());
    hostdb::attachSession(paciente, QLatin1String(TestHostDatabase::kUser), 1);
    {
        QSqlDatabase outra = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("outra"));
        outra.setDatabaseName(host.folder() + QStringLiteral("/SEQUENCES.db"));
        QVERIFY(outra.open());
        QSqlQuery trava(outra);
        // BEGIN IMMEDIATE takes SQLite's write lock at once, without any change being written, and
        // holds it until the ROLLBACK below.
        QVERIFY(trava.exec(QStringLiteral("BEGIN IMMEDIATE")));
        {
            // ProximoSequencial takes no connection, so this scope directs it to the impatient one
            // for as long as the block lasts.
            const DataBaseScope escopo(paciente);
            try {
                ProximoSequencial(QStringLiteral("KORVA_VEN.SQ_LAYOUT_EXP"));
                QFAIL("a held sequence cannot be drawn");
            } catch (const EDatabaseBusy &e) {
                // A locked sequence must raise EDatabaseBusy, so that callers can tell it from the
                // "não existe" failure of an unknown one.
                QVERIFY2(e.message().startsWith(QLatin1String("ORA-00054")), qPrintable(e.message()));
            }
        }
        trava.exec(QStringLiteral("ROLLBACK"));
        outra.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("outra"));
    paciente.close();
    // Assigning an empty object drops this handle to the connection, which Qt requires before it
    // is removed.
    paciente = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("paciente"));
}

QTEST_MAIN(TstSession)
#include "tst_session.moc"
