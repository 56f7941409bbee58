/*
 * Keeps a flat list of numbers and offers it to Qt views as an editable model with drag and drop.
 * Structural changes are bracketed by the matching begin/end or layout signals and single edits
 * are followed by dataChanged, so views and persistent indexes stay in step with _values.
 * Operations that can alter the length finish with _updateCount(). Item edits funnel into
 * setData(): setItemData() and clearItemData() pick a value and pass it on.
 */
#ifndef ZQNUMERICLISTMODEL_H
#define ZQNUMERICLISTMODEL_H

#include <QList>
#include <QMap>
#include <QVariant>

#include <algorithm>
#include <type_traits>
#include <utility>

#include <ZqQuick/base/abstractzqnumericlistmodel.h>

/**
 * @brief Editable one-column list model of numbers of type @p T, the numeric
 * counterpart of QStringListModel (same editing rules, a number in place of a
 * string), with a `count` property.
 *
 * Values are read and written through the display and edit roles. Refused
 * operations return false or an invalid value and log nothing. @p U is kept
 * for existing declarations such as ZqNumericListModel<int,int> and has no
 * effect. GUI thread only.
 */
template <typename T, typename U = T>
class ZqNumericListModel : public AbstractZqNumericListModel
{
    static_assert(std::is_arithmetic_v<T>, "ZqNumericListModel<T, U>: T must be a number type");

public:
    explicit ZqNumericListModel(QObject* parent = nullptr)
        : AbstractZqNumericListModel(parent)
    {
    }

    /// Replaces the whole list within one model reset; nothing happens when
    /// @p values equals the current list.
    void setValues(const QList<T>& values);

    QModelIndex sibling(int row, int column, const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    /// Converts @p value to T (0 when it does not convert); writing the stored
    /// number again returns true without a signal.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QMap<int, QVariant> itemData(const QModelIndex& index) const override;
    bool setItemData(const QModelIndex& index, const QMap<int, QVariant>& roles) override;
    /// Stores 0.
    bool clearItemData(const QModelIndex& index) override;
    Qt::DropActions supportedDropActions() const override;
    /// Inserts @p count zeros at @p row.
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool moveRows(const QModelIndex& sourceParent, int sourceRow, int count, const QModelIndex& destinationParent,
                  int destinationChild) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    /// Sorts by value (unstable); persistent indexes follow their values.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

protected:
    bool _updateCount() override;

private:
    // An invalid index has row -1 and fails here too, so callers can go on to _values.at() without
    // a separate isValid() check.
    bool _isRowIndex(const QModelIndex& index) const
    {
        return (index.row() >= 0) && (index.row() < _values.size());
    }

    QList<T> _values;
    qsizetype _lastAnnouncedCount = 0;
};

// ---------------------------------------------------------------------------

template <typename T, typename U>
void ZqNumericListModel<T, U>::setValues(const QList<T>& values)
{
    if (values == _values)
        return;
    beginResetModel();
    _values = values;
    endResetModel();
    // Runs after endResetModel() so that a countChanged handler meets a finished reset. Replacing
    // [1, 2] by [3, 4] resets the model but emits no countChanged, as the size is still 2.
    _updateCount();
}

template <typename T, typename U>
QModelIndex ZqNumericListModel<T, U>::sibling(int row, int column, const QModelIndex& index) const
{
    if (!index.isValid() || (column != 0) || (row < 0) || (row >= _values.size()))
        return QModelIndex();
    return createIndex(row, 0);
}

template <typename T, typename U>
int ZqNumericListModel<T, U>::rowCount(const QModelIndex& parent) const
{
    // Rows have no children; another answer would make views see a tree. removeRows() also relies
    // on this 0 to refuse a valid parent.
    if (parent.isValid())
        return 0;
    return static_cast<int>(_values.size());
}

template <typename T, typename U>
QVariant ZqNumericListModel<T, U>::data(const QModelIndex& index, int role) const
{
    if (!_isRowIndex(index) || ((role != Qt::DisplayRole) && (role != Qt::EditRole)))
        return QVariant();
    return QVariant::fromValue<T>(_values.at(index.row()));
}

template <typename T, typename U>
bool ZqNumericListModel<T, U>::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!_isRowIndex(index) || ((role != Qt::DisplayRole) && (role != Qt::EditRole)))
        return false;

    // A failed conversion is not told apart from a real zero: with T = int, the text "abc" is
    // stored as 0.
    const T number = value.value<T>();
    if (_values.at(index.row()) == number)
        return true;
    _values[index.row()] = number;
    Q_EMIT dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

template <typename T, typename U>
QMap<int, QVariant> ZqNumericListModel<T, U>::itemData(const QModelIndex& index) const
{
    if (!index.isValid() || index.parent().isValid() || !_isRowIndex(index))
        return {};
    const QVariant value = QVariant::fromValue<T>(_values.at(index.row()));
    return {{Qt::DisplayRole, value}, {Qt::EditRole, value}};
}

template <typename T, typename U>
bool ZqNumericListModel<T, U>::setItemData(const QModelIndex& index, const QMap<int, QVariant>& roles)
{
    if (roles.isEmpty())
        return false;
    // The keys are checked before anything is written, so one foreign role, such as a tool tip,
    // refuses the call and leaves the number untouched.
    const bool onlyValueRoles = std::all_of(roles.keyBegin(), roles.keyEnd(), [](int role) {
        return (role == Qt::DisplayRole) || (role == Qt::EditRole);
    });
    if (!onlyValueRoles)
        return false;

    // The edit role wins when both are given: display 5 and edit 7 store 7. The map is not empty
    // and holds no other role, so the second lookup must succeed and the iterator can be
    // dereferenced.
    auto role = roles.constFind(Qt::EditRole);
    if (role == roles.constEnd())
        role = roles.constFind(Qt::DisplayRole);
    return setData(index, role.value(), role.key());
}

