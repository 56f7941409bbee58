#ifndef CUSTOMJSENGINEEXTENSION_H
#define CUSTOMJSENGINEEXTENSION_H

#include <QJSValue>
#include <QObject>
#include <QStringList>

#include <TarnelFramework/snippets/snippetenginelogtype.h>
#include <TarnelFramework/tarnelframework_export.h>

class CustomJSEngine;
class CustomJSEngineContext;

/**
 * @brief Common base of the objects a script engine installs for scripts
 * (console, timers, agent-framework object): a child of its engine, which it
 * keeps, with shortcuts to report console lines and script problems through it.
 */
class TARNELFRAMEWORK_EXPORT CustomJSEngineExtension : public QObject
{
    Q_OBJECT

public:
    /// @p engine must not be null; it becomes the parent.
    explicit CustomJSEngineExtension(CustomJSEngine* engine);
    ~CustomJSEngineExtension() override;

    CustomJSEngine* engine() const { return _engine; }
    CustomJSEngineContext* context() const;

    void consoleOutput(int line, SnippetEngineLogType::Value type, const QString& message);
    /// Nothing unless @p value is an error: then its text, context, line and stack are reported.
    void javascriptOutput(const QJSValue& value);
    /// Reports @p message at the line currently executing.
    void javascriptOutput(const QString& message);
    void javascriptOutput(int line, const QString& message);
    void javascriptOutput(int line, QJSValue::ErrorType type, const QString& message, const QStringList& stack);
    /// With a line of 0 or less a real exception is raised in the script, else a report at @p line.
    void notifyJavascriptIssue(int line, const QString& message);
    void notifyJavascriptIssue(int line, QJSValue::ErrorType type, const QString& message);
    void throwJavascriptError(const QString& message);
    void throwJavascriptError(QJSValue::ErrorType type, const QString& message);

    /// Text of a script value for the console: arrays print as "[a,b]" (nested alike), the rest with toString().
    static QString jsValueToText(const QJSValue& value);

private:
    Q_DISABLE_COPY_MOVE(CustomJSEngineExtension)

    CustomJSEngine* _engine;
};

#endif // CUSTOMJSENGINEEXTENSION_H
