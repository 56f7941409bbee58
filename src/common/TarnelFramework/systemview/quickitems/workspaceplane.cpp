/*
 * Pans and zooms a content item inside a plane, using the content's own position and scale as the
 * view transform. Requests such as zooming on a point or fitting an area compute a target origin
 * and zoom, which _applyTarget() hands to the content item and stores. The content's change
 * signals then feed the current origin and zoom, which lag behind the targets during an animation.
 * The visible area and scene bounds derive from the current values and are mostly refreshed in the
 * polish step, once for several changes.
 */
#include "workspaceplane.h"

#include <algorithm>
#include <cmath>

#include <QDebug>
#include <QSizeF>

#include <ZqQuick/graphics/shapes/zqabstractcubicbeziercurve.h>
#include <ZqQuick/graphics/shapes/zqscreenscalenotifier.h>

namespace {

/// Sizes, zooms and steps at or below this are degenerate.
constexpr double s_workspacePlaneEpsilon = 1e-12;
/// No zoom limit goes below this.
constexpr double s_workspacePlaneMinimumZoomLimit = 1e-6;
/// The zoom increment stays above 1, so that zooming out is the inverse of zooming in.
constexpr double s_workspacePlaneMinimumZoomIncrement = 1.000001;

// The comparison is relative, so zero equals only zero: any move away from an origin of 0, however
// small, counts as a change.
bool s_workspacePlaneDoublesEqual(double a, double b)
{
    return qFuzzyCompare(a, b);
}

} // namespace


WorkspacePlane::WorkspacePlane(QQuickItem* parent)
    : QQuickItem(parent)
{
    // Set up before it becomes a child, so that itemChange() knows it.
    auto* content = new QQuickItem;
    content->setImplicitWidth(1.0);
    content->setImplicitHeight(1.0);
    // Scaling about the top left corner makes a content point p appear at origin + p * zoom. The
    // centring, fitting and visible area formulas all rely on this.
    content->setTransformOrigin(QQuickItem::TopLeft);
    _contentItem = content;
    content->setParent(this);
    content->setParentItem(this);
    _connectToContentItem();
}


WorkspacePlane::~WorkspacePlane()
{
    // The content item made by the constructor is a QObject child, deleted by the base
    // destructors. Cutting the connections first keeps its last signals away from slots of a plane
    // already partly destroyed.
    _disconnectFromContentItem();
}


void WorkspacePlane::_connectToContentItem()
{
    _contentXConnection = connect(_contentItem, &QQuickItem::xChanged, this,
                                  &WorkspacePlane::_onContentItemTransformChanged);
    _contentYConnection = connect(_contentItem, &QQuickItem::yChanged, this,
                                  &WorkspacePlane::_onContentItemTransformChanged);
    _contentScaleConnection = connect(_contentItem, &QQuickItem::scaleChanged, this,
                                      &WorkspacePlane::_onContentItemTransformChanged);
    _contentDestroyedConnection = connect(_contentItem, &QObject::destroyed, this,
                                          &WorkspacePlane::_oncontentItemDestroyed);
}


void WorkspacePlane::_disconnectFromContentItem()
{
    disconnect(_contentXConnection);
    disconnect(_contentYConnection);
    disconnect(_contentScaleConnection);
    disconnect(_contentDestroyedConnection);
    // This connection exists only while the bounds are computed automatically; disconnecting an
    // empty handle does nothing.
    disconnect(_contentChildrenRectConnection);
}


void WorkspacePlane::_oncontentItemDestroyed()
{
    _disconnectFromContentItem();
    // Clears the pointer before anything can use the dead item. Mapping then returns (0, 0), and
    // the target setters only store their values.
    setcontentItem(nullptr);
}


//
// Properties
//

void WorkspacePlane::setzoomIncrement(double value)
{
    value = std::max(value, s_workspacePlaneMinimumZoomIncrement);
    if (s_workspacePlaneDoublesEqual(_zoomIncrement, value))
        return;
    _zoomIncrement = value;
    Q_EMIT zoomIncrementChanged(value);
}


// A minimum above the maximum is lowered to it, which keeps the limits in the order std::clamp()
// requires. To move the limits from 0.1-4 to 5-10, set the maximum first; otherwise the minimum of
// 5 is cut to 4.
void WorkspacePlane::setminimumZoom(double value)
{
    if (value >= _maximumZoom)
        value = _maximumZoom;
    value = std::max(value, s_workspacePlaneMinimumZoomLimit);
    if (s_workspacePlaneDoublesEqual(_minimumZoom, value))
        return;
    _minimumZoom = value;
    _reclampTargetZoom();
    Q_EMIT minimumZoomChanged(value);
}


