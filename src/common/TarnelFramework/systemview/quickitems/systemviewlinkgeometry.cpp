/*
 * Computes the two end points of a link's curve, derives its control points and cuts the curve at
 * a group border where an end is hidden. Setters, model signals and item signals only set dirty
 * flags and request a polish; updatePolish, or componentComplete the first time, then runs the
 * points pass and the two scale passes, each of which clears its own flag. The points pass asks
 * _computeEnd for both ends, stores the result through the notifying setters and emits a queued
 * signal that carries it to the link. The model is watched only while both a link and a
 * coordinate-system instance are set. The ancestor lists filled by that subscription also feed the
 * clipping and the scales, so they must be dropped whenever either of the two changes.
 */
#include "systemviewlinkgeometry.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QtGui/private/qbezier_p.h>

#include <TarnelFramework/document/views/systemviewbasegroupinstance.h>
#include <TarnelFramework/document/views/systemviewbaseinstance.h>
#include <TarnelFramework/document/views/systemviewbaseio.h>
#include <TarnelFramework/document/views/systemviewbaselink.h>
#include <TarnelFramework/systemview/cubicbezierutils.h>
#include <ZqQuick/graphics/misc/zqobjectassociation.h>

namespace {

/// A clipped end is cut within this distance of its clip rectangle's border.
constexpr double s_linkGeometryClipPrecision = 5.0;
/// Parameter steps below this end the search of a clip point.
constexpr double s_linkGeometryMinimumStep = 0.005;

// Left squared to spare a square root: the clip searches compare it with the squared precision, 5
// * 5 = 25.
double s_linkGeometrySquaredDistance(const QPointF& a, const QPointF& b)
{
    const QPointF d = a - b;
    return QPointF::dotProduct(d, d);
}

/// The last parameter from the source side whose point lies inside @p rect.
double s_linkGeometrySourceClip(const QBezier& curve, QPointF known, double a, double b, const QRectF& rect)
{
    // The interval can arrive with an end past 1, because the loop below steps beyond the curve
    // when it is inside the rectangle up to its end. With a = 0 and everything inside, t goes 0.5,
    // 1, 1.5; the nested call clamps 1.5 to 1, gets a step of 0 and returns 1.
    const double upper = std::clamp(b, 0.0, 1.0);
    // Each level walks in half intervals and hands the step that left the rectangle to the next
    // level, so the step halves at least each time. From [0, 1] it goes 0.5, 0.25 and so on to
    // 0.0078125; the next, 0.00390625, is under the minimum and ends the recursion.
    const double step = (upper - a) / 2.0;
    if (step < s_linkGeometryMinimumStep)
        return a;
    // The point at a is taken to be inside the rectangle and is not tested. The walk keeps a and
    // last together as the latest inside parameter and its point.
    QPointF last = known;
    double t = a + step;
    QPointF p = curve.pointAt(t);
    while (rect.contains(p) && (t <= upper)) {
        last = p;
        a = t;
        t += step;
        p = curve.pointAt(t);
    }
    // Here p is the first point outside and last the latest one inside. Once they are close enough
    // the inside parameter is returned, so the cut falls just within the border and not beyond it.
    if (s_linkGeometrySquaredDistance(p, last) < s_linkGeometryClipPrecision * s_linkGeometryClipPrecision)
        return a;
    // The border is crossed between a and t, so only that stretch is searched again, with last as
    // the known inside point.
    return s_linkGeometrySourceClip(curve, last, a, t, rect);
}

/// The mirror of the source search, from the destination side down to @p a.
double s_linkGeometryDestinationClip(const QBezier& curve, QPointF known, double a, double b, const QRectF& rect)
{
    // Overshoot happens at the low end here: stepping down past the start of the curve gives a
    // negative parameter, which is brought back to 0.
    const double lower = std::clamp(a, 0.0, 1.0);
    const double step = (b - lower) / 2.0;
    if (step < s_linkGeometryMinimumStep)
        return b;
    // In this direction b is the known inside side and moves down with last, while t looks for the
    // first point outside.
    QPointF last = known;
    double t = b - step;
    QPointF p = curve.pointAt(t);
    while (rect.contains(p) && (t >= lower)) {
        last = p;
        b = t;
        t -= step;
        p = curve.pointAt(t);
    }
    if (s_linkGeometrySquaredDistance(p, last) < s_linkGeometryClipPrecision * s_linkGeometryClipPrecision)
        return b;
    // The argument order differs from the source search: the outside parameter t becomes the low
    // bound and the inside b stays the high one.
    return s_linkGeometryDestinationClip(curve, last, t, b, rect);
}

// The point setters, the test for an unchanged result and the test for recording an offset all go
// through this, so rounding differences from repeated mapping do not count as a move.
bool s_linkGeometryPointsEqual(const QPointF& a, const QPointF& b)
{
    // QPointF compares fuzzily.
    return a == b;
}

} // namespace


