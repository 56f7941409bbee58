// The rubber band's hit tests on the canvas items of instances and links, with plain
// items (and a link curve) in an offscreen window, associated with their instances and
// links as the canvas's items are.

#include <memory>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <TarnelFramework/document/iotype.h>
#include <TarnelFramework/document/iovaluetype.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewio.h>
#include <TarnelFramework/document/views/systemviewlink.h>
#include <TarnelFramework/document/views/systemviewrootinstance.h>
#include <TarnelFramework/systemview/model/fullsystemviewinteractioncontext.h>
#include <TarnelFramework/ui/shapes/twostrokescubicbeziercurve.h>
#include <ZqQuick/graphics/misc/zqobjectassociation.h>

#include "systemviewtestinstances.h"

namespace {

/// A group the test can lock.
class RubberBandGroup : public TestGroup
{
public:
    void lock() { _setlocked(true); }
};

void s_rubberBandAssociate(QQuickItem* item, QObject* object)
{
    auto* association = new ZqObjectAssociationAttachedProperty(item);
    association->setassociatedObject(object);
}

/// An item at @p rect in @p parent, standing for @p object.
QQuickItem* s_rubberBandItem(QQuickItem* parent, const QRectF& rect, QObject* object)
{
    auto* item = new QQuickItem(parent);
    item->setPosition(rect.topLeft());
    item->setSize(rect.size());
    s_rubberBandAssociate(item, object);
    return item;
}

/**
 * A view with, at its root, a group (canvas item at (100, 100), 300 × 200, content at
 * scale 0.5) holding two boxes and a link between them, a loose box, a box without
 * item, and a diagonal link curve from (500, 300) to (700, 500) between two root boxes.
 */
struct RubberBandScene
{
    RubberBandScene()
    {
        window.resize(800, 600);
        canvas = new QQuickItem(window.contentItem());
        canvas->setSize(QSizeF(800, 600));

        group = new RubberBandGroup;
        view.addInstance(group);
        QQuickItem* groupItem = s_rubberBandItem(canvas, QRectF(100, 100, 300, 200), group);
        auto* groupContent = new QQuickItem(groupItem);
        groupContent->setTransformOrigin(QQuickItem::TopLeft);
        groupContent->setScale(0.5);

        first = new TestInstance;
        second = new TestInstance;
        view.addInstance(first, group);
        view.addInstance(second, group);
        // In the group item: (10, 10, 50, 30) and (150, 100, 50, 30).
        s_rubberBandItem(groupContent, QRectF(20, 20, 100, 60), first);
        s_rubberBandItem(groupContent, QRectF(300, 200, 100, 60), second);
        inner = new SystemViewLink(first, &out, second, &in);
        group->addLink(inner);
        // In the group item: (100, 0, 20, 20); in the canvas (200, 100, 20, 20).
        s_rubberBandItem(groupContent, QRectF(200, 0, 40, 40), inner);

        loose = new TestInstance;
        view.addInstance(loose);
        looseItem = s_rubberBandItem(canvas, QRectF(450, 100, 50, 50), loose);
        withoutItem = new TestInstance;
        view.addInstance(withoutItem);

        start = new TestInstance;
        end = new TestInstance;
        view.addInstance(start);
        view.addInstance(end);
        diagonal = new SystemViewLink(start, &out, end, &in);
        view.rootInstance()->addLink(diagonal);
        curve = new TwoStrokesCubicBezierCurve(canvas);
        curve->setfirstPoint(QPointF(500, 300));
        curve->setfirstControlPoint(QPointF(566, 366));
        curve->setsecondControlPoint(QPointF(633, 433));
        curve->setsecondPoint(QPointF(700, 500));
        curve->setstrokeWidth(2);
        s_rubberBandAssociate(curve, diagonal);
    }

    /// The band from a fresh start, then one update with @p rectangle.
    void band(const QRectF& rectangle)
    {
        context.startRubberBandSelection();
        context.updateRubberBandSelection(view.rootInstance(), canvas, rectangle);
    }

