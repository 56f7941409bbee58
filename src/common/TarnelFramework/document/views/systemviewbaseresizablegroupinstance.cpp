/*
 * Keeps a group's box, the scale of its content and the placement of its children consistent while
 * any of them changes. Children live in content coordinates that start at (0, 0), and the margins
 * and the content scale turn these into the group's own coordinates. Most changes end in
 * _updateGeometryData, which derives the minimum size from the children's bounding box, lets the
 * size follow, and then derives the viewport from the size. A moving child is followed between a
 * started and a finished call, which share the growth state, and a resize likewise runs as
 * _startResize, _resize steps and _finishResize.
 */
#include "systemviewbaseresizablegroupinstance.h"

#include <QJsonObject>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include <TarnelFramework/document/views/systemviewjsonmembers_p.h>
#include <TarnelFramework/document/views/systemviewnumbers_p.h>
#include <TarnelFramework/global/tarnelutils.h>

// The viewport is stored under these keys in content units, not as a scale; reading it back
// derives the scale from the group's own size.
const QString SystemViewBaseResizableGroupInstance::JSON_KEY_CHILDREN_VIEWPORT = QStringLiteral("childrenViewport");
const QString SystemViewBaseResizableGroupInstance::JSON_KEY_CHILDREN_VIEWPORT_WIDTH = QStringLiteral("width");
const QString SystemViewBaseResizableGroupInstance::JSON_KEY_CHILDREN_VIEWPORT_HEIGHT = QStringLiteral("height");

namespace {

// Passed as the maximum width and height when a resize ends, to lift the limit that _startResize
// may have set.
constexpr double s_resizableGroupNaN = std::numeric_limits<double>::quiet_NaN();

// Union that keeps children of size 0 (QRectF::united skips empty rectangles).
QRectF s_resizableGroupUnite(const QRectF& box, const QRectF& rect)
{
    // Before the first child the box is a default rectangle. Uniting with it would stretch the
    // result from the origin: a first child at (50, 40) would give a box that starts at (0, 0).
    if (box.isNull())
        return rect;
    return QRectF(QPointF(std::min(box.left(), rect.left()), std::min(box.top(), rect.top())),
                  QPointF(std::max(box.right(), rect.right()), std::max(box.bottom(), rect.bottom())));
}

// Touching edges count as inside, and so does an inner rectangle of width or height 0, which
// QRectF::contains would refuse.
bool s_resizableGroupRectContains(const QRectF& outer, const QRectF& inner)
{
    return (inner.left() >= outer.left()) && (inner.top() >= outer.top()) && (inner.right() <= outer.right())
        && (inner.bottom() <= outer.bottom());
}

// Turns rounding residue into an exact 0, so that callers may compare with == 0 and add the result
// without drifting.
double s_resizableGroupZeroIfTiny(double value)
{
    return SystemViewNumbers::isZero(value) ? 0 : value;
}

} // namespace


SystemViewBaseResizableGroupInstance::SystemViewBaseResizableGroupInstance(const QString& uuid, QObject* parent)
    : SystemViewBaseGroupInstance(uuid, parent)
{
    // The size has to be set before the geometry data, because the viewport is computed from it.
    _initSize(250, 100);
    _initGeometryData();
}


SystemViewBaseResizableGroupInstance::~SystemViewBaseResizableGroupInstance()
{
    // Our own override must run while this part of the object still exists.
    _unsubscribeFromAllChildren();
}


void SystemViewBaseResizableGroupInstance::_initGeometryData()
{
    // With no children the content needs 0 x 0, so the minimum comes from the margins or the group
    // minimum, whichever is larger. The viewport is taken last, as raising the minimum may enlarge
    // the group.
    const QSizeF content = _getContentAreaMinimumSize();
    _safeSetMinimumSize(_getSizeForContentArea(content));
    _childrenViewport = _getContentAreaViewport();
}


// Properties -----------------------------------------------------------------

void SystemViewBaseResizableGroupInstance::setcontentTopMargin(double value)
{
    // Negative margins become 0 before the comparison, so setting -5 on a margin of 0 is no change
    // and emits nothing.
    value = std::max(value, 0.0);
    if (SystemViewNumbers::areEqual(value, _contentTopMargin))
        return;
    _contentTopMargin = value;
    // The margin is stored first because the update reads it, and the signal comes last so that
    // listeners find the minimum size and viewport already adjusted. The other three margin
    // setters keep the same order.
    _updateMinimumHeight();
    Q_EMIT contentTopMarginChanged();
}


void SystemViewBaseResizableGroupInstance::setcontentBottomMargin(double value)
{
    value = std::max(value, 0.0);
    if (SystemViewNumbers::areEqual(value, _contentBottomMargin))
        return;
    _contentBottomMargin = value;
    _updateMinimumHeight();
    Q_EMIT contentBottomMarginChanged();
}


void SystemViewBaseResizableGroupInstance::setcontentLeftMargin(double value)
{
    value = std::max(value, 0.0);
    if (SystemViewNumbers::areEqual(value, _contentLeftMargin))
        return;
    _contentLeftMargin = value;
    _updateGeometryData(true);
    Q_EMIT contentLeftMarginChanged();
}


void SystemViewBaseResizableGroupInstance::setcontentRightMargin(double value)
{
    value = std::max(value, 0.0);
    if (SystemViewNumbers::areEqual(value, _contentRightMargin))
        return;
    _contentRightMargin = value;
    _updateGeometryData(true);
    Q_EMIT contentRightMarginChanged();
}


