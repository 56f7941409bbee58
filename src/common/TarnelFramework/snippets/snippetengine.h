#ifndef SNIPPETENGINE_H
#define SNIPPETENGINE_H

#include <QJSValue>
#include <QList>
#include <QObject>
#include <QQmlError>

#include <ZqQuick/base/zqcustomitemlistmodel.h>

#include <TarnelFramework/snippets/snippetenginelog.h>
#include <TarnelFramework/tarnelframework_export.h>

class CustomJSEngine;
class Snippet;
class SystemViewToolInstance;

/**
 * @brief Runs one snippet for one snippet tool instance: a fresh script engine
 * evaluates the code whenever the instance, the snippet or its code changes,
 * and stays alive for the script's timers and signal handlers until the next
 * evaluation. Everything the script writes or does wrong becomes a log entry;
 * the log keeps the last LOGS_MAXIMUM entries. GUI thread.
 *
 * The host clears isInRunningInstance on the instance's IOs at
 * evaluationStarted() (the "Orv" object counts flagged IOs as taken).
 */
class TARNELFRAMEWORK_EXPORT SnippetEngine : public QObject
{
    Q_OBJECT
    Q_PROPERTY(AbstractZqCustomItemListModel* logs READ logs CONSTANT)

public:
    static constexpr int LOGS_MAXIMUM = 250;

    explicit SnippetEngine(QObject* parent = nullptr);
    ~SnippetEngine() override;

    SystemViewToolInstance* instance() const { return _instance; }
    void setinstance(SystemViewToolInstance* value);
    Snippet* snippet() const { return _snippet; }
    void setsnippet(Snippet* value);

    AbstractZqCustomItemListModel* logs() { return &_logs; }
    const ZqCustomItemListModel<SnippetEngineLog>& logsAsReference() const { return _logs; }
    /// The engine of the last evaluation, or null.
    CustomJSEngine* engine() const { return _engine; }

    void evaluate();

public Q_SLOTS:
    void clearLogs();

Q_SIGNALS:
    void instanceChanged();
    void snippetChanged();
    void evaluationStarted();
    void evaluationFinished(bool succeeded);
    void logsUpdated();

private Q_SLOTS:
    void _evaluate();

private:
    Q_DISABLE_COPY_MOVE(SnippetEngine)

    void _clear();
    void _addLog(SnippetEngineLog* log);
    void _onConsoleOutput(int line, SnippetEngineLogType::Value type, const QString& message);
    void _onJavascriptOutput(int line, QJSValue::ErrorType errorType, const QString& message,
                             const QStringList& stackTrace);
    void _onEngineWarnings(const QList<QQmlError>& warnings);
    void _oninstanceDestroyed();
    void _onsnippetDestroyed();

    SystemViewToolInstance* _instance = nullptr;
    Snippet* _snippet = nullptr;
    CustomJSEngine* _engine = nullptr;
    ZqCustomItemListModel<SnippetEngineLog> _logs;
};

#endif // SNIPPETENGINE_H
