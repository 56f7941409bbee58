#include "zqabstractrectangle.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QQuickWindow>
#include <QVector2D>
#include <QtCore/qmath.h>

#include <ZqQuick/graphics/shapes/zqborder.h>
#include <ZqQuick/graphics/shapes/zqgraphicshelpers.h>
#include <ZqQuick/graphics/shapes/zqscreenscalenotifier.h>

namespace {

const double s_zqRectangleQuarterTurn = M_PI / 2.0;

bool s_zqRectangleIsZero(double value)
{
    return std::abs(value) <= 1e-12;
}

QPointF s_zqRectangleDirection(double angle)
{
    return QPointF(qFastCos(angle), qFastSin(angle));
}

// The two triangles of the band of @p width along the side @p start -> @p end, on the
// side of the outward normal @p normal; the moved edge is transparent.
void s_zqRectangleAppendBandQuad(QList<ZqVertexPair>& vertices, const QPointF& start, const QPointF& end,
                                 const QPointF& normal, double width)
{
    const QPointF movedStart = start + width * normal;
    const QPointF movedEnd = end + width * normal;
    vertices << ZqVertexPair(start, false) << ZqVertexPair(end, false) << ZqVertexPair(movedEnd, true);
    vertices << ZqVertexPair(start, false) << ZqVertexPair(movedEnd, true) << ZqVertexPair(movedStart, true);
}

// A quarter fan of @p radius around the corner point @p corner from @p startAngle,
// opaque at the corner point, transparent on the arc.
void s_zqRectangleAppendCornerFan(QList<ZqVertexPair>& vertices, const QPointF& corner, double startAngle,
                                  double radius)
{
    const int n = ZqAbstractShape::numberOfSegmentsForArc(radius, s_zqRectangleQuarterTurn);
    const double step = s_zqRectangleQuarterTurn / n;
    QPointF previous = corner + radius * s_zqRectangleDirection(startAngle);
    for (int k = 1; k <= n; ++k) {
        const QPointF next = corner + radius * s_zqRectangleDirection(startAngle + k * step);
        vertices << ZqVertexPair(corner, false) << ZqVertexPair(previous, true) << ZqVertexPair(next, true);
        previous = next;
    }
}

// The ring between the arc of @p radius around @p center and the arc of
// @p radius + @p width, in @p n segments from @p startAngle; the outer arc is transparent.
void s_zqRectangleAppendCornerRing(QList<ZqVertexPair>& vertices, const QPointF& center, double startAngle,
                                   double radius, double width, int n)
{
    const double step = s_zqRectangleQuarterTurn / n;
    QPointF innerPrevious = center + radius * s_zqRectangleDirection(startAngle);
    QPointF outerPrevious = center + (radius + width) * s_zqRectangleDirection(startAngle);
    for (int k = 1; k <= n; ++k) {
        const QPointF direction = s_zqRectangleDirection(startAngle + k * step);
        const QPointF inner = center + radius * direction;
        const QPointF outer = center + (radius + width) * direction;
        vertices << ZqVertexPair(innerPrevious, false) << ZqVertexPair(outerPrevious, true)
                 << ZqVertexPair(inner, false);
        vertices << ZqVertexPair(inner, false) << ZqVertexPair(outerPrevious, true) << ZqVertexPair(outer, true);
        innerPrevious = inner;
        outerPrevious = outer;
    }
}

// The side that ends at each corner and the corner, in the order of the clockwise walk of
// the outline from the top-left corner's end: top side and top-right corner, right side and
// bottom-right corner, bottom side and bottom-left corner, left side and top-left corner.
struct ZqRectangleSide
{
    QPointF start;
    QPointF end;
    QPointF normal;
    double length;
};
struct ZqRectangleCorner
{
    QPointF center;
    double startAngle;
    QPointF point;
    double radius;
};
struct ZqRectangleWalk
{
    ZqRectangleSide sides[4];
    ZqRectangleCorner corners[4];
};

ZqRectangleWalk s_zqRectangleWalk(double w, double h, const ZqGraphicsHelpers::CornerRadii& r)
{
    const double tl = r.topLeft;
    const double tr = r.topRight;
    const double br = r.bottomRight;
    const double bl = r.bottomLeft;
    return ZqRectangleWalk{
        {
            {QPointF(tl, 0.0), QPointF(w - tr, 0.0), QPointF(0.0, -1.0), w - (tl + tr)},
            {QPointF(w, tr), QPointF(w, h - br), QPointF(1.0, 0.0), h - (tr + br)},
            {QPointF(w - br, h), QPointF(bl, h), QPointF(0.0, 1.0), w - (bl + br)},
            {QPointF(0.0, h - bl), QPointF(0.0, tl), QPointF(-1.0, 0.0), h - (tl + bl)},
        },
        {
            {QPointF(w - tr, tr), 1.5 * M_PI, QPointF(w, 0.0), tr},
            {QPointF(w - br, h - br), 0.0, QPointF(w, h), br},
            {QPointF(bl, h - bl), 0.5 * M_PI, QPointF(0.0, h), bl},
            {QPointF(tl, tl), M_PI, QPointF(0.0, 0.0), tl},
        },
    };
}

} // namespace


