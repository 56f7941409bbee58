#ifndef ZQTHROTTLE_H
#define ZQTHROTTLE_H

#include <QElapsedTimer>
#include <QObject>
#include <QQmlParserStatus>
#include <QTimer>
#include <QVariant>

#include <ZqQuick/misc/zqupdatebehavior.h>
#include <ZqQuick/zqquick_export.h>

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
class ZQQUICK_EXPORT ZqThrottle : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(int delay READ delay WRITE setdelay NOTIFY delayChanged)
    Q_PROPERTY(ZqUpdateBehavior::Value updateBehavior READ updateBehavior WRITE setupdateBehavior NOTIFY updateBehaviorChanged)
    Q_PROPERTY(QVariant inputValue READ inputValue WRITE setinputValue NOTIFY inputValueChanged)
    Q_PROPERTY(QVariant outputValue READ outputValue NOTIFY outputValueChanged)

public:
    explicit ZqThrottle(QObject* parent = nullptr);
    ~ZqThrottle() override;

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
    QElapsedTimer _clock;
};

#endif // ZQTHROTTLE_H
