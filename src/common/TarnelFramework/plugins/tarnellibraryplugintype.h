#ifndef TARNELLIBRARYPLUGINTYPE_H
#define TARNELLIBRARYPLUGINTYPE_H

#include <ZqQuick/base/zqabstractqmlenumclass.h>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Kind of a library plug-in: Qt Quick items or a Qt Widgets view.
 */
class TARNELFRAMEWORK_EXPORT TarnelLibraryPluginType : public ZqAbstractQmlEnumClass
{
    Q_OBJECT

public:
    enum Value {
        QML = 0,
        QWIDGET = 1,
    };
    Q_ENUM(Value)

    ZQ_QML_ENUM_MEMBERS(TarnelLibraryPluginType)
};

#endif // TARNELLIBRARYPLUGINTYPE_H