// The mirror of setminimumZoom(): a maximum below the minimum is raised to it, so when both limits
// go down the minimum has to be set first.
void WorkspacePlane::setmaximumZoom(double value)
{
    if (value < _minimumZoom)
        value = _minimumZoom;
    value = std::max(value, s_workspacePlaneMinimumZoomLimit);
    if (s_workspacePlaneDoublesEqual(_maximumZoom, value))
        return;
    _maximumZoom = value;
    _reclampTargetZoom();
    Q_EMIT maximumZoomChanged(value);
}


// Scales at once and leaves the origin alone, so the content's own (0, 0) stays in place on the
// plane. zoomTo() instead keeps the point at the plane's centre.
void WorkspacePlane::settargetZoom(double value)
{
    value = std::clamp(value, _minimumZoom, _maximumZoom);
    if (s_workspacePlaneDoublesEqual(_targetZoom, value))
        return;
    _targetZoom = value;
    _writeTargetsImmediately();
    Q_EMIT targetZoomChanged(value);
}


void WorkspacePlane::settargetOriginX(double value)
{
    if (s_workspacePlaneDoublesEqual(_targetOriginX, value))
        return;
    _targetOriginX = value;
    _writeTargetsImmediately();
    Q_EMIT targetOriginXChanged(value);
}


void WorkspacePlane::settargetOriginY(double value)
{
    if (s_workspacePlaneDoublesEqual(_targetOriginY, value))
        return;
    _targetOriginY = value;
    _writeTargetsImmediately();
    Q_EMIT targetOriginYChanged(value);
}


// Records the scale the content item has; it does not scale the content.
void WorkspacePlane::setzoom(double value)
{
    if (s_workspacePlaneDoublesEqual(_zoom, value))
        return;
    _zoom = value;
    Q_EMIT zoomChanged(value);
}


void WorkspacePlane::setoriginX(double value)
{
    if (s_workspacePlaneDoublesEqual(_originX, value))
        return;
    _originX = value;
    Q_EMIT originXChanged(value);
}


void WorkspacePlane::setoriginY(double value)
{
    if (s_workspacePlaneDoublesEqual(_originY, value))
        return;
    _originY = value;
    Q_EMIT originYChanged(value);
}


void WorkspacePlane::setcontentItem(QQuickItem* item)
{
    if (_contentItem == item)
        return;
    _contentItem = item;
    Q_EMIT contentItemChanged(item);
}


void WorkspacePlane::setautomaticallyComputeBounds(bool value)
{
    if (_automaticallyComputeBounds == value)
        return;
    _automaticallyComputeBounds = value;
    // Cut in both cases, so that no second connection can pile up. Switching off keeps the last
    // computed bounds.
    disconnect(_contentChildrenRectConnection);
    if (value && (_contentItem != nullptr)) {
        // The item tracks its children's geometry only once its children rectangle has been asked for.
        (void)_contentItem->childrenRect();
        _contentChildrenRectConnection = connect(_contentItem, &QQuickItem::childrenRectChanged, this,
                                                 &WorkspacePlane::_onContentItemChildrenRectChanged);
        // Before completion only the connection is made; componentComplete() does the first
        // computation.
        if (isComponentComplete()) {
            _computeContentItemChildrenRect();
            _updateVisibleAreaAndSceneBounds();
        }
    }
    Q_EMIT automaticallyComputeBoundsChanged(value);
}


void WorkspacePlane::setcontentItemChildrenRect(const QRectF& value)
{
    // QRectF compares fuzzily.
    if (_contentItemChildrenRect == value)
        return;
    _contentItemChildrenRect = value;
    Q_EMIT contentItemChildrenRectChanged(value);
}


void WorkspacePlane::setvisibleArea(const QRectF& value)
{
    if (_visibleArea == value)
        return;
    _visibleArea = value;
    Q_EMIT visibleAreaChanged(value);
}


void WorkspacePlane::setsceneBounds(const QRectF& value)
{
    if (_sceneBounds == value)
        return;
    _sceneBounds = value;
    Q_EMIT sceneBoundsChanged(value);
}