void SystemViewBaseResizableGroupInstance::setcontentScale(double value)
{
    // The inner setter changes only the scale and its coefficient. Its other callers run their own
    // geometry update afterwards, some of them only once a whole resize is over.
    if (_setcontentScale(value))
        _updateGeometryData(true);
}


bool SystemViewBaseResizableGroupInstance::_setcontentScale(double value)
{
    // The content is never enlarged above scale 1. NaN needs its own test because std::min(NaN,
    // 1.0) returns NaN. A scale of 0 is let through, which is why the code that divides by the
    // scale tests for zero first.
    value = std::isnan(value) ? 1.0 : std::min(value, 1.0);
    if (SystemViewNumbers::areEqual(value, _contentScale))
        return false;
    _contentScale = value;
    const double defaultScale = defaultContentScale();
    // Tells how many times smaller the content is than at the default scale: a default of 0.5 and
    // a scale of 0.25 give 2. If either is zero the ratio has no use and 1 stands in.
    _contentScaleRelativeCoefficient =
        (SystemViewNumbers::isZero(defaultScale) || SystemViewNumbers::isZero(value)) ? 1.0 : defaultScale / value;
    Q_EMIT contentScaleChanged();
    Q_EMIT contentScaleRelativeCoefficientChanged();
    return true;
}


void SystemViewBaseResizableGroupInstance::_setGroupMinimumWidth(double value)
{
    // The group minimum can be raised above the default but not lowered below it.
    _groupMinimumWidth = std::max(value, defaultGroupMinimumWidth());
}


void SystemViewBaseResizableGroupInstance::_setGroupMinimumHeight(double value)
{
    _groupMinimumHeight = std::max(value, defaultGroupMinimumHeight());
}


bool SystemViewBaseResizableGroupInstance::_safeSetMinimumSize(double width, double height)
{
    // The group minimum wins over a smaller request. Both setters run before the results are
    // combined, since || applied to the calls themselves would skip the height whenever the width
    // had changed.
    const bool widthChanged = _setMinimumWidth(std::max(width, _groupMinimumWidth));
    const bool heightChanged = _setMinimumHeight(std::max(height, _groupMinimumHeight));
    return widthChanged || heightChanged;
}


bool SystemViewBaseResizableGroupInstance::cornerResizingPreservesAspectRatio() const
{
    // An empty group that is not a pattern instance can be dragged freely by its corners, as there
    // is no content to keep in proportion.
    return (hasInstances() && canHaveInstances()) || isPatternInstance();
}


void SystemViewBaseResizableGroupInstance::ensureAspectRatio(double ratio)
{
    assert(ratio > 0 && "aspectRatio > 0");
    // A size that is not known yet has no proportion to correct, so it is left alone.
    if (std::isnan(width()) || std::isnan(height()))
        return;
    setsize(_fixSizeToPreserveAspectRatio(width(), height(), ratio, true));
}


void SystemViewBaseResizableGroupInstance::ensureContentAspectRatio(double ratio)
{
    setsize(_fixSizeToPreserveContentAspectRatio(width(), height(), ratio, true));
}


QSizeF SystemViewBaseResizableGroupInstance::_fixSizeToPreserveContentAspectRatio(double width, double height,
                                                                                  double ratio, bool grow) const
{
    assert(ratio > 0 && "aspectRatio > 0");
    // The ratio applies to the area inside the margins, not to the outer box. With margins of 10
    // left and right, 20 on top and 10 below, a 220 x 130 box has a 200 x 100 area; that area is
    // corrected and the margins are added back.
    const double areaWidth = width - _contentLeftMargin - _contentRightMargin;
    const double areaHeight = height - _contentTopMargin - _contentBottomMargin;
    // A side of zero has no usable ratio, so the size is returned unchanged.
    if (SystemViewNumbers::isZero(areaWidth) || SystemViewNumbers::isZero(areaHeight))
        return QSizeF(width, height);
    const QSizeF area = _fixSizeToPreserveAspectRatio(areaWidth, areaHeight, ratio, grow);
    return _getSizeForContentArea(area);
}


// Sizes and spaces -----------------------------------------------------------

QSizeF SystemViewBaseResizableGroupInstance::_getContentAreaSizeForSize(double width, double height) const
{
    // The area is kept at 1 or more in each direction, so that viewports and ratios derived from
    // it stay positive: a width of 15 with side margins of 10 each gives 1, not -5.
    return QSizeF(std::max(width - _contentLeftMargin - _contentRightMargin, 1.0),
                  std::max(height - _contentTopMargin - _contentBottomMargin, 1.0));
}


QRectF SystemViewBaseResizableGroupInstance::_getContentAreaViewport() const
{
    // Dividing by a zero scale would give an infinite viewport, so a unit one is used.
    if (SystemViewNumbers::isZero(_contentScale))
        return QRectF(0, 0, 1, 1);
    const QSizeF area = _getContentAreaSize();
    // The viewport is the part of the content that the area shows, in content units: an area 200
    // wide at scale 0.5 shows 400 units. It has to be recomputed whenever the size, a margin or
    // the scale changes.
    return QRectF(0, 0, area.width() / _contentScale, area.height() / _contentScale);
}


QSizeF SystemViewBaseResizableGroupInstance::_getContentAreaMinimumSize() const
{
    if (!hasInstances())
        return QSizeF(0, 0);
    // Uses the far edges of the box rather than its size, because the content origin stays at 0
    // and the gap before the first child takes room too. Children from 30 to 130 at scale 0.5 need
    // 65, not 50.
    return QSizeF(_childrenBoundingBox.right() * _contentScale, _childrenBoundingBox.bottom() * _contentScale);
}


