#ifndef LOGSTREAM_H
#define LOGSTREAM_H

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <ZqQuick/base/zqcustomitemlistmodel.h>

#include <TarnelFramework/logs/log.h>
#include <TarnelFramework/tarnelframework_export.h>

struct _zactor_t;

/**
 * @brief The live log of one running agent.
 *
 * A subscriber socket on a thread of its own (a CZMQ actor) follows the agent's
 * log publisher; each message becomes a Log on the GUI thread, and the records
 * move into `logs` in batches, at most every 50 ms, so that a chatty agent
 * costs the views one model change per batch. `logs` keeps the newest 5000
 * records, oldest first, and owns them.
 *
 * The only crossing between the threads is logReceived(), queued to the GUI
 * thread. Destruction stops the actor and waits for its end before anything
 * of the stream is released, so no record is raised for a gone stream.
 *
 * Owned by the window that shows it; native ownership towards QML. GUI thread.
 */
class TARNELFRAMEWORK_EXPORT LogStream : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString agentName READ agentName WRITE setagentName NOTIFY agentNameChanged)
    Q_PROPERTY(QString agentUUID READ agentUUID WRITE setagentUUID NOTIFY agentUUIDChanged)
    Q_PROPERTY(QString hostName READ hostName WRITE sethostName NOTIFY hostNameChanged)
    Q_PROPERTY(QString subscriberAddress READ subscriberAddress WRITE setsubscriberAddress NOTIFY
                   subscriberAddressChanged)
    Q_PROPERTY(AbstractZqCustomItemListModel* logs READ logs CONSTANT)

public:
    /// Most records kept in `logs`, and waiting in the buffer.
    static constexpr int MAXIMUM_LOGS = 5000;
    /// Interval of the moves from the buffer into `logs`.
    static constexpr int FLUSH_INTERVAL_MS = 50;
    /// Bytes of a message decoded at most; the rest is dropped.
    static constexpr int MAXIMUM_MESSAGE_BYTES = 4096;

    /**
     * @brief Subscribes at once to @p subscriberAddress ("tcp://<ip>:<log port>").
     * @p agentName, @p hostName and @p subscriberAddress must not be empty.
     * An endpoint the subscriber cannot use leaves the stream without records.
     */
    LogStream(const QString& agentName, const QString& agentUUID, const QString& hostName,
              const QString& subscriberAddress, QObject* parent = nullptr);
    ~LogStream() override;

    QString agentName() const { return _agentName; }
    void setagentName(const QString& value);
    QString agentUUID() const { return _agentUUID; }
    void setagentUUID(const QString& value);
    QString hostName() const { return _hostName; }
    void sethostName(const QString& value);
    /// Read once by the subscriber when it starts: a later change does not reconnect.
    QString subscriberAddress() const { return _subscriberAddress; }
    void setsubscriberAddress(const QString& value);

    AbstractZqCustomItemListModel* logs() { return &_logs; }
    ZqCustomItemListModel<Log>& logsAsReference() { return _logs; }

    /// Removes and deletes every record of `logs`; records still waiting come at the next flush.
    Q_INVOKABLE void clearLogs();

    /**
     * @brief The text of a publisher's message from its first frame: the bytes before
     * the first zero byte, cut to MAXIMUM_MESSAGE_BYTES, decoded as UTF-8.
     */
    static QString decodeFrame(const QByteArray& frame);

    /**
     * @brief Splits a line "<publisher>;<level>;<text>[;<more text>...]": the text fields
     * are joined with ": " and a final line feed is removed. False, with the outputs
     * untouched, for a line without ";".
     */
    static bool parseLine(const QString& line, LogTWrapper::Value* level, QString* content);

Q_SIGNALS:
    void agentNameChanged();
    void agentUUIDChanged();
    void hostNameChanged();
    void subscriberAddressChanged();

    /// Raised on the subscriber's thread for each non-empty message.
    void logReceived(const QDateTime& dateTime, const QString& text);
    /// After each flush that moved records into `logs`.
    void modelUpdated();
    /// After clearLogs().
    void logsUpdated();

private Q_SLOTS:
    void _onLogReceived(const QDateTime& dateTime, const QString& text);
    void _timeoutTimerLogBuffer();

private:
    Q_DISABLE_COPY_MOVE(LogStream)

    QString _agentName;
    QString _agentUUID;
    QString _hostName;
    QString _subscriberAddress;
    ZqCustomItemListModel<Log> _logs;
    // Records received and not yet in `logs`, oldest first; owned.
    QList<Log*> _logBuffer;
    QTimer _timerLogBuffer;
    _zactor_t* _actor = nullptr;
};

#endif // LOGSTREAM_H
