#include "basetarnelsystemviewplugin.h"

#include "tarnelpluginproperty_p.h"

#include <QJSEngine>

#include <TarnelFramework/dragndrop/dragndroputils.h>


BaseTarnelSystemViewPlugin::BaseTarnelSystemViewPlugin(QObject* parent)
    : QObject(parent)
{
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    setObjectName(QStringLiteral("SystemViewPlugin"));
}


BaseTarnelSystemViewPlugin::~BaseTarnelSystemViewPlugin() = default;


void BaseTarnelSystemViewPlugin::setisUsableInPatterns(bool value)
{
    TarnelPluginProperty::set(this, _isUsableInPatterns, value, &BaseTarnelSystemViewPlugin::isUsableInPatternsChanged);
}


void BaseTarnelSystemViewPlugin::setisInToolbar(bool value)
{
    TarnelPluginProperty::set(this, _isInToolbar, value, &BaseTarnelSystemViewPlugin::isInToolbarChanged);
}


void BaseTarnelSystemViewPlugin::setname(const QString& value)
{
    TarnelPluginProperty::set(this, _name, value, &BaseTarnelSystemViewPlugin::nameChanged);
}


void BaseTarnelSystemViewPlugin::settoolbarIcon(const QUrl& value)
{
    TarnelPluginProperty::set(this, _toolbarIcon, value, &BaseTarnelSystemViewPlugin::toolbarIconChanged);
}


void BaseTarnelSystemViewPlugin::settoolbarWarning(const QString& value)
{
    TarnelPluginProperty::set(this, _toolbarWarning, value, &BaseTarnelSystemViewPlugin::toolbarWarningChanged);
}


void BaseTarnelSystemViewPlugin::settoolbarGroup(uint value)
{
    TarnelPluginProperty::set(this, _toolbarGroup, value, &BaseTarnelSystemViewPlugin::toolbarGroupChanged);
}


void BaseTarnelSystemViewPlugin::settoolbarIndexInGroup(int value)
{
    TarnelPluginProperty::set(this, _toolbarIndexInGroup, value, &BaseTarnelSystemViewPlugin::toolbarIndexInGroupChanged);
}


QStringList BaseTarnelSystemViewPlugin::dragKeys() const
{
    return {DragNDropUtils::DRAG_KEY_BASIC_INSTANCE};
}


bool BaseTarnelSystemViewPlugin::willCreateAgentInstance() const
{
    return false;
}


bool BaseTarnelSystemViewPlugin::willCreatePureAgentInstance() const
{
    return false;
}


bool BaseTarnelSystemViewPlugin::canOpenUrl(const QUrl& url) const
{
    Q_UNUSED(url)
    return false;
}
