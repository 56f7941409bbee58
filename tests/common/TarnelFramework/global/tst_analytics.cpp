/*
 * Runs the analytics object against a local tracking server and checks which requests are posted,
 * when, and with which fields. A sending test builds an AnalyticsRun on its stack, calls it, and
 * waits in _receiveExactly() until the shared _server has the expected number of requests. The
 * settings store is one object for the whole process, so init() wipes and refills it before each
 * test, and tests that need another endpoint or uuid write it before they construct their run. The
 * endpoint check, the visitor id and the memory and processor texts are also tested directly as
 * static functions.
 */
#include <QHostAddress>
#include <QLocale>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <cmath>

#include <TarnelFramework/global/analytics.h>
#include <TarnelFramework/global/piwiktracker.h>
#include <TarnelFramework/global/tarnelsettings.h>
#include <ZqQuick/misc/zqosutils.h>

#include "trackingserver.h"

namespace {

const QString ORGANIZATION = QStringLiteral("TarnelTests");
const QString APPLICATION = QStringLiteral("tst_analytics");
// Upper case only: an id sent with lower-case hexadecimal digits fails.
const QRegularExpression VISITOR_ID_PATTERN(QStringLiteral("^[0-9A-F]{16}$"));
// Exactly six digits, so a smaller number would have to arrive with leading zeros.
const QRegularExpression RAND_PATTERN(QStringLiteral("^[0-9]{6}$"));
// Shares the server's constant, so the silent wait in heartbeatTimerFiresOnItsOwn() changes along
// with it.
const int QUIET_MS = TrackingServer::QUIET_MS;

// A new run of the program: a fresh analytics object with its own tracking client.
class AnalyticsRun : public Analytics
{
public:
    // The using declarations after it give tests public access to the timer and the client, even
    // where the base class keeps them protected.
    AnalyticsRun() = default;
    using Analytics::heartbeatTimer;
    using Analytics::trackingClient;
};

} // namespace

// Qt Test runs the private slots in the order of declaration: initTestCase() once, then init()
// before each test function and each data row. A slot ending in _data fills the table for the slot
// of the same name.
class TestAnalytics : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void nothingIsSentWithoutOptIn();
    void nothingIsSentWithoutUsableEndpoint();
    void usableEndpoints_data();
    void usableEndpoints();
    void requestsInTheTrackingVocabulary();
    void textsSurviveTheFormEncoding();
    void pageViewWhileOffIsRememberedForLaterEvents();
    void visitorIdFromTheInstallationUuid_data();
    void visitorIdFromTheInstallationUuid();
    void unusableInstallationUuidGivesAFreshIdEachRun();
    void memoryDimension_data();
    void memoryDimension();
    void processorDimension();
    void heartbeatTimeoutSendsPageViewThenPing();
    void heartbeatTimerFollowsRequestsAndSwitches();
    void heartbeatTimerFiresOnItsOwn();
    void eventFromWorkerThreadIsPostedFromGuiThread();
    void deletedClientSendsNothing();
    void trackingEnabledFollowsTheStore();

private:
    // Returns the result instead of verifying it here: QVERIFY leaves only the function it stands
    // in, so the caller has to wrap this call to stop its own test. Passing 0 checks that nothing
    // arrives.
    bool _receiveExactly(qsizetype count) { return _server.receiveExactly(count); }

    // Holds the settings files of this test program; the folder is deleted together with the test
    // object.
    QTemporaryDir _settingsDir;
    // One server for all tests. Its requests list keeps growing until somebody clears it, which
    // init() does per test and some tests do between steps.
    TrackingServer _server;
};


// Paths and names are set before the first call of TarnelSettings::instance(), because
// QSettings::setPath() has no effect on settings objects that already exist.
void TestAnalytics::initTestCase()
{
    QVERIFY(_settingsDir.isValid());
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, _settingsDir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, _settingsDir.path());
    QCoreApplication::setOrganizationName(ORGANIZATION);
    QCoreApplication::setApplicationName(APPLICATION);
    // Comes back as dimension1 in requestsInTheTrackingVocabulary().
    QCoreApplication::setApplicationVersion(QStringLiteral("4.2.0"));
    // init() clears the whole store, so a store outside the temporary folder would cost the user
    // real settings. A failure here keeps all tests from running.
    QVERIFY(TarnelSettings::instance().fileName().startsWith(_settingsDir.path()));
    // No port is named, so the endpoint has to be taken from _server.url() rather than from a
    // literal.
    QVERIFY(_server.listen(QHostAddress::LocalHost));
}


