/*
 * Resolves and stores border and fill attributes that are inherited along a chain of styles. A
 * getter answers with the local value if its flag in m_isSet is up and asks the parent style
 * otherwise, so inherited values are never copied into a child. The setters go through _assign and
 * the reset slots through _reset; both change the flag and then emit a signal from a table indexed
 * by Attribute, so the table and the enum must keep the same order. setlayerStyle links the
 * parent's signals to the same signals here, which carries a change down the chain.
 */
#include "sketchlayerstyle.h"

#include <QQmlInfo>

#include <ZqSketchQuick/misc/sketchnumbers_p.h>
#include <ZqSketchQuick/styles/sketchstylevalue_p.h>

namespace {

using SketchLayerStyleSignal = void (SketchLayerStyle::*)();

// Change signals of the cascading attributes, in declaration order.
constexpr SketchLayerStyleSignal s_layerStyleAttributeSignals[] = {
    &SketchLayerStyle::opacityChanged,          &SketchLayerStyle::borderPositionChanged,
    &SketchLayerStyle::borderColorChanged,      &SketchLayerStyle::borderOpacityChanged,
    &SketchLayerStyle::borderWidthChanged,      &SketchLayerStyle::borderLineCapChanged,
    &SketchLayerStyle::borderLineJoinChanged,   &SketchLayerStyle::borderMiterLimitChanged,
    &SketchLayerStyle::borderDashPatternChanged, &SketchLayerStyle::fillColorChanged,
    &SketchLayerStyle::fillOpacityChanged,      &SketchLayerStyle::fillRuleChanged,
};

} // namespace

SketchLayerStyle::SketchLayerStyle(QObject* parent)
    : QObject(parent)
{
}

SketchLayerStyle::~SketchLayerStyle() = default;

// Local value, else the parent's, else the default at the end of the chain.
#define SKETCH_LAYER_STYLE_GETTER(Type, name, attribute, fallback)                                 \
    Type SketchLayerStyle::name() const                                                            \
    {                                                                                              \
        if (m_isSet[attribute])                                                                    \
            return m_##name;                                                                       \
        return m_layerStyle ? m_layerStyle->name() : Type(fallback);                               \
    }

// With borderWidth set to 3 on a root style and unset on its child and grandchild, the grandchild
// asks the child, the child asks the root, and the answer is 3. With the root unset too, it is the
// fallback 1.0.
SKETCH_LAYER_STYLE_GETTER(double, opacity, Opacity, 1.0)
SKETCH_LAYER_STYLE_GETTER(SketchBorderPosition::Value, borderPosition, BorderPosition, SketchBorderPosition::Inside)
SKETCH_LAYER_STYLE_GETTER(QColor, borderColor, BorderColor, Qt::black)
SKETCH_LAYER_STYLE_GETTER(double, borderOpacity, BorderOpacity, 1.0)
SKETCH_LAYER_STYLE_GETTER(double, borderWidth, BorderWidth, 1.0)
SKETCH_LAYER_STYLE_GETTER(Qt::PenCapStyle, borderLineCap, BorderLineCap, Qt::FlatCap)
SKETCH_LAYER_STYLE_GETTER(Qt::PenJoinStyle, borderLineJoin, BorderLineJoin, Qt::SvgMiterJoin)
SKETCH_LAYER_STYLE_GETTER(double, borderMiterLimit, BorderMiterLimit, 4.0)
SKETCH_LAYER_STYLE_GETTER(QString, borderDashPattern, BorderDashPattern, QString())
SKETCH_LAYER_STYLE_GETTER(QColor, fillColor, FillColor, Qt::white)
SKETCH_LAYER_STYLE_GETTER(double, fillOpacity, FillOpacity, 1.0)
SKETCH_LAYER_STYLE_GETTER(Qt::FillRule, fillRule, FillRule, Qt::OddEvenFill)

#undef SKETCH_LAYER_STYLE_GETTER

template <typename T>
void SketchLayerStyle::_assign(Attribute attribute, T& member, const T& value)
{
    // Setting a value equal to the inherited one still marks it set, so later
    // parent changes no longer reach it.
    if (m_isSet[attribute] && ZqSketchQuickInternal::sameStyleValue(member, value))
        return;
    // The member and the flag are written before the signal, so a handler that calls the getter
    // gets the new value.
    member = value;
    m_isSet[attribute] = true;
    (this->*s_layerStyleAttributeSignals[attribute])();
}

// Clears the flag but keeps the old member value, which the getter then ignores. Setting that same
// value again still takes effect, because _assign compares only while the flag is up. The signal
// is emitted even if the attribute was already inherited.
void SketchLayerStyle::_reset(Attribute attribute)
{
    m_isSet[attribute] = false;
    (this->*s_layerStyleAttributeSignals[attribute])();
}

void SketchLayerStyle::setopacity(double value)
{
    // Clamping comes before the comparison in _assign: 1.5 and then 2.0 both become 1.0, so the
    // second call emits nothing.
    _assign(Opacity, m_opacity, ZqSketchQuickInternal::clampUnit(value));
}

