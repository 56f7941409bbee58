#ifndef TARNELLOGSTREAMITEM_H
#define TARNELLOGSTREAMITEM_H

#include <QQuickItem>

#include <TarnelFramework/tarnelframework_export.h>

class LogStream;

/**
 * @brief Root item of a log-stream window's QML: holds the stream it shows.
 * The stream is not owned; it is cleared (with the signal) when destroyed.
 */
class TARNELFRAMEWORK_EXPORT TarnelLogStreamItem : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(LogStream* logStream READ logStream WRITE setlogStream NOTIFY logStreamChanged)

public:
    explicit TarnelLogStreamItem(QQuickItem* parent = nullptr);
    ~TarnelLogStreamItem() override;

    LogStream* logStream() const { return _logStream; }
    void setlogStream(LogStream* value);

Q_SIGNALS:
    void logStreamChanged();

private Q_SLOTS:
    void _onLogStreamDestroyed();

private:
    Q_DISABLE_COPY_MOVE(TarnelLogStreamItem)

    LogStream* _logStream = nullptr;
};

#endif // TARNELLOGSTREAMITEM_H