void WorkspacePlane::setignoreCubicBezierCurvesInBoundingBoxCalculation(bool value)
{
    if (_ignoreCubicBezierCurves == value)
        return;
    _ignoreCubicBezierCurves = value;
    // Without automatic bounds the new filter takes effect at the next fitViewportToItems().
    if (_automaticallyComputeBounds) {
        _computeContentItemChildrenRect();
        _updateVisibleAreaAndSceneBounds();
    }
    Q_EMIT ignoreCubicBezierCurvesInBoundingBoxCalculationChanged(value);
}


void WorkspacePlane::setignoreNonVisibleItemsInBoundingBoxCalculation(bool value)
{
    if (_ignoreNonVisibleItems == value)
        return;
    _ignoreNonVisibleItems = value;
    if (_automaticallyComputeBounds) {
        _computeContentItemChildrenRect();
        _updateVisibleAreaAndSceneBounds();
    }
    Q_EMIT ignoreNonVisibleItemsInBoundingBoxCalculationChanged(value);
}


// Negative margins become 0, and the signal is sent only if the stored value changes. The view
// does not move: margins count from the next request that reads them.
void WorkspacePlane::_storeMargin(double& member, double value, void (WorkspacePlane::*signal)(double))
{
    value = std::max(value, 0.0);
    if (s_workspacePlaneDoublesEqual(member, value))
        return;
    member = value;
    Q_EMIT(this->*signal)(value);
}


void WorkspacePlane::setfitAreaLeftMargin(double value)
{
    _storeMargin(_fitAreaLeftMargin, value, &WorkspacePlane::fitAreaLeftMarginChanged);
}


void WorkspacePlane::setfitAreaTopMargin(double value)
{
    _storeMargin(_fitAreaTopMargin, value, &WorkspacePlane::fitAreaTopMarginChanged);
}


void WorkspacePlane::setfitAreaRightMargin(double value)
{
    _storeMargin(_fitAreaRightMargin, value, &WorkspacePlane::fitAreaRightMarginChanged);
}


void WorkspacePlane::setfitAreaBottomMargin(double value)
{
    _storeMargin(_fitAreaBottomMargin, value, &WorkspacePlane::fitAreaBottomMarginChanged);
}


//
// Mapping and requests
//

QPointF WorkspacePlane::mapToPlane(double x, double y) const
{
    if (_contentItem == nullptr)
        return {};
    // Uses the transform the content has now, so during an animation the result matches what is
    // shown, not the target.
    return mapToItem(_contentItem, QPointF(x, y));
}


QPointF WorkspacePlane::mapFromPlane(double x, double y) const
{
    if (_contentItem == nullptr)
        return {};
    return mapFromItem(_contentItem, QPointF(x, y));
}


void WorkspacePlane::translate(double dx, double dy, bool animated)
{
    // Adds to the target, not to the position shown, so quick successive calls add up: from a
    // target of 100, two steps of 50 end at 200 even while the content is still moving. The
    // distances are in plane units, independent of the zoom.
    _applyTarget(_targetOriginX + dx, _targetOriginY + dy, false, 0.0, animated);
}


void WorkspacePlane::centerOnPosition(double x, double y, bool animated)
{
    // With a width of 800, x = 300 and a target zoom of 2, the origin becomes 400 - 600 = -200,
    // which shows the point at -200 + 300 * 2 = 400, the middle. The fit margins play no part
    // here.
    _applyTarget(width() / 2.0 - x * _targetZoom, height() / 2.0 - y * _targetZoom, false, 0.0, animated);
}


void WorkspacePlane::centerOnItem(QQuickItem* item, bool animated)
{
    if ((item == nullptr) || (_contentItem == nullptr))
        return;
    if (!_contentItem->isAncestorOf(item)) {
        qWarning() << Q_FUNC_INFO << "warning: item" << item << "is not a descendant";
        return;
    }
    // Mapping the item's centre takes in the transforms of the item and of everything between it
    // and the content.
    const QPointF center = item->mapToItem(_contentItem, QPointF(item->width() / 2.0, item->height() / 2.0));
    centerOnPosition(center.x(), center.y(), animated);
}


void WorkspacePlane::resetZoom(bool animated)
{
    zoomTo(1.0, animated);
}


void WorkspacePlane::zoomTo(double zoom, bool animated)
{
    _zoomAboutCenter(zoom, animated);
}


