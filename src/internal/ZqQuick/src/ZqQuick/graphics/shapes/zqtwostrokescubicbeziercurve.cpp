/*
 * Turns a cubic Bezier curve into triangle lists for an inner and an outer stroke, then copies
 * them into scene-graph nodes. Setters clamp their value, return early when it is unchanged, and
 * otherwise request new vertices or a new bounding box before emitting their signal.
 * _computeVertices() fills the vertex lists and the hit outline from one walk along the curve.
 * updatePaintNode() later reads those lists together with the two colours, which play no part in
 * the vertex computation. Colour changes therefore never need the curve to be sampled again.
 */
#include "zqtwostrokescubicbeziercurve.h"

#include <algorithm>
#include <cmath>

#include <QPainterPathStroker>
#include <QSGFlatColorMaterial>

const double ZqAbstractTwoStrokesCubicBezierCurve::DEFAULT_TRIANGULATION_NUMBER_OF_PIXELS_PER_SEGMENT = 6.0;

ZqAbstractTwoStrokesCubicBezierCurve::ZqAbstractTwoStrokesCubicBezierCurve(QQuickItem* parent)
    : ZqAbstractCubicBezierCurve(parent)
{
}


void ZqAbstractTwoStrokesCubicBezierCurve::setstrokeLineCap(Qt::PenCapStyle strokeLineCap)
{
    if (_strokeLineCap == strokeLineCap)
        return;
    _strokeLineCap = strokeLineCap;
    // The cap is baked into _shapePath by _computeVertices(), so a change needs a new pass there;
    // the bounding box margin does not depend on it.
    needToComputeVertices();
    Q_EMIT strokeLineCapChanged();
}


void ZqAbstractTwoStrokesCubicBezierCurve::setstrokeWidth(double strokeWidth)
{
    strokeWidth = std::max(strokeWidth, 0.0);
    if (qFuzzyCompare(_strokeWidth, strokeWidth))
        return;
    _strokeWidth = strokeWidth;
    // The width enters _computeBoundingBoxMargin(), so the bounding box has to follow it.
    needToUpdateBoundingBox();
    Q_EMIT strokeWidthChanged();
}


void ZqAbstractTwoStrokesCubicBezierCurve::setouterStrokeWidth(double outerStrokeWidth)
{
    outerStrokeWidth = std::max(outerStrokeWidth, 0.0);
    if (qFuzzyCompare(_outerStrokeWidth, outerStrokeWidth))
        return;
    _outerStrokeWidth = outerStrokeWidth;
    needToUpdateBoundingBox();
    Q_EMIT outerStrokeWidthChanged();
}


void ZqAbstractTwoStrokesCubicBezierCurve::settriangulationNumberOfPixelsPerSegment(double pixels)
{
    // Written as a negated comparison so that NaN also ends up at 0.1. The value is a divisor in
    // _computeVertices(), so it must stay above zero.
    if (!(pixels >= 0.1))
        pixels = 0.1;
    if (qFuzzyCompare(_triangulationNumberOfPixelsPerSegment, pixels))
        return;
    _triangulationNumberOfPixelsPerSegment = pixels;
    needToComputeVertices();
    Q_EMIT triangulationNumberOfPixelsPerSegmentChanged();
}


void ZqAbstractTwoStrokesCubicBezierCurve::settriangulationMaximumNumberOfSegments(int maximum)
{
    // Zero means no upper limit, and negative values are folded into it.
    maximum = std::max(maximum, 0);
    if (_triangulationMaximumNumberOfSegments == maximum)
        return;
    _triangulationMaximumNumberOfSegments = maximum;
    needToComputeVertices();
    Q_EMIT triangulationMaximumNumberOfSegmentsChanged();
}


double ZqAbstractTwoStrokesCubicBezierCurve::_computeBoundingBoxMargin() const
{
    // Reaches from the centre line past half the inner stroke, one full outer stroke and the hit
    // margin, plus 1 spare. With widths 4 and 2 and a hit margin of 3 this gives 2 + 2 + 3 + 1 =
    // 8, one more than the half width of the hit outline.
    return _strokeWidth * 0.5 + _outerStrokeWidth + _hitTestAreaMargin + 1.0;
}


