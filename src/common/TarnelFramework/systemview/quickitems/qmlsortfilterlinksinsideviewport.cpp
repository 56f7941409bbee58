/*
 * Lets through the links that have at least one end in view, judged by an explicit end point, by
 * the geometry of the end, or by the border of the local instance. Changes of area, instance,
 * detail and completion first pass through _updateFilterData(), which refreshes the flags that
 * filterAccepts() reads. Moves are heard in two ways: direct children of the local instance
 * through their list's dataChanged, deeper ends through connections made per node by
 * _followDeepEnds(). refusedRowReach() gives the growth of the area below which a refused link
 * stays out, so each end whose moves may go unheard must yield 0 there.
 */
#include "qmlsortfilterlinksinsideviewport.h"

#include <algorithm>
#include <limits>
#include <utility>

#include <QJSEngine>

#include <TarnelFramework/document/views/systemviewbasegroupinstance.h>
#include <TarnelFramework/document/views/systemviewbaseinstance.h>
#include <TarnelFramework/document/views/systemviewbaseio.h>
#include <TarnelFramework/document/views/systemviewbaselink.h>
#include <TarnelFramework/systemview/quickitems/systemviewdetailrequests.h>
#include <ZqQuick/base/abstractzqcustomitemlistmodel.h>

namespace {

/// An end of @p link moved: the point drawn for it is out of date until the link is drawn again (a link out
/// of view is not), and the link is among those to ask again.
void s_linksInsideViewportNoteMove(SystemViewBaseLink& link, bool sourceMoved, bool destinationMoved,
                                   QSet<const QObject*>& concerned)
{
    if (sourceMoved)
        link.endMoved(true);
    if (destinationMoved)
        link.endMoved(false);
    // One moved end is enough, and a link whose two ends moved is still entered once.
    if (sourceMoved || destinationMoved)
        concerned.insert(&link);
}

/// Whether @p end, or with @p climb a group it lies in below @p level, is one that @p found finds.
template<typename Found>
bool s_linksInsideViewportOnTheWay(const SystemViewBaseInstance* end, const SystemViewBaseGroupInstance* level,
                                   bool climb, const Found& found)
{
    // Without `climb` only `end` itself is tested. With it, an end E in a group G directly below
    // `level` has E and then G tested, but not `level`; a null end, or one that is `level`, finds
    // nothing.
    for (const SystemViewBaseInstance* current = end; (current != nullptr) && (current != level);
         current = climb ? current->parentGroup() : nullptr) {
        if (found(current))
            return true;
    }
    return false;
}

} // namespace


QmlSortFilterLinksInsideViewport::QmlSortFilterLinksInsideViewport(QObject* parent)
    : ZqSortFilterProxyModel(parent)
{
    QJSEngine::setObjectOwnership(this, QJSEngine::JavaScriptOwnership);
    // Connected here, so that the first source model is followed like any later one.
    connect(this, &QAbstractProxyModel::sourceModelChanged, this,
            &QmlSortFilterLinksInsideViewport::_onSourceModelReplaced);
}


QmlSortFilterLinksInsideViewport::~QmlSortFilterLinksInsideViewport()
{
    // The connections are cut while the members used by their slots still exist; the QObject
    // destructor would cut them only after those are gone.
    _disconnectFromLocalInstance();
    _stopFollowingDeepEnds();
    for (const QMetaObject::Connection& connection : std::as_const(_sourceConnections))
        disconnect(connection);
    disconnect(_requestsConnection);
}


void QmlSortFilterLinksInsideViewport::setdetailed(bool detailed)
{
    if (_detailed == detailed)
        return;
    _detailed = detailed;
    // The guarded call serves as the slot, so a request that changes before completion or without
    // a source model has no rows asked again.
    SystemViewDetailRequests::follow(_requestsConnection, !detailed, this,
                                     &QmlSortFilterLinksInsideViewport::_safeInvalidateFilter);
    _safeInvalidateFilter();
    Q_EMIT detailedChanged(detailed);
}


