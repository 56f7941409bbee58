#ifndef TARNELTESTPLUGINS_H
#define TARNELTESTPLUGINS_H

#include <TarnelFramework/plugins/pluginmanager.h>

namespace TarnelTestPlugins {

/**
 * @brief Discovers and loads the plug-ins once per test process, as the
 * application does at start-up, so that the library can create classes,
 * packages and requirements through the type plug-ins linked into the framework.
 */
inline void ensureLoaded()
{
    static bool s_tarnelTestPluginsLoaded = false;
    if (s_tarnelTestPluginsLoaded)
        return;
    s_tarnelTestPluginsLoaded = true;
    PluginManager& manager = PluginManager::instance();
    manager.initPlugins();
    manager.loadPlugins();
}

} // namespace TarnelTestPlugins

#endif // TARNELTESTPLUGINS_H
