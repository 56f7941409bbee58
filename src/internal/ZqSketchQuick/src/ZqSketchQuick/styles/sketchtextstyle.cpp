/*
 * Resolves and stores text attributes along a chain of styles: a getter returns the local value
 * while its flag in m_isSet is up and otherwise asks the parent style. Setters and reset slots
 * meet in _assign and _reset, which update the flag and emit the matching signal from a table in
 * Attribute order. settextStyle connects each of those signals to its counterpart here, so styles
 * further down hear of a change above them.
 */
#include "sketchtextstyle.h"

#include <QQmlInfo>

#include <ZqSketchQuick/misc/sketchnumbers_p.h>
#include <ZqSketchQuick/styles/sketchstylevalue_p.h>

namespace {

using SketchTextStyleSignal = void (SketchTextStyle::*)();

// Change signals of the cascading attributes, in declaration order.
constexpr SketchTextStyleSignal s_textStyleAttributeSignals[] = {
    &SketchTextStyle::opacityChanged,           &SketchTextStyle::colorChanged,
    &SketchTextStyle::fontChanged,              &SketchTextStyle::horizontalAlignmentChanged,
    &SketchTextStyle::verticalAlignmentChanged, &SketchTextStyle::lineHeightModeChanged,
    &SketchTextStyle::lineHeightChanged,
};

} // namespace

SketchTextStyle::SketchTextStyle(QObject* parent)
    : QObject(parent)
{
}

SketchTextStyle::~SketchTextStyle() = default;

// Local value, else the parent's, else the default at the end of the chain.
#define SKETCH_TEXT_STYLE_GETTER(Type, name, attribute, fallback)                                  \
    Type SketchTextStyle::name() const                                                             \
    {                                                                                              \
        if (m_isSet[attribute])                                                                    \
            return m_##name;                                                                       \
        return m_textStyle ? m_textStyle->name() : Type(fallback);                                 \
    }

// The last argument is what a root style answers for an unset attribute; a style with a parent
// never uses its own fallback.
SKETCH_TEXT_STYLE_GETTER(double, opacity, Opacity, 1.0)
SKETCH_TEXT_STYLE_GETTER(QColor, color, Color, Qt::black)
SKETCH_TEXT_STYLE_GETTER(QFont, font, Font, QFont())
SKETCH_TEXT_STYLE_GETTER(int, horizontalAlignment, HorizontalAlignment, Qt::AlignLeft)
SKETCH_TEXT_STYLE_GETTER(int, verticalAlignment, VerticalAlignment, Qt::AlignTop)
SKETCH_TEXT_STYLE_GETTER(int, lineHeightMode, LineHeightMode, 0)
SKETCH_TEXT_STYLE_GETTER(double, lineHeight, LineHeight, 1.0)

#undef SKETCH_TEXT_STYLE_GETTER

template <typename T>
void SketchTextStyle::_assign(Attribute attribute, T& member, const T& value)
{
    // The flag is tested first because an unset member may hold the very value being assigned,
    // left from before a reset or from its initialiser; that assignment must still mark it as set.
    if (m_isSet[attribute] && ZqSketchQuickInternal::sameStyleValue(member, value))
        return;
    member = value;
    m_isSet[attribute] = true;
    (this->*s_textStyleAttributeSignals[attribute])();
}

// Emits whether or not the effective value differs, so handlers should read the getter again
// rather than assume a change.
void SketchTextStyle::_reset(Attribute attribute)
{
    m_isSet[attribute] = false;
    (this->*s_textStyleAttributeSignals[attribute])();
}

void SketchTextStyle::settextBehaviour(SketchTextBehaviour::Value value)
{
    if (m_textBehaviour == value)
        return;
    m_textBehaviour = value;
    emit textBehaviourChanged();
}

void SketchTextStyle::setopacity(double value)
{
    _assign(Opacity, m_opacity, ZqSketchQuickInternal::clampUnit(value));
}

