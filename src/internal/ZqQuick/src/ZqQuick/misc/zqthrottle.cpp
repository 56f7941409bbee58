#include "zqthrottle.h"

ZqThrottle::ZqThrottle(QObject* parent)
    : QObject(parent)
{
    _timer.setSingleShot(true);
    _timer.setInterval(_delay);
    connect(&_timer, &QTimer::timeout, this, &ZqThrottle::_onTimerTriggered);
}

ZqThrottle::~ZqThrottle()
{
    _timer.stop();
}

int ZqThrottle::delay() const
{
    return _delay;
}

void ZqThrottle::setdelay(int value)
{
    const int delay = qMax(0, value);
    if (_delay == delay)
        return;

    _delay = delay;
    _timer.setInterval(_delay);
    Q_EMIT delayChanged();
}

ZqUpdateBehavior::Value ZqThrottle::updateBehavior() const
{
    return _updateBehavior;
}

void ZqThrottle::setupdateBehavior(ZqUpdateBehavior::Value value)
{
    if (_updateBehavior == value)
        return;

    _updateBehavior = value;
    Q_EMIT updateBehaviorChanged();
}

const QVariant& ZqThrottle::inputValue() const
{
    return _inputValue;
}

void ZqThrottle::setinputValue(const QVariant& value)
{
    if (_inputValue == value)
        return;

    _inputValue = value;

    if (_completed) {
        _pending = true;

        bool tryLeading = false;
        switch (_updateBehavior) {
        case ZqUpdateBehavior::LEADING:
            tryLeading = true;
            break;
        case ZqUpdateBehavior::LEADING_AND_TRAILING:
            tryLeading = !_timer.isActive();
            break;
        case ZqUpdateBehavior::TRAILING:
            break;
        }
        if (tryLeading && (!_clock.isValid() || _clock.elapsed() >= _delay))
            _passOn();

        // Not restarted by later changes: the output moves at most once per
        // delay.
        if (!_timer.isActive() && _updateBehavior != ZqUpdateBehavior::LEADING)
            _timer.start();
    }

    Q_EMIT inputValueChanged();
}

const QVariant& ZqThrottle::outputValue() const
{
    return _outputValue;
}

void ZqThrottle::classBegin()
{
}

void ZqThrottle::componentComplete()
{
    _completed = true;
    _pending = false;
    _clock.start();
    _passOn();
}

void ZqThrottle::_onTimerTriggered()
{
    if (!_pending)
        return;

    if (_updateBehavior == ZqUpdateBehavior::LEADING)
        _pending = false;
    else
        _passOn();
}

void ZqThrottle::_onupdateBehaviorDestroyed()
{
}

void ZqThrottle::_onoutputValueDestroyed()
{
}

void ZqThrottle::_passOn()
{
    _pending = false;
    _clock.restart();
    if (_outputValue == _inputValue)
        return;

    _outputValue = _inputValue;
    Q_EMIT outputValueChanged();
}
