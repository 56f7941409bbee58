/*
 * Declares a triangle item that adds one notifying colour property to its base class and paints
 * with that colour.
 */
#ifndef ZQRIGHTTRIANGLE_H
#define ZQRIGHTTRIANGLE_H

#include <QColor>

#include <ZqQuick/graphics/shapes/zqabstractrighttriangle.h>
#include <ZqQuick/zqquick_export.h>

/// QML element "ZqRightTriangle": the triangle filled with one flat `color` (white by default).
class ZQQUICK_EXPORT ZqRightTriangle : public ZqAbstractRightTriangle
{
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setcolor NOTIFY colorChanged)

public:
    explicit ZqRightTriangle(QQuickItem* parent = nullptr);
    ~ZqRightTriangle() override;

    // The reference is to the member itself, so it shows later setcolor() calls; copy it to keep
    // an old value.
    const QColor& color() const { return _color; }
    void setcolor(const QColor& color);

Q_SIGNALS:
    void colorChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override;

private:
    QColor _color = QColor(Qt::white);
};

#endif // ZQRIGHTTRIANGLE_H