ZqAbstractRectangle::ZqAbstractRectangle(QQuickItem* parent)
    : ZqAbstractRoundedShape(parent)
{
}


ZqAbstractRectangle::~ZqAbstractRectangle() = default;


void ZqAbstractRectangle::setfuzzyColor(const QColor& color)
{
    if (color == _fuzzyColor)
        return;
    _fuzzyColor = color;
    // The colour lives in the vertices.
    updateGeometryNodes();
    Q_EMIT fuzzyColorChanged();
}


void ZqAbstractRectangle::setfuzzyRadius(double value)
{
    // Its sign chooses halo or inner shadow; NaN would only give NaN vertices.
    if (std::isnan(value))
        value = 0.0;
    if (qFuzzyCompare(value, _fuzzyRadius))
        return;
    _fuzzyRadius = value;
    needToComputeVertices();
    Q_EMIT fuzzyRadiusChanged();
}


ZqBorder* ZqAbstractRectangle::border()
{
    return _groupedBorder();
}


void ZqAbstractRectangle::_computeVertices()
{
    _contour.clear();
    _fillAntialiasingVertices.clear();
    _borderVertices.clear();
    _borderAntialiasingVertices.clear();
    _fuzzyVertices.clear();
    _borderBandsFollowFillBand = false;
    _roundedOutline = RoundedOutline();
    _shapePath = QPainterPath();

    const double w = width();
    const double h = height();
    _fillCenter = QPointF(w / 2.0, h / 2.0);
    const bool nonEmpty = !s_zqRectangleIsZero(w) && !s_zqRectangleIsZero(h);

    double borderWidth = 0.0;
    if (const ZqBorder* border = _existingBorder())
        borderWidth = std::max(std::min(border->width(), std::min(w / 2.0, h / 2.0)), 0.0);
    const bool hasBorder = nonEmpty && (borderWidth != 0.0);

    const double f = _fuzzyRadius;
    const bool halo = (f >= 0.0);
    const bool noFuzzy = s_zqRectangleIsZero(f);
    // An inner shadow is at most half the shorter side deep.
    const double fuzzy = halo ? f : std::max(f, -std::min(w, h) / 2.0);

    if (!nonEmpty && (f <= 0.0))
        return;

    const ZqGraphicsHelpers::CornerRadii safe =
        ZqGraphicsHelpers::computeSafeCornerRadii(w, h, topLeftRadius(), topRightRadius(), bottomRightRadius(),
                                                  bottomLeftRadius());
    const double tl = safe.topLeft;
    const double tr = safe.topRight;
    const double br = safe.bottomRight;
    const double bl = safe.bottomLeft;
    const bool aa = antialiasing();

    // Corner segments follow the radius as shown; a rounded rectangle in a window keeps
    // checking its scale there (a zoom of an ancestor tells the item nothing).
    _arcScreenScale = screenScale(*this);
    const double cornerRadii[4] = {tr, br, bl, tl};
    bool rounded = false;
    for (int i = 0; i < 4; ++i) {
        const bool sharp = s_zqRectangleIsZero(cornerRadii[i]);
        rounded = rounded || !sharp;
        _cornerArcs[i] = {cornerRadii[i], sharp ? 0
                                                : numberOfSegmentsForArcOnScreen(cornerRadii[i], s_zqRectangleQuarterTurn,
                                                                                 _arcScreenScale)};
    }
    if (rounded && (window() != nullptr) && !_screenScaleConnection) {
        _screenScaleConnection = connect(window(), &QQuickWindow::afterAnimating, this, [this]() { _followScreenScale(); });
        // A zoom that says so is followed before the frame is polished, in that frame.
        _screenScaleNoticeConnection =
            connect(&ZqScreenScaleNotifier::instance(), &ZqScreenScaleNotifier::screenScaleMayHaveChanged, this,
                    [this](QQuickWindow* changed) {
                        if (changed == window())
                            _followScreenScale();
                    });
    } else if (!rounded && _screenScaleConnection) {
        _stopFollowingScreenScale();
    }

    _roundedOutline.width = w;
    _roundedOutline.height = h;
    _roundedOutline.radii = safe;
    _roundedOutline.antialiased = aa;
    const ZqRectangleWalk walk = s_zqRectangleWalk(w, h, safe);
    const ZqRectangleCorner* const corners = walk.corners;

    if (s_zqRectangleIsZero(tl) && s_zqRectangleIsZero(tr) && s_zqRectangleIsZero(br) && s_zqRectangleIsZero(bl)) {
        if (nonEmpty) {
            _contour << QPointF(0.0, 0.0) << QPointF(w, 0.0) << QPointF(w, h) << QPointF(0.0, h) << QPointF(0.0, 0.0);
            _shapePath.moveTo(0.0, 0.0);
            _shapePath.lineTo(w, 0.0);
            _shapePath.lineTo(w, h);
            _shapePath.lineTo(0.0, h);
            _shapePath.lineTo(0.0, 0.0);
            _shapePath.closeSubpath();
        }
        if (!noFuzzy && halo) {
            s_zqRectangleAppendBandQuad(_fuzzyVertices, QPointF(0.0, 0.0), QPointF(w, 0.0), QPointF(0.0, -1.0), fuzzy);
            s_zqRectangleAppendBandQuad(_fuzzyVertices, QPointF(w, 0.0), QPointF(w, h), QPointF(1.0, 0.0), fuzzy);
            s_zqRectangleAppendBandQuad(_fuzzyVertices, QPointF(w, h), QPointF(0.0, h), QPointF(0.0, 1.0), fuzzy);
            s_zqRectangleAppendBandQuad(_fuzzyVertices, QPointF(0.0, h), QPointF(0.0, 0.0), QPointF(-1.0, 0.0), fuzzy);
            for (int i = 0; i < 4; ++i)
                s_zqRectangleAppendCornerFan(_fuzzyVertices, corners[i].point, corners[i].startAngle, fuzzy);
        }
        if (!noFuzzy && !halo && nonEmpty) {
            // Four trapezoids with mitred corners, fading inwards.
            const double d = -fuzzy;
            const QPointF outer[4] = {QPointF(0.0, 0.0), QPointF(w, 0.0), QPointF(w, h), QPointF(0.0, h)};
            const QPointF inner[4] = {QPointF(d, d), QPointF(w - d, d), QPointF(w - d, h - d), QPointF(d, h - d)};
            for (int i = 0; i < 4; ++i) {
                const int j = (i + 1) % 4;
                _fuzzyVertices << ZqVertexPair(outer[i], false) << ZqVertexPair(outer[j], false)
                               << ZqVertexPair(inner[i], true);
                _fuzzyVertices << ZqVertexPair(inner[i], true) << ZqVertexPair(outer[j], false)
                               << ZqVertexPair(inner[j], true);
            }
        }
    } else {
        // A start, four sides, four quarter arcs (a line to the arc and one cubic each) and the close.
        _shapePath.reserve(24);
        _shapePath.moveTo(tl, 0.0);
        _shapePath.lineTo(w - tr, 0.0);
        if (!s_zqRectangleIsZero(tr))
            _shapePath.arcTo(QRectF(w - 2.0 * tr, 0.0, 2.0 * tr, 2.0 * tr), 90.0, -90.0);
        _shapePath.lineTo(w, h - br);
        if (!s_zqRectangleIsZero(br))
            _shapePath.arcTo(QRectF(w - 2.0 * br, h - 2.0 * br, 2.0 * br, 2.0 * br), 0.0, -90.0);
        _shapePath.lineTo(bl, h);
        if (!s_zqRectangleIsZero(bl))
            _shapePath.arcTo(QRectF(0.0, h - 2.0 * bl, 2.0 * bl, 2.0 * bl), -90.0, -90.0);
        _shapePath.lineTo(0.0, tl);
        if (!s_zqRectangleIsZero(tl))
            _shapePath.arcTo(QRectF(0.0, 0.0, 2.0 * tl, 2.0 * tl), 180.0, -90.0);
        _shapePath.closeSubpath();

        // The fill's band is built from the outline when drawn (_fillBandTriangles()).
        _roundedOutline.fillBand = aa;
        const bool buildHalo = halo && !noFuzzy;
        const bool innerShadow = !halo && !noFuzzy;
        const qsizetype arcSegments = _cornerArcs[0].segments + _cornerArcs[1].segments + _cornerArcs[2].segments
                                      + _cornerArcs[3].segments;
        _contour.reserve(9 + arcSegments);
        double m = fuzzy * fuzzy;
        for (int i = 0; i < 4; ++i) {
            const ZqRectangleSide& side = walk.sides[i];
            if (s_zqRectangleIsZero(side.length)) {
                _contour << side.start;
            } else {
                _contour << side.start << side.end;
                if (buildHalo)
                    s_zqRectangleAppendBandQuad(_fuzzyVertices, side.start, side.end, side.normal, fuzzy);
            }

            const ZqRectangleCorner& corner = corners[i];
            if (s_zqRectangleIsZero(corner.radius)) {
                if (buildHalo)
                    s_zqRectangleAppendCornerFan(_fuzzyVertices, corner.point, corner.startAngle, fuzzy);
                continue;
            }
            // The points of _quarterArcPoints(), computed in place (no list per corner).
            const int n = std::max(_cornerArcs[i].segments, 1);
            const double step = s_zqRectangleQuarterTurn / n;
            for (int k = 1; k <= n; ++k) {
                const QPointF point = corner.center + corner.radius * s_zqRectangleDirection(corner.startAngle + k * step);
                if (k < n)
                    _contour << point;
                if (innerShadow) {
                    const QPointF toCenter = _fillCenter - point;
                    m = std::min(m, QPointF::dotProduct(toCenter, toCenter));
                }
            }
            if (buildHalo)
                s_zqRectangleAppendCornerRing(_fuzzyVertices, corner.center, corner.startAngle, corner.radius, fuzzy,
                                              n);
        }

        if (!_contour.isEmpty() && !(_contour.first() == _contour.last()))
            _contour << _contour.first();

        if (innerShadow && !_contour.isEmpty()) {
            const double depth = std::sqrt(m);
            if (!s_zqRectangleIsZero(depth)) {
                QList<QPointF> moved;
                moved.reserve(_contour.size());
                for (const QPointF& point : std::as_const(_contour)) {
                    QVector2D toCenter(_fillCenter - point);
                    toCenter.normalize();
                    moved << point + depth * toCenter.toPointF();
                }
                const int count = static_cast<int>(_contour.size());
                for (int i = 1; i <= count; ++i) {
                    const int previous = i - 1;
                    const int current = i % count;
                    _fuzzyVertices << ZqVertexPair(_contour.at(previous), false)
                                   << ZqVertexPair(_contour.at(current), false)
                                   << ZqVertexPair(moved.at(previous), true);
                    _fuzzyVertices << ZqVertexPair(moved.at(previous), true)
                                   << ZqVertexPair(_contour.at(current), false)
                                   << ZqVertexPair(moved.at(current), true);
                }
            }
        }
    }

    if (hasBorder) {
        _roundedOutline.active = true;
        _computeBorderVertices(borderWidth);
        _roundedOutline.active = false;
    }
}


