#ifndef ZQSMOOTHSHADINGRIGHTTRIANGLE_H
#define ZQSMOOTHSHADINGRIGHTTRIANGLE_H

#include <QColor>

#include <ZqQuick/graphics/shapes/zqabstractrighttriangle.h>
#include <ZqQuick/zqquick_export.h>

/**
 * @brief QML element "ZqSmoothShadingRightTriangle": the right triangle shaded between the colours of the
 * three corners it occupies.
 *
 * The fill takes at each vertex the colour that the four corner colours give there; the
 * antialiasing band follows it. Drawn as one vertex-coloured geometry with the fuzzy
 * contour; no border is drawn. A corner colour change only refills that geometry.
 */
class ZQQUICK_EXPORT ZqSmoothShadingRightTriangle : public ZqAbstractRightTriangle
{
    Q_OBJECT
    Q_PROPERTY(QColor topLeftColor READ topLeftColor WRITE settopLeftColor NOTIFY topLeftColorChanged)
    Q_PROPERTY(QColor topRightColor READ topRightColor WRITE settopRightColor NOTIFY topRightColorChanged)
    Q_PROPERTY(QColor bottomRightColor READ bottomRightColor WRITE setbottomRightColor NOTIFY bottomRightColorChanged)
    Q_PROPERTY(QColor bottomLeftColor READ bottomLeftColor WRITE setbottomLeftColor NOTIFY bottomLeftColorChanged)

public:
    explicit ZqSmoothShadingRightTriangle(QQuickItem* parent = nullptr);
    ~ZqSmoothShadingRightTriangle() override;

    const QColor& topLeftColor() const { return _topLeftColor; }
    void settopLeftColor(const QColor& color);
    const QColor& topRightColor() const { return _topRightColor; }
    void settopRightColor(const QColor& color);
    const QColor& bottomRightColor() const { return _bottomRightColor; }
    void setbottomRightColor(const QColor& color);
    const QColor& bottomLeftColor() const { return _bottomLeftColor; }
    void setbottomLeftColor(const QColor& color);

Q_SIGNALS:
    void topLeftColorChanged();
    void topRightColorChanged();
    void bottomRightColorChanged();
    void bottomLeftColorChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override;

    /// The fill's colour at @p point, in item coordinates.
    QColor _computeColorAtXY(const QPointF& point) const;

private:
    /// Stores @p color into @p member when it differs and refills the geometry.
    bool _setCornerColor(QColor& member, const QColor& color);

    QColor _topLeftColor = QColor(Qt::white);
    QColor _topRightColor = QColor(Qt::white);
    QColor _bottomRightColor = QColor(Qt::white);
    QColor _bottomLeftColor = QColor(Qt::white);
};

#endif // ZQSMOOTHSHADINGRIGHTTRIANGLE_H
