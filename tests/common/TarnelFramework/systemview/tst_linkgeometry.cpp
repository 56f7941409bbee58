// The geometry item of a link: its points from the connection-point items or from the
// model, cut at collapsed groups for front links, written back into the link on a later
// turn of the event loop, with the cumulative scales of the hidden content. Plain items
// in an offscreen window stand for the canvas's instance and connection-point items.

#include <memory>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QtQuickTest/quicktest.h>

#include <TarnelFramework/document/iotype.h>
#include <TarnelFramework/document/iovaluetype.h>
#include <TarnelFramework/document/views/systemviewio.h>
#include <TarnelFramework/document/views/systemviewlink.h>
#include <TarnelFramework/document/views/systemviewrootinstance.h>
#include <TarnelFramework/systemview/cubicbezierutils.h>
#include <TarnelFramework/systemview/quickitems/systemviewlinkgeometry.h>
#include <ZqQuick/graphics/misc/zqobjectassociation.h>

#include "canvastestsupport.h"
#include "systemviewtestinstances.h"

namespace {

/// Runs the polish work on demand, without waiting for a frame.
class PolishableLinkGeometry : public SystemViewLinkGeometry
{
public:
    using SystemViewLinkGeometry::SystemViewLinkGeometry;
    void runPolish() { updatePolish(); }
};

void s_linkGeometryAssociate(QQuickItem* item, QObject* object)
{
    auto* association = new ZqObjectAssociationAttachedProperty(item);
    association->setassociatedObject(object);
}

QQuickItem* s_linkGeometryItem(QQuickItem* parent, const QRectF& rect)
{
    auto* item = new QQuickItem(parent);
    item->setPosition(rect.topLeft());
    item->setSize(rect.size());
    return item;
}

TestInstance* s_linkGeometryBox(const QRectF& rect)
{
    auto* box = new TestInstance;
    box->setposition(rect.topLeft());
    box->setsize(rect.size());
    return box;
}

/**
 * A group of the root, shown by a coordinate item at (50, 20) of an offscreen window,
 * with a (100, 40, 200 × 80, output point centred at (200, 30)) and b (500, 300,
 * 100 × 60, input point centred at (0, 30)), both displayed, and a link from a to b.
 */
struct LinkGeometryScene
{
    LinkGeometryScene()
    {
        window.resize(1200, 900);
        coordinateItem = s_linkGeometryItem(window.contentItem(), QRectF(50, 20, 1000, 800));

        group = new TestGroup;
        group->setposition(0, 0);
        group->setsize(1000, 800);
        root.addInstance(group);
        a = s_linkGeometryBox(QRectF(100, 40, 200, 80));
        b = s_linkGeometryBox(QRectF(500, 300, 100, 60));
        group->addInstances({a, b});
        a->increaseSystemViewQmlItems();
        b->increaseSystemViewQmlItems();
        out = new SystemViewIO(IOType::OUTPUT, QStringLiteral("out"), IOValueType::INTEGER, false);
        link = new SystemViewLink(a, out, b, &in);
        group->addLink(link);

        aItem = s_linkGeometryItem(coordinateItem, QRectF(100, 40, 200, 80));
        s_linkGeometryAssociate(aItem, a);
        aPoint = s_linkGeometryItem(aItem, QRectF(195, 25, 10, 10));
        bItem = s_linkGeometryItem(coordinateItem, QRectF(500, 300, 100, 60));
        s_linkGeometryAssociate(bItem, b);
        bPoint = s_linkGeometryItem(bItem, QRectF(-5, 25, 10, 10));

        geometry = new PolishableLinkGeometry(coordinateItem);
    }

    ~LinkGeometryScene() { delete out; }

    bool show()
    {
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }

    /// The geometry item drawing the link in the group, from both connection points.
    void bindToItems()
    {
        geometry->setlink(link);
        geometry->setcoordinateSystemInstance(group);
        geometry->setcoordinateSystemItem(coordinateItem);
        geometry->setsourceItem(aPoint);
        geometry->setdestinationItem(bPoint);
    }

    QQuickWindow window;
    QQuickItem* coordinateItem = nullptr;
    SystemViewRootInstance root;
    SystemViewIO* out = nullptr;
    SystemViewIO in{IOType::INPUT, QStringLiteral("in"), IOValueType::INTEGER, false};
    TestGroup* group = nullptr;
    TestInstance* a = nullptr;
    TestInstance* b = nullptr;
    SystemViewLink* link = nullptr;
    QQuickItem* aItem = nullptr;
    QQuickItem* aPoint = nullptr;
    QQuickItem* bItem = nullptr;
    QQuickItem* bPoint = nullptr;
    PolishableLinkGeometry* geometry = nullptr;
};

} // namespace

