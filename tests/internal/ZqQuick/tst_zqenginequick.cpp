// Quick-side services of the component library that are driven from C++:
// debounce and throttle timing, snapshots, the debug visualisation, the
// pointer handlers' event decisions, the cursor and window-decoration
// attached objects, click counting of the text items and the text area's
// indentation width.

#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPointingDevice>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickTextDocument>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QScopedPointer>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QWheelEvent>
#include <QtQuick/private/qquickwindow_p.h>

#include <ZqQuick/graphics/widgets/zqquicktextarea.h>
#include <ZqQuick/graphics/widgets/zqquicktextfield.h>
#include <ZqQuick/misc/zqcursor.h>
#include <ZqQuick/misc/zqdebounce.h>
#include <ZqQuick/misc/zqquickdebug.h>
#include <ZqQuick/misc/zqsnapshothelper.h>
#include <ZqQuick/misc/zqtaphandler.h>
#include <ZqQuick/misc/zqthrottle.h>
#include <ZqQuick/misc/zqwheelhandler.h>
#include <ZqQuick/misc/zqwindowdecoration.h>

namespace {

// Values passed on by a limiter, with the time they arrived at.
template<typename Limiter>
struct OutputRecorder {
    // The clock starts before the connection, so the times count from the construction of the
    // recorder. Build it after completeLimiter, or the output of the completion itself lands in
    // the lists.
    explicit OutputRecorder(Limiter& limiter)
    {
        clock.start();
        // The lambda holds the address of the recorder, so the recorder must stay where it was
        // built. With the limiter as context object the connection ends when the limiter is
        // destroyed.
        QObject::connect(&limiter, &Limiter::outputValueChanged, &limiter, [this, &limiter]() {
            values.append(limiter.outputValue().toInt());
            // Appended in step with values, so times.at(1) is the arrival of values.at(1) in
            // milliseconds.
            times.append(clock.elapsed());
        });
    }

    QElapsedTimer clock;
    QList<int> values;
    QList<qint64> times;
};

// Sets the mode, the delay and a first input, then completes the limiter by hand. No QML engine
// creates these objects, so nobody else would call classBegin and componentComplete.
template<typename Limiter>
void completeLimiter(Limiter& limiter, ZqUpdateBehavior::Value behavior, int delay)
{
    limiter.setupdateBehavior(behavior);
    limiter.setdelay(delay);
    // The tests using this helper send values from 1 upwards, so their first input is a real
    // change from 0 and not a repeat.
    limiter.setinputValue(0);
    limiter.classBegin();
    limiter.componentComplete();
}

// Exposes the handlers' protected decisions.
class TestTapHandler : public ZqTapHandler
{
public:
    using ZqTapHandler::setPointId;
    using ZqTapHandler::wantsPointerEvent;
    using ZqTapHandler::ZqTapHandler;
};

class TestWheelHandler : public ZqWheelHandler
{
public:
    using ZqWheelHandler::wantsPointerEvent;
    using ZqWheelHandler::ZqWheelHandler;
};

// Qt's own handler with the same access, used as the control: it shows that the horizontal wheel
// event is refused without the override.
class StockWheelHandler : public QQuickWheelHandler
{
public:
    using QQuickWheelHandler::QQuickWheelHandler;
    using QQuickWheelHandler::wantsPointerEvent;
};

} // namespace

// Qt Test runs the private slots in the order of their declaration and pairs each _data slot with
// the test of the same name. The tests share one engine, and a window from createWindow lives
// until the next call replaces it.
class tst_ZqEngineQuick : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void debounceTrailingWaitsForQuiet();
    void debounceLeadingShowsFirstOfBurst();
    void debounceLeadingAndTrailing();
    void limitersIgnoreRepeatsAndNegativeDelay();
    void throttleLeadingAndTrailing();
    void throttleDefersChangeRightAfterCompletion();
    void throttleLeadingDropsEarlyChange();

    void snapshotSavesPngFiles();
    void snapshotReportsFailures();

    void quickDebugSwitchesVisualization();

    void tapHandlerForgetsStalePoint_data();
    void tapHandlerForgetsStalePoint();
    void wheelHandlerAcceptsEitherAxis();
    void cursorAndWindowDecoration();

    void textItemsCountClicks_data();
    void textItemsCountClicks();
    void textAreaAppliesIndentWidth();

private:
    QQuickWindow* createWindow(const QByteArray& qml);

    QQmlEngine _engine;
    // Owns the last object made by createWindow. It is declared after _engine and so destroyed
    // before it, which keeps QML objects from outliving their engine.
    QScopedPointer<QObject> _root;
};

