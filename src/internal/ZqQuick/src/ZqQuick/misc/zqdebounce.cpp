#include "zqdebounce.h"

ZqDebounce::ZqDebounce(QObject* parent)
    : QObject(parent)
{
    _timer.setSingleShot(true);
    _timer.setInterval(_delay);
    connect(&_timer, &QTimer::timeout, this, &ZqDebounce::_onTimerTriggered);
}

ZqDebounce::~ZqDebounce()
{
    _timer.stop();
}

int ZqDebounce::delay() const
{
    return _delay;
}

void ZqDebounce::setdelay(int value)
{
    const int delay = qMax(0, value);
    if (_delay == delay)
        return;

    _delay = delay;
    _timer.setInterval(_delay);
    Q_EMIT delayChanged();
}

ZqUpdateBehavior::Value ZqDebounce::updateBehavior() const
{
    return _updateBehavior;
}

void ZqDebounce::setupdateBehavior(ZqUpdateBehavior::Value value)
{
    if (_updateBehavior == value)
        return;

    _updateBehavior = value;
    Q_EMIT updateBehaviorChanged();
}

const QVariant& ZqDebounce::inputValue() const
{
    return _inputValue;
}

void ZqDebounce::setinputValue(const QVariant& value)
{
    if (_inputValue == value)
        return;

    _inputValue = value;

    if (_completed) {
        _pending = true;
        const bool leading = _updateBehavior == ZqUpdateBehavior::LEADING_AND_TRAILING
                             || _updateBehavior == ZqUpdateBehavior::LEADING;
        if (leading && !_timer.isActive())
            _passOn();
        // Restarted at every change: it only fires after a quiet period.
        _timer.start();
    }

    Q_EMIT inputValueChanged();
}

const QVariant& ZqDebounce::outputValue() const
{
    return _outputValue;
}

void ZqDebounce::classBegin()
{
}

void ZqDebounce::componentComplete()
{
    _completed = true;
    _pending = false;
    _passOn();
}

void ZqDebounce::_onTimerTriggered()
{
    if (!_pending)
        return;

    _pending = false;
    if (_updateBehavior != ZqUpdateBehavior::LEADING)
        _passOn();
}

void ZqDebounce::_onupdateBehaviorDestroyed()
{
}

void ZqDebounce::_onoutputValueDestroyed()
{
}

void ZqDebounce::_passOn()
{
    _pending = false;
    if (_outputValue == _inputValue)
        return;

    _outputValue = _inputValue;
    Q_EMIT outputValueChanged();
}
