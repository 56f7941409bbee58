#ifndef ZQABSTRACTFILL_H
#define ZQABSTRACTFILL_H

#include <ZqQuick/graphics/shapes/zqabstractroundedshape.h>
#include <ZqQuick/zqquick_export.h>

/**
 * @brief Base of the gradient-filled rounded rectangles: the corner radii and the
 * hit-test outline (the rounded rectangle with safe radii).
 *
 * Draws nothing: the concrete fills build their geometry in updatePaintNode().
 */
class ZQQUICK_EXPORT ZqAbstractFill : public ZqAbstractRoundedShape
{
    Q_OBJECT

public:
    explicit ZqAbstractFill(QQuickItem* parent = nullptr);
    ~ZqAbstractFill() override;

protected:
    void _computeVertices() override;
    void _updateHitTestingShapePath();
};

#endif // ZQABSTRACTFILL_H
