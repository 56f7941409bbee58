// Quick tests of the canvas's seamless background, with the canvas's types registered
// by the canvas test support.

#include <QtQml/QQmlEngine>
#include <QtQuickTest/quicktest.h>

#include "canvastestsupport.h"

class SeamlessBackgroundSetup : public QObject
{
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine* engine) { CanvasTestSupport::initEngine(engine); }
};

QUICK_TEST_MAIN_WITH_SETUP(tst_seamlessbackground, SeamlessBackgroundSetup)

#include "tst_seamlessbackground.moc"
