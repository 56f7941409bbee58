#ifndef ZQSHAREDTOOLTIP_H
#define ZQSHAREDTOOLTIP_H

#include <QtQml/qqmlregistration.h>

#include <ZqQuick/graphics/misc/zqtooltipcore.h>
#include <ZqQuick/zqquick_export.h>

class QJSEngine;

/**
 * @brief The look and the driver of the shared tooltip: one ZqTooltip per
 * QML engine, in the application's "overlayLayer", serves every item.
 */
class ZQQUICK_EXPORT ZqSharedTooltipStyle : public ZqAbstractTooltipStyle
{
    Q_OBJECT

public:
    static constexpr int DEFAULT_DELAY_IN_MS = 500;
    static constexpr int DEFAULT_TIMEOUT_IN_MS = 100;
    static const QString DEFAULT_FONT_FAMILY;
    static constexpr int DEFAULT_FONT_PIXELSIZE = 12;

    static ZqSharedTooltipStyle& instance();
    static QObject* qmlSingleton(QQmlEngine* engine, QJSEngine* scriptEngine);

protected:
    QByteArray _tooltipQml(QQmlEngine* engine) const override;
    const char* _tooltipPropertyName() const override { return "__private__ZqSharedTooltip"; }

private:
    ZqSharedTooltipStyle();
    ~ZqSharedTooltipStyle() override;
    Q_DISABLE_COPY_MOVE(ZqSharedTooltipStyle)
};

/**
 * @brief The attached ZqSharedTooltip of an item.
 *
 * @code
 * Button { ZqSharedTooltip.text: "Save"; ZqSharedTooltip.visible: hovered }
 * @endcode
 */
class ZQQUICK_EXPORT ZqSharedTooltipAttachedProperty : public ZqAbstractTooltipAttachedProperty
{
    Q_OBJECT
    QML_ATTACHED(ZqSharedTooltipAttachedProperty)

public:
    explicit ZqSharedTooltipAttachedProperty(QObject* parent = nullptr);

    static ZqSharedTooltipAttachedProperty* qmlAttachedProperties(QObject* object);
    ZqAbstractTooltipStyle* style() const override;
};

#endif // ZQSHAREDTOOLTIP_H
