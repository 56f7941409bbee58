/*
 * Draws a repeating grid by keeping two things apart: vertices laid out over the item plus one
 * step, and a matrix that shifts them with the offsets. Setters store a value, mark what it
 * affects and notify; updatePaintNode() later turns the raised dirty flags into matrix, colour and
 * vertices and lowers them. Subclasses fill in the vertices, taking counts and extents from
 * _layOut(). The node holds its geometry node as a member and its clip node in a unique_ptr, so
 * both are unlinked from the tree by hand.
 */
#include "backgroundgriditem.h"

#include <algorithm>
#include <cmath>

#include <QSGFlatColorMaterial>

#include <TarnelFramework/systemview/quickitems/backgroundgrid_p.h>

BackgroundGridNode::BackgroundGridNode()
{
    BackgroundGrid::initGeometryNode(_geometryNode);
    appendChildNode(&_geometryNode);
}


BackgroundGridNode::~BackgroundGridNode()
{
    // The children are members: unlink them before they are destroyed.
    if (_clipNode)
        _clipNode->removeAllChildNodes();
    // With a clip the geometry node hangs under the clip node, otherwise directly under this one,
    // hence the two unlinkings.
    removeAllChildNodes();
}


void BackgroundGridNode::setClipped(bool clipped)
{
    if (clipped == (_clipNode != nullptr))
        return;
    if (clipped) {
        _clipNode = std::make_unique<QSGClipNode>();
        auto* geometry =
            new QSGGeometry(QSGGeometry::defaultAttributes_Point2D(), 0, 0, QSGGeometry::UnsignedShortType);
        geometry->setDrawingMode(QSGGeometry::DrawTriangles);
        _clipNode->setGeometry(geometry);
        _clipNode->setIsRectangular(false);
        _clipNode->setFlag(QSGNode::OwnsGeometry);
        // The unique_ptr owns the clip node; left owned by its parent as well, it could be deleted
        // twice.
        _clipNode->setFlag(QSGNode::OwnedByParent, false);
        // A scene-graph node has one parent at a time, so it leaves the old one before joining the
        // new one.
        removeChildNode(&_geometryNode);
        _clipNode->appendChildNode(&_geometryNode);
        appendChildNode(_clipNode.get());
    } else {
        // The geometry node must be out of the clip before reset() destroys it. The clip's
        // geometry goes too, so the next setClipped(true) starts again with zero vertices.
        _clipNode->removeChildNode(&_geometryNode);
        removeChildNode(_clipNode.get());
        _clipNode.reset();
        appendChildNode(&_geometryNode);
    }
}


BackgroundGridItem::BackgroundGridItem(QQuickItem* parent)
    : ZqAbstractShape(parent)
{
}


BackgroundGridItem::~BackgroundGridItem() = default;


void BackgroundGridItem::setoffsetX(double value)
{
    if (qFuzzyCompare(_offsetX, value))
        return;
    _offsetX = value;
    _markTransform();
    Q_EMIT offsetXChanged(value);
}


void BackgroundGridItem::setoffsetY(double value)
{
    if (qFuzzyCompare(_offsetY, value))
        return;
    _offsetY = value;
    _markTransform();
    Q_EMIT offsetYChanged(value);
}


void BackgroundGridItem::setzoom(double value)
{
    // Clamped before the comparison, so a negative value on a zoom of 0 is no change. Zoom 0 makes
    // the step 0, for which _layOut() leaves the geometry empty.
    value = std::max(value, 0.0);
    if (qFuzzyCompare(_zoom, value))
        return;
    _zoom = value;
    _markTransform();
    updateGeometryNodes();
    Q_EMIT zoomChanged(value);
}


void BackgroundGridItem::setcolor(const QColor& value)
{
    if (_color == value)
        return;
    _color = value;
    updateMaterials();
    Q_EMIT colorChanged(value);
}


