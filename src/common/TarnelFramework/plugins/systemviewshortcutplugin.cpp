/*
 * Holds the name, position and item URL that describe one shortcut button. The properties have no
 * WRITE accessor, so QML only reads them and C++ code fills them through these setters, each of
 * which passes its field and change signal to a common helper.
 */
#include "systemviewshortcutplugin.h"

#include "tarnelpluginproperty_p.h"

#include <QJSEngine>

SystemViewShortcutPlugin::SystemViewShortcutPlugin(QObject* parent)
    : QObject(parent)
{
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}


SystemViewShortcutPlugin::~SystemViewShortcutPlugin() = default;


void SystemViewShortcutPlugin::setname(const QString& value)
{
    TarnelPluginProperty::set(this, _name, value, &SystemViewShortcutPlugin::nameChanged);
}


void SystemViewShortcutPlugin::setindexInList(int value)
{
    TarnelPluginProperty::set(this, _indexInList, value, &SystemViewShortcutPlugin::indexInListChanged);
}


void SystemViewShortcutPlugin::setqmlItemUrl(const QUrl& value)
{
    TarnelPluginProperty::set(this, _qmlItemUrl, value, &SystemViewShortcutPlugin::qmlItemUrlChanged);
}
