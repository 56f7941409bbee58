#ifndef TARNELSYSTEMVIEWPLUGINTYPE_H
#define TARNELSYSTEMVIEWPLUGINTYPE_H

#include <ZqQuick/base/zqabstractqmlenumclass.h>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Kind of a system-view plug-in. UNKNOWN and SPLITTER come from no
 * plug-in base: the toolbar's drag ghost has a look of its own for the splitter.
 */
class TARNELFRAMEWORK_EXPORT TarnelSystemViewPluginType : public ZqAbstractQmlEnumClass
{
    Q_OBJECT

public:
    enum Value {
        UNKNOWN = 0,
        CLASS = 1,
        TOOL = 2,
        GROUP_TOOL = 3,
        SPLITTER = 4,
    };
    Q_ENUM(Value)

    ZQ_QML_ENUM_MEMBERS(TarnelSystemViewPluginType)
};

#endif // TARNELSYSTEMVIEWPLUGINTYPE_H
