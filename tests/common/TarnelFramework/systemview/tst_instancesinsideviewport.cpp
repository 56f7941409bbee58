// The filter of the instances that meet the visible area: the rounding of the area,
// what it accepts and in which order, when it re-filters, and how it follows its group;
// below the overview zoom, only the instances the canvas asks an item for, and the spatial
// index that answers the pointer instead of the items.

#include <QSignalSpy>
#include <QTest>

#include <TarnelFramework/systemview/quickitems/qmlsortfilterinstancesinsideviewport.h>
#include <TarnelFramework/systemview/quickitems/systemviewdetailrequests.h>
#include <TarnelFramework/systemview/quickitems/systemviewspatialindex.h>

#include "systemviewtestinstances.h"

namespace {

/// Counts the filtering calls, to tell a re-filter from none.
class CountingInstancesFilter : public QmlSortFilterInstancesInsideViewport
{
public:
    mutable int filterCalls = 0;

protected:
    bool filterAccepts(QObject* item, int sourceRow) const override
    {
        ++filterCalls;
        return QmlSortFilterInstancesInsideViewport::filterAccepts(item, sourceRow);
    }
};

QStringList s_viewportFilterNames(const QmlSortFilterInstancesInsideViewport& filter)
{
    QStringList names;
    for (QObject* object : filter.toQObjectList())
        names << qobject_cast<SystemViewBaseInstance*>(object)->name();
    return names;
}

/// A group of named boxes at the given rectangles, in that order.
void s_viewportFilterFill(SystemViewBaseGroupInstance& group, const QList<QPair<QString, QRectF>>& boxes)
{
    for (const auto& [name, rect] : boxes) {
        auto* box = new TestInstance;
        box->setname(name);
        box->setposition(rect.topLeft());
        box->setsize(rect.size());
        group.addInstance(box);
    }
}

} // namespace

class tst_InstancesInsideViewport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rounding_data();
    void rounding();
    void filtersOnTheRoundedArea();
    void smallPansReFilterNothing();
    void zoomingKeepsTheRowsOfAFreshFilter();
    void followsTheGroup();
    void overviewPassesRequestedOnly();
    void spatialIndex_data();
    void spatialIndex();
};

void tst_InstancesInsideViewport::rounding_data()
{
    QTest::addColumn<QRectF>("area");
    QTest::addColumn<QRectF>("rounded");

    QTest::newRow("steps 32 and 16") << QRectF(0, 0, 1000, 600) << QRectF(0, 0, 1024, 608);
    QTest::newRow("negative left") << QRectF(-130.5, 42, 1000, 600) << QRectF(-160, 32, 1056, 624);
    QTest::newRow("the workspace's") << QRectF(-50.5, 20, 800, 400) << QRectF(-64, 16, 832, 416);
    QTest::newRow("steps of 1") << QRectF(5, 5, 10, 10) << QRectF(5, 5, 10, 10);
    // 10^3 beats 2^9 for a twentieth of 20000.
    QTest::newRow("power of 10") << QRectF(1500, 0, 20000, 20) << QRectF(1000, 0, 21000, 20);
    QTest::newRow("invalid") << QRectF(0, 0, 0, 600) << QRectF();
    QTest::newRow("negative size") << QRectF(0, 0, 100, -5) << QRectF();
}

void tst_InstancesInsideViewport::rounding()
{
    QFETCH(QRectF, area);
    QFETCH(QRectF, rounded);
    QCOMPARE(QmlSortFilterInstancesInsideViewport::roundedArea(area), rounded);

    QmlSortFilterInstancesInsideViewport filter;
    filter.setparentVisibleArea(area);
    QCOMPARE(filter.localRoundedVisibleArea(), rounded);
    QCOMPARE(filter.localRawVisibleArea(), area.isValid() ? area : QRectF());
}

