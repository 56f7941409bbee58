// The filter of the links that have an end in the visible area: inside a group (its
// content coordinates, its own borders) and at the root (system coordinates).

#include <algorithm>
#include <functional>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <TarnelFramework/document/iotype.h>
#include <TarnelFramework/document/iovaluetype.h>
#include <TarnelFramework/document/views/systemviewio.h>
#include <TarnelFramework/document/views/systemviewlink.h>
#include <TarnelFramework/document/views/systemviewrootinstance.h>
#include <TarnelFramework/systemview/quickitems/qmlsortfilterlinksinsideviewport.h>

#include "systemviewtestinstances.h"

namespace {

/// Counts the filtering calls, to tell a re-filter from none, and keeps the links asked.
class CountingLinksFilter : public QmlSortFilterLinksInsideViewport
{
public:
    mutable int filterCalls = 0;
    mutable QList<QObject*> asked;

protected:
    bool filterAccepts(QObject* item, int sourceRow) const override
    {
        ++filterCalls;
        if (!asked.contains(item))
            asked.append(item);
        return QmlSortFilterLinksInsideViewport::filterAccepts(item, sourceRow);
    }
};

TestInstance* s_linksViewportBox(const QString& name, const QRectF& rect)
{
    auto* box = new TestInstance;
    box->setname(name);
    box->setposition(rect.topLeft());
    box->setsize(rect.size());
    return box;
}

/// A root and the IOs of the links of a scene.
struct LinksViewportRoot
{
    SystemViewRootInstance root;
    SystemViewIO out{IOType::OUTPUT, QStringLiteral("out"), IOValueType::INTEGER, false};
    SystemViewIO in{IOType::INPUT, QStringLiteral("in"), IOValueType::INTEGER, false};
};

/// @p count boxes in a root, each at @p place(index), and a link from each box to the one @p stride
/// further on.
struct LinksViewportRow : LinksViewportRoot
{
    LinksViewportRow(int count, const std::function<QRectF(int)>& place, int stride)
    {
        for (int index = 0; index < count; ++index) {
            boxes.append(s_linksViewportBox(QStringLiteral("box%1").arg(index), place(index)));
            root.addInstance(boxes.last());
        }
        for (int index = 0; index + stride < count; ++index) {
            links.append(new SystemViewLink(boxes.at(index), &out, boxes.at(index + stride), &in));
            root.addLink(links.last());
        }
    }

    QList<TestInstance*> boxes;
    QList<SystemViewLink*> links;
};

/// A group (100, 100, 400 × 300) in a root, with boxes and links through its borders.
struct LinksViewportScene : LinksViewportRoot
{
    LinksViewportScene()
    {
        group = new TestGroup;
        group->setposition(100, 100);
        group->setsize(400, 300);
        root.addInstance(group);
        a = s_linksViewportBox(QStringLiteral("a"), QRectF(10, 10, 50, 50));
        b = s_linksViewportBox(QStringLiteral("b"), QRectF(300, 10, 50, 50));
        c = s_linksViewportBox(QStringLiteral("c"), QRectF(10, 200, 50, 50));
        group->addInstances({a, b, c});

        aToB = add(new SystemViewLink(a, &out, b, &in));
        fromGroupInput = add(new SystemViewLink(group, &groupIn, c, &in));
        toGroupOutput = add(new SystemViewLink(c, &out, group, &groupOut));
    }

    SystemViewLink* add(SystemViewLink* link)
    {
        group->addLink(link);
        return link;
    }