class tst_LinkGeometry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void registeredInQml();
    void pointsFromConnectionItems();
    void pointsFromTheModel();
    void linkStartingOnTheGroupBorder();
    void frontLinksAreClippedAtCollapsedGroups();
    void oncePerFrameAndNothingWhenUnchanged();
    void adoptsThePointsOfAnEarlierItem();
    void losingAnEnd();
    void cumulativeScales();
};

void tst_LinkGeometry::registeredInQml()
{
    QQmlEngine engine;
    CanvasTestSupport::initEngine(&engine);
    QQmlComponent component(&engine);
    component.setData("import Tarnel.SystemView 1.0\nSystemViewLinkGeometry {}", QUrl());
    std::unique_ptr<QObject> created(component.create());
    QVERIFY2(created != nullptr, qPrintable(component.errorString()));
    auto* geometry = qobject_cast<SystemViewLinkGeometry*>(created.get());
    QVERIFY(geometry != nullptr);
    QVERIFY(!geometry->hasGeometry());
    QCOMPARE(geometry->sourceCumulativeScale(), 1.0);
}

void tst_LinkGeometry::pointsFromConnectionItems()
{
    LinkGeometryScene scene;
    scene.bindToItems();
    scene.geometry->runPolish();

    SystemViewLinkGeometry& geometry = *scene.geometry;
    QVERIFY(geometry.hasGeometry());
    QCOMPARE(geometry.sourcePoint(), QPointF(300, 70));
    QCOMPARE(geometry.destinationPoint(), QPointF(500, 330));
    const CubicBezierControlPoints controls =
        CubicBezierUtils::computeControlPoints(QPointF(300, 70), QPointF(500, 330), true);
    QCOMPARE(geometry.sourceControlPoint(), controls.first());
    QCOMPARE(geometry.destinationControlPoint(), controls.second());
    QVERIFY(!geometry.sourcePointIsClipped());
    QVERIFY(!geometry.destinationPointIsClipped());

    // The offsets of the connection points on their instances, recorded at once: the
    // output's from the right edge, the input's from the left edge.
    QCOMPARE(scene.link->rawSourceDelta(), QPointF(0, 30));
    QCOMPARE(scene.link->rawDestinationDelta(), QPointF(0, 30));

    // The link itself receives the points on a later turn of the event loop.
    QVERIFY(!scene.link->sourcePointIsExplicit());
    QVERIFY(!scene.link->destinationPointIsExplicit());
    QTRY_VERIFY(scene.link->sourcePointIsExplicit() && scene.link->destinationPointIsExplicit());
    QCOMPARE(scene.link->sourcePoint(), QPointF(300, 70));
    QCOMPARE(scene.link->rawSourcePoint(), QPointF(300, 70));
    QCOMPARE(scene.link->destinationPoint(), QPointF(500, 330));
    QVERIFY(!scene.link->sourcePointIsClipped());

    // A connection point that moves inside its instance moves the end at the next frame.
    QVERIFY(scene.show());
    scene.aPoint->setY(45);
    QTRY_COMPARE(geometry.sourcePoint(), QPointF(300, 90));
    QCOMPARE(scene.link->rawSourceDelta(), QPointF(0, 50));
}

void tst_LinkGeometry::pointsFromTheModel()
{
    LinkGeometryScene scene;
    // a's item is not loaded: no connection point for the source.
    delete scene.aItem;
    scene.geometry->setlink(scene.link);
    scene.geometry->setcoordinateSystemInstance(scene.group);
    scene.geometry->setcoordinateSystemItem(scene.coordinateItem);
    scene.geometry->setdestinationItem(scene.bPoint);
    scene.geometry->runPolish();

    // No recorded offset: the middle of a's right edge; the end is not explicit.
    QVERIFY(scene.geometry->hasGeometry());
    QCOMPARE(scene.geometry->sourcePoint(), QPointF(300, 80));
    QTRY_VERIFY(scene.link->destinationPointIsExplicit());
    QVERIFY(!scene.link->sourcePointIsExplicit());
    QCOMPARE(scene.link->rawSourcePoint(), QPointF(300, 80));

    // A recorded offset, from the right edge for an output.
    scene.link->setrawSourceDelta(QPointF(0, 30));
    scene.geometry->needToUpdatePoints();
    scene.geometry->runPolish();
    QCOMPARE(scene.geometry->sourcePoint(), QPointF(300, 70));
    QTRY_VERIFY(scene.link->sourcePointIsExplicit());

    // Moving the instance in the model moves the end.
    QVERIFY(scene.show());
    scene.a->setposition(QPointF(120, 60));
    QTRY_COMPARE(scene.geometry->sourcePoint(), QPointF(320, 90));
    // Widening an output's instance moves it too.
    scene.a->setsize(QSizeF(240, 80));
    QTRY_COMPARE(scene.geometry->sourcePoint(), QPointF(360, 90));
}

