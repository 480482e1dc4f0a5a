// The embedded host database: the host dialect on real database files,
// sessions, users, sequences, transactions and locks.
#include "TestHostDatabase.h"

#include <Dialect.h>
#include <DialectFunctions.h>
#include <HostDatabase.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QtTest>

class TstDialect : public QObject {
    Q_OBJECT

private slots:
    void functions_data();
    void functions();
    void literalsAndCommentsUntouched();
    void blockBecomesSteps();
    void companyIsPerConnection();
    void inListIsPerConnection();
    void sequences();
    void deleteWithoutFrom();
    void transactionSpansSchemas();
    void secondConnectionWaitsForLock();
    void passwordsAreHashedAndChecked();
    void roles();
    void clockOffset();
    void refusedAsOnTheHost_data();
    void refusedAsOnTheHost();
    void filesAreTheOwnersOnly();
};

void TstDialect::functions_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariant>("expected");
    auto row = [](const char *name, const char *sql, QVariant v) { QTest::newRow(name) << QString::fromUtf8(sql) << v; };
    row("nvl null", "SELECT NVL(NULL, 5) FROM DUAL", 5);
    row("nvl value", "SELECT NVL('a', 'b') FROM DUAL", "a");
    row("decode match", "SELECT DECODE(2, 1, 'um', 2, 'dois', 'outro') FROM DUAL", "dois");
    row("decode default", "SELECT DECODE(9, 1, 'um', 'outro') FROM DUAL", "outro");
    row("decode no default", "SELECT NVL(DECODE(9, 1, 'um'), 'nulo') FROM DUAL", "nulo");
    row("decode null matches null", "SELECT DECODE(NULL, NULL, 'n', 'x') FROM DUAL", "n");
    row("trunc date", "SELECT TRUNC(TO_DATE('15/12/2026 10:30:00', 'DD/MM/YYYY HH24:MI:SS')) FROM DUAL",
        "2026-12-15 00:00:00");
    row("trunc month", "SELECT TRUNC(TO_DATE('15/12/2026', 'DD/MM/YYYY'), 'MM') FROM DUAL", "2026-12-01 00:00:00");
    row("trunc number", "SELECT TRUNC(12.789, 1) FROM DUAL", 12.7);
    row("trunc negative", "SELECT TRUNC(-3.7) FROM DUAL", -3);
    row("to_char date", "SELECT TO_CHAR(TO_DATE('05/03/2026 07:08:09', 'DD/MM/YYYY HH24:MI:SS'), "
                        "'DD/MM/YYYY HH24:MI:SS') FROM DUAL", "05/03/2026 07:08:09");
    row("to_char yymmdd", "SELECT TO_CHAR(TO_DATE('05/03/2026', 'DD/MM/YYYY'), 'YYMMDD') FROM DUAL", "260305");
    row("to_char nls", "SELECT TO_CHAR(1234.5, 'FM999G990D00', 'NLS_NUMERIC_CHARACTERS = '',.''') FROM DUAL",
        "1.234,50");
    row("to_char nls point", "SELECT TO_CHAR(1234.5, '0,000.00', 'NLS_NUMERIC_CHARACTERS='',.''') FROM DUAL",
        " 1.234,50");
    row("to_char fm point", "SELECT TO_CHAR(0.5, 'FM990.00') FROM DUAL", "0.50");
    row("to_char zeros padded", "SELECT TO_CHAR(7, '000') FROM DUAL", " 007");
    row("to_char rounding", "SELECT TO_CHAR(2.345, 'FM9990.99') FROM DUAL", "2.35");
    row("to_char overflow", "SELECT TO_CHAR(12345, '999') FROM DUAL", "####");
    row("to_char negative", "SELECT TO_CHAR(-1.5, 'FM990.0') FROM DUAL", "-1.5");
    row("lpad", "SELECT LPAD('7', 5, '0') FROM DUAL", "00007");
    row("lpad cuts", "SELECT LPAD('ABCDEF', 3) FROM DUAL", "ABC");
    row("rpad", "SELECT RPAD('AB', 5) || '|' FROM DUAL", "AB   |");
    row("greatest", "SELECT GREATEST(3, 9, 4) FROM DUAL", 9);
    row("user", "SELECT USER FROM DUAL", "OPERADOR");
    row("user aliased", "SELECT USER USER FROM DUAL", "OPERADOR");
    row("company function", "SELECT KORVA.PKG_KORVA.GET_EMPRESA FROM DUAL", 1);
    row("company any case", "select korva.pkg_korva.Get_Empresa EMPRESA from dual", 1);
    row("rights", "SELECT NVL(korva.pkg_korva.get_NO_INSERT, 0) FROM DUAL", 0);
    row("error text", "SELECT KORVA.PKG_ERRO.MENSAGEM_ERRO('ORA-20001: Lote fechado') FROM DUAL", "Lote fechado");
    row("sysdate is a date", "SELECT CASE WHEN TRUNC(SYSDATE) <= SYSDATE THEN 1 ELSE 0 END FROM DUAL", 1);
    row("division is exact", "SELECT 7 / 2 FROM DUAL", 3.5);
    row("division in an expression", "SELECT 1 + 3 * 5 / 2 FROM DUAL", 8.5);
    row("minus", "SELECT COUNT(*) FROM (SELECT 1 FROM DUAL MINUS SELECT 1 FROM DUAL)", 0);
    // || binds as + and -, after * and /, from left to right.
    row("concatenation of a product", "SELECT 'n' || 2 * 3 FROM DUAL", "n6");
    row("sum then concatenation", "SELECT 2 + 3 || 4 FROM DUAL", "54");
    row("concatenation then sum", "SELECT '1' || 2 + 3 FROM DUAL", 15);
    row("concatenation of a signed product", "SELECT 'n' || -2 * 3 || '.' FROM DUAL", "n-6.");
    row("mixed chain in a function", "SELECT LPAD(1 + 1 || '0', 4, '*') FROM DUAL", "**20");
    row("mixed chain in a case", "SELECT CASE WHEN 1 = 1 THEN '1' || 1 + 1 END FROM DUAL", 12);
    row("case in a mixed chain", "SELECT CASE WHEN 1 = 1 THEN 4 END * 2 || 'kg' FROM DUAL", "8kg");
    row("double-quoted column", "SELECT \"DUMMY\" FROM DUAL", "X");
}

