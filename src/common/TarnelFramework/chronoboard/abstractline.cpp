/*
 * Stores the start time, duration and refresh flag of a line; a setter that gets the value already
 * held returns before its signal, so repeated writes cost the views nothing.
 */
#include "abstractline.h"

#include <QJSEngine>

AbstractLine::AbstractLine(TimelineItemType::Value type, QObject* parent)
    : QObject(parent)
    , _type(type)
{
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

AbstractLine::~AbstractLine() = default;

void AbstractLine::setstartTime(quint64 value)
{
    if (_startTime == value)
        return;
    _startTime = value;
    Q_EMIT startTimeChanged();
}

void AbstractLine::setduration(quint64 value)
{
    if (_duration == value)
        return;
    _duration = value;
    Q_EMIT durationChanged();
}

// Only a flip emits: passing true twice signals once, so a caller that wants another re-sort has
// to pass the opposite of forceUpdate().
void AbstractLine::setforceUpdate(bool value)
{
    if (_forceUpdate == value)
        return;
    _forceUpdate = value;
    Q_EMIT forceUpdateChanged();
}
