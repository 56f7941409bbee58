/*
 * Wraps the window that a Widgets extension creates in a view instance, which takes over its
 * deletion.
 */
#include "tarnelmoduleqwidgetplugin.h"

#include <TarnelFramework/plugins/tarnelmoduleqwidgetviewinstance.h>

TarnelModuleQWidgetPlugin::TarnelModuleQWidgetPlugin(QObject* parent)
    : AbstractTarnelModulePlugin(parent)
{
}


TarnelModuleQWidgetPlugin::~TarnelModuleQWidgetPlugin() = default;


AbstractTarnelModuleViewInstance* TarnelModuleQWidgetPlugin::_createViewInstance(bool isPrimary)
{
    TarnelModuleQWidgetWindow* window = createWindow(isPrimary);
    // No window means no instance: null is passed on, and callers must expect it.
    if (window == nullptr)
        return nullptr;
    return new TarnelModuleQWidgetViewInstance(window, isPrimary, nullptr);
}
