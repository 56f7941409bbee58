// The workspace plane of the canvas, declared in QML inside an offscreen window with
// 250 ms behaviours on its content item's x, y and scale, as the workspace declares
// them: mapping, targets and animations, limits, fits, bounds and the visible area.

#include <memory>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <TarnelFramework/systemview/quickitems/workspaceplane.h>
#include <TarnelFramework/ui/shapes/twostrokescubicbeziercurve.h>
#include <ZqQuick/graphics/shapes/zqscreenscalenotifier.h>

#include "canvastestsupport.h"

namespace {

// The declared rectangle is the only content and its numbers recur in the tests: it spans (10, 20)
// to (110, 70) with its centre at (60, 45). The function lets a C++ test write a target from the
// QML side, where property writes are subject to behaviours.
const char* const s_planeTestScene = R"(
import QtQuick
import Tarnel.SystemView 1.0

WorkspacePlane {
    id: plane
    width: 800
    height: 600

    Behavior on contentItem.x { NumberAnimation { duration: 250 } }
    Behavior on contentItem.y { NumberAnimation { duration: 250 } }
    Behavior on contentItem.scale { NumberAnimation { duration: 250 } }

    function writeTargetOriginX(value) { plane.targetOriginX = value; }

    Rectangle {
        objectName: "declared"
        x: 10; y: 20; width: 100; height: 50
    }
}
)";

/// A plane declared in QML, shown in an offscreen view of its size.
class PlaneWindow
{
public:
    // The engine is set up before the component is compiled, because the scene imports a module of
    // the framework. If creation fails, plane stays null and errors holds the text that
    // PLANE_TEST_CREATE reports.
    PlaneWindow()
    {
        CanvasTestSupport::initEngine(view.engine());
        component = new QQmlComponent(view.engine(), &view);
        component->setData(s_planeTestScene, QUrl(QStringLiteral("qrc:/planetest.qml")));
        QObject* root = component->create();
        plane = qobject_cast<WorkspacePlane*>(root);
        // The item already exists, so it is handed over with its component and an empty URL
        // instead of being loaded by the view.
        if (plane != nullptr)
            view.setContent(QUrl(), component, root);
        else
            errors = component->errorString();
    }

    /// Shows the view and waits for its first frame.
    bool show()
    {
        // The size equals that of the plane in the scene, which puts the plane's centre at (400,
        // 300), the point many expected values start from.
        view.resize(800, 600);
        view.show();
        return QTest::qWaitForWindowExposed(&view);
    }

    // The view owns the engine and, as parent, the component; the raw pointers below are valid
    // only as long as it lives.
    QQuickView view;
    QQmlComponent* component = nullptr;
    WorkspacePlane* plane = nullptr;
    QString errors;
};

// The tolerance is absolute, so it also works for coordinates at or near 0, where a relative
// comparison would become too strict for rounding errors.
bool s_planeTestPointsNear(const QPointF& a, const QPointF& b)
{
    return (std::abs(a.x() - b.x()) < 1e-6) && (std::abs(a.y() - b.y()) < 1e-6);
}

} // namespace

// This is a macro because QVERIFY returns from the function it stands in; inside a helper it would
// leave only the helper and the test would go on with a null plane. It declares a local variable,
// so the window is destroyed at the end of the test.
#define PLANE_TEST_CREATE(name)                                                                                     \
    PlaneWindow name;                                                                                               \
    QVERIFY2(name.plane != nullptr, qPrintable(name.errors));                                                        \
    QVERIFY(name.show())

// The arguments can be evaluated several times, so they must have no side effects. On failure both
// points are printed.
#define PLANE_TEST_COMPARE_POINTS(actual, expected)                                                                  \
    QVERIFY2(s_planeTestPointsNear((actual), (expected)),                                                            \
             qPrintable(QStringLiteral("(%1, %2) instead of (%3, %4)")                                              \
                            .arg((actual).x())                                                                      \
                            .arg((actual).y())                                                                      \
                            .arg((expected).x())                                                                    \
                            .arg((expected).y())))

