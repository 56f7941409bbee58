/*
 * Turns a painter path into two triangle sets: a fill drawn with a flat colour material, and a
 * band around the outline whose vertex colours fade it out. setGeometryFromPath() flattens the
 * outline, cuts a stroke of it from the fill and triangulates both, while setColor() recolours
 * without triangulating again. _hasAntialiasingNode mirrors whether the band node is a child. A
 * rebuilt band takes the material's current colour, so a setColor() made after it has to be told
 * to update the band as well.
 */
#include "zqqsgqpainterpathgeometrynode.h"

#include <cmath>
#include <cstring>

#include <QPainterPathStroker>
#include <QPolygonF>
#include <QTransform>
#include <QtGui/private/qtriangulator_p.h>

#include <ZqQuick/graphics/shapes/zqgraphicshelpers.h>
#include <ZqQuick/zqquickgeneral.h>

namespace {

bool s_zqPathNodeIsZero(double value)
{
    return std::abs(value) <= 1e-12;
}

// Copies the triangle set's indices into @p geometry, whose index width it was
// asked for.
void s_zqPathNodeCopyIndices(const QTriangleSet& triangles, QSGGeometry& geometry)
{
    const bool uintGeometry = geometry.indexType() == QSGGeometry::UnsignedIntType;
    const bool ushortGeometry = geometry.indexType() == QSGGeometry::UnsignedShortType;
    const bool uintSet = triangles.indices.type() == QVertexIndexVector::UnsignedInt;
    // The copy is bytewise, so both sides need the same index width; a mismatch ends the program
    // rather than filling the buffer with misread indices.
    if ((!uintGeometry && !ushortGeometry) || (uintGeometry != uintSet))
        qFatal("ZqQSGQPainterPathGeometryNode error: unexpected geometry index type");
    const int indexCount = triangles.indices.size();
    // The geometry must already be allocated for this many indices: 300 16-bit ones copy 600
    // bytes.
    if (indexCount > 0)
        std::memcpy(geometry.indexData(), triangles.indices.data(), size_t(indexCount) * (uintSet ? 4 : 2));
}

// The premultiplied colour bytes of @p color.
QSGGeometry::ColoredPoint2D s_zqPathNodePremultiplied(const QColor& color)
{
    // A red of 200 at alpha 128 is stored as 100 (200 * 128 / 255, rounded). The position stays 0,
    // 0, because callers take only the colour bytes.
    const float alpha = color.alphaF();
    QSGGeometry::ColoredPoint2D vertex;
    vertex.set(0.0f, 0.0f, uchar(qRound(color.redF() * 255.0f * alpha)), uchar(qRound(color.greenF() * 255.0f * alpha)),
               uchar(qRound(color.blueF() * 255.0f * alpha)), uchar(color.alpha()));
    return vertex;
}

// Curves are flattened this many times finer than at the triangulation scale: Qt's
// flattening tolerance is coarse, and shapes are often shown enlarged.
const double ZQ_PATH_NODE_FLATTENING_REFINEMENT = 4.0;

// @p path with its curves flattened (finer than at @p scale, see above), every subpath
// closed (filled, not stroked).
QPainterPath s_zqPathNodeFlattened(const QPainterPath& path, double scale)
{
    QPainterPath flat;
    flat.setFillRule(path.fillRule());
    // At scale 2 the curves are flattened at 8 times their size and the points are then scaled by
    // 1/8, back to path units. The scale must not be 0, which setGeometryFromPath() sees to.
    const double fine = scale * ZQ_PATH_NODE_FLATTENING_REFINEMENT;
    const QTransform toScaled = QTransform::fromScale(fine, fine);
    const QTransform back = QTransform::fromScale(1.0 / fine, 1.0 / fine);
    const QList<QPolygonF> polygons = path.toSubpathPolygons(toScaled);
    for (const QPolygonF& polygon : polygons) {
        if (polygon.size() < 2)
            continue;
        flat.addPolygon(back.map(polygon));
        flat.closeSubpath();
    }
    return flat;
}

} // namespace