QSizeF SystemViewBaseResizableGroupInstance::_getSizeForContentArea(double width, double height) const
{
    return QSizeF(_getWidthForContentAreaWidth(width), _getHeightForContentAreaHeight(height));
}


double SystemViewBaseResizableGroupInstance::_getWidthForContentAreaWidth(double width) const
{
    // Reverses _getContentAreaSizeForSize for ordinary sizes. The lower limits differ: a negative
    // area counts as 0 here, whereas an area measured from a size is at least 1.
    return std::max(width, 0.0) + _contentLeftMargin + _contentRightMargin;
}


double SystemViewBaseResizableGroupInstance::_getHeightForContentAreaHeight(double height) const
{
    return std::max(height, 0.0) + _contentTopMargin + _contentBottomMargin;
}


QRectF SystemViewBaseResizableGroupInstance::mapFromContent(const QRectF& rect) const
{
    // The scale is applied first and the margin added after it, so margins are not scaled. At
    // scale 0.5 with a left margin of 10 and a top margin of 20, the content point (100, 40) lands
    // on (60, 40).
    return QRectF(rect.x() * _contentScale + _contentLeftMargin, rect.y() * _contentScale + _contentTopMargin,
                  rect.width() * _contentScale, rect.height() * _contentScale);
}


QPointF SystemViewBaseResizableGroupInstance::mapFromContent(const QPointF& point) const
{
    return QPointF(point.x() * _contentScale + _contentLeftMargin, point.y() * _contentScale + _contentTopMargin);
}


QRectF SystemViewBaseResizableGroupInstance::mapToContent(const QRectF& rect) const
{
    // With a scale of 0 all content falls on one point and the mapping has no inverse, so a null
    // rectangle is returned.
    if (SystemViewNumbers::isZero(_contentScale))
        return QRectF();
    return QRectF((rect.x() - _contentLeftMargin) / _contentScale, (rect.y() - _contentTopMargin) / _contentScale,
                  rect.width() / _contentScale, rect.height() / _contentScale);
}


QPointF SystemViewBaseResizableGroupInstance::mapToContent(const QPointF& point) const
{
    if (SystemViewNumbers::isZero(_contentScale))
        return QPointF(0, 0);
    // Subtracts the margin before dividing, the reverse order of mapFromContent: with margins 10
    // and 20 at scale 0.5, (60, 40) goes back to (100, 40). A position inside the left or top
    // margin gives a negative coordinate.
    return QPointF((point.x() - _contentLeftMargin) / _contentScale, (point.y() - _contentTopMargin) / _contentScale);
}


// Children -------------------------------------------------------------------

bool SystemViewBaseResizableGroupInstance::_geometryDiffers(const QRectF& before) const
{
    // Compares with a tolerance, so rounding noise does not count as a move or a resize.
    const QRectF now = geometry();
    return !SystemViewNumbers::areEqual(now.x(), before.x()) || !SystemViewNumbers::areEqual(now.y(), before.y())
        || !SystemViewNumbers::areEqual(now.width(), before.width())
        || !SystemViewNumbers::areEqual(now.height(), before.height());
}


bool SystemViewBaseResizableGroupInstance::addInstance(SystemViewBaseInstance* instance)
{
    assert(instance != nullptr && "instance");
    // Taken before the base method runs, so that a change made by any of the steps below is
    // noticed, in position as well as in size.
    const QRectF before = geometry();
    const bool added = SystemViewBaseGroupInstance::addInstance(instance);
    // Adding can only extend the bounding box, so uniting it with the new child is enough and the
    // other children need not be measured again.
    if (added)
        _updateChildrenData(instance, true);
    if (_geometryDiffers(before))
        _notifyGeometryChanged();
    return added;
}


bool SystemViewBaseResizableGroupInstance::addInstances(const QList<SystemViewBaseInstance*>& instances)
{
    if (instances.isEmpty())
        return false;
    const QRectF before = geometry();
    const bool added = SystemViewBaseGroupInstance::addInstances(instances);
    if (added)
        _updateChildrenData(instances, true);
    if (_geometryDiffers(before))
        _notifyGeometryChanged();
    return added;
}


bool SystemViewBaseResizableGroupInstance::addInstanceAt(SystemViewBaseInstance* instance, const QPointF& position)
{
    // Calls the base method rather than the override above, which would measure the child at its
    // old position and could enlarge the group for a place the child is about to leave.
    if (!SystemViewBaseGroupInstance::addInstance(instance))
        return false;
    const QPointF contentPosition = mapToContent(position);
    // Unlike a translation, this also places an instance that had no position yet.
    instance->_setPosition(contentPosition);
    const QRectF rect(contentPosition, instance->size());
    // The placement is replayed as a child's move, so that the group grows on whichever side the
    // child sticks out. At scale 0.5 with a left margin of 10, a drop at x = 0 gives content x =
    // -20, and the group extends 10 to the left.
    _childGeometryChangesStarted();
    _childGeometryChanged(rect);
    _clearChildChangeState();
    _emitGeometryChangesFinished();
    return true;
}


bool SystemViewBaseResizableGroupInstance::addInstancesAt(const QList<SystemViewBaseInstance*>& instances,
                                                          const QPointF& position)
{
    if (instances.isEmpty() || !SystemViewBaseGroupInstance::addInstances(instances))
        return false;
    const QPointF contentPosition = mapToContent(position);
    // The instances move as one block: the top-left corner of their common box goes to the
    // requested position, and their distances to each other stay.
    const QRectF box = computeBoundingBox(instances);
    const double dx = contentPosition.x() - box.left();
    const double dy = contentPosition.y() - box.top();
    if (!SystemViewNumbers::isZero(dx) || !SystemViewNumbers::isZero(dy)) {
        for (SystemViewBaseInstance* instance : instances) {
            if (instance == nullptr)
                continue;
            const QRectF rect = instance->geometry();
            instance->_setPosition(rect.x() + dx, rect.y() + dy);
        }
    }
    _childGeometryChangesStarted();
    // One change is reported for the whole block, so the group grows once to hold it instead of
    // once for each instance.
    _childGeometryChanged(QRectF(contentPosition, box.size()));
    _clearChildChangeState();
    _emitGeometryChangesFinished();
    return true;
}


