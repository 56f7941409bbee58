#ifndef PLUGINSMODULE_H
#define PLUGINSMODULE_H

#include <TarnelFramework/modules/abstractmodule.h>

/// Plug-ins: the plug-in manager, the plug-in base classes and their proxies.
class TARNELFRAMEWORK_EXPORT PluginsModule : public AbstractModule
{
public:
    void registerQmlTypes() override;

    /// Quit, crash, kill, sleep and wake reach every extension through the plug-in manager.
    void onApplicationAboutToQuit() override;
    void onApplicationCrashed() override;
    void onApplicationKilled() override;
    void onSystemSleep() override;
    void onSystemWake() override;
    /// Application states do not reach the plug-ins.
    void onApplicationStateChanged(Qt::ApplicationState state) override;
};

#endif // PLUGINSMODULE_H
