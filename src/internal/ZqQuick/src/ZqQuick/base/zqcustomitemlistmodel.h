#ifndef ZQCUSTOMITEMLISTMODEL_H
#define ZQCUSTOMITEMLISTMODEL_H

#include <QDebug>
#include <QHash>
#include <QList>
#include <QMetaMethod>
#include <QMetaObject>
#include <QMetaProperty>
#include <QPointer>
#include <QSet>
#include <QVariant>

#include <algorithm>
#include <cassert>
#include <functional>
#include <climits>
#include <type_traits>

#include <ZqQuick/base/abstractzqcustomitemlistmodel.h>
#include <ZqQuick/zqquickgeneral.h>

/**
 * @brief List model of QObject items of class @p T, the list behind every QML
 * list of the system.
 *
 * Roles: 256 "QtObject" and 257 "qtObject" give the item itself; role 258 + i
 * is property i of T's static meta-object (inherited ones included), except
 * for reserved names, which get no role and leave their number unused. A
 * property's NOTIFY signal becomes dataChanged for that role on every row that
 * holds the item (the model connects to those signals once dataChanged has a
 * receiver); an item that is destroyed drops out of the list at once, unless
 * its owner took that watch over (setFollowsItemDestruction()).
 *
 * Ownership: the list never owns its items. Removing rows, clear() and the
 * model's destruction only disconnect them; deleteAllItems() deletes them at
 * once and deleteRows() with deleteLater().
 *
 * One item may occupy several rows while allowDuplicateItems is true (the
 * default). GUI thread only; items must live in the model's thread.
 */
template <typename T>
class ZqCustomItemListModel : public AbstractZqCustomItemListModel
{
    static_assert(std::is_base_of_v<QObject, T>, "ZqCustomItemListModel<T>: T must be a QObject");
    static_assert(QtPrivate::HasQ_OBJECT_Macro<T>::Value, "ZqCustomItemListModel<T>: T must declare Q_OBJECT");

public:
    using const_iterator = typename QList<T*>::const_iterator;

    explicit ZqCustomItemListModel(QObject* parent = nullptr);
    /// Removes every row (with the usual signals and countChanged), then the
    /// base emits willBeDestroyed(). Items are never deleted here.
    ~ZqCustomItemListModel() override;

    /// Adds one item; null does nothing; an item already listed is refused
    /// with a warning while duplicates are not allowed.
    void append(T* item);
    void prepend(T* item);
    /// @p index must lie in 0..count(); another index is refused with a warning.
    void insert(qsizetype index, T* item);
    /// Adds the non-null entries in one row insertion, in their order.
    void append(const QList<T*>& items);
    /// Returns the item that was replaced, or null when nothing was replaced.
    T* replace(qsizetype index, T* item);
    /// Removes the first row that holds @p item; nothing when none does.
    void remove(T* item);
    /// Removes every row that holds one of @p items, in one pass over the
    /// list: each run of adjacent rows goes in one removal, from the last run
    /// to the first. Returns the number of rows removed.
    qsizetype removeAll(const QSet<const QObject*>& items);
    /// Moves a listed item (asserted) to row @p to; -1 means the last row.
    void move(T* item, qsizetype to);
    /// Moves one row by a removal and an insertion; both rows must exist.
    void moveByReinserting(qsizetype from, qsizetype to);
    /// Removes the rows [first, last) of toList(); returns an iterator at the
    /// first removed row of the shortened list.
    const_iterator erase(const_iterator first, const_iterator last);

    /// The items in row order, for owners that iterate and search them.
    const QList<T*>& toList() const { return _items; }
    const_iterator begin() const { return _items.cbegin(); }
    const_iterator end() const { return _items.cend(); }
    const_iterator constBegin() const { return _items.cbegin(); }
    const_iterator constEnd() const { return _items.cend(); }

    void reserve(int size) override;
    void appendObject(QObject* item) override;
    void prependObject(QObject* item) override;
    void insertObject(qsizetype index, QObject* item) override;
    QObject* replaceObject(qsizetype index, QObject* newItem) override;
    void removeObject(QObject* item) override;
    void remove(qsizetype index, qsizetype n = 1) override;
    void move(qsizetype from, qsizetype to, qsizetype n = 1) override;
    void clear() override;
    void deleteAllItems() override;
    /// deleteAllItems() for items listed once each, none of which deletes another listed item when deleted (an
    /// owner's own parts): it keeps no guard per item, which a list of thousands of items pays for.
    void deleteAllIndependentItems();
    bool deleteRows(int row, int count) override;

    qsizetype count() const override { return _items.size(); }
    const QList<QObject*> toQObjectList() const override;
    QObject* get(qsizetype index) const override;
    bool contains(QObject* item) const override;
    qsizetype indexOf(QObject* item) const override;
    QVariantList toVariantList() const override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    /// Items are not deleted; the parent is ignored.
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    /// The parents are ignored; @p destinationChild is the target row.
    bool moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
                  const QModelIndex& destinationParent, int destinationChild) override;

protected:
    void _onListItemChanged() override;
    void _onListItemExternalDeletion(QObject* item) override;
    bool _updateCount() override;
    /// The count countChanged() last announced.
    qsizetype _announcedCount() const { return _lastAnnouncedCount; }
    void _watchItemProperties() override;
    void _watchItemDestruction(bool watch) override;

