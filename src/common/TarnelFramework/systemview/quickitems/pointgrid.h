#ifndef POINTGRID_H
#define POINTGRID_H

#include <TarnelFramework/systemview/quickitems/backgroundgriditem.h>

/**
 * Scene-graph node of a point grid (triangles): a column strip per column of squares,
 * drawn through a clip of a row strip per row of squares, so that a grid of C × R
 * squares costs 6 (C + R) vertices instead of 6 C R; every square where they cross.
 */
using PointGridNode = BackgroundGridNode;

/**
 * @brief The endless lattice of small squares behind the canvas: squares of side
 * `pointSize` centred on (offsetX + i × step, offsetY + j × step), step = `zoom` ×
 * `spacing`, however far the offsets go.
 *
 * Squares closer than their size fill the whole extent.
 */
class TARNELFRAMEWORK_EXPORT PointGrid : public BackgroundGridItem
{
    Q_OBJECT
    Q_PROPERTY(int pointSize READ pointSize WRITE setpointSize NOTIFY pointSizeChanged)

public:
    explicit PointGrid(QQuickItem* parent = nullptr);
    ~PointGrid() override;

    int pointSize() const { return _pointSize; }
    /// Negative values are stored as 0.
    void setpointSize(int value);

Q_SIGNALS:
    void pointSizeChanged(int value);

protected:
    void _fillGeometry(BackgroundGridNode& node) const override;

private:
    int _pointSize = 2;
};

#endif // POINTGRID_H
