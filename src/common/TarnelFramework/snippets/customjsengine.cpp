/*
 * Runs snippet scripts in a QML engine that limits their running time and what they can reach. The
 * constructor starts a watchdog thread and a heartbeat timer, then publishes the global objects
 * and evaluates the prelude. Callers run code through evaluateGuarded() or callGuarded(), which
 * arm the watchdog, run the code and turn an overrun into an error value; code run later from
 * signals is watched through the heartbeat. Messages about scripts leave through the
 * javascriptOutput signal. The watchdog's mutex protects the state shared by its thread and the
 * engine's.
 */
#include "customjsengine.h"

#include <QDebug>
#include <QFile>
#include <QMap>
#include <QMetaMethod>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QQmlNetworkAccessManagerFactory>
#include <QPointer>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>

#include <private/qqmlglobal_p.h>
#include <private/qv4engine_p.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

#include <TarnelFramework/document/ioconstrainttype.h>
#include <TarnelFramework/document/iotype.h>
#include <TarnelFramework/document/iovaluetype.h>
#include <TarnelFramework/snippets/customjsengineconsole.h>
#include <TarnelFramework/snippets/customjsenginecontext.h>
#include <TarnelFramework/snippets/customjsengineorvalink.h>
#include <TarnelFramework/snippets/customjsengineutils.h>
#include <TarnelFramework/systemview/systemviewmanager.h>

namespace {

const QString customJSEnginePreludePath = QStringLiteral(":/resources/javascript/customjsengine.js");

/// A network access manager that fails every request: scripts reach no network.
class CustomJSEngineRefusingNetworkAccessManager : public QNetworkAccessManager
{
public:
    using QNetworkAccessManager::QNetworkAccessManager;

protected:
    // The caller's URL and body do not reach the base class; just the operation does.
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request, QIODevice* outgoingData) override
    {
        Q_UNUSED(request)
        Q_UNUSED(outgoingData)
        // A scheme no backend knows: the reply fails at once with ProtocolUnknownError.
        return QNetworkAccessManager::createRequest(op, QNetworkRequest(QUrl(QStringLiteral("refused:"))), nullptr);
    }
};

class CustomJSEngineRefusingNetworkFactory : public QQmlNetworkAccessManagerFactory
{
public:
    QNetworkAccessManager* create(QObject* parent) override
    {
        return new CustomJSEngineRefusingNetworkAccessManager(parent);
    }
};

CustomJSEngineRefusingNetworkFactory& customJSEngineNetworkFactory()
{
    // The engine does not own its factory, so one stateless object lives in static storage and
    // serves all snippet engines.
    static CustomJSEngineRefusingNetworkFactory factory;
    return factory;
}

/// Whether @p engine is running JavaScript right now. Safe from any thread:
/// the answer may be stale by the time it is used.
bool customJSEngineIsRunningScript(const QJSEngine* engine)
{
    // A native function called from script leaves the script's frame on the stack, so the answer
    // is true inside such a call too. The relaxed atomic read keeps the watchdog thread from
    // seeing a half-written pointer, and orders nothing else.
    QV4::ExecutionEngine* v4 = engine->handle();
    return v4 != nullptr && __atomic_load_n(&v4->currentStackFrame, __ATOMIC_RELAXED) != nullptr;
}

/// Snippet engines alive, for the GUI provider below. GUI thread.
QList<QPointer<CustomJSEngine>>& customJSEngineRegistry()
{
    static QList<QPointer<CustomJSEngine>> engines;
    return engines;
}

/**
 * Qt.openUrlExternally() goes through the QML GUI provider. This one refuses it
 * while a snippet engine runs script on the calling thread, and hands every
 * other call (the program's own QML) to the provider it replaced.
 */
class CustomJSEngineGuiProvider : public QQmlGuiProvider
{
public:
    static void install()
    {
        // The static pointer makes later engines keep the first provider; installing again would
        // chain a second one in front of it.
        static CustomJSEngineGuiProvider* provider = nullptr;
        if (provider != nullptr)
            return;
        // Kept for the life of the process: QML may ask the provider until the very end.
        provider = new CustomJSEngineGuiProvider;
        provider->_previous = QQml_setGuiProvider(provider);
    }