void tst_ZqEngineQuick::initTestCase()
{
    // These two are created from QML text in the tests, which import them as ZqQuick 1.0, so name
    // and version must match those imports.
    qmlRegisterType<ZqQuickTextField>("ZqQuick", 1, 0, "ZqQuickTextField");
    qmlRegisterType<ZqQuickTextArea>("ZqQuick", 1, 0, "ZqQuickTextArea");
    // Only the attached objects of these three are used. qmlAttachedPropertiesObject looks a type
    // up among the registered ones, so without this the later calls would find nothing to create.
    qmlRegisterUncreatableType<ZqQuickDebug>("ZqQuick", 1, 0, "ZqQuickDebug", QStringLiteral("Internal class"));
    qmlRegisterUncreatableType<ZqCursor>("ZqQuick", 1, 0, "ZqCursor", QStringLiteral("Internal class"));
    qmlRegisterUncreatableType<ZqWindowDecoration>("ZqQuick", 1, 0, "ZqWindowDecoration",
                                                   QStringLiteral("Internal class"));
}

// Builds a window from QML source, shows it and waits until it is exposed. Returns null if the QML
// has errors, the root is no window or the exposure times out, so callers check the result first.
// The pointer is borrowed: _root owns the window and the next call deletes it.
QQuickWindow* tst_ZqEngineQuick::createWindow(const QByteArray& qml)
{
    QQmlComponent component(&_engine);
    component.setData(qml, QUrl(QStringLiteral("file:///window.qml")));
    // The new object is created before reset deletes the previous one, so two windows exist for a
    // moment.
    _root.reset(component.create());
    if (!_root) {
        // Callers see only a null pointer, so the QML errors have to be printed here.
        qWarning() << component.errors();
        return nullptr;
    }
    auto* window = qobject_cast<QQuickWindow*>(_root.data());
    if (window != nullptr) {
        window->show();
        // Item grabs and render mode changes need a window that renders frames, so the tests get
        // it only once it is exposed.
        if (!QTest::qWaitForWindowExposed(window))
            return nullptr;
    }
    return window;
}

// --- ZqDebounce / ZqThrottle --------------------------------------------------
// Timing checks look at order and counts; margins absorb a busy machine.

void tst_ZqEngineQuick::debounceTrailingWaitsForQuiet()
{
    ZqDebounce debounce;
    // Changes come about every 10 ms against a delay of 20 ms, so each one should arrive before
    // the delay started by the previous one has run out.
    completeLimiter(debounce, ZqUpdateBehavior::TRAILING, 20);
    OutputRecorder recorder(debounce);

    qint64 largestGap = 0;
    qint64 lastChange = 0;
    for (int value = 1; value <= 10; ++value) {
        // Read before the value is set, so lastChange is never later than the real change and the
        // lower bound on the output time stays valid.
        const qint64 now = recorder.clock.elapsed();
        // The first change has no predecessor. With lastChange still 0, the time since the
        // recorder started would be taken for a gap.
        if (value > 1)
            largestGap = qMax(largestGap, now - lastChange);
        debounce.setinputValue(value);
        lastChange = now;
        QTest::qWait(10);
    }

    // The check for an empty list must come first, since constLast needs at least one element.
    QTRY_VERIFY_WITH_TIMEOUT(!recorder.values.isEmpty() && recorder.values.constLast() == 10, 5000);
    // Five further delays give an unwanted extra output time to show up.
    QTest::qWait(100);
    QCOMPARE(recorder.values.constLast(), 10);

    // A stalled machine may open a 20 ms gap inside the burst, which then
    // rightly ends it early; only a tight burst has a single, late output.
    if (largestGap < 18) {
        QCOMPARE(recorder.values, QList<int>{10});
        // With the last change at 90 ms the output is due near 110 ms and must not come before 105
        // ms. The 5 ms of slack allow for timers that fire a little early.
        QVERIFY2(recorder.times.constFirst() >= lastChange + 15,
                 qPrintable(QStringLiteral("output %1 ms after the last change")
                                .arg(recorder.times.constFirst() - lastChange)));
    }
}

