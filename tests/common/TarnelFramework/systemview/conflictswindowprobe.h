#ifndef CONFLICTSWINDOWPROBE_H
#define CONFLICTSWINDOWPROBE_H

// What the canvas tests read of the conflicts extension's windows: how many are open, the
// instance and running agent each shows, and closing them all.

#include <QCoreApplication>
#include <QEvent>

#include <TarnelFramework/global/reservedextensions.h>
#include <TarnelFramework/plugins/abstracttarnelmoduleplugin.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/plugins/tarnelmodulequickviewinstance.h>

#include <StaticPlugins/Conflicts/conflictsmodule.h>

namespace ConflictsWindowProbe {

inline AbstractTarnelModulePlugin* plugin()
{
    return PluginManager::instance().getExtensionPlugin(ReservedExtensions::CONFLICTS);
}

/// The module of the conflicts window at @p index, or null.
inline ConflictsModule* module(int index)
{
    AbstractTarnelModulePlugin* conflicts = plugin();
    if ((conflicts == nullptr) || (index < 0) || (index >= conflicts->instancesAsReference().count()))
        return nullptr;
    auto* view = qobject_cast<TarnelModuleQuickViewInstance*>(conflicts->instancesAsReference().toList().at(index));
    return ((view != nullptr) && (view->window() != nullptr))
               ? qobject_cast<ConflictsModule*>(view->window()->tarnelModule())
               : nullptr;
}

/// Open conflicts windows; -1 without the extension.
inline int windowCount()
{
    AbstractTarnelModulePlugin* conflicts = plugin();
    return (conflicts != nullptr) ? static_cast<int>(conflicts->instancesAsReference().count()) : -1;
}

inline QObject* instance(int index)
{
    ConflictsModule* shown = module(index);
    return (shown != nullptr) ? shown->instance() : nullptr;
}

inline QObject* agent(int index)
{
    ConflictsModule* shown = module(index);
    return (shown != nullptr) ? shown->runningAgentInfo() : nullptr;
}

inline void closeAll()
{
    if (AbstractTarnelModulePlugin* conflicts = plugin())
        conflicts->clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace ConflictsWindowProbe

#endif // CONFLICTSWINDOWPROBE_H