    QQmlApplication* application(QObject* parent) override
    {
        return _previous != nullptr ? _previous->application(parent) : QQmlGuiProvider::application(parent);
    }
    QObject* inputMethod() override
    {
        return _previous != nullptr ? _previous->inputMethod() : QQmlGuiProvider::inputMethod();
    }
    QObject* styleHints() override
    {
        return _previous != nullptr ? _previous->styleHints() : QQmlGuiProvider::styleHints();
    }
    QStringList fontFamilies() override
    {
        return _previous != nullptr ? _previous->fontFamilies() : QQmlGuiProvider::fontFamilies();
    }
    QString pluginName() const override
    {
        return _previous != nullptr ? _previous->pluginName() : QQmlGuiProvider::pluginName();
    }

    bool openUrlExternally(const QUrl& url) override
    {
        for (const QPointer<CustomJSEngine>& engine : std::as_const(customJSEngineRegistry())) {
            // Script can only have made this call on its engine's own thread, so an engine on
            // another thread is passed over even while it runs.
            if (engine != nullptr && engine->thread() == QThread::currentThread()
                && customJSEngineIsRunningScript(engine)) {
                engine->throwJavascript(
                    CustomJSEngine::tr("Qt.openUrlExternally() has no effect when called in a script"));
                return false;
            }
        }
        return _previous != nullptr ? _previous->openUrlExternally(url) : QQmlGuiProvider::openUrlExternally(url);
    }

private:
    QQmlGuiProvider* _previous = nullptr;
};

// For each public method of @p meta beyond QObject's own that takes an object
// (a pointer), the indexes of those arguments over all its overloads.
QJSValue s_customJSEngineObjectArguments(QJSEngine& engine, const QMetaObject* meta)
{
    QMap<QByteArray, QList<int>> positions;
    // Inherited methods come first in the index order, so starting at QObject's count skips
    // exactly its own.
    for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if ((method.access() != QMetaMethod::Public) || (method.methodType() == QMetaMethod::Signal))
            continue;
        const QList<QByteArray> types = method.parameterTypes();
        for (int index = 0; index < types.size(); ++index) {
            if (!types.at(index).endsWith('*'))
                continue;
            QList<int>& indexes = positions[method.name()];
            // Overloads share one entry per name: f(QString, Item*) and f(Item*) give the
            // positions 1 and 0. An overload made by a default argument would repeat a position,
            // which this check prevents.
            if (!indexes.contains(index))
                indexes.append(index);
        }
    }
    QJSValue result = engine.newObject();
    for (auto it = positions.cbegin(); it != positions.cend(); ++it) {
        QJSValue indexes = engine.newArray(uint(it->size()));
        for (int i = 0; i < it->size(); ++i)
            indexes.setProperty(quint32(i), it->at(i));
        result.setProperty(QString::fromLatin1(it.key()), indexes);
    }
    return result;
}

} // namespace

/**
 * @brief Interrupts an engine whose script runs too long. One thread per
 * engine.
 *
 * Guarded code (arm()/disarm()) gets a deadline of its own. Script the engine
 * runs outside guarded code, such as a function a snippet connected to a
 * signal, is watched through a heartbeat: the engine's thread calls beat()
 * from its event loop; when no beat came for the time limit and the engine
 * is running script at that moment, the script is interrupted and
 * @p onStoppedOutsideGuard is queued to the engine to clear and report it.
 */
