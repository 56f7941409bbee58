#ifndef SYSTEMVIEWPARENTGROUPFILTER_H
#define SYSTEMVIEWPARENTGROUPFILTER_H

#include <ZqQuick/base/zqabstractqmlenumclass.h>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Which groups the parent-group search of the canvas may choose for
 * new instances.
 *
 * DEFAULT: any visible group under the point that can hold instances;
 * FORCE_ROOT_INSTANCE: the view's root, whatever lies under the point;
 * ADD_AGENT_INSTANCE: like DEFAULT, but only groups that can hold agents.
 */
class TARNELFRAMEWORK_EXPORT SystemViewParentGroupFilter : public ZqAbstractQmlEnumClass
{
    Q_OBJECT

public:
    enum Value {
        DEFAULT = 0,
        FORCE_ROOT_INSTANCE = 1,
        ADD_AGENT_INSTANCE = 2,
    };
    Q_ENUM(Value)

    ZQ_QML_ENUM_MEMBERS(SystemViewParentGroupFilter)
};

#endif // SYSTEMVIEWPARENTGROUPFILTER_H