SystemViewLinkGeometry::SystemViewLinkGeometry(QQuickItem* parent)
    : QQuickItem(parent)
{
    // The item listens to its own signals through the event queue. They are emitted while
    // polishing, and the delay keeps the link from being modified, and its listeners from running,
    // in the middle of that pass.
    connect(this, &SystemViewLinkGeometry::updateLinkData, this, &SystemViewLinkGeometry::_updateLinkData,
            Qt::QueuedConnection);
    connect(this, &SystemViewLinkGeometry::resetLinkData, this, &SystemViewLinkGeometry::_resetLinkData,
            Qt::QueuedConnection);
}


SystemViewLinkGeometry::~SystemViewLinkGeometry()
{
    // QObject would drop these connections only in its own destructor, after the members of this
    // class are gone and while QQuickItem is still tearing down. Cutting them here keeps a signal
    // raised in between from reaching slots that use those members.
    disconnect(_linkDestroyedConnection);
    disconnect(_coordinateSystemInstanceDestroyedConnection);
    _unsubscribeModel();
    _disconnectAll(_coordinateSystemItemConnections);
    _disconnectAll(_sourceItemConnections);
    _disconnectAll(_destinationItemConnections);
}


//
// Inputs
//

void SystemViewLinkGeometry::setlink(SystemViewBaseLink* link)
{
    if (_link == link)
        return;
    disconnect(_linkDestroyedConnection);
    // Must run before _link changes hands, since the connections and the ancestor lists belong to
    // the old link's ends.
    _unsubscribeModel();
    _link = link;
    if (link != nullptr) {
        _linkDestroyedConnection =
            connect(link, &QObject::destroyed, this, &SystemViewLinkGeometry::_onLinkDestroyed);
        // Does nothing while no coordinate-system instance is set; setcoordinateSystemInstance
        // then subscribes instead, so the two properties may be set in either order.
        _subscribeModel();
        // What an earlier item of the same link computed.
        if (link->sourcePointIsExplicit()) {
            setsourcePoint(link->sourcePoint());
            setsourcePointIsClipped(link->sourcePointIsClipped());
        }
        if (link->destinationPointIsExplicit()) {
            setdestinationPoint(link->destinationPoint());
            setdestinationPointIsClipped(link->destinationPointIsClipped());
        }
        if (link->sourcePointIsExplicit() && link->destinationPointIsExplicit()) {
            // The control points are rebuilt from the two adopted points, which takes both of
            // them; with only one known the curve cannot be drawn and hasGeometry goes false.
            const CubicBezierControlPoints controls =
                CubicBezierUtils::computeControlPoints(_sourcePoint, _destinationPoint, true);
            setsourceControlPoint(controls.first());
            setdestinationControlPoint(controls.second());
            sethasGeometry(true);
        } else {
            sethasGeometry(false);
        }
    }
    Q_EMIT linkChanged();
}


void SystemViewLinkGeometry::setcoordinateSystemInstance(SystemViewBaseGroupInstance* instance)
{
    if (_coordinateSystemInstance == instance)
        return;
    disconnect(_coordinateSystemInstanceDestroyedConnection);
    // The ancestor lists stop at the coordinate-system instance, so a new instance makes them
    // invalid even though the link is the same.
    _unsubscribeModel();
    _coordinateSystemInstance = instance;
    if (instance != nullptr)
        _coordinateSystemInstanceDestroyedConnection = connect(
            instance, &QObject::destroyed, this, &SystemViewLinkGeometry::_onCoordinateSystemInstanceDestroyed);
    _subscribeModel();
    // The coordinates of both ends and both scales are relative to this instance, so all three
    // results are marked.
    _pointsDirty = true;
    _sourceScaleDirty = true;
    _destinationScaleDirty = true;
    _requestPolish();
    Q_EMIT coordinateSystemInstanceChanged();
}


