#ifndef TEXTRENDERERSETTING_H
#define TEXTRENDERERSETTING_H

#include <ZqQuick/base/zqabstractqmlenumclass.h>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Text rendering of Qt Quick windows: the values are those of QQuickWindow::TextRenderType.
 *
 * The persistent settings store these values as integers. enumToString()
 * gives translated display texts, never to be stored.
 */
class TARNELFRAMEWORK_EXPORT TextRendererSetting : public ZqAbstractQmlEnumClass
{
    Q_OBJECT

public:
    enum Value {
        QT = 0,
        NATIVE = 1,
        CURVE = 2,
    };
    Q_ENUM(Value)

    ZQ_QML_ENUM_MEMBERS_WITH_SLOTS(TextRendererSetting)

public Q_SLOTS:
    /// Translated display text; "unknown" for a value the enum does not define.
    QString enumToString(int value) override;
};

#endif // TEXTRENDERERSETTING_H