void QmlSortFilterLinksInsideViewport::setlocalVisibleArea(const QRectF& area)
{
    // QRectF compares fuzzily.
    if (_localVisibleArea == area)
        return;
    // A zoom or pan moves the area at every step, but seldom changes which links meet it; an
    // area inside the previous one (zooming in) can only drop links.
    const QRectF previous = _hasVisibleArea ? _localVisibleArea : QRectF();
    // Assigned after `previous` was taken and before _updateFilterDataToRefilter(), which derives
    // _hasVisibleArea and the border flags from this member.
    _localVisibleArea = area;
    if (_updateFilterDataToRefilter())
        invalidateFilterIfAreaRowsChange(previous, area);
    Q_EMIT localVisibleAreaChanged(area);
}


void QmlSortFilterLinksInsideViewport::setlocalInstance(SystemViewBaseGroupInstance* instance)
{
    if (_localInstance == instance)
        return;
    _disconnectFromLocalInstance();
    _localInstance = instance;
    if (instance != nullptr) {
        _localDestroyedConnection = connect(instance, &QObject::destroyed, this,
                                            &QmlSortFilterLinksInsideViewport::_onLocalInstanceDestroyed);
        // A wider group may bring its right border into view.
        _localWidthConnection = connect(instance, &SystemViewBaseInstance::widthChanged, this,
                                        &QmlSortFilterLinksInsideViewport::_safeInvalidateFilter);
        AbstractZqCustomItemListModel* children = instance->instances();
        // Role numbers belong to one list model, so they are looked up anew for each instance; a
        // name the model does not know gives a negative role and is left out.
        _childGeometryRoles.clear();
        for (const char* name : {"x", "y", "width", "height", "contentScale"}) {
            const int role = children->roleForName(QString::fromLatin1(name));
            if (role >= 0)
                _childGeometryRoles.append(role);
        }
        // One connection to the list covers the direct children, whatever their number;
        // _followDeepEnds() connects to deeper ends one by one.
        _localChildrenConnection = connect(children, &QAbstractItemModel::dataChanged, this,
                                           &QmlSortFilterLinksInsideViewport::_onLocalChildrenChanged);
    }
    // `false`, as the next call re-filters in full. Following comes first because it also clears
    // _deepEndsFollowScheduled, which would make _endReach() answer 0 for the deeper ends.
    _followDeepEnds(false);
    _safeInvalidateFilter();
    Q_EMIT localInstanceChanged(instance);
}


void QmlSortFilterLinksInsideViewport::componentComplete()
{
    // Until this is set, property changes refresh the filter data but re-filter nothing, so the
    // initial values cost one pass here instead of one each.
    _componentComplete = true;
    _safeInvalidateFilter();
}


void QmlSortFilterLinksInsideViewport::_onLocalInstanceDestroyed()
{
    _disconnectFromLocalInstance();
    _stopFollowingDeepEnds();
    // Cleared before the filter data is refreshed, since _updateFilterData() would otherwise call
    // mapFromContent() and width() on a group already being destroyed. From here on the links are
    // judged by the rules of the root.
    _localInstance = nullptr;
    _safeInvalidateFilter();
    Q_EMIT localInstanceChanged(nullptr);
}


void QmlSortFilterLinksInsideViewport::_safeInvalidateFilter()
{
    if (_updateFilterDataToRefilter())
        invalidateFilter();
}


bool QmlSortFilterLinksInsideViewport::_updateFilterDataToRefilter()
{
    // _updateFilterData() has to stand first: behind a condition that fails it would be skipped,
    // and _hasVisibleArea and the border flags would keep the values of an earlier area or
    // instance.
    return _updateFilterData() && _componentComplete && (sourceModel() != nullptr);
}


void QmlSortFilterLinksInsideViewport::_disconnectFromLocalInstance()
{
    disconnect(_localDestroyedConnection);
    disconnect(_localWidthConnection);
    disconnect(_localChildrenConnection);
}


