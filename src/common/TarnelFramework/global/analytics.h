#ifndef ANALYTICS_H
#define ANALYTICS_H

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <TarnelFramework/tarnelframework_export.h>

class PiwikTracker;
class QQmlEngine;
class QJSEngine;

/**
 * @brief The one entry point through which Tarnel reports its use.
 *
 * Describes the workstation once in custom dimensions, keeps a visit alive with
 * a heartbeat and hands every page view and event to the process-wide tracking
 * client (PiwikTracker). Calls are cheap and never fail.
 *
 * Nothing leaves the machine unless the user opted in (trackingEnabled, stored
 * in the settings, false by default) and the endpoint setting held a usable URL
 * when the object was built: "https" to any host, or "http" to this machine
 * (127.0.0.0/8, ::1, "localhost"). Without a usable endpoint no client exists
 * for the whole run; an endpoint changed later takes effect at the next start.
 *
 * The heartbeat timer is restarted by every request, so a ping (before init():
 * a page view) goes out five minutes after the last request.
 *
 * GUI thread, except trackEvent(), which may be called from any thread and is
 * then posted from the GUI thread.
 */
class TARNELFRAMEWORK_EXPORT Analytics : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString generalCategory READ generalCategory CONSTANT)
    Q_PROPERTY(QString extensionsCategory READ extensionsCategory CONSTANT)
    Q_PROPERTY(QString systemViewCategory READ systemViewCategory CONSTANT)
    Q_PROPERTY(QString systemViewActionsCategory READ systemViewActionsCategory CONSTANT)

public:
    static const QString GENERAL_CATEGORY;
    static const QString EXTENSIONS_CATEGORY;
    static const QString SYSTEMVIEW_CATEGORY;
    static const QString SYSTEMVIEW_ACTIONS_CATEGORY;
    static const QString LIBRARY_CATEGORY;

    static constexpr int SITE_ID = 1;
    static constexpr int HEARTBEAT_INTERVAL_MS = 300000;

    /// The process-wide object, created on first use (the application object must exist).
    static Analytics& instance();

    /// QML singleton factory: the process-wide object, owned by C++.
    static QObject* qmlSingleton(QQmlEngine* engine, QJSEngine* scriptEngine);

    ~Analytics() override;

    QString generalCategory() const;
    QString extensionsCategory() const;
    QString systemViewCategory() const;
    QString systemViewActionsCategory() const;

    /// The user's stored opt-in; nothing is sent while false.
    bool trackingEnabled() const;
    /// Stores the user's choice in the settings.
    void settrackingEnabled(bool enabled);

    bool heartbeatEnabled() const;
    /// On a change, starts (true) or stops (false) the heartbeat.
    void setheartbeatEnabled(bool enabled);

    /// Sends the start page view ("Start application" on "default"); the heartbeat is left alone.
    void init();

    /// Sends the "General"/"exit" event with @p exitCode and stops the heartbeat.
    void applicationExit(int exitCode);

    void startHeartbeat();
    void stopHeartbeat();
    /// Whether a heartbeat is due (the timer runs).
    bool heartbeatActive() const;

    /// Makes @p page the current page, also while nothing is sent, and sends a page view of it.
    Q_INVOKABLE void trackPageView(const QString& page);

    /// Sends an event on the current page. Callable from any thread.
    Q_INVOKABLE void trackEvent(const QString& category, const QString& action, const QString& name = QString(), int value = 0);

    /**
     * @brief The visitor id derived from an installation UUID: its first 16 hexadecimal
     * digits in upper case once "-" are removed. A UUID with fewer digits is reported
     * and replaced by a random id, which is not stored.
     */
    static QString visitorId(const QString& installationUuid);

    /// Dimension 6: memory in GiB, whole from 2 GiB up (half away from zero), else 3 decimals.
    static QString memoryDimension(quint64 bytes);

    /// Dimension 5: processor name and "N core" or "N cores".
    static QString processorDimension(const QString& cpuName, unsigned int cores);

    /// Whether usage reports may be posted to @p url (https, or plain http to this machine).
    static bool isUsableEndpoint(const QUrl& url);

Q_SIGNALS:
    void trackingEnabledChanged();
    void heartbeatEnabledChanged();

protected:
    /// Only instance() and tests that start a new run construct the object.
    Analytics();

    /// The process-wide client, null when none was created or it has been deleted.
    PiwikTracker* trackingClient() const;
    QTimer& heartbeatTimer();

private Q_SLOTS:
    void _onHeartbeatTimeout();

private:
    Q_DISABLE_COPY_MOVE(Analytics)

    bool _canSend() const;
    void _resetHeartbeat();
    void _createTrackingClient();

    bool _heartbeatEnabled = true;
    QString _currentPage;
    bool _startSent = false;
    QTimer _heartbeatTimer;
};

#endif // ANALYTICS_H