void ZqAbstractRectangle::_computeBorderVertices(double borderWidth)
{
    if (_roundedOutline.active) {
        // Built from the outline when drawn (_borderTriangles(), _borderBandTriangles()):
        // the fill's band outside, the inner band when antialiased.
        _roundedOutline.borderWidth = borderWidth;
        _borderBandsFollowFillBand = _roundedOutline.antialiased;
        return;
    }
    const ZqOffsetContourResult band =
        ZqTriangulationHelpers::computeContourAndVerticesForInteriorOffsetContour(_contour, borderWidth, false);
    _borderVertices = band.vertices;
    if (antialiasing()) {
        _borderAntialiasingVertices =
            ZqTriangulationHelpers::computeVerticesForExteriorOffsetContour(_contour, ANTIALIASING_RADIUS, true);
        _borderAntialiasingVertices += ZqTriangulationHelpers::computeVerticesForInteriorOffsetContour(
            band.interiorContour, ANTIALIASING_RADIUS, true);
    }
}


const QList<ZqVertexPair>& ZqAbstractRectangle::_fillBandTriangles(QList<ZqVertexPair>& scratch) const
{
    if (!_roundedOutline.fillBand)
        return _fillAntialiasingVertices;
    // A quad outside each side that has a length, a ring outside each rounded corner, a
    // fan around each sharp one; the outer edge is transparent.
    scratch.clear();
    const double aaRadius = ANTIALIASING_RADIUS;
    const ZqRectangleWalk walk = s_zqRectangleWalk(_roundedOutline.width, _roundedOutline.height, _roundedOutline.radii);
    for (int i = 0; i < 4; ++i) {
        const ZqRectangleSide& side = walk.sides[i];
        if (!s_zqRectangleIsZero(side.length))
            s_zqRectangleAppendBandQuad(scratch, side.start, side.end, side.normal, aaRadius);
        const ZqRectangleCorner& corner = walk.corners[i];
        if (s_zqRectangleIsZero(corner.radius))
            s_zqRectangleAppendCornerFan(scratch, corner.point, corner.startAngle, aaRadius);
        else
            s_zqRectangleAppendCornerRing(scratch, corner.center, corner.startAngle, corner.radius, aaRadius,
                                          std::max(_cornerArcs[i].segments, 1));
    }
    return scratch;
}


