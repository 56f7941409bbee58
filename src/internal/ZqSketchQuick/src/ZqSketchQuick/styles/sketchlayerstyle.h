#ifndef SKETCHLAYERSTYLE_H
#define SKETCHLAYERSTYLE_H

#include <QColor>
#include <QObject>
#include <QString>

#include <ZqSketchQuick/shapes/sketchborderposition.h>
#include <ZqSketchQuick/zqsketchquick_export.h>

/**
 * @brief Border and fill attributes of a sketch shape that cascade.
 *
 * Every attribute not set in this style is read from the parent style
 * (`layerStyle`), recursively, and from a built-in default at the end of the
 * chain. A change anywhere up the chain is announced by every style below.
 * `reset<name>()` returns an attribute to inheritance; any change of
 * `resetBindings` drops every local setting.
 *
 * The parent is not owned; its destruction turns this style into a root
 * style. A parent that would close a loop in the chain is refused.
 */
class ZQSKETCHQUICK_EXPORT SketchLayerStyle : public QObject
{
    Q_OBJECT

    Q_PROPERTY(bool resetBindings READ resetBindings WRITE setresetBindings NOTIFY resetBindingsChanged)
    Q_PROPERTY(SketchLayerStyle* layerStyle READ layerStyle WRITE setlayerStyle NOTIFY layerStyleChanged)
    Q_PROPERTY(double opacity READ opacity WRITE setopacity RESET resetopacity NOTIFY opacityChanged)
    Q_PROPERTY(SketchBorderPosition::Value borderPosition READ borderPosition WRITE setborderPosition RESET resetborderPosition NOTIFY borderPositionChanged)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setborderColor RESET resetborderColor NOTIFY borderColorChanged)
    Q_PROPERTY(double borderOpacity READ borderOpacity WRITE setborderOpacity RESET resetborderOpacity NOTIFY borderOpacityChanged)
    Q_PROPERTY(double borderWidth READ borderWidth WRITE setborderWidth RESET resetborderWidth NOTIFY borderWidthChanged)
    Q_PROPERTY(Qt::PenCapStyle borderLineCap READ borderLineCap WRITE setborderLineCap RESET resetborderLineCap NOTIFY borderLineCapChanged)
    Q_PROPERTY(Qt::PenJoinStyle borderLineJoin READ borderLineJoin WRITE setborderLineJoin RESET resetborderLineJoin NOTIFY borderLineJoinChanged)
    Q_PROPERTY(double borderMiterLimit READ borderMiterLimit WRITE setborderMiterLimit RESET resetborderMiterLimit NOTIFY borderMiterLimitChanged)
    Q_PROPERTY(QString borderDashPattern READ borderDashPattern WRITE setborderDashPattern RESET resetborderDashPattern NOTIFY borderDashPatternChanged)
    Q_PROPERTY(QColor fillColor READ fillColor WRITE setfillColor RESET resetfillColor NOTIFY fillColorChanged)
    Q_PROPERTY(double fillOpacity READ fillOpacity WRITE setfillOpacity RESET resetfillOpacity NOTIFY fillOpacityChanged)
    Q_PROPERTY(Qt::FillRule fillRule READ fillRule WRITE setfillRule RESET resetfillRule NOTIFY fillRuleChanged)

public:
    explicit SketchLayerStyle(QObject* parent = nullptr);
    ~SketchLayerStyle() override;

    bool resetBindings() const { return m_resetBindings; }
    SketchLayerStyle* layerStyle() const { return m_layerStyle; }

    double opacity() const;
    SketchBorderPosition::Value borderPosition() const;
    QColor borderColor() const;
    double borderOpacity() const;
    double borderWidth() const;
    Qt::PenCapStyle borderLineCap() const;
    Qt::PenJoinStyle borderLineJoin() const;
    double borderMiterLimit() const;
    QString borderDashPattern() const;
    QColor fillColor() const;
    double fillOpacity() const;
    Qt::FillRule fillRule() const;

    void setresetBindings(bool value);
    /// Refused, with a warning, when @p parent is this style or has it among
    /// its ancestors; the former parent stays.
    void setlayerStyle(SketchLayerStyle* parent);

    void setopacity(double value); ///< clamped to [0, 1]
    void setborderPosition(SketchBorderPosition::Value value);
    void setborderColor(const QColor& value);
    void setborderOpacity(double value); ///< clamped to [0, 1]
    void setborderWidth(double value); ///< at least 0
    void setborderLineCap(Qt::PenCapStyle value);
    void setborderLineJoin(Qt::PenJoinStyle value);
    void setborderMiterLimit(double value); ///< at least 0
    void setborderDashPattern(const QString& value);
    void setfillColor(const QColor& value);
    void setfillOpacity(double value); ///< clamped to [0, 1]
    void setfillRule(Qt::FillRule value);

public Q_SLOTS:
    void resetopacity();
    void resetborderPosition();
    void resetborderColor();
    void resetborderOpacity();
    void resetborderWidth();
    void resetborderLineCap();
    void resetborderLineJoin();
    void resetborderMiterLimit();
    void resetborderDashPattern();
    void resetfillColor();
    void resetfillOpacity();
    void resetfillRule();

Q_SIGNALS:
    void resetBindingsChanged();
    void layerStyleChanged();
    void opacityChanged();
    void borderPositionChanged();
    void borderColorChanged();
    void borderOpacityChanged();
    void borderWidthChanged();
    void borderLineCapChanged();
    void borderLineJoinChanged();
    void borderMiterLimitChanged();
    void borderDashPatternChanged();
    void fillColorChanged();
    void fillOpacityChanged();
    void fillRuleChanged();

private Q_SLOTS:
    void _onLayerStyleDestroyed();

private:
    enum Attribute {
        Opacity,
        BorderPosition,
        BorderColor,
        BorderOpacity,
        BorderWidth,
        BorderLineCap,
        BorderLineJoin,
        BorderMiterLimit,
        BorderDashPattern,
        FillColor,
        FillOpacity,
        FillRule,
        AttributeCount
    };

    template <typename T>
    void _assign(Attribute attribute, T& member, const T& value);
    void _reset(Attribute attribute);
    void _emitInheritedChanges();

    bool m_resetBindings = false;
    SketchLayerStyle* m_layerStyle = nullptr;

    bool m_isSet[AttributeCount] = {};
    double m_opacity = 1.0;
    SketchBorderPosition::Value m_borderPosition = SketchBorderPosition::Inside;
    QColor m_borderColor = Qt::black;
    double m_borderOpacity = 1.0;
    double m_borderWidth = 1.0;
    Qt::PenCapStyle m_borderLineCap = Qt::FlatCap;
    Qt::PenJoinStyle m_borderLineJoin = Qt::SvgMiterJoin;
    double m_borderMiterLimit = 4.0;
    QString m_borderDashPattern;
    QColor m_fillColor = Qt::white;
    double m_fillOpacity = 1.0;
    Qt::FillRule m_fillRule = Qt::OddEvenFill;
};

#endif // SKETCHLAYERSTYLE_H