ZqQSGQPainterPathGeometryNode::ZqQSGQPainterPathGeometryNode(bool useUIntIndices)
    : _mainGeometry(QSGGeometry::defaultAttributes_Point2D(), 0, 0,
                    useUIntIndices ? QSGGeometry::UnsignedIntType : QSGGeometry::UnsignedShortType)
    , _antialiasingGeometry(QSGGeometry::defaultAttributes_ColoredPoint2D(), 0, 0,
                            useUIntIndices ? QSGGeometry::UnsignedIntType : QSGGeometry::UnsignedShortType)
{
    _mainGeometry.setDrawingMode(QSGGeometry::DrawTriangles);
    _antialiasingGeometry.setDrawingMode(QSGGeometry::DrawTriangles);
    _mainNode.setGeometry(&_mainGeometry);
    _mainNode.setMaterial(&_mainMaterial);
    // Nodes, geometries and materials are members of this object, so the flags by which the scene
    // graph would delete them are cleared.
    _mainNode.setFlags(QSGNode::OwnsGeometry | QSGNode::OwnsMaterial | QSGNode::OwnedByParent, false);
    _antialiasingNode.setGeometry(&_antialiasingGeometry);
    _antialiasingNode.setMaterial(&_antialiasingMaterial);
    _antialiasingNode.setFlags(QSGNode::OwnsGeometry | QSGNode::OwnsMaterial | QSGNode::OwnedByParent, false);
    appendChildNode(&_mainNode);
}


ZqQSGQPainterPathGeometryNode::~ZqQSGQPainterPathGeometryNode()
{
    // The children are members: detach them before they go.
    removeAllChildNodes();
}


void ZqQSGQPainterPathGeometryNode::setGeometryFromPath(const QPainterPath& path, double scale, bool antialiasing,
                                                        double antialiasingWidth)
{
    // Negative values and NaN fail the comparison and become 0, which then turns into 1, so the
    // divisions by s below are defined.
    double s = (scale > 0.0) ? scale : 0.0;
    if (s_zqPathNodeIsZero(s))
        s = 1.0;
    const double width = (antialiasingWidth > 0.0) ? antialiasingWidth : 0.0;
    const bool bandWanted = antialiasing && !s_zqPathNodeIsZero(width);

    const bool outOfRange = !ZqGraphicsHelpers::isWithinTriangulationRange(path, width, s);
    if (outOfRange) {
        // The items refuse such outlines first, naming themselves; this guards other callers.
        qCWarning(ZqQuickGeneral) << Q_FUNC_INFO << "warning: outline beyond"
                                  << ZqGraphicsHelpers::MAXIMUM_TRIANGULATED_COORDINATE << "units, not drawn";
    }
    if (path.isEmpty() || outOfRange) {
        _mainGeometry.allocate(0, 0);
        _antialiasingGeometry.allocate(0, 0);
        _mainNode.markDirty(QSGNode::DirtyGeometry);
        _antialiasingNode.markDirty(QSGNode::DirtyGeometry);
        return;
    }
    if (!bandWanted) {
        _dropAntialiasingNode();
        // The path goes in with its curves: qTriangulate() flattens them at scale s, without the
        // finer flattening used for a band.
        _setMainGeometry(path, s);
        return;
    }

    // The outline is flattened once (see s_zqPathNodeFlattened); the fill and the band are
    // both built from that polygon with straight joins, so their shared edge is the same
    // on both sides (flattened apart, curves left cracks between fill and band).
    const QPainterPath outline = s_zqPathNodeFlattened(path, s);
    QPainterPathStroker stroker;
    // The stroke is centred on the outline, so half its width lies on each side: for a square from
    // 0 to 10 and a width of 1, the fill shrinks to 0.5 to 9.5 and the band reaches out to -0.5
    // and 10.5.
    stroker.setWidth(width);
    stroker.setJoinStyle(Qt::BevelJoin);
    stroker.setCapStyle(Qt::FlatCap);
    const QPainterPath stroke = stroker.createStroke(outline);
    const QPainterPath inner = outline.subtracted(stroke);
    // A bar 0.8 high with a width of 1 ends up here, as the stroke reaches 0.5 inwards from both
    // long edges and leaves nothing.
    if (inner.isEmpty() || inner.boundingRect().isEmpty()) {
        // Narrower than the band: drawn whole, without antialiasing.
        _dropAntialiasingNode();
        _setMainGeometry(path, s);
        return;
    }

    if (!_hasAntialiasingNode) {
        _hasAntialiasingNode = true;
        appendChildNode(&_antialiasingNode);
    }
    _setMainGeometry(inner, s);

    const bool uintIndices = _antialiasingGeometry.indexType() == QSGGeometry::UnsignedIntType;
    // Vertices come back in scaled coordinates as a flat list of x and y, so 12 numbers make 6
    // vertices. Asking for the geometry's own index width is what lets s_zqPathNodeCopyIndices()
    // accept the set.
    const QTriangleSet triangles = qTriangulate(stroke, QTransform::fromScale(s, s), 1, uintIndices);
    const QSGGeometry::ColoredPoint2D colored = s_zqPathNodePremultiplied(_mainMaterial.color());
    const int vertexCount = int(triangles.vertices.size() / 2);
    _antialiasingGeometry.allocate(vertexCount, triangles.indices.size());
    QSGGeometry::ColoredPoint2D* vertices = _antialiasingGeometry.vertexDataAsColoredPoint2D();
    const bool unscaled = qFuzzyCompare(s, 1.0);
    for (int i = 0; i < vertexCount; ++i) {
        // At scale 2 a triangulated x of 7 goes back to 3.5, the units in which the outline is
        // tested.
        QPointF position(triangles.vertices.at(2 * i), triangles.vertices.at(2 * i + 1));
        if (!unscaled)
            position /= s;
        // Inside the outline the band is opaque, outside it transparent.
        if (outline.contains(position))
            vertices[i].set(float(position.x()), float(position.y()), colored.r, colored.g, colored.b, colored.a);
        else
            vertices[i].set(float(position.x()), float(position.y()), 0, 0, 0, 0);
    }
    s_zqPathNodeCopyIndices(triangles, _antialiasingGeometry);
    _antialiasingNode.markDirty(QSGNode::DirtyGeometry);
}