    SystemViewIO groupIn{IOType::INPUT, QStringLiteral("groupIn"), IOValueType::INTEGER, false};
    SystemViewIO groupOut{IOType::OUTPUT, QStringLiteral("groupOut"), IOValueType::INTEGER, false};
    TestGroup* group = nullptr;
    TestInstance* a = nullptr;
    TestInstance* b = nullptr;
    TestInstance* c = nullptr;
    SystemViewLink* aToB = nullptr;
    SystemViewLink* fromGroupInput = nullptr;
    SystemViewLink* toGroupOutput = nullptr;
};

QList<QObject*> s_linksViewportRows(const QmlSortFilterLinksInsideViewport& filter)
{
    return filter.toQObjectList();
}

/// The rows a new filter of the root of @p root shows at @p area.
QList<QObject*> s_linksViewportFreshRows(SystemViewRootInstance& root, const QRectF& area)
{
    QmlSortFilterLinksInsideViewport fresh;
    fresh.setSourceModel(root.links());
    fresh.setlocalInstance(&root);
    fresh.componentComplete();
    fresh.setlocalVisibleArea(area);
    return s_linksViewportRows(fresh);
}

/// A root with a group (at 0, 0, 2000 × 2000) holding a group (1800 × 1800) that holds `deep`, far down
/// its content (about 1510, 1510 in the system, out of the area at the origin); the root holds a link
/// from `far` to `deep` and one between two other far boxes.
struct DeepLinksViewportScene : LinksViewportRoot
{
    DeepLinksViewportScene()
    {
        far = s_linksViewportBox(QStringLiteral("far"), QRectF(5000, 5000, 50, 50));
        farther = s_linksViewportBox(QStringLiteral("farther"), QRectF(6000, 5000, 50, 50));
        outer = new TestImplicitIOsGroup;
        outer->setcontentScale(1);
        outer->setposition(0, 0);
        outer->setsize(2000, 2000);
        root.addInstances({far, farther, outer});
        middle = new TestImplicitIOsGroup;
        middle->setcontentScale(1);
        middle->setposition(0, 0);
        middle->setsize(1800, 1800);
        outer->addInstance(middle);
        deep = s_linksViewportBox(QStringLiteral("deep"), QRectF(1500, 1500, 40, 40));
        middle->addInstance(deep);
        farToDeep = new SystemViewLink(far, &out, deep, &in);
        root.addLink(farToDeep);
        farToFarther = new SystemViewLink(far, &out, farther, &in);
        root.addLink(farToFarther);
    }

    TestInstance* far = nullptr;
    TestInstance* farther = nullptr;
    TestImplicitIOsGroup* outer = nullptr;
    TestImplicitIOsGroup* middle = nullptr;
    TestInstance* deep = nullptr;
    SystemViewLink* farToDeep = nullptr;
    SystemViewLink* farToFarther = nullptr;
};

} // namespace

class tst_LinksInsideViewport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void endsInsideAGroup();
    void bordersOfTheGroup();
    void clippedEndsAndExplicitPoints();
    void emptyAreasAndWidening();
    void rootLevel();
    void movingAreaKeepsTheRowsOfAFreshFilter();
    void endsMovedIntoOrOutOfTheArea();
    void deepEndsMovedIntoOrOutOfTheArea_data();
    void deepEndsMovedIntoOrOutOfTheArea();
    void deepEndsKeepTheGapToTheArea();
    void growingAreaTakesInEndsMovedBesideIt();
};

void tst_LinksInsideViewport::endsInsideAGroup()
{
    LinksViewportScene scene;
    QmlSortFilterLinksInsideViewport filter;
    filter.setlocalInstance(scene.group);
    filter.setSourceModel(scene.group->links());
    filter.componentComplete();
    filter.setlocalVisibleArea(QRectF(-10, -10, 420, 320));
    // Rows keep the source order.
    QCOMPARE(s_linksViewportRows(filter),
             QList<QObject*>({scene.aToB, scene.fromGroupInput, scene.toGroupOutput}));

    // Between a and b: their curve crosses the area, their boxes do not.
    filter.setlocalVisibleArea(QRectF(150, 20, 100, 30));
    QCOMPARE(filter.count(), 0);
    // One end is enough.
    filter.setlocalVisibleArea(QRectF(320, 20, 10, 10));
    QCOMPARE(s_linksViewportRows(filter), QList<QObject*>({scene.aToB}));
}