template <typename T, typename U>
bool ZqNumericListModel<T, U>::clearItemData(const QModelIndex& index)
{
    return setData(index, QVariant(), Qt::EditRole);
}

template <typename T, typename U>
Qt::DropActions ZqNumericListModel<T, U>::supportedDropActions() const
{
    return QAbstractListModel::supportedDropActions() | Qt::MoveAction;
}

template <typename T, typename U>
bool ZqNumericListModel<T, U>::insertRows(int row, int count, const QModelIndex& parent)
{
    if ((count < 1) || (row < 0) || (row > rowCount(parent)))
        return false;

    // The last row is inclusive: 3 zeros at row 2 announce rows 2 to 4. A row equal to the row
    // count appends.
    beginInsertRows(QModelIndex(), row, row + count - 1);
    _values.insert(row, count, T());
    endInsertRows();
    _updateCount();
    return true;
}

template <typename T, typename U>
bool ZqNumericListModel<T, U>::removeRows(int row, int count, const QModelIndex& parent)
{
    // Widened to qsizetype so that row + count cannot overflow int and slip under the limit. With
    // 5 rows, row 3 and count 2 pass (5 > 5 is false), while count 3 is refused.
    if ((count <= 0) || (row < 0) || (qsizetype(row) + count > rowCount(parent)))
        return false;

    beginRemoveRows(QModelIndex(), row, row + count - 1);
    _values.remove(row, count);
    endRemoveRows();
    _updateCount();
    return true;
}

template <typename T, typename U>
bool ZqNumericListModel<T, U>::moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
                                        const QModelIndex& destinationParent, int destinationChild)
{
    if ((sourceRow < 0) || (qsizetype(sourceRow) + count - 1 >= rowCount(sourceParent)) || (destinationChild < 0)
        || (destinationChild > rowCount(destinationParent)) || (sourceRow == destinationChild)
        || (sourceRow == destinationChild - 1) || (count <= 0) || sourceParent.isValid()
        || destinationParent.isValid())
        return false;
    // Qt itself refuses a destination inside the moved block or directly behind it; the test above
    // covers just the first two such positions. Rows 1 to 3, for example, cannot go to 3 or 4.
    if (!beginMoveRows(QModelIndex(), sourceRow, sourceRow + count - 1, QModelIndex(), destinationChild))
        return false;

    int fromRow = sourceRow;
    int toRow = destinationChild;
    // Each single move shifts the remaining rows into place, so both positions stay fixed. In [a,
    // b, c, d, e], rows 1 and 2 to 4 are two moves from 1 to 3, giving [a, d, b, c, e]; rows 3 and
    // 4 to 1 are two moves from 4 to 1, giving [a, d, e, b, c].
    if (destinationChild < sourceRow)
        fromRow += count - 1;
    else
        --toRow;
    for (int i = 0; i < count; ++i)
        _values.move(fromRow, toRow);
    endMoveRows();
    return true;
}

template <typename T, typename U>
Qt::ItemFlags ZqNumericListModel<T, U>::flags(const QModelIndex& index) const
{
    // The invalid index stands for the root, which must accept drops so that items can land
    // between rows or in an empty list.
    if (!index.isValid())
        return QAbstractListModel::flags(index) | Qt::ItemIsDropEnabled;
    return QAbstractListModel::flags(index) | Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

template <typename T, typename U>
void ZqNumericListModel<T, U>::sort(int column, Qt::SortOrder order)
{
    Q_UNUSED(column)
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);

    QList<std::pair<T, int>> pairs;
    pairs.reserve(_values.size());
    for (int row = 0; row < _values.size(); ++row)
        pairs.append({_values.at(row), row});
    if (order == Qt::AscendingOrder)
        std::sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    else
        std::sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return b.first < a.first; });

    // Maps old row to new row. Sorting [30, 10, 20] upwards gives the pairs (10, 1), (20, 2), (30,
    // 0), so forwarding becomes [2, 0, 1] and an index on row 0 moves to row 2.
    QList<int> forwarding(pairs.size());
    for (int newRow = 0; newRow < pairs.size(); ++newRow)
    {
        _values[newRow] = pairs.at(newRow).first;
        forwarding[pairs.at(newRow).second] = newRow;
    }

    // Listed after layoutAboutToBeChanged, since views may create persistent indexes in response
    // to it, and replaced before layoutChanged, when views read them back.
    const QModelIndexList oldIndexes = persistentIndexList();
    QModelIndexList newIndexes;
    newIndexes.reserve(oldIndexes.size());
    for (const QModelIndex& oldIndex : oldIndexes)
        newIndexes.append(index(forwarding.at(oldIndex.row()), 0));
    changePersistentIndexList(oldIndexes, newIndexes);

    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

template <typename T, typename U>
bool ZqNumericListModel<T, U>::_updateCount()
{
    if (_values.size() == _lastAnnouncedCount)
        return false;
    // Recorded before the signal, so a handler that changes the list again compares with the right
    // size.
    _lastAnnouncedCount = _values.size();
    Q_EMIT countChanged();
    return true;
}

#endif // ZQNUMERICLISTMODEL_H