void tst_InstancesInsideViewport::filtersOnTheRoundedArea()
{
    TestGroup root;
    s_viewportFilterFill(root, {{QStringLiteral("inside"), QRectF(100, 100, 50, 50)},
                                {QStringLiteral("far"), QRectF(5000, 100, 50, 50)},
                                {QStringLiteral("across the edge"), QRectF(980, 590, 100, 100)},
                                {QStringLiteral("in the rounding only"), QRectF(1010, 10, 10, 10)},
                                {QStringLiteral("left"), QRectF(-100, 0, 50, 50)}});
    QmlSortFilterInstancesInsideViewport filter;
    filter.setSourceModel(root.instances());
    QCOMPARE(filter.count(), 0);

    filter.setparentVisibleArea(QRectF(0, 0, 1000, 600));
    // The rounded area (0, 0, 1024, 608) filters, in source order.
    QCOMPARE(s_viewportFilterNames(filter), QStringList({QStringLiteral("inside"), QStringLiteral("across the edge"),
                                                         QStringLiteral("in the rounding only")}));

    // An instance moving in is accepted, in its source place.
    qobject_cast<SystemViewBaseInstance*>(root.instances()->get(4))->setposition(10, 0);
    filter.invalidate();
    QCOMPARE(filter.count(), 4);
    QCOMPARE(s_viewportFilterNames(filter).last(), QStringLiteral("left"));

    // An invalid area rejects everything.
    filter.setparentVisibleArea(QRectF(0, 0, 1000, 0));
    QCOMPARE(filter.localRoundedVisibleArea(), QRectF());
    QCOMPARE(filter.count(), 0);
}

void tst_InstancesInsideViewport::smallPansReFilterNothing()
{
    TestGroup root;
    s_viewportFilterFill(root, {{QStringLiteral("a"), QRectF(100, 100, 50, 50)}});
    CountingInstancesFilter filter;
    filter.setSourceModel(root.instances());
    filter.setparentVisibleArea(QRectF(-50.5, 20, 800, 400));
    QCOMPARE(filter.localRoundedVisibleArea(), QRectF(-64, 16, 832, 416));
    QCOMPARE(filter.count(), 1);

    QSignalSpy rawSpy(&filter, &QmlSortFilterInstancesInsideViewport::localRawVisibleAreaChanged);
    QSignalSpy roundedSpy(&filter, &QmlSortFilterInstancesInsideViewport::localRoundedVisibleAreaChanged);
    filter.filterCalls = 0;
    filter.setparentVisibleArea(QRectF(-45, 22, 800, 400));
    QCOMPARE(filter.localRawVisibleArea(), QRectF(-45, 22, 800, 400));
    QCOMPARE(rawSpy.count(), 1);
    QCOMPARE(roundedSpy.count(), 0);
    QCOMPARE(filter.filterCalls, 0);

    // Crossing a grid line re-filters.
    filter.setparentVisibleArea(QRectF(-70, 22, 800, 400));
    QCOMPARE(roundedSpy.count(), 1);
    QVERIFY(filter.filterCalls > 0);
}

