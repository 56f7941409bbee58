#ifndef PACKAGESCRIPTTYPE_H
#define PACKAGESCRIPTTYPE_H

#include <ZqQuick/base/zqabstractqmlenumclass.h>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Kind of an entry of the scripts tree: script package, script or report.
 */
class TARNELFRAMEWORK_EXPORT PackageScriptType : public ZqAbstractQmlEnumClass
{
    Q_OBJECT

public:
    enum Value {
        PACKAGE = 0,
        SCRIPT = 1,
        REPORT = 2,
    };
    Q_ENUM(Value)

    ZQ_QML_ENUM_MEMBERS(PackageScriptType)
};

#endif // PACKAGESCRIPTTYPE_H
