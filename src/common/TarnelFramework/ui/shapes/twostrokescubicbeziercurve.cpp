/*
 * Draws a cubic curve as one or two triangle strips and keeps a widened outline of it for hit
 * tests. _computeVertices() runs first and leaves two results: the outline in _shapePath and a
 * segment budget in _numberOfSegments. updatePaintNode() then uses that budget to sample the
 * curve, writing two vertices per sample on either side of the centre line. Both take the same
 * adjusted points, so the outline and the strips stay aligned. Width, alpha and a zero budget
 * decide whether a strip is in the scene graph at all.
 */
#include "twostrokescubicbeziercurve.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include <QPainterPathStroker>
#include <QSGFlatColorMaterial>
#include <QtGui/private/qbezier_p.h>

namespace {

// Prepares a strip with no vertices, as updatePaintNode() sizes it once the segment count is
// known. The node is a member of its parent, hence the cleared OwnedByParent: the parent must not
// delete it.
void s_linkCurveInitStrip(QSGGeometryNode& node)
{
    auto* geometry = new QSGGeometry(QSGGeometry::defaultAttributes_Point2D(), 0, 0, QSGGeometry::UnsignedShortType);
    geometry->setDrawingMode(QSGGeometry::DrawTriangleStrip);
    node.setGeometry(geometry);
    node.setMaterial(new QSGFlatColorMaterial);
    node.setFlags(QSGNode::OwnsGeometry | QSGNode::OwnsMaterial);
    node.setFlag(QSGNode::OwnedByParent, false);
}

} // namespace

TwoStrokesCubicBezierCurveNode::TwoStrokesCubicBezierCurveNode()
{
    s_linkCurveInitStrip(_outerStrokeNode);
    s_linkCurveInitStrip(_strokeNode);
    // Only the inner strip is attached, matching the initial values of the two child flags.
    // setChildren() trusts those flags, so the two must agree from the start.
    appendChildNode(&_strokeNode);
}


TwoStrokesCubicBezierCurveNode::~TwoStrokesCubicBezierCurveNode()
{
    // The strips are members, so they are unlinked before their own destructors run.
    removeAllChildNodes();
}


// Compares the request with the recorded state, so a strip is never added twice nor removed when
// absent. Children are drawn in order: prepending the outer strip keeps it below the inner one,
// whichever was attached first.
void TwoStrokesCubicBezierCurveNode::setChildren(bool inner, bool outer)
{
    if (inner && !_strokeNodeIsChild)
        appendChildNode(&_strokeNode);
    else if (!inner && _strokeNodeIsChild)
        removeChildNode(&_strokeNode);
    if (outer && !_outerStrokeNodeIsChild)
        prependChildNode(&_outerStrokeNode);
    else if (!outer && _outerStrokeNodeIsChild)
        removeChildNode(&_outerStrokeNode);
    _strokeNodeIsChild = inner;
    _outerStrokeNodeIsChild = outer;
}


TwoStrokesCubicBezierCurve::TwoStrokesCubicBezierCurve(QQuickItem* parent)
    : ZqAbstractCubicBezierCurve(parent)
{
    setAntialiasing(false);
}


void TwoStrokesCubicBezierCurve::_changeColor(QColor& member, const QColor& value)
{
    // Alpha 0 takes a strip out of the scene graph and leaves it without vertices. Crossing that
    // limit in either direction therefore needs the geometry rebuilt; going from alpha 100 to 200
    // needs only the material.
    const bool visibilityChanges = (member.alpha() == 0) != (value.alpha() == 0);
    member = value;
    if (visibilityChanges)
        updateMaterialsAndGeometryNodes();
    else
        updateMaterials();
}


void TwoStrokesCubicBezierCurve::setstroke(const QColor& stroke)
{
    if (_stroke == stroke)
        return;
    _changeColor(_stroke, stroke);
    Q_EMIT strokeChanged();
}


void TwoStrokesCubicBezierCurve::setouterStroke(const QColor& outerStroke)
{
    if (_outerStroke == outerStroke)
        return;
    _changeColor(_outerStroke, outerStroke);
    Q_EMIT outerStrokeChanged();
}


void TwoStrokesCubicBezierCurve::setstrokeWidth(double strokeWidth)
{
    strokeWidth = std::max(strokeWidth, 0.0);
    if (qFuzzyCompare(_strokeWidth, strokeWidth))
        return;
    _strokeWidth = strokeWidth;
    // The width enters _computeBoundingBoxMargin(), so the item's box has to follow it, not just
    // the strips.
    needToUpdateBoundingBox();
    Q_EMIT strokeWidthChanged();
}


