#include "zqthrottle.h"

ZqThrottle::ZqThrottle(QObject* parent)
    : ZqTimedRelay(parent)
{
}

ZqThrottle::~ZqThrottle() = default;

void ZqThrottle::_onInputChanged()
{
    bool tryLeading = false;
    switch (updateBehavior()) {
    case ZqUpdateBehavior::LEADING:
        tryLeading = true;
        break;
    case ZqUpdateBehavior::LEADING_AND_TRAILING:
        tryLeading = !_timer.isActive();
        break;
    case ZqUpdateBehavior::TRAILING:
        break;
    }
    if (tryLeading && (!_clock.isValid() || _clock.elapsed() >= delay()))
        _passOn();

    // Not restarted by later changes: the output moves at most once per
    // delay.
    if (!_timer.isActive() && updateBehavior() != ZqUpdateBehavior::LEADING)
        _timer.start();
}

void ZqThrottle::_onPassOn()
{
    // Each output, the one at completion included, starts the clock again.
    _clock.start();
}
