// The filter of the instances that meet the visible area: the rounding of the area,
// what it accepts and in which order, when it re-filters, and how it follows its group.

#include <QSignalSpy>
#include <QTest>

#include <TarnelFramework/systemview/quickitems/qmlsortfilterinstancesinsideviewport.h>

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
    void followsTheGroup();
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

QTEST_MAIN(tst_InstancesInsideViewport)
#include "tst_instancesinsideviewport.moc"
