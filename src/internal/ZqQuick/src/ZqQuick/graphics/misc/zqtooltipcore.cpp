/*
 * Turns an item's tooltip wishes into one shared QML tooltip on screen. A request runs from
 * setvisible() or show() on the attached object to the style, which makes that object current,
 * fetches or builds the engine's tooltip, closes it and hands it to the item, raises a display
 * flag and computes the position. Hiding lowers the flags and lets their change signals tell
 * listeners, while forceClose() also calls the tooltip directly. A current object must be set
 * before a text is shown or a position computed, since both work from its parent item.
 */
#include "zqtooltipcore.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QMouseEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlInfo>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQuick/private/qquicktext_p.h>

#include <ZqQuick/misc/zqqmlutils.h>
#include <ZqQuick/misc/zqtextresourcegate.h>

#include <cmath>

namespace {

// Returns true just when the value differs, so that a setter emits its change signal on a real
// change and QML bindings are not run again for nothing.
template <typename T>
bool s_tooltipAssign(T& member, const T& value)
{
    if (member == value)
        return false;
    member = value;
    return true;
}

// Chosen over the template for qreal members. qFuzzyCompare() is relative to the smaller value and
// fails next to zero: for 0 and 1e-13 it reports a difference. The qFuzzyIsNull() pair catches
// that case, so the member stays 0 and no signal follows.
bool s_tooltipAssign(qreal& member, const qreal& value)
{
    if (qFuzzyCompare(member, value) || (qFuzzyIsNull(member) && qFuzzyIsNull(value)))
        return false;
    member = value;
    return true;
}


} // namespace

// ---------------------------------------------------------------------------
// Attached property

ZqAbstractTooltipAttachedProperty::ZqAbstractTooltipAttachedProperty(QObject* parent, int defaultDelay,
                                                                     int defaultTimeout)
    : QObject(parent)
    , _delay(defaultDelay)
    , _timeout(defaultTimeout)
    , _elide(QQuickText::ElideRight)
    , _wrapMode(QQuickText::WordWrap)
    , _horizontalAlignment(Qt::AlignHCenter)
    , _verticalAlignment(Qt::AlignTop)
{
    if (auto* item = qobject_cast<QQuickItem*>(parent))
        connect(item, &QQuickItem::windowChanged, this, &ZqAbstractTooltipAttachedProperty::windowChanged);
}

void ZqAbstractTooltipAttachedProperty::_warnIfNotAnItem(QObject* object, const char* message)
{
    if (qobject_cast<QQuickItem*>(object) == nullptr)
        qmlWarning(object) << message;
}

QQuickItem* ZqAbstractTooltipAttachedProperty::parentItem() const
{
    return qobject_cast<QQuickItem*>(parent());
}

QQuickWindow* ZqAbstractTooltipAttachedProperty::window() const
{
    QQuickItem* item = parentItem();
    return item != nullptr ? item->window() : nullptr;
}

// Keeps what QML asked for, not what is on screen: the flag stays true when another item takes
// over the tooltip. The signal goes out last, so its handlers find the style already updated.
void ZqAbstractTooltipAttachedProperty::setvisible(bool value)
{
    if (_visible == value)
        return;
    if (value)
        style()->show(this);
    else
        style()->hide(this);
    _visible = value;
    Q_EMIT visibleChanged();
}

// The flag is stored before the style is told, because updateFollowMouse() reads it back. While
// not visible nothing is forwarded; the style's show() calls updateFollowMouse() itself.
void ZqAbstractTooltipAttachedProperty::setfollowMouse(bool value)
{
    if (_followMouse == value)
        return;
    _followMouse = value;
    if (_visible)
        style()->updateFollowMouse(this);
    Q_EMIT followMouseChanged();
}

void ZqAbstractTooltipAttachedProperty::_repositionIfCurrent()
{
    if (_visible && style()->currentItem() == this)
        style()->repositionTooltip();
}

// The style's show(text, delay) works on the current object, hence setcurrentItem() first. In the
// other order the text would be requested for the previous item, or dropped if there was none.
void ZqAbstractTooltipAttachedProperty::show(const QString& text, int delay)
{
    style()->setcurrentItem(this);
    style()->show(text, delay);
}

void ZqAbstractTooltipAttachedProperty::hide(int timeout)
{
    style()->hide(timeout);
}

void ZqAbstractTooltipAttachedProperty::settext(const QString& value)
{
    if (s_tooltipAssign(_text, value))
        Q_EMIT textChanged();
}

