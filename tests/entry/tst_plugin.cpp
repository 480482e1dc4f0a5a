#include <QtTest>
class TstPlugin : public QObject { Q_OBJECT };
QTEST_MAIN(TstPlugin)
#include "tst_plugin.moc"
