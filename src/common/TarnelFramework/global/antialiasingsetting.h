#ifndef ANTIALIASINGSETTING_H
#define ANTIALIASINGSETTING_H

#include <ZqQuick/base/zqabstractqmlenumclass.h>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Multisampling of the scene graph: the value is the number of samples per pixel (NONE is one sample).
 *
 * The persistent settings store these values as integers. enumToString()
 * gives translated display texts, never to be stored.
 */
class TARNELFRAMEWORK_EXPORT AntialiasingSetting : public ZqAbstractQmlEnumClass
{
    Q_OBJECT

public:
    enum Value {
        NONE = 1,
        MSAA_2X = 2,
        MSAA_4X = 4,
        MSAA_8X = 8,
    };
    Q_ENUM(Value)

    ZQ_QML_ENUM_MEMBERS_WITH_SLOTS(AntialiasingSetting)

public Q_SLOTS:
    /// Translated display text; "Unknown" for a value the enum does not define.
    QString enumToString(int value) override;
};

#endif // ANTIALIASINGSETTING_H