void SketchTextStyle::setcolor(const QColor& value)
{
    _assign(Color, m_color, value);
}

void SketchTextStyle::setfont(const QFont& value)
{
    // The font cascades as a whole and is not merged with the parent's. Writing one part in QML,
    // such as font.bold, reads the full font, changes that part and writes everything back, so the
    // other parts stop following the parent too.
    _assign(Font, m_font, value);
}

void SketchTextStyle::sethorizontalAlignment(int value)
{
    _assign(HorizontalAlignment, m_horizontalAlignment, value);
}

void SketchTextStyle::setverticalAlignment(int value)
{
    _assign(VerticalAlignment, m_verticalAlignment, value);
}

void SketchTextStyle::setlineHeightMode(int value)
{
    _assign(LineHeightMode, m_lineHeightMode, value);
}

void SketchTextStyle::setlineHeight(double value)
{
    // Unlike opacity, the line height is stored as given, without a lower or upper limit.
    _assign(LineHeight, m_lineHeight, value);
}

void SketchTextStyle::resetopacity() { _reset(Opacity); }
void SketchTextStyle::resetcolor() { _reset(Color); }
void SketchTextStyle::resetfont() { _reset(Font); }
void SketchTextStyle::resethorizontalAlignment() { _reset(HorizontalAlignment); }
void SketchTextStyle::resetverticalAlignment() { _reset(VerticalAlignment); }
void SketchTextStyle::resetlineHeightMode() { _reset(LineHeightMode); }
void SketchTextStyle::resetlineHeight() { _reset(LineHeight); }

void SketchTextStyle::setresetBindings(bool value)
{
    if (m_resetBindings == value)
        return;
    m_resetBindings = value;
    // The loop covers the attributes of the enum, so textBehaviour and the parent style stay as
    // they are.
    for (int i = 0; i < AttributeCount; ++i)
        _reset(Attribute(i));
    emit resetBindingsChanged();
}

void SketchTextStyle::settextStyle(SketchTextStyle* parent)
{
    if (m_textStyle == parent)
        return;
    // The getters walk the chain without a guard: a loop would never end.
    for (const SketchTextStyle* ancestor = parent; ancestor; ancestor = ancestor->m_textStyle) {
        // The walk starts at the new parent itself, so a style given as its own parent is caught
        // in the first step.
        if (ancestor == this) {
            qmlWarning(this) << "SketchTextStyle: a style cannot inherit from itself or from one of "
                                "its descendants; the parent style is kept";
            return;
        }
    }

    // All connections from the old parent go, destroyed included, so it can no longer change or
    // clear anything here.
    if (m_textStyle)
        disconnect(m_textStyle, nullptr, this, nullptr);
    m_textStyle = parent;
    if (m_textStyle) {
        connect(m_textStyle, &QObject::destroyed, this, &SketchTextStyle::_onTextStyleDestroyed);
        // The old parent's connections were all dropped above: a unique connection would
        // only scan the shared parent's list once per child (quadratic over many items).
        for (SketchTextStyleSignal signal : s_textStyleAttributeSignals)
            connect(m_textStyle, signal, this, signal);
    }
    // The new parent is stored and connected by now, so handlers of this signal already read
    // values through the new chain.
    emit textStyleChanged();
    _emitInheritedChanges();
}

void SketchTextStyle::_onTextStyleDestroyed()
{
    // The sender is gone together with its connections.
    m_textStyle = nullptr;
    // Handlers may call getters at once, so the pointer has to be cleared first: the destroyed
    // parent can no longer answer.
    emit textStyleChanged();
    _emitInheritedChanges();
}

void SketchTextStyle::_emitInheritedChanges()
{
    // Styles that inherit from this one receive these signals through their own connections, so no
    // list of children is needed.
    for (int i = 0; i < AttributeCount; ++i) {
        if (!m_isSet[i])
            (this->*s_textStyleAttributeSignals[i])();
    }
}
