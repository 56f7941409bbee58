/*
 * Keeps what instances in a system view have in common: geometry and its limits, state flags,
 * place in the tree of groups, coordinate mapping and JSON form. The public size, position and
 * limit setters hand over to underscored ones, which store the value, emit the property signals
 * and return whether the geometry moved; if so, the subscribed group is called and then the
 * geometry signals go out as started, changed, finished. Drags and resizes spread these three
 * steps over several calls, so each start needs its finish. NaN marks a coordinate or limit that
 * is not set. The parent group is the QObject parent, and tree queries and mappings climb through
 * it.
 */
#include "systemviewbaseinstance.h"
#include "systemview.h"

#include <QDebug>
#include <QJSEngine>
#include <QtCore/private/qobject_p.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include <TarnelFramework/document/views/systemviewbasegroupinstance.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewjsonmembers_p.h>
#include <TarnelFramework/document/views/systemviewnumbers_p.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/global/tarnelutils.h>

// These keys are used both to write and to read an instance, so renaming one makes objects already
// saved lose that member on loading.
const QString SystemViewBaseInstance::JSON_KEY_UUID = QStringLiteral("uuid");
const QString SystemViewBaseInstance::JSON_KEY_NAME = QStringLiteral("name");
const QString SystemViewBaseInstance::JSON_KEY_X = QStringLiteral("x");
const QString SystemViewBaseInstance::JSON_KEY_Y = QStringLiteral("y");
const QString SystemViewBaseInstance::JSON_KEY_Z = QStringLiteral("z");
const QString SystemViewBaseInstance::JSON_KEY_WIDTH = QStringLiteral("width");
const QString SystemViewBaseInstance::JSON_KEY_HEIGHT = QStringLiteral("height");
const QString SystemViewBaseInstance::JSON_KEY_LOCKED = QStringLiteral("locked");

namespace {
// Stands for not set. NaN differs even from itself, so test it with SystemViewNumbers::isSet() and
// not with ==.
constexpr double s_baseInstanceNaN = std::numeric_limits<double>::quiet_NaN();
// Siblings closer than this horizontally count as overlapping (room for the IO labels).
constexpr double s_baseInstanceOverlapMargin = 11;
} // namespace


SystemViewBaseInstance::SystemViewBaseInstance(const QString& uuid, QObject* parent)
    : QObject(parent)
    , _uuid(uuid)
    , _x(s_baseInstanceNaN)
    , _y(s_baseInstanceNaN)
    , _z(s_baseInstanceNaN)
    , _minimumWidth(s_baseInstanceNaN)
    , _maximumWidth(s_baseInstanceNaN)
    , _minimumHeight(s_baseInstanceNaN)
    , _maximumHeight(s_baseInstanceNaN)
{
    // Checked in builds with assertions; elsewhere an empty uuid passes and initFromJsonObject()
    // fills it from the JSON.
    assert(!uuid.isEmpty() && "UUID can not be empty");
    // Keeps the QML engine from garbage collecting an instance that was handed to script code; its
    // lifetime stays with the C++ side.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    // An instance's QObject children (its IOs, services, triggers, child instances and links) are its own
    // parts, made and deleted by its own code: nothing here handles child events, and a file of thousands of
    // instances would send one event per part at load and another at unload.
    QObjectPrivate::get(this)->receiveChildEvents = false;
    _creationIndex = SystemDocumentHandler::instance().getNewSystemViewInstanceIndex();
}


void SystemViewBaseInstance::_notifyIsPatternInstanceChanged()
{
    // The hook runs before the signal, so listeners see the state it leaves. A blocked QObject
    // emits nothing anyway; testing signalsBlocked() just saves the call.
    _onIsPatternInstanceChanged();
    if (!signalsBlocked())
        Q_EMIT isPatternInstanceChanged();
}


void SystemViewBaseInstance::_onIsPatternInstanceChanged()
{
    // canBeResized() depends on isPatternInstance(), so its listeners must be told as well.
    if (!signalsBlocked())
        Q_EMIT canBeResizedChanged();
}


void SystemViewBaseInstance::notifyHasARunningAgentAncestorChanged()
{
    _onHasARunningAgentAncestorChanged();
    Q_EMIT hasARunningAgentAncestorChanged();
}


SystemViewBaseInstance::~SystemViewBaseInstance()
{
    // Deleted while its group lists it: the group's children list does not watch each child's destruction.
    // A group that is itself past its own part of the destruction (deleting its QObject children) is no
    // longer seen as a group, and has emptied its list before.
    if (SystemViewBaseGroupInstance* group = parentGroup()) {
        // The set of instances being deleted exists at some times only, hence the null test.
        // Leaving this pointer in it would let the group reach a destroyed object.
        if (group->_instancesBeingDeleted != nullptr)
            group->_instancesBeingDeleted->remove(this);
        if (auto* children = group->_instances.madeModel())
            children->itemDestroyed(this);
    }
    // Undoes the _notePointingInstance() made by setsystemView(), so the view keeps no pointer to
    // a dead instance.
    if (_systemView != nullptr)
        _systemView->_forgetPointingInstance(this);
    // Deleted without being taken out of the view it is registered in.
    if (_registeredView != nullptr)
        _registeredView->_onRegisteredInstanceDestroyed(this);
}


// Geometry -------------------------------------------------------------------

void SystemViewBaseInstance::setx(double value)
{
    // Setting x, y or z alone emits that property's signal and nothing else: the subscribed group
    // is not called. Use setposition() when the group has to follow the move.
    if (SystemViewNumbers::areEqual(_x, value))
        return;
    _x = value;
    Q_EMIT xChanged();
}


void SystemViewBaseInstance::sety(double value)
{
    if (SystemViewNumbers::areEqual(_y, value))
        return;
    _y = value;
    Q_EMIT yChanged();
}


void SystemViewBaseInstance::setz(double value)
{
    if (SystemViewNumbers::areEqual(_z, value))
        return;
    _z = value;
    Q_EMIT zChanged();
}


void SystemViewBaseInstance::setwidth(double value)
{
    // The notification depends on the width after the limits, not on the value asked for.
    if (_setWidth(value))
        _notifyGeometryChanged();
}


void SystemViewBaseInstance::setheight(double value)
{
    if (_setHeight(value))
        _notifyGeometryChanged();
}


void SystemViewBaseInstance::setposition(double x, double y)
{
    // Both coordinates share one notification, and an unset one leaves its axis where it is.
    if (_setPosition(x, y))
        _notifyGeometryChanged();
}


