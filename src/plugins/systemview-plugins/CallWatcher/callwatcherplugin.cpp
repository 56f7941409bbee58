#include "callwatcherplugin.h"

#include <QtQml/qqml.h>

#include <cassert>

#include <TarnelFramework/global/reservedagentandtoolfamilies.h>

#include "callwatchermanager.h"
#include "qmlsortfilteragents.h"
#include "serviceargumentinfo.h"
#include "serviceinfo.h"
#include "serviceinfotype.h"
#include "serviceinfovm.h"

namespace {
// Where the toolbar offers the tool.
constexpr unsigned int s_callwatcherplugin_toolbarGroup = 1;
constexpr int s_callwatcherplugin_toolbarIndexInGroup = 3;
} // namespace

CallWatcherPlugin::CallWatcherPlugin(QObject* parent)
    : TarnelSystemViewToolPlugin(parent)
{
    setisUsableInPatterns(false);
    setisInToolbar(true);
    settoolbarGroup(s_callwatcherplugin_toolbarGroup);
    settoolbarIndexInGroup(s_callwatcherplugin_toolbarIndexInGroup);
    settoolbarIcon(QUrl(QStringLiteral("image://orvtoolsfont/iconService-observer")));
    setname(tr("Service Observer"));
    setsystemViewItemUrl(QUrl(QStringLiteral("qrc:/qml/CallWatcher/CallWatcherSystemView.qml")));

    const char* uri = "CallWatcherManager";
    const QString reason = QStringLiteral("Internal class");
    qmlRegisterUncreatableType<CallWatcherManager>(uri, 1, 0, "CallWatcherManager", reason);
    qmlRegisterUncreatableType<ServiceArgumentInfo>(uri, 1, 0, "ServiceArgumentInfo", reason);
    qmlRegisterUncreatableType<ServiceInfo>(uri, 1, 0, "ServiceInfo", reason);
    qmlRegisterUncreatableType<ServiceInfoVM>(uri, 1, 0, "ServiceInfoVM", reason);
    qmlRegisterSingletonType<ServiceInfoType>(uri, 1, 0, "ServiceInfoType", &ServiceInfoType::qmlSingleton);
    qmlRegisterUncreatableType<TarnelClass>(uri, 1, 0, "TarnelClass", reason);
    qmlRegisterType<QmlSortFilterAgents>(uri, 1, 0, "SortFilterAgents");

    _fakeTarnelList.append(&_fakeTarnel);
}


CallWatcherPlugin::~CallWatcherPlugin() = default;


QString CallWatcherPlugin::uuid() const
{
    return ReservedAgentAndToolFamilies::SERVICEOBSERVER;
}


SystemViewToolInstanceController* CallWatcherPlugin::_createController(SystemViewToolInstance* instance)
{
    assert(instance != nullptr && "instance");
    auto* controller = new CallWatcherManager(instance, &_fakeTarnelList, nullptr);
    assert(controller != nullptr && "controller");
    return controller;
}
