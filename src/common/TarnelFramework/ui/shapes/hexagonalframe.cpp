/*
 * Computes and paints a hexagon with pointed left and right ends. A new radius or fuzzy radius
 * requests _computeVertices(), which lists the corners, rounds them if asked and derives the bands
 * and the border from the resulting closed contour; a new fuzzy colour only refreshes the nodes.
 * updatePaintNode() then hands pointers to these lists, with the current colours, to the node code
 * inherited from the base class. The contour has to be complete before the first band is computed,
 * as the bands are built from it.
 */
#include "hexagonalframe.h"

#include <algorithm>
#include <cmath>

#include <QPolygonF>
#include <QTransform>

#include <TarnelFramework/ui/shapes/framegeometry.h>

HexagonalFrame::HexagonalFrame(QQuickItem* parent)
    : ZqAbstractShape(parent)
{
}


HexagonalFrame::~HexagonalFrame() = default;


void HexagonalFrame::setradius(double value)
{
    if (!FrameGeometry::storeLength(_radius, value))
        return;
    needToComputeVertices();
    Q_EMIT radiusChanged();
}


void HexagonalFrame::setcolor(const QColor& color)
{
    if (_setColor(_color, color))
        Q_EMIT colorChanged();
}


void HexagonalFrame::setfuzzyColor(const QColor& color)
{
    if (color == _fuzzyColor)
        return;
    _fuzzyColor = color;
    // The colour lives in the vertices.
    updateGeometryNodes();
    Q_EMIT fuzzyColorChanged();
}


void HexagonalFrame::setfuzzyRadius(double value)
{
    // NaN would only give NaN vertices.
    if (std::isnan(value))
        value = 0.0;
    if (qFuzzyCompare(value, _fuzzyRadius))
        return;
    _fuzzyRadius = value;
    needToComputeVertices();
    Q_EMIT fuzzyRadiusChanged();
}


ZqBorder* HexagonalFrame::border()
{
    return _groupedBorder();
}