void SystemViewLinkGeometry::setcoordinateSystemItem(QQuickItem* item)
{
    if (_coordinateSystemItem == item)
        return;
    _disconnectAll(_coordinateSystemItemConnections);
    _coordinateSystemItem = item;
    // Geometry is not watched for this item: the points are expressed in its own coordinates, so
    // moving or resizing it does not alter them. Its window matters, because mapping through it is
    // used only while it has one.
    _coordinateSystemItemConnections =
        _watchItem(item, &SystemViewLinkGeometry::_onCoordinateSystemItemDestroyed, false);
    needToUpdatePoints();
    Q_EMIT coordinateSystemItemChanged();
}


void SystemViewLinkGeometry::setsourceItem(QQuickItem* item)
{
    if (_sourceItem == item)
        return;
    _disconnectAll(_sourceItemConnections);
    _sourceItem = item;
    // A null item yields an empty connection list. The source end then comes from the model, using
    // the offset that _computeEnd recorded in the link while an item was shown.
    _sourceItemConnections = _watchItem(item, &SystemViewLinkGeometry::_onSourceItemDestroyed, true);
    needToUpdatePoints();
    Q_EMIT sourceItemChanged();
}


void SystemViewLinkGeometry::setdestinationItem(QQuickItem* item)
{
    if (_destinationItem == item)
        return;
    _disconnectAll(_destinationItemConnections);
    _destinationItem = item;
    // Works as for the source item, the own geometry of the connection point included.
    _destinationItemConnections = _watchItem(item, &SystemViewLinkGeometry::_onDestinationItemDestroyed, true);
    needToUpdatePoints();
    Q_EMIT destinationItemChanged();
}


//
// Outputs
//

void SystemViewLinkGeometry::sethasGeometry(bool value)
{
    if (_hasGeometry == value)
        return;
    _hasGeometry = value;
    Q_EMIT hasGeometryChanged();
}


void SystemViewLinkGeometry::setsourcePoint(const QPointF& value)
{
    if (s_linkGeometryPointsEqual(_sourcePoint, value))
        return;
    _sourcePoint = value;
    Q_EMIT sourcePointChanged();
}


void SystemViewLinkGeometry::setsourceControlPoint(const QPointF& value)
{
    if (s_linkGeometryPointsEqual(_sourceControlPoint, value))
        return;
    _sourceControlPoint = value;
    Q_EMIT sourceControlPointChanged();
}


void SystemViewLinkGeometry::setdestinationControlPoint(const QPointF& value)
{
    if (s_linkGeometryPointsEqual(_destinationControlPoint, value))
        return;
    _destinationControlPoint = value;
    Q_EMIT destinationControlPointChanged();
}


void SystemViewLinkGeometry::setdestinationPoint(const QPointF& value)
{
    if (s_linkGeometryPointsEqual(_destinationPoint, value))
        return;
    _destinationPoint = value;
    Q_EMIT destinationPointChanged();
}


void SystemViewLinkGeometry::setsourcePointIsClipped(bool value)
{
    if (_sourcePointIsClipped == value)
        return;
    _sourcePointIsClipped = value;
    Q_EMIT sourcePointIsClippedChanged();
}


void SystemViewLinkGeometry::setdestinationPointIsClipped(bool value)
{
    if (_destinationPointIsClipped == value)
        return;
    _destinationPointIsClipped = value;
    Q_EMIT destinationPointIsClippedChanged();
}


void SystemViewLinkGeometry::setsourceCumulativeScale(double value)
{
    // A relative comparison, suited to scale factors: a change in the last digits of the product
    // does not notify.
    if (qFuzzyCompare(_sourceCumulativeScale, value))
        return;
    _sourceCumulativeScale = value;
    Q_EMIT sourceCumulativeScaleChanged();
}


