#include "zqconcatenatelistsproxymodel.h"

#include <QDebug>
#include <QJSEngine>

#include <algorithm>

#include <ZqQuick/base/abstractzqcustomitemlistmodel.h>
#include <ZqQuick/base/zqsortfilterproxymodel.h>
#include <ZqQuick/zqquickgeneral.h>

ZqConcatenateListsProxyModel::ZqConcatenateListsProxyModel(QObject* parent)
    : QConcatenateTablesProxyModel(parent)
{
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    // Connected first, so that the table of rows is forgotten before anyone
    // else hears of a change.
    for (const auto signal : {&QAbstractItemModel::rowsAboutToBeInserted, &QAbstractItemModel::rowsInserted,
                              &QAbstractItemModel::rowsAboutToBeRemoved, &QAbstractItemModel::rowsRemoved})
        connect(this, signal, this, &ZqConcatenateListsProxyModel::_forgetRowStarts);
    connect(this, &QAbstractItemModel::rowsAboutToBeMoved, this, &ZqConcatenateListsProxyModel::_forgetRowStarts);
    connect(this, &QAbstractItemModel::rowsMoved, this, &ZqConcatenateListsProxyModel::_forgetRowStarts);
    connect(this, &QAbstractItemModel::modelAboutToBeReset, this, &ZqConcatenateListsProxyModel::_forgetRowStarts);
    connect(this, &QAbstractItemModel::modelReset, this, &ZqConcatenateListsProxyModel::_forgetRowStarts);
    connect(this, &QAbstractItemModel::layoutAboutToBeChanged, this, &ZqConcatenateListsProxyModel::_forgetRowStarts);
    connect(this, &QAbstractItemModel::layoutChanged, this, &ZqConcatenateListsProxyModel::_forgetRowStarts);
    _connectOwnSignals();
}

void ZqConcatenateListsProxyModel::_buildRowStarts() const
{
    _rowStartSources = sourceModels();
    _rowStarts.resize(_rowStartSources.size() + 1);
    int start = 0;
    for (qsizetype source = 0; source < _rowStartSources.size(); ++source)
    {
        _rowStarts[source] = start;
        start += _rowStartSources.at(source)->rowCount();
    }
    _rowStarts[_rowStartSources.size()] = start;
    _rowStartsValid = true;
}

QAbstractItemModel* ZqConcatenateListsProxyModel::_sourceForRow(int row, int* sourceRow) const
{
    if (!_rowStartsValid)
        _buildRowStarts();
    if ((row < 0) || (row >= _rowStarts.constLast()))
        return nullptr;
    // The last source starting at or before the row: sources without rows share their start with the next one.
    const auto after = std::upper_bound(_rowStarts.cbegin(), _rowStarts.cend(), row);
    const qsizetype source = (after - _rowStarts.cbegin()) - 1;
    *sourceRow = row - _rowStarts.at(source);
    return _rowStartSources.at(source);
}

int ZqConcatenateListsProxyModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    if (!_rowStartsValid)
        _buildRowStarts();
    return _rowStarts.constLast();
}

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

QVariant ZqConcatenateListsProxyModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (index.model() != this))
        return QVariant();
    int sourceRow = 0;
    const QAbstractItemModel* source = _sourceForRow(index.row(), &sourceRow);
    if (source == nullptr)
        return QVariant();
    return source->index(sourceRow, index.column()).data(role);
}

ZqConcatenateListsProxyModel::~ZqConcatenateListsProxyModel()
{
    _disconnectOwnSignals();
    // Before the base lets go of our sources, so that a concatenation holding
    // us as a source removes us while we are still whole.
    Q_EMIT willBeDestroyed();
    for (const QMetaObject::Connection& connection : std::as_const(_sources))
        disconnect(connection);
    _sources.clear();
}

void ZqConcatenateListsProxyModel::_connectOwnSignals()
{
    connect(this, &QAbstractItemModel::rowsInserted, this, &ZqConcatenateListsProxyModel::_onCountMayHaveChanged);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &ZqConcatenateListsProxyModel::_onCountMayHaveChanged);
    connect(this, &QAbstractItemModel::modelReset, this, &ZqConcatenateListsProxyModel::_onCountMayHaveChanged);
    connect(this, &QAbstractItemModel::dataChanged, this, &ZqConcatenateListsProxyModel::_onCountMayHaveChanged);
}

void ZqConcatenateListsProxyModel::_disconnectOwnSignals()
{
    disconnect(this, &QAbstractItemModel::rowsInserted, this, &ZqConcatenateListsProxyModel::_onCountMayHaveChanged);
    disconnect(this, &QAbstractItemModel::rowsRemoved, this, &ZqConcatenateListsProxyModel::_onCountMayHaveChanged);
    disconnect(this, &QAbstractItemModel::modelReset, this, &ZqConcatenateListsProxyModel::_onCountMayHaveChanged);
    disconnect(this, &QAbstractItemModel::dataChanged, this, &ZqConcatenateListsProxyModel::_onCountMayHaveChanged);
}

