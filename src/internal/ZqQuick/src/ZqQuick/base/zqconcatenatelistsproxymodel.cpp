/*
 * Shows the rows of several list models one after the other as a single flat list, with its own
 * bookkeeping of where the rows of a source begin. _rowStarts has one entry more than _sourceList:
 * entry i is the first proxy row of source i, and the last entry is the total row count. Sources
 * with 3, 0 and 2 rows give {0, 3, 3, 5}. Reads are mapped from a proxy row to a source and a row
 * in it, while changes in a source arrive through signals or direct calls and are passed on with
 * that source's start added. Changes come in pairs, an announcement before and a completion after,
 * and _rowStarts may only change between the two. Sources are referenced and not owned.
 */
#include "zqconcatenatelistsproxymodel.h"

#include <QDebug>
#include <QJSEngine>
#include <QMetaMethod>
#include <QSize>

#include <algorithm>

#include <ZqQuick/base/abstractzqcustomitemlistmodel.h>
#include <ZqQuick/base/zqsortfilterproxymodel.h>
#include <ZqQuick/zqquickgeneral.h>

ZqConcatenateListsProxyModel::ZqConcatenateListsProxyModel(QObject* parent)
    : QConcatenateTablesProxyModel(parent)
{
    // With C++ ownership the QML garbage collector does not delete this object, even if it reaches
    // JavaScript without a parent.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

// Sources are let go without row removal signals. They are not deleted, and after this they no
// longer hold a pointer or connection to this proxy.
ZqConcatenateListsProxyModel::~ZqConcatenateListsProxyModel()
{
    // Before the sources are let go, so that a concatenation holding us as a
    // source removes us while we are still whole.
    Q_EMIT willBeDestroyed();
    for (QAbstractItemModel* source : std::as_const(_sourceList))
        _disconnectSource(source);
    _sourceList.clear();
    _positions.clear();
    // Even with no source the list keeps its single 0, because rowCount() and addSourceModel()
    // read the last entry without checking for an empty list.
    _rowStarts = {0};
}

// Sources ---------------------------------------------------------------------

void ZqConcatenateListsProxyModel::addSourceModel(QAbstractItemModel* sourceModel)
{
    // A null, repeated or unsuitable source is refused with a warning and leaves the proxy
    // unchanged. Repeats can not be supported because _positions holds one position per model.
    if (sourceModel == nullptr)
    {
        qCWarning(ZqQuickGeneral) << Q_FUNC_INFO << "warning: can not add a null sourceModel";
        return;
    }
    if (_positions.contains(sourceModel))
    {
        qCWarning(ZqQuickGeneral) << Q_FUNC_INFO << "warning: sourceModel" << sourceModel
                                  << "is already in our proxy. You can not add it more than once";
        return;
    }
    // toQObjectList(), contains() and toVariantList() reach the items of a source through this
    // interface, so a model without it would show rows that those methods leave out.
    if (dynamic_cast<ZqItemModelInterface*>(sourceModel) == nullptr)
    {
        qCWarning(ZqQuickGeneral) << Q_FUNC_INFO << "warning: can not add sourceModel " << sourceModel
                                  << " because it does not inherit ZqItemModelInterface";
        return;
    }

    _connectSource(sourceModel);
    const int rows = sourceModel->rowCount();
    const int start = _rowStarts.constLast();
    // Qt's insert announcement needs a last row not below the first, so a source without rows is
    // added silently. With 5 rows present, a source of 2 rows announces rows 5 to 6.
    if (rows > 0)
        beginInsertRows(QModelIndex(), start, start + rows - 1);
    // The position is the list size before the append, so these two lines must stay in this order.
    _positions.insert(sourceModel, _sourceList.size());
    _sourceList.append(sourceModel);
    // The new end of the list is also the start of the next source to be added.
    _rowStarts.append(start + rows);
    if (rows > 0)
    {
        // Receivers of rowsInserted read the new rows at once, so the three containers must be
        // complete by now.
        endInsertRows();
        _onCountMayHaveChanged();
    }
}

// Takes the source out together with its rows and moves the later sources up. It also runs from
// the willBeDestroyed handlers, while the source is on its way out but can still be used.
void ZqConcatenateListsProxyModel::removeSourceModel(QAbstractItemModel* sourceModel)
{
    if (sourceModel == nullptr)
    {
        qCWarning(ZqQuickGeneral) << Q_FUNC_INFO << "warning: can not remove a null sourceModel";
        return;
    }
    const qsizetype position = _position(sourceModel);
    if (position < 0)
    {
        qCWarning(ZqQuickGeneral) << Q_FUNC_INFO << "warning: sourceModel" << sourceModel
                                  << "is not in our proxy. You can not remove a source model that was not previously added";
        return;
    }

    _disconnectSource(sourceModel);
    // The row count comes from our own bookkeeping and not from the source, so the announced range
    // is what the views were told before.
    const int start = _rowStarts.at(position);
    const int rows = _rowStarts.at(position + 1) - start;
    if (rows > 0)
        beginRemoveRows(QModelIndex(), start, start + rows - 1);
    // Removing source 1 from {0, 3, 5, 9} first shifts the entries after it by -2, giving {0, 3,
    // 3, 7}. Dropping entry 2 then leaves {0, 3, 7}, which fits the two remaining sources.
    _shiftRowStarts(position, -rows);
    _rowStarts.remove(position + 1);
    _sourceList.remove(position);
    _positions.remove(sourceModel);
    // The sources behind the gap moved down by one, and a stale position would send their changes
    // to the wrong rows.
    for (qsizetype later = position; later < _sourceList.size(); ++later)
        _positions[_sourceList.at(later)] = later;
    if (rows > 0)
    {
        endRemoveRows();
        _onCountMayHaveChanged();
    }
}

// Views see one row removal per source that has rows, not a model reset.
void ZqConcatenateListsProxyModel::removeAllSourceModels()
{
    // From the last: no other source moves.
    while (!_sourceList.isEmpty())
        removeSourceModel(_sourceList.constLast());
}

// Returns the source as an item list if it reports to this proxy by direct calls, else null. An
// item list can sit in several concatenations but has one _concatenation pointer, so the type
// alone does not tell which way it is attached.
AbstractZqCustomItemListModel* ZqConcatenateListsProxyModel::_directSource(QAbstractItemModel* source) const
{
    auto* listModel = qobject_cast<AbstractZqCustomItemListModel*>(source);
    return ((listModel != nullptr) && (listModel->_concatenation == this)) ? listModel : nullptr;
}

// Undoes whichever attachment _connectSource() chose. For a direct list, clearing the pointer is
// enough, since no signal connection was made to it.
void ZqConcatenateListsProxyModel::_disconnectSource(QAbstractItemModel* source)
{
    if (AbstractZqCustomItemListModel* listModel = _directSource(source))
    {
        listModel->_concatenation = nullptr;
        listModel->_concatenationFollowsData = false;
        return;
    }
    // Drops the connections from this source to this proxy, including the willBeDestroyed and
    // dataChanged ones, and leaves other receivers alone.
    disconnect(source, nullptr, this, nullptr);
}

// Attaches a source in one of two ways: an unclaimed item list gets a pointer back to this proxy,
// and other sources get signal connections. The same handlers serve both, so they take the source
// as an argument.
void ZqConcatenateListsProxyModel::_connectSource(QAbstractItemModel* source)
{
    // An item list held by no other concatenation calls us directly (see
    // AbstractZqCustomItemListModel): a view adds one per agent.
    auto* directList = qobject_cast<AbstractZqCustomItemListModel*>(source);
    if ((directList != nullptr) && (directList->_concatenation == nullptr))
    {
        // Must be set before _connectDataChanges(), which asks _directSource() and would otherwise
        // make a signal connection.
        directList->_concatenation = this;
        if (_followsDataChanges)
            _connectDataChanges(source);
        return;
    }

    // Functor connections name their source, so that no slot needs sender(),
    // which walks every connection made to this proxy: thousands here.
    // Direct connections: the source must be let go from inside its own
    // destructor, before it stops being a valid model.
    const auto drop = [this, source] { removeSourceModel(source); };
    // An item list gets here only if its direct slot is already taken, so this concatenation has
    // to listen to its signals like any other receiver.
    if (auto* listModel = qobject_cast<AbstractZqCustomItemListModel*>(source))
        connect(listModel, &AbstractZqCustomItemListModel::willBeDestroyed, this, drop, Qt::DirectConnection);
    else if (auto* proxyModel = qobject_cast<ZqSortFilterProxyModel*>(source))
        connect(proxyModel, &ZqSortFilterProxyModel::willBeDestroyed, this, drop, Qt::DirectConnection);
    else if (auto* concatenation = qobject_cast<ZqConcatenateListsProxyModel*>(source))
        connect(concatenation, &ZqConcatenateListsProxyModel::willBeDestroyed, this, drop, Qt::DirectConnection);
    else
    {
        qCWarning(ZqQuickGeneral) << Q_FUNC_INFO << "warning: unknown sourceModel type" << source
                                  << "We assume that it has a willBeDestroyed signal";
        // The signal is looked up by name at run time because the type is unknown at compile time.
        // This form can not carry a lambda, so the slot has to find the source with sender().
        connect(source, SIGNAL(willBeDestroyed()), this, SLOT(_onOtherSourceWillBeDestroyed()), Qt::DirectConnection);
    }

    connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this, source](const QModelIndex& parent, int first, int last) {
                _onSourceRowsAboutToBeInserted(source, parent, first, last);
            });
    connect(source, &QAbstractItemModel::rowsInserted, this, [this, source](const QModelIndex& parent, int first, int last) {
        _onSourceRowsInserted(source, parent, first, last);
    });
    connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this, source](const QModelIndex& parent, int first, int last) {
                _onSourceRowsAboutToBeRemoved(source, parent, first, last);
            });
    connect(source, &QAbstractItemModel::rowsRemoved, this, [this, source](const QModelIndex& parent, int first, int last) {
        _onSourceRowsRemoved(source, parent, first, last);
    });
    connect(source, &QAbstractItemModel::rowsAboutToBeMoved, this,
            [this, source](const QModelIndex& parent, int first, int last, const QModelIndex& destination, int row) {
                _onSourceRowsAboutToBeMoved(source, parent, first, last, destination, row);
            });
    connect(source, &QAbstractItemModel::rowsMoved, this,
            [this, source](const QModelIndex& parent) { _onSourceRowsMoved(source, parent); });
    connect(source, &QAbstractItemModel::layoutAboutToBeChanged, this,
            [this, source](const QList<QPersistentModelIndex>&, QAbstractItemModel::LayoutChangeHint hint) {
                _onSourceLayoutAboutToBeChanged(source, hint);
            });
    connect(source, &QAbstractItemModel::layoutChanged, this,
            [this, source](const QList<QPersistentModelIndex>&, QAbstractItemModel::LayoutChangeHint hint) {
                _onSourceLayoutChanged(source, hint);
            });
    // The source is not passed here because the whole proxy is reset, whichever source started it.
    connect(source, &QAbstractItemModel::modelAboutToBeReset, this, [this] { _onSourceAboutToBeReset(); });
    connect(source, &QAbstractItemModel::modelReset, this, [this, source] { _onSourceReset(source); });
    // Without a listener for our dataChanged, the sources' data changes are not followed at all.
    // connectNotify() catches up on the existing sources when the first listener arrives.
    if (_followsDataChanges)
        _connectDataChanges(source);
}

