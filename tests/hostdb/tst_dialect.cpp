// The host database on either engine (the embedded files, or the test
// server in the server run): the host dialect, sessions, users, sequences,
// transactions and locks; and what the server receives.
#include "TestHostDatabase.h"

#include <Dialect.h>
#include <DialectFunctions.h>
#include <HostDatabase.h>
#include <HostPackages.h>
#include <ServerDatabase.h>
#include <Schema.h>
#include <ServerSchema.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QtTest>

// Two kinds of test live here. Some compare the text that hostdb::translate() or
// serverStatements() gives for an engine and need no database; the others run SQL on a
// TestHostDatabase made for that test or data row, so no state passes between them. Translation
// returns a list of statements, each with its SQL and the names of its parameters in the order of
// the ? marks.
class TstDialect : public QObject {
    Q_OBJECT

private slots:
    void functions_data();
    void functions();
    void serverRewrite_data();
    void serverRewrite();
    void serverRolePassword();
    void refusals_data();
    void refusals();
    void serverSchema_data();
    void serverSchema();
    void everyRoutineIsOnTheEngine();
    void literalsAndCommentsUntouched();
    void blockBecomesSteps();
    void companyIsPerConnection();
    void inListIsPerConnection();
    void sequences();
    void renamedColumn();
    void deleteWithoutFrom();
    void transactionSpansSchemas();
    void secondConnectionWaitsForLock();
    void passwordsAreHashedAndChecked();
    void roles();
    void clockOffset();
    void embeddedBindsAsTheHost_data();
    void embeddedBindsAsTheHost();
    void refusedAsOnTheHost_data();
    void refusedAsOnTheHost();
    void filesAreTheOwnersOnly();
    void palletPlacement_data();
    void palletPlacement();
};

// Each row is a query with one value, run on whichever engine the run uses. The type of the
// expected value chooses the comparison: a number is compared as a number, anything else as text.
void TstDialect::functions_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariant>("expected");
    auto row = [](const char *name, const char *sql, QVariant v) { QTest::newRow(name) << QString::fromUtf8(sql) << v; };
    row("nvl null", "SELECT NVL(NULL, 5) FROM DUAL", 5);
    row("nvl value", "SELECT NVL('a', 'b') FROM DUAL", "a");
    row("decode match", "SELECT DECODE(2, 1, 'um', 2, 'dois', 'outro') FROM DUAL", "dois");
    row("decode default", "SELECT DECODE(9, 1, 'um', 'outro') FROM DUAL", "outro");
    // DECODE without a default gives null when nothing matches; NVL turns it into a text that can
    // be compared.
    row("decode no default", "SELECT NVL(DECODE(9, 1, 'um'), 'nulo') FROM DUAL", "nulo");
    // DECODE counts two nulls as equal, unlike the = operator, so a rewrite with plain equality
    // would give 'x' here.
    row("decode null matches null", "SELECT DECODE(NULL, NULL, 'n', 'x') FROM DUAL", "n");
    // TRUNC of a date drops the time but the result is still a date with time, hence the midnight
    // in the expected text.
    row("trunc date", "SELECT TRUNC(TO_DATE('15/12/2026 10:30:00', 'DD/MM/YYYY HH24:MI:SS')) FROM DUAL",
        "2026-12-15 00:00:00");
    row("trunc month", "SELECT TRUNC(TO_DATE('15/12/2026', 'DD/MM/YYYY'), 'MM') FROM DUAL", "2026-12-01 00:00:00");
    row("trunc number", "SELECT TRUNC(12.789, 1) FROM DUAL", 12.7);
    // TRUNC cuts towards zero: -3.7 gives -3, where rounding down would give -4.
    row("trunc negative", "SELECT TRUNC(-3.7) FROM DUAL", -3);
    row("to_char date", "SELECT TO_CHAR(TO_DATE('05/03/2026 07:08:09', 'DD/MM/YYYY HH24:MI:SS'), "
                        "'DD/MM/YYYY HH24:MI:SS') FROM DUAL", "05/03/2026 07:08:09");
    row("to_char yymmdd", "SELECT TO_CHAR(TO_DATE('05/03/2026', 'DD/MM/YYYY'), 'YYMMDD') FROM DUAL", "260305");
    // The first NLS character is the decimal mark and the second the group mark, so D becomes a
    // comma and G a point: 1234.5 gives 1.234,50. FM removes the padding.
    row("to_char nls", "SELECT TO_CHAR(1234.5, 'FM999G990D00', 'NLS_NUMERIC_CHARACTERS = '',.''') FROM DUAL",
        "1.234,50");
    // The plain comma and point of the mask follow the NLS characters as well, so they change
    // places. Without FM a space stands where a minus sign would go.
    row("to_char nls point", "SELECT TO_CHAR(1234.5, '0,000.00', 'NLS_NUMERIC_CHARACTERS='',.''') FROM DUAL",
        " 1.234,50");
    row("to_char fm point", "SELECT TO_CHAR(0.5, 'FM990.00') FROM DUAL", "0.50");
    // The mask asks for three digits and the sign takes one more place, so 7 comes out as a space
    // and 007.
    row("to_char zeros padded", "SELECT TO_CHAR(7, '000') FROM DUAL", " 007");
    row("to_char rounding", "SELECT TO_CHAR(2.345, 'FM9990.99') FROM DUAL", "2.35");
    // A number too wide for its mask becomes # signs over the full width, three digits and the
    // sign, instead of losing digits.
    row("to_char overflow", "SELECT TO_CHAR(12345, '999') FROM DUAL", "####");
    row("to_char negative", "SELECT TO_CHAR(-1.5, 'FM990.0') FROM DUAL", "-1.5");
    row("lpad", "SELECT LPAD('7', 5, '0') FROM DUAL", "00007");
    // LPAD also shortens: a text longer than the width keeps its first characters.
    row("lpad cuts", "SELECT LPAD('ABCDEF', 3) FROM DUAL", "ABC");
    // The bar at the end makes the padding spaces visible in the comparison.
    row("rpad", "SELECT RPAD('AB', 5) || '|' FROM DUAL", "AB   |");
    row("greatest", "SELECT GREATEST(3, 9, 4) FROM DUAL", 9);
    row("user", "SELECT USER FROM DUAL", "OPERADOR");
    // The first USER is the function and the second a column alias, so the rewrite must change
    // only the first.
    row("user aliased", "SELECT USER USER FROM DUAL", "OPERADOR");
    // A connection that has set no company reads company 1; companyIsPerConnection() relies on the
    // same default.
    row("company function", "SELECT KORVA.PKG_KORVA.GET_EMPRESA FROM DUAL", 1);
    row("company any case", "select korva.pkg_korva.Get_Empresa EMPRESA from dual", 1);
    row("rights", "SELECT NVL(korva.pkg_korva.get_NO_INSERT, 0) FROM DUAL", 0);
    row("error text", "SELECT KORVA.PKG_ERRO.MENSAGEM_ERRO('ORA-20001: Lote fechado') FROM DUAL", "Lote fechado");
    row("sysdate is a date", "SELECT CASE WHEN TRUNC(SYSDATE) <= SYSDATE THEN 1 ELSE 0 END FROM DUAL", 1);
    // Two whole numbers must not divide as integers, which would give 3.
    row("division is exact", "SELECT 7 / 2 FROM DUAL", 3.5);
    // The exact division must not disturb precedence: 3 * 5 is 15, half of it 7.5, plus 1 gives
    // 8.5.
    row("division in an expression", "SELECT 1 + 3 * 5 / 2 FROM DUAL", 8.5);
    row("minus", "SELECT COUNT(*) FROM (SELECT 1 FROM DUAL MINUS SELECT 1 FROM DUAL)", 0);
}

