/*
 * Supplies only an elliptical outline; filling, stroking, hit testing and painting are inherited,
 * and follow from the path that _updateFillPath() leaves in m_fillPath.
 */
#ifndef SKETCHOVALPRIMITIVE_H
#define SKETCHOVALPRIMITIVE_H

#include <ZqSketchQuick/shapes/sketchfillableshapeprimitive.h>

/// A full ellipse inscribed in the item.
class ZQSKETCHQUICK_EXPORT SketchOvalPrimitive : public SketchFillableShapePrimitive
{
    Q_OBJECT

public:
    explicit SketchOvalPrimitive(QQuickItem* parent = nullptr);
    ~SketchOvalPrimitive() override;

protected:
    void _updateFillPath() override;
};

#endif // SKETCHOVALPRIMITIVE_H