// Starts following the data changes of one source. It is called once per source: on adding if data
// is already followed, or else from connectNotify().
void ZqConcatenateListsProxyModel::_connectDataChanges(QAbstractItemModel* source)
{
    if (AbstractZqCustomItemListModel* listModel = _directSource(source))
    {
        // What connectNotify() does for a receiver of the list's dataChanged().
        listModel->_concatenationFollowsData = true;
        // The watch is started only once per list, since another receiver of its dataChanged may
        // have started it before.
        if (!listModel->_watchesItemProperties)
        {
            listModel->_watchesItemProperties = true;
            listModel->_watchItemProperties();
        }
        return;
    }
    connect(source, &QAbstractItemModel::dataChanged, this,
            [this, source](const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
                _onSourceDataChanged(source, topLeft, bottomRight, roles);
            });
}

// Qt calls this when something connects to one of our signals. The first connection to dataChanged
// switches on the following of data for present and future sources; later ones return early, so
// that no source is connected twice. If a source is itself such a proxy, connecting to it triggers
// its own connectNotify(), and the demand spreads down to the lists.
void ZqConcatenateListsProxyModel::connectNotify(const QMetaMethod& signal)
{
    QConcatenateTablesProxyModel::connectNotify(signal);
    if (_followsDataChanges || (signal != QMetaMethod::fromSignal(&QAbstractItemModel::dataChanged)))
        return;
    _followsDataChanges = true;
    for (QAbstractItemModel* source : std::as_const(_sourceList))
        _connectDataChanges(source);
}

