/*
 * Keeps an ordered list of item pointers as model rows and finds them by index, value or key.
 * Items in the list belong to the model, which deletes them with itself; those taken out by
 * _takeItemAt() or _removeItemRows() are not deleted. An item destroyed elsewhere is noticed
 * through its destroyed() signal and loses its row. Changes share one sequence: begin call, list
 * and connections, end call, then _listUpdated() for the count. The role table starts out empty,
 * so _initRoleNames() has to run before _itemData() can serve properties.
 */
#include "abstractzqenumlistmodel.h"

#include <QJSEngine>
#include <QMetaProperty>

#include <ZqQuick/zqquickgeneral.h>

namespace {

// Names that QML or Qt's item views give a meaning of their own; a property
// with one of them would shadow it, so it gets no role.
bool s_isReservedRoleName(const QByteArray& name)
{
    static const QList<QByteArray> reserved = {"id",      "display",   "decoration", "edit",
                                               "toolTip", "statusTip", "whatsThis"};
    // The comparison is case-sensitive: "toolTip" is refused, while "tooltip" would get a role.
    return reserved.contains(name);
}

} // namespace

AbstractZqEnumListModel::AbstractZqEnumListModel(QObject* parent)
    : QAbstractListModel(parent)
{
    // Models are members of their owners and only borrowed by QML.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

AbstractZqEnumListModel::~AbstractZqEnumListModel()
{
    // This emits the removal and count signals too, so receivers may still be called during
    // destruction.
    deleteAllItems();
}

qsizetype AbstractZqEnumListModel::size() const
{
    return _items.size();
}

qsizetype AbstractZqEnumListModel::count() const
{
    return _items.size();
}

bool AbstractZqEnumListModel::isEmpty() const
{
    return _items.isEmpty();
}

ZqEnumListItemData* AbstractZqEnumListModel::get(qsizetype index) const
{
    return (index >= 0 && index < _items.size()) ? _items.at(index) : nullptr;
}

int AbstractZqEnumListModel::getValue(qsizetype index) const
{
    const ZqEnumListItemData* item = get(index);
    // An index outside the rows also gives 0, the same as an item whose value is 0; get() tells
    // the two apart.
    return item ? item->value() : 0;
}

QString AbstractZqEnumListModel::getKey(qsizetype index) const
{
    const ZqEnumListItemData* item = get(index);
    return item ? item->key() : QString();
}

bool AbstractZqEnumListModel::containsEnumValue(int enumValue) const
{
    return indexOfEnumValue(enumValue) >= 0;
}

qsizetype AbstractZqEnumListModel::indexOfEnumValue(int enumValue) const
{
    // With duplicate values the lowest row wins, and getItemWithValue() follows suit.
    for (qsizetype i = 0; i < _items.size(); ++i) {
        if (_items.at(i)->value() == enumValue)
            return i;
    }
    return -1;
}

void AbstractZqEnumListModel::deleteAllItems()
{
    // An empty list has no valid range to announce: last would be -1. Three items give rows 0 to
    // 2.
    if (!_items.isEmpty()) {
        beginRemoveRows(QModelIndex(), 0, int(_items.size() - 1));
        // Disconnected first, so that deleting the items does not call
        // _onListItemExternalDeletion() in the middle of this removal.
        for (ZqEnumListItemData* item : std::as_const(_items))
            _unsubscribeToItem(item);
        // The member is emptied before the items are deleted, so code that runs during their
        // destruction finds no dangling pointers in the list.
        const QList<ZqEnumListItemData*> items = std::exchange(_items, {});
        qDeleteAll(items);
        endRemoveRows();
    }
    _listUpdated();
}

QVariantList AbstractZqEnumListModel::toVariantList() const
{
    QVariantList list;
    list.reserve(_items.size());
    for (ZqEnumListItemData* item : _items)
        list.append(QVariant::fromValue(item));
    return list;
}

ZqEnumListItemData* AbstractZqEnumListModel::getItemWithValue(int enumValue) const
{
    // A missing value gives index -1, which get() turns into null.
    return get(indexOfEnumValue(enumValue));
}

ZqEnumListItemData* AbstractZqEnumListModel::getItemWithKey(const QString& enumKey) const
{
    for (ZqEnumListItemData* item : _items) {
        if (item->key() == enumKey)
            return item;
    }
    return nullptr;
}

QList<int> AbstractZqEnumListModel::toEnumValuesList() const
{
    QList<int> values;
    values.reserve(_items.size());
    for (const ZqEnumListItemData* item : _items)
        values.append(item->value());
    return values;
}

// The list is a copy but the items are not: its pointers go stale once the model deletes them.
QList<ZqEnumListItemData*> AbstractZqEnumListModel::toList() const
{
    return _items;
}

int AbstractZqEnumListModel::roleForName(const QString& name) const
{
    const QByteArray utf8Name = name.toUtf8();
    for (auto it = _roleNames.constBegin(); it != _roleNames.constEnd(); ++it) {
        if (it.value() == utf8Name)
            return it.key();
    }
    return -1;
}

QHash<int, QByteArray> AbstractZqEnumListModel::roleNames() const
{
    return _roleNames;
}

void AbstractZqEnumListModel::_onListItemExternalDeletion(QObject* item)
{
    if (!item)
        return;
    // The item is half-destroyed here: compare addresses only.
    qsizetype index = -1;
    for (qsizetype i = 0; i < _items.size(); ++i) {
        if (static_cast<QObject*>(_items.at(i)) == item) {
            index = i;
            break;
        }
    }
    if (index < 0)
        return;

    beginRemoveRows(QModelIndex(), int(index), int(index));
    // Only the pointer is dropped; the item is already being destroyed and must not be deleted
    // again.
    _items.removeAt(index);
    disconnect(item, nullptr, this, nullptr);
    endRemoveRows();
    _listUpdated();
}

void AbstractZqEnumListModel::_listUpdated()
{
    const qsizetype current = _items.size();
    // Compares with the last announced size, so clearing an already empty list stays silent. The
    // new size is stored before the signal, which keeps a receiver that changes the list from
    // causing a repeat.
    if (current != _lastAnnouncedCount) {
        _lastAnnouncedCount = current;
        Q_EMIT countChanged();
    }
}

void AbstractZqEnumListModel::_subscribeToItem(ZqEnumListItemData* item)
{
    if (item) {
        connect(item, &QObject::destroyed, this, &AbstractZqEnumListModel::_onListItemExternalDeletion,
                Qt::UniqueConnection);
    }
}

void AbstractZqEnumListModel::_unsubscribeToItem(ZqEnumListItemData* item)
{
    // The null signal and slot act as wildcards: every connection from the item to this model
    // goes, not just the one for destroyed().
    if (item)
        disconnect(item, nullptr, this, nullptr);
}

void AbstractZqEnumListModel::_initRoleNames()
{
    _roleNames.clear();
    _roleNames.insert(QtObjectRole(), QByteArrayLiteral("QtObject"));
    _roleNames.insert(qtObjectRole(), QByteArrayLiteral("qtObject"));

    const QMetaObject& metaObject = ZqEnumListItemData::staticMetaObject;
    // Role numbers follow the property index, inherited properties included: objectName, at index
    // 0, gets Qt::UserRole + 2, and index 3 gets Qt::UserRole + 5. A reserved name leaves a gap
    // and does not shift the roles after it.
    for (int i = 0; i < metaObject.propertyCount(); ++i) {
        const QByteArray name(metaObject.property(i).name());
        if (!s_isReservedRoleName(name))
            _roleNames.insert(Qt::UserRole + 2 + i, name);
    }
}

// The model takes over the items, which must not be null because the lookups dereference them
// unchecked.
void AbstractZqEnumListModel::_appendItems(const QList<ZqEnumListItemData*>& items)
{
    if (items.isEmpty())
        return;
    const int first = int(_items.size());
    // The last row is inclusive: adding three items to four announces rows 4 to 6. An empty batch
    // would put last before first, hence the early return.
    beginInsertRows(QModelIndex(), first, first + int(items.size()) - 1);
    for (ZqEnumListItemData* item : items) {
        _subscribeToItem(item);
        _items.append(item);
    }
    endInsertRows();
    _listUpdated();
}

// Hands the item to the caller, who has to delete it: it is out of the list and its destruction is
// no longer watched.
ZqEnumListItemData* AbstractZqEnumListModel::_takeItemAt(qsizetype index)
{
    if (index < 0 || index >= _items.size())
        return nullptr;
    beginRemoveRows(QModelIndex(), int(index), int(index));
    ZqEnumListItemData* item = _items.takeAt(index);
    _unsubscribeToItem(item);
    endRemoveRows();
    _listUpdated();
    return item;
}

QVariant AbstractZqEnumListModel::_itemData(const QModelIndex& index, int role) const
{
    // A default-constructed index has no model, and an index kept from before a removal may point
    // past the end; both get an invalid QVariant.
    if (index.row() < 0 || index.column() < 0 || !index.model() || index.row() >= _items.size()) {
        qCWarning(ZqQuickGeneral) << "ZqEnumListModel warning in data(): invalid index " << index.row();
        return QVariant();
    }

    ZqEnumListItemData* item = _items.at(index.row());
    if (role == QtObjectRole() || role == qtObjectRole())
        return QVariant::fromValue(static_cast<QObject*>(item));

    // Views ask for the display role whatever the role table says.
    if (role == Qt::DisplayRole)
        return QVariant();

    const auto found = _roleNames.constFind(role);
    if (found == _roleNames.constEnd()) {
        qCWarning(ZqQuickGeneral) << "ZqEnumListModel warning in data(): invalid role" << role
                                  << "for item at index " << index.row() << "(" << item << ")";
        return QVariant();
    }
    // The role's name doubles as the property name, which is why _initRoleNames() stores the names
    // unchanged.
    return item->property(found.value().constData());
}

bool AbstractZqEnumListModel::_removeItemRows(int row, int count, const char* enumClassName)
{
    // Adding in qsizetype avoids int overflow on 64-bit platforms when row and count are large.
    // With 10 items, row 8 and count 3 give 11 and are refused before anything changes.
    if (count < 1 || row < 0 || qsizetype(row) + count > _items.size()) {
        qCWarning(ZqQuickGeneral) << "ZqEnumListModel<" << enumClassName
                                  << "> warning: can not remove items in range [" << row << ","
                                  << (qint64(row) + count - 1) << "] (invalid range)";
        return false;
    }

    beginRemoveRows(QModelIndex(), row, row + count - 1);
    // Each removal shifts the rest up, so the same row is taken every time: row 2 with count 3
    // takes the former rows 2, 3 and 4. The items are not deleted, so a caller that wants them
    // gone has to fetch the pointers beforehand.
    for (int i = 0; i < count; ++i)
        _unsubscribeToItem(_items.takeAt(row));
    endRemoveRows();
    _listUpdated();
    return true;
}
