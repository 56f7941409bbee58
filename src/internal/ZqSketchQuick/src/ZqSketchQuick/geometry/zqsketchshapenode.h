#ifndef ZQSKETCHSHAPENODE_H
#define ZQSKETCHSHAPENODE_H

#include <QSGNode>

#include <ZqSketchQuick/geometry/zqsketchqpainterpathgeometrynode.h>
#include <ZqSketchQuick/zqsketchquick_export.h>

/**
 * @brief A fill mesh and a border mesh, the border always drawn above.
 *
 * The fill is attached by prepending, the stroke by appending, so the order
 * holds whatever the order of attachment. A detached member keeps its mesh,
 * colour and opacity and shows them again once re-attached.
 *
 * Scene-graph side only (inside updatePaintNode()).
 */
class ZQSKETCHQUICK_EXPORT ZqSketchShapeNode : public QSGNode
{
public:
    ZqSketchShapeNode();
    ~ZqSketchShapeNode() override;

    void setFillVisible(bool visible);
    void setStrokeVisible(bool visible);

    void setFillColor(const QColor& color);
    void setStrokeColor(const QColor& color);

    void setFillOpacity(double opacity);
    void setStrokeOpacity(double opacity);

    void setFillPath(const QPainterPath& path, double scaleFactor);
    void setStrokePath(const QPainterPath& path, double scaleFactor);

    bool fillAttached() const { return m_fillAttached; }
    bool strokeAttached() const { return m_strokeAttached; }
    const ZqSketchQPainterPathGeometryNode& fillNode() const { return m_fillNode; }
    const ZqSketchQPainterPathGeometryNode& strokeNode() const { return m_strokeNode; }

private:
    void _attachFill();
    void _attachStroke();
    static void _setMemberOpacity(ZqSketchQPainterPathGeometryNode& node, double opacity);

    bool m_fillAttached = false;
    ZqSketchQPainterPathGeometryNode m_fillNode;
    bool m_strokeAttached = false;
    ZqSketchQPainterPathGeometryNode m_strokeNode;

    Q_DISABLE_COPY_MOVE(ZqSketchShapeNode)
};

#endif // ZQSKETCHSHAPENODE_H
