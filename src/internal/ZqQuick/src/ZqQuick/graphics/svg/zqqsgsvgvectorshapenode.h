#ifndef ZQQSGSVGVECTORSHAPENODE_H
#define ZQQSGSVGVECTORSHAPENODE_H

#include <ZqQuick/graphics/shapes/zqqsgqpainterpathgeometrynode.h>

/**
 * @brief Scene-graph node of one vector SVG shape: a fill child and a stroke child
 * (triangulated painter paths with colour and opacity), shown and hidden independently.
 *
 * While shown, the fill comes first so that the stroke is drawn over it. Hiding only
 * detaches a child; showing it again restores its last geometry, colour and opacity.
 */
class ZQQUICK_EXPORT ZqQSGSvgVectorShapeNode : public QSGNode
{
public:
    explicit ZqQSGSvgVectorShapeNode(bool unused = false);
    ~ZqQSGSvgVectorShapeNode() override;

    void setFillEnabled(bool enabled);
    void setStrokeEnabled(bool enabled);
    void setFill(const QColor& color, bool recolour);
    void setStroke(const QColor& color, bool recolour);
    void setFillOpacity(double opacity);
    void setStrokeOpacity(double opacity);
    void setFillPath(const QPainterPath& path, double scale, bool antialiasing, double antialiasingWidth);
    void setStrokePath(const QPainterPath& path, double scale, bool antialiasing, double antialiasingWidth);

    bool isFillShown() const { return _fillShown; }
    bool isStrokeShown() const { return _strokeShown; }
    ZqQSGQPainterPathGeometryNode& fillNode() { return _fillNode; }
    ZqQSGQPainterPathGeometryNode& strokeNode() { return _strokeNode; }

protected:
    void _showFillNode();
    void _showStokeNode();
    void _hideFillNode();
    void _hideStrokeNode();

private:
    static void _setNodeOpacity(ZqQSGQPainterPathGeometryNode& node, double opacity);

    bool _fillShown = false;
    ZqQSGQPainterPathGeometryNode _fillNode;
    bool _strokeShown = false;
    ZqQSGQPainterPathGeometryNode _strokeNode;
};

#endif // ZQQSGSVGVECTORSHAPENODE_H
