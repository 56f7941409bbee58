/*
 * Reports page views, events and heartbeat pings through one process-wide client. The constructor
 * creates that client if none exists and the endpoint setting passes isUsableEndpoint(), and fills
 * in its dimensions once. Each sending method first asks _canSend(), which covers both a missing
 * client and a withdrawn opt-in. Page views and events from the track methods then restart the
 * timer, so a ping follows only after a quiet interval. Events are reported against _currentPage,
 * which trackPageView() updates.
 */
#include "analytics.h"

#include <QCoreApplication>
#include <QDebug>
#include <QHostAddress>
#include <QJSEngine>
#include <QLocale>
#include <QRegularExpression>
#include <QSysInfo>
#include <QThread>
#include <QUuid>

#include <cmath>

#include <TarnelFramework/global/piwiktracker.h>
#include <TarnelFramework/global/tarnelsettings.h>
#include <ZqQuick/misc/zqosutils.h>

const QString Analytics::GENERAL_CATEGORY = QStringLiteral("General");
const QString Analytics::EXTENSIONS_CATEGORY = QStringLiteral("Extensions");
const QString Analytics::SYSTEMVIEW_CATEGORY = QStringLiteral("SystemView");
const QString Analytics::SYSTEMVIEW_ACTIONS_CATEGORY = QStringLiteral("SystemView Actions");
const QString Analytics::LIBRARY_CATEGORY = QStringLiteral("Library");

