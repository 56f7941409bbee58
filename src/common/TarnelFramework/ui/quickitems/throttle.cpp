/*
 * Combines a pending flag, a single-shot timer and the time since the last emission to space out
 * triggered().
 */
#include "throttle.h"

#include <algorithm>

Throttle::Throttle(QObject* parent)
    : QObject(parent)
{
    _timer.setSingleShot(true);
    _timer.setInterval(_delay);
    connect(&_timer, &QTimer::timeout, this, &Throttle::_maybeEmitTriggered);
}

Throttle::~Throttle()
{
    _timer.disconnect();
    _timer.stop();
}

void Throttle::setdelay(int value)
{
    const int delay = std::max(0, value);
    if (_delay != delay) {
        _delay = delay;
        _timer.setInterval(_delay);
        Q_EMIT delayChanged();
    }
}

void Throttle::throttle()
{
    _pending = true;
    if (!_completed) {
        return;
    }
    // With a delay of 17 ms, calls at 0, 5 and 10 ms emit at 0 and once at about 17.
    if (!_timer.isActive() && (!_elapsedTimer.isValid() || _elapsedTimer.elapsed() >= _delay)) {
        _emitTriggered();
    }
    if (!_timer.isActive()) {
        _timer.start();
    }
}

void Throttle::classBegin()
{
}

void Throttle::componentComplete()
{
    _completed = true;
    if (_pending) {
        _emitTriggered();
    }
}

void Throttle::_maybeEmitTriggered()
{
    if (_completed && _pending) {
        _emitTriggered();
    }
}

void Throttle::_emitTriggered()
{
    // Cleared before emitting, so that a throttle() call made by a handler stays pending instead
    // of being lost.
    _pending = false;
    _elapsedTimer.restart();
    Q_EMIT triggered();
}