void tst_LinksInsideViewport::bordersOfTheGroup()
{
    LinksViewportScene scene;
    QmlSortFilterLinksInsideViewport filter;
    filter.setSourceModel(scene.group->links());
    filter.setlocalInstance(scene.group);
    filter.componentComplete();

    // The left border is in view and the start was never computed.
    filter.setlocalVisibleArea(QRectF(-20, 0, 30, 100));
    QCOMPARE(s_linksViewportRows(filter), QList<QObject*>({scene.fromGroupInput}));
    // The left border out of view: only the other end (c) counts.
    filter.setlocalVisibleArea(QRectF(50, 150, 100, 100));
    QCOMPARE(s_linksViewportRows(filter), QList<QObject*>({scene.fromGroupInput, scene.toGroupOutput}));
    filter.setlocalVisibleArea(QRectF(100, 0, 50, 50));
    QCOMPARE(filter.count(), 0);

    // The right border holds the output's end.
    filter.setlocalVisibleArea(QRectF(380, 150, 50, 50));
    QCOMPARE(s_linksViewportRows(filter), QList<QObject*>({scene.toGroupOutput}));

    // Once computed, the start on the border must itself be in view.
    scene.fromGroupInput->setsourcePointsData(true, QPointF(0, 150), QPointF(0, 150));
    filter.setlocalVisibleArea(QRectF(-20, 0, 30, 100));
    QCOMPARE(filter.count(), 0);
    filter.setlocalVisibleArea(QRectF(-20, 100, 30, 100));
    QCOMPARE(s_linksViewportRows(filter), QList<QObject*>({scene.fromGroupInput}));
}

void tst_LinksInsideViewport::clippedEndsAndExplicitPoints()
{
    LinksViewportScene scene;
    QmlSortFilterLinksInsideViewport filter;
    filter.setSourceModel(scene.group->links());
    filter.setlocalInstance(scene.group);
    filter.componentComplete();
    // Off the group's left border.
    const QRectF area(20, 0, 80, 100);

    // a's end was drawn out of view, clipped at a collapsed group, from a raw point in view.
    scene.aToB->setsourcePointsData(true, QPointF(250, 250), QPointF(30, 30));
    QVERIFY(scene.aToB->sourcePointIsClipped());
    filter.setlocalVisibleArea(area);
    QCOMPARE(s_linksViewportRows(filter), QList<QObject*>({scene.aToB}));

    // Not clipped, the drawn point alone decides, not the box of a.
    scene.aToB->setsourcePointsData(true, QPointF(250, 250), QPointF(250, 250));
    filter.invalidate();
    QCOMPARE(filter.count(), 0);
}

void tst_LinksInsideViewport::emptyAreasAndWidening()
{
    LinksViewportScene scene;
    CountingLinksFilter filter;
    filter.setSourceModel(scene.group->links());
    filter.setlocalInstance(scene.group);
    filter.componentComplete();
    QCOMPARE(filter.count(), 0);

    // From one empty area to another: no re-filter.
    filter.filterCalls = 0;
    filter.setlocalVisibleArea(QRectF(10, 10, 0, 100));
    filter.setlocalVisibleArea(QRectF(20, 10, 100, 0));
    QCOMPARE(filter.filterCalls, 0);
    QCOMPARE(filter.count(), 0);

    // The right border in view holds the output's end; widening the group hides it.
    filter.setlocalVisibleArea(QRectF(380, 150, 50, 50));
    QCOMPARE(s_linksViewportRows(filter), QList<QObject*>({scene.toGroupOutput}));
    scene.group->setwidth(500);
    QCOMPARE(filter.count(), 0);

    // A destroyed group is cleared.
    QSignalSpy localSpy(&filter, &QmlSortFilterLinksInsideViewport::localInstanceChanged);
    QVERIFY(scene.root.removeInstance(scene.group, true));
    QCOMPARE(localSpy.count(), 1);
    QCOMPARE(filter.localInstance(), nullptr);
}

