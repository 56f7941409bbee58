/*
 * Draws a lattice of squares as full-height column strips seen through a clip of full-width row
 * strips. Changing the size has the base class update the nodes, and _fillGeometry() turns the
 * columns, rows and step found by _layOut() into vertices.
 */
#include "pointgrid.h"

#include <algorithm>

#include <TarnelFramework/systemview/quickitems/backgroundgrid_p.h>

PointGrid::PointGrid(QQuickItem* parent)
    : BackgroundGridItem(parent)
{
}


PointGrid::~PointGrid() = default;


void PointGrid::setpointSize(int value)
{
    // Clamped before the comparison, so that -3 on a size of 0 counts as no change and emits
    // nothing.
    value = std::max(value, 0);
    if (_pointSize == value)
        return;
    _pointSize = value;
    updateGeometryNodes();
    Q_EMIT pointSizeChanged(value);
}


void PointGrid::_fillGeometry(BackgroundGridNode& node) const
{
    QSGGeometryNode& columnsNode = node.geometryNode();
    QSGGeometry& geometry = *columnsNode.geometry();
    Layout layout;
    const bool squares = _layOut(geometry, _pointSize, layout);
    node.setClipped(squares);
    if (squares) {
        // Each square spans one of the column spans and one of the row spans; the
        // squares do not overlap (closer than their size, _layOut() filled the extent).
        const double half = _pointSize / 2.0;
        const auto side = static_cast<float>(_pointSize);
        const bool snap = snapToPixels();
        const auto edge = [&layout, half, snap](int index) {
            // Only the near edge is snapped; the far one is that plus `side`, so rounding cannot
            // make squares differ in size. Step 10 and size 2 give edges at -1, 9, 19.
            return BackgroundGrid::snapped(index * layout.step - half, snap);
        };
        const float left = edge(0);
        const float right = edge(layout.columns - 1) + side;
        const float top = edge(0);
        const float bottom = edge(layout.rows - 1) + side;

        // Two triangles per strip: 30 columns and 20 rows take 180 + 120 vertices instead of 3600.
        BackgroundGrid::resize(geometry, 6 * layout.columns);
        QSGGeometry::Point2D* vertex = geometry.vertexDataAsPoint2D();
        for (int i = 0; i < layout.columns; ++i) {
            const float columnLeft = edge(i);
            BackgroundGrid::appendQuad(vertex, columnLeft, top, columnLeft + side, bottom);
        }

        QSGClipNode& clip = *node.clipNode();
        BackgroundGrid::resize(*clip.geometry(), 6 * layout.rows);
        QSGGeometry::Point2D* clipVertex = clip.geometry()->vertexDataAsPoint2D();
        for (int j = 0; j < layout.rows; ++j) {
            const float rowTop = edge(j);
            BackgroundGrid::appendQuad(clipVertex, left, rowTop, right, rowTop + side);
        }
        clip.setClipRect(QRectF(QPointF(left, top), QPointF(right, bottom)));
        clip.markDirty(QSGNode::DirtyGeometry);
    }
    columnsNode.markDirty(QSGNode::DirtyGeometry);
}