void SystemViewBaseInstance::setsize(double width, double height)
{
    // One notification covers both dimensions, so the group does not react to a half-changed size.
    if (_setSize(width, height))
        _notifyGeometryChanged();
}


void SystemViewBaseInstance::setminimumWidth(double value)
{
    // A new limit is announced by its own signals; the geometry notification follows only when the
    // limit forced the size to change.
    if (_setMinimumWidth(value))
        _notifyGeometryChanged();
}


void SystemViewBaseInstance::setminimumHeight(double value)
{
    if (_setMinimumHeight(value))
        _notifyGeometryChanged();
}


void SystemViewBaseInstance::setminimumSize(double width, double height)
{
    if (_setMinimumSize(width, height))
        _notifyGeometryChanged();
}


void SystemViewBaseInstance::setmaximumWidth(double value)
{
    if (_setMaximumWidth(value))
        _notifyGeometryChanged();
}


void SystemViewBaseInstance::setmaximumHeight(double value)
{
    if (_setMaximumHeight(value))
        _notifyGeometryChanged();
}


void SystemViewBaseInstance::setmaximumSize(double width, double height)
{
    if (_setMaximumSize(width, height))
        _notifyGeometryChanged();
}


void SystemViewBaseInstance::restoreGeometry(const QRectF& rect, bool notify)
{
    // The two NaN arguments mean that z and the content scale are left alone.
    restoreSystemViewData(rect, s_baseInstanceNaN, s_baseInstanceNaN, notify);
}


void SystemViewBaseInstance::restoreGeometryAndZ(const QRectF& rect, double z, bool notify)
{
    restoreSystemViewData(rect, z, s_baseInstanceNaN, notify);
}


void SystemViewBaseInstance::restoreGeometryAndContentScale(const QRectF& rect, double contentScale, bool notify)
{
    restoreSystemViewData(rect, s_baseInstanceNaN, contentScale, notify);
}


void SystemViewBaseInstance::restoreSystemViewData(const QRectF& rect, double z, double contentScale, bool notify)
{
    // With notify false the property signals still go out, but the group is not called and the
    // geometry signals are not emitted. A change of z alone does not notify either, as it is not
    // part of the result.
    if (_restoreSystemViewData(rect, z, contentScale) && notify)
        _notifyGeometryChanged();
}


// The content scale has no use at this level. The size is written as given, without the minimum
// and maximum that setsize() applies.
bool SystemViewBaseInstance::_restoreSystemViewData(const QRectF& rect, double z, double contentScale)
{
    Q_UNUSED(contentScale)
    if (SystemViewNumbers::isSet(z))
        setz(z);
    return _setGeometry(rect.x(), rect.y(), rect.width(), rect.height());
}


QRectF SystemViewBaseInstance::boundingRect() const
{
    // Local coordinates: the origin is the instance's own top left corner, whatever its position.
    return QRectF(0, 0, _width, _height);
}


QRectF SystemViewBaseInstance::geometry() const
{
    // An unset coordinate counts as 0 here, so the rectangle can take part in unions and
    // intersections, which a NaN would spoil.
    return QRectF(SystemViewNumbers::isSet(_x) ? _x : 0, SystemViewNumbers::isSet(_y) ? _y : 0, _width, _height);
}


// Null entries are skipped, and a list without any instance gives a null rectangle. A child of
// size 0 at (10, 10) and one of 30 by 40 at (50, 20) give (10, 10)-(80, 60).
QRectF SystemViewBaseInstance::computeBoundingBox(const QList<SystemViewBaseInstance*>& instances)
{
    // Not QRectF::united(): it skips empty rectangles, and a child of size 0 still has a place.
    bool found = false;
    // These zeros are placeholders: the first instance overwrites them, otherwise the box would
    // reach to the origin.
    double left = 0, top = 0, right = 0, bottom = 0;
    for (const SystemViewBaseInstance* instance : instances) {
        if (instance == nullptr)
            continue;
        const QRectF rect = instance->geometry();
        if (!found) {
            left = rect.left();
            top = rect.top();
            right = rect.right();
            bottom = rect.bottom();
            found = true;
        } else {
            left = std::min(left, rect.left());
            top = std::min(top, rect.top());
            right = std::max(right, rect.right());
            bottom = std::max(bottom, rect.bottom());
        }
    }
    return found ? QRectF(QPointF(left, top), QPointF(right, bottom)) : QRectF();
}


bool SystemViewBaseInstance::isOverlappedBySiblings() const
{
    const SystemViewBaseGroupInstance* group = parentGroup();
    // With fewer than two children there is no sibling to test.
    if ((group == nullptr) || (group->instancesList().count() < 2))
        return false;
    // Both rectangles are widened by 11 on each side, so a horizontal gap of 20 still counts as an
    // overlap and one of 22 does not. Vertically the rectangles must really overlap.
    const QRectF ownRect = geometry().adjusted(-s_baseInstanceOverlapMargin, 0, s_baseInstanceOverlapMargin, 0);
    for (const SystemViewBaseInstance* sibling : group->instancesList()) {
        // Siblings with a lower z lie beneath and are ignored; an equal z counts. Comparisons with
        // NaN are false, so an unset z on either side does not exclude a sibling.
        if ((sibling == this) || (sibling->z() < _z))
            continue;
        const QRectF rect =
            sibling->geometry().adjusted(-s_baseInstanceOverlapMargin, 0, s_baseInstanceOverlapMargin, 0);
        if (rect.intersects(ownRect))
            return true;
    }
    return false;
}


// Brings the present width back within the limits after one of them changed. With a width of 100,
// a new minimum of 120 gives 120 and returns true; a minimum of 80 leaves it and returns false.
bool SystemViewBaseInstance::_applyWidthLimits()
{
    double width = _width;
    if (SystemViewNumbers::isSet(_minimumWidth))
        width = std::max(width, _minimumWidth);
    // Applied after the minimum, so the maximum wins if the two ever conflict. A negative maximum
    // means no limit.
    if (SystemViewNumbers::isSet(_maximumWidth) && (_maximumWidth >= 0))
        width = std::min(width, _maximumWidth);
    if (SystemViewNumbers::areEqual(width, _width))
        return false;
    _width = width;
    if (!signalsBlocked())
        Q_EMIT widthChanged();
    return true;
}


