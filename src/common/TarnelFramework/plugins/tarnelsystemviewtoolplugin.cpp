/*
 * Creates controllers for tool instances and routes opened URLs to them. createController() checks
 * the instance and the result around the subclass's _createController(); openUrls() works with
 * whatever controller the instance holds and does not create one.
 */
#include "tarnelsystemviewtoolplugin.h"

#include <QDebug>

#include <TarnelFramework/document/views/systemviewtoolinstance.h>
#include <TarnelFramework/document/views/systemviewtoolinstancecontroller.h>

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


void TarnelSystemViewToolPlugin::openUrls(SystemViewBaseInstance* instance, const QList<QUrl>& urls)
{
    // The cast also gives null for a null instance, so that case ends in the same warning, with an
    // empty UUID.
    auto* tool = qobject_cast<SystemViewToolInstance*>(instance);
    if (tool == nullptr) {
        qWarning() << "Instance is not a common tool" << instance
                   << ((instance != nullptr) ? instance->uuid() : QString());
        return;
    }
    // Without a controller the URLs are dropped silently.
    if (tool->controller() != nullptr)
        tool->controller()->openUrls(urls);
}