// Moves the start of everything after the source at position, including the total at the end,
// while its own start stays. With {0, 3, 5}, position 0 and delta 2 the result is {0, 5, 7}.
void ZqConcatenateListsProxyModel::_shiftRowStarts(qsizetype position, int delta)
{
    if (delta == 0)
        return;
    for (qsizetype later = position + 1; later < _rowStarts.size(); ++later)
        _rowStarts[later] += delta;
}

// Finds the source that shows a proxy row by binary search and writes the row within it to
// sourceRow. For a row out of range it returns null and leaves sourceRow untouched.
QAbstractItemModel* ZqConcatenateListsProxyModel::_sourceForRow(int row, int* sourceRow) const
{
    if ((row < 0) || (row >= _rowStarts.constLast()))
        return nullptr;
    // The last source starting at or before the row: sources without rows share their start with the next one.
    const auto after = std::upper_bound(_rowStarts.cbegin(), _rowStarts.cend(), row);
    // With {0, 3, 3, 5} and row 3, the first start above 3 is entry 3, so the source is 2 and its
    // row is 0; the empty source 1 is skipped. The range check above guarantees that such an entry
    // exists.
    const qsizetype source = (after - _rowStarts.cbegin()) - 1;
    *sourceRow = row - _rowStarts.at(source);
    return _sourceList.at(source);
}

