/*
 * Runs a snippet in a script engine built anew for each evaluation and turns what the script
 * prints, throws or misuses into log entries. Setting another instance or snippet, or editing the
 * snippet's code, leads to _evaluate(), which drops the old engine and log and, if both inputs are
 * set, creates, connects and runs a new engine. The engine's signals end in _addLog(), which keeps
 * the log bounded. When an input is destroyed, its pointer is reset and the last engine stays
 * until the next evaluation or the destructor.
 */
#include "snippetengine.h"

#include <QDateTime>

#include <TarnelFramework/document/library/snippet.h>
#include <TarnelFramework/document/views/systemviewtoolinstance.h>
#include <TarnelFramework/snippets/customjsengine.h>
#include <TarnelFramework/snippets/customjsenginecontext.h>

SnippetEngine::SnippetEngine(QObject* parent)
    : QObject(parent)
{
    // Explicit C++ ownership keeps a script engine's garbage collector from deleting this object,
    // even when it has no parent.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}


SnippetEngine::~SnippetEngine()
{
    _clear();
}


void SnippetEngine::setinstance(SystemViewToolInstance* value)
{
    if (_instance == value)
        return;
    // Left connected, the old instance would reset _instance on its destruction although the
    // pointer already names another object.
    if (_instance != nullptr)
        disconnect(_instance, &QObject::destroyed, this, &SnippetEngine::_oninstanceDestroyed);
    _instance = value;
    if (_instance != nullptr)
        connect(_instance, &QObject::destroyed, this, &SnippetEngine::_oninstanceDestroyed);
    Q_EMIT instanceChanged();
    _evaluate();
}


void SnippetEngine::setsnippet(Snippet* value)
{
    if (_snippet == value)
        return;
    if (_snippet != nullptr) {
        // An old snippet left connected would rerun the current one at every edit of its own code.
        disconnect(_snippet, &QObject::destroyed, this, &SnippetEngine::_onsnippetDestroyed);
        disconnect(_snippet, &Snippet::codeChanged, this, &SnippetEngine::_evaluate);
    }
    _snippet = value;
    if (_snippet != nullptr) {
        connect(_snippet, &QObject::destroyed, this, &SnippetEngine::_onsnippetDestroyed);
        connect(_snippet, &Snippet::codeChanged, this, &SnippetEngine::_evaluate);
    }
    Q_EMIT snippetChanged();
    _evaluate();
}


void SnippetEngine::evaluate()
{
    _evaluate();
}


void SnippetEngine::clearLogs()
{
    _logs.deleteAllItems();
    Q_EMIT logsUpdated();
}


void SnippetEngine::_evaluate()
{
    // Comes before the null check, so that taking away one input also ends the old script and
    // empties the log.
    _clear();
    if (_instance == nullptr || _snippet == nullptr)
        return;
    // No engine exists yet: receivers can prepare the instance before any script code runs.
    Q_EMIT evaluationStarted();

    _engine = new CustomJSEngine(this);
    // Connected before the evaluation, or output written by the snippet's top-level code would be
    // lost.
    connect(_engine, &CustomJSEngine::consoleOutput, this, &SnippetEngine::_onConsoleOutput);
    connect(_engine, &CustomJSEngine::javascriptOutput, this, &SnippetEngine::_onJavascriptOutput);
    connect(_engine, &QQmlEngine::warnings, this, &SnippetEngine::_onEngineWarnings);
    Q_ASSERT(_engine->context() != nullptr);
    _engine->context()->setinstance(_instance);

    const QJSValue result =
        _engine->evaluateGuarded(_snippet->code(), QStringLiteral("snippet(%1)").arg(_snippet->name()), 1);
    const bool failed = result.isError();
    if (failed) {
        const auto [contextText, stack] = CustomJSEngine::contextAndPrettyPrintStack(result);
        QString message = CustomJSEngine::errorMessage(result);
        if (!contextText.isEmpty())
            message = QStringLiteral("%1 %2").arg(message, contextText);
        _onJavascriptOutput(result.property(QStringLiteral("lineNumber")).toInt(), result.errorType(), message,
                            stack);
    }
    // Sent after the error was logged, so that receivers already find it in the log.
    Q_EMIT evaluationFinished(!failed);
}


void SnippetEngine::_clear()
{
    if (_engine != nullptr) {
        // Cut off first, so that nothing emitted during the engine's destruction adds an entry.
        disconnect(_engine, nullptr, this, nullptr);
        delete _engine;
        _engine = nullptr;
    }
    _logs.deleteAllItems();
}


void SnippetEngine::_addLog(SnippetEngineLog* log)
{
    Q_ASSERT(log != nullptr);
    // At 250 entries the first row goes, which leaves 249, and the append below makes it 250
    // again.
    if (_logs.count() >= LOGS_MAXIMUM) {
        SnippetEngineLog* oldest = _logs.toList().constFirst();
        _logs.removeRows(0, 1);
        // Deferred, because a view may still be using the entry in the current event.
        oldest->deleteLater();
    }
    QJSEngine::setObjectOwnership(log, QJSEngine::CppOwnership);
    _logs.append(log);
    Q_EMIT logsUpdated();
}


void SnippetEngine::_onConsoleOutput(int line, SnippetEngineLogType::Value type, const QString& message)
{
    _addLog(new SnippetEngineLog(QDateTime::currentDateTime(), type, message, line, {}));
}


void SnippetEngine::_onJavascriptOutput(int line, QJSValue::ErrorType errorType, const QString& message,
                                        const QStringList& stackTrace)
{
    Q_UNUSED(errorType)
    _addLog(new SnippetEngineLog(QDateTime::currentDateTime(), SnippetEngineLogType::JAVASCRIPT, message, line,
                                 stackTrace));
}


void SnippetEngine::_onEngineWarnings(const QList<QQmlError>& warnings)
{
    for (const QQmlError& warning : warnings)
        _addLog(new SnippetEngineLog(QDateTime::currentDateTime(), SnippetEngineLogType::JAVASCRIPT,
                                     warning.description(), warning.line(), {}));
}


void SnippetEngine::_oninstanceDestroyed()
{
    // The sender is already in its QObject destructor, so the pointer must not be used any more,
    // not even to disconnect.
    _instance = nullptr;
    Q_EMIT instanceChanged();
}


void SnippetEngine::_onsnippetDestroyed()
{
    _snippet = nullptr;
    Q_EMIT snippetChanged();
}