class CustomJSEngineWatchdog
{
public:
    CustomJSEngineWatchdog(CustomJSEngine* engine, int limitMilliseconds)
        : _engine(engine)
        , _limit(limitMilliseconds)
        , _beatDeadline(std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMilliseconds))
        , _thread([this] { _run(); })
    {
    }

    ~CustomJSEngineWatchdog()
    {
        {
            // The flag changes under the lock so that the thread cannot miss it between its test
            // and its wait. The lock is released before join(), because the thread needs it to
            // leave its loop.
            std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _condition.notify_all();
        _thread.join();
    }

    // Takes effect at once for the heartbeat, while a deadline already set by arm() stays as it
    // was. The notification matters when the limit shrinks: from 5000 to 1000 ms, the thread would
    // otherwise sleep on to the old time.
    void setLimit(int milliseconds)
    {
        {
            std::lock_guard lock(_mutex);
            _limit = std::chrono::milliseconds(milliseconds);
            _beatDeadline = std::chrono::steady_clock::now() + _limit;
        }
        _condition.notify_all();
    }

    void arm()
    {
        {
            std::lock_guard lock(_mutex);
            _armed = true;
            _fired = false;
            _deadline = std::chrono::steady_clock::now() + _limit;
        }
        _condition.notify_all();
    }

    /// Returns whether the engine was interrupted since arm().
    bool disarm()
    {
        std::lock_guard lock(_mutex);
        _armed = false;
        // Guarded code may have held the event loop: the heartbeat starts afresh.
        _beatDeadline = std::chrono::steady_clock::now() + _limit;
        return _fired;
    }

    // Called from the engine's thread. It wakes nobody: with a limit of 1000 ms and a beat at 250
    // ms, the thread wakes at 1000, sees that the deadline is now 1250 and waits again.
    void beat()
    {
        std::lock_guard lock(_mutex);
        _beatDeadline = std::chrono::steady_clock::now() + _limit;
    }

    /// Returns (once) whether script outside guarded code was interrupted.
    bool takeStopOutsideGuard()
    {
        std::lock_guard lock(_mutex);
        return std::exchange(_stoppedOutsideGuard, false);
    }

private:
    // Thread body. It sleeps until the guard's deadline when armed, else until the heartbeat's,
    // and holds the mutex except while it waits.
    void _run()
    {
        std::unique_lock lock(_mutex);
        while (!_stopping) {
            const auto wakeUp = _armed ? _deadline : _beatDeadline;
            if (_condition.wait_until(lock, wakeUp) != std::cv_status::timeout || _stopping)
                continue;
            // The deadline may have moved during the wait, so it is compared with the clock again;
            // the timeout alone proves nothing.
            const auto now = std::chrono::steady_clock::now();
            if (_armed) {
                if (now >= _deadline) {
                    _fired = true;
                    _armed = false;
                    // The interrupted code is still unwinding: that is no script outside the guard.
                    _beatDeadline = std::chrono::steady_clock::time_point::max();
                    // Done with the mutex still held. If disarm() could return between the flag
                    // and the interrupt, _guarded() might clear the interrupt before it is raised,
                    // and the next script would be stopped instead.
                    _engine->setInterrupted(true);
                }
            } else if (now >= _beatDeadline) {
                // The running test separates a runaway script from a slow event loop, and the flag
                // keeps a second stop from being queued until the first is taken.
                if (!_stoppedOutsideGuard && customJSEngineIsRunningScript(_engine)) {
                    _stoppedOutsideGuard = true;
                    _engine->setInterrupted(true);
                    QMetaObject::invokeMethod(_engine, "_onStoppedOutsideGuard", Qt::QueuedConnection);
                }
                // Look again one limit later: a stalled event loop is not by itself a runaway script.
                _beatDeadline = now + _limit;
            }
        }
    }

    CustomJSEngine* const _engine;
    std::mutex _mutex;
    std::condition_variable _condition;
    std::chrono::milliseconds _limit;
    bool _armed = false;
    bool _fired = false;
    bool _stoppedOutsideGuard = false;
    bool _stopping = false;
    std::chrono::steady_clock::time_point _deadline;
    std::chrono::steady_clock::time_point _beatDeadline;
    // Declared last: members are built in this order, and the thread uses the others as soon as it
    // starts.
    std::thread _thread;
};


CustomJSEngine::CustomJSEngine(QObject* parent)
    : QQmlEngine(parent)
{
    setNetworkAccessManagerFactory(&customJSEngineNetworkFactory());
    CustomJSEngineGuiProvider::install();
    customJSEngineRegistry().append(this);
    _watchdog = std::make_unique<CustomJSEngineWatchdog>(this, _scriptTimeLimit);
    _heartbeat = new QTimer(this);
    // Four beats fit into one limit, so a beat can come late without a stop: 1000 ms gives one
    // every 250 ms. Limits below 4 ms divide to 0 and are raised to 1 ms.
    _heartbeat->setInterval(qMax(1, _scriptTimeLimit / 4));
    connect(_heartbeat, &QTimer::timeout, this, [this] { _watchdog->beat(); });
    _heartbeat->start();

    _console = new CustomJSEngineConsole(this);
    _utils = new CustomJSEngineUtils(this);
    _orvalink = new CustomJSEngineOrvalink(this);
    _orvalink->setstrictMode(_strictMode);

    // Ownership stays with C++; otherwise the garbage collector could delete an object that has no
    // parent once script drops it.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    QJSEngine::setObjectOwnership(_console, QJSEngine::CppOwnership);
    QJSEngine::setObjectOwnership(_utils, QJSEngine::CppOwnership);
    QJSEngine::setObjectOwnership(_orvalink, QJSEngine::CppOwnership);

    // Set before _installGlobals(), which publishes the context as a global object.
    setcontext(new CustomJSEngineContext(this));

    // Qt.quit() merely emits this signal, as Qt.exit() does the next; here both end as a message,
    // and the script goes on running.
    connect(this, &QQmlEngine::quit, this,
            [this] { throwJavascript(tr("Qt.quit() has no effect when called in a script")); });
    connect(this, &QQmlEngine::exit, this,
            [this](int) { throwJavascript(tr("Qt.exit() has no effect when called in a script")); });

    _installGlobals();
}