void HexagonalFrame::_computeVertices()
{
    _contour.clear();
    _fillAntialiasingVertices.clear();
    _borderVertices.clear();
    _borderAntialiasingVertices.clear();
    _fuzzyVertices.clear();
    _shapePath = QPainterPath();

    const double w = width();
    const double h = height();
    const bool nonEmpty = !FrameGeometry::isZero(w) && !FrameGeometry::isZero(h);
    if (!nonEmpty && !(_fuzzyRadius > 0.0))
        return;

    if (nonEmpty) {
        // e: how far each pointed end reaches in; a flat hexagon is a rhombus.
        const double e = std::min(w / 2.0, h / 2.0);
        // 100 x 40 gives e = 20 and six corners, from (20, 0) and (80, 0) round to (0, 20). 40 x
        // 100 also gives e = 20, but then w - e equals e: the second top and bottom corners would
        // repeat the first, so they are left out.
        const bool flat = FrameGeometry::isZero(std::max(w - 2.0 * e, 0.0));
        QList<QPointF> corners;
        corners << QPointF(e, 0.0);
        if (!flat)
            corners << QPointF(w - e, 0.0);
        corners << QPointF(w, h / 2.0);
        if (!flat)
            corners << QPointF(w - e, h);
        corners << QPointF(e, h) << QPointF(0.0, h / 2.0);

        // Half a slanted side at most: about 14.1 for 100 x 40, whose slanted sides are about 28.3
        // long.
        const double q = std::min(_radius, std::sqrt((h / 2.0) * (h / 2.0) + e * e) / 2.0);
        if (FrameGeometry::isZero(q)) {
            _shapePath.moveTo(corners.first());
            for (qsizetype i = 1; i < corners.size(); ++i)
                _shapePath.lineTo(corners.at(i));
            _shapePath.closeSubpath();
            _contour = corners;
            _contour << corners.first();
        } else {
            // Each corner becomes a quadratic curve, the corner point its control point,
            // between the straight parts of its two sides; a short side keeps only its middle.
            const qsizetype n = corners.size();
            // The path starts just after corner 0, so the curve of that corner has to wait until
            // the loop has come round; it is added below.
            for (qsizetype i = 0; i < n; ++i) {
                const QPointF& p = corners.at(i);
                const QPointF side = corners.at((i + 1) % n) - p;
                const double c = std::hypot(side.x(), side.y());
                // Fraction of the side given up at each end. A radius of 5 on a top side of 60
                // gives about 0.083; on one of 4 it would be 1.25 and is held at 0.5, so both ends
                // meet in the middle.
                const double t = FrameGeometry::isZero(c) ? 0.0 : std::min(q / c, 0.5);
                if (i == 0)
                    _shapePath.moveTo(p + t * side);
                else
                    _shapePath.quadTo(p, p + t * side);
                _shapePath.lineTo(corners.at((i + 1) % n) - t * side);
            }
            const QPointF side = corners.at(1) - corners.at(0);
            const double c = std::hypot(side.x(), side.y());
            const double t = FrameGeometry::isZero(c) ? 0.0 : std::min(q / c, 0.5);
            _shapePath.quadTo(corners.at(0), corners.at(0) + t * side);
            _shapePath.closeSubpath();
            // Flattens the curves into line segments, since the band functions take points. The
            // contour is closed afterwards only if the polygon does not already repeat its first
            // point.
            const QPolygonF polygon = _shapePath.toFillPolygon(QTransform());
            _contour = QList<QPointF>(polygon.cbegin(), polygon.cend());
            if (!_contour.isEmpty() && !(_contour.last() == _contour.first()))
                _contour << _contour.first();
        }
    } else {
        // Only the halo of a zero-sized item: around a tiny square at its origin.
        _contour << QPointF(0.0, 0.0) << QPointF(0.01, 0.0) << QPointF(0.01, 0.01) << QPointF(0.0, 0.01)
                 << QPointF(0.0, 0.0);
    }

    if (_contour.isEmpty())
        return;
    _fuzzyVertices = FrameGeometry::fuzzyContourVertices(_contour, _fuzzyRadius, w, h);
    _fillAntialiasingVertices =
        ZqTriangulationHelpers::computeVerticesForExteriorOffsetContour(_contour, ANTIALIASING_RADIUS, true);

    double borderWidth = 0.0;
    if (const ZqBorder* border = _existingBorder())
        borderWidth = std::max(std::min(border->width(), std::min(w / 2.0, h / 2.0)), 0.0);
    if (nonEmpty && (borderWidth != 0.0)) {
        // The whole result is kept because the second antialiasing band below starts from the
        // border's inner edge, which it provides.
        const ZqOffsetContourResult band =
            ZqTriangulationHelpers::computeContourAndVerticesForInteriorOffsetContour(_contour, borderWidth, false);
        _borderVertices = band.vertices;
        _borderAntialiasingVertices =
            ZqTriangulationHelpers::computeVerticesForExteriorOffsetContour(_contour, ANTIALIASING_RADIUS, true);
        _borderAntialiasingVertices += ZqTriangulationHelpers::computeVerticesForInteriorOffsetContour(
            band.interiorContour, ANTIALIASING_RADIUS, true);
    }
}


QSGNode* HexagonalFrame::updatePaintNode(QSGNode* node, UpdatePaintNodeData* data)
{
    Q_UNUSED(data)
    FlatFuzzyOutline outline;
    // The lists are passed by pointer, not copied. Qt calls this while the GUI thread is blocked,
    // so they do not change meanwhile.
    outline.contour = &_contour;
    // From the current size: the fan's apex follows the item between two polishes.
    outline.fillCenter = QPointF(static_cast<float>(width()) / 2.0f, static_cast<float>(height()) / 2.0f);
    outline.fillColor = _color;
    outline.fillAntialiasingVertices = &_fillAntialiasingVertices;
    // Asks for an existing border only; border() would create one during painting.
    if (const ZqBorder* border = _existingBorder())
        outline.borderColor = &border->color();
    outline.borderVertices = &_borderVertices;
    outline.borderAntialiasingVertices = &_borderAntialiasingVertices;
    outline.fuzzyColor = _fuzzyColor;
    outline.fuzzyRadius = _fuzzyRadius;
    outline.fuzzyVertices = &_fuzzyVertices;
    return _updateFlatFuzzyOutlineNode(node, outline);
}