void TestAnalytics::init()
{
    TarnelSettings& settings = TarnelSettings::instance();
    // Clearing comes first, since the values left by the previous test would otherwise mix with
    // the ones written next.
    settings.clearSettings();
    // The first 16 hexadecimal digits without the hyphens, in upper case, make the visitor id
    // 0123ABCD456789EF that later tests expect.
    settings.settarnelUuid(QStringLiteral("0123abcd-4567-89ef-0123-456789abcdef"));
    settings.setanalyticsEndpoint(_server.url());
    settings.setanalyticsTrackingEnabled(true);
    // Counts in _receiveExactly() and the index in requests[0] refer to the current test only
    // because the list starts empty.
    _server.requests.clear();
}


void TestAnalytics::nothingIsSentWithoutOptIn()
{
    // The default of a fresh store is "off".
    TarnelSettings::instance().clearSettings();
    // Written again after the clear so that a client exists. The test is about the switch: with no
    // client the silence would prove nothing about the opt-in.
    TarnelSettings::instance().setanalyticsEndpoint(_server.url());
    {
        AnalyticsRun analytics;
        QVERIFY(analytics.trackingClient() != nullptr);
        QVERIFY(!analytics.trackingEnabled());

        // Goes through each way of sending in turn: start, page view, event, heartbeat and exit.
        analytics.init();
        analytics.trackPageView(QStringLiteral("library"));
        analytics.trackEvent(QStringLiteral("General"), QStringLiteral("x"));
        // Called by name through the meta-object system, so the test need not wait for the timer.
        // The result is false if no such slot exists, and QVERIFY reports that.
        QVERIFY(QMetaObject::invokeMethod(&analytics, "_onHeartbeatTimeout"));
        analytics.applicationExit(3);
        QVERIFY(_receiveExactly(0));

        // The page was still taken in: the first event once opted in refers to it.
        analytics.settrackingEnabled(true);
        // Expects exactly one request: what was called while tracking was off is dropped, not
        // queued and sent afterwards.
        analytics.trackEvent(QStringLiteral("General"), QStringLiteral("y"));
        QVERIFY(_receiveExactly(1));
        QVERIFY(_server.requests[0].value(QStringLiteral("url")).endsWith(QStringLiteral("/library")));
        QCOMPARE(_server.requests[0].value(QStringLiteral("e_a")), QStringLiteral("y"));
    }
    // Read after the run has been destroyed: the opt-in given through the object was written to
    // the store and outlives it.
    QVERIFY(TarnelSettings::instance().analyticsTrackingEnabled());
}


// A refused address has to be reported by a warning that names it, while an empty endpoint counts
// as "not configured" and has to stay silent.
void TestAnalytics::nothingIsSentWithoutUsableEndpoint()
{
    const QString refused = QStringLiteral("http://example.org/t");
    for (const QString& endpoint : {refused, QString()}) {
        TarnelSettings::instance().setanalyticsEndpoint(endpoint);
        // The expectation is registered before the object is constructed, as ignoreMessage() only
        // covers messages that come later. It also fails the test if the warning never appears.
        if (endpoint == refused)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(refused)));
        else
            QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));

        AnalyticsRun analytics;
        // Checked first: a client here would talk to another machine.
        QVERIFY2(analytics.trackingClient() == nullptr, qPrintable(endpoint));
        // With no client each of these calls has to return without doing anything, and above all
        // without using the null pointer.
        analytics.init();
        analytics.trackEvent(QStringLiteral("General"), QStringLiteral("x"));
        QVERIFY(QMetaObject::invokeMethod(&analytics, "_onHeartbeatTimeout"));
        analytics.applicationExit(0);
    }
    QVERIFY(_receiveExactly(0));
}