void BackgroundGridItem::setspacing(double value)
{
    value = std::max(value, 1.0);
    if (qFuzzyCompare(_spacing, value))
        return;
    _spacing = value;
    _markTransform();
    updateGeometryNodes();
    Q_EMIT spacingChanged(value);
}


void BackgroundGridItem::setsnapToPixels(bool value)
{
    if (_snapToPixels == value)
        return;
    _snapToPixels = value;
    _markTransform();
    updateGeometryNodes();
    Q_EMIT snapToPixelsChanged(value);
}


void BackgroundGridItem::_markTransform()
{
    // Kept even while the item is hidden; only the repaint request is skipped then.
    _transformDirty = true;
    if (isVisible())
        update();
}


void BackgroundGridItem::_computeVertices()
{
    _geometryNodesDirty = true;
}


void BackgroundGridItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    ZqAbstractShape::geometryChange(newGeometry, oldGeometry);
    // Vertices are in item coordinates, so a mere move keeps them.
    if (newGeometry.size() != oldGeometry.size())
        updateGeometryNodes();
}


QSGNode* BackgroundGridItem::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* /*data*/)
{
    auto* node = static_cast<BackgroundGridNode*>(oldNode);
    if (node == nullptr) {
        node = new BackgroundGridNode;
        // A fresh node has none of this item's state yet, so all three parts are built.
        _transformDirty = true;
        _geometryNodesDirty = true;
        _materialsDirty = true;
    } else if (!_transformDirty && !_geometryNodesDirty && !_materialsDirty) {
        return node;
    }

    if (_transformDirty) {
        // setMatrix() marks the node matrix-dirty.
        node->setMatrix(BackgroundGrid::matrix(_offsetX, _offsetY, _zoom * _spacing, _snapToPixels));
        _transformDirty = false;
    }
    if (_materialsDirty) {
        static_cast<QSGFlatColorMaterial*>(node->geometryNode().material())->setColor(_color);
        // The scene graph does not notice a colour changed inside a material; without this mark
        // the old one could stay on screen.
        node->geometryNode().markDirty(QSGNode::DirtyMaterial);
        _materialsDirty = false;
    }
    if (_geometryNodesDirty) {
        _fillGeometry(*node);
        _geometryNodesDirty = false;
    }
    return node;
}


bool BackgroundGridItem::_layOut(QSGGeometry& geometry, double markSize, Layout& layout) const
{
    const double w = width();
    const double h = height();
    layout.step = _zoom * _spacing;
    if ((std::abs(w) <= BackgroundGrid::EPSILON) || (std::abs(h) <= BackgroundGrid::EPSILON)
        || (std::abs(layout.step) <= BackgroundGrid::EPSILON) || (markSize <= 0.0)) {
        BackgroundGrid::resize(geometry, 0);
        return false;
    }

    // One step more than the item, so that any translation in [-step, 0) covers it.
    layout.columns = static_cast<int>(std::ceil(w / layout.step)) + 2;
    // For h = 100 and a step of 40: ceil(2.5) + 2 = 5 rows, and an extent of 140 that still
    // reaches 100 when shifted by −40.
    layout.rows = static_cast<int>(std::ceil(h / layout.step)) + 2;
    layout.extentX = static_cast<float>(layout.step + w);
    layout.extentY = static_cast<float>(layout.step + h);

    // A mark as wide as the step is still laid out singly: 40 on a step of 40 passes, 41 fills the
    // extent.
    if (markSize - layout.step > BackgroundGrid::EPSILON) {
        // The marks would overlap: the whole extent is filled.
        geometry.setDrawingMode(QSGGeometry::DrawTriangles);
        BackgroundGrid::resize(geometry, 6);
        QSGGeometry::Point2D* vertex = geometry.vertexDataAsPoint2D();
        BackgroundGrid::appendQuad(vertex, 0.0f, 0.0f, layout.extentX, layout.extentY);
        return false;
    }
    return true;
}
