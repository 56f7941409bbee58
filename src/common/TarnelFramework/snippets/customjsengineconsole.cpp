/*
 * Turns script logging calls into console lines. The methods for the plain log types hand their
 * arguments and the caller's line to _output(), which joins them into one text and emits it
 * through the base class as the engine's consoleOutput signal. _assert() goes its own way, because
 * it stays silent on success and has a default text.
 */
#include "customjsengineconsole.h"

CustomJSEngineConsole::CustomJSEngineConsole(CustomJSEngine* engine)
    : CustomJSEngineExtension(engine)
{
}


CustomJSEngineConsole::~CustomJSEngineConsole() = default;


void CustomJSEngineConsole::_log(const QJSValue& args, int lineNumber)
{
    _output(SnippetEngineLogType::CONSOLE_LOG, args, lineNumber);
}


void CustomJSEngineConsole::_debug(const QJSValue& args, int lineNumber)
{
    _output(SnippetEngineLogType::CONSOLE_DEBUG, args, lineNumber);
}


void CustomJSEngineConsole::_info(const QJSValue& args, int lineNumber)
{
    _output(SnippetEngineLogType::CONSOLE_INFO, args, lineNumber);
}


void CustomJSEngineConsole::_warn(const QJSValue& args, int lineNumber)
{
    _output(SnippetEngineLogType::CONSOLE_WARN, args, lineNumber);
}


void CustomJSEngineConsole::_error(const QJSValue& args, int lineNumber)
{
    _output(SnippetEngineLogType::CONSOLE_ERROR, args, lineNumber);
}


void CustomJSEngineConsole::_assert(bool condition, const QJSValue& args, int lineNumber)
{
    if (condition)
        return;
    // No arguments, or a single empty string, give an empty text, which the default message then
    // replaces.
    const QString text = _joined(args);
    consoleOutput(lineNumber, SnippetEngineLogType::CONSOLE_ASSERT, text.isEmpty() ? tr("Assertion failed") : text);
}


void CustomJSEngineConsole::_output(SnippetEngineLogType::Value type, const QJSValue& args, int lineNumber)
{
    consoleOutput(lineNumber, type, _joined(args));
}


QString CustomJSEngineConsole::_joined(const QJSValue& args)
{
    // An array is taken as the argument list and only this outer level is joined with spaces:
    // ["a", [1, 2]] gives "a [1,2]". Any other value is printed as a single argument.
    if (!args.isArray())
        return args.isUndefined() ? QString() : jsValueToText(args);
    const int count = args.property(QStringLiteral("length")).toInt();
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts.append(jsValueToText(args.property(quint32(i))));
    return texts.join(QLatin1Char(' '));
}