private:
    static const char* _className() { return T::staticMetaObject.className(); }
    static int _clampToInt(qsizetype value)
    {
        return static_cast<int>(qBound(qsizetype(INT_MIN), value, qsizetype(INT_MAX)));
    }
    static bool _isReservedRoleName(const QByteArray& name);

    // What a model needs of T (its roles and the signals it watches), read
    // once from T's static meta-object and shared by every model of T.
    struct ItemRoleTable
    {
        QHash<int, QByteArray> roleNames;
        // A signal may tell of several properties: each of their roles.
        QHash<int, QList<int>> notifySignalRoles;
        QList<int> notifySignals;
        // Property names refused as roles, and names only warned about.
        QList<QByteArray> reservedNames;
        QList<QByteArray> discouragedNames;
    };
    static const ItemRoleTable& _itemRoleTable();

    void _insertItem(qsizetype row, T* item, const char* refusalMessage);
    // @p item as a T; nullptr when it is null or (after a warning) of another type.
    static T* _typedItem(QObject* item, const char* refusalMessage);
    void _connectItemProperties(T* item);
    bool _removeRows(int row, int count, bool deleteItems);
    bool _isValidRowIndex(const QModelIndex& index) const;
    /// Takes the item of @p row (valid) out of the list.
    T* _takeRow(qsizetype row);

    // Which items are listed and how many rows hold each. A short list (most
    // lists of a document: the IOs or services of one instance) is simply
    // searched; a long one keeps a count per item in a hash, built the first
    // time the list, longer than _shortListLimit, is searched (a membership
    // test, the refusal of a duplicate, an item to connect) and dropped when
    // it shrinks to half of the limit, so that membership tests cost the same
    // in a list of any length without a hash table per short list, nor one
    // for a long list that is only appended to and read (a group's links).
    // Once built, the hash follows every change. An item is connected to the
    // model when its first row comes and disconnected when its last row goes,
    // without the unique-connection check.
    static constexpr qsizetype _shortListLimit = 32;
    bool _isListed(const T* item) const
    {
        return _searchesRowIndex() ? _rowsOfItem.contains(static_cast<const QObject*>(item)) : _items.contains(item);
    }
    qsizetype _rowCountOfItem(const T* item) const
    {
        return _searchesRowIndex() ? _rowsOfItem.value(static_cast<const QObject*>(item), 0)
                                   : qsizetype(std::count(_items.cbegin(), _items.cend(), item));
    }
    bool _hasRowIndex() const { return !_rowsOfItem.isEmpty(); }
    /// Whether a search goes through the hash: it has one, or is long enough to get it now.
    bool _searchesRowIndex() const
    {
        if (!_hasRowIndex() && (_items.size() > _shortListLimit))
            _buildRowIndex();
        return _hasRowIndex();
    }
    /// Counts the rows of every item of a long list that had no hash yet.
    void _buildRowIndex() const;
    /// The first row holding @p item, -1 when none. An item a long list holds once is looked for
    /// from the row found last, outwards: items are mostly changed, removed or looked up row after
    /// row (a selection, pasted items, a deletion), each then next to the one before, so that doing
    /// so for every item of the list costs the same whatever its length.
    qsizetype _firstRowOf(const QObject* item) const;
    /// Drops the hash of a list that shrank to half the limit.
    void _dropRowIndexOfShortList();
    /// Calls @p function once for each listed item, however many rows hold it.
    template <typename Function>
    void _forEachListedItem(Function function) const;
    /// Whether a newly listed item gets a connection of this list.
    bool _connectsItems() const { return _followsItemDestruction || _watchesItemProperties; }
    /// After a row holding @p item was added to _items.
    void _noteRowAdded(T* item);
    /// After rows were appended to _items from row @p first on.
    void _noteRowsAppended(qsizetype first);
    /// Whether @p items can be appended without a copy: none null and, while
    /// duplicates are refused, none listed twice or already listed.
    bool _canAppendAsTheyAre(const QList<T*>& items) const;
    /// After a row holding @p item was taken out of _items.
    void _noteRowRemoved(T* item);
    void _connectItem(T* item);
    void _disconnectItem(const QObject* item);
    /// Disconnects every listed item and forgets them all.
    void _forgetAllItems();

    qsizetype _lastAnnouncedCount = 0;
    QList<T*> _items;
    // Built by searches, which are const: see _searchesRowIndex().
    mutable QHash<const QObject*, qsizetype> _rowsOfItem;
    // Where _firstRowOf() found an item last.
    mutable qsizetype _lastFoundRow = 0;
    bool _changeLock = false;
};

// ---------------------------------------------------------------------------

template <typename T>
ZqCustomItemListModel<T>::ZqCustomItemListModel(QObject* parent)
    : AbstractZqCustomItemListModel(parent)
{
    const ItemRoleTable& table = _itemRoleTable();
    for (const QByteArray& name : table.reservedNames)
    {
        qCCritical(ZqQuickGeneral) << "ZqCustomItemListModel error: class " << _className()
                                   << " must not have a property named " << name.constData()
                                   << ", it is a reserved keyword and can create issues with QML";
    }
    for (const QByteArray& name : table.discouragedNames)
    {
        qCWarning(ZqQuickGeneral) << "ZqCustomItemListModel warning: class " << _className()
                                  << " should not have a property named " << name.constData()
                                  << ", it can create issues with QML";
    }
    _roleNames = table.roleNames;
}

