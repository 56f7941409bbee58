#ifndef LINEGRID_H
#define LINEGRID_H

#include <TarnelFramework/systemview/quickitems/backgroundgriditem.h>

/// Scene-graph node of a line grid (lines or triangles).
using LineGridNode = BackgroundGridNode;

/**
 * @brief The endless net of lines behind the canvas: columns and rows at
 * `offset` + k × step, step = `zoom` × `spacing`, however far the offsets go.
 *
 * Lines are one-pixel hardware lines (`renderLines`) or quads `lineWidth` wide; marks
 * closer than their width fill the whole extent.
 */
class TARNELFRAMEWORK_EXPORT LineGrid : public BackgroundGridItem
{
    Q_OBJECT
    Q_PROPERTY(bool renderLines READ renderLines WRITE setrenderLines NOTIFY renderLinesChanged)
    Q_PROPERTY(int lineWidth READ lineWidth WRITE setlineWidth NOTIFY lineWidthChanged)

public:
    explicit LineGrid(QQuickItem* parent = nullptr);
    ~LineGrid() override;

    bool renderLines() const { return _renderLines; }
    void setrenderLines(bool value);
    int lineWidth() const { return _lineWidth; }
    /// Negative values are stored as 0.
    void setlineWidth(int value);

Q_SIGNALS:
    void renderLinesChanged(bool value);
    void lineWidthChanged(int value);

protected:
    void _fillGeometry(BackgroundGridNode& node) const override;

private:
    bool _renderLines = false;
    int _lineWidth = 1;
};

#endif // LINEGRID_H
