#ifndef ZQQSGQPAINTERPATHGEOMETRYNODE_H
#define ZQQSGQPAINTERPATHGEOMETRYNODE_H

#include <QColor>
#include <QPainterPath>
#include <QSGFlatColorMaterial>
#include <QSGGeometry>
#include <QSGGeometryNode>
#include <QSGNode>
#include <QSGVertexColorMaterial>

#include <ZqQuick/zqquick_export.h>

/**
 * @brief Opacity node that fills a QPainterPath with one colour: the path is
 * triangulated, and an antialiasing band built from a stroke of its outline fades
 * from inside the outline to outside it.
 *
 * The band node is a child only while a band exists. Both geometries use the index
 * width chosen at construction. Used where the scene graph updates nodes; one
 * allocation holds everything.
 */
class ZQQUICK_EXPORT ZqQSGQPainterPathGeometryNode : public QSGOpacityNode
{
public:
    /// @p useUIntIndices: 32-bit indices (large paths), else 16-bit ones.
    explicit ZqQSGQPainterPathGeometryNode(bool useUIntIndices);
    ~ZqQSGQPainterPathGeometryNode() override;

    /**
     * @brief Triangulates @p path at @p scale (0 or less counts as 1; finer curves when
     * enlarged) and, with @p antialiasing and a positive @p antialiasingWidth, builds the
     * band. A path narrower than the band is drawn whole without band; an empty path, or
     * one beyond ZqGraphicsHelpers::isWithinTriangulationRange, empties both geometries
     * and leaves the tree as it is.
     */
    void setGeometryFromPath(const QPainterPath& path, double scale, bool antialiasing, double antialiasingWidth);
    /// Sets the fill colour; with @p updateAntialiasingColors the band's opaque vertices
    /// take it too (its outer, transparent vertices stay transparent).
    void setColor(const QColor& color, bool updateAntialiasingColors);

    bool hasAntialiasingNode() const { return _hasAntialiasingNode; }
    QSGGeometryNode& mainNode() { return _mainNode; }
    QSGGeometryNode& antialiasingNode() { return _antialiasingNode; }
    const QSGGeometry& mainGeometry() const { return _mainGeometry; }
    const QSGGeometry& antialiasingGeometry() const { return _antialiasingGeometry; }
    QColor color() const { return _mainMaterial.color(); }

private:
    void _setMainGeometry(const QPainterPath& path, double scale);
    void _dropAntialiasingNode();

    QSGGeometryNode _mainNode;
    QSGGeometry _mainGeometry;
    QSGFlatColorMaterial _mainMaterial;
    bool _hasAntialiasingNode = false;
    QSGGeometryNode _antialiasingNode;
    QSGGeometry _antialiasingGeometry;
    QSGVertexColorMaterial _antialiasingMaterial;
};

#endif // ZQQSGQPAINTERPATHGEOMETRYNODE_H