namespace {

// A date as the embedded engine stores it; the server gives date-times.
QString asText(const QVariant &value)
{
    // A QDateTime is brought to the text form the embedded engine stores, so one expected string
    // serves both engines; other values pass through as text.
    return value.typeId() == QMetaType::QDateTime ? hostdb::dateTimeText(value.toDateTime()) : value.toString();
}

// The opposite of asText(): a date-time is returned as it is and stored text is parsed, for tests
// that calculate with the value.
QDateTime asDateTime(const QVariant &value)
{
    return value.typeId() == QMetaType::QDateTime ? value.toDateTime() : hostdb::parseDateTime(value.toString());
}

} // namespace

void TstDialect::functions()
{
    QFETCH(QString, sql);
    QFETCH(QVariant, expected);
    TestHostDatabase host;
    const QVariant got = host.value(sql);
    // The engines may return the same number in different types, so both sides are compared as
    // doubles; 9 as an integer and 9 as a decimal are then equal.
    if (expected.typeId() == QMetaType::Double || expected.typeId() == QMetaType::Int)
        QCOMPARE(got.toDouble(), expected.toDouble());
    else
        QCOMPARE(asText(got), expected.toString());
}

// What the server receives for statements of the host's dialect: only what
// it lacks is rewritten, never inside literals or comments.
void TstDialect::serverRewrite_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("server");
    QTest::addColumn<QStringList>("parameters");
    // The parameters are the names in capitals without the colon, one for each ? in the expected
    // text; rows without parameters leave the list out.
    auto row = [](const char *name, const char *host, const char *server, QStringList parameters = {}) {
        QTest::newRow(name) << QString::fromUtf8(host) << QString::fromUtf8(server) << parameters;
    };
    row("sequence", "SELECT KORVA_PCP.SQ_LOTE_ENTRADA.NEXTVAL FROM DUAL",
        "SELECT hostdb.nextval('KORVA_PCP.SQ_LOTE_ENTRADA') FROM DUAL");
    // The sequence name becomes a string argument, so it must be put in capitals: the server no
    // longer folds its case once it is inside quotes.
    row("sequence current value", "select korva_ven.sq_layout_exp.currval SEQUENCIAL from dual",
        "select hostdb.currval('KORVA_VEN.SQ_LAYOUT_EXP') SEQUENCIAL from dual");
    // PostgreSQL has schemas but no packages, so package and routine are joined with two
    // underscores inside the schema, and a call without arguments gets its parentheses.
    row("package function", "select korva.pkg_korva.Get_Empresa EMPRESA from dual",
        "select KORVA.PKG_KORVA__GET_EMPRESA() EMPRESA from dual");
    row("package call in a block", "BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;",
        "SELECT KORVA.PKG_KORVA__SET_EMPRESA(?)", {"EMPRESA"});
    row("schema function", "SELECT KORVA_VEN.PESO_BRUTO_PRODUTO(:PRODUTO, :PECAS) PESO FROM DUAL",
        "SELECT KORVA_VEN.PESO_BRUTO_PRODUTO(?, ?) PESO FROM DUAL", {"PRODUTO", "PECAS"});
    // A package variable is read through a function of the same joined name, since the server has
    // no variable that a query could name.
    row("package variable in a condition",
        "SELECT 1 FROM DUAL WHERE KORVA_PCP.PKG_LOTE_ENTRADA.V_CANCELANDO_IMPRESSAO = 1",
        "SELECT 1 FROM DUAL WHERE KORVA_PCP.PKG_LOTE_ENTRADA__V_CANCELANDO_IMPRESSAO() = 1");
    row("delete without from", "DELETE KORVA_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = :ID",
        "DELETE FROM KORVA_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = ?", {"ID"});
    row("to_char with nls", "SELECT TO_CHAR(:PESO, '990.000', 'NLS_NUMERIC_CHARACTERS = '',.''') PESO FROM DUAL",
        "SELECT hostdb.to_char(?, '990.000', 'NLS_NUMERIC_CHARACTERS = '',.''') PESO FROM DUAL", {"PESO"});
    row("to_char of a date", "SELECT TO_CHAR(SYSDATE, 'DD/MM/YYYY') FROM DUAL",
        "SELECT hostdb.to_char(hostdb.sysdate(), 'DD/MM/YYYY') FROM DUAL");
    // The alias must be quoted because USER is a reserved word in PostgreSQL.
    row("session user", "SELECT USER USER FROM DUAL", "SELECT SESSION_USER \"USER\" FROM DUAL");
    // The table goes to pg_temp, the schema of the session's own temporary tables;
    // inListIsPerConnection() checks what follows from it.
    row("session tables", "INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, :N)",
        "INSERT INTO pg_temp.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, ?)", {"N"});
    // PostgreSQL divides integers to an integer, so the left side is first multiplied by 1.0; with
    // a PESO of 7 the result is 3.5 and not 3.
    row("exact division", "SELECT PESO / 2 FROM DUAL", "SELECT PESO * 1.0 / 2 FROM DUAL");
    row("minus", "SELECT 1 FROM DUAL MINUS SELECT 2 FROM DUAL", "SELECT 1 FROM DUAL EXCEPT SELECT 2 FROM DUAL");
    row("unnamed subquery", "SELECT COUNT(*) FROM (SELECT 1 FROM DUAL) WHERE 1 = 1",
        "SELECT COUNT(*) FROM (SELECT 1 FROM DUAL) HOSTDB_SUBQUERY17 WHERE 1 = 1");
    row("named subquery", "SELECT Q.N FROM (SELECT 1 N FROM DUAL) Q", "SELECT Q.N FROM (SELECT 1 N FROM DUAL) Q");
    // The words inside the literal and the comments stay as they are, so just SYSDATE and :w
    // outside them change. The parameter list holds W alone, not the x, y and z that look like
    // parameters.
    row("literals and comments untouched",
        "SELECT 'SYSDATE :x USER KORVA.PKG_KORVA.GET_EMPRESA' A, /* S.NEXTVAL :y */ \"USER\" -- DELETE :z\n"
        "FROM DUAL WHERE D < SYSDATE AND N = :w",
        "SELECT 'SYSDATE :x USER KORVA.PKG_KORVA.GET_EMPRESA' A, /* S.NEXTVAL :y */ \"user\" -- DELETE :z\n"
        "FROM DUAL WHERE D < hostdb.sysdate() AND N = ?", {"W"});
    // PostgreSQL folds unquoted names to small letters, so a quoted name all in capitals is
    // lowered to reach the same column; one in mixed case keeps its letters.
    row("quoted names", "SELECT TRIM(\"NUMERO_CAIXA\") AS X1, \"Misto\" FROM T",
        "SELECT TRIM(\"numero_caixa\") AS X1, \"Misto\" FROM T");
    row("nvl", "SELECT NVL(:PESO, 0) FROM DUAL", "SELECT COALESCE(?, 0) FROM DUAL", {"PESO"});
    // IS NOT DISTINCT FROM makes null equal null as DECODE does, which = would not. The inner NVL
    // is rewritten too, and the last lone argument becomes the ELSE.
    row("decode, nested", "SELECT DECODE(P.TIPO, 'F', NVL(P.PESO, 0), 'V', 1, :OUTRO) FROM KORVA_VEN.PRODUTO P",
        "SELECT CASE WHEN (P.TIPO) IS NOT DISTINCT FROM ('F') THEN COALESCE(P.PESO, 0) WHEN (P.TIPO) IS NOT DISTINCT FROM ('V') "
        "THEN 1 ELSE ? END FROM KORVA_VEN.PRODUTO P", {"OUTRO"});
    row("what the server has stays",
        "SELECT TRUNC(SYSDATE), LPAD(P.CODIGO_PRODUTO, 6, '0'), GREATEST(P.PESO, 1) "
        "FROM KORVA_VEN.PRODUTO P WHERE P.CODIGO_PRODUTO = :CODIGO",
        "SELECT TRUNC(hostdb.sysdate()), LPAD(P.CODIGO_PRODUTO, 6, '0'), GREATEST(P.PESO, 1) "
        "FROM KORVA_VEN.PRODUTO P WHERE P.CODIGO_PRODUTO = ?", {"CODIGO"});
}

