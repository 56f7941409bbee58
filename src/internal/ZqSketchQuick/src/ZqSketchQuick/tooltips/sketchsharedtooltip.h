#ifndef SKETCHSHAREDTOOLTIP_H
#define SKETCHSHAREDTOOLTIP_H

#include <QtQml/qqmlregistration.h>

#include <ZqQuick/graphics/misc/zqtooltipcore.h>

#include <ZqSketchQuick/zqsketchquick_export.h>

class QJSEngine;

/**
 * @brief The sketch kit's tooltip: one Templates ToolTip per QML engine in
 * the window's popup overlay, above every other popup (z 666), with a soft
 * shadow under a plain rectangle. Escape closes it; a click elsewhere does
 * not. Independent of the shared and controls tooltips: each kind has its
 * own current item.
 */
class ZQSKETCHQUICK_EXPORT SketchSharedTooltipStyle : public ZqAbstractTooltipStyle
{
    Q_OBJECT
    Q_PROPERTY(QString currentItemQmlEngineId READ currentItemQmlEngineId NOTIFY currentItemQmlEngineIdChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setradius NOTIFY radiusChanged)

public:
    static constexpr int DEFAULT_DELAY_IN_MS = 500;
    static constexpr int DEFAULT_TIMEOUT_IN_MS = -1;
    static const QString DEFAULT_FONT_FAMILY;
    static constexpr int DEFAULT_FONT_PIXELSIZE = 12;

    static SketchSharedTooltipStyle& instance();
    static QObject* qmlSingleton(QQmlEngine* engine, QJSEngine* scriptEngine);

    QString currentItemQmlEngineId() const { return m_currentItemQmlEngineId; }

    /// Corner radius of the background and of its shadow.
    qreal radius() const { return m_radius; }
    void setradius(qreal value);

    /// Makes Escape (and Back) close @p tooltip, a popup of this style, while
    /// it shows; the key still reaches the focused item. Called by the
    /// tooltip itself on completion.
    Q_INVOKABLE static void closeOnEscape(QObject* tooltip);

Q_SIGNALS:
    void currentItemQmlEngineIdChanged();
    void radiusChanged();

protected:
    QByteArray _tooltipQml(QQmlEngine* engine) const override;
    const char* _tooltipPropertyName() const override { return "__private__SketchSharedTooltip"; }
    bool _isTooltipObject(QObject* object) const override;
    void _closeTooltip(QObject* tooltip) override;
    void _applyPosition(QObject* tooltip, QQuickItem* item, qreal x, qreal y) override;
    void _currentItemStored() override;

private:
    SketchSharedTooltipStyle();
    ~SketchSharedTooltipStyle() override;
    Q_DISABLE_COPY_MOVE(SketchSharedTooltipStyle)

    QString m_currentItemQmlEngineId;
    qreal m_radius = 0;
    bool m_placing = false;
};

/**
 * @brief The attached SketchSharedTooltip of an item.
 *
 * @code
 * SketchTextField { SketchSharedTooltip.text: text; SketchSharedTooltip.visible: hovered && truncated }
 * @endcode
 */
class ZQSKETCHQUICK_EXPORT SketchSharedTooltipAttachedProperty : public ZqAbstractTooltipAttachedProperty
{
    Q_OBJECT
    QML_ATTACHED(SketchSharedTooltipAttachedProperty)

public:
    explicit SketchSharedTooltipAttachedProperty(QObject* parent = nullptr);

    static SketchSharedTooltipAttachedProperty* qmlAttachedProperties(QObject* object);
    ZqAbstractTooltipStyle* style() const override;

    /// As the shared hide, with a debug line first.
    Q_INVOKABLE void hide(int timeout);
};

#endif // SKETCHSHAREDTOOLTIP_H
