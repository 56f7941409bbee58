#include "basetarnellibraryplugin.h"

#include "tarnelpluginproperty_p.h"

#include <QJSEngine>

BaseTarnelLibraryPlugin::BaseTarnelLibraryPlugin(QObject* parent)
    : QObject(parent)
{
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}


BaseTarnelLibraryPlugin::~BaseTarnelLibraryPlugin() = default;


void BaseTarnelLibraryPlugin::setname(const QString& value)
{
    TarnelPluginProperty::set(this, _name, value, &BaseTarnelLibraryPlugin::nameChanged);
}


void BaseTarnelLibraryPlugin::setindexInList(int value)
{
    TarnelPluginProperty::set(this, _indexInList, value, &BaseTarnelLibraryPlugin::indexInListChanged);
}


void BaseTarnelLibraryPlugin::setleftSideItemUrl(const QUrl& value)
{
    TarnelPluginProperty::set(this, _leftSideItemUrl, value, &BaseTarnelLibraryPlugin::leftSideItemUrlChanged);
}
