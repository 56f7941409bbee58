/*
 * Passes on the child instances whose geometry meets the visible area and which, while `detailed`
 * is false, also hold a detail request. A new area, a new group and a move or rescale of the group
 * all lead to _updateLocalAreas(), which maps the area into the group's content, rounds it outward
 * and has rows asked again only if the rounded area changed. filterAccepts() tests against that
 * rounded area, while refusedRowReach() gives the growth needed before a refused row could enter.
 * Both rely on _mayBeShown(), so they agree on the rows that no area can bring in.
 */
#include "qmlsortfilterinstancesinsideviewport.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QJSEngine>

#include <TarnelFramework/document/views/systemviewbasegroupinstance.h>
#include <TarnelFramework/document/views/systemviewbaseinstance.h>
#include <TarnelFramework/systemview/quickitems/systemviewdetailrequests.h>

namespace {

/// Grid step for a side of @p length: about a twentieth of it, a power of 10 or of 2, at least 1.
double s_instancesViewportStep(double length)
{
    // Either power can win: a length of 1000 gives 50, hence 10 against 32 and a step of 32; a
    // length of 2400 gives 120, hence 100 against 64 and a step of 100.
    const double twentieth = 0.05 * length;
    const double step = std::max(std::pow(10.0, std::floor(std::log10(twentieth))),
                                 std::pow(2.0, std::floor(std::log2(twentieth))));
    return std::max(step, 1.0);
}

/// The pair of edges [@p first, @p second] widened to multiples of @p step.
void s_instancesViewportRoundEdges(double& first, double& second, double step)
{
    // A degenerate step would leave the edges as they are.
    if (std::abs(step) <= 1e-12)
        return;
    // Outward on both sides: with step 32, the edges 10 and 1010 become 0 and 1024.
    first = std::floor(first / step) * step;
    second = std::ceil(second / step) * step;
}

} // namespace


QmlSortFilterInstancesInsideViewport::QmlSortFilterInstancesInsideViewport(QObject* parent)
    : ZqSortFilterProxyModel(parent)
{
    // The engine may then collect the proxy once no script refers to it, provided it has no
    // QObject parent.
    QJSEngine::setObjectOwnership(this, QJSEngine::JavaScriptOwnership);
}


QmlSortFilterInstancesInsideViewport::~QmlSortFilterInstancesInsideViewport()
{
    _disconnectFromLocalInstance();
    disconnect(_requestsConnection);
}


void QmlSortFilterInstancesInsideViewport::setdetailed(bool detailed)
{
    if (_detailed == detailed)
        return;
    _detailed = detailed;
    // Requests decide rows only while `detailed` is false, so their changes are followed only
    // then.
    SystemViewDetailRequests::follow(_requestsConnection, !detailed, this, [this]() {
        if (sourceModel() != nullptr)
            invalidateFilter();
    });
    if (sourceModel() != nullptr)
        invalidateFilter();
    Q_EMIT detailedChanged(detailed);
}


QRectF QmlSortFilterInstancesInsideViewport::roundedArea(const QRectF& area)
{
    // Valid means a width and a height above 0, which the logarithms in the step need.
    if (!area.isValid())
        return {};
    double left = area.left();
    double right = area.right();
    double top = area.top();
    double bottom = area.bottom();
    s_instancesViewportRoundEdges(left, right, s_instancesViewportStep(area.width()));
    s_instancesViewportRoundEdges(top, bottom, s_instancesViewportStep(area.height()));
    return {left, top, right - left, bottom - top};
}


void QmlSortFilterInstancesInsideViewport::setparentVisibleArea(const QRectF& area)
{
    // QRectF compares fuzzily.
    if (_parentVisibleArea == area)
        return;
    _parentVisibleArea = area;
    _updateLocalAreas();
    Q_EMIT parentVisibleAreaChanged(area);
}


