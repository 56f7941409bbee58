/*
 * Supplies the Qt Quick kind of library plug-in: it stores the centre item's URL, signals its
 * changes and reports a fixed type that subclasses cannot override.
 */
#include "tarnellibraryqmlplugin.h"

#include "tarnelpluginproperty_p.h"

TarnelLibraryQMLPlugin::TarnelLibraryQMLPlugin(QObject* parent)
    : BaseTarnelLibraryPlugin(parent)
{
}


TarnelLibraryQMLPlugin::~TarnelLibraryQMLPlugin() = default;


void TarnelLibraryQMLPlugin::setcenterItemUrl(const QUrl& value)
{
    TarnelPluginProperty::set(this, _centerItemUrl, value, &TarnelLibraryQMLPlugin::centerItemUrlChanged);
}


TarnelLibraryPluginType::Value TarnelLibraryQMLPlugin::type() const
{
    return TarnelLibraryPluginType::QML;
}
