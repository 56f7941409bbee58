#ifndef ZQSORTFILTERPROXYMODEL_H
#define ZQSORTFILTERPROXYMODEL_H

#include <functional>

#include <QRectF>
#include <QSortFilterProxyModel>

#include <ZqQuick/base/zqitemmodelinterface.h>
#include <ZqQuick/base/zqqobjectitemmodelconstiterator.h>
#include <ZqQuick/base/zqqobjectitemmodeliterator.h>
#include <ZqQuick/zqquick_export.h>

/**
 * @brief Base of the sort/filter proxies over item list models: filtering and
 * ordering work on the item objects of the source (role "qtObject").
 *
 * Subclasses override filterAccepts() and isLessThan(), call invalidateFilter()
 * when a filter criterion changes and invalidate() when an ordering criterion
 * changes. The source must implement ZqItemModelInterface (an item list model,
 * a concatenating proxy or another ZqSortFilterProxyModel); any other model is
 * refused with a warning and leaves the proxy without source.
 *
 * `previousCount` holds the count as it stood before the latest count refresh;
 * previousCountChanged is always emitted before countChanged. The proxy sorts
 * dynamically from construction (column 0, ascending). GUI thread only; QML
 * receives it with C++ ownership.
 */
class ZQQUICK_EXPORT ZqSortFilterProxyModel : public QSortFilterProxyModel, public ZqItemModelInterface
{
    Q_OBJECT
    Q_PROPERTY(qsizetype count READ count NOTIFY countChanged)
    Q_PROPERTY(qsizetype previousCount READ previousCount NOTIFY previousCountChanged)
    Q_PROPERTY(Qt::SortOrder sortOrder READ sortOrder WRITE setSortOrder NOTIFY sortOrderChanged)

public:
    explicit ZqSortFilterProxyModel(QObject* parent = nullptr);
    /// @p reSortOnConcatenatedInsertions: whether row insertions of a
    /// concatenating source trigger a full (queued) re-sort and re-filter.
    explicit ZqSortFilterProxyModel(bool reSortOnConcatenatedInsertions, QObject* parent = nullptr);
    ~ZqSortFilterProxyModel() override;

    QHash<int, QByteArray> roleNames() const override;
    /// Refuses (with a warning) a model that does not implement ZqItemModelInterface.
    void setSourceModel(QAbstractItemModel* sourceModel) override;

    qsizetype count() const override;
    Q_INVOKABLE qsizetype size() const override;
    Q_INVOKABLE bool isEmpty() const override;
    const QList<QObject*> toQObjectList() const override;
    Q_INVOKABLE bool contains(QObject* item) const override;
    Q_INVOKABLE qsizetype indexOf(QObject* item) const override;
    /// The source item shown at proxy row @p index; null with a warning outside the rows.
    Q_INVOKABLE QObject* get(qsizetype index) const override;
    Q_INVOKABLE QVariantList toVariantList() const override;

    qsizetype previousCount() const { return _previousCount; }
    const QList<QObject*> toList() const { return toQObjectList(); }
    /// Class name of the concrete proxy, used in messages.
    QString className() const;
    /// The role whose name is the UTF-8 form of @p name in roleNames(), or -1.
    int roleForName(const QString& name) const;
    int QtObjectRole() const { return ItemDataRole_QtObject; }
    int qtObjectRole() const { return ItemDataRole_qtObject; }
    /// Sorts column 0 in @p order when it differs from the current order.
    void setSortOrder(Qt::SortOrder order);
    /// Many rows about to come (a document being read): until releaseSorting(), rows
    /// keep their arrival order instead of being placed one by one.
    void holdSorting();
    /// Ends holdSorting(): the rows are sorted once, by the re-sort already queued
    /// for the insertions when there is one, else at once.
    void releaseSorting();

    ZqQObjectItemModelIterator begin();
    ZqQObjectItemModelIterator end();
    ZqQObjectItemModelConstIterator begin() const;
    ZqQObjectItemModelConstIterator end() const;
    ZqQObjectItemModelConstIterator cbegin() const;
    ZqQObjectItemModelConstIterator cend() const;
    ZqQObjectItemModelIterator::ReverseIterator rbegin();
    ZqQObjectItemModelIterator::ReverseIterator rend();
    ZqQObjectItemModelConstIterator::ReverseIterator crbegin() const;
    ZqQObjectItemModelConstIterator::ReverseIterator crend() const;

Q_SIGNALS:
    void willBeDestroyed();
    void countChanged();
    void previousCountChanged();
    void sortOrderChanged();

public Q_SLOTS:
    /// Re-filters and re-sorts, then refreshes the counts.
    void invalidate();

protected Q_SLOTS:
    void _onSourceModelCountChanged();
    void _onSourceModelDestroyed(QObject* sourceModel);
    void _onCountMayHaveChanged();
    void _onConcatenateListsProxyModelRowsInserted();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

    /// Whether the source row holding @p item is shown; true by default.
    virtual bool filterAccepts(QObject* item, int sourceRow) const;
    /// Whether the first row sorts before the second; by default the source
    /// order is kept.
    virtual bool isLessThan(QObject* item1, int sourceRow1, QObject* item2, int sourceRow2) const;

    /**
     * @brief Number of the sort of all rows under way, 0 outside one.
     *
     * A sort of all rows (sorting released, a queued re-sort, invalidate(), a
     * new sort order) compares each row many times; while it lasts a subclass
     * may keep what it reads per source row for isLessThan() and drop it when
     * the number changes. The source does not change meanwhile: any change it
     * announces (rows, layout, reset, data) ends the keeping at once (0).
     */
    quint64 _allRowsSortNumber() const { return _allRowsSort; }

