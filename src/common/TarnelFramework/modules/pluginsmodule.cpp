#include "pluginsmodule.h"

#include <TarnelFramework/plugins/pluginmanager.h>

void PluginsModule::registerQmlTypes()
{
}


void PluginsModule::onApplicationAboutToQuit()
{
    PluginManager::instance().onApplicationAboutToQuit();
}


void PluginsModule::onApplicationCrashed()
{
    PluginManager::instance().onApplicationCrashed();
}


void PluginsModule::onApplicationKilled()
{
    PluginManager::instance().onApplicationKilled();
}


void PluginsModule::onSystemSleep()
{
    PluginManager::instance().onSystemSleep();
}


void PluginsModule::onSystemWake()
{
    PluginManager::instance().onSystemWake();
}


void PluginsModule::onApplicationStateChanged(Qt::ApplicationState state)
{
    Q_UNUSED(state)
}