// The height follows the same steps as the width.
bool SystemViewBaseInstance::_applyHeightLimits()
{
    double height = _height;
    if (SystemViewNumbers::isSet(_minimumHeight))
        height = std::max(height, _minimumHeight);
    if (SystemViewNumbers::isSet(_maximumHeight) && (_maximumHeight >= 0))
        height = std::min(height, _maximumHeight);
    if (SystemViewNumbers::areEqual(height, _height))
        return false;
    _height = height;
    if (!signalsBlocked())
        Q_EMIT heightChanged();
    return true;
}


bool SystemViewBaseInstance::_setWidth(double value)
{
    // An unset width means no change asked for, which lets setsize() alter one dimension and keep
    // the other.
    if (!SystemViewNumbers::isSet(value) || SystemViewNumbers::areEqual(value, _width))
        return false;
    const double previous = _width;
    // With limits of 50 and 120, asking for 150 stores 120. Asking for 150 again computes 120 once
    // more, matches the previous width, and returns false without a signal.
    _width = value;
    if (SystemViewNumbers::isSet(_minimumWidth))
        _width = std::max(_width, _minimumWidth);
    if (SystemViewNumbers::isSet(_maximumWidth) && (_maximumWidth >= 0))
        _width = std::min(_width, _maximumWidth);
    // The limits may bring the value back to where it was: no change then.
    if (SystemViewNumbers::areEqual(_width, previous)) {
        // Puts the former value back exactly, so that a false result means the field is untouched.
        _width = previous;
        return false;
    }
    Q_EMIT widthChanged();
    return true;
}


bool SystemViewBaseInstance::_setHeight(double value)
{
    // Same rules as for the width, including the way back to the previous value when the limits
    // cancel the change.
    if (!SystemViewNumbers::isSet(value) || SystemViewNumbers::areEqual(value, _height))
        return false;
    const double previous = _height;
    _height = value;
    if (SystemViewNumbers::isSet(_minimumHeight))
        _height = std::max(_height, _minimumHeight);
    if (SystemViewNumbers::isSet(_maximumHeight) && (_maximumHeight >= 0))
        _height = std::min(_height, _maximumHeight);
    if (SystemViewNumbers::areEqual(_height, previous)) {
        _height = previous;
        return false;
    }
    Q_EMIT heightChanged();
    return true;
}


bool SystemViewBaseInstance::_setSize(double width, double height)
{
    // Both results are stored before they are combined: writing the two calls around || would skip
    // the height whenever the width changed.
    const bool widthChanged = _setWidth(width);
    const bool heightChanged = _setHeight(height);
    return widthChanged || heightChanged;
}


bool SystemViewBaseInstance::_setPosition(double x, double y)
{
    // Both differences are worked out and both fields stored before the first signal, so a slot on
    // xChanged() already reads the new y.
    const bool xDiffers = SystemViewNumbers::isSet(x) && !SystemViewNumbers::areEqual(x, _x);
    const bool yDiffers = SystemViewNumbers::isSet(y) && !SystemViewNumbers::areEqual(y, _y);
    if (xDiffers)
        _x = x;
    if (yDiffers)
        _y = y;
    if (xDiffers)
        Q_EMIT xChanged();
    if (yDiffers)
        Q_EMIT yChanged();
    return xDiffers || yDiffers;
}


bool SystemViewBaseInstance::_setGeometry(double x, double y, double width, double height)
{
    // All four fields are stored before any signal, so listeners do not see a mix of old and new
    // geometry. Unlike the single setters, this applies no limits and does not filter out unset
    // values.
    const bool xDiffers = !SystemViewNumbers::areEqual(x, _x);
    const bool yDiffers = !SystemViewNumbers::areEqual(y, _y);
    const bool widthDiffers = !SystemViewNumbers::areEqual(width, _width);
    const bool heightDiffers = !SystemViewNumbers::areEqual(height, _height);
    if (xDiffers)
        _x = x;
    if (yDiffers)
        _y = y;
    if (widthDiffers)
        _width = width;
    if (heightDiffers)
        _height = height;
    if (xDiffers)
        Q_EMIT xChanged();
    if (yDiffers)
        Q_EMIT yChanged();
    if (widthDiffers)
        Q_EMIT widthChanged();
    if (heightDiffers)
        Q_EMIT heightChanged();
    return xDiffers || yDiffers || widthDiffers || heightDiffers;
}


bool SystemViewBaseInstance::_setMinimumWidth(double value)
{
    // A negative minimum becomes 0 and one above the maximum is cut to it: with a maximum of 80,
    // asking for 100 stores 80. This keeps the minimum from passing the maximum. An unset value
    // skips both steps.
    if (SystemViewNumbers::isSet(value)) {
        value = std::max(value, 0.0);
        if (SystemViewNumbers::isSet(_maximumWidth))
            value = std::min(value, _maximumWidth);
    }
    if (SystemViewNumbers::areEqual(value, _minimumWidth))
        return false;
    _minimumWidth = value;
    // The width is adjusted before the limit is announced, so listeners to the limit find a size
    // that respects it.
    const bool sizeChanged = _applyWidthLimits();
    if (!signalsBlocked()) {
        Q_EMIT minimumWidthChanged();
        Q_EMIT minimumOrMaximumGeometryChanged();
    }
    // Tells whether the width moved, not whether the limit did; callers use it to decide on the
    // geometry notification.
    return sizeChanged;
}


bool SystemViewBaseInstance::_setMinimumHeight(double value)
{
    // Same clamping as for the minimum width, against the maximum height.
    if (SystemViewNumbers::isSet(value)) {
        value = std::max(value, 0.0);
        if (SystemViewNumbers::isSet(_maximumHeight))
            value = std::min(value, _maximumHeight);
    }
    if (SystemViewNumbers::areEqual(value, _minimumHeight))
        return false;
    _minimumHeight = value;
    const bool sizeChanged = _applyHeightLimits();
    if (!signalsBlocked()) {
        Q_EMIT minimumHeightChanged();
        Q_EMIT minimumOrMaximumGeometryChanged();
    }
    return sizeChanged;
}


bool SystemViewBaseInstance::_setMinimumSize(double width, double height)
{
    // Separate variables again, so the height limit is set even when the width already changed.
    const bool widthChanged = _setMinimumWidth(width);
    const bool heightChanged = _setMinimumHeight(height);
    return widthChanged || heightChanged;
}


