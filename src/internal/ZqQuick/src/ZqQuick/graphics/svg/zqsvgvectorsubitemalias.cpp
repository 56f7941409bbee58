#include "zqsvgvectorsubitemalias.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include <QDebug>

#include <QtQuick/private/qquicktext_p.h>

#include <ZqQuick/graphics/svg/zqsvgvectorgroupitem.h>
#include <ZqQuick/graphics/svg/zqsvgvectoritem.h>
#include <ZqQuick/graphics/svg/zqsvgvectorshapeitem.h>

namespace {

double s_zqsvgaliasOpacity(double value)
{
    // The same clamping as in the shape's opacity setters, so the alias and the element hold the
    // same number.
    return std::isnan(value) ? 0.0 : qBound(0.0, value, 1.0);
}

// The forwarding macro calls this name for all types. For doubles this plain function wins over
// the template below and compares with tolerance; colours, strings and enums use ==.
bool s_zqsvgaliasSame(double a, double b)
{
    return qFuzzyCompare(a, b);
}

template <typename T>
bool s_zqsvgaliasSame(const T& a, const T& b)
{
    return a == b;
}

} // namespace

ZqSvgVectorSubItemAlias::ZqSvgVectorSubItemAlias(QQuickItem* parent)
    : QQuickItem(parent)
{
    // Setting the id triggers the lookup through its own change signal, which is why the generated
    // setter contains no extra call.
    connect(this, &ZqSvgVectorSubItemAlias::svgElementIdChanged, this, &ZqSvgVectorSubItemAlias::_updateItemIfNeeded);
    // These three properties belong to QQuickItem, whose setters can not be overridden, so their
    // change signals are used to pass the values on.
    connect(this, &QQuickItem::visibleChanged, this, &ZqSvgVectorSubItemAlias::_onVisibleChanged);
    connect(this, &QQuickItem::zChanged, this, &ZqSvgVectorSubItemAlias::_onZChanged);
    connect(this, &QQuickItem::opacityChanged, this, &ZqSvgVectorSubItemAlias::_onOpacityChanged);
}

ZqSvgVectorSubItemAlias::~ZqSvgVectorSubItemAlias()
{
    // The base destructors run after this one and can still emit signals. The connections are cut
    // here so that no slot runs once the members of this class are gone.
    disconnect(this, &ZqSvgVectorSubItemAlias::svgElementIdChanged, this,
               &ZqSvgVectorSubItemAlias::_updateItemIfNeeded);
    disconnect(this, &QQuickItem::visibleChanged, this, &ZqSvgVectorSubItemAlias::_onVisibleChanged);
    disconnect(this, &QQuickItem::zChanged, this, &ZqSvgVectorSubItemAlias::_onZChanged);
    disconnect(this, &QQuickItem::opacityChanged, this, &ZqSvgVectorSubItemAlias::_onOpacityChanged);
    if (m_source != nullptr)
        disconnect(m_source, nullptr, this, nullptr);
    if (m_item != nullptr)
        disconnect(m_item, &QObject::destroyed, this, &ZqSvgVectorSubItemAlias::_onitemDestroyed);
}

void ZqSvgVectorSubItemAlias::componentComplete()
{
    QQuickItem::componentComplete();
    // Lookups are skipped until now, so a QML declaration that sets source, id and styles leads to
    // one lookup, whatever the order of the properties.
    _updateItemIfNeeded();
}

// --- source, element and read-only values ---

void ZqSvgVectorSubItemAlias::setsource(ZqSvgVectorItem* value)
{
    if (m_source == value)
        return;
    // The old source must be disconnected before the pointer changes, or its later destruction
    // would clear the new source.
    if (m_source != nullptr) {
        disconnect(m_source, &QObject::destroyed, this, &ZqSvgVectorSubItemAlias::_onSourceDestroyed);
        disconnect(m_source, &ZqSvgVectorItem::itemChanged, this, &ZqSvgVectorSubItemAlias::_updateItemIfNeeded);
    }
    m_source = value;
    if (m_source != nullptr) {
        connect(m_source, &QObject::destroyed, this, &ZqSvgVectorSubItemAlias::_onSourceDestroyed);
        // Every rebuild of the source gives the element a new item.
        connect(m_source, &ZqSvgVectorItem::itemChanged, this, &ZqSvgVectorSubItemAlias::_updateItemIfNeeded);
    }
    // The lookup precedes the signal, so handlers of sourceChanged() already find the element of
    // the new source.
    _updateItemIfNeeded();
    emit sourceChanged();
}

