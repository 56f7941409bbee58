/*
 * Holds an input value back and copies it to the output when a subclass hook or the single-shot
 * timer asks for it. Before componentComplete() an input change is only stored; afterwards it is
 * marked pending and handed to _onInputChanged().
 */
#include "zqtimedrelay.h"

ZqTimedRelay::ZqTimedRelay(QObject* parent)
    : QObject(parent)
{
    _timer.setSingleShot(true);
    _timer.setInterval(_delay);
    connect(&_timer, &QTimer::timeout, this, &ZqTimedRelay::_onTimerTriggered);
}

ZqTimedRelay::~ZqTimedRelay()
{
    _timer.stop();
}

int ZqTimedRelay::delay() const
{
    return _delay;
}

void ZqTimedRelay::setdelay(int value)
{
    const int delay = qMax(0, value);
    if (_delay == delay)
        return;

    _delay = delay;
    _timer.setInterval(_delay);
    Q_EMIT delayChanged();
}

ZqUpdateBehavior::Value ZqTimedRelay::updateBehavior() const
{
    return _updateBehavior;
}

void ZqTimedRelay::setupdateBehavior(ZqUpdateBehavior::Value value)
{
    if (_updateBehavior == value)
        return;

    _updateBehavior = value;
    Q_EMIT updateBehaviorChanged();
}

const QVariant& ZqTimedRelay::inputValue() const
{
    return _inputValue;
}

void ZqTimedRelay::setinputValue(const QVariant& value)
{
    if (_inputValue == value)
        return;

    _inputValue = value;

    if (_completed) {
        // Must be set before the hook, because a hook that calls _passOn() at once clears it
        // again.
        _pending = true;
        _onInputChanged();
    }

    Q_EMIT inputValueChanged();
}

const QVariant& ZqTimedRelay::outputValue() const
{
    return _outputValue;
}

void ZqTimedRelay::classBegin()
{
}

void ZqTimedRelay::componentComplete()
{
    _completed = true;
    _pending = false;
    _passOn();
}

void ZqTimedRelay::_onPassOn()
{
}

void ZqTimedRelay::_passOn()
{
    // Cleared before any signal goes out: a handler of outputValueChanged may set a new input,
    // whose pending mark has to survive this call.
    _pending = false;
    _onPassOn();
    if (_outputValue == _inputValue)
        return;

    _outputValue = _inputValue;
    Q_EMIT outputValueChanged();
}

void ZqTimedRelay::_onTimerTriggered()
{
    if (!_pending)
        return;

    if (_updateBehavior == ZqUpdateBehavior::LEADING)
        _pending = false;
    else
        _passOn();
}

void ZqTimedRelay::_onupdateBehaviorDestroyed()
{
}

void ZqTimedRelay::_onoutputValueDestroyed()
{
}