void tst_LinksInsideViewport::rootLevel()
{
    SystemViewRootInstance root;
    auto* first = s_linksViewportBox(QStringLiteral("first"), QRectF(0, 0, 50, 50));
    auto* far = s_linksViewportBox(QStringLiteral("far"), QRectF(1000, 1000, 50, 50));
    auto* group = new TestImplicitIOsGroup;
    group->setposition(400, 0);
    group->setsize(400, 300);
    root.addInstances({first, far, group});
    auto* nested = s_linksViewportBox(QStringLiteral("nested"), QRectF(0, 0, 40, 40));
    group->addInstance(nested);
    SystemViewIO out(IOType::OUTPUT, QStringLiteral("out"), IOValueType::INTEGER, false);
    SystemViewIO in(IOType::INPUT, QStringLiteral("in"), IOValueType::INTEGER, false);
    auto* firstToFar = new SystemViewLink(first, &out, far, &in);
    root.addLink(firstToFar);
    auto* farToNested = new SystemViewLink(far, &out, nested, &in);
    root.addLink(farToNested);

    QmlSortFilterLinksInsideViewport filter;
    filter.setSourceModel(root.links());
    filter.componentComplete();
    filter.setlocalVisibleArea(QRectF(0, 0, 100, 100));
    QCOMPARE(s_linksViewportRows(filter), QList<QObject*>({firstToFar}));

    // The nested box in system coordinates, through its group.
    const QRectF nestedInSystem = group->mapToSystem(group->mapFromContent(nested->geometry()));
    filter.setlocalVisibleArea(nestedInSystem.adjusted(5, 5, -5, -5));
    QCOMPARE(s_linksViewportRows(filter), QList<QObject*>({farToNested}));

    // An explicit point replaces the box.
    firstToFar->setdestinationPointData(true, QPointF(500, 200), QPointF(500, 200));
    filter.setlocalVisibleArea(QRectF(450, 150, 100, 100));
    QCOMPARE(s_linksViewportRows(filter), QList<QObject*>({firstToFar}));
}

// An area panned across a row of linked boxes, step by step, then narrowed: the rows are always those of a
// fresh filter of the same area, and they come and go only when they change, an end given an
// explicit point on the way included.
void tst_LinksInsideViewport::movingAreaKeepsTheRowsOfAFreshFilter()
{
    LinksViewportRow row(30, [](int index) { return QRectF(index * 150, (index % 3) * 120, 60, 40); }, 3);
    SystemViewRootInstance& root = row.root;
    const QList<SystemViewLink*>& links = row.links;
    CountingLinksFilter filter;
    filter.setSourceModel(root.links());
    filter.componentComplete();
    int rowChanges = 0;
    const auto countChange = [&rowChanges]() { ++rowChanges; };
    connect(&filter, &QAbstractItemModel::rowsInserted, this, countChange);
    connect(&filter, &QAbstractItemModel::rowsRemoved, this, countChange);
    connect(&filter, &QAbstractItemModel::layoutChanged, this, countChange);

    int stepsWithChanges = 0;
    int stepsWithout = 0;
    QList<QObject*> previous;
    for (int step = 0; step < 460; ++step) {
        // Panned, then narrowed about a point for the last steps.
        const double narrowing = std::max(0, step - 400) * 5.0;
        const QRectF area = QRectF(step * 11.0, -20, 400, 300).adjusted(narrowing, narrowing * 0.5, -narrowing, -narrowing * 0.5);
        rowChanges = 0;
        if (step == 250)
            links.at(5)->setdestinationPointData(true, QPointF(2900, 50), QPointF(2900, 50));
        filter.setlocalVisibleArea(area);
        QmlSortFilterLinksInsideViewport fresh;
        fresh.setSourceModel(root.links());
        fresh.componentComplete();
        fresh.setlocalVisibleArea(area);
        const QList<QObject*> rows = s_linksViewportRows(filter);
        QCOMPARE(rows, s_linksViewportRows(fresh));
        if (rows == previous) {
            QCOMPARE(rowChanges, 0);
            ++stepsWithout;
        } else {
            QVERIFY(rowChanges > 0);
            ++stepsWithChanges;
        }
        previous = rows;
    }
    QVERIFY(stepsWithChanges > 10);
    QVERIFY(stepsWithout > 100);
}

