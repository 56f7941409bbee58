/*
 * Names its plug-in kind and wraps the creation of group-tool controllers in checks, so that
 * subclasses supply just _createController() and callers go through createController(). URLs
 * handed to it are dropped.
 */
#include "tarnelsystemviewgrouptoolplugin.h"

TarnelSystemViewGroupToolPlugin::TarnelSystemViewGroupToolPlugin(QObject* parent)
    : BaseTarnelSystemViewToolPlugin(parent)
{
}


TarnelSystemViewGroupToolPlugin::~TarnelSystemViewGroupToolPlugin() = default;


TarnelSystemViewPluginType::Value TarnelSystemViewGroupToolPlugin::type() const
{
    return TarnelSystemViewPluginType::GROUP_TOOL;
}


void TarnelSystemViewGroupToolPlugin::openUrls(SystemViewBaseInstance* instance, const QList<QUrl>& urls)
{
    Q_UNUSED(instance)
    Q_UNUSED(urls)
}


SystemViewGroupToolInstanceController* TarnelSystemViewGroupToolPlugin::createController(
    SystemViewGroupToolInstance* instance)
{
    Q_ASSERT_X(instance != nullptr, Q_FUNC_INFO, "instance");
    SystemViewGroupToolInstanceController* controller = _createController(instance);
    // A subclass that returns null is caught here, in builds with Qt assertions on.
    Q_ASSERT_X(controller != nullptr, Q_FUNC_INFO, "controller");
    return controller;
}
