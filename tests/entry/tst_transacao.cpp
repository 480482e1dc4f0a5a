// The nesting transaction guard on a real host database: the outermost
// guard commits, a joined guard leaves the commit to it, and a guard that
// ends without commit takes the whole transaction back. A read outside a
// transaction holds every schema's lock while it runs.
#include "TestHostDatabase.h"

#include "entry/Query.h"
#include "entry/Transacao.h"

#include <HostDatabase.h>

#include <QDir>
#include <QSqlDriver>
#include <QtTest>

#include <sqlite3.h>

#include <memory>
#include <optional>
#include <stdexcept>

class TstTransacao : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void aExternaGravaOQueAInternaEscreveu();
    void semCommitDesfazTudo_data();
    void semCommitDesfazTudo();
    void juntaSeAUmaTransacaoAberta();
    void leituraPrendeTodosOsEsquemas();

private:
    std::unique_ptr<TestHostDatabase> host;

    void grava(const QString &codigo)
    {
        host->exec(QStringLiteral("INSERT INTO KORVA.MENSAGEM_ERRO (CODIGO, MENSAGEM) VALUES (?, 'x')"), {codigo});
    }
    int gravadas() { return host->value(QStringLiteral("SELECT COUNT(*) FROM KORVA.MENSAGEM_ERRO")).toInt(); }
};

void TstTransacao::init() { host = std::make_unique<TestHostDatabase>(); }

void TstTransacao::cleanup() { host.reset(); }

void TstTransacao::aExternaGravaOQueAInternaEscreveu()
{
    TTransacao externa(host->db());
    grava(QStringLiteral("A"));
    {
        TTransacao interna(host->db());
        grava(QStringLiteral("B"));
        interna.commit();
    }
    QVERIFY(hostdb::inTransaction(host->db()));
    externa.commit();
    QVERIFY(!hostdb::inTransaction(host->db()));
    QCOMPARE(gravadas(), 2);
}

void TstTransacao::semCommitDesfazTudo_data()
{
    QTest::addColumn<bool>("aninhada");
    QTest::newRow("the outermost guard") << false;
    QTest::newRow("a joined guard") << true;
}

// A failure inside a step leaves nothing of the transaction behind, and the
// guard that began it learns at its commit that there is nothing to commit.
void TstTransacao::semCommitDesfazTudo()
{
    QFETCH(bool, aninhada);
    std::optional<TTransacao> externa;
    if (aninhada) {
        externa.emplace(host->db());
        grava(QStringLiteral("A"));
    }
    try {
        TTransacao transacao(host->db());
        grava(QStringLiteral("B"));
        throw std::runtime_error("a step failed");
    } catch (const std::runtime_error &) {
    }
    QVERIFY(!hostdb::inTransaction(host->db()));
    QCOMPARE(gravadas(), 0);
    if (externa)
        QVERIFY_THROWS_EXCEPTION(hostdb::HostDbError, externa->commit());
}

// A transaction begun outside any guard is committed by whoever began it.
void TstTransacao::juntaSeAUmaTransacaoAberta()
{
    hostdb::beginTransaction(host->db());
    {
        TTransacao transacao(host->db());
        grava(QStringLiteral("A"));
        transacao.commit();
    }
    QVERIFY(hostdb::inTransaction(host->db()));
    hostdb::rollback(host->db());
    QCOMPARE(gravadas(), 0);
}

namespace {

// Called by the statement under test: whether another session could take the
// main file of the database for writing at that moment.
void sondaPrincipalLivre(sqlite3_context *ctx, int, sqlite3_value **)
{
    sqlite3 *outra = static_cast<sqlite3 *>(sqlite3_user_data(ctx));
    const bool livre = sqlite3_exec(outra, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (livre)
        sqlite3_exec(outra, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_result_int(ctx, livre ? 1 : 0);
}

} // namespace

// A statement that reads one schema and calls a routine reading another
// (SYSDATE reads the clock in the main file) holds the main file's lock from
// its start: taken only when the routine runs, a writer committing meanwhile
// and this reader would each wait for the other's lock.
void TstTransacao::leituraPrendeTodosOsEsquemas()
{
    if (host->onServer())
        QSKIP("the server's readers take no locks");
    grava(QStringLiteral("A"));
    sqlite3 *outra = nullptr;
    const QByteArray principal = QDir(host->location()).absoluteFilePath(QStringLiteral("HOST.db")).toUtf8();
    QCOMPARE(sqlite3_open_v2(principal.constData(), &outra, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3 *leitor = *static_cast<sqlite3 *const *>(host->db().driver()->handle().constData());
    sqlite3_create_function_v2(leitor, "SONDA_PRINCIPAL_LIVRE", 0, SQLITE_UTF8, outra, sondaPrincipalLivre, nullptr,
                               nullptr, nullptr);

    TQuery q(host->db());
    q.setSql(QStringLiteral("SELECT SONDA_PRINCIPAL_LIVRE() LIVRE FROM KORVA.MENSAGEM_ERRO"));
    q.Open();
    QCOMPARE(q.AsInteger(QStringLiteral("LIVRE")), 0);
    QVERIFY(!hostdb::inTransaction(host->db()));
    QCOMPARE(sqlite3_exec(outra, "BEGIN EXCLUSIVE; ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(outra);
}

QTEST_MAIN(TstTransacao)
#include "tst_transacao.moc"