void TstDialect::serverRewrite()
{
    QFETCH(QString, host);
    QFETCH(QString, server);
    QFETCH(QStringList, parameters);
    const auto statements = hostdb::translate(host, hostdb::Engine::Server);
    // A single statement must come back as one; only a block may turn into several steps, as
    // blockBecomesSteps() shows.
    QCOMPARE(statements.size(), 1);
    QCOMPARE(statements[0].sql, server);
    QCOMPARE(statements[0].parameters, parameters);
}

// The role's password never reaches the server, nor its log.
void TstDialect::serverRolePassword()
{
    const auto statements =
        hostdb::translate(QStringLiteral("SET ROLE KORVA_USER IDENTIFIED BY SEGREDO123"), hostdb::Engine::Server);
    QCOMPARE(statements.size(), 1);
    QVERIFY(!statements[0].sql.contains(QLatin1String("SEGREDO123")));
    // What takes the password's place is a digest made from the role's name together with the
    // password, so the same password under another role name is a different input.
    QVERIFY(statements[0].sql.contains(hostdb::rolePasswordDigest(QStringLiteral("KORVA_USER"), QStringLiteral("SEGREDO123"))));
}

// Texts neither engine runs: the caller is told, nothing runs half.
void TstDialect::refusals_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("error");
    QTest::newRow("block without end") << QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(1);") << QStringLiteral("PLS-00103");
    QTest::newRow("block with logic")
        << QStringLiteral("BEGIN IF :A = 1 THEN DELETE KORVA.CLAUSULA_IN; END IF; END;") << QStringLiteral("PLS-00103");
    QTest::newRow("declare") << QStringLiteral("DECLARE X NUMBER; BEGIN NULL; END;") << QStringLiteral("PLS-00103");
    // The (+) mark has no counterpart that is written here, so the query is refused instead of
    // being run as another kind of join.
    QTest::newRow("old outer join")
        << QStringLiteral("SELECT 1 FROM KORVA_VEN.PRODUTO P, KORVA_VEN.EMBALAGEM E WHERE E.ID_EMBALAGEM(+) = P.ID_EMBALAGEM")
        << QStringLiteral("ORA-01719");
    QTest::newRow("role without password") << QStringLiteral("SET ROLE KORVA_USER") << QStringLiteral("ORA-01979");
}

