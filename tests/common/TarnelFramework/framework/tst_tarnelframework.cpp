/*
 * Drives application notifications through a framework whose clock is set by hand and checks both
 * what the modules are told and which usage requests reach a local HTTP server. Tests about time
 * or relaying build their own FrameworkRun, feed it a step string through play() and compare the
 * server's requests and the recorder's calls with expected values. The server runs in the test's
 * own thread, so requests show up only while a wait such as receiveExactly() spins the event loop;
 * each test waits before it reads them. Analytics, the settings and the server are shared by all
 * tests, which is why init() resets the state they depend on. The remaining tests cover module
 * order and the icon font image providers of QML engines.
 */
#include <QHostAddress>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <private/qqmlmetatype_p.h>

#include <TarnelFramework/global/analytics.h>
#include <TarnelFramework/global/tarnelsettings.h>
#include <TarnelFramework/modules/chronoboardmodule.h>
#include <TarnelFramework/modules/documentmodule.h>
#include <TarnelFramework/modules/dragndropmodule.h>
#include <TarnelFramework/modules/librarymodule.h>
#include <TarnelFramework/modules/logsmodule.h>
#include <TarnelFramework/modules/pluginsmodule.h>
#include <TarnelFramework/modules/snippetsmodule.h>
#include <TarnelFramework/modules/systemviewmodule.h>
#include <TarnelFramework/modules/uimodule.h>
#include <TarnelFramework/tarnelframework.h>
#include <TarnelFramework/ui/misc/tarnelapplicationwindow.h>

#include "../global/trackingserver.h"

namespace {

// The order matters: everyEngineGetsItsOwnIconFontProviders() pairs each id with the glyph at the
// same index.
const QStringList ICON_FONT_PROVIDERS = {QStringLiteral("orvtarnelfont"), QStringLiteral("orvsystemfont"),
                                         QStringLiteral("orvtoolsfont")};

// Appended after the nine modules: sees what every module is told.
class RecordingModule : public AbstractModule
{
public:
    void extendQmlEngine(QQmlEngine*) override { calls.append(QStringLiteral("extend")); }
    void registerQmlTypes() override { calls.append(QStringLiteral("register")); }
    void onApplicationStarted() override { calls.append(QStringLiteral("started")); }
    void onApplicationAboutToQuit() override { calls.append(QStringLiteral("aboutToQuit")); }
    void onApplicationCrashed() override { calls.append(QStringLiteral("crashed")); }
    void onApplicationKilled() override { calls.append(QStringLiteral("killed")); }
    void onSystemSleep() override { calls.append(QStringLiteral("sleep")); }
    void onSystemWake() override { calls.append(QStringLiteral("wake")); }
    void onApplicationStateChanged(Qt::ApplicationState state) override
    {
        // The state is recorded as its enum number, for example "state 4" for
        // Qt::ApplicationActive.
        calls.append(QStringLiteral("state %1").arg(state));
    }

    // Notifications in order of arrival, one entry each, so both the size and the sequence can be
    // compared.
    QStringList calls;
};

// A framework of its own, on a clock the test moves by hand.
class FrameworkRun : public TarnelFramework
{
public:
    FrameworkRun()
    {
        // The source reads the member at every call, so changing now is enough to move the clock.
        _setElapsedTimeSource([this]() { return now; });
        _modules.append(recorder);
    }
    // The source captures this, and now is gone once the base class destructor runs, so it is
    // taken out first.
    ~FrameworkRun() override { _setElapsedTimeSource(nullptr); }

    // Runs "S" start, "A"/"I" active/inactive, "Q" quit, "C" crash, "K" kill, "Z" sleep,
    // "W" wake, each at the time (ms) written after it: "S0 I4000 C12000".
    void play(const QString& steps)
    {
        for (const QString& step : steps.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // The clock is moved before the notification, so that the handler already reads the
            // step's own time.
            now = step.mid(1).toLongLong();
            switch (step.at(0).toLatin1()) {
            case 'S': onApplicationStarted(); break;
            case 'A': onApplicationStateChanged(Qt::ApplicationActive); break;
            case 'I': onApplicationStateChanged(Qt::ApplicationInactive); break;
            case 'Q': onApplicationAboutToQuit(); break;
            case 'C': onApplicationCrashed(); break;
            case 'K': onApplicationKilled(); break;
            case 'Z': onSystemSleep(); break;
            case 'W': onSystemWake(); break;
            // QFAIL returns from play() only: the test is marked as failed, but its caller runs
            // on.
            default: QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
            }
        }
    }

