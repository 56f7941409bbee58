#ifndef SKETCHBORDERPOSITION_H
#define SKETCHBORDERPOSITION_H

#include <ZqQuick/base/zqabstractqmlenumclass.h>
#include <ZqSketchQuick/zqsketchquick_export.h>

/// Where the border of a sketch shape lies relative to a closed outline.
class ZQSKETCHQUICK_EXPORT SketchBorderPosition : public ZqAbstractQmlEnumClass
{
    Q_OBJECT

public:
    enum Value {
        Center = 0, ///< straddles the outline, half inside and half outside
        Inside = 1, ///< wholly within the outline
        Outside = 2 ///< wholly outside the outline
    };
    Q_ENUM(Value)
    ZQ_QML_ENUM_MEMBERS(SketchBorderPosition)
};

#endif // SKETCHBORDERPOSITION_H
