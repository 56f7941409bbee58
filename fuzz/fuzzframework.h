// Start-up shared by the fuzz targets that read documents through the
// framework: an offscreen application and the plug-ins built into the
// framework (class and requirement types, containers, splitters), so that
// readers find them as the program does.
#pragma once

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtGlobal>

#include <TarnelFramework/plugins/pluginmanager.h>

// Settings and data of the run in a throw-away folder of its own, never the user's.
inline void tarnelFuzzThrowAwayHome()
{
    static QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/.local/share")).toUtf8());
}

inline void tarnelFuzzStartFramework(int* argc, char*** argv)
{
    tarnelFuzzThrowAwayHome();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    PluginManager::instance().initPlugins();
    PluginManager::instance().loadPlugins();
}
