#ifndef LOGSTREAMMANAGER_H
#define LOGSTREAMMANAGER_H

#include <QObject>
#include <QString>

#include <ZqQuick/base/zqcustomitemlistmodel.h>
#include <ZqQuick/base/zqenumlistmodel.h>

#include <TarnelFramework/logs/logstream/tarnellogstreamquickview.h>
#include <TarnelFramework/logs/logtwrapper.h>
#include <TarnelFramework/tarnelframework_export.h>

class QJSEngine;
class QQmlEngine;
class RunningAgentInfo;

/**
 * @brief Opens and tracks the log-stream windows of running agents: one window
 * per agent, host and log endpoint.
 *
 * Process-wide singleton; native ownership towards QML. GUI thread.
 */
class TARNELFRAMEWORK_EXPORT LogStreamManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(AbstractZqCustomItemListModel* openedLogStreams READ openedLogStreams CONSTANT)
    Q_PROPERTY(AbstractZqEnumListModel* logTypes READ logTypes CONSTANT)

public:
    static LogStreamManager& instance();
    static QObject* qmlSingleton(QQmlEngine* engine, QJSEngine* scriptEngine);

    /// The open windows; a window that is destroyed drops out.
    AbstractZqCustomItemListModel* openedLogStreams() { return &_openedLogStreams; }
    ZqCustomItemListModel<TarnelLogStreamQuickView>& openedLogStreamsAsReference() { return _openedLogStreams; }
    /// Every log level: the possible types of the log views.
    AbstractZqEnumListModel* logTypes() { return &_logTypes; }
    ZqEnumListModel<LogTWrapper>& logTypesAsReference() { return _logTypes; }

    /**
     * @brief Shows the log of the agent @p instance (not null) published at
     * @p subscriberAddress ("tcp://<host ip>:<log port>") on @p hostName.
     *
     * The window that already follows the same agent UUID, host and address is
     * restored when minimised, raised and activated; else a new window opens.
     * Nothing opens, with a warning, when the agent's name, @p hostName or
     * @p subscriberAddress is empty.
     */
    Q_INVOKABLE void openLogStream(RunningAgentInfo* instance, const QString& hostName,
                                   const QString& subscriberAddress);

    /// Asks every open window to close; each one closed is deleted later with its stream.
    Q_INVOKABLE void closeAllLogStreams();

private:
    LogStreamManager();
    ~LogStreamManager() override;
    Q_DISABLE_COPY_MOVE(LogStreamManager)

    ZqCustomItemListModel<TarnelLogStreamQuickView> _openedLogStreams;
    ZqEnumListModel<LogTWrapper> _logTypes;
};

#endif // LOGSTREAMMANAGER_H