void TestAnalytics::usableEndpoints_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("usable");

    QTest::newRow("https anywhere") << "https://stats.example.org/matomo.php" << true;
    QTest::newRow("HTTPS upper case") << "HTTPS://stats.example.org/" << true;
    QTest::newRow("http 127.0.0.1") << "http://127.0.0.1:8080/matomo.php" << true;
    QTest::newRow("http 127/8") << "http://127.9.8.7/" << true;
    QTest::newRow("http ::1") << "http://[::1]:8080/" << true;
    QTest::newRow("http localhost") << "http://LocalHost/t" << true;
    QTest::newRow("http elsewhere") << "http://example.org/t" << false;
    QTest::newRow("http private address") << "http://192.168.1.10/t" << false;
    // A test for the prefix "127." would let this through, although it is an ordinary host name
    // that can resolve to any machine.
    QTest::newRow("http name starting like loopback") << "http://127.0.0.1.example.org/t" << false;
    QTest::newRow("other scheme on loopback") << "ftp://127.0.0.1/t" << false;
    QTest::newRow("no scheme") << "example.org/t" << false;
    // Three slashes parse as an empty host followed by the path /t, so the right scheme alone is
    // not enough.
    QTest::newRow("no host") << "https:///t" << false;
    QTest::newRow("empty") << "" << false;
}


void TestAnalytics::usableEndpoints()
{
    QFETCH(QString, url);
    QFETCH(bool, usable);
    // StrictMode keeps QUrl from repairing a malformed text before the check sees it.
    QCOMPARE(Analytics::isUsableEndpoint(QUrl(url, QUrl::StrictMode)), usable);
}


void TestAnalytics::requestsInTheTrackingVocabulary()
{
    AnalyticsRun analytics;
    analytics.init();
    analytics.trackEvent(QStringLiteral("SystemView"), QStringLiteral("Class instance"));
    analytics.applicationExit(3);
    QVERIFY(_receiveExactly(3));

    // QNetworkAccessManager may use parallel connections: find each request by its content.
    const TrackingRequest* start = nullptr;
    // The three pointers refer to elements of _server.requests, so the list must not be cleared or
    // grow while they are in use.
    const TrackingRequest* event = nullptr;
    const TrackingRequest* exit = nullptr;
    // The order of the tests matters: only the start page view has action_name, the exit event is
    // known by its action, and whatever is left must be the plain event.
    for (const TrackingRequest& request : std::as_const(_server.requests)) {
        if (request.has(QStringLiteral("action_name")))
            start = &request;
        else if (request.value(QStringLiteral("e_a")) == QStringLiteral("exit"))
            exit = &request;
        else
            event = &request;
    }
    // With exactly three requests, two of the same kind would leave one pointer null, so this also
    // proves that each kind came once.
    QVERIFY(start && event && exit);

    const QString visitorId = QStringLiteral("0123ABCD456789EF");
    // These fields belong to each request, whatever it reports.
    for (const TrackingRequest* request : {start, event, exit}) {
        QCOMPARE(request->requestLine, QByteArray("POST /matomo.php HTTP/1.1"));
        QCOMPARE(request->headers.value("content-type"), QByteArray("application/x-www-form-urlencoded"));
        QCOMPARE(request->value(QStringLiteral("idsite")), QStringLiteral("1"));
        QCOMPARE(request->value(QStringLiteral("rec")), QStringLiteral("1"));
        QCOMPARE(request->value(QStringLiteral("apiv")), QStringLiteral("1"));
        QCOMPARE(request->value(QStringLiteral("_id")), visitorId);
        QCOMPARE(request->value(QStringLiteral("cid")), visitorId);
        QVERIFY(RAND_PATTERN.match(request->value(QStringLiteral("rand"))).hasMatch());
        QCOMPARE(request->value(QStringLiteral("url")), QStringLiteral("http://tst_analytics/default"));
        // Only the end is compared because the part before it describes the platform. The space
        // before the last bracket belongs to the expected text.
        QVERIFY(request->value(QStringLiteral("ua")).endsWith(QStringLiteral(") Piwik/0.1 (Qt/%1 )").arg(qVersion())));
        // A system locale de_DE is sent as "de-de" here, while dimension2 below keeps the original
        // "de_DE".
        QCOMPARE(request->value(QStringLiteral("lang")), QLocale::system().name().toLower().replace('_', '-'));
        // The offscreen platform has a primary screen.
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9]+x[0-9]+$")).match(request->value(QStringLiteral("res"))).hasMatch());
        QCOMPARE(request->value(QStringLiteral("dimension1")), QStringLiteral("4.2.0"));
        QCOMPARE(request->value(QStringLiteral("dimension2")), QLocale::system().name());
        QCOMPARE(request->value(QStringLiteral("dimension3")), QSysInfo::prettyProductName());
        QVERIFY(request->value(QStringLiteral("dimension4")).startsWith(QSysInfo::currentCpuArchitecture()));
        // Dimensions 5 and 6 are compared with the result of the same functions, which checks only
        // that the right values are passed on. The texts themselves are tested in
        // processorDimension() and memoryDimension().
        QCOMPARE(request->value(QStringLiteral("dimension5")),
                 Analytics::processorDimension(ZqOSUtils::instance().cpuName(), ZqOSUtils::instance().cpuCores()));
        QCOMPARE(request->value(QStringLiteral("dimension6")), Analytics::memoryDimension(ZqOSUtils::instance().physicalMemory()));
        // Hour, minute and second go without a leading zero: "7" and "0" match, "07" does not. The
        // pattern checks the form, not the time.
        for (const QString& key : {QStringLiteral("h"), QStringLiteral("m"), QStringLiteral("s")})
            QVERIFY(QRegularExpression(QStringLiteral("^(0|[1-9][0-9]?)$")).match(request->value(key)).hasMatch());
    }

    QCOMPARE(start->value(QStringLiteral("action_name")), QStringLiteral("Start application"));
    QVERIFY(!start->has(QStringLiteral("e_v")));

    QCOMPARE(event->value(QStringLiteral("e_c")), QStringLiteral("SystemView"));
    QCOMPARE(event->value(QStringLiteral("e_a")), QStringLiteral("Class instance"));
    // The call gave neither a name nor a value: the empty name is left out of the request, but the
    // value is still sent as 0.
    QVERIFY(!event->has(QStringLiteral("e_n")));
    QCOMPARE(event->value(QStringLiteral("e_v")), QStringLiteral("0"));
    QVERIFY(!event->has(QStringLiteral("action_name")));

    // applicationExit(3) travels as an ordinary event in the category General, with the exit code
    // as its value.
    QCOMPARE(exit->value(QStringLiteral("e_c")), QStringLiteral("General"));
    QCOMPARE(exit->value(QStringLiteral("e_n")), QStringLiteral("exitCode"));
    QCOMPARE(exit->value(QStringLiteral("e_v")), QStringLiteral("3"));
    // The event sent earlier had started the timer, so it is applicationExit() that must have
    // stopped it.
    QVERIFY(!analytics.heartbeatTimer().isActive());
}


