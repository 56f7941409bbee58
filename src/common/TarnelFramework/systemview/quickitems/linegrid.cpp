#include "linegrid.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QSGFlatColorMaterial>
#include <QSGGeometry>

#include <TarnelFramework/systemview/quickitems/backgroundgrid_p.h>

LineGridNode::LineGridNode()
{
    BackgroundGrid::initGeometryNode(_geometryNode);
    appendChildNode(&_geometryNode);
}


LineGridNode::~LineGridNode()
{
    // The child is a member: unlink it before it is destroyed.
    removeAllChildNodes();
}


LineGrid::LineGrid(QQuickItem* parent)
    : ZqAbstractShape(parent)
{
}


LineGrid::~LineGrid() = default;


void LineGrid::setoffsetX(double value)
{
    if (qFuzzyCompare(_offsetX, value))
        return;
    _offsetX = value;
    _markTransform();
    Q_EMIT offsetXChanged(value);
}


void LineGrid::setoffsetY(double value)
{
    if (qFuzzyCompare(_offsetY, value))
        return;
    _offsetY = value;
    _markTransform();
    Q_EMIT offsetYChanged(value);
}


void LineGrid::setzoom(double value)
{
    value = std::max(value, 0.0);
    if (qFuzzyCompare(_zoom, value))
        return;
    _zoom = value;
    _markTransform();
    updateGeometryNodes();
    Q_EMIT zoomChanged(value);
}


void LineGrid::setcolor(const QColor& value)
{
    if (_color == value)
        return;
    _color = value;
    updateMaterials();
    Q_EMIT colorChanged(value);
}


void LineGrid::setrenderLines(bool value)
{
    if (_renderLines == value)
        return;
    _renderLines = value;
    updateGeometryNodes();
    Q_EMIT renderLinesChanged(value);
}


void LineGrid::setlineWidth(int value)
{
    value = std::max(value, 0);
    if (_lineWidth == value)
        return;
    _lineWidth = value;
    updateGeometryNodes();
    Q_EMIT lineWidthChanged(value);
}


void LineGrid::setspacing(double value)
{
    value = std::max(value, 1.0);
    if (qFuzzyCompare(_spacing, value))
        return;
    _spacing = value;
    _markTransform();
    updateGeometryNodes();
    Q_EMIT spacingChanged(value);
}


void LineGrid::setsnapToPixels(bool value)
{
    if (_snapToPixels == value)
        return;
    _snapToPixels = value;
    _markTransform();
    updateGeometryNodes();
    Q_EMIT snapToPixelsChanged(value);
}


void LineGrid::_markTransform()
{
    _transformDirty = true;
    if (isVisible())
        update();
}


void LineGrid::_computeVertices()
{
    _geometryNodesDirty = true;
}


void LineGrid::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    ZqAbstractShape::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        updateGeometryNodes();
}


QSGNode* LineGrid::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* /*data*/)
{
    auto* node = static_cast<LineGridNode*>(oldNode);
    if (node == nullptr) {
        node = new LineGridNode;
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


void LineGrid::_fillGeometry(QSGGeometryNode& node) const
{
    QSGGeometry& geometry = *node.geometry();
    geometry.setDrawingMode(_renderLines ? QSGGeometry::DrawLines : QSGGeometry::DrawTriangles);

    const double w = width();
    const double h = height();
    const double step = _zoom * _spacing;
    if ((std::abs(w) <= BackgroundGrid::EPSILON) || (std::abs(h) <= BackgroundGrid::EPSILON)
        || (std::abs(step) <= BackgroundGrid::EPSILON) || (_lineWidth <= 0)) {
        BackgroundGrid::resize(geometry, 0);
        node.markDirty(QSGNode::DirtyGeometry);
        return;
    }

    // One step more than the item, so that any translation in [-step, 0) covers it.
    const int columns = static_cast<int>(std::ceil(w / step)) + 2;
    const int rows = static_cast<int>(std::ceil(h / step)) + 2;
    const auto extentX = static_cast<float>(step + w);
    const auto extentY = static_cast<float>(step + h);

    if (static_cast<double>(_lineWidth) - step > BackgroundGrid::EPSILON) {
        // The lines would overlap: the whole extent is filled.
        geometry.setDrawingMode(QSGGeometry::DrawTriangles);
        BackgroundGrid::resize(geometry, 6);
        QSGGeometry::Point2D* vertex = geometry.vertexDataAsPoint2D();
        BackgroundGrid::appendQuad(vertex, 0.0f, 0.0f, extentX, extentY);
    } else if (_renderLines) {
        BackgroundGrid::resize(geometry, 2 * (columns + rows));
        QSGGeometry::Point2D* vertex = geometry.vertexDataAsPoint2D();
        // Snapped lines go through pixel centres.
        const auto position = [this, step](int index) {
            return _snapToPixels ? BackgroundGrid::snapped(index * step, true) + 0.5f
                                 : static_cast<float>(index * step);
        };
        for (int i = 0; i < columns; ++i) {
            const float x = position(i);
            (vertex++)->set(x, 0.0f);
            (vertex++)->set(x, extentY);
        }
        for (int j = 0; j < rows; ++j) {
            const float y = position(j);
            (vertex++)->set(0.0f, y);
            (vertex++)->set(extentX, y);
        }
    } else {
        BackgroundGrid::resize(geometry, 6 * (columns + rows));
        QSGGeometry::Point2D* vertex = geometry.vertexDataAsPoint2D();
        const double halfWidth = _lineWidth / 2.0;
        const auto edges = [this, step, halfWidth](int index) {
            if (_snapToPixels) {
                const float first = BackgroundGrid::snapped(index * step - halfWidth, true);
                return std::make_pair(first, first + static_cast<float>(_lineWidth));
            }
            return std::make_pair(static_cast<float>(index * step - halfWidth),
                                  static_cast<float>(index * step + halfWidth));
        };
        for (int i = 0; i < columns; ++i) {
            const auto [left, right] = edges(i);
            BackgroundGrid::appendQuad(vertex, left, 0.0f, right, extentY);
        }
        for (int j = 0; j < rows; ++j) {
            const auto [top, bottom] = edges(j);
            BackgroundGrid::appendQuad(vertex, 0.0f, top, extentX, bottom);
        }
    }
    node.markDirty(QSGNode::DirtyGeometry);
}