// Changes of the sources --------------------------------------------------------
// Only top-level rows are shown: changes under a parent (never made by list
// sources) are not passed on.

void ZqConcatenateListsProxyModel::_onSourceRowsAboutToBeInserted(QAbstractItemModel* source, const QModelIndex& parent,
                                                                  int first, int last)
{
    const qsizetype position = _position(source);
    if (parent.isValid() || (position < 0))
        return;
    const int start = _rowStarts.at(position);
    // For a source starting at proxy row 3, its rows 1 to 2 become 4 to 5. _rowStarts still has
    // the old counts here, as the rows do not exist yet.
    beginInsertRows(QModelIndex(), start + first, start + last);
}

void ZqConcatenateListsProxyModel::_onSourceRowsInserted(QAbstractItemModel* source, const QModelIndex& parent, int first,
                                                         int last)
{
    const qsizetype position = _position(source);
    if (parent.isValid() || (position < 0))
        return;
    // The starts must be moved before endInsertRows(), because receivers of rowsInserted call
    // rowCount() and data() right away.
    _shiftRowStarts(position, last - first + 1);
    endInsertRows();
    _onCountMayHaveChanged();
}

void ZqConcatenateListsProxyModel::_onSourceRowsAboutToBeRemoved(QAbstractItemModel* source, const QModelIndex& parent,
                                                                 int first, int last)
{
    const qsizetype position = _position(source);
    if (parent.isValid() || (position < 0))
        return;
    const int start = _rowStarts.at(position);
    // The starts stay as they are until the removal is done, so receivers can still read the rows
    // that are about to go.
    beginRemoveRows(QModelIndex(), start + first, start + last);
}

void ZqConcatenateListsProxyModel::_onSourceRowsRemoved(QAbstractItemModel* source, const QModelIndex& parent, int first,
                                                        int last)
{
    const qsizetype position = _position(source);
    if (parent.isValid() || (position < 0))
        return;
    // Removing rows 1 to 2 shifts the later sources by -2. This has to precede endRemoveRows() for
    // the same reason as on insertion.
    _shiftRowStarts(position, -(last - first + 1));
    endRemoveRows();
    _onCountMayHaveChanged();
}