// Every test builds its own window and plane, so no origin, zoom or limit carries over from one to
// the next.
class tst_WorkspacePlane : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void mappingAndVisibleArea();
    void emptyPlaneIgnoresRequests();
    void requestsStartFromTheTargets();
    void zoomOnKeepsThePointDuringAnAnimation();
    void targetsWrittenFromQmlBypassTheBehaviours();
    void interactionFinishedTakesTheContentItemValues();
    void zoomLimits();
    void fitViewportToArea_data();
    void fitViewportToArea();
    void fitAndCentre();
    void childrenRectangleAndSceneBounds();
    void visibleAreaOncePerFrame();
    void zoomIsAnnouncedToShapes();
};

void tst_WorkspacePlane::mappingAndVisibleArea()
{
    PLANE_TEST_CREATE(scene);
    WorkspacePlane& plane = *scene.plane;
    plane.settargetOriginX(100);
    plane.settargetOriginY(50);
    plane.settargetZoom(2);
    // A target set from C++ reaches the content item at once, without running the declared
    // behaviours, so no waiting is needed here.
    QCOMPARE(plane.contentItem()->position(), QPointF(100, 50));
    QCOMPARE(plane.zoom(), 2.0);
    // A plane point is multiplied by the zoom and then shifted by the origin: 2 * 10 + 100 = 120
    // and 2 * 10 + 50 = 70. The next line checks the inverse.
    PLANE_TEST_COMPARE_POINTS(plane.mapFromPlane(10, 10), QPointF(120, 70));
    PLANE_TEST_COMPARE_POINTS(plane.mapToPlane(120, 70), QPointF(10, 10));

    plane.settargetOriginX(-200);
    plane.settargetOriginY(-100);
    QCOMPARE(plane.originX(), -200.0);
    // The window's corner (0, 0) lies at ((0 + 200) / 2, (0 + 100) / 2) = (100, 50) in the plane,
    // and 800 x 600 at zoom 2 shows 400 x 300. The area is updated later than the origin, hence
    // the retry.
    QTRY_COMPARE(plane.visibleArea(), QRectF(100, 50, 400, 300));

    // What is declared inside the plane belongs to its content.
    auto* declared = plane.findChild<QQuickItem*>(QStringLiteral("declared"));
    QVERIFY(declared != nullptr);
    QCOMPARE(declared->parentItem(), plane.contentItem());
}

void tst_WorkspacePlane::emptyPlaneIgnoresRequests()
{
    PLANE_TEST_CREATE(scene);
    WorkspacePlane& plane = *scene.plane;
    plane.setWidth(0);
    plane.setHeight(0);
    // The resize must have reached the visible area before the spies are created, so that they
    // count only what the three requests do.
    QTRY_VERIFY(plane.visibleArea().isNull());

    QSignalSpy zoomSpy(&plane, &WorkspacePlane::targetZoomChanged);
    QSignalSpy originSpy(&plane, &WorkspacePlane::targetOriginXChanged);
    plane.fitViewportToArea(QRectF(0, 0, 200, 100));
    plane.fitViewportToItems();
    // With a real size this would raise the zoom to 2 and move the origin. Without one there is no
    // centre to move to, and the initial origin and scale remain.
    plane.ensureAreaIsVisible(2, QRectF(500, 500, 10, 10));
    QCOMPARE(zoomSpy.count(), 0);
    QCOMPARE(originSpy.count(), 0);
    QCOMPARE(plane.contentItem()->position(), QPointF(0, 0));
    QCOMPARE(plane.contentItem()->scale(), 1.0);
}

void tst_WorkspacePlane::requestsStartFromTheTargets()
{
    PLANE_TEST_CREATE(scene);
    WorkspacePlane& plane = *scene.plane;
    plane.zoomBy(2, true);
    plane.zoomBy(2, true);
    // The second request multiplied the first one's target, not the animated scale.
    QCOMPARE(plane.targetZoom(), 4.0);
    // No event loop has run since the requests, so the 250 ms animation is still near its start
    // while the target is already 1 * 2 * 2 = 4.
    QVERIFY(plane.contentItem()->scale() < 4.0);
    QTRY_COMPARE(plane.zoom(), 4.0);
    QCOMPARE(plane.contentItem()->scale(), 4.0);

    // The zoom moved the origin as well, and that animation must end before originX() can serve as
    // the base of the translations.
    QTRY_COMPARE(plane.originX(), plane.targetOriginX());

    // Translations add up the same way.
    plane.translate(10, 0, true);
    plane.translate(10, 0, true);
    // Both requests came without events in between, so originX() still has its settled value and
    // the target is 10 + 10 beyond it.
    QCOMPARE(plane.targetOriginX(), plane.originX() + 20);
    QTRY_COMPARE(plane.originX(), plane.targetOriginX());
}