bool SystemViewBaseInstance::_setMaximumWidth(double value)
{
    // Here the existing minimum wins: with a minimum of 50, asking for a maximum of 30 stores 50.
    // So the order in which limits are set matters when the new pair lies wholly outside the old
    // one.
    if (SystemViewNumbers::isSet(value)) {
        value = std::max(value, 0.0);
        if (SystemViewNumbers::isSet(_minimumWidth))
            value = std::max(value, _minimumWidth);
    }
    if (SystemViewNumbers::areEqual(value, _maximumWidth))
        return false;
    _maximumWidth = value;
    const bool sizeChanged = _applyWidthLimits();
    if (!signalsBlocked()) {
        Q_EMIT maximumWidthChanged();
        Q_EMIT minimumOrMaximumGeometryChanged();
    }
    return sizeChanged;
}


bool SystemViewBaseInstance::_setMaximumHeight(double value)
{
    // Mirrors the maximum width: a value below the minimum height is raised to it.
    if (SystemViewNumbers::isSet(value)) {
        value = std::max(value, 0.0);
        if (SystemViewNumbers::isSet(_minimumHeight))
            value = std::max(value, _minimumHeight);
    }
    if (SystemViewNumbers::areEqual(value, _maximumHeight))
        return false;
    _maximumHeight = value;
    const bool sizeChanged = _applyHeightLimits();
    if (!signalsBlocked()) {
        Q_EMIT maximumHeightChanged();
        Q_EMIT minimumOrMaximumGeometryChanged();
    }
    return sizeChanged;
}


bool SystemViewBaseInstance::_setMaximumSize(double width, double height)
{
    const bool widthChanged = _setMaximumWidth(width);
    const bool heightChanged = _setMaximumHeight(height);
    return widthChanged || heightChanged;
}


void SystemViewBaseInstance::_translate(double dx, double dy)
{
    // Moves without the geometry notification, which is left to the caller. An unset coordinate
    // remains unset, since NaN plus a number is NaN.
    if (!SystemViewNumbers::isZero(dx)) {
        _x += dx;
        Q_EMIT xChanged();
    }
    if (!SystemViewNumbers::isZero(dy)) {
        _y += dy;
        Q_EMIT yChanged();
    }
}


void SystemViewBaseInstance::_notifyGeometryChanged()
{
    // An instance being made blocks its signals and has no group yet: nothing to tell.
    if (signalsBlocked() && (_subscribedGroup == nullptr))
        return;
    // The group is reached by direct calls, so it hears of the change even when the signals of
    // this instance are blocked.
    _emitGeometryChangesStarted();
    _emitGeometryChanged();
    _emitGeometryChangesFinished();
}


void SystemViewBaseInstance::_emitGeometryChangesStarted()
{
    // In all three steps the group is called before the signal, so it has handled the step when
    // outside listeners hear of it.
    if (_subscribedGroup != nullptr)
        _subscribedGroup->_childGeometryChangesStarted();
    Q_EMIT geometryChangesStarted();
}


void SystemViewBaseInstance::_emitGeometryChanged()
{
    // Read once, so the group and the listeners receive the same rectangle even if the group moves
    // the instance meanwhile.
    const QRectF rect = geometry();
    if (_subscribedGroup != nullptr)
        _subscribedGroup->_childGeometryChanged(rect);
    Q_EMIT geometryChanged(rect);
}


void SystemViewBaseInstance::_emitGeometryChangesFinished()
{
    if (_subscribedGroup != nullptr)
        _subscribedGroup->_childGeometryChangesFinished();
    Q_EMIT geometryChangesFinished();
}


double SystemViewBaseInstance::_currentAspectRatio() const
{
    // A size of zero has no usable ratio, and this also keeps the division below from dividing by
    // zero.
    if (!SystemViewNumbers::isSet(_width) || !SystemViewNumbers::isSet(_height) || SystemViewNumbers::isZero(_width) || SystemViewNumbers::isZero(_height))
        return s_baseInstanceNaN;
    return _width / _height;
}


// Grow enlarges the dimension that is too small; otherwise the one that is too large is reduced.
// For 100 by 100 and a ratio of 2, growing gives 200 by 100 and shrinking gives 100 by 50.
QSizeF SystemViewBaseInstance::_fixSizeToPreserveAspectRatio(double width, double height, double ratio, bool grow)
{
    // Without a usable ratio or size, the size comes back unchanged.
    if (!SystemViewNumbers::isSet(ratio) || (ratio <= 0) || !SystemViewNumbers::isSet(width) || !SystemViewNumbers::isSet(height) || SystemViewNumbers::isZero(width) || SystemViewNumbers::isZero(height))
        return QSizeF(width, height);
    const bool ratioIsWider = ratio > (width / height);
    if (grow) {
        if (ratioIsWider)
            width = height * ratio;
        else
            height = width / ratio;
    } else {
        if (ratioIsWider)
            height = width / ratio;
        else
            width = height * ratio;
    }
    return QSizeF(width, height);
}


QSizeF SystemViewBaseInstance::_fixSizeToPreserveCurrentAspectRatio(double width, double height, bool grow) const
{
    // The ratio comes from the stored size, so this must be called before the new size is written.
    const double ratio = _currentAspectRatio();
    if (!SystemViewNumbers::isSet(ratio))
        return QSizeF(width, height);
    return _fixSizeToPreserveAspectRatio(width, height, ratio, grow);
}


// Interaction ----------------------------------------------------------------

void SystemViewBaseInstance::startDrag()
{
    // Opens a change that finishDrag() closes. The moves in between emit geometryChanged() only,
    // so a listener can treat the whole drag as one change.
    _emitGeometryChangesStarted();
}


void SystemViewBaseInstance::dragTo(double x, double y)
{
    // A move to the present position is silent.
    if (_setPosition(x, y))
        _emitGeometryChanged();
}


void SystemViewBaseInstance::dragBy(double dx, double dy)
{
    if (SystemViewNumbers::isZero(dx) && SystemViewNumbers::isZero(dy))
        return;
    // When the position is unset the sum is NaN, which _setPosition() ignores, so such an instance
    // stays unplaced.
    if (_setPosition(_x + dx, _y + dy))
        _emitGeometryChanged();
}


void SystemViewBaseInstance::finishDrag()
{
    _emitGeometryChangesFinished();
}


void SystemViewBaseInstance::startResize(QQuickItem::TransformOrigin origin)
{
    // Announced before _startResize(), so that whatever it changes falls inside the started and
    // finished pair.
    _emitGeometryChangesStarted();
    _startResize(origin);
}


void SystemViewBaseInstance::resize(QQuickItem::TransformOrigin origin, double x, double y, double width,
                                    double height)
{
    // Pointer moves that leave the rectangle as it is cost nothing further.
    if (SystemViewNumbers::areEqual(x, _x) && SystemViewNumbers::areEqual(y, _y) && SystemViewNumbers::areEqual(width, _width) && SystemViewNumbers::areEqual(height, _height))
        return;
    // The values are requests handed to _resize(); geometryChanged() then reports the rectangle
    // actually stored.
    _resize(origin, x, y, width, height);
    _emitGeometryChanged();
}


