#include "pointgrid.h"

#include <algorithm>
#include <vector>


#include <TarnelFramework/systemview/quickitems/backgroundgrid_p.h>

PointGrid::PointGrid(QQuickItem* parent)
    : BackgroundGridItem(parent)
{
}


PointGrid::~PointGrid() = default;


void PointGrid::setpointSize(int value)
{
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
        thread_local std::vector<float> lefts;
        thread_local std::vector<float> tops;
        lefts.resize(static_cast<size_t>(layout.columns));
        tops.resize(static_cast<size_t>(layout.rows));
        for (int i = 0; i < layout.columns; ++i)
            lefts[static_cast<size_t>(i)] = BackgroundGrid::snapped(i * layout.step - half, snapToPixels());
        for (int j = 0; j < layout.rows; ++j)
            tops[static_cast<size_t>(j)] = BackgroundGrid::snapped(j * layout.step - half, snapToPixels());

        const float top = tops.front();
        const float bottom = tops.back() + side;
        BackgroundGrid::resize(geometry, 6 * layout.columns);
        QSGGeometry::Point2D* vertex = geometry.vertexDataAsPoint2D();
        for (const float left : lefts)
            BackgroundGrid::appendQuad(vertex, left, top, left + side, bottom);

        const float left = lefts.front();
        const float right = lefts.back() + side;
        QSGClipNode& clip = *node.clipNode();
        BackgroundGrid::resize(*clip.geometry(), 6 * layout.rows);
        QSGGeometry::Point2D* clipVertex = clip.geometry()->vertexDataAsPoint2D();
        for (const float rowTop : tops)
            BackgroundGrid::appendQuad(clipVertex, left, rowTop, right, rowTop + side);
        clip.setClipRect(QRectF(QPointF(left, top), QPointF(right, bottom)));
        clip.markDirty(QSGNode::DirtyGeometry);
    }
    columnsNode.markDirty(QSGNode::DirtyGeometry);
}
