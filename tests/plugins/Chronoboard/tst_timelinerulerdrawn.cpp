// Drawn check of the timeline's ruler: its major ticks are dashed vertical lines of
// scene-graph geometry, rendered by Qt Quick's OpenGL renderer (Xvfb and Mesa's
// software OpenGL) and read back pixel by pixel where the geometry puts a dash, a gap
// or nothing. Expected pixels come from the ruler's arithmetic and colours only.

#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QQuickView>
#include <QSGRendererInterface>
#include <QtQuickTest/quicktest.h>
#include <QtTest>

#include <cstdlib>
#include <memory>

#include <timelinebackgrounditem.h>

namespace {

bool s_timelineRulerDrawnIsNear(QRgb pixel, const QColor& expected)
{
    const int tolerance = 4;
    return (std::abs(qRed(pixel) - expected.red()) <= tolerance)
        && (std::abs(qGreen(pixel) - expected.green()) <= tolerance)
        && (std::abs(qBlue(pixel) - expected.blue()) <= tolerance);
}

QString s_timelineRulerDrawnDescribe(QRgb pixel)
{
    return QStringLiteral("(%1, %2, %3)").arg(qRed(pixel)).arg(qGreen(pixel)).arg(qBlue(pixel));
}

} // namespace

#define TIMELINE_RULER_DRAWN_EXPECT(image, x, y, color)                                                         \
    QVERIFY2(s_timelineRulerDrawnIsNear((image).pixel((x), (y)), QColor(color)),                                 \
             qPrintable(QStringLiteral("pixel (%1, %2) is %3, expected %4")                                     \
                            .arg(x)                                                                             \
                            .arg(y)                                                                             \
                            .arg(s_timelineRulerDrawnDescribe((image).pixel((x), (y))),                        \
                                 s_timelineRulerDrawnDescribe(QColor(color).rgb()))))

class TstTimelineRulerDrawn : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void dashesOfTheMajorTicks();
    void zeroWidthDrawsNothing();

private:
    QImage grab()
    {
        _view->update();
        return _view->grabWindow().convertToFormat(QImage::Format_RGB32);
    }

    std::unique_ptr<QQuickView> _view;
    TimelineBackgroundItem* _ruler = nullptr;
};

void TstTimelineRulerDrawn::initTestCase()
{
    _view = std::make_unique<QQuickView>();
    _view->setColor(Qt::white);
    _view->resize(600, 60);
    _ruler = new TimelineBackgroundItem(_view->contentItem());
    _ruler->setSize(QSizeF(600, 60));
    _ruler->setticksColor(QColor(0, 0, 255));
    _ruler->setticksWidth(3.0);
    // 2 min in 600 px at distance 120: a major tick every 30 s, 150 px apart.
    _ruler->setdistanceMinBetweenTwoTicks(120.0);
    _ruler->setendTimeModel(120000);
    _ruler->setcontentWidth(600.0);
    _ruler->setcontentX(0.0);
    _view->show();
    QVERIFY(QTest::qWaitForWindowExposed(_view.get()));
    // Without OpenGL nothing of the scene-graph geometry would be grabbed: a broken set-up must fail.
    QCOMPARE(_view->rendererInterface()->graphicsApi(), QSGRendererInterface::OpenGL);
    QVERIFY(QQuickTest::qWaitForPolish(_ruler));
    QCOMPARE(_ruler->currentDistanceBetweenTwoTicks(), 150.0);
}

void TstTimelineRulerDrawn::dashesOfTheMajorTicks()
{
    QList<double> majors;
    for (const TimelineTickmark* tick : _ruler->tickmarksAsReference().toList())
        if (tick->isMajorMark() && tick->position() < _ruler->width())
            majors.append(tick->position());
    QCOMPARE(majors, QList<double>({150.0, 300.0, 450.0}));

    const QImage image = grab();
    QCOMPARE(image.devicePixelRatio(), 1.0);
    for (const double position : std::as_const(majors)) {
        const int x = static_cast<int>(position) + 1;
        // Dashes of 5 px from the top, gaps of 5 px, down the whole height.
        TIMELINE_RULER_DRAWN_EXPECT(image, x, 2, QColor(0, 0, 255));
        TIMELINE_RULER_DRAWN_EXPECT(image, x, 7, Qt::white);
        TIMELINE_RULER_DRAWN_EXPECT(image, x, 12, QColor(0, 0, 255));
        TIMELINE_RULER_DRAWN_EXPECT(image, x, 52, QColor(0, 0, 255));
        TIMELINE_RULER_DRAWN_EXPECT(image, x, 57, Qt::white);
        // Beside the tick, and on a minor tick, nothing.
        TIMELINE_RULER_DRAWN_EXPECT(image, x + 6, 2, Qt::white);
        TIMELINE_RULER_DRAWN_EXPECT(image, x - 4, 2, Qt::white);
        TIMELINE_RULER_DRAWN_EXPECT(image, x + 15, 2, Qt::white);
    }
    TIMELINE_RULER_DRAWN_EXPECT(image, 75, 2, Qt::white);

    // Another colour is drawn at once.
    _ruler->setticksColor(QColor(0, 160, 0));
    const QImage recoloured = grab();
    TIMELINE_RULER_DRAWN_EXPECT(recoloured, 151, 2, QColor(0, 160, 0));
    TIMELINE_RULER_DRAWN_EXPECT(recoloured, 151, 7, Qt::white);
    _ruler->setticksColor(QColor(0, 0, 255));
}

void TstTimelineRulerDrawn::zeroWidthDrawsNothing()
{
    _ruler->setticksWidth(-2.0);
    QCOMPARE(_ruler->ticksWidth(), 0.0);
    const QImage image = grab();
    for (const int x : {149, 150, 151, 152, 300, 301, 451})
        for (const int y : {1, 2, 3, 12, 52})
            TIMELINE_RULER_DRAWN_EXPECT(image, x, y, Qt::white);
}

QTEST_MAIN(TstTimelineRulerDrawn)
#include "tst_timelinerulerdrawn.moc"