template <typename T>
const typename ZqCustomItemListModel<T>::ItemRoleTable& ZqCustomItemListModel<T>::_itemRoleTable()
{
    // Never destroyed: models freed by other static objects at exit (a singleton's document)
    // still read it after the function-local statics are gone.
    static const ItemRoleTable* const table = new ItemRoleTable([] {
        ItemRoleTable result;
        result.roleNames.insert(ItemDataRole_QtObject, QByteArray(ItemDateRoleName_QtObject));
        result.roleNames.insert(ItemDataRole_qtObject, QByteArray(ItemDateRoleName_qtObject));

        // Roles come from the static meta-object of T so that every model of
        // one T has the same table; role numbers follow property indexes so
        // that a reserved name leaves a gap instead of shifting later roles.
        const QMetaObject& itemMetaObject = T::staticMetaObject;
        for (int i = 0; i < itemMetaObject.propertyCount(); ++i)
        {
            const QMetaProperty property = itemMetaObject.property(i);
            const QByteArray name(property.name());
            if (_isReservedRoleName(name))
            {
                result.reservedNames.append(name);
                continue;
            }
            if ((name == "index") || (name == "model"))
                result.discouragedNames.append(name);

            const int role = ItemDataRole_qtObject + 1 + i;
            result.roleNames.insert(role, name);
            if (property.hasNotifySignal())
            {
                const int signalIndex = property.notifySignalIndex();
                // One connection per signal, however many properties it tells of.
                QList<int>& roles = result.notifySignalRoles[signalIndex];
                if (roles.isEmpty())
                    result.notifySignals.append(signalIndex);
                roles.append(role);
            }
        }
        // Highest signal first: the item's table of connections per signal
        // then grows once instead of at every few signals.
        std::sort(result.notifySignals.begin(), result.notifySignals.end(), std::greater<int>());
        return result;
    }());
    return *table;
}

template <typename T>
ZqCustomItemListModel<T>::~ZqCustomItemListModel()
{
    if (!_items.isEmpty())
    {
        const int last = static_cast<int>(_items.size()) - 1;
        const bool notified = _beginRemoveRows(0, last);
        _forgetAllItems();
        _items.clear();
        _endRemoveRows(0, last, notified);
        _updateCount();
    }
}

template <typename T>
bool ZqCustomItemListModel<T>::_isReservedRoleName(const QByteArray& name)
{
    static const QList<QByteArray> reservedNames = {
        QByteArrayLiteral("id"), QByteArrayLiteral("display"), QByteArrayLiteral("decoration"),
        QByteArrayLiteral("edit"), QByteArrayLiteral("toolTip"), QByteArrayLiteral("statusTip"),
        QByteArrayLiteral("whatsThis"), QByteArrayLiteral("QtObject"), QByteArrayLiteral("qtObject")};
    return reservedNames.contains(name);
}

// --- Typed operations ------------------------------------------------------

template <typename T>
void ZqCustomItemListModel<T>::append(T* item)
{
    _insertItem(_items.size(), item, "> warning: can not append item ");
}

template <typename T>
void ZqCustomItemListModel<T>::prepend(T* item)
{
    _insertItem(0, item, "> warning: can not prepend item ");
}

template <typename T>
void ZqCustomItemListModel<T>::insert(qsizetype index, T* item)
{
    if (item == nullptr)
        return;
    if ((index < 0) || (index > _items.size()))
    {
        qCWarning(ZqQuickGeneral) << "ZqCustomItemListModel<" << _className() << "> warning: can not insert item "
                                  << item << "at position" << index << "(index is out of bounds)";
        return;
    }
    _insertItem(index, item, "> warning: can not insert item ");
}

template <typename T>
void ZqCustomItemListModel<T>::_insertItem(qsizetype row, T* item, const char* refusalMessage)
{
    if (item == nullptr)
        return;
    if (!_allowDuplicateItems && _isListed(item))
    {
        qCWarning(ZqQuickGeneral) << "ZqCustomItemListModel<" << _className() << refusalMessage << item
                                  << "because our list does not allow duplicate items";
        return;
    }

    const bool notified = _beginInsertRows(static_cast<int>(row), static_cast<int>(row));
    _items.insert(row, item);
    _noteRowAdded(item);
    _endInsertRows(static_cast<int>(row), static_cast<int>(row), notified);
    _updateCount();
}

template <typename T>
T* ZqCustomItemListModel<T>::_typedItem(QObject* item, const char* refusalMessage)
{
    if (item == nullptr)
        return nullptr;
    T* typedItem = qobject_cast<T*>(item);
    if (typedItem == nullptr)
        qCWarning(ZqQuickGeneral) << "ZqCustomItemListModel<" << _className() << refusalMessage << item
                                  << " because it has an invalid type";
    return typedItem;
}

template <typename T>
bool ZqCustomItemListModel<T>::_canAppendAsTheyAre(const QList<T*>& items) const
{
    if (std::find(items.cbegin(), items.cend(), nullptr) != items.cend())
        return false;
    if (_allowDuplicateItems)
        return true;
    // Distinct and new; a long batch is checked by the general path's set.
    if (items.size() > _shortListLimit)
        return false;
    for (auto item = items.cbegin(); item != items.cend(); ++item)
    {
        if (_isListed(*item) || (std::find(items.cbegin(), item, *item) != item))
            return false;
    }
    return true;
}

