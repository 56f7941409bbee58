#include <QTest>
class TestSketchwrappers : public QObject { Q_OBJECT };
QTEST_MAIN(TestSketchwrappers)
#include "tst_sketchwrappers.moc"
