/*
 * Pairs overlay items with the attached queries that ask for them and lays each paired overlay
 * over its query's parent item, the target. Items and queries register under keys built from
 * window, group and tag; each registration or removal runs _updateQueries(), which decides who is
 * paired within that window and group, favouring inner targets over the ones around them. The
 * pairing is made in ZqOverlayItem::setquery(), which sets both pointers and the target. From then
 * on, changes to the target, its ancestors or the insets mark the geometry dirty, and one queued
 * _updateGeometry() call either anchors the overlay inside the target or maps the target's
 * rectangle into the overlay's initial parent.
 */
#include "zqoverlayitem.h"

#include <QJSEngine>
#include <QQmlInfo>
#include <QQuickWindow>
#include <QtQuick/private/qquickanchors_p.h>
#include <QtQuick/private/qquickitem_p.h>

#include <cmath>

namespace {

// Fuzzy equality of two reals (Qt's rule, which also treats 0 exactly).
bool s_overlayRealsEqual(qreal a, qreal b)
{
    // The tolerance is relative: 100 and 100.00000000001 are equal, since 1e-11 * 1e12 = 10 <=
    // 100. Zero equals only zero, and NaN equals nothing, so the setters replace NaN before they
    // compare.
    return std::abs(a - b) * 1000000000000. <= qMin(std::abs(a), std::abs(b));
}

qreal s_overlayNonNegative(qreal value)
{
    // NaN needs its own test: comparisons with it are false, so qMax would return it unchanged.
    return std::isnan(value) ? 0.0 : qMax<qreal>(value, 0.0);
}

// True when @p ancestor is met walking up from the parent of @p item.
bool s_overlayStrictlyContains(const QQuickItem* ancestor, const QQuickItem* item)
{
    for (QQuickItem* current = item->parentItem(); current != nullptr; current = current->parentItem())
        if (current == ancestor)
            return true;
    return false;
}

// Insertion sort by ancestor order: an ancestor moves before its descendants,
// unrelated queries keep their registration order.
void s_overlaySortQueries(QList<ZqOverlayItemQuery*>& list)
{
    const auto before = [](ZqOverlayItemQuery* a, ZqOverlayItemQuery* b) {
        return a != nullptr && b != nullptr && a->isAncestorOf(b);
    };
    for (qsizetype i = 1; i < list.size(); ++i) {
        ZqOverlayItemQuery* entry = list.at(i);
        // The first entry is tested separately because the backward walk stops at an unrelated
        // neighbour. For [child, other, parent], parent is not an ancestor of other, but it is one
        // of child, so the result is [parent, child, other].
        if (before(entry, list.first())) {
            list.move(i, 0);
            continue;
        }
        qsizetype position = i;
        while (position > 0 && before(entry, list.at(position - 1)))
            --position;
        if (position != i)
            list.move(i, position);
    }
}

// Removes one occurrence of the entry and drops the key once its list is empty, so keys of closed
// windows do not stay behind. A missing key is ignored.
template <typename T>
void s_overlayRemoveFromList(QHash<QString, QList<T*>>& hash, const QString& key, T* entry)
{
    const auto it = hash.find(key);
    if (it == hash.end())
        return;
    it->removeOne(entry);
    if (it->isEmpty())
        hash.erase(it);
}

} // namespace

// ---------------------------------------------------------------------------
// Registry

const QString ZqOverlayItemUtils::EMPTY_KEY = QStringLiteral("_");