template <typename T>
void ZqCustomItemListModel<T>::append(const QList<T*>& items)
{
    if (items.isEmpty())
        return;
    if (_canAppendAsTheyAre(items))
    {
        // The common case adds the items as they are: the list grows once, and
        // an empty list shares the caller's data instead.
        const qsizetype first = _items.size();
        const int firstRow = static_cast<int>(first);
        const int lastRow = static_cast<int>(first + items.size() - 1);
        const bool notified = _beginInsertRows(firstRow, lastRow);
        if (_items.isEmpty())
            _items = items;
        else
            _items.append(items);
        _noteRowsAppended(first);
        _endInsertRows(firstRow, lastRow, notified);
        _updateCount();
        return;
    }

    QList<T*> kept;
    kept.reserve(items.size());
    QSet<const T*> keptSet;
    for (T* item : items)
    {
        if (item == nullptr)
            continue;
        if (!_allowDuplicateItems && (_isListed(item) || keptSet.contains(item)))
        {
            qCWarning(ZqQuickGeneral) << "ZqCustomItemListModel<" << _className()
                                      << "> warning: can not append item " << item
                                      << "because our list does not allow duplicate items";
            continue;
        }
        kept.append(item);
        if (!_allowDuplicateItems)
            keptSet.insert(item);
    }
    if (kept.isEmpty())
        return;

    const qsizetype first = _items.size();
    const int firstRow = static_cast<int>(first);
    const int lastRow = static_cast<int>(first + kept.size() - 1);
    const bool notified = _beginInsertRows(firstRow, lastRow);
    _items.append(kept);
    _noteRowsAppended(first);
    _endInsertRows(firstRow, lastRow, notified);
    _updateCount();
}

template <typename T>
T* ZqCustomItemListModel<T>::replace(qsizetype index, T* item)
{
    if ((index < 0) || (index >= _items.size()))
    {
        qCWarning(ZqQuickGeneral) << "ZqCustomItemListModel<" << _className() << "> warning: invalid index position "
                                  << index << "in call to replace(index, item) - index out of range";
        return nullptr;
    }
    if (item == nullptr)
    {
        qCWarning(ZqQuickGeneral) << "ZqCustomItemListModel<" << _className()
                                  << "> warning: invalid parameter in call to replace(index, item) - can not replace an item by nullptr";
        return nullptr;
    }
    if (!_allowDuplicateItems && _isListed(item))
    {
        qCWarning(ZqQuickGeneral) << "ZqCustomItemListModel<" << _className() << "> warning: can not replace item at position "
                                  << index << "by" << item << "because our list does not allow duplicate items";
        return nullptr;
    }

    T* previous = _items.at(index);
    if (previous != item)
    {
        _items[index] = item;
        _noteRowAdded(item);
        _noteRowRemoved(previous);
    }

    const QModelIndex modelIndex = this->index(static_cast<int>(index));
    Q_EMIT dataChanged(modelIndex, modelIndex);
    _tellDataChanged(modelIndex, modelIndex, {});
    return previous;
}

template <typename T>
void ZqCustomItemListModel<T>::remove(T* item)
{
    if (item == nullptr)
        return;
    const qsizetype row = _firstRowOf(item);
    if (row < 0)
        return;

    const bool notified = _beginRemoveRows(static_cast<int>(row), static_cast<int>(row));
    _takeRow(row);
    _noteRowRemoved(item);
    _endRemoveRows(static_cast<int>(row), static_cast<int>(row), notified);
    _updateCount();
}

template <typename T>
qsizetype ZqCustomItemListModel<T>::removeAll(const QSet<const QObject*>& items)
{
    if (items.isEmpty() || _items.isEmpty())
        return 0;
    const auto taken = [&items](const T* item) { return items.contains(static_cast<const QObject*>(item)); };
    qsizetype removed = 0;
    qsizetype row = _items.size();
    while (row > 0)
    {
        if (!taken(_items.at(row - 1)))
        {
            --row;
            continue;
        }
        const qsizetype last = row - 1;
        qsizetype first = last;
        while ((first > 0) && taken(_items.at(first - 1)))
            --first;
        const qsizetype n = last - first + 1;
        // The run leaves _items before its items are noted as removed: an
        // item is disconnected once no row holds it any more.
        const QList<T*> run = _items.mid(first, n);
        const bool notified = _beginRemoveRows(static_cast<int>(first), static_cast<int>(last));
        _items.remove(first, n);
        for (T* item : run)
            _noteRowRemoved(item);
        _endRemoveRows(static_cast<int>(first), static_cast<int>(last), notified);
        removed += n;
        row = first;
    }
    if (removed > 0)
        _updateCount();
    return removed;
}

template <typename T>
void ZqCustomItemListModel<T>::move(T* item, qsizetype to)
{
    const qsizetype from = _firstRowOf(item);
    assert(from >= 0);
    if (to == -1)
        to = _items.size() - 1;
    if (from != to)
        move(from, to, 1);
}

template <typename T>
void ZqCustomItemListModel<T>::moveByReinserting(qsizetype from, qsizetype to)
{
    if (from == to)
        return;
    assert((from >= 0) && (from < _items.size()));
    assert((to >= 0) && (to < _items.size()));

    const bool removalNotified = _beginRemoveRows(static_cast<int>(from), static_cast<int>(from));
    T* item = _items.takeAt(from);
    _endRemoveRows(static_cast<int>(from), static_cast<int>(from), removalNotified);

    const bool insertionNotified = _beginInsertRows(static_cast<int>(to), static_cast<int>(to));
    _items.insert(to, item);
    _endInsertRows(static_cast<int>(to), static_cast<int>(to), insertionNotified);
}