void tst_LinkGeometry::linkStartingOnTheGroupBorder()
{
    SystemViewRootInstance root;
    // Content at scale 0.5 with margins of 5.
    auto* group = new TestImplicitIOsGroup;
    group->setposition(0, 0);
    group->setsize(400, 300);
    root.addInstance(group);
    TestInstance* inner = s_linkGeometryBox(QRectF(200, 100, 100, 60));
    group->addInstance(inner);
    SystemViewIO groupInput(IOType::INPUT, QStringLiteral("groupIn"), IOValueType::INTEGER, false);
    SystemViewIO in(IOType::INPUT, QStringLiteral("in"), IOValueType::INTEGER, false);
    auto* link = new SystemViewLink(group, &groupInput, inner, &in);
    group->addLink(link);

    QQuickWindow window;
    auto* coordinateItem = s_linkGeometryItem(window.contentItem(), QRectF(0, 0, 400, 300));
    PolishableLinkGeometry geometry(coordinateItem);
    geometry.setlink(link);
    geometry.setcoordinateSystemInstance(group);
    geometry.setcoordinateSystemItem(coordinateItem);
    geometry.runPolish();

    // The middle of the group's left edge, in its content.
    QVERIFY(geometry.hasGeometry());
    QCOMPARE(geometry.sourcePoint(), group->mapToContent(QPointF(0, 150)));
    QCOMPARE(geometry.sourcePoint(), QPointF(-10, 290));
    QCOMPARE(geometry.destinationPoint(), QPointF(200, 130));
}

void tst_LinkGeometry::frontLinksAreClippedAtCollapsedGroups()
{
    LinkGeometryScene scene;
    // A collapsed group (200 × 100 at (100, 400)) shown, its child not.
    auto* collapsed = new TestGroup;
    collapsed->setposition(100, 400);
    collapsed->setsize(200, 100);
    scene.group->addInstance(collapsed);
    collapsed->increaseSystemViewQmlItems();
    TestInstance* hidden = s_linkGeometryBox(QRectF(50, 20, 40, 40));
    collapsed->addInstance(hidden);
    SystemViewIO out(IOType::OUTPUT, QStringLiteral("hiddenOut"), IOValueType::INTEGER, false);
    auto* front = new SystemViewLink(hidden, &out, scene.b, &scene.in);
    front->setonFront(true);
    scene.group->addLink(front);

    scene.geometry->setlink(front);
    scene.geometry->setcoordinateSystemInstance(scene.group);
    scene.geometry->setcoordinateSystemItem(scene.coordinateItem);
    scene.geometry->setdestinationItem(scene.bPoint);
    scene.geometry->runPolish();

    // The raw start (the middle of the hidden box's right edge) is (190, 440), inside
    // the collapsed group; the drawn start is within 5 units of the group's border.
    const QRectF border(100, 400, 200, 100);
    PolishableLinkGeometry& geometry = *scene.geometry;
    QVERIFY(geometry.hasGeometry());
    QVERIFY(geometry.sourcePointIsClipped());
    QVERIFY(!geometry.destinationPointIsClipped());
    const QPointF start = geometry.sourcePoint();
    QVERIFY2(border.contains(start), qPrintable(QStringLiteral("%1, %2").arg(start.x()).arg(start.y())));
    QVERIFY2(!border.adjusted(5, 5, -5, -5).contains(start),
             qPrintable(QStringLiteral("%1, %2").arg(start.x()).arg(start.y())));
    QCOMPARE(geometry.destinationPoint(), QPointF(500, 330));
    // From the model without a recorded offset: written, but not explicit.
    QTRY_COMPARE(front->rawSourcePoint(), QPointF(190, 440));
    QVERIFY(!front->sourcePointIsExplicit());
    QCOMPARE(front->sourcePoint(), start);
    QVERIFY(front->sourcePointIsClipped());

    // Shown again, the end is no longer cut.
    QVERIFY(scene.show());
    hidden->increaseSystemViewQmlItems();
    QTRY_VERIFY(!geometry.sourcePointIsClipped());
    QCOMPARE(geometry.sourcePoint(), QPointF(190, 440));
    QTRY_VERIFY(!front->sourcePointIsClipped());

    // A back link through the same group is never cut.
    hidden->decreaseSystemViewQmlItems();
    front->setonFront(false);
    geometry.needToUpdatePoints();
    geometry.runPolish();
    QVERIFY(!geometry.sourcePointIsClipped());
}