// A move inside one source changes no row count, so _rowStarts stays valid throughout.
void ZqConcatenateListsProxyModel::_onSourceRowsAboutToBeMoved(QAbstractItemModel* source, const QModelIndex& parent,
                                                               int first, int last, const QModelIndex& destination,
                                                               int row)
{
    const qsizetype position = _position(source);
    _movesRows = false;
    if (parent.isValid() || destination.isValid() || (position < 0))
        return;
    const int start = _rowStarts.at(position);
    // beginMoveRows() returns false for a move that changes nothing, such as a destination inside
    // the moved range. endMoveRows() may not follow then, so the answer is kept for
    // _onSourceRowsMoved(). The destination row counts as before the move: in a source starting at
    // 3, moving row 0 in front of row 2 is announced as 3 in front of 5.
    _movesRows = beginMoveRows(QModelIndex(), start + first, start + last, QModelIndex(), start + row);
}

void ZqConcatenateListsProxyModel::_onSourceRowsMoved(QAbstractItemModel* source, const QModelIndex& parent)
{
    if (parent.isValid() || (_position(source) < 0) || !_movesRows)
        return;
    _movesRows = false;
    endMoveRows();
}

void ZqConcatenateListsProxyModel::_onSourceDataChanged(QAbstractItemModel* source, const QModelIndex& topLeft,
                                                        const QModelIndex& bottomRight, const QList<int>& roles)
{
    const qsizetype position = _position(source);
    if (topLeft.parent().isValid() || (position < 0) || !topLeft.isValid() || !bottomRight.isValid())
        return;
    const int start = _rowStarts.at(position);
    // Both corners lie in the same source, so adding one start is enough and no row lookup is
    // needed.
    Q_EMIT dataChanged(createIndex(start + topLeft.row(), topLeft.column()),
                       createIndex(start + bottomRight.row(), bottomRight.column()), roles);
}

// First half of passing on a reordering, such as a sort. It must finish before the source moves
// its rows, since it pairs our persistent indexes with the rows they show now.
void ZqConcatenateListsProxyModel::_onSourceLayoutAboutToBeChanged(QAbstractItemModel* source,
                                                                   QAbstractItemModel::LayoutChangeHint hint)
{
    const qsizetype position = _position(source);
    if (position < 0)
        return;
    // Emitted before the persistent indexes are collected, because receivers may create theirs in
    // response to this signal.
    Q_EMIT layoutAboutToBeChanged({}, hint);
    // Our persistent indexes into that source follow its rows through the source's own.
    const int start = _rowStarts.at(position);
    const int end = _rowStarts.at(position + 1);
    const QModelIndexList persistent = persistentIndexList();
    for (const QModelIndex& index : persistent)
    {
        // Indexes into other sources keep their rows, as a new layout does not change the number
        // of rows.
        if ((index.row() < start) || (index.row() >= end))
            continue;
        // The two lists run in parallel: entry i of one belongs to entry i of the other.
        _layoutProxyIndexes.append(index);
        _layoutSourceIndexes.append(QPersistentModelIndex(source->index(index.row() - start, index.column())));
    }
}

// Second half: the source has updated its persistent indexes by now, and ours are moved to match.
// For a source starting at 3, an index on proxy row 4 was paired with source row 1; if that row is
// now 0, the index moves to proxy row 3.
void ZqConcatenateListsProxyModel::_onSourceLayoutChanged(QAbstractItemModel* source,
                                                          QAbstractItemModel::LayoutChangeHint hint)
{
    const qsizetype position = _position(source);
    if (position < 0)
        return;
    const int start = _rowStarts.at(position);
    for (qsizetype i = 0; i < _layoutProxyIndexes.size(); ++i)
    {
        const QPersistentModelIndex& sourceIndex = _layoutSourceIndexes.at(i);
        // A source index that became invalid means the row is gone, so ours is made invalid as
        // well.
        changePersistentIndex(_layoutProxyIndexes.at(i), sourceIndex.isValid()
                                                             ? createIndex(start + sourceIndex.row(), sourceIndex.column())
                                                             : QModelIndex());
    }
    // Emptied before the signal, so that the next layout change starts with no old pairs.
    _layoutProxyIndexes.clear();
    _layoutSourceIndexes.clear();
    Q_EMIT layoutChanged({}, hint);
}