// With the area unchanged, a link comes when an end moves into it (the end itself, or the group
// it lies in) and goes when it moves out; a change of anything else asks no link.
void tst_LinksInsideViewport::endsMovedIntoOrOutOfTheArea()
{
    SystemViewRootInstance root;
    auto* far = s_linksViewportBox(QStringLiteral("far"), QRectF(1000, 1000, 50, 50));
    auto* farther = s_linksViewportBox(QStringLiteral("farther"), QRectF(2000, 1000, 50, 50));
    auto* group = new TestImplicitIOsGroup;
    group->setposition(3000, 0);
    group->setsize(400, 300);
    root.addInstances({far, farther, group});
    auto* nested = s_linksViewportBox(QStringLiteral("nested"), QRectF(10, 10, 40, 40));
    group->addInstance(nested);
    SystemViewIO out(IOType::OUTPUT, QStringLiteral("out"), IOValueType::INTEGER, false);
    SystemViewIO in(IOType::INPUT, QStringLiteral("in"), IOValueType::INTEGER, false);
    auto* farToFarther = new SystemViewLink(far, &out, farther, &in);
    root.addLink(farToFarther);
    auto* fartherToNested = new SystemViewLink(farther, &out, nested, &in);
    root.addLink(fartherToNested);

    CountingLinksFilter filter;
    filter.setSourceModel(root.links());
    filter.setlocalInstance(&root);
    filter.componentComplete();
    filter.setlocalVisibleArea(QRectF(0, 0, 500, 500));
    QCOMPARE(filter.count(), 0);

    // Drawn once where far was: the point drawn for far's end goes out of date with the move.
    farToFarther->setsourcePointsData(true, QPointF(1050, 1025), QPointF(1050, 1025));
    far->setposition(10, 10);
    QCOMPARE(s_linksViewportRows(filter), QList<QObject*>({farToFarther}));
    group->setposition(100, 100);
    QCOMPARE(s_linksViewportRows(filter), QList<QObject*>({farToFarther, fartherToNested}));
    far->setposition(1000, 1000);
    QCOMPARE(s_linksViewportRows(filter), QList<QObject*>({fartherToNested}));

    filter.filterCalls = 0;
    far->setname(QStringLiteral("renamed"));
    QCOMPARE(filter.filterCalls, 0);
}

enum class DeepLinksViewportMove { End, EndOneAxisAtATime, MiddleGroup, MiddleGroupScale, EndOfANewLink };
Q_DECLARE_METATYPE(DeepLinksViewportMove)

void tst_LinksInsideViewport::deepEndsMovedIntoOrOutOfTheArea_data()
{
    QTest::addColumn<DeepLinksViewportMove>("move");
    // Whether the link was drawn once, before the move, with the end where it was.
    QTest::addColumn<bool>("drawn");
    QTest::newRow("the end, in its group") << DeepLinksViewportMove::End << false;
    QTest::newRow("the end, in its group, drawn before") << DeepLinksViewportMove::End << true;
    QTest::newRow("the end, along x then y") << DeepLinksViewportMove::EndOneAxisAtATime << false;
    QTest::newRow("the group holding the end") << DeepLinksViewportMove::MiddleGroup << false;
    QTest::newRow("the group holding the end, drawn before") << DeepLinksViewportMove::MiddleGroup << true;
    QTest::newRow("the content scale of the group holding the end") << DeepLinksViewportMove::MiddleGroupScale
                                                                       << false;
    QTest::newRow("the end of a link made since, moved out of the root") << DeepLinksViewportMove::EndOfANewLink
                                                                            << false;
}