CustomJSEngine::~CustomJSEngine()
{
    // Timers and their callbacks go first, while the engine is whole.
    delete _utils;
    _utils = nullptr;
    // Joins the thread before the base class is torn down, because the thread reads the engine and
    // can interrupt it.
    _watchdog.reset();
    customJSEngineRegistry().removeAll(this);
    customJSEngineRegistry().removeAll(nullptr);
}


void CustomJSEngine::setstrictMode(bool value)
{
    if (_strictMode == value)
        return;
    _strictMode = value;
    if (_orvalink != nullptr)
        _orvalink->setstrictMode(value);
    Q_EMIT strictModeChanged();
}


void CustomJSEngine::setscriptTimeLimit(int milliseconds)
{
    // Zero and negative limits become 1 ms. The value also appears in the error texts.
    _scriptTimeLimit = qMax(1, milliseconds);
    _watchdog->setLimit(_scriptTimeLimit);
    _heartbeat->setInterval(qMax(1, _scriptTimeLimit / 4));
}


template <typename F>
QJSValue CustomJSEngine::_guarded(F&& run)
{
    // Nested guarded code (a callback run from guarded code) shares the outer deadline.
    if (_guardDepth > 0)
        return run();
    // A stop outside guarded code may still await its queued report; without this call its
    // interrupt would end the new script at once.
    _onStoppedOutsideGuard();
    ++_guardDepth;
    _watchdog->arm();
    QJSValue result = run();
    const bool interrupted = _watchdog->disarm();
    --_guardDepth;
    // The deadline can pass just as the code ends, so the interrupt is cleared even when a value
    // came back; left set, it would stop the next script.
    if (interrupted || isInterrupted()) {
        setInterrupted(false);
        result = newErrorObject(QJSValue::GenericError,
                                tr("The script was stopped after running for %1 ms").arg(_scriptTimeLimit));
    }
    return result;
}


QJSValue CustomJSEngine::evaluateGuarded(const QString& program, const QString& fileName, int lineNumber)
{
    return _guarded([&] { return evaluate(program, fileName, lineNumber); });
}


QJSValue CustomJSEngine::callGuarded(const QJSValue& function, const QJSValueList& args)
{
    return _guarded([&] { return function.call(args); });
}


void CustomJSEngine::_onStoppedOutsideGuard()
{
    if (!_watchdog->takeStopOutsideGuard())
        return;
    setInterrupted(false);
    throwJavascript(0, tr("The script was stopped after running for %1 ms").arg(_scriptTimeLimit));
}


// Emits a message and raises no exception, so the calling script continues. The error object is
// made just for its lineNumber, which the engine fills in from the script line running now.
void CustomJSEngine::throwJavascript(const QString& message)
{
    const QJSValue probe = newErrorObject(QJSValue::GenericError, QString());
    Q_EMIT javascriptOutput(probe.property(QStringLiteral("lineNumber")).toInt(), QJSValue::GenericError, message,
                            {});
}


void CustomJSEngine::throwJavascript(int line, const QString& message)
{
    Q_EMIT javascriptOutput(line, QJSValue::GenericError, message, {});
}


void CustomJSEngine::throwJavascript(int line, QJSValue::ErrorType type, const QString& message,
                                     const QStringList& stack)
{
    Q_EMIT javascriptOutput(line, type, message, stack);
}


QString CustomJSEngine::errorMessage(const QJSValue& value)
{
    return value.isError() ? value.toString() : QString();
}


QPair<QString, QStringList> CustomJSEngine::contextAndPrettyPrintStack(const QJSValue& value)
{
    if (!value.isError())
        return {};
    QStringList lines = value.property(QStringLiteral("stack")).toString().split(QLatin1Char('\n'));
    if (lines.isEmpty())
        return {};
    static const QRegularExpression frameExpression(QStringLiteral("^(.*)@(.*):([-]?\\d+)$"));
    const auto isAnonymous = [](const QString& name) {
        return name.isEmpty() || name == QLatin1String("%entry");
    };

    QString contextText;
    const QRegularExpressionMatch first = frameExpression.match(lines.takeFirst());
    if (first.hasMatch()) {
        const QString name = first.captured(1);
        contextText = isAnonymous(name) ? tr("- at <anonymous>") : tr("- at '%1'").arg(name);
    }

    QStringList entries;
    for (const QString& line : std::as_const(lines)) {
        const QRegularExpressionMatch match = frameExpression.match(line);
        if (!match.hasMatch())
            continue;
        const QString name = match.captured(1);
        bool ok = false;
        const int lineNumber = match.captured(3).toInt(&ok);
        if (ok && lineNumber > 0)
            entries.append(isAnonymous(name) ? tr("- at <anonymous> (line %1)").arg(lineNumber)
                                             : tr("- at '%1' (line %2)").arg(name).arg(lineNumber));
        else
            entries.append(isAnonymous(name) ? tr("- at <anonymous>") : tr("- at '%1'").arg(name));
    }
    return {contextText, entries};
}