void WorkspacePlane::zoomIn(bool animated)
{
    zoomBy(_zoomIncrement, animated);
}


void WorkspacePlane::zoomOut(bool animated)
{
    if (std::abs(_zoomIncrement) <= s_workspacePlaneEpsilon)
        return;
    // An increment of 1.25 gives a factor of 0.8, so 2 goes to 2.5 and back to 2, unless a zoom
    // limit cut one of the steps.
    zoomBy(1.0 / _zoomIncrement, animated);
}


void WorkspacePlane::zoomBy(double deltaZoom, bool animated)
{
    _zoomAboutCenter(std::clamp(_targetZoom * deltaZoom, _minimumZoom, _maximumZoom), animated);
}


void WorkspacePlane::zoomOn(double deltaZoom, double x, double y, bool animated)
{
    // The factor applies to the target zoom, so steps during an animation multiply. Clamping comes
    // before the origin is computed: at a limit the zoom equals the target and the content does
    // not slide.
    _zoomAboutPoint(std::clamp(_targetZoom * deltaZoom, _minimumZoom, _maximumZoom), x, y, animated);
}


void WorkspacePlane::fitViewportToItems(bool animated, double percentage)
{
    // Computed afresh because the stored rectangle is kept up to date only with automatic bounds.
    _computeContentItemChildrenRect();
    if (_contentItemChildrenRect.isEmpty())
        _applyTarget(0.0, 0.0, true, 1.0, animated);
    else
        fitViewportToArea(_contentItemChildrenRect, animated, percentage);
}


void WorkspacePlane::fitViewportToArea(const QRectF& area, bool animated, double percentage)
{
    if (area.isEmpty() || _planeSizeIsEmpty())
        return;
    const double availableWidth = std::max(width() - _fitAreaLeftMargin - _fitAreaRightMargin, 0.0);
    const double availableHeight = std::max(height() - _fitAreaTopMargin - _fitAreaBottomMargin, 0.0);
    if ((availableWidth <= s_workspacePlaneEpsilon) || (availableHeight <= s_workspacePlaneEpsilon))
        return;

    // The lower bound also keeps the divisions below from dividing by zero.
    const double bounded = std::clamp(percentage, 0.01, 1.0);
    if (!s_workspacePlaneDoublesEqual(bounded, percentage))
        qWarning() << "Percentage" << percentage << "is out of range [0.01, 1]. Value has been clamped to" << bounded;

    // The area fills the fraction `bounded` of the available space.
    const double enlargedWidth = area.width() / bounded;
    const double enlargedHeight = area.height() / bounded;
    if ((enlargedWidth <= s_workspacePlaneEpsilon) || (enlargedHeight <= s_workspacePlaneEpsilon))
        return;

    // The smaller ratio makes both directions fit. For 1000 × 600 available, an area of 400 × 400
    // and 0.8, the enlarged size is 500 × 500, the ratios are 2 and 1.2, and the zoom is 1.2. The
    // area is then 480 high, 80 percent of 600.
    const double zoom = std::clamp(std::min(availableWidth / enlargedWidth, availableHeight / enlargedHeight),
                                   _minimumZoom, _maximumZoom);
    const QPointF center = area.center();
    // Centres in the space between the margins: with a width of 1000 and only a left margin of
    // 200, the middle is 400 + 200 = 600.
    _applyTarget(availableWidth / 2.0 + _fitAreaLeftMargin - zoom * center.x(),
                 availableHeight / 2.0 + _fitAreaTopMargin - zoom * center.y(), true, zoom, animated);
}


void WorkspacePlane::ensureAreaIsVisible(double minimumZoom, const QRectF& area, bool animated)
{
    if (_planeSizeIsEmpty())
        return;
    // The zoom is only raised to the requested minimum, never lowered to it: a target of 0.5 with
    // a minimum of 1 becomes 1, while 3 stays 3, limits permitting. The area's size is not
    // considered, only its centre.
    const double zoom = std::clamp(std::max(_targetZoom, minimumZoom), _minimumZoom, _maximumZoom);
    const QPointF center = area.center();
    _applyTarget(width() / 2.0 + _fitAreaLeftMargin - zoom * center.x(),
                 height() / 2.0 + _fitAreaTopMargin - zoom * center.y(), true, zoom, animated);
}


