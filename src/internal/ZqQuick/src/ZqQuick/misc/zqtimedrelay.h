#ifndef ZQTIMEDRELAY_H
#define ZQTIMEDRELAY_H

#include <QObject>
#include <QQmlParserStatus>
#include <QTimer>
#include <QVariant>

#include <ZqQuick/misc/zqupdatebehavior.h>
#include <ZqQuick/zqquick_export.h>

/**
 * @brief Common part of ZqDebounce and ZqThrottle: an inputValue passed on
 * to outputValue under the control of a single-shot timer of `delay` ms.
 *
 * The base keeps the properties, the timer and the completion state; a
 * subclass decides, in _onInputChanged(), whether a change passes on at
 * once and when the timer starts. When the timer fires, a pending change
 * passes on unless updateBehavior is LEADING (it is then dropped).
 * Nothing is timed before the QML engine completes the object; completion
 * passes the current input on. `delay` defaults to 20 ms; a negative delay
 * is stored as 0. Not registered in QML by itself. GUI thread only.
 */
class ZQQUICK_EXPORT ZqTimedRelay : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(int delay READ delay WRITE setdelay NOTIFY delayChanged)
    Q_PROPERTY(ZqUpdateBehavior::Value updateBehavior READ updateBehavior WRITE setupdateBehavior NOTIFY updateBehaviorChanged)
    Q_PROPERTY(QVariant inputValue READ inputValue WRITE setinputValue NOTIFY inputValueChanged)
    Q_PROPERTY(QVariant outputValue READ outputValue NOTIFY outputValueChanged)

public:
    ~ZqTimedRelay() override;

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

protected:
    explicit ZqTimedRelay(QObject* parent = nullptr);

    /**
     * @brief Called once the object is complete, after the input changed
     * (the change is then pending) and before inputValueChanged.
     */
    virtual void _onInputChanged() = 0;

    /**
     * @brief Called each time the input is passed on (whether or not the
     * output changes), completion included.
     */
    virtual void _onPassOn();

    /**
     * @brief Passes the input on to the output; nothing stays pending.
     */
    void _passOn();

    QTimer _timer;

protected Q_SLOTS:
    void _onTimerTriggered();

private Q_SLOTS:
    void _onupdateBehaviorDestroyed();
    void _onoutputValueDestroyed();

private:
    int _delay = 20;
    ZqUpdateBehavior::Value _updateBehavior = ZqUpdateBehavior::LEADING_AND_TRAILING;
    QVariant _inputValue;
    QVariant _outputValue;
    bool _completed = false;
    bool _pending = false;
};

#endif // ZQTIMEDRELAY_H