    qint64 now = 0;
    RecordingModule* recorder = new RecordingModule;
};

} // namespace

class TestTarnelFramework : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void modulesInCreationOrder();
    void activeTime_data();
    void activeTime();
    void sleepStopsTheHeartbeatUntilWake();
    void trackingOffStillRelaysAndCounts();
    void mainEngineRegistersOnceFurtherEnginesOnlyExtend();
    void everyEngineGetsItsOwnIconFontProviders();
    void applicationWindowWithoutEngine();

private:
    // Removed with the test object, so the settings directory outlasts every test.
    QTemporaryDir _settingsDir;
    TrackingServer _server;
};


void TestTarnelFramework::initTestCase()
{
    QVERIFY(_settingsDir.isValid());
    QStandardPaths::setTestModeEnabled(true);
    // The path and the two names below affect only QSettings objects created later, so they are
    // set before the first use of TarnelSettings.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, _settingsDir.path());
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_tarnelframework"));
    // Without a port argument a free one is picked; url() holds the real port only after this
    // call.
    QVERIFY(_server.listen(QHostAddress::LocalHost));
    // Read once, when analytics is first used by a notification.
    TarnelSettings::instance().setanalyticsEndpoint(_server.url());
}


void TestTarnelFramework::init()
{
    // Runs before every test and every data row, so a test that turned tracking off does not
    // affect the next one.
    TarnelSettings::instance().setanalyticsTrackingEnabled(true);
    _server.requests.clear();
}


void TestTarnelFramework::modulesInCreationOrder()
{
    // Uses the shared instance, since a FrameworkRun has the recorder as a tenth module.
    const QList<AbstractModule*> modules = TarnelFramework::instance().modules();
    // A mismatch returns here, which keeps the indexes below in range.
    QCOMPARE(modules.size(), 9);
    QVERIFY(dynamic_cast<DocumentModule*>(modules[0]));
    QVERIFY(dynamic_cast<DragNDropModule*>(modules[1]));
    QVERIFY(dynamic_cast<ChronoboardModule*>(modules[2]));
    QVERIFY(dynamic_cast<LibraryModule*>(modules[3]));
    QVERIFY(dynamic_cast<LogsModule*>(modules[4]));
    QVERIFY(dynamic_cast<PluginsModule*>(modules[5]));
    QVERIFY(dynamic_cast<SnippetsModule*>(modules[6]));
    QVERIFY(dynamic_cast<SystemViewModule*>(modules[7]));
    QVERIFY(dynamic_cast<UIModule*>(modules[8]));
}


void TestTarnelFramework::activeTime_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("active");
    QTest::addColumn<int>("elapsed");

    // An inactive change adds the time since the last mark, an active one only moves the mark: 0
    // to 4 s and 9 to 12 s make 7 s active, out of 12 s elapsed.
    QTest::newRow("two active periods, crash") << "S0 A0 I4000 A9000 C12000" << "applicationCrashed" << 7 << 12;
    QTest::newRow("inactive period, quit") << "S0 A0 I10000 A15000 Q18000" << "applicationAboutToQuit" << 13 << 18;
    // The start itself opens an active period. 1800 ms gives 1: seconds are cut off, not rounded.
    QTest::newRow("no state change, kill") << "S0 K1800" << "applicationKilled" << 1 << 1;
    // The end adds the time since the last mark whatever the state: 2000 + 4500 = 6500 ms,
    // reported as 6.
    QTest::newRow("quit while inactive still counts") << "S0 I2000 Q6500" << "applicationAboutToQuit" << 6 << 6;
    // With no start there is nothing to measure from, yet both closing requests are sent, with 0.
    QTest::newRow("quit before any start") << "I1000 A2000 Q5000" << "applicationAboutToQuit" << 0 << 0;
    // The 2 s before the start do not count; 5000 to 7500 ms gives 2 for both values.
    QTest::newRow("state change before start") << "A1000 I3000 S5000 Q7500" << "applicationAboutToQuit" << 2 << 2;
    // Active time adds up over both starts, 3 + 2 = 5 s, while elapsed time is measured from the
    // second start: 12 - 10 = 2 s.
    QTest::newRow("restart keeps active time") << "S0 I3000 S10000 A10000 K12000" << "applicationKilled" << 5 << 2;
}