void TwoStrokesCubicBezierCurve::setouterStrokeWidth(double outerStrokeWidth)
{
    outerStrokeWidth = std::max(outerStrokeWidth, 0.0);
    if (qFuzzyCompare(_outerStrokeWidth, outerStrokeWidth))
        return;
    _outerStrokeWidth = outerStrokeWidth;
    needToUpdateBoundingBox();
    Q_EMIT outerStrokeWidthChanged();
}


void TwoStrokesCubicBezierCurve::settriangulationNumberOfPixelsPerSegment(double pixels)
{
    // Written as a negation so that NaN is caught as well. The lower limit keeps the division in
    // _computeVertices() away from zero.
    if (!(pixels >= 0.1))
        pixels = 0.1;
    if (qFuzzyCompare(_triangulationNumberOfPixelsPerSegment, pixels))
        return;
    _triangulationNumberOfPixelsPerSegment = pixels;
    needToComputeVertices();
    Q_EMIT triangulationNumberOfPixelsPerSegmentChanged();
}


void TwoStrokesCubicBezierCurve::settriangulationMaximumNumberOfSegments(int maximum)
{
    // 0 means no upper limit, and negative values are stored as 0.
    maximum = std::max(maximum, 0);
    if (_triangulationMaximumNumberOfSegments == maximum)
        return;
    _triangulationMaximumNumberOfSegments = maximum;
    needToComputeVertices();
    Q_EMIT triangulationMaximumNumberOfSegmentsChanged();
}


bool TwoStrokesCubicBezierCurve::intersects(const QRectF& rect) const
{
    // The cheap rectangle test comes first and spares the path test for distant curves. An empty
    // _shapePath, as left for a degenerate curve, meets nothing.
    return QRectF(0.0, 0.0, width(), height()).intersects(rect) && _shapePath.intersects(rect);
}


double TwoStrokesCubicBezierCurve::_computeBoundingBoxMargin() const
{
    // Half the width of the hit outline built in _computeVertices(), so that outline fits in the
    // box. With stroke 2, outer stroke 3 and hit margin 4 this is 8, and the outline is 16 wide.
    // Change both together.
    return _strokeWidth * 0.5 + _outerStrokeWidth + _hitTestAreaMargin;
}


void TwoStrokesCubicBezierCurve::_computeVertices()
{
    // Cleared before the early returns, so a curve collapsed to a point or without any width keeps
    // neither an old hit area nor an old budget. A budget of 0 makes updatePaintNode() detach both
    // strips.
    _shapePath = QPainterPath();
    _numberOfSegments = 0;
    if (_firstPoint == _firstControlPoint && _firstControlPoint == _secondControlPoint
        && _secondControlPoint == _secondPoint)
        return;
    if (std::abs(_strokeWidth) <= 1e-12 && std::abs(_outerStrokeWidth) <= 1e-12)
        return;

    QPainterPath cubic;
    cubic.moveTo(adjustedFirstPoint());
    cubic.cubicTo(adjustedFirstControlPoint(), adjustedSecondControlPoint(), adjustedSecondPoint());
    // At 6 pixels per segment, a length of 100 gives 17 segments and a length of 20 gives 5, the
    // minimum. The maximum is applied afterwards, so a maximum of 3 wins over that minimum.
    _numberOfSegments = std::max(5, int(std::ceil(cubic.length() / _triangulationNumberOfPixelsPerSegment)));
    if (_triangulationMaximumNumberOfSegments > 0)
        _numberOfSegments = std::min(_numberOfSegments, _triangulationMaximumNumberOfSegments);

    QPainterPathStroker stroker;
    // Colours play no part here: a fully transparent stroke keeps its hit area.
    stroker.setWidth((_hitTestAreaMargin + _outerStrokeWidth) * 2.0 + _strokeWidth);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    _shapePath = stroker.createStroke(cubic);
}


