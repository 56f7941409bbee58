/*
 * Builds the vertices of a grid of vertical and horizontal lines, either as line primitives or as
 * filled rectangles made of triangles. The setters store a changed value, then call
 * updateGeometryNodes and emit their signal. _fillGeometry takes the step, counts and extents from
 * _layOut and writes columns first, then rows.
 */
#include "linegrid.h"

#include <algorithm>
#include <utility>

#include <TarnelFramework/systemview/quickitems/backgroundgrid_p.h>

LineGrid::LineGrid(QQuickItem* parent)
    : BackgroundGridItem(parent)
{
}


LineGrid::~LineGrid() = default;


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
    // Clamped before the comparison: -3 becomes 0, and if the width is 0 already, nothing is
    // emitted.
    value = std::max(value, 0);
    if (_lineWidth == value)
        return;
    _lineWidth = value;
    updateGeometryNodes();
    Q_EMIT lineWidthChanged(value);
}


void LineGrid::_fillGeometry(BackgroundGridNode& gridNode) const
{
    QSGGeometryNode& node = gridNode.geometryNode();
    QSGGeometry& geometry = *node.geometry();
    geometry.setDrawingMode(_renderLines ? QSGGeometry::DrawLines : QSGGeometry::DrawTriangles);

    Layout layout;
    if (!_layOut(geometry, _lineWidth, layout)) {
        // The drawing mode was set above, so the node is marked even when there is no layout to
        // fill.
        node.markDirty(QSGNode::DirtyGeometry);
        return;
    }

    const double step = layout.step;
    const bool snap = snapToPixels();
    if (_renderLines) {
        // Two vertices a line: 3 columns and 2 rows need 10. The count must match the loops below,
        // which write without a bounds check.
        BackgroundGrid::resize(geometry, 2 * (layout.columns + layout.rows));
        QSGGeometry::Point2D* vertex = geometry.vertexDataAsPoint2D();
        // Snapped lines go through pixel centres.
        const auto position = [snap, step](int index) {
            return snap ? BackgroundGrid::snapped(index * step, true) + 0.5f : static_cast<float>(index * step);
        };
        for (int i = 0; i < layout.columns; ++i) {
            const float x = position(i);
            (vertex++)->set(x, 0.0f);
            (vertex++)->set(x, layout.extentY);
        }
        for (int j = 0; j < layout.rows; ++j) {
            const float y = position(j);
            (vertex++)->set(0.0f, y);
            (vertex++)->set(layout.extentX, y);
        }
    } else {
        // Two triangles a line, hence six vertices: 3 columns and 2 rows need 30.
        BackgroundGrid::resize(geometry, 6 * (layout.columns + layout.rows));
        QSGGeometry::Point2D* vertex = geometry.vertexDataAsPoint2D();
        const double halfWidth = _lineWidth / 2.0;
        const int lineWidth = _lineWidth;
        const auto edges = [snap, step, halfWidth, lineWidth](int index) {
            if (snap) {
                // Only the first edge is snapped and the whole width is added to it, so lines keep
                // equal thickness; snapping both edges separately could make them differ by a
                // pixel.
                const float first = BackgroundGrid::snapped(index * step - halfWidth, true);
                return std::make_pair(first, first + static_cast<float>(lineWidth));
            }
            // The line is centred on its grid position: with step 10 and width 3, index 2 spans
            // 18.5 to 21.5.
            return std::make_pair(static_cast<float>(index * step - halfWidth),
                                  static_cast<float>(index * step + halfWidth));
        };
        for (int i = 0; i < layout.columns; ++i) {
            const auto [left, right] = edges(i);
            BackgroundGrid::appendQuad(vertex, left, 0.0f, right, layout.extentY);
        }
        for (int j = 0; j < layout.rows; ++j) {
            const auto [top, bottom] = edges(j);
            BackgroundGrid::appendQuad(vertex, 0.0f, top, layout.extentX, bottom);
        }
    }
    node.markDirty(QSGNode::DirtyGeometry);
}
