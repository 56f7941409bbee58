#ifndef ZQITEMORIENTATION_H
#define ZQITEMORIENTATION_H

#include <ZqQuick/base/zqabstractqmlenumclass.h>

/**
 * @brief Which side of an item leads when the item is placed along a path
 * (ZqGraphicsHelpers turns a path's angle into the item's rotation with it).
 * Not a QML type.
 */
class ZQQUICK_EXPORT ZqItemOrientation : public ZqAbstractQmlEnumClass
{
    Q_OBJECT

public:
    enum Value
    {
        NONE = 0,
        TOP_FIRST = 1,
        RIGHT_FIRST = 2,
        BOTTOM_FIRST = 3,
        LEFT_FIRST = 4,
    };
    Q_ENUM(Value)

    ZQ_QML_ENUM_MEMBERS(ZqItemOrientation)
};

#endif // ZQITEMORIENTATION_H
