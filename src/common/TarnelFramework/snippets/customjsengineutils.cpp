/*
 * Provides timers, Base64 conversion and an argument check for scripts. Timers live in _timers
 * under the ID the script receives; each firing runs the callback through the engine's
 * callGuarded(), so the script time limit applies, and an error is reported rather than lost.
 * Timeouts and intervals share the map and the ID range.
 */
#include "customjsengineutils.h"

#include <QTimer>

#include <TarnelFramework/snippets/customjsengine.h>

CustomJSEngineUtils::CustomJSEngineUtils(CustomJSEngine* engine)
    : CustomJSEngineExtension(engine)
{
}


CustomJSEngineUtils::~CustomJSEngineUtils()
{
    for (QTimer* timer : std::as_const(_timers))
        timer->stop();
    qDeleteAll(_timers);
    _timers.clear();
}


QString CustomJSEngineUtils::btoa(const QString& text) const
{
    // Encoding as UTF-8 first keeps characters outside Latin-1: "é" gives "w6k=", not the "6Q=="
    // of a browser's btoa(). atob() reverses the same steps.
    return QString::fromLatin1(text.toUtf8().toBase64());
}


QString CustomJSEngineUtils::atob(const QString& base64) const
{
    // fromBase64() skips characters that are not Base64, so malformed input raises no error.
    return QString::fromUtf8(QByteArray::fromBase64(base64.toLatin1()));
}


int CustomJSEngineUtils::_setTimeout(const QJSValue& callback, int delay, const QJSValue& args, int lineNumber)
{
    return _setTimer(callback, delay, args, lineNumber, true);
}


int CustomJSEngineUtils::_setInterval(const QJSValue& callback, int interval, const QJSValue& args,
                                      int lineNumber)
{
    return _setTimer(callback, interval, args, lineNumber, false);
}


// Stops an interval as well, since both clear functions look in the same map; the name passed on
// only serves the message.
void CustomJSEngineUtils::clearTimeout(int timerId)
{
    _clearTimer(timerId, QStringLiteral("clearTimeout"));
}


void CustomJSEngineUtils::clearInterval(int timerId)
{
    _clearTimer(timerId, QStringLiteral("clearInterval"));
}


int CustomJSEngineUtils::_setTimer(const QJSValue& callback, int delay, const QJSValue& args, int lineNumber,
                                   bool singleShot)
{
    if (!callback.isCallable()) {
        javascriptOutput(lineNumber, tr("Argument 'callback' is not callable in call to '%1'")
                                         .arg(singleShot ? QStringLiteral("setTimeout")
                                                         : QStringLiteral("setInterval")));
        return -1;
    }
    QJSValueList arguments;
    if (args.isArray()) {
        const int count = args.property(QStringLiteral("length")).toInt();
        for (int i = 0; i < count; ++i)
            arguments.append(args.property(quint32(i)));
    }

    auto* timer = new QTimer(this);
    timer->setInterval(qMax(0, delay));
    timer->setSingleShot(singleShot);
    // Takes the lowest free ID, so IDs are reused once cleared. They start at 1, which keeps them
    // apart from the -1 of a failed call.
    int timerId = 1;
    while (_timers.contains(timerId))
        ++timerId;
    _timers.insert(timerId, timer);

    // An interval goes on after a failed callback. The pointer comparison matters because of ID
    // reuse: a callback may clear its own timer 1 and start another that also gets ID 1, which
    // must not be removed here.
    connect(timer, &QTimer::timeout, this, [this, timerId, timer, callback, arguments, singleShot] {
        const QJSValue result = engine()->callGuarded(callback, arguments);
        if (result.isError())
            javascriptOutput(result);
        // The callback may have cleared its own timer already.
        if (singleShot && _timers.value(timerId) == timer)
            clearTimeout(timerId);
    });
    timer->start();
    return timerId;
}


void CustomJSEngineUtils::_clearTimer(int timerId, const QString& functionName)
{
    // Taking the timer out frees its ID at once, but deletion waits for the event loop, because a
    // callback may be clearing the very timer whose timeout signal is still being delivered.
    QTimer* timer = timerId > 0 ? _timers.take(timerId) : nullptr;
    if (timer == nullptr) {
        javascriptOutput(tr("Invalid timer ID '%1' in call to '%2'").arg(timerId).arg(functionName));
        return;
    }
    timer->stop();
    timer->deleteLater();
}


bool CustomJSEngineUtils::_objectArgumentsGiven(const QString& call, const QJSValue& args, const QJSValue& positions,
                                               int lineNumber)
{
    const int count = args.property(QStringLiteral("length")).toInt();
    const int checked = positions.property(QStringLiteral("length")).toInt();
    for (int i = 0; i < checked; ++i) {
        // Positions count from 0, the message from 1. Arguments left out are accepted: with args
        // [a, null] and positions [1, 2], position 1 is reported as argument 2, while position 2
        // alone would pass.
        const int index = positions.property(quint32(i)).toInt();
        if (index >= count)
            continue;
        const QJSValue argument = args.property(quint32(index));
        // A script value can still wrap a QObject that has been deleted; toQObject() then gives
        // null, and it is refused like null itself.
        if (argument.isNull() || argument.isUndefined() || (argument.isQObject() && argument.toQObject() == nullptr)) {
            javascriptOutput(lineNumber, tr("Argument %1 of '%2' is no object").arg(index + 1).arg(call));
            return false;
        }
    }
    return true;
}
