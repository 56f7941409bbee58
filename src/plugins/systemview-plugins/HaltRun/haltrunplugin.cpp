#include "haltrunplugin.h"

#include <QtQml/qqml.h>

#include <cassert>

#include <TarnelFramework/global/reservedagentandtoolfamilies.h>

#include "haltruncontroller.h"

namespace {
// Where the toolbar offers the tool: its business-process group, after the Start tool.
constexpr int s_haltrunplugin_toolbarIndexInGroup = 6;
} // namespace

HaltRunPlugin::HaltRunPlugin(QObject* parent)
    : TarnelSystemViewToolPlugin(parent)
{
    setisInToolbar(true);
    settoolbarGroup(ReservedAgentAndToolFamilies::TOOLBARGROUP_BUSINESS_PROCESS);
    settoolbarIndexInGroup(s_haltrunplugin_toolbarIndexInGroup);
    settoolbarIcon(QUrl(QStringLiteral("image://orvtoolsfont/iconEnd")));
    setname(tr("End"));
    setsystemViewItemUrl(QUrl(QStringLiteral("qrc:/qml/HaltRun/HaltRunSystemViewItem.qml")));

    qmlRegisterUncreatableType<HaltRunController>("HaltRun", 1, 0, "HaltRunController",
                                                  QStringLiteral("Internal class"));
}


HaltRunPlugin::~HaltRunPlugin() = default;


QString HaltRunPlugin::uuid() const
{
    return ReservedAgentAndToolFamilies::HALT_RUN;
}


SystemViewToolInstanceController* HaltRunPlugin::_createController(SystemViewToolInstance* instance)
{
    assert(instance != nullptr && "instance");
    // The instance deletes its controller with itself.
    return new HaltRunController(instance);
}
