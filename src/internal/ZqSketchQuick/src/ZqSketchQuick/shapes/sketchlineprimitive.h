#ifndef SKETCHLINEPRIMITIVE_H
#define SKETCHLINEPRIMITIVE_H

#include <ZqSketchQuick/shapes/sketchshapeprimitive.h>

/**
 * @brief A straight line between two points given as fractions of the item's
 * size; stroke only. An open line ignores borderPosition; a line whose ends
 * coincide counts as closed.
 */
class ZQSKETCHQUICK_EXPORT SketchLinePrimitive : public SketchShapePrimitive
{
    Q_OBJECT

    Q_PROPERTY(double startX READ startX WRITE setstartX NOTIFY startXChanged)
    Q_PROPERTY(double startY READ startY WRITE setstartY NOTIFY startYChanged)
    Q_PROPERTY(double endX READ endX WRITE setendX NOTIFY endXChanged)
    Q_PROPERTY(double endY READ endY WRITE setendY NOTIFY endYChanged)

public:
    explicit SketchLinePrimitive(QQuickItem* parent = nullptr);
    ~SketchLinePrimitive() override;

    double startX() const { return m_startX; }
    double startY() const { return m_startY; }
    double endX() const { return m_endX; }
    double endY() const { return m_endY; }

    void setstartX(double value);
    void setstartY(double value);
    void setendX(double value);
    void setendY(double value);

Q_SIGNALS:
    void startXChanged();
    void startYChanged();
    void endXChanged();
    void endYChanged();

protected:
    void _updateFillPath() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    bool _setEnd(double& member, double value);

    double m_startX = 0.0;
    double m_startY = 0.0;
    double m_endX = 1.0;
    double m_endY = 1.0;
};

#endif // SKETCHLINEPRIMITIVE_H
