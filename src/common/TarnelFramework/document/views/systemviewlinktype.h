#ifndef SYSTEMVIEWLINKTYPE_H
#define SYSTEMVIEWLINKTYPE_H

#include <ZqQuick/base/zqabstractqmlenumclass.h>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Kind of a logical link of a system view.
 *
 * UNKNOWN means "not decided yet": a link created with it computes its type
 * from its two ends.
 */
class TARNELFRAMEWORK_EXPORT SystemViewLinkType : public ZqAbstractQmlEnumClass
{
    Q_OBJECT

public:
    enum Value {
        UNKNOWN = 0,
        MAPPING = 1,
        SPLIT = 2,
        LINK = 3,
    };
    Q_ENUM(Value)

    ZQ_QML_ENUM_MEMBERS(SystemViewLinkType)
};

#endif // SYSTEMVIEWLINKTYPE_H