void SystemViewBaseInstance::finishResize(QQuickItem::TransformOrigin origin)
{
    // The last adjustments come before the finish is announced, so listeners read the final
    // geometry.
    _finishResize(origin);
    _emitGeometryChangesFinished();
}


void SystemViewBaseInstance::fitToContent()
{
    _emitGeometryChangesStarted();
    // Started and finished are emitted in any case, keeping the pair balanced; the step between
    // them only when the fit changed something.
    if (_fitToContent())
        _emitGeometryChanged();
    _emitGeometryChangesFinished();
}


// Coordinate spaces ----------------------------------------------------------

QPointF SystemViewBaseInstance::mapToParentContent(const QPointF& point) const
{
    // Moving to the parent's content is a plain shift, as any scale belongs to the parent. The raw
    // fields are used, so an unset position gives NaN here, whereas geometry() counts it as 0.
    return QPointF(point.x() + _x, point.y() + _y);
}


QRectF SystemViewBaseInstance::mapToParentContent(const QRectF& rect) const
{
    return rect.translated(_x, _y);
}


QPointF SystemViewBaseInstance::mapFromParentContent(const QPointF& point) const
{
    return QPointF(point.x() - _x, point.y() - _y);
}


QRectF SystemViewBaseInstance::mapFromParentContent(const QRectF& rect) const
{
    return rect.translated(-_x, -_y);
}


QRectF SystemViewBaseInstance::mapToSystem(const QRectF& rect) const
{
    // Mapping two corners is enough as long as the groups only shift and scale, since the edges
    // then remain parallel to the axes.
    return QRectF(mapToSystem(rect.topLeft()), mapToSystem(rect.bottomRight()));
}


QPointF SystemViewBaseInstance::mapToSystem(double x, double y) const
{
    // First out of this instance into its parent's content, then up through the groups.
    return mapFromParentContentToSystem(mapToParentContent(QPointF(x, y)));
}


QRectF SystemViewBaseInstance::mapFromSystem(const QRectF& rect) const
{
    return QRectF(mapFromSystem(rect.topLeft()), mapFromSystem(rect.bottomRight()));
}


QPointF SystemViewBaseInstance::mapFromSystem(double x, double y) const
{
    // The reverse of mapToSystem(): down through the groups to the parent's content, then into
    // this instance.
    return mapFromParentContent(mapFromSystemToParentContent(x, y));
}


QRectF SystemViewBaseInstance::mapFromParentContentToSystem(const QRectF& rect) const
{
    return QRectF(mapFromParentContentToSystem(rect.topLeft()), mapFromParentContentToSystem(rect.bottomRight()));
}


QPointF SystemViewBaseInstance::mapFromParentContentToSystem(double x, double y) const
{
    QPointF point(x, y);
    // Climbs from the nearest group outwards, and the outermost group applies its mapping too.
    // Without a parent group the point comes back unchanged.
    for (const SystemViewBaseGroupInstance* group = parentGroup(); group != nullptr; group = group->parentGroup())
        point = group->mapFromContentToParentContent(point);
    return point;
}


QRectF SystemViewBaseInstance::mapFromSystemToParentContent(const QRectF& rect) const
{
    return QRectF(mapFromSystemToParentContent(rect.topLeft()), mapFromSystemToParentContent(rect.bottomRight()));
}


QPointF SystemViewBaseInstance::mapFromSystemToParentContent(double x, double y) const
{
    QList<const SystemViewBaseGroupInstance*> ancestors;
    // Prepending leaves the outermost group first. Going down must undo the mappings in the
    // opposite order from the way up, or shifts and scales would be applied at the wrong level.
    for (const SystemViewBaseGroupInstance* group = parentGroup(); group != nullptr; group = group->parentGroup())
        ancestors.prepend(group);
    QPointF point(x, y);
    for (const SystemViewBaseGroupInstance* group : std::as_const(ancestors))
        point = group->mapFromParentContentToContent(point);
    return point;
}


QPointF SystemViewBaseInstance::mapFromParentContentToAncestorContent(const SystemViewBaseGroupInstance* ancestor,
                                                                      const QPointF& point) const
{
    assert(ancestor != nullptr && "targetAncestor");
    QPointF result = point;
    for (const SystemViewBaseGroupInstance* group = parentGroup(); group != nullptr; group = group->parentGroup()) {
        // Tested before mapping, because the result is wanted in the ancestor's content and not in
        // that of its parent. For the direct parent, the point is returned as it came.
        if (group == ancestor)
            return result;
        result = group->mapFromContentToParentContent(result);
    }
    // Reached when the climb ran out of groups: the point has then passed through every one of
    // them, as in mapFromParentContentToSystem().
    qWarning() << "mapFromParentContentToAncestorContent: instance" << ancestor->uuid()
               << "is not an ancestor of instance" << _uuid;
    return result;
}


QPointF SystemViewBaseInstance::mapToAncestorContent(const SystemViewBaseGroupInstance* ancestor,
                                                     const QPointF& point) const
{
    return mapFromParentContentToAncestorContent(ancestor, mapToParentContent(point));
}


// Flags ----------------------------------------------------------------------

void SystemViewBaseInstance::setsimulationActive(bool value)
{
    if (_simulationActive == value)
        return;
    // Stored before the group updates, so the group's check already sees the new state.
    _simulationActive = value;
    // A group follows the simulations of its class instance children only.
    if ((_subscribedGroup != nullptr) && (qobject_cast<SystemViewClassInstance*>(this) != nullptr))
        _subscribedGroup->_updateContainsActiveSimulation();
    Q_EMIT simulationActiveChanged();
}


void SystemViewBaseInstance::setcanDisplayName(bool value)
{
    if (_canDisplayName == value)
        return;
    _canDisplayName = value;
    Q_EMIT canDisplayNameChanged();
}


void SystemViewBaseInstance::setcanBeLocked(bool value)
{
    if (_canBeLocked == value)
        return;
    _canBeLocked = value;
    Q_EMIT canBeLockedChanged();
}


void SystemViewBaseInstance::setcanOpenCodeGeneration(bool value)
{
    if (_canOpenCodeGeneration == value)
        return;
    _canOpenCodeGeneration = value;
    Q_EMIT canOpenCodeGenerationChanged();
}