void TestAnalytics::textsSurviveTheFormEncoding()
{
    AnalyticsRun analytics;
    // "+" would read as a space and "&" "=" would split the item if left as they are.
    const QString action = QStringLiteral("C++ & Co = 100% \u00e9t\u00e9 / ?#");
    // init() is not called, and still only this one request may arrive: trackEvent() does not send
    // a start page view by itself. The accented letters and the negative value check the encoding
    // beyond plain ASCII and the sign.
    analytics.trackEvent(QStringLiteral("Library"), action, QStringLiteral("openInstance"), -7);
    QVERIFY(_receiveExactly(1));
    QCOMPARE(_server.requests[0].value(QStringLiteral("e_a")), action);
    QCOMPARE(_server.requests[0].value(QStringLiteral("e_n")), QStringLiteral("openInstance"));
    QCOMPARE(_server.requests[0].value(QStringLiteral("e_v")), QStringLiteral("-7"));
}


void TestAnalytics::pageViewWhileOffIsRememberedForLaterEvents()
{
    AnalyticsRun analytics;
    analytics.settrackingEnabled(false);
    analytics.trackPageView(QStringLiteral("p"));
    QVERIFY(_receiveExactly(0));

    // The event has to carry page "p", set while tracking was off. Had it been forgotten, the
    // address would end in /default, as it does before any page view.
    analytics.settrackingEnabled(true);
    analytics.trackEvent(QStringLiteral("General"), QStringLiteral("x"));
    analytics.trackPageView(QStringLiteral("q"));
    QVERIFY(_receiveExactly(2));
    QStringList urls;
    for (const TrackingRequest& request : std::as_const(_server.requests))
        urls.append(request.value(QStringLiteral("url")));
    // The two requests may arrive in either order, so the addresses are sorted before the
    // comparison.
    urls.sort();
    QCOMPARE(urls, QStringList({QStringLiteral("http://tst_analytics/p"), QStringLiteral("http://tst_analytics/q")}));
}