// Takes over the place and scale the content has after being moved directly; otherwise the next
// relative request would start from outdated targets. The fields are written here because the
// target setters write all three targets back, so updating X would first push the content to the
// old Y.
void WorkspacePlane::interactionFinished()
{
    if (_contentItem == nullptr)
        return;
    const double x = _contentItem->x();
    const double y = _contentItem->y();
    const double zoom = _contentItem->scale();
    if (!s_workspacePlaneDoublesEqual(_targetOriginX, x)) {
        _targetOriginX = x;
        Q_EMIT targetOriginXChanged(x);
    }
    if (!s_workspacePlaneDoublesEqual(_targetOriginY, y)) {
        _targetOriginY = y;
        Q_EMIT targetOriginYChanged(y);
    }
    if (!s_workspacePlaneDoublesEqual(_targetZoom, zoom)) {
        _targetZoom = zoom;
        Q_EMIT targetZoomChanged(zoom);
    }
}


void WorkspacePlane::_applyTarget(double x, double y, bool withZoom, double zoom, bool animated)
{
    const bool sameX = s_workspacePlaneDoublesEqual(x, _targetOriginX);
    const bool sameY = s_workspacePlaneDoublesEqual(y, _targetOriginY);
    const bool sameZoom = !withZoom || s_workspacePlaneDoublesEqual(zoom, _targetZoom);
    // Compares with the targets, not with the content, so repeating a request while its animation
    // runs changes nothing.
    if (sameX && sameY && sameZoom)
        return;

    if (_contentItem != nullptr) {
        if (animated) {
            // Through the property system: behaviours declared in QML animate the move.
            _contentItem->setProperty("x", x);
            _contentItem->setProperty("y", y);
            if (withZoom)
                _contentItem->setProperty("scale", zoom);
        } else {
            _contentItem->setPosition(QPointF(x, y));
            if (withZoom && !sameZoom) {
                _contentItem->setScale(zoom);
                // Shapes that follow their scale on screen follow it in the frame that shows it.
                ZqScreenScaleNotifier::notify(window());
            }
        }
    }

    // The content has its new values before the targets are announced. The targets follow one by
    // one, so a handler of the first signal can still read the previous Y and zoom.
    if (!sameX) {
        _targetOriginX = x;
        Q_EMIT targetOriginXChanged(x);
    }
    if (!sameY) {
        _targetOriginY = y;
        Q_EMIT targetOriginYChanged(y);
    }
    if (!sameZoom) {
        _targetZoom = zoom;
        Q_EMIT targetZoomChanged(zoom);
    }
}


void WorkspacePlane::_writeTargetsImmediately()
{
    if (_contentItem == nullptr)
        return;
    // These direct setters bypass behaviours declared in QML, so the content jumps.
    _contentItem->setPosition(QPointF(_targetOriginX, _targetOriginY));
    _contentItem->setScale(_targetZoom);
}


void WorkspacePlane::_zoomAboutPoint(double zoom, double px, double py, bool animated)
{
    if (s_workspacePlaneDoublesEqual(zoom, _targetZoom) || (_contentItem == nullptr))
        return;
    // The content point under (px, py) now, also in the middle of an animation.
    const QPointF content = mapToItem(_contentItem, QPointF(px, py));
    // Solves origin + content * zoom = point for the origin. At origin 0 and zoom 1 the point 400
    // lies over content 400; zoom 2 gives 400 - 800 = -400, and -400 + 400 * 2 is 400 again.
    _applyTarget(px - content.x() * zoom, py - content.y() * zoom, true, zoom, animated);
}


void WorkspacePlane::_zoomAboutCenter(double zoom, bool animated)
{
    _zoomAboutPoint(zoom, width() / 2.0, height() / 2.0, animated);
}


void WorkspacePlane::_reclampTargetZoom()
{
    // A target within the limits comes back unchanged and nothing moves. A target of 3 under a new
    // maximum of 2 becomes 2 about the plane's centre, without animation.
    _zoomAboutCenter(std::clamp(_targetZoom, _minimumZoom, _maximumZoom), false);
}


//
// Item life
//

void WorkspacePlane::componentComplete()
{
    // The base call must come first, as it is what makes isComponentComplete() true. Earlier
    // changes only set the update flag, and the computation here covers them.
    QQuickItem::componentComplete();
    if (_automaticallyComputeBounds) {
        _computeContentItemChildrenRect();
        _updateVisibleAreaAndSceneBounds();
    } else {
        _updateVisibleArea();
    }
    _dataNeedsUpdate = false;
}


