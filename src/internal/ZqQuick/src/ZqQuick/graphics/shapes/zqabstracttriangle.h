#ifndef ZQABSTRACTTRIANGLE_H
#define ZQABSTRACTTRIANGLE_H

#include <QColor>
#include <QList>
#include <QPointF>

#include <ZqQuick/graphics/shapes/zqabstractshape.h>
#include <ZqQuick/graphics/shapes/zqtriangulationhelpers.h>
#include <ZqQuick/zqquick_export.h>

/**
 * @brief A triangle filling its item's rectangle, with an antialiasing band and a fuzzy
 * contour: a soft band outside the outline (`fuzzyRadius` > 0) or inside it (< 0, its
 * width not bounded by the triangle's size).
 *
 * Subclasses choose the three corners from the item's size. A zero-sized triangle draws
 * nothing but its halo. Not a QML element itself.
 */
class ZQQUICK_EXPORT ZqAbstractTriangle : public ZqAbstractShape
{
    Q_OBJECT
    Q_PROPERTY(QColor fuzzyColor READ fuzzyColor WRITE setfuzzyColor NOTIFY fuzzyColorChanged)
    Q_PROPERTY(double fuzzyRadius READ fuzzyRadius WRITE setfuzzyRadius NOTIFY fuzzyRadiusChanged)

public:
    explicit ZqAbstractTriangle(QQuickItem* parent = nullptr);
    ~ZqAbstractTriangle() override;

    const QColor& fuzzyColor() const { return _fuzzyColor; }
    void setfuzzyColor(const QColor& color);
    double fuzzyRadius() const { return _fuzzyRadius; }
    void setfuzzyRadius(double value);

Q_SIGNALS:
    void fuzzyColorChanged();
    void fuzzyRadiusChanged();

protected:
    void _computeVertices() override;
    /// The three corners, in the order of the outline, for a @p w x @p h item.
    virtual QList<QPointF> _corners(double w, double h) const = 0;

    /// Fills the ZqQSGFuzzyNode @p node (created when null) with the triangle in the flat
    /// colour @p fillColor, its band and its fuzzy contour.
    QSGNode* _updateFlatFuzzyNode(QSGNode* node, const QColor& fillColor);

    QColor _fuzzyColor = QColor(0, 0, 0, 55);
    double _fuzzyRadius = 0.0;
    /// The three corners (not repeated at the end).
    QList<QPointF> _contour;
    /// Antialiasing band outside the outline; flagged vertices are transparent.
    QList<ZqVertexPair> _antialiasingVertices;
    QList<ZqVertexPair> _fuzzyVertices;
};

#endif // ZQABSTRACTTRIANGLE_H
