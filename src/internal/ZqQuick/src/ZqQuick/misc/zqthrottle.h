#ifndef ZQTHROTTLE_H
#define ZQTHROTTLE_H

#include <QElapsedTimer>

#include <ZqQuick/misc/zqtimedrelay.h>

/**
 * @brief Declarative throttle: outputValue follows inputValue at most about
 * once every `delay` ms.
 *
 * - LEADING_AND_TRAILING (default): a change after a quiet period shows at
 *   once; changes during the following `delay` ms are gathered and the
 *   latest shows when the delay ends.
 * - LEADING: a change shows at once unless the last output is less than
 *   `delay` ms old, in which case it is dropped until a later change.
 * - TRAILING: the latest change shows when the delay that started with the
 *   first change of a burst ends.
 * Nothing is timed before the QML engine completes the object; completion
 * passes the current input on and starts the clock. `delay` defaults to
 * 20 ms; a negative delay is stored as 0. GUI thread only.
 */
class ZQQUICK_EXPORT ZqThrottle : public ZqTimedRelay
{
    Q_OBJECT

public:
    explicit ZqThrottle(QObject* parent = nullptr);
    ~ZqThrottle() override;

protected:
    void _onInputChanged() override;
    void _onPassOn() override;

private:
    QElapsedTimer _clock;
};

#endif // ZQTHROTTLE_H
