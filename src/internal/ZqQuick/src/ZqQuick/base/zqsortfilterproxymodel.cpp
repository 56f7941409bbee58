/*
 * Shows the items of a flat source model filtered and sorted, and avoids repeating that work when
 * little has changed. The base class calls filterAcceptsRow() and lessThan(), which fetch the
 * items and pass them to filterAccepts() and isLessThan(), the two hooks a subclass overrides.
 * Full sorts run inside _sortAllRows(), which caches items for the comparisons. The conditional
 * invalidate methods ask the filter first and re-filter only if the answer differs, helped by a
 * remembered area reach that source changes discard. Changes to the rows end in _filterUpdated(),
 * which announces the counts.
 */
#include "zqsortfilterproxymodel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <QDebug>
#include <QJSEngine>

#include <ZqQuick/base/abstractzqcustomitemlistmodel.h>
#include <ZqQuick/base/zqconcatenatelistsproxymodel.h>
#include <ZqQuick/zqquickgeneral.h>

ZqSortFilterProxyModel::ZqSortFilterProxyModel(QObject* parent)
    : ZqSortFilterProxyModel(true, parent)
{
}

ZqSortFilterProxyModel::ZqSortFilterProxyModel(bool reSortOnConcatenatedInsertions, QObject* parent)
    : QSortFilterProxyModel(parent)
    , _reSortOnConcatenatedInsertions(reSortOnConcatenatedInsertions)
{
    // Keeps the QML engine from garbage-collecting a proxy that C++ code owns.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);

    _connectOwnSignals();

    setSortCaseSensitivity(Qt::CaseInsensitive);
    setFilterCaseSensitivity(Qt::CaseInsensitive);
    setDynamicSortFilter(true);
    // QSortFilterProxyModel keeps the source order until a sort column is set, so column 0 is
    // chosen here; lessThan() then decides the order from the items, not from the column's data.
    sort(0, Qt::AscendingOrder);
}

ZqSortFilterProxyModel::~ZqSortFilterProxyModel()
{
    // The base class still emits model signals while it is torn down; they
    // must not reach a half-destroyed proxy.
    _disconnectOwnSignals();
    _cleanUp();
    Q_EMIT willBeDestroyed();
}

// These connections are made in the constructor, so slots connected later run after _count has
// been brought up to date. A signal added here must also be added to _disconnectOwnSignals(), or
// it stays live during destruction.
void ZqSortFilterProxyModel::_connectOwnSignals()
{
    connect(this, &QAbstractItemModel::rowsInserted, this, &ZqSortFilterProxyModel::_onCountMayHaveChanged);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &ZqSortFilterProxyModel::_onCountMayHaveChanged);
    connect(this, &QAbstractItemModel::modelReset, this, &ZqSortFilterProxyModel::_onCountMayHaveChanged);
    connect(this, &QAbstractItemModel::layoutChanged, this, &ZqSortFilterProxyModel::_onCountMayHaveChanged);
    connect(this, &QAbstractItemModel::dataChanged, this, &ZqSortFilterProxyModel::_onCountMayHaveChanged);
}

void ZqSortFilterProxyModel::_disconnectOwnSignals()
{
    disconnect(this, &QAbstractItemModel::rowsInserted, this, &ZqSortFilterProxyModel::_onCountMayHaveChanged);
    disconnect(this, &QAbstractItemModel::rowsRemoved, this, &ZqSortFilterProxyModel::_onCountMayHaveChanged);
    disconnect(this, &QAbstractItemModel::modelReset, this, &ZqSortFilterProxyModel::_onCountMayHaveChanged);
    disconnect(this, &QAbstractItemModel::layoutChanged, this, &ZqSortFilterProxyModel::_onCountMayHaveChanged);
    disconnect(this, &QAbstractItemModel::dataChanged, this, &ZqSortFilterProxyModel::_onCountMayHaveChanged);
}

QHash<int, QByteArray> ZqSortFilterProxyModel::roleNames() const
{
    if (QAbstractItemModel* source = sourceModel())
        return source->roleNames();
    return QSortFilterProxyModel::roleNames();
}

