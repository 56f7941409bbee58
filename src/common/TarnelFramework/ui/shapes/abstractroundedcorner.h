#ifndef ABSTRACTROUNDEDCORNER_H
#define ABSTRACTROUNDEDCORNER_H

#include <QColor>
#include <QList>
#include <QPointF>

#include <TarnelFramework/tarnelframework_export.h>
#include <ZqQuick/graphics/shapes/zqabstractshape.h>

/**
 * @brief A thin frame piece of the canvas: a band `borderWidth` thick (at most half the
 * shorter side) along some sides of the item, drawn in `borderColor` as plain triangles,
 * without antialiasing band or fuzzy contour; the corners it turns are rounded with
 * `radius` (cut to the shorter side, so that large radii overlap).
 *
 * Subclasses choose the sides. The hit test is always the bounding rectangle. A
 * transparent colour still uploads the triangles. Not a QML element itself.
 */
class TARNELFRAMEWORK_EXPORT AbstractRoundedCorner : public ZqAbstractShape
{
    Q_OBJECT
    Q_PROPERTY(double radius READ radius WRITE setradius NOTIFY radiusChanged)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setborderColor NOTIFY borderColorChanged)
    Q_PROPERTY(double borderWidth READ borderWidth WRITE setborderWidth NOTIFY borderWidthChanged)

public:
    explicit AbstractRoundedCorner(QQuickItem* parent = nullptr);
    ~AbstractRoundedCorner() override;

    double radius() const { return _radius; }
    const QColor& borderColor() const { return _borderColor; }
    double borderWidth() const { return _borderWidth; }
    /// The two lengths store 0 for a value that is not positive.
    void setradius(double value);
    void setborderColor(const QColor& color);
    void setborderWidth(double value);

    /// The bounding rectangle; with `useAdvancedContains` a QML warning first, at every call.
    bool contains(const QPointF& point) const override;

Q_SIGNALS:
    void radiusChanged();
    void borderColorChanged();
    void borderWidthChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override;
    void _computeVertices() override;

    /// Appends the band of thickness @p t when the radius is 0, for a @p w x @p h item.
    virtual void _appendSharpBands(double w, double h, double t) = 0;
    /// Appends the straight pieces and the rings of radius @p r (not 0) in drawing order.
    virtual void _appendRoundedPieces(double w, double h, double t, double r) = 0;

    double _radius = 0.0;
    QColor _borderColor;
    double _borderWidth = 0.0;
    /// The band as independent triangles, three points each.
    QList<QPointF> _vertices;
};

#endif // ABSTRACTROUNDEDCORNER_H