bool SystemViewBaseResizableGroupInstance::removeInstance(SystemViewBaseInstance* instance, bool deleteInstance)
{
    const bool removed = SystemViewBaseGroupInstance::removeInstance(instance, deleteInstance);
    if (!removed)
        return false;
    // An emptied group goes back to the default scale, so that the next children do not inherit a
    // reduction made for earlier ones. This precedes the update below, which uses the scale.
    if (!hasInstances())
        _setcontentScale(defaultContentScale());
    // The full recomputation is needed here, because a removal can shrink the box and the uniting
    // variants can only extend it.
    _updateChildrenData(true);
    return true;
}


void SystemViewBaseResizableGroupInstance::_uniteChildrenBoundingBox(const QRectF& rect)
{
    _childrenBoundingBox = s_resizableGroupUnite(_childrenBoundingBox, rect);
}


void SystemViewBaseResizableGroupInstance::_updateChildrenData(bool notify)
{
    // Measures all children again, the only one of the three variants that can make the box
    // smaller. It is needed after a move or a removal.
    _childrenBoundingBox = computeBoundingBox(instancesList());
    _updateGeometryData(notify);
}


void SystemViewBaseResizableGroupInstance::_updateChildrenData(SystemViewBaseInstance* child, bool notify)
{
    assert(child != nullptr && "newChild");
    _uniteChildrenBoundingBox(child->geometry());
    _updateGeometryData(notify);
}


void SystemViewBaseResizableGroupInstance::_updateChildrenData(const QList<SystemViewBaseInstance*>& children,
                                                               bool notify)
{
    if (children.isEmpty())
        return;
    for (const SystemViewBaseInstance* child : children) {
        if (child != nullptr)
            _uniteChildrenBoundingBox(child->geometry());
    }
    _updateGeometryData(notify);
}


void SystemViewBaseResizableGroupInstance::_updateMinimumHeight()
{
    // Runs the whole pass, width included, since the viewport and a preserved aspect ratio tie the
    // two directions together.
    _updateGeometryData(true);
}


void SystemViewBaseResizableGroupInstance::_updateGeometryData(bool notify)
{
    // While updates are held, the minimum size and the viewport both stay as they were, even if a
    // caller has just changed the children's box, a margin or the scale.
    if (_holdsGeometryUpdates)
        return;
    // The ratio has to be read before the minimum size is raised; afterwards the size may already
    // be distorted and the wrong proportion would be kept.
    const double ratio = _currentAspectRatio();
    const QSizeF sizeBefore = size();

    const QSizeF content = _getContentAreaMinimumSize();
    _safeSetMinimumSize(_getSizeForContentArea(content));

    auto sizeDiffers = [this, &sizeBefore]() {
        return !SystemViewNumbers::areEqual(width(), sizeBefore.width())
            || !SystemViewNumbers::areEqual(height(), sizeBefore.height());
    };
    bool sizeChanged = sizeDiffers();
    // Raising the minimum may have enlarged one side only. The size is then corrected by growing,
    // since shrinking could go below the minimum just set, and the difference is evaluated again
    // afterwards.
    if (sizeChanged && otherResizingPreservesAspectRatio()) {
        const QSizeF fixed = _fixSizeToPreserveAspectRatio(width(), height(), ratio, true);
        _setGeometry(x(), y(), fixed.width(), fixed.height());
        sizeChanged = sizeDiffers();
    }

    // Follows the last possible size change, so that the viewport matches the final size. It is
    // refreshed even when the size stayed the same, because a margin or the scale may have
    // changed.
    _childrenViewport = _getContentAreaViewport();

    // Only the size is compared, as this method keeps the position.
    if (sizeChanged) {
        if (notify)
            _notifyGeometryChanged();
        else
            _emitGeometryChanged();
    }
}


// Following a moving child ---------------------------------------------------

void SystemViewBaseResizableGroupInstance::_clearChildChangeState()
{
    _grownForChild = false;
    _viewportAtChildChangeStart = QRectF();
    _contentShiftX = 0;
    _contentShiftY = 0;
}


void SystemViewBaseResizableGroupInstance::_childGeometryChangesStarted()
{
    // Clearing comes first, because it also wipes the viewport that the next line records.
    _clearChildChangeState();
    _viewportAtChildChangeStart = _childrenViewport;
    // This ratio is used for all growth and shrinking until the next start, so that small errors
    // of successive steps do not add up. A box with a zero side is treated as square.
    _aspectRatioAtChildChangeStart =
        (SystemViewNumbers::isZero(width()) || SystemViewNumbers::isZero(height())) ? 1.0 : width() / height();
    _emitGeometryChangesStarted();
}


void SystemViewBaseResizableGroupInstance::_childGeometryChangesFinished()
{
    _clearChildChangeState();
    _emitGeometryChangesFinished();
}


void SystemViewBaseResizableGroupInstance::_translateChildren(double dx, double dy)
{
    for (SystemViewBaseInstance* child : instancesList())
        _translateInstance(child, dx, dy);
}


