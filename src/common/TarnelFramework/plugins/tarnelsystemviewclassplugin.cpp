/*
 * Presents a library class as a system-view plug-in. Identity, drag key and agent flags are read
 * from the class object at each call, so nothing is cached here; dropped URLs are passed to the
 * controller of the instance.
 */
#include "tarnelsystemviewclassplugin.h"

#include <QDebug>

#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewclassinstancecontroller.h>
#include <TarnelFramework/dragndrop/dragndroputils.h>

TarnelSystemViewClassPlugin::TarnelSystemViewClassPlugin(QObject* parent)
    : BaseTarnelSystemViewPlugin(parent)
{
    setcanOpenLibrary(true);
}


TarnelSystemViewClassPlugin::~TarnelSystemViewClassPlugin() = default;


// Common access for the methods below. The class object must be set before any of them is called,
// as they use the result without a further check.
Class* TarnelSystemViewClassPlugin::_checkedClass() const
{
    Class* myClass = classObject();
    Q_ASSERT_X(myClass != nullptr, Q_FUNC_INFO, "myClass");
    return myClass;
}


TarnelSystemViewPluginType::Value TarnelSystemViewClassPlugin::type() const
{
    return TarnelSystemViewPluginType::CLASS;
}


QStringList TarnelSystemViewClassPlugin::dragKeys() const
{
    // One key only, chosen by the class default, so a drop area accepts the class either as an
    // agent or as a basic instance.
    return {_checkedClass()->instanceIsAgentByDefault() ? DragNDropUtils::DRAG_KEY_AGENT_INSTANCE
                                                         : DragNDropUtils::DRAG_KEY_BASIC_INSTANCE};
}


bool TarnelSystemViewClassPlugin::willCreateAgentInstance() const
{
    return _checkedClass()->instanceIsAgentByDefault();
}


bool TarnelSystemViewClassPlugin::willCreatePureAgentInstance() const
{
    const Class* myClass = _checkedClass();
    // Pure means agent by default and unable to change. A class that is an agent by default but
    // may change gives true in willCreateAgentInstance() and false here.
    return myClass->instanceIsAgentByDefault() && !myClass->instanceCanChangeIsAgent();
}


QString TarnelSystemViewClassPlugin::uuid() const
{
    return _checkedClass()->uuid();
}


QString TarnelSystemViewClassPlugin::className() const
{
    return _checkedClass()->name();
}


QString TarnelSystemViewClassPlugin::package() const
{
    return _checkedClass()->package();
}


SystemViewClassInstanceController* TarnelSystemViewClassPlugin::createController(SystemDocument* document,
                                                                                SystemViewClassInstance* instance)
{
    // An instance is required here; the document is passed on unchecked.
    Q_ASSERT_X(instance != nullptr, Q_FUNC_INFO, "instance");
    return _createController(document, instance);
}


void TarnelSystemViewClassPlugin::openUrls(SystemViewBaseInstance* instance, const QList<QUrl>& urls)
{
    // The cast gives null for a null instance as well as for one of another kind; both end in the
    // warning.
    auto* classInstance = qobject_cast<SystemViewClassInstance*>(instance);
    if (classInstance == nullptr) {
        qWarning() << "Instance is not a class instance";
        return;
    }
    // An instance without a controller ignores the URLs silently.
    if (classInstance->controller() != nullptr)
        classInstance->controller()->openUrls(urls);
}
