// The kit's QML controls (data objects, states, buttons, combo boxes,
// menus, scroll bars, text inputs) in Qt Quick Test; the files are under qml/.

#include <QObject>
#include <QtQuickTest>

#include <ZqSketchQuick/zqsketchquick.h>

class SketchQmlSetup : public QObject
{
    Q_OBJECT

public Q_SLOTS:
    void applicationAvailable() { ZqSketchQuick::registerTypes(true); }
};

QUICK_TEST_MAIN_WITH_SETUP(tst_sketchqml, SketchQmlSetup)

#include "tst_sketchqml.moc"
