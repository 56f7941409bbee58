/*
 * Describes the splitter tool to the framework and makes a controller for each instance. The
 * constructor fills in the toolbar entry and the QML item that shows the tool, and
 * _createController then supplies the object that holds its behaviour.
 */
#include "splitterplugin.h"

#include <QQmlEngine>

#include <cassert>

#include <TarnelFramework/global/reservedagentandtoolfamilies.h>

#include "splittercontroller.h"

namespace {
// Where the toolbar offers the splitter.
constexpr unsigned int s_splitterplugin_toolbarGroup = 1;
constexpr int s_splitterplugin_toolbarIndexInGroup = 4;
} // namespace

SplitterPlugin::SplitterPlugin(QObject* parent)
    : TarnelSystemViewToolPlugin(parent)
{
    setisInToolbar(true);
    settoolbarGroup(s_splitterplugin_toolbarGroup);
    settoolbarIndexInGroup(s_splitterplugin_toolbarIndexInGroup);
    setname(tr("Splitter"));
    settoolbarIcon(QUrl(QStringLiteral("image://orvtoolsfont/iconSplitter")));
    setsystemViewItemUrl(QUrl(QStringLiteral("qrc:/qml/Splitter/SplitterSystemView.qml")));

    // QML can use the controller's properties but cannot create one; an attempt fails with the
    // given text. Controllers come from _createController, because they need an instance.
    qmlRegisterUncreatableType<SplitterController>("Splitter", 1, 0, "SplitterController",
                                                   QStringLiteral("Internal class"));
}


SplitterPlugin::~SplitterPlugin() = default;


QString SplitterPlugin::uuid() const
{
    return ReservedAgentAndToolFamilies::SPLITTER;
}


// The instance must not be null, as the controller's constructor sizes it and creates IOs on it at
// once.
SystemViewToolInstanceController* SplitterPlugin::_createController(SystemViewToolInstance* instance)
{
    assert(instance != nullptr && "instance");
    auto* controller = new SplitterController(instance);
    assert(controller != nullptr && "controller");
    return controller;
}

// Built with QT_STATICPLUGIN (see CMakeLists.txt): the meta-object also defines
// the static plug-in record that the framework imports.
#include "moc_splitterplugin.cpp"
