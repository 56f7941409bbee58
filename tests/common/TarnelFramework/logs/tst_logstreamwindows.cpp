// The log-stream windows: one per agent, host and log endpoint, brought back
// when opened again; their title, size and content; closing them all, also
// when the framework hears that the application is about to quit.

#include <QGuiApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <TarnelFramework/document/network/runningagentinfo.h>
#include <TarnelFramework/tarnelframework.h>

#include "logstestregistration.h"
#include "orvtestports.h"

namespace {

QString s_windowsEndpoint(unsigned int port)
{
    return QStringLiteral("tcp://127.0.0.1:%1").arg(port);
}

// Returns its own list, so a loop over it is not disturbed when windows leave the manager's list.
// The pointers are not owned and can dangle once a window is deleted, hence the QPointers in the
// closing tests.
QList<TarnelLogStreamQuickView*> s_openWindows()
{
    return LogStreamManager::instance().openedLogStreamsAsReference().toList();
}

} // namespace

class TstLogStreamWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Runs after each test, also after a failed one, so windows left open do not change the counts
    // of the next test.
    void cleanup();

    void openingTheSameStreamBringsTheWindowBack();
    void windowOwnsAndShowsItsStream();
    void closeAllLogStreamsClosesEveryWindow();
    void quitNotificationClosesTheWindows();
    void emptyNamesOpenNothing_data();
    void emptyNamesOpenNothing();

private:
    // Chosen once and shared by the tests. Nothing in this test publishes there, so the streams
    // stay without records.
    const unsigned int _port = orvtest::freeTcpPort();
};

void TstLogStreamWindows::initTestCase()
{
    // The windows load QML that imports these types, so they have to be registered before the
    // first window opens.
    registerLogsTestQmlTypes();
    QCOMPARE(LogStreamManager::instance().logTypesAsReference().toEnumValuesList(), (QList<int>{0, 1, 2, 3, 4, 5}));
}

void TstLogStreamWindows::cleanup()
{
    LogStreamManager::instance().closeAllLogStreams();
    // The windows are deleted later, from the event loop, which this macro runs until the
    // manager's list is empty.
    QTRY_COMPARE_WITH_TIMEOUT(LogStreamManager::instance().openedLogStreamsAsReference().count(), 0, 5000);
}

void TstLogStreamWindows::openingTheSameStreamBringsTheWindowBack()
{
    LogStreamManager& manager = LogStreamManager::instance();
    RunningAgentInfo agent(QStringLiteral("127.0.0.1"), QStringLiteral("host-a"), QStringLiteral("agent --run"),
                           QStringLiteral("speaker"));
    const QString endpoint = s_windowsEndpoint(_port);

    manager.openLogStream(&agent, QStringLiteral("host-a"), endpoint);
    // The size is checked before constFirst(), which requires a non-empty list.
    QCOMPARE(s_openWindows().size(), 1);
    TarnelLogStreamQuickView* first = s_openWindows().constFirst();
    QCOMPARE(first->title(), QStringLiteral("Log stream for speaker (%1)").arg(agent.agentUuid()));
    QCOMPARE(first->minimumSize(), QSize(545, 640));
    QCOMPARE(first->resizeMode(), QQuickView::SizeRootObjectToView);
    QVERIFY(first->isVisible());

    // The same agent on another host, or behind another log port: windows of their own.
    manager.openLogStream(&agent, QStringLiteral("host-b"), endpoint);
    manager.openLogStream(&agent, QStringLiteral("host-a"), s_windowsEndpoint(_port + 1));
    QCOMPARE(s_openWindows().size(), 3);
    TarnelLogStreamQuickView* other = s_openWindows().at(1);
    // Focus is moved to another window first. Otherwise the last check could pass just because the
    // first window had kept it. Activation depends on the window system, so the test waits for it.
    other->requestActivate();
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::focusWindow(), other, 5000);

    // Opened again while minimised: restored, raised and activated, no new window.
    first->showMinimized();
    // Makes sure the window really is minimised, or the restoring checked below would prove
    // nothing.
    QVERIFY(first->windowStates().testFlag(Qt::WindowMinimized));
    manager.openLogStream(&agent, QStringLiteral("host-a"), endpoint);
    QCOMPARE(s_openWindows().size(), 3);
    QVERIFY(!first->windowStates().testFlag(Qt::WindowMinimized));
    QVERIFY(first->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::focusWindow(), first, 5000);
}

