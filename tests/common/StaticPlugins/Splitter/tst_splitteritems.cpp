// Quick tests of the splitter's canvas item: splitters and agents of a real view of
// the handler's document, the splitter made by its tool through the plug-in manager, shown
// through the canvas's instance frames, with drags of links over them.

#include <QTemporaryDir>
#include <QtQml/QQmlEngine>
#include <QtQml/qqml.h>
#include <QtQuickTest/quicktest.h>

#include "../staticplugincanvasfixture.h"
#include "canvastestsupport.h"

class SplitterItemsSetup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        CanvasTestSupport::prepareApplicationWithPlugins(_settingsDir.path(), QStringLiteral("tst_splitteritems"),
                                                         QString());
    }

    void qmlEngineAvailable(QQmlEngine* engine)
    {
        CanvasTestSupport::initEngine(engine);
        static bool registered = false;
        if (!registered) {
            registered = true;
            QJSEngine::setObjectOwnership(&_fixture, QJSEngine::CppOwnership);
            qmlRegisterSingletonInstance("StaticPluginCanvasTest", 1, 0, "Fixture", &_fixture);
        }
    }

    void cleanupTestCase() { CanvasTestSupport::cleanUpApplicationWithPlugins(); }

private:
    QTemporaryDir _settingsDir;
    StaticPluginCanvasFixture _fixture;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_splitteritems, SplitterItemsSetup)

#include "tst_splitteritems.moc"