void ZqConcatenateListsProxyModel::addSourceModel(QAbstractItemModel* sourceModel)
{
    if (sourceModel == nullptr)
    {
        qCWarning(ZqQuickGeneral) << Q_FUNC_INFO << "warning: can not add a null sourceModel";
        return;
    }
    if (_sources.contains(sourceModel))
    {
        qCWarning(ZqQuickGeneral) << Q_FUNC_INFO << "warning: sourceModel" << sourceModel
                                  << "is already in our proxy. You can not add it more than once";
        return;
    }
    if (dynamic_cast<ZqItemModelInterface*>(sourceModel) == nullptr)
    {
        qCWarning(ZqQuickGeneral) << Q_FUNC_INFO << "warning: can not add sourceModel " << sourceModel
                                  << " because it does not inherit ZqItemModelInterface";
        return;
    }

    // Direct connections: the source must be let go from inside its own
    // destructor, before it stops being a valid model.
    QMetaObject::Connection connection;
    if (auto* listModel = qobject_cast<AbstractZqCustomItemListModel*>(sourceModel))
    {
        connection = connect(listModel, &AbstractZqCustomItemListModel::willBeDestroyed, this,
                             &ZqConcatenateListsProxyModel::_onSourceModelWillBeDestroyed, Qt::DirectConnection);
    }
    else if (auto* proxyModel = qobject_cast<ZqSortFilterProxyModel*>(sourceModel))
    {
        connection = connect(proxyModel, &ZqSortFilterProxyModel::willBeDestroyed, this,
                             &ZqConcatenateListsProxyModel::_onSourceModelWillBeDestroyed, Qt::DirectConnection);
    }
    else if (auto* concatenation = qobject_cast<ZqConcatenateListsProxyModel*>(sourceModel))
    {
        connection = connect(concatenation, &ZqConcatenateListsProxyModel::willBeDestroyed, this,
                             &ZqConcatenateListsProxyModel::_onSourceModelWillBeDestroyed, Qt::DirectConnection);
    }
    else
    {
        qCWarning(ZqQuickGeneral) << Q_FUNC_INFO << "warning: unknown sourceModel type" << sourceModel
                                  << "We assume that it has a willBeDestroyed signal";
        connection = connect(sourceModel, SIGNAL(willBeDestroyed()), this, SLOT(_onSourceModelWillBeDestroyed()),
                             Qt::DirectConnection);
    }

    _sources.insert(sourceModel, connection);
    _forgetRowStarts();
    QConcatenateTablesProxyModel::addSourceModel(sourceModel);
    _forgetRowStarts();
}

void ZqConcatenateListsProxyModel::removeSourceModel(QAbstractItemModel* sourceModel)
{
    if (sourceModel == nullptr)
    {
        qCWarning(ZqQuickGeneral) << Q_FUNC_INFO << "warning: can not remove a null sourceModel";
        return;
    }
    const auto source = _sources.find(sourceModel);
    if (source == _sources.end())
    {
        qCWarning(ZqQuickGeneral) << Q_FUNC_INFO << "warning: sourceModel" << sourceModel
                                  << "is not in our proxy. You can not remove a source model that was not previously added";
        return;
    }

    disconnect(source.value());
    _sources.erase(source);
    _forgetRowStarts();
    QConcatenateTablesProxyModel::removeSourceModel(sourceModel);
    _forgetRowStarts();
}

void ZqConcatenateListsProxyModel::removeAllSourceModels()
{
    const QList<QAbstractItemModel*> sources = sourceModels();
    for (QAbstractItemModel* source : sources)
        removeSourceModel(source);
}

QHash<int, QByteArray> ZqConcatenateListsProxyModel::roleNames() const
{
    const QList<QAbstractItemModel*> sources = sourceModels();
    if (!sources.isEmpty())
        return sources.first()->roleNames();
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

QObject* ZqConcatenateListsProxyModel::get(qsizetype index) const
{
    if ((index < 0) || (index >= size()))
    {
        qCWarning(ZqQuickGeneral) << Q_FUNC_INFO << "warning: can not get item at index" << index
                                  << "(index is out of bounds)";
        return nullptr;
    }
    const QModelIndex sourceIndex = mapToSource(this->index(static_cast<int>(index), 0));
    if (sourceIndex.model() == nullptr)
        return nullptr;
    return sourceIndex.data(ItemDataRole_qtObject).value<QObject*>();
}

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

void ZqConcatenateListsProxyModel::_onCountMayHaveChanged()
{
    const qsizetype newCount = count();
    if (newCount == _lastCount)
        return;
    _lastCount = newCount;
    Q_EMIT countChanged();
}

void ZqConcatenateListsProxyModel::_onSourceModelWillBeDestroyed()
{
    if (auto* source = qobject_cast<QAbstractItemModel*>(sender()))
        removeSourceModel(source);
}