// A zoom in and out about a point, then pans, over a grid of boxes: at every step the rows are
// those a fresh filter of the same area shows, and rows come and go only when they change,
// a box moved into the area included.
void tst_InstancesInsideViewport::zoomingKeepsTheRowsOfAFreshFilter()
{
    TestGroup root;
    QList<QPair<QString, QRectF>> boxes;
    for (int row = 0; row < 12; ++row) {
        for (int column = 0; column < 20; ++column)
            boxes.append({QStringLiteral("%1-%2").arg(row).arg(column), QRectF(column * 100, row * 90, 60, 40)});
    }
    s_viewportFilterFill(root, boxes);
    CountingInstancesFilter filter;
    filter.setSourceModel(root.instances());
    QRectF area(0, 0, 1600, 1000);
    filter.setparentVisibleArea(area);
    int rowChanges = 0;
    const auto countChange = [&rowChanges]() { ++rowChanges; };
    connect(&filter, &QAbstractItemModel::rowsInserted, this, countChange);
    connect(&filter, &QAbstractItemModel::rowsRemoved, this, countChange);
    connect(&filter, &QAbstractItemModel::layoutChanged, this, countChange);
    connect(&filter, &QAbstractItemModel::modelReset, this, countChange);

    QList<QRectF> steps;
    const QPointF centre(830, 470);
    for (int step = 0; step < 300; ++step) {
        const double factor = (step < 150) ? 1 / 1.02 : 1.02;
        area = QRectF(centre + (area.topLeft() - centre) * factor, area.size() * factor);
        steps.append(area);
    }
    for (int step = 0; step < 60; ++step)
        steps.append(area.translated(step * 7.5, step * -3.25));

    int stepsWithChanges = 0;
    int stepsWithout = 0;
    // Steps zooming out or panning whose new area was not inside the previous one, and those of
    // them that asked every box.
    int widenedSteps = 0;
    int widenedStepsAskingAll = 0;
    QStringList previous = s_viewportFilterNames(filter);
    for (int step = 0; step < steps.size(); ++step) {
        rowChanges = 0;
        // One box moved in while zooming in (the area narrowing), one while zooming out.
        if (step == 100)
            qobject_cast<SystemViewBaseInstance*>(root.instances()->get(1))->setposition(centre);
        if (step == 200)
            qobject_cast<SystemViewBaseInstance*>(root.instances()->get(0))->setposition(centre);
        // Boxes out of view moved just beside the area while it grows or moves: the next
        // steps' areas reach them sooner than the boxes' old places would tell.
        if ((step == 230) || (step == 320)) {
            const QRectF shown = filter.localRoundedVisibleArea();
            SystemViewBaseInstance* box = nullptr;
            for (int row = root.instances()->count() - 1; (box == nullptr) && (row >= 0); --row) {
                auto* candidate = qobject_cast<SystemViewBaseInstance*>(root.instances()->get(row));
                if (!shown.intersects(candidate->geometry()))
                    box = candidate;
            }
            QVERIFY(box != nullptr);
            box->setposition(QPointF(shown.right() + 0.5, shown.center().y()));
        }
        const QRectF before = filter.localRoundedVisibleArea();
        filter.filterCalls = 0;
        filter.setparentVisibleArea(steps.at(step));
        if ((step >= 150) && (filter.localRoundedVisibleArea() != before)
            && !before.contains(filter.localRoundedVisibleArea())) {
            ++widenedSteps;
            widenedStepsAskingAll += (filter.filterCalls >= boxes.size()) ? 1 : 0;
        }
        QmlSortFilterInstancesInsideViewport fresh;
        fresh.setSourceModel(root.instances());
        fresh.setparentVisibleArea(steps.at(step));
        const QStringList names = s_viewportFilterNames(filter);
        QCOMPARE(names, s_viewportFilterNames(fresh));
        QCOMPARE(filter.count(), fresh.count());
        if (names == previous) {
            QCOMPARE(rowChanges, 0);
            ++stepsWithout;
        } else {
            QVERIFY(rowChanges > 0);
            ++stepsWithChanges;
        }
        previous = names;
    }
    QVERIFY(stepsWithChanges > 10);
    QVERIFY(stepsWithout > 100);
    // An area grown less than the gap to the nearest box outside it takes none in: those
    // steps ask only the boxes shown (here about half the steps; each step asked all before).
    QVERIFY(widenedSteps > 100);
    QVERIFY2(widenedStepsAskingAll < widenedSteps * 3 / 4,
             qPrintable(QStringLiteral("%1 of %2").arg(widenedStepsAskingAll).arg(widenedSteps)));
}