void tst_ZqEngineQuick::debounceLeadingShowsFirstOfBurst()
{
    ZqDebounce debounce;
    // The delay of 200 ms is long compared with three calls in a row, so they fall into one burst.
    completeLimiter(debounce, ZqUpdateBehavior::LEADING, 200);
    OutputRecorder recorder(debounce);

    debounce.setinputValue(1);
    debounce.setinputValue(2);
    debounce.setinputValue(3);
    // No event loop has run since the first change, so the 1 must have been emitted inside
    // setinputValue itself.
    QCOMPARE(recorder.values, QList<int>{1});

    // The burst ends without its last value; the next burst starts afresh.
    QTest::qWait(500);
    QCOMPARE(recorder.values, QList<int>{1});
    // The input keeps following each change even when the output does not: it stands at 3 while
    // the output still shows 1.
    QCOMPARE(debounce.inputValue().toInt(), 3);
    debounce.setinputValue(4);
    QCOMPARE(recorder.values, (QList<int>{1, 4}));
}

void tst_ZqEngineQuick::debounceLeadingAndTrailing()
{
    ZqDebounce debounce;
    completeLimiter(debounce, ZqUpdateBehavior::LEADING_AND_TRAILING, 200);
    OutputRecorder recorder(debounce);

    debounce.setinputValue(1);
    debounce.setinputValue(2);
    debounce.setinputValue(3);
    QCOMPARE(recorder.values, QList<int>{1});
    // The 3 comes from the timer once the burst is quiet. The 2 was replaced before that and is
    // never shown.
    QTRY_COMPARE_WITH_TIMEOUT(recorder.values, (QList<int>{1, 3}), 5000);

    // A lone change shows once, at once.
    QTest::qWait(300);
    // The 300 ms wait outlasts the 200 ms delay, so this change opens a new burst and appears as
    // its leading output.
    debounce.setinputValue(4);
    QCOMPARE(recorder.values, (QList<int>{1, 3, 4}));
    QTest::qWait(400);
    // Twice the delay later there is still a single 4: the trailing edge has nothing newer to show
    // and does not repeat it.
    QCOMPARE(recorder.values, (QList<int>{1, 3, 4}));
}

void tst_ZqEngineQuick::limitersIgnoreRepeatsAndNegativeDelay()
{
    ZqDebounce debounce;
    ZqThrottle throttle;
    QSignalSpy debounceDelaySpy(&debounce, &ZqDebounce::delayChanged);
    debounce.setdelay(-5);
    // A negative delay is raised to 0 and announced with one change signal.
    QCOMPARE(debounce.delay(), 0);
    QCOMPARE(debounceDelaySpy.count(), 1);
    throttle.setdelay(-5);
    QCOMPARE(throttle.delay(), 0);

    // Before completion values are stored without timing.
    QSignalSpy outputSpy(&debounce, &ZqDebounce::outputValueChanged);
    debounce.setinputValue(QStringLiteral("a"));
    QCOMPARE(outputSpy.count(), 0);
    debounce.classBegin();
    debounce.componentComplete();
    // Completion publishes the input stored earlier, with exactly one output signal.
    QCOMPARE(debounce.outputValue(), QVariant(QStringLiteral("a")));
    QCOMPARE(outputSpy.count(), 1);

    QSignalSpy inputSpy(&debounce, &ZqDebounce::inputValueChanged);
    // An equal value is no change, so neither the input nor the output is announced again.
    debounce.setinputValue(QStringLiteral("a"));
    QCOMPARE(inputSpy.count(), 0);
    QCOMPARE(outputSpy.count(), 1);

    // The output is announced before the input.
    QStringList order;
    connect(&debounce, &ZqDebounce::outputValueChanged, this, [&]() { order << QStringLiteral("output"); });
    connect(&debounce, &ZqDebounce::inputValueChanged, this, [&]() { order << QStringLiteral("input"); });
    debounce.setinputValue(QStringLiteral("b"));
    // Compared directly after the setter, without an event loop in between: with a delay of 0 both
    // signals arrive within the call.
    QCOMPARE(order, (QStringList{"output", "input"}));
}

void tst_ZqEngineQuick::throttleLeadingAndTrailing()
{
    ZqThrottle throttle;
    completeLimiter(throttle, ZqUpdateBehavior::LEADING_AND_TRAILING, 20);
    QTest::qWait(60); // well past the completion's own pass

    OutputRecorder recorder(throttle);
    throttle.setinputValue(1);
    QCOMPARE(recorder.values, QList<int>{1});
    QTest::qWait(5);
    throttle.setinputValue(2);
    QTest::qWait(7);
    throttle.setinputValue(3);
    // Taken after the third change. Below 18 ms that change surely came within the 20 ms delay
    // opened by the first one, so the strict checks further down may be applied.
    const bool inTime = recorder.clock.elapsed() < 18;

    // Calling constLast is fine here because the comparison above already proved that the list
    // holds the 1.
    QTRY_VERIFY_WITH_TIMEOUT(recorder.values.constLast() == 3, 5000);
    QTest::qWait(100);
    // Unless this machine stalled past the delay in the middle, the changes
    // at 5 and 12 ms were gathered into one output when the delay ended.
    if (inTime) {
        QCOMPARE(recorder.values, (QList<int>{1, 3}));
        // The recorder starts just before the first change, so the gathered output is due at about
        // 20 ms. The bound of 15 ms leaves room for an early timer.
        QVERIFY2(recorder.times.at(1) >= 15, qPrintable(QString::number(recorder.times.at(1))));
    }

    // A single change after a quiet period is passed on once.
    QTest::qWait(100);
    // Counted here and not assumed to be 2, because a stalled run may have passed on the 2 as
    // well.
    const qsizetype outputs = recorder.values.size();
    throttle.setinputValue(4);
    QTest::qWait(100);
    QCOMPARE(recorder.values.size(), outputs + 1);
    QCOMPARE(recorder.values.constLast(), 4);
}