void SystemViewLinkGeometry::setdestinationCumulativeScale(double value)
{
    if (qFuzzyCompare(_destinationCumulativeScale, value))
        return;
    _destinationCumulativeScale = value;
    Q_EMIT destinationCumulativeScaleChanged();
}


//
// Marking work
//

void SystemViewLinkGeometry::_requestPolish()
{
    // Before completion only the flags are kept, and componentComplete picks them up. Afterwards
    // polish() may be called many times before a frame and still leads to one updatePolish, so a
    // burst of model changes costs one computation.
    if (isComponentComplete())
        polish();
}


void SystemViewLinkGeometry::needToUpdatePoints()
{
    _pointsDirty = true;
    _requestPolish();
}


void SystemViewLinkGeometry::needToUpdatePointsAndSourceScale()
{
    // Used for the content scale of a group above the source end: it moves the mapped point and is
    // also a factor of the source scale, while the destination scale does not depend on it.
    _pointsDirty = true;
    _sourceScaleDirty = true;
    _requestPolish();
}


void SystemViewLinkGeometry::needToUpdatePointsAndDestinationScale()
{
    _pointsDirty = true;
    _destinationScaleDirty = true;
    _requestPolish();
}


void SystemViewLinkGeometry::needToUpdateEverything()
{
    // Used for the content scale of the coordinate-system instance itself, and touches both ends.
    _pointsDirty = true;
    _sourceScaleDirty = true;
    _destinationScaleDirty = true;
    _requestPolish();
}


void SystemViewLinkGeometry::componentComplete()
{
    // Has to come first: the update methods return at once until the base class has marked the
    // item complete. They are run here directly, so that the geometry is there without waiting for
    // the first polish.
    QQuickItem::componentComplete();
    _updatePoints();
    _updateSourceScale();
    _updateDestinationScale();
}


void SystemViewLinkGeometry::updatePolish()
{
    QQuickItem::updatePolish();
    _updatePoints();
    _updateSourceScale();
    _updateDestinationScale();
}


//
// Destructions
//

void SystemViewLinkGeometry::_onLinkDestroyed()
{
    // QObject emits destroyed from its own destructor, when the link part of the object no longer
    // exists. Nothing here may call into _link; only connection handles and this item's own lists
    // are used.
    disconnect(_linkDestroyedConnection);
    _unsubscribeModel();
    _link = nullptr;
    _fastClearOnDestroyed();
    Q_EMIT linkChanged();
}


void SystemViewLinkGeometry::_onCoordinateSystemInstanceDestroyed()
{
    disconnect(_coordinateSystemInstanceDestroyedConnection);
    // No flag is set here, since nothing can be computed without an instance; setting another one
    // marks everything.
    _unsubscribeModel();
    _coordinateSystemInstance = nullptr;
    _fastClearOnDestroyed();
    Q_EMIT coordinateSystemInstanceChanged();
}


void SystemViewLinkGeometry::_onCoordinateSystemItemDestroyed()
{
    _disconnectAll(_coordinateSystemItemConnections);
    _coordinateSystemItem = nullptr;
    // Without this item neither end can be mapped through items, so the next pass takes both from
    // the model.
    needToUpdatePoints();
    Q_EMIT coordinateSystemItemChanged();
}


void SystemViewLinkGeometry::_onSourceItemDestroyed()
{
    _disconnectAll(_sourceItemConnections);
    _sourceItem = nullptr;
    needToUpdatePoints();
    Q_EMIT sourceItemChanged();
}


void SystemViewLinkGeometry::_onDestinationItemDestroyed()
{
    _disconnectAll(_destinationItemConnections);
    _destinationItem = nullptr;
    needToUpdatePoints();
    Q_EMIT destinationItemChanged();
}


void SystemViewLinkGeometry::_fastClearOnDestroyed()
{
    // The pointers are forgotten without being read, as the groups may be going away too. Empty
    // lists and a cleared _subscribed let the next _subscribeModel start afresh.
    _sourceAncestors.clear();
    _destinationAncestors.clear();
    _subscribed = false;
}


//
// Subscriptions
//

void SystemViewLinkGeometry::_disconnectAll(QList<QMetaObject::Connection>& connections)
{
    for (const QMetaObject::Connection& connection : std::as_const(connections))
        disconnect(connection);
    // Cleared so that the list can be filled again and a second call has nothing to do.
    connections.clear();
}