template <typename T>
typename ZqCustomItemListModel<T>::const_iterator ZqCustomItemListModel<T>::erase(const_iterator first, const_iterator last)
{
    assert((first >= _items.cbegin()) && (last <= _items.cend()) && (first <= last));
    const qsizetype row = first - _items.cbegin();
    const qsizetype n = last - first;
    if (n > 0)
        remove(row, n);
    return _items.cbegin() + row;
}

// --- Virtual operations ----------------------------------------------------

template <typename T>
void ZqCustomItemListModel<T>::reserve(int size)
{
    _items.reserve(qMax(qsizetype(size), _items.size()));
}

template <typename T>
void ZqCustomItemListModel<T>::appendObject(QObject* item)
{
    T* typedItem = _typedItem(item, "> warning: can not add item");
    if (typedItem != nullptr)
        append(typedItem);
}

template <typename T>
void ZqCustomItemListModel<T>::prependObject(QObject* item)
{
    T* typedItem = _typedItem(item, "> warning: can not prepend item");
    if (typedItem != nullptr)
        prepend(typedItem);
}

template <typename T>
void ZqCustomItemListModel<T>::insertObject(qsizetype index, QObject* item)
{
    if (item == nullptr)
        return;
    T* typedItem = qobject_cast<T*>(item);
    if (typedItem == nullptr)
    {
        qCWarning(ZqQuickGeneral) << "ZqCustomItemListModel<" << _className() << "> warning: can not insert item" << item
                                  << " at position" << index << "because it has an invalid type";
        return;
    }
    insert(index, typedItem);
}

template <typename T>
QObject* ZqCustomItemListModel<T>::replaceObject(qsizetype index, QObject* newItem)
{
    if (newItem == nullptr)
    {
        qCWarning(ZqQuickGeneral) << "ZqCustomItemListModel<" << _className()
                                  << "> warning: invalid parameter in call to replace(index, item) - can not replace an item by nullptr";
        return nullptr;
    }
    T* typedItem = qobject_cast<T*>(newItem);
    if (typedItem == nullptr)
    {
        qCWarning(ZqQuickGeneral) << "ZqCustomItemListModel<" << _className()
                                  << "> warning: invalid parameter in call to replace(index, item) - " << newItem
                                  << "does not match the type of our list";
        return nullptr;
    }
    return replace(index, typedItem);
}

template <typename T>
void ZqCustomItemListModel<T>::removeObject(QObject* item)
{
    T* typedItem = _typedItem(item, "> warning: can not remove item");
    if (typedItem != nullptr)
        remove(typedItem);
}

template <typename T>
void ZqCustomItemListModel<T>::remove(qsizetype index, qsizetype n)
{
    if (n == 1)
    {
        if ((index < 0) || (index >= _items.size()))
            return;
        const bool notified = _beginRemoveRows(static_cast<int>(index), static_cast<int>(index));
        T* item = _takeRow(index);
        _noteRowRemoved(item);
        _endRemoveRows(static_cast<int>(index), static_cast<int>(index), notified);
        _updateCount();
    }
    else if (n >= 2)
    {
        removeRows(_clampToInt(index), _clampToInt(n), QModelIndex());
    }
}

template <typename T>
void ZqCustomItemListModel<T>::move(qsizetype from, qsizetype to, qsizetype n)
{
    moveRows(QModelIndex(), _clampToInt(from), _clampToInt(n), QModelIndex(), _clampToInt(to));
}

template <typename T>
void ZqCustomItemListModel<T>::clear()
{
    if (_items.isEmpty())
        return;
    const int last = static_cast<int>(_items.size()) - 1;
    const bool notified = _beginRemoveRows(0, last);
    _forgetAllItems();
    _items.clear();
    _endRemoveRows(0, last, notified);
    _updateCount();
}

template <typename T>
void ZqCustomItemListModel<T>::deleteAllItems()
{
    if (_items.isEmpty())
        return;

    // Guarded pointers: deleting one item may delete another listed item that
    // it owns (a package and its children), which must not be deleted twice.
    QList<QPointer<T>> toDelete;
    QSet<T*> seen;
    for (T* item : std::as_const(_items))
    {
        if (!seen.contains(item))
        {
            seen.insert(item);
            toDelete.append(QPointer<T>(item));
        }
    }

    clear();

    for (const QPointer<T>& item : std::as_const(toDelete))
    {
        if (!item.isNull())
            delete item.data();
    }
}

template <typename T>
void ZqCustomItemListModel<T>::deleteAllIndependentItems()
{
    if (_items.isEmpty())
        return;
    const QList<T*> toDelete = _items;
    clear();
    for (T* item : toDelete)
        delete item;
}

template <typename T>
bool ZqCustomItemListModel<T>::deleteRows(int row, int count)
{
    return _removeRows(row, count, true);
}

// --- Interface -------------------------------------------------------------

template <typename T>
const QList<QObject*> ZqCustomItemListModel<T>::toQObjectList() const
{
    QList<QObject*> result;
    result.reserve(_items.size());
    for (T* item : _items)
        result.append(item);
    return result;
}

