#ifndef ZQFILLRULE_H
#define ZQFILLRULE_H

#include <ZqQuick/base/zqabstractqmlenumclass.h>

/**
 * @brief Fill rule of a shape's outline; the values are those of Qt::FillRule.
 */
class ZQQUICK_EXPORT ZqFillRule : public ZqAbstractQmlEnumClass
{
    Q_OBJECT

public:
    enum Value
    {
        EVENODD = Qt::OddEvenFill,
        NONZERO = Qt::WindingFill,
    };
    Q_ENUM(Value)

    ZQ_QML_ENUM_MEMBERS(ZqFillRule)
};

#endif // ZQFILLRULE_H
