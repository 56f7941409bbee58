#ifndef ZQPIESLICE_H
#define ZQPIESLICE_H

#include <QColor>

#include <ZqQuick/graphics/shapes/zqabstractpieslice.h>
#include <ZqQuick/zqquick_export.h>

/**
 * @brief QML element "ZqPieSlice": the (hollow) elliptical pie slice in one flat `color`
 * (white by default). A transparent colour keeps every geometry in place.
 */
class ZQQUICK_EXPORT ZqPieSlice : public ZqAbstractPieSlice
{
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setcolor NOTIFY colorChanged)

public:
    explicit ZqPieSlice(QQuickItem* parent = nullptr);
    ~ZqPieSlice() override;

    const QColor& color() const { return _color; }
    void setcolor(const QColor& color);

Q_SIGNALS:
    void colorChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override;

private:
    QColor _color = QColor(Qt::white);
};

#endif // ZQPIESLICE_H
