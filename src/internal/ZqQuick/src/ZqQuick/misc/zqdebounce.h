#ifndef ZQDEBOUNCE_H
#define ZQDEBOUNCE_H

#include <ZqQuick/misc/zqtimedrelay.h>

/**
 * @brief Declarative debouncer: outputValue follows inputValue once the
 * input has stayed unchanged for `delay` ms.
 *
 * @code
 * ZqDebounce { id: search; inputValue: field.text; updateBehavior: ZqUpdateBehavior.TRAILING }
 * ... filter: search.outputValue
 * @endcode
 * - LEADING_AND_TRAILING (default): the first change after a quiet period
 *   shows at once, the last one of a burst `delay` ms after it.
 * - LEADING: only the first change of a burst shows (the output may then
 *   lag behind the input until the next burst).
 * - TRAILING: only the last change, `delay` ms after the burst.
 * Nothing is timed before the QML engine completes the object; completion
 * passes the current input on. `delay` defaults to 20 ms; a negative delay
 * is stored as 0. GUI thread only.
 */
class ZQQUICK_EXPORT ZqDebounce : public ZqTimedRelay
{
    Q_OBJECT

public:
    explicit ZqDebounce(QObject* parent = nullptr);
    ~ZqDebounce() override;

protected:
    void _onInputChanged() override;
};

#endif // ZQDEBOUNCE_H