void ZqSortFilterProxyModel::setSourceModel(QAbstractItemModel* model)
{
    QAbstractItemModel* previousSource = sourceModel();
    if (model == previousSource)
        return;

    // Must run while sourceModel() still returns the old source, because that is how _cleanUp()
    // finds what to disconnect. It also sets both counts to 0, the starting point for the signals
    // below.
    _cleanUp();

    if (model == nullptr)
    {
        QSortFilterProxyModel::setSourceModel(nullptr);
        if (previousSource != nullptr)
        {
            // Sent by hand: _cleanUp() has already zeroed the counts, so the reset from the base
            // class finds 0 rows against a count of 0 and _filterUpdated() stays silent.
            Q_EMIT previousCountChanged();
            Q_EMIT countChanged();
        }
        return;
    }

    // A model without the item interface is refused and leaves the proxy with no source, rather
    // than with the previous one.
    if (!_isValidSourceModel(model))
    {
        QSortFilterProxyModel::setSourceModel(nullptr);
        if (previousSource != nullptr)
        {
            Q_EMIT previousCountChanged();
            Q_EMIT countChanged();
        }
        qCWarning(ZqQuickGeneral) << className() << "warning: sourceModel " << model
                                  << " does not inherit ZqCommonItemListInterface";
        return;
    }

    connect(model, &QObject::destroyed, this, &ZqSortFilterProxyModel::_onSourceModelDestroyed);

    if (auto* listModel = qobject_cast<AbstractZqCustomItemListModel*>(model))
    {
        connect(listModel, &AbstractZqCustomItemListModel::countChanged, this,
                &ZqSortFilterProxyModel::_onSourceModelCountChanged);
    }
    else if (auto* proxyModel = qobject_cast<ZqSortFilterProxyModel*>(model))
    {
        connect(proxyModel, &ZqSortFilterProxyModel::countChanged, this,
                &ZqSortFilterProxyModel::_onSourceModelCountChanged);
    }
    else if (auto* concatenation = qobject_cast<ZqConcatenateListsProxyModel*>(model))
    {
        // Queued: the concatenation must have finished its insertion before
        // we sort and filter again; many insertions in a row (a document being
        // read) are sorted once.
        if (_reSortOnConcatenatedInsertions)
            connect(concatenation, &QAbstractItemModel::rowsInserted, this,
                    &ZqSortFilterProxyModel::_onConcatenatedRowsInserted);
    }

    // Connected before the base class connects its own handlers, so that the
    // keys kept for a sort are dropped before it reacts to the change.
    const auto stopKeeping = [this] {
        _stopKeepingSortKeys();
        _forgetAreaReach();
    };
    // A lambda cannot be named in a later disconnect by slot, so the handles are kept for
    // _cleanUp().
    _sourceChangeConnections = {
        connect(model, &QAbstractItemModel::dataChanged, this, stopKeeping),
        connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, stopKeeping),
        connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, stopKeeping),
        connect(model, &QAbstractItemModel::rowsAboutToBeMoved, this, stopKeeping),
        connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this, stopKeeping),
        connect(model, &QAbstractItemModel::modelAboutToBeReset, this, stopKeeping)};
    // Set before the base class takes the model, since the first sort already reaches _sortItem(),
    // which reads this pointer.
    _sourceItems = dynamic_cast<const ZqItemModelInterface*>(model);

    QSortFilterProxyModel::setSourceModel(model);

    // Bindings on count and previousCount must hear about every change of
    // source, even when the numbers happen to stay the same.
    if (_previousCount == 0)
        Q_EMIT previousCountChanged();
    // The reset in the base call has already announced a count that rose from 0, through
    // _filterUpdated(); only a source that shows no rows still needs the signal. The previous
    // count is still 0 after that one update, hence the separate test above.
    if (count() == 0)
        Q_EMIT countChanged();
}

void ZqSortFilterProxyModel::_cleanUp()
{
    _forgetAreaReach();
    if (QAbstractItemModel* source = sourceModel())
    {
        disconnect(source, &QObject::destroyed, this, &ZqSortFilterProxyModel::_onSourceModelDestroyed);
        if (auto* listModel = qobject_cast<AbstractZqCustomItemListModel*>(source))
            disconnect(listModel, &AbstractZqCustomItemListModel::countChanged, this,
                       &ZqSortFilterProxyModel::_onSourceModelCountChanged);
        else if (auto* proxyModel = qobject_cast<ZqSortFilterProxyModel*>(source))
            disconnect(proxyModel, &ZqSortFilterProxyModel::countChanged, this,
                       &ZqSortFilterProxyModel::_onSourceModelCountChanged);
        else if (auto* concatenation = qobject_cast<ZqConcatenateListsProxyModel*>(source))
            disconnect(concatenation, &QAbstractItemModel::rowsInserted, this,
                       &ZqSortFilterProxyModel::_onConcatenatedRowsInserted);
    }
    // Dropped even when sourceModel() is already null, so the list never outlives the source it
    // was made for.
    for (const QMetaObject::Connection& connection : std::as_const(_sourceChangeConnections))
        disconnect(connection);
    _sourceChangeConnections.clear();
    _sourceItems = nullptr;
    _stopKeepingSortKeys();
    _count = 0;
    _previousCount = 0;
}