void ZqConcatenateListsProxyModel::_onSourceAboutToBeReset()
{
    // A source may come back with any number of rows: the whole concatenation is reset, as Qt's does.
    beginResetModel();
}

void ZqConcatenateListsProxyModel::_onSourceReset(QAbstractItemModel* source)
{
    const qsizetype position = _position(source);
    if (position >= 0)
    {
        // Our bookkeeping still has the row count from before the reset, while the source already
        // reports the new one. A source going from 4 rows to 1 shifts the later starts by -3.
        const int rows = _rowStarts.at(position + 1) - _rowStarts.at(position);
        _shiftRowStarts(position, source->rowCount() - rows);
    }
    // Called even if the source is unknown, because the matching beginResetModel() was called
    // without checking it.
    endResetModel();
    _onCountMayHaveChanged();
}

// Rows ------------------------------------------------------------------------

int ZqConcatenateListsProxyModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return _rowStarts.constLast();
}

int ZqConcatenateListsProxyModel::columnCount(const QModelIndex& parent) const
{
    // The sources are lists: one column as soon as there is a source.
    if (parent.isValid() || _sourceList.isEmpty())
        return 0;
    return 1;
}

// An index holds just the proxy row and column; the source is looked up again on use. A row
// outside the list has no source and gives an invalid index.
QModelIndex ZqConcatenateListsProxyModel::index(int row, int column, const QModelIndex& parent) const
{
    if (parent.isValid() || (column < 0))
        return QModelIndex();
    int sourceRow = 0;
    const QAbstractItemModel* source = _sourceForRow(row, &sourceRow);
    if ((source == nullptr) || (column >= source->columnCount()))
        return QModelIndex();
    return createIndex(row, column);
}

QModelIndex ZqConcatenateListsProxyModel::parent(const QModelIndex& index) const
{
    Q_UNUSED(index)
    return QModelIndex();
}

// Translates a proxy index to the source that shows it. Null, foreign and out of range indexes
// give an invalid index, which the callers below test for or pass on.
QModelIndex ZqConcatenateListsProxyModel::mapToSource(const QModelIndex& proxyIndex) const
{
    if (!proxyIndex.isValid() || (proxyIndex.model() != this))
        return QModelIndex();
    int sourceRow = 0;
    const QAbstractItemModel* source = _sourceForRow(proxyIndex.row(), &sourceRow);
    if (source == nullptr)
        return QModelIndex();
    return source->index(sourceRow, proxyIndex.column());
}

// The reverse of mapToSource(): row 1 of a source starting at proxy row 3 becomes row 4. Indexes
// of models that are not sources, and those below a parent, give an invalid index.
QModelIndex ZqConcatenateListsProxyModel::mapFromSource(const QModelIndex& sourceIndex) const
{
    if (!sourceIndex.isValid() || sourceIndex.parent().isValid())
        return QModelIndex();
    const qsizetype position = _position(sourceIndex.model());
    if (position < 0)
        return QModelIndex();
    return index(_rowStarts.at(position) + sourceIndex.row(), sourceIndex.column());
}

QVariant ZqConcatenateListsProxyModel::data(const QModelIndex& index, int role) const
{
    // Reading data from an invalid index gives an invalid QVariant, so no check is needed here.
    return mapToSource(index).data(role);
}

bool ZqConcatenateListsProxyModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const QModelIndex sourceIndex = mapToSource(index);
    // QModelIndex hands out its model as const, hence the cast. Nothing is emitted here: the
    // change is announced when the source reports it.
    return sourceIndex.isValid() && const_cast<QAbstractItemModel*>(sourceIndex.model())->setData(sourceIndex, value, role);
}

QMap<int, QVariant> ZqConcatenateListsProxyModel::itemData(const QModelIndex& index) const
{
    const QModelIndex sourceIndex = mapToSource(index);
    return sourceIndex.isValid() ? sourceIndex.model()->itemData(sourceIndex) : QMap<int, QVariant>();
}

