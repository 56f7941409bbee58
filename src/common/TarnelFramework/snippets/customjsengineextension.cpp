/*
 * Gives script-facing objects one route to their engine for console lines and script problems. A
 * problem is either reported, which emits a signal and lets the script go on, or raised with
 * throwError(), which the script sees as an exception. The notifyJavascriptIssue() overloads
 * choose between the two by line number.
 */
#include "customjsengineextension.h"

#include <TarnelFramework/snippets/customjsengine.h>

CustomJSEngineExtension::CustomJSEngineExtension(CustomJSEngine* engine)
    : QObject(engine)
    , _engine(engine)
{
    Q_ASSERT(engine != nullptr);
}


CustomJSEngineExtension::~CustomJSEngineExtension() = default;


CustomJSEngineContext* CustomJSEngineExtension::context() const
{
    // Asked from the engine on each call, so a context replaced later is seen at once.
    return _engine->context();
}


void CustomJSEngineExtension::consoleOutput(int line, SnippetEngineLogType::Value type, const QString& message)
{
    Q_EMIT _engine->consoleOutput(line, type, message);
}


void CustomJSEngineExtension::javascriptOutput(const QJSValue& value)
{
    if (!value.isError())
        return;
    const auto [contextText, stack] = CustomJSEngine::contextAndPrettyPrintStack(value);
    QString message = CustomJSEngine::errorMessage(value);
    // Both texts are filled in by one arg() call, so a "%2" inside the script's own message is not
    // taken for a placeholder.
    if (!contextText.isEmpty())
        message = QStringLiteral("%1 %2").arg(message, contextText);
    Q_EMIT _engine->javascriptOutput(value.property(QStringLiteral("lineNumber")).toInt(), value.errorType(),
                                     message, stack);
}


void CustomJSEngineExtension::javascriptOutput(const QString& message)
{
    _engine->throwJavascript(message);
}


void CustomJSEngineExtension::javascriptOutput(int line, const QString& message)
{
    _engine->throwJavascript(line, message);
}


void CustomJSEngineExtension::javascriptOutput(int line, QJSValue::ErrorType type, const QString& message,
                                               const QStringList& stack)
{
    Q_EMIT _engine->javascriptOutput(line, type, message, stack);
}


void CustomJSEngineExtension::notifyJavascriptIssue(int line, const QString& message)
{
    // Without a usable line the exception lets the script engine find the place itself.
    // throwError() returns normally, so the calling C++ code runs on and the script meets the
    // exception only once control is back with it.
    if (line <= 0)
        _engine->throwError(message);
    else
        _engine->throwJavascript(line, message);
}


void CustomJSEngineExtension::notifyJavascriptIssue(int line, QJSValue::ErrorType type, const QString& message)
{
    if (line <= 0)
        _engine->throwError(type, message);
    else
        Q_EMIT _engine->javascriptOutput(line, type, message, {});
}


void CustomJSEngineExtension::throwJavascriptError(const QString& message)
{
    _engine->throwError(message);
}


void CustomJSEngineExtension::throwJavascriptError(QJSValue::ErrorType type, const QString& message)
{
    _engine->throwError(type, message);
}


QString CustomJSEngineExtension::jsValueToText(const QJSValue& value)
{
    if (!value.isArray())
        return value.toString();
    const int length = value.property(QStringLiteral("length")).toInt();
    if (length <= 0)
        return QStringLiteral("[]");
    // Each element goes through this method again, so ["a", ["b", 1]] gives "[a,[b,1]]"; strings
    // get no quotes.
    QStringList parts;
    parts.reserve(length);
    for (int i = 0; i < length; ++i)
        parts.append(jsValueToText(value.property(quint32(i))));
    return QLatin1Char('[') + parts.join(QLatin1Char(',')) + QLatin1Char(']');
}
