// Quick tests of the container's canvas item and palette: containers of a real view of
// the handler's document, made by the container tool through the plug-in manager, shown
// through the canvas's instance frames and edited with real mouse and key events.

#include <QApplication>
#include <QTemporaryDir>
#include <QtQml/QQmlEngine>
#include <QtQml/qqml.h>
#include <QtQuickTest/quicktest.h>

#include "../staticplugincanvasfixture.h"
#include "canvastestsupport.h"

class ContainerItemsSetup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        CanvasTestSupport::prepareApplicationWithPlugins(_settingsDir.path(), QStringLiteral("tst_containeritems"),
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

// A widgets application: the image chooser's file dialog is a widget.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ContainerItemsSetup setup;
    return quick_test_main_with_setup(argc, argv, "tst_containeritems", QUICK_TEST_SOURCE_DIR, &setup);
}

#include "tst_containeritems.moc"
