/*
 * Describes the container tool to the framework and makes the controller behind each container
 * instance. The constructor does all the set-up through the base class's setters: the toolbar
 * place, what the tool can do and the QML items that draw it. After that the class holds no state
 * of its own.
 */
#include "containerplugin.h"

#include <QQmlEngine>

#include <cassert>

#include <TarnelFramework/global/reservedagentandtoolfamilies.h>

#include "containercontroller.h"

ContainerPlugin::ContainerPlugin(QObject* parent)
    : TarnelSystemViewGroupToolPlugin(parent)
{
    setisInToolbar(true);
    settoolbarGroup(ReservedAgentAndToolFamilies::TOOLBARGROUP_FIRST);
    settoolbarIcon(QUrl(QStringLiteral("image://orvtoolsfont/iconContainer")));
    setname(tr("Container"));
    setcanDisplayName(true);
    setcanOpenPalette(true);
    setsystemViewItemUrl(QUrl(QStringLiteral("qrc:/qml/Container/SystemViewItem.qml")));
    setpaletteUrl(QUrl(QStringLiteral("qrc:/qml/Container/PaletteItem.qml")));

    // Uncreatable because a controller needs its instance: QML can name the type, and creating one
    // there fails with the text below.
    qmlRegisterUncreatableType<ContainerController>("Container", 1, 0, "ContainerController",
                                                    QStringLiteral("Internal class"));
}


ContainerPlugin::~ContainerPlugin() = default;


QString ContainerPlugin::uuid() const
{
    return ReservedAgentAndToolFamilies::CONTAINER;
}


SystemViewGroupToolInstanceController* ContainerPlugin::_createController(SystemViewGroupToolInstance* instance)
{
    assert(instance != nullptr && "instance");
    // Made without a parent, so the caller has to take it over.
    auto* pluginCtrl = new ContainerController(instance);
    assert(pluginCtrl != nullptr && "pluginCtrl");
    return pluginCtrl;
}

// Built with QT_STATICPLUGIN (see CMakeLists.txt): the meta-object also defines
// the static plug-in record that the framework imports.
#include "moc_containerplugin.cpp"
