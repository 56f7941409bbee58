/*
 * Builds the outlines of four SVG shapes as paths in item-local coordinates. For circle, ellipse
 * and line, control runs in one of two directions: with _useSvgGeometry set, the attributes give
 * the path, the position and the implicit size; otherwise width() and height() give the path, and
 * the attributes are written back through their own setters. The same flag keeps the two
 * directions from feeding each other. The rectangle has no such flag: its path comes from the
 * item's size, and its radii are plain inputs.
 */
#include "zqsvgvectorbasicshapeitems.h"

#include <algorithm>
#include <cmath>

namespace {
// Stores @p value unless fuzzy-equal; true when it changed.
bool s_zqsvgbasicStore(double& field, double value)
{
    // The tolerance is relative, so next to a stored 0 only another 0 counts as equal and even a
    // tiny step away from it is a change.
    if (qFuzzyCompare(field, value))
        return false;
    field = value;
    return true;
}

// A pure move gives false: the paths are relative to the item's own origin and stay right wherever
// the item goes.
bool s_zqsvgbasicSizeChanged(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    return !qFuzzyCompare(newGeometry.width(), oldGeometry.width())
           || !qFuzzyCompare(newGeometry.height(), oldGeometry.height());
}
} // namespace

// Setter of an SVG attribute: the shape follows it only in the SVG mode.
#define ZQ_SVG_BASIC_SETTER(Class, name, clampExpression)                                                              \
    void Class::set##name(double value)                                                                                \
    {                                                                                                                  \
        if (!s_zqsvgbasicStore(_##name, clampExpression))                                                              \
            return;                                                                                                    \
        if (_useSvgGeometry)                                                                                           \
            updateFillPath();                                                                                          \
        emit name##Changed();                                                                                          \
    }

// In the SVG mode geometryChange() asks for no rebuild, because _updateFillPath() sets the
// implicit size there and would otherwise trigger itself. Turning the mode on starts from the
// attributes as last stored: a 40 x 20 circle item has written back the centre (20, 10) and the
// radius 10, so it moves to (10, 0) with an implicit size of 20 x 20.
#define ZQ_SVG_BASIC_MODE(Class)                                                                                       \
    void Class::setuseSvgGeometry(bool value)                                                                          \
    {                                                                                                                  \
        if (_useSvgGeometry == value)                                                                                  \
            return;                                                                                                    \
        _useSvgGeometry = value;                                                                                       \
        updateFillPath();                                                                                              \
        emit useSvgGeometryChanged();                                                                                  \
    }                                                                                                                  \
    void Class::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)                                   \
    {                                                                                                                  \
        if (!_useSvgGeometry && s_zqsvgbasicSizeChanged(newGeometry, oldGeometry))                                     \
            updateFillPath();                                                                                          \
        QQuickItem::geometryChange(newGeometry, oldGeometry);                                                          \
    }

// --- circle ---

ZqSvgVectorCircleItem::ZqSvgVectorCircleItem(QQuickItem* parent) : ZqSvgVectorFillableShapeItem(parent) {}

// Values set while the mode is off are still stored and signalled, and last until a rebuild from
// the item's size replaces them. A negative radius becomes 0, so setting -5 over 0 changes nothing
// and emits nothing.
ZQ_SVG_BASIC_SETTER(ZqSvgVectorCircleItem, centerX, value)
ZQ_SVG_BASIC_SETTER(ZqSvgVectorCircleItem, centerY, value)
ZQ_SVG_BASIC_SETTER(ZqSvgVectorCircleItem, radius, std::max(value, 0.0))
ZQ_SVG_BASIC_MODE(ZqSvgVectorCircleItem)

void ZqSvgVectorCircleItem::_updateFillPath()
{
    _fillPath.clear();
    if (_useSvgGeometry) {
        _fillPath.addEllipse(QRectF(0, 0, 2 * _radius, 2 * _radius));
        // The path starts at (0, 0), so the position has to carry the centre: centre (50, 40) with
        // radius 10 puts the item at (40, 30).
        setPosition(QPointF(_centerX - _radius, _centerY - _radius));
        // A width or height set explicitly on the item wins over this implicit size; the path
        // follows the radius either way.
        setImplicitSize(2 * _radius, 2 * _radius);
        return;
    }
    const double w = width() / 2;
    const double h = height() / 2;
    // The largest centred circle that fits: an item of 100 x 60 gives the centre (50, 30) and the
    // radius 30, with 20 left free on either side.
    const double r = std::min(w, h);
    _fillPath.addEllipse(QPointF(w, h), r, r);
    // The mode is off here, so these setters signal without asking for a rebuild and there is no
    // recursion. They run one by one: a handler of centerXChanged still reads the former centerY
    // and radius.
    setcenterX(w);
    setcenterY(h);
    setradius(r);
}

// --- ellipse ---

ZqSvgVectorEllipseItem::ZqSvgVectorEllipseItem(QQuickItem* parent) : ZqSvgVectorFillableShapeItem(parent) {}

ZQ_SVG_BASIC_SETTER(ZqSvgVectorEllipseItem, centerX, value)
ZQ_SVG_BASIC_SETTER(ZqSvgVectorEllipseItem, centerY, value)
ZQ_SVG_BASIC_SETTER(ZqSvgVectorEllipseItem, radiusX, std::max(value, 0.0))
ZQ_SVG_BASIC_SETTER(ZqSvgVectorEllipseItem, radiusY, std::max(value, 0.0))
ZQ_SVG_BASIC_MODE(ZqSvgVectorEllipseItem)

void ZqSvgVectorEllipseItem::_updateFillPath()
{
    _fillPath.clear();
    if (_useSvgGeometry) {
        _fillPath.addEllipse(QRectF(0, 0, 2 * _radiusX, 2 * _radiusY));
        // Each axis uses its own radius: centre (50, 40) with radii 30 and 10 gives the position
        // (20, 30) and an implicit size of 60 x 20.
        setPosition(QPointF(_centerX - _radiusX, _centerY - _radiusY));
        setImplicitSize(2 * _radiusX, 2 * _radiusY);
        return;
    }
    const double rx = width() / 2;
    const double ry = height() / 2;
    // Unlike the circle, the ellipse touches all four sides: 100 x 60 gives the radii 50 and 30.
    _fillPath.addEllipse(QPointF(rx, ry), rx, ry);
    setcenterX(rx);
    setcenterY(ry);
    setradiusX(rx);
    setradiusY(ry);
}

// --- line ---

ZqSvgVectorLineItem::ZqSvgVectorLineItem(QQuickItem* parent) : ZqSvgVectorShapeItem(parent) {}

ZQ_SVG_BASIC_SETTER(ZqSvgVectorLineItem, x1, value)
ZQ_SVG_BASIC_SETTER(ZqSvgVectorLineItem, y1, value)
ZQ_SVG_BASIC_SETTER(ZqSvgVectorLineItem, x2, value)
ZQ_SVG_BASIC_SETTER(ZqSvgVectorLineItem, y2, value)
ZQ_SVG_BASIC_MODE(ZqSvgVectorLineItem)

void ZqSvgVectorLineItem::_updateFillPath()
{
    _fillPath.clear();
    if (_useSvgGeometry) {
        // The top left corner of the two ends becomes the item's origin, whichever end comes
        // first. From (30, 10) to (10, 50) it is (10, 10), and the path runs from (20, 0) to (0,
        // 40), so the drawing direction is kept.
        const double left = std::min(_x1, _x2);
        const double top = std::min(_y1, _y2);
        _fillPath.moveTo(_x1 - left, _y1 - top);
        _fillPath.lineTo(_x2 - left, _y2 - top);
        setPosition(QPointF(left, top));
        // A horizontal or vertical line has no extent along one axis, and the minimum takes over
        // there. It changes the implicit size only, not the path.
        setImplicitSize(std::max(std::abs(_x2 - _x1), VECTOR_SHAPE_MINIMUM_IMPLICIT_WIDTH),
                        std::max(std::abs(_y2 - _y1), VECTOR_SHAPE_MINIMUM_IMPLICIT_HEIGHT));
        return;
    }
    // The item's size cannot tell a slope, so the line becomes the horizontal one at half height:
    // 100 x 20 gives (0, 10) to (100, 10), and the former end points are overwritten.
    const double w = width();
    const double h = height();
    _fillPath.moveTo(0, h / 2);
    _fillPath.lineTo(w, h / 2);
    setx1(0);
    sety1(h / 2);
    setx2(w);
    sety2(h / 2);
}

#undef ZQ_SVG_BASIC_SETTER
#undef ZQ_SVG_BASIC_MODE

// --- rectangle ---

ZqSvgVectorRectangleItem::ZqSvgVectorRectangleItem(QQuickItem* parent) : ZqSvgVectorFillableShapeItem(parent) {}

// The radii are inputs whatever the item's size, so a change asks for a rebuild without any mode
// check.
void ZqSvgVectorRectangleItem::setradiusX(double value)
{
    if (!s_zqsvgbasicStore(_radiusX, std::max(value, 0.0)))
        return;
    updateFillPath();
    emit radiusXChanged();
}

void ZqSvgVectorRectangleItem::setradiusY(double value)
{
    if (!s_zqsvgbasicStore(_radiusY, std::max(value, 0.0)))
        return;
    updateFillPath();
    emit radiusYChanged();
}

void ZqSvgVectorRectangleItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    if (s_zqsvgbasicSizeChanged(newGeometry, oldGeometry))
        updateFillPath();
    // QQuickItem's own handling must still run, also for a pure move: anchors and the position and
    // size signals depend on it.
    QQuickItem::geometryChange(newGeometry, oldGeometry);
}

void ZqSvgVectorRectangleItem::_updateFillPath()
{
    _fillPath.clear();
    // Qt limits the radii to half the size while drawing, but the stored values stay: a radius of
    // 30 on a 20 x 20 item is drawn as 10 and grows again with the item. If either radius is 0,
    // the corners are square.
    _fillPath.addRoundedRect(QRectF(0, 0, width(), height()), _radiusX, _radiusY, Qt::AbsoluteSize);
}
