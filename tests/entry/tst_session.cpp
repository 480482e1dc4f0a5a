#include <QtTest>
class TstSession : public QObject { Q_OBJECT };
QTEST_MAIN(TstSession)
#include "tst_session.moc"
