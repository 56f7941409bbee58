#ifndef ZQCONTROLSTOOLTIP_H
#define ZQCONTROLSTOOLTIP_H

#include <QtQml/qqmlregistration.h>

#include <ZqQuick/graphics/misc/zqtooltipcore.h>
#include <ZqQuick/zqquick_export.h>

class QJSEngine;
class QQuickPopup;

/**
 * @brief The tooltip for items inside Qt Quick popups: one Templates ToolTip
 * per QML engine, shown in the window's popup overlay above other popups.
 */
class ZQQUICK_EXPORT ZqControlsTooltipStyle : public ZqAbstractTooltipStyle
{
    Q_OBJECT
    Q_PROPERTY(QString currentItemQmlEngineId READ currentItemQmlEngineId NOTIFY currentItemQmlEngineIdChanged)

public:
    static constexpr int DEFAULT_DELAY_IN_MS = 500;
    static constexpr int DEFAULT_TIMEOUT_IN_MS = -1;
    static const QString DEFAULT_FONT_FAMILY;
    static constexpr int DEFAULT_FONT_PIXELSIZE = 12;

    static ZqControlsTooltipStyle& instance();
    static QObject* qmlSingleton(QQmlEngine* engine, QJSEngine* scriptEngine);

    QString currentItemQmlEngineId() const { return _currentItemQmlEngineId; }

    /// "0x" and the engine's address in 16 lower-case hexadecimal digits; empty without engine.
    static QString engineId(const QQmlEngine* engine);

    /// Moves a tooltip popup to (x, y) of item while it follows the mouse:
    /// mirrored around the pointer when that shows more of it, and never
    /// beyond the window's overlay. Shared by the tooltip styles built on popups.
    static void placeInOverlay(QQuickPopup* popup, QQuickItem* item, qreal x, qreal y);

Q_SIGNALS:
    void currentItemQmlEngineIdChanged();

protected:
    QByteArray _tooltipQml(QQmlEngine* engine) const override;
    const char* _tooltipPropertyName() const override { return "__private__ZqControlsTooltip"; }
    bool _isTooltipObject(QObject* object) const override;
    void _closeTooltip(QObject* tooltip) override;
    void _applyPosition(QObject* tooltip, QQuickItem* item, qreal x, qreal y) override;
    void _currentItemStored() override;

private:
    ZqControlsTooltipStyle();
    ~ZqControlsTooltipStyle() override;
    Q_DISABLE_COPY_MOVE(ZqControlsTooltipStyle)

    QString _currentItemQmlEngineId;
    bool _placing = false;
};

/**
 * @brief The attached ZqControlsTooltip of an item inside a popup.
 *
 * @code
 * Button { ZqControlsTooltip.text: "Apply"; ZqControlsTooltip.visible: hovered }
 * @endcode
 */
class ZQQUICK_EXPORT ZqControlsTooltipAttachedProperty : public ZqAbstractTooltipAttachedProperty
{
    Q_OBJECT
    QML_ATTACHED(ZqControlsTooltipAttachedProperty)

public:
    explicit ZqControlsTooltipAttachedProperty(QObject* parent = nullptr);

    static ZqControlsTooltipAttachedProperty* qmlAttachedProperties(QObject* object);
    ZqAbstractTooltipStyle* style() const override;
};

#endif // ZQCONTROLSTOOLTIP_H