// Spaces around the text and the hyphens are dropped and the first 16 hexadecimal digits are
// turned to upper case: "fedcba98-7654-3210-..." gives FEDCBA98 + 7654 + 3210. Sixteen digits are
// the least that will do.
void TestAnalytics::visitorIdFromTheInstallationUuid_data()
{
    QTest::addColumn<QString>("uuid");
    QTest::addColumn<QString>("visitorId");

    QTest::newRow("uuid") << "0123abcd-4567-89ef-0123-456789abcdef" << "0123ABCD456789EF";
    QTest::newRow("spaces around") << "  fedcba98-7654-3210-fedc-ba9876543210 " << "FEDCBA9876543210";
    QTest::newRow("exactly 16 digits") << "abcdefABCDEF0123" << "ABCDEFABCDEF0123";
}


void TestAnalytics::visitorIdFromTheInstallationUuid()
{
    QFETCH(QString, uuid);
    QFETCH(QString, visitorId);
    // The warning marks the fallback to a generated id, so a usable uuid must not cause one.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    QCOMPARE(Analytics::visitorId(uuid), visitorId);
}


void TestAnalytics::unusableInstallationUuidGivesAFreshIdEachRun()
{
    // Without the hyphens only 11 characters remain, three of which are not hexadecimal digits.
    const QString uuid = QStringLiteral("0123-abcd-xyz");
    TarnelSettings::instance().settarnelUuid(uuid);
    const QString warning = QStringLiteral("tarnelUuid '0123-abcd-xyz' can not be used to generate a tracker ID. We will generate a new one");

    QStringList ids;
    for (int run = 0; run < 2; ++run) {
        // The second run must not find the request of the first one at index 0.
        _server.requests.clear();
        // One call covers one message, so it is repeated per run and demands that each run warns
        // again.
        QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
        AnalyticsRun analytics;
        analytics.trackEvent(QStringLiteral("General"), QStringLiteral("x"));
        QVERIFY(_receiveExactly(1));
        const QString id = _server.requests[0].value(QStringLiteral("_id"));
        QVERIFY2(VISITOR_ID_PATTERN.match(id).hasMatch(), qPrintable(id));
        // Both fields must hold the same generated id; generating it separately for each field
        // would split one visitor into two.
        QCOMPARE(_server.requests[0].value(QStringLiteral("cid")), id);
        ids.append(id);
        // The replacement is not stored.
        QCOMPARE(TarnelSettings::instance().tarnelUuid(), uuid);
    }
    // Both runs saw the same uuid, so equal ids would mean that the replacement was derived from
    // it or kept between runs.
    QVERIFY(ids[0] != ids[1]);

    // 15 digits, one short of the required 16: the border case just below the "exactly 16 digits"
    // row.
    QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("tarnelUuid '0123456789abcde' can not be used to generate a tracker ID. We will generate a new one")));
    QVERIFY(VISITOR_ID_PATTERN.match(Analytics::visitorId(QStringLiteral("0123456789abcde"))).hasMatch());
}


// Below 2 GiB the text has three decimals, from 2 GiB on it is a whole number. 2.5 must give 3,
// which rules out rounding halves to the even neighbour, and an unknown size of 0 falls into the
// first range.
void TestAnalytics::memoryDimension_data()
{
    QTest::addColumn<double>("gibibytes");
    QTest::addColumn<QString>("text");

    QTest::newRow("0.5") << 0.5 << "0.500";
    QTest::newRow("1.5") << 1.5 << "1.500";
    QTest::newRow("1.999") << 1.999 << "1.999";
    QTest::newRow("2") << 2.0 << "2";
    QTest::newRow("2.5 rounds up") << 2.5 << "3";
    QTest::newRow("15.4") << 15.4 << "15";
    QTest::newRow("15.6") << 15.6 << "16";
    QTest::newRow("unknown") << 0.0 << "0.000";
}


void TestAnalytics::memoryDimension()
{
    QFETCH(double, gibibytes);
    QFETCH(QString, text);
    // Converts to whole bytes, rounding to the nearest: 1.999 GiB becomes 2146409906 bytes, which
    // is still 1.999 with three decimals.
    const quint64 bytes = static_cast<quint64>(std::llround(gibibytes * double(Q_UINT64_C(1) << 30)));
    QCOMPARE(Analytics::memoryDimension(bytes), text);
}


