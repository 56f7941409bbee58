#ifndef HEXAGONALFRAME_H
#define HEXAGONALFRAME_H

#include <QColor>
#include <QList>
#include <QPointF>

#include <TarnelFramework/tarnelframework_export.h>
#include <ZqQuick/graphics/shapes/zqabstractshape.h>
#include <ZqQuick/graphics/shapes/zqborder.h>
#include <ZqQuick/graphics/shapes/zqtriangulationhelpers.h>

/**
 * @brief A flat hexagon filling its item: pointed at the left and right ends, with
 * horizontal top and bottom sides, or a rhombus when the item is at least as high as
 * wide. The outline of a trigger connection point on the canvas.
 *
 * Corners are rounded by quadratic curves of `radius` (at most half a slanted side);
 * the fill, the solid `border`, the fuzzy contour (halo for a positive `fuzzyRadius`,
 * inner shadow of at most half the shorter side for a negative one) and their
 * antialiasing bands are drawn as the rectangle's, from the item's centre. The band
 * lists are always computed; `antialiasing` only decides whether they are drawn. A
 * zero-sized item draws nothing but its halo, around a tiny square at its origin.
 */
class TARNELFRAMEWORK_EXPORT HexagonalFrame : public ZqAbstractShape
{
    Q_OBJECT
    Q_PROPERTY(double radius READ radius WRITE setradius NOTIFY radiusChanged)
    Q_PROPERTY(QColor color READ color WRITE setcolor NOTIFY colorChanged)
    Q_PROPERTY(QColor fuzzyColor READ fuzzyColor WRITE setfuzzyColor NOTIFY fuzzyColorChanged)
    Q_PROPERTY(double fuzzyRadius READ fuzzyRadius WRITE setfuzzyRadius NOTIFY fuzzyRadiusChanged)
    Q_PROPERTY(ZqBorder* border READ border CONSTANT)

public:
    explicit HexagonalFrame(QQuickItem* parent = nullptr);
    ~HexagonalFrame() override;

    double radius() const { return _radius; }
    /// Stores 0 for a negative value.
    void setradius(double value);
    const QColor& color() const { return _color; }
    void setcolor(const QColor& color);
    const QColor& fuzzyColor() const { return _fuzzyColor; }
    void setfuzzyColor(const QColor& color);
    double fuzzyRadius() const { return _fuzzyRadius; }
    /// Stored as given (its sign chooses halo or inner shadow).
    void setfuzzyRadius(double value);

    /// The grouped border, created (with this item as parent) on the first call.
    ZqBorder* border();

Q_SIGNALS:
    void radiusChanged();
    void colorChanged();
    void fuzzyColorChanged();
    void fuzzyRadiusChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override;
    void _computeVertices() override;

    double _radius = 5.0;
    QColor _color = QColor(Qt::white);
    QColor _fuzzyColor = QColor(0, 0, 0, 55);
    double _fuzzyRadius = 0.0;
    /// Closed outline, first point repeated at the end.
    QList<QPointF> _contour;
    /// Antialiasing band outside the outline; flagged vertices are transparent.
    QList<ZqVertexPair> _fillAntialiasingVertices;
    QList<ZqVertexPair> _borderVertices;
    /// Antialiasing bands outside the outline and inside the border's inner edge.
    QList<ZqVertexPair> _borderAntialiasingVertices;
    /// Halo or inner shadow; flagged vertices are the faded edge.
    QList<ZqVertexPair> _fuzzyVertices;
};

#endif // HEXAGONALFRAME_H
