// The nesting transaction guard on a real host database: the outermost
// guard commits, a joined guard leaves the commit to it, and a guard that
// ends without commit takes the whole transaction back.
#include "TestHostDatabase.h"

#include "entry/Transacao.h"

#include <HostDatabase.h>

#include <QtTest>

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

QTEST_MAIN(TstTransacao)
#include "tst_transacao.moc"