ZqOverlayItemUtils::ZqOverlayItemUtils()
{
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

ZqOverlayItemUtils::~ZqOverlayItemUtils() = default;

ZqOverlayItemUtils& ZqOverlayItemUtils::instance()
{
    static ZqOverlayItemUtils registry;
    return registry;
}

// Pads to 16 hexadecimal digits, so 0x7f00 becomes "0x0000000000007f00". Null gives EMPTY_KEY, so
// the result is never an empty string.
QString ZqOverlayItemUtils::_keyFromPointer(const void* pointer)
{
    if (pointer == nullptr)
        return EMPTY_KEY;
    return QStringLiteral("0x%1").arg(_uintptrKeyFromPointer(pointer), 16, 16, QLatin1Char('0'));
}

QString ZqOverlayItemUtils::_keyFromString(const QString& value)
{
    return value.isEmpty() ? EMPTY_KEY : value;
}

QString ZqOverlayItemUtils::_keyFromKeys(const QString& windowKey, const QString& groupKey)
{
    return windowKey + QLatin1Char('-') + groupKey;
}

// For example, group "menu" with an empty tag gives "0x0000000000007f00-menu-_".
QString ZqOverlayItemUtils::_keyFromKeys(const QString& windowKey, const QString& groupKey, const QString& tagKey)
{
    return windowKey + QLatin1Char('-') + groupKey + QLatin1Char('-') + tagKey;
}

// Files the item under its current window, group and tag. If it was filed before, the stored old
// keys locate the previous entries, as the item's own properties may have changed since. The item
// goes to the end of its lists, which makes it the preferred one for its full key.
void ZqOverlayItemUtils::addItem(ZqOverlayItem* item)
{
    const ZqOverlayKeys keys{_keyFromPointer(item->window()), _keyFromString(item->group()),
                             _keyFromString(item->tag())};
    const quint64 itemKey = _uintptrKeyFromPointer(item);
    if (_itemKeys.contains(itemKey)) {
        const ZqOverlayKeys old = _itemKeys.take(itemKey);
        s_overlayRemoveFromList(_itemsByGroupKey, _keyFromKeys(old.windowKey, old.groupKey), item);
        s_overlayRemoveFromList(_itemsByFullKey, _keyFromKeys(old.windowKey, old.groupKey, old.tagKey), item);
    }
    _itemsByGroupKey[_keyFromKeys(keys.windowKey, keys.groupKey)].append(item);
    _itemsByFullKey[_keyFromKeys(keys.windowKey, keys.groupKey, keys.tagKey)].append(item);
    _itemKeys.insert(itemKey, keys);
    _updateQueries(keys.windowKey, keys.groupKey, keys.tagKey);
}

// Unpairs the item first, so its query is free when _updateQueries() looks for another item to
// take over. The unpairing happens even if the item was never registered.
void ZqOverlayItemUtils::removeItem(ZqOverlayItem* item)
{
    item->setquery(nullptr);
    const auto it = _itemKeys.find(_uintptrKeyFromPointer(item));
    if (it == _itemKeys.end())
        return;
    const ZqOverlayKeys keys = *it;
    _itemKeys.erase(it);
    s_overlayRemoveFromList(_itemsByGroupKey, _keyFromKeys(keys.windowKey, keys.groupKey), item);
    s_overlayRemoveFromList(_itemsByFullKey, _keyFromKeys(keys.windowKey, keys.groupKey, keys.tagKey), item);
    _updateQueries(keys.windowKey, keys.groupKey, keys.tagKey);
}

// The removal works on the stored keys, so it clears the old place although group or tag has
// already changed. Both the old and the new keys are then evaluated.
void ZqOverlayItemUtils::updateItem(ZqOverlayItem* item)
{
    removeItem(item);
    addItem(item);
}

// The query must not be registered yet, as nothing here filters duplicates;
// ZqOverlayItemQuery::_add() ensures that with its _registered flag. Both lists are sorted after
// the append, because the look-ups start from their end, where inner targets belong.
void ZqOverlayItemUtils::addQuery(ZqOverlayItemQuery* query)
{
    const ZqOverlayKeys keys{_keyFromPointer(query->window()), _keyFromString(query->group()),
                             _keyFromString(query->tag())};
    auto& groupList = _queriesByGroupKey[_keyFromKeys(keys.windowKey, keys.groupKey)];
    groupList.append(query);
    s_overlaySortQueries(groupList);
    auto& fullList = _queriesByFullKey[_keyFromKeys(keys.windowKey, keys.groupKey, keys.tagKey)];
    fullList.append(query);
    s_overlaySortQueries(fullList);
    _queryKeys.insert(_uintptrKeyFromPointer(query), keys);
    _updateQueries(keys.windowKey, keys.groupKey, keys.tagKey);
}

// Uses only the address and the stored keys, so it also works from the query's destructor. It does
// not touch the query's item; _updateQueries() reassigns or releases it.
void ZqOverlayItemUtils::removeQuery(ZqOverlayItemQuery* query)
{
    const auto it = _queryKeys.find(_uintptrKeyFromPointer(query));
    if (it == _queryKeys.end())
        return;
    const ZqOverlayKeys keys = *it;
    _queryKeys.erase(it);
    s_overlayRemoveFromList(_queriesByGroupKey, _keyFromKeys(keys.windowKey, keys.groupKey), query);
    s_overlayRemoveFromList(_queriesByFullKey, _keyFromKeys(keys.windowKey, keys.groupKey, keys.tagKey), query);
    _updateQueries(keys.windowKey, keys.groupKey, keys.tagKey);
}

ZqOverlayItem* ZqOverlayItemUtils::_overlayItemForKeys(const QString& windowKey, const QString& groupKey,
                                                       const QString& tagKey) const
{
    if (windowKey.isEmpty())
        return nullptr;
    const auto it = _itemsByFullKey.constFind(_keyFromKeys(windowKey, groupKey, tagKey));
    // The last entry is the item registered most recently.
    return it == _itemsByFullKey.constEnd() || it->isEmpty() ? nullptr : it->last();
}

ZqOverlayItemQuery* ZqOverlayItemUtils::_queryForKeys(const QString& windowKey, const QString& groupKey,
                                                      const QString& tagKey) const
{
    if (windowKey.isEmpty())
        return nullptr;
    const auto it = _queriesByFullKey.constFind(_keyFromKeys(windowKey, groupKey, tagKey));
    return it == _queriesByFullKey.constEnd() || it->isEmpty() ? nullptr : it->last();
}

// Chooses the pairing after a change to one full key. If a query exists for it, that query
// competes with the other pairs of the group; if not, the group falls back to its last query that
// has an item. Say P contains C, both in one group with different tags. When C registers, P's
// overlay is released and C's is shown. When C goes, the second part finds P again and its overlay
// returns.
void ZqOverlayItemUtils::_updateQueries(const QString& windowKey, const QString& groupKey, const QString& tagKey)
{
    if (windowKey.isEmpty())
        return;
    ZqOverlayItem* item = _overlayItemForKeys(windowKey, groupKey, tagKey);
    ZqOverlayItemQuery* query = _queryForKeys(windowKey, groupKey, tagKey);
    const QString groupLevelKey = _keyFromKeys(windowKey, groupKey);

    if (query != nullptr) {
        // Already paired: stopping here avoids needless signals and ends nested calls early.
        if (item != nullptr && item->query() == query)
            return;
        bool keep = true;
        QQuickItem* queryTarget = query->parentAsItem();
        // A snapshot: signal handlers may change registrations while we detach.
        const QList<ZqOverlayItem*> groupItems = _itemsByGroupKey.value(groupLevelKey);
        for (ZqOverlayItem* other : groupItems) {
            if (other == nullptr || other == item)
                continue;
            ZqOverlayItemQuery* otherQuery = other->query();
            QQuickItem* otherTarget = otherQuery != nullptr ? otherQuery->parentAsItem() : nullptr;
            // A pair whose target lies inside this query's target wins: it stays, and the new
            // query gets no item. Any other pair in the group is released.
            if (queryTarget != nullptr && otherTarget != nullptr
                && s_overlayStrictlyContains(queryTarget, otherTarget)) {
                keep = false;
            } else {
                other->setquery(nullptr);
            }
        }
        if (item != nullptr && keep)
            item->setquery(query);
        return;
    }

    const QList<ZqOverlayItemQuery*> groupQueries = _queriesByGroupKey.value(groupLevelKey);
    // Backwards, so that inner and later queries are tried first. A query whose tag has no item in
    // this window is passed over.
    for (auto it = groupQueries.crbegin(); it != groupQueries.crend(); ++it) {
        ZqOverlayItemQuery* candidate = *it;
        if (candidate == nullptr)
            continue;
        ZqOverlayItem* candidateItem = _overlayItemForKeys(windowKey, groupKey, _keyFromString(candidate->tag()));
        if (candidateItem == nullptr)
            continue;
        // Releases the item of the changed key before another item of the group takes over.
        if (item != nullptr && item != candidateItem)
            item->setquery(nullptr);
        candidateItem->setquery(candidate);
        return;
    }
    if (item != nullptr)
        item->setquery(nullptr);
}

// ---------------------------------------------------------------------------
// Query (attached object)

ZqOverlayItemQuery::ZqOverlayItemQuery(QObject* parent)
    : QObject(parent)
    , _hideTimer(new QTimer(this))
{
    // A query can register only while its parent item is in a window, so each window change
    // evaluates it again.
    if (auto* item = qobject_cast<QQuickItem*>(parent))
        connect(item, &QQuickItem::windowChanged, this, &ZqOverlayItemQuery::_addOrRemoveIfNeeded);
    else
        qmlWarning(this) << "warning: ZqOverlayItem property must be attached to a QQuickItem";
    _hideTimer->setSingleShot(true);
    connect(_hideTimer, &QTimer::timeout, this, &ZqOverlayItemQuery::_onHideTimerTimeout);
}

// Stops the timer so that no hide is pending during destruction, then unregisters, since the
// registry keeps plain pointers to queries.
ZqOverlayItemQuery::~ZqOverlayItemQuery()
{
    _hideTimer->stop();
    disconnect(_hideTimer, nullptr, this, nullptr);
    _hideTimer->stop();
    _unregister();
}

bool ZqOverlayItemQuery::itemCustomFlag() const
{
    return _item != nullptr && _item->customFlag();
}

void ZqOverlayItemQuery::setenabled(bool value)
{
    if (_enabled == value)
        return;
    _enabled = value;
    _addOrRemoveIfNeeded();
    Q_EMIT enabledChanged();
}

void ZqOverlayItemQuery::setvisible(bool value)
{
    if (_visible == value)
        return;
    _visible = value;
    _addOrRemoveIfNeeded();
    Q_EMIT visibleChanged();
}

// Leaves the registry before the change, because _add() skips a query that is still marked as
// registered and would leave it under its old key. A query waiting out its grace period is dropped
// for good here, as it is no longer visible.
void ZqOverlayItemQuery::setgroup(const QString& value)
{
    if (_group == value)
        return;
    _remove();
    _group = value;
    _addIfNeeded();
    Q_EMIT groupChanged();
}

void ZqOverlayItemQuery::settag(const QString& value)
{
    if (_tag == value)
        return;
    _remove();
    _tag = value;
    _addIfNeeded();
    Q_EMIT tagChanged();
}

// Negative values count as 0, which hides at once. A hide timer already running keeps its
// interval.
void ZqOverlayItemQuery::sethideGracePeriod(int value)
{
    value = qMax(value, 0);
    if (_hideGracePeriod == value)
        return;
    _hideGracePeriod = value;
    Q_EMIT hideGracePeriodChanged();
}

void ZqOverlayItemQuery::setopacity(qreal value)
{
    // Limits the value to 0..1, so 1.5 becomes 1; NaN becomes 0.
    value = std::isnan(value) ? 0.0 : qBound<qreal>(0.0, value, 1.0);
    if (s_overlayRealsEqual(_opacity, value))
        return;
    _opacity = value;
    if (_item != nullptr)
        _item->setOpacity(_opacity);
    Q_EMIT opacityChanged();
}

// Called by ZqOverlayItem::setquery(), which keeps the two pointers in step. The query's opacity
// is passed on to each new item.
void ZqOverlayItemQuery::setitem(ZqOverlayItem* item)
{
    if (_item == item)
        return;
    // Read before the item is swapped, so that itemCustomFlagChanged is emitted only if the
    // visible value differs.
    const bool oldFlag = itemCustomFlag();
    if (_item != nullptr) {
        disconnect(_item, &QObject::destroyed, this, &ZqOverlayItemQuery::_onItemDestroyed);
        disconnect(_item, &ZqOverlayItem::customFlagChanged, this, &ZqOverlayItemQuery::itemCustomFlagChanged);
    }
    _item = item;
    if (_item != nullptr) {
        connect(_item, &QObject::destroyed, this, &ZqOverlayItemQuery::_onItemDestroyed);
        connect(_item, &ZqOverlayItem::customFlagChanged, this, &ZqOverlayItemQuery::itemCustomFlagChanged);
        _item->setOpacity(_opacity);
    }
    Q_EMIT itemChanged();
    if (itemCustomFlag() != oldFlag)
        Q_EMIT itemCustomFlagChanged();
}

void ZqOverlayItemQuery::_onItemDestroyed()
{
    // Cleared before the signals, so handlers that read the item or its flag do not reach the
    // destroyed object.
    _item = nullptr;
    Q_EMIT itemChanged();
    Q_EMIT itemCustomFlagChanged();
}

bool ZqOverlayItemQuery::isAncestorOf(ZqOverlayItemQuery* other) const
{
    if (other == nullptr)
        return false;
    QQuickItem* mine = parentAsItem();
    QQuickItem* theirs = other->parentAsItem();
    return mine != nullptr && theirs != nullptr && s_overlayStrictlyContains(mine, theirs);
}

QQuickItem* ZqOverlayItemQuery::parentAsItem() const
{
    return qobject_cast<QQuickItem*>(parent());
}

QQuickWindow* ZqOverlayItemQuery::window() const
{
    QQuickItem* item = parentAsItem();
    return item != nullptr ? item->window() : nullptr;
}

// The flag is reset before the call because removeQuery() can emit signals whose handlers return
// to this query. _add() sets it early for the same reason.
void ZqOverlayItemQuery::_unregister()
{
    if (!_registered)
        return;
    _registered = false;
    ZqOverlayItemUtils::instance().removeQuery(this);
}

void ZqOverlayItemQuery::_add()
{
    // Showing again within the grace period only cancels the pending hide; the registration was
    // never dropped, so the overlay does not flicker.
    _hideTimer->stop();
    if (window() != nullptr && !_registered) {
        _registered = true;
        ZqOverlayItemUtils::instance().addQuery(this);
    }
}

void ZqOverlayItemQuery::_addIfNeeded()
{
    if (_enabled && _visible)
        _add();
}

void ZqOverlayItemQuery::_remove()
{
    _hideTimer->stop();
    _unregister();
}

// Starts the grace period, or removes at once when it is 0. With 200 ms, a query hidden and shown
// again after 150 ms keeps its overlay.
void ZqOverlayItemQuery::_removeIfNeeded()
{
    if (!_registered)
        return;
    if (_hideGracePeriod > 0) {
        _hideTimer->setInterval(_hideGracePeriod);
        _hideTimer->start();
    } else {
        _remove();
    }
}

void ZqOverlayItemQuery::_onHideTimerTimeout()
{
    _remove();
}

// Disabling takes effect immediately, while becoming invisible respects the grace period.
void ZqOverlayItemQuery::_addOrRemoveIfNeeded()
{
    if (!_enabled)
        _remove();
    else if (_visible)
        _add();
    else
        _removeIfNeeded();
}

// ---------------------------------------------------------------------------
// Overlay item

ZqOverlayItem::ZqOverlayItem(QQuickItem* parent)
    : QQuickItem(parent)
{
    // Stays disabled and invisible until _updateGeometry() finds a target.
    setEnabled(false);
    setVisible(false);
    // Queued so that several changes made in a row, such as x and then y of the target, lead to a
    // single update once control returns to the event loop.
    connect(this, &ZqOverlayItem::updateGeometry, this, &ZqOverlayItem::_updateGeometry, Qt::QueuedConnection);
}

ZqOverlayItem::~ZqOverlayItem()
{
    // Comes first because removeItem() below clears the target, which emits updateGeometry again.
    disconnect(this, &ZqOverlayItem::updateGeometry, this, &ZqOverlayItem::_updateGeometry);
    if (_initialParent != nullptr)
        disconnect(_initialParent, &QObject::destroyed, this, &ZqOverlayItem::_onInitialParentDestroyed);
    _initialParent = nullptr;
    ZqOverlayItemUtils::instance().removeItem(this);
}

// The attached object is a query whose parent is the item it is written on; that parent later
// becomes the overlay's target.
ZqOverlayItemQuery* ZqOverlayItem::qmlAttachedProperties(QObject* object)
{
    return new ZqOverlayItemQuery(object);
}

// Marks the side as explicit even if the value does not change. Setting the left inset to 5 while
// inset is 5 pins it: a later inset of 8 moves the other sides and leaves left at 5.
void ZqOverlayItem::_setSideInset(qreal& side, bool& explicitMark, qreal value, void (ZqOverlayItem::*signal)())
{
    value = s_overlayNonNegative(value);
    explicitMark = true;
    if (s_overlayRealsEqual(side, value))
        return;
    side = value;
    needToUpdateGeometry();
    Q_EMIT(this->*signal)();
}

// Makes the side follow inset again and takes over its current value.
void ZqOverlayItem::_resetSideInset(qreal& side, bool& explicitMark, void (ZqOverlayItem::*signal)())
{
    explicitMark = false;
    if (s_overlayRealsEqual(side, _inset))
        return;
    side = _inset;
    needToUpdateGeometry();
    Q_EMIT(this->*signal)();
}

void ZqOverlayItem::settopInset(qreal value)
{
    _setSideInset(_topInset, _topInsetExplicit, value, &ZqOverlayItem::topInsetChanged);
}

void ZqOverlayItem::resettopInset()
{
    _resetSideInset(_topInset, _topInsetExplicit, &ZqOverlayItem::topInsetChanged);
}

void ZqOverlayItem::setbottomInset(qreal value)
{
    _setSideInset(_bottomInset, _bottomInsetExplicit, value, &ZqOverlayItem::bottomInsetChanged);
}

void ZqOverlayItem::resetbottomInset()
{
    _resetSideInset(_bottomInset, _bottomInsetExplicit, &ZqOverlayItem::bottomInsetChanged);
}

void ZqOverlayItem::setleftInset(qreal value)
{
    _setSideInset(_leftInset, _leftInsetExplicit, value, &ZqOverlayItem::leftInsetChanged);
}

void ZqOverlayItem::resetleftInset()
{
    _resetSideInset(_leftInset, _leftInsetExplicit, &ZqOverlayItem::leftInsetChanged);
}

void ZqOverlayItem::setrightInset(qreal value)
{
    _setSideInset(_rightInset, _rightInsetExplicit, value, &ZqOverlayItem::rightInsetChanged);
}

void ZqOverlayItem::resetrightInset()
{
    _resetSideInset(_rightInset, _rightInsetExplicit, &ZqOverlayItem::rightInsetChanged);
}

// Passes the value to the sides that have not been set explicitly. Going from 0 to 4 with left set
// to 10 gives 4, 4 and 4 for the others and keeps 10 for left. The geometry is requested once,
// after all sides are done.
void ZqOverlayItem::setinset(qreal value)
{
    value = s_overlayNonNegative(value);
    if (s_overlayRealsEqual(_inset, value))
        return;
    _inset = value;
    bool changed = false;
    const auto follow = [&](qreal& side, bool explicitMark, void (ZqOverlayItem::*signal)()) {
        if (explicitMark || s_overlayRealsEqual(side, value))
            return;
        side = value;
        changed = true;
        Q_EMIT(this->*signal)();
    };
    follow(_topInset, _topInsetExplicit, &ZqOverlayItem::topInsetChanged);
    follow(_bottomInset, _bottomInsetExplicit, &ZqOverlayItem::bottomInsetChanged);
    follow(_leftInset, _leftInsetExplicit, &ZqOverlayItem::leftInsetChanged);
    follow(_rightInset, _rightInsetExplicit, &ZqOverlayItem::rightInsetChanged);
    if (changed)
        needToUpdateGeometry();
    Q_EMIT insetChanged();
}

void ZqOverlayItem::setcustomFlag(bool value)
{
    if (_customFlag == value)
        return;
    _customFlag = value;
    Q_EMIT customFlagChanged();
}

void ZqOverlayItem::setreparent(bool value)
{
    if (_reparent == value)
        return;
    // Must run while _reparent still has its old value, because that value tells which connections
    // exist. Switching to true first would leave the position connections in place.
    if (_target != nullptr)
        _unsubscribeToTargetAndAncestors();
    _reparent = value;
    if (_target != nullptr) {
        _subscribeToTargetAndAncestors();
        needToUpdateGeometry();
    }
    Q_EMIT reparentChanged();
}

void ZqOverlayItem::setgroup(const QString& value)
{
    if (_group == value)
        return;
    _group = value;
    if (isComponentComplete())
        ZqOverlayItemUtils::instance().updateItem(this);
    Q_EMIT groupChanged();
}

void ZqOverlayItem::settag(const QString& value)
{
    if (_tag == value)
        return;
    _tag = value;
    if (isComponentComplete())
        ZqOverlayItemUtils::instance().updateItem(this);
    Q_EMIT tagChanged();
}

// Only place where an item and a query are paired. The old query is told to forget this item
// before the new one learns of it, and the target follows the query's parent. Null ends the
// pairing and clears the target.
void ZqOverlayItem::setquery(ZqOverlayItemQuery* query)
{
    if (_query == query)
        return;
    if (_query != nullptr) {
        disconnect(_query, &QObject::destroyed, this, &ZqOverlayItem::_onQueryDestroyed);
        _query->setitem(nullptr);
    }
    _query = query;
    if (_query != nullptr) {
        connect(_query, &QObject::destroyed, this, &ZqOverlayItem::_onQueryDestroyed);
        _query->setitem(this);
        _setTarget(qobject_cast<QQuickItem*>(_query->parent()));
    } else {
        _setTarget(nullptr);
    }
}

void ZqOverlayItem::_setTarget(QQuickItem* target)
{
    if (_target == target)
        return;
    // Needs the old _target to find its connections, so it runs before the assignment.
    if (_target != nullptr)
        _unsubscribeToTargetAndAncestors();
    _target = target;
    if (_target != nullptr)
        _subscribeToTargetAndAncestors();
    needToUpdateGeometry();
    Q_EMIT targetChanged();
}

// Clears _query directly, since setquery(nullptr) would call into the query that is being
// destroyed.
void ZqOverlayItem::_onQueryDestroyed()
{
    _query = nullptr;
    _setTarget(nullptr);
}

void ZqOverlayItem::_subscribeToTargetAndAncestors()
{
    if (_target == nullptr)
        return;
    connect(_target, &QObject::destroyed, this, &ZqOverlayItem::_onTargetDestroyed);
    // In reparent mode the anchors follow the target, so its destruction is all that has to be
    // watched. Otherwise the mapped rectangle also depends on the position and scale of the
    // ancestors, and a new parent anywhere in the chain requires subscribing again.
    if (_reparent)
        return;
    connect(_target, &QQuickItem::xChanged, this, &ZqOverlayItem::needToUpdateGeometry);
    connect(_target, &QQuickItem::yChanged, this, &ZqOverlayItem::needToUpdateGeometry);
    connect(_target, &QQuickItem::widthChanged, this, &ZqOverlayItem::needToUpdateGeometry);
    connect(_target, &QQuickItem::heightChanged, this, &ZqOverlayItem::needToUpdateGeometry);
    connect(_target, &QQuickItem::scaleChanged, this, &ZqOverlayItem::needToUpdateGeometry);
    connect(_target, &QQuickItem::parentChanged, this, &ZqOverlayItem::_onTargetOrAncestorReparented);
    for (QQuickItem* ancestor = _target->parentItem(); ancestor != nullptr; ancestor = ancestor->parentItem()) {
        _targetAncestors.append(ancestor);
        connect(ancestor, &QObject::destroyed, this, &ZqOverlayItem::_onTargetAncestorDestroyed);
        connect(ancestor, &QQuickItem::parentChanged, this, &ZqOverlayItem::_onTargetOrAncestorReparented);
        connect(ancestor, &QQuickItem::xChanged, this, &ZqOverlayItem::needToUpdateGeometry);
        connect(ancestor, &QQuickItem::yChanged, this, &ZqOverlayItem::needToUpdateGeometry);
        connect(ancestor, &QQuickItem::scaleChanged, this, &ZqOverlayItem::needToUpdateGeometry);
    }
}

void ZqOverlayItem::_unsubscribeToTargetAndAncestors()
{
    if (_target != nullptr) {
        disconnect(_target, &QObject::destroyed, this, &ZqOverlayItem::_onTargetDestroyed);
        // The ancestor list is filled only outside reparent mode, so nothing is left to
        // disconnect.
        if (_reparent)
            return;
        disconnect(_target, &QQuickItem::xChanged, this, &ZqOverlayItem::needToUpdateGeometry);
        disconnect(_target, &QQuickItem::yChanged, this, &ZqOverlayItem::needToUpdateGeometry);
        disconnect(_target, &QQuickItem::widthChanged, this, &ZqOverlayItem::needToUpdateGeometry);
        disconnect(_target, &QQuickItem::heightChanged, this, &ZqOverlayItem::needToUpdateGeometry);
        disconnect(_target, &QQuickItem::scaleChanged, this, &ZqOverlayItem::needToUpdateGeometry);
        disconnect(_target, &QQuickItem::parentChanged, this, &ZqOverlayItem::_onTargetOrAncestorReparented);
    }
    // Every connection of an ancestor goes to this item: one disconnect drops them all.
    for (QQuickItem* ancestor : std::as_const(_targetAncestors))
        if (ancestor != nullptr)
            disconnect(ancestor, nullptr, this, nullptr);
    _targetAncestors.clear();
}

// Clears the pointer first, so that the unsubscribing touches only ancestors. The update is called
// directly instead of queued, so the overlay hides right away.
void ZqOverlayItem::_onTargetDestroyed()
{
    _target = nullptr;
    _unsubscribeToTargetAndAncestors();
    _updateGeometry();
    Q_EMIT targetChanged();
}

void ZqOverlayItem::_onTargetAncestorDestroyed()
{
    _onTargetOrAncestorReparented();
}

// Rebuilds the whole list, since a new parent replaces every ancestor above it. It relies on
// sender() and is meant to run in response to a signal.
void ZqOverlayItem::_onTargetOrAncestorReparented()
{
    // The sender may be an ancestor being destroyed: forget it before disconnecting.
    if (auto* sender = qobject_cast<QQuickItem*>(QObject::sender()); sender != nullptr && sender != _target)
        _targetAncestors.removeAll(sender);
    _unsubscribeToTargetAndAncestors();
    _subscribeToTargetAndAncestors();
    needToUpdateGeometry();
}

void ZqOverlayItem::_onInitialParentDestroyed()
{
    _initialParent = nullptr;
}

void ZqOverlayItem::_setInitialParent(QQuickItem* item)
{
    if (_initialParent == item)
        return;
    if (_initialParent != nullptr)
        disconnect(_initialParent, &QObject::destroyed, this, &ZqOverlayItem::_onInitialParentDestroyed);
    _initialParent = item;
    if (_initialParent != nullptr)
        connect(_initialParent, &QObject::destroyed, this, &ZqOverlayItem::_onInitialParentDestroyed);
}

// Remembers the request and emits at most one pending update. Before completion only the dirty
// flag is set, and componentComplete() acts on it.
void ZqOverlayItem::needToUpdateGeometry()
{
    _geometryDirty = true;
    if (isComponentComplete() && !_geometryUpdateScheduled) {
        _geometryUpdateScheduled = true;
        Q_EMIT updateGeometry();
    }
}

// A fill left in place would keep overriding the position and size set by _updateGeometry().
void ZqOverlayItem::_resetAnchorsFill()
{
    QQuickItemPrivate::get(this)->anchors()->resetFill();
}

void ZqOverlayItem::_updateGeometry()
{
    if (!isComponentComplete())
        return;
    // Reset before the work, so that a change triggered by the setters below can schedule another
    // update.
    _geometryDirty = false;
    _geometryUpdateScheduled = false;

    if (_target != nullptr && _reparent) {
        setEnabled(true);
        setVisible(true);
        // The parent is changed before the fill is set, because anchors accept only the parent or
        // a sibling. The margins are negated so that an inset of 4 extends the overlay 4 units
        // beyond that edge of the target.
        setParentItem(_target);
        QQuickAnchors* anchors = QQuickItemPrivate::get(this)->anchors();
        anchors->setTopMargin(-_topInset);
        anchors->setBottomMargin(-_bottomInset);
        anchors->setLeftMargin(-_leftInset);
        anchors->setRightMargin(-_rightInset);
        anchors->setFill(_target);
        return;
    }
    if (_target != nullptr) {
        // Coming back from reparent mode: the fill is released and the initial parent restored
        // before a position is set.
        if (parentItem() != _initialParent) {
            _resetAnchorsFill();
            setParentItem(_initialParent);
        }
        QQuickItem* targetParent = _target->parentItem();
        if (_initialParent != nullptr && targetParent != nullptr) {
            // A 100 x 20 target at (10, 10), whose parent sits unscaled at (50, 0) in the initial
            // parent, maps to (60, 10). With insets of 2 the overlay is placed at (58, 8) with a
            // size of 104 x 24.
            const QRectF rect = _initialParent->mapRectFromItem(targetParent, QRectF(_target->position(), _target->size()))
                                    .adjusted(-_leftInset, -_topInset, _rightInset, _bottomInset);
            setEnabled(true);
            setVisible(true);
            setPosition(rect.topLeft());
            setSize(rect.size());
            return;
        }
    }
    // No usable target: in reparent mode, the overlay goes back to its QObject parent, then it is
    // disabled, hidden and shrunk to nothing.
    if (_reparent || (parentItem() != nullptr && parentItem() == _target)) {
        _resetAnchorsFill();
        setParentItem(qobject_cast<QQuickItem*>(QObject::parent()));
    }
    setEnabled(false);
    setVisible(false);
    setPosition(QPointF(0, 0));
    setSize(QSizeF(0, 0));
}

// Ties registration to the window: entering one files the item under it, also when it moves from
// another window, and leaving removes it.
void ZqOverlayItem::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change != QQuickItem::ItemSceneChange)
        return;
    if (value.window != nullptr)
        ZqOverlayItemUtils::instance().addItem(this);
    else
        ZqOverlayItemUtils::instance().removeItem(this);
}

void ZqOverlayItem::componentComplete()
{
    // The base call comes first, as isComponentComplete() would otherwise still be false and
    // _updateGeometry() would return without effect.
    QQuickItem::componentComplete();
    // Taken before the first geometry update, which may move the item into its target. This parent
    // is the coordinate system used outside reparent mode.
    _setInitialParent(parentItem());
    if (_geometryDirty)
        _updateGeometry();
}
