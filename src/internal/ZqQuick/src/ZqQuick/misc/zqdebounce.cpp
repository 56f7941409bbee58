#include "zqdebounce.h"

ZqDebounce::ZqDebounce(QObject* parent)
    : ZqTimedRelay(parent)
{
}

ZqDebounce::~ZqDebounce() = default;

void ZqDebounce::_onInputChanged()
{
    const bool leading = updateBehavior() == ZqUpdateBehavior::LEADING_AND_TRAILING
                         || updateBehavior() == ZqUpdateBehavior::LEADING;
    if (leading && !_timer.isActive())
        _passOn();
    // Restarted at every change: it only fires after a quiet period.
    _timer.start();
}
