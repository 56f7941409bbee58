#ifndef ZQABSTRACTRIGHTTRIANGLE_H
#define ZQABSTRACTRIGHTTRIANGLE_H

#include <ZqQuick/graphics/shapes/zqcornerposition.h>
#include <ZqQuick/graphics/shapes/zqabstracttriangle.h>
#include <ZqQuick/zqquick_export.h>

/**
 * @brief The right triangle whose right angle sits in the corner `rightAnglePosition` of the item
 * (top-left by default); the two legs run along the item's edges.
 * Not a QML element itself.
 */
class ZQQUICK_EXPORT ZqAbstractRightTriangle : public ZqAbstractTriangle
{
    Q_OBJECT
    Q_PROPERTY(ZqCornerPosition::Value rightAnglePosition READ rightAnglePosition WRITE setrightAnglePosition NOTIFY rightAnglePositionChanged)

public:
    explicit ZqAbstractRightTriangle(QQuickItem* parent = nullptr);
    ~ZqAbstractRightTriangle() override;

    ZqCornerPosition::Value rightAnglePosition() const { return _rightAnglePosition; }
    void setrightAnglePosition(ZqCornerPosition::Value value);

Q_SIGNALS:
    void rightAnglePositionChanged();

protected:
    QList<QPointF> _corners(double w, double h) const override;

private:
    ZqCornerPosition::Value _rightAnglePosition = ZqCornerPosition::TopLeftCorner;
};

#endif // ZQABSTRACTRIGHTTRIANGLE_H