void QmlSortFilterLinksInsideViewport::_onLocalChildrenChanged(const QModelIndex& topLeft,
                                                              const QModelIndex& bottomRight, const QList<int>& roles)
{
    if (!_componentComplete || !_hasVisibleArea || (sourceModel() == nullptr) || (_localInstance == nullptr))
        return;
    // By Qt's convention an empty role list means that anything may have changed, so it must not
    // be skipped. Otherwise only roles that place or size a child matter.
    if (!roles.isEmpty()
        && std::none_of(roles.cbegin(), roles.cend(), [this](int role) { return _childGeometryRoles.contains(role); }))
        return;
    AbstractZqCustomItemListModel* children = _localInstance->instances();
    QList<const SystemViewBaseInstance*> moved;
    bool movedGroup = false;
    // dataChanged includes both corners: rows 3 to 3 are one child.
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        if (const auto* child = qobject_cast<const SystemViewBaseInstance*>(children->get(row))) {
            moved.append(child);
            // One group among the moved children is enough to make the search climb for all ends.
            movedGroup = movedGroup || (qobject_cast<const SystemViewBaseGroupInstance*>(child) != nullptr);
        }
    }
    const auto* links = dynamic_cast<const ZqItemModelInterface*>(sourceModel());
    if (moved.isEmpty() || (links == nullptr))
        return;
    // An end moved with the child it is, or with the group it lies in (looked for only when a group moved).
    const auto moves = [this, &moved, movedGroup](const SystemViewBaseInstance* end) {
        return s_linksInsideViewportOnTheWay(end, _localInstance, movedGroup,
                                             [&moved](const SystemViewBaseInstance* current) {
                                                 return moved.contains(current);
                                             });
    };
    // All moves are noted before any link is asked again, because the tests may read the end
    // points that endMoved() declares out of date. The loop covers refused links too, as a move
    // can bring them into view.
    QSet<const QObject*> concerned;
    const qsizetype count = links->count();
    for (qsizetype row = 0; row < count; ++row) {
        if (auto* link = qobject_cast<SystemViewBaseLink*>(links->get(row)); link != nullptr)
            s_linksInsideViewportNoteMove(*link, moves(link->source()), moves(link->destination()), concerned);
    }
    invalidateFilterIfItemsChange([&concerned](const QObject* item) { return concerned.contains(item); });
}


void QmlSortFilterLinksInsideViewport::_onSourceModelReplaced()
{
    // The former model may live on, and its signals would still schedule a new following for links
    // no longer shown here.
    for (const QMetaObject::Connection& connection : std::as_const(_sourceConnections))
        disconnect(connection);
    _sourceConnections.clear();
    _linkEndRoles.clear();
    if (QAbstractItemModel* links = sourceModel()) {
        // The roles of the two ends are found by name, as their numbers may differ from model to
        // model.
        const QHash<int, QByteArray> roles = links->roleNames();
        for (auto role = roles.cbegin(); role != roles.cend(); ++role) {
            if ((role.value() == "source") || (role.value() == "destination"))
                _linkEndRoles.append(role.key());
        }
        // Links come and go in numbers (a document read, a paste): their ends are followed once for all.
        const auto schedule = [this] { _scheduleDeepEndsFollow(); };
        _sourceConnections = {
            connect(links, &QAbstractItemModel::rowsInserted, this, schedule),
            connect(links, &QAbstractItemModel::rowsRemoved, this, schedule),
            connect(links, &QAbstractItemModel::modelReset, this, schedule),
            connect(links, &QAbstractItemModel::dataChanged, this,
                    [this](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
                        // Only a change of source or destination alters which nodes have to be
                        // followed; an empty list may include either.
                        if (roles.isEmpty() || std::any_of(roles.cbegin(), roles.cend(), [this](int role) {
                                return _linkEndRoles.contains(role);
                            }))
                            _scheduleDeepEndsFollow();
                    })};
    }
    // `false`: the followed nodes are rebuilt, but no row is asked again from here.
    _followDeepEnds(false);
}


void QmlSortFilterLinksInsideViewport::_stopFollowingDeepEnds()
{
    for (const QMetaObject::Connection& connection : std::as_const(_deepConnections))
        disconnect(connection);
    // Both go together: _followDeepEnds() takes a node that has links in _deepNodeLinks as already
    // connected, so an entry left behind would leave its node unheard.
    _deepConnections.clear();
    _deepNodeLinks.clear();
}