template <typename T>
QObject* ZqCustomItemListModel<T>::get(qsizetype index) const
{
    if ((index < 0) || (index >= _items.size()))
        return nullptr;
    return _items.at(index);
}

template <typename T>
bool ZqCustomItemListModel<T>::contains(QObject* item) const
{
    // By address, without a cast to T: an object of another class is never
    // listed, and owners ask this for each end of every link they add.
    if (item == nullptr)
        return false;
    if (_searchesRowIndex())
        return _rowsOfItem.contains(item);
    return std::any_of(_items.cbegin(), _items.cend(),
                       [item](const T* listed) { return static_cast<const QObject*>(listed) == item; });
}

template <typename T>
qsizetype ZqCustomItemListModel<T>::indexOf(QObject* item) const
{
    return (item != nullptr) ? _firstRowOf(item) : -1;
}

template <typename T>
QVariantList ZqCustomItemListModel<T>::toVariantList() const
{
    QVariantList result;
    result.reserve(_items.size());
    for (T* item : _items)
        result.append(QVariant::fromValue<T*>(item));
    return result;
}

// --- Model -----------------------------------------------------------------

template <typename T>
int ZqCustomItemListModel<T>::rowCount(const QModelIndex& parent) const
{
    Q_UNUSED(parent)
    return static_cast<int>(_items.size());
}

template <typename T>
bool ZqCustomItemListModel<T>::_isValidRowIndex(const QModelIndex& index) const
{
    return (index.row() >= 0) && (index.column() >= 0) && (index.model() != nullptr) && (index.row() < _items.size());
}

template <typename T>
QVariant ZqCustomItemListModel<T>::data(const QModelIndex& index, int role) const
{
    if (!_isValidRowIndex(index))
    {
        qCWarning(ZqQuickGeneral) << "ZqCustomItemListModel<" << _className() << "> warning in data(): invalid index "
                                  << index.row();
        return QVariant();
    }

    T* item = _items.at(index.row());
    if ((role == ItemDataRole_QtObject) || (role == ItemDataRole_qtObject))
        return QVariant::fromValue<QObject*>(item);
    if (role == Qt::DisplayRole)
        return QVariant();

    const auto roleName = _roleNames.constFind(role);
    if (roleName == _roleNames.constEnd())
    {
        qCWarning(ZqQuickGeneral) << "ZqCustomItemListModel<" << _className() << "> warning in data(): invalid role"
                                  << role << "for item at index " << index.row() << "(" << item << ")";
        return QVariant();
    }
    return item->property(roleName.value().constData());
}

template <typename T>
bool ZqCustomItemListModel<T>::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!_isValidRowIndex(index))
    {
        qCWarning(ZqQuickGeneral) << "ZqCustomItemListModel<" << _className() << "> warning in setData(): invalid index "
                                  << index.row();
        return false;
    }
    if ((role == Qt::DisplayRole) || (role == ItemDataRole_QtObject) || (role == ItemDataRole_qtObject))
        return false;

    T* item = _items.at(index.row());
    const auto roleName = _roleNames.constFind(role);
    if (roleName == _roleNames.constEnd())
    {
        qCWarning(ZqQuickGeneral) << "ZqCustomItemListModel<" << _className() << "> warning in setData(): invalid role"
                                  << role << "for item at index " << index.row() << "(" << item << ")";
        return false;
    }

    // The lock mutes the property's own NOTIFY signal (and any other change
    // the write triggers), so that views see exactly one dataChanged.
    _changeLock = true;
    const bool written = item->setProperty(roleName.value().constData(), value);
    Q_EMIT dataChanged(index, index, {role});
    _tellDataChanged(index, index, {role});
    _changeLock = false;
    return written;
}

template <typename T>
bool ZqCustomItemListModel<T>::removeRows(int row, int count, const QModelIndex& parent)
{
    Q_UNUSED(parent)
    return _removeRows(row, count, false);
}

template <typename T>
bool ZqCustomItemListModel<T>::_removeRows(int row, int count, bool deleteItems)
{
    if ((count <= 0) || (row < 0) || (row >= _items.size()))
        return false;
    count = static_cast<int>(qMin(qsizetype(count), _items.size() - row));

    const bool notified = _beginRemoveRows(row, row + count - 1);
    for (int i = 0; i < count; ++i)
    {
        T* item = _takeRow(row);
        _noteRowRemoved(item);
        if (deleteItems)
            item->deleteLater();
    }
    _endRemoveRows(row, row + count - 1, notified);
    _updateCount();
    return true;
}