void TstDialect::functions()
{
    QFETCH(QString, sql);
    QFETCH(QVariant, expected);
    TestHostDatabase host;
    const QVariant got = host.value(sql);
    if (expected.typeId() == QMetaType::Double)
        QCOMPARE(got.toDouble(), expected.toDouble());
    else
        QCOMPARE(got.toString(), expected.toString());
}

void TstDialect::literalsAndCommentsUntouched()
{
    const auto statements = hostdb::translate(
        QStringLiteral("SELECT 'SYSDATE :x USER' A, /* SYSDATE :y */ \"USER\" -- :z NEXTVAL\nFROM DUAL WHERE 1 = :w"));
    QCOMPARE(statements.size(), 1);
    QCOMPARE(statements[0].sql, QStringLiteral("SELECT 'SYSDATE :x USER' A, /* SYSDATE :y */ \"USER\" -- :z NEXTVAL\n"
                                               "FROM DUAL WHERE 1 = ?"));
    QCOMPARE(statements[0].parameters, QStringList{QStringLiteral("W")});

    TestHostDatabase host;
    QCOMPARE(host.value(QStringLiteral("SELECT 'it''s SYSDATE' FROM DUAL")).toString(), QStringLiteral("it's SYSDATE"));
}

void TstDialect::blockBecomesSteps()
{
    const auto statements = hostdb::translate(QStringLiteral(
        "BEGIN  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;"));
    QCOMPARE(statements.size(), 2);
    QVERIFY(statements[0].sql.startsWith(QLatin1String("SELECT ")));
    QVERIFY(statements[0].sql.contains(QLatin1String("KORVA_FIS__PKG_INCONSISTENCIA_CONTABIL__ZERA_INCONSISTENCIA()")));
    QVERIFY(statements[1].sql.contains(QLatin1String("DELETE FROM KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO")));

    const auto call = hostdb::translate(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;"));
    QCOMPARE(call.size(), 1);
    QCOMPARE(call[0].parameters, QStringList{QStringLiteral("EMPRESA")});
}

void TstDialect::companyIsPerConnection()
{
    TestHostDatabase host;
    host.exec(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(?); END;"), {7.0});
    QCOMPARE(host.value(QStringLiteral("SELECT KORVA.PKG_KORVA.GET_EMPRESA FROM DUAL")).toInt(), 7);
    {
        QSqlDatabase other = hostdb::connect(QStringLiteral("other"), host.folder(),
                                             QLatin1String(TestHostDatabase::kUser), host.password());
        QSqlQuery q(other);
        QVERIFY(q.exec(hostdb::translate(QStringLiteral("SELECT KORVA.PKG_KORVA.GET_EMPRESA FROM DUAL"))[0].sql));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 1);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
}

void TstDialect::inListIsPerConnection()
{
    TestHostDatabase host;
    host.exec(QStringLiteral("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 42)"));
    {
        QSqlDatabase other = hostdb::connect(QStringLiteral("other"), host.folder(),
                                             QLatin1String(TestHostDatabase::kUser), host.password());
        QSqlQuery q(other);
        QVERIFY(q.exec(hostdb::translate(QStringLiteral("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN"))[0].sql));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 0);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    QCOMPARE(host.value(QStringLiteral("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE NUMERO IN "
                                       "(SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0)")).toInt(), 1);
}

void TstDialect::sequences()
{
    TestHostDatabase host;
    const qint64 first = host.value(QStringLiteral("SELECT KORVA_VEN.SQ_LAYOUT_EXP.NEXTVAL FROM DUAL")).toLongLong();
    // A rolled-back transaction does not give a number back.
    QVERIFY(host.db().transaction());
    host.value(QStringLiteral("SELECT korva_ven.sq_layout_exp.nextval SEQUENCIAL FROM DUAL"));
    QVERIFY(host.db().rollback());
    QCOMPARE(host.value(QStringLiteral("SELECT KORVA_VEN.SQ_LAYOUT_EXP.NEXTVAL FROM DUAL")).toLongLong(), first + 2);
    QCOMPARE(host.value(QStringLiteral("SELECT KORVA_VEN.SQ_LAYOUT_EXP.CURRVAL FROM DUAL")).toLongLong(), first + 2);

    QSqlQuery q(host.db());
    QVERIFY(!q.exec(hostdb::translate(QStringLiteral("SELECT KORVA.SQ_NADA.NEXTVAL FROM DUAL"))[0].sql));
    QVERIFY(q.lastError().databaseText().contains(QLatin1String("ORA-02289")));
}

void TstDialect::deleteWithoutFrom()
{
    TestHostDatabase host;
    host.exec(QStringLiteral("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 1)"));
    host.exec(QStringLiteral("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (2, 2)"));
    host.exec(QStringLiteral("DELETE KORVA.CLAUSULA_IN WHERE CHAVE = ?"), {1});
    QCOMPARE(host.value(QStringLiteral("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN")).toInt(), 1);
}

void TstDialect::transactionSpansSchemas()
{
    TestHostDatabase host;
    QVERIFY(host.db().transaction());
    host.exec(QStringLiteral("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (5, 'X')"));
    host.exec(QStringLiteral("INSERT INTO KORVA_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO) VALUES (5, 'L')"));
    QVERIFY(host.db().rollback());
    QCOMPARE(host.value(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIS.EMPRESA")).toInt(), 0);
    QCOMPARE(host.value(QStringLiteral("SELECT COUNT(*) FROM KORVA_VEN.LAYOUT_EXP")).toInt(), 0);

    // The journal keeps the schema files in step: a rollback journal, not WAL.
    QSqlQuery mode(host.db());
    QVERIFY(mode.exec(QStringLiteral("PRAGMA KORVA_PCP.journal_mode")) && mode.next());
    QCOMPARE(mode.value(0).toString().toLower(), QStringLiteral("delete"));
}

void TstDialect::secondConnectionWaitsForLock()
{
    TestHostDatabase host;
    QSqlQuery begin(host.db());
    QVERIFY(begin.exec(QStringLiteral("BEGIN IMMEDIATE")));
    host.exec(QStringLiteral("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'A')"));

    bool inserted = false;
    QString error;
    QThread *writer = QThread::create([&] {
        {
            QSqlDatabase db = hostdb::connect(QStringLiteral("writer"), host.folder(),
                                              QLatin1String(TestHostDatabase::kUser), host.password());
            QSqlQuery q(db);
            inserted = q.exec(QStringLiteral("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'B')"));
            error = q.lastError().text();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("writer"));
    });
    writer->start();
    QVERIFY(!writer->wait(300)); // blocked behind our transaction
    QVERIFY(QSqlQuery(host.db()).exec(QStringLiteral("COMMIT")));
    QVERIFY(writer->wait(20000));
    delete writer;
    QVERIFY2(inserted, qPrintable(error));
    QCOMPARE(host.value(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIS.EMPRESA")).toInt(), 2);
}

void TstDialect::passwordsAreHashedAndChecked()
{
    TestHostDatabase host;
    QVERIFY_THROWS_EXCEPTION(hostdb::HostDbError,
                             hostdb::connect(QStringLiteral("wrong"), host.folder(),
                                             QLatin1String(TestHostDatabase::kUser), QStringLiteral("errada")));
    QSqlDatabase::removeDatabase(QStringLiteral("wrong"));
    QVERIFY_THROWS_EXCEPTION(hostdb::HostDbError,
                             hostdb::connect(QStringLiteral("nobody"), host.folder(), QStringLiteral("NINGUEM"),
                                             host.password()));
    QSqlDatabase::removeDatabase(QStringLiteral("nobody"));

    const QString stored = host.value(QStringLiteral("SELECT PASSWORD_HASH FROM main.HOSTDB_USERS")).toString();
    QVERIFY(stored.startsWith(QLatin1String("$argon2")));
    QFile file(hostdb::mainFile(host.folder()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(!file.readAll().contains(host.password().toUtf8()));
}

void TstDialect::roles()
{
    TestHostDatabase host;
    hostdb::createRole(host.folder(), QStringLiteral("KORVA_USER"), QStringLiteral("SEGREDO123"));
    QSqlQuery ok(host.db());
    QVERIFY(ok.exec(hostdb::translate(QStringLiteral("SET ROLE KORVA_USER IDENTIFIED BY SEGREDO123"))[0].sql));
    QSqlQuery wrong(host.db());
    QVERIFY(!wrong.exec(hostdb::translate(QStringLiteral("SET ROLE KORVA_USER IDENTIFIED BY OUTRA"))[0].sql));
    QVERIFY(wrong.lastError().databaseText().contains(QLatin1String("ORA-01979")));
    QVERIFY(!wrong.lastError().databaseText().contains(QLatin1String("OUTRA")));
}

void TstDialect::clockOffset()
{
    TestHostDatabase host;
    hostdb::setClockOffset(host.folder(), 4 * 3600);
    const QDateTime server = hostdb::parseDateTime(host.value(QStringLiteral("SELECT SYSDATE FROM DUAL")).toString());
    const qint64 ahead = QDateTime::currentDateTime().secsTo(server);
    QVERIFY2(ahead >= 4 * 3600 - 2 && ahead <= 4 * 3600 + 1, qPrintable(QString::number(ahead)));
}

void TstDialect::refusedAsOnTheHost_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("error");
    // A mistyped column in double quotes is an error, never its own name
    // as text.
    QTest::newRow("double-quoted name that is no column")
        << "SELECT \"DESCRICAO_ERRADA\" FROM DUAL" << "no such column: DESCRICAO_ERRADA";
    QTest::newRow("double-quoted name in a condition")
        << "SELECT COUNT(*) FROM DUAL WHERE DUMMY = \"X\"" << "no such column: X";
    QTest::newRow("bracketed name") << "SELECT [DUMMY] FROM DUAL" << "ORA-00911: invalid character [";
    QTest::newRow("bracketed name holding a quote") << "SELECT [a'b] FROM DUAL WHERE 1 = :x"
                                                    << "ORA-00911: invalid character [";
    QTest::newRow("backquoted name") << "SELECT `DUMMY` FROM DUAL" << "ORA-00911: invalid character `";
    QTest::newRow("role password not a name")
        << "SET ROLE KORVA_USER IDENTIFIED BY 1ABC" << "ORA-01979: missing or invalid password for role";
}

void TstDialect::refusedAsOnTheHost()
{
    QFETCH(QString, sql);
    QFETCH(QString, error);
    TestHostDatabase host;
    QString got;
    try {
        for (const hostdb::Statement &statement : hostdb::translate(sql)) {
            QSqlQuery q(host.db());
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
    QTemporaryDir parent;
    const QString folder = parent.filePath(QStringLiteral("hostdb"));
    // A file left readable by an earlier version is closed too.
    QVERIFY(QDir().mkpath(folder));
    QFile old(hostdb::mainFile(folder));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.close();
    QVERIFY(old.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    hostdb::create(folder);
    hostdb::createUser(folder, QStringLiteral("OPERADOR"), QStringLiteral("segredo"));

    const QFile::Permissions others{QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                    | QFile::WriteOther | QFile::ExeOther};
    QCOMPARE(QFile::permissions(folder) & others, QFile::Permissions());
    const QStringList files = QDir(folder).entryList(QDir::Files);
    QVERIFY(files.size() >= 9);
    for (const QString &file : files)
        QVERIFY2((QFile::permissions(QDir(folder).filePath(file)) & others) == QFile::Permissions(), qPrintable(file));
}

QTEST_GUILESS_MAIN(TstDialect)
#include "tst_dialect.moc"
