/*
 * Supplies the Qt Widgets kind of library plug-in, reporting a fixed type and leaving widget
 * creation to subclasses.
 */
#include "tarnellibraryqwidgetplugin.h"

TarnelLibraryQWidgetPlugin::TarnelLibraryQWidgetPlugin(QObject* parent)
    : BaseTarnelLibraryPlugin(parent)
{
}


TarnelLibraryQWidgetPlugin::~TarnelLibraryQWidgetPlugin() = default;


TarnelLibraryPluginType::Value TarnelLibraryQWidgetPlugin::type() const
{
    return TarnelLibraryPluginType::QWIDGET;
}