bool ZqSortFilterProxyModel::_isValidSourceModel(QAbstractItemModel* model) const
{
    return dynamic_cast<ZqItemModelInterface*>(model) != nullptr;
}

const ZqItemModelInterface* ZqSortFilterProxyModel::_sourceInterface() const
{
    return dynamic_cast<const ZqItemModelInterface*>(sourceModel());
}

// Reads the live row count. _count is only the value last announced and can lag behind until
// _filterUpdated() runs.
qsizetype ZqSortFilterProxyModel::count() const
{
    return rowCount();
}

qsizetype ZqSortFilterProxyModel::size() const
{
    return rowCount();
}

bool ZqSortFilterProxyModel::isEmpty() const
{
    return rowCount() == 0;
}

// Returns the items in proxy order and leaves out null ones, so a list position can differ from a
// proxy row: rows A, null, B give a list of 2 with B at position 1, while get(2) returns B.
const QList<QObject*> ZqSortFilterProxyModel::toQObjectList() const
{
    QList<QObject*> result;
    const ZqItemModelInterface* source = _sourceInterface();
    const int rows = rowCount();
    if ((source == nullptr) || (rows == 0))
        return result;

    result.reserve(rows);
    for (int row = 0; row < rows; ++row)
    {
        if (QObject* item = source->get(mapToSource(index(row, 0)).row()))
            result.append(item);
    }
    return result;
}

QObject* ZqSortFilterProxyModel::get(qsizetype index) const
{
    if ((index < 0) || (index >= count()))
    {
        qCWarning(ZqQuickGeneral) << className() << "warning: can not get item at index" << index
                                  << "(index is out of bounds)";
        return nullptr;
    }
    const ZqItemModelInterface* source = _sourceInterface();
    if (source == nullptr)
    {
        qCWarning(ZqQuickGeneral) << className() << "warning: can not get item at index" << index
                                  << "(invalid source model)";
        return nullptr;
    }
    // The index counts visible rows; mapToSource() turns it into the source row that the interface
    // expects.
    return source->get(mapToSource(this->index(static_cast<int>(index), 0)).row());
}

bool ZqSortFilterProxyModel::contains(QObject* item) const
{
    return indexOf(item) >= 0;
}

// Searches the visible rows one by one and returns a proxy row. An item that the filter hides
// gives -1, as does null, even if the source holds it.
qsizetype ZqSortFilterProxyModel::indexOf(QObject* item) const
{
    const ZqItemModelInterface* source = _sourceInterface();
    const int rows = rowCount();
    if ((item == nullptr) || (source == nullptr) || (rows == 0))
        return -1;

    for (int row = 0; row < rows; ++row)
    {
        if (source->get(mapToSource(index(row, 0)).row()) == item)
            return row;
    }
    return -1;
}

QVariantList ZqSortFilterProxyModel::toVariantList() const
{
    QVariantList result;
    const QList<QObject*> items = toQObjectList();
    result.reserve(items.size());
    for (QObject* item : items)
        result.append(QVariant::fromValue<QObject*>(item));
    return result;
}

QString ZqSortFilterProxyModel::className() const
{
    const QMetaObject* meta = metaObject();
    return (meta != nullptr) ? QString::fromLatin1(meta->className()) : QStringLiteral("ZqSortFilterProxyModel");
}

// Looks through the whole hash, since it is keyed by role number and not by name; an unknown name
// gives -1.
int ZqSortFilterProxyModel::roleForName(const QString& name) const
{
    const QByteArray utf8Name = name.toUtf8();
    const QHash<int, QByteArray> roles = roleNames();
    for (auto it = roles.constBegin(); it != roles.constEnd(); ++it)
    {
        if (it.value() == utf8Name)
            return it.key();
    }
    return -1;
}

