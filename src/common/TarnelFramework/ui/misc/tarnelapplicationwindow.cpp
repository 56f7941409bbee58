#include "tarnelapplicationwindow.h"

#include <QCloseEvent>
#include <QJSEngine>
#include <QQmlEngine>

#include <TarnelFramework/tarnelframework.h>
#include <ZqQuick/zqquick.h>

TarnelApplicationWindow::TarnelApplicationWindow(QQmlEngine* engine, QWindow* parent)
    : DynamicApplicationWindow(engine, parent)
{
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    _prepareEngine();
}

TarnelApplicationWindow::TarnelApplicationWindow(QWindow* parent)
    : DynamicApplicationWindow(parent)
{
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    _prepareEngine();
}

TarnelApplicationWindow::~TarnelApplicationWindow()
{
    disconnect(this, &DynamicApplicationWindow::statusChanged, this, &TarnelApplicationWindow::_onStatusChanged);
}

void TarnelApplicationWindow::_prepareEngine()
{
    if (QQmlEngine* qmlEngine = engine()) {
        // The window owns its engine even when the caller created it.
        qmlEngine->setParent(this);

        // Whoever listened to the engine's quit requests (an application
        // engine quits the whole program) is cut off: here they only close
        // this window. Queued, so that the QML handler finishes first.
        QObject::disconnect(qmlEngine, &QQmlEngine::quit, nullptr, nullptr);
        QObject::disconnect(qmlEngine, &QQmlEngine::exit, nullptr, nullptr);
        connect(qmlEngine, &QQmlEngine::quit, this, &TarnelApplicationWindow::_onQtQuitOrExit, Qt::QueuedConnection);
        connect(qmlEngine, &QQmlEngine::exit, this, &TarnelApplicationWindow::_onQtQuitOrExit, Qt::QueuedConnection);

        ZqQuick::initializeEngine(qmlEngine);
        TarnelFramework::instance().extendQmlEngine(qmlEngine);
    }

    connect(this, &DynamicApplicationWindow::statusChanged, this, &TarnelApplicationWindow::_onStatusChanged);
}

void TarnelApplicationWindow::loadSource(const QUrl& url)
{
    setSource(url);
}

void TarnelApplicationWindow::closeEvent(QCloseEvent* event)
{
    DynamicApplicationWindow::closeEvent(event);
    // A QML onClosing handler may have refused the close: the window must
    // then stay alive.
    if (event->isAccepted())
        deleteLater();
}

void TarnelApplicationWindow::_onStatusChanged(QQuickView::Status status)
{
    if (status == QQuickView::Ready)
        _onSourceLoaded();
}

void TarnelApplicationWindow::_onQtQuitOrExit()
{
    _qtQuitOrExitRequested = true;
    close();
}

void TarnelApplicationWindow::_onHotReloadClearingQml()
{
    QQmlEngine* qmlEngine = engine();
    if (qmlEngine == nullptr)
        return;

    // Nothing may keep the old components referenced while the caches are
    // cleared, or the files would not be read again.
    setHeader(nullptr);
    setFooter(nullptr);
    setMenuBar(nullptr);
    setSource(QUrl());

    qmlEngine->collectGarbage();
    qmlEngine->trimComponentCache();
    qmlEngine->clearComponentCache();
    qmlEngine->collectGarbage();
}

void TarnelApplicationWindow::_onHotReloadReloaded()
{
    if (engine() == nullptr)
        return;
    const QUrl url = source();
    _onHotReloadClearingQml();
    setSource(url);
}

void TarnelApplicationWindow::_onSystemWake()
{
}

void TarnelApplicationWindow::_onSourceLoaded()
{
}
