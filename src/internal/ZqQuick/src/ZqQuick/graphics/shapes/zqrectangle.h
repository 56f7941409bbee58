#ifndef ZQRECTANGLE_H
#define ZQRECTANGLE_H

#include <QColor>

#include <ZqQuick/graphics/shapes/zqabstractrectangle.h>
#include <ZqQuick/zqquick_export.h>

/**
 * @brief QML element "ZqRectangle": the rounded rectangle filled with one flat `color`
 * (white by default), with its border and fuzzy contour, drawn by a ZqQSGFuzzyNode.
 *
 * The halo is drawn below the fill, the inner shadow above the border. Subclasses
 * that only change the outline (bubbles, canvas frames) reuse updatePaintNode().
 * Colour changes repaint even while the item is hidden, so it shows the right colours
 * the moment it appears.
 */
class ZQQUICK_EXPORT ZqRectangle : public ZqAbstractRectangle
{
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setcolor NOTIFY colorChanged)

public:
    explicit ZqRectangle(QQuickItem* parent = nullptr);
    ~ZqRectangle() override;

    const QColor& color() const { return _color; }
    void setcolor(const QColor& color);

Q_SIGNALS:
    void colorChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override;
    void updateMaterials() override;
    void updateMaterialsAndGeometryNodes() override;

private:
    QColor _color = QColor(Qt::white);
};

#endif // ZQRECTANGLE_H