void tst_WorkspacePlane::zoomOnKeepsThePointDuringAnAnimation()
{
    PLANE_TEST_CREATE(scene);
    WorkspacePlane& plane = *scene.plane;
    plane.zoomBy(2, true);
    // Catches the animation midway, clear of its ends 1 and 2, so that the current zoom and the
    // target zoom differ in what follows.
    QTRY_VERIFY((plane.zoom() > 1.05) && (plane.zoom() < 1.95));

    const QPointF pointer(100, 80);
    // The point is taken at the zoom on screen at this moment, since that is what the user sees
    // under the pointer.
    const QPointF underPointer = plane.mapToPlane(pointer.x(), pointer.y());
    plane.zoomOn(1.5, pointer.x(), pointer.y(), true);
    // The factor applies to the target: 2 * 1.5 = 3, whatever zoom the running animation has
    // reached.
    QCOMPARE(plane.targetZoom(), 3.0);
    // Once the animation ends, origin + 3 * point must give the pointer again. The target origin
    // therefore has to be computed from the displayed point, although the zoom is computed from
    // the target.
    PLANE_TEST_COMPARE_POINTS(QPointF(plane.targetOriginX(), plane.targetOriginY()) + 3.0 * underPointer, pointer);

    QTRY_COMPARE(plane.zoom(), 3.0);
    // The x, y and scale of the content item are animated separately, so each one is awaited
    // before the final mapping is checked.
    QTRY_COMPARE(plane.originX(), plane.targetOriginX());
    QTRY_COMPARE(plane.originY(), plane.targetOriginY());
    PLANE_TEST_COMPARE_POINTS(plane.mapFromPlane(underPointer.x(), underPointer.y()), pointer);
}

void tst_WorkspacePlane::targetsWrittenFromQmlBypassTheBehaviours()
{
    PLANE_TEST_CREATE(scene);
    WorkspacePlane& plane = *scene.plane;
    QSignalSpy targetSpy(&plane, &WorkspacePlane::targetOriginXChanged);
    // An untyped parameter of a QML function is a QVariant to the meta-object system, so the
    // argument must be wrapped as one or the call is not matched.
    QVERIFY(QMetaObject::invokeMethod(&plane, "writeTargetOriginX", Q_ARG(QVariant, QVariant(30.0))));
    // At once, although a behaviour is declared on the content item's x.
    QCOMPARE(plane.contentItem()->x(), 30.0);
    QCOMPARE(plane.originX(), 30.0);
    QCOMPARE(targetSpy.count(), 1);

    // An animated request on the other hand goes through the behaviour.
    plane.translate(100, 0, true);
    // 30 + 100: the target moves at once, while the content item is still on its way.
    QCOMPARE(plane.targetOriginX(), 130.0);
    QVERIFY(plane.contentItem()->x() < 130.0);
    QTRY_COMPARE(plane.originX(), 130.0);
}

void tst_WorkspacePlane::interactionFinishedTakesTheContentItemValues()
{
    PLANE_TEST_CREATE(scene);
    WorkspacePlane& plane = *scene.plane;
    QQuickItem* content = plane.contentItem();
    // A gesture moves the content item itself.
    content->setX(55);
    content->setScale(1.5);
    QSignalSpy xSpy(&plane, &WorkspacePlane::targetOriginXChanged);
    QSignalSpy ySpy(&plane, &WorkspacePlane::targetOriginYChanged);
    QSignalSpy zoomSpy(&plane, &WorkspacePlane::targetZoomChanged);
    // These two spies are created after the gesture, so they would record only writes made by
    // interactionFinished() itself.
    QSignalSpy contentXSpy(content, &QQuickItem::xChanged);
    QSignalSpy contentScaleSpy(content, &QQuickItem::scaleChanged);

    plane.interactionFinished();
    QCOMPARE(plane.targetOriginX(), 55.0);
    QCOMPARE(plane.targetZoom(), 1.5);
    QCOMPARE(xSpy.count(), 1);
    // The gesture left y at 0, equal to its target, so no change is announced for it.
    QCOMPARE(ySpy.count(), 0);
    QCOMPARE(zoomSpy.count(), 1);
    // The targets adopt the item's values without writing them back; a write here could start an
    // animation right after the gesture.
    QCOMPARE(contentXSpy.count(), 0);
    QCOMPARE(contentScaleSpy.count(), 0);
}