void TstLogStreamWindows::windowOwnsAndShowsItsStream()
{
    RunningAgentInfo agent(QStringLiteral("127.0.0.1"), QStringLiteral("host-a"), QStringLiteral("agent"),
                           QStringLiteral("speaker"));
    LogStreamManager::instance().openLogStream(&agent, QStringLiteral("host-a"), s_windowsEndpoint(_port));
    QCOMPARE(s_openWindows().size(), 1);
    TarnelLogStreamQuickView* window = s_openWindows().constFirst();
    LogStream* stream = window->logStream();
    QVERIFY(stream != nullptr);
    QCOMPARE(stream->agentName(), QStringLiteral("speaker"));
    QCOMPARE(stream->agentUUID(), agent.agentUuid());
    QCOMPARE(stream->hostName(), QStringLiteral("host-a"));
    QCOMPARE(stream->subscriberAddress(), s_windowsEndpoint(_port));

    // The content loaded and received the stream.
    QCOMPARE(window->status(), QQuickView::Ready);
    auto* content = qobject_cast<TarnelLogStreamItem*>(window->rootObject());
    QVERIFY(content != nullptr);
    // The same pointer is expected, not an equal stream: window and content share the one object.
    QCOMPARE(content->logStream(), stream);

    // A stream destroyed elsewhere is let go by the window and its content.
    QSignalSpy windowSpy(window, &TarnelLogStreamQuickView::logStreamChanged);
    QSignalSpy contentSpy(content, &TarnelLogStreamItem::logStreamChanged);
    // Deleted directly, past the window. Both holders must drop their pointer, or they would be
    // left with a dangling one, and each must notify once.
    delete stream;
    QCOMPARE(window->logStream(), nullptr);
    QCOMPARE(content->logStream(), nullptr);
    QCOMPARE(windowSpy.count(), 1);
    QCOMPARE(contentSpy.count(), 1);
}

void TstLogStreamWindows::closeAllLogStreamsClosesEveryWindow()
{
    RunningAgentInfo agent(QStringLiteral("127.0.0.1"), QStringLiteral("host-a"), QStringLiteral("agent"),
                           QStringLiteral("speaker"));
    LogStreamManager& manager = LogStreamManager::instance();
    manager.openLogStream(&agent, QStringLiteral("host-a"), s_windowsEndpoint(_port));
    // Same agent and endpoint, another host: enough to get a second window.
    manager.openLogStream(&agent, QStringLiteral("host-b"), s_windowsEndpoint(_port));
    QCOMPARE(s_openWindows().size(), 2);
    // QPointers turn null on deletion, so both windows and streams can be watched after the
    // manager has let them go.
    QList<QPointer<TarnelLogStreamQuickView>> windows;
    QList<QPointer<LogStream>> streams;
    for (TarnelLogStreamQuickView* window : s_openWindows()) {
        windows.append(window);
        streams.append(window->logStream());
    }

    // Closing hides the windows at once but leaves the objects alive until the event loop runs,
    // which is why they are first expected to be non-null and invisible.
    manager.closeAllLogStreams();
    // Deleted later, each with its stream, and out of the list.
    for (const QPointer<TarnelLogStreamQuickView>& window : std::as_const(windows))
        QVERIFY(!window.isNull() && !window->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(std::all_of(windows.cbegin(), windows.cend(), [](const auto& w) { return w.isNull(); }),
                             5000);
    // Checked without waiting: when the last window is gone, its stream must already be gone too.
    QVERIFY(std::all_of(streams.cbegin(), streams.cend(), [](const auto& s) { return s.isNull(); }));
    QCOMPARE(manager.openedLogStreamsAsReference().count(), 0);
}

void TstLogStreamWindows::quitNotificationClosesTheWindows()
{
    RunningAgentInfo agent(QStringLiteral("127.0.0.1"), QStringLiteral("host-a"), QStringLiteral("agent"),
                           QStringLiteral("speaker"));
    LogStreamManager::instance().openLogStream(&agent, QStringLiteral("host-a"), s_windowsEndpoint(_port));
    QPointer<TarnelLogStreamQuickView> window = s_openWindows().constFirst();

    // Calls the handler directly, without quitting the application, so the event loop can still
    // run and carry out the deletion awaited next.
    TarnelFramework::instance().onApplicationAboutToQuit();
    QTRY_VERIFY_WITH_TIMEOUT(window.isNull(), 5000);
    QCOMPARE(LogStreamManager::instance().openedLogStreamsAsReference().count(), 0);
}

// An announcement may leave the agent's or the host's name empty: no window, no crash.
void TstLogStreamWindows::emptyNamesOpenNothing_data()
{
    QTest::addColumn<QString>("agentName");
    QTest::addColumn<QString>("hostName");
    QTest::addColumn<bool>("withAddress");
    // Each row leaves out one of the three values and keeps the other two, so a refusal can be
    // traced to the missing one.
    QTest::newRow("agent without name") << QString() << QStringLiteral("host-a") << true;
    QTest::newRow("host without name") << QStringLiteral("speaker") << QString() << true;
    QTest::newRow("no address") << QStringLiteral("speaker") << QStringLiteral("host-a") << false;
}

void TstLogStreamWindows::emptyNamesOpenNothing()
{
    QFETCH(QString, agentName);
    QFETCH(QString, hostName);
    QFETCH(bool, withAddress);
    RunningAgentInfo agent(QStringLiteral("127.0.0.1"), QStringLiteral("host-a"), QStringLiteral("agent --run"),
                           agentName);
    // Has to precede the call. It also requires the warning: if none matches, the test fails, so a
    // silent refusal is not enough.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("No log stream for agent")));
    LogStreamManager::instance().openLogStream(&agent, hostName, withAddress ? s_windowsEndpoint(_port) : QString());
    // Zero is meaningful because cleanup() has waited for the windows of the previous test to go.
    QCOMPARE(s_openWindows().size(), 0);
}

// Creates a full application with a window system connection, which the QML windows and the focus
// checks need.
QTEST_MAIN(TstLogStreamWindows)

#include "tst_logstreamwindows.moc"
