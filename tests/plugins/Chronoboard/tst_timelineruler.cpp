// The ruler of the timeline window on an item of an offscreen window: the step it
// chooses for a model length, a minimum distance between major ticks and a content
// width; the ticks of the visible part; its conversions between pixels and
// milliseconds, in 64 bits past 2^31 ms; and what happens on scrolling and zooming.

#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtQuickTest/quicktest.h>
#include <QtTest>

#include <memory>

#include <timelinebackgrounditem.h>

namespace {

constexpr qint64 s_timelineRulerDay = 86400000;

} // namespace

class TstTimelineRuler : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void defaults();
    void stepAndTicks_data();
    void stepAndTicks();
    void tenMinorTicksPerStep();
    void zoomingOutPastTheLastStep();
    void scrollingBackToTheStart();
    void negativeStartGivesNoTick();
    void conversions();
    void ticksWidthIsNeverNegative();

private:
    /// Sets the model and the view, then waits for the polish that computes the ticks.
    bool layOut(qint64 endTime, double distance, double itemWidth, double contentWidth, double contentX);

    std::unique_ptr<QQuickWindow> _window;
    TimelineBackgroundItem* _ruler = nullptr;
};

void TstTimelineRuler::init()
{
    _window = std::make_unique<QQuickWindow>();
    _window->resize(1300, 200);
    _ruler = new TimelineBackgroundItem(_window->contentItem());
    _ruler->setHeight(100);
    _window->show();
    QVERIFY(QTest::qWaitForWindowExposed(_window.get()));
}

void TstTimelineRuler::cleanup()
{
    _ruler = nullptr;
    _window.reset();
}

bool TstTimelineRuler::layOut(qint64 endTime, double distance, double itemWidth, double contentWidth,
                              double contentX)
{
    _ruler->setWidth(itemWidth);
    _ruler->setdistanceMinBetweenTwoTicks(distance);
    _ruler->setendTimeModel(endTime);
    _ruler->setcontentWidth(contentWidth);
    _ruler->setcontentX(contentX);
    return QQuickTest::qWaitForPolish(_ruler);
}

void TstTimelineRuler::defaults()
{
    TimelineBackgroundItem ruler;
    QCOMPARE(ruler.viewPortStartDateTime(), 0);
    QCOMPARE(ruler.viewPortEndDateTime(), -1);
    QCOMPARE(ruler.endTimeModel(), 0);
    QCOMPARE(ruler.tickmarksAsReference().count(), 0);
    QCOMPARE(ruler.ticksColor(), QColor(Qt::red));
    QCOMPARE(ruler.ticksWidth(), 1.0);
    QCOMPARE(ruler.distanceMinBetweenTwoTicks(), 40.0);
    QCOMPARE(ruler.currentDistanceBetweenTwoTicks(), 40.0);
    QCOMPARE(ruler.currentTimeStep(), TimeStep::MINUTE);
    QCOMPARE(ruler.contentWidth(), -1.0);
    QCOMPARE(ruler.contentX(), -1.0);
    QCOMPARE(ruler.currentMSecsPerPixel(), -1.0);
    QVERIFY(ruler.flags().testFlag(QQuickItem::ItemHasContents));
    // The steps past a month have no duration: never chosen.
    QCOMPARE(ruler.durationOf(TimeStep::MONTH), 2592000000);
    QCOMPARE(ruler.durationOf(TimeStep::EIGHTH_MONTH), 259200000);
    QCOMPARE(ruler.durationOf(TimeStep::THREE_MONTHS), -1);
    QCOMPARE(ruler.durationOf(TimeStep::NONE), -1);
}

