#include "pointgrid.h"

#include <algorithm>
#include <cmath>

#include <QSGFlatColorMaterial>
#include <QSGGeometry>

#include <TarnelFramework/systemview/quickitems/backgroundgrid_p.h>

PointGridNode::PointGridNode()
{
    BackgroundGrid::initGeometryNode(_geometryNode);
    appendChildNode(&_geometryNode);
}


PointGridNode::~PointGridNode()
{
    // The child is a member: unlink it before it is destroyed.
    removeAllChildNodes();
}


PointGrid::PointGrid(QQuickItem* parent)
    : ZqAbstractShape(parent)
{
}


PointGrid::~PointGrid() = default;


void PointGrid::setoffsetX(double value)
{
    if (qFuzzyCompare(_offsetX, value))
        return;
    _offsetX = value;
    _markTransform();
    Q_EMIT offsetXChanged(value);
}


void PointGrid::setoffsetY(double value)
{
    if (qFuzzyCompare(_offsetY, value))
        return;
    _offsetY = value;
    _markTransform();
    Q_EMIT offsetYChanged(value);
}


void PointGrid::setzoom(double value)
{
    value = std::max(value, 0.0);
    if (qFuzzyCompare(_zoom, value))
        return;
    _zoom = value;
    _markTransform();
    updateGeometryNodes();
    Q_EMIT zoomChanged(value);
}


void PointGrid::setcolor(const QColor& value)
{
    if (_color == value)
        return;
    _color = value;
    updateMaterials();
    Q_EMIT colorChanged(value);
}


void PointGrid::setpointSize(int value)
{
    value = std::max(value, 0);
    if (_pointSize == value)
        return;
    _pointSize = value;
    updateGeometryNodes();
    Q_EMIT pointSizeChanged(value);
}


void PointGrid::setspacing(double value)
{
    value = std::max(value, 1.0);
    if (qFuzzyCompare(_spacing, value))
        return;
    _spacing = value;
    _markTransform();
    updateGeometryNodes();
    Q_EMIT spacingChanged(value);
}


void PointGrid::setsnapToPixels(bool value)
{
    if (_snapToPixels == value)
        return;
    _snapToPixels = value;
    _markTransform();
    updateGeometryNodes();
    Q_EMIT snapToPixelsChanged(value);
}


void PointGrid::_markTransform()
{
    _transformDirty = true;
    if (isVisible())
        update();
}


void PointGrid::_computeVertices()
{
    _geometryNodesDirty = true;
}


void PointGrid::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    ZqAbstractShape::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        updateGeometryNodes();
}


QSGNode* PointGrid::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* /*data*/)
{
    auto* node = static_cast<PointGridNode*>(oldNode);
    if (node == nullptr) {
        node = new PointGridNode;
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
        node->geometryNode().markDirty(QSGNode::DirtyMaterial);
        _materialsDirty = false;
    }
    if (_geometryNodesDirty) {
        _fillGeometry(node->geometryNode());
        _geometryNodesDirty = false;
    }
    return node;
}


void PointGrid::_fillGeometry(QSGGeometryNode& node) const
{
    QSGGeometry& geometry = *node.geometry();
    const double w = width();
    const double h = height();
    const double step = _zoom * _spacing;
    if ((std::abs(w) <= BackgroundGrid::EPSILON) || (std::abs(h) <= BackgroundGrid::EPSILON)
        || (std::abs(step) <= BackgroundGrid::EPSILON) || (_pointSize <= 0)) {
        BackgroundGrid::resize(geometry, 0);
        node.markDirty(QSGNode::DirtyGeometry);
        return;
    }

    // One step more than the item, so that any translation in [-step, 0) covers it.
    const int columns = static_cast<int>(std::ceil(w / step)) + 2;
    const int rows = static_cast<int>(std::ceil(h / step)) + 2;
    const auto extentX = static_cast<float>(step + w);
    const auto extentY = static_cast<float>(step + h);

    if (static_cast<double>(_pointSize) - step > BackgroundGrid::EPSILON) {
        // The squares would overlap: the whole extent is filled.
        BackgroundGrid::resize(geometry, 6);
        QSGGeometry::Point2D* vertex = geometry.vertexDataAsPoint2D();
        BackgroundGrid::appendQuad(vertex, 0.0f, 0.0f, extentX, extentY);
    } else {
        BackgroundGrid::resize(geometry, 6 * columns * rows);
        QSGGeometry::Point2D* vertex = geometry.vertexDataAsPoint2D();
        const double half = _pointSize / 2.0;
        const auto side = static_cast<float>(_pointSize);
        for (int i = 0; i < columns; ++i) {
            const float left = BackgroundGrid::snapped(i * step - half, _snapToPixels);
            for (int j = 0; j < rows; ++j) {
                const float top = BackgroundGrid::snapped(j * step - half, _snapToPixels);
                BackgroundGrid::appendQuad(vertex, left, top, left + side, top + side);
            }
        }
    }
    node.markDirty(QSGNode::DirtyGeometry);
}
