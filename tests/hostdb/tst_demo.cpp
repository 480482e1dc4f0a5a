// The demo plant loads on a fresh database and again on top of itself.
#include "TestServer.h"

#include <DemoPlant.h>
#include <HostDatabase.h>

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

class TstDemo : public QObject {
    Q_OBJECT

private slots:
    void createsPlantTwice();
};

void TstDemo::createsPlantTwice()
{
    QTemporaryDir dir;
    // A named test server gets a database of its own; otherwise the plant goes into a temporary
    // folder that QTemporaryDir removes.
    const QString where = TestServer::named() ? TestServer::newDatabase() : dir.path();
    hostdb::createDemoPlant(where, QStringLiteral("demo"), QStringLiteral("segredo"));
    // The repeat is the point of the test: rows inserted twice would raise the counts of 5 and 1
    // below.
    hostdb::createDemoPlant(where, QStringLiteral("demo"), QStringLiteral("segredo"));
    {
        QSqlDatabase db = hostdb::connect(QStringLiteral("demo"), where, QStringLiteral("demo"),
                                          QStringLiteral("segredo"));
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM KORVA_PCP.LINHA_PRODUCAO")) && q.next());
        QCOMPARE(q.value(0).toInt(), 5);
        QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM KORVA.CONFIG_KORVA")) && q.next());
        QCOMPARE(q.value(0).toInt(), 1);
        db.close();
    }
    // The block above has ended, so no QSqlDatabase or QSqlQuery still uses the connection;
    // removing it earlier makes Qt warn and breaks them.
    QSqlDatabase::removeDatabase(QStringLiteral("demo"));
    if (TestServer::named())
        TestServer::dropDatabase(where);
}

QTEST_GUILESS_MAIN(TstDemo)
#include "tst_demo.moc"
