#ifndef CUSTOMJSENGINECONSOLE_H
#define CUSTOMJSENGINECONSOLE_H

#include <QJSValue>
#include <QVariantList>

#include <TarnelFramework/snippets/customjsengineextension.h>

/**
 * @brief The "Console" object of scripts: each call writes one console line of
 * its type, the arguments' texts joined with spaces (see jsValueToText()).
 * A line number of -1 means the caller's line is unknown.
 */
class TARNELFRAMEWORK_EXPORT CustomJSEngineConsole : public CustomJSEngineExtension
{
    Q_OBJECT

public:
    explicit CustomJSEngineConsole(CustomJSEngine* engine);
    ~CustomJSEngineConsole() override;

    Q_INVOKABLE void _log(const QJSValue& args, int lineNumber = -1);
    Q_INVOKABLE void _debug(const QJSValue& args, int lineNumber = -1);
    Q_INVOKABLE void _info(const QJSValue& args, int lineNumber = -1);
    Q_INVOKABLE void _warn(const QJSValue& args, int lineNumber = -1);
    Q_INVOKABLE void _error(const QJSValue& args, int lineNumber = -1);
    /// Nothing when @p condition holds; else an ASSERT line: the arguments, or "Assertion failed".
    Q_INVOKABLE void _assert(bool condition, const QJSValue& args, int lineNumber = -1);

private:
    Q_DISABLE_COPY_MOVE(CustomJSEngineConsole)

    void _output(SnippetEngineLogType::Value type, const QJSValue& args, int lineNumber);
    static QString _joined(const QJSValue& args);
};

#endif // CUSTOMJSENGINECONSOLE_H
