#ifndef TARNELLOGSTREAMQUICKVIEW_H
#define TARNELLOGSTREAMQUICKVIEW_H

#include <TarnelFramework/plugins/tarnelquickview.h>

class LogStream;

/**
 * @brief Top-level window of one agent's log stream.
 *
 * Owns its stream and deletes it with itself; a stream destroyed elsewhere is
 * cleared (with the signal). When its QML has loaded and the root item is a
 * TarnelLogStreamItem, that item receives the stream. Like every component
 * view, a close that nobody refuses deletes the window later.
 */
class TARNELFRAMEWORK_EXPORT TarnelLogStreamQuickView : public TarnelQuickView
{
    Q_OBJECT
    Q_PROPERTY(LogStream* logStream READ logStream NOTIFY logStreamChanged)

public:
    /// @p logStream must not be null; the window takes it.
    explicit TarnelLogStreamQuickView(LogStream* logStream, QWindow* parent = nullptr);
    ~TarnelLogStreamQuickView() override;

    LogStream* logStream() const { return _logStream; }

    /// Smallest size of the window.
    static constexpr int MINIMUM_WIDTH = 545;
    static constexpr int MINIMUM_HEIGHT = 640;

Q_SIGNALS:
    void logStreamChanged();

protected:
    void _onSourceLoaded() override;

private Q_SLOTS:
    void _onLogStreamDestroyed();

private:
    Q_DISABLE_COPY_MOVE(TarnelLogStreamQuickView)

    LogStream* _logStream = nullptr;
};

#endif // TARNELLOGSTREAMQUICKVIEW_H
