#include "launchrunplugin.h"

#include <QtQml/qqml.h>

#include <cassert>

#include <TarnelFramework/global/reservedagentandtoolfamilies.h>

#include "launchruncontroller.h"

namespace {
// Where the toolbar offers the tool: its business-process group, before the End tool.
constexpr int s_launchrunplugin_toolbarIndexInGroup = 5;
} // namespace

LaunchRunPlugin::LaunchRunPlugin(QObject* parent)
    : TarnelSystemViewToolPlugin(parent)
{
    setisInToolbar(true);
    settoolbarGroup(ReservedAgentAndToolFamilies::TOOLBARGROUP_BUSINESS_PROCESS);
    settoolbarIndexInGroup(s_launchrunplugin_toolbarIndexInGroup);
    settoolbarIcon(QUrl(QStringLiteral("image://orvtoolsfont/iconStart")));
    setname(tr("Start"));
    setsystemViewItemUrl(QUrl(QStringLiteral("qrc:/qml/LaunchRun/LaunchRunSystemViewItem.qml")));

    qmlRegisterUncreatableType<LaunchRunController>("LaunchRun", 1, 0, "LaunchRunController",
                                                    QStringLiteral("internal class"));
}


LaunchRunPlugin::~LaunchRunPlugin() = default;


QString LaunchRunPlugin::uuid() const
{
    return ReservedAgentAndToolFamilies::LAUNCH_RUN;
}


SystemViewToolInstanceController* LaunchRunPlugin::_createController(SystemViewToolInstance* instance)
{
    assert(instance != nullptr && "instance");
    // The instance deletes its controller with itself.
    return new LaunchRunController(instance);
}
