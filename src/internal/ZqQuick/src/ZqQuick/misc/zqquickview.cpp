#include "zqquickview.h"

#include <QCloseEvent>
#include <QJSEngine>
#include <QQmlEngine>

#include <ZqQuick/misc/zqqmlhotreloader.h>
#include <ZqQuick/zqquick.h>

ZqQuickView::ZqQuickView(QQmlEngine* engine, QWindow* parent, bool hotReload)
    : QQuickView(engine, parent)
    , _hotReload(hotReload)
{
    _init();
}

ZqQuickView::ZqQuickView(QWindow* parent, bool hotReload)
    : QQuickView(parent)
    , _hotReload(hotReload)
{
    _init();
}

ZqQuickView::~ZqQuickView()
{
    disconnect(this, &QQuickView::statusChanged, this, &ZqQuickView::_onStatusChanged);
    if (_hotReload)
        disconnect(&ZqQmlHotReloader::instance(), &ZqQmlHotReloader::reloaded, this,
                   &ZqQuickView::_onHotReloadReloaded);
}

void ZqQuickView::_init()
{
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);

    if (QQmlEngine* qmlEngine = engine()) {
        // The view owns its engine even when the caller created it, so the
        // engine never outlives the QML it runs.
        qmlEngine->setParent(this);

        // Whoever listened to the engine's quit requests (the stock handling
        // quits the whole application) is cut off: in a secondary window
        // Qt.quit() and Qt.exit() only close that window.
        QObject::disconnect(qmlEngine, &QQmlEngine::quit, nullptr, nullptr);
        QObject::disconnect(qmlEngine, &QQmlEngine::exit, nullptr, nullptr);
        connect(qmlEngine, &QQmlEngine::quit, this, &ZqQuickView::_onQtQuitOrExit);
        connect(qmlEngine, &QQmlEngine::exit, this, &ZqQuickView::_onQtQuitOrExit);

        ZqQuick::initializeEngine(qmlEngine);

        if (_hotReload) {
            ZqQmlHotReloader& reloader = ZqQmlHotReloader::instance();
            connect(&reloader, &ZqQmlHotReloader::reloaded, this, &ZqQuickView::_onHotReloadReloaded);
            qmlEngine->addUrlInterceptor(&reloader);
        }
    }

    connect(this, &QQuickView::statusChanged, this, &ZqQuickView::_onStatusChanged);
}

void ZqQuickView::loadSource(const QUrl& url)
{
    setSource(url);
}

void ZqQuickView::_onSourceLoaded()
{
}

void ZqQuickView::closeEvent(QCloseEvent* event)
{
    QQuickWindow::closeEvent(event);
    // A QML onClosing handler may have refused the close: the view must then
    // stay alive.
    if (event->isAccepted())
        deleteLater();
}

void ZqQuickView::_onStatusChanged(QQuickView::Status status)
{
    if (status == QQuickView::Ready)
        _onSourceLoaded();
}

void ZqQuickView::_onQtQuitOrExit()
{
    close();
}

void ZqQuickView::_onHotReloadClearingQml()
{
    QQmlEngine* qmlEngine = engine();
    if (qmlEngine == nullptr)
        return;
    // The root object must go before the caches are cleared, otherwise its
    // components stay referenced and the files are not read again.
    setSource(QUrl());
    qmlEngine->collectGarbage();
    qmlEngine->trimComponentCache();
    qmlEngine->clearComponentCache();
    qmlEngine->collectGarbage();
}

void ZqQuickView::_onHotReloadReloaded()
{
    if (engine() == nullptr)
        return;
    const QUrl url = source();
    _onHotReloadClearingQml();
    setSource(url);
}