// An end two levels below the filter's group, moved into the area (the end itself, or the group
// it lies in, which is no child of the filter's group) and out of it again as the document moves
// it (an undo, a script): its link comes and goes at once, and a move that changes nothing asks no
// other link.
void tst_LinksInsideViewport::deepEndsMovedIntoOrOutOfTheArea()
{
    QFETCH(DeepLinksViewportMove, move);
    QFETCH(bool, drawn);
    DeepLinksViewportScene scene;
    SystemViewBaseInstance* end = scene.deep;
    SystemViewBaseLink* link = scene.farToDeep;
    CountingLinksFilter filter;
    filter.setSourceModel(scene.root.links());
    filter.setlocalInstance(&scene.root);
    filter.componentComplete();
    const QRectF area(0, 0, 500, 500);
    filter.setlocalVisibleArea(area);
    QCOMPARE(filter.count(), 0);

    if (move == DeepLinksViewportMove::EndOfANewLink) {
        // A box of the root goes down into the inner group, far down its content, and its link is made anew.
        auto* loose = s_linksViewportBox(QStringLiteral("loose"), QRectF(7000, 7000, 40, 40));
        scene.root.addInstance(loose);
        QVERIFY(scene.root.removeInstance(loose, false));
        loose->setposition(1500, 1500);
        scene.middle->addInstance(loose);
        auto* farToLoose = new SystemViewLink(scene.far, &scene.out, loose, &scene.in);
        scene.root.addLink(farToLoose);
        QCoreApplication::processEvents();
        QCOMPARE(filter.count(), 0);
        end = loose;
        link = farToLoose;
    }

    // Into view, back out (the outer group grows to the left to keep a middle group moved there,
    // which stays where it was in the system), then aside, still out of view.
    enum Place { Aside, Into, Back };
    if (drawn) {
        QRectF where = scene.deep->geometry();
        where.moveTopLeft(scene.deep->mapFromParentContentToAncestorContent(&scene.root, where.topLeft()));
        link->setdestinationPointData(true, where.center(), where.center());
    }
    const auto moveTo = [&](Place place) {
        const double shift = (place == Aside) ? -100 : (place == Into) ? -1300 : 1400;
        switch (move) {
        case DeepLinksViewportMove::End:
        case DeepLinksViewportMove::EndOfANewLink:
            end->setposition(end->position() + QPointF(shift, shift));
            break;
        case DeepLinksViewportMove::EndOneAxisAtATime:
            end->setx(end->x() + shift);
            end->sety(end->y() + shift);
            break;
        case DeepLinksViewportMove::MiddleGroup:
            scene.middle->setposition(scene.middle->position() + QPointF(shift, shift));
            break;
        case DeepLinksViewportMove::MiddleGroupScale:
            scene.middle->setcontentScale((place == Aside) ? 0.9 : (place == Into) ? 0.05 : 1);
            break;
        }
    };

    moveTo(Into);
    QCOMPARE(s_linksViewportRows(filter), QList<QObject*>({link}));
    QCOMPARE(s_linksViewportRows(filter), s_linksViewportFreshRows(scene.root, area));

    moveTo(Back);
    QCOMPARE(filter.count(), 0);
    QCOMPARE(s_linksViewportRows(filter), s_linksViewportFreshRows(scene.root, area));

    filter.asked.clear();
    moveTo(Aside);
    QCOMPARE(filter.count(), 0);
    QCOMPARE(filter.asked, QList<QObject*>({link}));
}

