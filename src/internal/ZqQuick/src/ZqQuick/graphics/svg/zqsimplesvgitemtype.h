#ifndef ZQSIMPLESVGITEMTYPE_H
#define ZQSIMPLESVGITEMTYPE_H

#include <ZqQuick/base/zqabstractqmlenumclass.h>

/**
 * @brief Kind of an element of the simple SVG model. Not registered in QML.
 */
class ZQQUICK_EXPORT ZqSimpleSvgItemType : public ZqAbstractQmlEnumClass
{
    Q_OBJECT

public:
    enum Value
    {
        Unknown = 0,
        SvgRoot = 1,
        SvgDefs = 2,
        SvgSymbol = 3,
        SvgGroup = 4,
        SvgUse = 5,
        SvgImage = 6,
        SvgText = 7,
        SvgShape = 8,
    };
    Q_ENUM(Value)

    ZQ_QML_ENUM_MEMBERS(ZqSimpleSvgItemType)
};

#endif // ZQSIMPLESVGITEMTYPE_H
