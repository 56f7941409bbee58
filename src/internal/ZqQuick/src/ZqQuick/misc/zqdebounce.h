#ifndef ZQDEBOUNCE_H
#define ZQDEBOUNCE_H

#include <QObject>
#include <QQmlParserStatus>
#include <QTimer>
#include <QVariant>

#include <ZqQuick/misc/zqupdatebehavior.h>
#include <ZqQuick/zqquick_export.h>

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
class ZQQUICK_EXPORT ZqDebounce : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(int delay READ delay WRITE setdelay NOTIFY delayChanged)
    Q_PROPERTY(ZqUpdateBehavior::Value updateBehavior READ updateBehavior WRITE setupdateBehavior NOTIFY updateBehaviorChanged)
    Q_PROPERTY(QVariant inputValue READ inputValue WRITE setinputValue NOTIFY inputValueChanged)
    Q_PROPERTY(QVariant outputValue READ outputValue NOTIFY outputValueChanged)

public:
    explicit ZqDebounce(QObject* parent = nullptr);
    ~ZqDebounce() override;

    int delay() const;
    void setdelay(int value);

    ZqUpdateBehavior::Value updateBehavior() const;
    void setupdateBehavior(ZqUpdateBehavior::Value value);

    const QVariant& inputValue() const;
    void setinputValue(const QVariant& value);

    const QVariant& outputValue() const;

    void classBegin() override;
    void componentComplete() override;

Q_SIGNALS:
    void delayChanged();
    void updateBehaviorChanged();
    void inputValueChanged();
    void outputValueChanged();

protected Q_SLOTS:
    void _onTimerTriggered();

private Q_SLOTS:
    void _onupdateBehaviorDestroyed();
    void _onoutputValueDestroyed();

private:
    void _passOn();

    int _delay = 20;
    ZqUpdateBehavior::Value _updateBehavior = ZqUpdateBehavior::LEADING_AND_TRAILING;
    QVariant _inputValue;
    QVariant _outputValue;
    QTimer _timer;
    bool _completed = false;
    bool _pending = false;
};

#endif // ZQDEBOUNCE_H