void SystemViewBaseInstance::setcanOpenLibrary(bool value)
{
    if (_canOpenLibrary == value)
        return;
    _canOpenLibrary = value;
    Q_EMIT canOpenLibraryChanged();
}


void SystemViewBaseInstance::setcanOpenPalette(bool value)
{
    if (_canOpenPalette == value)
        return;
    _canOpenPalette = value;
    Q_EMIT canOpenPaletteChanged();
}


void SystemViewBaseInstance::setname(const QString& name)
{
    if (_name == name)
        return;
    _name = name;
    // The hook runs between storing and signalling. The name may differ afterwards from the one
    // given, which initFromJsonObject() checks for.
    _onNameChanged();
    Q_EMIT nameChanged();
}


void SystemViewBaseInstance::setsystemView(SystemView* view)
{
    if (_systemView == view)
        return;
    // Leaves the old view before joining the new one, so the instance is noted by one view at a
    // time.
    if (_systemView != nullptr)
        _systemView->_forgetPointingInstance(this);
    _systemView = view;
    if (_systemView != nullptr)
        _systemView->_notePointingInstance(this);
    Q_EMIT systemViewChanged();
    // isInPatternSystemView() is derived from the view, so it can change along with it.
    Q_EMIT isInPatternSystemViewChanged();
}


QObject* SystemViewBaseInstance::systemViewAsQObject() const
{
    return _systemView;
}


void SystemViewBaseInstance::_onSystemViewDestroyed()
{
    // Clears the pointer without calling back into the view, unlike setsystemView(nullptr), which
    // would use an object being destroyed.
    _systemView = nullptr;
    Q_EMIT systemViewChanged();
    Q_EMIT isInPatternSystemViewChanged();
}


bool SystemViewBaseInstance::isInPatternSystemView() const
{
    return (_systemView != nullptr) && _systemView->isPatternView();
}


void SystemViewBaseInstance::select()
{
    // A locked instance can not become selected.
    if (_selected || _locked)
        return;
    _selected = true;
    Q_EMIT selectedChanged();
}


void SystemViewBaseInstance::unselect()
{
    // The lock is not tested here: locking does not unselect, so a locked instance that was
    // selected before can still be released.
    if (!_selected)
        return;
    _selected = false;
    Q_EMIT selectedChanged();
}


void SystemViewBaseInstance::lock()
{
    // Silently does nothing when locking is not allowed, also for a lock read from JSON.
    if (_canBeLocked && !_locked)
        _setlocked(true);
}


void SystemViewBaseInstance::unlock()
{
    if (_canBeLocked && _locked)
        _setlocked(false);
}


void SystemViewBaseInstance::_setlocked(bool value)
{
    if (_locked == value)
        return;
    _locked = value;
    Q_EMIT lockedChanged();
    // These properties have no stored value; they are computed from the lock and must be announced
    // when it changes.
    _emitLockDependentSignals();
    Q_EMIT canBeRaisedChanged();
    Q_EMIT canBeSelectedChanged();
}


void SystemViewBaseInstance::_emitLockDependentSignals()
{
    if (signalsBlocked())
        return;
    Q_EMIT canBeMovedChanged();
    Q_EMIT canBeResizedChanged();
    Q_EMIT canBeDeletedChanged();
}


bool SystemViewBaseInstance::canBeMoved() const
{
    // A pattern instance itself can be moved, but the parts inside it can not.
    return !_locked && !_isInPatternInstance;
}


bool SystemViewBaseInstance::canBeResized() const
{
    // A pattern instance can not be resized either, although it can be moved.
    return !_locked && !_isInPatternInstance && !isPatternInstance();
}


bool SystemViewBaseInstance::canBeDeleted() const
{
    return !_locked && !_isInPatternInstance && !isPatternRoot();
}


void SystemViewBaseInstance::increaseSystemViewQmlItems()
{
    ++_systemViewQmlItemsCount;
    // Going from 0 to 1 emits, going from 1 to 2 does not.
    if ((_systemViewQmlItemsCount == 0) || (_systemViewQmlItemsCount == 1))
        Q_EMIT isDisplayedInSystemViewChanged();
}


void SystemViewBaseInstance::decreaseSystemViewQmlItems()
{
    --_systemViewQmlItemsCount;
    // Tests the count after the decrement, so going from 1 to 0 emits and going from 3 to 2 does
    // not.
    if ((_systemViewQmlItemsCount == 0) || (_systemViewQmlItemsCount == 1))
        Q_EMIT isDisplayedInSystemViewChanged();
}


void SystemViewBaseInstance::_setisInPatternInstance(bool value)
{
    if (_isInPatternInstance == value)
        return;
    _isInPatternInstance = value;
    // Stops at a pattern instance: its children are inside a pattern whatever surrounds it, so
    // their flag does not depend on this value. The cast below relies on isGroup() being true for
    // group classes only.
    if (isGroup() && !isPatternInstance()) {
        const auto* group = static_cast<const SystemViewBaseGroupInstance*>(this);
        for (SystemViewBaseInstance* child : group->instancesList())
            child->_setisInPatternInstance(value);
    }
    Q_EMIT isInPatternInstanceChanged();
    _emitLockDependentSignals();
}


void SystemViewBaseInstance::_setisAtFirstLevelAndIsInPatternInstance(bool atFirstLevel, bool inPatternInstance)
{
    const bool atFirstLevelDiffers = _isAtFirstLevel != atFirstLevel;
    const bool inPatternInstanceDiffers = _isInPatternInstance != inPatternInstance;
    // When neither flag differs the children are not visited, as what they inherit from these
    // flags has not changed.
    if (!atFirstLevelDiffers && !inPatternInstanceDiffers)
        return;
    _isAtFirstLevel = atFirstLevel;
    _isInPatternInstance = inPatternInstance;
    if (isGroup()) {
        const auto* group = static_cast<const SystemViewBaseGroupInstance*>(this);
        // Children count as inside a pattern when this group is a pattern instance or lies in one.
        // They are below this group, so none is at the first level.
        const bool childrenInPatternInstance = inPatternInstance || isPatternInstance();
        for (SystemViewBaseInstance* child : group->instancesList())
            child->_setisAtFirstLevelAndIsInPatternInstance(false, childrenInPatternInstance);
    }
    if (atFirstLevelDiffers)
        Q_EMIT isAtFirstLevelChanged();
    if (inPatternInstanceDiffers)
        Q_EMIT isInPatternInstanceChanged();
}