QSet<const QObject*> QmlSortFilterLinksInsideViewport::_followedDeepLinks() const
{
    // A link is listed under each node on its way up, and the set reduces these to one entry.
    QSet<const QObject*> links;
    for (const QList<SystemViewBaseLink*>& nodeLinks : _deepNodeLinks)
        links.unite(QSet<const QObject*>(nodeLinks.cbegin(), nodeLinks.cend()));
    return links;
}


void QmlSortFilterLinksInsideViewport::_followDeepEnds(bool reask)
{
    // Cleared before the asking further down, because _endReach() answers 0 for deeper ends as
    // long as it is set.
    _deepEndsFollowScheduled = false;
    // Taken before the lists are cleared. These are addresses to compare with only: a link removed
    // in the meantime may no longer exist.
    const QSet<const QObject*> previous = _followedDeepLinks();
    _stopFollowingDeepEnds();
    const auto* links = dynamic_cast<const ZqItemModelInterface*>(sourceModel());
    // At the root nothing is followed, which is why _endReach() answers 0 there for an end without
    // an explicit point.
    if ((_localInstance == nullptr) || (links == nullptr))
        return;
    // The lists of children that hold a followed instance, or a child of the local instance.
    QSet<SystemViewBaseGroupInstance*> holders{_localInstance};
    const qsizetype count = links->count();
    for (qsizetype row = 0; row < count; ++row) {
        auto* link = qobject_cast<SystemViewBaseLink*>(links->get(row));
        if (link == nullptr)
            continue;
        for (SystemViewBaseInstance* end : {link->source(), link->destination()}) {
            if ((end == nullptr) || (end == _localInstance))
                continue;
            // Climbs from the end and stops at a direct child of the local instance, whose moves
            // _onLocalChildrenChanged() hears. For an end E in G2, itself in G1, a child of the
            // local instance, E and G2 are followed and G1 is not.
            for (SystemViewBaseInstance* node = end;;) {
                SystemViewBaseGroupInstance* parent = node->parentGroup();
                if ((parent == nullptr) || (parent == _localInstance))
                    break;
                QList<SystemViewBaseLink*>& nodeLinks = _deepNodeLinks[node];
                // An empty list marks a node met for the first time. The test has to precede the
                // append below; thus a node shared by 50 links gets one set of connections and not
                // 50.
                if (nodeLinks.isEmpty()) {
                    const auto moved = [this, node] { _onDeepNodeMoved(node); };
                    _deepConnections.append(connect(node, &SystemViewBaseInstance::xChanged, this, moved));
                    _deepConnections.append(connect(node, &SystemViewBaseInstance::yChanged, this, moved));
                    _deepConnections.append(connect(node, &SystemViewBaseInstance::widthChanged, this, moved));
                    _deepConnections.append(connect(node, &SystemViewBaseInstance::heightChanged, this, moved));
                    _deepConnections.append(
                        connect(node, &SystemViewBaseInstance::contentScaleChanged, this, moved));
                    holders.insert(parent);
                }
                // Both ends of a link may pass by one group, one after the other.
                if (nodeLinks.isEmpty() || (nodeLinks.constLast() != link))
                    nodeLinks.append(link);
                node = parent;
            }
        }
    }
    // A child that enters or leaves one of these lists may change the chain of groups between an
    // end and the local instance, so the chains then have to be built anew.
    for (SystemViewBaseGroupInstance* holder : std::as_const(holders)) {
        AbstractZqCustomItemListModel* children = holder->instances();
        const auto changed = [this] { _onDeepEndsTreeChanged(); };
        _deepConnections.append(connect(children, &QAbstractItemModel::rowsInserted, this, changed));
        _deepConnections.append(connect(children, &QAbstractItemModel::rowsRemoved, this, changed));
        _deepConnections.append(connect(children, &QAbstractItemModel::modelReset, this, changed));
    }
    // Callers that pass `false` see to the rows themselves, and without completion or an area
    // there is nothing to ask.
    if (!reask || !_componentComplete || !_hasVisibleArea)
        return;
    const QSet<const QObject*> followed = _followedDeepLinks();
    if (previous.isEmpty() && followed.isEmpty())
        return;
    // Links no longer followed are asked as well, since their ends may have moved to another
    // level: with A and B before and B and C now, all three are asked.
    invalidateFilterIfItemsChange([&followed, &previous](const QObject* item) {
        return followed.contains(item) || previous.contains(item);
    });
}