bool ZqConcatenateListsProxyModel::setItemData(const QModelIndex& index, const QMap<int, QVariant>& roles)
{
    const QModelIndex sourceIndex = mapToSource(index);
    return sourceIndex.isValid() && const_cast<QAbstractItemModel*>(sourceIndex.model())->setItemData(sourceIndex, roles);
}

Qt::ItemFlags ZqConcatenateListsProxyModel::flags(const QModelIndex& index) const
{
    const QModelIndex sourceIndex = mapToSource(index);
    return sourceIndex.isValid() ? sourceIndex.model()->flags(sourceIndex) : Qt::NoItemFlags;
}

// Column headers come from the first source alone, while row headers come from the source showing
// that row, with the section translated to its own row.
QVariant ZqConcatenateListsProxyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (_sourceList.isEmpty())
        return QVariant();
    if (orientation == Qt::Horizontal)
        return _sourceList.constFirst()->headerData(section, orientation, role);
    int sourceRow = 0;
    const QAbstractItemModel* source = _sourceForRow(section, &sourceRow);
    return (source != nullptr) ? source->headerData(sourceRow, orientation, role) : QVariant();
}

QStringList ZqConcatenateListsProxyModel::mimeTypes() const
{
    return _sourceList.isEmpty() ? QStringList() : _sourceList.constFirst()->mimeTypes();
}

// Only a selection within one source can be passed on, because a source can encode just its own
// indexes. A mixed or empty selection, or one with an invalid index, gives null.
QMimeData* ZqConcatenateListsProxyModel::mimeData(const QModelIndexList& indexes) const
{
    QModelIndexList sourceIndexes;
    const QAbstractItemModel* source = nullptr;
    for (const QModelIndex& index : indexes)
    {
        const QModelIndex sourceIndex = mapToSource(index);
        if (!sourceIndex.isValid() || ((source != nullptr) && (sourceIndex.model() != source)))
            return nullptr;
        source = sourceIndex.model();
        sourceIndexes.append(sourceIndex);
    }
    return (source != nullptr) ? source->mimeData(sourceIndexes) : nullptr;
}

bool ZqConcatenateListsProxyModel::canDropMimeData(const QMimeData*, Qt::DropAction, int, int, const QModelIndex&) const
{
    return false;
}

bool ZqConcatenateListsProxyModel::dropMimeData(const QMimeData*, Qt::DropAction, int, int, const QModelIndex&)
{
    return false;
}

QSize ZqConcatenateListsProxyModel::span(const QModelIndex& index) const
{
    const QModelIndex sourceIndex = mapToSource(index);
    return sourceIndex.isValid() ? sourceIndex.model()->span(sourceIndex) : QSize();
}

// The first source names the roles for the whole list, so a role that only a later source names
// can not be reached by name.
QHash<int, QByteArray> ZqConcatenateListsProxyModel::roleNames() const
{
    if (!_sourceList.isEmpty())
        return _sourceList.constFirst()->roleNames();
    return QConcatenateTablesProxyModel::roleNames();
}

qsizetype ZqConcatenateListsProxyModel::count() const
{
    return rowCount();
}

qsizetype ZqConcatenateListsProxyModel::size() const
{
    return rowCount();
}

bool ZqConcatenateListsProxyModel::isEmpty() const
{
    return rowCount() == 0;
}

// Joins the items in source order, the same order in which the rows are shown.
const QList<QObject*> ZqConcatenateListsProxyModel::toQObjectList() const
{
    QList<QObject*> result;
    const QList<QAbstractItemModel*> sources = sourceModels();
    for (QAbstractItemModel* source : sources)
    {
        if (const auto* itemModel = dynamic_cast<const ZqItemModelInterface*>(source))
            result.append(itemModel->toQObjectList());
    }
    return result;
}