QUndoCommand* SystemViewBaseInstance::getUndoRedoCommandToSetColor(SystemDocumentColor::Value color)
{
    // No colour can be set at this level, so callers must expect a null command.
    Q_UNUSED(color)
    return nullptr;
}


// Tree -----------------------------------------------------------------------

SystemViewBaseGroupInstance* SystemViewBaseInstance::parentGroup() const
{
    // Null when there is no parent or when the parent is some other kind of QObject.
    return qobject_cast<SystemViewBaseGroupInstance*>(parent());
}


void SystemViewBaseInstance::setParentGroup(SystemViewBaseGroupInstance* group)
{
    SystemViewBaseGroupInstance* previous = parentGroup();
    if (previous == group)
        return;
    // Leaves the old group while it is still the parent; the new parent is set at the very end.
    if (previous != nullptr)
        previous->removeInstance(this, false);
    // The flags come from the new group and are passed down the whole subtree. Their signals go
    // out before parentGroup() returns the new group.
    _setisAtFirstLevelAndIsInPatternInstance(
        (group != nullptr) && group->isRoot(),
        (group != nullptr) && (group->isPatternInstance() || group->isInPatternInstance()));
    // A view is taken over only when none is set; an instance that already has one keeps it.
    if ((_systemView == nullptr) && (group != nullptr))
        setsystemView(group->systemView());
    setParent(group);
}


int SystemViewBaseInstance::depth() const
{
    int result = 0;
    // An instance without a group has depth 0, and each group above adds 1.
    for (const SystemViewBaseGroupInstance* group = parentGroup(); group != nullptr; group = group->parentGroup())
        ++result;
    return result;
}


SystemViewBaseGroupInstance* SystemViewBaseInstance::firstLevelAncestor() const
{
    // An instance at the first level has no such ancestor, as the one above it is the root. For
    // root, A, B and this instance nested in that order, the result is A.
    if (_isAtFirstLevel)
        return nullptr;
    for (SystemViewBaseGroupInstance* group = parentGroup(); group != nullptr; group = group->parentGroup()) {
        if (group->isAtFirstLevel())
            return group;
    }
    return nullptr;
}


bool SystemViewBaseInstance::isChildOf(const SystemViewBaseInstance* instance) const
{
    assert(instance != nullptr && "instance");
    return instance->isGroup() && (parentGroup() == instance);
}


bool SystemViewBaseInstance::isParentOf(const SystemViewBaseInstance* instance) const
{
    assert(instance != nullptr && "instance");
    return isGroup() && (instance->parentGroup() == this);
}


bool SystemViewBaseInstance::isSiblingOf(const SystemViewBaseInstance* instance) const
{
    assert(instance != nullptr && "node");
    const SystemViewBaseGroupInstance* group = parentGroup();
    // Two instances without a group are not siblings, while an instance in a group counts as a
    // sibling of itself.
    return (group != nullptr) && (group == instance->parentGroup());
}


bool SystemViewBaseInstance::isDescendantOf(const SystemViewBaseInstance* instance) const
{
    assert(instance != nullptr && "instance");
    // Starts at the parent, so an instance is not its own descendant; isAncestorOf() inherits
    // this.
    for (const SystemViewBaseGroupInstance* group = parentGroup(); group != nullptr; group = group->parentGroup()) {
        if (group == instance)
            return true;
    }
    return false;
}


bool SystemViewBaseInstance::isAncestorOf(const SystemViewBaseInstance* instance) const
{
    assert(instance != nullptr && "instance");
    return isGroup() && instance->isDescendantOf(this);
}


SystemViewBaseGroupInstance* SystemViewBaseInstance::lowestCommonAncestor(const SystemViewBaseInstance* instance) const
{
    assert(instance != nullptr && "node");
    // The result must contain both instances, so for one and the same instance it is its parent.
    if (instance == this)
        return parentGroup();
    // Starting from the parents also settles the nested case: if the other instance lies inside
    // this one, the result is the group around this one, not this one.
    SystemViewBaseGroupInstance* first = parentGroup();
    SystemViewBaseGroupInstance* second = instance->parentGroup();
    if ((first == nullptr) || (second == nullptr))
        return nullptr;
    int firstDepth = first->depth();
    int secondDepth = second->depth();
    // Brings the deeper side up to the level of the other: with depths of 3 and 1, the first
    // climbs two groups. The two can then climb in step and meet at the common group.
    for (; (first != nullptr) && (firstDepth > secondDepth); --firstDepth)
        first = first->parentGroup();
    for (; (second != nullptr) && (secondDepth > firstDepth); --secondDepth)
        second = second->parentGroup();
    while ((first != nullptr) && (second != nullptr) && (first != second)) {
        first = first->parentGroup();
        second = second->parentGroup();
    }
    // In separate trees both sides end at null together, and null is returned.
    return (first == second) ? first : nullptr;
}


SystemViewBaseGroupInstance* SystemViewBaseInstance::getAgentAncestor() const
{
    // Finds the nearest agent above; the instance itself is not considered.
    for (SystemViewBaseGroupInstance* group = parentGroup(); group != nullptr; group = group->parentGroup()) {
        if (group->isAgent())
            return group;
    }
    return nullptr;
}


bool SystemViewBaseInstance::isAgentOrHasAnAgentAncestor() const
{
    return isAgent() || hasAnAgentAncestor();
}


bool SystemViewBaseInstance::hasAPureAgentAncestor() const
{
    // Only the nearest agent is looked at, so a pure agent further out does not count.
    const SystemViewBaseGroupInstance* agent = getAgentAncestor();
    return (agent != nullptr) && agent->isPureAgent();
}


bool SystemViewBaseInstance::hasARunningAgentAncestor() const
{
    // An agent that is not a class instance, or no agent at all, gives a null pointer here and so
    // counts as not running.
    const auto* agent = qobject_cast<const SystemViewClassInstance*>(getAgentAncestor());
    return (agent != nullptr) && agent->agentIsRunning();
}


SystemViewBaseGroupInstance* SystemViewBaseInstance::getTopMostPatternAncestor() const
{
    // The flag kept up to date down the tree saves the climb for instances outside any pattern.
    if (!isPatternInstance() && !_isInPatternInstance)
        return nullptr;
    SystemViewBaseGroupInstance* result = nullptr;
    if (isGroup() && isPatternInstance())
        result = static_cast<SystemViewBaseGroupInstance*>(const_cast<SystemViewBaseInstance*>(this));
    // Does not stop at the first match: each pattern instance found further out replaces the
    // former, so the outermost is returned.
    for (SystemViewBaseGroupInstance* group = parentGroup(); group != nullptr; group = group->parentGroup()) {
        if (group->isPatternInstance())
            result = group;
    }
    return result;
}


