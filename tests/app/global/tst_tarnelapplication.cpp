/*
 * Checks how the application object handles open-file requests, the click that activates a window,
 * hover over inactive windows, the tracked current window and quitting. Most event cases send an
 * event to a recording window or widget and read from its list whether the application let it
 * through. The activation guard takes its time from a counter in the test object, which the cases
 * advance by hand instead of sleeping. One application object, made in main(), serves all the
 * cases, so state left by one case is still there in the next unless it is cleared.
 */
#include <QEventLoop>
#include <QFileOpenEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "global/tarnelapplication.h"

namespace {

// Records the types of the events that reach it.
class RecordingWindow : public QWindow
{
public:
    QList<QEvent::Type> received;

protected:
    // Recording comes before the base class handles the event. An event that a filter of the
    // application stops does not get here, so its absence from the list is the sign that it was
    // swallowed.
    bool event(QEvent* event) override
    {
        received.append(event->type());
        return QWindow::event(event);
    }
};

class RecordingWidget : public QWidget
{
public:
    using QWidget::QWidget;
    QList<QEvent::Type> received;
    // Kept apart from the list, so that clearing the list does not reset the count.
    int closeRequests = 0;

protected:
    bool event(QEvent* event) override
    {
        received.append(event->type());
        if (event->type() == QEvent::Close)
            ++closeRequests;
        return QWidget::event(event);
    }
};

// Sends @p type to @p target through the application (and so through its filters);
// true when the event reached the target.
template<typename Target>
bool s_tstApplicationDelivered(Target& target, QEvent::Type type)
{
    // Without this, an earlier event of the same type would count as a delivery of this one.
    target.received.clear();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease || type == QEvent::MouseMove) {
        // Qt's convention: button() is what caused the event, buttons() the state after it. A
        // press therefore carries Left and Left, a release Left and none, a move none and none.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent event(type, QPointF(5, 5), QPointF(5, 5), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(&target, &event);
    } else if (type == QEvent::HoverEnter || type == QEvent::HoverMove || type == QEvent::HoverLeave) {
        // Hover types need a real QHoverEvent, since receivers cast by type. The old position (4,
        // 4) differs from the new one (5, 5), so the event describes a movement.
        QHoverEvent event(type, QPointF(5, 5), QPointF(5, 5), QPointF(4, 4));
        QCoreApplication::sendEvent(&target, &event);
    } else if (type == QEvent::KeyPress) {
        QKeyEvent event(type, Qt::Key_A, Qt::NoModifier);
        QCoreApplication::sendEvent(&target, &event);
    } else if (type == QEvent::Enter) {
        QEnterEvent event(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(&target, &event);
    } else {
        // The remaining types used here, such as WindowActivate and Leave, carry no data of their
        // own, so a plain QEvent is enough.
        QEvent event(type);
        QCoreApplication::sendEvent(&target, &event);
    }
    // The result of sendEvent() would not tell the cases apart, because Qt also returns true when
    // a filter stops the event.
    return target.received.contains(type);
}

} // namespace

class TestTarnelApplication : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void onlyTheLastOpenRequestStaysPending();
    void activationPress_data();
    void activationPress();
    void movesRightAfterActivationAreSwallowed();
    void inactiveWindowGetsNoHover_data();
    void inactiveWindowGetsNoHover();
    void realActivationClickIsSwallowed();
    void childWidgetOfInactiveWindow();
    void currentWindowIsForgottenWhenDestroyed();
    // Last: a quit that went through leaves the thread's event loops quitting.
    void quitAsksTheWindowsLastFirst();

private:
    // The guard's time in milliseconds. It moves only when a case adds to it.
    qint64 _now = 0;
};


void TestTarnelApplication::init()
{
    // Qt Test calls init() before each test function and each data row, so every row starts at
    // 10000 again, whatever the previous one added.
    _now = 10000;
    // The lambda reads the member at each call, so a later "_now += delay" takes effect at once.
    // It holds this, and main() destroys the test object before the application, which is why
    // cleanup() takes the clock out again.
    TarnelApplication::instance()->setActivationGuardClock([this]() { return _now; });
}