QSGNode* TwoStrokesCubicBezierCurve::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data)
{
    Q_UNUSED(data)
    auto* node = static_cast<TwoStrokesCubicBezierCurveNode*>(oldNode);
    if ((node != nullptr) && !_geometryNodesDirty && !_materialsDirty)
        return node;
    if (node == nullptr) {
        node = new TwoStrokesCubicBezierCurveNode;
        _materialsDirty = true;
        _geometryNodesDirty = true;
    }
    QSGGeometryNode& inner = node->strokeNode();
    QSGGeometryNode& outer = node->outerStrokeNode();
    if (_materialsDirty) {
        static_cast<QSGFlatColorMaterial*>(inner.material())->setColor(_stroke);
        static_cast<QSGFlatColorMaterial*>(outer.material())->setColor(_outerStroke);
        inner.markDirty(QSGNode::DirtyMaterial);
        outer.markDirty(QSGNode::DirtyMaterial);
        _materialsDirty = false;
    }
    // A change of colour alone ends here, without sampling the curve again.
    if (!_geometryNodesDirty)
        return node;

    const QPointF p0 = adjustedFirstPoint();
    const QPointF p1 = adjustedFirstControlPoint();
    const QPointF p2 = adjustedSecondControlPoint();
    const QPointF p3 = adjustedSecondPoint();
    const QPolygonF polygon = QBezier::fromPoints(p0, p1, p2, p3).toPolygon(1.0);
    // The polygon includes the start point, so it has one segment fewer than points. With a budget
    // of 17, a polygon of 9 points is used with its 8 segments; one of 30 points would need 29, so
    // 17 equal parameter steps are taken instead.
    const bool usePolygon = polygon.size() >= 2 && polygon.size() - 1 <= _numberOfSegments;
    const int count = usePolygon ? int(polygon.size() - 1) : _numberOfSegments;

    const bool drawInner = count > 0 && std::abs(_strokeWidth) > 1e-12 && _stroke.alpha() != 0;
    const bool drawOuter = count > 0 && std::abs(_outerStrokeWidth) > 1e-12 && _outerStroke.alpha() != 0;
    node->setChildren(drawInner, drawOuter);

    // Two vertices for each of the count + 1 points: 17 segments need 36.
    const int vertexCount = 2 * count + 2;
    QSGGeometry* innerGeometry = inner.geometry();
    QSGGeometry* outerGeometry = outer.geometry();
    if (innerGeometry->vertexCount() != (drawInner ? vertexCount : 0))
        innerGeometry->allocate(drawInner ? vertexCount : 0);
    if (outerGeometry->vertexCount() != (drawOuter ? vertexCount : 0))
        outerGeometry->allocate(drawOuter ? vertexCount : 0);

    if (drawInner || drawOuter) {
        // The outer strip spans the whole width and the inner one covers its middle. With stroke 2
        // and outer stroke 3, h is 1 and full is 4, so 3 remain visible on each side.
        const double h = _strokeWidth / 2.0;
        const double full = h + _outerStrokeWidth;
        QSGGeometry::Point2D* innerPoints = drawInner ? innerGeometry->vertexDataAsPoint2D() : nullptr;
        QSGGeometry::Point2D* outerPoints = drawOuter ? outerGeometry->vertexDataAsPoint2D() : nullptr;
        const auto write = [&](int index, const QPointF& c, const QPointF& n) {
            if (innerPoints != nullptr) {
                innerPoints[index].set(float(c.x() - h * n.x()), float(c.y() - h * n.y()));
                innerPoints[index + 1].set(float(c.x() + h * n.x()), float(c.y() + h * n.y()));
            }
            if (outerPoints != nullptr) {
                outerPoints[index].set(float(c.x() - full * n.x()), float(c.y() - full * n.y()));
                outerPoints[index + 1].set(float(c.x() + full * n.x()), float(c.y() + full * n.y()));
            }
        };
        const double step = count >= 2 ? 1.0 / count : 1.0;
        // Starts one step in, because the start point is written separately. With 4 segments the
        // samples are at 0.25, 0.5, 0.75 and 1; the clamp below stops rounding from passing the
        // end.
        double t = step;
        for (int i = 0; i < count; ++i) {
            QPointF c;
            QPointF n;
            if (usePolygon) {
                c = polygon.at(i + 1);
                n = _computeNormal(c - polygon.at(i));
            } else {
                std::tie(c, n) = _computePointAndNormalAt(t, p0, p1, p2, p3);
                t = std::min(t + step, 1.0);
            }
            // The start point has no segment before it and borrows the first sample's normal.
            // Sample i goes to index 2 * i + 2, so the last one fills the final pair of the
            // buffer.
            if (i == 0)
                write(0, p0, n);
            write(2 * i + 2, c, n);
        }
    }

    inner.markDirty(QSGNode::DirtyGeometry);
    outer.markDirty(QSGNode::DirtyGeometry);
    _geometryNodesDirty = false;
    return node;
}