namespace {

// One client for the whole process, whichever Analytics object created it; the
// guard turns a deleted client into "send nothing".
QPointer<PiwikTracker> s_analyticsTrackingClient;

const QString ANALYTICS_DEFAULT_PAGE = QStringLiteral("default");

bool s_analyticsIsLoopbackHost(const QString& host)
{
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

} // namespace


Analytics& Analytics::instance()
{
    static Analytics analytics;
    return analytics;
}


QObject* Analytics::qmlSingleton(QQmlEngine* engine, QJSEngine* scriptEngine)
{
    Q_UNUSED(engine)
    Q_UNUSED(scriptEngine)
    return &instance();
}


Analytics::Analytics()
    : QObject()
    , _currentPage(ANALYTICS_DEFAULT_PAGE)
{
    // instance() hands out a function-local static, which the QML garbage collector must not try
    // to delete.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);

    if (s_analyticsTrackingClient.isNull())
        _createTrackingClient();

    _heartbeatTimer.setInterval(HEARTBEAT_INTERVAL_MS);
    _heartbeatTimer.setSingleShot(false);
    connect(&_heartbeatTimer, &QTimer::timeout, this, &Analytics::_onHeartbeatTimeout);

    // Relaying the store's own signal also announces changes made directly in the settings, not
    // just those made through settrackingEnabled().
    connect(&TarnelSettings::instance(), &TarnelSettings::analyticsTrackingEnabledChanged, this,
            &Analytics::trackingEnabledChanged);
}


Analytics::~Analytics()
{
    _heartbeatTimer.stop();
    _heartbeatTimer.disconnect();
    // If the client was deleted earlier, the QPointer is null and this delete does nothing.
    delete s_analyticsTrackingClient.data();
}


void Analytics::_createTrackingClient()
{
    QCoreApplication* application = QCoreApplication::instance();
    // qFatal() ends the process, so the code below can rely on a non-null application.
    if (application == nullptr)
        qFatal("%s: error: the application object must exist (%s:%d)", Q_FUNC_INFO, __FILE__, __LINE__);

    TarnelSettings& settings = TarnelSettings::instance();
    const QString endpoint = settings.analyticsEndpoint().trimmed();
    if (endpoint.isEmpty())
        return;
    // Strict parsing makes a malformed endpoint an invalid URL instead of letting QUrl repair it,
    // so isUsableEndpoint() refuses it.
    const QUrl trackerUrl(endpoint, QUrl::StrictMode);
    if (!isUsableEndpoint(trackerUrl)) {
        qWarning().noquote() << Q_FUNC_INFO
                             << QStringLiteral("warning: usage-tracking endpoint '%1' refused: only https, or http to "
                                               "this machine, is accepted; nothing will be sent")
                                    .arg(endpoint);
        return;
    }

    s_analyticsTrackingClient = new PiwikTracker(application, trackerUrl, SITE_ID, visitorId(settings.tarnelUuid()));

    const ZqOSUtils& osUtils = ZqOSUtils::instance();
    const QString architecture = osUtils.emulateX8664() ? QStringLiteral("%1 emulated on ARM (%2)")
                                                        : QStringLiteral("%1 (%2)");
    s_analyticsTrackingClient->storeDimension(1, QCoreApplication::applicationVersion());
    s_analyticsTrackingClient->storeDimension(2, QLocale::system().name());
    s_analyticsTrackingClient->storeDimension(3, QSysInfo::prettyProductName());
    // Both placeholders are filled by one arg() call: "x86_64" and "windows" give "x86_64
    // (windows)".
    s_analyticsTrackingClient->storeDimension(4, architecture.arg(QSysInfo::currentCpuArchitecture(), QSysInfo::productType()));
    s_analyticsTrackingClient->storeDimension(5, processorDimension(osUtils.cpuName(), osUtils.cpuCores()));
    s_analyticsTrackingClient->storeDimension(6, memoryDimension(osUtils.physicalMemory()));
}


QString Analytics::generalCategory() const
{
    return GENERAL_CATEGORY;
}


QString Analytics::extensionsCategory() const
{
    return EXTENSIONS_CATEGORY;
}


QString Analytics::systemViewCategory() const
{
    return SYSTEMVIEW_CATEGORY;
}


QString Analytics::systemViewActionsCategory() const
{
    return SYSTEMVIEW_ACTIONS_CATEGORY;
}


bool Analytics::trackingEnabled() const
{
    // Read from the store each time: a reset of the settings withdraws the opt-in at once.
    return TarnelSettings::instance().analyticsTrackingEnabled();
}


void Analytics::settrackingEnabled(bool enabled)
{
    // The store signals the change, which is relayed as trackingEnabledChanged.
    TarnelSettings::instance().setanalyticsTrackingEnabled(enabled);
}


bool Analytics::heartbeatEnabled() const
{
    return _heartbeatEnabled;
}


void Analytics::setheartbeatEnabled(bool enabled)
{
    // Returning before the timer is touched means that setting true again neither restarts a
    // running interval nor revives a timer stopped by stopHeartbeat().
    if (_heartbeatEnabled == enabled)
        return;
    _heartbeatEnabled = enabled;
    if (enabled)
        _heartbeatTimer.start();
    else
        _heartbeatTimer.stop();
    Q_EMIT heartbeatEnabledChanged();
}


void Analytics::init()
{
    if (!_canSend())
        return;
    s_analyticsTrackingClient->sendPageView(ANALYTICS_DEFAULT_PAGE, QStringLiteral("Start application"));
    // From now on timeouts send pings. The flag stays false if nothing could be sent here, and
    // timeouts then send page views.
    _startSent = true;
}


void Analytics::applicationExit(int exitCode)
{
    if (_canSend()) {
        s_analyticsTrackingClient->sendEvent(_currentPage, GENERAL_CATEGORY, QStringLiteral("exit"),
                                             QStringLiteral("exitCode"), exitCode);
        _resetHeartbeat();
    }
    // Has to come after _resetHeartbeat(), which starts the timer again; it also runs when no exit
    // event could be sent.
    stopHeartbeat();
}


void Analytics::startHeartbeat()
{
    // On a timer that already runs, start() begins a new full interval.
    if (_heartbeatEnabled)
        _heartbeatTimer.start();
}


void Analytics::stopHeartbeat()
{
    _heartbeatTimer.stop();
}


bool Analytics::heartbeatActive() const
{
    return _heartbeatTimer.isActive();
}


void Analytics::trackPageView(const QString& page)
{
    // Set before the check, so that events sent after a later opt-in name the page that is current
    // by then.
    _currentPage = page;
    if (!_canSend())
        return;
    s_analyticsTrackingClient->sendPageView(page, QString());
    _resetHeartbeat();
}


void Analytics::trackEvent(const QString& category, const QString& action, const QString& name, int value)
{
    // The queued call enters this method again in the object's own thread, where the test is
    // false. Opt-in and current page are therefore evaluated on delivery, not when the caller
    // reported the event.
    if (QThread::currentThread() != thread()) {
        // Signal handlers and workers report here; the client and the timer belong to the GUI thread.
        QMetaObject::invokeMethod(
            this, [this, category, action, name, value]() { trackEvent(category, action, name, value); },
            Qt::QueuedConnection);
        return;
    }
    if (!_canSend())
        return;
    s_analyticsTrackingClient->sendEvent(_currentPage, category, action, name, value);
    _resetHeartbeat();
}


QString Analytics::visitorId(const QString& installationUuid)
{
    // "123e4567-e89b-12d3-a456-426614174000" becomes "123E4567E89B12D3". Text in braces does not
    // match, since only "-" is removed before the test.
    static const QRegularExpression hexDigitsPattern(QStringLiteral("^[A-Fa-f0-9]{16,}$"));
    QString digits = installationUuid.trimmed().remove(QLatin1Char('-'));
    if (!hexDigitsPattern.match(digits).hasMatch()) {
        qWarning().noquote() << QStringLiteral("tarnelUuid '%1' can not be used to generate a tracker ID. We will generate a new one")
                                    .arg(installationUuid);
        // Without braces, because a leading "{" would otherwise end up in the 16 characters kept
        // below.
        digits = QUuid::createUuid().toString(QUuid::WithoutBraces).trimmed().remove(QLatin1Char('-'));
    }
    return digits.left(16).toUpper();
}


QString Analytics::memoryDimension(quint64 bytes)
{
    const double gibibytes = static_cast<double>(bytes) / static_cast<double>(Q_UINT64_C(1) << 30);
    // 1610612736 bytes give "1.500"; 17000000000 bytes are about 15.83 GiB and give "16". A value
    // just under the limit, such as 1.9996, is printed as "2.000".
    if (gibibytes >= 2.0)
        return QString::number(std::round(gibibytes), 'f', 0);
    return QString::number(gibibytes, 'f', 3);
}


QString Analytics::processorDimension(const QString& cpuName, unsigned int cores)
{
    // Zero takes the singular form as well: 0 gives "0 core", 8 gives "8 cores".
    const QString coresText = cores <= 1 ? QStringLiteral("%1 core").arg(cores) : QStringLiteral("%1 cores").arg(cores);
    // One arg() call inserts both parts, so a "%2" inside the processor name is not taken for a
    // placeholder.
    return QStringLiteral("%1 (%2)").arg(cpuName, coresText);
}


bool Analytics::isUsableEndpoint(const QUrl& url)
{
    // The host is required before the scheme is looked at, so a bare "https:" is refused.
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QStringLiteral("https"))
        return true;
    // Clear text never leaves this machine.
    return scheme == QStringLiteral("http") && s_analyticsIsLoopbackHost(url.host());
}


PiwikTracker* Analytics::trackingClient() const
{
    return s_analyticsTrackingClient.data();
}


QTimer& Analytics::heartbeatTimer()
{
    return _heartbeatTimer;
}


void Analytics::_onHeartbeatTimeout()
{
    if (!_canSend())
        return;
    // Before init() has sent the start page view, a timeout reports the current page instead of a
    // ping. The timer repeats by itself, so neither branch restarts it.
    if (_startSent)
        s_analyticsTrackingClient->sendHeartbeatPing();
    else
        s_analyticsTrackingClient->sendPageView(_currentPage, QString());
}


bool Analytics::_canSend() const
{
    // Callers dereference the client right after a true result, so the null test must stay part of
    // this condition.
    return !s_analyticsTrackingClient.isNull() && trackingEnabled();
}


void Analytics::_resetHeartbeat()
{
    // Gives the next ping a full interval from now. A timer stopped by stopHeartbeat() runs again
    // after the next tracked request, unless the heartbeat is disabled.
    _heartbeatTimer.stop();
    if (_heartbeatEnabled)
        _heartbeatTimer.start();
}