void TestTarnelApplication::cleanup()
{
    TarnelApplication::instance()->setActivationGuardClock(nullptr);
}


void TestTarnelApplication::onlyTheLastOpenRequestStaysPending()
{
    TarnelApplication* application = TarnelApplication::instance();
    QVERIFY(application != nullptr);
    QVERIFY(!application->hasPendingOpenFileRequest());
    QSignalSpy requests(application, &TarnelApplication::openFileRequest);

    QFileOpenEvent first(QStringLiteral("/data/first.orvsystem"));
    QFileOpenEvent second(QStringLiteral("/data/second.orvsystem"));
    // sendEvent() delivers synchronously, so both requests are handled before the signals are
    // counted.
    QVERIFY(QCoreApplication::sendEvent(application, &first));
    QVERIFY(QCoreApplication::sendEvent(application, &second));

    // Each request is announced, although just the later one is kept.
    QCOMPARE(requests.count(), 2);
    QVERIFY(application->hasPendingOpenFileRequest());
    // Reading takes the request: the getter also clears the pending state, so a second read gives
    // an empty URL.
    QCOMPARE(application->getPendingOpenFileRequest(), QUrl::fromLocalFile(QStringLiteral("/data/second.orvsystem")));
    QVERIFY(!application->hasPendingOpenFileRequest());
    QVERIFY(application->getPendingOpenFileRequest().isEmpty());
}


void TestTarnelApplication::activationPress_data()
{
    QTest::addColumn<qint64>("delay");
    QTest::addColumn<bool>("swallowed");
    QTest::newRow("at once") << qint64(0) << true;
    QTest::newRow("at the bound, inclusive") << qint64(TarnelApplication::ACTIVATION_GUARD_DELAY_MS) << true;
    QTest::newRow("one millisecond later") << qint64(TarnelApplication::ACTIVATION_GUARD_DELAY_MS + 1) << false;
}


void TestTarnelApplication::activationPress()
{
    QFETCH(qint64, delay);
    QFETCH(bool, swallowed);
    RecordingWindow window;

    // Sent by hand to a window that is not shown: this starts the guard while the window itself
    // stays inactive. The result does not matter here.
    s_tstApplicationDelivered(window, QEvent::WindowActivate);
    _now += delay;
    // With a delay of 0 the press and the release are swallowed and the next press passes. One
    // millisecond past the bound, all three pass.
    QCOMPARE(s_tstApplicationDelivered(window, QEvent::MouseButtonPress), !swallowed);
    // The release belongs to its press; once passed, the guard is over.
    QCOMPARE(s_tstApplicationDelivered(window, QEvent::MouseButtonRelease), !swallowed);
    // The clock has not moved since the first press, so it is the finished click, not the time,
    // that lets this one through.
    QVERIFY(s_tstApplicationDelivered(window, QEvent::MouseButtonPress));
}


void TestTarnelApplication::movesRightAfterActivationAreSwallowed()
{
    RecordingWindow window;
    s_tstApplicationDelivered(window, QEvent::WindowActivate);
    // The case counts on the guard still holding after 100 ms and being over after 200 ms, so a
    // changed ACTIVATION_GUARD_DELAY_MS may need new numbers here.
    _now += 100;
    QVERIFY(!s_tstApplicationDelivered(window, QEvent::MouseMove));
    QVERIFY(!s_tstApplicationDelivered(window, QEvent::HoverMove));
    // Keys pass while the guard holds; it concerns the mouse.
    QVERIFY(s_tstApplicationDelivered(window, QEvent::KeyPress));
    // Later moves end the guard and pass, even over the (still inactive) window.
    _now += 100;
    QVERIFY(s_tstApplicationDelivered(window, QEvent::MouseMove));

    // After a swallowed press, moves stay swallowed until the release.
    s_tstApplicationDelivered(window, QEvent::WindowActivate);
    QVERIFY(!s_tstApplicationDelivered(window, QEvent::MouseButtonPress));
    // Far beyond the time at which a move passed above, so what holds the next move back is the
    // missing release, not the delay.
    _now += 500;
    QVERIFY(!s_tstApplicationDelivered(window, QEvent::MouseMove));
    QVERIFY(!s_tstApplicationDelivered(window, QEvent::MouseButtonRelease));
}