template <typename T>
bool ZqCustomItemListModel<T>::moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
                                        const QModelIndex& destinationParent, int destinationChild)
{
    Q_UNUSED(sourceParent)
    Q_UNUSED(destinationParent)

    const qsizetype itemCount = _items.size();
    const int source = sourceRow;
    const int target = destinationChild;
    if ((count <= 0) || (source < 0) || (qsizetype(source) + count > itemCount) || (target == source) || (target < 0)
        || (target >= itemCount))
        return false;

    const int last = source + count - 1;
    if (last < target)
    {
        if (!_beginMoveRows(source, last, target + 1))
        {
            qCWarning(ZqQuickGeneral) << "ZqCustomItemListModel<" << _className()
                                      << "> warning: beginMoveRows has failed, can not move " << count << "item(s) from"
                                      << source << "to" << target;
            return false;
        }
        for (int k = 0; k < count; ++k)
            _items.move(source, target);
        _endMoveRows();
        return true;
    }
    if (target < source)
    {
        if (!_beginMoveRows(source, last, target))
        {
            qCWarning(ZqQuickGeneral) << "ZqCustomItemListModel<" << _className()
                                      << "> warning: beginMoveRows has failed, can not move " << count << "item(s) from"
                                      << source << "to" << target;
            return false;
        }
        for (int k = 0; k < count; ++k)
            _items.move(source + k, target + k);
        _endMoveRows();
        return true;
    }

    // The target lies inside the moved block: no single block move expresses it.
    qCWarning(ZqQuickGeneral) << "ZqCustomItemListModel<" << _className() << "> warning: unhandle case, can not move "
                              << count << "item(s) from" << source << "to" << target;
    return false;
}

// --- Item follow-up --------------------------------------------------------

template <typename T>
void ZqCustomItemListModel<T>::_buildRowIndex() const
{
    _rowsOfItem.reserve(_items.size());
    for (T* item : std::as_const(_items))
        ++_rowsOfItem[static_cast<const QObject*>(item)];
}

template <typename T>
qsizetype ZqCustomItemListModel<T>::_firstRowOf(const QObject* item) const
{
    const auto holds = [this, item](qsizetype row) { return static_cast<const QObject*>(_items.at(row)) == item; };
    const qsizetype size = _items.size();
    if (!_searchesRowIndex() || (_rowsOfItem.value(item, 0) > 1))
    {
        for (qsizetype row = 0; row < size; ++row)
        {
            if (holds(row))
                return row;
        }
        return -1;
    }
    if (!_rowsOfItem.contains(item))
        return -1;
    const qsizetype start = std::min(_lastFoundRow, size - 1);
    for (qsizetype distance = 0; (start + distance < size) || (start - distance >= 0); ++distance)
    {
        qsizetype row = start + distance;
        if ((row >= size) || !holds(row))
            row = start - distance;
        if ((row >= 0) && (row < size) && holds(row))
        {
            _lastFoundRow = row;
            return row;
        }
    }
    return -1;
}

template <typename T>
void ZqCustomItemListModel<T>::_dropRowIndexOfShortList()
{
    if (_hasRowIndex() && (_items.size() <= _shortListLimit / 2))
        _rowsOfItem = QHash<const QObject*, qsizetype>();
}

template <typename T>
template <typename Function>
void ZqCustomItemListModel<T>::_forEachListedItem(Function function) const
{
    if (_searchesRowIndex())
    {
        for (auto entry = _rowsOfItem.cbegin(); entry != _rowsOfItem.cend(); ++entry)
            function(static_cast<T*>(const_cast<QObject*>(entry.key())));
        return;
    }
    for (auto row = _items.cbegin(); row != _items.cend(); ++row)
    {
        if (std::find(_items.cbegin(), row, *row) == row)
            function(*row);
    }
}

template <typename T>
void ZqCustomItemListModel<T>::_noteRowAdded(T* item)
{
    qsizetype rows = 0;
    if (_hasRowIndex())
    {
        rows = ++_rowsOfItem[static_cast<const QObject*>(item)];
    }
    else if (_connectsItems())
    {
        // A long list makes its hash here.
        rows = _rowCountOfItem(item);
    }
    if (rows == 1)
        _connectItem(item);
}

template <typename T>
void ZqCustomItemListModel<T>::_noteRowsAppended(qsizetype first)
{
    // As _noteRowAdded() for each new row in turn: an item listed twice among
    // them is connected at its first row only.
    if (!_hasRowIndex() && !_connectsItems())
        return;
    const bool indexed = _hasRowIndex() || (_items.size() > _shortListLimit);
    if (indexed && !_hasRowIndex())
    {
        _rowsOfItem.reserve(_items.size());
        for (qsizetype row = 0; row < first; ++row)
            ++_rowsOfItem[static_cast<const QObject*>(_items.at(row))];
    }
    for (qsizetype row = first; row < _items.size(); ++row)
    {
        T* item = _items.at(row);
        const bool firstRow = indexed ? (++_rowsOfItem[static_cast<const QObject*>(item)] == 1)
                                      : (std::find(_items.cbegin(), _items.cbegin() + row, item) == _items.cbegin() + row);
        if (firstRow)
            _connectItem(item);
    }
}

template <typename T>
void ZqCustomItemListModel<T>::_noteRowRemoved(T* item)
{
    // Checked even when duplicates are no longer allowed: rows added while
    // they were allowed may still hold the item, and an unwatched row would
    // keep a dangling pointer once the item is destroyed.
    if (_hasRowIndex())
    {
        const auto entry = _rowsOfItem.find(static_cast<const QObject*>(item));
        if ((entry == _rowsOfItem.end()) || (--entry.value() > 0))
            return;
        _rowsOfItem.erase(entry);
        _dropRowIndexOfShortList();
    }
    else if (!_connectsItems() || _items.contains(item))
    {
        return;
    }
    _disconnectItem(item);
}

template <typename T>
void ZqCustomItemListModel<T>::_connectItem(T* item)
{
    if (_watchesItemProperties)
        _connectItemProperties(item);
    if (_followsItemDestruction)
        QMetaObject::connect(item, _destroyedSignalIndex(), this, _listItemExternalDeletionSlotIndex());
}