void tst_WorkspacePlane::zoomLimits()
{
    PLANE_TEST_CREATE(scene);
    WorkspacePlane& plane = *scene.plane;
    QCOMPARE(plane.zoomIncrement(), 1.2);
    QCOMPARE(plane.minimumZoom(), 0.12);
    QCOMPARE(plane.maximumZoom(), 4.0);

    // At the maximum, zooming in changes nothing.
    plane.settargetZoom(10);
    // settargetZoom() clamps to the limits, so 10 becomes the default maximum of 4.
    QCOMPARE(plane.targetZoom(), 4.0);
    QSignalSpy zoomSpy(&plane, &WorkspacePlane::targetZoomChanged);
    // One step would lead to 4 * 1.2 = 4.8, which is clamped back to 4. The target is then
    // unchanged and no signal is sent.
    plane.zoomIn();
    QCOMPARE(zoomSpy.count(), 0);
    QCOMPARE(plane.contentItem()->scale(), 4.0);

    // zoomTo does not clamp.
    plane.zoomTo(7);
    QCOMPARE(plane.targetZoom(), 7.0);
    QCOMPARE(plane.contentItem()->scale(), 7.0);

    // Lowering the maximum below the target zooms to it about the centre, at once.
    plane.resetZoom();
    plane.settargetZoom(3);
    // Remembers which plane point is at the window's centre at zoom 3, to check below that it is
    // still there at zoom 2.
    const QPointF centre = plane.mapToPlane(400, 300);
    plane.setmaximumZoom(2);
    QCOMPARE(plane.maximumZoom(), 2.0);
    QCOMPARE(plane.targetZoom(), 2.0);
    QCOMPARE(plane.contentItem()->scale(), 2.0);
    PLANE_TEST_COMPARE_POINTS(plane.mapFromPlane(centre.x(), centre.y()), QPointF(400, 300));

    // A minimum not below the maximum becomes the maximum; the target follows.
    plane.setmaximumZoom(3);
    plane.settargetZoom(1);
    // 6 is above the maximum of 3, so the minimum becomes 3, and the target of 1, now below it, is
    // raised to 3.
    plane.setminimumZoom(6);
    QCOMPARE(plane.minimumZoom(), 3.0);
    QCOMPARE(plane.targetZoom(), 3.0);
    // The same rule from the other side: a maximum of 1 lies below the minimum of 3 and becomes 3,
    // so the range is never inverted.
    plane.setmaximumZoom(1);
    QCOMPARE(plane.maximumZoom(), 3.0);
    // The minimum stays above 0, which keeps the division by the zoom in mapToPlane() defined.
    plane.setminimumZoom(-1);
    QCOMPARE(plane.minimumZoom(), 1e-6);

    // The increment stays above 1.
    plane.setzoomIncrement(0.5);
    // With a factor of 1 or less, zooming in would do nothing or zoom out, so 0.5 is raised to
    // just above 1.
    QCOMPARE(plane.zoomIncrement(), 1.000001);
    plane.setzoomIncrement(2);
    plane.zoomOut();
    // The target was still 3 from the raised minimum, and one step out divides it by the
    // increment: 3 / 2 = 1.5.
    QCOMPARE(plane.targetZoom(), 1.5);
}

