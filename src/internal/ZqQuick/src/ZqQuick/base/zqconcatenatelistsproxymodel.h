#ifndef ZQCONCATENATELISTSPROXYMODEL_H
#define ZQCONCATENATELISTSPROXYMODEL_H

#include <QConcatenateTablesProxyModel>
#include <QHash>
#include <QList>
#include <QPersistentModelIndex>

#include <ZqQuick/base/zqitemmodelinterface.h>
#include <ZqQuick/base/zqqobjectitemmodelconstiterator.h>
#include <ZqQuick/base/zqqobjectitemmodeliterator.h>
#include <ZqQuick/zqquick_export.h>

class AbstractZqCustomItemListModel;

/**
 * @brief Shows several list-like models one after another as one flat list.
 *
 * Every source must implement ZqItemModelInterface (item list model,
 * ZqSortFilterProxyModel or another concatenation); others are refused with a
 * warning. A source that announces willBeDestroyed() is dropped at once, while
 * it is still a valid object. The proxy never owns its sources. GUI thread
 * only; sources must live in the proxy's thread. QML receives it with C++
 * ownership.
 *
 * The proxy keeps its sources itself rather than in Qt's concatenation, which
 * connects about fourteen signals per source by their signature text: a view
 * of thousands of agents adds one source per agent while it is read. An item
 * list held by no other concatenation tells this one of its changes by direct
 * calls, without any connection; another source costs one typed connection
 * per kind of change. Data changes of the sources are followed only once
 * someone follows ours (a source that is an item list then need not watch the
 * properties of its items). The base class's own
 * source list stays empty: sourceModels(), mapToSource() and mapFromSource()
 * are answered by this class and must be called through it.
 */
class ZQQUICK_EXPORT ZqConcatenateListsProxyModel : public QConcatenateTablesProxyModel, public ZqItemModelInterface
{
    Q_OBJECT
    Q_PROPERTY(qsizetype count READ count NOTIFY countChanged)

public:
    explicit ZqConcatenateListsProxyModel(QObject* parent = nullptr);
    /// Emits willBeDestroyed() before the sources are let go.
    ~ZqConcatenateListsProxyModel() override;

    /// Appends a source; refused with a warning when null, already added or
    /// not a ZqItemModelInterface.
    Q_INVOKABLE void addSourceModel(QAbstractItemModel* sourceModel);
    /// Removes a source added earlier; warns when it was not added.
    Q_INVOKABLE void removeSourceModel(QAbstractItemModel* sourceModel);
    void removeAllSourceModels();

    /// The sources in their order.
    QList<QAbstractItemModel*> sourceModels() const { return _sourceList; }
    /// The index of the source's row behind @p proxyIndex; invalid outside the rows.
    QModelIndex mapToSource(const QModelIndex& proxyIndex) const;
    /// The row of the concatenation showing @p sourceIndex; invalid for a model that is no source.
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const;

    /// Roles of the first source; Qt's defaults without source.
    QHash<int, QByteArray> roleNames() const override;

    // Rows are found through a table of where each source starts, kept up to
    // date at every change of rows: a sort of the concatenation asks for each
    // row many times, which would otherwise walk every source each time.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QMap<int, QVariant> itemData(const QModelIndex& index) const override;
    bool setItemData(const QModelIndex& index, const QMap<int, QVariant>& roles) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    /// Types of the first source; data of rows that all come from one source.
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    /// Nothing is dropped on a concatenation.
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;
    QSize span(const QModelIndex& index) const override;

    qsizetype count() const override;
    Q_INVOKABLE qsizetype size() const override;
    Q_INVOKABLE bool isEmpty() const override;
    const QList<QObject*> toQObjectList() const override;
    const QList<QObject*> toList() const { return toQObjectList(); }
    /// The item at @p index; null with a warning outside the rows.
    Q_INVOKABLE QObject* get(qsizetype index) const override;
    Q_INVOKABLE bool contains(QObject* item) const override;
    Q_INVOKABLE qsizetype indexOf(QObject* item) const override;
    Q_INVOKABLE QVariantList toVariantList() const override;

    int QtObjectRole() const { return ItemDataRole_QtObject; }
    int qtObjectRole() const { return ItemDataRole_qtObject; }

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

private Q_SLOTS:
    // The willBeDestroyed() of a source of no known class, connected by name.
    void _onOtherSourceWillBeDestroyed();

protected:
    /// Starts following the data changes of the sources at the first receiver of dataChanged().
    void connectNotify(const QMetaMethod& signal) override;

private:
    // Item lists call the handlers below directly.
    friend class AbstractZqCustomItemListModel;

    void _onCountMayHaveChanged();
    void _connectSource(QAbstractItemModel* source);
    void _connectDataChanges(QAbstractItemModel* source);
    /// @p source as an item list that tells us of its changes directly; null for another source.
    AbstractZqCustomItemListModel* _directSource(QAbstractItemModel* source) const;
    /// Stops following @p source, directly or through connections.
    void _disconnectSource(QAbstractItemModel* source);
    /// Position of @p source in the list; -1 when it is none.
    qsizetype _position(const QAbstractItemModel* source) const { return _positions.value(source, -1); }
    /// Adds @p delta to where every source after the one at @p position starts.
    void _shiftRowStarts(qsizetype position, int delta);
    /// The source holding row @p row of the concatenation and the row there; null outside the rows.
    QAbstractItemModel* _sourceForRow(int row, int* sourceRow) const;

    // What the sources tell, forwarded with their rows moved by where the source starts.
    void _onSourceRowsAboutToBeInserted(QAbstractItemModel* source, const QModelIndex& parent, int first, int last);
    void _onSourceRowsInserted(QAbstractItemModel* source, const QModelIndex& parent, int first, int last);
    void _onSourceRowsAboutToBeRemoved(QAbstractItemModel* source, const QModelIndex& parent, int first, int last);
    void _onSourceRowsRemoved(QAbstractItemModel* source, const QModelIndex& parent, int first, int last);
    void _onSourceRowsAboutToBeMoved(QAbstractItemModel* source, const QModelIndex& parent, int first, int last,
                                     const QModelIndex& destination, int row);
    void _onSourceRowsMoved(QAbstractItemModel* source, const QModelIndex& parent);
    void _onSourceDataChanged(QAbstractItemModel* source, const QModelIndex& topLeft, const QModelIndex& bottomRight,
                              const QList<int>& roles);
    void _onSourceLayoutAboutToBeChanged(QAbstractItemModel* source, QAbstractItemModel::LayoutChangeHint hint);
    void _onSourceLayoutChanged(QAbstractItemModel* source, QAbstractItemModel::LayoutChangeHint hint);
    void _onSourceAboutToBeReset();
    void _onSourceReset(QAbstractItemModel* source);

    qsizetype _lastCount = 0;
    // The sources in order, where each starts (one more entry: the total) and each one's position.
    QList<QAbstractItemModel*> _sourceList;
    QList<int> _rowStarts{0};
    QHash<const QAbstractItemModel*, qsizetype> _positions;
    // Whether the sources' dataChanged() is followed (see connectNotify()).
    bool _followsDataChanges = false;
    // A source's move of its own rows that this proxy passes on (false: a move Qt refused, not told).
    bool _movesRows = false;
    // Our persistent indexes into a source whose layout is changing, and where they were in it.
    QModelIndexList _layoutProxyIndexes;
    QList<QPersistentModelIndex> _layoutSourceIndexes;
};

#endif // ZQCONCATENATELISTSPROXYMODEL_H