// The plural starts at two cores; an unknown count of 0 uses the singular like 1 does.
void TestAnalytics::processorDimension()
{
    QCOMPARE(Analytics::processorDimension(QStringLiteral("Cortex"), 1), QStringLiteral("Cortex (1 core)"));
    QCOMPARE(Analytics::processorDimension(QStringLiteral("Xeon"), 8), QStringLiteral("Xeon (8 cores)"));
    QCOMPARE(Analytics::processorDimension(QStringLiteral("Unknown"), 0), QStringLiteral("Unknown (0 core)"));
}


void TestAnalytics::heartbeatTimeoutSendsPageViewThenPing()
{
    AnalyticsRun analytics;
    // Switching off around the page view sets the current page without posting anything, so the
    // next request is the heartbeat's own.
    analytics.settrackingEnabled(false);
    analytics.trackPageView(QStringLiteral("library"));
    analytics.settrackingEnabled(true);

    // Before init(): the visit is (re)opened with a page view of the current page.
    QVERIFY(QMetaObject::invokeMethod(&analytics, "_onHeartbeatTimeout"));
    QVERIFY(_receiveExactly(1));
    QCOMPARE(_server.requests[0].value(QStringLiteral("url")), QStringLiteral("http://tst_analytics/library"));
    QVERIFY(!_server.requests[0].has(QStringLiteral("action_name")));
    QVERIFY(!_server.requests[0].has(QStringLiteral("ping")));

    _server.requests.clear();
    analytics.init();
    // Takes in the start page view of init(), so that the list can be cleared and the ping stands
    // alone.
    QVERIFY(_receiveExactly(1));
    _server.requests.clear();
    QVERIFY(QMetaObject::invokeMethod(&analytics, "_onHeartbeatTimeout"));
    QVERIFY(_receiveExactly(1));
    QCOMPARE(_server.requests[0].value(QStringLiteral("ping")), QStringLiteral("1"));
    // Unlike the page view above, the ping does not name the current page: nothing follows the
    // slash.
    QCOMPARE(_server.requests[0].value(QStringLiteral("url")), QStringLiteral("http://tst_analytics/"));
    QVERIFY(!_server.requests[0].has(QStringLiteral("e_v")));
}


void TestAnalytics::heartbeatTimerFollowsRequestsAndSwitches()
{
    AnalyticsRun analytics;
    // The reference is to the timer inside the object, so the checks see its state directly after
    // each call, with no event loop running in between.
    QTimer& timer = analytics.heartbeatTimer();
    QCOMPARE(timer.interval(), Analytics::HEARTBEAT_INTERVAL_MS);
    QVERIFY(!timer.isActive());

    analytics.init();
    // init() posts a page view but leaves the timer alone; the next event or page view starts it.
    QVERIFY(!timer.isActive());
    analytics.trackEvent(QStringLiteral("General"), QStringLiteral("x"));
    QVERIFY(timer.isActive());
    analytics.stopHeartbeat();
    QVERIFY(!timer.isActive());
    analytics.trackPageView(QStringLiteral("p"));
    QVERIFY(timer.isActive());

    QSignalSpy spy(&analytics, &Analytics::heartbeatEnabledChanged);
    analytics.setheartbeatEnabled(false);
    // Setting the same value twice must signal once.
    analytics.setheartbeatEnabled(false);
    QCOMPARE(spy.count(), 1);
    QVERIFY(!timer.isActive());
    // While the heartbeat is disabled, neither an explicit start nor a sent event may bring the
    // timer back.
    analytics.startHeartbeat();
    analytics.trackEvent(QStringLiteral("General"), QStringLiteral("y"));
    QVERIFY(!timer.isActive());

    // Enabling starts the timer at once, with no request needed in between.
    analytics.setheartbeatEnabled(true);
    QVERIFY(timer.isActive());
    analytics.stopHeartbeat();
    analytics.startHeartbeat();
    QVERIFY(timer.isActive());

    // Nothing sent still restarts nothing.
    analytics.stopHeartbeat();
    analytics.settrackingEnabled(false);
    analytics.trackEvent(QStringLiteral("General"), QStringLiteral("z"));
    QVERIFY(!timer.isActive());
    // The four are the start page view, event x, page p and event y. Event z came after tracking
    // was switched off.
    QVERIFY(_receiveExactly(4));
}


