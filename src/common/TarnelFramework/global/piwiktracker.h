#ifndef PIWIKTRACKER_H
#define PIWIKTRACKER_H

#include <QList>
#include <QMap>
#include <QNetworkReply>
#include <QObject>
#include <QPair>
#include <QSslError>
#include <QString>
#include <QUrl>

#include <TarnelFramework/tarnelframework_export.h>

class QCoreApplication;
class QNetworkAccessManager;

/**
 * @brief Fire-and-forget client of a Matomo tracking endpoint.
 *
 * Posts page views, events and heartbeat pings in the vocabulary of the Matomo
 * HTTP tracking API, each carrying the visitor id, a description of the
 * workstation and the stored custom dimensions. Requests are never queued,
 * retried or answered: network, HTTP and TLS failures end the request and
 * nothing else (TLS errors are logged).
 *
 * Whether anything may be sent at all (the user's opt-in, a safe endpoint) is
 * decided by Analytics, the only user of this class. GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT PiwikTracker : public QObject
{
    Q_OBJECT

public:
    /**
     * @brief Every request goes to @p trackerUrl for site @p siteId as visitor
     * @p clientId. The client becomes a child of @p application; without one it
     * has no application name and no screen resolution.
     */
    PiwikTracker(QCoreApplication* application, const QUrl& trackerUrl, int siteId, const QString& clientId);
    ~PiwikTracker() override;

    /// Adds or replaces the custom dimension @p index, sent with every later request.
    void storeDimension(int index, const QString& value);

    /// A page view of @p path; "action_name" is sent only when @p actionName is not empty.
    void sendPageView(const QString& path, const QString& actionName);

    /// An event on @p path; empty texts are left out, the value is always sent.
    void sendEvent(const QString& path, const QString& category, const QString& action, const QString& name, int value);

    /// Keeps the current visit alive.
    void sendHeartbeatPing();

public Q_SLOTS:
    /// Request failures are not acted upon.
    void replyError(QNetworkReply::NetworkError code);

private Q_SLOTS:
    void _onSslErrors(QNetworkReply* reply, const QList<QSslError>& errors);

private:
    using QueryItems = QList<QPair<QString, QString>>;

    QueryItems _commonQuery(const QString& path) const;
    void _post(const QueryItems& items);

    QNetworkAccessManager* _networkAccessManager = nullptr;
    QString _applicationName;
    QUrl _trackerUrl;
    int _siteId = 0;
    QString _clientId;
    QString _screenResolution;
    QString _userLanguage;
    QString _userAgent;
    QMap<int, QString> _dimensions;
};

#endif // PIWIKTRACKER_H