void ZqAbstractTwoStrokesCubicBezierCurve::_computeVertices()
{
    // Everything is emptied before the early returns below, so a degenerate curve or two zero
    // widths leave no stale triangles and no hit outline, whatever the hit margin is.
    _innerStrokeVertices.clear();
    _innerStrokeAntialiasingVertices.clear();
    _outerStrokeVertices.clear();
    _outerStrokeAntialiasingVertices.clear();
    _outerStrokeInnerAntialiasingVertices.clear();
    _shapePath = QPainterPath();

    if (_firstPoint == _firstControlPoint && _firstControlPoint == _secondControlPoint
        && _secondControlPoint == _secondPoint)
        return;
    const bool innerOff = std::abs(_strokeWidth) <= 1e-12;
    const bool outerOff = std::abs(_outerStrokeWidth) <= 1e-12;
    if (innerOff && outerOff)
        return;

    const QPointF p0 = adjustedFirstPoint();
    const QPointF p1 = adjustedFirstControlPoint();
    const QPointF p2 = adjustedSecondControlPoint();
    const QPointF p3 = adjustedSecondPoint();
    QPainterPath cubic;
    cubic.moveTo(p0);
    cubic.cubicTo(p1, p2, p3);
    // At 6 pixels per segment a length of 100 gives ceil(16.67) = 17 segments, and a length of 10
    // gives 2, raised to 3. The maximum is applied afterwards and wins over that minimum, so a
    // maximum of 2 yields 2 segments.
    int n = std::max(3, int(std::ceil(cubic.length() / _triangulationNumberOfPixelsPerSegment)));
    if (_triangulationMaximumNumberOfSegments > 0)
        n = std::min(n, _triangulationMaximumNumberOfSegments);

    const bool aa = antialiasing();
    // The inward fringe lies along the border between the two strokes, so it needs both of them as
    // well as antialiasing.
    const bool gap = !innerOff && !outerOff && aa;
    const double step = n > 1 ? 1.0 / n : 1.0;
    const double h = _strokeWidth / 2.0;
    const double w = _outerStrokeWidth;
    const double a = ANTIALIASING_RADIUS;

    // Appends the two triangles between an edge segment and its fringe segment. Edge points are
    // opaque and fringe points transparent, which makes the colour fade out across the strip.
    const auto quad = [](QList<ZqVertexPair>& list, const QPointF& edge, const QPointF& fringe,
                         const QPointF& nextEdge, const QPointF& nextFringe) {
        list.append({{fringe, true}, {edge, false}, {nextFringe, true}});
        list.append({{nextFringe, true}, {nextEdge, false}, {edge, false}});
    };

    // Lower-case points hold the previous cross-section and capitalised ones the current; m is the
    // side against the normal, p the side along it. The prefixes i, e and g are fringe points of
    // the inner edge, the outer edge and the border between the strokes.
    QPointF pm, pp, om, op, im, ip, em, ep, gm, gp;
    QPainterPath center;
    double t = 0.0;
    for (int i = 0; i < n; ++i) {
        t += step;
        const auto [C, normal] = _computePointAndNormalAt(t, p0, p1, p2, p3);
        const QPointF A = aa ? a * normal : QPointF();
        const QPointF H = h * normal;
        const QPointF W = w * normal;
        // With widths 4 and 2, Pm and Pp lie 2 from the centre and Om and Op lie 4 from it.
        const QPointF Pm = C - H;
        const QPointF Pp = C + H;
        const QPointF Om = Pm - W;
        const QPointF Op = Pp + W;
        // The loop samples from t = step onwards, so the starting cross-section is placed at p0
        // using the normal of the first sample.
        if (i == 0) {
            pm = p0 - H;
            pp = p0 + H;
            om = pm - W;
            op = pp + W;
            im = pm - A;
            ip = pp + A;
            em = om - A;
            ep = op + A;
            gm = pm + A;
            gp = pp - A;
            center.moveTo(p0);
        }
        if (!innerOff) {
            _innerStrokeVertices.append({pm, pp, Pm, Pm, Pp, pp});
            if (aa) {
                quad(_innerStrokeAntialiasingVertices, pm, im, Pm, Pm - A);
                quad(_innerStrokeAntialiasingVertices, pp, ip, Pp, Pp + A);
                im = Pm - A;
                ip = Pp + A;
            }
        }
        if (!outerOff) {
            // Four triangles per segment: two for the band on the minus side, then two for the one
            // on the plus side.
            _outerStrokeVertices.append({pm, om, Pm, Pm, Om, om, pp, op, Pp, Pp, Op, op});
            if (aa) {
                quad(_outerStrokeAntialiasingVertices, om, em, Om, Om - A);
                quad(_outerStrokeAntialiasingVertices, op, ep, Op, Op + A);
                em = Om - A;
                ep = Op + A;
            }
            if (gap) {
                quad(_outerStrokeInnerAntialiasingVertices, pm, gm, Pm, Pm + A);
                quad(_outerStrokeInnerAntialiasingVertices, pp, gp, Pp, Pp - A);
                gm = Pm + A;
                gp = Pp - A;
            }
            // The current cross-section becomes the previous one only after all quads of this
            // segment are built, since they read both.
            om = Om;
            op = Op;
        }
        pm = Pm;
        pp = Pp;
        center.lineTo(C);
    }

    QPainterPathStroker stroker;
    // The hit margin and outer stroke count on both sides: widths 4 and 2 with a margin of 3 give
    // (3 + 2) * 2 + 4 = 14.
    stroker.setWidth((_hitTestAreaMargin + _outerStrokeWidth) * 2.0 + _strokeWidth);
    stroker.setCapStyle(_strokeLineCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    _shapePath = stroker.createStroke(center);
}


ZqTwoStrokesCubicBezierCurveNode::ZqTwoStrokesCubicBezierCurveNode()
{
    // Both nodes are members, so the scene graph must not delete them along with their parent.
    // Children render in order, hence the outer stroke is appended first.
    _strokeNode.setFlag(QSGNode::OwnedByParent, false);
    _outerStrokeNode.setFlag(QSGNode::OwnedByParent, false);
    appendChildNode(&_outerStrokeNode);
    appendChildNode(&_strokeNode);
}


ZqTwoStrokesCubicBezierCurveNode::~ZqTwoStrokesCubicBezierCurveNode()
{
    // Detaches the member nodes while they are still alive, before member and base destruction
    // begin.
    removeAllChildNodes();
}


ZqTwoStrokesCubicBezierCurve::ZqTwoStrokesCubicBezierCurve(QQuickItem* parent)
    : ZqAbstractTwoStrokesCubicBezierCurve(parent)
{
}


void ZqTwoStrokesCubicBezierCurve::_changeColor(QColor& member, const QColor& value)
{
    // Going to or from alpha 0 switches a stroke's geometry off or on, for example 0 to 128. A
    // change from 128 to 255 only asks for a material update.
    const bool visibilityChanges = (member.alpha() == 0) != (value.alpha() == 0);
    member = value;
    if (visibilityChanges)
        updateMaterialsAndGeometryNodes();
    else
        updateMaterials();
}


void ZqTwoStrokesCubicBezierCurve::setstroke(const QColor& stroke)
{
    if (_stroke == stroke)
        return;
    _changeColor(_stroke, stroke);
    Q_EMIT strokeChanged();
}


void ZqTwoStrokesCubicBezierCurve::setouterStroke(const QColor& outerStroke)
{
    if (_outerStroke == outerStroke)
        return;
    _changeColor(_outerStroke, outerStroke);
    Q_EMIT outerStrokeChanged();
}


QSGNode* ZqTwoStrokesCubicBezierCurve::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data)
{
    Q_UNUSED(data)
    auto* node = static_cast<ZqTwoStrokesCubicBezierCurveNode*>(oldNode);
    if ((node != nullptr) && !_geometryNodesDirty && !_materialsDirty)
        return node;
    if (node == nullptr) {
        node = new ZqTwoStrokesCubicBezierCurveNode;
        // A new node has neither colours nor geometry, so both passes are forced.
        _materialsDirty = true;
        _geometryNodesDirty = true;
    }
    ZqQSGAntialiasedNode& inner = node->strokeNode();
    ZqQSGAntialiasedNode& outer = node->outerStrokeNode();
    if (_materialsDirty) {
        static_cast<QSGFlatColorMaterial*>(inner.fillNode().material())->setColor(_stroke);
        static_cast<QSGFlatColorMaterial*>(outer.fillNode().material())->setColor(_outerStroke);
        inner.fillNode().markDirty(QSGNode::DirtyMaterial);
        outer.fillNode().markDirty(QSGNode::DirtyMaterial);
        _materialsDirty = false;
        // Fringe geometry is built with the stroke colour, and the alpha decides which lists are
        // used, so a colour change also has to refresh the geometry.
        _geometryNodesDirty = true;
    }

    static const QList<ZqVertexPair> s_zqTwoStrokesNoVertices;
    const bool aa = antialiasing();
    const bool innerDrawn = _stroke.alpha() != 0;
    const bool outerDrawn = _outerStroke.alpha() != 0;
    // A stroke that is not drawn gets an empty list instead of being skipped, which would leave
    // its earlier triangles in the node.
    _setFlatGeometry(inner.fillNode(), innerDrawn ? _innerStrokeVertices : QList<QPointF>());
    _setColoredGeometry(inner.fillAntialiasingNode(),
                        (aa && innerDrawn) ? _innerStrokeAntialiasingVertices : s_zqTwoStrokesNoVertices, _stroke);
    _setFlatGeometry(outer.fillNode(), outerDrawn ? _outerStrokeVertices : QList<QPointF>());
    // The outer colour's fringe inside the inner stroke only shows through a translucent one.
    const bool gapShows = std::abs(_strokeWidth) > 1e-12 && _stroke.alpha() != 255;
    _setColoredGeometry(outer.fillAntialiasingNode(),
                        (aa && outerDrawn) ? _outerStrokeAntialiasingVertices : s_zqTwoStrokesNoVertices, _outerStroke,
                        (aa && outerDrawn && gapShows) ? &_outerStrokeInnerAntialiasingVertices : nullptr);

    _geometryNodesDirty = false;
    return node;
}
