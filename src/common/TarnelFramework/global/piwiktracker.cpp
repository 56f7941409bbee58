/*
 * Reports usage to a Matomo endpoint as form-encoded POST requests. The constructor reads the
 * application name, screen, locale and system description once, so later changes to them are not
 * picked up. A send method takes the shared parameters from _commonQuery, appends its own and
 * passes the list to _post, which encodes and sends it. Custom dimensions are the state that
 * changes between sends, so a dimension has to be stored before the request that should carry it.
 */
#include "piwiktracker.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QScreen>
#include <QSysInfo>
#include <QTime>

PiwikTracker::PiwikTracker(QCoreApplication* application, const QUrl& trackerUrl, int siteId, const QString& clientId)
    : QObject(application)
    , _networkAccessManager(new QNetworkAccessManager(this))
    , _trackerUrl(trackerUrl)
    , _siteId(siteId)
    , _clientId(clientId)
{
    // No code here keeps or deletes a reply, so the manager must do it; otherwise finished replies
    // would pile up under it for the life of the tracker.
    _networkAccessManager->setAutoDeleteReplies(true);

    if (application != nullptr) {
        _applicationName = QCoreApplication::applicationName();
        // A console application has no screens.
        if (qobject_cast<QGuiApplication*>(application) != nullptr) {
            // The primary screen can be null even in a GUI application; the resolution then stays
            // empty and _commonQuery leaves "res" out.
            if (const QScreen* screen = QGuiApplication::primaryScreen()) {
                const QRect geometry = screen->geometry();
                _screenResolution = QStringLiteral("%1x%2").arg(geometry.width()).arg(geometry.height());
            }
        }
    }

    // A system locale of "fr_FR" becomes "fr-fr". This has to precede the user agent, which embeds
    // the result.
    _userLanguage = QLocale::system().name().toLower().replace(QLatin1Char('_'), QLatin1Char('-'));
    _userAgent = QStringLiteral("Mozilla/5.0 (%1, %2; %3) Piwik/0.1 (Qt/%4 )")
                     .arg(QSysInfo::prettyProductName(), QSysInfo::currentCpuArchitecture(), _userLanguage,
                          QString::fromLatin1(qVersion()));

    // The slot only logs. Since it never calls ignoreSslErrors(), the connection with the faulty
    // certificate is still refused.
    connect(_networkAccessManager, &QNetworkAccessManager::sslErrors, this, &PiwikTracker::_onSslErrors);
}


PiwikTracker::~PiwikTracker() = default;


void PiwikTracker::storeDimension(int index, const QString& value)
{
    _dimensions.insert(index, value);
}


void PiwikTracker::sendPageView(const QString& path, const QString& actionName)
{
    QueryItems items = _commonQuery(path);
    if (!actionName.isEmpty())
        items.append({QStringLiteral("action_name"), actionName});
    _post(items);
}


void PiwikTracker::sendEvent(const QString& path, const QString& category, const QString& action, const QString& name, int value)
{
    QueryItems items = _commonQuery(path);
    if (!category.isEmpty())
        items.append({QStringLiteral("e_c"), category});
    if (!action.isEmpty())
        items.append({QStringLiteral("e_a"), action});
    if (!name.isEmpty())
        items.append({QStringLiteral("e_n"), name});
    items.append({QStringLiteral("e_v"), QString::number(value)});
    _post(items);
}


void PiwikTracker::sendHeartbeatPing()
{
    // With an empty path the page address ends at the slash after the application name.
    QueryItems items = _commonQuery(QString());
    items.append({QStringLiteral("ping"), QStringLiteral("1")});
    _post(items);
}


void PiwikTracker::replyError(QNetworkReply::NetworkError code)
{
    Q_UNUSED(code)
}


void PiwikTracker::_onSslErrors(QNetworkReply* reply, const QList<QSslError>& errors)
{
    qWarning().noquote() << QStringLiteral("Matomo: SSL errors, url=") + reply->url().toString();
    for (const QSslError& error : errors)
        qWarning().noquote() << QStringLiteral("- ") + error.errorString();
}


PiwikTracker::QueryItems PiwikTracker::_commonQuery(const QString& path) const
{
    QueryItems items;
    items.append({QStringLiteral("idsite"), QString::number(_siteId)});
    items.append({QStringLiteral("_id"), _clientId});
    items.append({QStringLiteral("cid"), _clientId});
    // Both values go into one arg() call, so a "%1" inside the application name is not taken for a
    // placeholder. Escaping is left to _post; doing it here as well would encode the address
    // twice.
    items.append({QStringLiteral("url"), QStringLiteral("http://%1/%2").arg(_applicationName, path)});
    items.append({QStringLiteral("rec"), QStringLiteral("1")});
    items.append({QStringLiteral("apiv"), QStringLiteral("1")});
    if (!_screenResolution.isEmpty())
        items.append({QStringLiteral("res"), _screenResolution});
    if (!_userAgent.isEmpty())
        items.append({QStringLiteral("ua"), _userAgent});
    if (!_userLanguage.isEmpty())
        items.append({QStringLiteral("lang"), _userLanguage});
    for (auto it = _dimensions.cbegin(); it != _dimensions.cend(); ++it)
        items.append({QStringLiteral("dimension%1").arg(it.key()), it.value()});

    // The clock is read once: separate readings around 10:59:59 could combine hour 10 with minute
    // 0.
    const QTime now = QTime::currentTime();
    items.append({QStringLiteral("h"), QString::number(now.hour())});
    items.append({QStringLiteral("m"), QString::number(now.minute())});
    items.append({QStringLiteral("s"), QString::number(now.second())});
    // Draws from 0 to 999999 and pads to six digits, so 42 is sent as "000042".
    items.append({QStringLiteral("rand"),
                  QStringLiteral("%1").arg(QRandomGenerator::global()->bounded(1000000), 6, 10, QLatin1Char('0'))});
    return items;
}


void PiwikTracker::_post(const QueryItems& items)
{
    // Every character outside the unreserved set is escaped, "+" and "&" included:
    // a form decoder would otherwise read them as a space or a separator.
    QByteArray body;
    for (const auto& [key, value] : items) {
        // The body is empty only before the first pair, so the separator falls between pairs:
        // "idsite=3&_id=...".
        if (!body.isEmpty())
            body.append('&');
        body.append(QUrl::toPercentEncoding(key));
        body.append('=');
        body.append(QUrl::toPercentEncoding(value));
    }

    QNetworkRequest request(_trackerUrl);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    QNetworkReply* reply = _networkAccessManager->post(request, body);
    connect(reply, &QNetworkReply::errorOccurred, this, &PiwikTracker::replyError);
}