QSizeF SystemViewBaseResizableGroupInstance::_growToRatio(double width, double height, double ratio) const
{
    // Written as negated comparisons so that NaN values are rejected as well and the size comes
    // back untouched.
    if (!(ratio > 0) || !(width > SystemViewNumbers::EPSILON) || !(height > SystemViewNumbers::EPSILON))
        return QSizeF(width, height);
    // Lengthens one side and leaves the other: 100 x 50 becomes 150 x 50 for a ratio of 3, and 100
    // x 100 for a ratio of 1. What had to fit therefore still fits.
    if (ratio > width / height)
        width = ratio * height;
    else
        height = width / ratio;
    return QSizeF(width, height);
}


// Takes back room that was added for a moving child, once that child has come back. On each axis
// it undoes a shift of the content first, and only when there is none to undo does it take room
// from the right or the bottom.
void SystemViewBaseResizableGroupInstance::_shrinkBackForChild(bool horizontal, bool vertical)
{
    const QRectF box = _childrenBoundingBox;
    const QRectF viewport = _childrenViewport;
    const QRectF startViewport = _viewportAtChildChangeStart;

    // Children move back by at most what they were shifted and at most the free room before the content.
    double sx = 0;
    // For example, a recorded shift of 30 with the box starting at 20 gives sx = -20, so the first
    // child stops at 0 and 10 of the shift remain for a later step.
    double sy = 0;
    if (horizontal && !SystemViewNumbers::isZero(_contentShiftX))
        sx = -std::max(std::min(_contentShiftX, box.left()), 0.0);
    if (vertical && !SystemViewNumbers::isZero(_contentShiftY))
        sy = -std::max(std::min(_contentShiftY, box.top()), 0.0);

    double rw = 0;
    double rh = 0;
    if (horizontal) {
        // Without a shift to undo, the far edge moves in, but neither past the starting viewport
        // nor into the children: a start of 400, a viewport of 500 and a box ending at 450 give
        // back 50.
        if (SystemViewNumbers::isZero(sx)) {
            if (startViewport.width() < viewport.width())
                rw = std::max(viewport.width() - std::max(startViewport.width(), box.right()), 0.0);
        } else {
            rw = -sx;
        }
    }
    if (vertical) {
        if (SystemViewNumbers::isZero(sy)) {
            if (startViewport.height() < viewport.height())
                rh = std::max(viewport.height() - std::max(startViewport.height(), box.bottom()), 0.0);
        } else {
            rh = -sy;
        }
    }

    const double scale = _contentScale;
    // The children's offsets are in content units, the group's in its parent's. With sx = -20 at
    // scale 0.5 the group moves right by 10 and loses 10 of width, so the children stay where they
    // are seen and so does the right edge.
    const double gx = SystemViewNumbers::isZero(sx) ? 0 : -sx * scale;
    const double gy = SystemViewNumbers::isZero(sy) ? 0 : -sy * scale;
    rw = s_resizableGroupZeroIfTiny(rw * scale);
    rh = s_resizableGroupZeroIfTiny(rh * scale);
    sx = s_resizableGroupZeroIfTiny(sx);
    sy = s_resizableGroupZeroIfTiny(sy);
    if ((sx == 0) && (sy == 0) && (rw == 0) && (rh == 0))
        return;

    QSizeF newSize(width() - rw, height() - rh);
    if (otherResizingPreservesAspectRatio() && ((rw != 0) || (rh != 0)))
        newSize = _growToRatio(newSize.width(), newSize.height(), _aspectRatioAtChildChangeStart);
    _setGeometry(x() + gx, y() + gy, newSize.width(), newSize.height());

    if ((sx != 0) || (sy != 0)) {
        // The children, the remaining shift and the cached box have to change together; otherwise
        // the next step would give the same room back twice or compute the minimum size from an
        // outdated box.
        _translateChildren(sx, sy);
        _contentShiftX += sx;
        _contentShiftY += sy;
        _childrenBoundingBox.translate(sx, sy);
    }
    _updateGeometryData(false);

    // Compared after the update above, which refreshes the viewport. The growth counts as undone
    // only when the viewport has its starting size and no shift remains.
    const bool backToStartViewport = SystemViewNumbers::areEqual(_childrenViewport.width(), startViewport.width())
        && SystemViewNumbers::areEqual(_childrenViewport.height(), startViewport.height());
    if (backToStartViewport && SystemViewNumbers::isZero(_contentShiftX) && SystemViewNumbers::isZero(_contentShiftY))
        _grownForChild = false;
}