void TstTimelineRuler::stepAndTicks_data()
{
    QTest::addColumn<qint64>("endTime");
    QTest::addColumn<double>("distance");
    QTest::addColumn<double>("itemWidth");
    QTest::addColumn<double>("contentWidth");
    QTest::addColumn<double>("contentX");
    QTest::addColumn<TimeStep::Value>("step");
    QTest::addColumn<double>("tickSpacing");
    QTest::addColumn<double>("minorSpacing");
    QTest::addColumn<double>("msPerPixel");
    QTest::addColumn<double>("firstTickX");
    QTest::addColumn<qint64>("firstTickTime");
    QTest::addColumn<qint64>("viewEnd");

    // 2 min at distance 120: SEC needs 14 400 px, FIVE_SECS 2 880, TEN_SECS 1 440, HALF_MINUTE 480.
    QTest::newRow("two minutes in 1200 px") << qint64(120000) << 120.0 << 1200.0 << 1200.0 << 0.0
                                            << TimeStep::HALF_MINUTE << 300.0 << 30.0 << 100.0 << 30.0
                                            << qint64(3000) << qint64(120000);
    QTest::newRow("two minutes in 1000 px") << qint64(120000) << 120.0 << 1000.0 << 1000.0 << 0.0
                                            << TimeStep::HALF_MINUTE << 250.0 << 25.0 << 120.0 << 25.0
                                            << qint64(3000) << qint64(120000);
    // Ten seconds would need exactly 1 440 px: more is needed.
    QTest::newRow("ten seconds just past its need") << qint64(120000) << 120.0 << 1000.0 << 1441.0 << 0.0
                                                    << TimeStep::TEN_SECS << (1441.0 / 12.0) << (1441.0 / 120.0)
                                                    << (120000.0 / 1441.0) << (1441.0 / 120.0) << qint64(1000)
                                                    << qint64(83275);
    // A one-minute model at distance 40: MINUTE would need exactly 40 px and is skipped.
    QTest::newRow("a model one step long") << qint64(60000) << 40.0 << 200.0 << 50.0 << 0.0
                                           << TimeStep::FIVE_MINUTES << 250.0 << 25.0 << 1200.0 << 25.0
                                           << qint64(30000) << qint64(240000);
    // Scrolled so that the start is a minor-tick time: no tick at the left edge.
    QTest::newRow("start on a minor tick") << qint64(120000) << 120.0 << 600.0 << 1200.0 << 450.0
                                           << TimeStep::HALF_MINUTE << 300.0 << 30.0 << 100.0 << 30.0
                                           << qint64(48000) << qint64(105000);
    QTest::newRow("start between minor ticks") << qint64(120000) << 120.0 << 600.0 << 1200.0 << 455.0
                                               << TimeStep::HALF_MINUTE << 300.0 << 30.0 << 100.0 << 25.0
                                               << qint64(48000) << qint64(105500);
    // 40 days in 2 000 px: DAY; the visible part ends past 2^31 ms and must not wrap.
    QTest::newRow("forty days") << 40 * s_timelineRulerDay << 40.0 << 1000.0 << 2000.0 << 1000.0 << TimeStep::DAY
                                << 50.0 << 5.0 << 1728000.0 << 5.0 << (20 * s_timelineRulerDay + 8640000)
                                << 40 * s_timelineRulerDay;
}

void TstTimelineRuler::stepAndTicks()
{
    QFETCH(qint64, endTime);
    QFETCH(double, distance);
    QFETCH(double, itemWidth);
    QFETCH(double, contentWidth);
    QFETCH(double, contentX);
    QFETCH(TimeStep::Value, step);
    QFETCH(double, tickSpacing);
    QFETCH(double, minorSpacing);
    QFETCH(double, msPerPixel);
    QFETCH(double, firstTickX);
    QFETCH(qint64, firstTickTime);
    QFETCH(qint64, viewEnd);

    QVERIFY(layOut(endTime, distance, itemWidth, contentWidth, contentX));
    QCOMPARE(_ruler->currentTimeStep(), step);
    QCOMPARE(_ruler->currentDistanceBetweenTwoTicks(), tickSpacing);
    QCOMPARE(_ruler->currentMSecsPerPixel(), msPerPixel);
    QCOMPARE(_ruler->viewPortEndDateTime(), viewEnd);
    QVERIFY(_ruler->viewPortStartDateTime() >= 0);

    const QList<TimelineTickmark*> ticks = _ruler->tickmarksAsReference().toList();
    QVERIFY(ticks.size() >= 2);
    QCOMPARE(ticks.at(0)->position(), firstTickX);
    QCOMPARE(ticks.at(0)->dateTime(), firstTickTime);
    QCOMPARE(ticks.at(1)->position() - ticks.at(0)->position(), minorSpacing);
    // Left to right within the item, one minor step apart, majors on multiples of the step.
    const qint64 duration = _ruler->durationOf(step);
    for (qsizetype i = 0; i < ticks.size(); ++i) {
        QVERIFY(ticks.at(i)->position() >= 0.0 && ticks.at(i)->position() <= itemWidth);
        QCOMPARE(ticks.at(i)->dateTime(), firstTickTime + i * (duration / 10));
        QCOMPARE(ticks.at(i)->isMajorMark(), ticks.at(i)->dateTime() % duration == 0);
    }
    // The ruler's conversions agree with the ticks.
    QCOMPARE(_ruler->convertMSecsToPixels(ticks.at(0)->dateTime(), _ruler->currentMSecsPerPixel()) - contentX,
             firstTickX);
    QCOMPARE(_ruler->convertPixelsToMSecs(firstTickX + contentX, _ruler->currentMSecsPerPixel()), firstTickTime);
}

