#ifndef SKETCHRECTANGLEPRIMITIVE_H
#define SKETCHRECTANGLEPRIMITIVE_H

#include <ZqSketchQuick/shapes/sketchfillableshapeprimitive.h>

/**
 * @brief A rectangle with one radius and four overridable corner radii, in
 * the manner of Qt Quick's Rectangle: a corner follows `radius` until it is
 * set explicitly (even to its current value), and its reset makes it follow
 * again. Each corner is drawn at most half the smaller side; negative radii
 * act as 0.
 */
class ZQSKETCHQUICK_EXPORT SketchRectanglePrimitive : public SketchFillableShapePrimitive
{
    Q_OBJECT

    Q_PROPERTY(double topLeftRadius READ topLeftRadius WRITE settopLeftRadius RESET resettopLeftRadius NOTIFY topLeftRadiusChanged)
    Q_PROPERTY(double topRightRadius READ topRightRadius WRITE settopRightRadius RESET resettopRightRadius NOTIFY topRightRadiusChanged)
    Q_PROPERTY(double bottomLeftRadius READ bottomLeftRadius WRITE setbottomLeftRadius RESET resetbottomLeftRadius NOTIFY bottomLeftRadiusChanged)
    Q_PROPERTY(double bottomRightRadius READ bottomRightRadius WRITE setbottomRightRadius RESET resetbottomRightRadius NOTIFY bottomRightRadiusChanged)
    Q_PROPERTY(double radius READ radius WRITE setradius NOTIFY radiusChanged)

public:
    explicit SketchRectanglePrimitive(QQuickItem* parent = nullptr);
    ~SketchRectanglePrimitive() override;

    double topLeftRadius() const { return m_corners[TopLeft].value; }
    double topRightRadius() const { return m_corners[TopRight].value; }
    double bottomLeftRadius() const { return m_corners[BottomLeft].value; }
    double bottomRightRadius() const { return m_corners[BottomRight].value; }
    double radius() const { return m_radius; }

    void settopLeftRadius(double value);
    void settopRightRadius(double value);
    void setbottomLeftRadius(double value);
    void setbottomRightRadius(double value);
    void setradius(double value);

    Q_INVOKABLE void resettopLeftRadius();
    Q_INVOKABLE void resettopRightRadius();
    Q_INVOKABLE void resetbottomLeftRadius();
    Q_INVOKABLE void resetbottomRightRadius();

Q_SIGNALS:
    void topLeftRadiusChanged();
    void topRightRadiusChanged();
    void bottomLeftRadiusChanged();
    void bottomRightRadiusChanged();
    void radiusChanged();

protected:
    void _updateFillPath() override;

private:
    enum Corner { TopLeft, TopRight, BottomLeft, BottomRight, CornerCount };
    struct CornerRadius
    {
        double value = 0.0;
        bool explicitlySet = false;
    };

    void _setCorner(Corner corner, double value);
    void _resetCorner(Corner corner);
    void _emitCornerChanged(Corner corner);

    CornerRadius m_corners[CornerCount];
    double m_radius = 0.0;
};

#endif // SKETCHRECTANGLEPRIMITIVE_H