void SystemViewBaseResizableGroupInstance::_childGeometryChanged(const QRectF& newGeometry)
{
    // The group sets this flag around its own moves of children, here and in _resize and
    // _fitToContent, so that such a move reported back is not taken for a user's and answered with
    // more growth.
    if (_movingChildren)
        return;
    _movingChildren = true;
    const QRectF geometryBefore = geometry();
    const QRectF boxBefore = _childrenBoundingBox;
    const QRectF viewport = _childrenViewport;

    if (s_resizableGroupRectContains(viewport, newGeometry)) {
        // The child fits, so no growth is needed. Room is given back only if an earlier step grew
        // the group and some edge of the box has moved inward; a box that stayed or widened leaves
        // the size alone.
        _updateChildrenData(false);
        const QRectF box = _childrenBoundingBox;
        const bool boxDidNotShrink = (box.left() <= boxBefore.left()) && (box.top() <= boxBefore.top())
            && (box.right() >= boxBefore.right()) && (box.bottom() >= boxBefore.bottom());
        if (_grownForChild && !boxDidNotShrink)
            _shrinkBackForChild(true, true);
    } else {
        const QPointF topLeft = newGeometry.topLeft();
        const QPointF bottomRight = newGeometry.bottomRight();
        // The viewport starts at 0, so a negative coordinate means the child sticks out to the
        // left or above.
        const bool outLeft = topLeft.x() < 0;
        const bool outTop = topLeft.y() < 0;
        // An axis that overflows must not be shrunk later in this call, as that would remove the
        // room just added.
        bool horizontalOverflow = outLeft || (bottomRight.x() > viewport.right());
        bool verticalOverflow = outTop || (bottomRight.y() > viewport.bottom());

        if (outLeft || outTop) {
            // Grow to the left or upward; the content shifts the other way and keeps its place in the parent.
            const double scale = _contentScale;
            // With a child at x = -40 and scale 0.5, dx is -20 and cx is 40: the group moves 20 to
            // the left and becomes 20 wider, while all children, the moving one included, shift by
            // 40, which puts that child at 0.
            double dx = outLeft ? topLeft.x() * scale : 0;
            double dy = outTop ? topLeft.y() * scale : 0;
            double cx = outLeft ? -topLeft.x() : 0;
            double cy = outTop ? -topLeft.y() : 0;
            QSizeF newSize(width() - dx, height() - dy);
            // Keeping the ratio may lengthen a side further. If the child is out on the left or
            // top, the extra goes to that same side and the shift grows with it; otherwise it goes
            // to the right or bottom, and the axis is marked as overflowing so that it is not
            // taken back below.
            if (otherResizingPreservesAspectRatio()) {
                const QSizeF fixed = _growToRatio(newSize.width(), newSize.height(), _aspectRatioAtChildChangeStart);
                const double extraWidth = fixed.width() - newSize.width();
                const double extraHeight = fixed.height() - newSize.height();
                if (!SystemViewNumbers::isZero(extraWidth)) {
                    if (outLeft) {
                        dx -= extraWidth;
                        if (!SystemViewNumbers::isZero(scale))
                            cx += extraWidth / scale;
                    } else {
                        horizontalOverflow = true;
                    }
                }
                if (!SystemViewNumbers::isZero(extraHeight)) {
                    if (outTop) {
                        dy -= extraHeight;
                        if (!SystemViewNumbers::isZero(scale))
                            cy += extraHeight / scale;
                    } else {
                        verticalOverflow = true;
                    }
                }
                newSize = fixed;
            }
            // Remembered so that _shrinkBackForChild can undo exactly this shift when the child
            // returns.
            _contentShiftX += cx;
            _contentShiftY += cy;
            _setGeometry(x() + dx, y() + dy, newSize.width(), newSize.height());
            _translateChildren(cx, cy);
        }

        // Growth to the right or downward comes from the minimum size.
        _updateChildrenData(false);

        // The flag still tells about earlier steps here, so the first overflow does not shrink
        // anything. This serves a diagonal move that leaves on one axis while it comes back on the
        // other. The axis examined was not shifted in this call, so the old and new boxes can be
        // compared directly.
        if (_grownForChild) {
            const QRectF box = _childrenBoundingBox;
            if (!horizontalOverflow) {
                if ((box.left() > boxBefore.left()) || (box.right() < boxBefore.right()))
                    _shrinkBackForChild(true, false);
            } else if (!verticalOverflow) {
                if ((box.top() > boxBefore.top()) || (box.bottom() < boxBefore.bottom()))
                    _shrinkBackForChild(false, true);
            }
        }
        _grownForChild = true;
    }

    // Reset before the signal, so that a child moved by a listener is followed normally. The
    // comparison covers the position too, which _updateGeometryData does not check.
    _movingChildren = false;
    if (_geometryDiffers(geometryBefore))
        _emitGeometryChanged();
}


// Resizing and fitting -------------------------------------------------------

void SystemViewBaseResizableGroupInstance::_startResize(QQuickItem::TransformOrigin origin)
{
    // A corner drag scales the content instead of cropping it. The area and the scale are recorded
    // here because each step is computed from the start and not from the previous step, which
    // keeps rounding errors from piling up.
    if (TarnelUtils::isCorner(origin)) {
        const QSizeF area = _getContentAreaSize();
        _contentAreaAtResizeStart = area;
        _contentScaleAtResizeStart = _contentScale;
        if (SystemViewNumbers::isZero(area.height()) || !cornerResizingPreservesAspectRatio()) {
            _cornerResizePreservesContentRatio = false;
            setminimumSize(_groupMinimumWidth, _groupMinimumHeight);
            return;
        }
        _cornerResizePreservesContentRatio = true;
        _contentRatioAtResizeStart = area.width() / area.height();
        // The room needed by the children is left out of this minimum on purpose: the content
        // shrinks with the box, and the usual minimum would stop the drag as soon as the children
        // filled the area.
        setminimumSize(_fixSizeToPreserveContentAspectRatio(_groupMinimumWidth, _groupMinimumHeight,
                                                            _contentRatioAtResizeStart, true));
        // The box may grow until its content reaches scale 1; a content at scale 0 has no such limit.
        if (hasInstances() && !SystemViewNumbers::isZero(_contentScale))
            setmaximumSize(_getSizeForContentArea(area / _contentScale));
        return;
    }

    const QRectF viewport = _childrenViewport;
    const QRectF box = _childrenBoundingBox;
    // Only the top and left edges need a special minimum. For the right and bottom edges the usual
    // one already fits, as it ends at the children's far edges.
    switch (origin) {
    case QQuickItem::Top:
        if (!hasInstances()) {
            _setMinimumHeight(_groupMinimumHeight);
        } else {
            // Measured from the first child to the far edge of the viewport, since the empty space
            // after the children stays when the top edge moves. A viewport 300 high with the box
            // starting at 40 needs 130 at scale 0.5, plus the margins.
            setminimumHeight(std::max(_groupMinimumHeight, std::max((viewport.height() - box.top()) * _contentScale, 0.0)
                                                               + _contentTopMargin + _contentBottomMargin));
        }
        break;
    case QQuickItem::Left:
        if (!hasInstances()) {
            setminimumWidth(_groupMinimumWidth);
        } else {
            setminimumWidth(std::max(_groupMinimumWidth, std::max((viewport.width() - box.left()) * _contentScale, 0.0)
                                                             + _contentLeftMargin + _contentRightMargin));
        }
        break;
    default:
        break;
    }
}


