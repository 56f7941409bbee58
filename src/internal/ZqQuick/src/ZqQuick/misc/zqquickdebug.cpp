/*
 * Switches a window's scene-graph visualisation by storing the wanted mode and applying it at the
 * end of a rendered frame. A change connects a one-shot handler to the window and asks for a
 * frame; the handler drops the scene graph, writes the new mode and queues a last step that
 * requests another frame to show it. The handler may run on the render thread, so a mutex guards
 * the connection between scheduling, applying and destruction.
 */
#include "zqquickdebug.h"

#include <QMutexLocker>
#include <QQmlInfo>
#include <QQuickWindow>
#include <QtQuick/private/qquickwindow_p.h>

ZqQuickDebug::ZqQuickDebug(QObject* parent)
    : QObject(parent)
{
}

ZqQuickDebug::~ZqQuickDebug()
{
    // Waits for a handler that is running on the render thread before the connection is cut.
    QMutexLocker locker(&_mutex);
    if (_afterRenderingConnection)
        disconnect(_afterRenderingConnection);
}

ZqQuickDebug* ZqQuickDebug::qmlAttachedProperties(QObject* object)
{
    if (qobject_cast<QQuickWindow*>(object) == nullptr)
        qmlWarning(object) << "warning: ZqQuickInspector must be attached to a Window";

    auto* debug = new ZqQuickDebug(object);
    // The window is brought to the initial mode too, without waiting for a first change.
    debug->_scheduleApplication();
    return debug;
}

ZqQuickDebugVisualizationMode::Value ZqQuickDebug::visualizationMode() const
{
    return _visualizationMode;
}

void ZqQuickDebug::setvisualizationMode(ZqQuickDebugVisualizationMode::Value value)
{
    if (_visualizationMode == value)
        return;

    _visualizationMode = value;
    _scheduleApplication();
    Q_EMIT visualizationModeChanged();
}

QByteArray ZqQuickDebug::sceneGraphModeName(ZqQuickDebugVisualizationMode::Value mode)
{
    switch (mode) {
    case ZqQuickDebugVisualizationMode::Batches:
        return QByteArrayLiteral("batches");
    case ZqQuickDebugVisualizationMode::Clipping:
        return QByteArrayLiteral("clip");
    case ZqQuickDebugVisualizationMode::Changes:
        return QByteArrayLiteral("changes");
    case ZqQuickDebugVisualizationMode::Overdraw:
        return QByteArrayLiteral("overdraw");
    case ZqQuickDebugVisualizationMode::Normal:
        // Normal and values outside the enum both end in the empty name, which selects ordinary
        // rendering.
        break;
    }
    return QByteArray();
}

void ZqQuickDebug::_scheduleApplication()
{
    QMutexLocker locker(&_mutex);

    auto* window = qobject_cast<QQuickWindow*>(parent());
    if (window == nullptr)
        return;

    // The renderer's visualisation may only change between frames, on the
    // thread that renders: wait for the end of the next frame.
    if (_afterRenderingConnection)
        disconnect(_afterRenderingConnection);
    _afterRenderingConnection = connect(window, &QQuickWindow::afterRendering, this,
                                        &ZqQuickDebug::_applyVisualizationMode, Qt::DirectConnection);
    // An idle scene renders nothing, and afterRendering would not come without this request.
    QMetaObject::invokeMethod(window, "update", Qt::QueuedConnection);
}

void ZqQuickDebug::_applyVisualizationMode()
{
    QMutexLocker locker(&_mutex);

    // Makes the handler one-shot; otherwise it would run after every frame.
    if (_afterRenderingConnection)
        disconnect(_afterRenderingConnection);

    auto* window = qobject_cast<QQuickWindow*>(parent());
    if (window == nullptr)
        return;

    QQuickWindowPrivate* windowPrivate = QQuickWindowPrivate::get(window);
    const QByteArray name = sceneGraphModeName(_visualizationMode);
    // Saves rebuilding the scene graph when the window already has the mode, as after switching
    // there and back within one frame.
    if (windowPrivate->visualizationMode == name)
        return;

    // The renderer reads the mode when it is created: drop the scene graph
    // so that the next frame builds a renderer with the new mode.
    QMetaObject::invokeMethod(window, "cleanupSceneGraph", Qt::DirectConnection);
    qDebug() << "Set rendering mode" << name;
    windowPrivate->visualizationMode = name;
    // Queued, because update() belongs on the GUI thread and this code may be running on the
    // render thread.
    QMetaObject::invokeMethod(this, &ZqQuickDebug::_applyVisualizationModeFinished, Qt::QueuedConnection);
}

void ZqQuickDebug::_applyVisualizationModeFinished()
{
    QMutexLocker locker(&_mutex);

    if (auto* window = qobject_cast<QQuickWindow*>(parent()))
        window->update();
}
