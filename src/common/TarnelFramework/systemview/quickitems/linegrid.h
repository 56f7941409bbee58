#ifndef LINEGRID_H
#define LINEGRID_H

#include <QColor>
#include <QSGGeometryNode>
#include <QSGTransformNode>

#include <TarnelFramework/tarnelframework_export.h>
#include <ZqQuick/graphics/shapes/zqabstractshape.h>

/**
 * @brief Scene-graph node of a line grid: the translation that follows the grid's
 * offsets, over one flat-colour geometry node (lines or triangles, no indices).
 */
class TARNELFRAMEWORK_EXPORT LineGridNode : public QSGTransformNode
{
public:
    LineGridNode();
    ~LineGridNode() override;

    QSGGeometryNode& geometryNode() { return _geometryNode; }

private:
    QSGGeometryNode _geometryNode;
};

/**
 * @brief The endless net of lines behind the canvas: columns and rows at
 * `offset` + k × step, step = `zoom` × `spacing`, however far the offsets go.
 *
 * The lines are drawn once over the item plus one step, and a translation modulo the
 * step follows the offsets: panning changes only the node's matrix, never the
 * vertices. Lines are one-pixel hardware lines (`renderLines`) or quads `lineWidth`
 * wide; marks closer than their width fill the whole extent. The hit test is the
 * item's rectangle.
 */
class TARNELFRAMEWORK_EXPORT LineGrid : public ZqAbstractShape
{
    Q_OBJECT
    Q_PROPERTY(double offsetX READ offsetX WRITE setoffsetX NOTIFY offsetXChanged)
    Q_PROPERTY(double offsetY READ offsetY WRITE setoffsetY NOTIFY offsetYChanged)
    Q_PROPERTY(double zoom READ zoom WRITE setzoom NOTIFY zoomChanged)
    Q_PROPERTY(QColor color READ color WRITE setcolor NOTIFY colorChanged)
    Q_PROPERTY(bool renderLines READ renderLines WRITE setrenderLines NOTIFY renderLinesChanged)
    Q_PROPERTY(int lineWidth READ lineWidth WRITE setlineWidth NOTIFY lineWidthChanged)
    Q_PROPERTY(double spacing READ spacing WRITE setspacing NOTIFY spacingChanged)
    Q_PROPERTY(bool snapToPixels READ snapToPixels WRITE setsnapToPixels NOTIFY snapToPixelsChanged)

public:
    explicit LineGrid(QQuickItem* parent = nullptr);
    ~LineGrid() override;

    double offsetX() const { return _offsetX; }
    void setoffsetX(double value);
    double offsetY() const { return _offsetY; }
    void setoffsetY(double value);
    double zoom() const { return _zoom; }
    /// Negative values are stored as 0.
    void setzoom(double value);
    const QColor& color() const { return _color; }
    void setcolor(const QColor& value);
    bool renderLines() const { return _renderLines; }
    void setrenderLines(bool value);
    int lineWidth() const { return _lineWidth; }
    /// Negative values are stored as 0.
    void setlineWidth(int value);
    double spacing() const { return _spacing; }
    /// Values below 1 are stored as 1.
    void setspacing(double value);
    bool snapToPixels() const { return _snapToPixels; }
    void setsnapToPixels(bool value);

Q_SIGNALS:
    void offsetXChanged(double value);
    void offsetYChanged(double value);
    void zoomChanged(double value);
    void colorChanged(QColor value);
    void renderLinesChanged(bool value);
    void lineWidthChanged(int value);
    void spacingChanged(double value);
    void snapToPixelsChanged(bool value);

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override;
    /// The vertices are built in updatePaintNode(): only marks the geometry.
    void _computeVertices() override;

private:
    void _markTransform();
    void _fillGeometry(QSGGeometryNode& node) const;

    double _offsetX = 0.0;
    double _offsetY = 0.0;
    double _zoom = 1.0;
    QColor _color = QColor(0x6D, 0x6F, 0x78);
    bool _renderLines = false;
    int _lineWidth = 1;
    double _spacing = 40.0;
    bool _snapToPixels = true;
    bool _transformDirty = false;
};

#endif // LINEGRID_H
