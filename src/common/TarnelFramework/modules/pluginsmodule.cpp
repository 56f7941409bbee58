/*
 * Connects the plug-in system to QML and to the application's life cycle. The types are spread
 * over two imports, OrvalinkTarnel for the manager, the modules and the extension filters, and
 * Tarnel for the library and system-view plug-ins, so a QML file that needs both groups must
 * import both. The life-cycle hooks keep no state and pass their event on to the PluginManager
 * singleton, except for a change of application state, which ends here.
 */
#include "pluginsmodule.h"

#include <QtQml/qqml.h>

#include <TarnelFramework/plugins/abstracttarnelmoduleplugin.h>
#include <TarnelFramework/plugins/basetarnellibraryplugin.h>
#include <TarnelFramework/plugins/basetarnelsystemviewplugin.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/plugins/qmlsortfiltertarnelextensionpluginsinextensionsmenu.h>
#include <TarnelFramework/plugins/qmlsortfiltertarnelextensionpluginsinextensionsshortcutsbar.h>
#include <TarnelFramework/plugins/qmlsortfiltertarnelsystemviewplugingroupsatfirstlevel.h>
#include <TarnelFramework/plugins/qmlsortfiltertarnelsystemviewpluginsandgroupsingroup.h>
#include <TarnelFramework/plugins/systemviewshortcutplugin.h>
#include <TarnelFramework/plugins/tarnellibrarypackagetreecontroller.h>
#include <TarnelFramework/plugins/tarnellibrarypackagetreeitem.h>
#include <TarnelFramework/plugins/tarnellibraryplugintype.h>
#include <TarnelFramework/plugins/tarnelmodule.h>
#include <TarnelFramework/plugins/tarnelmoduleitem.h>
#include <TarnelFramework/plugins/tarnelmoduleplugin.h>
#include <TarnelFramework/plugins/tarnelmodulequickwindow.h>
#include <TarnelFramework/plugins/tarnelsystemviewclassplugin.h>
#include <TarnelFramework/plugins/tarnelsystemviewplugintype.h>
#include <TarnelFramework/plugins/tarnelsystemviewpluginsgroup.h>
#include <TarnelFramework/plugins/tarnelsystemviewtoolplugin.h>