void CustomJSEngine::setcontext(CustomJSEngineContext* value)
{
    if (_context == value)
        return;
    // Unhooks the old context, so that its later destruction cannot clear the new pointer. The old
    // object is not deleted here.
    if (_context != nullptr)
        disconnect(_context, &QObject::destroyed, this, &CustomJSEngine::_oncontextDestroyed);
    _context = value;
    if (_context != nullptr) {
        QJSEngine::setObjectOwnership(_context, QJSEngine::CppOwnership);
        connect(_context, &QObject::destroyed, this, &CustomJSEngine::_oncontextDestroyed);
    }
    Q_EMIT contextChanged();
}


void CustomJSEngine::_oncontextDestroyed()
{
    _context = nullptr;
    Q_EMIT contextChanged();
}


void CustomJSEngine::_installGlobals()
{
    QJSValue global = globalObject();
    const QJSValue valueTypes = newQMetaObject(&IOValueType::staticMetaObject);
    global.setProperty(QStringLiteral("IOType"), newQMetaObject(&IOType::staticMetaObject));
    global.setProperty(QStringLiteral("IOValueType"), valueTypes);
    global.setProperty(QStringLiteral("IOPValueType"), valueTypes);
    global.setProperty(QStringLiteral("IOPConstraintType"), newQMetaObject(&IOConstraintType::staticMetaObject));
    global.setProperty(QStringLiteral("Context"), newQObject(_context));

    global.setProperty(QStringLiteral("Console"), newQObject(_console));
    const QJSValue utils = newQObject(_utils);
    global.setProperty(QStringLiteral("Utils"), utils);
    for (const char* name : {"btoa", "atob", "clearInterval", "clearTimeout"})
        global.setProperty(QLatin1String(name), utils.property(QLatin1String(name)));

    _orvalink->setstrictMode(_strictMode);
    global.setProperty(QStringLiteral("Orv"), newQObject(_orvalink));

    SystemViewManager& manager = SystemViewManager::instance();
    // The manager is shared with the rest of the program, so script garbage collection must not
    // delete it.
    QJSEngine::setObjectOwnership(&manager, QJSEngine::CppOwnership);
    global.setProperty(QStringLiteral("SystemViewManager"), newQObject(&manager));

    QFile file(customJSEnginePreludePath);
    QString prelude;
    // When the file cannot be opened the program text stays empty: it evaluates without an error,
    // the check function is then not found, and the manager is withdrawn below.
    if (file.open(QIODevice::ReadOnly | QIODevice::Text))
        prelude = QString::fromUtf8(file.readAll());
    // Comes after the globals above, so the prelude can use them. It runs without arm(), so just
    // the heartbeat's limit applies.
    const QJSValue result = evaluate(prelude, QString(), 1);
    if (result.isError())
        qWarning() << "CustomJSEngine: Uncaught exception in" << customJSEnginePreludePath << "at line"
                   << result.property(QStringLiteral("lineNumber")).toInt() << ":" << result.toString()
                   << ", stack=" << result.property(QStringLiteral("stack")).toString();

    // The manager's methods hold that the objects they take exist; a script
    // may hand them anything, so what it hands is checked first.
    const QJSValue guard = global.property(QStringLiteral("__checkObjectArguments"));
    if (guard.isCallable()) {
        // Replaces the raw object by what the prelude's function returns, given the name and the
        // table of argument positions to check.
        global.setProperty(QStringLiteral("SystemViewManager"),
                           guard.call({global.property(QStringLiteral("SystemViewManager")),
                                       QStringLiteral("SystemViewManager"),
                                       s_customJSEngineObjectArguments(*this, manager.metaObject())}));
    } else {
        qWarning() << "CustomJSEngine: the prelude" << customJSEnginePreludePath
                   << "gives no check of object arguments: SystemViewManager is not published to scripts";
        global.deleteProperty(QStringLiteral("SystemViewManager"));
    }
}