void TstDialect::refusals()
{
    QFETCH(QString, host);
    QFETCH(QString, error);
    // Translation needs no connection, so both engines are checked whichever one the run uses.
    for (const hostdb::Engine engine : {hostdb::Engine::Embedded, hostdb::Engine::Server}) {
        try {
            hostdb::translate(host, engine);
            // Reached only when translate() throws nothing; QFAIL records the failure and leaves
            // the test function.
            QFAIL("the text was taken");
        } catch (const hostdb::HostDbError &e) {
            // Only the start of the message is compared, so the error code is fixed while the
            // words after it may change.
            QVERIFY2(e.message().startsWith(error), qPrintable(e.message()));
        }
    }
    // A literal holding the same words is only a literal.
    QCOMPARE(hostdb::translate(QStringLiteral("SELECT '(+) DECLARE' FROM DUAL"), hostdb::Engine::Server)[0].sql,
             QStringLiteral("SELECT '(+) DECLARE' FROM DUAL"));
}

// The schema scripts are one text for both engines: what the server runs
// for each of their forms.
void TstDialect::serverSchema_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("server");
    auto row = [](const char *name, const char *script, QStringList server) {
        QTest::newRow(name) << QString::fromUtf8(script) << server;
    };
    // DATE becomes TIMESTAMP(0) because a date of the host also holds the time of day to the
    // second; PostgreSQL's own DATE would lose it.
    row("table", "CREATE TABLE IF NOT EXISTS KORVA.T (A NUMBER PRIMARY KEY, B VARCHAR2(30) DEFAULT 'X', C DATE, D CLOB, E BLOB)",
        {"CREATE TABLE IF NOT EXISTS KORVA.T (A NUMERIC PRIMARY KEY, B VARCHAR(30) DEFAULT 'X', C TIMESTAMP(0), D TEXT, E BYTEA)"});
    // IF NOT EXISTS is added so that the script can run again on a database that already has the
    // column.
    row("column", "ALTER TABLE KORVA_PCP.PARAMETROS ADD PRODUCAO NUMBER DEFAULT 0",
        {"ALTER TABLE KORVA_PCP.PARAMETROS ADD COLUMN IF NOT EXISTS PRODUCAO NUMERIC DEFAULT 0"});
    row("sequence", "CREATE SEQUENCE KORVA_PCP.SQ_LOTE_ENTRADA START WITH 10",
        {"CREATE SEQUENCE IF NOT EXISTS KORVA_PCP.SQ_LOTE_ENTRADA START WITH 10"});
    // PostgreSQL puts an index in the schema of its table and takes no schema on the index name,
    // so the prefix moves from the index to the table.
    row("index", "CREATE INDEX IF NOT EXISTS KORVA_PCP.LOTE_ENTRADA_NUMERO_CAIXA ON LOTE_ENTRADA (NUMERO_CAIXA)",
        {"CREATE INDEX IF NOT EXISTS LOTE_ENTRADA_NUMERO_CAIXA ON KORVA_PCP.LOTE_ENTRADA (NUMERO_CAIXA)"});
    row("row kept", "INSERT OR IGNORE INTO KORVA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('DEMO', 1)",
        {"INSERT INTO KORVA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('DEMO', 1) ON CONFLICT DO NOTHING"});
    // An empty list is the right answer here: the statement concerns the embedded engine's main
    // file, and the server has nothing to run for it.
    row("embedded engine's own", "CREATE TABLE IF NOT EXISTS main.HOSTDB_SETTINGS (NAME VARCHAR2(60))", {});
    // One trigger becomes three statements whose order matters: the function must exist before a
    // trigger can name it, and the old trigger is dropped before the new one is made. WHEN turns
    // into an IF in the function, and the search_path lets the unqualified CANCELADO be found in
    // the trigger's schema. RETURN NULL is enough because the result of an AFTER row trigger is
    // ignored.
    row("trigger",
        "CREATE TRIGGER IF NOT EXISTS KORVA_PCP.LOTE_CANCELADO AFTER DELETE ON LOTE_ENTRADA\n"
        "WHEN KORVA_PCP.PKG_LOTE_ENTRADA.V_CANCELANDO_IMPRESSAO = 1\n"
        "BEGIN INSERT INTO CANCELADO (ID, USUARIO, DATA) VALUES (OLD.ID, USER, SYSDATE); END",
        {"CREATE OR REPLACE FUNCTION KORVA_PCP.LOTE_CANCELADO() RETURNS trigger LANGUAGE plpgsql "
         "SET search_path = KORVA_PCP, oracle, pg_catalog, public AS $hostdb$ BEGIN "
         "IF KORVA_PCP.PKG_LOTE_ENTRADA__V_CANCELANDO_IMPRESSAO() = 1 THEN "
         "INSERT INTO CANCELADO (ID, USUARIO, DATA) VALUES (OLD.ID, SESSION_USER, hostdb.sysdate()); END IF; "
         "RETURN NULL; END $hostdb$",
         "DROP TRIGGER IF EXISTS LOTE_CANCELADO ON KORVA_PCP.LOTE_ENTRADA",
         "CREATE TRIGGER LOTE_CANCELADO AFTER DELETE ON KORVA_PCP.LOTE_ENTRADA FOR EACH ROW "
         "EXECUTE FUNCTION KORVA_PCP.LOTE_CANCELADO()"});
}

void TstDialect::serverSchema()
{
    QFETCH(QString, script);
    QFETCH(QStringList, server);
    // The lists are compared whole, so the number and the order of the statements count as well as
    // their text.
    QCOMPARE(hostdb::serverStatements(script), server);
}

// Every host package routine the rewrite may call is on the engine, with
// its number of arguments.
void TstDialect::everyRoutineIsOnTheEngine()
{
    TestHostDatabase host;
    for (const QString &signature : hostdb::routineSignatures()) {
        // A signature is the routine's name, a slash and its number of arguments; a name followed
        // by /2 gives a call with (NULL, NULL).
        const QString name = signature.section(u'/', 0, 0);
        const int arguments = signature.section(u'/', 1).toInt();
        QStringList nulls;
        for (int i = 0; i < arguments; ++i)
            nulls << QStringLiteral("NULL");
        // Called with nulls on a throwaway database: it must be there,
        // whatever it makes of them.
        const QString call = QStringLiteral("SELECT %1%2 FROM DUAL")
                                 .arg(name, arguments ? QStringLiteral("(%1)").arg(nulls.join(QLatin1String(", "))) : QString());
        QSqlQuery q(host.db());
        // An error by itself does not fail the test, since a routine may well refuse nulls. Only
        // the messages for a missing routine or a wrong number of arguments do, in the wording of
        // either engine.
        if (!q.exec(hostdb::translate(host.db(), call)[0].sql)) {
            const QString error = q.lastError().databaseText();
            QVERIFY2(!error.contains(QLatin1String("does not exist")) && !error.contains(QLatin1String("no such function"))
                         && !error.contains(QLatin1String("wrong number of arguments")),
                     qPrintable(call + u'\n' + error));
        }
    }
}

