/*
 * A repeating timer drives sendRequest(), and each finished reply comes back through the manager
 * to replyFinished(), the one place that turns an answer into state. Aborted replies take the same
 * path and fall out there as errors. The pending flag makes the first accepted page stick until an
 * answer of "not found" clears it.
 */
#include "corvantanewsreader.h"

#include <QDebug>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslError>
#include <QUrl>

#include <TarnelFramework/global/analytics.h>
#include <TarnelFramework/global/tarnelsettings.h>


CorvantaNewsReader::CorvantaNewsReader(QObject* parent)
    : QObject(parent)
    , _networkAccessManager(new QNetworkAccessManager(this))
{
    connect(_networkAccessManager, &QNetworkAccessManager::finished, this, &CorvantaNewsReader::replyFinished);
    // A page is never taken over a connection with certificate errors.
    connect(_networkAccessManager, &QNetworkAccessManager::sslErrors, this,
            [](QNetworkReply* reply, const QList<QSslError>& errors) {
                qWarning().noquote() << "News page refused:" << errors.size() << "certificate error(s)";
                reply->abort();
            });

    // The timer first fires after a full interval, so the first poll is sent by hand. The
    // manager's signals are already connected at this point.
    sendRequest();

    _pollTimer.setInterval(POLL_INTERVAL_MS);
    _pollTimer.setSingleShot(false);
    connect(&_pollTimer, &QTimer::timeout, this, &CorvantaNewsReader::sendRequest);
    _pollTimer.start();
}


CorvantaNewsReader::~CorvantaNewsReader()
{
    _pollTimer.stop();
    // Replies still running are aborted with their manager, before this object is half gone.
    _networkAccessManager->disconnect(this);
    delete _networkAccessManager;
}


std::optional<QString> CorvantaNewsReader::pageFromBody(const QByteArray& body)
{
    if (body.size() > MAXIMUM_PAGE_BYTES)
        return std::nullopt;
    return QString::fromUtf8(body);
}


void CorvantaNewsReader::sendRequest()
{
    const QString endpoint = TarnelSettings::instance().newsEndpoint();
    if (endpoint.isEmpty())
        return;
    const QUrl url(endpoint);
    if (!Analytics::isUsableEndpoint(url)) {
        qWarning().noquote() << QStringLiteral("News endpoint '%1' refused: only https, or http to this machine, "
                                               "is accepted")
                                    .arg(endpoint);
        return;
    }
    QNetworkReply* reply = _networkAccessManager->get(QNetworkRequest(url));
    // The total is -1 while the length is unknown, so the received count must be tested too. A
    // declared oversize total stops the download early.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        if (received > MAXIMUM_PAGE_BYTES || total > MAXIMUM_PAGE_BYTES)
            reply->abort();
    });
}


void CorvantaNewsReader::replyFinished(QNetworkReply* reply)
{
    if (reply == nullptr)
        return;
    // The reply is still emitting its signal here, so deleting it directly would be wrong; the
    // event loop does it later.
    reply->deleteLater();

    // Tested before the general error check, because this one error has an effect even while a
    // notification is pending.
    if (reply->error() == QNetworkReply::ContentNotFoundError) {
        sethasNewNotification(false);
        sethtml(QString());
        return;
    }
    if (reply->error() != QNetworkReply::NoError || _hasNewNotification)
        return;
    // One byte beyond the limit is requested so that an oversize body shows: 1048576 bytes are
    // accepted, while 1048577 make pageFromBody() return nothing instead of a cut page.
    const std::optional<QString> page = pageFromBody(reply->read(MAXIMUM_PAGE_BYTES + 1));
    if (!page.has_value())
        return;
    sethasNewNotification(true);
    sethtml(*page);
    // Emitted last, so its receivers find the flag and the html already updated.
    Q_EMIT newNotification();
}


void CorvantaNewsReader::sethtml(const QString& html)
{
    if (_html == html)
        return;
    _html = html;
    Q_EMIT htmlChanged();
}


void CorvantaNewsReader::sethasNewNotification(bool hasNewNotification)
{
    if (_hasNewNotification == hasNewNotification)
        return;
    _hasNewNotification = hasNewNotification;
    Q_EMIT hasNewNotificationChanged();
}