// Returns null with a warning for an index out of range, and null without one if the row gives no
// object.
QObject* ZqConcatenateListsProxyModel::get(qsizetype index) const
{
    if ((index < 0) || (index >= size()))
    {
        qCWarning(ZqQuickGeneral) << Q_FUNC_INFO << "warning: can not get item at index" << index
                                  << "(index is out of bounds)";
        return nullptr;
    }
    // The cast to int loses nothing, since the index was just checked against a size that comes
    // from the int rowCount().
    const QModelIndex sourceIndex = mapToSource(this->index(static_cast<int>(index), 0));
    if (sourceIndex.model() == nullptr)
        return nullptr;
    return sourceIndex.data(ItemDataRole_qtObject).value<QObject*>();
}

// Stops at the first source that has the item, without building the joined list as indexOf() does.
bool ZqConcatenateListsProxyModel::contains(QObject* item) const
{
    if (item == nullptr)
        return false;
    const QList<QAbstractItemModel*> sources = sourceModels();
    for (QAbstractItemModel* source : sources)
    {
        const auto* itemModel = dynamic_cast<const ZqItemModelInterface*>(source);
        if ((itemModel != nullptr) && itemModel->contains(item))
            return true;
    }
    return false;
}

// Builds the joined list on each call, so the cost grows with the total number of items. An item
// present twice gives its first position; a null or absent one gives -1.
qsizetype ZqConcatenateListsProxyModel::indexOf(QObject* item) const
{
    if (item == nullptr)
        return -1;
    return toQObjectList().indexOf(item);
}

QVariantList ZqConcatenateListsProxyModel::toVariantList() const
{
    QVariantList result;
    const QList<QAbstractItemModel*> sources = sourceModels();
    for (QAbstractItemModel* source : sources)
    {
        if (const auto* itemModel = dynamic_cast<const ZqItemModelInterface*>(source))
            result.append(itemModel->toVariantList());
    }
    return result;
}

ZqQObjectItemModelIterator ZqConcatenateListsProxyModel::begin()
{
    return ZqQObjectItemModelIterator::begin(this);
}

ZqQObjectItemModelIterator ZqConcatenateListsProxyModel::end()
{
    return ZqQObjectItemModelIterator::end(this);
}

ZqQObjectItemModelConstIterator ZqConcatenateListsProxyModel::begin() const
{
    return ZqQObjectItemModelConstIterator::begin(this);
}

ZqQObjectItemModelConstIterator ZqConcatenateListsProxyModel::end() const
{
    return ZqQObjectItemModelConstIterator::end(this);
}

ZqQObjectItemModelConstIterator ZqConcatenateListsProxyModel::cbegin() const
{
    return ZqQObjectItemModelConstIterator::begin(this);
}

ZqQObjectItemModelConstIterator ZqConcatenateListsProxyModel::cend() const
{
    return ZqQObjectItemModelConstIterator::end(this);
}

ZqQObjectItemModelIterator::ReverseIterator ZqConcatenateListsProxyModel::rbegin()
{
    return ZqQObjectItemModelIterator::rbegin(this);
}

ZqQObjectItemModelIterator::ReverseIterator ZqConcatenateListsProxyModel::rend()
{
    return ZqQObjectItemModelIterator::rend(this);
}

ZqQObjectItemModelConstIterator::ReverseIterator ZqConcatenateListsProxyModel::crbegin() const
{
    return ZqQObjectItemModelConstIterator::rbegin(this);
}

ZqQObjectItemModelConstIterator::ReverseIterator ZqConcatenateListsProxyModel::crend() const
{
    return ZqQObjectItemModelConstIterator::rend(this);
}

// Called after each change that can alter the row count, once the model is consistent again. A
// reset that ends with the same number of rows emits nothing.
void ZqConcatenateListsProxyModel::_onCountMayHaveChanged()
{
    const qsizetype newCount = count();
    if (newCount == _lastCount)
        return;
    // Stored before the signal, so that a receiver changing the sources in response is compared
    // with the current count.
    _lastCount = newCount;
    Q_EMIT countChanged();
}

// Serves the sources connected by signal name. sender() is only valid during the signal delivery,
// so this is not meant to be called directly.
void ZqConcatenateListsProxyModel::_onOtherSourceWillBeDestroyed()
{
    if (auto* source = qobject_cast<QAbstractItemModel*>(sender()))
        removeSourceModel(source);
}