    /// Re-filters, then refreshes the counts.
    void invalidateFilter();
    /**
     * @brief Re-filters as invalidateFilter() does, but only when the rows shown would change.
     *
     * For a subclass that filters through filterAccepts() alone: the source items for which
     * @p mayChange holds (every item when it is empty) are asked, and the answers compared with
     * the proxy's rows; the counts are refreshed in either case. A criterion that moves often (a
     * visible area) mostly leaves the rows as they are, and asking filterAccepts() costs far less
     * than QSortFilterProxyModel's pass over every row. Returns whether it re-filtered.
     */
    bool invalidateFilterIfItemsChange(const std::function<bool(const QObject*)>& mayChange);
    /**
     * @brief invalidateFilterIfItemsChange() for a criterion that is an area, moved from
     * @p previous to @p area.
     *
     * For a subclass whose filterAccepts() asks whether an item meets the area, and whose
     * refusedRowReach() tells how far the area must grow before it may meet a refused item.
     * An area inside the previous one asks only the rows shown. Otherwise every row is asked,
     * and the smallest reach of the refused rows is kept with the area: while later areas stay
     * within that area grown by less than the reach, and nothing else changed meanwhile (the
     * source, a re-filter for another reason), no refused row can come in, and again only the
     * rows shown are asked. Returns whether it re-filtered.
     */
    bool invalidateFilterIfAreaRowsChange(const QRectF& previous, const QRectF& area);
    /**
     * @brief How far @p area must grow, on any one side, before it may meet @p item, which
     * filterAccepts() refused at that area.
     *
     * 0 when any growth may bring it in (the default, which keeps nothing), infinity when no
     * area can (only another criterion would).
     */
    virtual double refusedRowReach(QObject* item, int sourceRow, const QRectF& area) const;
    /// Something besides the area changed that a later re-filter will answer (say, on the next turn of the
    /// event loop): the reach kept by invalidateFilterIfAreaRowsChange() no longer holds meanwhile.
    void forgetAreaReach() { _forgetAreaReach(); }
    /// refusedRowReach() of a rectangle that filterAccepts() accepts when it intersects the area.
    static double areaReachToIntersect(const QRectF& area, const QRectF& rectangle);
    /// refusedRowReach() of a point that filterAccepts() accepts when the area contains it.
    static double areaReachToContain(const QRectF& area, const QPointF& point);
    /// Count refresh: previousCount takes the old count, then count follows rowCount().
    void _filterUpdated();
    /// Stops following the current source; counts back to 0 without signals.
    void _cleanUp();
    bool _isValidSourceModel(QAbstractItemModel* model) const;

private:
    const ZqItemModelInterface* _sourceInterface() const;
    /// The source's list, when its rows are its items (what the invalidateFilterIf... functions ask); null otherwise.
    const ZqItemModelInterface* _sourceItemsToAsk() const;
    void _connectOwnSignals();
    void _disconnectOwnSignals();
    /// Insertions into a concatenated source: one re-sort is queued for all those of one pass of the event loop.
    void _onConcatenatedRowsInserted();
    /// Runs @p sort (which sorts all rows) with what is read per row kept during it.
    template <typename Sort>
    void _sortAllRows(Sort sort);
    /// The source announced a change: nothing read per row may be kept any longer.
    void _stopKeepingSortKeys() { _allRowsSort = 0; }
    /// Something besides the area changed: the reach kept by invalidateFilterIfAreaRowsChange() no longer holds.
    void _forgetAreaReach();
    /// Asks the rows shown; re-filters when one of them is refused. Returns whether it re-filtered.
    bool _invalidateFilterIfShownRowsChange();
    /// Re-filters every row and refreshes the counts, keeping what is known of the area.
    void _refilter();
    /// The item of a source row, for sorting.
    QObject* _sortItem(const QModelIndex& sourceIndex) const;

    qsizetype _count = 0;
    qsizetype _previousCount = 0;
    const bool _reSortOnConcatenatedInsertions;
    bool _reSortQueued = false;
    bool _sortingHeld = false;
    /// Sorting was released while a re-sort was queued: that re-sort turns it back on.
    bool _sortOnQueuedReSort = false;
    /// See _allRowsSortNumber(); _allRowsSorts counts the sorts of all rows begun.
    quint64 _allRowsSort = 0;
    quint64 _allRowsSorts = 0;
    /// The source as an item model interface (set with the source).
    const ZqItemModelInterface* _sourceItems = nullptr;
    /// Source items by source row, read during a sort of all rows.
    mutable QList<QObject*> _sortItems;
    /// The connections that end the keeping of sort keys, one per kind of source change.
    QList<QMetaObject::Connection> _sourceChangeConnections;

    /// Where every row was last asked at an area, and how far it may grow without a refused row coming in.
    struct AreaReach
    {
        bool holds = false;
        QRectF area;
        double reach = 0;
    };
    AreaReach _areaReach;
    /// While every row is asked at an area: the rows asked and the smallest reach of those refused.
    struct AreaMeasure
    {
        QRectF area;
        double reach = 0;
        qsizetype rows = 0;
        /// The source or another criterion changed during the asking.
        bool spoilt = false;
    };
    AreaMeasure* _areaMeasure = nullptr;
    /// Notes the answer filterAccepts() gave for @p item while an area's rows are all asked.
    void _measureAreaReach(QObject* item, int sourceRow, bool accepted) const;
};

#endif // ZQSORTFILTERPROXYMODEL_H
