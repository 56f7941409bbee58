/*
 * Turns two end points and a stroke into a triangle strip for the scene graph. The setters store a
 * changed value, raise one of two dirty flags and request a repaint if the item is visible.
 * updatePaintNode() then rebuilds the vertices, recolours the material or does both, and clears
 * the flags it has served. A hidden item keeps its flags until itemChange() requests the postponed
 * repaint.
 */
#include "zqline.h"

#include <QSGFlatColorMaterial>
#include <QSGGeometry>
#include <QSGGeometryNode>

#include <ZqQuick/graphics/shapes/zqtriangulationhelpers.h>

ZqLine::ZqLine(QQuickItem* parent)
    : QQuickItem(parent)
{
    // Without this flag Qt Quick does not call updatePaintNode(), and nothing would be drawn.
    setFlag(QQuickItem::ItemHasContents);
}


void ZqLine::setstroke(const QColor& stroke)
{
    if (_stroke == stroke)
        return;
    _stroke = stroke;
    updateMaterials();
    Q_EMIT strokeChanged();
}


void ZqLine::setstrokeWidth(double strokeWidth)
{
    if (qFuzzyCompare(_strokeWidth, strokeWidth))
        return;
    _strokeWidth = strokeWidth;
    updateGeometryNodes();
    Q_EMIT strokeWidthChanged();
}


void ZqLine::setstrokeLineCap(Qt::PenCapStyle strokeLineCap)
{
    if (_strokeLineCap == strokeLineCap)
        return;
    _strokeLineCap = strokeLineCap;
    updateGeometryNodes();
    Q_EMIT strokeLineCapChanged();
}


bool ZqLine::_setCoordinate(double& member, double value)
{
    // The tolerance is relative: from 0.0 even 1e-9 counts as a change, while 100.0 to
    // 100.00000000001 does not. The result tells the caller whether to emit its own signal.
    if (qFuzzyCompare(member, value))
        return false;
    member = value;
    updateGeometryNodes();
    return true;
}


void ZqLine::setx1(double x1)
{
    if (_setCoordinate(_x1, x1))
        Q_EMIT x1Changed();
}


void ZqLine::sety1(double y1)
{
    if (_setCoordinate(_y1, y1))
        Q_EMIT y1Changed();
}


void ZqLine::setx2(double x2)
{
    if (_setCoordinate(_x2, x2))
        Q_EMIT x2Changed();
}


void ZqLine::sety2(double y2)
{
    if (_setCoordinate(_y2, y2))
        Q_EMIT y2Changed();
}


void ZqLine::updateGeometryNodes()
{
    _geometryNodesDirty = true;
    if (isVisible())
        update();
}


void ZqLine::updateMaterials()
{
    _materialsDirty = true;
    if (isVisible())
        update();
}


void ZqLine::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change == QQuickItem::ItemVisibleHasChanged && value.boolValue && (_geometryNodesDirty || _materialsDirty))
        update();
}


QSGNode* ZqLine::updatePaintNode(QSGNode* node, UpdatePaintNodeData*)
{
    auto* geometryNode = static_cast<QSGGeometryNode*>(node);
    if (geometryNode != nullptr && !_geometryNodesDirty && !_materialsDirty)
        return geometryNode;
    if (geometryNode == nullptr) {
        // There are no indices, so vertex order alone connects the strip: four vertices draw the
        // triangles 0-1-2 and 1-2-3.
        auto* geometry = new QSGGeometry(QSGGeometry::defaultAttributes_Point2D(), 0, 0,
                                         QSGGeometry::UnsignedShortType);
        geometry->setDrawingMode(QSGGeometry::DrawTriangleStrip);
        geometryNode = new QSGGeometryNode;
        geometryNode->setGeometry(geometry);
        geometryNode->setFlag(QSGNode::OwnsGeometry);
        geometryNode->setMaterial(new QSGFlatColorMaterial);
        geometryNode->setFlag(QSGNode::OwnsMaterial);
        // A new node has neither vertices nor the stroke colour, so both parts must be filled even
        // if an earlier node had already cleared the flags.
        _geometryNodesDirty = true;
        _materialsDirty = true;
    }
    if (_geometryNodesDirty) {
        const QList<QPointF> vertices = ZqTriangulationHelpers::computeVerticesForPolyline(
            {QPointF(_x1, _y1), QPointF(_x2, _y2)}, _strokeWidth, _strokeLineCap, QSGGeometry::DrawTriangleStrip);
        QSGGeometry* geometry = geometryNode->geometry();
        // allocate() discards the old buffer, so the vertex pointer has to be fetched after it.
        geometry->allocate(int(vertices.size()));
        QSGGeometry::Point2D* points = geometry->vertexDataAsPoint2D();
        for (qsizetype i = 0; i < vertices.size(); ++i)
            points[i].set(float(vertices.at(i).x()), float(vertices.at(i).y()));
        geometryNode->markDirty(QSGNode::DirtyGeometry);
        _geometryNodesDirty = false;
    }
    if (_materialsDirty) {
        static_cast<QSGFlatColorMaterial*>(geometryNode->material())->setColor(_stroke);
        geometryNode->markDirty(QSGNode::DirtyMaterial);
        _materialsDirty = false;
    }
    return geometryNode;
}
