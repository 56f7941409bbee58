#ifndef ZQABSTRACTROUNDEDSHAPE_H
#define ZQABSTRACTROUNDEDSHAPE_H

#include <ZqQuick/graphics/shapes/zqabstractshape.h>
#include <ZqQuick/zqquick_export.h>

/**
 * @brief A shape with four corner radii that follow a common `radius` until each is
 * set on its own.
 *
 * Writing a corner (even with the value it has) makes it explicit: `radius` no longer
 * moves it until its reset function (the property's RESET, so `undefined` in QML) makes
 * it follow again, copying the current `radius`. Radii are stored at least 0 (NaN and
 * negative values give 0) and may exceed what fits: users make them safe for the size.
 * A change of a corner marks the vertices stale; `radius` alone does not (only the
 * corners that follow it do). Shared by the rectangle, the gradient fills and the
 * gradient borders. Not a QML element itself.
 */
class ZQQUICK_EXPORT ZqAbstractRoundedShape : public ZqAbstractShape
{
    Q_OBJECT
    Q_PROPERTY(double topLeftRadius READ topLeftRadius WRITE settopLeftRadius RESET resettopLeftRadius
                   NOTIFY topLeftRadiusChanged)
    Q_PROPERTY(double topRightRadius READ topRightRadius WRITE settopRightRadius RESET resettopRightRadius
                   NOTIFY topRightRadiusChanged)
    Q_PROPERTY(double bottomLeftRadius READ bottomLeftRadius WRITE setbottomLeftRadius RESET resetbottomLeftRadius
                   NOTIFY bottomLeftRadiusChanged)
    Q_PROPERTY(double bottomRightRadius READ bottomRightRadius WRITE setbottomRightRadius
                   RESET resetbottomRightRadius NOTIFY bottomRightRadiusChanged)
    Q_PROPERTY(double radius READ radius WRITE setradius NOTIFY radiusChanged)

public:
    explicit ZqAbstractRoundedShape(QQuickItem* parent = nullptr);
    ~ZqAbstractRoundedShape() override;

    double radius() const { return _radius; }
    double topLeftRadius() const { return _corners[TopLeft].value; }
    double topRightRadius() const { return _corners[TopRight].value; }
    double bottomLeftRadius() const { return _corners[BottomLeft].value; }
    double bottomRightRadius() const { return _corners[BottomRight].value; }

    void setradius(double value);
    void settopLeftRadius(double value) { _setCorner(TopLeft, value); }
    void settopRightRadius(double value) { _setCorner(TopRight, value); }
    void setbottomLeftRadius(double value) { _setCorner(BottomLeft, value); }
    void setbottomRightRadius(double value) { _setCorner(BottomRight, value); }
    void resettopLeftRadius() { _resetCorner(TopLeft); }
    void resettopRightRadius() { _resetCorner(TopRight); }
    void resetbottomLeftRadius() { _resetCorner(BottomLeft); }
    void resetbottomRightRadius() { _resetCorner(BottomRight); }

Q_SIGNALS:
    void radiusChanged();
    void topLeftRadiusChanged();
    void topRightRadiusChanged();
    void bottomLeftRadiusChanged();
    void bottomRightRadiusChanged();

private:
    /// In the order in which `radius` updates the corners.
    enum Corner { TopLeft = 0, TopRight, BottomLeft, BottomRight, CornerCount };
    struct CornerRadius
    {
        double value = 0.0;
        bool isExplicit = false;
    };

    void _setCorner(Corner corner, double value);
    void _resetCorner(Corner corner);
    void _emitCornerChanged(Corner corner);

    double _radius = 0.0;
    CornerRadius _corners[CornerCount];
};

#endif // ZQABSTRACTROUNDEDSHAPE_H