void SketchLayerStyle::setborderPosition(SketchBorderPosition::Value value)
{
    _assign(BorderPosition, m_borderPosition, value);
}

void SketchLayerStyle::setborderColor(const QColor& value)
{
    _assign(BorderColor, m_borderColor, value);
}

void SketchLayerStyle::setborderOpacity(double value)
{
    _assign(BorderOpacity, m_borderOpacity, ZqSketchQuickInternal::clampUnit(value));
}

void SketchLayerStyle::setborderWidth(double value)
{
    _assign(BorderWidth, m_borderWidth, std::max(value, 0.0));
}

void SketchLayerStyle::setborderLineCap(Qt::PenCapStyle value)
{
    _assign(BorderLineCap, m_borderLineCap, value);
}

void SketchLayerStyle::setborderLineJoin(Qt::PenJoinStyle value)
{
    _assign(BorderLineJoin, m_borderLineJoin, value);
}

void SketchLayerStyle::setborderMiterLimit(double value)
{
    _assign(BorderMiterLimit, m_borderMiterLimit, std::max(value, 0.0));
}

void SketchLayerStyle::setborderDashPattern(const QString& value)
{
    _assign(BorderDashPattern, m_borderDashPattern, value);
}

void SketchLayerStyle::setfillColor(const QColor& value)
{
    _assign(FillColor, m_fillColor, value);
}

void SketchLayerStyle::setfillOpacity(double value)
{
    _assign(FillOpacity, m_fillOpacity, ZqSketchQuickInternal::clampUnit(value));
}

void SketchLayerStyle::setfillRule(Qt::FillRule value)
{
    _assign(FillRule, m_fillRule, value);
}

void SketchLayerStyle::resetopacity() { _reset(Opacity); }
void SketchLayerStyle::resetborderPosition() { _reset(BorderPosition); }
void SketchLayerStyle::resetborderColor() { _reset(BorderColor); }
void SketchLayerStyle::resetborderOpacity() { _reset(BorderOpacity); }
void SketchLayerStyle::resetborderWidth() { _reset(BorderWidth); }
void SketchLayerStyle::resetborderLineCap() { _reset(BorderLineCap); }
void SketchLayerStyle::resetborderLineJoin() { _reset(BorderLineJoin); }
void SketchLayerStyle::resetborderMiterLimit() { _reset(BorderMiterLimit); }
void SketchLayerStyle::resetborderDashPattern() { _reset(BorderDashPattern); }
void SketchLayerStyle::resetfillColor() { _reset(FillColor); }
void SketchLayerStyle::resetfillOpacity() { _reset(FillOpacity); }
void SketchLayerStyle::resetfillRule() { _reset(FillRule); }

// The value has no meaning beyond its change: false to true and true to false both drop the local
// settings, while writing the current value does nothing.
void SketchLayerStyle::setresetBindings(bool value)
{
    if (m_resetBindings == value)
        return;
    m_resetBindings = value;
    for (int i = 0; i < AttributeCount; ++i)
        _reset(Attribute(i));
    emit resetBindingsChanged();
}

void SketchLayerStyle::setlayerStyle(SketchLayerStyle* parent)
{
    if (m_layerStyle == parent)
        return;
    // The getters walk the chain without a guard: a loop would never end.
    for (const SketchLayerStyle* ancestor = parent; ancestor; ancestor = ancestor->m_layerStyle) {
        // With A inheriting from B, B.setlayerStyle(A) walks from A to B, meets itself and is
        // refused. A null parent skips the loop and makes this a root style.
        if (ancestor == this) {
            qmlWarning(this) << "SketchLayerStyle: a style cannot inherit from itself or from one of "
                                "its descendants; the parent style is kept";
            return;
        }
    }

    // This drops the destroyed connection as well; otherwise the old parent's later destruction
    // would clear the pointer to the new one.
    if (m_layerStyle)
        disconnect(m_layerStyle, nullptr, this, nullptr);
    m_layerStyle = parent;
    if (m_layerStyle) {
        // The parent is a raw pointer, so its destruction has to be heard. The attribute signals
        // are forwarded without a look at m_isSet, so one can be emitted here although a local
        // value hides the change.
        connect(m_layerStyle, &QObject::destroyed, this, &SketchLayerStyle::_onLayerStyleDestroyed);
        for (SketchLayerStyleSignal signal : s_layerStyleAttributeSignals)
            connect(m_layerStyle, signal, this, signal, Qt::UniqueConnection);
    }
    emit layerStyleChanged();
    _emitInheritedChanges();
}

void SketchLayerStyle::_onLayerStyleDestroyed()
{
    // The sender is gone together with its connections.
    m_layerStyle = nullptr;
    // The pointer has to be null before these signals, since their handlers may call getters that
    // would otherwise go through the destroyed parent.
    emit layerStyleChanged();
    _emitInheritedChanges();
}

void SketchLayerStyle::_emitInheritedChanges()
{
    // An attribute set here does not depend on the parent, so its signal is left out. The others
    // are announced without comparing old and new values.
    for (int i = 0; i < AttributeCount; ++i) {
        if (!m_isSet[i])
            (this->*s_layerStyleAttributeSignals[i])();
    }
}
