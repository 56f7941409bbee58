#ifndef ZQSIMPLESVGSHAPETYPE_H
#define ZQSIMPLESVGSHAPETYPE_H

#include <ZqQuick/base/zqabstractqmlenumclass.h>

/**
 * @brief Kind of a shape element of the simple SVG model. Not registered in QML.
 */
class ZQQUICK_EXPORT ZqSimpleSvgShapeType : public ZqAbstractQmlEnumClass
{
    Q_OBJECT

public:
    enum Value
    {
        Unknown = 0,
        SvgRectangle = 1,
        SvgCircle = 2,
        SvgEllipse = 3,
        SvgLine = 4,
        SvgPath = 5,
        SvgPolyline = 6,
    };
    Q_ENUM(Value)

    ZQ_QML_ENUM_MEMBERS(ZqSimpleSvgShapeType)
};

#endif // ZQSIMPLESVGSHAPETYPE_H