void TestAnalytics::heartbeatTimerFiresOnItsOwn()
{
    AnalyticsRun analytics;
    // Shortened from the default interval before the timer is started, so that a ping comes within
    // the time limit below.
    analytics.heartbeatTimer().setInterval(50);
    analytics.init();
    analytics.trackEvent(QStringLiteral("General"), QStringLiteral("x"));
    QTRY_VERIFY_WITH_TIMEOUT(std::any_of(_server.requests.cbegin(), _server.requests.cend(),
                                         [](const TrackingRequest& r) { return r.has(QStringLiteral("ping")); }),
                             5000);

    // Switched off, the timer never sends again.
    analytics.setheartbeatEnabled(false);
    // Pings posted before the switch may still be on their way and have to be counted before the
    // silence is measured.
    _server.settle();
    const qsizetype count = _server.requests.size();
    QTest::qWait(QUIET_MS);
    QCOMPARE(_server.requests.size(), count);
}


void TestAnalytics::eventFromWorkerThreadIsPostedFromGuiThread()
{
    AnalyticsRun analytics;
    // The lambda holds a reference to analytics, so the thread has to end before that object does.
    QThread* worker = QThread::create([&analytics]() {
        analytics.trackEvent(QStringLiteral("General"), QStringLiteral("applicationCrashed"), QStringLiteral("elapsed"), 12);
    });
    worker->start();
    // The GUI thread handles no events while it waits here, so trackEvent() must return without
    // waiting for it; otherwise the limit of 5 seconds is reached. The request goes out later,
    // while _receiveExactly() waits.
    QVERIFY(worker->wait(5000));
    delete worker;
    QVERIFY(_receiveExactly(1));
    QCOMPARE(_server.requests[0].value(QStringLiteral("e_a")), QStringLiteral("applicationCrashed"));
    QCOMPARE(_server.requests[0].value(QStringLiteral("e_v")), QStringLiteral("12"));
    // Posted from the GUI thread, which also restarted the timer it owns.
    QVERIFY(analytics.heartbeatTimer().isActive());
}


void TestAnalytics::deletedClientSendsNothing()
{
    // A QPointer becomes null when its object is destroyed, so it can be tested after the
    // deletion.
    QPointer<PiwikTracker> client;
    {
        AnalyticsRun analytics;
        client = analytics.trackingClient();
        QVERIFY(client);
        // Deletes the client behind the back of the analytics object, which must then report null
        // rather than a dangling pointer and survive the calls that follow.
        delete client.data();
        QVERIFY(analytics.trackingClient() == nullptr);

        analytics.init();
        analytics.trackPageView(QStringLiteral("p"));
        analytics.trackEvent(QStringLiteral("General"), QStringLiteral("x"));
        QVERIFY(QMetaObject::invokeMethod(&analytics, "_onHeartbeatTimeout"));
        analytics.applicationExit(1);
        QVERIFY(_receiveExactly(0));
    }

    // A later run gets a client of its own, which goes with it.
    {
        AnalyticsRun analytics;
        client = analytics.trackingClient();
        QVERIFY(client);
        // The run ends right after the event is handed over, so the client is destroyed even with
        // a request just begun.
        analytics.trackEvent(QStringLiteral("General"), QStringLiteral("x"));
    }
    QVERIFY(client.isNull());
}


void TestAnalytics::trackingEnabledFollowsTheStore()
{
    AnalyticsRun analytics;
    QSignalSpy spy(&analytics, &Analytics::trackingEnabledChanged);
    analytics.settrackingEnabled(false);
    analytics.settrackingEnabled(false);
    QCOMPARE(spy.count(), 1);
    // The setter writes through to the store, which is what a later run reads.
    QVERIFY(!TarnelSettings::instance().analyticsTrackingEnabled());

    // The preferences may switch it through the store, and a reset withdraws the opt-in.
    TarnelSettings::instance().setanalyticsTrackingEnabled(true);
    // The signal has already arrived when the store's setter returns; no event loop has run in
    // between.
    QCOMPARE(spy.count(), 2);
    QVERIFY(analytics.trackingEnabled());
    // Clearing brings back the default "off", and the running object has to follow it without
    // being told directly.
    TarnelSettings::instance().clearSettings();
    QVERIFY(!analytics.trackingEnabled());
    analytics.trackEvent(QStringLiteral("General"), QStringLiteral("x"));
    QVERIFY(_receiveExactly(0));
}

// Creates the application object before the test object, so the server and the timers have an
// event loop to work with.
QTEST_MAIN(TestAnalytics)
#include "tst_analytics.moc"
