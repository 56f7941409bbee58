#ifndef ZQABSTRACTBORDER_H
#define ZQABSTRACTBORDER_H

#include <ZqQuick/graphics/shapes/zqabstractroundedshape.h>
#include <ZqQuick/zqquick_export.h>

/**
 * @brief Base of the gradient border rings: the corner radii of the ring's outer edge,
 * its width (`borderWidth`, inwards from the item's rectangle) and the hit-test outline
 * (the ring's area, so that the hole misses with `useAdvancedContains`).
 *
 * Draws nothing: the concrete borders build their geometry in updatePaintNode().
 */
class ZQQUICK_EXPORT ZqAbstractBorder : public ZqAbstractRoundedShape
{
    Q_OBJECT
    Q_PROPERTY(double borderWidth READ borderWidth WRITE setborderWidth NOTIFY borderWidthChanged)

public:
    explicit ZqAbstractBorder(QQuickItem* parent = nullptr);
    ~ZqAbstractBorder() override;

    double borderWidth() const { return _borderWidth; }
    /// Stores max(@p value, 0).
    void setborderWidth(double value);

Q_SIGNALS:
    void borderWidthChanged();

protected:
    void _computeVertices() override;
    void _updateHitTestingShapePath();

private:
    double _borderWidth = 0.0;
};

#endif // ZQABSTRACTBORDER_H
