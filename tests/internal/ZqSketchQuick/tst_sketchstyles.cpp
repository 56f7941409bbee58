#include <QTest>
class TestSketchstyles : public QObject { Q_OBJECT };
QTEST_MAIN(TestSketchstyles)
#include "tst_sketchstyles.moc"