void SystemViewBaseResizableGroupInstance::_resize(QQuickItem::TransformOrigin origin, double x, double y,
                                                   double width, double height)
{
    if (TarnelUtils::isCorner(origin)) {
        if (_cornerResizePreservesContentRatio) {
            // Passes false for growing, so that the corrected box stays within the size asked for.
            // The differences then tell how far the position must move for a drag from the left or
            // the top.
            const QSizeF fixed = _fixSizeToPreserveContentAspectRatio(width, height, _contentRatioAtResizeStart, false);
            const double dw = width - fixed.width();
            const double dh = height - fixed.height();
            if (!SystemViewNumbers::isZero(dw) || !SystemViewNumbers::isZero(dh)) {
                // The corner opposite to the dragged one stays in place.
                if ((origin == QQuickItem::TopLeft) || (origin == QQuickItem::BottomLeft))
                    x += dw;
                if ((origin == QQuickItem::TopLeft) || (origin == QQuickItem::TopRight))
                    y += dh;
                width = fixed.width();
                height = fixed.height();
            }
        }
        // Applied before the area is measured, so that the scale follows the size the group really
        // took.
        _setGeometry(x, y, width, height);
        if (hasInstances()) {
            const QSizeF area = _getContentAreaSize();
            const QSizeF startArea = _contentAreaAtResizeStart;
            const double widthRatio =
                SystemViewNumbers::isZero(startArea.width()) ? 1.0 : area.width() / startArea.width();
            const double heightRatio =
                SystemViewNumbers::isZero(startArea.height()) ? 1.0 : area.height() / startArea.height();
            // The smaller ratio is used so that the content fits in both directions. From a 200 x
            // 100 area at scale 0.5 to a 100 x 60 area, this gives min(0.5, 0.6) * 0.5 = 0.25.
            _setcontentScale(std::min(widthRatio, heightRatio) * _contentScaleAtResizeStart);
        }
        return;
    }

    switch (origin) {
    case QQuickItem::Top:
    case QQuickItem::Left:
    case QQuickItem::Right:
    case QQuickItem::Bottom:
        if (hasInstances() && !SystemViewNumbers::isZero(_contentScale)) {
            // Children keep their place in the parent while the edge moves.
            _movingChildren = true;
            if (origin == QQuickItem::Left) {
                // The accessor gives the old position and the parameter the new one, so this has
                // to precede _setGeometry. Moving the left edge from 100 to 80 at scale 0.5 adds
                // 40 to each child's x, which cancels the group's move.
                const double shift = (this->x() - x) / _contentScale;
                for (SystemViewBaseInstance* child : instancesList())
                    child->setx(child->x() + shift);
            } else if (origin == QQuickItem::Top) {
                const double shift = (this->y() - y) / _contentScale;
                for (SystemViewBaseInstance* child : instancesList())
                    child->sety(child->y() + shift);
            }
            _movingChildren = false;
        }
        _setGeometry(x, y, width, height);
        break;
    default:
        break;
    }
}


void SystemViewBaseResizableGroupInstance::_finishResize(QQuickItem::TransformOrigin origin)
{
    // The limit set for a corner drag applies only during that drag and would otherwise block
    // later growth.
    if (_setMaximumWidth(s_resizableGroupNaN))
        _notifyGeometryChanged();
    if (_setMaximumHeight(s_resizableGroupNaN))
        _notifyGeometryChanged();

    if (TarnelUtils::isCorner(origin)) {
        _cornerResizePreservesContentRatio = false;
        _contentScaleAtResizeStart = 1;
        _contentAreaAtResizeStart = QSizeF();
        // Brings back the minimum that takes the children into account, now at the new scale,
        // together with the matching viewport.
        _updateGeometryData(false);
        return;
    }
    switch (origin) {
    case QQuickItem::Top:
    case QQuickItem::Left:
        // A top or left drag has moved the children in content coordinates without updating the
        // cached box, so they are measured again. A right or bottom drag leaves them in place, and
        // the size pass is enough.
        _updateChildrenData(false);
        break;
    case QQuickItem::Right:
    case QQuickItem::Bottom:
        _updateGeometryData(false);
        break;
    default:
        break;
    }
}