void tst_InstancesInsideViewport::followsTheGroup()
{
    TestGroup root;
    auto* group = new TestImplicitIOsGroup;
    group->setposition(200, 100);
    group->setsize(400, 300);
    root.addInstance(group);
    s_viewportFilterFill(*group, {{QStringLiteral("a"), QRectF(0, 0, 50, 50)}});

    QmlSortFilterInstancesInsideViewport filter;
    filter.setSourceModel(group->instances());
    const QRectF parentArea(0, 0, 1000, 600);
    filter.setparentVisibleArea(parentArea);
    QSignalSpy rawSpy(&filter, &QmlSortFilterInstancesInsideViewport::localRawVisibleAreaChanged);
    filter.setlocalInstance(group);
    QCOMPARE(rawSpy.count(), 1);
    QCOMPARE(filter.localRawVisibleArea(), group->mapFromParentContentToContent(parentArea));
    QVERIFY(filter.localRawVisibleArea() != parentArea);
    QCOMPARE(filter.localRoundedVisibleArea(),
             QmlSortFilterInstancesInsideViewport::roundedArea(filter.localRawVisibleArea()));
    QCOMPARE(filter.count(), 1);

    // Moving the group or re-scaling its content, without any change of the parent area.
    group->setposition(260, 100);
    QCOMPARE(rawSpy.count(), 2);
    QCOMPARE(filter.localRawVisibleArea(), group->mapFromParentContentToContent(parentArea));
    group->setcontentScale(0.25);
    QCOMPARE(rawSpy.count(), 3);
    QCOMPARE(filter.localRawVisibleArea(), group->mapFromParentContentToContent(parentArea));

    // The group's content scrolled away from the child.
    filter.setparentVisibleArea(QRectF(700, 500, 100, 100));
    QCOMPARE(filter.count(), 0);

    // A group outside any group takes the area as it is; a destroyed one is cleared.
    TestImplicitIOsGroup loose;
    loose.setposition(200, 100);
    filter.setlocalInstance(&loose);
    QCOMPARE(filter.localRawVisibleArea(), QRectF(700, 500, 100, 100));
    QSignalSpy localSpy(&filter, &QmlSortFilterInstancesInsideViewport::localInstanceChanged);
    filter.setlocalInstance(group);
    delete group;
    QCOMPARE(localSpy.count(), 2);
    QCOMPARE(filter.localInstance(), nullptr);
    QCOMPARE(filter.localRawVisibleArea(), QRectF(700, 500, 100, 100));
}


// Below the overview zoom a level makes items for the requested instances alone: a request of a
// nested instance brings its group, each asker's reason stays until that asker lets it go, and
// a destroyed instance takes its requests with it.
void tst_InstancesInsideViewport::overviewPassesRequestedOnly()
{
    TestGroup root;
    s_viewportFilterFill(root, {{QStringLiteral("a"), QRectF(0, 0, 50, 50)}, {QStringLiteral("b"), QRectF(100, 0, 50, 50)}});
    auto* group = new TestImplicitIOsGroup;
    group->setname(QStringLiteral("group"));
    group->setposition(200, 0);
    group->setsize(300, 300);
    root.addInstance(group);
    s_viewportFilterFill(*group, {{QStringLiteral("inner"), QRectF(10, 10, 50, 50)}});
    SystemViewBaseInstance* a = root.instancesList().at(0);
    SystemViewBaseInstance* inner = group->instancesList().at(0);

    QmlSortFilterInstancesInsideViewport filter;
    filter.setSourceModel(root.instances());
    filter.setparentVisibleArea(QRectF(0, 0, 1000, 600));
    QCOMPARE(s_viewportFilterNames(filter), (QStringList{"a", "b", "group"}));
    filter.setdetailed(false);
    QCOMPARE(filter.count(), 0);

    SystemViewDetailRequests& requests = SystemViewDetailRequests::instance();
    requests.setRequested(a, SystemViewDetailRequests::OVERVIEW_HOVER, true);
    QCOMPARE(s_viewportFilterNames(filter), (QStringList{"a"}));
    // Through its child, the group passes too; the child holds the reason, not the group.
    requests.setRequested(inner, SystemViewDetailRequests::SELECTION, true);
    QCOMPARE(s_viewportFilterNames(filter), (QStringList{"a", "group"}));
    QVERIFY(requests.isRequested(group) && !requests.holdsReason(group));
    // Another asker's reason on the same instance outlives the first one's.
    requests.setRequested(a, SystemViewDetailRequests::ITEM_HOVER, true);
    requests.setRequested(a, SystemViewDetailRequests::OVERVIEW_HOVER, false);
    QCOMPARE(s_viewportFilterNames(filter), (QStringList{"a", "group"}));
    requests.releaseAll(SystemViewDetailRequests::ITEM_HOVER);
    QCOMPARE(s_viewportFilterNames(filter), (QStringList{"group"}));
    // The requested child goes: its group is no longer asked for.
    delete inner;
    QCOMPARE(filter.count(), 0);
    QVERIFY(!requests.isRequested(group));
    QCOMPARE(requests.requestCount(), 0);
    // Detailed again: everything in the area, requested or not.
    filter.setdetailed(true);
    QCOMPARE(s_viewportFilterNames(filter), (QStringList{"a", "b", "group"}));
}

