#ifndef ZQUPDATEBEHAVIOR_H
#define ZQUPDATEBEHAVIOR_H

#include <ZqQuick/base/zqabstractqmlenumclass.h>

/**
 * @brief When ZqDebounce and ZqThrottle pass an input on: at the leading
 * edge of a burst of changes, at its trailing edge, or at both.
 */
class ZQQUICK_EXPORT ZqUpdateBehavior : public ZqAbstractQmlEnumClass
{
    Q_OBJECT

public:
    enum Value
    {
        LEADING_AND_TRAILING = 0,
        LEADING = 1,
        TRAILING = 2,
    };
    Q_ENUM(Value)

    ZQ_QML_ENUM_MEMBERS(ZqUpdateBehavior)
};

#endif // ZQUPDATEBEHAVIOR_H
