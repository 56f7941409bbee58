#ifndef CUSTOMJSENGINE_H
#define CUSTOMJSENGINE_H

#include <QJSValue>
#include <QPair>
#include <QQmlEngine>
#include <QStringList>

#include <memory>

#include <TarnelFramework/snippets/snippetenginelogtype.h>
#include <TarnelFramework/tarnelframework_export.h>

class CustomJSEngineConsole;
class CustomJSEngineContext;
class CustomJSEngineOrvalink;
class CustomJSEngineUtils;
class CustomJSEngineWatchdog;
class QTimer;

/**
 * @brief The QML engine one snippet runs in: the "Context", "Console", "Utils"
 * and "Orv" objects with the prelude, every console line and script problem
 * sent out with its line, Qt.quit()/Qt.exit() refused.
 *
 * Snippet code comes from documents other people write: the engine has no
 * network (every request of its network access fails), Qt.openUrlExternally()
 * opens nothing while a snippet runs, and script is interrupted by a watchdog
 * after scriptTimeLimit() milliseconds: code run through evaluateGuarded()
 * or callGuarded() gets an error result, any other script (a function
 * connected to a signal) is stopped and reported as a script problem once
 * the event loop turns again. GUI thread.
 */
class TARNELFRAMEWORK_EXPORT CustomJSEngine : public QQmlEngine
{
    Q_OBJECT
    Q_PROPERTY(bool strictMode READ strictMode WRITE setstrictMode NOTIFY strictModeChanged)

public:
    /// Time a snippet's code, timer callback or signal handler may run at most.
    static constexpr int SCRIPT_TIME_LIMIT_MS = 3000;

    explicit CustomJSEngine(QObject* parent = nullptr);
    ~CustomJSEngine() override;

    CustomJSEngineContext* context() const { return _context; }
    bool strictMode() const { return _strictMode; }
    void setstrictMode(bool value);

    int scriptTimeLimit() const { return _scriptTimeLimit; }
    void setscriptTimeLimit(int milliseconds);

    /**
     * QJSEngine::evaluate() under the time limit: code still running at the
     * limit is stopped and the result is an error saying so.
     */
    QJSValue evaluateGuarded(const QString& program, const QString& fileName = QString(), int lineNumber = 1);
    /// QJSValue::call() under the time limit, as evaluateGuarded().
    QJSValue callGuarded(const QJSValue& function, const QJSValueList& args = {});

    /// Reports @p message at the line currently executing, without raising an exception.
    void throwJavascript(const QString& message);
    void throwJavascript(int line, const QString& message);
    void throwJavascript(int line, QJSValue::ErrorType type, const QString& message, const QStringList& stack);

    /// The text of @p value when it is an error, else "".
    static QString errorMessage(const QJSValue& value);
    /// Where an error arose ("- at 'name'" or "- at <anonymous>") and one line per calling frame.
    static QPair<QString, QStringList> contextAndPrettyPrintStack(const QJSValue& value);

Q_SIGNALS:
    void contextChanged();
    void strictModeChanged();
    void consoleOutput(int line, SnippetEngineLogType::Value logType, const QString& message);
    void javascriptOutput(int line, QJSValue::ErrorType errorType, const QString& message,
                          const QStringList& stackTrace);

protected:
    void setcontext(CustomJSEngineContext* value);

private Q_SLOTS:
    void _onStoppedOutsideGuard();

private:
    Q_DISABLE_COPY_MOVE(CustomJSEngine)

    void _installGlobals();
    void _oncontextDestroyed();
    template <typename F>
    QJSValue _guarded(F&& run);

    CustomJSEngineContext* _context = nullptr;
    bool _strictMode = true;
    int _scriptTimeLimit = SCRIPT_TIME_LIMIT_MS;
    int _guardDepth = 0;
    CustomJSEngineConsole* _console = nullptr;
    CustomJSEngineUtils* _utils = nullptr;
    CustomJSEngineOrvalink* _orvalink = nullptr;
    std::unique_ptr<CustomJSEngineWatchdog> _watchdog;
    QTimer* _heartbeat = nullptr;
};

#endif // CUSTOMJSENGINE_H