void TestTarnelApplication::inactiveWindowGetsNoHover_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("delivered");
    QTest::newRow("enter") << int(QEvent::Enter) << false;
    QTest::newRow("leave") << int(QEvent::Leave) << false;
    QTest::newRow("hover enter") << int(QEvent::HoverEnter) << false;
    QTest::newRow("hover move") << int(QEvent::HoverMove) << false;
    QTest::newRow("hover leave") << int(QEvent::HoverLeave) << false;
    QTest::newRow("mouse move") << int(QEvent::MouseMove) << false;
    QTest::newRow("press (it activates)") << int(QEvent::MouseButtonPress) << true;
    QTest::newRow("key press") << int(QEvent::KeyPress) << true;
}


void TestTarnelApplication::inactiveWindowGetsNoHover()
{
    QFETCH(int, type);
    QFETCH(bool, delivered);
    // Without a recent activation: the guard of a previous case is over.
    RecordingWindow window;
    // Starts a new guard, lets its time run out and sends a move to end it, so that the rows see
    // just the rule for inactive windows.
    s_tstApplicationDelivered(window, QEvent::WindowActivate);
    _now += 1000;
    s_tstApplicationDelivered(window, QEvent::MouseMove);

    // The rule under test applies to inactive windows, so this must hold before the event is sent.
    QVERIFY(!window.isActive());
    QCOMPARE(s_tstApplicationDelivered(window, QEvent::Type(type)), delivered);

    RecordingWidget widget;
    QVERIFY(!widget.isActiveWindow());
    QCOMPARE(s_tstApplicationDelivered(widget, QEvent::Type(type)), delivered);
}


void TestTarnelApplication::realActivationClickIsSwallowed()
{
    RecordingWindow window;
    window.resize(100, 100);
    window.show();
    // Here the activation comes from the window system instead of a hand-made event.
    window.requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // The click that follows the activation within the delay (the clock stands still).
    window.received.clear();
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QVERIFY(!window.received.contains(QEvent::MouseButtonPress));
    QVERIFY(!window.received.contains(QEvent::MouseButtonRelease));

    // Same clock value as the first click: the guard takes one click, and the second one passes.
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QVERIFY(window.received.contains(QEvent::MouseButtonPress));
    QVERIFY(window.received.contains(QEvent::MouseButtonRelease));
}


void TestTarnelApplication::childWidgetOfInactiveWindow()
{
    QWidget topLevel;
    // The parent deletes the child at the end of the scope.
    RecordingWidget* child = new RecordingWidget(&topLevel);
    QVERIFY(!topLevel.isActiveWindow());
    // Unlike a top-level widget, which gets the press that activates it, a child in an inactive
    // window does not, even without a preceding activation event.
    QVERIFY(!s_tstApplicationDelivered(*child, QEvent::MouseButtonPress));
    QVERIFY(!s_tstApplicationDelivered(*child, QEvent::MouseButtonRelease));
    QVERIFY(!s_tstApplicationDelivered(*child, QEvent::HoverMove));
    QVERIFY(s_tstApplicationDelivered(*child, QEvent::KeyPress));

    topLevel.resize(100, 100);
    topLevel.show();
    topLevel.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&topLevel));
    // The clock has not moved since the activation, yet the child gets the click now that its
    // window is active.
    QVERIFY(s_tstApplicationDelivered(*child, QEvent::MouseButtonPress));
    QVERIFY(s_tstApplicationDelivered(*child, QEvent::MouseButtonRelease));
}


