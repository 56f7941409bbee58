#ifndef ZQABSTRACTISOSCELESTRIANGLE_H
#define ZQABSTRACTISOSCELESTRIANGLE_H

#include <QtCore/qnamespace.h>
#include <ZqQuick/graphics/shapes/zqabstracttriangle.h>
#include <ZqQuick/zqquick_export.h>

/**
 * @brief The isosceles triangle whose base lies on one edge of the item and whose tip touches
 * the middle of the edge `tipPosition` (bottom by default).
 * Not a QML element itself.
 */
class ZQQUICK_EXPORT ZqAbstractIsoscelesTriangle : public ZqAbstractTriangle
{
    Q_OBJECT
    Q_PROPERTY(Qt::Edge tipPosition READ tipPosition WRITE settipPosition NOTIFY tipPositionChanged)

public:
    explicit ZqAbstractIsoscelesTriangle(QQuickItem* parent = nullptr);
    ~ZqAbstractIsoscelesTriangle() override;

    Qt::Edge tipPosition() const { return _tipPosition; }
    void settipPosition(Qt::Edge value);

Q_SIGNALS:
    void tipPositionChanged();

protected:
    QList<QPointF> _corners(double w, double h) const override;

private:
    Qt::Edge _tipPosition = Qt::BottomEdge;
};

#endif // ZQABSTRACTISOSCELESTRIANGLE_H
