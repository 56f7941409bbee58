/*
 * Adds one stored colour to the triangle inherited from the base: setcolor() writes it and
 * updatePaintNode() passes it on when the item is painted. color() returns a reference into the
 * item, so the reference must not outlive it.
 */
#ifndef ZQISOSCELESTRIANGLE_H
#define ZQISOSCELESTRIANGLE_H

#include <QColor>

#include <ZqQuick/graphics/shapes/zqabstractisoscelestriangle.h>
#include <ZqQuick/zqquick_export.h>

/// QML element "ZqIsoscelesTriangle": the triangle filled with one flat `color` (white by default).
class ZQQUICK_EXPORT ZqIsoscelesTriangle : public ZqAbstractIsoscelesTriangle
{
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setcolor NOTIFY colorChanged)

public:
    explicit ZqIsoscelesTriangle(QQuickItem* parent = nullptr);
    ~ZqIsoscelesTriangle() override;

    const QColor& color() const { return _color; }
    void setcolor(const QColor& color);

Q_SIGNALS:
    void colorChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override;

private:
    QColor _color = QColor(Qt::white);
};

#endif // ZQISOSCELESTRIANGLE_H
