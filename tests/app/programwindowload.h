#ifndef PROGRAMWINDOWLOAD_H
#define PROGRAMWINDOWLOAD_H

// The program's main window made in a test as the program makes it at start.

#include <QCoreApplication>
#include <QQmlApplicationEngine>
#include <QUrl>
#include <memory>
#include <TarnelFramework/tarnelframework.h>
#include <ZqQuick/misc/zqqmlhotreloader.h>

#include "programqmltypes.h"

// The engine as the program prepares it, with the main window loaded and its content
// taken from @p contentUrl. A quit of the window's QML is left to the test to watch
// instead of ending it.
inline std::unique_ptr<QQmlApplicationEngine> loadProgramWindow(
    const QUrl& contentUrl = QUrl(QStringLiteral("qrc:/qml/Main/Content.qml")))
{
    auto engine = std::make_unique<QQmlApplicationEngine>();
    TarnelFramework::instance().init(engine.get());
    registerProgramQmlTypes();
    QObject::disconnect(engine.get(), &QQmlEngine::quit, QCoreApplication::instance(), nullptr);
    ZqQmlHotReloader::instance().setengine(engine.get());
    ZqQmlHotReloader::instance().seturl(contentUrl);
    engine->load(QUrl(QStringLiteral("qrc:/qml/main.qml")));
    return engine;
}

#endif // PROGRAMWINDOWLOAD_H