void tst_LinkGeometry::oncePerFrameAndNothingWhenUnchanged()
{
    LinkGeometryScene scene;
    scene.bindToItems();
    QVERIFY(scene.show());
    QTRY_VERIFY(scene.link->sourcePointIsExplicit());

    QSignalSpy pointSpy(scene.geometry, &SystemViewLinkGeometry::sourcePointChanged);
    QSignalSpy dataSpy(scene.geometry, &SystemViewLinkGeometry::updateLinkData);
    // Ten moves of the instance and its item within one frame.
    for (int i = 1; i <= 10; ++i) {
        scene.a->setposition(QPointF(100 + i, 40));
        scene.aItem->setX(100 + i);
    }
    QCOMPARE(pointSpy.count(), 0);
    QTRY_COMPARE(pointSpy.count(), 1);
    QCOMPARE(scene.geometry->sourcePoint(), QPointF(310, 70));
    QTest::qWait(50);
    QCOMPARE(pointSpy.count(), 1);
    QCOMPARE(dataSpy.count(), 1);
    QTRY_COMPARE(scene.link->sourcePoint(), QPointF(310, 70));

    // Recomputing with unchanged inputs emits nothing and writes nothing into the link.
    const QList<QSignalSpy*> spies{
        new QSignalSpy(scene.geometry, &SystemViewLinkGeometry::hasGeometryChanged),
        new QSignalSpy(scene.geometry, &SystemViewLinkGeometry::sourcePointChanged),
        new QSignalSpy(scene.geometry, &SystemViewLinkGeometry::sourceControlPointChanged),
        new QSignalSpy(scene.geometry, &SystemViewLinkGeometry::destinationControlPointChanged),
        new QSignalSpy(scene.geometry, &SystemViewLinkGeometry::destinationPointChanged),
        new QSignalSpy(scene.geometry, &SystemViewLinkGeometry::sourcePointIsClippedChanged),
        new QSignalSpy(scene.geometry, &SystemViewLinkGeometry::updateLinkData),
        new QSignalSpy(scene.geometry, &SystemViewLinkGeometry::resetLinkData),
        new QSignalSpy(scene.link, &SystemViewBaseLink::sourcePointChanged),
        new QSignalSpy(scene.link, &SystemViewBaseLink::rawSourcePointChanged),
        new QSignalSpy(scene.link, &SystemViewBaseLink::destinationPointChanged),
    };
    scene.geometry->needToUpdateEverything();
    QVERIFY(QQuickTest::qWaitForPolish(scene.geometry));
    QTest::qWait(20);
    for (QSignalSpy* spy : spies) {
        QVERIFY2(spy->isEmpty(), spy->signal().constData());
        delete spy;
    }
}

void tst_LinkGeometry::adoptsThePointsOfAnEarlierItem()
{
    LinkGeometryScene scene;
    scene.bindToItems();
    scene.geometry->runPolish();
    QTRY_VERIFY(scene.link->sourcePointIsExplicit() && scene.link->destinationPointIsExplicit());
    delete scene.geometry;
    QVERIFY(scene.show());

    // A new item of the same link starts from what the link holds, without any work.
    auto* later = new PolishableLinkGeometry(scene.coordinateItem);
    QVERIFY(!QQuickTest::qIsPolishScheduled(later));
    QSignalSpy hasGeometrySpy(later, &SystemViewLinkGeometry::hasGeometryChanged);
    later->setlink(scene.link);
    QCOMPARE(hasGeometrySpy.count(), 1);
    QVERIFY(later->hasGeometry());
    QCOMPARE(later->sourcePoint(), QPointF(300, 70));
    QCOMPARE(later->destinationPoint(), QPointF(500, 330));
    QCOMPARE(later->sourceControlPoint(),
             CubicBezierUtils::computeControlPoints(QPointF(300, 70), QPointF(500, 330), true).first());
    QVERIFY(!QQuickTest::qIsPolishScheduled(later));

    // A link with one explicit end only gives no geometry yet.
    scene.link->resetdestinationPointData();
    auto* partial = new PolishableLinkGeometry(scene.coordinateItem);
    partial->setlink(scene.link);
    QVERIFY(!partial->hasGeometry());
    QCOMPARE(partial->sourcePoint(), QPointF(300, 70));
}

