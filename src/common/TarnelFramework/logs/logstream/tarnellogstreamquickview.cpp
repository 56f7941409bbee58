/*
 * Ties a log stream to the window that shows it. The constructor takes the stream,
 * _onSourceLoaded() hands it to the root item once there is one, and the destructor takes it back
 * from the item before deleting it.
 */
#include "tarnellogstreamquickview.h"

#include <TarnelFramework/logs/logstream/logstream.h>
#include <TarnelFramework/logs/logstream/tarnellogstreamitem.h>

TarnelLogStreamQuickView::TarnelLogStreamQuickView(LogStream* logStream, QWindow* parent)
    : TarnelQuickView(parent)
    , _logStream(logStream)
{
    if (logStream == nullptr)
        qFatal("%s: error: the log stream must not be null (%s:%d)", Q_FUNC_INFO, __FILE__, __LINE__);
    connect(_logStream, &QObject::destroyed, this, &TarnelLogStreamQuickView::_onLogStreamDestroyed);

    setTitle(tr("Log stream for %1 (%2)").arg(logStream->agentName(), logStream->agentUUID()));
    setResizeMode(QQuickView::SizeRootObjectToView);
    setMinimumWidth(MINIMUM_WIDTH);
    setMinimumHeight(MINIMUM_HEIGHT);
}


TarnelLogStreamQuickView::~TarnelLogStreamQuickView()
{
    if (_logStream == nullptr)
        return;
    LogStream* stream = _logStream;
    // Disconnected before the delete below, so the stream's end does not call back into a window
    // that is being destroyed.
    disconnect(stream, nullptr, this, nullptr);
    _logStream = nullptr;
    // The content lets go of the stream before its records go.
    if (auto* item = qobject_cast<TarnelLogStreamItem*>(rootObject()))
        item->setlogStream(nullptr);
    delete stream;
}


void TarnelLogStreamQuickView::_onSourceLoaded()
{
    // A root item of another type fails the cast and simply gets no stream.
    if (auto* item = qobject_cast<TarnelLogStreamItem*>(rootObject()))
        item->setlogStream(_logStream);
}


void TarnelLogStreamQuickView::_onLogStreamDestroyed()
{
    _logStream = nullptr;
    Q_EMIT logStreamChanged();
}