void ZqSortFilterProxyModel::setSortOrder(Qt::SortOrder order)
{
    if (order == sortOrder())
        return;
    // A change of order compares all rows again, so it goes through the item cache; the same order
    // returns early without sort or signal.
    _sortAllRows([this, order] { sort(0, order); });
    Q_EMIT sortOrderChanged();
}

// All the iterator functions pass this proxy as the model, so they walk the filtered rows in
// sorted order, not the source rows.
ZqQObjectItemModelIterator ZqSortFilterProxyModel::begin()
{
    return ZqQObjectItemModelIterator::begin(this);
}

ZqQObjectItemModelIterator ZqSortFilterProxyModel::end()
{
    return ZqQObjectItemModelIterator::end(this);
}

ZqQObjectItemModelConstIterator ZqSortFilterProxyModel::begin() const
{
    return ZqQObjectItemModelConstIterator::begin(this);
}

ZqQObjectItemModelConstIterator ZqSortFilterProxyModel::end() const
{
    return ZqQObjectItemModelConstIterator::end(this);
}

ZqQObjectItemModelConstIterator ZqSortFilterProxyModel::cbegin() const
{
    return ZqQObjectItemModelConstIterator::begin(this);
}

ZqQObjectItemModelConstIterator ZqSortFilterProxyModel::cend() const
{
    return ZqQObjectItemModelConstIterator::end(this);
}

ZqQObjectItemModelIterator::ReverseIterator ZqSortFilterProxyModel::rbegin()
{
    return ZqQObjectItemModelIterator::rbegin(this);
}

ZqQObjectItemModelIterator::ReverseIterator ZqSortFilterProxyModel::rend()
{
    return ZqQObjectItemModelIterator::rend(this);
}

ZqQObjectItemModelConstIterator::ReverseIterator ZqSortFilterProxyModel::crbegin() const
{
    return ZqQObjectItemModelConstIterator::rbegin(this);
}

ZqQObjectItemModelConstIterator::ReverseIterator ZqSortFilterProxyModel::crend() const
{
    return ZqQObjectItemModelConstIterator::rend(this);
}

// Sorts and filters everything again. The area reach goes first, since the filter may now follow
// other rules than those it was measured with.
void ZqSortFilterProxyModel::invalidate()
{
    _forgetAreaReach();
    _sortAllRows([this] { QSortFilterProxyModel::invalidate(); });
    _filterUpdated();
}

// Runs the given sort with an item cache. A sort compares each row several times, so _sortItems
// holds one slot per source row, filled by _sortItem() on first use. A nonzero _allRowsSort marks
// the cache as usable. It is emptied afterwards because the pointers are only known to be current
// during this sort.
template <typename Sort>
void ZqSortFilterProxyModel::_sortAllRows(Sort sort)
{
    _allRowsSort = ++_allRowsSorts;
    _sortItems.clear();
    if (_sourceItems != nullptr)
        _sortItems.resize(sourceModel()->rowCount(), nullptr);
    sort();
    _stopKeepingSortKeys();
    // Assigning a new list gives the memory back, which clear() may keep.
    _sortItems = QList<QObject*>();
}

QObject* ZqSortFilterProxyModel::_sortItem(const QModelIndex& sourceIndex) const
{
    // The source is a flat list: its row is the item's position.
    if (_sourceItems != nullptr)
    {
        const int row = sourceIndex.row();
        // Outside a full sort, or for a row beyond the size the cache was given, the source is
        // asked directly.
        if ((_allRowsSort == 0) || (row >= _sortItems.size()))
            return _sourceItems->get(row);
        QObject*& item = _sortItems[row];
        // Null means not fetched yet, so a row whose item really is null is asked again at each
        // comparison.
        if (item == nullptr)
            item = _sourceItems->get(row);
        return item;
    }
    return sourceIndex.data(ItemDataRole_qtObject).value<QObject*>();
}

void ZqSortFilterProxyModel::invalidateFilter()
{
    _forgetAreaReach();
    _refilter();
}

// Filters without forgetting the area reach, which invalidateFilter() does first.
// invalidateFilterIfItemsChange() relies on that difference while it measures.
void ZqSortFilterProxyModel::_refilter()
{
    QSortFilterProxyModel::invalidateFilter();
    _filterUpdated();
}

const ZqItemModelInterface* ZqSortFilterProxyModel::_sourceItemsToAsk() const
{
    // Items are asked through the source's list; a source whose rows are not its items is not.
    const ZqItemModelInterface* source = _sourceInterface();
    if ((source == nullptr) || (sourceModel()->rowCount() != source->count()))
        return nullptr;
    return source;
}