void QmlSortFilterLinksInsideViewport::_scheduleDeepEndsFollow()
{
    if (_deepEndsFollowScheduled)
        return;
    // The flag merges a burst: 200 rows inserted one by one post a single call, which runs once
    // control is back in the event loop. It also warns _endReach() that deeper ends may move
    // unheard until then.
    _deepEndsFollowScheduled = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // A direct _followDeepEnds() may have done the work since the call was posted; it
            // clears the flag, and this call then does nothing.
            if (_deepEndsFollowScheduled)
                _followDeepEnds(true);
        },
        Qt::QueuedConnection);
}


void QmlSortFilterLinksInsideViewport::_onDeepEndsTreeChanged()
{
    // Until the ends are followed again, no gap to a refused end holds.
    forgetAreaReach();
    _scheduleDeepEndsFollow();
}


void QmlSortFilterLinksInsideViewport::_onDeepNodeMoved(const SystemViewBaseInstance* node)
{
    if (!_componentComplete || !_hasVisibleArea || (sourceModel() == nullptr))
        return;
    // A node without an entry has no link passing by it, so its move concerns no row.
    const auto found = _deepNodeLinks.constFind(node);
    if (found == _deepNodeLinks.cend())
        return;
    // The list says which links pass by the node, but not with which end. Climbing is always on
    // here, as the node may be a group that holds the end.
    const auto passesBy = [this, node](const SystemViewBaseInstance* end) {
        return s_linksInsideViewportOnTheWay(end, _localInstance, true,
                                             [node](const SystemViewBaseInstance* current) { return current == node; });
    };
    // A copy: the lists must outlive the asking.
    const QList<SystemViewBaseLink*> nodeLinks = found.value();
    QSet<const QObject*> concerned;
    for (SystemViewBaseLink* link : nodeLinks)
        s_linksInsideViewportNoteMove(*link, passesBy(link->source()), passesBy(link->destination()), concerned);
    invalidateFilterIfItemsChange([&concerned](const QObject* item) { return concerned.contains(item); });
}


bool QmlSortFilterLinksInsideViewport::_updateFilterData()
{
    // The former state counts in the result: when the area has just become empty, the rows
    // accepted until now must still be dropped. The result is false only if there was no area
    // before and there is none now.
    const bool hadVisibleArea = _hasVisibleArea;
    _hasVisibleArea = !_localVisibleArea.isEmpty();
    if (_localInstance != nullptr) {
        // The area is in content coordinates, while the borders lie at x = 0 and x = width of the
        // instance itself. With a width of 200, an area mapped to 150..260 shows the right border
        // but not the left. Only x is compared.
        const QRectF local = _localInstance->mapFromContent(_localVisibleArea);
        const double width = _localInstance->width();
        _leftBorderVisible = (local.left() <= 0.0) && (local.right() >= 0.0);
        _rightBorderVisible = (local.left() <= width) && (local.right() >= width);
    } else {
        _leftBorderVisible = false;
        _rightBorderVisible = false;
    }
    return hadVisibleArea || _hasVisibleArea;
}


bool QmlSortFilterLinksInsideViewport::_pointTest(const QPointF& point, bool clipped, const QPointF& rawPoint) const
{
    // For a clipped point either position in view is enough; _endReach() takes the nearer of the
    // two to match.
    return _localVisibleArea.contains(point) || (clipped && _localVisibleArea.contains(rawPoint));
}


bool QmlSortFilterLinksInsideViewport::_borderVisible(bool ioIsInput) const
{
    // Inputs belong to the left border, outputs to the right one.
    return ioIsInput ? _leftBorderVisible : _rightBorderVisible;
}