void WorkspacePlane::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Moving the plane within its parent does not change which part of the content it shows.
    if (newGeometry.size() == oldGeometry.size())
        return;
    _dataNeedsUpdate = true;
    if (isComponentComplete())
        polish();
}


// The content item itself must be left out, or it would be made its own parent. Other children are
// moved on arrival, so their coordinates are content coordinates.
void WorkspacePlane::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    // What is declared inside the plane belongs to the content.
    if ((change == QQuickItem::ItemChildAddedChange) && (value.item != nullptr) && (value.item != _contentItem)
        && (_contentItem != nullptr))
        value.item->setParentItem(_contentItem);
}


void WorkspacePlane::updatePolish()
{
    QQuickItem::updatePolish();
    if (!_dataNeedsUpdate)
        return;
    // Cleared before the update, so that a change made by a signal handler can mark the data
    // again.
    _dataNeedsUpdate = false;
    if (_automaticallyComputeBounds)
        _updateVisibleAreaAndSceneBounds();
    else
        _updateVisibleArea();
}


void WorkspacePlane::_onContentItemTransformChanged()
{
    if (_contentItem == nullptr)
        return;
    // Origin and zoom follow at once, while the visible area waits for the polish step. X, Y and
    // scale arrive as separate signals, and waiting avoids an area computed from half a move.
    setoriginX(_contentItem->x());
    setoriginY(_contentItem->y());
    setzoom(_contentItem->scale());
    _dataNeedsUpdate = true;
    if (isComponentComplete())
        polish();
}


void WorkspacePlane::_onContentItemChildrenRectChanged()
{
    if (!isComponentComplete())
        return;
    // The signal serves only as a trigger; the rectangle is computed here because the item's own
    // one ignores the two filters.
    _computeContentItemChildrenRect();
    _updateVisibleAreaAndSceneBounds();
}


//
// Bounds
//

bool WorkspacePlane::_planeSizeIsEmpty() const
{
    return QSizeF(width(), height()).isEmpty();
}


// Unites the rectangles of the direct children only, in content coordinates, so the zoom has no
// influence. Children at (100, 100) and (200, 100), each 50 × 50, give (100, 100) with 150 × 50.
void WorkspacePlane::_computeContentItemChildrenRect()
{
    if (_contentItem == nullptr)
        return;
    QRectF result;
    const QList<QQuickItem*> children = _contentItem->childItems();
    for (QQuickItem* child : children) {
        if (child == nullptr)
            continue;
        if (_ignoreCubicBezierCurves && (qobject_cast<ZqAbstractCubicBezierCurve*>(child) != nullptr))
            continue;
        // isVisible() is the effective state, so a hidden plane makes all its children count as
        // hidden.
        if (_ignoreNonVisibleItems && !child->isVisible())
            continue;
        // Position and size; the child's own transform is not applied.
        const QRectF rect(child->x(), child->y(), child->width(), child->height());
        result = result.isEmpty() ? rect : result.united(rect);
    }
    setcontentItemChildrenRect(result);
}


QRectF WorkspacePlane::_computedVisibleArea() const
{
    if (_planeSizeIsEmpty() || (std::abs(_zoom) <= s_workspacePlaneEpsilon))
        return {};
    // Inverts the view transform for the plane's corner: 800 × 600 with origin (-200, 100) and
    // zoom 2 shows the area at (100, -50) sized 400 × 300.
    return {-_originX / _zoom, -_originY / _zoom, width() / _zoom, height() / _zoom};
}


void WorkspacePlane::_updateVisibleArea()
{
    setvisibleArea(_computedVisibleArea());
}


void WorkspacePlane::_updateVisibleAreaAndSceneBounds()
{
    // Without a size or a usable zoom there is nothing to invert, so the children's rectangle
    // stands in for both values.
    if (_planeSizeIsEmpty() || (std::abs(_zoom) <= s_workspacePlaneEpsilon)) {
        setvisibleArea(_contentItemChildrenRect);
        setsceneBounds(_contentItemChildrenRect);
        return;
    }
    const QRectF visible = _computedVisibleArea();
    setvisibleArea(visible);
    // The scene covers the view as well as the items: a view at (100, -50) of 400 × 300 and items
    // at (0, 0) of 200 × 200 give (0, -50) with 500 × 300.
    setsceneBounds(_contentItemChildrenRect.isEmpty() ? visible : visible.united(_contentItemChildrenRect));
}