// Asks only the rows now shown, so it is right only when no hidden row can have become acceptable,
// as when the area shrinks. Returns false if all of them still pass and the base filter was left
// alone, true if it ran.
bool ZqSortFilterProxyModel::_invalidateFilterIfShownRowsChange()
{
    if (const ZqItemModelInterface* source = _sourceItemsToAsk())
    {
        const qsizetype sourceRows = source->count();
        bool allStillShown = true;
        for (int row = 0; allStillShown && (row < rowCount()); ++row)
        {
            const int sourceRow = mapToSource(index(row, 0)).row();
            allStillShown = (sourceRow >= 0) && (sourceRow < sourceRows)
                            && filterAccepts(source->get(sourceRow), sourceRow);
        }
        if (allStillShown)
        {
            // Called even without a re-filter, so that the counts are still brought up to date.
            _filterUpdated();
            return false;
        }
    }
    invalidateFilter();
    return true;
}

// Compares the filter's present answer with what is shown and re-filters at the first difference.
// With no predicate every row is asked; with one, rows it rejects are taken to be unchanged.
// Returns true if the filter ran. It trusts filterAccepts() alone, so a condition added only in an
// override of filterAcceptsRow() would go unseen.
bool ZqSortFilterProxyModel::invalidateFilterIfItemsChange(const std::function<bool(const QObject*)>& mayChange)
{
    // Asked for a reason other than the area (items that moved), or every row at an area
    // (which measures the reach anew).
    if (_areaMeasure == nullptr)
        _forgetAreaReach();
    if (const ZqItemModelInterface* source = _sourceItemsToAsk())
    {
        const qsizetype sourceRows = source->count();
        // One mark per source row: with 5 source rows of which 1 and 3 are shown it holds 0 1 0 1
        // 0. If row 2 is now accepted, 1 against 0 ends the loop.
        std::vector<char> shown(static_cast<size_t>(sourceRows), 0);
        bool same = true;
        for (int row = 0; same && (row < rowCount()); ++row)
        {
            const int sourceRow = mapToSource(index(row, 0)).row();
            same = (sourceRow >= 0) && (sourceRow < sourceRows);
            if (same)
                shown[static_cast<size_t>(sourceRow)] = 1;
        }
        for (qsizetype sourceRow = 0; same && (sourceRow < sourceRows); ++sourceRow)
        {
            QObject* item = source->get(sourceRow);
            if (!mayChange || mayChange(item))
            {
                const bool accepted = filterAccepts(item, static_cast<int>(sourceRow));
                _measureAreaReach(item, static_cast<int>(sourceRow), accepted);
                same = accepted == (shown[static_cast<size_t>(sourceRow)] != 0);
            }
        }
        if (same)
        {
            _filterUpdated();
            return false;
        }
    }
    if (_areaMeasure != nullptr)
    {
        // The re-filter asks every row again.
        _areaMeasure->rows = 0;
        _areaMeasure->reach = std::numeric_limits<double>::infinity();
    }
    // Not invalidateFilter(), which would mark the running measure as spoilt; the base filter
    // fills it again through filterAcceptsRow().
    _refilter();
    return true;
}