void tst_LinkGeometry::losingAnEnd()
{
    LinkGeometryScene scene;
    scene.bindToItems();
    QVERIFY(scene.show());
    QTRY_VERIFY(scene.link->sourcePointIsExplicit() && scene.link->destinationPointIsExplicit());

    // The source IO goes away with its connection point.
    delete scene.out;
    scene.out = nullptr;
    QCOMPARE(scene.link->sourceIO(), nullptr);
    delete scene.aPoint;
    QCOMPARE(scene.geometry->sourceItem(), nullptr);

    SystemViewLinkGeometry& geometry = *scene.geometry;
    QTRY_VERIFY(!geometry.hasGeometry());
    QCOMPARE(geometry.sourcePoint(), QPointF());
    QCOMPARE(geometry.sourceControlPoint(), QPointF());
    QCOMPARE(geometry.destinationControlPoint(), QPointF());
    QCOMPARE(geometry.destinationPoint(), QPointF());
    QVERIFY(!geometry.sourcePointIsClipped());
    QVERIFY(!geometry.destinationPointIsClipped());
    QTRY_VERIFY(!scene.link->sourcePointIsExplicit());
    QVERIFY(!scene.link->destinationPointIsExplicit());
    QCOMPARE(scene.link->rawDestinationPoint(), QPointF());
    QCOMPARE(scene.link->rawDestinationDelta(), QPointF());
}

void tst_LinkGeometry::cumulativeScales()
{
    LinkGeometryScene scene;
    // The source inside a group of content scale 0.5 inside one of 0.4; the destination
    // inside a group of 0.5; all in the coordinate group.
    auto* outer = new TestGroup;
    outer->scale = 0.4;
    outer->setsize(QSizeF(400, 300));
    scene.group->addInstance(outer);
    auto* middle = new TestGroup;
    middle->scale = 0.5;
    middle->setsize(QSizeF(200, 100));
    outer->addInstance(middle);
    TestInstance* deep = s_linkGeometryBox(QRectF(10, 10, 40, 40));
    middle->addInstance(deep);
    auto* other = new TestGroup;
    other->scale = 0.5;
    other->setposition(600, 0);
    other->setsize(QSizeF(200, 100));
    scene.group->addInstance(other);
    TestInstance* target = s_linkGeometryBox(QRectF(10, 10, 40, 40));
    other->addInstance(target);
    SystemViewIO out(IOType::OUTPUT, QStringLiteral("deepOut"), IOValueType::INTEGER, false);
    auto* front = new SystemViewLink(deep, &out, target, &scene.in);
    front->setonFront(true);
    scene.group->addLink(front);

    PolishableLinkGeometry& geometry = *scene.geometry;
    geometry.setlink(front);
    geometry.setcoordinateSystemInstance(scene.group);
    geometry.runPolish();
    QCOMPARE(geometry.sourceCumulativeScale(), 0.2);
    QCOMPARE(geometry.destinationCumulativeScale(), 0.5);

    // The destination's ancestor changes its content scale: only the destination follows.
    QVERIFY(scene.show());
    QSignalSpy sourceScaleSpy(&geometry, &SystemViewLinkGeometry::sourceCumulativeScaleChanged);
    QSignalSpy destinationScaleSpy(&geometry, &SystemViewLinkGeometry::destinationCumulativeScaleChanged);
    other->scale = 0.25;
    Q_EMIT other->contentScaleChanged();
    QTRY_COMPARE(geometry.destinationCumulativeScale(), 0.25);
    QCOMPARE(destinationScaleSpy.count(), 1);
    QCOMPARE(sourceScaleSpy.count(), 0);
    QCOMPARE(geometry.sourceCumulativeScale(), 0.2);

    // A back link keeps the scale of its group.
    PolishableLinkGeometry back(scene.coordinateItem);
    front->setonFront(false);
    back.setlink(front);
    back.setcoordinateSystemInstance(scene.group);
    back.runPolish();
    QCOMPARE(back.sourceCumulativeScale(), 1.0);
    QCOMPARE(back.destinationCumulativeScale(), 1.0);
}

QTEST_MAIN(tst_LinkGeometry)
#include "tst_linkgeometry.moc"