QList<QMetaObject::Connection> SystemViewLinkGeometry::_watchItem(QQuickItem* item,
                                                                  void (SystemViewLinkGeometry::*onDestroyed)(),
                                                                  bool geometry)
{
    QList<QMetaObject::Connection> connections;
    if (item == nullptr)
        return connections;
    connections << connect(item, &QObject::destroyed, this, onDestroyed);
    // An end is read from its item only while the item has a window, so gaining or losing one
    // switches the end between item and model.
    connections << connect(item, &QQuickItem::windowChanged, this, &SystemViewLinkGeometry::needToUpdatePoints);
    if (geometry) {
        // Only the connection point's own geometry: its instance's moves come from the model.
        connections << connect(item, &QQuickItem::xChanged, this, &SystemViewLinkGeometry::needToUpdatePoints);
        connections << connect(item, &QQuickItem::yChanged, this, &SystemViewLinkGeometry::needToUpdatePoints);
        connections << connect(item, &QQuickItem::widthChanged, this, &SystemViewLinkGeometry::needToUpdatePoints);
        connections << connect(item, &QQuickItem::heightChanged, this, &SystemViewLinkGeometry::needToUpdatePoints);
    }
    return connections;
}


void SystemViewLinkGeometry::_watchEnd(SystemViewBaseInstance* instance, SystemViewBaseIO* io,
                                       QList<SystemViewBaseGroupInstance*>& ancestors,
                                       void (SystemViewLinkGeometry::*onContentScale)())
{
    if (instance == nullptr)
        return;
    _modelConnections << connect(instance, &SystemViewBaseInstance::xChanged, this,
                                 &SystemViewLinkGeometry::needToUpdatePoints);
    _modelConnections << connect(instance, &SystemViewBaseInstance::yChanged, this,
                                 &SystemViewLinkGeometry::needToUpdatePoints);
    // Height counts for inputs and outputs alike, because an end without a recorded offset sits at
    // half the height.
    _modelConnections << connect(instance, &SystemViewBaseInstance::heightChanged, this,
                                 &SystemViewLinkGeometry::needToUpdatePoints);
    // Displaying or hiding the end decides whether a front link is clipped, even when no point
    // moves.
    _modelConnections << connect(instance, &SystemViewBaseInstance::isDisplayedInSystemViewChanged, this,
                                 &SystemViewLinkGeometry::needToUpdatePoints);
    // Outputs sit on the right edge.
    if ((io == nullptr) || !io->isInput())
        _modelConnections << connect(instance, &SystemViewBaseInstance::widthChanged, this,
                                     &SystemViewLinkGeometry::needToUpdatePoints);

    // Walks upwards and stops before the coordinate-system instance, or at the root. The list
    // therefore runs from the nearest group outwards, an order on which _computeEnd relies to find
    // the nearest displayed one. It is read here once and kept until the model is unsubscribed.
    for (SystemViewBaseGroupInstance* ancestor = instance->parentGroup();
         (ancestor != nullptr) && (ancestor != _coordinateSystemInstance); ancestor = ancestor->parentGroup()) {
        ancestors.append(ancestor);
        _modelConnections << connect(ancestor, &SystemViewBaseInstance::xChanged, this,
                                     &SystemViewLinkGeometry::needToUpdatePoints);
        _modelConnections << connect(ancestor, &SystemViewBaseInstance::yChanged, this,
                                     &SystemViewLinkGeometry::needToUpdatePoints);
        // The displayed state of a group decides which border a hidden end is cut at.
        _modelConnections << connect(ancestor, &SystemViewBaseInstance::isDisplayedInSystemViewChanged, this,
                                     &SystemViewLinkGeometry::needToUpdatePoints);
        _modelConnections << connect(ancestor, &SystemViewBaseInstance::contentScaleChanged, this, onContentScale);
    }
}


