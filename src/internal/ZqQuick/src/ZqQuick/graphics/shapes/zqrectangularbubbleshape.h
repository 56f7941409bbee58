#ifndef ZQRECTANGULARBUBBLESHAPE_H
#define ZQRECTANGULARBUBBLESHAPE_H

#include <QColor>

#include <ZqQuick/graphics/shapes/zqabstractrectangularbubbleshape.h>
#include <ZqQuick/zqquick_export.h>

/**
 * @brief QML element "ZqRectangularBubbleShape": the speech bubble filled with one flat
 * `color` (white by default), drawn as ZqRectangle draws itself.
 */
class ZQQUICK_EXPORT ZqRectangularBubbleShape : public ZqAbstractRectangularBubbleShape
{
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setcolor NOTIFY colorChanged)

public:
    explicit ZqRectangularBubbleShape(QQuickItem* parent = nullptr);
    ~ZqRectangularBubbleShape() override;

    const QColor& color() const { return _color; }
    void setcolor(const QColor& color);

Q_SIGNALS:
    void colorChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override;

private:
    QColor _color = QColor(Qt::white);
};

#endif // ZQRECTANGULARBUBBLESHAPE_H