// Qt Test finds this function by its name and runs fitViewportToArea() once for each row. The
// expected values assume the 1000 x 500 plane set up there.
void tst_WorkspacePlane::fitViewportToArea_data()
{
    QTest::addColumn<QRectF>("area");
    QTest::addColumn<double>("leftMargin");
    QTest::addColumn<double>("rightMargin");
    QTest::addColumn<double>("percentage");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<bool>("changes");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QPointF>("origin");

    const QRectF area(0, 0, 200, 100);
    // The area would fill the plane at min(1000 / 200, 500 / 100) = 5, and half of that is 2.5. It
    // then measures 500 x 250 and is centred at (1000 - 500) / 2 = 250 and (500 - 250) / 2 = 125.
    QTest::newRow("half of the space") << area << 0.0 << 0.0 << 0.5 << QString() << true << 2.5 << QPointF(250, 125);
    // The margin leaves 900 x 500, so min(4.5, 5) = 4.5 is limited to 4. The area is centred in
    // the remaining space: 100 + (900 - 800) / 2 = 150, and (500 - 400) / 2 = 50.
    QTest::newRow("left margin, up to the maximum zoom")
        << area << 100.0 << 0.0 << 1.0 << QString() << true << 4.0 << QPointF(150, 50);
    // Clamped to 1, the percentage gives zoom 5, limited to 4; the origin is ((1000 - 800) / 2,
    // (500 - 400) / 2).
    QTest::newRow("percentage above 1")
        << area << 0.0 << 0.0 << 2.0
        << QStringLiteral("Percentage 2 is out of range [0.01, 1]. Value has been clamped to 1") << true << 4.0
        << QPointF(100, 50);
    // 5 * 0.01 = 0.05 lies below the minimum of 0.12. At 0.12 the area measures 24 x 12, which
    // gives (976 / 2, 488 / 2).
    QTest::newRow("percentage 0, down to the minimum zoom")
        << area << 0.0 << 0.0 << 0.0
        << QStringLiteral("Percentage 0 is out of range [0.01, 1]. Value has been clamped to 0.01") << true << 0.12
        << QPointF(488, 244);
    // An area without width has no zoom that fits it, so the request is dropped.
    QTest::newRow("empty area") << QRectF(10, 10, 0, 50) << 0.0 << 0.0 << 1.0 << QString() << false << 1.0
                                << QPointF(0, 0);
    // 600 + 500 exceeds the width of 1000, so nothing is left to fit the area into.
    QTest::newRow("margins leave no room")
        << area << 600.0 << 500.0 << 1.0 << QString() << false << 1.0 << QPointF(0, 0);
}

void tst_WorkspacePlane::fitViewportToArea()
{
    QFETCH(QRectF, area);
    QFETCH(double, leftMargin);
    QFETCH(double, rightMargin);
    QFETCH(double, percentage);
    QFETCH(QString, warning);
    QFETCH(bool, changes);
    QFETCH(double, zoom);
    QFETCH(QPointF, origin);

    PLANE_TEST_CREATE(scene);
    WorkspacePlane& plane = *scene.plane;
    // This size has the same 2:1 shape as the test area, so without margins width and height ask
    // for the same zoom.
    plane.setWidth(1000);
    plane.setHeight(500);
    plane.setfitAreaLeftMargin(leftMargin);
    plane.setfitAreaRightMargin(rightMargin);
    QSignalSpy zoomSpy(&plane, &WorkspacePlane::targetZoomChanged);
    // The expected message must be announced before the call. The test also fails if the warning
    // does not come, so each clamped row checks its text.
    if (!warning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));

    plane.fitViewportToArea(area, false, percentage);
    QCOMPARE(zoomSpy.isEmpty(), !changes);
    QCOMPARE(plane.targetZoom(), zoom);
    PLANE_TEST_COMPARE_POINTS(QPointF(plane.targetOriginX(), plane.targetOriginY()), origin);
    // The request was not animated, so the content item must already be at the targets.
    QCOMPARE(plane.contentItem()->scale(), zoom);
    PLANE_TEST_COMPARE_POINTS(plane.contentItem()->position(), origin);
}

