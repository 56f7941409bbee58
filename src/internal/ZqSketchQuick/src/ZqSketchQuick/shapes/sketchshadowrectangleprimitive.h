#ifndef SKETCHSHADOWRECTANGLEPRIMITIVE_H
#define SKETCHSHADOWRECTANGLEPRIMITIVE_H

#include <QColor>
#include <QList>
#include <QPointF>
#include <QQuickItem>

#include <ZqSketchQuick/zqsketchquick_export.h>

/**
 * @brief The soft shadow around a rectangle with rounded corners.
 *
 * A band that starts at the item's outline in `fuzzyColor` and fades
 * linearly to transparent over `fuzzyRadius` pixels outside it, drawn as
 * triangles with per-vertex colours. The interior stays empty: the caller
 * puts the opaque shape on top.
 *
 * The tessellation runs in the polish step only; a colour change rewrites
 * vertex colours without tessellating again.
 */
class ZQSKETCHQUICK_EXPORT SketchShadowRectanglePrimitive : public QQuickItem
{
    Q_OBJECT

    Q_PROPERTY(double topLeftRadius READ topLeftRadius WRITE settopLeftRadius NOTIFY topLeftRadiusChanged)
    Q_PROPERTY(double topRightRadius READ topRightRadius WRITE settopRightRadius NOTIFY topRightRadiusChanged)
    Q_PROPERTY(double bottomLeftRadius READ bottomLeftRadius WRITE setbottomLeftRadius NOTIFY bottomLeftRadiusChanged)
    Q_PROPERTY(double bottomRightRadius READ bottomRightRadius WRITE setbottomRightRadius NOTIFY bottomRightRadiusChanged)
    Q_PROPERTY(QColor fuzzyColor READ fuzzyColor WRITE setfuzzyColor NOTIFY fuzzyColorChanged)
    Q_PROPERTY(double fuzzyRadius READ fuzzyRadius WRITE setfuzzyRadius NOTIFY fuzzyRadiusChanged)

public:
    /// One corner of a shadow triangle: on the outline (full colour) or on
    /// the outer edge (transparent).
    struct Vertex
    {
        QPointF point;
        bool outer = false;
    };

    explicit SketchShadowRectanglePrimitive(QQuickItem* parent = nullptr);
    ~SketchShadowRectanglePrimitive() override;

    double topLeftRadius() const { return m_topLeftRadius; }
    double topRightRadius() const { return m_topRightRadius; }
    double bottomLeftRadius() const { return m_bottomLeftRadius; }
    double bottomRightRadius() const { return m_bottomRightRadius; }
    QColor fuzzyColor() const { return m_fuzzyColor; }
    double fuzzyRadius() const { return m_fuzzyRadius; }

    void settopLeftRadius(double value); ///< at least 0
    void settopRightRadius(double value);
    void setbottomLeftRadius(double value);
    void setbottomRightRadius(double value);
    void setfuzzyColor(const QColor& value);
    void setfuzzyRadius(double value);

    /// Unindexed triangle list of the last polish, three vertices a triangle.
    const QList<Vertex>& vertices() const { return m_vertices; }

    /// Public so that the tessellation can be run on demand (tests).
    void updatePolish() override;
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;

Q_SIGNALS:
    void topLeftRadiusChanged();
    void topRightRadiusChanged();
    void bottomLeftRadiusChanged();
    void bottomRightRadiusChanged();
    void fuzzyColorChanged();
    void fuzzyRadiusChanged();

protected:
    void needToComputeVertices();
    void updateGeometryNodes();

    void componentComplete() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    bool _setRadius(double& member, double value);
    void _computeVertices();
    void _addBand(const QPointF& inner1, const QPointF& inner2, const QPointF& outerOffset);
    void _addSquareCorner(const QPointF& corner, double startAngle, int segments, double radius);
    void _addRoundedCorner(const QPointF& centre, double cornerRadius, double startAngle,
                           double radius);

    double m_topLeftRadius = 0.0;
    double m_topRightRadius = 0.0;
    double m_bottomLeftRadius = 0.0;
    double m_bottomRightRadius = 0.0;
    QColor m_fuzzyColor = QColor(0, 0, 0, 55);
    double m_fuzzyRadius = 5.0;

    QList<Vertex> m_vertices;
    bool m_verticesDirty = false;
    bool m_geometryNodesDirty = true;
};

#endif // SKETCHSHADOWRECTANGLEPRIMITIVE_H