template <typename T>
void ZqCustomItemListModel<T>::_disconnectItem(const QObject* item)
{
    // By index, the destroyed() connection is found among the few receivers
    // of that one signal of the item.
    if (_watchesItemProperties)
        QObject::disconnect(item, nullptr, this, nullptr);
    else if (_followsItemDestruction)
        QMetaObject::disconnect(item, _destroyedSignalIndex(), this, _listItemExternalDeletionSlotIndex());
}

template <typename T>
void ZqCustomItemListModel<T>::_forgetAllItems()
{
    if (_connectsItems())
        _forEachListedItem([this](T* item) { _disconnectItem(item); });
    _rowsOfItem = QHash<const QObject*, qsizetype>();
}

template <typename T>
void ZqCustomItemListModel<T>::_connectItemProperties(T* item)
{
    // Signal indexes come from T's static meta-object; subclasses of T keep
    // inherited signals at the same index, so they hold for the item's own
    // meta-object. Connections by index skip the signature checks of a
    // connection by QMetaMethod, which a model watching many items pays often.
    // Called once per listed item (its first row, or the start of watching).
    for (int signalIndex : _itemRoleTable().notifySignals)
        QMetaObject::connect(item, signalIndex, this, _listItemChangedSlotIndex());
}

template <typename T>
void ZqCustomItemListModel<T>::_watchItemProperties()
{
    _forEachListedItem([this](T* item) { _connectItemProperties(item); });
}

template <typename T>
void ZqCustomItemListModel<T>::_watchItemDestruction(bool watch)
{
    const int signalIndex = _destroyedSignalIndex();
    const int slotIndex = _listItemExternalDeletionSlotIndex();
    _forEachListedItem([this, watch, signalIndex, slotIndex](T* item) {
        if (watch)
            QMetaObject::connect(item, signalIndex, this, slotIndex);
        else
            QMetaObject::disconnect(item, signalIndex, this, slotIndex);
    });
}

template <typename T>
T* ZqCustomItemListModel<T>::_takeRow(qsizetype row)
{
    T* item = _items.at(row);
    // A list takes out its first row without moving the others: a row in the
    // first half is taken by moving the rows before it instead of those after
    // it, so that items removed in the order they were added cost the same
    // whatever the length of the list.
    if (row < _items.size() / 2)
    {
        for (qsizetype i = row; i > 0; --i)
            _items[i] = _items[i - 1];
        _items.removeFirst();
    }
    else
    {
        _items.removeAt(row);
    }
    return item;
}

template <typename T>
bool ZqCustomItemListModel<T>::_updateCount()
{
    if (_items.size() == _lastAnnouncedCount)
        return false;
    _lastAnnouncedCount = _items.size();
    if (this->_mayBeObserved())
        Q_EMIT countChanged();
    return true;
}

template <typename T>
void ZqCustomItemListModel<T>::_onListItemChanged()
{
    if (_changeLock || _isRefreshing)
        return;

    int signalIndex = -1;
    T* item = qobject_cast<T*>(_currentSender(&signalIndex));
    if (item == nullptr)
        return;
    const qsizetype firstRow = _firstRowOf(item);
    if (firstRow < 0)
        return;

    QList<qsizetype> rows{firstRow};
    if (_rowCountOfItem(item) > 1)
    {
        for (qsizetype row = firstRow + 1; row < _items.size(); ++row)
        {
            if (_items.at(row) == item)
                rows.append(row);
        }
    }

    const QHash<int, QList<int>>& notifySignalRoles = _itemRoleTable().notifySignalRoles;
    const QList<int> roles = notifySignalRoles.value(signalIndex);
    for (qsizetype row : std::as_const(rows))
    {
        const QModelIndex modelIndex = index(static_cast<int>(row));
        Q_EMIT dataChanged(modelIndex, modelIndex, roles);
        _tellDataChanged(modelIndex, modelIndex, roles);
    }
}

template <typename T>
void ZqCustomItemListModel<T>::_onListItemExternalDeletion(QObject* item)
{
    if (item == nullptr)
        return;

    // The item is half destroyed: compare addresses only, never cast it.
    // Its connections go with it.
    QList<qsizetype> rows;
    if (_hasRowIndex() && (_rowsOfItem.value(item, 0) == 1))
    {
        if (const qsizetype row = _firstRowOf(item); row >= 0)
            rows.append(row);
    }
    else
    {
        for (qsizetype row = _items.size() - 1; row >= 0; --row)
        {
            if (static_cast<QObject*>(_items.at(row)) == item)
                rows.append(row);
        }
    }
    if (_hasRowIndex() && !_rowsOfItem.remove(item))
        return;
    if (rows.isEmpty())
        return;

    if (rows.size() == 1)
    {
        const int row = static_cast<int>(rows.first());
        const bool notified = _beginRemoveRows(row, row);
        _items.removeAt(row);
        _endRemoveRows(row, row, notified);
    }
    else
    {
        qCWarning(ZqQuickGeneral) << "ZqCustomItemListModel<" << _className() << "> warning: removing" << rows.size()
                                  << "occurrences of a deleted item";
        _beginResetRows();
        for (qsizetype row : std::as_const(rows))
            _items.removeAt(row);
        _endResetRows();
    }
    _dropRowIndexOfShortList();
    _updateCount();
}

#endif // ZQCUSTOMITEMLISTMODEL_H
