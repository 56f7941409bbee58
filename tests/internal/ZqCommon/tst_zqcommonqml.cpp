// The rich-text toolbar's QML (generated tool box, toolbar components, shadowed
// rectangle) in Qt Quick Test; the files are under qml/.

#include <QObject>
#include <QtQuickTest>

#include <ZqCommon/zqcommon.h>
#include <ZqQuick/zqquick.h>
#include <ZqSketchQuick/zqsketchquick.h>

class ZqCommonQmlSetup : public QObject
{
    Q_OBJECT

public Q_SLOTS:
    void applicationAvailable()
    {
        ZqQuick::registerTypes();
        ZqSketchQuick::registerTypes(true);
        ZqCommon::registerTypes();
    }
};

QUICK_TEST_MAIN_WITH_SETUP(tst_zqcommonqml, ZqCommonQmlSetup)

#include "tst_zqcommonqml.moc"