void TestTarnelFramework::activeTime()
{
    QFETCH(QString, steps);
    QFETCH(QString, action);
    QFETCH(int, active);
    QFETCH(int, elapsed);

    FrameworkRun framework;
    framework.play(steps);
    const qsizetype starts = steps.count(QLatin1Char('S'));
    // One request per start, plus the active time and the end event; state changes send none. The
    // row with a restart thus expects 4.
    QVERIFY(_server.receiveExactly(starts + 2));

    const QList<TrackingRequest> started = _server.requestsWith(QStringLiteral("e_a"), QStringLiteral("applicationStarted"));
    QCOMPARE(started.size(), starts);
    for (const TrackingRequest& request : started) {
        QCOMPARE(request.value(QStringLiteral("e_c")), QStringLiteral("General"));
        QVERIFY(!request.has(QStringLiteral("e_n")));
        QCOMPARE(request.value(QStringLiteral("e_v")), QStringLiteral("0"));
    }

    const QList<TrackingRequest> activeTime = _server.requestsWith(QStringLiteral("e_a"), QStringLiteral("applicationActive"));
    QCOMPARE(activeTime.size(), 1);
    QCOMPARE(activeTime[0].value(QStringLiteral("e_c")), QStringLiteral("General"));
    QCOMPARE(activeTime[0].value(QStringLiteral("e_n")), QStringLiteral("cumulative time"));
    QCOMPARE(activeTime[0].value(QStringLiteral("e_v")).toInt(), active);

    const QList<TrackingRequest> end = _server.requestsWith(QStringLiteral("e_a"), action);
    QCOMPARE(end.size(), 1);
    QCOMPARE(end[0].value(QStringLiteral("e_c")), QStringLiteral("General"));
    QCOMPARE(end[0].value(QStringLiteral("e_n")), QStringLiteral("elapsed"));
    QCOMPARE(end[0].value(QStringLiteral("e_v")).toInt(), elapsed);

    // Every notification reached the modules, state changes before the start included.
    QCOMPARE(framework.recorder->calls.size(), steps.split(QLatin1Char(' ')).size());
}


void TestTarnelFramework::sleepStopsTheHeartbeatUntilWake()
{
    FrameworkRun framework;
    Analytics& analytics = Analytics::instance();
    framework.play(QStringLiteral("S0 Z61000"));
    QVERIFY(!analytics.heartbeatActive());
    // The start and the sleep: unlike an end, sleep sends no active time.
    QVERIFY(_server.receiveExactly(2));
    const QList<TrackingRequest> sleep = _server.requestsWith(QStringLiteral("e_a"), QStringLiteral("systemSleep"));
    QCOMPARE(sleep.size(), 1);
    QCOMPARE(sleep[0].value(QStringLiteral("e_n")), QStringLiteral("elapsed"));
    QCOMPARE(sleep[0].value(QStringLiteral("e_v")), QStringLiteral("61"));

    framework.play(QStringLiteral("W3661000"));
    QVERIFY(analytics.heartbeatActive());
    // The requests are not cleared in between, so the count includes the two from before.
    QVERIFY(_server.receiveExactly(3));
    const QList<TrackingRequest> wake = _server.requestsWith(QStringLiteral("e_a"), QStringLiteral("systemWake"));
    QCOMPARE(wake.size(), 1);
    // Counted from the start with the hour asleep included: 61 + 3600 = 3661 s.
    QCOMPARE(wake[0].value(QStringLiteral("e_v")), QStringLiteral("3661"));
    QCOMPARE(framework.recorder->calls, QStringList({QStringLiteral("started"), QStringLiteral("sleep"), QStringLiteral("wake")}));
    // The Analytics instance outlives this test, and the wake left its heartbeat running.
    analytics.stopHeartbeat();
}