// Removes the free space around the children, or brings an empty group to its minimum size.
// Returns false when there is nothing to change.
bool SystemViewBaseResizableGroupInstance::_fitToContent()
{
    if (!hasInstances()) {
        QSizeF target(_groupMinimumWidth, _groupMinimumHeight);
        if (otherResizingPreservesAspectRatio())
            target = _fixSizeToPreserveCurrentAspectRatio(target.width(), target.height(), true);
        // A positive difference means the group shrinks, and half of it goes to each side: from
        // 250 to 100 wide, x moves by 75.
        const double dw = width() - target.width();
        const double dh = height() - target.height();
        if (SystemViewNumbers::isZero(dw) && SystemViewNumbers::isZero(dh))
            return false;
        // Shrinks or grows around the centre.
        _setGeometry(x() + s_resizableGroupZeroIfTiny(dw) / 2, y() + s_resizableGroupZeroIfTiny(dh) / 2,
                     target.width(), target.height());
    } else {
        const QRectF box = _childrenBoundingBox;
        const QRectF viewport = _childrenViewport;
        const double scale = _contentScale;
        const bool moveContent = !SystemViewNumbers::isZero(box.left()) || !SystemViewNumbers::isZero(box.top());
        // Free room after the children. It is negative when they stick out; that case is ignored
        // in the width and height changes below and left to the minimum size in the final update.
        const double freeRight = viewport.right() - box.right();
        const double freeBottom = viewport.bottom() - box.bottom();
        if (!moveContent && SystemViewNumbers::isZero(freeRight) && SystemViewNumbers::isZero(freeBottom))
            return false;
        // The space before the children is removed by moving the group's corner onto them. For a
        // box from 40 to 200 in a viewport 300 wide at scale 0.5, gx is 20 and the width changes
        // by -20 - 50 = -70, leaving the 80 that the children need.
        const double gx = s_resizableGroupZeroIfTiny(box.left() * scale);
        const double gy = s_resizableGroupZeroIfTiny(box.top() * scale);
        const double widthChange = -gx - ((freeRight > SystemViewNumbers::EPSILON) ? freeRight * scale : 0);
        const double heightChange = -gy - ((freeBottom > SystemViewNumbers::EPSILON) ? freeBottom * scale : 0);
        QSizeF newSize(std::max(width() + widthChange, _groupMinimumWidth),
                       std::max(height() + heightChange, _groupMinimumHeight));
        if (otherResizingPreservesAspectRatio()
            && (!SystemViewNumbers::isZero(widthChange) || !SystemViewNumbers::isZero(heightChange)))
            newSize = _fixSizeToPreserveCurrentAspectRatio(newSize.width(), newSize.height(), true);
        if (moveContent) {
            // Without the flag, these moves could be followed as if a child had been dragged, and
            // the group would be resized in the middle of the fit.
            _movingChildren = true;
            _translateChildren(-box.left(), -box.top());
            _movingChildren = false;
        }
        _setGeometry(x() + gx, y() + gy, newSize.width(), newSize.height());
        // The children were moved to the origin without being measured again. The cached box has
        // to follow before the update below, which takes the minimum size from its far edges.
        _childrenBoundingBox.moveTopLeft(QPointF(0, 0));
    }
    _updateGeometryData(true);
    return true;
}


// JSON -----------------------------------------------------------------------

QJsonObject SystemViewBaseResizableGroupInstance::exportToJsonObject(bool includeChildren) const
{
    QJsonObject json = SystemViewBaseGroupInstance::exportToJsonObject(includeChildren);
    // An empty group has no content whose scale would need restoring, so its viewport is not
    // written.
    if (hasInstances() && canHaveInstances()) {
        QJsonObject viewport;
        viewport.insert(JSON_KEY_CHILDREN_VIEWPORT_WIDTH, _childrenViewport.width());
        viewport.insert(JSON_KEY_CHILDREN_VIEWPORT_HEIGHT, _childrenViewport.height());
        json.insert(JSON_KEY_CHILDREN_VIEWPORT, viewport);
    }
    return json;
}


void SystemViewBaseResizableGroupInstance::_initGeometryFromJson(const QJsonObject& json,
                                                                 QList<JsonDocumentError>* errors,
                                                                 const QString& jsonPath)
{
    SystemViewBaseGroupInstance::_initGeometryFromJson(json, errors, jsonPath);
    // Settles the minimum size before the area is measured further down; a scale derived from an
    // area that is still to grow would be wrong.
    _updateGeometryData(true);
    const QJsonValue value = SystemViewJsonMembersScope::value(json, JSON_KEY_CHILDREN_VIEWPORT);
    if (!value.isObject())
        return;
    const QJsonObject viewport = value.toObject();
    // A missing or non-numeric member reads as 0 and a negative one is raised to 0; both then end
    // at the zero test below, which keeps the current scale and avoids a division by zero.
    const double viewportWidth =
        SystemViewNumbers::bounded(std::max(viewport.value(JSON_KEY_CHILDREN_VIEWPORT_WIDTH).toDouble(), 0.0));
    const double viewportHeight =
        SystemViewNumbers::bounded(std::max(viewport.value(JSON_KEY_CHILDREN_VIEWPORT_HEIGHT).toDouble(), 0.0));
    if (SystemViewNumbers::isZero(viewportWidth) || SystemViewNumbers::isZero(viewportHeight))
        return;
    const QSizeF area = _getContentAreaSize();
    // The smaller quotient makes the stored viewport fit in both directions: an area of 200 x 100
    // and a viewport of 400 x 250 give min(0.5, 0.4) = 0.4. The viewport is then derived again
    // from that scale and may come out wider than the stored one, here 500 x 250.
    if (_setcontentScale(std::min(area.width() / viewportWidth, area.height() / viewportHeight)))
        _updateGeometryData(true);
}


bool SystemViewBaseResizableGroupInstance::_restoreSystemViewData(const QRectF& rect, double z, double contentScale)
{
    const bool rectChanged = SystemViewBaseGroupInstance::_restoreSystemViewData(rect, z, contentScale);
    // NaN means that no scale was given. It is tested here because _setcontentScale would turn it
    // into 1 and lose the current scale.
    const bool scaleChanged = !std::isnan(contentScale) && _setcontentScale(contentScale);
    if (rectChanged || scaleChanged)
        _updateChildrenData(true);
    // Passes on the base method's result, so a change of scale alone updates the children's data
    // but still returns false.
    return rectChanged;
}
