/*
 * Stores the time and state of a run and signals a change only when the value differs.
 */
#include "eventexecution.h"

#include <QJSEngine>

EventExecution::EventExecution(qint64 time, EventExecutionState::Value state, QObject* parent)
    : QObject(parent)
    , _time(time)
    , _state(state)
{
    // Otherwise the QML engine could garbage-collect a parentless execution that its list still
    // holds.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

EventExecution::~EventExecution() = default;

void EventExecution::settime(qint64 value)
{
    if (_time == value)
        return;
    _time = value;
    Q_EMIT timeChanged();
}

void EventExecution::setstate(EventExecutionState::Value value)
{
    if (_state == value)
        return;
    _state = value;
    Q_EMIT stateChanged();
}
