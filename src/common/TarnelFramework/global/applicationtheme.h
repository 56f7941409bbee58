#ifndef APPLICATIONTHEME_H
#define APPLICATIONTHEME_H

#include <ZqQuick/base/zqabstractqmlenumclass.h>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Colour theme of the user interface.
 *
 * The persistent settings store these values as integers. enumToString()
 * gives translated display texts, never to be stored.
 */
class TARNELFRAMEWORK_EXPORT ApplicationTheme : public ZqAbstractQmlEnumClass
{
    Q_OBJECT

public:
    enum Value {
        DARK = 0,
        LIGHT = 1,
    };
    Q_ENUM(Value)

    ZQ_QML_ENUM_MEMBERS_WITH_SLOTS(ApplicationTheme)

public Q_SLOTS:
    /// Translated display text; "Unknown" for a value the enum does not define.
    QString enumToString(int value) override;
};

#endif // APPLICATIONTHEME_H