void ZqQSGQPainterPathGeometryNode::setColor(const QColor& color, bool updateAntialiasingColors)
{
    _mainMaterial.setColor(color);
    _mainNode.markDirty(QSGNode::DirtyMaterial);
    // Without the update the band keeps its old vertex colours until setGeometryFromPath()
    // rebuilds it.
    if (!_hasAntialiasingNode || !updateAntialiasingColors)
        return;

    const QSGGeometry::ColoredPoint2D colored = s_zqPathNodePremultiplied(color);
    QSGGeometry::ColoredPoint2D* vertices = _antialiasingGeometry.vertexDataAsColoredPoint2D();
    for (int i = 0; i < _antialiasingGeometry.vertexCount(); ++i) {
        // Vertices with alpha 0 are passed over, so the outer edge keeps fading to nothing.
        if (vertices[i].a != 0)
            vertices[i].set(vertices[i].x, vertices[i].y, colored.r, colored.g, colored.b, colored.a);
    }
    _antialiasingNode.markDirty(QSGNode::DirtyGeometry);
}


// Vertices hold positions only, as the colour comes from the material; hence setColor() leaves
// this geometry alone. The index width is the one fixed in the constructor.
void ZqQSGQPainterPathGeometryNode::_setMainGeometry(const QPainterPath& path, double scale)
{
    if (path.isEmpty()) {
        _mainGeometry.allocate(0, 0);
    } else {
        const bool uintIndices = _mainGeometry.indexType() == QSGGeometry::UnsignedIntType;
        const QTriangleSet triangles = qTriangulate(path, QTransform::fromScale(scale, scale), 1, uintIndices);
        const int vertexCount = int(triangles.vertices.size() / 2);
        _mainGeometry.allocate(vertexCount, triangles.indices.size());
        QSGGeometry::Point2D* vertices = _mainGeometry.vertexDataAsPoint2D();
        const bool unscaled = qFuzzyCompare(scale, 1.0);
        for (int i = 0; i < vertexCount; ++i) {
            double x = triangles.vertices.at(2 * i);
            double y = triangles.vertices.at(2 * i + 1);
            if (!unscaled) {
                x /= scale;
                y /= scale;
            }
            vertices[i].set(float(x), float(y));
        }
        s_zqPathNodeCopyIndices(triangles, _mainGeometry);
    }
    _mainNode.markDirty(QSGNode::DirtyGeometry);
}


void ZqQSGQPainterPathGeometryNode::_dropAntialiasingNode()
{
    // The flag check keeps removeChildNode() from being called for a node that is not a child.
    if (!_hasAntialiasingNode)
        return;
    _antialiasingGeometry.allocate(0, 0);
    _antialiasingNode.markDirty(QSGNode::DirtyGeometry);
    removeChildNode(&_antialiasingNode);
    _hasAntialiasingNode = false;
}
