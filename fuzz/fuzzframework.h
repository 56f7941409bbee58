// Start-up shared by the fuzz targets that read documents through the
// framework: an offscreen application and the plug-ins built into the
// framework (class and requirement types, containers, splitters), so that
// readers find them as the program does.
#pragma once

#include <QGuiApplication>
#include <QtGlobal>

#include <TarnelFramework/plugins/pluginmanager.h>

inline void tarnelFuzzStartFramework(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    PluginManager::instance().initPlugins();
    PluginManager::instance().loadPlugins();
}
