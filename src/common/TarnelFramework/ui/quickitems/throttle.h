#ifndef THROTTLE_H
#define THROTTLE_H

#include <QElapsedTimer>
#include <QObject>
#include <QQmlParserStatus>
#include <QTimer>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Limits a burst of throttle() calls to at most one triggered() per delay: the
 * first call of a burst is delivered at once, later ones are merged into one
 * triggered() at the end of each delay window. Calls made before the component is
 * complete are delivered once at completion.
 */
class TARNELFRAMEWORK_EXPORT Throttle : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(int delay READ delay WRITE setdelay NOTIFY delayChanged)

public:
    explicit Throttle(QObject* parent = nullptr);
    ~Throttle() override;

    int delay() const { return _delay; }
    /// Milliseconds; negative values become 0.
    void setdelay(int value);

    Q_INVOKABLE void throttle();

    void classBegin() override;
    void componentComplete() override;

Q_SIGNALS:
    void delayChanged();
    void triggered();

private Q_SLOTS:
    void _maybeEmitTriggered();

private:
    Q_DISABLE_COPY_MOVE(Throttle)

    void _emitTriggered();

    int _delay = 17;
    QTimer _timer;
    QElapsedTimer _elapsedTimer;
    bool _completed = false;
    bool _pending = false;
};

#endif // THROTTLE_H
