/*
 * Resolves an instance's colour value in layers: rawColor() picks the scheme's colour,
 * colorWithOpacity() gives it an alpha, and alphaCompositing() flattens it over a background.
 * instanceColorFor() chooses among these results by place of use. Most colours are worked out from
 * the current properties at each call, but selection fills come from a table that
 * componentComplete() fills once, so the properties they depend on must be set before that. NONE
 * is transparent by itself and is swapped for a grey where something has to be visible.
 */
#include "systemviewthemepalette.h"

#include <QJSEngine>

namespace {

// An opacity outside [0, 1] counts as its nearest bound; NaN counts as 0.
float s_paletteClampOpacity(float opacity)
{
    if (opacity > 1.0f)
        return 1.0f;
    // Written as a negation because each comparison with NaN is false: "opacity <= 0" would let
    // NaN through to the return below.
    if (!(opacity > 0.0f))
        return 0.0f;
    return opacity;
}

// Opacities up to this one leave the background as it is.
constexpr float s_paletteInvisibleOpacity = 1e-5f;

} // namespace


SystemViewThemePalette::SystemViewThemePalette(QObject* parent)
    : QObject(parent)
{
    // Keeps the QML engine's garbage collector from ever deleting the palette. Its lifetime stays
    // with C++ and the QObject parent.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}


SystemViewThemePalette::~SystemViewThemePalette() = default;


QColor SystemViewThemePalette::rawColor(SystemDocumentColor::Value value, const QVariant& extraQmlFlag) const
{
    Q_UNUSED(extraQmlFlag)
    switch (value) {
    case SystemDocumentColor::NONE:
        return QColor(0, 0, 0, 0);
    case SystemDocumentColor::GREY:
        return _grey;
    case SystemDocumentColor::YELLOW:
        return _yellow;
    case SystemDocumentColor::CYAN:
        return _cyan;
    case SystemDocumentColor::ORANGE:
        return _orange;
    case SystemDocumentColor::PINK:
        return _pink;
    case SystemDocumentColor::GREEN:
        return _green;
    case SystemDocumentColor::BLUE:
        return _blue;
    case SystemDocumentColor::RED:
        return _red;
    case SystemDocumentColor::DARK_GREY:
        return _darkGrey;
    }
    // Reached only by a number without a case. As the switch has no default label, compilers can
    // warn when a new enumerator is not handled.
    return QColor();
}


QColor SystemViewThemePalette::colorWithOpacity(SystemDocumentColor::Value value, float opacity,
                                                const QVariant& extraQmlFlag) const
{
    Q_UNUSED(extraQmlFlag)
    if (value == SystemDocumentColor::NONE)
        return QColor(0, 0, 0, 0);
    const QColor raw = rawColor(value);
    const float clamped = s_paletteClampOpacity(opacity);
    // An unset colour must leave here unchanged: rebuilt from its red, green and blue it would
    // turn into a valid black. At full opacity the raw colour keeps its own alpha.
    if (!raw.isValid() || qFuzzyCompare(clamped, 1.0f))
        return raw;
    // The alpha is replaced, not multiplied.
    QColor result(raw.red(), raw.green(), raw.blue());
    result.setAlphaF(clamped);
    return result;
}


QColor SystemViewThemePalette::alphaCompositingWithBackground(SystemDocumentColor::Value value, float opacity,
                                                              const QVariant& extraQmlFlag) const
{
    Q_UNUSED(extraQmlFlag)
    if (value == SystemDocumentColor::NONE)
        value = _noneReplacement();
    // NONE has been replaced by now, as it would come back fully transparent and only the window
    // colour would show.
    const QColor color = colorWithOpacity(value, opacity);
    // The opacity is read back from the alpha and passed separately, because the three-argument
    // form ignores the foreground's own alpha.
    return alphaCompositing(_windowColor, color, static_cast<float>(color.alphaF()));
}


QColor SystemViewThemePalette::instanceColorFor(bool instanceIsAtFirstLevel, SystemDocumentColor::Value value,
                                                SystemDocumentColorUsage::Value usage,
                                                const QVariant& extraQmlFlag) const
{
    Q_UNUSED(extraQmlFlag)
    switch (usage) {
    case SystemDocumentColorUsage::INSTANCE_DEFAULT_FILL:
        return colorWithOpacity(value,
                                instanceIsAtFirstLevel ? _classFillOpacityAtFirstLevel : _classFillOpacityAtOtherLevels);
    case SystemDocumentColorUsage::INSTANCE_SELECTION_FILL:
        // Looked up, not computed, so the level of the instance makes no difference here.
        return _selectionFills.value(value, QColor());
    case SystemDocumentColorUsage::INSTANCE_DEFAULT_HEADER:
        return colorWithOpacity(value, _classDefaultHeaderOpacity);
    case SystemDocumentColorUsage::INSTANCE_AGENT_ON_HEADER:
        return _classAgentOnHeaderColor;
    case SystemDocumentColorUsage::INSTANCE_BORDER:
        return _classBorderColor;
    case SystemDocumentColorUsage::INSTANCE_AGENT_ON_SHADOW:
        // A shadow must show on the canvas: not in NONE, nor in the window colour around a first-level instance.
        if ((value == SystemDocumentColor::NONE) || (instanceIsAtFirstLevel && (rawColor(value) == _windowColor)))
            value = _noneReplacement();
        return colorWithOpacity(value, _classAgentOnShadowOpacity);
    case SystemDocumentColorUsage::INSTANCE_UNZOOMED_AGENT_ON_FEEDBACK:
        return _unzoomedAgentOnFeedbackColor;
    case SystemDocumentColorUsage::INSTANCE_UNZOOMED_CONTAINS_ON_AGENTS_FEEDBACK:
        // Grey alone can have a colour of its own here. While that property is unset, and so
        // invalid, grey is treated like the others.
        if ((value == SystemDocumentColor::GREY) && _unzoomedContainsOnAgentsFeedbackGreyColor.isValid())
            return _unzoomedContainsOnAgentsFeedbackGreyColor;
        return colorWithOpacity(value, static_cast<float>(_unzoomedContainsOnAgentsFeedbackOpacity));
    default:
        return rawColor(value);
    }
}


QColor SystemViewThemePalette::alphaCompositing(const QColor& background, const QColor& foreground, float opacity)
{
    const float alpha = s_paletteClampOpacity(opacity);
    if (alpha <= s_paletteInvisibleOpacity)
        return background;
    if (qFuzzyCompare(alpha, 1.0f))
        return foreground;
    const float rest = 1.0f - alpha;
    // Each channel is a weighted mean: foreground 1.0 at opacity 0.15 over background 0.2 gives
    // 0.15 + 0.17 = 0.32. The alpha stays 1 over an opaque background, and a background alpha of
    // 0.5 at opacity 0.5 gives 1 - 0.5 * 0.5 = 0.75.
    return QColor::fromRgbF(foreground.redF() * alpha + background.redF() * rest,
                            foreground.greenF() * alpha + background.greenF() * rest,
                            foreground.blueF() * alpha + background.blueF() * rest,
                            1.0f - (1.0f - background.alphaF()) * rest);
}


QColor SystemViewThemePalette::alphaCompositing(const QColor& background, const QColor& foreground)
{
    return alphaCompositing(background, foreground, static_cast<float>(foreground.alphaF()));
}


// Required by QQmlParserStatus. Nothing can be computed yet, since QML calls it before it sets the
// properties.
void SystemViewThemePalette::classBegin()
{
}


void SystemViewThemePalette::componentComplete()
{
    // A filled table marks the work as done, so a second call changes nothing.
    if (!_selectionFills.isEmpty())
        return;
    const QList<SystemDocumentColor::Value> values = SystemDocumentColor::instance().allValues();
    for (SystemDocumentColor::Value value : values) {
        const SystemDocumentColor::Value shown = (value == SystemDocumentColor::NONE) ? _noneReplacement() : value;
        // Stored under the original value, not the replacement, so that a lookup with NONE finds
        // its entry.
        _selectionFills.insert(value, alphaCompositing(_windowColor, rawColor(shown), _classFillOpacityAtFirstLevel));
    }
}


SystemDocumentColor::Value SystemViewThemePalette::_noneReplacement() const
{
    return _isDark ? SystemDocumentColor::GREY : SystemDocumentColor::DARK_GREY;
}
