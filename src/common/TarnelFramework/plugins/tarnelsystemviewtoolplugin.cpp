#include "tarnelsystemviewtoolplugin.h"

TarnelSystemViewToolPlugin::TarnelSystemViewToolPlugin(QObject* parent)
    : BaseTarnelSystemViewToolPlugin(parent)
{
}


TarnelSystemViewToolPlugin::~TarnelSystemViewToolPlugin() = default;


TarnelSystemViewPluginType::Value TarnelSystemViewToolPlugin::type() const
{
    return TarnelSystemViewPluginType::TOOL;
}


SystemViewToolInstanceController* TarnelSystemViewToolPlugin::createController(SystemViewToolInstance* instance)
{
    Q_ASSERT_X(instance != nullptr, Q_FUNC_INFO, "instance");
    SystemViewToolInstanceController* controller = _createController(instance);
    Q_ASSERT_X(controller != nullptr, Q_FUNC_INFO, "controller");
    return controller;
}