bool QmlSortFilterLinksInsideViewport::_geometryInLocalContent(const SystemViewBaseInstance* instance,
                                                               QRectF& rect) const
{
    // An instance without a parent group cannot be placed in the content; `rect` is then left
    // untouched and must not be read.
    SystemViewBaseGroupInstance* parentGroup = instance->parentGroup();
    if (parentGroup == nullptr)
        return false;
    rect = instance->geometry();
    // geometry() is in the content of the parent group, so it fits as it is when that group is the
    // local instance. From deeper levels both corners are mapped up, and normalized() keeps the
    // size positive should the mapping swap them.
    if (parentGroup != _localInstance) {
        const QPointF topLeft = instance->mapFromParentContentToAncestorContent(_localInstance, rect.topLeft());
        const QPointF bottomRight =
            instance->mapFromParentContentToAncestorContent(_localInstance, rect.bottomRight());
        rect = QRectF(topLeft, bottomRight).normalized();
    }
    return true;
}


bool QmlSortFilterLinksInsideViewport::_geometryInSystem(const SystemViewBaseInstance* instance, QRectF& rect) const
{
    // First-level geometry is used directly as system coordinates; deeper down it goes from the
    // parent's content to the parent and from there to the system.
    if (instance->isAtFirstLevel()) {
        rect = instance->geometry();
        return true;
    }
    SystemViewBaseGroupInstance* parentGroup = instance->parentGroup();
    if (parentGroup == nullptr)
        return false;
    rect = parentGroup->mapToSystem(parentGroup->mapFromContent(instance->geometry()));
    return true;
}


bool QmlSortFilterLinksInsideViewport::filterAccepts(QObject* item, int /*sourceRow*/) const
{
    if (!_hasVisibleArea)
        return false;
    auto* link = qobject_cast<SystemViewBaseLink*>(item);
    if (link == nullptr)
        return false;
    if (!_mayBeShown(*link))
        return false;
    // With a local instance the area is compared in its content and its own borders count; at the
    // root the comparison is made in system coordinates.
    return (_localInstance != nullptr) ? _acceptsInGroup(*link) : _acceptsAtRoot(*link);
}


double QmlSortFilterLinksInsideViewport::refusedRowReach(QObject* item, int /*sourceRow*/, const QRectF& area) const
{
    // Without an area there is no gap to measure; 0 means that any growth may bring the link in,
    // unlike the infinity below.
    if (!_hasVisibleArea)
        return 0;
    // Refused whatever the area: only another criterion brings these in.
    const auto* link = qobject_cast<SystemViewBaseLink*>(item);
    if ((link == nullptr) || !_mayBeShown(*link))
        return std::numeric_limits<double>::infinity();
    // One end in view is enough to accept a link, so the nearer end decides: reaches of 40 and 15
    // give 15, and a missing end, being infinite, leaves the choice to the other.
    return std::min(_endReach(link->source(), link->sourcePointIsExplicit(), link->sourcePoint(),
                              link->sourcePointIsClipped(), link->rawSourcePoint(), area),
                    _endReach(link->destination(), link->destinationPointIsExplicit(), link->destinationPoint(),
                              link->destinationPointIsClipped(), link->rawDestinationPoint(), area));
}


bool QmlSortFilterLinksInsideViewport::_mayBeShown(const SystemViewBaseLink& link) const
{
    if (_detailed)
        return true;
    const SystemViewDetailRequests& requests = SystemViewDetailRequests::instance();
    const SystemViewBaseInstance* source = link.source();
    const SystemViewBaseInstance* destination = link.destination();
    // The local instance is left out as an end, since a request held by it would otherwise let in
    // every link that ends on its border.
    return ((source != _localInstance) && requests.isRequested(source))
           || ((destination != _localInstance) && requests.isRequested(destination));
}