void SystemViewLinkGeometry::_subscribeModel()
{
    // Both setters call this, and the one that completes the pair does the work. The _subscribed
    // test prevents double connections and ancestors appended twice, which would square their
    // factors in the scale.
    if ((_link == nullptr) || (_coordinateSystemInstance == nullptr) || _subscribed)
        return;
    _modelConnections << connect(_coordinateSystemInstance, &SystemViewBaseInstance::contentScaleChanged, this,
                                 &SystemViewLinkGeometry::needToUpdateEverything);
    _watchEnd(_link->source(), _link->sourceIO(), _sourceAncestors,
              &SystemViewLinkGeometry::needToUpdatePointsAndSourceScale);
    _watchEnd(_link->destination(), _link->destinationIO(), _destinationAncestors,
              &SystemViewLinkGeometry::needToUpdatePointsAndDestinationScale);
    _subscribed = true;
}


void SystemViewLinkGeometry::_unsubscribeModel()
{
    if (!_subscribed)
        return;
    _disconnectAll(_modelConnections);
    _sourceAncestors.clear();
    _destinationAncestors.clear();
    _subscribed = false;
}


//
// Points
//

QPointF SystemViewLinkGeometry::_relativePoint(const SystemViewBaseInstance* instance, const SystemViewBaseIO* io,
                                               const QPointF& delta)
{
    // Offsets are counted from the edge the IO sits on: x = 0 for an input, the width for an
    // output. A recorded output offset thus follows the edge when the instance is resized. Both
    // pointers must be non-null, which _computeEnd checks beforehand.
    const double edge = io->isInput() ? 0.0 : instance->width();
    // An offset of exactly (0, 0) stands for none recorded and gives the middle of the edge. For
    // an output on a 120 by 60 instance that is (120, 30), whereas an offset of (-4, 18) gives
    // (116, 18).
    if ((delta.x() == 0.0) && (delta.y() == 0.0))
        return {edge, instance->height() / 2.0};
    return {delta.x() + edge, delta.y()};
}


QRectF SystemViewLinkGeometry::_mapParentContentRect(const SystemViewBaseInstance* instance, const QRectF& rect) const
{
    const QPointF topLeft = instance->mapFromParentContentToAncestorContent(_coordinateSystemInstance, rect.topLeft());
    const QPointF bottomRight =
        instance->mapFromParentContentToAncestorContent(_coordinateSystemInstance, rect.bottomRight());
    // Normalized so that width and height are not negative, as the contains() tests of the clip
    // searches work on this rectangle.
    return QRectF(topLeft, bottomRight).normalized();
}


SystemViewLinkGeometry::EndGeometry SystemViewLinkGeometry::_computeEnd(bool source, bool front,
                                                                        bool coordinateItemUsable) const
{
    EndGeometry end;
    SystemViewBaseInstance* instance = source ? _link->source() : _link->destination();
    SystemViewBaseIO* io = source ? _link->sourceIO() : _link->destinationIO();
    if ((instance == nullptr) || (io == nullptr))
        return end;
    end.found = true;

    QQuickItem* item = source ? _sourceItem : _destinationItem;
    // Mapping between items needs both of them in a window; otherwise the end falls through to the
    // model below. An end taken from its item is returned without a clip rectangle, so it is never
    // cut.
    if (coordinateItemUsable && (item != nullptr) && (item->window() != nullptr)) {
        const QPointF centre(item->width() / 2.0, item->height() / 2.0);
        end.rawPoint = item->mapToItem(_coordinateSystemItem, centre);
        end.explicitDelta = true;
        const bool known = source ? _link->sourcePointIsExplicit() : _link->destinationPointIsExplicit();
        const QPointF knownRaw = source ? _link->rawSourcePoint() : _link->rawDestinationPoint();
        // The offset is written only when the link has no explicit point yet or the raw point
        // moved, which spares the lookup and the write on passes where this end stayed put.
        if (!known || !s_linkGeometryPointsEqual(end.rawPoint, knownRaw)) {
            // The offset of the connection point on its instance, for when its item is gone.
            QPointF delta;
            if (QQuickItem* instanceItem = ZqObjectAssociation::instance().quickitemForObject(instance)) {
                delta = item->mapToItem(instanceItem, centre);
                // The counterpart of the edge added in _relativePoint: a centre at x = 116 on a
                // 120 wide output instance is kept as -4, and gives 146 once the instance is 150
                // wide.
                if (!io->isInput())
                    delta.rx() -= instance->width();
            }
            if (source)
                _link->setrawSourceDelta(delta);
            else
                _link->setrawDestinationDelta(delta);
        }
        return end;
    }

    const QPointF delta = source ? _link->rawSourceDelta() : _link->rawDestinationDelta();
    const QPointF local = _relativePoint(instance, io, delta);
    // The group does not lie in its own content, so its border point is converted inwards. Any
    // other instance is first placed in its parent's content by adding its position, then mapped
    // up through the groups.
    if (instance == _coordinateSystemInstance) {
        // The link starts or ends on the group's own border.
        end.rawPoint = _coordinateSystemInstance->mapToContent(local);
    } else {
        end.rawPoint = instance->mapFromParentContentToAncestorContent(_coordinateSystemInstance,
                                                                       local + QPointF(instance->x(), instance->y()));
        const QList<SystemViewBaseGroupInstance*>& ancestors = source ? _sourceAncestors : _destinationAncestors;
        // Only a hidden end of a front link is cut, at the first displayed group going outwards.
        // If none is displayed, the end stays unclipped at its raw point.
        if (front && !instance->isDisplayedInSystemView()) {
            for (SystemViewBaseGroupInstance* ancestor : ancestors) {
                if (ancestor->isDisplayedInSystemView()) {
                    end.clipRectangle = _mapParentContentRect(ancestor, ancestor->geometry());
                    end.clipped = true;
                    break;
                }
            }
        }
    }
    end.explicitDelta = source ? _link->rawSourceDeltaIsExplicit() : _link->rawDestinationDeltaIsExplicit();
    return end;
}