// The embedded side of the rule that serverRewrite_data() checks for the server. Only :w stands
// outside literals and comments, so it alone becomes a ? and a parameter.
void TstDialect::literalsAndCommentsUntouched()
{
    const auto statements = hostdb::translate(
        QStringLiteral("SELECT 'SYSDATE :x USER' A, /* SYSDATE :y */ \"USER\" -- :z NEXTVAL\nFROM DUAL WHERE 1 = :w"),
        hostdb::Engine::Embedded);
    QCOMPARE(statements.size(), 1);
    QCOMPARE(statements[0].sql, QStringLiteral("SELECT 'SYSDATE :x USER' A, /* SYSDATE :y */ \"USER\" -- :z NEXTVAL\n"
                                               "FROM DUAL WHERE 1 = ?"));
    QCOMPARE(statements[0].parameters, QStringList{QStringLiteral("W")});

    TestHostDatabase host;
    // The doubled apostrophe must not end the literal early; if it did, SYSDATE would be rewritten
    // inside the text.
    QCOMPARE(host.value(QStringLiteral("SELECT 'it''s SYSDATE' FROM DUAL")).toString(), QStringLiteral("it's SYSDATE"));
}

// A block is split into one statement for each of its steps, in their order, and the caller has to
// run them all.
void TstDialect::blockBecomesSteps()
{
    const auto statements = hostdb::translate(QStringLiteral(
        "BEGIN  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;"),
        hostdb::Engine::Embedded);
    QCOMPARE(statements.size(), 2);
    QVERIFY(statements[0].sql.startsWith(QLatin1String("SELECT ")));
    // On the embedded engine the schema is joined into the function's name as well, while the
    // server keeps it as a prefix with a point.
    QVERIFY(statements[0].sql.contains(QLatin1String("KORVA_FIS__PKG_INCONSISTENCIA_CONTABIL__ZERA_INCONSISTENCIA()")));
    QVERIFY(statements[1].sql.contains(QLatin1String("DELETE FROM KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO")));

    const auto call = hostdb::translate(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;"), hostdb::Engine::Embedded);
    QCOMPARE(call.size(), 1);
    QCOMPARE(call[0].parameters, QStringList{QStringLiteral("EMPRESA")});
}

// The company set on one connection must not reach another: the first reads 7 while a second one,
// opened afterwards on the same database, still reads the default 1.
void TstDialect::companyIsPerConnection()
{
    TestHostDatabase host;
    host.exec(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(?); END;"), {7.0});
    QCOMPARE(host.value(QStringLiteral("SELECT KORVA.PKG_KORVA.GET_EMPRESA FROM DUAL")).toInt(), 7);
    {
        QSqlDatabase other = hostdb::connect(QStringLiteral("other"), host.location(),
                                             QLatin1String(TestHostDatabase::kUser), host.password());
        QSqlQuery q(other);
        QVERIFY(q.exec(hostdb::translate(other, QStringLiteral("SELECT KORVA.PKG_KORVA.GET_EMPRESA FROM DUAL"))[0].sql));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 1);
    }
    // The connection may be removed only after the block has destroyed the query and the database
    // handle that use it.
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
}

// The rows of KORVA.CLAUSULA_IN belong to the connection that inserted them, so two users filling
// a list under the same key do not mix.
void TstDialect::inListIsPerConnection()
{
    TestHostDatabase host;
    host.exec(QStringLiteral("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 42)"));
    {
        QSqlDatabase other = hostdb::connect(QStringLiteral("other"), host.location(),
                                             QLatin1String(TestHostDatabase::kUser), host.password());
        QSqlQuery q(other);
        QVERIFY(q.exec(hostdb::translate(other, QStringLiteral("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN"))[0].sql));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 0);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    // The table is named twice in one statement, once inside the subquery, and both must lead to
    // the same rows of this connection.
    QCOMPARE(host.value(QStringLiteral("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE NUMERO IN "
                                       "(SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0)")).toInt(), 1);
}

void TstDialect::sequences()
{
    TestHostDatabase host;
    // Later numbers are compared with this one, so the test does not depend on where the sequence
    // starts.
    const qint64 first = host.value(QStringLiteral("SELECT KORVA_VEN.SQ_LAYOUT_EXP.NEXTVAL FROM DUAL")).toLongLong();
    // A rolled-back transaction does not give a number back.
    QVERIFY(host.db().transaction());
    host.value(QStringLiteral("SELECT korva_ven.sq_layout_exp.nextval SEQUENCIAL FROM DUAL"));
    QVERIFY(host.db().rollback());
    // If the first number was 10, the rolled-back transaction took 11 and this call gives 12, so
    // gaps are normal and the numbers must not be read as a count.
    QCOMPARE(host.value(QStringLiteral("SELECT KORVA_VEN.SQ_LAYOUT_EXP.NEXTVAL FROM DUAL")).toLongLong(), first + 2);
    // CURRVAL repeats the last number given and does not advance the sequence.
    QCOMPARE(host.value(QStringLiteral("SELECT KORVA_VEN.SQ_LAYOUT_EXP.CURRVAL FROM DUAL")).toLongLong(), first + 2);

    QSqlQuery q(host.db());
    // The translation of an unknown sequence succeeds; the error comes when the statement runs,
    // and it carries the host's own code.
    QVERIFY(!q.exec(hostdb::translate(host.db(), QStringLiteral("SELECT KORVA.SQ_NADA.NEXTVAL FROM DUAL"))[0].sql));
    QVERIFY(q.lastError().databaseText().contains(QLatin1String("ORA-02289")));
}

// A column that took another name keeps its rows on a database made
// before; the script runs again on a database made after.
void TstDialect::renamedColumn()
{
    TestHostDatabase host;
    // The lot users' column is the user's, on a new database (on the server
    // the schema ran the rename as a no-op).
    host.exec(QStringLiteral("INSERT INTO KORVA_PCP.PARAMETRO_LOTE_USUARIO (ID_PARAMETRO_LOTE, USUARIO) VALUES (1, 'U')"));
    QCOMPARE(host.value(QStringLiteral("SELECT COUNT(*) FROM KORVA_PCP.PARAMETRO_LOTE_USUARIO WHERE USUARIO = 'U'")).toInt(),
             1);
    if (host.onServer())
        return; // the session user makes no tables on the server
    QSqlDatabase db = host.db();
    // The script below holds this line twice. The second time the column VELHA is gone, and
    // runScript() must take that as already done instead of failing.
    const QString renomeia = QStringLiteral("ALTER TABLE KORVA.TESTE_COLUNA RENAME COLUMN VELHA TO NOVA;\n");
    hostdb::runScript(db, QStringLiteral("CREATE TABLE IF NOT EXISTS KORVA.TESTE_COLUNA (ID NUMBER, VELHA VARCHAR2(10));\n"
                                         "INSERT INTO KORVA.TESTE_COLUNA (ID, VELHA) VALUES (1, 'linha');\n")
                              + renomeia + renomeia);
    // Reading the old row through the new name shows that the column was renamed with its data,
    // not dropped and added again.
    QCOMPARE(host.value(QStringLiteral("SELECT NOVA FROM KORVA.TESTE_COLUNA WHERE ID = 1")).toString(),
             QStringLiteral("linha"));
}

void TstDialect::deleteWithoutFrom()
{
    TestHostDatabase host;
    host.exec(QStringLiteral("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 1)"));
    host.exec(QStringLiteral("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (2, 2)"));
    host.exec(QStringLiteral("DELETE KORVA.CLAUSULA_IN WHERE CHAVE = ?"), {1});
    // One row of the two is left, so the WHERE was kept when FROM was added; without it the table
    // would be empty.
    QCOMPARE(host.value(QStringLiteral("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN")).toInt(), 1);
}

// On the embedded engine the schemas are separate files, so one rollback has to undo an insert in
// each of two of them.
void TstDialect::transactionSpansSchemas()
{
    TestHostDatabase host;
    QVERIFY(host.db().transaction());
    host.exec(QStringLiteral("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (5, 'X')"));
    host.exec(QStringLiteral("INSERT INTO KORVA_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO) VALUES (5, 'L')"));
    QVERIFY(host.db().rollback());
    QCOMPARE(host.value(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIS.EMPRESA")).toInt(), 0);
    QCOMPARE(host.value(QStringLiteral("SELECT COUNT(*) FROM KORVA_VEN.LAYOUT_EXP")).toInt(), 0);

    if (host.onServer())
        return;
    // The journal keeps the schema files in step: a rollback journal, not WAL.
    QSqlQuery mode(host.db());
    QVERIFY(mode.exec(QStringLiteral("PRAGMA KORVA_PCP.journal_mode")) && mode.next());
    // SQLite commits a transaction over several attached files as one unit only with a rollback
    // journal; in WAL mode a crash could leave some files changed and others not.
    QCOMPARE(mode.value(0).toString().toLower(), QStringLiteral("delete"));
}

// The main thread holds an open transaction while a second thread tries to write to the same
// table. The writer has to wait and then succeed, not fail at once with a locked database.
void TstDialect::secondConnectionWaitsForLock()
{
    TestHostDatabase host;
    hostdb::beginTransaction(host.db());
    host.exec(QStringLiteral("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'A')"));

    bool inserted = false;
    QString error;
    // The writer opens its own connection inside the thread, because Qt allows a connection to be
    // used only in the thread that created it.
    QThread *writer = QThread::create([&] {
        {
            QSqlDatabase db = hostdb::connect(QStringLiteral("writer"), host.location(),
                                              QLatin1String(TestHostDatabase::kUser), host.password());
            hostdb::beginTransaction(db);
            QSqlQuery q(db);
            inserted = q.exec(QStringLiteral("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'B')"));
            // Kept as text so that the main thread can show the reason after the writer's
            // connection has been closed and removed.
            error = q.lastError().text();
            hostdb::commit(db);
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("writer"));
    });
    writer->start();
    // A wait that returns false means the thread was still running after 300 milliseconds.
    QVERIFY(!writer->wait(300)); // blocked behind our transaction
    hostdb::commit(host.db());
    // The captured flag and error text are read only after this wait, when the thread has ended,
    // so they need no lock. The QThread must also have finished before it is deleted.
    QVERIFY(writer->wait(20000));
    delete writer;
    QVERIFY2(inserted, qPrintable(error));
    QCOMPARE(host.value(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIS.EMPRESA")).toInt(), 2);
}

void TstDialect::passwordsAreHashedAndChecked()
{
    TestHostDatabase host;
    // A wrong password and an unknown user must both make connect() throw, instead of returning a
    // closed connection that the caller would have to check.
    QVERIFY_THROWS_EXCEPTION(hostdb::HostDbError,
                             hostdb::connect(QStringLiteral("wrong"), host.location(),
                                             QLatin1String(TestHostDatabase::kUser), QStringLiteral("errada")));
    QSqlDatabase::removeDatabase(QStringLiteral("wrong"));
    QVERIFY_THROWS_EXCEPTION(hostdb::HostDbError,
                             hostdb::connect(QStringLiteral("nobody"), host.location(), QStringLiteral("NINGUEM"),
                                             host.password()));
    QSqlDatabase::removeDatabase(QStringLiteral("nobody"));

    if (host.onServer()) {
        // The server keeps the user's SCRAM verifier, never the password.
        QString stored;
        // pg_authid can be read only by a superuser, so the query goes through administer() and
        // not the user's connection. If it fails, the text stays empty and the check of its
        // beginning fails.
        hostdb::administer(host.location(), [&](QSqlDatabase &db) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("SELECT rolpassword FROM pg_authid WHERE rolname = 'OPERADOR'")) && q.next())
                stored = q.value(0).toString();
        });
        QVERIFY(stored.startsWith(QLatin1String("SCRAM-SHA-256$")));
        QVERIFY(!stored.contains(host.password()));
        return;
    }
    const QString stored = host.value(QStringLiteral("SELECT PASSWORD_HASH FROM main.HOSTDB_USERS")).toString();
    QVERIFY(stored.startsWith(QLatin1String("$argon2")));
    QFile file(hostdb::mainFile(host.folder()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The raw bytes of the file are searched, so the password would be found wherever in the file
    // it had been stored.
    QVERIFY(!file.readAll().contains(host.password().toUtf8()));
}

void TstDialect::roles()
{
    TestHostDatabase host;
    // The role is created with its password first, so that the two SET ROLE statements below
    // differ only in the password they give.
    hostdb::createRole(host.location(), QStringLiteral("KORVA_USER"), QStringLiteral("SEGREDO123"));
    QSqlQuery ok(host.db());
    QVERIFY2(ok.exec(hostdb::translate(host.db(), QStringLiteral("SET ROLE KORVA_USER IDENTIFIED BY SEGREDO123"))[0].sql),
             qPrintable(ok.lastError().text()));
    QSqlQuery wrong(host.db());
    // A wrong password still translates, since it has the form of one; the engine refuses it when
    // the statement runs. A missing or malformed one is refused by translate() itself.
    QVERIFY(!wrong.exec(hostdb::translate(host.db(), QStringLiteral("SET ROLE KORVA_USER IDENTIFIED BY OUTRA"))[0].sql));
    QVERIFY(wrong.lastError().databaseText().contains(QLatin1String("ORA-01979")));
    // The message may end up on a screen or in a log, so the password that was tried must not be
    // in it.
    QVERIFY(!wrong.lastError().databaseText().contains(QLatin1String("OUTRA")));
}

void TstDialect::clockOffset()
{
    TestHostDatabase host;
    // The offset is in seconds: 4 * 3600 is 14400, four hours ahead.
    hostdb::setClockOffset(host.location(), 4 * 3600);
    const QDateTime server = asDateTime(host.value(QStringLiteral("SELECT SYSDATE FROM DUAL")));
    const qint64 ahead = QDateTime::currentDateTime().secsTo(server);
    // The local clock is read after SYSDATE, and SYSDATE holds whole seconds, so the difference
    // may be slightly off; 14398 to 14401 is accepted.
    QVERIFY2(ahead >= 4 * 3600 - 2 && ahead <= 4 * 3600 + 1, qPrintable(QString::number(ahead)));
}

void TstDialect::embeddedBindsAsTheHost_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariant>("expected");
    auto row = [](const char *name, const char *sql, QVariant v) { QTest::newRow(name) << QString::fromUtf8(sql) << v; };
    // || binds as + and -, after * and /, from left to right.
    row("concatenation of a product", "SELECT 'n' || 2 * 3 FROM DUAL", "n6");
    // The sum comes first: 2 + 3 is 5, and with 4 joined it is "54". In SQLite || binds tighter
    // than +, which would give 2 + 34, or 36.
    row("sum then concatenation", "SELECT 2 + 3 || 4 FROM DUAL", "54");
    // From left to right, '1' || 2 is '12', and adding 3 turns the text back into a number, 15.
    row("concatenation then sum", "SELECT '1' || 2 + 3 FROM DUAL", 15);
    // The sign belongs to the 2, so the product -6 is formed before anything is joined to it.
    row("concatenation of a signed product", "SELECT 'n' || -2 * 3 || '.' FROM DUAL", "n-6.");
    // 1 + 1 is 2, joined with '0' it is '20', and LPAD fills it to four places; the rewrite has to
    // work inside an argument too.
    row("mixed chain in a function", "SELECT LPAD(1 + 1 || '0', 4, '*') FROM DUAL", "**20");
    row("mixed chain in a case", "SELECT CASE WHEN 1 = 1 THEN '1' || 1 + 1 END FROM DUAL", 12);
    // The whole CASE up to END is one operand: 4 * 2 is 8, then 'kg' is joined.
    row("case in a mixed chain", "SELECT CASE WHEN 1 = 1 THEN 4 END * 2 || 'kg' FROM DUAL", "8kg");
    row("double-quoted column", "SELECT \"DUMMY\" FROM DUAL", "X");
}

// The embedded engine's rewrite: || and double-quoted names as on the host.
void TstDialect::embeddedBindsAsTheHost()
{
    QFETCH(QString, sql);
    QFETCH(QVariant, expected);
    TestHostDatabase host;
    if (host.onServer())
        QSKIP("the rewrite of || and the double-quoted names is the embedded engine's");
    const QVariant got = host.value(sql);
    // Only expected doubles are compared as numbers; the whole numbers of these rows are compared
    // as text, so 15 must read "15".
    if (expected.typeId() == QMetaType::Double)
        QCOMPARE(got.toDouble(), expected.toDouble());
    else
        QCOMPARE(got.toString(), expected.toString());
}

void TstDialect::refusedAsOnTheHost_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("error");
    // A mistyped column in double quotes is an error, never its own name
    // as text.
    QTest::newRow("double-quoted name that is no column")
        << "SELECT \"DESCRICAO_ERRADA\" FROM DUAL" << "no such column: DESCRICAO_ERRADA";
    // DUAL's DUMMY column does hold X, so an engine that took the quoted name as text would count
    // one row instead of reporting an error.
    QTest::newRow("double-quoted name in a condition")
        << "SELECT COUNT(*) FROM DUAL WHERE DUMMY = \"X\"" << "no such column: X";
    QTest::newRow("bracketed name") << "SELECT [DUMMY] FROM DUAL" << "ORA-00911: invalid character [";
    // The bracket has to be refused before the apostrophe is read as the start of a literal, which
    // would swallow the rest of the text.
    QTest::newRow("bracketed name holding a quote") << "SELECT [a'b] FROM DUAL WHERE 1 = :x"
                                                    << "ORA-00911: invalid character [";
    QTest::newRow("backquoted name") << "SELECT `DUMMY` FROM DUAL" << "ORA-00911: invalid character `";
    // The password is written without quotes and must have the form of a name, so one that begins
    // with a digit is refused.
    QTest::newRow("role password not a name")
        << "SET ROLE KORVA_USER IDENTIFIED BY 1ABC" << "ORA-01979: missing or invalid password for role";
}

void TstDialect::refusedAsOnTheHost()
{
    QFETCH(QString, sql);
    QFETCH(QString, error);
    TestHostDatabase host;
    // Messages that begin with ORA- are worded alike for both engines, while the "no such column"
    // ones are SQLite's and would never match on the server.
    if (host.onServer() && !error.startsWith(QLatin1String("ORA-")))
        QSKIP("the engine's own message is the embedded engine's here");
    QString got;
    try {
        for (const hostdb::Statement &statement : hostdb::translate(host.db(), sql)) {
            QSqlQuery q(host.db());
            // An error may come from translate(), prepare() or exec(), and all three end in the
            // same variable. If none comes it stays empty, and the comparison fails.
            if (!q.prepare(statement.sql) || !q.exec())
                got = q.lastError().databaseText();
        }
    } catch (const hostdb::HostDbError &e) {
        got = e.message();
    }
    QCOMPARE(got, error);
}

// The users' password hashes and the production records are no other
// account's to read.
void TstDialect::filesAreTheOwnersOnly()
{
    if (!qEnvironmentVariableIsEmpty("KORVA_TEST_SERVER"))
        QSKIP("the embedded engine's files");
    QTemporaryDir parent;
    const QString folder = parent.filePath(QStringLiteral("hostdb"));
    // A file left readable by an earlier version is closed too.
    QVERIFY(QDir().mkpath(folder));
    // The main file is made beforehand, empty and readable by group and others, so create() has to
    // close an existing file and not only give new ones the right permissions.
    QFile old(hostdb::mainFile(folder));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.close();
    QVERIFY(old.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    hostdb::create(folder);
    hostdb::createUser(folder, QStringLiteral("OPERADOR"), QStringLiteral("segredo"));

    // The mask holds the rights of group and others; the owner's own rights are left out of the
    // comparison.
    const QFile::Permissions others{QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                    | QFile::WriteOther | QFile::ExeOther};
    QCOMPARE(QFile::permissions(folder) & others, QFile::Permissions());
    const QStringList files = QDir(folder).entryList(QDir::Files);
    // Without a lower limit on the number of files, the loop below would pass on an empty folder.
    QVERIFY(files.size() >= 9);
    for (const QString &file : files)
        QVERIFY2((QFile::permissions(QDir(folder).filePath(file)) & others) == QFile::Permissions(), qPrintable(file));
}

// The arguments are pallet, address and chamber. The test stores address 5 in chamber 3 and pallet
// 7 without an address, so the 0 expected after a refusal stands for a column that is still null.
void TstDialect::palletPlacement_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("endereco");
    QTest::addColumn<int>("camara");
    QTest::newRow("the chamber given") << "ALOCAR_PALLET(7, 5, 9)" << QString() << 5 << 9;
    // A null chamber is filled from the address, which gives 3; in the row before, the chamber
    // passed, 9, wins over the address's own.
    QTest::newRow("the address's chamber") << "ALOCAR_PALLET(7, 5, NULL)" << QString() << 5 << 3;
    QTest::newRow("unknown address") << "ALOCAR_PALLET(7, 6, 3)"
                                     << "ORA-20001: Endereço de almoxarifado 6 não cadastrado!" << 0 << 0;
    // A null address joins into the message as nothing, which leaves the two spaces in the
    // expected text.
    QTest::newRow("no address") << "ALOCAR_PALLET(7, NULL, 3)"
                                << "ORA-20001: Endereço de almoxarifado  não cadastrado!" << 0 << 0;
    QTest::newRow("unknown pallet") << "ALOCAR_PALLET(8, 5, 3)" << "ORA-20002: Pallet 8 não encontrado!" << 0 << 0;
}

// Placing a pallet records its address and chamber; an address or a pallet
// that does not exist is refused and nothing changes.
void TstDialect::palletPlacement()
{
    QFETCH(QString, call);
    QFETCH(QString, error);
    QFETCH(int, endereco);
    QFETCH(int, camara);
    TestHostDatabase host;
    host.exec(QStringLiteral("INSERT INTO KORVA_MAT.ENDERECO_ALMOXARIFADO (ID_ENDERECO_ALMOXARIFADO, ID_CAMARA) "
                             "VALUES (5, 3)"));
    host.exec(QStringLiteral("INSERT INTO KORVA_PCP.PALLET (ID_PALLET, SITUACAO) VALUES (7, 'I')"));
    QString got;
    try {
        // The call is wrapped in a block, as a client of the host would send it, and each
        // statement that comes out is run.
        for (const hostdb::Statement &statement :
             hostdb::translate(host.db(), QStringLiteral("BEGIN KORVA_PCP.PKG_PALLET.%1; END;").arg(call))) {
            QSqlQuery q(host.db());
            if (!q.prepare(statement.sql) || !q.exec())
                got = q.lastError().databaseText();
        }
    } catch (const hostdb::HostDbError &e) {
        got = e.message();
    }
    // An expected error only has to be contained in the message, so an engine may add text around
    // it; with none expected, the message must be empty.
    QVERIFY2(error.isEmpty() ? got.isEmpty() : got.contains(error), qPrintable(got));
    QCOMPARE(host.value(QStringLiteral("SELECT NVL(ID_ENDERECO_ALMOXARIFADO, 0) FROM KORVA_PCP.PALLET")).toInt(),
             endereco);
    QCOMPARE(host.value(QStringLiteral("SELECT NVL(ID_CAMARA, 0) FROM KORVA_PCP.PALLET")).toInt(), camara);
    // The date of placement is set along with the address, so it must be there after a success and
    // still be null after a refusal.
    QCOMPARE(host.value(QStringLiteral("SELECT COUNT(*) FROM KORVA_PCP.PALLET WHERE DATA_ENDERECAMENTO IS NOT NULL"))
                 .toInt(),
             endereco ? 1 : 0);
}

// These tests use no widgets, so a QCoreApplication is enough and they run without a display.
QTEST_GUILESS_MAIN(TstDialect)
#include "tst_dialect.moc"
