#include "canvastestsupport.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <QUrl>
#include <QtQml/qqml.h>

#include <TarnelFramework/global/tarnelsettings.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/systemview/systemviewmanager.h>
#include <TarnelFramework/tarnelframework.h>
#include <TarnelFramework/undoredo/undoredo.h>
#include <ZqQuick/zqquick.h>

namespace {

bool s_canvasSupportFrameworkReady = false;

/// What the framework prepares on its main engine, then the canvas files that only the tests name.
void s_canvasSupportInitFramework(QQmlEngine* engine)
{
    s_canvasSupportFrameworkReady = true;
    TarnelFramework::instance().init(engine);
    // In the program only the files of the canvas's own folder use it; the link and
    // connection-point tests declare it too.
    qmlRegisterType(QUrl(QStringLiteral("qrc:/qml/Tarnel/SystemView/MutableIOConnectionPoint.qml")),
                    "Tarnel.SystemView", 1, 0, "MutableIOConnectionPoint");
}

} // namespace

namespace CanvasTestSupport {

void registerTypes()
{
    if (s_canvasSupportFrameworkReady)
        return;
    // The registrations hold for the process; this engine only receives them.
    QQmlEngine engine;
    s_canvasSupportInitFramework(&engine);
}


void initEngine(QQmlEngine* engine)
{
    if (!s_canvasSupportFrameworkReady) {
        s_canvasSupportInitFramework(engine);
        return;
    }
    // A further engine, as every window of the program gets: the component library's
    // services and the modules' image providers.
    ZqQuick::initializeEngine(engine);
    TarnelFramework::instance().extendQmlEngine(engine);
}

void prepareApplicationWithPlugins(const QString& settingsFolder, const QString& applicationName,
                                   const QString& extraPluginFolder)
{
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder);
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(applicationName);
    TarnelSettings::instance().clearSettings();
    TarnelSettings::instance().setanalyticsTrackingEnabled(false);
    PluginManager& manager = PluginManager::instance();
    if (!extraPluginFolder.isEmpty())
        manager.addPluginPath(extraPluginFolder);
    manager.initPlugins();
    manager.loadPlugins();
}

void cleanUpApplicationWithPlugins()
{
    UndoRedo::instance().clear();
    SystemViewManager::instance().clearAll();
    SystemDocumentHandler::instance().clearCurrentDocument();
    PluginManager::instance().unloadPlugins();
}

} // namespace CanvasTestSupport
