#ifndef ZQSIMPLESVGGRADIENTTYPE_H
#define ZQSIMPLESVGGRADIENTTYPE_H

#include <ZqQuick/base/zqabstractqmlenumclass.h>

/**
 * @brief Kind of a gradient of the simple SVG model. Not registered in QML.
 */
class ZQQUICK_EXPORT ZqSimpleSvgGradientType : public ZqAbstractQmlEnumClass
{
    Q_OBJECT

public:
    enum Value
    {
        Unknown = 0,
        SvgLinearGradient = 1,
        SvgRadialGradient = 2,
    };
    Q_ENUM(Value)

    ZQ_QML_ENUM_MEMBERS(ZqSimpleSvgGradientType)
};

#endif // ZQSIMPLESVGGRADIENTTYPE_H