void TstTimelineRuler::tenMinorTicksPerStep()
{
    // 2 min in 1 200 px: ticks every 3 s from 3 s to 2 min, majors at 30 s, 1 min, 1 min 30 and 2 min.
    QVERIFY(layOut(120000, 120.0, 1200.0, 1200.0, 0.0));
    const QList<TimelineTickmark*> ticks = _ruler->tickmarksAsReference().toList();
    QCOMPARE(ticks.size(), 40);
    QList<qint64> majors;
    for (qsizetype i = 0; i < ticks.size(); ++i) {
        if (ticks.at(i)->isMajorMark()) {
            majors.append(ticks.at(i)->dateTime());
            QCOMPARE((i + 1) % 10, 0);
        }
    }
    QCOMPARE(majors, QList<qint64>({30000, 60000, 90000, 120000}));
    QCOMPARE(_ruler->displayTimeMarkLabel(ticks.at(9)->dateTime()), QStringLiteral("00:30"));
    QCOMPARE(_ruler->displayTimeMarkLabel(ticks.constLast()->dateTime()), QStringLiteral("02:00"));

    // Zooming in halves the step and keeps ten minor ticks per step.
    _ruler->setcontentWidth(2400.0);
    QVERIFY(QQuickTest::qWaitForPolish(_ruler));
    QCOMPARE(_ruler->currentTimeStep(), TimeStep::TEN_SECS);
    const QList<TimelineTickmark*> zoomed = _ruler->tickmarksAsReference().toList();
    QCOMPARE(zoomed.at(1)->dateTime() - zoomed.at(0)->dateTime(), 1000);
    QCOMPARE(zoomed.at(9)->isMajorMark(), true);
    QCOMPARE(zoomed.at(9)->dateTime(), 10000);
}

void TstTimelineRuler::zoomingOutPastTheLastStep()
{
    // 400 days at distance 40: MONTH needs 533 px.
    const qint64 endTime = 400 * s_timelineRulerDay;
    QVERIFY(layOut(endTime, 40.0, 600.0, 600.0, 0.0));
    QCOMPARE(_ruler->currentTimeStep(), TimeStep::MONTH);
    const double msPerPixel = _ruler->currentMSecsPerPixel();
    QCOMPARE(msPerPixel, static_cast<double>(endTime) / 600.0);

    // Narrower than any step needs: everything stays as it was.
    QSignalSpy stepChanged(_ruler, &TimelineBackgroundItem::currentTimeStepChanged);
    _ruler->setcontentWidth(500.0);
    QVERIFY(QQuickTest::qWaitForPolish(_ruler));
    QCOMPARE(_ruler->currentTimeStep(), TimeStep::MONTH);
    QCOMPARE(_ruler->currentMSecsPerPixel(), msPerPixel);
    QCOMPARE(stepChanged.count(), 0);

    // Without a width or a model length nothing is chosen either.
    _ruler->setcontentWidth(0.0);
    _ruler->setendTimeModel(0);
    QCOMPARE(_ruler->currentTimeStep(), TimeStep::MONTH);
    QCOMPARE(_ruler->currentMSecsPerPixel(), msPerPixel);
}

void TstTimelineRuler::scrollingBackToTheStart()
{
    QVERIFY(layOut(120000, 120.0, 600.0, 1200.0, 450.0));
    QCOMPARE(_ruler->viewPortStartDateTime(), 45000);
    QSignalSpy startChanged(_ruler, &TimelineBackgroundItem::viewPortStartDateTimeChanged);
    // At once, before the next polish.
    _ruler->setcontentX(0.0);
    QCOMPARE(_ruler->viewPortStartDateTime(), 0);
    QCOMPARE(startChanged.count(), 1);
    QVERIFY(QQuickTest::qWaitForPolish(_ruler));
    QCOMPARE(_ruler->viewPortStartDateTime(), 0);
    QCOMPARE(_ruler->viewPortEndDateTime(), 60000);
    QCOMPARE(_ruler->tickmarksAsReference().toList().constFirst()->dateTime(), 3000);
}