void ZqAbstractTooltipAttachedProperty::setmaximumLineCount(int value)
{
    if (s_tooltipAssign(_maximumLineCount, value))
        Q_EMIT maximumLineCountChanged();
}

void ZqAbstractTooltipAttachedProperty::setelide(int value)
{
    if (s_tooltipAssign(_elide, value))
        Q_EMIT elideChanged();
}

void ZqAbstractTooltipAttachedProperty::setwrapMode(int value)
{
    if (s_tooltipAssign(_wrapMode, value))
        Q_EMIT wrapModeChanged();
}

void ZqAbstractTooltipAttachedProperty::setmaximumWidth(qreal value)
{
    if (s_tooltipAssign(_maximumWidth, value))
        Q_EMIT maximumWidthChanged();
}

void ZqAbstractTooltipAttachedProperty::setmaximumHeight(qreal value)
{
    if (s_tooltipAssign(_maximumHeight, value))
        Q_EMIT maximumHeightChanged();
}

void ZqAbstractTooltipAttachedProperty::setkeepInsideParentLayer(bool value)
{
    if (s_tooltipAssign(_keepInsideParentLayer, value))
        Q_EMIT keepInsideParentLayerChanged();
}

void ZqAbstractTooltipAttachedProperty::setdelay(int value)
{
    if (s_tooltipAssign(_delay, value))
        Q_EMIT delayChanged();
}

void ZqAbstractTooltipAttachedProperty::settimeout(int value)
{
    if (s_tooltipAssign(_timeout, value))
        Q_EMIT timeoutChanged();
}

// The placement setters move the tooltip between storing and signalling, so repositionTooltip()
// reads the new value and signal handlers find the tooltip already moved.
void ZqAbstractTooltipAttachedProperty::sethorizontalAlignment(int value)
{
    if (!s_tooltipAssign(_horizontalAlignment, value))
        return;
    _repositionIfCurrent();
    Q_EMIT horizontalAlignmentChanged();
}

void ZqAbstractTooltipAttachedProperty::sethorizontalAlignmentOffset(qreal value)
{
    if (!s_tooltipAssign(_horizontalAlignmentOffset, value))
        return;
    _repositionIfCurrent();
    Q_EMIT horizontalAlignmentOffsetChanged();
}

void ZqAbstractTooltipAttachedProperty::setverticalAlignment(int value)
{
    if (!s_tooltipAssign(_verticalAlignment, value))
        return;
    _repositionIfCurrent();
    Q_EMIT verticalAlignmentChanged();
}

void ZqAbstractTooltipAttachedProperty::setverticalAlignmentOffset(qreal value)
{
    if (!s_tooltipAssign(_verticalAlignmentOffset, value))
        return;
    _repositionIfCurrent();
    Q_EMIT verticalAlignmentOffsetChanged();
}

// ---------------------------------------------------------------------------
// Style

