#ifndef CUSTOMJSENGINEUTILS_H
#define CUSTOMJSENGINEUTILS_H

#include <QHash>
#include <QJSValue>

#include <TarnelFramework/snippets/customjsengineextension.h>

class QTimer;

/**
 * @brief The "Utils" object of scripts: Base64 of UTF-8 text, the timers
 * behind setTimeout/setInterval and the check of objects handed to native
 * methods. A timer id is the smallest one no pending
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

    /**
     * The prelude's check before @p call, a native method that takes objects:
     * false, with a problem reported at @p lineNumber, when an argument of
     * @p args at one of the indexes @p positions lists is no object (null,
     * undefined, or an object deleted since the script got it).
     */
    Q_INVOKABLE bool _objectArgumentsGiven(const QString& call, const QJSValue& args, const QJSValue& positions,
                                           int lineNumber = -1);

    int pendingTimerCount() const { return int(_timers.size()); }

private:
    Q_DISABLE_COPY_MOVE(CustomJSEngineUtils)

    int _setTimer(const QJSValue& callback, int delay, const QJSValue& args, int lineNumber, bool singleShot);
    void _clearTimer(int timerId, const QString& functionName);

    QHash<int, QTimer*> _timers;
};

#endif // CUSTOMJSENGINEUTILS_H
