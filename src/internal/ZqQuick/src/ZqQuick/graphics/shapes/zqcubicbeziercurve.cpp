/*
 * Draws the stroke, antialiasing band and fuzzy band that the base class has computed, in one flat
 * colour plus a fuzzy colour. updatePaintNode copies the triangles into the fill geometry, undoing
 * their scale and converting the index width, then fills the two band nodes. The dirty flags
 * decide whether any of this runs and are cleared as each part is finished.
 */
#include "zqcubicbeziercurve.h"

#include <QSGFlatColorMaterial>

#include <ZqQuick/graphics/shapes/zqqsgfuzzynode.h>

ZqCubicBezierCurve::ZqCubicBezierCurve(QQuickItem* parent)
    : ZqAbstractSimpleCubicBezierCurve(parent)
{
}


void ZqCubicBezierCurve::setstroke(const QColor& stroke)
{
    if (_stroke == stroke)
        return;
    // While the stroke stays visible or stays invisible its vertex counts hold, but crossing alpha
    // 0 adds or removes the whole geometry.
    const bool visibilityChanges = (_stroke.alpha() == 0) != (stroke.alpha() == 0);
    _stroke = stroke;
    if (visibilityChanges)
        updateMaterialsAndGeometryNodes();
    else
        updateMaterials();
    Q_EMIT strokeChanged();
}


QSGNode* ZqCubicBezierCurve::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data)
{
    Q_UNUSED(data)
    auto* node = static_cast<ZqQSGFuzzyNode*>(oldNode);
    if ((node != nullptr) && !_geometryNodesDirty && !_materialsDirty)
        return node;
    if (node == nullptr) {
        node = new ZqQSGFuzzyNode;
        _materialsDirty = true;
        _geometryNodesDirty = true;
    }
    if (_materialsDirty) {
        static_cast<QSGFlatColorMaterial*>(node->fillNode().material())->setColor(_stroke);
        node->fillNode().markDirty(QSGNode::DirtyMaterial);
        _materialsDirty = false;
        // The antialiasing band carries the stroke colour in its vertices, so even a plain colour
        // change has to rewrite geometry.
        _geometryNodesDirty = true;
    }

    const bool strokeDrawn = _stroke.alpha() != 0;
    // The triangulator may return either index width, so the source type is kept apart from the
    // type of the target geometry.
    const bool uintSet = _strokeTriangles.indices.type() == QVertexIndexVector::UnsignedInt;
    // The vertices are a flat list of x and y, so 200 numbers make 100 points. A transparent
    // stroke counts as zero and empties the fill.
    const int vertexCount = strokeDrawn ? int(_strokeTriangles.vertices.size() / 2) : 0;
    const int indexCount = strokeDrawn ? _strokeTriangles.indices.size() : 0;

    // More vertices than 16-bit indices address: the fill switches to 32-bit indices
    // rather than drawing cut ones.
    QSGGeometryNode& fillNode = node->fillNode();
    QSGGeometry* fill = fillNode.geometry();
    // Exactly 65536 vertices still fit, as their indices run from 0 to 65535.
    const bool needsUInt = vertexCount > 65536;
    if (needsUInt && fill->indexType() != QSGGeometry::UnsignedIntType) {
        // Created empty and sized by the allocate call below. Once switched, the node keeps 32-bit
        // indices even if a later stroke is small, so the copy below goes by the geometry's type,
        // not by needsUInt.
        fill = new QSGGeometry(QSGGeometry::defaultAttributes_Point2D(), 0, 0, QSGGeometry::UnsignedIntType);
        fill->setDrawingMode(QSGGeometry::DrawTriangles);
        fillNode.setGeometry(fill);
    }
    // Equal counts reuse the existing buffers, whose contents are fully overwritten below in
    // either case.
    if (fill->vertexCount() != vertexCount || fill->indexCount() != indexCount)
        fill->allocate(vertexCount, indexCount);
    const bool unscaled = qFuzzyCompare(_verticesScale, 1.0);
    QSGGeometry::Point2D* points = fill->vertexDataAsPoint2D();
    for (int i = 0; i < vertexCount; ++i) {
        double x = _strokeTriangles.vertices.at(2 * i);
        double y = _strokeTriangles.vertices.at(2 * i + 1);
        if (!unscaled) {
            // Returns to item units: at scale 2 a stored 30 becomes 15.
            x /= _verticesScale;
            y /= _verticesScale;
        }
        points[i].set(float(x), float(y));
    }
    const void* source = _strokeTriangles.indices.data();
    if (fill->indexType() == QSGGeometry::UnsignedIntType) {
        quint32* target = fill->indexDataAsUInt();
        // The untyped source must be read with its own element width; treating 16-bit data as
        // 32-bit would merge neighbouring indices and read past the end.
        for (int i = 0; i < indexCount; ++i)
            target[i] = uintSet ? static_cast<const quint32*>(source)[i] : static_cast<const quint16*>(source)[i];
    } else if (fill->indexType() == QSGGeometry::UnsignedShortType) {
        // Only reached with fewer than 65 537 vertices: every index fits.
        quint16* target = fill->indexDataAsUShort();
        for (int i = 0; i < indexCount; ++i)
            target[i] = uintSet ? quint16(static_cast<const quint32*>(source)[i])
                                : static_cast<const quint16*>(source)[i];
    } else {
        // Scene graph geometry can also have byte indices, which this copy does not handle, so the
        // program stops here.
        qFatal("ZqCubicBezierCurve fatal error: invalid index type for fillGeometry (should be UnsignedIntType or "
               "UnsignedShortType)");
    }
    // Writing into the buffers does not notify the scene graph, so the change has to be announced.
    fillNode.markDirty(QSGNode::DirtyGeometry);

    static const QList<ZqVertexPair> s_zqCurveNoVertices;
    const bool aa = antialiasing();
    _setColoredGeometry(node->fillAntialiasingNode(), (aa && strokeDrawn) ? _antialiasingVertices : s_zqCurveNoVertices,
                        _stroke);

    node->setFuzzyContourIsBelowFill(_fuzzyRadius >= 0.0);
    // An inner shadow, drawn above the stroke, also covers its fading edge.
    const bool shadowOverFringe = aa && (_fuzzyRadius < 0.0) && !_fuzzyVertices.isEmpty();
    // A fully transparent band is emptied rather than skipped, so vertices from an earlier colour
    // do not remain in the node.
    if (_fuzzyColor.alpha() != 0)
        _setColoredGeometry(node->fuzzyContourNode(), _fuzzyVertices, _fuzzyColor,
                            shadowOverFringe ? &_antialiasingVertices : nullptr);
    else
        _setColoredGeometry(node->fuzzyContourNode(), s_zqCurveNoVertices, _fuzzyColor);

    _geometryNodesDirty = false;
    return node;
}