void QmlSortFilterInstancesInsideViewport::setlocalInstance(SystemViewBaseGroupInstance* group)
{
    if (_localInstance == group)
        return;
    // Must come before the new connections, which overwrite the only handles to the old ones.
    _disconnectFromLocalInstance();
    _localInstance = group;
    if (group != nullptr) {
        _localDestroyedConnection = connect(group, &QObject::destroyed, this,
                                            &QmlSortFilterInstancesInsideViewport::_onlocalInstanceDestroyed);
        const auto update = [this]() { _updateLocalAreas(); };
        _localXConnection = connect(group, &SystemViewBaseInstance::xChanged, this, update);
        _localYConnection = connect(group, &SystemViewBaseInstance::yChanged, this, update);
        _localContentScaleConnection = connect(group, &SystemViewBaseInstance::contentScaleChanged, this, update);
    }
    _updateLocalAreas();
    Q_EMIT localInstanceChanged(group);
}


void QmlSortFilterInstancesInsideViewport::_onlocalInstanceDestroyed()
{
    _disconnectFromLocalInstance();
    // destroyed() comes from the QObject destructor, when the group's own methods can no longer be
    // called, so the pointer is cleared before _updateLocalAreas() could map through it.
    _localInstance = nullptr;
    _updateLocalAreas();
    Q_EMIT localInstanceChanged(nullptr);
}


void QmlSortFilterInstancesInsideViewport::_disconnectFromLocalInstance()
{
    disconnect(_localDestroyedConnection);
    disconnect(_localXConnection);
    disconnect(_localYConnection);
    disconnect(_localContentScaleConnection);
}


void QmlSortFilterInstancesInsideViewport::_updateLocalAreas()
{
    QRectF local;
    if (_parentVisibleArea.isValid()) {
        local = _parentVisibleArea;
        // Without a group instance as QObject parent, the area is taken as it is, with no mapping.
        if ((_localInstance != nullptr)
            && (qobject_cast<SystemViewBaseGroupInstance*>(_localInstance->parent()) != nullptr))
            local = _localInstance->mapFromParentContentToContent(_parentVisibleArea);
    }

    const QRectF rounded = roundedArea(local);
    if (!(rounded == _localRoundedVisibleArea)) {
        // A zoom or pan moves the area at every step, but seldom changes what meets it; an
        // area inside the previous one (zooming in) can only drop instances, and one that grows
        // less than the gap to the nearest instance outside it (zooming out) cannot take any in.
        const QRectF previous = _localRoundedVisibleArea;
        // Stored before the rows are asked again, because filterAccepts() reads this member and
        // not an argument.
        _localRoundedVisibleArea = rounded;
        if (sourceModel() != nullptr)
            invalidateFilterIfAreaRowsChange(previous, rounded);
        Q_EMIT localRoundedVisibleAreaChanged(rounded);
    }
    // Compared apart from the rounded area: a pan by 3 within a grid step of 32 often changes only
    // this one.
    if (!(local == _localRawVisibleArea)) {
        _localRawVisibleArea = local;
        Q_EMIT localRawVisibleAreaChanged(local);
    }
}


bool QmlSortFilterInstancesInsideViewport::filterAccepts(QObject* item, int /*sourceRow*/) const
{
    if (_localRoundedVisibleArea.isEmpty())
        return false;
    const SystemViewBaseInstance* instance = _mayBeShown(item);
    return (instance != nullptr) && _localRoundedVisibleArea.intersects(instance->geometry());
}


double QmlSortFilterInstancesInsideViewport::refusedRowReach(QObject* item, int /*sourceRow*/,
                                                             const QRectF& area) const
{
    // Refused whatever the area: only another criterion brings it in.
    const SystemViewBaseInstance* instance = _mayBeShown(item);
    return (instance != nullptr) ? areaReachToIntersect(area, instance->geometry())
                                 : std::numeric_limits<double>::infinity();
}


const SystemViewBaseInstance* QmlSortFilterInstancesInsideViewport::_mayBeShown(QObject* item) const
{
    auto* instance = qobject_cast<SystemViewBaseInstance*>(item);
    // The requests are looked up only when not detailed; an item of another type is refused in
    // both modes.
    if ((instance == nullptr) || (!_detailed && !SystemViewDetailRequests::instance().isRequested(instance)))
        return nullptr;
    return instance;
}


bool QmlSortFilterInstancesInsideViewport::isLessThan(QObject* /*item1*/, int sourceRow1, QObject* /*item2*/,
                                                      int sourceRow2) const
{
    return sourceRow1 < sourceRow2;
}