void SystemViewLinkGeometry::_updatePoints()
{
    if (!isComponentComplete() || !_pointsDirty)
        return;
    // Returns before the flag is cleared, so the work stays pending until both objects are there.
    if ((_link == nullptr) || (_coordinateSystemInstance == nullptr))
        return;
    _pointsDirty = false;

    const bool front = _link->onFront();
    const bool coordinateItemUsable =
        (_coordinateSystemItem != nullptr) && (_coordinateSystemItem->window() != nullptr);
    const EndGeometry sourceEnd = _computeEnd(true, front, coordinateItemUsable);
    const EndGeometry destinationEnd = _computeEnd(false, front, coordinateItemUsable);

    if (sourceEnd.found && destinationEnd.found) {
        // The clip rectangles are compared as well as the points, because hiding an end or its
        // group can change the cut while the raw points stay where they are.
        if (_hasGeometry && s_linkGeometryPointsEqual(sourceEnd.rawPoint, _sourcePoint)
            && s_linkGeometryPointsEqual(destinationEnd.rawPoint, _destinationPoint)
            && (sourceEnd.clipRectangle == _sourceClipRectangle)
            && (destinationEnd.clipRectangle == _destinationClipRectangle))
            return;

        // The control points come from the raw, uncut ends. A clipped link then shows a piece of
        // the full curve and keeps its shape, where a curve rebuilt between the cut points would
        // bend differently.
        const CubicBezierControlPoints controls =
            CubicBezierUtils::computeControlPoints(sourceEnd.rawPoint, destinationEnd.rawPoint, true);
        sethasGeometry(true);
        if (sourceEnd.clipped || destinationEnd.clipped) {
            // QBezier comes from a private Qt header, which Qt does not keep stable between
            // versions.
            const QBezier curve =
                QBezier::fromPoints(sourceEnd.rawPoint, controls.first(), controls.second(), destinationEnd.rawPoint);
            const double t0 = sourceEnd.clipped ? s_linkGeometrySourceClip(curve, sourceEnd.rawPoint, 0.0, 1.0,
                                                                           sourceEnd.clipRectangle)
                                                : 0.0;
            const double t1 = destinationEnd.clipped
                                  ? s_linkGeometryDestinationClip(curve, destinationEnd.rawPoint, t0, 1.0,
                                                                  destinationEnd.clipRectangle)
                                  : 1.0;
            // An end that is not clipped keeps its limit of 0 or 1. If the source is cut at 0.3
            // and the destination is shown, the part kept is [0.3, 1], and its four points replace
            // the raw ones.
            const QBezier part = curve.getSubRange(t0, t1);
            setsourcePoint(part.pt1());
            setsourceControlPoint(part.pt2());
            setdestinationControlPoint(part.pt3());
            setdestinationPoint(part.pt4());
            _sourceClipRectangle = sourceEnd.clipRectangle;
            _destinationClipRectangle = destinationEnd.clipRectangle;
            setsourcePointIsClipped(sourceEnd.clipped);
        } else {
            _sourceClipRectangle = QRectF();
            _destinationClipRectangle = QRectF();
            setsourcePoint(sourceEnd.rawPoint);
            setsourceControlPoint(controls.first());
            setdestinationControlPoint(controls.second());
            setdestinationPoint(destinationEnd.rawPoint);
            setsourcePointIsClipped(false);
        }
        setdestinationPointIsClipped(destinationEnd.clipped);
        // Kept in members because _updateLinkData runs later and reads them there; the raw points
        // travel as signal arguments, since no member holds them.
        _sourceDeltaExplicit = sourceEnd.explicitDelta;
        _destinationDeltaExplicit = destinationEnd.explicitDelta;
        Q_EMIT updateLinkData(sourceEnd.rawPoint, destinationEnd.rawPoint);
    } else if (_hasGeometry) {
        _sourceClipRectangle = QRectF();
        _destinationClipRectangle = QRectF();
        _sourceDeltaExplicit = false;
        _destinationDeltaExplicit = false;
        // Goes first, so that whoever reacts to hasGeometry knows the curve is gone before its
        // points collapse to the origin.
        sethasGeometry(false);
        setsourcePoint(QPointF());
        setsourceControlPoint(QPointF());
        setdestinationControlPoint(QPointF());
        setdestinationPoint(QPointF());
        setsourcePointIsClipped(false);
        setdestinationPointIsClipped(false);
        Q_EMIT resetLinkData();
    }
}


