#ifndef SYSTEMVIEWTHEMEPALETTE_H
#define SYSTEMVIEWTHEMEPALETTE_H

#include <QColor>
#include <QHash>
#include <QObject>
#include <QQmlParserStatus>
#include <QVariant>
#include <QtGlobal>

#include <TarnelFramework/document/library/systemdocumentcolor.h>
#include <TarnelFramework/document/library/systemdocumentcolorusage.h>
#include <TarnelFramework/tarnelframework_export.h>

// One stored property of the palette: getter `name()`, setter `setname()`,
// signal `nameChanged()` emitted only on a real change.
#define SYSTEMVIEWTHEMEPALETTE_PROPERTY(Type, name, initialValue, equal)                                  \
    Q_PROPERTY(Type name READ name WRITE set##name NOTIFY name##Changed)                                  \
                                                                                                          \
public:                                                                                                   \
    Type name() const { return _##name; }                                                                 \
    void set##name(Type value)                                                                            \
    {                                                                                                     \
        if (equal(_##name, value))                                                                        \
            return;                                                                                       \
        _##name = value;                                                                                  \
        Q_EMIT name##Changed();                                                                           \
    }                                                                                                     \
    Q_SIGNAL void name##Changed();                                                                        \
                                                                                                          \
private:                                                                                                  \
    Type _##name = initialValue;

#define SYSTEMVIEWTHEMEPALETTE_COLOR(name) \
    SYSTEMVIEWTHEMEPALETTE_PROPERTY(QColor, name, QColor(), SystemViewThemePalette::_colorsEqual)
#define SYSTEMVIEWTHEMEPALETTE_BOOL(name, initialValue) \
    SYSTEMVIEWTHEMEPALETTE_PROPERTY(bool, name, initialValue, SystemViewThemePalette::_boolsEqual)
#define SYSTEMVIEWTHEMEPALETTE_FLOAT(name, initialValue) \
    SYSTEMVIEWTHEMEPALETTE_PROPERTY(float, name, initialValue, SystemViewThemePalette::_floatsEqual)
#define SYSTEMVIEWTHEMEPALETTE_DOUBLE(name, initialValue) \
    SYSTEMVIEWTHEMEPALETTE_PROPERTY(double, name, initialValue, SystemViewThemePalette::_doublesEqual)

/**
 * @brief Every colour and opacity of one colour scheme (dark or light) of the
 * system view canvas, and the rules that turn an instance's colour value into
 * the colour shown at one place of use.
 *
 * QML declares the two palettes (the `SystemViewTheme` singleton) and fills
 * them; QML items read the current one and QPainter painting receives one by
 * constant reference, so a view can be exported in either scheme whatever
 * the screen shows.
 *
 * The opaque selection fills are computed once, when the declaration of the
 * palette is complete (componentComplete()), from the colours and opacity
 * set by then; later changes do not refresh them. Before completion the
 * selection fill is an invalid colour.
 *
 * The trailing `extraQmlFlag` argument of the invokable methods is ignored:
 * QML passes the palette (or anything that changes with the scheme) so that
 * bindings calling them are re-evaluated. GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT SystemViewThemePalette : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)

    SYSTEMVIEWTHEMEPALETTE_BOOL(isDark, true)
    SYSTEMVIEWTHEMEPALETTE_COLOR(windowColor)
    SYSTEMVIEWTHEMEPALETTE_COLOR(grey)
    SYSTEMVIEWTHEMEPALETTE_COLOR(yellow)
    SYSTEMVIEWTHEMEPALETTE_COLOR(cyan)
    SYSTEMVIEWTHEMEPALETTE_COLOR(orange)
    SYSTEMVIEWTHEMEPALETTE_COLOR(pink)
    SYSTEMVIEWTHEMEPALETTE_COLOR(green)
    SYSTEMVIEWTHEMEPALETTE_COLOR(blue)
    SYSTEMVIEWTHEMEPALETTE_COLOR(red)
    SYSTEMVIEWTHEMEPALETTE_COLOR(darkGrey)
    SYSTEMVIEWTHEMEPALETTE_COLOR(textColor)
    SYSTEMVIEWTHEMEPALETTE_COLOR(activeTextColor)
    SYSTEMVIEWTHEMEPALETTE_COLOR(backgroundPointsColor)
    SYSTEMVIEWTHEMEPALETTE_COLOR(backgroundLinesColor)
    SYSTEMVIEWTHEMEPALETTE_DOUBLE(backgroundLinesOpacity, 0)
    SYSTEMVIEWTHEMEPALETTE_COLOR(ioNumeric)
    SYSTEMVIEWTHEMEPALETTE_COLOR(ioString)
    SYSTEMVIEWTHEMEPALETTE_COLOR(ioImpulsion)
    SYSTEMVIEWTHEMEPALETTE_COLOR(ioData)
    SYSTEMVIEWTHEMEPALETTE_COLOR(ioUnknown)
    SYSTEMVIEWTHEMEPALETTE_COLOR(ioTextColor)
    SYSTEMVIEWTHEMEPALETTE_COLOR(missingIoTextColor)
    SYSTEMVIEWTHEMEPALETTE_COLOR(toolIoTextColor)
    SYSTEMVIEWTHEMEPALETTE_COLOR(missingToolIoTextColor)
    SYSTEMVIEWTHEMEPALETTE_COLOR(ioCheckColor)
    SYSTEMVIEWTHEMEPALETTE_COLOR(ioAcceptDropFeedbackColor)
    SYSTEMVIEWTHEMEPALETTE_COLOR(ioTrigger)
    SYSTEMVIEWTHEMEPALETTE_COLOR(triggerOnColor)
    SYSTEMVIEWTHEMEPALETTE_COLOR(triggerHollowedColor)
    SYSTEMVIEWTHEMEPALETTE_COLOR(collapsedIOsFeedbackColor)
    SYSTEMVIEWTHEMEPALETTE_FLOAT(classFillOpacityAtFirstLevel, 0.15f)
    SYSTEMVIEWTHEMEPALETTE_FLOAT(classFillOpacityAtOtherLevels, 0.15f)
    SYSTEMVIEWTHEMEPALETTE_FLOAT(classDefaultHeaderOpacity, 0.2f)
    SYSTEMVIEWTHEMEPALETTE_COLOR(classAgentOnHeaderColor)
    SYSTEMVIEWTHEMEPALETTE_BOOL(classBorderVisible, false)
    SYSTEMVIEWTHEMEPALETTE_COLOR(classBorderColor)
    SYSTEMVIEWTHEMEPALETTE_FLOAT(classAgentOnShadowOpacity, 0.5f)
    SYSTEMVIEWTHEMEPALETTE_COLOR(unzoomedAgentOnFeedbackColor)
    SYSTEMVIEWTHEMEPALETTE_DOUBLE(unzoomedContainsOnAgentsFeedbackOpacity, 0)
    SYSTEMVIEWTHEMEPALETTE_COLOR(unzoomedContainsOnAgentsFeedbackGreyColor)
    SYSTEMVIEWTHEMEPALETTE_COLOR(activeSimulationGradientFeedbackColor)
    SYSTEMVIEWTHEMEPALETTE_COLOR(patternFillGradientBaseColor)
    SYSTEMVIEWTHEMEPALETTE_DOUBLE(patternFillGradientAccentColorOpacity, 0)
    SYSTEMVIEWTHEMEPALETTE_COLOR(patternBorderGradientBaseColor)
    SYSTEMVIEWTHEMEPALETTE_DOUBLE(patternBorderOpacity, 0)
    SYSTEMVIEWTHEMEPALETTE_COLOR(toolGhostFillColor)
    SYSTEMVIEWTHEMEPALETTE_COLOR(toolDefaultFillColor)
    SYSTEMVIEWTHEMEPALETTE_COLOR(toolDefaultBorderColor)
    SYSTEMVIEWTHEMEPALETTE_COLOR(toolHoveredBorderColor)
    SYSTEMVIEWTHEMEPALETTE_COLOR(toolSelectedBorderColor)
    SYSTEMVIEWTHEMEPALETTE_COLOR(linkSelectionColor)
    SYSTEMVIEWTHEMEPALETTE_COLOR(linkNumericDefaultColor)
    SYSTEMVIEWTHEMEPALETTE_COLOR(linkStringDefaultColor)
    SYSTEMVIEWTHEMEPALETTE_COLOR(linkImpulsionDefaultColor)
    SYSTEMVIEWTHEMEPALETTE_COLOR(linkDataDefaultColor)
    SYSTEMVIEWTHEMEPALETTE_COLOR(linkTriggerDefaultColor)
    SYSTEMVIEWTHEMEPALETTE_COLOR(linkUnknownDefaultColor)
    SYSTEMVIEWTHEMEPALETTE_COLOR(linkNumericHighlightedColor)
    SYSTEMVIEWTHEMEPALETTE_COLOR(linkStringHighlightedColor)
    SYSTEMVIEWTHEMEPALETTE_COLOR(linkImpulsionHighlightedColor)
    SYSTEMVIEWTHEMEPALETTE_COLOR(linkDataHighlightedColor)
    SYSTEMVIEWTHEMEPALETTE_COLOR(linkTriggerHighlightedColor)
    SYSTEMVIEWTHEMEPALETTE_COLOR(linkUnknownHighlightedColor)
    SYSTEMVIEWTHEMEPALETTE_COLOR(selectionColor)
    SYSTEMVIEWTHEMEPALETTE_COLOR(overlayIconColor)
public:
    explicit SystemViewThemePalette(QObject* parent = nullptr);
    ~SystemViewThemePalette() override;

    /// The colour of @p value: transparent black for NONE, invalid for a number the enum lacks.
    Q_INVOKABLE QColor rawColor(SystemDocumentColor::Value value, const QVariant& extraQmlFlag = QVariant()) const;
    /// The raw colour with @p opacity (clamped into [0, 1]) as alpha; the raw colour itself at opacity 1.
    Q_INVOKABLE QColor colorWithOpacity(SystemDocumentColor::Value value, float opacity,
                                        const QVariant& extraQmlFlag = QVariant()) const;
    /// colorWithOpacity() seen over the window colour (NONE shows as GREY in dark, DARK_GREY in light).
    Q_INVOKABLE QColor alphaCompositingWithBackground(SystemDocumentColor::Value value, float opacity,
                                                      const QVariant& extraQmlFlag = QVariant()) const;
    /// The colour an instance of colour @p value shows at the place @p usage.
    Q_INVOKABLE QColor instanceColorFor(bool instanceIsAtFirstLevel, SystemDocumentColor::Value value,
                                        SystemDocumentColorUsage::Value usage,
                                        const QVariant& extraQmlFlag = QVariant()) const;

    /**
     * @brief @p foreground at @p opacity (clamped into [0, 1]) over @p background.
     *
     * The background itself up to an opacity of 1e-5, the foreground itself at 1.
     * The foreground's own alpha plays no part.
     */
    static QColor alphaCompositing(const QColor& background, const QColor& foreground, float opacity);
    /// The same with the foreground's own alpha as opacity.
    static QColor alphaCompositing(const QColor& background, const QColor& foreground);

    void classBegin() override;
    /// Computes the selection fills (once).
    void componentComplete() override;

private:
    static bool _colorsEqual(const QColor& a, const QColor& b) { return a == b; }
    static bool _boolsEqual(bool a, bool b) { return a == b; }
    static bool _floatsEqual(float a, float b) { return qFuzzyCompare(a, b); }
    static bool _doublesEqual(double a, double b) { return qFuzzyCompare(a, b); }

    /// GREY in a dark palette, DARK_GREY in a light one: how NONE shows where it needs a colour.
    SystemDocumentColor::Value _noneReplacement() const;

    QHash<int, QColor> _selectionFills;
};

#endif // SYSTEMVIEWTHEMEPALETTE_H