    QList<SystemViewBaseInstance*> selectedInstances() { return context.instancesAsReference().toList(); }
    QList<SystemViewBaseLink*> selectedLinks() { return context.linksAsReference().toList(); }

    QQuickWindow window;
    QQuickItem* canvas = nullptr;
    SystemViewIO out{IOType::OUTPUT, QStringLiteral("out"), IOValueType::INTEGER, false};
    SystemViewIO in{IOType::INPUT, QStringLiteral("in"), IOValueType::INTEGER, false};
    SystemView view{QStringLiteral("view-1"), QStringLiteral("View")};
    FullSystemViewInteractionContext context{&view};
    RubberBandGroup* group = nullptr;
    TestInstance* first = nullptr;
    TestInstance* second = nullptr;
    TestInstance* loose = nullptr;
    QQuickItem* looseItem = nullptr;
    TestInstance* withoutItem = nullptr;
    TestInstance* start = nullptr;
    TestInstance* end = nullptr;
    SystemViewLink* inner = nullptr;
    SystemViewLink* diagonal = nullptr;
    TwoStrokesCubicBezierCurve* curve = nullptr;
};

} // namespace

class tst_RubberBandHits : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void instancesAndGroups();
    void linksInsideAScaledGroup();
    void linkCurvesAreHitByTheirStroke();
};

void tst_RubberBandHits::instancesAndGroups()
{
    RubberBandScene scene;

    // Part of the group and all of its first child: the child alone.
    scene.band(QRectF(90, 90, 80, 60));
    QCOMPARE(scene.selectedInstances(), QList<SystemViewBaseInstance*>({scene.first}));

    // The whole group: the group alone, its children are not selected beside it.
    scene.band(QRectF(90, 90, 320, 220));
    QCOMPARE(scene.selectedInstances(), QList<SystemViewBaseInstance*>({scene.group}));
    QVERIFY(!scene.first->selected());

    // A band growing over the loose box adds it; a hidden item is never selected.
    scene.context.updateRubberBandSelection(scene.view.rootInstance(), scene.canvas, QRectF(90, 90, 420, 220));
    QCOMPARE(scene.selectedInstances(), QList<SystemViewBaseInstance*>({scene.group, scene.loose}));
    scene.looseItem->setVisible(false);
    scene.band(QRectF(440, 90, 70, 70));
    QVERIFY(scene.selectedInstances().isEmpty());

    // Locked instances are skipped, with what they hold.
    scene.group->lock();
    scene.band(QRectF(90, 90, 80, 60));
    QVERIFY(scene.selectedInstances().isEmpty());
}

void tst_RubberBandHits::linksInsideAScaledGroup()
{
    RubberBandScene scene;
    // The link's item, scaled with the group's content, is at (200, 100, 20, 20) in the canvas.
    scene.band(QRectF(205, 105, 5, 5));
    QCOMPARE(scene.selectedLinks(), QList<SystemViewBaseLink*>({scene.inner}));
    // Where it would be without the content's scale, nothing.
    scene.band(QRectF(310, 110, 10, 10));
    QVERIFY(scene.selectedLinks().isEmpty());
}

void tst_RubberBandHits::linkCurvesAreHitByTheirStroke()
{
    RubberBandScene scene;
    scene.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&scene.window));
    // The curve's outline is computed at its polish.
    QTRY_VERIFY(scene.curve->intersects(scene.canvas->mapRectToItem(scene.curve, QRectF(595, 395, 10, 10))));

    // Inside the curve's rectangle, away from the stroke.
    scene.band(QRectF(670, 310, 20, 20));
    QVERIFY(scene.selectedLinks().isEmpty());
    // Across the stroke.
    scene.band(QRectF(590, 390, 20, 20));
    QCOMPARE(scene.selectedLinks(), QList<SystemViewBaseLink*>({scene.diagonal}));
}

QTEST_MAIN(tst_RubberBandHits)
#include "tst_rubberbandhits.moc"