// The gap kept to the refused links' ends holds for ends nested below a child too: an area that
// grows less than it asks no link, and an end moved beside the area drops the gap, so that the
// next growth takes its link in.
void tst_LinksInsideViewport::deepEndsKeepTheGapToTheArea()
{
    DeepLinksViewportScene scene;
    CountingLinksFilter filter;
    filter.setSourceModel(scene.root.links());
    filter.setlocalInstance(&scene.root);
    filter.componentComplete();
    filter.setlocalVisibleArea(QRectF(0, 0, 500, 500));
    QCOMPARE(filter.count(), 0);

    filter.filterCalls = 0;
    filter.setlocalVisibleArea(QRectF(0, 0, 510, 510));
    QCOMPARE(filter.filterCalls, 0);

    // Just beside the right side, in system coordinates.
    const QPointF besideInSystem(512, 100);
    scene.deep->setposition(scene.middle->mapFromSystemToContent(besideInSystem));
    QCOMPARE(filter.count(), 0);
    const QRectF grown(0, 0, 520, 510);
    filter.setlocalVisibleArea(grown);
    QCOMPARE(s_linksViewportRows(filter), QList<QObject*>({scene.farToDeep}));
    QCOMPARE(s_linksViewportRows(filter), s_linksViewportFreshRows(scene.root, grown));
}

// An area that grows or moves less than the gap to the nearest end outside it asks only the
// links shown; an end moved beside it (a child of the local group, or a point drawn anew) is
// still taken in at the step that reaches it, as a fresh filter would.
void tst_LinksInsideViewport::growingAreaTakesInEndsMovedBesideIt()
{
    LinksViewportRow row(40, [](int index) { return QRectF(index * 400, (index % 2) * 300, 60, 40); }, 1);
    SystemViewRootInstance& root = row.root;
    const QList<SystemViewLink*>& links = row.links;
    CountingLinksFilter filter;
    filter.setSourceModel(root.links());
    filter.setlocalInstance(&root);
    filter.componentComplete();
    int steps = 0;
    int stepsAskingAll = 0;
    for (int step = 0; step < 200; ++step) {
        // Zoomed out about a point, then panned.
        const double grown = std::min(step, 100) * 4.0;
        const QRectF area = QRectF(1000 + std::max(0, step - 100) * 9.0, -20, 500, 400).adjusted(-grown, 0, grown, 0);
        if ((step == 40) || (step == 150)) {
            // The first link wholly out of view gets an end just beside the side that grows.
            for (SystemViewLink* link : std::as_const(links)) {
                const QRectF source = link->source()->geometry();
                const QRectF destination = link->destination()->geometry();
                if (!filter.localVisibleArea().intersects(source) && !filter.localVisibleArea().intersects(destination)
                    && (source.left() > filter.localVisibleArea().right())) {
                    if (step == 40)
                        link->source()->setposition(QPointF(filter.localVisibleArea().right() + 1, 100));
                    else
                        link->setsourcePointsData(true, QPointF(filter.localVisibleArea().right() + 1, 100),
                                                  QPointF(filter.localVisibleArea().right() + 1, 100));
                    break;
                }
            }
        }
        filter.filterCalls = 0;
        filter.setlocalVisibleArea(area);
        ++steps;
        stepsAskingAll += (filter.filterCalls >= links.size()) ? 1 : 0;
        QmlSortFilterLinksInsideViewport fresh;
        fresh.setSourceModel(root.links());
        fresh.setlocalInstance(&root);
        fresh.componentComplete();
        fresh.setlocalVisibleArea(area);
        QCOMPARE(s_linksViewportRows(filter), s_linksViewportRows(fresh));
    }
    QVERIFY2(stepsAskingAll < steps / 2, qPrintable(QStringLiteral("%1 of %2").arg(stepsAskingAll).arg(steps)));
}

QTEST_MAIN(tst_LinksInsideViewport)
#include "tst_linksinsideviewport.moc"