double QmlSortFilterLinksInsideViewport::_endReach(const SystemViewBaseInstance* end, bool explicitPoint,
                                                   const QPointF& point, bool clipped, const QPointF& rawPoint,
                                                   const QRectF& area) const
{
    if (end == nullptr)
        return std::numeric_limits<double>::infinity();
    // An end on the local instance's own border shows with the border, whose view the area
    // decides otherwise: any growth may bring it in.
    if ((_localInstance != nullptr) && (end == _localInstance))
        return 0;
    // Comes before the geometry, as in the accepting methods: an end with an explicit point is
    // judged by that point alone.
    if (explicitPoint) {
        const double drawn = areaReachToContain(area, point);
        return clipped ? std::min(drawn, areaReachToContain(area, rawPoint)) : drawn;
    }
    // The moves of the local instance's children (_onLocalChildrenChanged()) and of the ends deeper
    // down (_onDeepNodeMoved()) are followed, but while the deeper ends are to be followed anew, or
    // without a local instance, an end may move unheard.
    if ((_localInstance == nullptr) || (_deepEndsFollowScheduled && (end->parentGroup() != _localInstance)))
        return 0;
    // Must measure the same rectangle that _acceptsInGroup() tests; a reach larger than the real
    // gap would keep a link out after it came into view.
    QRectF rect;
    return _geometryInLocalContent(end, rect) ? areaReachToIntersect(area, rect)
                                              : std::numeric_limits<double>::infinity();
}


bool QmlSortFilterLinksInsideViewport::_acceptsInGroup(const SystemViewBaseLink& link) const
{
    // The source end; any failure falls through to the destination end.
    if (const SystemViewBaseInstance* source = link.source(); source != nullptr) {
        if (source == _localInstance) {
            // The link starts on the group's own border.
            const SystemViewBaseIO* io = link.sourceIO();
            if ((io != nullptr) && _borderVisible(io->isInput())) {
                if (!link.sourcePointIsExplicit())
                    return true;
                // The border flags look only at x, so an explicit point on a visible border may
                // still lie above or below the area and is tested itself.
                if (_pointTest(link.sourcePoint(), link.sourcePointIsClipped(), link.rawSourcePoint()))
                    return true;
            }
        } else if (link.sourcePointIsExplicit()) {
            // The point replaces the geometry: a source partly in view does not count if its
            // explicit point lies outside.
            if (_pointTest(link.sourcePoint(), link.sourcePointIsClipped(), link.rawSourcePoint()))
                return true;
        } else {
            QRectF rect;
            if (_geometryInLocalContent(source, rect) && _localVisibleArea.intersects(rect))
                return true;
        }
    }

    // The source has failed by now, so from here on each refusal is final.
    const SystemViewBaseInstance* destination = link.destination();
    if (destination == nullptr)
        return false;
    if (destination == _localInstance) {
        const SystemViewBaseIO* io = link.destinationIO();
        if ((io == nullptr) || !_borderVisible(io->isInput()))
            return false;
        if (!link.destinationPointIsExplicit())
            return true;
        return _pointTest(link.destinationPoint(), link.destinationPointIsClipped(), link.rawDestinationPoint());
    }
    if (link.destinationPointIsExplicit())
        return _pointTest(link.destinationPoint(), link.destinationPointIsClipped(), link.rawDestinationPoint());
    QRectF rect;
    return _geometryInLocalContent(destination, rect) && _localVisibleArea.intersects(rect);
}


bool QmlSortFilterLinksInsideViewport::_acceptsAtRoot(const SystemViewBaseLink& link) const
{
    // No end can be the local instance here, so the border cases fall away. Ends may lie at any
    // level, which is why _geometryInSystem() places them.
    if (const SystemViewBaseInstance* source = link.source(); source != nullptr) {
        if (link.sourcePointIsExplicit()) {
            if (_pointTest(link.sourcePoint(), link.sourcePointIsClipped(), link.rawSourcePoint()))
                return true;
        } else {
            QRectF rect;
            if (_geometryInSystem(source, rect) && _localVisibleArea.intersects(rect))
                return true;
        }
    }

    const SystemViewBaseInstance* destination = link.destination();
    if (destination == nullptr)
        return false;
    if (link.destinationPointIsExplicit())
        return _pointTest(link.destinationPoint(), link.destinationPointIsClipped(), link.rawDestinationPoint());
    QRectF rect;
    return _geometryInSystem(destination, rect) && _localVisibleArea.intersects(rect);
}


bool QmlSortFilterLinksInsideViewport::isLessThan(QObject* /*item1*/, int sourceRow1, QObject* /*item2*/,
                                                  int sourceRow2) const
{
    // Ordering by source row alone keeps the order of the source whatever the items hold.
    return sourceRow1 < sourceRow2;
}