void TestTarnelFramework::trackingOffStillRelaysAndCounts()
{
    FrameworkRun framework;
    TarnelSettings::instance().setanalyticsTrackingEnabled(false);
    framework.play(QStringLiteral("S0 A0 I3000 Z4000 W4500 C5000 K5000 Q5000"));
    QCOMPARE(framework.recorder->calls,
             QStringList({QStringLiteral("started"), QStringLiteral("state %1").arg(Qt::ApplicationActive),
                          QStringLiteral("state %1").arg(Qt::ApplicationInactive), QStringLiteral("sleep"),
                          QStringLiteral("wake"), QStringLiteral("crashed"), QStringLiteral("killed"),
                          QStringLiteral("aboutToQuit")}));
    // With a count of 0 there is nothing to wait for, so this only watches the quiet time.
    QVERIFY(_server.receiveExactly(0));

    // The bookkeeping ran meanwhile: 3 s active, 2 s closed by the crash, 4 s up to this quit.
    TarnelSettings::instance().setanalyticsTrackingEnabled(true);
    framework.play(QStringLiteral("Q9000"));
    // The active time and the quit. Ends do not reset the total, so it reaches 3 + 2 + 4 = 9 s.
    QVERIFY(_server.receiveExactly(2));
    const QList<TrackingRequest> activeTime = _server.requestsWith(QStringLiteral("e_a"), QStringLiteral("applicationActive"));
    QCOMPARE(activeTime.size(), 1);
    QCOMPARE(activeTime[0].value(QStringLiteral("e_v")), QStringLiteral("9"));
}


void TestTarnelFramework::mainEngineRegistersOnceFurtherEnginesOnlyExtend()
{
    FrameworkRun framework;
    QQmlEngine main;
    QQmlEngine further;
    framework.init(&main);
    QCOMPARE(framework.recorder->calls, QStringList({QStringLiteral("extend"), QStringLiteral("register")}));
    // Cleared so that the next comparison shows only what the second engine causes.
    framework.recorder->calls.clear();
    framework.extendQmlEngine(&further);
    QCOMPARE(framework.recorder->calls, QStringList({QStringLiteral("extend")}));
    QVERIFY(further.imageProvider(QStringLiteral("orvtoolsfont")) != nullptr);
}


void TestTarnelFramework::everyEngineGetsItsOwnIconFontProviders()
{
    TarnelFramework& framework = TarnelFramework::instance();
    QQmlEngine main;
    QQmlEngine further;

    framework.init(&main);
    // The type list is global to the process, so a second registration would show up as a larger
    // count.
    const qsizetype typesAfterInit = QQmlMetaType::qmlAllTypes().size();
    framework.extendQmlEngine(&further);
    QCOMPARE(QQmlMetaType::qmlAllTypes().size(), typesAfterInit);

    const QStringList glyphs = {QStringLiteral("iconarrow-down"), QStringLiteral("iconalarm"), QStringLiteral("iconactions")};
    for (qsizetype i = 0; i < ICON_FONT_PROVIDERS.size(); ++i) {
        // The cast gives null both for a missing provider and for one of another kind; the check
        // below covers the two.
        auto* mainProvider = dynamic_cast<QQuickImageProvider*>(main.imageProvider(ICON_FONT_PROVIDERS[i]));
        auto* furtherProvider = dynamic_cast<QQuickImageProvider*>(further.imageProvider(ICON_FONT_PROVIDERS[i]));
        QVERIFY2(mainProvider && furtherProvider, qPrintable(ICON_FONT_PROVIDERS[i]));
        // An engine owns the providers added to it, so one object in two engines would be deleted
        // twice.
        QVERIFY(mainProvider != furtherProvider);
        QSize size;
        // The invalid QSize asks for no particular size; the image then has to be 16 pixels high,
        // and the reported size has to agree.
        const QImage image = furtherProvider->requestImage(glyphs[i], &size, QSize());
        QCOMPARE(image.height(), 16);
        QCOMPARE(size.height(), 16);
    }

    // The UI module adds nothing to no engine, and does not fail.
    UIModule().extendQmlEngine(nullptr);
}


void TestTarnelFramework::applicationWindowWithoutEngine()
{
    auto* window = new TarnelApplicationWindow();
    // No engine was passed in, so the window has to supply one that already has the icon fonts.
    QQmlEngine* engine = window->engine();
    QVERIFY(engine != nullptr);
    for (const QString& id : ICON_FONT_PROVIDERS)
        QVERIFY2(engine->imageProvider(id) != nullptr, qPrintable(id));
    delete window;
}

// Creates the application object that the windows and event loop need. The moc include follows
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestTarnelFramework)
#include "tst_tarnelframework.moc"