const QList<ZqVertexPair>& ZqAbstractRectangle::_borderTriangles(QList<ZqVertexPair>& scratch) const
{
    if (_roundedOutline.borderWidth == 0.0)
        return _borderVertices;
    _appendRoundedBorder(scratch, false);
    return scratch;
}


const QList<ZqVertexPair>& ZqAbstractRectangle::_borderBandTriangles(QList<ZqVertexPair>& scratch) const
{
    if (_roundedOutline.borderWidth == 0.0)
        return _borderAntialiasingVertices;
    _appendRoundedBorder(scratch, true);
    return scratch;
}


void ZqAbstractRectangle::_roundedRing(double depth, std::vector<QPointF>& ring) const
{
    // Each arc point of the outline faces the point of the inset outline on the same ray
    // from its corner's centre (the inset of a rounded corner of radius r has radius
    // r - depth; a corner narrower than the depth becomes a sharp inner corner); a sharp
    // corner gives one point.
    ring.clear();
    const ZqRectangleWalk walk = s_zqRectangleWalk(_roundedOutline.width, _roundedOutline.height, _roundedOutline.radii);
    for (int c = 0; c < 4; ++c) {
        const ZqRectangleCorner& corner = walk.corners[c];
        const int n = s_zqRectangleIsZero(corner.radius) ? 0 : _cornerArcs[c].segments;
        const QPointF diagonal =
            -(s_zqRectangleDirection(corner.startAngle) + s_zqRectangleDirection(corner.startAngle + s_zqRectangleQuarterTurn));
        for (int k = 0; k <= n; ++k) {
            const QPointF direction =
                s_zqRectangleDirection(corner.startAngle + (n > 0 ? k * s_zqRectangleQuarterTurn / n : 0.0));
            ring.push_back(corner.radius >= depth ? corner.center + (corner.radius - depth) * direction
                                                  : corner.center + (depth - corner.radius) * diagonal);
        }
    }
}


