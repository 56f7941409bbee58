#ifndef ZQCONCATENATELISTSPROXYMODEL_H
#define ZQCONCATENATELISTSPROXYMODEL_H

#include <QConcatenateTablesProxyModel>
#include <QHash>
#include <QMetaObject>

#include <ZqQuick/base/zqitemmodelinterface.h>
#include <ZqQuick/base/zqqobjectitemmodelconstiterator.h>
#include <ZqQuick/base/zqqobjectitemmodeliterator.h>
#include <ZqQuick/zqquick_export.h>

/**
 * @brief Shows several list-like models one after another as one flat list.
 *
 * Every source must implement ZqItemModelInterface (item list model,
 * ZqSortFilterProxyModel or another concatenation); others are refused with a
 * warning. A source that announces willBeDestroyed() is dropped at once, while
 * it is still a valid object. The proxy never owns its sources. GUI thread
 * only; sources must live in the proxy's thread. QML receives it with C++
 * ownership.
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

    /// Roles of the first source; Qt's defaults without source.
    QHash<int, QByteArray> roleNames() const override;

    // Rows are found through a table of where each source starts, built again
    // after any change of rows: a sort of the concatenation asks for each row
    // many times, which would otherwise walk every source each time.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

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
    void _onCountMayHaveChanged();
    void _onSourceModelWillBeDestroyed();

private:
    void _connectOwnSignals();
    void _disconnectOwnSignals();
    void _forgetRowStarts() { _rowStartsValid = false; }
    /// The source holding row @p row of the concatenation and the row there; null outside the rows.
    QAbstractItemModel* _sourceForRow(int row, int* sourceRow) const;
    void _buildRowStarts() const;

    qsizetype _lastCount = 0;
    // The sources in order, and where each starts (one more entry: the total).
    mutable QList<QAbstractItemModel*> _rowStartSources;
    mutable QList<int> _rowStarts;
    mutable bool _rowStartsValid = false;
    QHash<QAbstractItemModel*, QMetaObject::Connection> _sources;
};

#endif // ZQCONCATENATELISTSPROXYMODEL_H
