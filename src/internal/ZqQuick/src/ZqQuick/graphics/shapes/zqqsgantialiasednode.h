#ifndef ZQQSGANTIALIASEDNODE_H
#define ZQQSGANTIALIASEDNODE_H

#include <QSGGeometryNode>
#include <QSGNode>

#include <ZqQuick/zqquick_export.h>

/**
 * @brief Scene-graph node of a vector shape: a fill, its antialiasing band, a
 * border and its antialiasing band, drawn in that order.
 *
 * The fill and the border are flat-colour triangles (Point2D geometry, flat colour
 * material); the bands carry their colours per vertex (ColoredPoint2D geometry,
 * vertex colour material, colours premultiplied). Every geometry draws triangles
 * and starts empty, with 16-bit indices. The shape that owns the node refills the
 * geometries and materials of the four children directly in its updatePaintNode().
 */
class ZQQUICK_EXPORT ZqQSGAntialiasedNode : public QSGNode
{
public:
    ZqQSGAntialiasedNode();
    ~ZqQSGAntialiasedNode() override;

    QSGGeometryNode& fillNode() { return _fillNode; }
    QSGGeometryNode& fillAntialiasingNode() { return _fillAntialiasingNode; }
    QSGGeometryNode& borderNode() { return _borderNode; }
    QSGGeometryNode& borderAntialiasingNode() { return _borderAntialiasingNode; }

protected:
    /// Gives @p node an empty triangle geometry (flat colour or vertex colours) and the
    /// matching material, both owned by the node.
    static void _initGeometryNode(QSGGeometryNode& node, bool vertexColors);

    QSGGeometryNode _fillNode;
    QSGGeometryNode _fillAntialiasingNode;
    QSGGeometryNode _borderNode;
    QSGGeometryNode _borderAntialiasingNode;
};

#endif // ZQQSGANTIALIASEDNODE_H