// Chooses the cheapest check for an area that moved from previous to area. filterAccepts() is not
// given the area, so the subclass must already be using the new one when it calls this.
bool ZqSortFilterProxyModel::invalidateFilterIfAreaRowsChange(const QRectF& previous, const QRectF& area)
{
    // An area inside the previous one can only lose rows, provided the filter accepts no row for a
    // smaller area that it refused for a larger one.
    if (!previous.isEmpty() && previous.contains(area))
        return _invalidateFilterIfShownRowsChange();
    if (_areaReach.holds && !area.isEmpty())
    {
        const QRectF& from = _areaReach.area;
        // The farthest any side has moved outward from the measured area, not from the previous
        // one, so small moves add up. From 0..100 on both axes to 5..108 across, the sides give -5
        // and 8, so growth is 8; with a reach of 10 the hidden rows need no question. A later move
        // to 112 gives 12 and every row is asked.
        const double growth = std::max({from.left() - area.left(), area.right() - from.right(),
                                        from.top() - area.top(), area.bottom() - from.bottom(), 0.0});
        // Differences of coordinates are rounded: a margin far above their error.
        const double margin = 1e-9 * (1.0 + std::max({std::abs(from.left()), std::abs(from.right()),
                                                      std::abs(from.top()), std::abs(from.bottom())}));
        if (growth + margin < _areaReach.reach)
        {
            const bool refiltered = _invalidateFilterIfShownRowsChange();
            // A row that left may come back within the reach: the next move asks every row.
            if (refiltered)
                _forgetAreaReach();
            return refiltered;
        }
    }
    _forgetAreaReach();
    const ZqItemModelInterface* source = _sourceItemsToAsk();
    if (source == nullptr)
    {
        invalidateFilter();
        return true;
    }
    AreaMeasure measure;
    measure.area = area;
    measure.reach = std::numeric_limits<double>::infinity();
    _areaMeasure = &measure;
    const bool refiltered = invalidateFilterIfItemsChange({});
    // The measure lives on this stack frame, so the pointer must be cleared before returning.
    _areaMeasure = nullptr;
    // Kept only when every row was asked once, at a real area, and nothing else changed meanwhile.
    if (!measure.spoilt && !area.isEmpty() && (measure.rows == source->count()) && (measure.reach > 0))
        _areaReach = AreaReach{true, area, measure.reach};
    return refiltered;
}

// Tells how far each side of the area may move outward before this refused row could be accepted.
// An override may return too little but not too much, or a row that should appear stays hidden.
// The 0 here promises nothing: once a row is refused, no reach is kept.
double ZqSortFilterProxyModel::refusedRowReach(QObject* /*item*/, int /*sourceRow*/, const QRectF& /*area*/) const
{
    return 0;
}

// For an area of 0..100 on both axes and a rectangle at 130..150 across and 20..40 down, the gaps
// are -150, 30, -40 and -80, so the reach is 30. If they already overlap, all gaps are negative
// and the result is 0.
double ZqSortFilterProxyModel::areaReachToIntersect(const QRectF& area, const QRectF& rectangle)
{
    const QRectF box = rectangle.normalized();
    // QRectF::intersects() never meets a rectangle without width or height.
    if ((box.width() == 0) || (box.height() == 0))
        return std::numeric_limits<double>::infinity();
    // Apart along one axis at least; the area meets it only once it has crossed the widest gap.
    const double reach = std::max({area.left() - box.right(), box.left() - area.right(),
                                   area.top() - box.bottom(), box.top() - area.bottom()});
    return std::isnan(reach) ? 0.0 : std::max(reach, 0.0);
}

// The same measure for a point: at (110, 50) an area of 0..100 on both axes must grow by 10. A
// point inside gives 0.
double ZqSortFilterProxyModel::areaReachToContain(const QRectF& area, const QPointF& point)
{
    const double reach = std::max({area.left() - point.x(), point.x() - area.right(), area.top() - point.y(),
                                   point.y() - area.bottom()});
    return std::isnan(reach) ? 0.0 : std::max(reach, 0.0);
}

// Also spoils a measure in progress, so a source change during the questioning keeps its result
// from being stored.
void ZqSortFilterProxyModel::_forgetAreaReach()
{
    _areaReach.holds = false;
    if (_areaMeasure != nullptr)
        _areaMeasure->spoilt = true;
}

// Does nothing unless an area is being measured. The smallest reach among refused rows wins, since
// the nearest of them limits the growth; accepted rows count only towards the total that proves
// every row was asked.
void ZqSortFilterProxyModel::_measureAreaReach(QObject* item, int sourceRow, bool accepted) const
{
    if (_areaMeasure == nullptr)
        return;
    ++_areaMeasure->rows;
    if (!accepted)
        _areaMeasure->reach = std::min(_areaMeasure->reach, refusedRowReach(item, sourceRow, _areaMeasure->area));
}

// Moves the previous count up to the old count before the count takes its new value. Starting at 3
// and 3, a change to 5 rows gives count 5 and previous 3; the next call sets previous to 5, even
// if the rows have not changed.
void ZqSortFilterProxyModel::_filterUpdated()
{
    const qsizetype rows = rowCount();
    if (_count != _previousCount)
    {
        _previousCount = _count;
        Q_EMIT previousCountChanged();
    }
    if (rows != _count)
    {
        _count = rows;
        Q_EMIT countChanged();
    }
}

void ZqSortFilterProxyModel::_onSourceModelCountChanged()
{
    _filterUpdated();
}