void tst_ZqEngineQuick::throttleDefersChangeRightAfterCompletion()
{
    ZqThrottle throttle;
    // Completion counts as a pass and opens a delay of its own, so a change directly after it has
    // to wait although it is the first one.
    completeLimiter(throttle, ZqUpdateBehavior::LEADING_AND_TRAILING, 300);
    OutputRecorder recorder(throttle);

    throttle.setinputValue(1);
    // The clock is read after the change. Under 250 ms the 300 ms delay cannot be over yet; on a
    // slower run the check is skipped and only the final output counts.
    if (recorder.clock.elapsed() < 250)
        QVERIFY(recorder.values.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(recorder.values, QList<int>{1}, 5000);
}

void tst_ZqEngineQuick::throttleLeadingDropsEarlyChange()
{
    ZqThrottle throttle;
    completeLimiter(throttle, ZqUpdateBehavior::LEADING, 200);
    // Outlasts the 200 ms delay opened by the completion. Without this wait the 1 would be an
    // early change too and would be dropped.
    QTest::qWait(250);

    OutputRecorder recorder(throttle);
    throttle.setinputValue(1);
    throttle.setinputValue(2);
    QCOMPARE(recorder.values, QList<int>{1});

    // Never flushed by a timer in this mode.
    QTest::qWait(400);
    QCOMPARE(recorder.values, QList<int>{1});
    throttle.setinputValue(3);
    // The 3 passes at once because the delay is long over, and the dropped 2 does not come back
    // with it.
    QCOMPARE(recorder.values, (QList<int>{1, 3}));
}

// --- ZqSnapshotHelper ---------------------------------------------------------

void tst_ZqEngineQuick::snapshotSavesPngFiles()
{
    // The size of 100 by 50 and the plain red are what the saved image is compared with below.
    QQuickWindow* window = createWindow("import QtQuick\n"
                                        "Window {\n"
                                        "    width: 120; height: 80\n"
                                        "    Rectangle { objectName: \"box\"; width: 100; height: 50; color: \"red\" }\n"
                                        "}\n");
    QVERIFY(window);
    auto* box = window->findChild<QQuickItem*>(QStringLiteral("box"));
    QVERIFY(box);

    QTemporaryDir temp;
    ZqSnapshotHelper& helper = ZqSnapshotHelper::instance();
    // The helper is a single instance shared by the whole program, so its directory is noted here
    // and put back at the end for the tests that follow.
    const QString previousDirectory = helper.directory();
    QSignalSpy directorySpy(&helper, &ZqSnapshotHelper::directoryChanged);
    // Neither shots nor today exists in the fresh temporary folder, so the setter has to create
    // both levels.
    helper.setdirectory(temp.filePath(QStringLiteral("shots/today")));
    QCOMPARE(directorySpy.count(), 1);
    QVERIFY(QFileInfo(helper.directory()).isDir());

    QSignalSpy succeededSpy(&helper, &ZqSnapshotHelper::saveItemSucceeded);
    QSignalSpy failedSpy(&helper, &ZqSnapshotHelper::saveItemFailed);
    helper.saveItem(box);
    // The grab is finished only when a frame has been rendered, so the result comes by signal some
    // time after saveItem returns.
    QTRY_COMPARE_WITH_TIMEOUT(succeededSpy.count(), 1, 10000);
    QCOMPARE(failedSpy.count(), 0);

    const QStringList files = QDir(helper.directory()).entryList(QDir::Files);
    QCOMPARE(files.size(), 1);
    // The group captures the time stamp without prefix and extension, so it can be parsed on its
    // own.
    const QRegularExpression pattern(
        QStringLiteral("^snapshot-(\\d{4}-\\d{2}-\\d{2}--\\d{2}-\\d{2}-\\d{2}-\\d{3})\\.png$"));
    const QRegularExpressionMatch match = pattern.match(files.constFirst());
    QVERIFY2(match.hasMatch(), qPrintable(files.constFirst()));
    // The pattern only counts digits; parsing also refuses impossible values such as month 13.
    const QDateTime stamp = QDateTime::fromString(match.captured(1), QStringLiteral("yyyy-MM-dd--hh-mm-ss-zzz"));
    QVERIFY(stamp.isValid());
    QVERIFY(qAbs(stamp.secsTo(QDateTime::currentDateTime())) < 120);

    const QImage image(QDir(helper.directory()).filePath(files.constFirst()));
    const qreal ratio = window->devicePixelRatio();
    // When the run is forced to a scale of 2, this makes sure that the window really uses it and
    // that the size check covers high-density output.
    if (qEnvironmentVariable("QT_SCALE_FACTOR") == QLatin1String("2"))
        QCOMPARE(ratio, 2.0);
    // The image is in device pixels: a ratio of 1.5 turns 100 by 50 into 150 by 75.
    QCOMPARE(image.size(), QSize(qRound(100 * ratio), qRound(50 * ratio)));
    QCOMPARE(QColor(image.pixel(10, 10)), QColor(Qt::red));

    // Qualities above 100 are written as 100.
    QSharedPointer<QQuickItemGrabResult> grab = box->grabToImage();
    QVERIFY(grab);
    // Connecting after grabToImage is early enough, since ready is emitted only once the event
    // loop has let a frame render.
    QSignalSpy readySpy(grab.data(), &QQuickItemGrabResult::ready);
    QTRY_COMPARE_WITH_TIMEOUT(readySpy.count(), 1, 10000);
    QVERIFY(helper.saveItemGrabResult(grab.data(), QStringLiteral("q150"), QString(), 150));
    QVERIFY(helper.saveItemGrabResult(grab.data(), QStringLiteral("q100"), QString(), 100));
    QFile q150(QDir(helper.directory()).filePath(QStringLiteral("q150.png")));
    QFile q100(QDir(helper.directory()).filePath(QStringLiteral("q100.png")));
    QVERIFY(q150.open(QIODevice::ReadOnly) && q100.open(QIODevice::ReadOnly));
    // Both files come from the same grab, so equal bytes mean that 150 was handled just like 100.
    QCOMPARE(q150.readAll(), q100.readAll());

    helper.setdirectory(previousDirectory);
}

void tst_ZqEngineQuick::snapshotReportsFailures()
{
    ZqSnapshotHelper& helper = ZqSnapshotHelper::instance();
    const QString previousDirectory = helper.directory();

    QSignalSpy failedSpy(&helper, &ZqSnapshotHelper::saveItemFailed);
    QSignalSpy clipboardFailedSpy(&helper, &ZqSnapshotHelper::copyToClipboardFailed);
    helper.saveItem(nullptr);
    // Counted without waiting: a missing item is reported within the call, before any grab could
    // start.
    QCOMPARE(failedSpy.count(), 1);
    // This item belongs to no window, so saveWindowOfItem has nothing to grab.
    QQuickItem orphan;
    helper.saveWindowOfItem(&orphan);
    QCOMPARE(failedSpy.count(), 2);
    helper.copyItemToClipboard(nullptr);
    QCOMPARE(clipboardFailedSpy.count(), 1);
    QVERIFY(!helper.saveItemGrabResult(nullptr));
    QVERIFY(!helper.copyItemGrabResultToClipboard(nullptr));

    // A folder below a plain file can never be created.
    QTemporaryDir temp;
    QFile blocker(temp.filePath(QStringLiteral("blocker")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString impossible = temp.filePath(QStringLiteral("blocker/shots"));
    // Has to be announced before the call that logs it. Qt Test also fails the test if the
    // expected message never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("can not be used to save snapshot")));
    helper.setdirectory(impossible);
    // The unusable path is kept and not replaced by the former one. The failure shows again when
    // something is saved.
    QCOMPARE(helper.directory(), impossible);

    QQuickWindow* window = createWindow("import QtQuick\n"
                                        "Window { width: 50; height: 50\n"
                                        "    Rectangle { objectName: \"box\"; width: 20; height: 20 } }\n");
    QVERIFY(window);
    auto* box = window->findChild<QQuickItem*>(QStringLiteral("box"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("does not exist or is read-only")));
    helper.saveItem(box);
    // The count goes from 2 to 3, so the null grab result further up returned false without
    // emitting saveItemFailed.
    QTRY_COMPARE_WITH_TIMEOUT(failedSpy.count(), 3, 10000);

    // The clipboard path works with the same item.
    QSignalSpy clipboardSpy(&helper, &ZqSnapshotHelper::copyToClipboardSucceeded);
    // The directory still cannot be used at this point, so success here shows that copying to the
    // clipboard does not depend on it.
    helper.copyWindowOfItemToClipboard(box);
    QTRY_COMPARE_WITH_TIMEOUT(clipboardSpy.count(), 1, 10000);
    QVERIFY(!QGuiApplication::clipboard()->image().isNull());

    helper.setdirectory(previousDirectory);
}

// --- ZqQuickDebug -------------------------------------------------------------

void tst_ZqEngineQuick::quickDebugSwitchesVisualization()
{
    QQuickWindow* window = createWindow("import QtQuick\n"
                                        "Window { width: 60; height: 60; Rectangle { anchors.fill: parent } }\n");
    QVERIFY(window);

    auto* debug = qobject_cast<ZqQuickDebug*>(qmlAttachedPropertiesObject<ZqQuickDebug>(window, true));
    QVERIFY(debug);
    QCOMPARE(debug->visualizationMode(), ZqQuickDebugVisualizationMode::Normal);
    // Qt's private window data shows the mode the window really holds, not just the value stored
    // in the attached object.
    QQuickWindowPrivate* windowPrivate = QQuickWindowPrivate::get(window);

    QTest::ignoreMessage(QtDebugMsg, "Set rendering mode \"overdraw\"");
    QSignalSpy modeSpy(debug, &ZqQuickDebug::visualizationModeChanged);
    debug->setvisualizationMode(ZqQuickDebugVisualizationMode::Batches);
    debug->setvisualizationMode(ZqQuickDebugVisualizationMode::Overdraw);
    // Both changes are announced at once, while the mode of the window follows later and has to be
    // waited for.
    QCOMPARE(modeSpy.count(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(windowPrivate->visualizationMode, QByteArray("overdraw"), 10000);

    // Same mode again: nothing to apply, nothing logged.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    debug->setvisualizationMode(ZqQuickDebugVisualizationMode::Overdraw);
    QCOMPARE(modeSpy.count(), 2);

    // The normal mode is the empty mode name in Qt Quick, hence the empty quotes in the message.
    QTest::ignoreMessage(QtDebugMsg, "Set rendering mode \"\"");
    debug->setvisualizationMode(ZqQuickDebugVisualizationMode::Normal);
    QTRY_COMPARE_WITH_TIMEOUT(windowPrivate->visualizationMode, QByteArray(), 10000);
    // One more frame renders with the normal mode.
    QTRY_VERIFY_WITH_TIMEOUT(window->isExposed(), 1000);

    // On something else than a window it only warns.
    QQuickItem item;
    // The failOnWarning above stays in force until this function ends. Messages announced with
    // ignoreMessage are matched first, so this one passes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("must be attached to a Window")));
    QVERIFY(qmlAttachedPropertiesObject<ZqQuickDebug>(&item, true));
}

// --- Pointer handlers and attached objects ------------------------------------

void tst_ZqEngineQuick::tapHandlerForgetsStalePoint_data()
{
    QTest::addColumn<bool>("autofix");
    QTest::newRow("autofix") << true;
    // The second row pins down how the handler acts without the correction, so a change there
    // would be noticed as well.
    QTest::newRow("stock behaviour") << false;
}

void tst_ZqEngineQuick::tapHandlerForgetsStalePoint()
{
    QFETCH(bool, autofix);

    QQuickItem parent;
    parent.setSize(QSizeF(100, 100));
    TestTapHandler handler(&parent);
    handler.setautofix(autofix);

    // A point that never came back, as when its release went elsewhere.
    handler.setPointId(4242);
    // The point of this press has another id than 4242, so a handler that still waits for 4242
    // will not take it.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10), QPointF(10, 10), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier, QPointingDevice::primaryPointingDevice());
    QCOMPARE(handler.wantsPointerEvent(&press), autofix);
    // One comparison serves both rows: with autofix the stale id must be gone, without it the id
    // must still be 4242.
    QCOMPARE(handler.point().id() == 4242, !autofix);
}

void tst_ZqEngineQuick::wheelHandlerAcceptsEitherAxis()
{
    QQuickItem parent;
    parent.setSize(QSizeF(100, 100));
    TestWheelHandler handler(&parent);
    StockWheelHandler stock(&parent);
    // Makes sure that accepting a horizontal turn below does not simply come from a horizontal
    // orientation.
    QCOMPARE(handler.orientation(), Qt::Vertical);

    // Only the angle delta varies, in eighths of a degree: 120 stands for 15 degrees, one notch of
    // a common wheel.
    auto wheel = [](QPoint angleDelta) {
        return QWheelEvent(QPointF(10, 10), QPointF(10, 10), QPoint(), angleDelta, Qt::NoButton, Qt::NoModifier,
                           Qt::NoScrollPhase, false);
    };

    QWheelEvent horizontal = wheel(QPoint(120, 0));
    QVERIFY(handler.wantsPointerEvent(&horizontal));
    // A fresh event, so nothing the first handler did to its own event can influence the answer of
    // the stock one.
    QWheelEvent stockHorizontal = wheel(QPoint(120, 0));
    QVERIFY(!stock.wantsPointerEvent(&stockHorizontal));

    QWheelEvent vertical = wheel(QPoint(0, -120));
    QVERIFY(handler.wantsPointerEvent(&vertical));
    QWheelEvent none = wheel(QPoint());
    QVERIFY(!handler.wantsPointerEvent(&none));
    // The parent is 100 by 100, so (500, 500) lies outside and is refused although the angle is
    // one accepted above.
    QWheelEvent outside(QPointF(500, 500), QPointF(500, 500), QPoint(), QPoint(120, 0), Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
    QVERIFY(!handler.wantsPointerEvent(&outside));
    // An event of another type must be turned down before its data is read as wheel data.
    QMouseEvent notWheel(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10), QPointF(10, 10), Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
    QVERIFY(!handler.wantsPointerEvent(&notWheel));
}

void tst_ZqEngineQuick::cursorAndWindowDecoration()
{
    QQuickItem item;
    item.setCursor(QCursor(Qt::WaitCursor));
    auto* cursor = qobject_cast<ZqCursor*>(qmlAttachedPropertiesObject<ZqCursor>(&item, true));
    QVERIFY(cursor);
    // Attaching alone already replaces the wait cursor set above with the arrow.
    QCOMPARE(item.cursor().shape(), Qt::ArrowCursor);

    QSignalSpy shapeSpy(cursor, &ZqCursor::cursorShapeChanged);
    cursor->setcursorShape(Qt::PointingHandCursor);
    QCOMPARE(item.cursor().shape(), Qt::PointingHandCursor);
    cursor->setcursorShape(Qt::PointingHandCursor);
    // The second, equal assignment is silent, so two calls give one signal.
    QCOMPARE(shapeSpy.count(), 1);

    QObject notAnItem;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("warning: ZqCursor must be attached to an Item")));
    auto* stray = qobject_cast<ZqCursor*>(qmlAttachedPropertiesObject<ZqCursor>(&notAnItem, true));
    QVERIFY(stray);
    // Off an item there is no cursor to change, but the attached object still exists and keeps the
    // value it is given.
    stray->setcursorShape(Qt::CrossCursor);
    QCOMPARE(stray->cursorShape(), Qt::CrossCursor);

    QQuickWindow window;
    auto* decoration =
        qobject_cast<ZqWindowDecoration*>(qmlAttachedPropertiesObject<ZqWindowDecoration>(&window, true));
    QVERIFY(decoration);
    // An invalid colour means that none has been set yet.
    QVERIFY(!decoration->titleBarColor().isValid());
    QSignalSpy barSpy(decoration, &ZqWindowDecoration::titleBarColorChanged);
    decoration->settitleBarColor(QColor(Qt::black));
    decoration->settitleBarColor(QColor(Qt::black));
    QCOMPARE(barSpy.count(), 1);

    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("warning: ZqWindowDecoration must be attached to a Window")));
    QVERIFY(qmlAttachedPropertiesObject<ZqWindowDecoration>(&item, true));
}

// --- Click counting -----------------------------------------------------------

void tst_ZqEngineQuick::textItemsCountClicks_data()
{
    QTest::addColumn<QString>("type");
    QTest::newRow("text field") << "ZqQuickTextField";
    QTest::newRow("text area") << "ZqQuickTextArea";
}

void tst_ZqEngineQuick::textItemsCountClicks()
{
    QFETCH(QString, type);

    // The item logs its signals into a window property that the test can read back. Its x and y of
    // 10 matter: event.x is in item coordinates, so scene x 30 is logged as 20.
    const QByteArray qml = QStringLiteral("import QtQuick\n"
                                          "import ZqQuick 1.0\n"
                                          "Window {\n"
                                          "    width: 200; height: 100\n"
                                          "    property var log: []\n"
                                          "    %1 {\n"
                                          "        objectName: \"text\"\n"
                                          "        x: 10; y: 10; width: 100; height: 40\n"
                                          "        text: \"some text\"\n"
                                          "        onClicked: (event) => log.push(\"clicked@\" + event.x)\n"
                                          "        onDoubleClicked: (event) => log.push(\"double\")\n"
                                          "        onTripleClicked: (event) => log.push(\"triple\")\n"
                                          "    }\n"
                                          "}\n")
                               .arg(type)
                               .toUtf8();
    QQuickWindow* window = createWindow(qml);
    QVERIFY(window);

    // Both limits come from the platform, so the steps below are built relative to them and not
    // from fixed numbers.
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    const int distance = QGuiApplication::styleHints()->mouseDoubleClickDistance();
    quint64 time = 1000000;

    // Events carry their own time stamps: the series does not depend on how
    // fast this machine delivers them.
    auto pressAndRelease = [&](QPointF pressPosition, QPointF releasePosition, quint64 at) {
        // Local and scene position are the same here because the event goes to the window, which
        // passes it on to the item.
        QMouseEvent press(QEvent::MouseButtonPress, pressPosition, pressPosition, window->mapToGlobal(pressPosition),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        press.setTimestamp(at);
        QGuiApplication::sendEvent(window, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, releasePosition, releasePosition,
                            window->mapToGlobal(releasePosition), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        release.setTimestamp(at + 1);
        QGuiApplication::sendEvent(window, &release);
    };
    auto click = [&](QPointF scenePosition, quint64 at) { pressAndRelease(scenePosition, scenePosition, at); };
    auto log = [&]() { return window->property("log").toStringList(); };
    auto resetLog = [&]() { window->setProperty("log", QStringList()); };

    const QPointF inside(30, 20);
    // Four clicks 10 ms apart give three entries: the first is a click, the second a double and
    // the third a triple. The fourth is not logged at all.
    for (int i = 0; i < 4; ++i)
        click(inside, time += 10);
    QCOMPARE(log(), (QStringList{"clicked@20", "double", "triple"}));

    // Too late, then too far: each restarts the series.
    resetLog();
    click(inside, time += interval + 10);
    click(inside, time += interval + 10);
    // Only 10 ms after the last click, so time alone would make this a double click; one unit
    // beyond the allowed distance makes it a new single one.
    click(inside + QPointF(distance + 1, 0), time += 10);
    QCOMPARE(log().size(), 3);
    // The moved click has another x, so the entries are matched by their name and not by the full
    // text.
    QCOMPARE(log().filter(QStringLiteral("clicked")).size(), 3);

    // A press inside released outside the item ends the series.
    resetLog();
    click(inside, time += interval + 10);
    // The item covers x 10 to 110 and y 10 to 50, so (150, 80) is outside. This press would have
    // been a double click, but nothing is logged for it.
    pressAndRelease(inside, QPointF(150, 80), time += 10);
    click(inside, time += 10);
    // The third click comes within the interval and still counts as a first one, because the
    // release outside has ended the series.
    QCOMPARE(log(), (QStringList{"clicked@20", "clicked@20"}));
}

void tst_ZqEngineQuick::textAreaAppliesIndentWidth()
{
    QQmlComponent component(&_engine);
    component.setData("import QtQuick\n"
                      "import ZqQuick 1.0\n"
                      "ZqQuickTextArea { indentWidth: 12 }\n",
                      QUrl(QStringLiteral("file:///textarea.qml")));
    QScopedPointer<QObject> object(component.create());
    auto* textArea = qobject_cast<ZqQuickTextArea*>(object.data());
    QVERIFY2(textArea, qPrintable(component.errorString()));

    // The outer textDocument returns Qt Quick's wrapper, the inner one the QTextDocument that does
    // the layout and holds the width.
    QTextDocument* document = textArea->textDocument()->textDocument();
    QCOMPARE(document->indentWidth(), 12.0);

    QSignalSpy indentSpy(textArea, &ZqQuickTextArea::indentWidthChanged);
    // Near 12 neighbouring doubles are about 2e-15 apart, so this is a different number. An exact
    // comparison would emit the signal; the setter has to treat the two as equal.
    textArea->setindentWidth(12.0 + 1e-14);
    QCOMPARE(indentSpy.count(), 0);
    textArea->setindentWidth(20.0);
    // A real change reaches the document within the setter, and only this one is counted.
    QCOMPARE(document->indentWidth(), 20.0);
    QCOMPARE(indentSpy.count(), 1);
}

// The application object is created before the test object, which the QQmlEngine member and the
// windows rely on.
QTEST_MAIN(tst_ZqEngineQuick)
#include "tst_zqenginequick.moc"
