/*
 * Keeps a non-owning pointer to the shown stream and follows that stream's destroyed signal, so
 * that the pointer is reset and never dangles.
 */
#include "tarnellogstreamitem.h"

#include <TarnelFramework/logs/logstream/logstream.h>

TarnelLogStreamItem::TarnelLogStreamItem(QQuickItem* parent)
    : QQuickItem(parent)
{
}


TarnelLogStreamItem::~TarnelLogStreamItem()
{
    if (_logStream != nullptr)
        disconnect(_logStream, nullptr, this, nullptr);
}


void TarnelLogStreamItem::setlogStream(LogStream* value)
{
    if (_logStream == value)
        return;
    // The old stream is let go first; otherwise its later destruction would clear the pointer to
    // the new one.
    if (_logStream != nullptr)
        disconnect(_logStream, &QObject::destroyed, this, &TarnelLogStreamItem::_onLogStreamDestroyed);
    _logStream = value;
    if (_logStream != nullptr)
        connect(_logStream, &QObject::destroyed, this, &TarnelLogStreamItem::_onLogStreamDestroyed);
    Q_EMIT logStreamChanged();
}


void TarnelLogStreamItem::_onLogStreamDestroyed()
{
    _logStream = nullptr;
    Q_EMIT logStreamChanged();
}
