#ifndef BACKGROUNDGRIDITEM_H
#define BACKGROUNDGRIDITEM_H

#include <memory>

#include <QColor>
#include <QSGClipNode>
#include <QSGGeometry>
#include <QSGGeometryNode>
#include <QSGTransformNode>

#include <TarnelFramework/tarnelframework_export.h>
#include <ZqQuick/graphics/shapes/zqabstractshape.h>

/**
 * @brief Scene-graph node of a background grid: the translation that follows the
 * grid's offsets, over one flat-colour geometry node (lines or triangles, no indices),
 * drawn whole or through a clip of triangles of its own (a stencil clip).
 */
class TARNELFRAMEWORK_EXPORT BackgroundGridNode : public QSGTransformNode
{
public:
    BackgroundGridNode();
    ~BackgroundGridNode() override;

    QSGGeometryNode& geometryNode() { return _geometryNode; }
    /// The clip the geometry node is drawn through, null while it is drawn whole.
    QSGClipNode* clipNode() { return _clipNode.get(); }
    /**
     * @brief Draws the geometry node through a clip (made with an empty triangle
     * geometry the first time) or whole; the clip's geometry is the caller's to fill.
     */
    void setClipped(bool clipped);

private:
    QSGGeometryNode _geometryNode;
    std::unique_ptr<QSGClipNode> _clipNode;
};


/**
 * @brief What the canvas's line and point grids share: marks at `offset` + k × step,
 * step = `zoom` × `spacing`, however far the offsets go.
 *
 * The marks are drawn once over the item plus one step, and a translation modulo the
 * step follows the offsets: panning changes only the node's matrix, never the
 * vertices. Subclasses lay their marks out in _fillGeometry(). The hit test is the
 * item's rectangle.
 */
class TARNELFRAMEWORK_EXPORT BackgroundGridItem : public ZqAbstractShape
{
    Q_OBJECT
    Q_PROPERTY(double offsetX READ offsetX WRITE setoffsetX NOTIFY offsetXChanged)
    Q_PROPERTY(double offsetY READ offsetY WRITE setoffsetY NOTIFY offsetYChanged)
    Q_PROPERTY(double zoom READ zoom WRITE setzoom NOTIFY zoomChanged)
    Q_PROPERTY(QColor color READ color WRITE setcolor NOTIFY colorChanged)
    Q_PROPERTY(double spacing READ spacing WRITE setspacing NOTIFY spacingChanged)
    Q_PROPERTY(bool snapToPixels READ snapToPixels WRITE setsnapToPixels NOTIFY snapToPixelsChanged)

public:
    explicit BackgroundGridItem(QQuickItem* parent = nullptr);
    ~BackgroundGridItem() override;

    double offsetX() const { return _offsetX; }
    void setoffsetX(double value);
    double offsetY() const { return _offsetY; }
    void setoffsetY(double value);
    double zoom() const { return _zoom; }
    /// Negative values are stored as 0.
    void setzoom(double value);
    const QColor& color() const { return _color; }
    void setcolor(const QColor& value);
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
    void spacingChanged(double value);
    void snapToPixelsChanged(bool value);

protected:
    /// Where the marks of one fill go: @p columns × @p rows positions one step apart.
    struct Layout
    {
        double step = 0.0;
        int columns = 0;
        int rows = 0;
        float extentX = 0.0f;
        float extentY = 0.0f;
    };

    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override;
    /// The vertices are built in updatePaintNode(): only marks the geometry.
    void _computeVertices() override;

    /// Fills @p node with the marks (called from updatePaintNode(), render thread).
    virtual void _fillGeometry(BackgroundGridNode& node) const = 0;
    /**
     * @brief Lays out marks @p markSize wide: false when @p geometry is already complete,
     * either empty (no size, no step, no mark) or one rectangle over the whole extent
     * (marks wider than the step); true with @p layout to draw them one by one.
     */
    bool _layOut(QSGGeometry& geometry, double markSize, Layout& layout) const;

private:
    void _markTransform();

    double _offsetX = 0.0;
    double _offsetY = 0.0;
    double _zoom = 1.0;
    QColor _color = QColor(0x6D, 0x6F, 0x78);
    double _spacing = 40.0;
    bool _snapToPixels = true;
    bool _transformDirty = false;
};

#endif // BACKGROUNDGRIDITEM_H