void ZqSortFilterProxyModel::_onSourceModelDestroyed(QObject* sourceModel)
{
    Q_UNUSED(sourceModel)
    _sourceChangeConnections.clear();
    _sourceItems = nullptr;
    // Qt removes the connections of a destroyed sender by itself; what is left to drop is the
    // state that refers to its items.
    _stopKeepingSortKeys();
    _forgetAreaReach();
    _count = 0;
    _previousCount = 0;
    Q_EMIT previousCountChanged();
    Q_EMIT countChanged();
}

void ZqSortFilterProxyModel::_onCountMayHaveChanged()
{
    _filterUpdated();
}

// Turns dynamic sorting off for a burst of changes. Holds do not nest: a second call does nothing,
// and one releaseSorting() ends them. If dynamic sorting was already off, nothing is held and the
// release leaves it off.
void ZqSortFilterProxyModel::holdSorting()
{
    if (_sortingHeld || !dynamicSortFilter())
        return;
    _sortingHeld = true;
    _sortOnQueuedReSort = false;
    setDynamicSortFilter(false);
}

void ZqSortFilterProxyModel::releaseSorting()
{
    if (!_sortingHeld)
        return;
    _sortingHeld = false;
    // A queued pass is still to come, so the sort is left to it and the rows are not sorted twice.
    if (_reSortQueued)
    {
        _sortOnQueuedReSort = true;
        return;
    }
    // One sort of the rows in their arrival order, then a filter pass for data
    // that changed while sorting was held.
    _sortAllRows([this] {
        setDynamicSortFilter(true);
        QSortFilterProxyModel::invalidateFilter();
    });
    _filterUpdated();
}

// Folds a run of insertions into one pass: the first queues a call and the others return at the
// flag until it has run. With this as context object, Qt drops the call if the proxy is destroyed
// first.
void ZqSortFilterProxyModel::_onConcatenatedRowsInserted()
{
    if (_reSortQueued)
        return;
    _reSortQueued = true;
    QMetaObject::invokeMethod(
        this, [this] { _onConcatenateListsProxyModelRowsInserted(); }, Qt::QueuedConnection);
}

void ZqSortFilterProxyModel::_onConcatenateListsProxyModelRowsInserted()
{
    // Cleared before the sort, so that rows inserted from now on can queue another pass.
    _reSortQueued = false;
    if (_sortingHeld)
    {
        // Rows keep coming: the sort waits for releaseSorting().
        return;
    }
    // Set by releaseSorting() when it left the work to this call; dynamic sorting is still off
    // then and is turned on again here.
    if (_sortOnQueuedReSort)
    {
        _sortOnQueuedReSort = false;
        _sortAllRows([this] {
            setDynamicSortFilter(true);
            QSortFilterProxyModel::invalidateFilter();
        });
        _filterUpdated();
        return;
    }
    _sortAllRows([this] { QSortFilterProxyModel::invalidate(); });
    _filterUpdated();
}

bool ZqSortFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QAbstractItemModel* source = sourceModel();
    if (source == nullptr)
        return false;
    // Rows refused here before the filter is asked are not counted by _measureAreaReach(), so the
    // total falls short and no reach is kept.
    const QModelIndex sourceIndex = source->index(sourceRow, 0, sourceParent);
    if (!sourceIndex.isValid())
        return false;
    QObject* item = sourceIndex.data(ItemDataRole_qtObject).value<QObject*>();
    const bool accepted = filterAccepts(item, sourceRow);
    _measureAreaReach(item, sourceRow, accepted);
    return accepted;
}

bool ZqSortFilterProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    if (!left.isValid() || !right.isValid())
        return false;
    // The source rows go along with the items, so an override can fall back on them when two items
    // compare equal.
    return isLessThan(_sortItem(left), left.row(), _sortItem(right), right.row());
}

// Accepts everything until overridden. Both the base class filter and the conditional checks ask
// it, so for the same state it must give the same answer.
bool ZqSortFilterProxyModel::filterAccepts(QObject* item, int sourceRow) const
{
    Q_UNUSED(item)
    Q_UNUSED(sourceRow)
    return true;
}

// Keeps the source order by default: rows 0, 1, 2 stay so when ascending and show as 2, 1, 0 when
// descending.
bool ZqSortFilterProxyModel::isLessThan(QObject* item1, int sourceRow1, QObject* item2, int sourceRow2) const
{
    Q_UNUSED(item1)
    Q_UNUSED(item2)
    return sourceRow1 < sourceRow2;
}
