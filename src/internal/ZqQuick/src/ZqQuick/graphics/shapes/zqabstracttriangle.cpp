/*
 * Computes a triangle's outline and soft bands from the item's size, then copies them into a fuzzy
 * node for drawing. _computeVertices asks the subclass for the corners and fills _contour, the
 * band lists and _shapePath. _updateFlatFuzzyNode later reads those lists, guided by the two dirty
 * flags, and clears the flags once the node is up to date.
 */
#include "zqabstracttriangle.h"

#include <cmath>

#include <QSGFlatColorMaterial>

#include <ZqQuick/graphics/shapes/zqqsgfuzzynode.h>

namespace {

bool s_zqTriangleIsZero(double value)
{
    return std::abs(value) <= 1e-12;
}

} // namespace


ZqAbstractTriangle::ZqAbstractTriangle(QQuickItem* parent)
    : ZqAbstractShape(parent)
{
}


ZqAbstractTriangle::~ZqAbstractTriangle() = default;


void ZqAbstractTriangle::setfuzzyColor(const QColor& color)
{
    if (color == _fuzzyColor)
        return;
    _fuzzyColor = color;
    // The colour lives in the vertices.
    updateGeometryNodes();
    Q_EMIT fuzzyColorChanged();
}


void ZqAbstractTriangle::setfuzzyRadius(double value)
{
    // NaN would only give NaN vertices.
    if (std::isnan(value))
        value = 0.0;
    if (qFuzzyCompare(value, _fuzzyRadius))
        return;
    _fuzzyRadius = value;
    // The radius changes the band's shape, so refreshing the nodes alone, as for the colour, would
    // not be enough.
    needToComputeVertices();
    Q_EMIT fuzzyRadiusChanged();
}


void ZqAbstractTriangle::_computeVertices()
{
    _contour.clear();
    _antialiasingVertices.clear();
    _fuzzyVertices.clear();
    _shapePath = QPainterPath();

    const double w = width();
    const double h = height();
    // The negated comparison lets a zero-sized item continue only when it has an outer halo to
    // draw.
    if ((s_zqTriangleIsZero(w) || s_zqTriangleIsZero(h)) && !(_fuzzyRadius > 0.0))
        return;

    // The subclass must return at least three points, since they are read by index below.
    _contour = _corners(w, h);
    _shapePath.moveTo(_contour.at(0));
    _shapePath.lineTo(_contour.at(1));
    _shapePath.lineTo(_contour.at(2));
    _shapePath.closeSubpath();

    // The offset helpers get the outline with its first corner repeated, so the edge from the
    // third corner back to the first has a band too.
    const QList<QPointF> closed = {_contour.at(0), _contour.at(1), _contour.at(2), _contour.at(0)};
    if (antialiasing())
        _antialiasingVertices =
            ZqTriangulationHelpers::computeVerticesForExteriorOffsetContour(closed, ANTIALIASING_RADIUS, true);
    // The helpers take a positive distance and the sign selects the side: -3 gives an interior
    // band of 3. A radius within 1e-12 of zero leaves the list empty.
    if (_fuzzyRadius > 1e-12)
        _fuzzyVertices = ZqTriangulationHelpers::computeVerticesForExteriorOffsetContour(closed, _fuzzyRadius, true);
    else if (_fuzzyRadius < -1e-12)
        _fuzzyVertices = ZqTriangulationHelpers::computeVerticesForInteriorOffsetContour(closed, -_fuzzyRadius, true);
}


QSGNode* ZqAbstractTriangle::_updateFlatFuzzyNode(QSGNode* oldNode, const QColor& fillColor)
{
    auto* node = static_cast<ZqQSGFuzzyNode*>(oldNode);
    if ((node != nullptr) && !_geometryNodesDirty && !_materialsDirty)
        return node;
    if (node == nullptr) {
        node = new ZqQSGFuzzyNode;
        // A new node holds neither colour nor geometry, so both steps below must run whatever the
        // flags said.
        _materialsDirty = true;
        _geometryNodesDirty = true;
    }
    if (_materialsDirty) {
        static_cast<QSGFlatColorMaterial*>(node->fillNode().material())->setColor(fillColor);
        node->fillNode().markDirty(QSGNode::DirtyMaterial);
        _materialsDirty = false;
        // The fill colour is also stored in the antialiasing vertices, and its alpha decides
        // whether the fill is drawn at all, so a new material needs new geometry.
        _geometryNodesDirty = true;
    }

    static const QList<ZqVertexPair> s_noVertices;
    const bool aa = antialiasing();
    const bool fillDrawn = (fillColor.alpha() != 0);
    // Empty lists replace the old geometry when the fill is transparent; skipping the call would
    // leave the previous triangle in the node.
    _setFlatGeometry(node->fillNode(), fillDrawn ? _contour : QList<QPointF>());
    _setColoredGeometry(node->fillAntialiasingNode(), (aa && fillDrawn) ? _antialiasingVertices : s_noVertices,
                        fillColor);

    node->setFuzzyContourIsBelowFill(_fuzzyRadius >= 0.0);
    // An inner band also covers the fill's fringe.
    const bool shadowOverFringe = aa && (_fuzzyRadius < 0.0) && !_fuzzyVertices.isEmpty();
    if (_fuzzyColor.alpha() != 0)
        _setColoredGeometry(node->fuzzyContourNode(), _fuzzyVertices, _fuzzyColor,
                            shadowOverFringe ? &_antialiasingVertices : nullptr);
    else
        _setColoredGeometry(node->fuzzyContourNode(), s_noVertices, _fuzzyColor);

    _geometryNodesDirty = false;
    return node;
}
