#ifndef ZQLINECAP_H
#define ZQLINECAP_H

#include <ZqQuick/base/zqabstractqmlenumclass.h>

/**
 * @brief Cap of the ends of a stroke; the values are those of Qt::PenCapStyle.
 */
class ZQQUICK_EXPORT ZqLineCap : public ZqAbstractQmlEnumClass
{
    Q_OBJECT

public:
    enum Value
    {
        BUTT = Qt::FlatCap,
        SQUARE = Qt::SquareCap,
        ROUND = Qt::RoundCap,
    };
    Q_ENUM(Value)

    ZQ_QML_ENUM_MEMBERS(ZqLineCap)
};

#endif // ZQLINECAP_H
