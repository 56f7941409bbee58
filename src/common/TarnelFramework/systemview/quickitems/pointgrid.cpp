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
    value = std::max(value, 0);
    if (_pointSize == value)
        return;
    _pointSize = value;
    updateGeometryNodes();
    Q_EMIT pointSizeChanged(value);
}


void PointGrid::_fillGeometry(QSGGeometryNode& node) const
{
    QSGGeometry& geometry = *node.geometry();
    Layout layout;
    if (_layOut(geometry, _pointSize, layout)) {
        BackgroundGrid::resize(geometry, 6 * layout.columns * layout.rows);
        QSGGeometry::Point2D* vertex = geometry.vertexDataAsPoint2D();
        const double half = _pointSize / 2.0;
        const auto side = static_cast<float>(_pointSize);
        for (int i = 0; i < layout.columns; ++i) {
            const float left = BackgroundGrid::snapped(i * layout.step - half, snapToPixels());
            for (int j = 0; j < layout.rows; ++j) {
                const float top = BackgroundGrid::snapped(j * layout.step - half, snapToPixels());
                BackgroundGrid::appendQuad(vertex, left, top, left + side, top + side);
            }
        }
    }
    node.markDirty(QSGNode::DirtyGeometry);
}