void SystemViewLinkGeometry::_updateLinkData(QPointF sourceRawPoint, QPointF destinationRawPoint)
{
    // The link may have been destroyed or unset between the emission and this queued delivery.
    if (_link == nullptr)
        return;
    _link->setsourcePointsData(_sourceDeltaExplicit, _sourcePoint, sourceRawPoint);
    _link->setdestinationPointData(_destinationDeltaExplicit, _destinationPoint, destinationRawPoint);
}


void SystemViewLinkGeometry::_resetLinkData()
{
    // The same delay applies to the reset, so the link is tested again here.
    if (_link == nullptr)
        return;
    _link->resetsourcePointData();
    _link->resetdestinationPointData();
}


//
// Scales
//

double SystemViewLinkGeometry::_cumulativeScale(const QList<SystemViewBaseGroupInstance*>& ancestors)
{
    // A handful of factors: a plain loop, on the GUI thread.
    double product = 0.0;
    // The starting 0.0 means that no factor has been taken yet: the first one replaces it and
    // later ones multiply, so 0.5 and 0.4 give 0.2. An empty list returns 0.0, which is why the
    // callers test for it.
    for (const SystemViewBaseGroupInstance* ancestor : ancestors) {
        const double factor = (ancestor != nullptr) ? ancestor->contentScale() : 1.0;
        product = (std::abs(product) <= 1e-12) ? factor : product * factor;
    }
    return product;
}


void SystemViewLinkGeometry::_updateSourceScale()
{
    if (!isComponentComplete() || !_sourceScaleDirty)
        return;
    if ((_link == nullptr) || (_coordinateSystemInstance == nullptr))
        return;
    _sourceScaleDirty = false;
    // A link that is not on front, or a source with no group listed above it, gets the neutral
    // 1.0.
    setsourceCumulativeScale((_link->onFront() && !_sourceAncestors.isEmpty()) ? _cumulativeScale(_sourceAncestors)
                                                                                : 1.0);
}


void SystemViewLinkGeometry::_updateDestinationScale()
{
    if (!isComponentComplete() || !_destinationScaleDirty)
        return;
    if (_link == nullptr)
        return;
    // Cleared separately from the source flag, so a scale change above one end does not recompute
    // the other.
    _destinationScaleDirty = false;
    setdestinationCumulativeScale(
        (_link->onFront() && !_destinationAncestors.isEmpty()) ? _cumulativeScale(_destinationAncestors) : 1.0);
}