void tst_WorkspacePlane::fitAndCentre()
{
    PLANE_TEST_CREATE(scene);
    WorkspacePlane& plane = *scene.plane;
    // Negative margins count as none.
    plane.setfitAreaLeftMargin(-20);
    QCOMPARE(plane.fitAreaLeftMargin(), 0.0);

    // Only the declared rectangle is in the content: the fit is animated.
    plane.fitViewportToItems(true);
    // The rectangle of 100 x 50 would fit at min(800 / 100, 600 / 50) = 8, which the maximum
    // limits to 4. Its centre (60, 45) then comes to (400, 300).
    QCOMPARE(plane.targetZoom(), 4.0);
    PLANE_TEST_COMPARE_POINTS(QPointF(plane.targetOriginX(), plane.targetOriginY()),
                              QPointF(400 - 4 * 60, 300 - 4 * 45));
    QTRY_COMPARE(plane.zoom(), 4.0);

    // Without any child: origin (0, 0) and zoom 1.
    delete plane.findChild<QQuickItem*>(QStringLiteral("declared"));
    plane.fitViewportToItems();
    QCOMPARE(plane.contentItemChildrenRect(), QRectF());
    QCOMPARE(plane.targetZoom(), 1.0);
    QCOMPARE(plane.contentItem()->position(), QPointF(0, 0));

    // The area's centre comes to the plane's centre at the target zoom or more.
    plane.ensureAreaIsVisible(0.5, QRectF(1000, 1000, 100, 100));
    // 0.5 is only a lower bound, and the current target of 1 already meets it. The area's centre
    // (1050, 1050) gives the origin 400 - 1050 = -650 and 300 - 1050 = -750.
    QCOMPARE(plane.targetZoom(), 1.0);
    PLANE_TEST_COMPARE_POINTS(plane.contentItem()->position(), QPointF(-650, -750));
    plane.ensureAreaIsVisible(2, QRectF(1000, 1000, 100, 100));
    QCOMPARE(plane.targetZoom(), 2.0);
    PLANE_TEST_COMPARE_POINTS(plane.contentItem()->position(), QPointF(400 - 2100, 300 - 2100));

    // Centring on an item of the content, and refusing one outside it.
    plane.resetZoom();
    auto* inside = new QQuickItem(plane.contentItem());
    inside->setPosition(QPointF(100, 100));
    inside->setSize(QSizeF(50, 50));
    plane.centerOnItem(inside);
    PLANE_TEST_COMPARE_POINTS(plane.contentItem()->position(), QPointF(400 - 125, 300 - 125));

    // Its parent is the window's content item, beside the plane's content. Being declared after
    // scene, it is destroyed before the window.
    QQuickItem outside(scene.view.contentItem());
    QSignalSpy originSpy(&plane, &WorkspacePlane::targetOriginXChanged);
    // A regular expression is used because the message describes the item, and that text differs
    // between runs.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                           "^.*WorkspacePlane::centerOnItem.* warning: item .* is not a descendant$")));
    plane.centerOnItem(&outside);
    plane.centerOnItem(nullptr);
    QCOMPARE(originSpy.count(), 0);
}

void tst_WorkspacePlane::childrenRectangleAndSceneBounds()
{
    PLANE_TEST_CREATE(scene);
    WorkspacePlane& plane = *scene.plane;
    QQuickItem* content = plane.contentItem();
    // The declared rectangle is (10, 20, 100, 50).
    auto* curve = new TwoStrokesCubicBezierCurve(content);
    curve->setPosition(QPointF(500, 500));
    curve->setSize(QSizeF(100, 100));
    auto* hidden = new QQuickItem(content);
    hidden->setPosition(QPointF(-100, -100));
    hidden->setSize(QSizeF(10, 10));
    hidden->setVisible(false);

    QSignalSpy boundsSpy(&plane, &WorkspacePlane::automaticallyComputeBoundsChanged);
    QSignalSpy rectSpy(&plane, &WorkspacePlane::contentItemChildrenRectChanged);
    plane.setautomaticallyComputeBounds(true);
    QCOMPARE(boundsSpy.count(), 1);
    // By default curves are left out but hidden items count: from the hidden item's corner (-100,
    // -100) to the rectangle's corner (110, 70), which is 210 x 170.
    QCOMPARE(plane.contentItemChildrenRect(), QRectF(-100, -100, 210, 170));
    QCOMPARE(rectSpy.count(), 1);

    // The flags recompute before their signal.
    QRectF rectAtSignal;
    // The rectangle is read inside the slot, as a check after the setter could not tell whether it
    // was updated before or after the signal.
    connect(&plane, &WorkspacePlane::ignoreCubicBezierCurvesInBoundingBoxCalculationChanged, this,
            [&]() { rectAtSignal = plane.contentItemChildrenRect(); });
    plane.setignoreCubicBezierCurvesInBoundingBoxCalculation(false);
    // With the curve included, the far corner moves to (600, 600), which is 700 away from -100 in
    // both directions.
    QCOMPARE(rectAtSignal, QRectF(-100, -100, 700, 700));
    plane.setignoreNonVisibleItemsInBoundingBoxCalculation(true);
    // Without the hidden item the bounds start at the rectangle's (10, 20) and still end at the
    // curve's (600, 600).
    QCOMPARE(plane.contentItemChildrenRect(), QRectF(10, 20, 590, 580));
    plane.setignoreCubicBezierCurvesInBoundingBoxCalculation(true);
    QCOMPARE(plane.contentItemChildrenRect(), QRectF(10, 20, 100, 50));

    // The scene bounds unite the visible area with the children and follow a moving child.
    QTRY_COMPARE(plane.visibleArea(), QRectF(0, 0, 800, 600));
    // The rectangle lies fully inside the visible area, so uniting the two adds nothing.
    QCOMPARE(plane.sceneBounds(), QRectF(0, 0, 800, 600));
    auto* declared = plane.findChild<QQuickItem*>(QStringLiteral("declared"));
    declared->setX(1000);
    // A moved child is taken into account a little later and not within setX(), hence the retry.
    // The right edge becomes 1000 + 100 = 1100, which widens the scene bounds below.
    QTRY_COMPARE(plane.contentItemChildrenRect(), QRectF(1000, 20, 100, 50));
    QCOMPARE(plane.sceneBounds(), QRectF(0, 0, 1100, 600));

    // Without automatic bounds, moving a child changes nothing until asked.
    plane.setautomaticallyComputeBounds(false);
    QCOMPARE(boundsSpy.count(), 2);
    declared->setX(2000);
    // Gives a delayed update, like the one awaited above, time to happen, so that the unchanged
    // rectangle means something.
    QTest::qWait(20);
    QCOMPARE(plane.contentItemChildrenRect(), QRectF(1000, 20, 100, 50));
}