ZqAbstractTooltipStyle::ZqAbstractTooltipStyle(int defaultDelay, int defaultTimeout, const QString& fontFamily,
                                               int fontPixelSize)
    : _forcedValueDelay(defaultDelay)
    , _forcedValueTimeout(defaultTimeout)
{
    _font.setFamily(fontFamily);
    _font.setPixelSize(fontPixelSize);
    // Without this, a JavaScript engine could claim the parentless object once it is handed to QML
    // and delete it while C++ still uses it.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

ZqAbstractTooltipStyle::~ZqAbstractTooltipStyle()
{
    // Derived parts are gone already: only what needs no virtual call is done here.
    if (_filterInstalled && QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->removeEventFilter(this);
    _filterInstalled = false;
    // Done by hand, not through setcurrentItem(nullptr), whose forceClose() would lead to the pure
    // virtual _tooltipPropertyName().
    if (_currentItem != nullptr)
        disconnect(_currentItem, &QObject::destroyed, this, &ZqAbstractTooltipStyle::_onCurrentItemDestroyed);
    _currentItem = nullptr;
}

void ZqAbstractTooltipStyle::setdisplayTooltipAfterDelay(bool value)
{
    if (s_tooltipAssign(_displayTooltipAfterDelay, value))
        Q_EMIT displayTooltipAfterDelayChanged();
}

void ZqAbstractTooltipStyle::setuseForcedValues(bool value)
{
    if (s_tooltipAssign(_useForcedValues, value))
        Q_EMIT useForcedValuesChanged();
}

void ZqAbstractTooltipStyle::setforcedValueText(const QString& value)
{
    if (s_tooltipAssign(_forcedValueText, value))
        Q_EMIT forcedValueTextChanged();
}

void ZqAbstractTooltipStyle::setforcedValueDelay(int value)
{
    if (s_tooltipAssign(_forcedValueDelay, value))
        Q_EMIT forcedValueDelayChanged();
}

void ZqAbstractTooltipStyle::setforcedValueTimeout(int value)
{
    if (s_tooltipAssign(_forcedValueTimeout, value))
        Q_EMIT forcedValueTimeoutChanged();
}

void ZqAbstractTooltipStyle::setforcedValueDisplayTooltipAfterDelay(bool value)
{
    if (s_tooltipAssign(_forcedValueDisplayTooltipAfterDelay, value))
        Q_EMIT forcedValueDisplayTooltipAfterDelayChanged();
}

void ZqAbstractTooltipStyle::setcolor(const QColor& value)
{
    if (s_tooltipAssign(_color, value))
        Q_EMIT colorChanged();
}

void ZqAbstractTooltipStyle::settopLeftRadius(qreal value)
{
    if (s_tooltipAssign(_topLeftRadius, value))
        Q_EMIT topLeftRadiusChanged();
}

void ZqAbstractTooltipStyle::settopRightRadius(qreal value)
{
    if (s_tooltipAssign(_topRightRadius, value))
        Q_EMIT topRightRadiusChanged();
}

void ZqAbstractTooltipStyle::setbottomRightRadius(qreal value)
{
    if (s_tooltipAssign(_bottomRightRadius, value))
        Q_EMIT bottomRightRadiusChanged();
}

void ZqAbstractTooltipStyle::setbottomLeftRadius(qreal value)
{
    if (s_tooltipAssign(_bottomLeftRadius, value))
        Q_EMIT bottomLeftRadiusChanged();
}

void ZqAbstractTooltipStyle::setfuzzyColor(const QColor& value)
{
    if (s_tooltipAssign(_fuzzyColor, value))
        Q_EMIT fuzzyColorChanged();
}

void ZqAbstractTooltipStyle::setfuzzyRadius(qreal value)
{
    if (s_tooltipAssign(_fuzzyRadius, value))
        Q_EMIT fuzzyRadiusChanged();
}

void ZqAbstractTooltipStyle::setborderColor(const QColor& value)
{
    if (s_tooltipAssign(_borderColor, value))
        Q_EMIT borderColorChanged();
}

void ZqAbstractTooltipStyle::setborderWidth(qreal value)
{
    if (s_tooltipAssign(_borderWidth, value))
        Q_EMIT borderWidthChanged();
}

void ZqAbstractTooltipStyle::settextColor(const QColor& value)
{
    if (s_tooltipAssign(_textColor, value))
        Q_EMIT textColorChanged();
}

void ZqAbstractTooltipStyle::settextMargin(qreal value)
{
    if (s_tooltipAssign(_textMargin, value))
        Q_EMIT textMarginChanged();
}

void ZqAbstractTooltipStyle::setfont(const QFont& value)
{
    if (s_tooltipAssign(_font, value))
        Q_EMIT fontChanged();
}

void ZqAbstractTooltipStyle::setmaximumWidth(qreal value)
{
    if (s_tooltipAssign(_maximumWidth, value))
        Q_EMIT maximumWidthChanged();
}

void ZqAbstractTooltipStyle::setmaximumHeight(qreal value)
{
    if (s_tooltipAssign(_maximumHeight, value))
        Q_EMIT maximumHeightChanged();
}

void ZqAbstractTooltipStyle::setmargins(qreal value)
{
    if (s_tooltipAssign(_margins, value))
        Q_EMIT marginsChanged();
}

// Hands the tooltip from one attached object to another. The former one is closed while still
// current, then the pointer and the destroyed() connection move on. Setting the same object again
// does nothing; null closes the tooltip and leaves no current object. A derived style adapts in
// _currentItemStored() before listeners hear of the change.
void ZqAbstractTooltipStyle::setcurrentItem(ZqAbstractTooltipAttachedProperty* value)
{
    if (_currentItem == value)
        return;
    if (_currentItem != nullptr) {
        forceClose(_currentItem);
        // If this connection stayed, deleting the former object later would clear the pointer to
        // the new one.
        disconnect(_currentItem, &QObject::destroyed, this, &ZqAbstractTooltipStyle::_onCurrentItemDestroyed);
    }
    _currentItem = value;
    if (_currentItem != nullptr)
        connect(_currentItem, &QObject::destroyed, this, &ZqAbstractTooltipStyle::_onCurrentItemDestroyed);
    _currentItemStored();
    Q_EMIT currentItemChanged();
}

// Runs from the destructor of the attached object, when just its QObject part is left. The pointer
// is therefore cleared directly instead of through setcurrentItem(), which would still use the
// object.
void ZqAbstractTooltipStyle::_onCurrentItemDestroyed()
{
    _currentItem = nullptr;
    _removeFilter();
    _currentItemStored();
    Q_EMIT currentItemChanged();
}

// The tooltip is kept in a dynamic property of the item's engine, so two engines have one each
// while sharing this style. Returns null without an item or engine, when the QML text yields no
// usable object, or when nothing exists and create is false. A failed build is not remembered; the
// next call tries again.
QObject* ZqAbstractTooltipStyle::_getQmlTooltip(ZqAbstractTooltipAttachedProperty* attachedProperty, bool create)
{
    if (attachedProperty == nullptr || attachedProperty->parentItem() == nullptr)
        return nullptr;
    QQmlEngine* engine = qmlEngine(attachedProperty->parentItem());
    if (engine == nullptr)
        return nullptr;
    QObject* existing = qvariant_cast<QObject*>(engine->property(_tooltipPropertyName()));
    if (existing != nullptr && _isTooltipObject(existing))
        return existing;
    if (!create)
        return nullptr;
    QQmlComponent component(engine);
    component.setData(_tooltipQml(engine), QUrl());
    QObject* tooltip = component.create();
    if (tooltip == nullptr || !_isTooltipObject(tooltip)) {
        delete tooltip;
        return nullptr;
    }
    // QQmlComponent::create() leaves ownership to the caller; from here the tooltip is destroyed
    // along with its engine.
    tooltip->setParent(engine);
    engine->setProperty(_tooltipPropertyName(), QVariant::fromValue(tooltip));
    return tooltip;
}

// A Qt Quick Controls popup is no QQuickItem, so a style built on popups has to override this, or
// _getQmlTooltip() deletes what it built and returns null.
bool ZqAbstractTooltipStyle::_isTooltipObject(QObject* object) const
{
    return qobject_cast<QQuickItem*>(object) != nullptr;
}

void ZqAbstractTooltipStyle::_closeTooltip(QObject* tooltip)
{
    QMetaObject::invokeMethod(tooltip, "forceClose");
}

// Closing comes first, so the tooltip does not change its item while on display. The new parent
// must be set before placement, as positions are in that item's coordinates.
void ZqAbstractTooltipStyle::_prepareTooltip(QObject* tooltip, QQuickItem* item)
{
    _closeTooltip(tooltip);
    // "parent" is the visual parent of items and of popups alike.
    tooltip->setProperty("parent", QVariant::fromValue(item));
}

void ZqAbstractTooltipStyle::show(ZqAbstractTooltipAttachedProperty* attachedProperty)
{
    if (attachedProperty == nullptr || attachedProperty->parent() == nullptr)
        return;
    setcurrentItem(attachedProperty);
    QObject* tooltip = _getQmlTooltip(attachedProperty, true);
    if (tooltip == nullptr)
        return;
    _prepareTooltip(tooltip, attachedProperty->parentItem());
    setuseForcedValues(false);
    // Down and up again: the tooltip restarts its delay even when already requested.
    setdisplayTooltipAfterDelay(false);
    // The setter is silent when nothing changes. From true, the pair signals twice, false then
    // true; from false, just this call signals. Setting true alone would go unnoticed with the
    // flag already up.
    setdisplayTooltipAfterDelay(true);
    updateFollowMouse(attachedProperty);
}

void ZqAbstractTooltipStyle::show(const QString& text, int delay)
{
    if (_currentItem == nullptr || _currentItem->parent() == nullptr)
        return;
    QObject* tooltip = _getQmlTooltip(_currentItem, true);
    if (tooltip == nullptr)
        return;
    _prepareTooltip(tooltip, _currentItem->parentItem());
    setforcedValueText(text);
    setforcedValueDelay(qMax(delay, 0));
    setforcedValueDisplayTooltipAfterDelay(false);
    setforcedValueDisplayTooltipAfterDelay(true);
    // Switched on last, so a listener that now turns to the forced values finds this call's text
    // and delay, not earlier ones.
    setuseForcedValues(true);
    updateFollowMouse(_currentItem);
}

// Lowers both display flags because either show() may have made the request. The timeout is stored
// first, so a listener reacting to a falling flag reads the new one; -1 is stored as 0.
void ZqAbstractTooltipStyle::hide(int timeout)
{
    setforcedValueTimeout(qMax(timeout, 0));
    setforcedValueDisplayTooltipAfterDelay(false);
    setdisplayTooltipAfterDelay(false);
    _removeFilter();
}

// Ignores an object that is not current. If A is shown and then B, B is current; when A's visible
// turns false afterwards, hide(A) returns at once and B's tooltip stays.
void ZqAbstractTooltipStyle::hide(ZqAbstractTooltipAttachedProperty* attachedProperty)
{
    if (attachedProperty == nullptr || attachedProperty != _currentItem)
        return;
    setdisplayTooltipAfterDelay(false);
    _removeFilter();
}

// Looks the tooltip up with create false: one that was never built needs no closing.
void ZqAbstractTooltipStyle::forceClose(ZqAbstractTooltipAttachedProperty* attachedProperty)
{
    if (attachedProperty == nullptr || attachedProperty->parent() == nullptr)
        return;
    if (QObject* tooltip = _getQmlTooltip(attachedProperty, false))
        _closeTooltip(tooltip);
    setdisplayTooltipAfterDelay(false);
    _removeFilter();
}

// The filter on the application object is offered the events of all objects in the main thread, so
// it is installed just for following the mouse.
void ZqAbstractTooltipStyle::_installFilter()
{
    if (_filterInstalled || QCoreApplication::instance() == nullptr)
        return;
    QCoreApplication::instance()->installEventFilter(this);
    _filterInstalled = true;
}

void ZqAbstractTooltipStyle::_removeFilter()
{
    if (!_filterInstalled)
        return;
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->removeEventFilter(this);
    _filterInstalled = false;
}

void ZqAbstractTooltipStyle::updateFollowMouse(ZqAbstractTooltipAttachedProperty* attachedProperty)
{
    if (attachedProperty == nullptr || attachedProperty != _currentItem)
        return;
    if (attachedProperty->followMouse())
        _installFilter();
    else
        _removeFilter();
    repositionTooltip();
}

void ZqAbstractTooltipStyle::updatePosition(ZqAbstractTooltipAttachedProperty* attachedProperty)
{
    if (attachedProperty != nullptr && attachedProperty == _currentItem)
        repositionTooltip();
}

// Watches mouse moves without consuming them, as the base class returns false. The filter can see
// one move several times on its way to other objects; the test on watched picks the window's own,
// whose position is in scene coordinates.
bool ZqAbstractTooltipStyle::eventFilter(QObject* watched, QEvent* event)
{
    if (_filterInstalled && event->type() == QEvent::MouseMove && _currentItem != nullptr
        && _currentItem->window() != nullptr && watched == _currentItem->window()) {
        _placeAtScenePosition(static_cast<QMouseEvent*>(event)->scenePosition());
    }
    return QObject::eventFilter(watched, event);
}

// Drops any size set earlier, then measures the tooltip in the item's units. A tooltip of 100 x 20
// at scale 1.5 covers 150 x 30 in the scene; mapped into an item drawn at twice its size, that is
// 75 x 15.
QSizeF ZqAbstractTooltipStyle::_tooltipSizeInItem(QObject* tooltip, QQuickItem* item, bool resetSize)
{
    // Zero means not needed: callers pass false when neither alignment formula uses the size,
    // which saves the reset and the mapping.
    if (!resetSize)
        return QSizeF(0, 0);
    const QMetaObject* meta = tooltip->metaObject();
    meta->property(meta->indexOfProperty("width")).reset(tooltip);
    meta->property(meta->indexOfProperty("height")).reset(tooltip);
    const qreal scale = tooltip->property("scale").toReal();
    const qreal width = tooltip->property("width").toReal() * scale;
    const qreal height = tooltip->property("height").toReal() * scale;
    return item->mapRectFromScene(QRectF(0, 0, width, height)).size();
}

void ZqAbstractTooltipStyle::_setTooltipPosition(QObject* tooltip, qreal x, qreal y)
{
    if (auto* item = qobject_cast<QQuickItem*>(tooltip)) {
        item->setPosition(QPointF(x, y));
        return;
    }
    tooltip->setProperty("x", x);
    tooltip->setProperty("y", y);
}

void ZqAbstractTooltipStyle::repositionTooltip()
{
    if (_currentItem == nullptr || _currentItem->parentItem() == nullptr)
        return;
    QQuickItem* item = _currentItem->parentItem();
    if (_currentItem->followMouse()) {
        if (item->window() != nullptr)
            _placeAtScenePosition(ZqQmlUtils::instance().mouseScenePosition(item));
        return;
    }
    QObject* tooltip = _getQmlTooltip(_currentItem, true);
    if (tooltip == nullptr)
        return;
    const int hA = _currentItem->horizontalAlignment();
    const int vA = _currentItem->verticalAlignment();
    const bool resetSize = hA == Qt::AlignLeft || hA == Qt::AlignHCenter || vA == Qt::AlignTop || vA == Qt::AlignVCenter;
    const QSizeF size = _tooltipSizeInItem(tooltip, item, resetSize);
    // Alignment names the side of the item where the tooltip lies, outside its edge. For an item
    // of 200 x 40 and a tooltip of 100 x 20, AlignHCenter and AlignTop give x = (200 - 100) / 2 =
    // 50 and y = -20. Values not tested here, such as AlignRight and AlignBottom, give the far
    // edges, x = 200 and y = 40.
    qreal x = hA == Qt::AlignLeft ? -size.width()
        : hA == Qt::AlignHCenter  ? (item->width() - size.width()) / 2
                                  : item->width();
    qreal y = vA == Qt::AlignTop ? -size.height()
        : vA == Qt::AlignVCenter ? (item->height() - size.height()) / 2
                                 : item->height();
    x += _currentItem->horizontalAlignmentOffset();
    y += _currentItem->verticalAlignmentOffset();
    _applyPosition(tooltip, item, x, y);
}

void ZqAbstractTooltipStyle::_placeAtScenePosition(const QPointF& scenePosition)
{
    if (_currentItem == nullptr || _currentItem->parentItem() == nullptr)
        return;
    QQuickItem* item = _currentItem->parentItem();
    QObject* tooltip = _getQmlTooltip(_currentItem, true);
    if (tooltip == nullptr)
        return;
    const int hA = _currentItem->horizontalAlignment();
    const int vA = _currentItem->verticalAlignment();
    const bool resetSize = hA == Qt::AlignLeft || hA == Qt::AlignHCenter || vA == Qt::AlignTop || vA == Qt::AlignVCenter;
    const QSizeF size = _tooltipSizeInItem(tooltip, item, resetSize);
    const qreal mx = scenePosition.x();
    const qreal my = scenePosition.y();
    // Here the pointer replaces the item's edges: at (300, 120) with a size of 100 x 20,
    // AlignHCenter and AlignTop give x = 300 - 50 = 250 and y = 120 - 20 = 100.
    qreal x = hA == Qt::AlignLeft ? mx - size.width() : hA == Qt::AlignHCenter ? mx - size.width() / 2 : mx;
    qreal y = vA == Qt::AlignTop ? my - size.height() : vA == Qt::AlignVCenter ? my - size.height() / 2 : my;
    x += _currentItem->horizontalAlignmentOffset();
    y += _currentItem->verticalAlignmentOffset();
    const QPointF inItem = item->mapFromScene(QPointF(x, y));
    _applyPosition(tooltip, item, inItem.x(), inItem.y());
}

// Untyped parameters of a QML function are QVariants, and a call by name is matched on argument
// types, hence Q_ARG(QVariant, ...). A closed tooltip takes x and y directly, as _prepareTooltip()
// made the item its visual parent.
void ZqAbstractTooltipStyle::_applyPosition(QObject* tooltip, QQuickItem* /*item*/, qreal x, qreal y)
{
    // The open tooltip sits in its layer and places itself from the position
    // remembered in the item's coordinates.
    if (tooltip->property("isOpened").toBool())
        QMetaObject::invokeMethod(tooltip, "updatePreviousPosition", Q_ARG(QVariant, x), Q_ARG(QVariant, y));
    else
        _setTooltipPosition(tooltip, x, y);
}

QString ZqAbstractTooltipStyle::safeText(const QString& text)
{
    return ZqTextResourceGate::safeHtml(text);
}