void PluginsModule::registerQmlTypes()
{
    const QString internalClass = QStringLiteral("Internal class");

    const char* const uri = "OrvalinkTarnel";
    // QML reaches the manager by this name, the hooks below through instance(). Qt makes the
    // engine the owner of an object returned by a singleton callback, and the engine deletes it at
    // its end, unless the object's ownership was set to C++ explicitly.
    qmlRegisterSingletonType<PluginManager>(uri, 1, 0, "PluginManager", &PluginManager::qmlSingleton);
    qmlRegisterUncreatableType<AbstractTarnelModulePlugin>(uri, 1, 0, "AbstractTarnelModulePlugin", internalClass);
    qmlRegisterUncreatableType<TarnelModule>(uri, 1, 0, "TarnelModule", internalClass);
    qmlRegisterUncreatableType<TarnelModulePlugin>(uri, 1, 0, "TarnelModulePlugin", internalClass);
    qmlRegisterUncreatableType<TarnelModuleQuickWindow>(uri, 1, 0, "TarnelModuleQuickWindow", internalClass);
    qmlRegisterType<TarnelModuleItem>(uri, 1, 0, "TarnelModuleItem");
    // The two extension filters lose both the Qml prefix and the word Tarnel in their QML names.
    qmlRegisterType<QmlSortFilterTarnelExtensionPluginsInExtensionsMenu>(uri, 1, 0,
                                                                         "SortFilterExtensionPluginsInExtensionsMenu");
    qmlRegisterType<QmlSortFilterTarnelExtensionPluginsInExtensionsShortcutsBar>(
        uri, 1, 0, "SortFilterExtensionPluginsInExtensionsShortcutsBar");

    // Library and system-view plug-ins, and the groups of the canvas's toolbar.
    const char* const pluginsUri = "Tarnel";
    qmlRegisterSingletonType<TarnelLibraryPluginType>(pluginsUri, 1, 0, "TarnelLibraryPluginType",
                                                      &TarnelLibraryPluginType::qmlSingleton);
    qmlRegisterUncreatableType<BaseTarnelLibraryPlugin>(pluginsUri, 1, 0, "BaseTarnelLibraryPlugin", internalClass);
    qmlRegisterUncreatableType<TarnelLibraryPackageTreeItem>(pluginsUri, 1, 0, "TarnelLibraryPackageTreeItem",
                                                             internalClass);
    qmlRegisterUncreatableType<TarnelLibraryPackageTreeController>(pluginsUri, 1, 0,
                                                                   "TarnelLibraryPackageTreeController", internalClass);
    qmlRegisterSingletonType<TarnelSystemViewPluginType>(pluginsUri, 1, 0, "TarnelSystemViewPluginType",
                                                         &TarnelSystemViewPluginType::qmlSingleton);
    qmlRegisterUncreatableType<BaseTarnelSystemViewPlugin>(pluginsUri, 1, 0, "BaseTarnelSystemViewPlugin",
                                                           internalClass);
    qmlRegisterUncreatableType<TarnelSystemViewClassPlugin>(pluginsUri, 1, 0, "TarnelSystemViewClassPlugin",
                                                            internalClass);
    qmlRegisterUncreatableType<TarnelSystemViewToolPlugin>(pluginsUri, 1, 0, "TarnelSystemViewToolPlugin",
                                                           internalClass);
    qmlRegisterUncreatableType<TarnelSystemViewPluginsGroup>(pluginsUri, 1, 0, "TarnelSystemViewPluginsGroup",
                                                             internalClass);
    qmlRegisterUncreatableType<SystemViewShortcutPlugin>(pluginsUri, 1, 0, "SystemViewShortcutPlugin", internalClass);
    // Here and in the next call only the Qml prefix is dropped; Tarnel stays in the QML name,
    // unlike in the extension filters above.
    qmlRegisterType<QmlSortFilterTarnelSystemViewPluginsAndGroupsInGroup>(
        pluginsUri, 1, 0, "SortFilterTarnelSystemViewPluginsAndGroupsInGroup");
    qmlRegisterType<QmlSortFilterTarnelSystemViewPluginGroupsAtFirstLevel>(
        pluginsUri, 1, 0, "SortFilterTarnelSystemViewPluginGroupsAtFirstLevel");
}


// The call is direct, so this hook returns only when the manager has finished, and whatever the
// manager does holds up the caller for that long.
void PluginsModule::onApplicationAboutToQuit()
{
    PluginManager::instance().onApplicationAboutToQuit();
}


// Passed on as an event of its own, so the manager can tell a crash from an orderly end. No quit
// call is added here.
void PluginsModule::onApplicationCrashed()
{
    PluginManager::instance().onApplicationCrashed();
}


// Like a crash, a kill reaches the manager only through its own handler; this hook triggers
// neither the quit nor the crash handler.
void PluginsModule::onApplicationKilled()
{
    PluginManager::instance().onApplicationKilled();
}


// Counterpart of onSystemWake. Neither hook checks that the other came before it, so two sleeps in
// a row would both be passed on.
void PluginsModule::onSystemSleep()
{
    PluginManager::instance().onSystemSleep();
}


void PluginsModule::onSystemWake()
{
    PluginManager::instance().onSystemWake();
}


// When the program's windows lose the focus on a desktop, for example, the state goes from
// Qt::ApplicationActive to Qt::ApplicationInactive, and that change stops at this method. Q_UNUSED
// only keeps the compiler from warning about the parameter.
void PluginsModule::onApplicationStateChanged(Qt::ApplicationState state)
{
    Q_UNUSED(state)
}