void ZqSvgVectorSubItemAlias::_onSourceDestroyed(QObject*)
{
    // When destroyed() arrives, just the QObject part of the source is left. Clearing the pointer
    // first keeps the lookup from calling into it.
    m_source = nullptr;
    _updateItemIfNeeded();
    emit sourceChanged();
}

// Generates setters that store and notify only on a real change. These values are not sent to the
// element.
#define ZQ_SVG_ALIAS_PLAIN_SETTER(name, type)           \
    void ZqSvgVectorSubItemAlias::set##name(type value) \
    {                                                   \
        if (m_##name == value)                          \
            return;                                     \
        m_##name = value;                               \
        emit name##Changed();                           \
    }
ZQ_SVG_ALIAS_PLAIN_SETTER(svgElementId, const QString&)
ZQ_SVG_ALIAS_PLAIN_SETTER(svgElementIdExists, bool)
#undef ZQ_SVG_ALIAS_PLAIN_SETTER

#define ZQ_SVG_ALIAS_DOUBLE_SETTER(name)                  \
    void ZqSvgVectorSubItemAlias::set##name(double value) \
    {                                                     \
        if (qFuzzyCompare(m_##name, value))               \
            return;                                       \
        m_##name = value;                                 \
        emit name##Changed();                             \
    }
ZQ_SVG_ALIAS_DOUBLE_SETTER(svgX)
ZQ_SVG_ALIAS_DOUBLE_SETTER(svgY)
ZQ_SVG_ALIAS_DOUBLE_SETTER(svgWidth)
ZQ_SVG_ALIAS_DOUBLE_SETTER(svgHeight)
#undef ZQ_SVG_ALIAS_DOUBLE_SETTER

void ZqSvgVectorSubItemAlias::setitem(QQuickItem* value)
{
    if (m_item == value)
        return;
    // An item that was let go must no longer report its destruction here, since that would clear
    // the one held now.
    if (m_item != nullptr)
        disconnect(m_item, &QObject::destroyed, this, &ZqSvgVectorSubItemAlias::_onitemDestroyed);
    m_item = value;
    if (m_item != nullptr)
        connect(m_item, &QObject::destroyed, this, &ZqSvgVectorSubItemAlias::_onitemDestroyed);
    // The alias does not own the item; it just watches for its destruction.
    emit itemChanged();
}

void ZqSvgVectorSubItemAlias::_onitemDestroyed()
{
    // Cleared before any signal is sent, so handlers do not reach the dying item.
    m_item = nullptr;
    emit itemChanged();
    setsvgElementIdExists(false);
}

void ZqSvgVectorSubItemAlias::_updateItemIfNeeded()
{
    if (!isComponentComplete())
        return;
    // The held element is let go even if the same one is found again, so itemChanged() then fires
    // twice, with no item in between.
    if (m_item != nullptr) {
        // What was pushed onto the released element stays there.
        setitem(nullptr);
        setsvgX(0);
        setsvgY(0);
        setsvgWidth(0);
        setsvgHeight(0);
        setImplicitSize(0, 0);
    }
    QQuickItem* element = nullptr;
    if (m_source != nullptr && !m_svgElementId.isEmpty()) {
        element = m_source->getSvgElement(m_svgElementId);
        // A source without content (not built yet, or between two builds) has no element to miss.
        if (element == nullptr && m_source->item() != nullptr)
            qWarning() << "ZqSvgVectorSubItemAlias: sub item" << m_svgElementId << "not found in SVG item"
                       << m_source->svgElementId();
    }
    // The reason may be no source, an empty id or an unknown id; the alias then has no element and
    // reports it as not existing.
    if (element == nullptr) {
        setsvgElementIdExists(false);
        return;
    }

    setitem(element);
    // For a group, the bounding box of its children supplies the geometry instead of its own x, y,
    // width and height.
    if (qobject_cast<ZqSvgVectorGroupItem*>(element) != nullptr) {
        const QRectF r = element->childrenRect();
        setsvgX(r.x());
        setsvgY(r.y());
        setsvgWidth(r.width());
        setsvgHeight(r.height());
        // The implicit size reaches from the origin to the far edge of the children, but a
        // negative offset is not counted. A box at (10, -5) of 40 x 30 gives 50 x 30.
        setImplicitSize(r.width() + std::max(r.x(), 0.0), r.height() + std::max(r.y(), 0.0));
    } else {
        setsvgX(element->x());
        setsvgY(element->y());
        setsvgWidth(element->width());
        setsvgHeight(element->height());
        setImplicitSize(element->width(), element->height());
    }
    // Visibility and stacking order are imposed on the element in any case, even when the alias
    // still has its defaults.
    element->setVisible(isVisible());
    element->setZ(z());
    // An opacity that was never changed on the alias is held back, so an element that is half
    // transparent in the SVG stays so.
    if (m_opacitySet)
        element->setOpacity(opacity());
    if (auto* vector = dynamic_cast<ZqSvgVectorInterface*>(element)) {
        vector->setuseAdvancedContains(m_useAdvancedContains);
        vector->sethitTestAreaMargin(m_hitTestAreaMargin);
    }
    // The values are applied before the element is announced as existing, so handlers of that
    // signal see it fully styled.
    _pushSetValues();
    setsvgElementIdExists(true);
}

void ZqSvgVectorSubItemAlias::_pushSetValues()
{
    // Applies only values that were set at some time, each through the element's own setter. This
    // is what carries the styling over a rebuild of the source.
    if (auto* shape = qobject_cast<ZqSvgVectorShapeItem*>(m_item)) {
        if (m_strokeSet)
            shape->setstroke(m_stroke);
        if (m_strokeOpacitySet)
            shape->setstrokeOpacity(m_strokeOpacity);
        if (m_strokeWidthSet)
            shape->setstrokeWidth(m_strokeWidth);
        if (m_strokeLineCapSet)
            shape->setstrokeLineCap(m_strokeLineCap);
        if (m_strokeLineJoinSet)
            shape->setstrokeLineJoin(m_strokeLineJoin);
        if (m_strokeMiterLimitSet)
            shape->setstrokeMiterLimit(m_strokeMiterLimit);
        if (m_strokeDashArraySet)
            shape->setstrokeDashArray(m_strokeDashArray);
        if (m_strokeDashOffsetSet)
            shape->setstrokeDashOffset(m_strokeDashOffset);
        // Fill values are tried inside the shape branch because fillable shapes derive from the
        // stroked ones; a shape without a fill skips them silently.
        if (auto* fillable = qobject_cast<ZqSvgVectorFillableShapeItem*>(shape)) {
            if (m_fillSet)
                fillable->setfill(m_fill);
            if (m_fillOpacitySet)
                fillable->setfillOpacity(m_fillOpacity);
            if (m_fillRuleSet)
                fillable->setfillRule(m_fillRule);
        }
    } else if (auto* text = qobject_cast<QQuickText*>(m_item)) {
        // Text has no separate fill, so the fill colour becomes the text colour.
        if (m_fillSet)
            text->setColor(m_fill);
        if (m_textSet)
            text->setText(m_text);
        if (m_fontSet)
            text->setFont(m_font);
    }
}

// --- mirrored values ---

void ZqSvgVectorSubItemAlias::_onVisibleChanged()
{
    if (m_item != nullptr)
        m_item->setVisible(isVisible());
}

void ZqSvgVectorSubItemAlias::_onZChanged()
{
    if (m_item != nullptr)
        m_item->setZ(z());
}

void ZqSvgVectorSubItemAlias::_onOpacityChanged()
{
    // Raised even while no element is held, so that an element found later receives the opacity.
    m_opacitySet = true;
    if (m_item != nullptr)
        m_item->setOpacity(opacity());
}

bool ZqSvgVectorSubItemAlias::contains(const QPointF& point) const
{
    // The element alone decides, in its own coordinates. Without an element nothing is hit,
    // whatever the size of the alias.
    return m_item != nullptr && m_item->contains(mapToItem(m_item, point));
}

// --- forwarded values ---

void ZqSvgVectorSubItemAlias::_warnCanNotSet(const char* property) const
{
    // The alias has already stored the value by now, so it is kept for a later element that does
    // support it.
    qWarning().noquote() << QStringLiteral("ZqSvgVectorSubItemAlias warning: can not set '%1' of")
                                .arg(QLatin1String(property))
                            << m_item;
}

// A forwarding setter. The flag is raised even when the value does not change; the first
// setting is applied to a held element even then (a value equal to the alias's unset
// default still differs from the element's own). The change signal follows the value.
#define ZQ_SVG_ALIAS_FORWARD(name, Type, Target, clamped, apply)                       \
    void ZqSvgVectorSubItemAlias::set##name(Type value)                                \
    {                                                                                  \
        const bool firstSetting = !m_##name##Set;                                      \
        m_##name##Set = true;                                                          \
        const std::decay_t<Type> newValue = (clamped);                                 \
        const bool changed = !s_zqsvgaliasSame(m_##name, newValue);                    \
        if (!changed && !firstSetting)                                                 \
            return;                                                                    \
        m_##name = newValue;                                                           \
        if (m_item != nullptr) {                                                       \
            if (auto* target = qobject_cast<Target*>(m_item))                          \
                target->apply(newValue);                                               \
            else                                                                       \
                _warnCanNotSet(#name);                                                 \
        }                                                                              \
        if (changed)                                                                   \
            emit name##Changed();                                                      \
    }
// The third argument names the element type that accepts the value; other types lead to a warning.
// The fourth repeats the limits of the target's setter, so a strokeWidth of -2 is stored as 0 on
// both sides.
ZQ_SVG_ALIAS_FORWARD(fillOpacity, double, ZqSvgVectorFillableShapeItem, s_zqsvgaliasOpacity(value), setfillOpacity)
ZQ_SVG_ALIAS_FORWARD(fillRule, Qt::FillRule, ZqSvgVectorFillableShapeItem, value, setfillRule)
ZQ_SVG_ALIAS_FORWARD(stroke, const QColor&, ZqSvgVectorShapeItem, value, setstroke)
ZQ_SVG_ALIAS_FORWARD(strokeOpacity, double, ZqSvgVectorShapeItem, s_zqsvgaliasOpacity(value), setstrokeOpacity)
ZQ_SVG_ALIAS_FORWARD(strokeWidth, double, ZqSvgVectorShapeItem, std::max(value, 0.0), setstrokeWidth)
ZQ_SVG_ALIAS_FORWARD(strokeLineCap, Qt::PenCapStyle, ZqSvgVectorShapeItem, value, setstrokeLineCap)
ZQ_SVG_ALIAS_FORWARD(strokeLineJoin, Qt::PenJoinStyle, ZqSvgVectorShapeItem, value, setstrokeLineJoin)
ZQ_SVG_ALIAS_FORWARD(strokeMiterLimit, double, ZqSvgVectorShapeItem, std::max(value, 0.0), setstrokeMiterLimit)
ZQ_SVG_ALIAS_FORWARD(strokeDashArray, const QString&, ZqSvgVectorShapeItem, value, setstrokeDashArray)
ZQ_SVG_ALIAS_FORWARD(strokeDashOffset, double, ZqSvgVectorShapeItem, value, setstrokeDashOffset)
ZQ_SVG_ALIAS_FORWARD(text, const QString&, QQuickText, value, setText)
ZQ_SVG_ALIAS_FORWARD(font, const QFont&, QQuickText, value, setFont)
#undef ZQ_SVG_ALIAS_FORWARD

void ZqSvgVectorSubItemAlias::setfill(const QColor& value)
{
    // Written out by hand because two kinds of element take a fill, shapes as their fill and texts
    // as their colour. The rules are those of the generated setters.
    const bool firstSetting = !m_fillSet;
    m_fillSet = true;
    const bool changed = m_fill != value;
    // A first setting that equals the alias's default still goes on to the element, but emits no
    // signal.
    if (!changed && !firstSetting)
        return;
    m_fill = value;
    if (m_item != nullptr) {
        if (auto* fillable = qobject_cast<ZqSvgVectorFillableShapeItem*>(m_item))
            fillable->setfill(value);
        else if (auto* text = qobject_cast<QQuickText*>(m_item))
            text->setColor(value);
        else
            _warnCanNotSet("fill");
    }
    if (changed)
        emit fillChanged();
}

void ZqSvgVectorSubItemAlias::setuseAdvancedContains(bool value)
{
    // No flag for a first setting is needed, because the lookup pushes this value to each new
    // element whether it was set or not.
    if (m_useAdvancedContains == value)
        return;
    m_useAdvancedContains = value;
    if (m_item != nullptr) {
        // Shapes and groups share this interface without a common item class that declares it,
        // hence the dynamic_cast.
        if (auto* vector = dynamic_cast<ZqSvgVectorInterface*>(m_item))
            vector->setuseAdvancedContains(value);
        else
            _warnCanNotSet("useAdvancedContain");
    }
    emit useAdvancedContainsChanged();
}

void ZqSvgVectorSubItemAlias::sethitTestAreaMargin(double value)
{
    // Negative margins become 0 as in the shape's setter, so both sides store the same margin.
    value = std::max(value, 0.0);
    if (qFuzzyCompare(m_hitTestAreaMargin, value))
        return;
    m_hitTestAreaMargin = value;
    if (m_item != nullptr) {
        if (auto* vector = dynamic_cast<ZqSvgVectorInterface*>(m_item))
            vector->sethitTestAreaMargin(value);
        else
            _warnCanNotSet("hitTestAreaMargin");
    }
    emit hitTestAreaMarginChanged();
}