void ZqAbstractRectangle::_appendRoundedBorder(QList<ZqVertexPair>& vertices, bool innerBand) const
{
    // The band between the outline and the outline inset by the border width, each point
    // facing its inset on the ray from its corner's centre. The antialiasing band outside
    // is the fill's; inside (@p innerBand), the inner edge fades over the antialiasing
    // radius. Far fewer triangles than offsetting the contour with round joins at every point.
    vertices.clear();
    if (innerBand && !_roundedOutline.antialiased)
        return;
    const double borderWidth = _roundedOutline.borderWidth;
    // The two rings the strip joins: the outline inset by 0 and by the border width, or by
    // the border width and by that plus the antialiasing radius. Scratch kept by the thread.
    thread_local std::vector<QPointF> from;
    thread_local std::vector<QPointF> to;
    _roundedRing(innerBand ? borderWidth : 0.0, from);
    _roundedRing(innerBand ? borderWidth + ANTIALIASING_RADIUS : borderWidth, to);
    // Two triangles per step of the walk; the inner band's inner edge is transparent.
    const size_t count = from.size();
    vertices.reserve(static_cast<qsizetype>(6 * count));
    for (size_t a = 0; a < count; ++a) {
        const size_t b = (a + 1) % count;
        vertices << ZqVertexPair(from[a], false) << ZqVertexPair(from[b], false) << ZqVertexPair(to[b], innerBand);
        vertices << ZqVertexPair(from[a], false) << ZqVertexPair(to[b], innerBand) << ZqVertexPair(to[a], innerBand);
    }
}