void tst_InstancesInsideViewport::spatialIndex_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<QString>("instance");
    QTest::addColumn<bool>("link");

    QTest::newRow("inside the lower box") << QPointF(20, 20) << "low" << false;
    // The box added later lies over the one below it.
    QTest::newRow("where two boxes overlap") << QPointF(110, 110) << "high" << false;
    QTest::newRow("on the edge of a box") << QPointF(300, 100) << "far" << false;
    QTest::newRow("on the link between the boxes") << QPointF(400, 500) << "" << true;
    QTest::newRow("near the link, within the margin") << QPointF(400, 503) << "" << true;
    QTest::newRow("away from everything") << QPointF(400, 520) << "" << false;
    QTest::newRow("outside the grid") << QPointF(-50, -50) << "" << false;
}

// The topmost instance under a point, the links within a margin of it, and the instances a
// rubber band encloses or touches, across the cells of the grid.
void tst_InstancesInsideViewport::spatialIndex()
{
    QFETCH(QPointF, point);
    QFETCH(QString, instance);
    QFETCH(bool, link);

    TestGroup root;
    s_viewportFilterFill(root, {{QStringLiteral("low"), QRectF(0, 0, 150, 150)},
                                {QStringLiteral("high"), QRectF(100, 100, 100, 100)},
                                {QStringLiteral("far"), QRectF(300, 100, 100, 100)},
                                {QStringLiteral("corner"), QRectF(900, 900, 100, 100)}});
    // The index keeps links by address alone and never reads them: any address stands for one.
    static char lineMarker = 0;
    auto* line = reinterpret_cast<SystemViewBaseLink*>(&lineMarker);
    SystemViewSpatialIndex index;
    for (SystemViewBaseInstance* child : root.instancesList())
        index.addInstance(child, child->geometry());
    index.addLink(line, QPolygonF({QPointF(100, 500), QPointF(400, 500), QPointF(700, 600)}));
    index.build();

    SystemViewBaseInstance* found = index.instanceAt(point);
    QCOMPARE(found ? found->name() : QString(), instance);
    QCOMPARE(index.linkAt(point, 4) == line, link);

    // A band over "low" and part of "high": "low" enclosed, both touched.
    const QRectF band(-10, -10, 170, 170);
    const auto names = [](const QList<SystemViewBaseInstance*>& list) {
        QStringList result;
        for (SystemViewBaseInstance* entry : list)
            result << entry->name();
        return result;
    };
    QCOMPARE(names(index.instancesIn(band, true)), (QStringList{"low"}));
    QCOMPARE(names(index.instancesIn(band, false)), (QStringList{"low", "high"}));
    QCOMPARE(index.linksIn(QRectF(350, 450, 10, 100)).size(), 1);
    QCOMPARE(index.linksIn(QRectF(350, 450, 10, 20)).size(), 0);
    bool indexed = false;
    QVERIFY(index.linkMeets(line, QRectF(50, 400, 800, 300), true, indexed) && indexed);
}

QTEST_MAIN(tst_InstancesInsideViewport)
#include "tst_instancesinsideviewport.moc"