void tst_WorkspacePlane::visibleAreaOncePerFrame()
{
    PLANE_TEST_CREATE(scene);
    WorkspacePlane& plane = *scene.plane;
    // The first update after showing must be over, or the spy below would count it as well.
    QTRY_COMPARE(plane.visibleArea(), QRectF(0, 0, 800, 600));
    QSignalSpy areaSpy(&plane, &WorkspacePlane::visibleAreaChanged);
    QSignalSpy originSpy(&plane, &WorkspacePlane::originXChanged);
    for (int i = 0; i < 10; ++i)
        plane.translate(-10, 0);
    // The actual origin follows every move, the visible area waits for the polish.
    QCOMPARE(originSpy.count(), 10);
    QCOMPARE(areaSpy.count(), 0);
    QTRY_COMPARE(areaSpy.count(), 1);
    // Ten steps of -10 put the origin at -100, so the visible area starts at x = 100; at zoom 1
    // its size is that of the window.
    QCOMPARE(plane.visibleArea(), QRectF(100, 0, 800, 600));
    // Leaves time for several more frames, so that a second, late signal would be noticed.
    QTest::qWait(50);
    QCOMPARE(areaSpy.count(), 1);
}

// Defines main(), which runs the private slots in the order of their declaration in the class. The
// test defined below is therefore run as well.
QTEST_MAIN(tst_WorkspacePlane)
void tst_WorkspacePlane::zoomIsAnnouncedToShapes()
{
    // A zoom step tells the rounded shapes of the window at once, so that they follow their
    // scale on screen in the frame that shows it; a pan changes no scale.
    PLANE_TEST_CREATE(scene);
    WorkspacePlane& plane = *scene.plane;
    // The notifier is shared by the whole process, so the spy is created only after the window is
    // shown and does not count notices from its start-up.
    QSignalSpy noticeSpy(&ZqScreenScaleNotifier::instance(), &ZqScreenScaleNotifier::screenScaleMayHaveChanged);
    plane.translate(5, 0, false);
    QCOMPARE(noticeSpy.count(), 0);
    plane.zoomOn(1.02, 400, 300, false);
    QCOMPARE(noticeSpy.count(), 1);
    // The signal carries the window concerned, which lets shapes in other windows ignore it.
    QCOMPARE(noticeSpy.at(0).at(0).value<QQuickWindow*>(), &scene.view);
    // A factor of 1 leaves the zoom at 1.02, so there is no new scale to announce and the count
    // stays at 1.
    plane.zoomOn(1.0, 400, 300, false);
    QCOMPARE(noticeSpy.count(), 1);
}

#include "tst_workspaceplane.moc"