void TstTimelineRuler::negativeStartGivesNoTick()
{
    QVERIFY(layOut(120000, 120.0, 600.0, 1200.0, 0.0));
    QVERIFY(_ruler->tickmarksAsReference().count() > 0);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^viewStartDateTime not valid .+")));
    _ruler->setcontentX(-50.0);
    QVERIFY(QQuickTest::qWaitForPolish(_ruler));
    QCOMPARE(_ruler->viewPortStartDateTime(), -5000);
    QCOMPARE(_ruler->tickmarksAsReference().count(), 0);
}

void TstTimelineRuler::conversions()
{
    // Before any zoom the ruler has no ms per pixel.
    QCOMPARE(_ruler->convertMSecsToPixels(1000, 10.0), -1.0);
    QCOMPARE(_ruler->roundTimeDownWithCurrentTimeStep(-1), -1);
    QCOMPARE(_ruler->roundTimeDownWithCurrentTimeStep(0), 0);
    // MINUTE by default: down to whole 6 s.
    QCOMPARE(_ruler->roundTimeDownWithCurrentTimeStep(59999), 54000);

    QVERIFY(layOut(40 * s_timelineRulerDay, 40.0, 1000.0, 2000.0, 0.0));
    const double msPerPixel = _ruler->currentMSecsPerPixel();
    QCOMPARE(_ruler->convertMSecsToPixels(40 * s_timelineRulerDay, msPerPixel), 2000.0);
    QCOMPARE(_ruler->convertMSecsToPixels(1000, 0.0), -1.0);
    QCOMPARE(_ruler->convertMSecsToPixels(1000, -2.0), -1.0);

    // Forty days do not wrap to a negative time; halves round away from zero.
    QCOMPARE(_ruler->convertPixelsToMSecs(2000.0, msPerPixel), 40 * s_timelineRulerDay);
    QCOMPARE(_ruler->convertPixelsToMSecs(40.0 * 86400.0, 1000.0), 40 * s_timelineRulerDay);
    QCOMPARE(_ruler->convertPixelsToMSecs(2.5, 1.0), 3);
    QCOMPARE(_ruler->convertPixelsToMSecs(-2.5, 1.0), -3);
    QCOMPARE(_ruler->convertPixelsToMSecs(0.5, 3.0), 2);
    QCOMPARE(_ruler->convertPixelsToMSecs(10.0, 0.0), -1);
    QCOMPARE(_ruler->convertPixelsToMSecs(10.0, -1.0), -1);

    // DAY: down to whole 2.4 h, also past 2^31 ms.
    QCOMPARE(_ruler->roundTimeDownWithCurrentTimeStep(30 * s_timelineRulerDay + 1), 30 * s_timelineRulerDay);
    QCOMPARE(_ruler->roundTimeDownWithCurrentTimeStep(30 * s_timelineRulerDay - 1),
             30 * s_timelineRulerDay - 8640000);

    QCOMPARE(_ruler->displayTimeMarkLabel(0), QStringLiteral("00:00"));
    QCOMPARE(_ruler->displayTimeMarkLabel(-5), QStringLiteral("00:00"));
    QCOMPARE(_ruler->displayTimeMarkLabel(61000), QStringLiteral("01:01"));
    QCOMPARE(_ruler->displayTimeMarkLabel(40 * s_timelineRulerDay), QStringLiteral("57600:00"));

    // A step without duration, set from outside: no rounding and no ticks.
    _ruler->setcurrentTimeStep(TimeStep::YEAR);
    QCOMPARE(_ruler->roundTimeDownWithCurrentTimeStep(1000), -1);
    _ruler->setcontentX(10.0);
    QVERIFY(QQuickTest::qWaitForPolish(_ruler));
    QCOMPARE(_ruler->tickmarksAsReference().count(), 0);
}

void TstTimelineRuler::ticksWidthIsNeverNegative()
{
    QSignalSpy widthChanged(_ruler, &TimelineBackgroundItem::ticksWidthChanged);
    _ruler->setticksWidth(-3.0);
    QCOMPARE(_ruler->ticksWidth(), 0.0);
    QCOMPARE(widthChanged.count(), 1);
    _ruler->setticksWidth(-1.0);
    QCOMPARE(widthChanged.count(), 1);
    _ruler->setticksWidth(2.0);
    QCOMPARE(_ruler->ticksWidth(), 2.0);
    QSignalSpy colorChanged(_ruler, &TimelineBackgroundItem::ticksColorChanged);
    _ruler->setticksColor(Qt::blue);
    _ruler->setticksColor(Qt::blue);
    QCOMPARE(colorChanged.count(), 1);
}

QTEST_MAIN(TstTimelineRuler)
#include "tst_timelineruler.moc"
