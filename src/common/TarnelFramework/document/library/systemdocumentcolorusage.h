#ifndef SYSTEMDOCUMENTCOLORUSAGE_H
#define SYSTEMDOCUMENTCOLORUSAGE_H

#include <ZqQuick/base/zqabstractqmlenumclass.h>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Where a colour is used on an instance; the theme palette gives each usage its shade.
 */
class TARNELFRAMEWORK_EXPORT SystemDocumentColorUsage : public ZqAbstractQmlEnumClass
{
    Q_OBJECT

public:
    enum Value {
        DEFAULT = 0,
        INSTANCE_DEFAULT_FILL = 1,
        INSTANCE_SELECTION_FILL = 2,
        INSTANCE_DEFAULT_HEADER = 3,
        INSTANCE_AGENT_ON_HEADER = 4,
        INSTANCE_BORDER = 5,
        INSTANCE_AGENT_ON_SHADOW = 6,
        INSTANCE_UNZOOMED_AGENT_ON_FEEDBACK = 7,
        INSTANCE_UNZOOMED_CONTAINS_ON_AGENTS_FEEDBACK = 8,
        INSTANCE_PATTERN_GRADIENT_ACCENT = 9,
    };
    Q_ENUM(Value)

    ZQ_QML_ENUM_MEMBERS(SystemDocumentColorUsage)
};

#endif // SYSTEMDOCUMENTCOLORUSAGE_H
