#ifndef CUSTOMJSENGINEUTILS_H
#define CUSTOMJSENGINEUTILS_H

#include <QHash>
#include <QJSValue>

#include <TarnelFramework/snippets/customjsengineextension.h>

class QTimer;

/**
 * @brief The "Utils" object of scripts: Base64 of UTF-8 text and the timers
 * behind setTimeout/setInterval. A timer id is the smallest one no pending
 * timer holds; callbacks run under the engine's time limit. Deleting the
 * object (with its engine) stops every timer: no callback runs afterwards.
 */
class TARNELFRAMEWORK_EXPORT CustomJSEngineUtils : public CustomJSEngineExtension
{
    Q_OBJECT

public:
    explicit CustomJSEngineUtils(CustomJSEngine* engine);
    ~CustomJSEngineUtils() override;

    Q_INVOKABLE QString btoa(const QString& text) const;
    Q_INVOKABLE QString atob(const QString& base64) const;

    /// The timer id, or -1 (reported at @p lineNumber) when @p callback is not callable.
    Q_INVOKABLE int _setTimeout(const QJSValue& callback, int delay, const QJSValue& args, int lineNumber = -1);
    Q_INVOKABLE int _setInterval(const QJSValue& callback, int interval, const QJSValue& args,
                                 int lineNumber = -1);
    Q_INVOKABLE void clearTimeout(int timerId);
    Q_INVOKABLE void clearInterval(int timerId);

    int pendingTimerCount() const { return int(_timers.size()); }

private:
    Q_DISABLE_COPY_MOVE(CustomJSEngineUtils)

    int _setTimer(const QJSValue& callback, int delay, const QJSValue& args, int lineNumber, bool singleShot);
    void _clearTimer(int timerId, const QString& functionName);

    QHash<int, QTimer*> _timers;
};

#endif // CUSTOMJSENGINEUTILS_H
