#ifndef ZQCORNERPOSITION_H
#define ZQCORNERPOSITION_H

#include <ZqQuick/base/zqabstractqmlenumclass.h>

/**
 * @brief A corner of a rectangle; the values are those of Qt::Corner.
 */
class ZQQUICK_EXPORT ZqCornerPosition : public ZqAbstractQmlEnumClass
{
    Q_OBJECT

public:
    enum Value
    {
        TopLeftCorner = Qt::TopLeftCorner,
        TopRightCorner = Qt::TopRightCorner,
        BottomLeftCorner = Qt::BottomLeftCorner,
        BottomRightCorner = Qt::BottomRightCorner,
    };
    Q_ENUM(Value)

    ZQ_QML_ENUM_MEMBERS(ZqCornerPosition)
};

#endif // ZQCORNERPOSITION_H