// IOs ------------------------------------------------------------------------

SystemViewBaseIO* SystemViewBaseInstance::getIO(SystemViewIOSubType::Value subType, const QString& name,
                                                bool useFallback)
{
    // This class holds no IOs, so a look-up finds nothing. The four getters below pass through
    // here, so their callers must be ready for null.
    Q_UNUSED(subType)
    Q_UNUSED(name)
    Q_UNUSED(useFallback)
    return nullptr;
}


SystemViewBaseIO* SystemViewBaseInstance::getInput(const QString& name, bool useFallback)
{
    return getIO(SystemViewIOSubType::INPUT, name, useFallback);
}


SystemViewBaseIO* SystemViewBaseInstance::getOutput(const QString& name, bool useFallback)
{
    return getIO(SystemViewIOSubType::OUTPUT, name, useFallback);
}


SystemViewBaseIO* SystemViewBaseInstance::getTriggerInput()
{
    // Neither a name nor a fallback is passed: the subtype alone says which trigger is wanted.
    return getIO(SystemViewIOSubType::TRIGGER_IN, QString(), false);
}


SystemViewBaseIO* SystemViewBaseInstance::getTriggerOutput()
{
    return getIO(SystemViewIOSubType::TRIGGER_OUT, QString(), false);
}


bool SystemViewBaseInstance::isPaintedIOCollapsed(SystemViewIO* io) const
{
    assert(io != nullptr && "io");
    // Nothing is collapsed at this level, so front links ending here get a normal connection point
    // from paintIO().
    return false;
}


// JSON -----------------------------------------------------------------------

QJsonObject SystemViewBaseInstance::exportToJsonObject(bool includeChildren) const
{
    Q_UNUSED(includeChildren)
    QJsonObject json;
    json.insert(JSON_KEY_UUID, _uuid);
    json.insert(JSON_KEY_NAME, _name);
    json.insert(JSON_KEY_X, _x);
    json.insert(JSON_KEY_Y, _y);
    // Written only when set; on reading, a missing z leaves the present one.
    if (SystemViewNumbers::isSet(_z))
        json.insert(JSON_KEY_Z, _z);
    json.insert(JSON_KEY_WIDTH, _width);
    json.insert(JSON_KEY_HEIGHT, _height);
    // Left out when false, since a missing member is read as not locked.
    if (_locked)
        json.insert(JSON_KEY_LOCKED, true);
    return json;
}


void SystemViewBaseInstance::initFromJsonObject(const QJsonObject& json, QList<JsonDocumentError>* errors,
                                                const QString& jsonPath)
{
    // Each member is looked up once, among the members taken for the instance being read when there is
    // one (see SystemViewJsonMembersScope): every look-up in the object searches its keys, comparing strings.
    if (_uuid.isEmpty()) {
        // An instance that already has a uuid keeps it, whatever the JSON says.
        if (const QJsonValue value = SystemViewJsonMembersScope::value(json, JSON_KEY_UUID); !value.isUndefined())
            _uuid = value.toString();
    }

    // Built for a message only.
    const auto namePath = [&jsonPath]() { return QStringLiteral("%1.%2").arg(jsonPath, JSON_KEY_NAME); };
    // A missing name leaves the present one without a message, while a name of another type is
    // reported and cleared.
    if (const QJsonValue value = SystemViewJsonMembersScope::value(json, JSON_KEY_NAME); !value.isUndefined()) {
        if (value.isString()) {
            const QString text = value.toString();
            setname(text);
            // Compares the name as kept with the text read: a difference means setname() did not
            // keep it as it was. The list of errors is optional, and loading goes on without it.
            if ((errors != nullptr) && (_name != text)) {
                errors->append(JsonDocumentError(
                    QStringLiteral("%1 contains forbidden characters. Value '%2' is replaced by '%3'")
                        .arg(namePath(), TarnelUtils::escapeNonSpaceWhitespaces(text), _name)));
            }
        } else {
            if (errors != nullptr)
                errors->append(JsonDocumentError(QStringLiteral("%1 must be a string").arg(namePath())));
            setname(QString());
        }
    }

    _initGeometryFromJson(json, errors, jsonPath);

    // A z that is missing or not a number is ignored without a message.
    if (const QJsonValue value = SystemViewJsonMembersScope::value(json, JSON_KEY_Z); value.isDouble())
        setz(value.toDouble());

    // Only a true value acts; a false or missing one does not unlock an instance that is already
    // locked.
    if (SystemViewJsonMembersScope::value(json, JSON_KEY_LOCKED).toBool())
        lock();
}


void SystemViewBaseInstance::_initGeometryFromJson(const QJsonObject& json, QList<JsonDocumentError>* errors,
                                                   const QString& jsonPath)
{
    // Geometry beyond what a view holds is brought back into it, with a message.
    const auto read = [errors, &jsonPath](const QString& key, const QJsonValue& member) {
        // A missing member becomes NaN, which setsize() ignores, so that dimension keeps its
        // present value.
        if (member.isUndefined())
            return s_baseInstanceNaN;
        const double value = member.toDouble();
        const double kept = SystemViewNumbers::bounded(value);
        // NaN (no value yet) is kept as it is and is no error.
        if (!std::isnan(value) && (kept != value) && (errors != nullptr))
            errors->append(JsonDocumentError(QStringLiteral("%1.%2 is out of range (%3); it is brought to %4")
                                                 .arg(jsonPath, key)
                                                 .arg(value)
                                                 .arg(kept)));
        return kept;
    };
    const double width = read(JSON_KEY_WIDTH, SystemViewJsonMembersScope::value(json, JSON_KEY_WIDTH));
    const double height = read(JSON_KEY_HEIGHT, SystemViewJsonMembersScope::value(json, JSON_KEY_HEIGHT));
    // Goes through the normal setter, so the limits apply to the size read and the group is told
    // if it changed.
    setsize(width, height);
    const QJsonValue xMember = SystemViewJsonMembersScope::value(json, JSON_KEY_X);
    const QJsonValue yMember = SystemViewJsonMembersScope::value(json, JSON_KEY_Y);
    // A position is taken only as a pair: with x given but y missing, the instance stays where it
    // is.
    if (!xMember.isUndefined() && !yMember.isUndefined()) {
        const double x = read(JSON_KEY_X, xMember);
        const double y = read(JSON_KEY_Y, yMember);
        if (_setPosition(x, y))
            _notifyGeometryChanged();
    }
}