void TestTarnelApplication::currentWindowIsForgottenWhenDestroyed()
{
    TarnelApplication* application = TarnelApplication::instance();
    // On the heap, so that it can be destroyed while the application still refers to it.
    auto* first = new QQuickWindow;
    QQuickWindow second;
    QVERIFY(application->setcurrentWindow(first));
    // The setter tells whether the value changed, so repeating the same window gives false.
    QVERIFY(!application->setcurrentWindow(first));
    QCOMPARE(application->currentWindow(), first);
    delete first;
    QCOMPARE(application->currentWindow(), nullptr);
    QVERIFY(application->setcurrentWindow(&second));
    // Also makes the application let go of the second window before that goes out of scope.
    QVERIFY(application->setcurrentWindow(nullptr));
    QCOMPARE(application->currentWindow(), nullptr);
}


void TestTarnelApplication::quitAsksTheWindowsLastFirst()
{
    TarnelApplication* application = TarnelApplication::instance();
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick\n"
                      "Window {\n"
                      "    property bool refuse: true\n"
                      "    property int closeRequests: 0\n"
                      "    width: 100; height: 100; visible: true\n"
                      "    onClosing: function(close) { closeRequests += 1; close.accepted = !refuse }\n"
                      "}\n",
                      QUrl(QStringLiteral("qrc:/tst/RefusingWindow.qml")));
    // Declared after the engine, so the window is destroyed before it.
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object != nullptr, qPrintable(component.errorString()));
    auto* mainWindow = qobject_cast<QQuickWindow*>(object.get());
    QVERIFY(mainWindow != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow));

    // Created later, so asked first were they asked at all.
    RecordingWidget widget;
    widget.resize(50, 50);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    RecordingWindow fakeParent;
    // With this name the window is left out of the closing round, although it is visible and was
    // created last.
    fakeParent.setObjectName(QStringLiteral("QuickWidgetContainerFakeParent"));
    fakeParent.resize(50, 50);
    fakeParent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fakeParent));
    fakeParent.received.clear();

    QEvent refusedQuit(QEvent::Quit);
    QVERIFY(QCoreApplication::sendEvent(application, &refusedQuit));
    // A QEvent starts out accepted, so a cleared flag is how the refusal reaches the sender.
    QVERIFY(!refusedQuit.isAccepted());
    QCOMPARE(mainWindow->property("closeRequests").toInt(), 1);
    QVERIFY(mainWindow->isVisible());
    QCOMPARE(widget.closeRequests, 0);
    QVERIFY(widget.isVisible());
    QVERIFY(!fakeParent.received.contains(QEvent::Close));
    QVERIFY(fakeParent.isVisible());
    // The program keeps running: an event loop still turns.
    bool turned = false;
    QTimer::singleShot(0, this, [&turned]() { turned = true; });
    QTRY_VERIFY(turned);

    mainWindow->setProperty("refuse", false);
    QEventLoop loop;
    // Sent from inside the running loop, because a quit that comes before exec() would not end it.
    QTimer::singleShot(0, application, [application]() {
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(application, &quit);
    });
    // If the quit does not go through, the loop ends with 99 after ten seconds and the comparison
    // fails instead of hanging.
    QTimer::singleShot(10000, &loop, [&loop]() { loop.exit(99); });
    QCOMPARE(loop.exec(), 0);
    // One request from the refused quit and one from this one.
    QCOMPARE(mainWindow->property("closeRequests").toInt(), 2);
    QVERIFY(!mainWindow->isVisible());
}


int main(int argc, char** argv)
{
    // QTEST_MAIN would create a plain Qt application object; the cases need this class as the
    // instance.
    TarnelApplication application(argc, argv);
    TestTarnelApplication test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tarnelapplication.moc"