void ZqAbstractRectangle::_appendRoundedFillInsideBorder(QList<QPointF>& triangles) const
{
    // A fan from the centre over the border's inner edge: the same points as the border's,
    // so fill and border meet without a gap or an overlap.
    triangles.clear();
    thread_local std::vector<QPointF> inner;
    _roundedRing(_roundedOutline.borderWidth, inner);
    const size_t count = inner.size();
    triangles.reserve(static_cast<qsizetype>(3 * count));
    for (size_t a = 0; a < count; ++a)
        triangles << inner[a] << _fillCenter << inner[(a + 1) % count];
}


QList<QPointF> ZqAbstractRectangle::_quarterArcPoints(const QPointF& center, double radius, double startAngle)
{
    return _quarterArcPoints(center, radius, startAngle, numberOfSegmentsForArc(radius, s_zqRectangleQuarterTurn));
}


QList<QPointF> ZqAbstractRectangle::_quarterArcPoints(const QPointF& center, double radius, double startAngle,
                                                      int segments)
{
    const int n = std::max(segments, 1);
    const double step = s_zqRectangleQuarterTurn / n;
    QList<QPointF> points;
    points.reserve(n + 1);
    for (int k = 0; k <= n; ++k)
        points << center + radius * s_zqRectangleDirection(startAngle + k * step);
    return points;
}


void ZqAbstractRectangle::itemChange(ItemChange change, const ItemChangeData& value)
{
    ZqAbstractRoundedShape::itemChange(change, value);
    if (change == QQuickItem::ItemSceneChange) {
        // The next computation watches the new window, with its device pixel ratio.
        _stopFollowingScreenScale();
        if (value.window != nullptr)
            needToComputeVertices();
    }
}


void ZqAbstractRectangle::_stopFollowingScreenScale()
{
    disconnect(_screenScaleConnection);
    disconnect(_screenScaleNoticeConnection);
}


void ZqAbstractRectangle::_followScreenScale()
{
    if (_verticesDirty || !isVisible())
        return;
    const double scale = screenScale(*this);
    if (scale == _arcScreenScale)
        return;
    _arcScreenScale = scale;
    for (const CornerArc& arc : _cornerArcs) {
        if ((arc.segments != 0)
            && (numberOfSegmentsForArcOnScreen(arc.radius, s_zqRectangleQuarterTurn, scale) != arc.segments)) {
            needToComputeVertices();
            return;
        }
    }
}


QSGNode* ZqAbstractRectangle::_updateFlatFuzzyNode(QSGNode* node, const QColor& fillColor)
{
    FlatFuzzyOutline outline;
    outline.contour = &_contour;
    outline.fillCenter = _fillCenter;
    outline.fillColor = fillColor;
    // Scratch lists kept by the thread: a plain rounded rectangle's bands are built here.
    thread_local QList<ZqVertexPair> fillBand;
    thread_local QList<ZqVertexPair> border;
    thread_local QList<ZqVertexPair> borderBand;
    outline.fillAntialiasingVertices = &_fillBandTriangles(fillBand);
    if (const ZqBorder* grouped = _existingBorder())
        outline.borderColor = &grouped->color();
    outline.borderVertices = &_borderTriangles(border);
    outline.borderAntialiasingVertices = &_borderBandTriangles(borderBand);
    outline.borderBandsFollowFillBand = _borderBandsFollowFillBand;
    outline.fuzzyColor = _fuzzyColor;
    outline.fuzzyRadius = _fuzzyRadius;
    outline.fuzzyVertices = &_fuzzyVertices;
    // An opaque fill inside an opaque border built from the outline: the fill stops at the
    // border, so both go in one opaque node.
    thread_local QList<QPointF> fillInsideBorder;
    if ((_roundedOutline.borderWidth != 0.0) && (fillColor.alpha() == 255) && (outline.borderColor != nullptr)
        && (outline.borderColor->alpha() == 255)) {
        _appendRoundedFillInsideBorder(fillInsideBorder);
        outline.fillInsideBorder = &fillInsideBorder;
    }
    return _updateFlatFuzzyOutlineNode(node, outline);
}
